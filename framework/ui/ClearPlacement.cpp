#include "framework/ui/ClearPlacement.h"

#include <algorithm>

namespace qn::ui {

namespace {

// Apart from what it keeps clear of, as windows stand apart on a desktop.
constexpr int kGap = 8;

TRect within(const TRect& area, int left, int top, int width, int height) {
  left = std::max(area.Left, std::min(left, area.Right - width));
  top = std::max(area.Top, std::min(top, area.Bottom - height));
  return Bounds(left, top, width, height);
}

bool overlapsAny(const TRect& place, const std::vector<TRect>& keep) {
  return std::any_of(keep.begin(), keep.end(), [&](const TRect& kept) { return !intersectionOf(place, kept).IsEmpty(); });
}

}  // namespace

TRect placementClearOf(int Width, int Height, const TRect& Beside, const std::vector<TRect>& Keep,
                       const std::vector<TRect>& Rather, const TRect& Area) {
  const TRect first = Keep.empty() ? Beside : Keep.front();
  std::vector<TRect> tries{
      within(Area, Beside.Right + kGap, Beside.Top, Width, Height),
      within(Area, Beside.Left - kGap - Width, Beside.Top, Width, Height),
  };
  for (const int top : {first.Bottom + kGap, first.Top - kGap - Height})
    for (const int left : {Beside.Left + (Beside.Width() - Width) / 2, Beside.Right - Width, Beside.Left})
      tries.push_back(within(Area, left, top, Width, Height));
  const auto firstClearOf = [&](const std::vector<TRect>& kept) -> const TRect* {
    for (const TRect& place : tries)
      if (!overlapsAny(place, kept)) return &place;
    return nullptr;
  };
  std::vector<TRect> keepAndRather = Keep;
  keepAndRather.insert(keepAndRather.end(), Rather.begin(), Rather.end());
  if (const TRect* place = firstClearOf(keepAndRather)) return *place;
  if (const TRect* place = firstClearOf(Keep)) return *place;
  return tries.front();
}

}  // namespace qn::ui
