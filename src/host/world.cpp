/*
 * Owns the objects and components of a running game in slot tables and drives them from creation
 * to destruction. Building goes in a fixed order: build makes the tree, resolveRefs links it,
 * refreshActiveSilently sets the active flags, and only then does finishCreation let hooks run.
 * Each frame passes through input, starts, physics steps, frame hooks, routines, delayed calls,
 * after-frame hooks, destruction and scene load. What is killed stops resolving at once, but its
 * memory stays in the graveyard until compact, so pointers held further up the call stack stay
 * readable.
 */
#include "host/world.h"

#include <algorithm>
#include <cassert>

#include "host/collider.h"
#include "host/content.h"
#include "host/input_actions.h"
#include "host/render/on_screen_stick.h"
#include "host/ui/ui_focus.h"
#include "host/physics/physics_world.h"
#include "host/log.h"

namespace host {

namespace {
// Live Worlds, newest last; the newest is the current one, kept at hand because every
// handle look-up asks for it.
std::vector<World*>& liveWorlds() {
  static std::vector<World*> v;
  return v;
}
World* currentWorld = nullptr;
}  // namespace

namespace {
// Generations are shared by every World so a stale handle never matches a new slot.
uint32_t nextGeneration() {
  static uint32_t g = 0;
  // 0 is skipped on wrap-around because killNow writes it into freed slots. The rising number also
  // serves as creation order wherever objects are sorted or the earliest is sought.
  if (++g == 0) ++g;
  return g;
}
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

namespace detail {
// Only the newest World is asked. As generations are shared, a handle into an older World finds
// nothing here instead of a wrong object.
SceneObject* lookupObject(uint32_t index, uint32_t generation) {
  World* w = World::current();
  return w ? w->objectAt(index, generation) : nullptr;
}
Component* lookupComponent(uint32_t index, uint32_t generation) {
  World* w = World::current();
  return w ? w->componentAt(index, generation) : nullptr;
}
double gameTimeNow() { return World::current() ? World::current()->time().gameTime : 0; }
double realTimeNow() { return World::current() ? World::current()->time().unscaledTime : 0; }
uint64_t frameNow() { return World::current() ? World::current()->time().frameCount : 0; }
}  // namespace detail

World::World(const Content* content) : content_(content) {
  liveWorlds().push_back(this);
  currentWorld = this;
  if (content_) {
    ownedPhysics_ = makePhysics(*this, content_);
    physics_ = ownedPhysics_.get();
  }
}

World::~World() {
  tearingDown_ = true;
  ownedPhysics_.reset();  // the simulation goes first; it holds pointers into the objects
  physics_ = nullptr;
  // Killing a root takes its children along. The list is a snapshot, so dead_ is tested for roots
  // that an earlier root's hooks have already destroyed; the graveyard keeps them readable.
  for (auto* o : allObjects())
    if (!o->parentObject() && !o->dead_) killNow(*o);
  // Routines and delayed calls go before the graveyard, so whatever their locals and captures do
  // on destruction still finds the objects' memory.
  routines_.clear();
  delayed_.clear();
  graveyard_.clear();
  auto& v = liveWorlds();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  currentWorld = v.empty() ? nullptr : v.back();
}

World* World::current() { return currentWorld; }

SceneObject* World::objectAt(uint32_t slot, uint32_t generation) const {
  // A slot can be reused, so the index alone proves nothing; the generation must match as well.
  if (slot >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[slot];
  return s.generation == generation ? s.object.get() : nullptr;
}

Component* World::componentAt(uint32_t slot, uint32_t generation) const {
  if (slot >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[slot];
  return s.generation == generation ? s.component : nullptr;
}

SceneObject* World::newObject(std::string name, ObjectHandle parent) {
  structureVersion_ = ++lastStructureVersion_;
  uint32_t slot;
  if (!freeObjects_.empty()) {
    slot = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    slot = uint32_t(objects_.size());
    objects_.emplace_back();
  }
  auto obj = std::make_unique<SceneObject>();
  SceneObject* o = obj.get();
  o->world_ = this;
  o->slot_ = slot;
  o->generation_ = nextGeneration();
  o->name_ = std::move(name);
  objects_[slot].object = std::move(obj);
  objects_[slot].generation = o->generation_;
  if (SceneObject* p = parent.get()) {
    o->parent_ = parent;
    p->children_.push_back(o->handle());
    // The object's own active flag is not considered yet; build sets it later and
    // refreshActiveSilently works out the result.
    o->activeInHierarchy_ = p->activeInHierarchy_;
    o->waiting_ = p->waiting_;
    // A child made under a waiting parent counts its wait from now, so on waking its timers move
    // only by the time it waited itself.
    o->waitingSince_ = time_.gameTime;
  }
  return o;
}

SceneObject* World::createObject(std::string name, ObjectHandle parent) { return newObject(std::move(name), parent); }

void World::registerComponent(SceneObject& o, Component& c) {
  structureVersion_ = ++lastStructureVersion_;
  uint32_t slot;
  if (!freeComponents_.empty()) {
    slot = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    slot = uint32_t(components_.size());
    components_.emplace_back();
  }
  c.owner_ = &o;
  c.slot_ = slot;
  c.generation_ = nextGeneration();
  components_[slot] = {&c, c.generation_};
  // A component is listed only for the hooks it reports, so the passes skip the rest. `all` keeps
  // every one of them, `awake` just those whose object is not waiting.
  const unsigned hooks = c.ownHooks();
  for (auto [bit, list] : {std::pair{Component::kHookPhysicsStep, &physicsStepHooks_},
                           std::pair{Component::kHookFrame, &frameHooks_}, std::pair{Component::kHookAfterFrame, &afterFrameHooks_}})
    if (hooks & bit) {
      list->all.push_back(c.ref());
      if (!o.waiting_) list->awake.push_back(c.ref());
    }
  // While a tree is being built no hook may run, since references and active flags are not ready;
  // finishCreation makes these components live later. Under an inactive object the component stays
  // dormant until refreshActive reaches it.
  if (!building_ && o.activeInHierarchy_) goLive(c);
}

// Brings a component up as far as its state allows. onCreate runs once, the first time its object
// is active, even if the component is disabled; onActivate runs on each switch to live; onStart is
// only queued here, for runStarts.
void World::goLive(Component& c) {
  SceneObject& o = *c.owner_;
  if (o.dead_ || !o.activeInHierarchy_) return;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
    // onCreate may have destroyed or deactivated its own object.
    if (o.dead_ || !o.activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    c.onActivate();
    // onActivate may switch the component off again. goDead has then already switched the parts
    // off, and switching them on here would leave them on for a dead component.
    if (c.live_) c.switchParts(true);
    // startQueued_ keeps a component that goes off and on before its start from being queued
    // twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(c.ref());
    }
  }
}

void World::goDead(Component& c) {
  if (!c.live_) return;
  // Cleared before the hook, so a nested goDead returns at once and a re-enable inside
  // onDeactivate is noticed below, where the parts then stay on.
  c.live_ = false;
  if (physics_)
    if (auto* collider = dynamic_cast<Collider*>(&c)) physics_->colliderSwitchedOff(*collider);
  c.onDeactivate();
  if (!c.live_) c.switchParts(false);
}

void World::componentEnabledChanged(Component& c) {
  structureVersion_ = ++lastStructureVersion_;
  if (!c.owner_->activeInHierarchy_ || c.owner_->dead_) return;
  if (c.enabled_) goLive(c);
  else goDead(c);
}

// Works out the active state from the object's own flag and its parent's, and runs hooks only
// where the result changed. A child switched off by itself gives false both before and after its
// parent turns on, so nothing below it wakes.
void World::refreshActive(SceneObject& o, bool parentActive) {
  bool now = o.activeSelf_ && parentActive;
  if (now != o.activeInHierarchy_) {
    o.activeInHierarchy_ = now;
    // Counted by index because a hook may add components and move the storage; the same holds for
    // the children below.
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (now) goLive(c);
      else goDead(c);
      if (o.dead_) return;
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i)
    if (SceneObject* ch = o.children_[i].get()) refreshActive(*ch, o.activeInHierarchy_);
}

void World::activeChanged(SceneObject& o) {
  SceneObject* p = o.parentObject();
  bool parentActive = p ? p->activeInHierarchy_ : true;
  // Force a re-evaluation of this object even when only activeSelf changed.
  refreshActive(o, parentActive);
}

// o.parent_ already names the new parent here; oldParent serves only to unlink the object. Active
// and waiting states are then worked out anew, as both are inherited.
void World::parentChanged(SceneObject& o, ObjectHandle oldParent) {
  structureVersion_ = ++lastStructureVersion_;
  if (SceneObject* op = oldParent.get()) {
    auto& v = op->children_;
    v.erase(std::remove(v.begin(), v.end(), o.handle()), v.end());
  }
  SceneObject* np = o.parent_.get();
  if (np) np->children_.push_back(o.handle());
  refreshActive(o, np ? np->activeInHierarchy_ : true);
  std::vector<SceneObject*> woken;
  refreshWaiting(o, np && np->waiting_, woken);
  pushBackWaits(woken);
}

void World::waitingChanged(SceneObject& o) {
  SceneObject* p = o.parentObject();
  std::vector<SceneObject*> woken;
  refreshWaiting(o, p && p->waiting_, woken);
  pushBackWaits(woken);
}

// An object waits while it or any ancestor does. waitingSince_ is set only when that result
// changes, so a second reason to wait does not restart the count. Objects that stop waiting are
// gathered in woken, for pushBackWaits to shift their timers.
void World::refreshWaiting(SceneObject& o, bool parentWaiting, std::vector<SceneObject*>& woken) {
  const bool now = o.waitingSelf_ || parentWaiting;
  if (now != o.waiting_) {
    structureVersion_ = ++lastStructureVersion_;  // the simulation looks again at its bodies
    // The awake lists are rebuilt at the start of the next pass, not here, because a pass may be
    // walking one of them right now.
    awakeListsStale_ = true;
    o.waiting_ = now;
    if (now) o.waitingSince_ = time_.gameTime;
    else woken.push_back(&o);
  }
  for (const ObjectHandle& h : o.children_)
    if (SceneObject* c = h.get()) refreshWaiting(*c, now, woken);
}

// What woke up finds its game-time waits as far off as when it began to wait.
void World::pushBackWaits(const std::vector<SceneObject*>& woken) {
  if (woken.empty()) return;
  auto waited = [&](const SceneObject* o) { return time_.gameTime - o->waitingSince_; };
  auto isWoken = [&](const SceneObject* o) { return std::find(woken.begin(), woken.end(), o) != woken.end(); };
  for (RoutineEntry& e : routines_) {
    Component* c = e.owner.get();
    if (!c || e.routine.done() || !isWoken(c->owner_)) continue;
    RoutineWait& w = e.routine.handle().promise().wait;
    // A wait until 12 whose object began waiting at 10 and woke at 15 moves by 5 to 17, so 2
    // seconds remain as before. Real-time and frame waits are left alone.
    if (w.kind == RoutineWait::Kind::GameTime) w.until += waited(c->owner_);
  }
  for (DelayedCall& d : delayed_)
    if (Component* c = d.fn ? d.owner.get() : nullptr; c && isWoken(c->owner_)) d.due += waited(c->owner_);
  for (DelayedDestroy& d : delayedDestroys_)
    if (SceneObject* o = d.object.get(); o && isWoken(o)) d.due += waited(o);
}

// ---- instantiation -------------------------------------------------------------------

SceneObject* World::build(const ObjectDef& d, ObjectHandle parent, std::vector<Component*>& created) {
  if (d.nested) {
    // Components made before this nested tree belong to the outer one. If created held 5 and the
    // nested tree adds 3, mine gets entries 5 to 7.
    size_t first = created.size();
    SceneObject* o = build(d.nested->root, parent, created);
    std::vector<Component*> mine(created.begin() + long(first), created.end());
    // The nested tree's paths are relative to its own root, so they are resolved here, before the
    // outer pass. That pass skips references that already have a handle.
    resolveRefs({o}, mine, false);
    if (d.overrideName) o->name_ = d.name;
    if (d.overrideTag) {
      o->tag_ = d.tag;
  tagChanged(*o);
      tagChanged(*o);
    }
    if (d.overrideLayer) o->layer_ = d.layer;
    if (d.overrideActive) o->activeSelf_ = d.active;
    if (d.overridePosition) o->localPosition_ = d.position;
    if (d.overrideRotation) o->localEuler_ = d.rotation;
    if (d.overrideScale) o->localScale_ = d.scale;
    o->worldDirty_ = false;  // the overrides move the whole nested tree
    o->markTransformDirty();
    if (d.fieldOverrides) {
      for (const auto& [key, fields] : d.fieldOverrides->members()) {
        // "Type" overrides a component of the instance's root, "Child/Path:Type" one further down.
        size_t colon = key.rfind(':');
        SceneObject* owner = colon == std::string::npos ? o : o->findPath(std::string_view(key).substr(0, colon));
        std::string_view type = colon == std::string::npos ? std::string_view(key) : std::string_view(key).substr(colon + 1);
        if (!owner) continue;
        for (auto& c : owner->components_)
          if (type == c->typeName()) applyOverride(*content_, *c, fields, d.overrideCache[key]);
      }
    }
    return o;
  }
  SceneObject* o = newObject(d.name, parent);
  o->tag_ = d.tag;
  tagChanged(*o);
  o->layer_ = d.layer;
  o->activeSelf_ = d.active;
  o->localPosition_ = d.position;
  o->localEuler_ = d.rotation;
  o->localScale_ = d.scale;
  for (const ComponentDef& cd : d.components) {
    // The factory is looked up on the first build and kept in the definition, sparing later
    // instances the registry look-up.
    if (!cd.factory) cd.factory = content_->registry().factory(cd.type);
    std::unique_ptr<Component> c = (*cd.factory)();
    // Fields are copied before addComponent, so registration and the later hooks see the tuned
    // values.
    copyFields(*cd.prototype, *c);
    created.push_back(o->addComponent(std::move(c)));
  }
  ObjectHandle self = o->handle();
  // Depth first, with an object's own components ahead of its children's. finishCreation follows
  // this order, so a parent's onCreate runs before those below it.
  for (const ObjectDef& child : d.children) build(child, self, created);
  return o;
}

namespace {
// Finds the object references of a component through its own field declarations and ignores fields
// of other kinds, so a reference that visitFields does not name is never resolved.
class RefCollector : public FieldVisitor {
 public:
  std::vector<ObjectRef*> refs;
  void visit(const char*, FieldPtr f) override {
    if (auto p = std::get_if<ObjectRef*>(&f)) refs.push_back(*p);
  }
};
}  // namespace

// Turns reference paths into handles. In a scene the first part names one of the given roots and
// the rest leads down from it: "Menu/Panel/Ok" looks for "Panel/Ok" under "Menu". In a template
// the path starts below the single root, and "." is the root itself. A path that finds nothing
// leaves the handle empty.
void World::resolveRefs(const std::vector<SceneObject*>& roots, const std::vector<Component*>& created,
                        bool sceneScope) {
  RefCollector rc;  // one list for all of them: a level build resolves thousands
  for (Component* c : created) {
    rc.refs.clear();
    c->visitFields(rc);
    for (ObjectRef* r : rc.refs) {
      if (r->path.empty() || r->handle) continue;  // "" is no object at all
      SceneObject* found = nullptr;
      if (sceneScope) {
        std::string_view path = r->path;
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (SceneObject* root : roots)
          if (root->name_ == first) {
            found = slash == std::string_view::npos ? root : root->findPath(path.substr(slash + 1));
            // The first root with the name decides, even when the rest of the path is not found
            // under it.
            break;
          }
      } else if (!roots.empty()) {
        found = r->path == "." ? roots.front() : roots.front()->findPath(r->path);
      }
      if (found) r->handle = found->handle();
    }
  }
}

void World::finishCreation(const std::vector<Component*>& created) {
  // One component's onCreate may destroy others further down the list; their refs then resolve to
  // null and they are skipped.
  std::vector<ComponentRef> refs;
  refs.reserve(created.size());
  for (Component* c : created) refs.push_back(c->ref());
  for (ComponentRef r : refs)
    if (Component* c = r.get()) goLive(*c);
}

SceneObject* World::instantiate(const TemplateDef& t, Vec3 position, Vec3 euler, ObjectHandle parent) {
  assert(content_ && t.built);
  std::vector<Component*> created;
  ++building_;
  SceneObject* root = build(t.root, parent, created);
  --building_;
  resolveRefs({root}, created, false);
  // The placement is set before any hook runs, so onCreate and onActivate already see it.
  root->setPosition(position);
  root->setEulerAngles(euler);
  SceneObject* p = root->parentObject();
  refreshActiveSilently(*root, p ? p->activeInHierarchy_ : true);
  ObjectHandle h = root->handle();
  finishCreation(created);
  // The hooks may have destroyed the new object, in which case the caller gets null.
  return h.get();
}

// Sets the flags without calling hooks, unlike refreshActive. finishCreation needs them right for
// the whole tree before the first onCreate, which may look at other objects.
void World::refreshActiveSilently(SceneObject& o, bool parentActive) {
  o.activeInHierarchy_ = o.activeSelf_ && parentActive;
  for (const auto& ch : o.children_)
    if (SceneObject* c = ch.get()) refreshActiveSilently(*c, o.activeInHierarchy_);
}

// ---- lookup --------------------------------------------------------------------------

std::vector<SceneObject*> World::allObjects() const {
  // A snapshot in creation order. Callers that run hooks while walking it must test dead_, as an
  // entry may be killed meanwhile; the memory lasts until compact.
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (const auto& s : objects_)
    if (s.object && !s.object->dead_) out.push_back(s.object.get());
  std::sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) { return a->generation_ < b->generation_; });
  return out;
}

size_t World::objectCount() const { return objects_.size() - freeObjects_.size(); }

void World::tagChanged(SceneObject& o) {
  // The index is only added to here. Entries of retagged or dead objects remain until compact, so
  // readers check the tag and the object again. "Untagged" is not indexed and is searched for slot
  // by slot.
  if (o.tag_ != "Untagged") tagged_[o.tag_].push_back(o.handle());
}

SceneObject* World::findWithTag(std::string_view tag) const {
  SceneObject* best = nullptr;
  if (tag != "Untagged") {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    for (const ObjectHandle& h : it->second) {
      SceneObject* o = objectAt(h.index_, h.generation_);
      if (o && !o->dead_ && o->activeInHierarchy_ && o->tag_ == tag && (!best || o->generation_ < best->generation_))
        best = o;
    }
    return best;
  }
  for (const auto& s : objects_) {
    SceneObject* o = s.object.get();
    if (o && !o->dead_ && o->activeInHierarchy_ && o->tag_ == tag && (!best || o->generation_ < best->generation_))
      best = o;
  }
  return best;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  if (tag == "Untagged") {
    for (SceneObject* o : allObjects())
      if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
    return out;
  }
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return out;
  for (const ObjectHandle& h : it->second)
    if (SceneObject* o = objectAt(h.index_, h.generation_); o && !o->dead_ && o->activeInHierarchy_ && o->tag_ == tag)
      out.push_back(o);
  // In creation order, each once (a tag given twice is listed twice).
  std::sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) { return a->generation_ < b->generation_; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

SceneObject* World::findByName(std::string_view name) const {
  // The earliest made of the matches, found without sorting every object.
  SceneObject* best = nullptr;
  for (const auto& s : objects_) {
    SceneObject* o = s.object.get();
    if (o && !o->dead_ && o->activeInHierarchy_ && o->name_ == name && (!best || o->generation_ < best->generation_))
      best = o;
  }
  return best;
}

// ---- destruction ---------------------------------------------------------------------

void World::destroy(ObjectHandle h, double delay) {
  SceneObject* o = h.get();
  if (!o) return;
  if (delay > 0) {
    delayedDestroys_.push_back({h, time_.gameTime + delay});
    return;
  }
  if (o->destroyPending_) return;
  std::vector<SceneObject*> tree;
  collectTree(*o, tree);
  for (SceneObject* t : tree) t->destroyPending_ = true;
  destroyQueue_.push_back(h);
}

void World::destroyImmediate(ObjectHandle h) {
  if (SceneObject* o = h.get()) killNow(*o);
}

void World::collectTree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (const auto& ch : o.children_)
    if (SceneObject* c = ch.get()) collectTree(*c, out);
}

// Works in phases over the whole tree: mark, switch off, onDestroy, physics, unlink, free. No
// onDestroy runs until every component of the tree has been switched off, and the objects still
// resolve by handle during these hooks.
void World::killNow(SceneObject& root) {
  if (root.dead_ || root.dying_) return;  // a destroy hook may destroy what is already going
  structureVersion_ = ++lastStructureVersion_;
  std::vector<SceneObject*> tree;
  collectTree(root, tree);
  // Mark first so that hooks see the whole tree as going.
  for (SceneObject* o : tree) {
    o->destroyPending_ = true;
    o->dying_ = true;
  }
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i) goDead(*o->components_[i]);
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->created_) o->components_[i]->onDestroy();
  if (physics_)
    for (SceneObject* o : tree) physics_->objectDestroyed(*o);
  if (SceneObject* p = root.parent_.get()) {
    auto& v = p->children_;
    v.erase(std::remove(v.begin(), v.end(), root.handle()), v.end());
  }
  compactDue_ = true;
  for (SceneObject* o : tree) {
    if (o->dead_) continue;
    o->dead_ = true;
    for (auto& c : o->components_) {
      components_[c->slot_] = {};
      freeComponents_.push_back(c->slot_);
      c->generation_ = 0;
    }
    ObjectSlot& s = objects_[o->slot_];
    // Clearing the slot makes handles fail from here on, and the slot can be reused at once. The
    // object itself moves to the graveyard because a hook of its own may still be running.
    graveyard_.push_back(std::move(s.object));
    s.generation = 0;
    freeObjects_.push_back(o->slot_);
  }
}

