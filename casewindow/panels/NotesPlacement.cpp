#include "casewindow/panels/NotesPlacement.h"


#include "framework/ui/ClearPlacement.h"

namespace {

int coveredArea(const TRect& a, const TRect& b) {
  const TRect shared = intersectionOf(a, b);
  return shared.IsEmpty() ? 0 : shared.Width() * shared.Height();
}

}  // namespace

TPoint NotesPlaceBeside(const TRect& Window, const std::vector<TRect>& KeepClear, int NotesWidth, int NotesHeight,
                        int ScreenWidth, int ScreenHeight) {
  const TRect screen = Rect(0, 0, ScreenWidth, ScreenHeight);
  const auto at = [&](int left, int top) { return qn::ui::keptWithin(screen, left, top, NotesWidth, NotesHeight); };
  // Level with the window first, in the order of the sides; then slid along each side to the
  // screen's ends, where the notes leave more of a window that stands in the middle.
  std::vector<TRect> places = {at(Window.Right, Window.Top), at(Window.Left - NotesWidth, Window.Top),
                               at(Window.Left, Window.Bottom), at(Window.Left, Window.Top - NotesHeight)};
  for (const int top : {0, ScreenHeight - NotesHeight}) {
    places.push_back(at(Window.Right, top));
    places.push_back(at(Window.Left - NotesWidth, top));
  }
  for (const int left : {0, ScreenWidth - NotesWidth}) {
    places.push_back(at(left, Window.Bottom));
    places.push_back(at(left, Window.Top - NotesHeight));
  }
  // Ranked by the parts to keep clear they hide, the first part before the next, then by how much
  // of the window they cover.
  TRect best = places.front();
  std::vector<int> leastCovered;
  for (const TRect& notes : places) {
    std::vector<int> covered;
    for (const TRect& part : KeepClear) covered.push_back(coveredArea(notes, part) > 0 ? 1 : 0);
    covered.push_back(coveredArea(notes, Window));
    if (leastCovered.empty() || covered < leastCovered) {
      best = notes;
      leastCovered = covered;
    }
  }
  return {best.Left, best.Top};
}
