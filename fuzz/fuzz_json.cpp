// The JSON reader: any bytes give a tree or a JsonError with a line, never a crash; a tree
// written back by JsonWriter reads again as the same tree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "host/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  host::Json j;
  try {
    j = host::parseJson(text);
  } catch (const host::JsonError& e) {
    FUZZ_CHECK(e.line >= 1, "a refusal names line %d: %s", e.line, e.what());
    return 0;
  }
  std::string out;
  host::JsonWriter w(out);
  fuzz::writeJson(j, w);
  host::Json again;
  try {
    again = host::parseJson(out);
  } catch (const host::JsonError& e) {
    FUZZ_CHECK(false, "the writer wrote what the reader refuses (line %d: %s):\n%s", e.line, e.what(), out.c_str());
  }
  FUZZ_CHECK(fuzz::sameJson(j, again), "the tree changed on the way through the writer:\n%s", out.c_str());
  return 0;
}
