#include "host/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/collider.h"
#include "host/content.h"
#include "host/log.h"
#include "host/physics/collider_geometry.h"
#include "host/physics/platform_effector.h"
#include "host/physics/tile_shapes.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/tile_map.h"

namespace host {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadToDeg = 180.0f / kPi;
// A one-way contact is solid when its normal (platform to body) leans this much towards the
// solid side: a cosine just above 0, so side contacts pass.
constexpr float kSolidSideCosine = 0.01f;

struct BodyRec;

// The fields every step reads come first, within the first few cache lines of the record:
// a level has hundreds of colliders that mostly stand still, and the step's look at each of
// them is what its cost comes down to.
struct alignas(64) ColliderRec {
  // ---- read every step --------------------------------------------------------------
  BodyRec* body = nullptr;
  bool on = false;
  bool trigger = false;
  bool seen = false;
  bool dead = false;
  bool stale = true;         // fixtures must be made again
  bool switchedOff = false;  // went off since the last step (it may be on again)
  bool oneWay = false;
  // Found again whenever the scene's structure changes: the effector that governs the
  // one-way side (the object's own, else the tile map's), and whether it is a one-way tile.
  bool oneWayTile = false;
  const PlatformEffector* effector = nullptr;
  float friction = 0;
  // What the shape's place on its body was last worked out from, and the result, so a
  // shape whose object and body did not move skips the work and gets the very same numbers.
  float placedBodyAngle = 0;
  uint64_t placedVersion = ~uint64_t(0);  // the object's transformVersion() then
  b2Vec2 placedBodyPosition{0, 0};
  float eulerZ = 0;          // the object's world rotation about z at placedVersion, degrees
  uint32_t sideDegrees = 0;  // bits of the angle solidSide was made from
  bool sideKnown = false;
  // Its overlaps are looked for after the step of that number; on a movable body whose
  // pair was dropped, after the next step too, as they would be if it were looked for
  // after every step.
  uint64_t queriedAt = 0;
  std::string layerName;
  Affine2 placed;      // toBodyFrame() of those
  Affine2 affine;      // what `geometry` was made with
  ShapeParams params;  // what `geometry` was made from
  // ---- read when something changed -------------------------------------------------
  b2Vec2 solidSide{0, 1};  // unit vector from the platform towards where bodies stand
  uint64_t requeryAt = 0;
  uint64_t id = 0;
  const Collider* key = nullptr;
  Handle<Collider> ref;
  std::vector<b2Fixture*> fixtures;
  ColliderGeometry geometry;
  int layer = 0;
  bool warned = false;      // a degenerate shape has been reported
  uint64_t shapeStamp = 0;  // new, and never seen before, each time the fixtures are made
  ObjectHandle tileMapObject;  // "OneWay" tile shapes: the tile map's object
};

struct alignas(64) BodyRec {
  // ---- read every step --------------------------------------------------------------
  ObjectHandle owner;
  Handle<Rigidbody> rb;  // empty for the static body of colliders with no Rigidbody above
  b2Body* body = nullptr;
  SceneObject* ownerObject = nullptr;    // this step's owner.get()
  const Rigidbody* lastRigidbody = nullptr;  // last step's rb.get(), a prefetch hint only
  uint64_t ownerVersion = ~uint64_t(0);  // the owner's transformVersion() with ownerTransform
  Vec2 synced;                           // the owner's world position as last written or read
  // A body with no Rigidbody is static for good and moves only where we put it: what the
  // step asks of it is kept here, sparing a look at the Box2D body for each of them.
  b2Vec2 placedAt{0, 0};  // b2Body::GetPosition() when !hasRigidbody; the angle stays 0
  bool hasRigidbody = false;
  bool enabledInWorld = true;  // b2Body::IsEnabled()
  bool active = true;
  bool waiting = false;  // a Rigidbody's body held still (as a static one) while its object waits
  bool moved = false;    // teleported this step
  bool massDirty = true;
  bool seen = false;
  bool dead = false;
  bool stirred = false;
  WorldTransform ownerTransform;  // this step's, read once for the body and its colliders
  // ---- read for bodies with a Rigidbody, or when something changed -------------------
  // Where the last step left a movable body. Overlaps of its colliders with static and
  // kinematic ones are looked for again only after a step that moved it: those of a body
  // standing still are what they were.
  b2Transform settled;
  bool settledKnown = false;
  float syncedAngle = 0;  // radians, the body angle last written back
  float mass = 0;         // kg, as last applied
  uint64_t id = 0;
  const SceneObject* key = nullptr;
  std::vector<ColliderRec*> colliders;
  bool movable() const { return hasRigidbody && body->GetType() != b2_staticBody; }
};

struct TileMapRec {
  const TileMap* key = nullptr;
  Handle<TileMap> ref;
  std::vector<std::string> rows;
  std::vector<ObjectHandle> parts;
  bool built = false;
  bool enabled = true;
  bool seen = false;
  bool dead = false;
};

using PairKey = std::pair<uint64_t, uint64_t>;

struct PairInfo {
  ColliderRec* a;
  ColliderRec* b;
  bool found = true;  // overlapping after this step
};

// The trigger contacts by pair, in key order, as a map would hold them: a sorted vector, for
// they are few, walked several times a step and looked up for every contact with a trigger.
class PairMap {
 public:
  using value_type = std::pair<PairKey, PairInfo>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  iterator begin() { return v_.begin(); }
  iterator end() { return v_.end(); }
  const_iterator begin() const { return v_.begin(); }
  const_iterator end() const { return v_.end(); }
  size_t size() const { return v_.size(); }

  iterator find(const PairKey& k) {
    iterator it = lowerBound(k);
    return it != v_.end() && it->first == k ? it : v_.end();
  }
  PairInfo& at(const PairKey& k) {
    iterator it = find(k);
    if (it == v_.end()) throw std::out_of_range("PairMap::at");
    return it->second;
  }
  std::pair<iterator, bool> try_emplace(const PairKey& k, const PairInfo& info) {
    iterator it = lowerBound(k);
    if (it != v_.end() && it->first == k) return {it, false};
    return {v_.insert(it, value_type{k, info}), true};
  }
  iterator erase(iterator it) { return v_.erase(it); }