void World::runDestruction() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    const SceneObject* o = delayedDestroys_[i].object.get();
    // A waiting object is not destroyed while it waits; pushBackWaits moves its due time when it
    // wakes. If the object is already gone, destroy does nothing and the entry is just removed.
    if (delayedDestroys_[i].due <= time_.gameTime && !(o && o->waiting_)) {
      destroy(delayedDestroys_[i].object);
      delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
    } else {
      ++i;
    }
  }
  // onDestroy hooks may queue further objects, so the queue is swapped out and emptied again until
  // nothing is left.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectHandle> q;
    q.swap(destroyQueue_);
    for (ObjectHandle h : q)
      if (SceneObject* o = h.get()) killNow(*o);
  }
}

// ---- routines and delayed calls ------------------------------------------------------

void World::startRoutine(Component& owner, Routine r) {
  if (r.done()) return;
  Routine::CoHandle h = r.handle();
  // Stored before it runs, because the first stretch may start other routines and make the vector
  // move. The handle h points at the coroutine itself and stays valid.
  routines_.push_back({owner.ref(), std::move(r)});
  h.resume();  // run up to the first wait
  compactDue_ = compactDue_ || h.done();
}

void World::stopRoutines(const Component& owner) {
  ComponentRef ref = owner.ref();
  for (auto& e : routines_)
    if (e.owner == ref) {
      // Erasing here would shift the indices runRoutines is using, and could free a routine that
      // is stopping itself.
      e.owner = ComponentRef();  // dropped at the end of the frame
      compactDue_ = true;
    }
}

