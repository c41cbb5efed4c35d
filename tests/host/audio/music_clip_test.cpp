// Music clips: the note lists, their faults with file, line and field, and the real themes.
#include <gtest/gtest.h>

#include "host/content.h"
#include "host/json.h"
#include "host/music_clip.h"
#include "host/synth.h"
#include "support/game_fixture.h"

namespace {

// Turns short JSON texts into music clips and checks either the first message of a refused one or
// the notes and length of an accepted one. Refused texts run through one parameterised test;
// accepted ones go on to the synthesiser, which ties sixteenths to seconds and frames. The last
// tests leave single texts behind: they parse the real clips and run checkContent, which looks
// across the whole content for sources that name a clip it lacks. Messages gather in the
// ContentErrors passed in, so a test that reuses one also sees what came before.
std::optional<host::MusicClip> parseText(const std::string& text, host::ContentErrors& errors) {
  return host::MusicClip::parse("audio/bad.json", host::parseJson(text), errors);
}

// A clip of one track whose fields and notes come from the case, each on a line of its own.
std::string oneTrack(const std::string& fields) {
  return "{\"bpm\": 120,\n \"tracks\": [{\"instrument\": \"pulse\",\n" + fields + "}]}";
}

struct BadClip {
  const char* what;
  std::string text;
  const char* expected;  // a part of the first message
};

// GoogleTest finds this by argument lookup and labels a failing case with its short name instead
// of dumping the struct's bytes.
void PrintTo(const BadClip& c, std::ostream* os) { *os << c.what; }

class MusicClipFaults : public ::testing::TestWithParam<BadClip> {};

TEST_P(MusicClipFaults, NameFileLineAndField) {
  host::ContentErrors errors;
  EXPECT_FALSE(parseText(GetParam().text, errors).has_value());
  ASSERT_FALSE(errors.empty());
  // A search, not a comparison: a case may leave out the path or the end of the message and still
  // pin the part it is about.
  EXPECT_NE(errors.messages()[0].find(GetParam().expected), std::string::npos) << errors.messages()[0];
}

// In messages, array places count from 0 and notes within a string from 1: the bad "H4 4" is the
// second note of the second string, hence notes[1] and note 2. The last case fails because 16 / 6
// leaves a remainder, so the shorter track could not repeat evenly under the longer.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicClipFaults,
    ::testing::Values(
        BadClip{"unknown pitch", oneTrack("\"notes\": [\"C4 4\",\n \"C4 4, H4 4\"]"),
                "audio/bad.json:4: tracks[0].notes[1]: note 2 \"H4 4\": expected a pitch"},
        BadClip{"octave out of range", oneTrack("\"notes\": \"C9 4\""), "audio/bad.json:3: tracks[0].notes: note 1"},
        BadClip{"zero length", oneTrack("\"notes\": \"C4 0\""),
                "audio/bad.json:3: tracks[0].notes: note 1 \"C4 0\": expected a length in sixteenths from 1 to 64"},
        BadClip{"length not a number", oneTrack("\"notes\": \"C4 4, D4 x\""), "tracks[0].notes: note 2 \"D4 x\""},
        BadClip{"empty note", oneTrack("\"notes\": \"C4 4,, D4\""), "note 2 \"\": expected a note between the commas"},
        BadClip{"pitch on a drum track",
                "{\"bpm\": 120, \"tracks\": [\n{\"instrument\": \"noise\", \"notes\": \"K 4, C4 4\"}]}",
                "audio/bad.json:2: tracks[0].notes: note 2 \"C4 4\": expected a drum"},
        BadClip{"unknown instrument", "{\"bpm\": 120, \"tracks\": [\n{\"instrument\": \"organ\", \"notes\": \"C4\"}]}",
                "audio/bad.json:2: tracks[0].instrument: expected \"pulse\""},
        BadClip{"sustain above 1", oneTrack("\"envelope\": {\n\"sustain\": 2}, \"notes\": \"C4\""),
                "audio/bad.json:4: tracks[0].envelope.sustain: expected a number from 0 to 1"},
        BadClip{"duty out of range", oneTrack("\"duty\": 1, \"notes\": \"C4\""), "tracks[0].duty: expected a number"},
        BadClip{"no tempo", "{\"tracks\": [{\"instrument\": \"pulse\", \"notes\": \"C4\"}]}", "audio/bad.json:1: bpm"},
        BadClip{"unknown key", oneTrack("\"notes\": \"C4\",\n \"tempo\": 3"), "audio/bad.json:4: tracks[0].tempo: unknown key"},
        BadClip{"no tracks", "{\"bpm\": 120,\n \"tracks\": []}", "audio/bad.json:2: tracks: expected an array"},
        BadClip{"a track that does not divide the clip",
                "{\"bpm\": 120, \"tracks\": [{\"instrument\": \"pulse\", \"notes\": \"C4 16\"},\n"
                "{\"instrument\": \"triangle\", \"notes\": \"C3 6\"}]}",
                "audio/bad.json:2: tracks[1].notes: the track lasts 6 sixteenths, which does not divide the clip's 16"}));

