/*
 * Guards the input of a panel that ends a run. Activation registers the panel as the shown one,
 * notes the time and disables its buttons; onFrame enables them after the delay and brings a
 * strayed focus back; deactivation undoes the registration and the hold. held_ ties these steps
 * together: it lists just the buttons disabled here, and acceptsConfirm is true once it is empty.
 */
#include "menus/run_end_panel.h"

#include <cmath>

#include "host/class_state.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_panel.h"
#include "host/world.h"

const host::ClassState RunEndPanel::classReset_([] { shown_ = {}; });

RunEndPanel::RunEndPanel() = default;
RunEndPanel::~RunEndPanel() = default;

void RunEndPanel::visitFields(host::FieldVisitor& v) {
  v.field("menuButton", menuButton).nonEmpty().doc("the button Escape picks");
  v.field("confirmDelay", confirmDelay).range(0, kMaxConfirmDelay).unit("seconds");
}

bool RunEndPanel::callOperation(std::string_view name) {
  static const host::Operation<RunEndPanel> ops[] = {{"PickMenu", &RunEndPanel::PickMenu}};
  return host::callNamed(this, ops, name);
}

bool RunEndPanel::anyShown() {
  const RunEndPanel* p = shown_.get();
  // A registered panel whose object or a parent is inactive does not count as shown.
  return p && p->object().activeInHierarchy();
}

void RunEndPanel::onCreate() {
  controls.bind(*this).onPerformed(&GamePlayActions::PauseMenu, [this] { PickMenu(); });
}

void RunEndPanel::onActivate() {
  shown_ = handleAs<RunEndPanel>();
  // Unscaled time lets the delay run out even at time scale 0.
  shownAt_ = object().world().time().unscaledTime;
  holdButtons();
}

void RunEndPanel::onDeactivate() {
  // Another panel may have registered since; clearing its entry would make anyShown miss it.
  if (shown_.get() == this) shown_.reset();
  releaseButtons();
}

void RunEndPanel::holdButtons() {
  // Clears an earlier hold first, so that a delay of 0 leaves no button disabled.
  releaseButtons();
  if (confirmDelay <= 0) return;
  // Walks this object and its descendants with an explicit stack. Buttons that are already
  // non-interactable are not recorded, so the release does not switch them on.
  std::vector<const host::SceneObject*> open{&object()};
  while (!open.empty()) {
    const host::SceneObject* o = open.back();
    open.pop_back();
    for (const auto& c : o->components())
      if (auto* b = dynamic_cast<host::UiButton*>(c.get()); b && b->interactable) {
        b->interactable = false;
        held_.push_back(b->handleAs<host::UiButton>());
      }
    for (const host::ObjectHandle& h : o->children())
      if (const host::SceneObject* child = h.get()) open.push_back(child);
  }
}

void RunEndPanel::releaseButtons() {
  // A handle that no longer resolves to a button is skipped.
  for (const auto& h : held_)
    if (host::UiButton* b = h.get()) b->interactable = true;
  held_.clear();
}

void RunEndPanel::PickMenu() {
  host::SceneObject* o = menuButton.get();
  if (host::UiButton* b = o ? o->getComponent<host::UiButton>() : nullptr) b->click();
}

void RunEndPanel::onFrame() {
  // With a delay of 0.5, a panel shown at 12.0 releases its buttons on the first frame at 12.5 or
  // later.
  if (!held_.empty() && object().world().time().unscaledTime - shownAt_ >= confirmDelay) releaseButtons();
  // The focus stays on this panel's buttons, whatever a click on empty space or another
  // panel's focus keeper did.
  host::UiFocus& focus = host::UiFocus::current();
  // Climbs from the focused object through its parents; meeting this panel's object means the
  // focus is already inside. With nothing selected the loop ends at once and a button is chosen
  // below.
  for (const host::SceneObject* s = focus.selected(); s; s = s->parentObject())
    if (s == &object()) return;
  // The UiPanel's own first widget takes precedence; menuButton is the fallback.
  const host::UiPanel* panel = object().getComponent<host::UiPanel>();
  if (panel && panel->firstSelected) focus.select(panel->firstSelected.handle);
  else if (menuButton) focus.select(menuButton.handle);
}
