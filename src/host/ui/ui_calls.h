// Named calls of UI content, "Top/Path:Operation": the path's first name is a top-level
// object of the World, the rest a path below it; the operation runs on the first component
// of that object that has it. Buttons, toggles, sliders and drop-downs run them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

class FieldErrors;
class World;

// Runs every call in order; a missing object or operation is a log line naming `who`.
void runUiCalls(World& world, const std::vector<std::string>& calls, std::string_view who);
// Reports the first malformed entry of the field.
void checkUiCalls(FieldErrors& e, const char* field, const std::vector<std::string>& calls);

}  // namespace host
