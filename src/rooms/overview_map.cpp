/*
 * Redraws the map from the level's room grid and toggles its panel. onStart collects the cell
 * images into _roomImages and hides them; from then on onFrame runs CalcMap, which finds images
 * through cellFor and sprites through spriteOf, and hands the current room's cell to placeMarker.
 * Drawing does not look at isMapOpen, so the cells keep up with the player while the panel is
 * closed. LookMap, from the input action or by name, picks OpenMap or CloseMap by that flag.
 */
#include "rooms/overview_map.h"

#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/ui_rect.h"
#include "level/level_generator.h"
#include "run/game_controller.h"

OverviewMap::OverviewMap() = default;
OverviewMap::~OverviewMap() = default;

void OverviewMap::visitFields(host::FieldVisitor& v) {
  v.field("overviewMapUI", overviewMapUI);
  v.field("roomNormal", roomNormal);
  v.field("roomShop", roomShop);
  v.field("roomBoss", roomBoss);
  v.field("roomHide", roomHide);
  v.field("roomNext", roomNext);
  v.field("roomImages", roomImages);
  v.field("currentMarker", currentMarker);
}

bool OverviewMap::callOperation(std::string_view name) {
  static const host::Operation<OverviewMap> ops[] = {{"LookMap", &OverviewMap::LookMap},
                                                     {"OpenMap", &OverviewMap::OpenMap},
                                                     {"CloseMap", &OverviewMap::CloseMap},
                                                     {"CalcMap", &OverviewMap::CalcMap}};
  return host::callNamed(this, ops, name);
}

void OverviewMap::onCreate() {
  controls.bind(*this).onPerformed(&GamePlayActions::LookMap, [this] { LookMap(); });
}

void OverviewMap::onStart() {
  for (auto& row : _roomImages)
    for (auto& cell : row) cell.reset();
  if (host::SceneObject* grid = roomImages.get()) {
    const auto& children = grid->children();
    // Child order alone decides the cell: child 13 goes to row 13 / 9 = 1, column 13 % 9 = 4.
    // Children past the 81st are ignored. A missing child or one without an image leaves an empty
    // handle, which CalcMap skips.
    for (size_t k = 0; k < children.size() && k < size_t(kCells); ++k) {
      host::SceneObject* child = children[k].get();
      if (!child) continue;
      host::Handle<host::UiImage> image = child->getHandle<host::UiImage>();
      if (host::UiImage* img = image.get()) img->setEnabled(false);
      _roomImages[k / kMapSide][k % kMapSide] = image;
    }
  }
  isMapOpen = false;
}

void OverviewMap::onFrame() {
  // Waits for the generator's flag, so that a half-built grid is not drawn.
  if (LevelGenerator::isLevelGeneratorDone) CalcMap();
}

const std::string& OverviewMap::spriteOf(const host::ObjectRef& sample) {
  // The result is a reference, so the fallback has to be a static string that outlives the call.
  static const std::string none;
  if (host::SceneObject* o = sample.get())
    if (host::UiImage* img = o->getComponent<host::UiImage>()) return img->sprite;
  return none;
}

host::UiImage* OverviewMap::cellFor(int row, int col) const {
  // Grid cell (1, 1) lands on map cell (0, 0) and (9, 9) on (8, 8); row 0 or row 10 falls outside
  // and gives null.
  const int r = row - 1, c = col - 1;
  if (r < 0 || c < 0 || r >= kMapSide || c >= kMapSide) return nullptr;
  return _roomImages[r][c].get();
}

void OverviewMap::CalcMap() {
  const RoomGrid& grid = LevelGenerator::rndRooms;
  const int rows = grid.rows(), cols = grid.cols();
  const host::Color visited{1, 1, 1, kOpacityVisited};
  const host::Color current{1, 1, 1, kOpacityCurrent};
  const host::UiImage* currentCell = nullptr;
  // Skipping the outermost rows and columns also keeps the neighbours' positions, one step away,
  // within the grid.
  for (int row = 1; row < rows - 1; ++row) {
    for (int col = 1; col < cols - 1; ++col) {
      const Room* room = grid.at(row, col).get();
      if (!room) continue;
      host::UiImage* image = cellFor(row, col);
      // A room of type 0 is treated as no room, here and among the neighbours. If a room carries
      // several kind flags, shop wins over boss and boss over hidden.
      if (room->Type() != 0 && room->isPlayerPassingRoom) {
        if (image) {
          image->setEnabled(true);
          image->setColor(visited);
          image->sprite = room->isShopRoom   ? spriteOf(roomShop)
                          : room->isBossRoom ? spriteOf(roomBoss)
                          : room->isHideRoom ? spriteOf(roomHide)
                                             : spriteOf(roomNormal);
        }
        // Up, down, left, right: the linked neighbour and where its cell lies.
        const struct {
          std::shared_ptr<Room> room;
          int row, col;
        } neighbours[] = {{room->RoomUp(), row - 1, col},
                          {room->RoomDown(), row + 1, col},
                          {room->RoomLeft(), row, col - 1},
                          {room->RoomRight(), row, col + 1}};
        for (const auto& n : neighbours)
          if (n.room && n.room->Type() != 0 && !n.room->isPlayerPassingRoom)
            if (host::UiImage* nextImage = cellFor(n.row, n.col)) {
              nextImage->setEnabled(true);
              nextImage->sprite = spriteOf(roomNext);
            }
      } else if (image) {
        // Also colours cells that are still disabled, so a next-room symbol switched on by a
        // neighbour has the dim opacity whichever of the two cells is handled first.
        image->setColor(visited);
      }
      // Has to follow the colouring above, which would otherwise dim the current room again.
      if (room->isPlayerInCurrentRoom && image) {
        image->setColor(current);
        currentCell = image;
      }
    }
  }
  placeMarker(currentCell);
}

void OverviewMap::placeMarker(const host::UiImage* cell) {
  host::SceneObject* marker = currentMarker.get();
  if (!marker) return;
  const host::UiRect* at = cell ? cell->object().getComponent<host::UiRect>() : nullptr;
  host::UiRect* rect = marker->getComponent<host::UiRect>();
  if (!at || !rect) {
    marker->setActive(false);
    return;
  }
  // The frame is a border wider than the cell on every side, laid out with the cells.
  const host::Vec2 border = (rect->sizeDelta - at->sizeDelta) * 0.5f;
  // Moves the frame left and up by the border, which suits rects placed by their top-left corner
  // with y growing upwards. A 48-unit frame on a 40-unit cell at (100, -80) has a border of 4 and
  // goes to (96, -76).
  rect->anchoredPosition = {at->anchoredPosition.x - border.x, at->anchoredPosition.y + border.y};
  marker->setActive(true);
}

void OverviewMap::LookMap() {
  // Only the toggle checks the input flag; OpenMap and CloseMap called by name work regardless.
  if (!GameController::isInputEnabled) return;
  if (isMapOpen) CloseMap();
  else OpenMap();
}

void OverviewMap::OpenMap() {
  isMapOpen = true;
  if (host::SceneObject* panel = overviewMapUI.get()) panel->setActive(true);
  host::Log::write("打开地图");
}

void OverviewMap::CloseMap() {
  isMapOpen = false;
  if (host::SceneObject* panel = overviewMapUI.get()) panel->setActive(false);
  host::Log::write("关闭地图");
}
