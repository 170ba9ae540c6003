#include "casewindow/panels/NotesPlacement.h"

#include <array>
#include <utility>

#include "framework/ui/ClearPlacement.h"

namespace {

int coveredArea(const TRect& a, const TRect& b) {
  const TRect shared = intersectionOf(a, b);
  return shared.IsEmpty() ? 0 : shared.Width() * shared.Height();
}

}  // namespace

TPoint NotesPlaceBeside(const TRect& Window, const TRect& KeepClear, int NotesWidth, int NotesHeight, int ScreenWidth,
                        int ScreenHeight) {
  const TRect screen = Rect(0, 0, ScreenWidth, ScreenHeight);
  const auto at = [&](int left, int top) { return qn::ui::keptWithin(screen, left, top, NotesWidth, NotesHeight); };
  const std::array<TRect, 4> sides = {{
      at(Window.Right, Window.Top),
      at(Window.Left - NotesWidth, Window.Top),
      at(Window.Left, Window.Bottom),
      at(Window.Left, Window.Top - NotesHeight),
  }};
  // Ranked by whether they hide the buttons, then by how much of the window they cover.
  TRect best = sides[0];
  std::pair<bool, int> leastCovered{true, -1};
  for (const TRect& notes : sides) {
    const std::pair<bool, int> covered{coveredArea(notes, KeepClear) > 0, coveredArea(notes, Window)};
    if (leastCovered.second < 0 || covered < leastCovered) {
      best = notes;
      leastCovered = covered;
    }
  }
  return {best.Left, best.Top};
}
