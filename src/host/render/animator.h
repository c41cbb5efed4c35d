// An animation controller per object: named bool and trigger parameters, states with
// clips, transitions on parameters, and animation events that call a behaviour's public
// operation by name. Controllers are content (animations/*.json). Without a controller
// the parameters still work, so game logic can be tested headless. The state behaviours a
// controller's states list (state_behaviour.h) are made once per animator, when it loads
// the controller, and told each time their state is entered.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/math.h"

namespace host {

struct AnimatorController;
class StateBehaviour;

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
  // Time in the current state over its clip's length (1 = played once; keeps growing while
  // a looping clip repeats).
  double normalizedTime() const;
  // The behaviours of the named state, in the order the controller lists them (empty
  // before the controller is loaded, which happens at the animator's first frame).
  std::vector<StateBehaviour*> stateBehaviours(std::string_view state) const;

  Animator();
  ~Animator() override;

  void visitFields(FieldVisitor& v) override {
    v.field("controller", controller).check<controllerFault>("a file \"animations/NAME.json\"");
  }
  static std::string controllerFault(const std::string& controller);
  void onFrame() override;

 private:
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, bool, std::less<>> triggers_;
  void loadController();
  void enterState(int index);
  void advance(double dt);
  void fireEvents(int frame);
  void showFrame();

  std::string state_;
  double stateTime_ = 0;
  int64_t lastEventFrame_ = -1;
  int stateIndex_ = -1;
  bool loaded_ = false;
  Vec3 baseScale_{1, 1, 1};  // the object's scale when the controller was loaded; scale curves multiply it
  std::shared_ptr<const AnimatorController> compiled_;  // shared with the animation library
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  // by state index
};

}  // namespace host