void World::invoke(Component& owner, std::function<void()> f, double seconds) {
  delayed_.push_back({owner.ref(), std::move(f), time_.gameTime + seconds, delayedOrder_++});
}

static bool due(const RoutineWait& w, const Time& t) {
  switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::GameTime: return t.gameTime >= w.until;
    case RoutineWait::Kind::RealTime: return t.unscaledTime >= w.until;
    case RoutineWait::Kind::Frame: return t.frameCount >= w.frame;
  }
  return true;
}

void World::runRoutines() {
  // The count is fixed up front: a routine started during this pass has already run its first
  // stretch in startRoutine and is next looked at in the following frame. Entries are reached by
  // index since the vector may grow during a resume.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = routines_[i].owner.get();
    if (!c || !c->live_ || c->owner_->waiting_) continue;  // gone, or paused while its object is inactive or waits
    if (routines_[i].routine.done()) continue;
    if (!due(routines_[i].routine.wait(), time_)) continue;
    Routine::CoHandle h = routines_[i].routine.handle();
    h.resume();
    if (routines_[i].routine.done()) compactDue_ = true;
  }
}

void World::runDelayedCalls() {
  // Due calls are gathered first and run by due time, then by order of asking: due times 2.0, 1.5,
  // 2.0 run as second, first, third. A call added by one of them waits for the next frame, even
  // with no delay.
  std::vector<size_t> ready;
  for (size_t i = 0; i < delayed_.size(); ++i)
    if (delayed_[i].fn && delayed_[i].due <= time_.gameTime) {
      const Component* c = delayed_[i].owner.get();
      if (c && c->owner_->waiting_) continue;  // its turn comes when it wakes
      ready.push_back(i);
    }
  std::sort(ready.begin(), ready.end(), [&](size_t a, size_t b) {
    return delayed_[a].due != delayed_[b].due ? delayed_[a].due < delayed_[b].due : delayed_[a].order < delayed_[b].order;
  });
  for (size_t i : ready) {
    // Moved out before it runs, since it may call invoke and make delayed_ grow. The emptied fn
    // marks the entry as done for compact.
    std::function<void()> f = std::move(delayed_[i].fn);
    delayed_[i].fn = nullptr;
    compactDue_ = true;
    Component* c = delayed_[i].owner.get();
    // Unlike a routine, a delayed call also runs when its owner is inactive or disabled.
    if (c && !c->owner_->dead_) f();
  }
}

