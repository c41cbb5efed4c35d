// The overview map: a panel of 9 x 9 small room symbols. Every frame, once the walk
// generator has finished the level, the cells are refreshed from the room grid: visited
// rooms show their kind (shop, boss, room with a hidden door, ordinary room), unvisited
// rooms next to a visited one show the next-room symbol, the current room is brighter.
// Cells once shown stay shown for the rest of the level, and a marker frames the room the
// player is in. The "LookMap" action (this
// component's own input actions, enabled while it is live) opens and closes the panel.
//
// Map cell (r, c) shows grid cell (r + 1, c + 1), so the map covers the grid's interior.
// roomImages names one object whose first 81 children, in order, carry the cell images
// row by row, 9 a row; they are looked up when the component starts.
#pragma once

#include <array>
#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/ui/ui_image.h"
#include "player/component_controls.h"

class OverviewMap : public host::Component {
 public:
  GK_COMPONENT(OverviewMap)

  static constexpr int kMapSide = 9;                    // cells a map row and a map column
  static constexpr int kCells = kMapSide * kMapSide;    // cell images the map needs
  static constexpr float kOpacityVisited = 0.4f;        // alpha of a room the player is not in
  static constexpr float kOpacityCurrent = 0.8f;        // alpha of the room the player is in

  host::ObjectRef overviewMapUI;  // tuning: the panel, shown and hidden as a whole
  // tuning: sample images; only their sprites are used
  host::ObjectRef roomNormal, roomShop, roomBoss, roomHide, roomNext;
  host::ObjectRef roomImages;  // tuning: the object whose 81 children are the cell images
  // tuning: a frame drawn over the current room's cell, beside the cells under roomImages;
  // shown while the player's room is on the map (may be empty)
  host::ObjectRef currentMarker;
  std::array<std::array<host::Handle<host::UiImage>, kMapSide>, kMapSide> _roomImages;
  ComponentControls controls;
  bool isMapOpen = false;

  OverviewMap();
  ~OverviewMap() override;

  void LookMap();
  void OpenMap();
  void CloseMap();
  void CalcMap();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  // The sprite of a sample image ("" when the sample is missing).
  static const std::string& spriteOf(const host::ObjectRef& sample);
  // The cell image for grid cell (row, col), or null outside the map.
  host::UiImage* cellFor(int row, int col) const;
  // Frames the cell of the current room (hides the marker without one).
  void placeMarker(const host::UiImage* cell);
};
