// Class-wide state put back in one call. Each class with class-wide statics registers the
// function that gives them their program-start values, in its .cpp beside their definitions:
//
//   GK_CLASS_RESET([] { CoinUI::CurrentCoinNumber = 0; });
//
// host::resetClassState() runs every registered function (tests call it between cases), so
// a new static is reset as soon as its class registers it, with no list to keep elsewhere.
#pragma once

#include <cstddef>

namespace host {

class ClassState {
 public:
  using Reset = void (*)();
  // Registers `reset`; meant for a namespace-scope object, built before main runs.
  explicit ClassState(Reset reset);
  ClassState(const ClassState&) = delete;
  ClassState& operator=(const ClassState&) = delete;

  // How many resets are registered.
  static std::size_t count();
};

// Runs every registered reset, then empties the log, so that a reset that writes a line
// leaves none behind.
void resetClassState();

}  // namespace host

#define GK_CLASS_RESET_JOIN2(a, b) a##b
#define GK_CLASS_RESET_JOIN(a, b) GK_CLASS_RESET_JOIN2(a, b)
#define GK_CLASS_RESET(fn) \
  static const ::host::ClassState GK_CLASS_RESET_JOIN(gkClassReset, __LINE__) { fn }