// Frees the graveyard and drops dead entries from the lists. It belongs at the end of the frame,
// when no pass holds indices into these lists or pointers to killed objects.
void World::compact() {
  if (!compactDue_) return;
  compactDue_ = false;
  graveyard_.clear();
  auto gone = [this](ComponentRef r) { return !componentAt(r.index_, r.generation_); };
  for (HookList* list : {&physicsStepHooks_, &frameHooks_, &afterFrameHooks_})
    for (auto* v : {&list->all, &list->awake}) v->erase(std::remove_if(v->begin(), v->end(), gone), v->end());
  for (auto& [tag, list] : tagged_) {
    const std::string& t = tag;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](ObjectHandle h) {
                                const SceneObject* o = objectAt(h.index_, h.generation_);
                                return !o || o->tag_ != t;
                              }),
               list.end());
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineEntry& e) { return !e.owner.get() || e.routine.done(); }),
                  routines_.end());
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [](const DelayedCall& d) { return !d.fn || !d.owner.get(); }),
                 delayed_.end());
}

// ---- scenes --------------------------------------------------------------------------

void World::loadScene(int buildIndex) { pendingScene_ = buildIndex; }

bool World::loadScene(std::string_view name) {
  const SceneDef* s = content_ ? content_->sceneByName(name) : nullptr;
  if (!s) {
    Log::write("no scene named \"" + std::string(name) + "\"");
    return false;
  }
  pendingScene_ = s->buildIndex;
  return true;
}