 private:
  iterator lowerBound(const PairKey& k) {
    return std::lower_bound(v_.begin(), v_.end(), k, [](const value_type& e, const PairKey& key) { return e.first < key; });
  }
  std::vector<value_type> v_;
};

// The components of an object that physics reads, found once and again only when the
// object gains components (they are never removed one by one).
// A short list kept in place: nearly every object has at most one collider and one tile map,
// and a level's first step looks at well over a thousand objects.
template <class T>
class ShortList {
 public:
  void push_back(T* v) {
    if (n_ < kInPlace) inPlace_[n_] = v;
    else more_.push_back(v);
    ++n_;
  }
  void clear() {
    n_ = 0;
    more_.clear();
  }
  void appendTo(std::vector<T*>& out) const {
    out.insert(out.end(), inPlace_.begin(), inPlace_.begin() + long(std::min(n_, kInPlace)));
    out.insert(out.end(), more_.begin(), more_.end());
  }

 private:
  static constexpr size_t kInPlace = 2;
  std::array<T*, kInPlace> inPlace_{};
  size_t n_ = 0;
  std::vector<T*> more_;  // past the first kInPlace, in order
};

struct ObjectParts {
  ObjectHandle handle;
  size_t count = 0;
  Rigidbody* rigidbody = nullptr;  // the first one: the object's body
  PlatformEffector* effector = nullptr;
  ShortList<Collider> colliders;
  ShortList<TileMap> tileMaps;
};

struct TriggerEvent {
  bool begin;
  PairKey key;
  Handle<Collider> a, b;
  bool cancelled = false;
};

ColliderRec* recOf(const b2Fixture* f) {
  return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

b2BodyType typeOf(BodyKind k) {
  switch (k) {
    case BodyKind::Dynamic: return b2_dynamicBody;
    case BodyKind::Kinematic: return b2_kinematicBody;
    case BodyKind::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// Asks for the first `lines` cache lines at p ahead of use. A step after the game's sleep
// between frames finds its records out of cache; asked for all at once, their loads overlap
// instead of waiting one after another down each chain of pointers. Only a hint: p may even
// be stale, nothing is read through it.
inline void prefetchLines(const void* p, int lines) {
  for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

// Bit for bit the same: a cached result stands only for exactly the same inputs.
bool sameBits(float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); }
bool sameBits(b2Vec2 p, b2Vec2 q) { return sameBits(p.x, q.x) && sameBits(p.y, q.y); }
bool sameBits(const b2Transform& x, const b2Transform& y) { return sameBits(x.p, y.p) && sameBits(x.q.s, y.q.s) && sameBits(x.q.c, y.q.c); }

// The last overlap test of a contact with a trigger. It holds for as long as both shapes
// and both bodies' transforms stay exactly the same, which for shapes standing still is most
// steps.
struct OverlapMemo {
  const b2Fixture* fixtureA = nullptr;
  const b2Fixture* fixtureB = nullptr;
  int32 childA = 0, childB = 0;
  uint64_t stampA = 0, stampB = 0;  // the colliders' shapeStamp
  b2Transform xfA, xfB;
  bool overlap = false;
  uint64_t used = 0;  // the step that last asked
};

// Calls the trigger hook on every component of `self`'s object, re-checking both sides
// before each call: a hook may destroy either object or add components.
void fire(const Handle<Collider>& self, const Handle<Collider>& other, bool begin) {
  Collider* sc = self.get();
  if (!sc) return;
  ObjectHandle oh = sc->objectHandle();
  for (size_t i = 0;; ++i) {
    SceneObject* o = oh.get();
    Collider* oc = other.get();
    if (!o || !oc || i >= o->components().size()) return;
    Component* c = o->components()[i].get();
    if (begin)
      c->onTriggerBegin(*oc);
    else
      c->onTriggerEnd(*oc);
  }
}

template <class Rec>
void eraseDead(std::vector<std::unique_ptr<Rec>>& v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Rec>& r) { return r->dead; }), v.end());
}

// Body and collider records, made in blocks: a level's first step makes well over a thousand,
// and a step then reads the live ones one after another, so records made together sit side
// by side in memory rather than wherever the heap had room. A dropped record's place is
// taken by a later one.
template <class Rec>
class RecordPool {
 public:
  Rec* make() {
    if (free_.empty()) grow();
    Rec* r = free_.back();
    free_.pop_back();
    return r;
  }
  void release(Rec* r) {
    *r = Rec();
    free_.push_back(r);
  }

