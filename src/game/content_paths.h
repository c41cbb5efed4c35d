#pragma once

#include <string>

// The content folder: --content, else $GRIDKEEP_CONTENT, else content/ beside the program
// or one folder up, else the source tree's content/ this program was built from.
std::string findContentDir(const std::string& fromCommandLine, const char* argv0);
