// Named calls of UI content, "Top/Path:Operation": the path's first name is a top-level
// object of the World, the rest a path below it; the operation runs on the first component
// of that object that has it. Buttons, toggles, sliders and drop-downs run them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

class World;

// Runs every call in order; a missing object or operation is a log line naming `who`.
void runUiCalls(World& world, const std::vector<std::string>& calls, std::string_view who);
// The form of a list of calls: the first malformed entry, or "".
std::string uiCallsFault(const std::vector<std::string>& calls);
inline constexpr const char* kCallsForm = "each \"Object/Path:Operation\"";

}  // namespace host
