#include "game/reachability.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "game/object_defs.h"
#include "host/collider.h"
#include "host/physics/physics_config.h"
#include "host/rigidbody.h"
#include "host/tile_map.h"
#include "items/gen_goods_list.h"
#include "items/treasure_box.h"
#include "player/player_controller.h"
#include "rooms/door_back.h"
#include "rooms/door_enter.h"
#include "rooms/door_enter_boss.h"
#include "run/to_next_level.h"
#include "enemies/slime_princess.h"
#include "traps/hide_spike.h"
#include "traps/hide_spike_box.h"
#include "traps/moving_platform.h"
#include "traps/touch_damage.h"
#include "traps/trap_platform.h"

float MoveRules::jumpHeight() const {
  // The physics integrates velocity first, then position, once a step.
  float v = jumpSpeed, y = 0, best = 0;
  for (int i = 0; i < 1000 && v > 0; ++i) {
    v -= gravity * step;
    y += v * step;
    best = std::max(best, y);
  }
  return best;
}

namespace {

using defs::component;
using defs::layerOf;
using defs::localPos;
using defs::nameOf;
using defs::real;

// ---- the room as the check sees it ---------------------------------------------------------

enum Cell : uint8_t { kEmpty, kSolid, kPlank, kLadder, kHazard };

struct Box {
  float x0, y0, x1, y1;
};

struct Target {
  std::string what;  // "exit \"ExitUp\"", "chest \"Chest1\"", ...
  std::string name;  // the object's name
  std::string file;
  int line = 0;
  Box box;
  bool exit = false;  // touching it takes the player out of the room
};

struct Arrival {
  std::string name;
  std::string file;
  int line = 0;
  float x = 0, y = 0;  // the body's centre
};

struct RoomModel {
  int w = 0, h = 0;
  std::vector<uint8_t> cells;
  std::vector<Target> targets;
  std::vector<Arrival> arrivals;
  std::vector<Arrival> groundSpawns;  // the children of "EnemyInGround"

  uint8_t at(int c, int r) const {
    if (c < 0 || r < 0 || c >= w || r >= h) return kEmpty;
    return cells[size_t(r) * size_t(w) + size_t(c)];
  }
  void put(int c, int r, uint8_t k) {
    if (c < 0 || r < 0 || c >= w || r >= h) return;
    uint8_t& cell = cells[size_t(r) * size_t(w) + size_t(c)];
    if (cell != kSolid && !(cell == kHazard && k != kSolid)) cell = k;
  }
  bool blocks(int c, int r) const {
    uint8_t k = at(c, r);
    return k == kSolid || k == kHazard;
  }
  bool supports(int c, int r, bool ignorePlanks) const {
    uint8_t k = at(c, r);
    return k == kSolid || (k == kPlank && !ignorePlanks);
  }
};

// Marks the cells a world box overlaps (more than a sliver) with a kind.
void rasterize(RoomModel& m, const Box& b, uint8_t kind) {
  const float e = 0.02f;
  int c0 = int(std::floor(b.x0 + e)), c1 = int(std::ceil(b.x1 - e)) - 1;
  int r0 = int(std::floor(-b.y1 + e)), r1 = int(std::ceil(-b.y0 - e)) - 1;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) m.put(c, r, kind);
}

Box colliderBox(const host::Collider& c, host::Vec2 at) {
  float hx = 0.5f, hy = 0.5f;
  if (auto* b = dynamic_cast<const host::BoxCollider*>(&c)) hx = b->size.x / 2, hy = b->size.y / 2;
  else if (auto* k = dynamic_cast<const host::CapsuleCollider*>(&c)) hx = k->size.x / 2, hy = k->size.y / 2;
  else if (auto* ci = dynamic_cast<const host::CircleCollider*>(&c)) hx = hy = ci->radius;
  float x = at.x + c.offset.x, y = at.y + c.offset.y;
  return {x - hx, y - hy, x + hx, y + hy};
}

const host::Collider* triggerOf(const host::ObjectDef& d) {
  for (const host::ComponentDef& cd : real(d).components)
    if (auto* c = dynamic_cast<const host::Collider*>(cd.prototype.get()); c && c->isTrigger) return c;
  return nullptr;
}

