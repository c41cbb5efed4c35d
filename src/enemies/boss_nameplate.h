// A boss's name and health for the HUD's boss bar: it sits on the boss's own object and
// reads the health of the Enemy there (its health and maxHP) or of the BossHealth there (its
// health, and its health when the nameplate started as the most it had). Before the boss
// starts, the most is its health so far.
#pragma once

#include <string>

#include "host/component.h"
#include "host/fields.h"

class BossNameplate : public host::Component {
 public:
  GK_COMPONENT(BossNameplate)

  std::string bossName;  // tuning: the boss's name (the bar shows it when nameKey is empty)
  std::string nameKey;   // tuning: the string-table key of the name shown over the bar

  // The name the bar shows in the current language.
  std::string shownName() const;

  // Current health, never below 0; 0 without an Enemy or BossHealth.
  int health() const;
  // The health it started with; 0 without an Enemy or BossHealth.
  int maxHealth() const;

  void visitFields(host::FieldVisitor& v) override {
    v.field("bossName", bossName).nonEmpty().doc("the name the boss bar shows");
    v.field("nameKey", nameKey).doc("a key of the string tables");
  }
  void onStart() override;

 private:
  bool started_ = false;
  int startHealth_ = 0;  // the BossHealth's health at the start
};
