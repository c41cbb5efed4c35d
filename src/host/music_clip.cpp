/*
 * Turns music clip JSON into MusicClip values and checks that content refers to clips that exist.
 * MusicClip::parse() reads the header fields, readTrack() reads each track, and parseNotes()
 * appends note text to it; faults collect in one ContentErrors, and a clip comes back only when
 * its reader counted none. Checks on whole lengths wait until the tracks have read without fault,
 * since they divide by track lengths. checkContent() runs the same parser over the clip files for
 * its messages alone, then walks templates and scenes for AudioSource clip names.
 */
#include "host/music_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "host/audio_source.h"
#include "host/content.h"
#include "host/content_reader.h"
#include "host/json.h"

namespace host {

namespace {

constexpr int kMaxLength = 64;             // sixteenths in one note
constexpr double kMaxClipSeconds = 300;    // a clip is rendered whole into memory
constexpr size_t kMaxTracks = 16;

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// "C4", "F#3", "Bb2" -> MIDI number; -1 when it is not a pitch.
int parsePitch(std::string_view p) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (p.size() < 2 || p.size() > 3) return -1;
  const char letter = char(std::toupper(static_cast<unsigned char>(p[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (p[i] == '#') semitone += 1, ++i;
  else if (p[i] == 'b') semitone -= 1, ++i;
  // Just one octave digit must remain. The size test comes first and guards p[i]: for "C#" i is
  // already 2, past the end.
  if (i + 1 != p.size() || p[i] < '0' || p[i] > '8') return -1;
  // A4 gives 12 * 5 + 9 = 69 and Bb2 gives 12 * 3 + 10 = 46. The lowest result, Cb0, is 11, so -1
  // stays free to mean failure.
  return 12 * (p[i] - '0' + 1) + semitone;
}

// Case matters here, unlike for pitch letters. Kick is 0, so callers must test for below zero, not
// for zero.
int parseDrum(std::string_view p) {
  if (p == "K") return int(Drum::Kick);
  if (p == "S") return int(Drum::Snare);
  if (p == "H") return int(Drum::ClosedHat);
  if (p == "O") return int(Drum::OpenHat);
  return -1;
}

using Reader = ContentReader;

void readTrack(Reader& rd, const Json& t, const std::string& f, MusicTrack& track) {
  rd.onlyKeys(t, f, {"name", "instrument", "duty", "volume", "pan", "vibrato", "envelope", "notes"});
  if (const Json* n = t.find("name"); n && !n->isString()) rd.fail(*n, f + ".name", "expected a string");
  const Json* inst = t.find("instrument");
  const std::string kinds = "expected \"pulse\", \"square\", \"triangle\" or \"noise\"";
  if (!inst || !inst->isString()) {
    rd.fail(inst ? *inst : t, f + ".instrument", kinds);
  } else {
    const std::string& s = inst->asString();
    if (s == "pulse" || s == "square") track.instrument = Instrument::Pulse;
    else if (s == "triangle") track.instrument = Instrument::Triangle;
    else if (s == "noise") track.instrument = Instrument::Noise;
    else rd.fail(*inst, f + ".instrument", kinds);
  }
  rd.number(t, f, "duty", 0.05, 0.95, track.duty);
  rd.number(t, f, "volume", 0, 1, track.volume);
  rd.number(t, f, "pan", -1, 1, track.pan);
  rd.number(t, f, "vibrato", 0, 1, track.vibrato);
  if (const Json* e = t.find("envelope")) {
    const std::string ef = f + ".envelope";
    if (!e->isObject()) {
      rd.fail(*e, ef, "expected {\"attack\", \"decay\", \"sustain\", \"release\"}");
    } else {
      rd.onlyKeys(*e, ef, {"attack", "decay", "sustain", "release"});
      rd.number(*e, ef, "attack", 0, 10, track.envelope.attack);
      rd.number(*e, ef, "decay", 0, 10, track.envelope.decay);
      rd.number(*e, ef, "sustain", 0, 1, track.envelope.sustain);
      rd.number(*e, ef, "release", 0, 10, track.envelope.release);
    }
  }
  const Json* notes = t.find("notes");
  // The instrument has to be read before the notes, as it decides whether "K" or "C4" is a valid
  // note.
  const bool drums = track.instrument == Instrument::Noise;
  // The strings of an array all append to one track.notes, so a length carries over: after "E4 8",
  // a next string "C4" also lasts 8.
  auto readList = [&](const Json& s, const std::string& nf) {
    std::string why;
    if (!s.isString()) rd.fail(s, nf, "expected a note list like \"C4 8, E4 8, r 4\"");
    else if (!parseNotes(s.asString(), drums, track.notes, why)) rd.fail(s, nf, why);
  };
  if (!notes) rd.fail(t, f + ".notes", "expected a note list or an array of them");
  else if (notes->isArray())
    for (size_t i = 0; i < notes->items().size(); ++i)
      readList(notes->items()[i], f + ".notes[" + std::to_string(i) + "]");
  else readList(*notes, f + ".notes");
  // An empty note text parses without fault, so it is caught here; parse() later takes a remainder
  // by this length, which must not be 0.
  if (notes && rd.faults() == 0 && track.lengthSixteenths() == 0)
    rd.fail(*notes, f + ".notes", "a track needs at least one note or rest");
}

void checkClipRef(const Content& content, const std::string& clip, const std::string& file, int line,
                  ContentErrors& errors) {
  if (!clip.empty() && (clip.rfind("audio/", 0) != 0 || !content.data(clip)))
    errors.add(file, line, "AudioSource.clip", "no music clip \"" + clip + "\" in the content");
}

// Checks the clip of each AudioSource prototype and one set by field overrides, each reported at
// its own line, then does the same for the children. An override clip that is not a string is
// passed over here.
void checkObject(const Content& content, const ObjectDef& d, ContentErrors& errors) {
  for (const ComponentDef& cd : d.components)
    if (auto* a = dynamic_cast<const AudioSource*>(cd.prototype.get()))
      checkClipRef(content, a->clip, d.file, cd.line, errors);
  if (d.fieldOverrides && d.fieldOverrides->isObject())
    if (const Json* a = d.fieldOverrides->find("AudioSource"))
      if (const Json* c = a->find("clip"); c && c->isString())
        checkClipRef(content, c->asString(), d.file, c->line(), errors);
  for (const ObjectDef& child : d.children) checkObject(content, child, errors);
}

}  // namespace

// Walks the text comma by comma and appends to out. On a fault it returns false at once with error
// filled, and the notes before the fault stay in out.
bool parseNotes(std::string_view text, bool drums, std::vector<MusicNote>& out, std::string& error) {
  int length = out.empty() ? 4 : out.back().length;
  int index = 0;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view token = trim(text.substr(0, comma));
    ++index;
    auto fail = [&](const std::string& why) {
      error = "note " + std::to_string(index) + " \"" + std::string(token) + "\": " + why;
      return false;
    };
    if (token.empty()) {
      // A list may end with a comma; an empty list is allowed too.
      if (comma == std::string_view::npos) break;
      // "C4,,E4" ends up here, while "C4 8," leaves empty text with no further comma and ends the
      // loop above.
      return fail("expected a note between the commas");
    }
    const size_t space = token.find_first_of(" \t");
    const std::string_view what = token.substr(0, space);
    if (space != std::string_view::npos) {
      const std::string_view len = trim(token.substr(space));
      int n = 0;
      // At most three digits keeps stoi() within int; "999" gets this far and fails the range test
      // below.
      bool digits = !len.empty() && len.size() <= 3;
      for (char c : len) digits = digits && c >= '0' && c <= '9';
      if (digits) n = std::stoi(std::string(len));
      if (!digits || n < 1 || n > kMaxLength) return fail("expected a length in sixteenths from 1 to 64");
      length = n;
    }
    MusicNote note;
    note.length = length;
    // Rests are taken first, for drums and pitches alike: a key of -1 from the parsers below means
    // a fault instead.
    if (what == "r") note.key = -1;
    else if (drums) {
      note.key = parseDrum(what);
      if (note.key < 0) return fail("expected a drum (K kick, S snare, H hat, O open hat) or r for a rest");
    } else {
      note.key = parsePitch(what);
      if (note.key < 0) return fail("expected a pitch like C4, F#3 or Bb2 (octaves 0 to 8), or r for a rest");
    }
    out.push_back(note);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return true;
}

int MusicTrack::lengthSixteenths() const {
  int n = 0;
  for (const MusicNote& note : notes) n += note.length;
  return n;
}

int MusicClip::lengthSixteenths() const {
  int n = 0;
  for (const MusicTrack& t : tracks) n = std::max(n, t.lengthSixteenths());
  return n;
}

std::optional<MusicClip> MusicClip::parse(std::string_view file, const Json& doc, ContentErrors& errors) {
  MusicClip clip;
  clip.file = std::string(file);
  Reader rd(file, errors);
  if (!doc.isObject()) {
    rd.fail(doc, "", "expected a music clip object with \"bpm\" and \"tracks\"");
    return std::nullopt;
  }
  rd.onlyKeys(doc, "", {"bpm", "loop", "tracks"});
  if (!doc.find("bpm")) rd.fail(doc, "bpm", "expected the tempo in quarter notes a minute");
  rd.number(doc, "", "bpm", 30, 300, clip.bpm);
  if (const Json* loop = doc.find("loop")) {
    if (!loop->isBool()) rd.fail(*loop, "loop", "expected true or false");
    else clip.loop = loop->asBool();
  }
  const Json* tracks = doc.find("tracks");
  if (!tracks || !tracks->isArray() || tracks->items().empty() || tracks->items().size() > kMaxTracks) {
    rd.fail(tracks ? *tracks : doc, "tracks", "expected an array of 1 to 16 tracks");
    return std::nullopt;
  }
  for (size_t i = 0; i < tracks->items().size(); ++i) {
    const Json& t = tracks->items()[i];
    const std::string f = "tracks[" + std::to_string(i) + "]";
    if (!t.isObject()) {
      rd.fail(t, f, "expected a track object with \"instrument\" and \"notes\"");
      // Skipping leaves clip.tracks shorter than the JSON array, but the fault just counted ends
      // parse() before the two are indexed together.
      continue;
    }
    MusicTrack track;
    readTrack(rd, t, f, track);
    clip.tracks.push_back(std::move(track));
  }
  // Past this point clip.tracks[i] matches items()[i] and every track lasts at least one
  // sixteenth, which the loop below relies on.
  if (rd.faults()) return std::nullopt;

  const int whole = clip.lengthSixteenths();
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const int n = clip.tracks[i].lengthSixteenths();
    // With a longest track of 64, one of 16 fits four times; one of 24 leaves 16 over and is a
    // fault.
    if (whole % n != 0) {
      const Json& t = tracks->items()[i];
      rd.fail(*t.find("notes"), "tracks[" + std::to_string(i) + "].notes",
              "the track lasts " + std::to_string(n) + " sixteenths, which does not divide the clip's " +
                  std::to_string(whole) + " (the longest track)");
    }
  }
  // At 120 bpm a sixteenth is 0.125 s, so 2400 of them make 300 s and still pass.
  if (clip.duration() > kMaxClipSeconds)
    rd.fail(*tracks, "tracks", "the clip lasts longer than " + std::to_string(int(kMaxClipSeconds)) + " seconds");
  if (rd.faults()) return std::nullopt;
  return clip;
}

bool MusicClip::isClipPath(std::string_view path) {
  return path.rfind("audio/", 0) == 0 && path.rfind("audio/sfx/", 0) != 0;
}

void MusicClip::checkContent(const Content& content, ContentErrors& errors) {
  for (const auto& [path, json] : content.dataFiles())
    if (isClipPath(path)) parse(path, json, errors);
  for (const auto& [path, t] : content.templates()) checkObject(content, t->root, errors);
  for (const auto& [index, scene] : content.scenes())
    for (const ObjectDef& o : scene->objects) checkObject(content, o, errors);
}

}  // namespace host