 private:
  static constexpr size_t kBlock = 64;
  void grow() {
    blocks_.push_back(std::make_unique<Rec[]>(kBlock));
    Rec* block = blocks_.back().get();
    for (size_t i = kBlock; i-- > 0;) free_.push_back(block + i);  // handed out in address order
  }
  std::vector<std::unique_ptr<Rec[]>> blocks_;
  std::vector<Rec*> free_;
};

template <class Rec>
void eraseDead(std::vector<Rec*>& v, RecordPool<Rec>& pool) {
  std::erase_if(v, [&](Rec* r) {
    if (!r->dead) return false;
    pool.release(r);
    return true;
  });
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener {
  Impl(World& w, PhysicsConfig c) : world(w), config(std::move(c)), b2(b2Vec2(config.gravity.x, config.gravity.y)) {
    b2.SetContactListener(this);
    b2.SetAllowSleeping(false);  // the game assigns velocities every step; keep every body awake
  }

  World& world;
  PhysicsConfig config;
  b2World b2;
  uint64_t nextId = 1;
  RecordPool<BodyRec> bodyPool;
  RecordPool<ColliderRec> colliderPool;
  std::vector<BodyRec*> bodies;  // in creation order: Box2D's order stays repeatable
  std::unordered_map<const SceneObject*, BodyRec*> bodyByObject;
  std::vector<ColliderRec*> colliders;
  std::unordered_map<const Collider*, ColliderRec*> colliderByComponent;
  std::vector<std::unique_ptr<TileMapRec>> tileMaps;
  std::unordered_map<const TileMap*, TileMapRec*> tileMapByComponent;
  std::unordered_map<const Collider*, ObjectHandle> newOneWayTiles;  // made, not yet synced
  PairMap contacts;                                                  // trigger contacts as of the last step
  std::vector<TriggerEvent> events;                                  // buffered for dispatchTriggers()
  size_t nextEvent = 0;                                              // events before it have been dispatched
  std::unordered_set<const b2Contact*> passing;                      // one-way contacts let through until they end
  std::set<std::string, std::less<>> reportedLayers;
  uint64_t lastShapeStamp = 0;
  std::unordered_map<const b2Contact*, OverlapMemo> overlapMemos;  // the contacts with a trigger
  uint64_t stepCount = 0;  // steps begun
  std::vector<ColliderRec*> toQuery;      // marked this step (queriedAt)
  std::vector<ColliderRec*> requeryNext;  // to mark next step (requeryAt), live or dead
  std::vector<ColliderRec*> requeryNow;
  bool recordsDied = false;  // some record is dead and not yet dropped

  // ---- Box2D callbacks: no game code, no structural change ---------------------------

  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    contact->SetFriction(std::max(fa->GetFriction(), fb->GetFriction()));
    ColliderRec* ra = recOf(fa);
    ColliderRec* rb = recOf(fb);
    if (ra->oneWay == rb->oneWay) return;
    if (passing.count(contact)) {
      contact->SetEnabled(false);
      return;
    }
    ColliderRec* platform = ra->oneWay ? ra : rb;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 n = platform == ra ? wm.normal : -wm.normal;  // from the platform to the other body
    if (b2Dot(n, platform->solidSide) > kSolidSideCosine) return;
    // Coming from the passable side (or from the edge): let it through until it is clear.
    passing.insert(contact);
    contact->SetEnabled(false);
  }

  void EndContact(b2Contact* contact) override { passing.erase(contact); }

  // ---- layers and filters ------------------------------------------------------------

  int layerIndexOf(const std::string& name) {
    int i = config.layerIndex(name);
    if (i >= 0) return i;
    if (reportedLayers.insert(name).second)
      Log::write("physics: layer \"" + name + "\" is not in the physics config; its colliders act as \"" +
                 config.layers.front() + "\"");
    return 0;
  }

  b2Filter filterFor(const ColliderRec& r) const {
    b2Filter f;
    f.categoryBits = uint16_t(1u << r.layer);
    f.maskBits = config.masks[size_t(r.layer)];
    return f;
  }

  // ---- records -----------------------------------------------------------------------

  void destroyFixtures(ColliderRec& r) {
    if (r.body)
      for (b2Fixture* f : r.fixtures) r.body->body->DestroyFixture(f);
    if (r.body && !r.fixtures.empty()) r.body->massDirty = true;
    r.fixtures.clear();
  }

  void createFixtures(ColliderRec& r) {
    b2Body* body = r.body->body;
    for (const ShapePart& part : r.geometry.parts) {
      b2PolygonShape poly;
      b2CircleShape circle;
      b2FixtureDef fd;
      if (part.circle) {
        circle.m_p = toB2(part.center);
        circle.m_radius = part.radius;
        fd.shape = &circle;
      } else {
        b2Vec2 pts[ShapePart::kMaxPoints];
        for (int i = 0; i < part.count; ++i) pts[i] = toB2(part.points[size_t(i)]);
        poly.Set(pts, part.count);
        fd.shape = &poly;
      }
      fd.isSensor = r.trigger;
      fd.density = r.trigger ? 0.0f : 1.0f;
      fd.friction = r.friction;
      fd.filter = filterFor(r);
      fd.userData.pointer = reinterpret_cast<uintptr_t>(&r);
      r.fixtures.push_back(body->CreateFixture(&fd));
    }
    r.body->massDirty = true;
    r.shapeStamp = ++lastShapeStamp;
  }

  void detach(ColliderRec& r) {
    destroyFixtures(r);
    if (r.body) {
      auto& v = r.body->colliders;
      v.erase(std::remove(v.begin(), v.end(), &r), v.end());
    }
    r.body = nullptr;
    r.stale = true;
  }

  void attach(ColliderRec& r, BodyRec& b) {
    r.body = &b;
    b.colliders.push_back(&r);
  }

  void killBody(BodyRec& b) {
    for (ColliderRec* r : std::vector<ColliderRec*>(b.colliders)) detach(*r);
    b2.DestroyBody(b.body);
    b.body = nullptr;
    b.dead = true;
    recordsDied = true;
    auto it = bodyByObject.find(b.key);
    if (it != bodyByObject.end() && it->second == &b) bodyByObject.erase(it);
  }

  // Drops a collider's contacts without telling the game (its component is gone).
  void killColliderSilently(ColliderRec& r) {
    for (auto it = contacts.begin(); it != contacts.end();)
      it = (it->second.a == &r || it->second.b == &r) ? contacts.erase(it) : std::next(it);
    detach(r);
    r.dead = true;
    r.on = false;
    recordsDied = true;
    auto it = colliderByComponent.find(r.key);
    if (it != colliderByComponent.end() && it->second == &r) colliderByComponent.erase(it);
  }

  BodyRec* bodyFor(SceneObject& owner, Rigidbody* rb) {
    auto it = bodyByObject.find(&owner);
    if (it != bodyByObject.end()) {
      BodyRec* b = it->second;
      if (b->owner.get() == &owner && b->rb.get() == rb) {
        b->seen = true;
        return b;
      }
      killBody(*b);  // a Rigidbody came or went, or a stale record: start afresh
    }
    BodyRec* b = bodyPool.make();
    b->id = nextId++;
    b->key = &owner;
    b->owner = owner.handle();
    b->rb = rb ? rb->handleAs<Rigidbody>() : Handle<Rigidbody>();
    b->hasRigidbody = rb != nullptr;
    b->synced = owner.position().xy();
    b->seen = true;
    b2BodyDef def;
    def.type = rb ? typeOf(rb->kind()) : b2_staticBody;
    def.position = toB2(b->synced);
    def.fixedRotation = rb ? rb->freezeRotation : true;
    def.gravityScale = rb ? rb->gravityScale : 1.0f;
    if (rb && def.type != b2_staticBody) def.linearVelocity = toB2(rb->velocity);
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body = b2.CreateBody(&def);
    b->placedAt = def.position;
    bodies.push_back(b);
    bodyByObject[&owner] = b;
    return b;
  }

  // The record of a collider the physics already knows, or null.
  ColliderRec* existingRecFor(const Collider& c) {
    auto it = colliderByComponent.find(&c);
    return it != colliderByComponent.end() && it->second->ref.get() == &c ? it->second : nullptr;
  }

  ColliderRec* colliderRecFor(Collider& c) {
    auto it = colliderByComponent.find(&c);
    if (it != colliderByComponent.end()) {
      if (it->second->ref.get() == &c) return it->second;
      killColliderSilently(*it->second);
    }
    ColliderRec* r = colliderPool.make();
    r->id = nextId++;
    r->key = &c;
    r->ref = c.handleAs<Collider>();
    if (auto t = newOneWayTiles.find(&c); t != newOneWayTiles.end()) {
      r->tileMapObject = t->second;
      newOneWayTiles.erase(t);
    }
    colliders.push_back(r);
    colliderByComponent[&c] = r;
    return r;
  }

  // ---- trigger bookkeeping -----------------------------------------------------------

  static PairKey keyOf(const ColliderRec* a, const ColliderRec* b) {
    return a->id < b->id ? PairKey{a->id, b->id} : PairKey{b->id, a->id};
  }

  void push(bool begin, const PairKey& key, const PairInfo& p) { events.push_back({begin, key, p.a->ref, p.b->ref}); }

  // A collider switched off: its contacts end, dispatched with the others.
  void endContacts(ColliderRec& r) {
    for (auto it = contacts.begin(); it != contacts.end();) {
      if (it->second.a == &r || it->second.b == &r) {
        push(false, it->first, it->second);
        it = contacts.erase(it);
      } else {
        ++it;
      }
    }
  }

  // ---- the step ----------------------------------------------------------------------

  // By object slot: a scene of a couple of thousand objects is looked through whenever its
  // structure changes, and each entry stands for as long as its object and component count do.
  std::vector<ObjectParts> partsBySlot;

  const ObjectParts& partsOf(SceneObject& o) {
    const uint32_t slot = o.slot();
    if (slot >= partsBySlot.size()) partsBySlot.resize(std::max(size_t(slot) + 1, 2 * partsBySlot.size()));
    ObjectParts& p = partsBySlot[slot];
    const ObjectHandle h = o.handle();
    if (p.handle == h && p.count == o.components().size()) return p;
    p.handle = h;
    p.count = o.components().size();
    p.rigidbody = nullptr;
    p.effector = nullptr;
    p.colliders.clear();
    p.tileMaps.clear();
    for (const auto& c : o.components()) {
      switch (partKindOf(*c)) {
        case PartKind::Collider: p.colliders.push_back(static_cast<Collider*>(c.get())); break;
        case PartKind::Rigidbody: p.rigidbody = p.rigidbody ? p.rigidbody : static_cast<Rigidbody*>(c.get()); break;
        case PartKind::TileMap: p.tileMaps.push_back(static_cast<TileMap*>(c.get())); break;
        case PartKind::Effector:
          p.effector = p.effector ? p.effector : static_cast<PlatformEffector*>(c.get());
          break;
        case PartKind::Other: break;
      }
    }
    return p;
  }

  // What a component is to physics depends on its type alone: worked out once a type, as
  // every component of every object is asked whenever the scene's structure changes.
  enum class PartKind : uint8_t { Other, Collider, Rigidbody, TileMap, Effector };
  std::unordered_map<const std::type_info*, PartKind> partKinds;

  struct PartKindMemo {
    const std::type_info* type = nullptr;
    PartKind kind = PartKind::Other;
  };
  std::array<PartKindMemo, 128> partKindMemo{};  // in front of partKinds, by the type's address

  PartKind partKindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    PartKindMemo& memo = partKindMemo[(reinterpret_cast<uintptr_t>(type) >> 4) % partKindMemo.size()];
    if (memo.type == type) return memo.kind;
    if (auto it = partKinds.find(type); it != partKinds.end()) {
      memo = {type, it->second};
      return it->second;
    }
    PartKind k = dynamic_cast<const Collider*>(&c)           ? PartKind::Collider
                 : dynamic_cast<const Rigidbody*>(&c)        ? PartKind::Rigidbody
                 : dynamic_cast<const TileMap*>(&c)          ? PartKind::TileMap
                 : dynamic_cast<const PlatformEffector*>(&c) ? PartKind::Effector
                                                             : PartKind::Other;
    partKinds.emplace(type, k);
    memo = {type, k};
    return k;
  }

