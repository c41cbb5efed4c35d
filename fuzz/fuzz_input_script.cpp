// The input-script reader: any text is read or refused with "file:line: message"; what is
// read is applied frame by frame, touches through the touch handling, without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "host/input.h"
#include "host/touch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  host::InputScript script;
  std::string error;
  if (!script.parse(text, "fuzz.txt", error)) {
    FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0, "a refusal names the file: %s", error.c_str());
    return 0;
  }
  host::Input input;
  host::TouchInput touches;
  uint64_t previous = 0;
  for (const host::InputEvent& e : script.events()) {
    FUZZ_CHECK(e.frame >= previous, "events out of frame order: %llu after %llu", (unsigned long long)e.frame,
               (unsigned long long)previous);
    if (e.frame == previous) continue;  // applied with the first event of its frame
    previous = e.frame;
    const double now = double(e.frame) / 60.0;
    script.apply(e.frame, input, [&](const host::InputEvent& t) {
      const host::Vec2 at{t.at.x * 1280.f, t.at.y * 720.f};
      if (t.touch == host::InputEvent::TouchPhase::Down) touches.down(t.finger, at, now, input);
      else if (t.touch == host::InputEvent::TouchPhase::Up) touches.up(t.finger, at, input);
      else touches.move(t.finger, at, input);
    });
    input.endFrame();
  }
  return 0;
}
