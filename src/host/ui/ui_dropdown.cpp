/*
 * Opens a list of option rows from a button, keeps the chosen index and reports changes. onStart()
 * wires the button, closes the list and builds a row for each option; a click on a row goes
 * through pick() to setValue(), which updates the caption and then runs the calls and hooks. The
 * open state is not stored: it is whether the list object is active. While open, the list relies
 * on the focus staying on one of its rows. The button hooks hold handles to the drop-down, so they
 * do nothing once it is gone.
 */
#include "host/ui/ui_dropdown.h"

#include <algorithm>

#include "host/content.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/strings.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_calls.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_panel.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_text.h"
#include "host/world.h"

namespace host {

void UiDropdown::visitFields(FieldVisitor& v) {
  v.field("options", options);
  v.field("optionKeys", optionKeys).doc("keys of the string tables, one for each of options");
  v.field("value", value).atLeast(0).doc("an index into options");
  v.field("captionText", captionText);
  v.field("list", list);
  v.field("itemHeight", itemHeight).range(1, 1000).unit("reference pixels");
  v.field("itemFontSize", itemFontSize).range(1, UiText::kMaxFontSize).unit("reference pixels");
  v.field("calls", calls).check<uiCallsFault>(kCallsForm);
}

void UiDropdown::validate(FieldErrors& e) const {
  // The lower bound is checked in visitFields(); with no options any value passes here.
  if (!options.empty() && value >= int(options.size())) e.fail("value", "must be an index into options");
  if (!optionKeys.empty() && optionKeys.size() != options.size())
    e.fail("optionKeys", "needs one key for each of options");
}

void UiDropdown::wire() {
  if (wired_) return;
  UiButton* b = object().getComponent<UiButton>();
  if (!b) return;
  // Set only once a button is found, so a second call cannot add a second hook, which would open
  // and close the list in one click.
  wired_ = true;
  b->onClick.push_back([h = handleAs<UiDropdown>()] {
    if (UiDropdown* d = h.get()) d->expanded() ? d->hide() : d->show();
  });
}

void UiDropdown::onStart() {
  wire();
  if (!wired_) Log::write("ui: drop-down \"" + object().name() + "\" has no UiButton on its object: it cannot open");
  if (SceneObject* l = list.get()) l->setActive(false);
  // Must come before buildItems(), which copies the option texts into the labels.
  refreshOptions();
  buildItems();
  showCaption();
}

void UiDropdown::buildItems() {
  SceneObject* l = list.get();
  if (!l || !items_.empty()) return;
  World& w = object().world();
  const UiButton* own = object().getComponent<UiButton>();
  if (UiRect* r = l->getComponent<UiRect>()) r->sizeDelta.y = itemHeight * float(options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    SceneObject* item = w.createObject("Item " + std::to_string(i), l->handle());
    auto* r = item->addComponent<UiRect>();
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    // Rows hang from the list's top edge: with itemHeight 30, row 2 sits at -60 and three rows
    // make the list 90 high.
    r->anchoredPosition = {0, -itemHeight * float(i)};
    r->sizeDelta = {0, itemHeight};
    item->addComponent<UiImage>();
    auto* b = item->addComponent<UiButton>();
    if (own) {
      b->normalColor = own->normalColor;
      b->highlightedColor = own->highlightedColor;
      b->pressedColor = own->pressedColor;
      b->disabledColor = own->disabledColor;
    }
    b->onClick.push_back([h = handleAs<UiDropdown>(), index = int(i)] {
      if (UiDropdown* d = h.get()) d->pick(index);
    });
    SceneObject* label = w.createObject("Label", item->handle());
    auto* lr = label->addComponent<UiRect>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->anchoredPosition = {4, 0};
    lr->sizeDelta = {-24, 0};
    auto* t = label->addComponent<UiText>();
    t->text = options[i];
    if (i < optionKeys.size()) t->key = optionKeys[i];
    t->fontSize = itemFontSize;
    t->alignment = "left";
    items_.push_back(item->handle());
  }
  // Cancel inside the list closes it and nothing else.
  UiPanel* p = l->getComponent<UiPanel>();
  if (!p) p = l->addComponent<UiPanel>();
  p->onCancel = [h = handleAs<UiDropdown>()] {
    if (UiDropdown* d = h.get()) d->hide();
  };
}

bool UiDropdown::expanded() const {
  const SceneObject* l = list.get();
  return l && l->activeSelf();
}

void UiDropdown::show() {
  SceneObject* l = list.get();
  if (!l || options.empty()) return;
  l->setActive(true);
  UiFocus& f = UiFocus::current();
  f.clear();
  const int i = std::clamp(value, 0, int(options.size()) - 1);
  // Opens with the current option selected; without a selection in the list, onFrame() would close
  // it again.
  if (size_t(i) < items_.size()) f.select(items_[size_t(i)]);
}

void UiDropdown::hide() {
  if (SceneObject* l = list.get()) l->setActive(false);
  UiFocus& f = UiFocus::current();
  f.clear();
  // Focus returns to the drop-down's own object, so navigation carries on from there.
  f.select(objectHandle());
}

void UiDropdown::onFrame() {
  if (!expanded()) return;
  // The focus went elsewhere (navigation past the ends, a click outside): close quietly.
  const SceneObject* s = UiFocus::current().selected();
  SceneObject* l = list.get();
  // Unlike hide(), this leaves the focus where it went.
  if (!s || s->parentObject() != l) l->setActive(false);
}

void UiDropdown::refreshOptions() {
  if (optionKeys.empty() || shownVersion_ == Strings::version()) return;
  shownVersion_ = Strings::version();
  for (size_t i = 0; i < optionKeys.size() && i < options.size(); ++i) options[i] = Strings::get(optionKeys[i]);
}

void UiDropdown::onAfterFrame() {
  // refreshOptions() updates shownVersion_, so this test must come first for the caption to be set
  // only after a change.
  if (optionKeys.empty() || shownVersion_ == Strings::version()) return;
  refreshOptions();
  showCaption();
}

void UiDropdown::onDeactivate() {
  if (SceneObject* l = list.get()) l->setActive(false);
}

// Picking the current option runs no calls or hooks, as setValue() returns early, but still closes
// the list.
void UiDropdown::pick(int index) {
  setValue(index);
  if (objectHandle()) hide();
}

void UiDropdown::setValue(int v, bool notify) {
  if (options.empty()) return;
  v = std::clamp(v, 0, int(options.size()) - 1);
  if (v == value) return;
  // Stored before the calls and hooks run, so they read the new value.
  value = v;
  showCaption();
  if (!notify) return;
  const Handle<UiDropdown> self = handleAs<UiDropdown>();
  runUiCalls(object().world(), calls, "drop-down \"" + object().name() + "\"");
  if (!self) return;
  // Each hook gets v, even if an earlier one set another value.
  for (const auto& f : std::vector<std::function<void(int)>>(onValueChanged))
    if (f) f(v);
}

void UiDropdown::showCaption() {
  // An index outside options leaves the caption blank.
  if (SceneObject* c = captionText.get())
    if (UiText* t = c->getComponent<UiText>())
      t->text = value >= 0 && size_t(value) < options.size() ? options[size_t(value)] : std::string();
}

}  // namespace host
