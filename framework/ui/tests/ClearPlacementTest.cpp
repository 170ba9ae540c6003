// A chooser beside the editor it serves: placed where it hides neither the editor's line nor its
// buttons, where there is room neither its captions and line numbers, and always whole on the
// screen.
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
     Bounds(730, 690, 75, 27), Bounds(970, 150, kWidth, kHeight)},
    {"room only on the left", Rect(0, 0, 1280, 1024), Bounds(318, 150, 644, 600), Bounds(500, 260, 420, 21),
     Bounds(730, 690, 75, 27), Bounds(0, 150, kWidth, kHeight)},
    {"no room beside, the line high", Rect(0, 0, 1000, 1024), Bounds(100, 100, 800, 700), Bounds(280, 190, 420, 21),
     Bounds(513, 760, 75, 27), Bounds(285, 219, kWidth, kHeight)},
    {"no room beside, the buttons close under the line", Rect(0, 0, 1000, 1024), Bounds(100, 100, 800, 700),
     Bounds(280, 400, 420, 21), Bounds(513, 740, 75, 27), Bounds(285, 62, kWidth, kHeight)},
    {"no place clear", Rect(0, 0, 800, 600), Bounds(0, 0, 800, 600), Bounds(0, 100, 800, 400),
     Bounds(300, 550, 75, 27), Bounds(370, 0, kWidth, kHeight)},
};

bool inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

TEST(ClearPlacementTest, BesideTheEditorElseOverItAwayFromTheLineAndItsButtons) {
  for (const PlacementCase& c : kCases) {
    const TRect placed = placementClearOf(kWidth, kHeight, c.editor, {c.line, c.ok}, {}, c.area);
    EXPECT_EQ(placed, c.expected) << c.name << ": " << placed.Left << "," << placed.Top;
    EXPECT_TRUE(inside(placed, c.area)) << c.name;
  }
}

// The editor's captions and line numbers run down its left side; the line written into is in the
// middle, so the chooser fits neither beside the editor nor over it below the line.
struct CaptionsCase {
  const char* name;
  TRect area, editor, captions;
  TRect expected;
};

const CaptionsCase kCaptionsCases[] = {
    {"over the lines above the current one, clear of the captions", Rect(0, 0, 1280, 1024),
     Bounds(319, 100, 642, 600), Bounds(327, 160, 176, 440), Bounds(531, 22, kWidth, kHeight)},
    {"no room clear of the captions: clear of the line and the buttons still", Rect(0, 0, 1280, 1024),
     Bounds(319, 100, 642, 600), Bounds(327, 160, 400, 440), Bounds(0, 100, kWidth, kHeight)},
};

TEST(ClearPlacementTest, TheCaptionsAndLineNumbersStayInSightWhereThereIsRoom) {
  const TRect line = Bounds(503, 360, 420, 21), ok = Bounds(500, 665, 75, 27);
  for (const CaptionsCase& c : kCaptionsCases) {
    const TRect placed = placementClearOf(kWidth, kHeight, c.editor, {line, ok}, {c.captions}, c.area);
    EXPECT_EQ(placed, c.expected) << c.name << ": " << placed.Left << "," << placed.Top;
  }
}

}  // namespace
