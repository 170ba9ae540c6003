// The month view's day records without a window: where the six weeks start, the days' flags, the
// entries' texts and hints, a full day, scrolling, the choice, the month steps within the
// calendar's years, and the month and year read from a display date.
#include <gtest/gtest.h>

#include "casewindow/calendar/CalendarMonth.h"
#include "casewindow/calendar/MonthF.h"

namespace casewindow_test {
namespace {

// Builds a search row dated 06/10/25 in which only the matter, time and colour vary. The tests
// pass the description text separately, and that text, not this row's description, is what the
// entries and hints show.
CalendarRow row(const char* matter, const char* time, const char* colour = "") {
  CalendarRow r;
  r[calcol::Matter] = matter;
  r[calcol::Date] = "06/10/25";
  r[calcol::Time] = time;
  r[calcol::Attorneys] = "DCK ";
  r[calcol::ItemCode1] = "HR";
  r[calcol::ItemCode2] = "MT";
  r[calcol::PlaceCode] = "CH";
  r[calcol::Description] = "Hearing +BR";
  r[calcol::PlaceName] = "Probate Court";
  r[calcol::ItemNote] = "Judge Alvarez";
  r[calcol::Colour] = colour;
  return r;
}

// The grid's first cell is the Sunday before the 1st, and a full week earlier when the 1st is
// itself a Sunday. June 2025 starts on a Sunday, so its grid starts on 25 May. As a result, the
// 1st always lands in cells 1 to 7.
TEST(CalendarMonthTest, TheWeeksStartOnTheSundayBeforeTheFirstAndAWeekEarlierWhenTheFirstIsASunday) {
  struct Case {
    int year, month;
    TDateTime first;
  };
  const Case cases[] = {
      {2025, 6, EncodeDate(2025, 5, 25)},   // Sunday the 1st
      {2025, 2, EncodeDate(2025, 1, 26)},   // Saturday the 1st
      {2025, 9, EncodeDate(2025, 8, 31)},   // Monday the 1st
      {2079, 12, EncodeDate(2079, 11, 26)}, // Friday the 1st
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(FirstCellDate(c.year, c.month), c.first);
    const CalendarMonth month = MakeCalendarMonth(c.year, c.month, 0);
    EXPECT_EQ(month.FirstDate, c.first);
    const int firstOfMonth = month.CellOf(EncodeDate(c.year, c.month, 1));
    EXPECT_GE(firstOfMonth, 1);
    EXPECT_LE(firstOfMonth, 7);
    for (int cell = 0; cell < kMonthCells; ++cell) {
      int y = 0, m = 0, d = 0;
      DecodeDate(c.first + cell, y, m, d);
      EXPECT_EQ(month.Cells[cell].Day, d) << cell;
      // Cells before the 1st are flagged -1, cells in the month 0, and cells in the month after 1.
      const int flag = cell < firstOfMonth ? -1 : m == c.month ? 0 : 1;
      EXPECT_EQ(month.Cells[cell].MonthFlag, flag) << cell;
    }
  }
}

TEST(CalendarMonthTest, OnlyTodaysCellIsMarkedAndDatesOutsideTheWeeksHaveNoCell) {
  // Today is 2 July 2025 at 18:00, and the time of day is ignored. The June grid starts on 25 May:
  // 7 days reach 1 June and 30 more reach 1 July, so 2 July is cell 38. Cell 41, 5 July, is the
  // last cell, so 24 May and 6 July have none.
  const CalendarMonth month = MakeCalendarMonth(2025, 6, EncodeDate(2025, 7, 2) + 0.75);
  for (int cell = 0; cell < kMonthCells; ++cell) EXPECT_EQ(month.Cells[cell].Today, cell == 38) << cell;
  EXPECT_EQ(month.CellOf(EncodeDate(2025, 5, 24)), -1);
  EXPECT_EQ(month.CellOf(EncodeDate(2025, 7, 5)), 41);
  EXPECT_EQ(month.CellOf(EncodeDate(2025, 7, 6)), -1);
}

TEST(CalendarMonthTest, AnEntryShowsItsTimeAndTheChosenTextAndItsHintHasThreeParts) {
  struct Case {
    const char* time;
    MonthLabel label;
    std::string text;
  };
  // The entry shows its start in short form, such as " 9:30 a", then the text the label chooses,
  // padded. A row with no start, including one with only an end, shows "  ...   " instead of a
  // time.
  const Case cases[] = {
      {" 9:30 AM", MonthLabel::Matter, " 9:30 a ADAMS-1             "},
      {"12:15 PM -  4:30 PM", MonthLabel::Note, "12:15 p Judge Alvarez       "},
      {" 9:05 AM - 10:30 PM", MonthLabel::Place, " 9:05 a Probate Court       "},
      {"         -  3:00 PM", MonthLabel::Description, "  ...   Hearing on the boat house"},
      {"", MonthLabel::Matter, "  ...   ADAMS-1             "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(MonthEntryText(row("ADAMS-1", c.time), c.label, "Hearing on the boat house"), c.text);
  }
  const AnsiString hint = MonthEntryHint(row("ADAMS-1", " 9:30 AM"), "Hearing on the boat house");
  // The hint separates its three parts with "~". SplitMonthHint turns them into the heading
  // fields, the place and note, and the description.
  EXPECT_EQ(hint, "ADAMS-1    06/10/25     9:30 AM    DCK     HR    MT    ~CH    Probate Court    Judge Alvarez~~"
                  "Hearing on the boat house");
  const auto lines = SplitMonthHint(hint);
  EXPECT_EQ(lines[0], "ADAMS-1    06/10/25     9:30 AM    DCK     HR    MT    ");
  EXPECT_EQ(lines[1], "CH    Probate Court    Judge Alvarez");
  EXPECT_EQ(lines[2], "Hearing on the boat house");
}

TEST(CalendarMonthTest, ADayOfSixEntriesShowsFourAndScrollsByOneWithinThem) {
  CalendarMonth month = MakeCalendarMonth(2025, 6, 0);
  const char* times[] = {" 8:00 AM", " 9:00 AM", "10:00 AM", "11:00 AM", "12:00 PM", " 1:00 PM"};
  const char* colours[] = {"2", "", "5", "x", "1", "3"};
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(month.AddEntry(16, i, row("ADAMS-1", times[i], colours[i]), MonthLabel::Matter, ""));
  MonthDay& day = month.Cells[16];
  // Each entry adds one colour character, and an empty colour is written as "0": the colours "2",
  // "", "5", "x", "1", "3" become "205x13".
  EXPECT_EQ(day.Colours, "205x13");
  auto shown = [&] {
    std::string out;
    for (int line = 0; line < kMonthDayRows; ++line)
      out += day.EntryOnLine(line) ? day.EntryOnLine(line)->Text.substr(0, 2) + "|" : "-|";
    return out;
  };
  EXPECT_EQ(shown(), " 8| 9|10|11|");
  EXPECT_EQ(day.EntryOnLine(4), nullptr);
  // Four lines are shown. Scrolling moves by one line and stops once the last entry is on the last
  // line, and again at the first entry.
  const std::pair<int, std::string> steps[] = {{1, " 9|10|11|12|"}, {1, "10|11|12| 1|"}, {1, "10|11|12| 1|"},
                                               {-1, " 9|10|11|12|"}, {-1, " 8| 9|10|11|"}, {-1, " 8| 9|10|11|"}};
  for (const auto& [step, expected] : steps) {
    day.Scroll(step);
    EXPECT_EQ(shown(), expected);
  }
  MonthDay& other = month.Cells[17];
  ASSERT_TRUE(month.AddEntry(17, 6, row("BRIGHT-1", ""), MonthLabel::Matter, ""));
  other.Scroll(1);
  EXPECT_EQ(other.FirstShown, 0) << "a day of one entry does not scroll";
  EXPECT_EQ(other.EntryOnLine(1), nullptr);
}

TEST(CalendarMonthTest, ADayTakesAHundredAndFiftyEntries) {
  CalendarMonth month = MakeCalendarMonth(2025, 6, 0);
  for (int i = 0; i < kMonthDayEntries; ++i)
    ASSERT_TRUE(month.AddEntry(3, i, row("ADAMS-1", " 9:00 AM"), MonthLabel::Matter, "")) << i;
  // A day holds 150 entries. The 151st is refused, and neither the entry list nor the colour
  // string grows.
  EXPECT_FALSE(month.AddEntry(3, kMonthDayEntries, row("ADAMS-1", " 9:00 AM"), MonthLabel::Matter, ""));
  EXPECT_EQ(month.Cells[3].Entries.size(), 150u);
  EXPECT_EQ(month.Cells[3].Colours.size(), 150u);
}

TEST(CalendarMonthTest, TheChosenRowsComeInRowOrderAndAFullDayCountsAsAllChosen) {
  CalendarMonth month = MakeCalendarMonth(2025, 6, 0);
  month.AddEntry(20, 4, row("A-1", ""), MonthLabel::Matter, "");
  month.AddEntry(10, 7, row("B-1", ""), MonthLabel::Matter, "");
  month.AddEntry(10, 2, row("C-1", ""), MonthLabel::Matter, "");
  EXPECT_FALSE(month.Cells[10].AllSelected());
  EXPECT_FALSE(month.Cells[11].AllSelected()) << "an empty day is never all chosen";
  month.Cells[20].Entries[0].Selected = true;
  month.Cells[10].Entries[0].Selected = true;
  month.Cells[10].Entries[1].Selected = true;
  EXPECT_TRUE(month.Cells[10].AllSelected());
  // The chosen row numbers come back sorted, whatever the day or the order in which entries were
  // added. A day counts as all chosen only if it has entries and every one is chosen.
  EXPECT_EQ(month.SelectedRows(), (std::vector<int>{2, 4, 7}));
  EXPECT_EQ(month.SelectedCount(), 3);
  month.ClearSelection();
  EXPECT_TRUE(month.SelectedRows().empty());
}

TEST(CalendarMonthTest, MonthStepsStayWithinJanuary1981AndDecember2079) {
  struct Case {
    int year, month, step, wantYear, wantMonth;
  };
  // A step past December 2079 or before January 1981 leaves the month unchanged. Steps across a
  // year boundary change the year.
  const Case cases[] = {{2079, 12, 1, 2079, 12}, {1981, 1, -1, 1981, 1}, {2025, 12, 1, 2026, 1},
                        {2026, 1, -1, 2025, 12}, {2079, 11, 1, 2079, 12}, {1981, 2, -1, 1981, 1}};
  for (const Case& c : cases) {
    int year = c.year, month = c.month;
    StepCalendarMonth(year, month, c.step);
    EXPECT_EQ(std::make_pair(year, month), std::make_pair(c.wantYear, c.wantMonth)) << c.year << "-" << c.month;
  }
  EXPECT_EQ(CalendarMonthName(1), "January");
  EXPECT_EQ(CalendarMonthName(12), "December");
}

TEST(CalendarMonthTest, TheMonthAndYearOfTheSystemDateFallBackToJanuaryAnd2011) {
  struct Case {
    const char* display;
    bool dayFirst;
    int month, year;
  };
  // The month comes back counted from zero (12 gives 11), and dayFirst reads it from the second
  // field. Two-digit years from 81 mean 19xx and 80 means 2080. An unreadable month such as "ab"
  // or 13 gives 0 but keeps the year, while a date with too few fields, or none, gives 0 and 2011.
  const Case cases[] = {{"12/15/26", false, 11, 2026}, {"15/12/26", true, 11, 2026}, {"03/04/81", false, 2, 1981},
                        {"03/04/80", false, 2, 2080},  {"ab/04/99", false, 0, 1999},  {"13/04/99", false, 0, 1999},
                        {"03/04", false, 2, 2011},     {"", true, 0, 2011}};
  for (const Case& c : cases) {
    int month = -1, year = -1;
    MonthOfDisplayDate(c.display, c.dayFirst, month, year);
    EXPECT_EQ(std::make_pair(month, year), std::make_pair(c.month, c.year)) << c.display;
  }
}

}  // namespace
}  // namespace casewindow_test
