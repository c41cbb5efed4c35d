// The content checks of the string tables (content/text/*.json): every key of one
// language's table is in every other's, and every key a template, a scene or the game's
// code names is in the tables. Faults name the file, the line and the key.
#pragma once

#include <string_view>
#include <vector>

#include "host/content.h"

// The keys the game's own code composes texts from (tips boxes, the run's summary).
const std::vector<std::string_view>& codeTextKeys();

void checkStringTables(const host::Content& content, host::ContentErrors& errors);
