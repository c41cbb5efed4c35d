// The item slot on the HUD: shows the icon of the item the player carries and how many uses
// are left, and turns each press of "UseItem" (once, when the press begins) into one use:
// the item's object is created at its point on the player, turned as that point is (so it
// goes the way he faces), and the count drops by one. With no uses left the no-items tip
// pops up over the player instead.
//
// Item ids: 0 "Boomerang", 1 "FireBall", 2 "MineBomb", 3 "Sickle", 4 "CrossBow" and 5
// "SlimePrincess" (the princess's boomerang, thrown from the boomerang's point; found, never
// a run's first item); itemTemplates holds their objects in id order. The carried item lives
// class-wide, so pickups can replace it during a level and the level exit can carry itemID
// and curItemQuantity into the run record; each level's slot rebuilds the name and icon from
// the id when it starts.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "player/component_controls.h"

namespace host {
class SceneObject;
class UiImage;
}  // namespace host

class ItemImages : public host::Component {
 public:
  GK_COMPONENT(ItemImages)

  static constexpr int kItemCount = 6;
  // The icon is the UiImage on the slot's own object or, when it has none, on this child.
  static constexpr const char* kIconChild = "ItemIcon";

  // Tuning.
  std::vector<std::string> itemImages;           // HUD icon sprite per item id
  host::ObjectRef itemNumber;                    // HUD text showing the uses left
  std::vector<host::TemplateRef> itemTemplates;  // item objects in id order
  host::TemplateRef noItemTips;                  // popped up when an item is used with none left

  // Carried item, class-wide.
  inline static int itemID = 0;  // 0 Boomerang, 1 FireBall, 2 MineBomb, 3 Sickle, 4 CrossBow, 5 SlimePrincess
  inline static std::string currentItemName;
  inline static int curItemQuantity = 0;  // uses left
  inline static host::Handle<host::UiImage> img;

  ItemImages();
  ~ItemImages() override;

  // The name of an item id, or "" for an id outside 0 to 5.
  static std::string_view nameOf(int id);

  // One use of the current item; bound to the started phase of "UseItem".
  void UseItem();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  ComponentControls controls;
  std::map<int, std::string> itemNames;                // id -> name
  std::map<std::string, host::TemplateRef> itemDict;  // name -> template
  host::ObjectHandle player;
  host::ObjectHandle Pos_NoItems;
  host::ObjectHandle Pos_Boomerang;
  host::ObjectHandle Pos_FireBall;
  host::ObjectHandle Pos_MineBomb;
  host::ObjectHandle Pos_CrossBow;

  host::SceneObject* creationPoint(std::string_view name) const;
};
