#include "hud/ui_manager.h"

#include "host/class_state.h"
#include "host/display.h"
#include "host/render/camera.h"
#include "host/scene_object.h"
#include "host/strings.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_text.h"
#include "host/world.h"
#include "menus/pause_menu.h"
#include "menus/run_end_panel.h"
#include "rooms/overview_map.h"

GK_CLASS_RESET([] { UIManager::instance = {}; });

void UIManager::visitFields(host::FieldVisitor& v) {
  v.field("weaponTipsBox", weaponTipsBox);
  v.field("UI_Element", UI_Element);
  v.field("CanvasRect", CanvasRect);
  v.field("xOffSet", xOffSet);
  v.field("yOffSet", yOffSet);
  v.field("tipsText", tipsText);
}

UIManager* UIManager::MyInstance(const host::World& world) {
  // A handle of a destroyed object (a scene ago) reads null, so the search runs again.
  if (UIManager* m = instance.get(); m && &m->object().world() == &world) return m;
  instance.reset();
  for (host::SceneObject* o : world.allObjects())
    if (UIManager* m = o->getComponent<UIManager>()) {
      instance = m->handleAs<UIManager>();
      return m;
    }
  return nullptr;
}

void UIManager::ShowWeaponTipsBox(bool showOrNot, host::Vec2 pos, const std::string& content) {
  isShowTipsBox = showOrNot;
  weaponPos = pos;
  compose_ = nullptr;
  composedVersion_ = host::Strings::version();
  setText(content);
}

void UIManager::ShowWeaponTipsBox(bool showOrNot, host::Vec2 pos, std::function<std::string()> compose) {
  isShowTipsBox = showOrNot;
  weaponPos = pos;
  compose_ = std::move(compose);
  composedVersion_ = host::Strings::version();
  setText(compose_ ? compose_() : std::string());
}

void UIManager::setText(const std::string& content) {
  content_ = content;
  if (host::SceneObject* o = tipsText.get())
    if (auto* t = o->getComponent<host::UiText>())
      t->text = content.empty() ? content : content + "\n" + host::Strings::get("tips.prompt");
}

void UIManager::onAfterFrame() {
  if (!isShowTipsBox || composedVersion_ == host::Strings::version()) return;
  composedVersion_ = host::Strings::version();
  setText(compose_ ? compose_() : content_);
}

void UIManager::onStart() {
  host::UiRect* r = object().getComponent<host::UiRect>();
  rectTransform = r ? r->handleAs<host::UiRect>() : host::Handle<host::UiRect>();
}

bool UIManager::coveredByAPanel() {
  // The level's map, looked for once a World (a scene without one is not searched again
  // every frame).
  if (mapSearched_ != &object().world() || (map_ && &map_->object().world() != &object().world())) {
    mapSearched_ = &object().world();
    map_.reset();
    for (host::SceneObject* o : object().world().allObjects())
      if (OverviewMap* m = o->getComponent<OverviewMap>()) {
        map_ = m->handleAs<OverviewMap>();
        break;
      }
  }
  const OverviewMap* m = map_.get();
  return PauseMenu::GameIsPaused || RunEndPanel::anyShown() || (m && m->isMapOpen);
}

void UIManager::onFrame() {
  host::SceneObject* box = weaponTipsBox.get();
  // A box of the world has no business over the map, the pause menu or the end of a run.
  if (!isShowTipsBox || coveredByAPanel()) {
    if (box) box->setActive(false);
    return;
  }
  if (box) box->setActive(true);
  host::SceneObject* element = UI_Element.get();
  host::UiRect* rect = element ? element->getComponent<host::UiRect>() : nullptr;
  const host::SceneObject* canvasObject = CanvasRect.get();
  const host::Canvas* canvas = canvasObject ? canvasObject->getComponent<host::Canvas>() : nullptr;
  const host::Camera* camera = host::Camera::main(object().world());
  if (!rect || !canvas || !camera) return;
  // The canvas point of the pickup, measured from the canvas's centre: the view is
  // letterboxed in the window, so this follows the view rather than the window's edges.
  const host::Vec2 p = host::worldToCanvasPoint(*camera, *canvas, {weaponPos.x, weaponPos.y, 0},
                                                host::Display::currentScreenWidth(),
                                                host::Display::currentScreenHeight());
  rect->anchoredPosition = {p.x + xOffSet, p.y + yOffSet};
}