// A dropped good or loot falls onto the first footing below its place.
Box settled(const RoomModel& m, Box b) {
  int c0 = int(std::floor(b.x0 + 0.02f)), c1 = int(std::ceil(b.x1 - 0.02f)) - 1;
  for (int r = std::max(0, int(std::floor(-b.y0))); r < m.h; ++r) {
    bool floor = false;
    for (int c = c0; c <= c1; ++c) floor = floor || m.supports(c, r, false) || m.at(c, r) == kHazard;
    if (floor) {
      float top = -float(r);
      if (b.y0 > top) {
        float drop = b.y0 - top;
        b.y0 -= drop, b.y1 -= drop;
      }
      return b;
    }
  }
  return b;
}

void addTarget(RoomModel& m, const host::ObjectDef& d, std::string what, Box box) {
  Target t;
  t.name = nameOf(d);
  t.what = std::move(what) + " \"" + t.name + "\"";
  t.file = d.file;
  t.line = d.line;
  t.box = box;
  m.targets.push_back(std::move(t));
}

void addArrival(RoomModel& m, const host::ObjectDef& d, std::string name, host::Vec2 at) {
  m.arrivals.push_back({std::move(name), d.file, d.line, at.x, at.y});
}

const char* const kExits[4] = {"ExitLeft", "ExitRight", "ExitUp", "ExitDown"};

bool buildModel(const host::TemplateDef& t, RoomModel& m) {
  const host::ObjectDef& root = real(t.root);
  const host::TileMap* tiles = nullptr;
  host::Vec2 origin{0, 0};
  for (const host::ObjectDef& c : root.children)
    if (nameOf(c) == "Tiles")
      if ((tiles = component<host::TileMap>(c))) {
        origin = localPos(c);
        break;
      }
  if (!tiles || tiles->width() == 0) return false;
  m.w = tiles->width();
  m.h = tiles->height();
  m.cells.assign(size_t(m.w) * size_t(m.h), kEmpty);
  for (int r = 0; r < m.h; ++r)
    for (int c = 0; c < m.w; ++c) {
      uint8_t k = kEmpty;
      switch (tiles->tileAt(c, r)) {
        case host::TileKind::Solid:
        case host::TileKind::Platform: k = kSolid; break;
        case host::TileKind::OneWay: k = kPlank; break;
        case host::TileKind::Ladder: k = kLadder; break;
        case host::TileKind::Spikes: k = kHazard; break;
        case host::TileKind::Empty: break;
      }
      m.cells[size_t(r) * size_t(m.w) + size_t(c)] = k;
    }

  // Objects, in the tile map's frame; goods are placed once the footing is known.
  std::vector<std::pair<const host::ObjectDef*, Box>> goods;
  std::function<void(const host::ObjectDef&, host::Vec2, int)> walk = [&](const host::ObjectDef& d, host::Vec2 parent,
                                                                          int depth) {
    host::Vec2 lp = localPos(d);
    host::Vec2 at{parent.x + lp.x, parent.y + lp.y};
    // Platforms that move or give way are left out: the check asks for another way.
    if (component<MovingPlatform>(d) || component<TrapPlatform>(d)) return;
    const std::string name = nameOf(d);
    const host::Collider* trig = triggerOf(d);
    if (depth == 1) {
      for (const char* e : kExits)
        if (name == e) {
          addArrival(m, d, name, at);
          if (trig) {
            addTarget(m, d, "exit", colliderBox(*trig, at));
            m.targets.back().exit = true;
          }
        }
      if (name == "PlayerBornPos") addArrival(m, d, name, at);
      if (name == "EnemyInGround")
        for (const host::ObjectDef& c : real(d).children) {
          host::Vec2 cp = localPos(c);
          m.groundSpawns.push_back({name + "/" + nameOf(c), c.file, c.line, at.x + cp.x, at.y + cp.y});
        }
    }
    if (trig) {
      Box b = colliderBox(*trig, at);
      if (component<DoorEnter>(d)) {
        addTarget(m, d, "door", b);
        addArrival(m, d, "back out of " + name, at);
      } else if (component<DoorBack>(d)) {
        addTarget(m, d, "door", b);
        addArrival(m, d, name, at);
      } else if (component<DoorEnterBoss>(d)) {
        addTarget(m, d, "boss door", b);
      } else if (component<TreasureBox>(d)) {
        addTarget(m, d, "chest", b);
      } else if (component<ToNextLevel>(d)) {
        addTarget(m, d, "level exit", b);
      } else if (component<SlimePrincess>(d)) {
        addTarget(m, d, "princess", b);
      }
    }
    if (component<TouchHazard>(d) || component<HideSpike>(d) || component<HideSpikeBox>(d))
      for (const host::ComponentDef& cd : real(d).components)
        if (auto* c = dynamic_cast<const host::Collider*>(cd.prototype.get()))
          rasterize(m, colliderBox(*c, at), kHazard);
    const std::string layer = layerOf(d);
    if (layer == "Platform" || layer == "Foreground")
      for (const host::ComponentDef& cd : real(d).components)
        if (auto* c = dynamic_cast<const host::Collider*>(cd.prototype.get()); c && !c->isTrigger)
          rasterize(m, colliderBox(*c, at), kSolid);
    if (auto* shop = component<GenGoodsList>(root); shop && depth == 1)
        for (const host::ObjectRef* p : {&shop->pos1, &shop->pos2, &shop->pos3})
          if (p->path == name) goods.push_back({&d, Box{at.x - 0.5f, at.y - 0.5f, at.x + 0.5f, at.y + 0.5f}});
    if (depth == 1 && name == "PickupPos")  // the level's pickup falls from here onto footing
      goods.push_back({&d, Box{at.x - 0.5f, at.y - 0.5f, at.x + 0.5f, at.y + 0.5f}});
    if (depth == 1 && name == "TreasurePos")
      for (const host::ObjectDef& c : real(d).children) {
        host::Vec2 cp = localPos(c);
        host::Vec2 p{at.x + cp.x, at.y + cp.y};
        goods.push_back({&c, Box{p.x - 0.3f, p.y - 0.3f, p.x + 0.3f, p.y + 0.3f}});
      }
    for (const host::ObjectDef& c : real(d).children) walk(c, at, depth + 1);
  };
  host::Vec2 start{-origin.x, -origin.y};
  for (const host::ObjectDef& c : root.children) walk(c, start, 1);
  for (auto& [d, b] : goods) {
    const std::string n = nameOf(*d);
    addTarget(m, *d, n.rfind("ShopPos", 0) == 0 ? "shop good" : n == "PickupPos" ? "pickup" : "treasure", settled(m, b));
  }
  return true;
}

