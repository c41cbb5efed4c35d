/*
 * Pure decisions on sizes in pixels: the caller passes in what the display offers and gets back a
 * row, a plan or a size to apply.
 */
#include "host/screen_modes.h"

#include <algorithm>
#include <cstdlib>

namespace host {

int nearestShowableRow(const std::vector<PixelSize>& rows, int preferred,
                       const std::function<bool(PixelSize)>& canShow) {
  const int n = int(rows.size());
  if (n == 0) return -1;
  preferred = std::clamp(preferred, 0, n - 1);
  int best = -1;
  for (int i = 0; i < n; ++i) {
    if (!canShow(rows[size_t(i)])) continue;
    if (best < 0) {
      best = i;
      continue;
    }
    const int d = std::abs(i - preferred), bd = std::abs(best - preferred);
    const long long area = 1LL * rows[size_t(i)].width * rows[size_t(i)].height;
    const long long bestArea = 1LL * rows[size_t(best)].width * rows[size_t(best)].height;
    // With preferred 2 and only rows 1 and 3 showable, both are one step away and the smaller area
    // wins; on equal areas the earlier row stays.
    if (d < bd || (d == bd && area < bestArea)) best = i;
  }
  return best;
}

FullScreenPlan planFullScreen(std::optional<PixelSize> closest, PixelSize desktop) {
  if (!closest || *closest == desktop) return {true, desktop};
  return {false, *closest};
}

WindowFit fitWindowed(PixelSize request, PixelSize usable, PixelSize frame, PixelSize smallest) {
  const int roomW = usable.width - frame.width, roomH = usable.height - frame.height;
  // Room of 1364 x 696 gives k = min(85, 77) = 77, so 1232 x 693. Negative room gives k = 0, and
  // then `smallest` is used whole, even if it exceeds the room.
  if (request.width <= roomW && request.height <= roomH) return {request, false};
  // 16:9 in steps of 16 x 9 pixels, so that the ratio is exact.
  const int k = std::max(0, std::min(roomW / 16, roomH / 9));
  PixelSize s{16 * k, 9 * k};
  if (s.width < smallest.width || s.height < smallest.height) s = smallest;
  return {s, true};
}

std::string sizeText(PixelSize s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

}  // namespace host
