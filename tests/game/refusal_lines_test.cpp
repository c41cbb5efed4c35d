// Every kind of content file: a null value and an unknown key are refused at the line they
// stand on (the key's line when its value starts on the next).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/register_components.h"
#include "host/content.h"
#include "host/input_actions.h"
#include "host/json.h"
#include "host/music_clip.h"
#include "host/physics/physics_config.h"
#include "host/render/animation_library.h"
#include "host/render/sprite_library.h"

namespace {

using Reader = std::function<std::vector<std::string>(const std::string& file, const std::string& text)>;

// Reads a scene or template the way the game's content is read and returns every message, from
// adding the text as well as from finish().
std::vector<std::string> viaContent(const std::string& file, const std::string& text) {
  // Built once and shared by all calls; the Content below is new each time, so one bad document
  // cannot affect the next.
  static host::ComponentRegistry registry = [] {
    host::ComponentRegistry r;
    registerGameComponents(r);
    return r;
  }();
  host::Content content(registry);
  host::ContentErrors errors;
  // Only paths under scenes/ are read as scenes, so the room case goes in as a template.
  if (file.rfind("scenes/", 0) == 0) content.addSceneText(file, text, errors);
  else content.addTemplateText(file, text, errors);
  content.finish(errors);
  return errors.messages();
}

// Picks the reader by the path's folder. The parsed document carries no file name, so the path is
// handed to each reader along with it.
std::vector<std::string> viaData(const std::string& file, const std::string& text) {
  host::ContentErrors errors;
  const host::Json doc = host::parseJson(text);
  if (file.rfind("animations/", 0) == 0) host::AnimationLibrary::parse(file, doc, errors);
  else if (file.rfind("sprites/", 0) == 0) host::SpriteLibrary().addFile(file, doc, errors);
  else if (file.rfind("audio/", 0) == 0) host::MusicClip::parse(file, doc, errors);
  else {
    // Filled and thrown away; only the messages matter here.
    host::PhysicsConfig config;
    host::loadPhysicsConfig(doc, file, config, errors);
  }
  return errors.messages();
}

// This parser throws instead of collecting, so there is at most one message, and an empty list
// means the text was accepted.
std::vector<std::string> viaInputActions(const std::string& file, const std::string& text) {
  try {
    host::InputActionDefinition::parse(text, file);
  } catch (const host::InputDefinitionError& e) {
    return {e.what()};
  }
  return {};
}

struct Kind {
  // Serves as the path to read under, as the choice of reader branch, and as the start of the
  // expected message.
  const char* file;
  Reader read;
  // The document with "@" where the case puts its line 3, after two lines of the kind's own.
  const char* text;
};

TEST(RefusalLines, NullValuesAndUnknownKeysNameTheirLine) {
  const Kind kinds[] = {
      {"rooms/arena/bad.json", viaContent,
       "{\"name\": \"Room\", \"children\": [{\"name\": \"Tiles\",\n"
       " \"components\": [{\"type\": \"TileMap\",\n"
       " @}]}]}"},
      {"templates/bad.json", viaContent, "{\"name\": \"Coin\",\n \"tag\": \"Untagged\",\n @}"},
      {"scenes/bad.json", viaContent, "{\"name\": \"Level\",\n \"objects\": [],\n @}"},
      {"animations/bad.json", viaData,
       "{\"clips\": {\"idle\": {\"sprites\": [\"a\"], \"fps\": 10}},\n"
       " \"states\": {\"Idle\": \"idle\"}, \"entry\": \"Idle\",\n"
       " @}"},
      {"sprites/bad.json", viaData, "{\"palette\": {\"k\": \"#000000\"},\n \"sprites\": {\"dot\": {\"rows\": [\"k\"]}},\n @}"},
      {"audio/bad.json", viaData,
       "{\"bpm\": 120,\n \"tracks\": [{\"instrument\": \"pulse\", \"notes\": \"C4 16\"}],\n @}"},
      {"config/physics.json", viaData, "{\"gravity\": [0, -9.81],\n \"velocityIterations\": 8,\n @}"},
      {"PlayerInputActions", viaInputActions, "{\"name\": \"Player\",\n \"maps\": [],\n @}"},
  };
  // What each kind gets at "@": a field it knows set to null, and a key it does not know
  // whose value starts a line later.
  struct Fault {
    const char* what;
    // Must have one entry for each kind, since it is indexed by the kind's position.
    std::vector<const char*> byKind;  // in the order of kinds
  } faults[] = {
      {"null", {"\"rows\": null", "\"layer\": null", "\"buildIndex\": null", "\"transitions\": null",
                "\"outline\": null", "\"loop\": null", "\"positionIterations\": null", "\"controlSchemes\": null"}},
      {"unknown key", std::vector<const char*>(std::size(kinds), "\"bogus\":\n 1")},
  };
  for (const Fault& f : faults)
    for (size_t k = 0; k < std::size(kinds); ++k) {
      std::string text = kinds[k].text;
      text.replace(text.find('@'), 1, f.byKind[k]);
      SCOPED_TRACE(std::string(kinds[k].file) + ", " + f.what + ":\n" + text);
      const std::vector<std::string> refusals = kinds[k].read(kinds[k].file, text);
      // Stops here on an empty list, because the last check reads the first refusal.
      ASSERT_FALSE(refusals.empty());
      const std::string at = std::string(kinds[k].file) + ":3: ";
      bool found = false;
      for (const std::string& r : refusals) {
        // No refusal may give 0 as its line, not even one that comes along with the expected one.
        EXPECT_EQ(r.find(":0:"), std::string::npos) << r;
        found = found || r.rfind(at, 0) == 0;
      }
      EXPECT_TRUE(found) << refusals.front();
    }
}

}  // namespace
