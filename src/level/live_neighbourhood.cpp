#include "level/live_neighbourhood.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>

#include "host/rigidbody.h"
#include "host/tile_map.h"
#include "host/ui/canvas.h"
#include "host/scene_object.h"
#include "level/room.h"

namespace {

// The part of an enemy that moves: its own object with a Rigidbody, or a holder's first child
// with one, else the enemy itself.
host::ObjectHandle movingPart(const host::SceneObject& enemy) {
  if (enemy.getComponent<host::Rigidbody>()) return enemy.handle();
  for (const host::ObjectHandle& h : enemy.children())
    if (const host::SceneObject* c = h.get(); c && c->getComponent<host::Rigidbody>()) return h;
  return enemy.handle();
}

}  // namespace

void LiveNeighbourhood::reset(const Layout& layout) {
  layout_ = layout;
  rooms_.clear();
  sideRooms_.clear();
  enemies_.clear();
}

void LiveNeighbourhood::addRoom(const Room& room, host::ObjectHandle object) { rooms_.push_back({room.Row, room.Col, object}); }

void LiveNeighbourhood::addSideRoom(host::SceneObject& room) {
  SideRoom side{room.handle(), room.position().xy(), room.position().xy(), {}};
  auto walk = [&](auto& self, const host::SceneObject& o) -> void {
    if (const auto* map = o.getComponent<host::TileMap>()) {
      const host::Vec3 corner = o.position();  // the map's top-left corner
      side.min = {std::min(side.min.x, corner.x), std::min(side.min.y, corner.y - float(map->height()))};
      side.max = {std::max(side.max.x, corner.x + float(map->width())), std::max(side.max.y, corner.y)};
    }
    for (const host::ObjectHandle& h : o.children())
      if (const host::SceneObject* c = h.get()) self(self, *c);
  };
  walk(walk, room);
  for (const host::ObjectHandle& h : room.children())
    if (const host::SceneObject* c = h.get(); c && !c->getComponent<host::Canvas>()) side.parts.push_back(h);
  sideRooms_.push_back(std::move(side));
}

void LiveNeighbourhood::addEnemy(host::ObjectHandle enemy) {
  if (const host::SceneObject* e = enemy.get()) enemies_.push_back({enemy, movingPart(*e)});
}

std::optional<std::pair<int, int>> LiveNeighbourhood::cellAt(host::Vec3 p) const {
  if (layout_.pitch.x <= 0 || layout_.pitch.y <= 0) return std::nullopt;
  // Half of each gap belongs to the room on either side of it.
  const float gapX = layout_.pitch.x - layout_.size.x, gapY = layout_.pitch.y - layout_.size.y;
  const float column = std::floor((p.x + gapX / 2) / layout_.pitch.x);
  const float row = std::floor((-p.y + gapY / 2) / layout_.pitch.y);
  if (!(column >= 0 && row >= 0 && column < float(layout_.columns) && row < float(layout_.rows))) return std::nullopt;
  return std::pair{int(row), int(column)};
}

host::SceneObject* LiveNeighbourhood::sideRoomAt(host::Vec3 p) const {
  constexpr float kMargin = 1;  // a tile: the player may stand in a doorway
  for (const SideRoom& s : sideRooms_)
    if (p.x >= s.min.x - kMargin && p.x <= s.max.x + kMargin && p.y >= s.min.y - kMargin && p.y <= s.max.y + kMargin)
      if (host::SceneObject* room = s.object.get()) return room;
  return nullptr;
}

void LiveNeighbourhood::update(const Room* current, host::Vec3 player) {
  // The room the player stands in, or, in a hidden room or an arena, the room of its door.
  const auto at = cellAt(player);
  if (!at && !current) return;  // no level: everything stays as it is
  const int row = at ? at->first : current->Row, column = at ? at->second : current->Col;
  auto near = [&](int r, int c) { return std::abs(r - row) <= 1 && std::abs(c - column) <= 1; };
  for (const GridRoom& r : rooms_)
    if (host::SceneObject* o = r.object.get()) o->setWaiting(!near(r.row, r.column));
  host::SceneObject* inSide = at ? nullptr : sideRoomAt(player);
  for (const SideRoom& s : sideRooms_)
    if (host::SceneObject* room = s.object.get())
      for (const host::ObjectHandle& h : s.parts)
        if (host::SceneObject* c = h.get()) c->setWaiting(room != inSide);
  for (const Enemy& enemy : enemies_) {
    host::SceneObject* e = enemy.root.get();
    const host::SceneObject* body = enemy.body.get();
    if (!e || !body) continue;
    // One that strayed off the grid (knocked through a gap) stays live.
    const auto cell = cellAt(body->position());
    e->setWaiting(cell && !near(cell->first, cell->second));
  }
}
