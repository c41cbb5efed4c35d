// The scene host: frame order, creation and start, activation, destruction and handles,
// routines and delayed calls in game time, templates and references.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/scene_object.h"
#include "support/game_fixture.h"

namespace {

// Checks the scene host by making small components write what happens to them into one shared log
// and comparing that log, in order, with what each step should cause. The components append to
// `events` from their hooks; a test makes or changes objects, advances the World with `frame`,
// then drains the log with `take`. The fixture empties the log, registers the recording component,
// adds the templates and builds the World last, so a test starts with a ready World. Other checks
// look at handles, counts and positions directly.
std::vector<std::string> events;

class Recorder : public host::Component {
 public:
  GK_COMPONENT(Recorder)
  std::string label = "r";
  // Filled from the template's path string "Arm/Hand", so it shows whether a reference between two
  // objects of one template was resolved.
  host::ObjectRef other;
  // Off by default, so that only the ticker template has a routine and the other logs hold hooks
  // alone.
  bool spawnRoutine = false;

  // The names given here are the keys the JSON templates use; renaming one without the other would
  // leave the field at its default.
  void visitFields(host::FieldVisitor& v) override {
    v.field("label", label);
    v.field("other", other);
    v.field("spawnRoutine", spawnRoutine);
  }
  // The tests pass the same string, "Ping", to `invoke`, so the name in the table has to match
  // theirs.
  bool callOperation(std::string_view name) override {
    static const host::Operation<Recorder> ops[] = {{"Ping", &Recorder::Ping}};
    return host::callNamed(this, ops, name);
  }
  void Ping() { events.push_back(label + ":ping"); }
  void onCreate() override { events.push_back(label + ":create"); }
  void onActivate() override { events.push_back(label + ":activate"); }
  // The start is logged before the routine begins, because the tests expect "start" ahead of
  // "routine0" within the same frame.
  void onStart() override {
    events.push_back(label + ":start");
    if (spawnRoutine) startRoutine(Tick());
  }
  void onPhysicsStep() override { events.push_back(label + ":physics"); }
  void onFrame() override { events.push_back(label + ":frame"); }
  void onAfterFrame() override { events.push_back(label + ":after"); }
  void onDeactivate() override { events.push_back(label + ":deactivate"); }
  void onDestroy() override { events.push_back(label + ":destroy"); }

  // Marks three points in a routine's life: its beginning, the next frame, and half a second of
  // game time after that. Once the last mark is logged the routine ends, and the World's routine
  // count drops back to zero.
  host::Routine Tick() {
    events.push_back(label + ":routine0");
    co_await host::NextFrame();
    events.push_back(label + ":routine1");
    co_await host::Seconds(0.5);
    events.push_back(label + ":routine2");
  }
};

// A component with a part that records its switches beside the component's hooks.
class PartOwner : public host::Component {
 public:
  GK_COMPONENT(PartOwner)
  struct Part final : host::ComponentPart {
    void switchOn() override { events.push_back("part:on"); }
    void switchOff() override { events.push_back("part:off"); }
  };
  // Optional, so that a test can destroy the part while its component lives on and later build a
  // new one in the same place.
  std::optional<Part> part{std::in_place};

  void onCreate() override {
    events.push_back("owner:create");
    // Attached before the component is active, so the part is not switched on here: "part:on"
    // comes only after "owner:activate".
    attachPart(*part);
  }
  void onActivate() override { events.push_back("owner:activate"); }
  void onDeactivate() override { events.push_back("owner:deactivate"); }
  void onDestroy() override { events.push_back("owner:destroy"); }
};

class HostWorld : public GameFixture {
 protected:
  HostWorld() {
    // The log is a global and outlives each fixture, so events left by the previous test must go
    // first.
    events.clear();
    registry.add<Recorder>();
    // Arm has no position or components of its own; Hand sits at (1, 2, 0) below it. The tests use
    // this depth to see that changes reach a grandchild.
    addTemplate("t/pair.json", R"({
      "name": "Root", "components": [{"type": "Recorder", "label": "root", "other": "Arm/Hand"}],
      "children": [{"name": "Arm", "children": [{"name": "Hand", "position": [1, 2, 0],
                    "components": [{"type": "Recorder", "label": "hand"}]}]}]
    })");
    addTemplate("t/one.json", R"({"name": "One", "components": [{"type": "Recorder", "label": "one"}]})");
    addTemplate("t/ticker.json",
                R"({"name": "Ticker", "components": [{"type": "Recorder", "label": "t", "spawnRoutine": true}]})");
    finish();
    makeWorld();
  }
  // Returns what was logged since the last call and empties the log, so each expectation covers
  // one step. Tests also call it without using the result, to drop events that belong to the
  // setup.
  std::vector<std::string> take() {
    auto e = events;
    events.clear();
    return e;
  }
};