  struct Found {
    std::vector<Collider*> colliders;
    std::vector<TileMap*> tileMaps;
    std::vector<Rigidbody*> rigidbodies;
  };

  Found found;                   // the scene's physics components as last gathered
  std::vector<BodyRec*> owners;  // the body of each of found.colliders
  // The record of each of found.colliders, looked up on the first step after gathering;
  // no record dies while the structure stays the same.
  std::vector<ColliderRec*> foundRecs;
  // Of bodies and found.colliders, those whose object does not wait, as of the last step
  // that walked them all.
  std::vector<BodyRec*> awakeBodies;
  std::vector<size_t> awakeColliders;
  bool awakeKnown = false;
  uint64_t gatheredVersion = ~uint64_t(0);

  Found gather() {
    Found f;
    f.colliders.reserve(found.colliders.size() + 16);  // about what the last gathering found
    f.tileMaps.reserve(found.tileMaps.size() + 4);
    f.rigidbodies.reserve(found.rigidbodies.size() + 16);
    world.forEachObject([&](SceneObject* o) {
      const ObjectParts& p = partsOf(*o);
      if (p.rigidbody) f.rigidbodies.push_back(p.rigidbody);
      p.colliders.appendTo(f.colliders);
      p.tileMaps.appendTo(f.tileMaps);
    });
    return f;
  }

  void syncTileMap(TileMap& tm, std::vector<Collider*>& out) {
    TileMapRec* t;
    auto it = tileMapByComponent.find(&tm);
    if (it != tileMapByComponent.end() && it->second->ref.get() == &tm) {
      t = it->second;
    } else {
      if (it != tileMapByComponent.end()) {
        it->second->dead = true;
        recordsDied = true;
      }
      auto rec = std::make_unique<TileMapRec>();
      t = rec.get();
      t->key = &tm;
      t->ref = tm.handleAs<TileMap>();
      tileMaps.push_back(std::move(rec));
      tileMapByComponent[&tm] = t;
    }
    t->seen = true;
    SceneObject& o = tm.object();
    if (!t->built || t->rows != tm.rows) {
      // Old shapes switch off now (their contacts end this step) and go at the frame's end.
      for (ObjectHandle h : t->parts)
        if (SceneObject* p = h.get()) {
          p->setActive(false);
          world.destroy(h);
        }
      t->parts.clear();
      t->rows = tm.rows;
      t->built = true;
      for (const TileRect& r : mergeTiles(tm.rows)) {
        SceneObject* part = world.createObject(tileShapeName(r.kind), o.handle());
        part->setLayer(tileShapeLayer(r.kind));
        part->setLocalPosition({float(r.column) + float(r.width) * 0.5f, -(float(r.row) + float(r.height) * 0.5f), 0});
        auto* box = part->addComponent<BoxCollider>();
        box->size = {float(r.width), float(r.height)};
        box->isTrigger = tileShapeIsTrigger(r.kind);
        if (r.kind == TileKind::OneWay) newOneWayTiles[box] = o.handle();
        part->setActive(tm.enabled());
        t->parts.push_back(part->handle());
        out.push_back(box);
      }
      t->enabled = tm.enabled();
    }
    if (tm.enabled() != t->enabled) {
      t->enabled = tm.enabled();
      for (ObjectHandle h : t->parts)
        if (SceneObject* p = h.get()) p->setActive(t->enabled);
    }
  }