void World::loadSceneNow(int buildIndex) {
  const SceneDef* s = content_ ? content_->sceneByIndex(buildIndex) : nullptr;
  if (!s) {
    // Nothing to load: keep the current scene rather than leave an empty world.
    Log::write("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // surviveLoads_ counts on roots only: a child goes or stays with its root.
  for (SceneObject* o : allObjects())
    if (!o->parentObject() && !o->surviveLoads_ && !o->dead_) killNow(*o);
  destroyQueue_.clear();
  // A scene starts running: a pause belongs to the scene that paused, and a scene that
  // began at time scale 0 would stand still with nothing on screen to resume it.
  time_.timeScale = 1;
  sceneIndex_ = s->buildIndex;
  ++sceneLoads_;
  sceneName_ = s->name;
  std::vector<Component*> created;
  std::vector<SceneObject*> roots;
  ++building_;
  // All roots are built before any reference is resolved, so an object can refer to one that comes
  // later in the scene. Survivors of the last scene are not among the roots searched.
  for (const ObjectDef& d : s->objects) roots.push_back(build(d, {}, created));
  --building_;
  resolveRefs(roots, created, true);
  for (SceneObject* r : roots) refreshActiveSilently(*r, true);
  finishCreation(created);
}

void World::applySceneLoad() {
  if (pendingScene_ < 0) return;
  int index = pendingScene_;
  // Cleared first, so that a load requested by the new scene's own hooks is kept for the next
  // frame.
  pendingScene_ = -1;
  loadSceneNow(index);
}

// ---- the frame -----------------------------------------------------------------------

template <class F>
void World::forEachLive(HookList& hooks, F f) {
  if (awakeListsStale_) {
    awakeListsStale_ = false;
    for (HookList* l : {&physicsStepHooks_, &frameHooks_, &afterFrameHooks_}) {
      l->awake.clear();
      for (ComponentRef r : l->all)
        if (Component* c = componentAt(r.index_, r.generation_); c && !c->owner_->waiting_) l->awake.push_back(r);
    }
  }
  // Only what was there when the pass began: a component made by a hook waits for its start.
  const std::vector<ComponentRef>& list = hooks.awake;
  const size_t n = list.size();
  // After the sleep between frames little of this is in cache: ask for the slots, then the
  // components and their objects, ahead of the calls, so that the loads overlap.
  for (size_t i = 0; i < n; ++i)
    if (list[i].index_ < components_.size()) __builtin_prefetch(&components_[list[i].index_]);
  for (size_t i = 0; i < n; ++i)
    if (list[i].index_ < components_.size())
      if (const Component* c = components_[list[i].index_].component) __builtin_prefetch(c);
  for (size_t i = 0; i < n; ++i)
    if (Component* c = componentAt(list[i].index_, list[i].generation_)) __builtin_prefetch(&c->owner_->waiting_);
  for (size_t i = 0; i < n; ++i) {
    Component* c = componentAt(list[i].index_, list[i].generation_);
    // Checked again at the moment of the call, as an earlier hook in this pass may have killed,
    // disabled or paused the component.
    if (c && c->live_ && c->started_ && !c->owner_->waiting_) f(*c);
  }
}

void World::runStarts() {
  // Objects created by a start are started in the same phase.
  for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
    std::vector<ComponentRef> q;
    q.swap(startQueue_);
    for (ComponentRef r : q) {
      Component* c = r.get();
      if (!c) continue;
      // Cleared even if the start is skipped, so a component switched off before its start is
      // queued again by goLive when it comes back.
      c->startQueued_ = false;
      if (c->started_ || !c->live_ || c->owner_->destroyPending_) continue;
      c->started_ = true;
      c->onStart();
    }
  }
}

void World::frame(double dt) {
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  // At time scale 0 game time and physics stand still, while onFrame and real-time waits go on.
  time_.deltaTime = dt * time_.timeScale;
  time_.gameTime += time_.deltaTime;

  // Pointers on buttons and fingers on the on-screen stick become control values before the
  // actions read the controls, so they act in this frame as keys do.
  UiFocus::current().pointerStep(*this);
  OnScreenStick::feedAll(*this);
  InputActions::updateAll(input_);
  // What was created after the last start phase starts before its first physics step.
  runStarts();

  physicsAccumulator_ += time_.deltaTime;
  int steps = 0;
  // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The 1e-9 lets
  // a step run when rounding left the sum a hair short.
  while (physicsAccumulator_ >= time_.fixedDeltaTime - 1e-9 && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    ++steps;
    forEachLive(physicsStepHooks_, [](Component& c) { c.onPhysicsStep(); });
    if (physics_) {
      physics_->step(time_.fixedDeltaTime);
      physics_->dispatchTriggers();
    }
  }
  if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;  // a long stall: do not try to catch up

  // Components made during the physics steps start here, in time for this frame's onFrame.
  runStarts();
  forEachLive(frameHooks_, [](Component& c) { c.onFrame(); });
  runRoutines();
  runDelayedCalls();
  forEachLive(afterFrameHooks_, [](Component& c) { c.onAfterFrame(); });
  // Destruction comes after all hooks, so a queued object still finishes this frame. The scene
  // load follows, and compact then frees what both have killed.
  runDestruction();
  applySceneLoad();
  compact();
  input_.endFrame();
}

}  // namespace host