using V = std::vector<std::string>;

TEST_F(HostWorld, FrameOrderAndStartBeforeFirstFrame) {
  world->instantiate(tmpl("t/one.json"), {});
  EXPECT_EQ(take(), (V{"one:create", "one:activate"}));  // creation calls run at once
  world->frame(1.0 / 60);  // 0.0167 s: no physics step yet
  EXPECT_EQ(take(), (V{"one:start", "one:frame", "one:after"}));
  world->frame(1.0 / 60);  // 0.0333 s accumulated: one step
  EXPECT_EQ(take(), (V{"one:physics", "one:frame", "one:after"}));
  // One step has already been taken out of the 0.0333 s, so the 0.0633 s total holds three steps
  // and two are still owed. Both run before the single onFrame.
  world->frame(0.03);  // 0.0633 s accumulated: two more
  EXPECT_EQ(take(), (V{"one:physics", "one:physics", "one:frame", "one:after"}));
}

TEST_F(HostWorld, PartsFollowTheirComponentsLife) {
  host::SceneObject* o = world->createObject("Owner");
  auto* c = o->addComponent<PartOwner>();
  EXPECT_EQ(take(), (V{"owner:create", "owner:activate", "part:on"}));
  c->setEnabled(false);
  EXPECT_EQ(take(), (V{"owner:deactivate", "part:off"}));
  c->setEnabled(true);
  EXPECT_EQ(take(), (V{"owner:activate", "part:on"}));
  o->setActive(false);
  EXPECT_EQ(take(), (V{"owner:deactivate", "part:off"}));
  o->setActive(true);
  EXPECT_EQ(take(), (V{"owner:activate", "part:on"}));
  // An active object is deactivated before it is destroyed, so the part is switched off while its
  // owner still exists.
  world->destroyImmediate(o->handle());
  EXPECT_EQ(take(), (V{"owner:deactivate", "part:off", "owner:destroy"}));

  // A part that goes before its component leaves it; one attached to a live component is
  // on at once.
  auto* d = world->createObject("Other")->addComponent<PartOwner>();
  d->part.reset();
  // Drops the events of creation and of the part's removal; only the switching below is of
  // interest.
  take();
  d->setEnabled(false);
  d->setEnabled(true);
  EXPECT_EQ(take(), (V{"owner:deactivate", "owner:activate"}));
  // The component is already active, so no later activation would switch this part on; attaching
  // has to do it.
  d->attachPart(d->part.emplace());
  EXPECT_EQ(take(), (V{"part:on"}));
}

TEST_F(HostWorld, TimeScaleZeroStopsPhysicsRoutinesAndDelayedCalls) {
  host::SceneObject* t = world->instantiate(tmpl("t/ticker.json"), {});
  // The delay counts from here, before the first frame, so the call is due at 0.3 s of game time.
  t->getComponent<Recorder>()->invoke("Ping", 0.3);
  take();
  world->frame(1.0 / 60);
  EXPECT_EQ(take(), (V{"t:start", "t:routine0", "t:frame", "t:after"}));
  world->frame(1.0 / 60);
  // A routine waiting for the next frame resumes after onFrame and before onAfterFrame.
  EXPECT_EQ(take(), (V{"t:physics", "t:frame", "t:routine1", "t:after"}));
  world->time().timeScale = 0;
  for (int i = 0; i < 120; ++i) world->frame(1.0 / 60);  // two seconds of real time, paused
  // The frame hooks go on during a pause; a physics step, a ping or a routine mark in this stretch
  // would fail the test.
  for (const auto& e : take()) EXPECT_TRUE(e == "t:frame" || e == "t:after") << e;
  world->time().timeScale = 1;
  // With the two frames before the pause this makes 19 frames, or 0.317 s: past the ping at 0.3,
  // but short of routine2, which is due 0.5 s after frame 2, at about 0.533.
  for (int i = 0; i < 17; ++i) world->frame(1.0 / 60);  // game time passes 0.3
  auto e = take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "t:ping"), 1);
  EXPECT_EQ(std::count(e.begin(), e.end(), "t:routine2"), 0);
  // Now 34 frames, or 0.567 s, have passed in game time, so routine2 has run and the routine is
  // finished.
  for (int i = 0; i < 15; ++i) world->frame(1.0 / 60);  // and past 0.5 after routine1
  e = take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "t:routine2"), 1);
  EXPECT_EQ(world->routineCount(), 0u);
}

