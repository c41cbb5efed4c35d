/*
 * Turns a sound's place relative to the view into left and right gains, then lists the play and
 * hands it to the attached mixer with the volumes applied. World and interface sounds both end in
 * send, which records before it looks for a mixer.
 */
#include "host/sfx.h"

#include <algorithm>
#include <cmath>

#include "host/audio.h"
#include "host/mixer.h"
#include "host/render/camera.h"
#include "host/world.h"

namespace host {

namespace {
Mixer* attached = nullptr;
std::vector<std::string> recentPlays;

void send(std::string_view name, Sfx::Gains g) {
  if (recentPlays.size() >= Sfx::kRecent) recentPlays.erase(recentPlays.begin());
  recentPlays.emplace_back(name);
  if (!attached) return;
  const float volume = Audio::effectsVolume() * Audio::masterVolume();
  attached->playEffect(name, g.left * volume, g.right * volume);
}
}  // namespace

Sfx::Gains Sfx::gainsFor(Vec2 where, Vec2 centre, Vec2 halfView) {
  // Distances count in half-views, so 1 is the view's edge; an axis without size counts as
  // centred.
  const float dx = halfView.x > 0 ? (where.x - centre.x) / halfView.x : 0;
  const float dy = halfView.y > 0 ? (where.y - centre.y) / halfView.y : 0;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return {0, 0};
  const float pan = std::clamp(dx, -1.0f, 1.0f) * kMaxPan;
  const float outside = std::max(std::abs(dx), std::abs(dy)) - 1;
  const float loudness = outside <= 0 ? 1 : kOffScreen * std::max(0.0f, 1 - outside / kFadeViews);
  // Only the far side is lowered: dx 0.5 gives pan 0.35, so left 0.65 and right 1.
  return {loudness * std::min(1.0f, 1 - pan), loudness * std::min(1.0f, 1 + pan)};
}

void Sfx::play(std::string_view name, Vec3 where) {
  const World* w = World::current();
  if (!w) return playUi(name);
  send(name, gainsFor({where.x, where.y}, viewCentre(*w), {Camera::kViewWidth / 2, Camera::kViewHeight / 2}));
}

void Sfx::playUi(std::string_view name) { send(name, {1, 1}); }

void Sfx::attach(Mixer* mixer) { attached = mixer; }
const std::vector<std::string>& Sfx::recent() { return recentPlays; }
void Sfx::clearRecent() { recentPlays.clear(); }

}  // namespace host
