/*
 * Picks where a window of a given size goes beside another rectangle. A fixed, ordered list of
 * candidate rectangles is built, each pushed into the area. The list is searched first for one
 * clear of both the must-keep and the rather-keep rectangles, then for one clear of the must-keep
 * ones alone. If neither search finds one, the first candidate is used.
 */
#include "framework/ui/ClearPlacement.h"

#include <algorithm>

namespace qn::ui {

namespace {

// Apart from what it keeps clear of, as windows stand apart on a desktop.
constexpr int kGap = 8;

// A place counts as overlapping when its intersection with any kept rectangle is not empty.
bool overlapsAny(const TRect& place, const std::vector<TRect>& keep) {
  return std::any_of(keep.begin(), keep.end(), [&](const TRect& kept) { return !intersectionOf(place, kept).IsEmpty(); });
}

}  // namespace

TRect keptWithin(const TRect& Area, int Left, int Top, int Width, int Height) {
  // Area 0..100 wide, Width 30, Left 90: min(90, 70) = 70, then max(0, 70) = 70. With Width 120:
  // min(90, -20) = -20 and max(0, -20) = 0, so the left edge stays in the area.
  Left = std::max(Area.Left, std::min(Left, Area.Right - Width));
  Top = std::max(Area.Top, std::min(Top, Area.Bottom - Height));
  return Bounds(Left, Top, Width, Height);
}

TRect placementClearOf(int Width, int Height, const TRect& Beside, const std::vector<TRect>& Keep,
                       const std::vector<TRect>& Rather, const TRect& Area) {
  // With Keep empty, the tries below and above are measured from Beside itself.
  const TRect first = Keep.empty() ? Beside : Keep.front();
  std::vector<TRect> tries{
      keptWithin(Area, Beside.Right + kGap, Beside.Top, Width, Height),
      keptWithin(Area, Beside.Left - kGap - Width, Beside.Top, Width, Height),
  };
  // Below first, then above; in each row centred, then right-aligned, then left-aligned. Six tries
  // after the two side ones, eight in all.
  for (const int top : {first.Bottom + kGap, first.Top - kGap - Height})
    for (const int left : {Beside.Left + (Beside.Width() - Width) / 2, Beside.Right - Width, Beside.Left})
      tries.push_back(keptWithin(Area, left, top, Width, Height));
  // The pointer points into tries, which lives until the function returns.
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
