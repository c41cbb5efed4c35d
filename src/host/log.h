// The game's diagnostic log: plain UTF-8 text lines. Headless runs echo every line to
// standard output; tests read them back.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace host {

class Log {
 public:
  static void write(std::string_view line);
  // The most recent lines, oldest first (at most kKeep of them).
  static const std::deque<std::string>& lines();
  static void clear();
  static void setEcho(bool echo);
  static constexpr size_t kKeep = 4096;
};

}  // namespace host
