#include "casewindow/panels/NotesPlacement.h"

#include <algorithm>
#include <array>

namespace {

int coveredArea(const TRect& a, const TRect& b) {
  const TRect shared = intersectionOf(a, b);
  return shared.IsEmpty() ? 0 : shared.Width() * shared.Height();
}

}  // namespace

TPoint NotesPlaceBeside(const TRect& Window, int NotesWidth, int NotesHeight, int ScreenWidth, int ScreenHeight) {
  const auto onScreen = [](int at, int length, int room) { return std::max(0, std::min(at, room - length)); };
  const int alongTop = onScreen(Window.Top, NotesHeight, ScreenHeight);
  const int alongLeft = onScreen(Window.Left, NotesWidth, ScreenWidth);
  const std::array<TPoint, 4> sides = {{
      {onScreen(Window.Right, NotesWidth, ScreenWidth), alongTop},
      {onScreen(Window.Left - NotesWidth, NotesWidth, ScreenWidth), alongTop},
      {alongLeft, onScreen(Window.Bottom, NotesHeight, ScreenHeight)},
      {alongLeft, onScreen(Window.Top - NotesHeight, NotesHeight, ScreenHeight)},
  }};
  TPoint best = sides[0];
  int leastCovered = -1;
  for (const TPoint& side : sides) {
    const int covered = coveredArea(Bounds(side.X, side.Y, NotesWidth, NotesHeight), Window);
    if (leastCovered < 0 || covered < leastCovered) {
      best = side;
      leastCovered = covered;
    }
  }
  return best;
}
