// Sound effects, read from content/audio/sfx/NAME.json: a handful of numbers in the manner
// of the old 8-bit effect makers, rendered once into a short mono buffer.
//
//   {"wave": "square", "volume": 0.5,
//    "attack": 0, "sustain": 0.04, "punch": 0.3, "decay": 0.12,
//    "frequency": 520, "slide": 2.5, "deltaSlide": 0, "minFrequency": 40,
//    "vibratoDepth": 0, "vibratoSpeed": 0, "duty": 0.5, "dutySweep": 0,
//    "noise": 0, "change": {"at": 0.05, "factor": 1.5},
//    "lowPass": 0, "highPass": 0, "repeat": 0, "pitchVariance": 0.5}
//
// Every key is optional. The sound is `attack` + `sustain` + `decay` seconds long (at most
// kMaxSeconds): the volume rises over the attack, starts the sustain `punch` above full and
// falls back to full, then dies away over the decay. Its pitch starts at `frequency`, slides
// by `slide` octaves a second (which itself changes by `deltaSlide` a second), wobbles by
// `vibratoDepth` semitones at `vibratoSpeed` Hz, jumps by `change.factor` after
// `change.at` seconds, and starts its slide and jump again every `repeat` seconds; a slide
// below `minFrequency` ends the sound. `noise` mixes white noise into a tone (the "noise"
// wave is noise alone, pitched by the frequency), `duty` is the square wave's high share,
// `lowPass` / `highPass` are one-pole filters' cut-offs in Hz (0: off). `pitchVariance` is
// not rendered: each play is pitched up or down by up to that many semitones.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Content;
class ContentErrors;
class Json;

enum class EffectWave { Square, Saw, Triangle, Sine, Noise };

struct SoundEffect {
  static constexpr double kMaxSeconds = 2.0;
  static constexpr std::string_view kFolder = "audio/sfx/";

  std::string file;
  EffectWave wave = EffectWave::Square;
  double volume = 0.5;
  double attack = 0, sustain = 0.1, punch = 0, decay = 0.2;  // seconds; punch 0..1
  double frequency = 440;                                    // Hz
  double slide = 0, deltaSlide = 0;                          // octaves/s, octaves/s²
  double minFrequency = 20;                                  // Hz
  double vibratoDepth = 0, vibratoSpeed = 0;                 // semitones, Hz
  double duty = 0.5, dutySweep = 0;                          // share, share/s
  double noise = 0;                                          // 0..1
  double changeAt = 0, changeFactor = 1;                     // seconds, pitch ratio
  double lowPass = 0, highPass = 0;                          // Hz, 0 off
  double repeat = 0;                                         // seconds, 0 off
  double pitchVariance = 0;                                  // semitones, per play

  double duration() const { return attack + sustain + decay; }

  // Reads one effect; faults go to errors as file:line: field: message.
  static std::optional<SoundEffect> parse(std::string_view file, const Json& doc, ContentErrors& errors);
  // Reads every file below audio/sfx/.
  static void checkContent(const Content& content, ContentErrors& errors);
  // The effect's name from its path: "audio/sfx/jump.json" -> "jump".
  static std::string nameOf(std::string_view path);

  // Mono samples at Synth::kSampleRate, the same every time; never outside [-1, 1].
  std::vector<float> render() const;
};

}  // namespace host
