/*
 * Runs the item slot on class-wide state: onStart rebuilds it from the run record and finds the
 * player's points, onFrame mirrors count and icon to the HUD, and UseItem spends the uses. The
 * icon goes by itemID, but UseItem finds both the point and the template by currentItemName, so
 * code that changes one must change the other to match.
 */
#include "items/item_images.h"

#include "host/class_state.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/world.h"
#include "hud/hud_text.h"
#include "run/game_controller.h"
#include "run/global_control.h"

// These values outlive any single slot, so they need a reset of their own; a new class-wide value
// belongs here too.
GK_CLASS_RESET([] {
  ItemImages::itemID = 0;
  ItemImages::currentItemName.clear();
  ItemImages::curItemQuantity = 0;
  ItemImages::img = {};
});

namespace {

constexpr const char* kNames[ItemImages::kItemCount] = {"Boomerang", "FireBall", "MineBomb",
                                                        "Sickle",    "CrossBow", "SlimePrincess"};

// A missing player or child gives an empty handle, which UseItem later sees as a null point.
host::ObjectHandle childOf(const host::SceneObject* p, std::string_view name) {
  host::SceneObject* c = p ? p->findChild(name) : nullptr;
  return c ? c->handle() : host::ObjectHandle();
}

}  // namespace

ItemImages::ItemImages() = default;
ItemImages::~ItemImages() = default;

std::string_view ItemImages::nameOf(int id) { return id >= 0 && id < kItemCount ? kNames[id] : ""; }

namespace {
// Only a list that is too long is refused. A shorter one passes because onStart and onFrame check
// the size before they index.
std::string imagesFault(const std::vector<std::string>& images) {
  if (images.size() <= size_t(ItemImages::kItemCount)) return "";
  return "holds at most " + std::to_string(ItemImages::kItemCount) + " icons, one per item id";
}
std::string templatesFault(const std::vector<host::TemplateRef>& templates) {
  if (templates.size() <= size_t(ItemImages::kItemCount)) return "";
  return "holds at most " + std::to_string(ItemImages::kItemCount) + " templates, one per item id";
}
}  // namespace

void ItemImages::visitFields(host::FieldVisitor& v) {
  v.field("itemImages", itemImages).check<imagesFault>("one per item id, at most 6");
  v.field("itemNumber", itemNumber);
  v.field("itemTemplates", itemTemplates).check<templatesFault>("one per item id, at most 6");
  v.field("noItemTips", noItemTips);
}

bool ItemImages::callOperation(std::string_view name) {
  static const host::Operation<ItemImages> ops[] = {{"UseItem", &ItemImages::UseItem}};
  return host::callNamed(this, ops, name);
}

void ItemImages::onCreate() {
  controls.bind(*this).onStarted(&GamePlayActions::UseItem, [this] { UseItem(); });
}

void ItemImages::onStart() {
  itemNames.clear();
  for (int id = 0; id < kItemCount; ++id) itemNames[id] = kNames[id];

  img = object().getHandle<host::UiImage>();
  if (!img)
    if (host::SceneObject* icon = object().findChild(kIconChild)) img = icon->getHandle<host::UiImage>();

  // The id must be read before the icon and name are derived from it: id 2 gives itemImages[2] and
  // "MineBomb". Without a GlobalControl the class-wide id and count stay as they were.
  if (GlobalControl* g = GlobalControl::Instance.get()) itemID = g->ItemID;
  if (host::UiImage* i = img.get())
    if (itemID >= 0 && size_t(itemID) < itemImages.size()) i->sprite = itemImages[size_t(itemID)];
  auto named = itemNames.find(itemID);
  // An id outside the table clears the name, and UseItem then does nothing.
  currentItemName = named != itemNames.end() ? named->second : std::string();
  if (GlobalControl* g = GlobalControl::Instance.get()) curItemQuantity = g->ItemQuantity;

  itemDict.clear();
  // Ids beyond the end of a short list get no entry: with three templates, "Sickle" is absent and
  // cannot be used.
  for (size_t id = 0; id < itemTemplates.size() && id < size_t(kItemCount); ++id) itemDict[kNames[id]] = itemTemplates[id];

  host::SceneObject* p = object().world().findWithTag("Player");
  player = p ? p->handle() : host::ObjectHandle();
  Pos_NoItems = childOf(p, "Pos_NoItems");
  Pos_Boomerang = childOf(p, "Pos_Boomerang");
  Pos_FireBall = childOf(p, "Pos_FireBall");
  Pos_MineBomb = childOf(p, "Pos_MineBomb");
  Pos_CrossBow = childOf(p, "Pos_CrossBow");
}

void ItemImages::onFrame() {
  showHudText(itemNumber, std::to_string(curItemQuantity));
  // Whatever changed the carried item (a pickup, a chest, the shop), its icon follows.
  if (host::UiImage* i = img.get())
    if (itemID >= 0 && size_t(itemID) < itemImages.size() && i->sprite != itemImages[size_t(itemID)])
      i->sprite = itemImages[size_t(itemID)];
}

// Three items share the boomerang's point. An unknown or empty name gives null, which stops
// UseItem before it looks at the count.
host::SceneObject* ItemImages::creationPoint(std::string_view name) const {
  if (name == "Boomerang" || name == "Sickle" || name == "SlimePrincess") return Pos_Boomerang.get();
  if (name == "FireBall") return Pos_FireBall.get();
  if (name == "MineBomb") return Pos_MineBomb.get();
  if (name == "CrossBow") return Pos_CrossBow.get();
  return nullptr;
}

void ItemImages::UseItem() {
  if (!GameController::isInputEnabled) return;
  host::SceneObject* point = creationPoint(currentItemName);
  if (!point) return;
  host::World& world = object().world();
  // The count is tested before the template, so an empty slot shows its tip even when the item has
  // no template.
  if (curItemQuantity <= 0) {
    host::SceneObject* tipAt = Pos_NoItems.get();
    if (noItemTips && tipAt) world.instantiate(*noItemTips.def, tipAt->position());
    return;
  }
  auto t = itemDict.find(currentItemName);
  // Leaving here keeps the count, so a use is spent only after the call that creates the object.
  if (t == itemDict.end() || !t->second) return;
  world.instantiate(*t->second.def, point->position(), point->eulerAngles());
  --curItemQuantity;
}
