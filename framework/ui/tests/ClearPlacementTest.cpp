// A chooser beside the editor it serves: placed where it hides neither the editor's line nor its
// buttons, and always whole on the screen.
#include <gtest/gtest.h>

#include "framework/ui/ClearPlacement.h"

namespace {

using qn::ui::placementClearOf;

constexpr int kWidth = 430, kHeight = 330;

struct PlacementCase {
  const char* name;
  TRect area, editor, line, ok;
  TRect expected;
};

const PlacementCase kCases[] = {
    {"room on the right", Rect(0, 0, 1600, 1024), Bounds(318, 150, 644, 600), Bounds(500, 260, 420, 21),
     Bounds(730, 690, 75, 27), Bounds(966, 150, kWidth, kHeight)},
    {"room only on the left", Rect(0, 0, 1280, 1024), Bounds(318, 150, 644, 600), Bounds(500, 260, 420, 21),
     Bounds(730, 690, 75, 27), Bounds(0, 150, kWidth, kHeight)},
    {"no room beside, the line high", Rect(0, 0, 1000, 1024), Bounds(100, 100, 800, 700), Bounds(280, 190, 420, 21),
     Bounds(513, 760, 75, 27), Bounds(285, 215, kWidth, kHeight)},
    {"no room beside, the buttons close under the line", Rect(0, 0, 1000, 1024), Bounds(100, 100, 800, 700),
     Bounds(280, 400, 420, 21), Bounds(513, 740, 75, 27), Bounds(285, 66, kWidth, kHeight)},
    {"no place clear", Rect(0, 0, 800, 600), Bounds(0, 0, 800, 600), Bounds(0, 100, 800, 400),
     Bounds(300, 550, 75, 27), Bounds(370, 0, kWidth, kHeight)},
};

bool inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

TEST(ClearPlacementTest, BesideTheEditorElseOverItAwayFromTheLineAndItsButtons) {
  for (const PlacementCase& c : kCases) {
    const TRect placed = placementClearOf(kWidth, kHeight, c.editor, {c.line, c.ok}, c.area);
    EXPECT_EQ(placed, c.expected) << c.name << ": " << placed.Left << "," << placed.Top;
    EXPECT_TRUE(inside(placed, c.area)) << c.name;
  }
}

}  // namespace
