/*
 * Renders a clip of notes to interleaved stereo floats, one track after another. Synth::render()
 * sizes the buffers, lets renderTrack() add a track into a cleared mono buffer, and pans that into
 * the stereo sum, which is limited once all tracks are in. renderTrack() repeats a short track
 * until the clip's length is covered. Pitched notes step a phase from 0 to 1 per period, drums mix
 * noise and sines under exponential decays, and both are shaped by the track's envelope.
 */
#include "host/synth.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinAttack = 0.001;   // seconds: even a hard attack does not click
constexpr double kMinRelease = 0.002;  // seconds
constexpr double kVibratoRate = 5.5;   // Hz
constexpr double kVibratoDelay = 0.12;  // seconds of plain tone before the vibrato swells in
constexpr int kVibratoStride = 16;     // frames between vibrato updates

// The correction of a hard step at phase 0 (polyBLEP), for a phase step of dt.
double blep(double t, double dt) {
  // Just after the step the correction climbs from -1 to 0, just before it from 0 to 1. With dt at
  // 0.01 only phases below 0.01 or above 0.99 are touched. The two ranges stay apart as long as dt
  // is below one half.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class Noise {
 public:
  // A zero state would stay zero for ever, so a zero seed is replaced.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the upper 24 bits, which a float holds exactly, so the result can be -1 but stays
    // below 1.
    return float(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

struct EnvelopeFrames {
  double attack, decay, sustain, release;
  explicit EnvelopeFrames(const Envelope& e)
      : attack(std::max(e.attack, kMinAttack) * Synth::kSampleRate),
        decay(e.decay * Synth::kSampleRate),
        sustain(e.sustain),
        release(std::max(e.release, kMinRelease) * Synth::kSampleRate) {}
  // The level i frames after the note began, while it is held.
  double held(double i) const {
    if (i < attack) return i / attack;
    // With an attack of 480 frames, a decay of 960 and a sustain of 0.5, frame 960 gives 1 - 0.5 *
    // 480 / 960 = 0.75. A decay of 0 leaves this range empty, so there is no division by it.
    if (i < attack + decay) return 1 - (1 - sustain) * (i - attack) / decay;
    return sustain;
  }
};

// Writes one track, mono, into out (indices wrap when the clip loops).
void renderTrack(const MusicClip& clip, const MusicTrack& track, size_t trackIndex, size_t frames,
                 std::vector<float>& out) {
  const double framesPerSixteenth = clip.secondsPerSixteenth() * Synth::kSampleRate;
  const EnvelopeFrames env(track.envelope);
  const size_t size = out.size();
  const int whole = clip.lengthSixteenths();
  const int own = track.lengthSixteenths();
  const float volume = float(track.volume);
  // A duty of 0.25 is high for a quarter and low for three quarters, a mean of -0.5.
  const double dcOffset = 2 * track.duty - 1;  // the pulse's mean, taken out
  // Turns semitones into a relative change of pitch, about 0.058 per semitone, so the loop can
  // multiply instead of calling pow.
  const double vibratoDepth = track.vibrato * std::log(2.0) / 12;
  Noise noise(0x9e3779b9u + uint32_t(trackIndex) * 0x85ebca6bu);
  auto put = [&](size_t at, double v) {
    // Releases that run past the loop's end land on its start. frames must not be 0 here or the
    // subtraction would not end; render() returns early in that case.
    if (clip.loop)
      while (at >= frames) at -= frames;  // cheaper than % once a frame
    if (at < size) out[at] += float(v) * volume;
  };

  // A track of 16 sixteenths in a clip of 64 is played four times.
  for (int pass = 0; pass * own < whole; ++pass) {
    int tick = pass * own;
    for (const MusicNote& note : track.notes) {
      const int start = tick;
      tick += note.length;
      // A negative key is a rest: tick has already moved on, so the notes after it keep their
      // place.
      if (note.key < 0) continue;
      // Start and end are rounded from the count since the clip began, so rounding errors do not
      // add up. At 5333.33 frames a sixteenth, ticks 1, 2 and 3 fall on 5333, 10667 and 16000.
      const size_t first = size_t(std::llround(start * framesPerSixteenth));
      const size_t gate = size_t(std::llround(tick * framesPerSixteenth)) - first;
      const size_t total = gate + size_t(env.release);
      // The release falls from the level reached here, so a note let go during its attack or decay
      // does not jump.
      const double atGateEnd = env.held(double(gate));
      auto level = [&](size_t i) {
        return i < gate ? env.held(double(i)) : atGateEnd * (1 - double(i - gate) / env.release);
      };

      if (track.instrument == Instrument::Noise) {
        // Decays as per-frame factors: exp(-t / tau) without an exp a frame.
        auto factor = [](double tau) { return std::exp(-1.0 / (tau * Synth::kSampleRate)); };
        const Drum drum = Drum(note.key);
        const double body = factor(drum == Drum::Kick ? 0.2 : drum == Drum::Snare ? 0.07
                                   : drum == Drum::OpenHat ? 0.12 : 0.02);
        const double sweep = factor(0.025), click = factor(0.004), tone = factor(0.05);
        double a = 1, b = 1, c = 1, d = 1;  // the decays so far
        double phase = 0, low = 0;
        for (size_t i = 0; i < total; ++i) {
          const double n = noise.next();
          double v = 0;
          switch (drum) {
            case Drum::Kick:
              // The swept part b falls from 1 towards 0, taking the kick from 168 Hz down to 48
              // Hz.
              phase += (48 + 120 * b) / Synth::kSampleRate;
              v = std::sin(2 * kPi * phase) * a + n * 0.08 * c;
              break;
            case Drum::Snare:
              low += 0.5 * (n - low);
              phase += 185.0 / Synth::kSampleRate;
              v = low * 0.9 * a + std::sin(2 * kPi * phase) * 0.45 * d;
              break;
            case Drum::ClosedHat:
            case Drum::OpenHat:
              low += 0.3 * (n - low);
              // Taking the smoothed noise away from the raw noise leaves its high part. The closed
              // and open hats differ only in how fast a decays.
              v = (n - low) * 0.7 * a;
              break;
          }
          a *= body, b *= sweep, c *= click, d *= tone;
          put(first + i, v * level(i));
        }
        continue;
      }

      // Key 69 is 440 Hz, and 12 keys more double it: key 81 is 880 Hz.
      const double baseStep = 440.0 * std::pow(2.0, (note.key - 69) / 12.0) / Synth::kSampleRate;
      double step = baseStep;
      double phase = track.instrument == Instrument::Triangle ? 0.25 : 0;  // both start at 0
      for (size_t i = 0; i < total; ++i) {
        if (vibratoDepth > 0 && i % kVibratoStride == 0) {
          const double t = double(i) / Synth::kSampleRate;
          // Grows from 0 at 0.12 seconds to full depth at 0.32 seconds.
          const double swell = std::clamp((t - kVibratoDelay) / 0.2, 0.0, 1.0);
          step = baseStep * (1 + vibratoDepth * swell * std::sin(2 * kPi * kVibratoRate * t));
        }
        double v;
        if (track.instrument == Instrument::Triangle) {
          v = 4 * std::fabs(phase - 0.5) - 1;
        } else {
          v = phase < track.duty ? 1.0 : -1.0;
          v += blep(phase, step);
          // Shifts the phase so that the falling edge sits at 0, where blep() expects a step; it
          // is subtracted because this edge goes down.
          double fall = phase - track.duty;
          if (fall < 0) fall += 1;
          v -= blep(fall, step);
          v -= dcOffset;
        }
        put(first + i, v * level(i));
        phase += step;
        if (phase >= 1) phase -= 1;
      }
    }
  }
}

}  // namespace

size_t Synth::lengthInFrames(const MusicClip& clip) {
  return size_t(std::llround(clip.lengthSixteenths() * clip.secondsPerSixteenth() * kSampleRate));
}

float Synth::limit(float x) {
  constexpr float knee = 0.7f;
  if (!std::isfinite(x)) return 0;
  const float a = std::fabs(x);
  if (a <= knee) return x;
  // The slope is 1 at the knee, so the curve joins without a corner. An input of 1 gives 0.7 + 0.3
  // * tanh(1), about 0.93.
  const float bent = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
  return std::copysign(std::min(bent, 1.0f), x);
}

std::vector<float> Synth::render(const MusicClip& clip) {
  const size_t frames = lengthInFrames(clip);
  if (frames == 0) return {};
  size_t size = frames;
  if (!clip.loop) {
    double tail = 0;
    // Uses the same minimum release as EnvelopeFrames, so the buffer has room for the longest tail
    // that renderTrack() writes after the last note.
    for (const MusicTrack& t : clip.tracks) tail = std::max(tail, std::max(t.envelope.release, kMinRelease));
    size += size_t(std::ceil(tail * kSampleRate)) + 1;
  }
  std::vector<float> out(size * kChannels, 0.0f);
  std::vector<float> mono(size);
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const MusicTrack& track = clip.tracks[i];
    std::fill(mono.begin(), mono.end(), 0.0f);
    renderTrack(clip, track, i, frames, mono);
    // The centre leaves both sides at full level, and panning only lowers the far side: 0.5 gives
    // left 0.5 and right 1.
    const float left = float(std::min(1.0, 1 - track.pan)), right = float(std::min(1.0, 1 + track.pan));
    for (size_t f = 0; f < size; ++f) {
      out[f * 2] += mono[f] * left;
      out[f * 2 + 1] += mono[f] * right;
    }
  }
  for (float& s : out) s = limit(s);
  return out;
}

std::vector<int16_t> Synth::toInt16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = int16_t(std::lrint(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace host
