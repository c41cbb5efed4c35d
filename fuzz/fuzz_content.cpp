// A whole content file through the loader and the game's content check. The real content
// is read once; each input replaces one of its files: the first byte picks the kind (room,
// template, scene, animation, music), the second the file of that kind, the rest is the
// file's new text. Any text loads or is refused with messages, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/content_check.h"
#include "game/register_components.h"
#include "host/content.h"
#include "host/music_clip.h"
#include "host/render/render_check.h"

namespace {

namespace fs = std::filesystem;

struct RealContent {
  std::map<std::string, host::Json> files;  // every .json file by its path in the folder, parsed
  std::vector<std::string> byKind[5];        // the paths an input may replace, by kind
};

const char* const kKindFolders[5] = {"rooms/", "templates/", "scenes/", "animations/", "audio/"};

const RealContent& realContent() {
  static const RealContent real = [] {
    RealContent r;
    const fs::path dir = GRIDKEEP_SOURCE_CONTENT;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string rel = e.path().lexically_relative(dir).generic_string();
      r.files[rel] = host::parseJson(ss.str());
    }
    for (const auto& [path, text] : r.files)
      for (int k = 0; k < 5; ++k)
        // music: the themes at the top of audio/, not its sound effects
        if (path.rfind(kKindFolders[k], 0) == 0 && (k != 4 || path.find('/', 6) == std::string::npos))
          r.byKind[k].push_back(path);
    return r;
  }();
  return real;
}

const host::ComponentRegistry& registry() {
  static const host::ComponentRegistry reg = [] {
    host::ComponentRegistry r;
    registerGameComponents(r);
    return r;
  }();
  return reg;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const RealContent& real = realContent();
  const std::vector<std::string>& kind = real.byKind[data[0] % 5];
  const std::string& replaced = kind[data[1] % kind.size()];
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  host::Content content(registry());
  host::ContentErrors errors;
  // Animations and music are data the render and music checks read: the object trees can
  // stay out, which makes these inputs many times faster.
  const bool dataOnly = data[0] % 5 >= 3;
  for (const auto& [path, original] : real.files) {
    if (path == replaced) {
      try {
        content.addParsed(path, host::parseJson(text));
      } catch (const host::JsonError& e) {
        errors.add(path, e.line, "", e.what());
      }
    } else if (!dataOnly || host::Content::isDataPath(path)) {
      content.addParsed(path, original);
    }
  }
  if (dataOnly) {
    if (errors.empty()) {
      host::checkRenderContent(content, errors);
      host::MusicClip::checkContent(content, errors);
    }
  } else {
    content.finish(errors);
    if (errors.empty()) checkGameContent(content, errors);
  }
  for (const std::string& m : errors.messages())
    FUZZ_CHECK(m.find(':') != std::string::npos && m.find(':') > 0, "a refusal names no file: %s", m.c_str());
  return 0;
}
