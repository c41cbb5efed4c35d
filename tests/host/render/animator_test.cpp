// The animator, headless and in game time: entry, bool and trigger transitions in file
// order, "*" transitions, exit time, clip frames on the sprite renderer, animation events,
// pause, parameters without a controller, and controller faults by file, line and field.
#include "host/render/animator.h"

#include <gtest/gtest.h>

#include "host/render/animation_library.h"
#include "host/render/sprite_renderer.h"
#include "host/render/state_behaviour.h"
#include "support/game_fixture.h"
#include "support/held.h"

namespace {

// Counts the operations animation events call on it.
class StepCounter : public host::Component {
 public:
  GK_COMPONENT(StepCounter)
  int steps = 0;
  bool callOperation(std::string_view name) override {
    if (name != "Step") return false;
    ++steps;
    return true;
  }
};

// Counts how often its state was entered.
class EntryCounter : public host::StateBehaviour {
 public:
  GK_STATE_BEHAVIOUR(EntryCounter)
  int entries = 0;
  void onStateEnter(host::Animator&) override { ++entries; }
};

int entriesOf(const host::Animator& a, std::string_view state) {
  auto list = a.stateBehaviours(state);
  return list.size() == 1 ? static_cast<EntryCounter*>(list[0])->entries : -1;
}

const char* const kController = R"({
  "bools": ["Run"],
  "triggers": ["Jump"],
  "clips": {
    "idle": {"sprites": ["t/i0", "t/i1"], "fps": 10},
    "run": {"sprites": ["t/r0", "t/r1", "t/r2"], "fps": 10, "events": [{"frame": 1, "call": "Step"}]},
    "jump": {"sprites": ["t/j0", "t/j1"], "fps": 10, "loop": false}
  },
  "states": {"Idle": "idle", "Run": "run", "Jump": "jump"},
  "entry": "Idle",
  "transitions": [
    {"from": "*", "to": "Jump", "trigger": "Jump"},
    {"from": "Idle", "to": "Run", "bools": {"Run": true}},
    {"from": "Run", "to": "Idle", "bools": {"Run": false}},
    {"from": "Jump", "to": "Idle", "exitTime": 1.0}
  ]
})";

class AnimatorTest : public GameFixture {
 protected:
  AnimatorTest() {
    registry.add<StepCounter>();
    content->addDataText("animations/hero.json", kController, errors);
    addTemplate("templates/hero.json", R"({"name": "Hero", "components": [
      {"type": "SpriteRenderer"}, {"type": "Animator", "controller": "animations/hero.json"}, {"type": "StepCounter"}]})");
    finish();
    makeWorld();
    hero = world->instantiate(tmpl("templates/hero.json"), {});
    anim = hero->getComponent<host::Animator>();
    sprite = hero->getComponent<host::SpriteRenderer>();
    counter = hero->getComponent<StepCounter>();
  }
  Held<host::SceneObject> hero;
  Held<host::Animator> anim;
  Held<host::SpriteRenderer> sprite;
  Held<StepCounter> counter;
};

TEST_F(AnimatorTest, PlaysTheEntryClipInGameTime) {
  runFrames(1);
  EXPECT_EQ(anim->stateName(), "Idle");
  EXPECT_EQ(sprite->sprite, "t/i0");
  runFrames(6);  // 7/60 s: the second frame of a 10 fps clip
  EXPECT_EQ(sprite->sprite, "t/i1");
  runFrames(6);  // 13/60 s: looped back
  EXPECT_EQ(sprite->sprite, "t/i0");

  world->time().timeScale = 0;  // paused: the clip stands still
  runFrames(30);
  EXPECT_EQ(sprite->sprite, "t/i0");
}

