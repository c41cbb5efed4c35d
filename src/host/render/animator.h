// An animation controller per object: named bool and trigger parameters, states with
// clips, transitions on parameters, and animation events that call a behaviour's public
// operation by name. Controllers are content (animations/*.json). Without a controller
// the parameters still work, so game logic can be tested headless.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "host/component.h"

namespace host {

class Animator : public Component {
 public:
  GK_COMPONENT(Animator)

  std::string controller;  // tuning: "animations/player.json", or empty

  bool getBool(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool triggerSet(std::string_view name) const;
  // The current state's name ("" without a controller).
  const std::string& stateName() const { return state_; }

  void visitFields(FieldVisitor& v) override { v.field("controller", controller); }
  void validate(FieldErrors& e) const override;
  void onFrame() override;

 private:
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::string state_;
  double stateTime_ = 0;
  int lastEventFrame_ = -1;
  const void* compiled_ = nullptr;  // the parsed controller, owned by the animation library
};

}  // namespace host
