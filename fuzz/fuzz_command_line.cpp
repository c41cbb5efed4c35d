// The command line: arguments are the input's NUL-separated parts. Any of them parse or
// are refused with a message naming the argument; what parses is within its range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += char(data[i]);
  }
  if (args.back().empty()) args.pop_back();
  host::Options o;
  std::string error;
  if (!host::parseOptions(args, o, error)) {
    FUZZ_CHECK(!error.empty(), "a refusal without a message");
    bool named = false;
    for (const std::string& a : args)
      named = named || error.find(a.empty() ? std::string("\"\"") : a) != std::string::npos;
    FUZZ_CHECK(named, "the refusal names no argument: %s", error.c_str());
    return 0;
  }
  FUZZ_CHECK(o.scene >= 0, "--scene %d", o.scene);
  FUZZ_CHECK(!o.frames || *o.frames > 0, "--frames 0");
  FUZZ_CHECK(!o.soakStats || (*o.soakStats > 0 && o.headless), "--soak-stats");
  return 0;
}