TEST_F(HostWorld, RoutinesAndDelayedCallsAreDroppedWithTheirObject) {
  host::SceneObject* t = world->instantiate(tmpl("t/ticker.json"), {});
  world->frame(1.0 / 60);
  t->getComponent<Recorder>()->invoke("Ping", 0.1);
  EXPECT_EQ(world->routineCount(), 1u);
  EXPECT_EQ(world->delayedCallCount(), 1u);
  world->destroy(t->handle());
  world->frame(1.0 / 60);
  take();
  EXPECT_EQ(world->routineCount(), 0u);
  EXPECT_EQ(world->delayedCallCount(), 0u);
  // One second is longer than both the 0.1 s call and the routine's 0.5 s wait, so anything that
  // had survived would show in the log.
  for (int i = 0; i < 60; ++i) world->frame(1.0 / 60);
  EXPECT_TRUE(take().empty());
}

TEST_F(HostWorld, HandlesGoNullOnDestruction) {
  host::SceneObject* root = world->instantiate(tmpl("t/pair.json"), {});
  host::ObjectHandle rootH = root->handle();
  host::ObjectHandle handH = root->findPath("Arm/Hand")->handle();
  // A handle to the component, beside those to the objects, to show that it goes null with its
  // owner.
  auto comp = root->getHandle<Recorder>();
  world->frame(1.0 / 60);
  world->destroy(rootH);
  EXPECT_TRUE(rootH) << "end-of-frame destruction keeps the object until the frame ends";
  take();
  world->frame(1.0 / 60);
  EXPECT_FALSE(rootH);
  EXPECT_FALSE(handH) << "children go with their parent";
  EXPECT_FALSE(comp);
  auto e = take();
  EXPECT_NE(std::find(e.begin(), e.end(), "hand:destroy"), e.end());

  host::SceneObject* one = world->instantiate(tmpl("t/one.json"), {});
  host::ObjectHandle oneH = one->handle();
  world->destroyImmediate(oneH);
  EXPECT_FALSE(oneH) << "immediate destruction clears handles at once";
  // There is no "one:start", since the object was gone before a frame could start it.
  EXPECT_EQ(take(), (V{"one:create", "one:activate", "one:deactivate", "one:destroy"}));
}

TEST_F(HostWorld, StaleHandlesFromAnEarlierWorldStayNull) {
  host::ObjectHandle old = world->instantiate(tmpl("t/one.json"), {})->handle();
  makeWorld();  // a new World reuses slot numbers, never generations
  // Puts a live object into the new World, so that the old handle is not null merely because there
  // is nothing to find.
  world->instantiate(tmpl("t/one.json"), {});
  EXPECT_FALSE(old);
}

TEST_F(HostWorld, DelayedDestroyRunsInGameTime) {
  host::ObjectHandle h = world->instantiate(tmpl("t/one.json"), {})->handle();
  world->destroy(h, 0.5);
  // 29 frames are 0.483 s, just short of the delay. The 30th lands on 0.5 itself, where rounding
  // could decide either way, so two more frames run before the handle is checked.
  for (int i = 0; i < 29; ++i) world->frame(1.0 / 60);
  EXPECT_TRUE(h);
  world->frame(1.0 / 60);
  world->frame(1.0 / 60);
  EXPECT_FALSE(h);
}

