#include "framework/ui/ClearPlacement.h"

#include <algorithm>

namespace qn::ui {

namespace {

// Apart from what it keeps clear of, as windows stand apart on a desktop.
constexpr int kGap = 4;

TRect within(const TRect& area, int left, int top, int width, int height) {
  left = std::max(area.Left, std::min(left, area.Right - width));
  top = std::max(area.Top, std::min(top, area.Bottom - height));
  return Bounds(left, top, width, height);
}

bool overlapsAny(const TRect& place, const std::vector<TRect>& keep) {
  return std::any_of(keep.begin(), keep.end(), [&](const TRect& kept) { return !intersectionOf(place, kept).IsEmpty(); });
}

}  // namespace

TRect placementClearOf(int Width, int Height, const TRect& Beside, const std::vector<TRect>& Keep, const TRect& Area) {
  const TRect first = Keep.empty() ? Beside : Keep.front();
  const int centred = Beside.Left + (Beside.Width() - Width) / 2;
  const std::vector<TRect> tries{
      within(Area, Beside.Right + kGap, Beside.Top, Width, Height),
      within(Area, Beside.Left - kGap - Width, Beside.Top, Width, Height),
      within(Area, centred, first.Bottom + kGap, Width, Height),
      within(Area, centred, first.Top - kGap - Height, Width, Height),
  };
  for (const TRect& place : tries)
    if (!overlapsAny(place, Keep)) return place;
  return tries.front();
}

}  // namespace qn::ui
