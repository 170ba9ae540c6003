// The calendar search over a small set of items saved beside the demo's: the index and range the
// criteria choose, the rows kept, the folding of multi-attorney items and the rows' texts.
#include <gtest/gtest.h>

#include "casewindow/calendar/CalendarSearch.h"
#include "casewindow/tests/CalendarFixture.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace casewindow_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

class CalendarSearchTest : public CalendarFixture {
 protected:
  // The four items are saved in the order a, b, c, d and get groups 4 to 7, as the Group column
  // test expects; b alone has three attorneys.
  void SetUp() override {
    CalendarFixture::SetUp();
    // March 2025; the demo's own items lie in other months.
    CalendarItem a = item("ADAMS", "1", "450301", {"AMB"});
    a.StartTime = "0905";
    CalendarItem b = item("ADAMS", "2", "450302", {"AMB", "DCK", "LPW"});
    b.StartTime = "1215";
    b.EndTime = "1630";
    b.ItemCode1 = "TR";
    CalendarItem c = item("BRIGHT", "1", "450303", {"DCK"});
    c.StartTime = "0015";
    c.ItemCode1 = "DP";
    CalendarItem d = item("ADAMS", "1", "450304", {"LPW"});
    // A blank start time is expected to give an empty Time column, unlike c's "0015", which shows
    // as "12:15 AM".
    d.StartTime = "    ";
    d.ItemCode1 = "MT";
    for (const CalendarItem& i : {a, b, c, d}) save(i);
    // The colours are read after the items are saved; Run fills each row's Colour column from
    // them.
    colours = ReadItemColours(AnsiString(dataDir()));
  }

  // Collects one column from every row, in the order the search produced the rows.
  std::vector<std::string> column(const CalendarSearch& search, int col) {
    std::vector<std::string> out;
    for (const CalendarRow& row : search.Rows) out.push_back(row[col]);
    return out;
  }

  ItemColours colours;
};

// Each value is bracketed so that padding stays visible, e.g. "[ADAMS  ]" and "[      1]".
std::string joined(const VariantArray& values) {
  std::string out;
  for (const Variant& v : values) out += "[" + v.AsString() + "]";
  return out;
}