  void syncBody(BodyRec& b) {
    SceneObject* o = b.owner.get();
    Rigidbody* rb = b.rb.get();
    b.ownerObject = o;
    b.lastRigidbody = rb;
    b.moved = false;
    b.active = o && o->activeInHierarchy() && (!b.rb || (rb && rb->enabled()));
    if (b.active != b.enabledInWorld) {
      b.body->SetEnabled(b.active);
      b.enabledInWorld = b.active;
    }
    if (!b.active) return;
    // A waiting body stands as a static one: out of the solver, still a shape others meet
    // and queries find. Its Rigidbody keeps the velocity for when it wakes, and the type is
    // put back below then.
    b.waiting = rb && o->waiting();
    if (b.waiting) {
      if (b.body->GetType() != b2_staticBody) {
        b.body->SetType(b2_staticBody);
        b.massDirty = true;
      }
      return;
    }
    if (o->transformVersion() != b.ownerVersion) {
      b.ownerTransform = o->worldTransform();
      b.ownerVersion = o->transformVersion();
    }
    Vec2 p = b.ownerTransform.origin.xy();
    if (!(p == b.synced)) {  // the game moved it: teleport, keeping the velocity
      b.body->SetTransform(toB2(p), b.body->GetAngle());
      b.placedAt = b.body->GetPosition();
      b.synced = p;
      b.moved = true;
    }
    if (!rb) return;
    b2BodyType type = typeOf(rb->kind());
    if (type != b.body->GetType()) {
      b.body->SetType(type);
      b.massDirty = true;
    }
    if (type == b2_staticBody) return;
    if (type == b2_dynamicBody) {
      if (b.body->IsFixedRotation() != rb->freezeRotation) {
        b.body->SetFixedRotation(rb->freezeRotation);
        b.massDirty = true;
      }
      b.body->SetGravityScale(rb->gravityScale);
      if (rb->mass != b.mass) b.massDirty = true;
    }
    b.body->SetLinearVelocity(toB2(rb->velocity));
    if (type == b2_dynamicBody && !(rb->pendingImpulse == Vec2{}))
      b.body->ApplyLinearImpulseToCenter(toB2(rb->pendingImpulse), true);
    rb->pendingImpulse = {};
  }

  // The record of a collider just gathered, with what it takes from the scene's structure.
  ColliderRec* newlyFound(Collider& c) {
    ColliderRec* r = colliderRecFor(c);
    SceneObject* tileObject = r->tileMapObject.get();
    r->effector = partsOf(c.object()).effector;
    if (!r->effector && tileObject) r->effector = partsOf(*tileObject).effector;
    r->oneWayTile = tileObject != nullptr;
    return r;
  }

  // r.eulerZ is up to date.
  void syncOneWay(ColliderRec& r) {
    const PlatformEffector* e = r.effector;
    float degrees = r.eulerZ;
    if (e && e->enabled()) {
      r.oneWay = e->useOneWay;
      degrees += e->rotationalOffset;
    } else {
      r.oneWay = r.oneWayTile;  // "OneWay" tiles are solid from above by themselves
    }
    if (r.sideKnown && sameBits(degrees, std::bit_cast<float>(r.sideDegrees))) return;
    r.sideKnown = true;
    r.sideDegrees = std::bit_cast<uint32_t>(degrees);
    float a = degrees / kRadToDeg;
    r.solidSide = {-std::sin(a), std::cos(a)};
  }

  void syncCollider(ColliderRec& r, Collider& c, BodyRec& b) {
    r.seen = true;
    if (r.body != &b) {
      detach(r);
      attach(r, b);
    }
    if (b.waiting) return;  // as it was when it began to wait
    SceneObject& o = c.object();
    bool on = c.enabled() && o.activeInHierarchy() && b.active;
    if (r.switchedOff && r.on) {
      // Off and on again since the last step: its contacts end as if the step had seen it off.
      destroyFixtures(r);
      endContacts(r);
      r.on = false;
    }
    r.switchedOff = false;
    if (!on) {
      if (r.on) {
        destroyFixtures(r);
        endContacts(r);
        r.on = false;
      }
      return;
    }
    bool layerChanged = o.layer() != r.layerName;
    if (layerChanged) {
      r.layerName = o.layer();
      r.layer = layerIndexOf(r.layerName);
    }

    // Where the shape sits on its body, worked out again only when its object or the body moved.
    bool isOwner = &o == b.ownerObject;
    const WorldTransform& wt = isOwner ? b.ownerTransform : o.worldTransform();
    uint64_t version = isOwner ? b.ownerVersion : o.transformVersion();
    bool sameObject = version == r.placedVersion;
    if (!sameObject) r.eulerZ = o.eulerAngles().z;
    syncOneWay(r);
    b2Vec2 bodyPosition = b.hasRigidbody ? b.body->GetPosition() : b.placedAt;
    float bodyAngle = b.hasRigidbody ? b.body->GetAngle() : 0.0f;
    if (!sameObject || !sameBits(bodyPosition, r.placedBodyPosition) || !sameBits(bodyAngle, r.placedBodyAngle)) {
      r.placed = toBodyFrame(wt, {bodyPosition.x, bodyPosition.y}, bodyAngle);
      r.placedVersion = version;
      r.placedBodyPosition = bodyPosition;
      r.placedBodyAngle = bodyAngle;
    }
    const Affine2& m = r.placed;
    bool rebuild = !r.on || r.stale || c.isTrigger != r.trigger || c.friction != r.friction;
    ColliderGeometry g;
    if (rebuild || !(m == r.affine) || !r.params.matches(c)) {
      g = colliderGeometry(c, m);
      r.affine = m;
      r.params = ShapeParams::of(c);
      if (g.degenerate && !r.warned) {
        r.warned = true;
        Log::write(std::string("physics: ") + c.typeName() + " on \"" + o.name() +
                   "\" is too small or too thin to simulate; that part is left out");
      }
      rebuild = rebuild || !sameGeometry(g, r.geometry);
    }
    if (rebuild) {
      destroyFixtures(r);
      r.geometry = std::move(g);
      r.trigger = c.isTrigger;
      r.friction = c.friction;
      createFixtures(r);
      r.stale = false;
      markQueried(r);
    } else if (layerChanged) {
      for (b2Fixture* f : r.fixtures) f->SetFilterData(filterFor(r));
      markQueried(r);
    }
    r.on = true;
    if (b.moved) markQueried(r);
  }

  void applyMass(BodyRec& b) {
    Rigidbody* rb = b.rb.get();
    if (!rb || !b.massDirty || b.body->GetType() != b2_dynamicBody) return;
    b.massDirty = false;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float mass = rb->mass > 0 ? rb->mass : 1.0f;
    md.I = md.mass > 0 ? md.I * (mass / md.mass) : 0.0f;
    md.mass = mass;
    b.body->SetMassData(&md);
    b.mass = rb->mass;
  }