// ---- moves ---------------------------------------------------------------------------------

// Where the body's centre may be: closed intervals of x, sorted and apart.
using Span = std::vector<std::pair<float, float>>;

struct Reach {
  std::vector<int> next;   // states reached
  uint64_t targets = 0;    // targets touched on the way
  bool computed = false;
};

class Solver {
 public:
  Solver(const RoomModel& m, const MoveRules& rules) : m_(m), k_(rules) {
    states_.resize(size_t(2) * size_t(m.w) * size_t(m.h + 1));
    hw_ = k_.halfWidth;
    // One bit a column (shifted by kOff) of what blocks the body and what holds it up.
    masks_ = m.w + kOff <= 64;
    if (masks_)
      for (int r = 0; r < m.h; ++r) {
        uint64_t b = 0, s = 0, p = 0;
        for (int c = 0; c < m.w; ++c) {
          uint64_t bit = uint64_t(1) << (c + kOff);
          if (m.blocks(c, r)) b |= bit;
          if (m.supports(c, r, true)) s |= bit;
          if (m.supports(c, r, false)) p |= bit;
        }
        blockRow_.push_back(b), solidRow_.push_back(s), footRow_.push_back(p);
      }
  }

  // Targets reachable from an arrival point.
  uint64_t reachFrom(const Arrival& a, bool& insideWall) {
    Reach start;
    Span xs{{a.x, a.x}};
    float y = a.y - k_.height / 2;
    insideWall = clip(xs, y).empty();
    if (insideWall) return 0;
    simulate(start, xs, y, 0, -1, 0, 0);
    uint64_t got = start.targets;
    std::vector<char> seen(states_.size(), 0);
    std::vector<int> queue;
    for (int s : start.next)
      if (!seen[size_t(s)]) seen[size_t(s)] = 1, queue.push_back(s);
    for (size_t i = 0; i < queue.size(); ++i) {
      Reach& r = edges(queue[i]);
      got |= r.targets;
      for (int s : r.next)
        if (!seen[size_t(s)]) seen[size_t(s)] = 1, queue.push_back(s);
    }
    return got;
  }

