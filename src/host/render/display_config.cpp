/*
 * Parses into a local config that reaches the caller only if no key was at fault. displayConfigOf
 * begins with the defaults, so a failed read leaves them in place. Path resolution comes last and
 * applies to whichever font was settled on.
 */
#include "host/render/display_config.h"

#include "host/content.h"
#include "host/json.h"
#include "host/log.h"

namespace host {

bool loadDisplayConfig(const Json& json, const std::string& file, DisplayConfig& out, ContentErrors& errors) {
  if (!json.isObject()) {
    errors.add(file, json.line(), "", "expected an object with \"font\"");
    return false;
  }
  DisplayConfig c;
  bool ok = true;
  // The loop goes on after a fault, so one read reports every bad key.
  for (const auto& [key, value] : json.members()) {
    if (key == "font") {
      if (!value.isString() || value.asString().empty()) {
        errors.add(file, value.line(), key, "expected the path of a font file");
        ok = false;
      } else {
        c.font = value.asString();
      }
    } else {
      errors.add(file, value.keyLine(), key, "unknown key (expected font)");
      ok = false;
    }
  }
  if (ok) out = std::move(c);
  return ok;
}

DisplayConfig displayConfigOf(const Content* content) {
  DisplayConfig config;
  if (!content) return config;
  if (const Json* j = content->data(DisplayConfig::kFile)) {
    ContentErrors errors;
    if (!loadDisplayConfig(*j, DisplayConfig::kFile, config, errors)) {
      for (const std::string& m : errors.messages()) Log::write("display: " + m);
      Log::write(std::string("display: using the default font ") + DisplayConfig::kDefaultFont);
    }
  }
  // Root "/data/game" and font "fonts/a.ttf" give "/data/game/fonts/a.ttf". Absolute paths, the
  // default among them, stay as they are, and so does a relative path when the root is empty.
  if (!config.font.empty() && config.font.front() != '/' && !content->root().empty())
    config.font = content->root() + "/" + config.font;
  return config;
}

}  // namespace host