TEST(MusicClip, ReadsPitchesLengthsAndTheLengthCarriedOver) {
  std::vector<host::MusicNote> notes;
  std::string why;
  ASSERT_TRUE(host::parseNotes("A4 8, C#5, Bb2 2, r, C0 64", false, notes, why)) << why;
  ASSERT_EQ(notes.size(), 5u);
  // A key is 12 * (octave + 1) plus the semitone above C: A4 is 60 + 9 = 69, Bb2 is 36 + 10 = 46.
  // A rest is -1.
  const int keys[] = {69, 73, 46, -1, 12};
  // C#5 gives no length and takes the 8 before it; the rest takes 2 from Bb2 in the same way.
  const int lengths[] = {8, 8, 2, 2, 64};
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].key, keys[i]) << i;
    EXPECT_EQ(notes[i].length, lengths[i]) << i;
  }
}

TEST(MusicClip, LastsAsLongAsItsLongestTrackAtItsTempo) {
  // 150 bpm: a sixteenth is 0.1 s. The drum bar of 4 sixteenths repeats under 20 of melody.
  host::ContentErrors errors;
  // The melody is 8 + 8 + 4 = 20 sixteenths: E4 carries over the 8, and the two strings are read
  // as one list.
  auto clip = parseText(R"({"bpm": 150, "loop": false, "tracks": [
      {"instrument": "pulse", "notes": ["C4 8, E4", "r 4"]},
      {"instrument": "noise", "notes": "K 2, H 2"}]})",
                        errors);
  ASSERT_TRUE(clip) << (errors.empty() ? "" : errors.messages()[0]);
  EXPECT_EQ(clip->lengthSixteenths(), 20);
  EXPECT_DOUBLE_EQ(clip->duration(), 2.0);
  // 2 seconds at 48000 frames a second.
  EXPECT_EQ(host::Synth::lengthInFrames(*clip), 96000u);
  // A clip that does not loop keeps its last release after the notes.
  const size_t frames = host::Synth::render(*clip).size() / 2;
  EXPECT_GT(frames, 96000u);
  // The tail after the notes must be there but stay under a tenth of a second, 4800 frames.
  EXPECT_LT(frames, 96000u + 48000u / 10);
}

TEST(MusicClip, EveryRealAudioFileReadsAndChecks) {
  const host::Content& content = realContent();
  host::ContentErrors errors;
  for (const auto& [path, json] : content.dataFiles())
    if (host::MusicClip::isClipPath(path)) {
      EXPECT_TRUE(host::MusicClip::parse(path, json, errors)) << path;
    }
  // Adds to the same list as the parses above, so the loop below reports both kinds of fault, one
  // failure for each message.
  host::MusicClip::checkContent(content, errors);
  for (const auto& m : errors.messages()) ADD_FAILURE() << m;
  // The themes loop, each long enough not to tire in a level.
  for (const char* theme : {"audio/level_theme.json", "audio/menu_theme.json"}) {
    const host::Json* json = content.data(theme);
    ASSERT_TRUE(json) << theme;
    auto clip = host::MusicClip::parse(theme, *json, errors);
    ASSERT_TRUE(clip) << theme;
    EXPECT_TRUE(clip->loop) << theme;
    EXPECT_GE(clip->duration(), 30) << theme;
    EXPECT_LE(clip->duration(), 60) << theme;
  }
}

class MusicContentCheck : public GameFixture {};

TEST_F(MusicContentCheck, NamesAnAudioSourceWhoseClipIsMissing) {
  content->addDataText("audio/tune.json", R"({"bpm": 120, "tracks": [{"instrument": "pulse", "notes": "C4"}]})",
                       errors);
  addTemplate("props/radio.json", R"({"name": "Radio", "components": [
    {"type": "AudioSource", "clip": "audio/tune.json"}], "children": [{"name": "Other", "components": [
    {"type": "AudioSource", "clip": "audio/none.json"}]}]})");
  finish();
  host::MusicClip::checkContent(*content, errors);
  // One message, not two: the source whose clip exists passes, and the search reaches the
  // component on the nested child.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.messages()[0], "props/radio.json:3: AudioSource.clip: no music clip \"audio/none.json\" in the content");
}

}  // namespace
