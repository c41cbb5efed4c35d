// The HUD's tips box: an equipment pickup the player stands at shows its name and numbers
// in a box that follows the pickup on screen. Pickups reach the one UIManager of the scene
// through MyInstance() and call ShowWeaponTipsBox; every frame the box is shown or hidden
// and, while shown, placed over the pickup's world position plus an offset in canvas units.
// The box stays hidden while the map, the pause menu or a panel that ends the run is open.
// Under the pickup's text the box says which key or button takes it ("tips.prompt"), and
// follows the device in use and the bindings.
#pragma once

#include <functional>
#include <string>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class UiRect;
class World;
}  // namespace host

class OverviewMap;

class UIManager : public host::Component {
 public:
  GK_COMPONENT(UIManager)

  host::ObjectRef weaponTipsBox;  // tuning: the box, shown and hidden as a whole
  host::ObjectRef UI_Element;     // tuning: the object whose centre-anchored UiRect is moved
  host::ObjectRef CanvasRect;     // tuning: the object with the HUD's Canvas
  float xOffSet = 0;              // tuning: canvas units right of the pickup
  float yOffSet = 0;              // tuning: canvas units above the pickup
  host::ObjectRef tipsText;       // tuning: the UiText inside the box
  inline static host::Handle<UIManager> instance;
  bool isShowTipsBox = false;
  host::Vec2 weaponPos;           // world position of the pickup the box points at

  // The scene's UIManager: the one found last time while it lives, else the first in the
  // world (null when there is none).
  static UIManager* MyInstance(const host::World& world);
  void ShowWeaponTipsBox(bool showOrNot, host::Vec2 pos, const std::string& content);
  // The same with a text that is composed again whenever the language changes while shown.
  void ShowWeaponTipsBox(bool showOrNot, host::Vec2 pos, std::function<std::string()> compose);

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
  void onAfterFrame() override;

 private:
  // Is a panel open that the box must not show over (the map, the pause menu, the dead or
  // the victory panel)?
  bool coveredByAPanel();

  host::Handle<host::UiRect> rectTransform;  // own rectangle, kept from start
  std::function<std::string()> compose_;     // the shown text's source, when it has one
  int composedVersion_ = 0;                  // string-table version the text was composed for
  std::string content_;                      // the shown text without its prompt line
  // Shows the content with the prompt line under it ("Press (I)"), the binding of the use
  // key on the device in use.
  void setText(const std::string& content);
  host::Handle<OverviewMap> map_;
  const host::World* mapSearched_ = nullptr;  // the World map_ was looked for in
};
