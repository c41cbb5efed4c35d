/*
 * Checks the settings of a sound effect and renders them frame by frame into a mono buffer.
 * parse() gives back an effect only when its reader has counted no faults, and checkContent() runs
 * it over the folder just to collect those faults. render() carries the phase, the filter memories
 * and the noise state from one frame to the next. Within a frame the order is pitch, wave, noise
 * mix, low pass, high pass, envelope and volume, then the limiter.
 */
#include "host/sound_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/content.h"
#include "host/content_reader.h"
#include "host/json.h"
#include "host/synth.h"

namespace host {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kMinSeconds = 0.01;
constexpr int kEndFadeFrames = 96;        // 2 ms: a sound cut by its slide ends without a click
constexpr int kNoiseStepsPerPeriod = 16;  // the noise wave holds a value for this share of a period

// A small generator of our own, so the effects sound the same every time and the game's
// seeded random numbers are never drawn by audio.
struct Noise {
  // A xorshift generator. Its state must start nonzero, since zero would yield zero for ever.
  // Dividing by 2^31 and taking away 1 spreads the 32-bit state over -1 to 1.
  uint32_t state = 0x2545F491u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
  }
};

}  // namespace

std::string SoundEffect::nameOf(std::string_view path) {
  std::string_view name = path;
  // Both cuts are made only on a match, so a path outside the folder keeps its directories.
  if (name.rfind(kFolder, 0) == 0) name.remove_prefix(kFolder.size());
  if (name.size() > 5 && name.substr(name.size() - 5) == ".json") name.remove_suffix(5);
  return std::string(name);
}

std::optional<SoundEffect> SoundEffect::parse(std::string_view file, const Json& doc, ContentErrors& errors) {
  ContentReader rd(file, errors);
  SoundEffect e;
  e.file = std::string(file);
  if (!doc.isObject()) {
    rd.fail(doc, "", "expected an object of sound effect settings");
    return std::nullopt;
  }
  rd.onlyKeys(doc, "", {"wave", "volume", "attack", "sustain", "punch", "decay", "frequency", "slide", "deltaSlide",
                        "minFrequency", "vibratoDepth", "vibratoSpeed", "duty", "dutySweep", "noise", "change",
                        "lowPass", "highPass", "repeat", "pitchVariance"});
  if (const Json* w = doc.find("wave")) {
    const std::string kinds = "expected \"square\", \"saw\", \"triangle\", \"sine\" or \"noise\"";
    const std::string s = w->isString() ? w->asString() : "";
    if (s == "square") e.wave = EffectWave::Square;
    else if (s == "saw") e.wave = EffectWave::Saw;
    else if (s == "triangle") e.wave = EffectWave::Triangle;
    else if (s == "sine") e.wave = EffectWave::Sine;
    else if (s == "noise") e.wave = EffectWave::Noise;
    else rd.fail(*w, "wave", kinds);
  }
  const double nyquist = Synth::kSampleRate / 2.0;
  rd.number(doc, "", "volume", 0, 1, e.volume);
  rd.number(doc, "", "attack", 0, kMaxSeconds, e.attack);
  rd.number(doc, "", "sustain", 0, kMaxSeconds, e.sustain);
  rd.number(doc, "", "punch", 0, 1, e.punch);
  rd.number(doc, "", "decay", 0, kMaxSeconds, e.decay);
  rd.number(doc, "", "frequency", 20, 12000, e.frequency);
  rd.number(doc, "", "slide", -20, 20, e.slide);
  rd.number(doc, "", "deltaSlide", -200, 200, e.deltaSlide);
  rd.number(doc, "", "minFrequency", 0, 12000, e.minFrequency);
  rd.number(doc, "", "vibratoDepth", 0, 12, e.vibratoDepth);
  rd.number(doc, "", "vibratoSpeed", 0, 60, e.vibratoSpeed);
  rd.number(doc, "", "duty", 0.05, 0.95, e.duty);
  rd.number(doc, "", "dutySweep", -5, 5, e.dutySweep);
  rd.number(doc, "", "noise", 0, 1, e.noise);
  rd.number(doc, "", "lowPass", 0, nyquist, e.lowPass);
  rd.number(doc, "", "highPass", 0, nyquist, e.highPass);
  rd.number(doc, "", "repeat", 0, kMaxSeconds, e.repeat);
  rd.number(doc, "", "pitchVariance", 0, 12, e.pitchVariance);
  if (const Json* c = doc.find("change")) {
    if (!c->isObject()) {
      rd.fail(*c, "change", "expected {\"at\": seconds, \"factor\": pitch ratio}");
    } else {
      rd.onlyKeys(*c, "change", {"at", "factor"});
      rd.number(*c, "change", "at", 0, kMaxSeconds, e.changeAt);
      rd.number(*c, "change", "factor", 0.1, 8, e.changeFactor);
    }
  }
  // The sum is judged only once the single fields have passed, so one bad number does not raise a
  // second fault. The defaults come to 0 + 0.1 + 0.2 = 0.3 seconds.
  if (rd.faults() == 0 && (e.duration() < kMinSeconds || e.duration() > kMaxSeconds))
    rd.fail(doc, "decay", "attack + sustain + decay must come to 0.01 .. 2 seconds");
  if (rd.faults() == 0 && e.minFrequency >= e.frequency && (e.slide < 0 || e.deltaSlide < 0))
    rd.fail(*doc.find("minFrequency"), "minFrequency", "must lie below frequency, or the sound ends before it starts");
  if (rd.faults()) return std::nullopt;
  return e;
}