  // Its overlaps with static and kinematic colliders are looked for after this step.
  void markQueried(ColliderRec& r) {
    if (r.queriedAt == stepCount) return;
    r.queriedAt = stepCount;
    toQuery.push_back(&r);
  }

  void noteMotion(BodyRec& b) {
    b.stirred = false;
    if (!b.hasRigidbody) return;
    if (b.waiting) {
      b.settledKnown = false;  // when it wakes, its overlaps are looked for afresh
      return;
    }
    if (!b.active || !b.movable()) return;
    const b2Transform& xf = b.body->GetTransform();
    b.stirred = !b.settledKnown || !sameBits(xf, b.settled);
    b.settled = xf;
    b.settledKnown = true;
    if (b.stirred)
      for (ColliderRec* r : b.colliders)
        if (r->on) markQueried(*r);
  }

  void writeBack(BodyRec& b) {
    Rigidbody* rb = b.rb.get();
    if (!rb || !b.active || b.waiting || b.body->GetType() == b2_staticBody) return;
    SceneObject* o = b.owner.get();
    b2Vec2 p = b.body->GetPosition();
    if (p.x != b.synced.x || p.y != b.synced.y) {
      o->setPosition({p.x, p.y, o->position().z});
      b.synced = o->position().xy();
    }
    if (b.body->GetType() == b2_dynamicBody && !b.body->IsFixedRotation()) {
      float turn = b.body->GetAngle() - b.syncedAngle;
      if (turn != 0) {
        const auto& m = o->worldTransform().basis.m;
        bool mirrored = m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0;
        Vec3 e = o->eulerAngles();
        e.z += (mirrored ? -turn : turn) * kRadToDeg;
        o->setEulerAngles(e);
        b.syncedAngle = b.body->GetAngle();
      }
    }
    b2Vec2 v = b.body->GetLinearVelocity();
    rb->velocity = {v.x, v.y};
  }

