/*
 * Keeps one record alive across scenes, fills it with a new run's starting values and drives the
 * run's clock. onCreate settles which copy becomes Instance; onStart then overwrites all ten
 * fields, whatever visitFields loaded into them.
 */
#include "run/global_control.h"

#include "host/class_state.h"
#include "host/random.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "run/run_stats.h"

// An Instance left over from before would make the next record take itself for a duplicate.
GK_CLASS_RESET([] { GlobalControl::Instance = {}; });

void GlobalControl::visitFields(host::FieldVisitor& v) {
  v.field("MaxHP", MaxHP);
  v.field("CurHP", CurHP);
  v.field("CoinQuantity", CoinQuantity);
  v.field("BombQuantity", BombQuantity);
  v.field("KeyQuantity", KeyQuantity);
  v.field("ItemID", ItemID);
  v.field("ItemQuantity", ItemQuantity);
  v.field("WeaponID", WeaponID);
  v.field("ShieldID", ShieldID);
  v.field("ArrowQuantity", ArrowQuantity);
}

void GlobalControl::onCreate() {
  // The first record claims the empty handle; while that record exists, later copies take the
  // other branch.
  if (!Instance) {
    object().setSurviveLoads();
    Instance = handleAs<GlobalControl>();
  } else {
    object().world().destroy(objectHandle());
  }
}

void GlobalControl::onStart() { InitializeData(); }

void GlobalControl::InitializeData() {
  using host::Random;
  MaxHP = 20;
  CurHP = 20;
  CoinQuantity = Random::Range(2, 5);
  BombQuantity = Random::Range(2, 5);
  KeyQuantity = Random::Range(1, 3);
  ItemID = Random::Range(0, 5);
  ItemQuantity = Random::Range(3, 6);
  WeaponID = Random::Range(0, 3);
  ShieldID = Random::Range(0, 3);
  ArrowQuantity = 1;
  // The statistics restart together with the record, so both describe the same run.
  RunStats::reset();
}

void GlobalControl::onFrame() {
  // The run's clock runs in the levels, in game time, so a pause stops it.
  host::World& w = object().world();
  if (w.sceneIndex() != 0) RunStats::tick(w.time().deltaTime);
}
