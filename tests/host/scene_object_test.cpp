// A scene object's transform version: what per-step passes read to tell an object that
// moved from one that did not.
#include <gtest/gtest.h>

#include <functional>

#include "host/scene_object.h"
#include "host/world.h"

namespace {

TEST(SceneObjectTransformVersion, ChangesWithEveryChangeAboveAnObjectAndOnlyThen) {
  host::World world;
  host::SceneObject* root = world.createObject("Root");
  host::SceneObject* arm = world.createObject("Arm", root->handle());
  host::SceneObject* hand = world.createObject("Hand", arm->handle());
  host::SceneObject* other = world.createObject("Other");
  hand->setLocalPosition({1, 0, 0});
  struct Step {
    const char* what;
    std::function<void()> change;
    bool changes;
  } steps[] = {
      {"nothing", [] {}, false},
      {"a sibling tree moved", [&] { other->setPosition({5, 0, 0}); }, false},
      {"names, tags and layers", [&] {
         hand->setName("Palm");
         hand->setLayer("Player");
       }, false},
      {"the object moved", [&] { hand->setLocalPosition({2, 0, 0}); }, true},
      {"the parent moved", [&] { arm->setPosition({0, 1, 0}); }, true},
      {"the root turned", [&] { root->setLocalEulerAngles({0, 0, 90}); }, true},
      {"the root mirrored", [&] { root->setEulerAngles({0, 180, 0}); }, true},
      {"the parent scaled", [&] { arm->setLocalScale({2, 2, 1}); }, true},
      {"the arm moved to another parent", [&] { arm->setParent(other->handle(), true); }, true},
      {"the old parent moved", [&] { root->setPosition({9, 9, 0}); }, false},
      {"the new parent moved", [&] { other->setPosition({6, 0, 0}); }, true},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    // Read first, as a pass would: the version then stands for this transform.
    (void)hand->worldTransform();
    const uint64_t version = hand->transformVersion();
    st.change();
    EXPECT_EQ(hand->transformVersion() != version, st.changes);
  }
}

// A change made while the world transform was not read since the last one still shows once
// it is read again: the version is what it was when the transform was last worked out, or
// newer.
TEST(SceneObjectTransformVersion, AChangeWhileStaleShowsAtTheNextRead) {
  host::World world;
  host::SceneObject* parent = world.createObject("Parent");
  host::SceneObject* child = world.createObject("Child", parent->handle());
  (void)child->worldTransform();
  const uint64_t read = child->transformVersion();
  parent->setPosition({1, 0, 0});   // child goes stale
  parent->setPosition({2, 0, 0});   // and stays stale: no second mark
  EXPECT_NE(child->transformVersion(), read);
  EXPECT_FLOAT_EQ(child->position().x, 2);
  const uint64_t reread = child->transformVersion();
  parent->setPosition({3, 0, 0});
  EXPECT_NE(child->transformVersion(), reread) << "read again, the next change counts again";
}

}  // namespace