  template <class F>
  void queryOverlaps(const ColliderRec& r, F onHit) const {
    struct Query : b2QueryCallback {
      const b2Fixture* self;
      const ColliderRec* rec;
      F* hit;
      bool stopped = false;
      bool ReportFixture(b2Fixture* other) override {
        const ColliderRec* s = recOf(other);
        if (s == rec || s->body == rec->body) return true;
        if (!(*hit)(*s, [&] {
              return b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, self->GetBody()->GetTransform(),
                                   other->GetBody()->GetTransform());
            }))
          return true;
        stopped = true;
        return false;
      }
    };
    for (const b2Fixture* f : r.fixtures) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
      Query q;
      q.self = f;
      q.rec = &r;
      q.hit = &onHit;
      b2.QueryAABB(&q, box);
      if (q.stopped) return;
    }
  }

  static bool onDynamicBody(const ColliderRec& r) {
    return r.body && r.body->hasRigidbody && r.body->body->GetType() == b2_dynamicBody;
  }
  // A collider of a waiting object: its trigger contacts stand as they are, none begin.
  static bool waiting(const ColliderRec& r) {
    if (r.body && r.body->waiting) return true;
    const Collider* c = r.ref.get();
    return c && c->object().waiting();
  }

  bool overlapOf(b2Contact* c, const ColliderRec& ra, const ColliderRec& rb) {
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    const b2Transform& xfA = fa->GetBody()->GetTransform();
    const b2Transform& xfB = fb->GetBody()->GetTransform();
    OverlapMemo& m = overlapMemos[c];
    m.used = stepCount;
    if (m.fixtureA == fa && m.fixtureB == fb && m.childA == c->GetChildIndexA() && m.childB == c->GetChildIndexB() &&
        m.stampA == ra.shapeStamp && m.stampB == rb.shapeStamp && sameBits(m.xfA, xfA) && sameBits(m.xfB, xfB))
      return m.overlap;
    m.fixtureA = fa;
    m.fixtureB = fb;
    m.childA = c->GetChildIndexA();
    m.childB = c->GetChildIndexB();
    m.stampA = ra.shapeStamp;
    m.stampB = rb.shapeStamp;
    m.xfA = xfA;
    m.xfB = xfB;
    m.overlap = b2TestOverlap(fa->GetShape(), m.childA, fb->GetShape(), m.childB, xfA, xfB);
    return m.overlap;
  }

  void findTriggerContacts() {
    for (auto& [key, p] : contacts) p.found = false;
    std::vector<PairKey> begun;
    auto known = [&](const ColliderRec* a, const ColliderRec* b) {
      auto it = contacts.find(keyOf(a, b));
      return it != contacts.end() && it->second.found;
    };
    auto add = [&](ColliderRec* a, ColliderRec* b) {
      PairKey key = keyOf(a, b);
      auto [it, inserted] = contacts.try_emplace(key, a->id < b->id ? PairInfo{a, b} : PairInfo{b, a});
      it->second.found = true;
      if (inserted) begun.push_back(key);
    };
    // Pairs with a dynamic body: Box2D keeps every pair whose bounds meet as a contact,
    // filtered by layer; test those with a trigger for overlap where the bodies are now.
    for (b2Contact* c = b2.GetContactList(); c; c = c->GetNext()) {
      b2Fixture* fa = c->GetFixtureA();
      b2Fixture* fb = c->GetFixtureB();
      ColliderRec* ra = recOf(fa);
      ColliderRec* rb = recOf(fb);
      if ((!ra->trigger && !rb->trigger) || known(ra, rb) || waiting(*ra) || waiting(*rb)) continue;
      if (overlapOf(c, *ra, *rb)) add(ra, rb);
    }
    std::erase_if(overlapMemos, [&](const auto& m) { return m.second.used != stepCount; });
    // Pairs without one, which Box2D never pairs: looked for from every collider that
    // changed or was moved by the game, and from those on a kinematic body this step moved.
    for (ColliderRec* r : requeryNow)
      if (!r->dead && r->on && r->body && r->requeryAt == stepCount) markQueried(*r);
    requeryNow.clear();
    // In the order of the records, as every pass here goes: which of two colliders looks
    // first decides the order the overlap test takes the two shapes in.
    std::sort(toQuery.begin(), toQuery.end(), [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; });
    for (ColliderRec* rp : toQuery) {
      ColliderRec& r = *rp;
      if (r.dead || !r.on || !r.body || onDynamicBody(r) || waiting(r)) continue;
      queryOverlaps(r, [&](const ColliderRec& s, auto overlaps) {
        if ((!r.trigger && !s.trigger) || onDynamicBody(s) || !config.collides(r.layer, s.layer) || waiting(s))
          return false;
        if (known(&r, &s) || !overlaps()) return false;
        add(&r, const_cast<ColliderRec*>(&s));
        return false;  // keep looking: other colliders may overlap too
      });
    }
    // What was not found ends, except pairs of two static or kinematic colliders neither of
    // which was looked from: those stand as they were.
    for (auto it = contacts.begin(); it != contacts.end();) {
      const PairInfo& p = it->second;
      bool stands = p.found ||
                    (!onDynamicBody(*p.a) && !onDynamicBody(*p.b) && p.a->queriedAt != stepCount &&
                     p.b->queriedAt != stepCount) ||
                    waiting(*p.a) || waiting(*p.b);
      if (stands) {
        ++it;
      } else {
        push(false, it->first, p);
        it = contacts.erase(it);
      }
    }
    std::sort(begun.begin(), begun.end());
    for (const PairKey& key : begun) push(true, key, contacts.at(key));
  }

  // Everything a quiet step reads of its live records, and every Box2D body (the library
  // walks them all each step), asked for ahead in a few passes without a chain between them.
  std::vector<const b2Body*> b2Bodies;  // as of the last step that walked every record
  void warmAwake() const {
    for (const BodyRec* b : awakeBodies) prefetchLines(b, kBodyRecLines);
    for (size_t i : awakeColliders) {
      prefetchLines(foundRecs[i], kColliderRecLines);
      prefetchLines(found.colliders[i], 2);
    }
    for (const b2Body* b : b2Bodies) prefetchLines(b, 3);
    for (const BodyRec* b : awakeBodies) {
      prefetchLines(b->ownerObject, 4);
      prefetchLines(b->body, 3);
      if (b->lastRigidbody) prefetchLines(b->lastRigidbody, 2);
    }
    for (size_t i : awakeColliders) prefetchLines(&found.colliders[i]->object(), 4);
  }
  static constexpr int kBodyRecLines = int((offsetof(BodyRec, settled) + 63) / 64);
  static constexpr int kColliderRecLines = int((offsetof(ColliderRec, solidSide) + 63) / 64);

  void step(double dt) {
    ++stepCount;
    toQuery.clear();
    requeryNow.clear();
    for (ColliderRec* r : requeryNext)
      if (!r->dead) requeryNow.push_back(r);  // before the dead are dropped
    requeryNext.clear();
    // Steps walk every record once after the structure changed or records went, and then
    // only those not waiting: a level whose far rooms wait leaves their records cold.
    const bool walkAll = recordsDied || world.structureVersion() != gatheredVersion || !awakeKnown;
    if (recordsDied) {
      eraseDead(bodies, bodyPool);
      eraseDead(colliders, colliderPool);
      eraseDead(tileMaps);
      recordsDied = false;
    }

    // What the scene holds, and which body owns each collider, change only when objects
    // or components come, go or change parent; otherwise last step's findings stand, and
    // so does every record: none is made or dropped until the structure changes.
    bool regather = world.structureVersion() != gatheredVersion;
    if (regather) {
      for (auto& b : bodies) b->seen = false;
      found = gather();
      for (auto& t : tileMaps) t->seen = false;
      for (TileMap* tm : found.tileMaps) syncTileMap(*tm, found.colliders);
      // Room for a record of everything found, tile shapes included: the look-ups do not grow
      // one rehash at a time through a level's first step.
      bodyByObject.reserve(found.rigidbodies.size() + found.colliders.size());
      colliderByComponent.reserve(found.colliders.size());
      for (auto& t : tileMaps)
        if (!t->seen && !t->dead) {
          t->dead = true;
          recordsDied = true;
          tileMapByComponent.erase(t->key);
        }

      // Bodies: one for each Rigidbody, one for each object with colliders and no body above.
      for (Rigidbody* rb : found.rigidbodies) bodyFor(rb->object(), rb);
      owners.clear();
      owners.reserve(found.colliders.size());
      for (Collider* c : found.colliders) {
        SceneObject* owner = &c->object();
        Rigidbody* rb = nullptr;
        for (SceneObject* p = owner; p; p = p->parentObject())
          if (Rigidbody* r = partsOf(*p).rigidbody) {
            owner = p;
            rb = r;
            break;
          }
        owners.push_back(bodyFor(*owner, rb));
      }
      foundRecs.assign(found.colliders.size(), nullptr);
      gatheredVersion = world.structureVersion();
      for (auto& b : bodies)
        if (!b->dead && !b->seen) killBody(*b);
    }
    if (walkAll) {
      for (auto& b : bodies)
        if (!b->dead) syncBody(*b);
    } else {
      warmAwake();
      for (BodyRec* b : awakeBodies) syncBody(*b);
    }

    if (regather)
      for (auto& r : colliders) r->seen = false;
    auto syncFound = [&](size_t i) {
      Collider& c = *found.colliders[i];
      ColliderRec*& r = foundRecs[i];
      if (!r) r = newlyFound(c);
      syncCollider(*r, c, *owners[i]);
    };
    if (walkAll) {
      for (size_t i = 0; i < found.colliders.size(); ++i) syncFound(i);
    } else {
      for (size_t i : awakeColliders) syncFound(i);
    }
    if (regather)
      for (auto& r : colliders)
        if (!r->dead && !r->seen) killColliderSilently(*r);
    if (walkAll) {
      for (auto& b : bodies)
        if (!b->dead) applyMass(*b);
    } else {
      for (BodyRec* b : awakeBodies) applyMass(*b);
    }

    b2.Step(float(dt), config.velocityIterations, config.positionIterations);

    auto afterStep = [&](BodyRec& b) {
      writeBack(b);
      noteMotion(b);
    };
    if (walkAll) {
      for (auto& b : bodies)
        if (!b->dead) afterStep(*b);
    } else {
      for (BodyRec* b : awakeBodies) afterStep(*b);
    }
    findTriggerContacts();
    if (walkAll) {
      // What the next steps walk: records whose object does not wait. Nothing in a waiting
      // room changes it (nothing there runs), and a wake changes the structure version.
      awakeBodies.clear();
      for (auto& b : bodies) {
        const SceneObject* o = b->owner.get();
        if (!b->dead && !(o && o->waiting())) awakeBodies.push_back(b);
      }
      b2Bodies.clear();
      for (auto& b : bodies)
        if (!b->dead) b2Bodies.push_back(b->body);
      awakeColliders.clear();
      for (size_t i = 0; i < found.colliders.size(); ++i)
        if (!found.colliders[i]->object().waiting()) awakeColliders.push_back(i);
      awakeKnown = true;
    }
  }

  // ---- destruction -------------------------------------------------------------------

  void objectDestroyed(SceneObject& o) {
    struct Notice {
      Handle<Collider> survivor;
      Collider* gone;
    };
    std::vector<Notice> notices;
    if (o.slot() < partsBySlot.size() && partsBySlot[o.slot()].handle == o.handle()) partsBySlot[o.slot()] = ObjectParts();
    for (const auto& comp : o.components()) {
      if (auto* tm = dynamic_cast<TileMap*>(comp.get())) {
        if (auto it = tileMapByComponent.find(tm); it != tileMapByComponent.end()) {
          it->second->dead = true;  // its shapes are children: they go with it
          recordsDied = true;
          tileMapByComponent.erase(it);
        }
        continue;
      }
      auto* c = dynamic_cast<Collider*>(comp.get());
      if (!c) continue;
      auto it = colliderByComponent.find(c);
      if (it == colliderByComponent.end() || it->second->ref.get() != c) continue;
      ColliderRec& r = *it->second;
      // What the game has been told: a pair with undispatched events stands as it was
      // before the first of them; those events are dropped.
      std::map<PairKey, std::pair<bool, Handle<Collider>>> told;  // touching as told, the other side
      for (size_t i = nextEvent; i < events.size(); ++i) {
        TriggerEvent& e = events[i];
        if (e.cancelled || (e.key.first != r.id && e.key.second != r.id)) continue;
        told.try_emplace(e.key, !e.begin, e.key.first == r.id ? e.b : e.a);
        e.cancelled = true;
      }
      for (const auto& [key, p] : contacts)
        if (p.a == &r || p.b == &r) told.try_emplace(key, true, (p.a == &r ? p.b : p.a)->ref);
      for (const auto& [key, t] : told)
        if (t.first) notices.push_back({t.second, c});
      killColliderSilently(r);
    }
    if (auto it = bodyByObject.find(&o); it != bodyByObject.end()) killBody(*it->second);
    // Everything is consistent again: now the survivors may run their hooks.
    for (const Notice& n : notices) {
      Collider* s = n.survivor.get();
      if (!s || s->object().destroyPending()) continue;
      ObjectHandle oh = s->objectHandle();
      for (size_t i = 0;; ++i) {
        SceneObject* so = oh.get();
        if (!so || i >= so->components().size()) break;
        so->components()[i]->onTriggerEnd(*n.gone);
      }
    }
  }

  static bool liveAndOn(const Handle<Collider>& h) {
    const Collider* c = h.get();
    return c && c->enabled() && c->object().activeInHierarchy();
  }

  void dispatchTriggers() {
    for (nextEvent = 0; nextEvent < events.size();) {
      TriggerEvent e = events[nextEvent++];
      if (e.cancelled) continue;
      // A hook earlier in this batch switched one side off (the player's hit box after a
      // hit): the contact it would begin never happens, and so never ends either.
      if (e.begin && (!liveAndOn(e.a) || !liveAndOn(e.b))) {
        if (auto it = contacts.find(e.key); it != contacts.end()) {
          for (ColliderRec* r : {it->second.a, it->second.b})
            if (r->body && r->body->movable()) {  // as if it were looked for after every step
              r->requeryAt = stepCount + 1;
              requeryNext.push_back(r);
            }
          contacts.erase(it);
        }
        continue;
      }
      fire(e.a, e.b, e.begin);
      fire(e.b, e.a, e.begin);
    }
    events.clear();
    nextEvent = 0;
  }

  bool isTouchingLayers(const Collider& c, std::initializer_list<std::string_view> layers) const {
    auto it = colliderByComponent.find(&c);
    if (it == colliderByComponent.end()) return false;
    const ColliderRec& r = *it->second;
    // Switched off since the last step counts at once, on either side.
    if (r.dead || !r.on || r.ref.get() != &c || !c.enabled() || !c.object().activeInHierarchy()) return false;
    uint32_t mask = 0;
    for (std::string_view name : layers)
      if (int i = config.layerIndex(name); i >= 0) mask |= 1u << i;
    if (!mask) return false;
    bool touching = false;
    queryOverlaps(r, [&](const ColliderRec& s, auto overlaps) {
      if (!((mask >> s.layer) & 1u) || !config.collides(r.layer, s.layer)) return false;
      const Collider* other = s.ref.get();
      if (!other || !other->enabled() || !other->object().activeInHierarchy()) return false;
      touching = overlaps();
      return touching;
    });
    return touching;
  }
};

