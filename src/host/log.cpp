/*
 * Keeps recent log lines in memory and, with echo on, copies each to standard output; the class
 * reset empties the store and turns echo off.
 */
#include "host/log.h"

#include <cstdio>

#include "host/class_state.h"

namespace host {
GK_CLASS_RESET([] {
  Log::clear();
  Log::setEcho(false);
});

namespace {
std::deque<std::string>& store() {
  // Built on first use, so writing needs no particular initialisation order.
  static std::deque<std::string> lines;
  return lines;
}
bool echo = false;
}  // namespace

void Log::write(std::string_view line) {
  auto& s = store();
  s.emplace_back(line);
  if (s.size() > kKeep) s.pop_front();
  if (echo) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
}
const std::deque<std::string>& Log::lines() { return store(); }
void Log::clear() { store().clear(); }
void Log::setEcho(bool e) { echo = e; }

}  // namespace host
