// Music clips, read from content/audio/NAME.json: a tempo, a loop flag and a few tracks of
// chip-style instruments, each with a note list in a compact text form:
//
//   {"bpm": 132, "loop": true,
//    "tracks": [{"instrument": "pulse", "duty": 0.25, "volume": 0.3, "pan": -0.2,
//                "vibrato": 0.15,
//                "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.6, "release": 0.08},
//                "notes": ["A4 4, C5 2, E5 2, r 4, D5", "..."]}]}
//
// A note is a pitch (C4, F#3, Bb2: letter, optional # or b, octave 0-8) or r for a rest,
// then its length in sixteenths (1-64); without a length it keeps the previous note's
// (4 for the first). Noise tracks play drums instead of pitches: K kick, S snare, H closed
// hat, O open hat. "notes" is one string or an array of them (a bar or a phrase each). A
// track shorter than the clip repeats; the clip lasts as long as its longest track, which
// every other track's length must divide.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Content;
class ContentErrors;
class Json;

enum class Instrument { Pulse, Triangle, Noise };
enum class Drum { Kick, Snare, ClosedHat, OpenHat };

struct MusicNote {
  int key = -1;    // MIDI note number (69 = A4), or the Drum for noise tracks; -1 rests
  int length = 4;  // sixteenths
};

struct Envelope {
  double attack = 0.005;  // seconds
  double decay = 0.1;     // seconds
  double sustain = 0.7;   // 0..1 of the peak
  double release = 0.05;  // seconds
};

struct MusicTrack {
  Instrument instrument = Instrument::Pulse;
  double duty = 0.5;     // 0.05..0.95: share of the pulse period that is high
  double volume = 0.3;   // 0..1
  double pan = 0;        // -1 left .. 1 right
  double vibrato = 0;    // semitones of depth, 0..1
  Envelope envelope;
  std::vector<MusicNote> notes;
  int lengthSixteenths() const;
};

struct MusicClip {
  std::string file;
  double bpm = 120;  // quarter notes a minute
  bool loop = true;
  std::vector<MusicTrack> tracks;

  int lengthSixteenths() const;
  double secondsPerSixteenth() const { return 15.0 / bpm; }
  double duration() const { return lengthSixteenths() * secondsPerSixteenth(); }

  // Reads one clip; faults go to errors as file:line: field: message (nothing on faults).
  static std::optional<MusicClip> parse(std::string_view file, const Json& doc, ContentErrors& errors);
  // Music clips are the files below audio/ but for the sound effects in audio/sfx/.
  static bool isClipPath(std::string_view path);
  // Reads every clip file and checks that every AudioSource in the templates and
  // scenes names a clip that exists.
  static void checkContent(const Content& content, ContentErrors& errors);
};

// One note list ("C4 8, E4, r 4"); a fault is reported as field: "note N \"text\": why".
bool parseNotes(std::string_view text, bool drums, std::vector<MusicNote>& out, std::string& error);

}  // namespace host