PhysicsWorld::PhysicsWorld(World& world, PhysicsConfig config)
    : impl_(std::make_unique<Impl>(world, std::move(config))) {}

PhysicsWorld::~PhysicsWorld() {
  if (impl_->world.physics() == this) impl_->world.setPhysics(nullptr);
}

void PhysicsWorld::step(double dt) { impl_->step(dt); }
void PhysicsWorld::dispatchTriggers() { impl_->dispatchTriggers(); }


void PhysicsWorld::colliderSwitchedOff(Collider& c) {
  if (ColliderRec* r = impl_->existingRecFor(c)) r->switchedOff = true;
}
void PhysicsWorld::objectDestroyed(SceneObject& o) { impl_->objectDestroyed(o); }
bool PhysicsWorld::isTouchingLayers(const Collider& c, std::initializer_list<std::string_view> layers) const {
  return impl_->isTouchingLayers(c, layers);
}
const PhysicsConfig& PhysicsWorld::config() const { return impl_->config; }
size_t PhysicsWorld::bodyCount() const { return size_t(impl_->b2.GetBodyCount()); }
size_t PhysicsWorld::fixtureCount() const {
  size_t n = 0;
  for (const b2Body* b = impl_->b2.GetBodyList(); b; b = b->GetNext())
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}
size_t PhysicsWorld::triggerContactCount() const { return impl_->contacts.size(); }

std::unique_ptr<PhysicsSystem> makePhysics(World& world, const Content* content) {
  PhysicsConfig config;
  const std::string file = "config/physics.json";
  if (const Json* j = content ? content->data(file) : nullptr) {
    ContentErrors errors;
    if (!loadPhysicsConfig(*j, file, config, errors)) {
      for (const std::string& m : errors.messages()) Log::write(m);
      Log::write("physics: using the default settings");
    }
  }
  return std::make_unique<PhysicsWorld>(world, std::move(config));
}

}  // namespace host

// Box2D as Debian builds it times every part of every step for its profile (two clock reads
// per part, about a thousand a step), which nothing here reads. These definitions take the
// library's place, so the step costs what the simulation costs.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
