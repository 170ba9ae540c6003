// The notes window comes up beside the main window on the first side with room for it whole, and
// where no side has the room, where it covers the least of the window without hiding its buttons,
// always on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casewindow/panels/NotesPlacement.h"

namespace {

struct PlacementCase {
  const char* what;
  TRect window;
  std::vector<TRect> keepClear;  // the window's buttons, the matter's key
  int screenWidth, screenHeight;
  TPoint expected;
};

class NotesPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(NotesPlacementTest, TheNotesComeUpBesideTheWindowOnTheScreen) {
  const PlacementCase& c = GetParam();
  constexpr int kWidth = 566, kHeight = 380;
  const TPoint at = NotesPlaceBeside(c.window, c.keepClear, kWidth, kHeight, c.screenWidth, c.screenHeight);
  EXPECT_EQ(at, c.expected);
  EXPECT_GE(at.X, 0);
  EXPECT_GE(at.Y, 0);
  EXPECT_LE(at.X + kWidth, c.screenWidth);
  EXPECT_LE(at.Y + kHeight, c.screenHeight);
  for (const TRect& part : c.keepClear)
    EXPECT_TRUE(intersectionOf(Bounds(at.X, at.Y, kWidth, kHeight), part).IsEmpty()) << "hidden: " << part.Left << "," << part.Top;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NotesPlacementTest,
    ::testing::Values(
        // Room on the right: there, level with the window.
        PlacementCase{"right", Bounds(100, 200, 748, 495), {}, 1600, 1200, {848, 200}},
        // The window against the right edge: on its left.
        PlacementCase{"left", Bounds(852, 200, 748, 495), {}, 1600, 1200, {286, 200}},
        // A narrow screen with room below: under the window, from its left edge.
        PlacementCase{"below", Bounds(100, 10, 748, 495), {}, 1024, 900, {100, 505}},
        // Room only above.
        PlacementCase{"above", Bounds(100, 400, 748, 495), {}, 1024, 900, {100, 20}},
        // The window centred on 1280 by 1024: no side has the room; the notes cover the least of it
        // slid to a corner of the screen, its lower right 300 columns by 99 rows (against the notes'
        // whole width under it, or 132 rows above it).
        PlacementCase{"least covered", Bounds(266, 248, 748, 495), {}, 1280, 1024, {714, 644}},
        // The same window with its buttons along its bottom right and the matter's key at its top
        // left: the lower left corner leaves both in view (level with the window, the strip below
        // would cover the buttons, the strip above the key).
        PlacementCase{"clear of the buttons and the key", Bounds(266, 248, 748, 495),
                      {Bounds(658, 690, 368, 38), Bounds(330, 290, 160, 21)}, 1280, 1024, {0, 644}},
        // Taller than the room above the window and under it: kept on the screen.
        PlacementCase{"kept on the screen", Bounds(0, 0, 1024, 768), {}, 1024, 768, {458, 0}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