TEST_F(AnimatorTest, BoolsChooseTheStateAndEventsCallOperations) {
  runFrames(1);
  anim->setBool("Run", true);
  runFrames(1);
  EXPECT_EQ(anim->stateName(), "Run");
  EXPECT_EQ(sprite->sprite, "t/r0");
  EXPECT_EQ(counter->steps, 0);
  runFrames(6);  // into frame 1 of the run clip
  EXPECT_EQ(sprite->sprite, "t/r1");
  EXPECT_EQ(counter->steps, 1);
  runFrames(18);  // one more loop (0.3 s) enters frame 1 once more
  EXPECT_EQ(counter->steps, 2);

  world->time().timeScale = 0;  // paused: no frames, no events
  runFrames(60);
  EXPECT_EQ(counter->steps, 2);
  world->time().timeScale = 1;

  anim->setBool("Run", false);
  runFrames(1);
  EXPECT_EQ(anim->stateName(), "Idle");
}

TEST_F(AnimatorTest, TriggersAreConsumedAndExitTimeEndsTheClip) {
  runFrames(1);
  anim->setTrigger("Jump");
  runFrames(1);
  EXPECT_EQ(anim->stateName(), "Jump");
  EXPECT_FALSE(anim->triggerSet("Jump"));  // consumed by the transition

  // "*" never re-enters the current state: the trigger waits, the clip is not restarted.
  runFrames(6);
  anim->setTrigger("Jump");
  runFrames(1);
  EXPECT_EQ(sprite->sprite, "t/j1");
  EXPECT_TRUE(anim->triggerSet("Jump"));
  anim->resetTrigger("Jump");

  runFrames(3);  // 11/60 s in the 0.2 s clip: it holds its last frame
  EXPECT_EQ(anim->stateName(), "Jump");
  EXPECT_EQ(sprite->sprite, "t/j1");
  runFrames(2);  // normalized time 1 reached: back to Idle
  EXPECT_EQ(anim->stateName(), "Idle");
  EXPECT_EQ(sprite->sprite, "t/i0");
}

TEST_F(AnimatorTest, FirstMatchingTransitionInFileOrderWins) {
  runFrames(1);
  anim->setBool("Run", true);
  anim->setTrigger("Jump");  // both hold; the trigger's transition is listed first
  runFrames(1);
  EXPECT_EQ(anim->stateName(), "Jump");
  EXPECT_TRUE(anim->getBool("Run"));
}

TEST_F(AnimatorTest, ParametersWorkWithoutAController) {
  host::SceneObject* o = world->createObject("Plain");
  auto* a = o->addComponent<host::Animator>();
  a->setBool("Idle", true);
  a->setTrigger("Jump1");
  runFrames(3);
  EXPECT_TRUE(a->getBool("Idle"));
  EXPECT_FALSE(a->getBool("Unknown"));
  EXPECT_TRUE(a->triggerSet("Jump1"));
  a->resetTrigger("Jump1");
  EXPECT_FALSE(a->triggerSet("Jump1"));
  EXPECT_EQ(a->stateName(), "");
}

TEST_F(AnimatorTest, StateBehavioursAreEachAnimatorsOwnAndToldOfEveryEntry) {
  registry.addStateBehaviour<EntryCounter>();
  content->addDataText("animations/told.json", R"({"bools": ["Run"],
    "states": {"Idle": {"clip": "", "behaviours": ["EntryCounter"]}, "Run": {"clip": "", "behaviours": ["EntryCounter"]},
               "Plain": ""},
    "transitions": [{"from": "Idle", "to": "Run", "bools": {"Run": true}},
                    {"from": "Run", "to": "Idle", "bools": {"Run": false}}]})", errors);
  ASSERT_TRUE(errors.empty());
  host::Animator* a[2];
  for (auto*& x : a) {
    x = world->createObject("Told")->addComponent<host::Animator>();
    x->controller = "animations/told.json";
  }
  runFrames(1);
  a[0]->setBool("Run", true);
  runFrames(1);
  a[0]->setBool("Run", false);
  runFrames(1);
  EXPECT_EQ(entriesOf(*a[0], "Idle"), 2);
  EXPECT_EQ(entriesOf(*a[0], "Run"), 1);
  EXPECT_EQ(entriesOf(*a[1], "Idle"), 1) << "a second animator has its own";
  EXPECT_EQ(entriesOf(*a[1], "Run"), 0);
  EXPECT_TRUE(a[1]->stateBehaviours("Plain").empty());

  host::ContentErrors faults;
  host::AnimationLibrary::parse("animations/a.json", host::parseJson(R"({"states": {"A": {"clip": "",
    "behaviours": ["EntryCounter", "Nope"]}}})"), faults, nullptr, &registry);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults.messages()[0], "animations/a.json:2: states.A.behaviours[1]: unknown state behaviour \"Nope\"");
}

