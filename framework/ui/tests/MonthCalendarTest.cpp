/*
 * Tests month-calendar geometry and behaviour. MonthCalendarLayout is checked alone with fixed
 * cell sizes and a text width of 6 pixels per character, so every hit-test point can be worked out
 * by hand. MonthCalendarView is then checked as a shown Qt window through clicks and keys. Those
 * tests cover month stepping, range selection and its limits, the date range, day states asked for
 * each shown month, and the first day of the week. They also cover how the font drives the minimum
 * size, and subclass hooks that take a press or a key before the control.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <utility>
#include <vector>

#include "framework/base/DateTime.h"
#include "framework/ui/controls/MonthCalendarLayout.h"
#include "framework/ui/controls/MonthCalendarView.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace {

using qn::ui::CalendarHit;
using qn::ui::CalendarPart;
using qn::ui::MonthCalendarLayout;

// Cells of 20 x 15 pixels and text of 6 pixels a character make the geometry easy to follow:
// a month is 148 wide (7 cells and 4 on each side); its title runs from y 1 to 23 with the
// previous button at x 5..21 and the next button at x 127..143; "January 1981" is 72 wide and
// centred, so the month name spans x 38..80 and the year x 86..110; the day names take y 23..38
// and the week rows start at y 40, one cell each; the today line starts at y 134.
qn::ui::CalendarLayoutSettings fixedCells() {
  // Only the cell size and the text measure are fixed; the other settings keep their defaults,
  // which these tests show as Sunday first and no week numbers.
  qn::ui::CalendarLayoutSettings settings;
  settings.cellWidth = 20;
  settings.cellHeight = 15;
  // A text width independent of fonts: "January 1981", 12 characters, measures 72.
  settings.textWidth = [](const AnsiString& text) { return static_cast<int>(text.size()) * 6; };
  return settings;
}

// Centre of a day cell in the first shown month: a 4-pixel margin, 20 pixels per column, week rows
// from y 40 at 15 pixels each, plus half a cell. Row 0, column 4 gives 94, 47.
TPoint cellPoint(int row, int column) { return Point(4 + column * 20 + 10, 40 + row * 15 + 7); }

// One hit-test probe: a label for the failure message, the point, and the hit expected there.
struct HitCase {
  const char* name;
  TPoint point;
  CalendarHit expected;
};

TEST(MonthCalendarLayout, HitTestFindsEachPartOfAShownMonth) {
  // 1 January 1981 was a Thursday: with Sunday first, the first row starts on 28 December 1980.
  MonthCalendarLayout layout(fixedCells(), 148, 160, 1981, 1);
  ASSERT_EQ(layout.monthCount(), 1);
  // A hit holds the part, the year and month, the day (0 where no day is hit) and the shown
  // month's index, -1 outside every month. Days count from 28 December: row 4, column 6 is 34 days
  // on, 31 January; row 5, column 6 is 41 days on, 7 February.
  const HitCase cases[] = {
      {"title month", Point(50, 10), {CalendarPart::titleMonth, 1981, 1, 0, 0}},
      {"title year", Point(95, 10), {CalendarPart::titleYear, 1981, 1, 0, 0}},
      {"title between", Point(30, 10), {CalendarPart::nothing, 1981, 1, 0, 0}},
      {"previous", Point(10, 10), {CalendarPart::previousButton, 1981, 1, 0, 0}},
      {"next", Point(135, 10), {CalendarPart::nextButton, 1981, 1, 0, 0}},
      {"a day", cellPoint(0, 4), {CalendarPart::day, 1981, 1, 1, 0}},
      {"a later day", cellPoint(4, 6), {CalendarPart::day, 1981, 1, 31, 0}},
      {"trailing day before", cellPoint(0, 3), {CalendarPart::day, 1980, 12, 31, 0}},
      {"first trailing day", cellPoint(0, 0), {CalendarPart::day, 1980, 12, 28, 0}},
      {"trailing day after", cellPoint(5, 6), {CalendarPart::day, 1981, 2, 7, 0}},
      {"day names", Point(50, 30), {CalendarPart::nothing, 1981, 1, 0, 0}},
      {"outside", Point(300, 10), {CalendarPart::nothing, 0, 0, 0, -1}},
  };
  for (const HitCase& c : cases) EXPECT_EQ(layout.hitTest(c.point), c.expected) << c.name;
  // y 140 lies below the last week row, on the today line that starts at 134.
  EXPECT_EQ(layout.hitTest(Point(20, 140)).part, CalendarPart::today);
}

TEST(MonthCalendarLayout, MiddleMonthsShowNoTrailingDays) {
  // March and April 1981 side by side (1 March a Sunday, 1 April a Wednesday): March's days after
  // the 31st and April's before the 1st stay blank; April, the last month, shows May's first days.
  MonthCalendarLayout layout(fixedCells(), 296, 160, 1981, 3);
  ASSERT_EQ(layout.monthCount(), 2);
  // April's cells start 148 pixels to the right, one month's width.
  auto aprilPoint = [](int row, int column) { return Point(148 + 4 + column * 20 + 10, 40 + row * 15 + 7); };
  // With 1 March in row 0, column 0, row 4, column 2 is day 1 + 28 + 2 = 31. The next cell stays
  // blank. April is blank before Wednesday the 1st, and its row 5, column 6 is 38 days after the
  // 1st, 9 May.
  EXPECT_EQ(layout.hitTest(cellPoint(4, 2)), (CalendarHit{CalendarPart::day, 1981, 3, 31, 0}));
  EXPECT_EQ(layout.hitTest(cellPoint(4, 3)), (CalendarHit{CalendarPart::nothing, 1981, 3, 0, 0}));
  EXPECT_EQ(layout.hitTest(aprilPoint(0, 2)), (CalendarHit{CalendarPart::nothing, 1981, 4, 0, 1}));
  EXPECT_EQ(layout.hitTest(aprilPoint(0, 3)), (CalendarHit{CalendarPart::day, 1981, 4, 1, 1}));
  EXPECT_EQ(layout.hitTest(aprilPoint(5, 6)), (CalendarHit{CalendarPart::day, 1981, 5, 9, 1}));
}

TEST(MonthCalendarLayout, MondayFirstMovesTheFirstColumn) {
  qn::ui::CalendarLayoutSettings settings = fixedCells();
  EXPECT_EQ(MonthCalendarLayout(settings, 148, 160, 2026, 1).hitTest(cellPoint(0, 0)).date(), EncodeDate(2025, 12, 28));
  // 0 makes Monday the first column: the first cell of January 2026 moves from Sunday 28 December
  // to Monday 29 December, and column 3 becomes Thursday 1 January.
  settings.firstDayOfWeek = 0;
  EXPECT_EQ(MonthCalendarLayout(settings, 148, 160, 2026, 1).hitTest(cellPoint(0, 0)).date(), EncodeDate(2025, 12, 29));
  EXPECT_EQ(MonthCalendarLayout(settings, 148, 160, 2026, 1).hitTest(cellPoint(0, 3)).date(), EncodeDate(2026, 1, 1));
}

TEST(MonthCalendarLayout, WeekNumbersWidenTheMonth) {
  qn::ui::CalendarLayoutSettings settings = fixedCells();
  settings.weekNumbers = true;
  // Week numbers add one 20-pixel column: 148 + 20 = 168.
  EXPECT_EQ(MonthCalendarLayout::minimumSize(settings).X, 168);
  // The day grid shifts one cell right, so column 4, at x 4 + 20 + 80 + 10 = 114, still holds
  // Thursday 1 January 1981.
  EXPECT_EQ(MonthCalendarLayout(settings, 168, 160, 1981, 1).hitTest(Point(4 + 20 + 4 * 20 + 10, 47)).day, 1);
}

// Takes every press it is offered when told to, recording what it was offered.
class TRecordingCalendar : public MonthCalendarView {
  QN_CLASS(TRecordingCalendar, MonthCalendarView)
 public:
  using MonthCalendarView::MonthCalendarView;
  bool takePresses = false;
  std::vector<CalendarHit> offered;

 protected:
  // Every offered hit is recorded; returning true takes the press, so the control does nothing
  // more with it.
  bool takePress(const CalendarHit& hit, TMouseButton, TShiftState, TPoint) override {
    offered.push_back(hit);
    return takePresses;
  }
};

class MonthCalendarViewTest : public ::testing::Test {
 protected:
  void SetUp() override { qn::ui::testing::qtApplication(); }

  // Integer centre of a rectangle in the widget's own coordinates.
  static QPoint centreOf(const TRect& r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  // A full left click at the rectangle's centre on the calendar's window.
  static void press(MonthCalendarView& calendar, const TRect& r) {
    QTest::mouseClick(calendar.Window(), Qt::LeftButton, {}, centreOf(r));
  }
};

TEST_F(MonthCalendarViewTest, APressOnADayBeforeTheMinimumReachesTheSubclassFirst) {
  TRecordingCalendar calendar(nullptr);
  // 1 January 1981 is the lowest date; with Sunday first, the first row begins in December 1980.
  calendar.setRange(EncodeDate(1981, 1, 1), 0);
  calendar.setDate(EncodeDate(1981, 1, 15));
  calendar.Window()->show();
  int changes = 0;
  calendar.OnSelectionChange = [&](TObject*) { ++changes; };
  MonthCalendarLayout shown = calendar.layout();
  TDateTime trailing = 0;
  // Row 0, column 3 of month 0 is the trailing 31 December, one day below the lowest date.
  ASSERT_TRUE(shown.dayInCell(0, 0, 3, trailing));
  ASSERT_EQ(trailing, EncodeDate(1980, 12, 31));

  // Taken by the subclass, the press was offered with its full hit, and the selection stayed on
  // the 15th.
  calendar.takePresses = true;
  press(calendar, shown.dayCell(0, 0, 3));
  ASSERT_EQ(calendar.offered.size(), 1u);
  EXPECT_EQ(calendar.offered[0].date(), EncodeDate(1980, 12, 31));
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(1981, 1, 15));

  // Left to the control, a day outside the limits is not chosen either.
  calendar.takePresses = false;
  // Declined by the subclass, the control itself refuses the day below the lowest date: the
  // selection stays and OnSelectionChange never fires.
  press(calendar, shown.dayCell(0, 0, 3));
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(1981, 1, 15));
  EXPECT_EQ(changes, 0);

  int row = 0;
  int column = 0;
  int index = 0;
  // findDay gives the month index, row and column of a shown date; a day within the limits is
  // chosen and reported once.
  ASSERT_TRUE(shown.findDay(EncodeDate(1981, 1, 20), index, row, column));
  press(calendar, shown.dayCell(index, row, column));
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(1981, 1, 20));
  EXPECT_EQ(changes, 1);
}

TEST_F(MonthCalendarViewTest, NextAndPreviousMoveTheShownMonthByTheStep) {
  MonthCalendarView calendar(nullptr);
  calendar.setDate(EncodeDate(2026, 5, 10));
  calendar.Window()->show();
  // The step starts at one month, so next takes May to June; with a step of 3, previous takes June
  // back to March. The selected date stays 10 May throughout.
  press(calendar, calendar.layout().nextButton());
  EXPECT_EQ(std::make_pair(calendar.shownYear(), calendar.shownMonth()), std::make_pair(2026, 6));
  calendar.setMonthStep(3);
  press(calendar, calendar.layout().previousButton());
  EXPECT_EQ(std::make_pair(calendar.shownYear(), calendar.shownMonth()), std::make_pair(2026, 3));
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(2026, 5, 10));
}

TEST_F(MonthCalendarViewTest, ShiftDownExtendsTheRangeBySevenDaysUpToTheMaximum) {
  MonthCalendarView calendar(nullptr);
  calendar.setMultiSelect(true);
  calendar.SetMaxSelectCount(31);
  calendar.setDate(EncodeDate(2026, 1, 1));
  calendar.Window()->show();
  int changes = 0;
  calendar.OnSelectionChange = [&](TObject*) { ++changes; };
  calendar.setDate(EncodeDate(2026, 1, 2));  // changes by code are not told
  calendar.setDate(EncodeDate(2026, 1, 1));
  EXPECT_EQ(changes, 0);
  const TDateTime first = EncodeDate(2026, 1, 1);
  // Each Shift+Down moves the end a week on from 1 January. The fifth would reach +35, but 31 days
  // at most is 1 to 31 January, first + 30, and the sixth press finds nothing to change.
  const std::vector<TDateTime> ends = {first + 7, first + 14, first + 21, first + 28, first + 30, first + 30};
  for (TDateTime end : ends) {
    QTest::keyClick(calendar.Window(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(calendar.selectionStart(), first);
    EXPECT_EQ(calendar.selectionEnd(), end);
  }
  EXPECT_EQ(changes, 5);  // the last press changed nothing
  // A plain Right replaces the range with the single day after its end, 1 February (first + 31).
  QTest::keyClick(calendar.Window(), Qt::Key_Right);
  EXPECT_EQ(calendar.selectionStart(), first + 31);
  EXPECT_EQ(calendar.selectionEnd(), first + 31);
}

TEST_F(MonthCalendarViewTest, AMultiSelectionHoldsAtMostMaxSelectCountDays) {
  MonthCalendarView calendar(nullptr);
  calendar.setMultiSelect(true);
  calendar.SetMaxSelectCount(7);
  // Asking for all of March with a limit of 7 keeps 1 to 7 March.
  calendar.setSelection(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(2026, 3, 1));
  EXPECT_EQ(calendar.selectionEnd(), EncodeDate(2026, 3, 7));
  // By the mouse: a shift-click on the 31st stops the range at the 7th as well.
  calendar.setDate(EncodeDate(2026, 3, 1));
  calendar.Window()->show();
  MonthCalendarLayout shown = calendar.layout();
  int index = 0, row = 0, column = 0;
  ASSERT_TRUE(shown.findDay(EncodeDate(2026, 3, 31), index, row, column));
  // The shift-click extends from 1 March towards the 31st and is cut at the same 7-day limit.
  QTest::mouseClick(calendar.Window(), Qt::LeftButton, Qt::ShiftModifier, centreOf(shown.dayCell(index, row, column)));
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(2026, 3, 1));
  EXPECT_EQ(calendar.selectionEnd(), EncodeDate(2026, 3, 7));
}

TEST_F(MonthCalendarViewTest, AClickOnTheHighestDateSelectsItAndOnTheDayAfterDoesNot) {
  MonthCalendarView calendar(nullptr);
  // The highest selectable date is 15 March.
  calendar.setRange(0, EncodeDate(2026, 3, 15));
  calendar.setDate(EncodeDate(2026, 3, 2));
  calendar.Window()->show();
  MonthCalendarLayout shown = calendar.layout();
  // Pairs of clicked day and expected selection: the highest date itself is chosen, and the day
  // after is refused, so the selection stays on the 15th.
  const std::pair<TDateTime, TDateTime> clicks[] = {
      {EncodeDate(2026, 3, 15), EncodeDate(2026, 3, 15)},
      {EncodeDate(2026, 3, 16), EncodeDate(2026, 3, 15)},
  };
  for (const auto& [day, selected] : clicks) {
    int index = 0, row = 0, column = 0;
    ASSERT_TRUE(shown.findDay(day, index, row, column));
    press(calendar, shown.dayCell(index, row, column));
    EXPECT_EQ(calendar.selectionStart(), selected);
    EXPECT_EQ(calendar.selectionEnd(), selected);
  }
}

TEST_F(MonthCalendarViewTest, KeysStopAtTheLimits) {
  MonthCalendarView calendar(nullptr);
  calendar.setRange(EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 20));
  calendar.setDate(EncodeDate(2026, 1, 16));
  calendar.Window()->show();
  // Down adds a week, 16 + 7 = 23, and stops at the 20th; PageUp from the 20th lands on the lowest
  // date, 1 January.
  QTest::keyClick(calendar.Window(), Qt::Key_Down);
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(2026, 1, 20));
  QTest::keyClick(calendar.Window(), Qt::Key_PageUp);
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(2026, 1, 1));
}

TEST_F(MonthCalendarViewTest, DayStatesAreAskedForTheShownMonthsOnlyAndNeverWhenOff) {
  MonthCalendarView calendar(nullptr);
  std::vector<std::pair<int, int>> asked;
  calendar.OnDayState = [&](int year, int month) {
    asked.emplace_back(year, month);
    // Returns a bit mask over the month's days; bit 13 marks day 14, so only 14 February is bold.
    return month == 2 ? 1u << 13 : 0u;  // 14 February
  };
  calendar.setDate(EncodeDate(2026, 1, 10));
  TPoint one = calendar.minimumSize();
  // Twice the minimum width, so two months show: January and February 2026.
  calendar.SetBounds(0, 0, one.X * 2, one.Y);
  calendar.Window()->show();
  ASSERT_EQ(calendar.shownMonthCount(), 2);
  calendar.setShownMonth(2026, 3);
  calendar.setShownMonth(2026, 1);
  // While day states are off, showing other months asks for nothing.
  EXPECT_TRUE(asked.empty());

  // Turning them on asks once for each shown month; next then moves to February and March and asks
  // for both again.
  calendar.setDayStates(true);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2026, 1}, {2026, 2}}));
  EXPECT_TRUE(calendar.isBold(EncodeDate(2026, 2, 14)));
  EXPECT_FALSE(calendar.isBold(EncodeDate(2026, 2, 13)));
  asked.clear();
  press(calendar, calendar.layout().nextButton());
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2026, 2}, {2026, 3}}));

  calendar.setDayStates(false);
  asked.clear();
  // With day states off again, neither moving the month nor widening to three months asks, and no
  // day stays bold.
  press(calendar, calendar.layout().nextButton());
  calendar.SetBounds(0, 0, one.X * 3, one.Y);
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(calendar.isBold(EncodeDate(2026, 2, 14)));
}

TEST_F(MonthCalendarViewTest, MondayFirstMovesTheFirstColumnOnScreen) {
  MonthCalendarView calendar(nullptr);
  calendar.setDate(EncodeDate(2026, 1, 10));
  calendar.Window()->show();
  // The first cell of the first shown month, read before the week start changes.
  TRect firstCell = calendar.layout().dayCell(0, 0, 0);
  QPoint centre = centreOf(firstCell);
  EXPECT_EQ(calendar.hitTest(Point(centre.x(), centre.y())).date(), EncodeDate(2025, 12, 28));
  // With Monday first, the same point holds Monday 29 December 2025.
  calendar.setFirstDayOfWeek(0);
  EXPECT_EQ(calendar.hitTest(Point(centre.x(), centre.y())).date(), EncodeDate(2025, 12, 29));
  // Clicking that trailing day selects it and brings December 2025 into view.
  press(calendar, firstCell);
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(2025, 12, 29));
  EXPECT_EQ(std::make_pair(calendar.shownYear(), calendar.shownMonth()), std::make_pair(2025, 12));
}

TEST_F(MonthCalendarViewTest, ABiggerFontNeedsABiggerControl) {
  MonthCalendarView calendar(nullptr);
  TPoint small = calendar.minimumSize();
  // Doubling the font size must grow the minimum size in both directions.
  calendar.Font()->SetSize(calendar.Font()->Size() * 2);
  TPoint large = calendar.minimumSize();
  EXPECT_GT(large.X, small.X);
  EXPECT_GT(large.Y, small.Y);
}

// Takes the Left key: the control never sees it.
class TLeftTakingCalendar : public MonthCalendarView {
  QN_CLASS(TLeftTakingCalendar, MonthCalendarView)
 public:
  using MonthCalendarView::MonthCalendarView;
  int taken = 0;

 protected:
  // Returning true takes the key, so the control does not move the selection; every other key
  // returns false and goes on to the control.
  bool takeKey(WORD& Key, TShiftState) override {
    if (Key != VK_LEFT) return false;
    ++taken;
    return true;
  }
};

TEST_F(MonthCalendarViewTest, ASubclassMayTakeAKeyFirst) {
  TLeftTakingCalendar calendar(nullptr);
  calendar.setDate(EncodeDate(2026, 3, 10));
  calendar.Window()->show();
  // Left is taken and the date stays 10 March; Right is not taken, and moves the date to the 11th.
  QTest::keyClick(calendar.Window(), Qt::Key_Left);
  EXPECT_EQ(calendar.taken, 1);
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(2026, 3, 10));
  QTest::keyClick(calendar.Window(), Qt::Key_Right);
  EXPECT_EQ(calendar.selectionStart(), EncodeDate(2026, 3, 11));
}

}  // namespace
