#include "host/class_state.h"

#include <vector>

#include "host/log.h"

namespace host {

namespace {
// Built on first use: registrations run during static initialisation, in any order.
std::vector<ClassState::Reset>& resets() {
  static std::vector<ClassState::Reset> list;
  return list;
}
}  // namespace

ClassState::ClassState(Reset reset) { resets().push_back(reset); }

std::size_t ClassState::count() { return resets().size(); }

void resetClassState() {
  for (ClassState::Reset reset : resets()) reset();
  Log::clear();
}

}  // namespace host