// A pop: a scale curve without sprites grows the object from its own scale and back, keeps
// the sprite it has, restarts on a second trigger, and stands still while paused.
TEST_F(AnimatorTest, AScaleCurveGrowsTheObjectAndLeavesTheSprite) {
  content->addDataText("animations/pop.json", R"({"triggers": ["GetBigger"],
    "clips": {"pop": {"scale": [[0, 1], [0.1, 2], [0.3, 1]], "loop": false}},
    "states": {"Idle": "", "Bigger": "pop"}, "entry": "Idle",
    "transitions": [{"from": "Idle", "to": "Bigger", "trigger": "GetBigger"},
                    {"from": "Bigger", "to": "Bigger", "trigger": "GetBigger"},
                    {"from": "Bigger", "to": "Idle", "exitTime": 1.0}]})", errors);
  ASSERT_TRUE(errors.empty());
  host::SceneObject* o = world->createObject("Number");
  o->setLocalScale({-2, 2, 1});  // mirrored and doubled in the template: the curve multiplies that
  auto* r = o->addComponent<host::SpriteRenderer>();
  r->sprite = "t/coin";
  auto* a = o->addComponent<host::Animator>();
  a->controller = "animations/pop.json";
  runFrames(1);
  a->setTrigger("GetBigger");
  runFrames(6);  // 0.1 s into the pop: its peak
  EXPECT_NEAR(o->localScale().x, -4, 0.15);
  EXPECT_NEAR(o->localScale().y, 4, 0.15);
  EXPECT_EQ(r->sprite, "t/coin");
  world->time().timeScale = 0;
  runFrames(30);
  EXPECT_NEAR(o->localScale().y, 4, 0.15) << "paused, the pop waits";
  world->time().timeScale = 1;
  a->setTrigger("GetBigger");  // a second coin restarts the pop from its start
  runFrames(1);
  EXPECT_NEAR(o->localScale().y, 2 * (1 + 1 / 6.0), 0.01);  // one frame (1/60 s) into the rise
  runFrames(20);  // past the 0.3 s clip: settled back on the template's scale
  EXPECT_EQ(a->stateName(), "Idle");
  EXPECT_EQ(o->localScale(), (host::Vec3{-2, 2, 1}));
}

// A rate the check refuses is refused by the game as well: the animator says so once and
// stands still, and the frame goes on (at 4294967296 frames a second it once never ended).
TEST_F(AnimatorTest, AnAbsurdRateIsRefusedAndTheFrameGoesOn) {
  for (const char* fps : {"2e9", "4294967296", "1e300"}) {
    SCOPED_TRACE(fps);
    host::Log::clear();
    const std::string file = std::string("animations/fast") + fps + ".json";
    content->addDataText(file, std::string(R"({"clips": {"spin": {"sprites": ["t/a", "t/b", "t/c"], "fps": )") + fps +
                                   R"(, "events": [{"frame": 1, "call": "Step"}]}}, "states": {"Spin": "spin"}})",
                         errors);
    host::SceneObject* o = world->createObject("Spinner");
    auto* r = o->addComponent<host::SpriteRenderer>();
    auto* steps = o->addComponent<StepCounter>();
    o->addComponent<host::Animator>()->controller = file;
    runFrames(120);
    EXPECT_EQ(r->sprite, "");
    EXPECT_EQ(steps->steps, 0);
    ASSERT_EQ(host::Log::lines().size(), 1u);
    EXPECT_NE(host::Log::lines().front().find(file + ":1: clips.spin.fps: expected frames a second above 0, up to 1000"),
              std::string::npos)
        << host::Log::lines().front();
    world->destroyImmediate(o->handle());
  }
}

