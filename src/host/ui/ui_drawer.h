// Turns the World's canvases into the UI part of a DrawList: the images as UiQuads and the
// texts as UiTexts, both in one drawing order. Canvases draw by sort order (then creation
// order), each in hierarchy order, parents before children, an object's components in
// their order; a canvas inside another draws with its own sort order. A text keeps its
// place in that order, so whatever draws later (a child panel, a canvas of a higher sort
// order) covers it. Inactive objects and switched-off components draw nothing, and neither
// do their children when the object is inactive.
//
// A UiDrawer keeps the canvases' trees from frame to frame and looks through the World again
// only when its structure version changes; activity, switches, layout and looks are read
// fresh every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/render/draw_list.h"
#include "host/render/sprite_library.h"
#include "host/render/type_kinds.h"

namespace host {

class Canvas;
class Component;
class SceneObject;
class UiRect;
class World;
struct UiBox;

class UiDrawer {
 public:
  void append(const World& world, const SpriteLibrary& library, int windowW, int windowH, DrawList& out);

 private:
  // A UiImage or a UiText of a node's object.
  struct Part {
    const Component* component = nullptr;
    bool image = false;
    // The image's sprite id, for the name and library it was looked up for.
    mutable std::string spriteName;
    mutable uint64_t library = 0;
    mutable int sprite = 0;
  };
  // An object of a canvas's tree; its descendants follow it, up to `end`.
  struct Node {
    const SceneObject* object = nullptr;
    const Canvas* canvas = nullptr;  // the object's first Canvas
    const UiRect* rect = nullptr;    // the object's first UiRect
    uint32_t firstPart = 0, parts = 0;
    uint32_t end = 0;
  };
  struct Root {
    const Canvas* canvas;
    uint32_t node;
  };
  enum class PartKind : uint8_t { Image, Text, None };
  void find(const World& world);
  uint32_t add(const SceneObject& o);
  void walk(uint32_t node, const UiBox& parent, float parentGrow, bool root, float scale, const SpriteLibrary& library,
            DrawList& out) const;

  TypeKinds<PartKind> kinds_;
  const World* world_ = nullptr;
  uint64_t version_ = 0;
  std::vector<Node> nodes_;
  std::vector<Part> parts_;
  std::vector<Root> roots_;  // every object's first Canvas, in creation order
  std::vector<Root> live_;   // this frame's canvases, by sort order
};

// A one-off UiDrawer's append.
void appendUi(const World& world, const SpriteLibrary& library, int windowW, int windowH, DrawList& out);

}  // namespace host
