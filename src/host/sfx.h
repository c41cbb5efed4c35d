// Playing sound effects from game code, platform-free. A sound from an object is panned
// by where it is relative to the view and fades off-screen; a UI sound plays centred.
// Every play goes through the effects volume and the master volume. The window back-end
// attaches its mixer; without one (headless runs, no device) nothing is rendered or heard,
// but the plays are still listed in recent(), so tests can tell what would be heard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/math.h"

namespace host {

class Mixer;
class World;

class Sfx {
 public:
  struct Gains {
    float left = 1, right = 1;
  };

  // A sound of the world at `where` (world units), heard from the current World's view.
  static void play(std::string_view name, Vec3 where);
  // A sound of the interface: centred, at full loudness.
  static void playUi(std::string_view name);

  // The rule behind play(): inside the view a sound is at full loudness, panned by its
  // place across it (never all the way to one side); outside it drops to kOffScreen at the
  // view's edge and to nothing kFadeViews half-views further out.
  static constexpr float kMaxPan = 0.7f;
  static constexpr float kOffScreen = 0.35f;
  static constexpr float kFadeViews = 2.0f;
  static Gains gainsFor(Vec2 where, Vec2 viewCentre, Vec2 halfView);

  // For the back-end: the mixer plays go to (null: none).
  static void attach(Mixer* mixer);

  // The latest plays, oldest first (at most kRecent), with or without a mixer.
  static constexpr size_t kRecent = 64;
  static const std::vector<std::string>& recent();
  static void clearRecent();
};

}  // namespace host