TEST_F(HostWorld, InactiveObjectsWaitForActivationBeforeCreateAndStart) {
  host::SceneObject* root = world->instantiate(tmpl("t/pair.json"), {});
  take();
  host::SceneObject* arm = root->findChild("Arm");
  arm->setActive(false);
  // Only Arm was switched off, yet Hand hears of it, because being active depends on the whole
  // chain of parents.
  EXPECT_EQ(take(), (V{"hand:deactivate"}));
  world->frame(1.0 / 60);
  EXPECT_EQ(take(), (V{"root:start", "root:frame", "root:after"}));
  arm->setActive(true);
  EXPECT_EQ(take(), (V{"hand:activate"}));
  world->frame(1.0 / 60);
  // Hand starts late but before its first physics step, and is not created a second time. Each
  // phase runs through both objects before the next phase begins, root first.
  EXPECT_EQ(take(), (V{"hand:start", "root:physics", "hand:physics", "root:frame", "hand:frame", "root:after", "hand:after"}));
}

TEST_F(HostWorld, TemplatesResolveReferencesAndPlaceWorldPositions) {
  host::SceneObject* root = world->instantiate(tmpl("t/pair.json"), {10, 20, 0});
  auto* r = root->getComponent<Recorder>();
  ASSERT_TRUE(r->other);
  EXPECT_EQ(r->other->name(), "Hand");
  // Root at (10, 20, 0) plus Hand's (1, 2, 0) gives (11, 22, 0).
  EXPECT_EQ(r->other->position(), (host::Vec3{11, 22, 0}));
  EXPECT_EQ(root->findChild("Hand"), nullptr) << "findChild looks at direct children only";

  // The position passed in is a world position even when a parent is given, so the local one
  // becomes (5 - 10, 5 - 20) = (-5, -15).
  host::SceneObject* child = world->instantiate(tmpl("t/one.json"), {5, 5, 0}, {}, root->handle());
  EXPECT_EQ(child->position(), (host::Vec3{5, 5, 0}));
  EXPECT_EQ(child->localPosition(), (host::Vec3{-5, -15, 0}));
  // The child's local x of -5 turns into +5, which puts it at 10 + 5 = 15.
  root->setLocalEulerAngles({0, 180, 0});  // a half turn about the vertical axis mirrors x
  EXPECT_NEAR(child->position().x, 15, 1e-4);
}

// World positions are kept between changes: every way of moving an ancestor, or of changing
// the parent, must reach the grandchildren that were read before.
TEST_F(HostWorld, WorldPositionsFollowEveryChangeAboveThem) {
  host::SceneObject* root = world->instantiate(tmpl("t/pair.json"), {10, 20, 0});
  host::SceneObject* arm = root->findChild("Arm");
  host::SceneObject* hand = arm->findChild("Hand");
  host::SceneObject* other = world->createObject("Other");
  other->setPosition({100, 0, 0});
  // The steps build on each other, so their order matters. Scaling the root by 2 turns Hand's (2,
  // 2) into (4, 4), and the quarter turn makes that (-4, 4). On re-parenting, Arm stays at world
  // (2, 0), which is local (-98, 0) under the parent at x 100; without the scale Hand is at (3,
  // 2). The last step keeps that local -98 under the doubled root: 2 * (-98 + 1) = -194.
  struct Step {
    const char* what;
    std::function<void()> change;
    host::Vec3 hand;
  } steps[] = {
      {"root moved", [&] { root->setPosition({0, 0, 0}); }, {1, 2, 0}},
      {"arm moved locally", [&] { arm->setLocalPosition({1, 0, 0}); }, {2, 2, 0}},
      {"root scaled", [&] { root->setLocalScale({2, 2, 1}); }, {4, 4, 0}},
      {"root turned", [&] { root->setLocalEulerAngles({0, 0, 90}); }, {-4, 4, 0}},
      {"root turned back by world angles", [&] { root->setEulerAngles({0, 0, 0}); }, {4, 4, 0}},
      // Re-parenting keeps the arm's world position and rotation, not the scale it had.
      {"arm moved to another parent, kept in place", [&] { arm->setParent(other->handle(), true); }, {3, 2, 0}},
      {"the new parent moved", [&] { other->setPosition({110, 0, 0}); }, {13, 2, 0}},
      {"arm moved to the root, local kept", [&] { arm->setParent(root->handle(), false); }, {-194, 4, 0}},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    (void)hand->position();  // read before the change, so a stale value would show
    st.change();
    const host::Vec3 p = hand->position();
    EXPECT_NEAR(p.x, st.hand.x, 1e-4);
    EXPECT_NEAR(p.y, st.hand.y, 1e-4);
  }
}