 private:
  // State ids: standing with the feet on top of row r + 1 in column c, or hanging on the
  // ladder tile (c, r) with the feet in it.
  int standId(int c, int r) const {
    while (standValid(c - 1, r)) --c;  // the floor's leftmost cell names it
    return (r + 1) * m_.w + c;
  }
  int ladderId(int c, int r) const { return (m_.h + 1) * m_.w + (r + 1) * m_.w + c; }
  bool inGrid(int c, int r) const { return c >= 0 && c < m_.w && r >= -1 && r < m_.h; }
  bool standValid(int c, int r) const {
    return inGrid(c, r) && r >= 0 && !m_.blocks(c, r) && !m_.blocks(c, r - 1) && m_.supports(c, r + 1, false);
  }
  bool ladderValid(int c, int r) const {
    return inGrid(c, r) && r >= 0 && m_.at(c, r) == kLadder && !m_.blocks(c, r) && !m_.blocks(c, r - 1);
  }
  static constexpr float kLadderFeet = 0.2f;
  // Physics steps after the ground jump at which the air jump is tried.
  static constexpr int kAirJumpSteps[] = {6, 12, 18, 24, 30, 38, 46};  // feet above the bottom of the ladder tile

  // Removes the centres whose body [x - hw, x + hw] x [y, y + height] would overlap a cell
  // that blocks.
  Span clip(const Span& s, float y) const {
    if (s.empty()) return s;
    int r0 = int(std::floor(-(y + k_.height))), r1 = int(std::ceil(-y)) - 1;
    if (masks_) {
      uint64_t band = 0;
      for (int r = std::max(r0, 0); r <= r1 && r < m_.h; ++r) band |= blockRow_[size_t(r)];
      if (!band) return s;
      return without(s, [&](int c) { return bitAt(band, c); });
    }
    return without(s, [&](int c) {
      for (int r = r0; r <= r1; ++r)
        if (m_.blocks(c, r)) return true;
      return false;
    });
  }
  // s minus the open zones (c - hw, c + 1 + hw) of every column c for which hit(c).
  template <class Hit>
  Span without(const Span& s, Hit hit) const {
    Span out;
    int c0 = int(std::floor(s.front().first - hw_)) - 1, c1 = int(std::ceil(s.back().second + hw_)) + 1;
    std::vector<std::pair<float, float>> zones;
    for (int c = c0; c <= c1; ++c)
      if (hit(c)) {
        float z0 = float(c) - hw_, z1 = float(c + 1) + hw_;
        if (!zones.empty() && zones.back().second >= z0) zones.back().second = z1;
        else zones.push_back({z0, z1});
      }
    for (auto [a, b] : s) {
      for (auto [z0, z1] : zones) {
        if (z1 <= a || z0 >= b) {
          if (z0 >= b) break;
          continue;
        }
        if (a <= z0) out.push_back({a, z0});
        a = z1;
        if (a > b) break;
      }
      if (a <= b) out.push_back({a, b});
    }
    return out;
  }
  // The parts of s that are not in t (t a subset of s).
  static Span minus(const Span& s, const Span& t) {
    Span out;
    size_t j = 0;
    for (auto [a, b] : s) {
      while (j < t.size() && t[j].second < a) ++j;
      float x = a;
      size_t k = j;
      for (; k < t.size() && t[k].first <= b; ++k) {
        if (t[k].first > x) out.push_back({x, t[k].first});
        x = std::max(x, t[k].second);
      }
      if (x < b) out.push_back({x, b});
    }
    return out;
  }
  static bool bitAt(uint64_t mask, int c) { return c + kOff >= 0 && c + kOff < 64 && ((mask >> (c + kOff)) & 1); }
  bool supportsFast(int c, int r, bool ignorePlanks) const {
    if (!masks_) return m_.supports(c, r, ignorePlanks);
    if (r < 0 || r >= m_.h) return false;
    return bitAt(ignorePlanks ? solidRow_[size_t(r)] : footRow_[size_t(r)], c);
  }
  static bool meets(const Span& s, float a, float b) {
    for (auto [x0, x1] : s)
      if (x1 >= a && x0 <= b) return true;
    return false;
  }
  void touchTargets(Reach& out, const Span& s, float y) const {
    for (size_t i = 0; i < m_.targets.size() && i < 64; ++i) {
      if (out.targets & (uint64_t(1) << i)) continue;
      const Box& b = m_.targets[i].box;
      if (y + k_.height <= b.y0 || y >= b.y1) continue;
      for (auto [x0, x1] : s)
        if (x1 + hw_ > b.x0 && x0 - hw_ < b.x1) {
          out.targets |= uint64_t(1) << i;
          break;
        }
    }
  }