void SoundEffect::checkContent(const Content& content, ContentErrors& errors) {
  for (const auto& [path, json] : content.dataFiles())
    if (path.rfind(kFolder, 0) == 0) parse(path, json, errors);
}

std::vector<float> SoundEffect::render() const {
  const double rate = Synth::kSampleRate;
  // 0.3 seconds give 14400 frames. The cap also holds for an effect that was filled in by code and
  // did not pass through parse().
  const size_t frames = size_t(std::lround(std::min(duration(), kMaxSeconds) * rate));
  std::vector<float> out(frames, 0.0f);
  Noise noiseGen;
  double phase = 0, lp = 0, hpOut = 0, hpIn = 0;
  // Drawn before the loop because the noise wave starts in step 0, which equals heldStep and so
  // draws nothing itself.
  float held = noiseGen.next();
  int heldStep = 0;
  // The share of the gap to the input that the low pass closes in a frame: about 0.12 for a
  // cut-off of 1000 Hz.
  const double lpA = lowPass > 0 ? 1 - std::exp(-kTwoPi * lowPass / rate) : 1;
  const double hpRc = highPass > 0 ? 1 / (kTwoPi * highPass) : 0;
  const double hpA = highPass > 0 ? hpRc / (hpRc + 1 / rate) : 1;
  int ending = -1;  // frames left of the fade once the slide has run below minFrequency
  size_t last = frames;
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    const double local = repeat > 0 ? std::fmod(t, repeat) : t;
    // The exponent is the slide added up over time, in octaves; the half comes from summing a rate
    // that itself changes steadily. With a slide of 10 and no deltaSlide, 0.1 seconds give 2^1,
    // twice the pitch. Using local rather than t is what restarts the slide at each repeat.
    double f = frequency * std::exp2(slide * local + 0.5 * deltaSlide * local * local);
    if (changeAt > 0 && local >= changeAt) f *= changeFactor;
    // Tested before the vibrato is applied, so a wobble that dips below the limit does not end the
    // sound. Once set, the fade runs on even if the pitch rises again.
    if (ending < 0 && f < minFrequency) ending = kEndFadeFrames;
    if (vibratoDepth > 0) f *= std::exp2(vibratoDepth / 12 * std::sin(kTwoPi * vibratoSpeed * t));
    // The upper bound is 21600 Hz, which keeps the phase step below half a period.
    f = std::clamp(f, 1.0, rate * 0.45);
    phase += f / rate;
    if (phase >= 1) phase -= std::floor(phase);

    double s = 0;
    const double d = std::clamp(duty + dutySweep * t, 0.05, 0.95);
    switch (wave) {
      case EffectWave::Square: s = phase < d ? 1 : -1; break;
      case EffectWave::Saw: s = 2 * phase - 1; break;
      case EffectWave::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
      case EffectWave::Sine: s = std::sin(kTwoPi * phase); break;
      case EffectWave::Noise: {
        // phase is below 1 here, so step runs from 0 to 15. At 440 Hz the held value changes 7040
        // times a second, which is how the frequency gives noise a pitch.
        const int step = int(phase * kNoiseStepsPerPeriod);
        if (step != heldStep) held = noiseGen.next(), heldStep = step;
        s = held;
        break;
      }
    }
    if (noise > 0 && wave != EffectWave::Noise) s = (1 - noise) * s + noise * noiseGen.next();
    if (lowPass > 0) s = lp += lpA * (s - lp);
    if (highPass > 0) {
      // Needs the input of the frame before, so hpIn may be replaced only after this line.
      hpOut = hpA * (hpOut + s - hpIn);
      hpIn = s;
      s = hpOut;
    }

    double env;
    // Stages of zero length are skipped by the comparisons, so neither attack nor sustain is
    // divided by while 0; decay has its own test. With a punch of 0.3 the sustain starts at 1.3
    // and falls to 1.
    if (t < attack) env = t / attack;
    else if (t < attack + sustain) env = 1 + punch * (1 - (t - attack) / sustain);
    else env = decay > 0 ? std::max(0.0, 1 - (t - attack - sustain) / decay) : 0;
    // The frame that trips the limit still has full level (96 / 96). The level then falls by 1/96
    // a frame, and the frame that would be silent becomes the new end of the buffer.
    if (ending >= 0) {
      env *= double(ending) / kEndFadeFrames;
      if (ending-- == 0) {
        last = i;
        break;
      }
    }
    out[i] = Synth::limit(float(s * env * volume));
  }
  out.resize(last);
  return out;
}

}  // namespace host
