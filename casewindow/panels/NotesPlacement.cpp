#include "casewindow/panels/NotesPlacement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

int coveredArea(const TRect& a, const TRect& b) {
  const TRect shared = intersectionOf(a, b);
  return shared.IsEmpty() ? 0 : shared.Width() * shared.Height();
}

}  // namespace

TPoint NotesPlaceBeside(const TRect& Window, const TRect& KeepClear, int NotesWidth, int NotesHeight, int ScreenWidth,
                        int ScreenHeight) {
  const auto onScreen = [](int at, int length, int room) { return std::max(0, std::min(at, room - length)); };
  const int alongTop = onScreen(Window.Top, NotesHeight, ScreenHeight);
  const int alongLeft = onScreen(Window.Left, NotesWidth, ScreenWidth);
  const std::array<TPoint, 4> sides = {{
      {onScreen(Window.Right, NotesWidth, ScreenWidth), alongTop},
      {onScreen(Window.Left - NotesWidth, NotesWidth, ScreenWidth), alongTop},
      {alongLeft, onScreen(Window.Bottom, NotesHeight, ScreenHeight)},
      {alongLeft, onScreen(Window.Top - NotesHeight, NotesHeight, ScreenHeight)},
  }};
  // Ranked by whether they hide the buttons, then by how much of the window they cover.
  TPoint best = sides[0];
  std::pair<bool, int> leastCovered{true, -1};
  for (const TPoint& side : sides) {
    const TRect notes = Bounds(side.X, side.Y, NotesWidth, NotesHeight);
    const std::pair<bool, int> covered{coveredArea(notes, KeepClear) > 0, coveredArea(notes, Window)};
    if (leastCovered.second < 0 || covered < leastCovered) {
      best = side;
      leastCovered = covered;
    }
  }
  return best;
}