  // Whoever touches an exit's trigger is taken to the next room: he goes no further here.
  void leaveByExits(Span& xs, float y) const {
    for (const Target& t : m_.targets) {
      if (!t.exit || xs.empty() || y + k_.height <= t.box.y0 || y >= t.box.y1) continue;
      Span gone{{t.box.x0 - hw_, t.box.x1 + hw_}}, kept;
      for (auto [a, b] : xs) {
        if (b <= gone[0].first || a >= gone[0].second) {
          kept.push_back({a, b});
          continue;
        }
        if (a < gone[0].first) kept.push_back({a, gone[0].first});
        if (b > gone[0].second) kept.push_back({gone[0].second, b});
      }
      xs = std::move(kept);
    }
  }

  // Follows the body through the air from y (its bottom) with the centre anywhere in xs,
  // steering freely at run speed; the air jump comes at step airJump (-1: none). Landings
  // and ladder grabs become states, targets met are marked.
  void simulate(Reach& out, Span xs, float y, float vy, int airJump, float planksIgnoredFor, int depth) const {
    xs = clip(xs, y);
    touchTargets(out, xs, y);
    const float dt = k_.step, dx = k_.runSpeed * dt;
    const int steps = int(4.0f / dt);
    const float bottom = -float(m_.h) - 4;
    const float left = -4, right = float(m_.w) + 4;
    for (int n = 1; n <= steps && !xs.empty(); ++n) {
      if (n == airJump) vy = k_.jumpSpeed;
      vy -= k_.gravity * dt;
      float y1 = y + vy * dt;
      Span grown;
      for (auto [a, b] : xs) {
        a = std::max(left, a - dx), b = std::min(right, b + dx);
        if (!grown.empty() && grown.back().second >= a) grown.back().second = std::max(grown.back().second, b);
        else grown.push_back({a, b});
      }
      xs = clip(grown, y);
      if (xs.empty()) break;
      bool ignorePlanks = float(n) * dt <= planksIgnoredFor;
      if (vy < 0) {
        // Every row top passed on the way down catches whoever is above footing.
        for (int k = int(std::ceil(-y)); float(-k) > y1 && !xs.empty(); ++k) {
          if (k < 0 || k >= m_.h) continue;
          if (masks_ && !(ignorePlanks ? solidRow_[size_t(k)] : footRow_[size_t(k)])) continue;
          for (int c = int(std::floor(xs.front().first)); c <= int(std::floor(xs.back().second)); ++c)
            if (supportsFast(c, k, ignorePlanks) && meets(xs, float(c), float(c + 1)) && standValid(c, k - 1))
              out.next.push_back(standId(c, k - 1));
          xs = without(xs, [&](int c) { return supportsFast(c, k, ignorePlanks); });
        }
      }
      Span moved = clip(xs, y1);
      if (vy > 0 && depth < 3 && moved != xs) {
        // Whoever hits his head stops rising there and falls on, still steering; an air
        // jump not taken yet stays his.
        Span bumped = minus(xs, moved);
        if (!bumped.empty())
          simulate(out, bumped, y, 0, airJump > n ? airJump - n : -1, planksIgnoredFor - float(n) * dt, depth + 1);
      }
      y = y1;
      xs = std::move(moved);
      if (xs.empty()) break;
      int feet = int(std::floor(-(y + 0.05f)));
      for (int c = int(std::floor(xs.front().first)); c <= int(std::floor(xs.back().second)); ++c)
        if (m_.at(c, feet) == kLadder && ladderValid(c, feet) && meets(xs, c + 0.2f, c + 0.8f))
          out.next.push_back(ladderId(c, feet));
      touchTargets(out, xs, y);
      leaveByExits(xs, y);
      if (y < bottom) break;
    }
  }

