// The display settings read from content ("config/display.json"):
//
//   {"font": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}
//
// font: the TrueType file (or collection; its first face is used) every text is drawn
// with; it must cover Chinese. An absolute path, or one relative to the content folder.
// Every key is optional; a missing one keeps its default.
#pragma once

#include <string>

namespace host {

class Content;
class ContentErrors;
class Json;

struct DisplayConfig {
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr const char* kFile = "config/display.json";

  std::string font = kDefaultFont;
};

// Reads a display config; faults go to errors as "file:line: field: message" and leave
// `out` untouched. Returns whether the file was sound.
bool loadDisplayConfig(const Json& json, const std::string& file, DisplayConfig& out, ContentErrors& errors);

// The content's display config, the font path resolved. A fault is logged as
// "display: file:line: field: message" and gives the defaults; no content, or no file,
// gives the defaults too.
DisplayConfig displayConfigOf(const Content* content);

}  // namespace host
