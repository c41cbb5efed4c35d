/*
 * Checks and runs lists of named calls. uiCallsFault() is the field check and looks only at the
 * form, while runUiCalls() finds the objects by name at each run, so an entry that leads nowhere
 * is skipped and the rest still run.
 */
#include "host/ui/ui_calls.h"

#include "host/content.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/world.h"

namespace host {

void runUiCalls(World& world, const std::vector<std::string>& calls, std::string_view who) {
  // Copied: a call may destroy the caller and its list with it.
  for (const std::string& c : std::vector<std::string>(calls)) {
    const size_t colon = c.rfind(':');
    if (colon == std::string::npos) continue;
    const std::string_view path(c.data(), colon);
    // With no slash the whole path is the top-level name: "Menu:Close" runs Close on Menu itself.
    const size_t slash = path.find('/');
    SceneObject* root = world.findByName(path.substr(0, slash));
    SceneObject* t = root && slash != std::string_view::npos ? root->findPath(path.substr(slash + 1)) : root;
    if (!t) {
      Log::write("ui: " + std::string(who) + ": no object \"" + std::string(path) + "\"");
      continue;
    }
    callOnObject(*t, std::string_view(c).substr(colon + 1), who);
  }
}

std::string uiCallsFault(const std::vector<std::string>& calls) {
  for (const std::string& c : calls) {
    const size_t colon = c.rfind(':');
    // ":Open" and "Menu:" fail here, as does text with no colon.
    if (colon == std::string::npos || colon == 0 || colon + 1 == c.size())
      return "expected \"Object/Path:Operation\", got \"" + c + "\"";
  }
  return "";
}

}  // namespace host