  Reach& edges(int id) {
    Reach& r = states_[size_t(id)];
    if (r.computed) return r;
    r.computed = true;
    const int plane = (m_.h + 1) * m_.w;
    const bool ladder = id >= plane;
    const int c = (id % plane) % m_.w, row = (id % plane) / m_.w - 1;
    const float cx = float(c) + 0.5f;
    if (!ladder) {
      // A state stands for the whole floor it is on: every cell of a run of footing can be
      // walked to, so jumps and drops start anywhere on it.
      const float y = -float(row + 1);
      int c1 = c;
      while (standValid(c1 + 1, row)) ++c1;
      Span here = clip(Span{{float(c), float(c1 + 1)}}, y);
      touchTargets(r, here, y);
      for (int d : {-1, 1}) {
        int e = d < 0 ? c : c1, n = e + d;
        if (!m_.blocks(n, row) && !m_.blocks(n, row - 1) && !m_.supports(n, row + 1, false)) {
          // Walking off the edge: the body clears the footing, then falls.
          float x = d > 0 ? float(n) + hw_ : float(e) - hw_;
          simulate(r, Span{{x, x}}, y - 0.001f, 0, -1, 0, 0);
        }
      }
      for (int k = c; k <= c1; ++k) {
        if (m_.at(k, row) == kLadder && ladderValid(k, row)) r.next.push_back(ladderId(k, row));
        if (m_.at(k, row + 1) == kPlank) {
          int k1 = k;
          while (k1 < c1 && m_.at(k1 + 1, row + 1) == kPlank) ++k1;
          simulate(r, clip(Span{{float(k), float(k1 + 1)}}, y), y - 0.001f, 0, -1, k_.dropTime, 0);
          k = k1;
        }
      }
      // A ground jump, with the air jump at one of a spread of moments or not at all.
      simulate(r, here, y, k_.jumpSpeed, -1, 0, 0);
      for (int k : kAirJumpSteps) simulate(r, here, y, k_.jumpSpeed, k, 0, 0);
    } else {
      const float y = -float(row + 1) + kLadderFeet;
      touchTargets(r, Span{{cx, cx}}, y);
      if (ladderValid(c, row - 1)) {
        r.next.push_back(ladderId(c, row - 1));
      } else {
        // Climbing off the top: the feet leave the ladder still rising at climb speed.
        simulate(r, Span{{cx, cx}}, -float(row) + 0.1f, k_.climbSpeed, -1, 0, 0);
      }
      if (ladderValid(c, row + 1)) r.next.push_back(ladderId(c, row + 1));
      else if (standValid(c, row)) r.next.push_back(standId(c, row));
      // Letting go (down or to either side).
      simulate(r, Span{{cx, cx}}, y, 0, -1, 0, 0);
    }
    std::sort(r.next.begin(), r.next.end());
    r.next.erase(std::unique(r.next.begin(), r.next.end()), r.next.end());
    return r;
  }

  static constexpr int kOff = 8;  // columns -8 .. 55 fit the masks
  const RoomModel& m_;
  MoveRules k_;
  float hw_;
  bool masks_ = false;
  std::vector<uint64_t> blockRow_, solidRow_, footRow_;
  std::vector<Reach> states_;
};

}  // namespace

