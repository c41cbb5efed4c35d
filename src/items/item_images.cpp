#include "items/item_images.h"

#include "run/global_control.h"

void ItemImages::onStart() {
  if (GlobalControl* g = GlobalControl::Instance.get()) {
    itemID = g->ItemID;
    curItemQuantity = g->ItemQuantity;
  }
}