TEST_F(HostWorld, TagAndNameLookupSkipInactiveObjects) {
  host::SceneObject* a = world->createObject("A");
  a->setTag("Player");
  EXPECT_EQ(world->findWithTag("Player"), a);
  a->setActive(false);
  EXPECT_EQ(world->findWithTag("Player"), nullptr);
  EXPECT_EQ(world->findByName("A"), nullptr);
}

}  // namespace

namespace {
// Hooks of its own, hooks from a base, and none: the World calls each only for what it has.
int quietCalls = 0;
// Counts in a field of its own instead of the shared log, so a test can read one component's
// frames without sorting events.
class FrameOnly : public host::Component {
 public:
  GK_COMPONENT(FrameOnly)
  int frames = 0;
  void onFrame() override { ++frames; }
};
// Overrides nothing itself, to show that an inherited hook is found as well.
class FromBase : public FrameOnly {
 public:
  GK_COMPONENT(FromBase)
};
class Quiet : public host::Component {
 public:
  GK_COMPONENT(Quiet)
  void onStart() override { ++quietCalls; }
};
}  // namespace

TEST_F(HostWorld, EachComponentIsCalledForTheHooksItHas) {
  EXPECT_EQ(FrameOnly().ownHooks(), host::Component::kHookFrame);
  EXPECT_EQ(FromBase().ownHooks(), host::Component::kHookFrame);  // the base's onFrame counts
  // Quiet does override onStart, so the zero shows that starting is not among these hook flags;
  // the last check shows it is still called, once.
  EXPECT_EQ(Quiet().ownHooks(), 0u);
  EXPECT_EQ(Recorder().ownHooks(), host::Component::kAllHooks);
  host::SceneObject* o = world->createObject("o");
  auto* derived = o->addComponent<FromBase>();
  o->addComponent<Quiet>();
  for (int i = 0; i < 3; ++i) world->frame(1.0 / 60);
  EXPECT_EQ(derived->frames, 3);
  EXPECT_EQ(quietCalls, 1);
}

// A waiting object stands still, children included: no per-step hooks, routines or delayed
// calls; its game-time waits are as far off when it wakes as when it began to wait.
TEST_F(HostWorld, AWaitingObjectStandsStillAndItsTimersWaitWithIt) {
  host::SceneObject* t = world->instantiate(tmpl("t/ticker.json"), {});
  host::SceneObject* child = world->createObject("child", t->handle());
  auto* counter = child->addComponent<FrameOnly>();
  // Due at 0.3 s. The two frames that follow use up 0.033 s, leaving about 0.267 s when the
  // waiting begins.
  t->getComponent<Recorder>()->invoke("Ping", 0.3);
  world->frame(1.0 / 60);
  world->frame(1.0 / 60);  // routine1 done: now waiting 0.5 s of game time
  take();
  const int framesBefore = counter->frames;
  t->setWaiting(true);
  EXPECT_TRUE(child->waiting());
  for (int i = 0; i < 120; ++i) world->frame(1.0 / 60);  // two seconds: every wait would be due
  // Unlike a time scale of zero, waiting silences onFrame and onAfterFrame too.
  EXPECT_EQ(take(), V{});
  EXPECT_EQ(counter->frames, framesBefore);
  t->setWaiting(false);
  EXPECT_FALSE(child->waiting());
  for (int i = 0; i < 10; ++i) world->frame(1.0 / 60);  // 0.17 s of the ping's 0.27 to go
  auto e = take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "t:ping"), 0) << "the wait ran down while it waited";
  // 17 frames since waking are 0.283 s, more than the 0.267 s the ping had left but less than the
  // routine's 0.5 s.
  for (int i = 0; i < 7; ++i) world->frame(1.0 / 60);
  e = take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "t:ping"), 1);
  EXPECT_EQ(std::count(e.begin(), e.end(), "t:routine2"), 0);
  for (int i = 0; i < 15; ++i) world->frame(1.0 / 60);  // past 0.5 after routine1
  e = take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "t:routine2"), 1);
  EXPECT_GT(counter->frames, framesBefore);
}