TEST(AnimationControllerFile, FaultsNameFileLineAndField) {
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{\n\"states\": {\"A\": \"nope\"}\n}", "animations/a.json:2: states.A: unknown clip \"nope\""},
      {"{\n\"clips\": {\"c\": {\"sprites\": [\"t/a\"],\n\"fps\": 0}}\n}", "animations/a.json:3: clips.c.fps: expected frames"},
      {"{\n\"clips\": {\"c\": {\"sprites\": [\"t/a\"], \"events\": [\n{\"frame\": 1, \"call\": \"X\"}]}}\n}",
       "animations/a.json:3: clips.c.events[0].frame: expected a frame index from 0 to 0"},
      {"{\"clips\": {\"c\": {\"sprites\": []}}, \"states\": {\"A\": \"c\"},\n\"transitions\": [\n{\"from\": \"B\", \"to\": \"A\"}]}",
       "animations/a.json:3: transitions[0].from: unknown state \"B\""},
      {"{\"clips\": {\"c\": {\"sprites\": []}}, \"states\": {\"A\": \"c\"},\n\"transitions\": [{\"from\": \"*\", \"to\": \"A\",\n\"bools\": {\"Run\": true}}]}",
       "animations/a.json:3: transitions[0].bools.Run: not a declared bool"},
      {"{\"triggers\": [\"T\"], \"clips\": {\"c\": {\"sprites\": []}}, \"states\": {\"A\": \"c\"},\n\"transitions\": [{\"from\": \"*\", \"to\": \"A\",\n\"trigger\": \"U\"}]}",
       "animations/a.json:3: transitions[0].trigger: expected a declared trigger"},
      {"{\"states\": {},\n\"entry\": \"Z\"}", "animations/a.json:2: entry: expected the name of a state"},
      {"{\n\"bool\": []\n}", "animations/a.json:2: bool: unknown key"},
      {"{\"clips\": {\"c\": {\"scale\": [\n[0.1, 1]]}}}", "animations/a.json:2: clips.c.scale[0]: the first key is at 0 seconds"},
      {"{\"clips\": {\"c\": {\"scale\": [[0, 1],\n[0.2, 2], [0.2, 1]]}}}", "animations/a.json:2: clips.c.scale[2]: key times must rise"},
      {"{\"clips\": {\"c\": {\"scale\": [[0, 1],\n[0.2]]}}}", "animations/a.json:2: clips.c.scale[1]: expected [seconds, factor]"},
      {"{\"clips\": {\"c\": {\"scale\": [[0, 1e9]]}}}", "animations/a.json:1: clips.c.scale[0]: the factor must be within +-100"},
      {"{\"clips\": {\"c\": {\"sprites\": [\"t/a\"],\n\"fps\": 2e9}}}",
       "animations/a.json:2: clips.c.fps: expected frames a second above 0, up to 1000"},
      {"{\"clips\": {\"c\": {\"sprites\": [\"t/a\"],\n\"fps\": 4294967296}}}", "animations/a.json:2: clips.c.fps: expected"},
      {"{\"clips\": {\"c\": {\"sprites\": []}}, \"states\": {\"A\": \"c\"},\n\"transitions\": [{\"from\": \"*\", \"to\": \"A\",\n"
       "\"exitTime\": 1e300}]}",
       "animations/a.json:3: transitions[0].exitTime: expected a normalized time from 0 to 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host::ContentErrors errors;
    host::AnimationLibrary::parse("animations/a.json", host::parseJson(c.text), errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.messages().front().rfind(c.fault, 0), 0u) << errors.messages().front();
  }
  host::ContentErrors none;
  host::AnimationLibrary::parse("animations/hero.json", host::parseJson(kController), none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