// The expected index follows the criteria: no client and no attorney gives "1", the date index; an
// attorney alone gives "4"; client and attorney give "3"; a client alone gives "2". An item code
// alone keeps index "1" and only filters rows, so only b, with TR, remains.
TEST_F(CalendarSearchTest, TheCriteriaChooseTheIndexTheRangeAndTheRows) {
  struct Case {
    const char *client, *suffix, *attorney, *itemCode;
    const char* index;
    std::string start, end;
    std::vector<std::string> matters;
    std::vector<std::string> attorneys;
  };
  // End keys pad every field not given with 9s or Zs. In the third case the suffix is blank, so
  // AMB cannot join the key: the whole of ADAMS is read and AMB is applied as a filter.
  const Case cases[] = {
      {"", "", "", "", "1", "[450301]", "[450331][9999][99999999][99999][ZZZZZZZ][ZZZZZZZ]",
       {"ADAMS-1", "ADAMS-2", "BRIGHT-1", "ADAMS-1"}, {"AMB ", "AMB  DCK  LPW  ", "DCK ", "LPW "}},
      {"", "", "DCK", "", "4", "[DCK ]", "[DCK ][999999][9999][99999999][99999]",
       {"ADAMS-2", "BRIGHT-1"}, {"AMB  DCK  LPW  ", "DCK "}},
      {"ADAMS", "", "AMB", "", "3", "[ADAMS  ]", "[ADAMS  ][ZZZZZZZ][ZZZZ][999999][9999][99999999][99999]",
       {"ADAMS-1", "ADAMS-2"}, {"AMB ", "AMB  DCK  LPW  "}},
      {"ADAMS", "1", "LPW", "", "3", "[ADAMS  ][      1][LPW ]",
       "[ADAMS  ][      1][LPW ][999999][9999][99999999][99999]", {"ADAMS-1"}, {"LPW "}},
      {"ADAMS", "", "", "", "2", "[ADAMS  ]", "[ADAMS  ][ZZZZZZZ][999999][9999][99999999][99999]",
       {"ADAMS-1", "ADAMS-1", "ADAMS-2"}, {"AMB ", "LPW ", "AMB  DCK  LPW  "}},
      {"ADAMS", "1", "", "", "2", "[ADAMS  ][      1]", "[ADAMS  ][      1][999999][9999][99999999][99999]",
       {"ADAMS-1", "ADAMS-1"}, {"AMB ", "LPW "}},
      {"", "", "", "TR", "1", "[450301]", "[450331][9999][99999999][99999][ZZZZZZZ][ZZZZZZZ]", {"ADAMS-2"},
       {"AMB  DCK  LPW  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.client) + "/" + c.suffix + "/" + c.attorney + "/" + c.itemCode);
    CalendarCriteria criteria;
    criteria.Client = c.client;
    criteria.Suffix = c.suffix;
    criteria.Attorney = c.attorney;
    criteria.ItemCode = c.itemCode;
    criteria.From = "450301";
    criteria.To = "450331";
    const CalendarRange range = ChooseCalendarRange(criteria);
    EXPECT_EQ(range.Index, c.index);
    EXPECT_EQ(joined(range.Start), c.start);
    EXPECT_EQ(joined(range.End), c.end);
    CalendarSearch search(*table);
    search.Run(criteria, colours);
    EXPECT_EQ(column(search, calcol::Matter), c.matters);
    // A multi-attorney item is folded into one row whose Attorneys text lists all of them, five
    // characters apiece, while a lone attorney shows four.
    EXPECT_EQ(column(search, calcol::Attorneys), c.attorneys);
  }
}

// The date window is narrowed into ReadStart and ReadEnd only when every key field before the date
// is fixed.
TEST_F(CalendarSearchTest, AWindowOfDatesIsReadOnlyWhereTheDateFollowsTheFixedKeys) {
  // Around the window's last day: kept on the day (group 8), left out the day after (9).
  save(item("ADAMS", "1", "450331", {"LPW"}));
  // This item, one day past To, gets group 9 and must not appear in any case below.
  save(item("ADAMS", "1", "450401", {"LPW"}));
  struct Case {
    const char *client, *suffix, *attorney;
    std::string readStart, readEnd;
    std::vector<std::string> groups;  // the items', in the order found
  };
  // In the last case rows come in key order, ADAMS-1's groups 7 and 8 before ADAMS-2's group 5,
  // not in date order.
  const Case cases[] = {
      {"", "", "LPW", "[LPW ][450301]", "[LPW ][450331][9999][99999999][99999]",
       {"       5", "       7", "       8"}},
      {"ADAMS", "1", "LPW", "[ADAMS  ][      1][LPW ][450301]",
       "[ADAMS  ][      1][LPW ][450331][9999][99999999][99999]", {"       7", "       8"}},
      {"ADAMS", "1", "", "[ADAMS  ][      1][450301]", "[ADAMS  ][      1][450331][9999][99999999][99999]",
       {"       4", "       7", "       8"}},
      // The matter's suffix stands between the client and the date: the whole client is read.
      {"ADAMS", "", "LPW", "[ADAMS  ]", "[ADAMS  ][ZZZZZZZ][ZZZZ][999999][9999][99999999][99999]",
       {"       7", "       8", "       5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.client) + "/" + c.suffix + "/" + c.attorney);
    CalendarCriteria criteria;
    criteria.Client = c.client;
    criteria.Suffix = c.suffix;
    criteria.Attorney = c.attorney;
    criteria.From = "450301";
    criteria.To = "450331";
    const CalendarRange range = ChooseCalendarRange(criteria);
    EXPECT_EQ(joined(range.ReadStart), c.readStart);
    EXPECT_EQ(joined(range.ReadEnd), c.readEnd);
    CalendarSearch search(*table);
    search.Run(criteria, colours);
    EXPECT_EQ(column(search, calcol::Group), c.groups);
  }
  // Without From and To there is no window to add, so the read range equals the chosen range.
  CalendarCriteria everything;
  everything.Attorney = "LPW";
  const CalendarRange whole = ChooseCalendarRange(everything);
  EXPECT_EQ(joined(whole.ReadStart), joined(whole.Start)) << "no dates, no window";
  EXPECT_EQ(joined(whole.ReadEnd), joined(whole.End));
}

// Searching DCK must return each group that has DCK once, as a single row whose Attorneys text
// gathers every member in stored order. That holds for group 21 as well, though it is saved after
// eleven single-attorney groups.
TEST_F(CalendarSearchTest, EveryGroupFoundByOneAttorneyIsFilledWithAllItsMembersNearOrFar) {
  // Groups 8 and 9 follow closely on 5, group 21 lies far beyond them and last in the file.
  save(item("ADAMS", "1", "450305", {"DCK", "AMB"}));         // 8
  save(item("BRIGHT", "1", "450306", {"LPW", "DCK", "RTS"}));  // 9
  for (int i = 10; i <= 20; ++i) save(item("ADAMS", "1", "450307", {"AMB"}));
  // save returns the group number padded to eight characters.
  EXPECT_EQ(save(item("DELTA", "1", "450308", {"AMB", "DCK"})), "      21");
  struct Case {
    bool month;
    std::vector<std::string> attorneys;
  };
  // Found in date order: groups 5, 6, 8, 9, 21, then the demo's 2 and 3, whose dates lie later.
  // The month view reads each group from its first member on, the search from its second: the
  // same members either way, each once.
  const std::vector<std::string> members = {"AMB  DCK  LPW  ", "DCK ",       "DCK  AMB  ",     "LPW  DCK  RTS  ",
                                            "AMB  DCK  ",      "DCK  LPW  ", "AMB  DCK  LPW  "};
  // The month view and the search are expected to give the same rows.
  const Case cases[] = {{false, members}, {true, members}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month ? "month" : "search");
    CalendarCriteria criteria;
    criteria.Attorney = "DCK";
    criteria.Month = c.month;
    CalendarSearch search(*table);
    search.Run(criteria, colours);
    EXPECT_EQ(column(search, calcol::Attorneys), c.attorneys);
    EXPECT_EQ(search.LargestSuffix, 4) << "DCK's own records stand at 2, 3 or 4";
  }
}

// "0905" shows as " 9:05 AM". A start and end pair are joined as "12:15 PM -  4:30 PM". A blank
// start time gives "".
TEST_F(CalendarSearchTest, RowsShowTwelveHourTimesTheColourDigitAndTheGroupNumber) {
  CalendarCriteria criteria;
  criteria.From = "450301";
  criteria.To = "450331";
  CalendarSearch search(*table);
  search.Run(criteria, colours);
  EXPECT_EQ(column(search, calcol::Time),
            (std::vector<std::string>{" 9:05 AM", "12:15 PM -  4:30 PM", "12:15 AM", ""}));
  EXPECT_EQ(column(search, calcol::Colour), (std::vector<std::string>{"2", "5", "3", "1"}));
  EXPECT_EQ(column(search, calcol::Group),
            (std::vector<std::string>{"       4", "       5", "       6", "       7"}));
  // PendingGroup stays empty because each group's members were all found.
  EXPECT_EQ(column(search, calcol::PendingGroup), (std::vector<std::string>(4, ""))) << "every group is whole";
  EXPECT_EQ(search.Rows[1][calcol::Description], "Hearing");
  EXPECT_EQ(search.LargestSuffix, 5);
}

TEST_F(CalendarSearchTest, TextsKeepTheirInnerBlanksAndLoseTheTrailingOnes) {
  struct Texts {
    const char* what;
    AnsiString description, placeName;
    AnsiString shownDescription, shownPlace;
  };
  const AnsiString firstLine = AnsiString(55, 'x') + AnsiString(5, ' ');
  const AnsiString blankLine(72, ' ');
  const AnsiString sixBlankLines(60 + 72 * 5, ' ');
  const std::vector<Texts> cases = {
      {"a blank line inside", firstLine + blankLine + "third line  ", "  Room 4  ", firstLine + blankLine + "third line",
       "  Room 4"},
      {"the last line alone", sixBlankLines + "last", "", sixBlankLines + "last", ""},
      {"no description", "", "Hall", "", "Hall"},
      {"full lines", AnsiString(60, 'y') + AnsiString(72, 'z'), AnsiString(60, 'p'),
       AnsiString(60, 'y') + AnsiString(72, 'z'), AnsiString(60, 'p')},
      {"a tab before the blanks", "tab at the end\t", "Annex\t", "tab at the end", "Annex"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each case gets its own later day, 450310 onward, so the rows come back in the cases' order.
    CalendarItem entry = item("CRANE", "1", ("4503" + std::to_string(10 + i)).c_str(), {"AMB"});
    entry.Description = cases[i].description;
    entry.PlaceName = cases[i].placeName;
    save(entry);
  }
  CalendarCriteria criteria;
  criteria.Client = "CRANE";
  CalendarSearch search(*table);
  search.Run(criteria, colours);
  // The check stops here before indexing rows that are not there.
  ASSERT_EQ(search.Rows.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(search.Rows[i][calcol::Description], cases[i].shownDescription);
    EXPECT_EQ(search.Rows[i][calcol::PlaceName], cases[i].shownPlace);
    EXPECT_EQ(search.Rows[i][calcol::Matter], "CRANE-1");
  }
}

// A delete from the grid rests on the row the search showed: whichever way the search found an
// item, its row shows what the item as stored shows, so that nothing unchanged is refused; a
// change of any shown text is seen.
TEST_F(CalendarSearchTest, EveryRowShowsWhatItsItemAsStoredShowsAndAChangeIsSeen) {
  // The item combines every awkward text at once: two attorneys, blank lines inside the
  // description, a trailing tab, a padded place and a blank start with an end time.
  CalendarItem odd = item("CRANE", "1", "450320", {"LPW", "AMB"});
  odd.Description = AnsiString(55, 'x') + AnsiString(77, ' ') + "third line\t";
  odd.PlaceName = "  Room 4  ";
  odd.StartTime = "    ";
  odd.EndTime = "1630";
  save(odd);
  CalendarCriteria byDate, byAttorney, byMonth, byClient;
  byDate.From = "450301";
  byDate.To = "450331";
  byAttorney.Attorney = byMonth.Attorney = "AMB";
  byMonth.Month = true;
  byClient.Client = "ADAMS";
  // The four criteria take the date index, the attorney index, the month view and the client index
  // respectively.
  for (const CalendarCriteria& criteria : {byDate, byAttorney, byMonth, byClient}) {
    CalendarSearch search(*table);
    search.Run(criteria, colours);
    ASSERT_FALSE(search.Rows.empty());
    for (const CalendarRow& row : search.Rows) {
      SCOPED_TRACE(row[calcol::Matter] + " " + row[calcol::Date]);
      CalendarItem stored;
      // The stored item is read back by the group number the row shows.
      ASSERT_TRUE(store->ReadItem(row[calcol::Group], stored));
      // The row rebuilt from the stored item must compare equal to the row the search showed.
      EXPECT_TRUE(SameCalendarItemShown(row, CalendarRowAsStored(stored, row, colours)));
      // Appending one character to any one of these shown columns must make the rows compare
      // different.
      for (const int changed : {calcol::Matter, calcol::Date, calcol::Time, calcol::Attorneys, calcol::ItemCode1,
                                calcol::ItemCode2, calcol::PlaceCode, calcol::Description, calcol::PlaceName,
                                calcol::ItemNote, calcol::OppAtty}) {
        CalendarRow other = row;
        other[changed] += "X";
        EXPECT_FALSE(SameCalendarItemShown(other, row)) << "column " << changed;
      }
    }
  }
}

TEST_F(CalendarSearchTest, TheThousandthRowAsksAndNoKeepsAThousand) {
  {
    // The inner scope closes the file before the search opens the table.
    qn::recmgr::testing::OpenFile file;
    ASSERT_EQ(file.open(calendarPath()), 0);
    // 1003 raw records, all for attorney ZZ, are written straight into the file, bypassing save.
    for (int i = 0; i < 1003; ++i) {
      std::string record(779, ' ');
      record.replace(0, 4, std::string(4, '\0'));
      record.replace(4, 7, "ADAMS  ");
      record.replace(11, 7, "      1");
      record.replace(18, 4, "ZZ  ");
      record.replace(22, 6, "450401");
      // The number is right-aligned in eight characters, like the group numbers elsewhere: for i =
      // 0 it is "     100".
      record.replace(32, 8, std::string(8 - std::to_string(100 + i).size(), ' ') + std::to_string(100 + i));
      record.replace(40, 5, "    1");
      ASSERT_EQ(file.insert(record), 0);
    }
  }
  CalendarCriteria criteria;
  criteria.Attorney = "ZZ";
  CalendarSearch search(*table);
  int reports = 0;
  search.OnProgress = [&](int) { ++reports; };
  ScriptedMessageBoxes boxes;
  // Answering No to the prompt at the thousandth row ends the search with those 1000 rows, leaving
  // the last 3 unread.
  boxes.expect(mtConfirmation, "1000 items have been found so far.\r\rContinue with search?", mrNo);
  search.Run(criteria, colours);
  EXPECT_EQ(search.Rows.size(), 1000u);
  // The progress callback is expected to run 40 times before the stop.
  EXPECT_EQ(reports, 40);
}

}  // namespace
}  // namespace casewindow_test
