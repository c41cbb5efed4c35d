/*
 * Turns the argument list into Options in one pass, then checks the options that depend on each
 * other. The first fault ends the parse with a message in error, and the options read before it
 * stay set.
 */
#include "host/command_line.h"

#include <charconv>

namespace host {

namespace {
template <class T>
bool number(const std::string& s, T& out) {
  // from_chars reports success for "12x" too and stops at the x, so the end pointer is compared to
  // accept whole arguments only.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
}  // namespace

const char* usageText() {
  return "usage: gridkeep [--scene N] [--seed S] [--arena] [--headless] [--frames F] [--input FILE]\n"
         "                [--dump-state FILE] [--screenshot FILE] [--content DIR] [--check-content]\n"
         "                [--frame-stats] [--all-rooms-live] [--soak-stats N] [--field-docs]\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      // A next argument starting with "--" counts as a missing value, so "--input --headless" is
      // reported. One dash is let through: "--scene -1" reaches the range check and gets that
      // message.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = a + ": needs a value";
        return false;
      }
      // Moves i on to the value, so that the loop does not read it as an option of its own.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--arena") {
      o.arena = true;
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--all-rooms-live") {
      o.allRoomsLive = true;
    } else if (a == "--check-content") {
      o.checkContent = true;
    } else if (a == "--field-docs") {
      o.fieldDocs = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(v)) return false;
      if (!number(v, o.scene) || o.scene < 0) return error = "--scene: expected a build index of 0 or more, got \"" + v + "\"", false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      // Parsed as unsigned, so from_chars refuses a minus sign; the optional in Options stays
      // empty unless the option is given.
      uint64_t s = 0;
      if (!number(v, s)) return error = "--seed: expected a whole number of 0 or more, got \"" + v + "\"", false;
      o.seed = s;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      uint64_t f = 0;
      if (!number(v, f) || f == 0) return error = "--frames: expected a frame count of 1 or more, got \"" + v + "\"", false;
      o.frames = f;
    } else if (a == "--soak-stats") {
      if (!value(v)) return false;
      uint64_t n = 0;
      if (!number(v, n) || n == 0) return error = "--soak-stats: expected a frame count of 1 or more, got \"" + v + "\"", false;
      o.soakStats = n;
    } else if (a == "--input") {
      if (!value(o.inputFile)) return false;
    } else if (a == "--dump-state") {
      if (!value(o.dumpState)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--content") {
      if (!value(o.contentDir)) return false;
    } else {
      error = a.empty() ? std::string("\"\": an empty argument") : a + ": unknown argument";
      return false;
    }
  }
  // A headless run draws nothing, so there is no picture to write.
  if (o.headless && !o.screenshot.empty())
    return error = "--screenshot: a headless run draws no picture; leave out --headless to take one", false;
  // Checked after the loop because --headless may come later than --soak-stats.
  if (o.soakStats && !o.headless) return error = "--soak-stats: works in headless runs only (add --headless)", false;
  return true;
}

}  // namespace host