MoveRules moveRulesOf(const host::Content& content, host::ContentErrors& errors) {
  MoveRules rules;
  float gravity = 9.81f;
  if (const host::Json* j = content.data("config/physics.json")) {
    host::PhysicsConfig config;
    if (host::loadPhysicsConfig(*j, "config/physics.json", config, errors)) gravity = -config.gravity.y;
  }
  float scale = 1;
  const std::string player = "templates/player.json";
  int playerLine = 0;
  if (const host::TemplateDef* t = content.templateAt(player)) {
    const host::ObjectDef& root = real(t->root);
    playerLine = root.line;
    for (const host::ComponentDef& cd : root.components)
      if (cd.type == PlayerController::kTypeName) playerLine = cd.line;
    if (auto* pc = component<PlayerController>(root)) {
      rules.runSpeed = pc->runSpeed;
      rules.jumpSpeed = pc->jumpSpeed;
      rules.climbSpeed = pc->climbSpeed;
      rules.dropTime = pc->changePlayerLayerTime;
    } else {
      errors.add(player, root.line, "PlayerController", "the player template needs one for the crossing check");
    }
    if (auto* rb = component<host::Rigidbody>(root)) scale = rb->gravityScale;
    if (auto* body = component<host::CapsuleCollider>(root)) {
      rules.halfWidth = body->size.x / 2;
      rules.height = body->size.y;
    }
  }
  rules.gravity = gravity * scale;
  if (rules.gravity <= 0 || rules.jumpSpeed <= 0 || rules.runSpeed <= 0)
    errors.add(player, playerLine, "PlayerController",
               "with no downward gravity, jump or run speed the crossing check cannot work out the player's moves");
  return rules;
}

void checkRoomReach(const host::TemplateDef& room, const MoveRules& rules, host::ContentErrors& errors) {
  RoomModel m;
  if (!buildModel(room, m)) return;
  if (m.targets.size() > 64)
    errors.add(room.path, room.root.line, "",
               "the crossing check follows 64 exits, doors, chests and goods a room; this room has " +
                   std::to_string(m.targets.size()) + ", the rest are not checked");
  // A ground enemy falls from its spawn point until something holds it: planks do not (they
  // turn over when the player drops through them, and everything on them falls), ladders
  // and empty cells neither; it must come down on solid ground, never on spikes.
  for (const Arrival& s : m.groundSpawns) {
    const int c = int(std::floor(s.x));
    const char* fault = "falls out of the room: nothing below it holds an enemy";
    for (int r = std::max(0, int(std::floor(-s.y))); r < m.h; ++r) {
      const uint8_t k = m.at(c, r);
      if (k == kSolid) {
        fault = nullptr;
        break;
      }
      if (k == kHazard) {
        fault = "a ground enemy placed here comes to rest on a hazard";
        break;
      }
    }
    if (fault) errors.add(s.file, s.line, s.name, fault);
  }

  Solver solver(m, rules);
  for (const Arrival& a : m.arrivals) {
    bool inside = false;
    uint64_t got = solver.reachFrom(a, inside);
    if (inside) {
      errors.add(a.file, a.line, a.name, "the player put here would stand inside a wall or a hazard");
      continue;
    }
    for (size_t i = 0; i < m.targets.size() && i < 64; ++i) {
      const Target& t = m.targets[i];
      if (t.name == a.name || (got & (uint64_t(1) << i))) continue;
      errors.add(t.file, t.line, "", "from \"" + a.name + "\": cannot reach " + t.what +
                                         " (by running, jumping, the air jump, ladders and planks)");
    }
  }
}

void checkReachability(const host::Content& content, host::ContentErrors& errors) {
  const MoveRules rules = moveRulesOf(content, errors);
  if (rules.gravity <= 0 || rules.jumpSpeed <= 0 || rules.runSpeed <= 0) return;
  // A wrapper that only re-tunes a room (a level's boss room, an arena) has the same ground
  // as the room it wraps: each ground is checked once.
  std::set<const host::ObjectDef*> done;
  for (const auto& [path, t] : content.templates()) {
    const host::ObjectDef& root = real(t->root);
    bool room = false;
    for (const host::ObjectDef& c : root.children) room = room || (nameOf(c) == "Tiles" && component<host::TileMap>(c));
    if (room && done.insert(&root).second) checkRoomReach(*t, rules, errors);
  }
}
