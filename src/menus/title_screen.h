// The title screen: waits for the player to begin a run. Jump or a tap (through its own
// input actions, enabled while the component is live), Enter or a pad's Start gives the
// run record fresh values and loads the first level. A hint object, when named, blinks while
// the screen waits.
#pragma once

#include <memory>
#include <string_view>

#include "host/component.h"
#include "host/fields.h"

class PlayerInputActions;

class TitleScreen : public host::Component {
 public:
  GK_COMPONENT(TitleScreen)

  static constexpr int kFirstLevel = 2;  // build index of the scene a run begins in

  host::ObjectRef hint;      // tuning: object shown and hidden in turn while waiting; "" for none
  float blinkPeriod = 1.2f;  // tuning: s for one lit-and-dark turn of the hint; 0 keeps it lit
  float litShare = 0.7f;     // tuning: share of the turn the hint is lit, 0..1

  TitleScreen();
  ~TitleScreen() override;

  // Begins a run: the run record's fresh values, then the first level. Only the first call
  // counts.
  void StartGame();
  bool starting() const { return starting_; }

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  std::unique_ptr<PlayerInputActions> input_;
  bool starting_ = false;
  double blinkClock_ = 0;  // s since the screen began waiting
};
