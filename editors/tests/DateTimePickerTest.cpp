/*
 * Exercises the date-time picker editor on the fixture's form. Each test builds a picker of a
 * given kind and display format, focuses its first section with enter, and drives it with press,
 * where capital code letters and a few signs stand for navigation keys and every other character
 * is typed. Free-standing tests check the helpers behind the picker: the two-digit year rule and
 * how a formatted text splits into sections. A bound group ties the picker to the fixture's
 * dataset and checks what reaches the field and when an edit starts. A drop-down group opens the
 * popup calendar and checks its placement, its closing and what it does to the value.
 */
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "editors/DBDateTimePicker.h"
#include "framework/base/ClassRegistry.h"
#include "editors/DateTimeError.h"
#include "editors/tests/EditorsFixture.h"
#include "framework/base/DateFormat.h"
#include "framework/ui/Beep.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/menus/ContextMenu.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "framework/ui/testing/ScriptedServices.h"

namespace {

using editorstest::EditorsTest;

struct Keys {
  const char* text;  // typed characters; '>' Right, '<' Left, '^' Up, 'v' Down, 'H' Home, 'E' End,
                     // 'X' Delete, 'B' Backspace, 'T' Tab
};

// Adds two helpers: one builds pickers of a chosen kind and format, the other drives them with
// keys. Tests that make several pickers in a loop delete each one before making the next.
class DateTimePickerTest : public EditorsTest {
 protected:
  // Builds an unbound picker that shows a date as month/day/four-digit year unless told otherwise.
  // With an empty format the picker falls back to the locale's formats, which later tests rely on,
  // such as the short time format and M/d/yyyy.
  TdcDBDateTimePicker* picker(TdcDTEditDataType type = dcDTEdtDate, const char* format = "mm/dd/yyyy") {
    auto* p = place<TdcDBDateTimePicker>();
    p->SetUnboundDataType(type);
    p->SetDisplayFormat(format);
    return p;
  }
  // Focuses the picker on its first section.
  void enter(TdcDBDateTimePicker* p) {
    // The form must be showing for SetFocus to take, so a failed show is reported here.
    EXPECT_TRUE(show());
    p->SetFocus();
    // Left moves back one section at a time, and no format has more than a dozen: a picker it
    // does not move fails here rather than holding the test.
    for (int presses = 0; p->Section() > 1 && presses < 12; ++presses) key(p, Qt::Key_Left);
    EXPECT_EQ(p->Section(), 1) << "Left reached the first section";
  }
  // Reads the string one character at a time. Each code letter or sign listed in Keys becomes its
  // key. Any other character, including digits, lowercase letters, '/', ':', '+', '-', '=' and
  // space, is typed as text. So 'a' is typed, but 'E' is End and 'T' is Tab.
  void press(TdcDBDateTimePicker* p, const char* keys) {
    for (const char* c = keys; *c; ++c) {
      switch (*c) {
        case '>': key(p, Qt::Key_Right); break;
        case '<': key(p, Qt::Key_Left); break;
        case '^': key(p, Qt::Key_Up); break;
        case 'v': key(p, Qt::Key_Down); break;
        case 'H': key(p, Qt::Key_Home); break;
        case 'E': key(p, Qt::Key_End); break;
        case 'X': key(p, Qt::Key_Delete); break;
        case 'B': key(p, Qt::Key_Backspace); break;
        case 'T': key(p, Qt::Key_Tab); break;
        default: {
          // The character is given its terminating zero so that type receives a one-character
          // string.
          const char one[2] = {*c, 0};
          type(p, one);
        }
      }
    }
  }
};

// The rule places a two-digit year in the hundred years that start at the epoch. With epoch 1950,
// 49 lies below 50 and becomes 2049, while 50 stays 1950. With epoch 1950, 0 becomes 2000. With
// epoch 2000, 99 becomes 2099.
TEST(DateTimeEpochRuleTest, TwoDigitYearsFollowTheEpoch) {
  struct Case {
    int yy, epoch, year;
  } cases[] = {{49, 1950, 2049}, {50, 1950, 1950}, {79, 1980, 2079}, {80, 1980, 1980}, {0, 1950, 2000}, {99, 2000, 2099}};
  for (const Case& c : cases) EXPECT_EQ(DateTimeEpochRule(c.yy, c.epoch), c.year) << c.yy << " " << c.epoch;
}

// At 14:07:09 the text is "03/05/2026 2:07 pm". Each section begins after a separator: month at 0,
// day at 3, year at 6. The hour sits at 11 and is one place long because 2 pm shows as "2", the
// minute at 13 and the am/pm marker at 16.
TEST(DateTimeSectionsTest, SectionsLieWhereTheTextShowsThem) {
  const TDateTime value = EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0);
  const std::vector<DateTimeSection> all = DateTimeDisplaySections("mm/dd/yyyy h:mm am/pm", value, true, true);
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(FormatDateTime("mm/dd/yyyy h:mm am/pm", value), "03/05/2026 2:07 pm");
  const int starts[] = {0, 3, 6, 11, 13, 16};
  const int lengths[] = {2, 2, 4, 1, 2, 2};
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].start, starts[i]) << i;
    EXPECT_EQ(all[i].length, lengths[i]) << i;
  }
  EXPECT_EQ(all[4].kind, DateTimeSectionKind::minute);
  // With the third argument false, only three of the six sections are returned.
  EXPECT_EQ(DateTimeDisplaySections("mm/dd/yyyy h:mm am/pm", value, false, true).size(), 3u);
  // The "c" format expands to a full pattern whose time ends in the AMPM token, the uppercase
  // marker seen in the default format's text further down.
  EXPECT_EQ(ExpandDateTimeFormat("c"), "M/d/yyyy h:mm:ss AMPM");
}

// On a twelve-hour clock noon and midnight show as 12, so their hour takes two places and the
// minute after it moves along.
TEST(DateTimeSectionsTest, TheHourOfNoonAndMidnightTakesTheTwoPlacesOfTwelve) {
  // minuteStart is the hour's length plus one for the colon: "12" gives 3 and "1" gives 2. The
  // am/pm marker then starts three places later, after two minute digits and a space.
  struct Case {
    int hour;
    const char* hourText;
    int minuteStart;
  } cases[] = {{12, "12", 3}, {0, "12", 3}, {1, "1", 2}, {13, "1", 2}, {23, "11", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    const TDateTime value = EncodeDate(2026, 3, 5) + EncodeTime(c.hour, 30, 0, 0);
    const AnsiString text = FormatDateTime("h:nn ampm", value);
    const std::vector<DateTimeSection> sections = DateTimeDisplaySections("h:nn ampm", value, false, true);
    ASSERT_EQ(sections.size(), 3u) << text;
    EXPECT_EQ(sections[0].kind, DateTimeSectionKind::hour);
    EXPECT_EQ(sections[0].start, 0);
    // The hour section must cover exactly the hour's text, so "12" for both 0 and 12 o'clock.
    EXPECT_EQ(text.substr(sections[0].start, sections[0].length), c.hourText) << text;
    EXPECT_EQ(sections[1].kind, DateTimeSectionKind::minute);
    EXPECT_EQ(sections[1].start, c.minuteStart);
    EXPECT_EQ(text.substr(sections[1].start, sections[1].length), "30") << text;
    EXPECT_EQ(sections[2].kind, DateTimeSectionKind::ampm);
    EXPECT_EQ(sections[2].start, c.minuteStart + 3);
    // The am/pm section must run to the very end of the text.
    EXPECT_EQ(sections[2].start + sections[2].length, static_cast<int>(text.size())) << text;
  }
}

// In mm/dd/yy, two Rights move from the month to the year. The two digits typed there follow the
// picker's epoch. The month must still be June afterwards, which shows that only the year changed.
TEST_F(DateTimePickerTest, TwoDigitYearsTypedFollowTheEpoch) {
  struct Case {
    int epoch;
    const char* typed;
    int year;
  } cases[] = {{1950, "49", 2049}, {1950, "50", 1950}, {1980, "79", 2079}, {1980, "80", 1980}};
  for (const Case& c : cases) {
    auto* p = picker(dcDTEdtDate, "mm/dd/yy");
    p->SetEpoch(c.epoch);
    p->SetDate(EncodeDate(2001, 6, 15));
    enter(p);
    press(p, ">>");
    press(p, c.typed);
    int year, month, day;
    DecodeDate(p->Date(), year, month, day);
    EXPECT_EQ(year, c.year) << c.typed;
    EXPECT_EQ(month, 6);
    delete p;
  }
}

// A typed digit ends its section at once only when no second digit could still give a valid value.
// Otherwise it waits. Sections count from 1 at the left. In the last case, 12 completes the month,
// 14 completes the day and 2030 fills the four-digit year, which leaves section 3 selected.
TEST_F(DateTimePickerTest, TypedDigitsCompleteOrWaitAsTheSectionAllows) {
  struct Case {
    const char* format;
    TDateTime start;
    const char* keys;
    const char* text;  // shown afterwards
    int section;       // selected afterwards
  } cases[] = {
      // a day above 3 completes at once and the month is next
      {"dd/mm/yyyy", EncodeDate(2030, 1, 20), "4", "04/01/2030", 2},
      // 3 completes in February
      {"dd/mm/yyyy", EncodeDate(2030, 2, 20), "3", "03/02/2030", 2},
      // a month 13 is refused: the first digit stays typed
      {"mm/dd/yyyy", EncodeDate(2030, 6, 20), "13", "1/20/2030", 1},
      {"mm/dd/yyyy", EncodeDate(2030, 6, 20), "12", "12/20/2030", 2},
      {"mm/dd/yyyy", EncodeDate(2030, 6, 20), "09", "09/20/2030", 2},
      // the date separator moves right; "+" and "=" step up, "-" down
      {"mm/dd/yyyy", EncodeDate(2030, 6, 20), "/+", "06/21/2030", 2},
      {"mm/dd/yyyy", EncodeDate(2030, 6, 20), "/==", "06/22/2030", 2},
      {"mm/dd/yyyy", EncodeDate(2030, 6, 20), "-", "05/20/2030", 1},
      // Up on the day of 31 January wraps to 1 January
      {"mm/dd/yyyy", EncodeDate(2030, 1, 31), ">^", "01/01/2030", 2},
      {"mm/dd/yyyy", EncodeDate(2030, 1, 1), ">v", "01/31/2030", 2},
      // a four-digit year takes its fourth digit
      {"mm/dd/yyyy", EncodeDate(2030, 1, 1), ">>1999", "01/01/1999", 3},
      // digits that give the value already held still leave the section showing it whole
      {"mm/dd/yyyy", EncodeDate(2030, 1, 1), ">>2030", "01/01/2030", 3},
      {"mm/dd/yyyy", EncodeDate(2030, 12, 14), "12142030", "12/14/2030", 3},
  };
  // A new picker for each case keeps one case's waiting digit or selection from carrying into the
  // next.
  for (const Case& c : cases) {
    auto* p = picker(dcDTEdtDate, c.format);
    p->SetDate(c.start);
    enter(p);
    press(p, c.keys);
    EXPECT_EQ(p->Text(), c.text) << c.format << " " << c.keys;
    EXPECT_EQ(p->Section(), c.section) << c.format << " " << c.keys;
    delete p;
  }
}

// The caret's visibility is read as the PM_TextCursorWidth that the picker window's style reports:
// a width above zero counts as a caret shown.
TEST_F(DateTimePickerTest, TheCaretShowsOnlyWhereTheSelectionDoesNotMarkThePlace) {
  struct Case {
    TDateTime start;
    const char* keys;
    bool caret;
  } cases[] = {
      {EncodeDate(2030, 6, 20), "", false},   // entered: the section's selection marks it
      {0, "", true},                          // empty: nothing to select
      {EncodeDate(2030, 6, 20), "1", true},   // a digit typed and waiting for the next
      {EncodeDate(2030, 6, 20), "12", false}, // the section completed, the next selected
  };
  for (const Case& c : cases) {
    auto* p = picker();
    p->SetDate(c.start);
    enter(p);
    press(p, c.keys);
    QWidget* window = p->Window();
    EXPECT_EQ(window->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, window) > 0, c.caret) << "start " << c.start << ", keys \"" << c.keys << "\"";
    delete p;
  }
}

// With refusal on, a day that completes a date its month lacks raises one error box and leaves the
// whole date as before. 0430 and 0131 are taken because those days exist.
TEST_F(DateTimePickerTest, ADayItsMonthDoesNotHaveIsRefusedWhereThePickerRefusesThem) {
  struct Case {
    const char* keys;
    const char* refusal;  // nullptr: taken
    const char* text;     // shown afterwards
  } cases[] = {
      {"0230", "February 2030 has no day 30. Please enter a date that exists.", "06/20/2030"},
      {"0229", "February 2030 has no day 29. Please enter a date that exists.", "06/20/2030"},
      {"0431", "April 2030 has no day 31. Please enter a date that exists.", "06/20/2030"},
      {"0430", nullptr, "04/30/2030"},
      {"0131", nullptr, "01/31/2030"},
      {"023T", nullptr, "02/03/2030"},  // a lone 3 left by Tab is the 3rd
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto* p = picker(dcDTEdtDate, "mm/dd/yyyy");
    p->SetRefuseImpossibleDays(true);
    p->SetDate(EncodeDate(2030, 6, 20));
    enter(p);
    // The scripted boxes are set up before the keys, so any box the typing raises is caught and
    // counted. Cases without a refusal script nothing and expect no box at all.
    qn::ui::testing::ScriptedMessageBoxes boxes;
    if (c.refusal) boxes.expect(mtError, c.refusal);
    press(p, c.keys);
    EXPECT_EQ(boxes.shown().size(), c.refusal ? 1u : 0u);
    EXPECT_EQ(p->Text(), c.text);
    delete p;
  }
}

// A letter moves to the next name after the current one that starts with it, wrapping round the
// year. From Apr, "j" gives Jun and a second "j" gives Jul, and "a" skips Apr itself to reach Aug.
// For a weekday the date moves within its week: from Tuesday 2 April, "s" gives Saturday the 6th,
// and a second "s" wraps to Sunday 31 March. The day of the month in "mmm d" stays 2.
TEST_F(DateTimePickerTest, LettersPickMonthsAndWeekdaysByTheirNames) {
  struct Case {
    const char* format;
    const char* keys;
    const char* text;
  } cases[] = {
      {"mmm d, yyyy", "j", "Jun 2, 2030"},   // from April: the next month starting with J
      {"mmm d, yyyy", "jj", "Jul 2, 2030"},
      {"mmm d, yyyy", "a", "Aug 2, 2030"},
      {"mmm d, yyyy", "q", "Apr 2, 2030"},   // no month: refused
      {"ddd mm/dd/yyyy", "s", "Sat 04/06/2030"},  // 2 April 2030 is a Tuesday; the week starts on Sunday
      {"ddd mm/dd/yyyy", "ss", "Sun 03/31/2030"},
  };
  for (const Case& c : cases) {
    auto* p = picker(dcDTEdtDate, c.format);
    p->SetDate(EncodeDate(2030, 4, 2));
    enter(p);
    press(p, c.keys);
    EXPECT_EQ(p->Text(), c.text) << c.format << " " << c.keys;
    delete p;
  }
}

// Under an am/pm token the hour runs 1 to 12, so a first digit of 2 can take no second digit. It
// completes as 02 and moves on to the minute, section 2.
TEST_F(DateTimePickerTest, AnHourAboveOneCompletesUnderAnAmPmToken) {
  auto* p = picker(dcDTEdtTime, "hh:mm am/pm");
  p->SetTime(EncodeTime(15, 30, 0, 0));
  enter(p);
  EXPECT_EQ(p->Text(), "03:30 pm");
  press(p, "2");
  EXPECT_EQ(p->Text(), "02:30 pm");
  EXPECT_EQ(p->Section(), 2);
  // a minute 4 may take a second digit; 7 may not
  press(p, "4");
  // The waiting 4 shows unpadded until a second digit or a move ends it.
  EXPECT_EQ(p->Text(), "02:4 pm");
  // Left to the hour and Right back to the minute start the minute afresh. There 7 completes as
  // 07, since no minute starts with 7 and has two digits. The section then moves to the marker,
  // where "a" picks am.
  press(p, "<>7");
  EXPECT_EQ(p->Text(), "02:07 pm");
  press(p, "a");
  EXPECT_EQ(p->Text(), "02:07 am");
}

// The clock reads 3:05 PM: a time typed into an empty picker still takes no half of the day from it.
TEST_F(DateTimePickerTest, AnEmptyTimeEditsFromItsStartOfTheDayNeverFromTheClock) {
  struct Case {
    TDateTime emptyStart;
    const char* keys;
    const char* text;
  } const cases[] = {
      {0, "0930", "09:30 am"},
      {0, "0930p", "09:30 pm"},
      {0, "1030", "10:30 am"},
      {0, "0930v", "09:30 pm"},
      {EncodeTime(12, 0, 0, 0), "0445", "04:45 pm"},
      {EncodeTime(12, 0, 0, 0), "0445a", "04:45 am"},
  };
  for (const Case& c : cases) {
    auto* p = picker(dcDTEdtTime, "hh:nn am/pm");
    // The empty start is the time of day that an emptied picker edits from. At 0 a typed hour
    // falls in the morning, and at noon it falls in the afternoon, unless the marker is then typed
    // or stepped. In "0930v", the Down lands on the marker after the minutes complete and turns am
    // to pm.
    p->SetEmptyTimeStart(c.emptyStart);
    // Emptying the text leaves the picker with nothing shown, so the first digit starts from the
    // empty start.
    p->SetText("");
    enter(p);
    press(p, c.keys);
    EXPECT_EQ(p->Text(), c.text) << c.keys;
    delete p;
  }
}

// Times and dates typed as people write them, into an emptied picker of the program's own
// formats. A separator typed right after a section that completed itself (the 9 of 9:30 can have
// no second digit) stays in the section the picker moved on to; the half of the day typed after
// the minutes ends them. Space asks for the clock's time (3:05 PM); digits start from the morning.
TEST_F(DateTimePickerTest, TimesAndDatesTypedAsWrittenKeepEveryPart) {
  // An empty format leaves the picker on the locale's short time format, as the failure message
  // names it.
  struct Case {
    TdcDTEditDataType type;
    const char* format;
    const char* keys;
    const char* text;
  } const cases[] = {
      {dcDTEdtTime, "", "9:30a", "9:30 AM"},
      {dcDTEdtTime, "", "10:15a", "10:15 AM"},
      {dcDTEdtTime, "", "2:45p", "2:45 PM"},
      {dcDTEdtTime, "", "0930", "9:30 AM"},
      {dcDTEdtTime, "", "930a", "9:30 AM"},
      {dcDTEdtTime, "", "230p", "2:30 PM"},
      {dcDTEdtTime, "", "12:00p", "12:00 PM"},
      {dcDTEdtTime, "", "1:5p", "1:05 PM"},
      {dcDTEdtTime, "", "11:5", "11:05 AM"},
      {dcDTEdtTime, "", "9 30p", "9:30 PM"},
      {dcDTEdtTime, "", " ", "3:05 PM"},
      {dcDTEdtTime, "hh:nn am/pm", "9:30p", "09:30 pm"},
      {dcDTEdtDate, "mm/dd/yyyy", "12/5/2027", "12/05/2027"},
      {dcDTEdtDate, "mm/dd/yyyy", "4/15/2027", "04/15/2027"},
  };
  for (const Case& c : cases) {
    auto* p = picker(c.type, c.format);
    p->SetText("");
    enter(p);
    press(p, c.keys);
    // Return commits whatever is waiting. "11:5" has its lone 5 ended as 05 and keeps the morning.
    // In "1:5p" the p ends the 5 and sets the afternoon.
    key(p, Qt::Key_Return);
    EXPECT_EQ(p->Text(), c.text) << "typed \"" << c.keys << "\" into " << (*c.format ? c.format : "the short time format");
    delete p;
  }
}

// Tab ends the year with whatever digits it holds. Two digits go through the epoch rule: 99 with
// epoch 1950 gives 1999. Deleting the only digit leaves the year as 00, which gives 2000 under
// epoch 1950 and 2100 under epoch 2050. Three digits stand as the year they spell only when the
// limits allow it. Otherwise the year stays 2030.
TEST_F(DateTimePickerTest, YearsLeftWithFewerDigitsFollowTheRules) {
  struct Case {
    int epoch;
    const char* keys;
    TDateTime minDate;
    int year;
  } cases[] = {
      {1950, "99T", 0, 1999},
      // every typed digit deleted: the epoch's century
      {1950, "9XT", 0, 2000},
      {2050, "9XT", 0, 2100},
      // three digits stand as typed, within the limits only
      {1950, "199T", EncodeDate(100, 1, 1), 199},
      {1950, "199T", 0, 2030},
  };
  for (const Case& c : cases) {
    auto* p = picker();
    p->SetEpoch(c.epoch);
    // A minimum in year 100 lets year 199 through. Without it the picker's own limits keep 2030.
    if (c.minDate) p->SetMinDate(c.minDate);
    p->SetDate(EncodeDate(2030, 4, 2));
    enter(p);
    press(p, ">>");
    press(p, c.keys);
    int year, month, day;
    DecodeDate(p->Date(), year, month, day);
    EXPECT_EQ(year, c.year) << c.keys << " " << c.epoch;
    // Whatever the year became, the text must agree with the value in four-digit form.
    EXPECT_EQ(p->Text(), FormatDateTime("mm/dd/yyyy", p->Date()));
    delete p;
  }
}

// Down on the year from March 1981 would leave March 1980, below the minimum. The step clamps to
// the minimum date itself, 1 January 1981, rather than refusing. With the year still selected, End
// and Home jump to the maximum's and minimum's year and keep month and day.
TEST_F(DateTimePickerTest, KeysStopAtTheLimits) {
  auto* p = picker();
  p->SetMinDate(EncodeDate(1981, 1, 1));
  p->SetMaxDate(EncodeDate(2079, 12, 31));
  p->SetDate(EncodeDate(1981, 3, 15));
  enter(p);
  press(p, ">>v");
  EXPECT_EQ(p->Text(), "01/01/1981");
  p->SetDate(EncodeDate(2030, 3, 15));
  press(p, "E");
  EXPECT_EQ(p->Text(), "03/15/2079");
  press(p, "H");
  EXPECT_EQ(p->Text(), "03/15/1981");
}

// Past the last year there is no date: the step beeps and the value stays, with no error shown.
TEST_F(DateTimePickerTest, StepsPastTheYears1To9999Beep) {
  auto* p = picker();
  // Lowering the minimum to year 1 lets the steps reach the first year, so the edge met below is
  // the end of the years themselves.
  p->SetMinDate(EncodeDate(1, 1, 1));
  struct Case {
    TDateTime date;
    const char* keys;  // from the month section
    const char* shown;
  } cases[] = {{EncodeDate(9999, 3, 15), ">>^", "03/15/9999"},
               {EncodeDate(9999, 12, 15), "^", "12/15/9999"},
               {EncodeDate(1, 3, 15), ">>v", "03/15/0001"},
               {EncodeDate(1, 1, 15), "v", "01/15/0001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    p->SetDate(c.date);
    enter(p);
    // The beep count is read before each case, so every case must add exactly one beep of its own.
    const int beeps = qn::ui::beepCount();
    // Steps past 9999 or below 1 on the year, or on the month from December 9999 and January 0001,
    // must raise nothing.
    EXPECT_NO_THROW(press(p, c.keys));
    EXPECT_EQ(qn::ui::beepCount(), beeps + 1);
    EXPECT_EQ(p->Text(), c.shown);
    EXPECT_EQ(p->Date(), c.date);
  }
  // A step that stays within the years still works: up from 9998 gives 9999.
  p->SetDate(EncodeDate(9998, 3, 15));
  enter(p);
  press(p, ">>^");
  EXPECT_EQ(p->Text(), "03/15/9999");
}

// SetDate outside the limits throws EDateTimeError and leaves text and value as they were. The
// message writes the limit without the picker's leading zeros, as "1/1/1981" shows.
TEST_F(DateTimePickerTest, DatesOutsideTheLimitsAreRefused) {
  auto* p = picker();
  p->SetMinDate(EncodeDate(1981, 1, 1));
  p->SetMaxDate(EncodeDate(2079, 12, 31));
  p->SetDate(EncodeDate(2000, 5, 5));
  struct Case {
    TDateTime date;
    const char* message;
  } cases[] = {{EncodeDate(2080, 1, 1), "Date exceeds maximum of 12/31/2079"},
               {EncodeDate(1980, 12, 31), "Date is less than minimum of 1/1/1981"}};
  for (const Case& c : cases) {
    try {
      p->SetDate(c.date);
      ADD_FAILURE() << c.message;
    } catch (const EDateTimeError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(p->Text(), "05/05/2000");
    EXPECT_EQ(p->Date(), EncodeDate(2000, 5, 5));
  }
  // The limit's day holds at any time of day.
  p->SetUnboundDataType(dcDTEdtDateTime);
  // SetDate takes only the day of its argument and keeps the held time of day, so the 10:00 is
  // dropped. Because the limit is compared by day, 31 December at 10:00 is still allowed.
  p->SetDate(EncodeDate(2079, 12, 31) + EncodeTime(10, 0, 0, 0));
  EXPECT_EQ(p->Date(), EncodeDate(2079, 12, 31));
  p->SetDate(EncodeDate(2000, 1, 1));
  // Once the picker holds 10:00, setting the limit's day keeps that time, and the day still
  // passes.
  p->SetTime(EncodeTime(10, 0, 0, 0));
  p->SetDate(EncodeDate(2079, 12, 31));
  // A near comparison is used because date plus time, summed as doubles, may differ in the last
  // bits.
  EXPECT_NEAR(p->Date(), EncodeDate(2079, 12, 31) + EncodeTime(10, 0, 0, 0), 1e-9);
}

// A maximum below the minimum throws and leaves the maximum at 0, as before. A minimum above the
// maximum throws with the same "exceeds maximum" message that dates get, and the old minimum
// stays.
TEST_F(DateTimePickerTest, LimitsRefuseToCross) {
  auto* p = picker();
  p->SetMinDate(EncodeDate(1981, 1, 1));
  EXPECT_THROW(p->SetMaxDate(EncodeDate(1980, 1, 1)), EDateTimeError);
  EXPECT_EQ(p->MaxDate(), 0);
  p->SetMaxDate(EncodeDate(2079, 12, 31));
  try {
    p->SetMinDate(EncodeDate(2080, 1, 1));
    ADD_FAILURE();
  } catch (const EDateTimeError& e) {
    EXPECT_EQ(e.Message(), "Date exceeds maximum of 12/31/2079");
  }
  EXPECT_EQ(p->MinDate(), EncodeDate(1981, 1, 1));
}

TEST_F(DateTimePickerTest, ZeroShowsByKind) {
  // The locale's short time format is set before the pickers are made, so the time picker shows
  // zero in it.
  Locale().ShortTimeFormat = "hh:mm";
  auto* date = picker(dcDTEdtDate, "");
  auto* time = picker(dcDTEdtTime, "");
  // A zero value shows as empty in a date picker but as midnight in a time picker.
  EXPECT_EQ(date->Text(), "");
  EXPECT_EQ(time->Text(), "00:00");
}

// With the empty format a date-time picker shows only the date. Once Right moves past the year,
// the time joins the text at the clock's time and the hour becomes section 4.
TEST_F(DateTimePickerTest, TheDefaultFormatShowsTheTimeOnlyWhenAsked) {
  auto* p = picker(dcDTEdtDateTime, "");
  p->SetDate(EncodeDate(2030, 4, 2));
  enter(p);
  EXPECT_EQ(p->Text(), "4/2/2030");
  press(p, ">>");
  EXPECT_EQ(p->Section(), 3);
  press(p, ">");
  EXPECT_EQ(p->Text(), "4/2/2030 3:05:09 PM");
  EXPECT_EQ(p->Section(), 4);
}

// Delete empties both the text and the value. Escape restores the value held when editing began,
// shown in the full format with the time 00:00, and leaves the picker unmodified.
TEST_F(DateTimePickerTest, DeleteEmptiesAndEscapeRestores) {
  auto* p = picker(dcDTEdtDateTime, "mm/dd/yyyy hh:nn");
  p->SetDate(EncodeDate(2030, 4, 2));
  enter(p);
  press(p, "X");
  EXPECT_EQ(p->Text(), "");
  EXPECT_EQ(p->Date(), 0);
  key(p, Qt::Key_Escape);
  EXPECT_EQ(p->Text(), "04/02/2030 00:00");
  EXPECT_FALSE(p->Modified());
}

// The key-down handler sees each key before the picker, and the key-press handler sees each typed
// character. Setting the key to 0 drops it. Up is dropped, and Left becomes Down, which steps the
// month from 04 to 03. For '1', the down handler runs and then the press handler drops it. For
// '9', both run and it completes the month as 09. That gives the six entries heard.
TEST_F(DateTimePickerTest, TheFormsKeyHandlersComeFirstAndMayDropOrChangeTheKey) {
  auto* p = picker();
  p->SetDate(EncodeDate(2030, 4, 2));
  std::string heard;
  p->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
    heard += "down ";
    if (Key == VK_UP) Key = 0;
    if (Key == VK_LEFT) Key = VK_DOWN;
  };
  p->OnKeyPress = [&](TObject*, char& Key) {
    heard += "press ";
    if (Key == '1') Key = 0;
  };
  enter(p);
  press(p, "^");
  EXPECT_EQ(p->Text(), "04/02/2030") << "Up dropped by the handler";
  press(p, "<");
  EXPECT_EQ(p->Text(), "03/02/2030") << "Left made Down by the handler";
  press(p, "1");
  EXPECT_EQ(p->Text(), "03/02/2030") << "the digit dropped by the handler";
  press(p, "9");
  EXPECT_EQ(p->Text(), "09/02/2030");
  EXPECT_EQ(heard, "down down down press down press ");
}

// A pasted text that reads as a date replaces the value. "abc" leaves the value as it was. Cut
// puts the shown text on the clipboard and empties the picker to 0.
TEST_F(DateTimePickerTest, PasteTakesDatesAndCutEmpties) {
  auto* p = picker();
  p->SetDate(EncodeDate(2030, 4, 2));
  enter(p);
  Clipboard::SetAsText("12/25/2030");
  p->PasteFromClipboard();
  EXPECT_EQ(p->Date(), EncodeDate(2030, 12, 25));
  Clipboard::SetAsText("abc");
  p->PasteFromClipboard();
  EXPECT_EQ(p->Text(), "12/25/2030");
  // The clipboard is emptied first, so the check after Cut can only see the cut text.
  Clipboard::SetAsText("");
  p->CutToClipboard();
  EXPECT_EQ(Clipboard::AsText(), "12/25/2030");
  EXPECT_EQ(p->Text(), "");
  EXPECT_EQ(p->Date(), 0);
}

// Values written through the property names reach the same state that the setters give.
// Enumeration value 1 reads back as dcDTEdtDate. The class can also be found by its registered
// name, which is how hosts that make pickers by class name get this one.
TEST_F(DateTimePickerTest, PublishedPropertiesReachThePicker) {
  auto* p = picker();
  EXPECT_EQ(p->Epoch(), 1950);
  EXPECT_TRUE(WriteIntegerProperty(p, "Epoch", 1980));
  EXPECT_TRUE(WriteEnumerationProperty(p, "UnboundDataType", 1));
  EXPECT_TRUE(WriteFloatProperty(p, "Date", EncodeDate(2030, 4, 2)));
  EXPECT_EQ(p->Epoch(), 1980);
  EXPECT_EQ(p->UnboundDataType(), dcDTEdtDate);
  EXPECT_EQ(ReadFloatProperty(p, "Date"), EncodeDate(2030, 4, 2));
  EXPECT_EQ(ReadBooleanProperty(p, "Intavo"), false);
  EXPECT_EQ(ReadStringProperty(p, "Text"), "04/02/2030");
  EXPECT_NE(FindRegisteredClass("TdcDBDateTimePicker"), nullptr);
}

}  // namespace

namespace {

// bound ties a picker to the fixture's source and a named field and shows it as mm/dd/yyyy.
class BoundDateTimePickerTest : public DateTimePickerTest {
 protected:
  TdcDBDateTimePicker* bound(const char* field) {
    auto* p = place<TdcDBDateTimePicker>();
    p->SetDataSource(&source);
    p->SetDataField(field);
    p->SetDisplayFormat("mm/dd/yyyy");
    return p;
  }
};

// When holds a date with a time. Shown as a date only, Up on the month turns April into May and
// keeps 9:30 in the field. Shown as hh:nn, Up on the hour turns 9:30 into 10:30 and keeps the
// date.
TEST_F(BoundDateTimePickerTest, ARecordUpdateKeepsThePartThePickerDoesNotShow) {
  data.Edit();
  data.FieldByName("When")->SetAsDateTime(EncodeDate(2030, 4, 2) + EncodeTime(9, 30, 0, 0));
  data.Post();
  auto* p = bound("When");
  p->SetDisplayFormat("mm/dd/yyyy");
  EXPECT_EQ(p->Text(), "04/02/2030");
  enter(p);
  press(p, "^");
  // Moving focus to next hands the picker's value to the field before the record is posted.
  next->SetFocus();
  data.Post();
  EXPECT_NEAR(data.FieldByName("When")->AsDateTime(), EncodeDate(2030, 5, 2) + EncodeTime(9, 30, 0, 0), 1e-6);
  p->SetDisplayFormat("hh:nn");
  enter(p);
  press(p, "^");
  next->SetFocus();
  data.Post();
  EXPECT_NEAR(data.FieldByName("When")->AsDateTime(), EncodeDate(2030, 5, 2) + EncodeTime(10, 30, 0, 0), 1e-6);
}

// After Delete, leaving the picker and posting leaves the field null rather than zero.
TEST_F(BoundDateTimePickerTest, DeleteClearsTheFieldOnPost) {
  data.Edit();
  data.FieldByName("Day")->SetAsDateTime(EncodeDate(2030, 4, 2));
  data.Post();
  auto* p = bound("Day");
  enter(p);
  press(p, "X");
  EXPECT_EQ(p->Text(), "");
  next->SetFocus();
  data.Post();
  EXPECT_TRUE(data.FieldByName("Day")->IsNull());
}

// On a required field, neither Delete nor Backspace can empty the picker.
TEST_F(BoundDateTimePickerTest, ARequiredFieldRefusesDelete) {
  data.Edit();
  data.FieldByName("Day")->SetAsDateTime(EncodeDate(2030, 4, 2));
  data.Post();
  data.FieldByName("Day")->SetRequired(true);
  auto* p = bound("Day");
  enter(p);
  press(p, "XB");
  EXPECT_EQ(p->Text(), "04/02/2030");
}

// On a read-only picker, Up, a digit and Delete change nothing, and the dataset stays in browse,
// so no edit began.
TEST_F(BoundDateTimePickerTest, AReadOnlyBindingDropsKeys) {
  data.Edit();
  data.FieldByName("Day")->SetAsDateTime(EncodeDate(2030, 4, 2));
  data.Post();
  auto* p = bound("Day");
  p->SetReadOnly(true);
  enter(p);
  press(p, "^5X");
  EXPECT_EQ(p->Text(), "04/02/2030");
  EXPECT_EQ(data.State(), dsBrowse);
}

// A field that refuses changes keeps its value however the picker is told to change it, while the
// dataset itself stays modifiable and the picker is not read-only: nothing of the input shows (not
// even a digit waiting for the next to complete its section), no calendar drops down, and the
// picker is not modified. A writable field takes each.
TEST_F(BoundDateTimePickerTest, AReadOnlyFieldRefusesTypingDeletePasteAndTheCalendar) {
  // Each input carries what it should do to a writable field: the text shown, whether the dataset
  // enters edit, and whether the calendar drops down.
  struct Input {
    const char* name;
    std::function<void(TdcDBDateTimePicker*)> give;
    const char* writableText;
    bool writableEdits;  // the writable field's dataset goes into edit
    bool drops;          // the writable field's calendar drops down
  };
  const std::vector<Input> inputs = {
      {"a digit", [this](TdcDBDateTimePicker* p) { press(p, "5"); }, "05/02/2030", true, false},
      {"a digit that waits for its second", [this](TdcDBDateTimePicker* p) { press(p, "1"); }, "1/02/2030", true,
       false},
      {"Delete", [this](TdcDBDateTimePicker* p) { press(p, "X"); }, "", true, false},
      {"Ctrl+V", [this](TdcDBDateTimePicker* p) { key(p, Qt::Key_V, Qt::ControlModifier); }, "12/25/2030", true, false},
      {"Alt+Down", [this](TdcDBDateTimePicker* p) { key(p, Qt::Key_Down, Qt::AltModifier); }, "04/02/2030", false,
       true},
  };
  for (const bool fieldReadOnly : {true, false}) {
    for (const Input& input : inputs) {
      SCOPED_TRACE(std::string(input.name) + (fieldReadOnly ? " into a read-only field" : " into a writable field"));
      data.Edit();
      data.FieldByName("Day")->SetAsDateTime(EncodeDate(2030, 4, 2));
      data.Post();
      TField* day = data.FieldByName("Day");
      day->SetReadOnly(fieldReadOnly);
      // Both guards confirm that only the field refuses changes: the dataset can be modified and
      // the picker itself is not read-only.
      ASSERT_TRUE(data.CanModify());
      auto* p = bound("Day");
      ASSERT_FALSE(p->ReadOnly());
      // The clipboard is filled for every round, so Ctrl+V has a date to paste.
      Clipboard::SetAsText("12/25/2030");
      enter(p);
      input.give(p);
      if (fieldReadOnly) {
        EXPECT_EQ(p->Text(), "04/02/2030");
        EXPECT_FALSE(p->IsDroppedDown());
        EXPECT_FALSE(p->Modified());
        EXPECT_EQ(data.State(), dsBrowse) << "no edit starts";
        next->SetFocus();
        EXPECT_EQ(data.State(), dsBrowse);
      } else {
        EXPECT_EQ(p->Text(), input.writableText);
        EXPECT_EQ(p->IsDroppedDown(), input.drops);
        EXPECT_EQ(data.State(), input.writableEdits ? dsEdit : dsBrowse);
        next->SetFocus();
        // The edit begun by a writable input is cancelled, so the field keeps its first value for
        // the check below and the next round starts in browse.
        if (data.State() != dsBrowse) data.Cancel();
      }
      EXPECT_EQ(day->AsDateTime(), EncodeDate(2030, 4, 2));
      // The field's read-only flag is reset before the next round, which may want it writable.
      day->SetReadOnly(false);
      delete p;
    }
  }
}

// A picker that cannot be edited drops the keys that would change it, but not the ones that are
// the form's: Enter and Escape still press the form's default and cancel buttons, F1 still asks
// for the form's help, the menu key still opens its menu, and Tab still moves on, whichever way
// the picker came to be unable to edit.
TEST_F(BoundDateTimePickerTest, APickerThatCannotBeEditedLeavesTheKeysItDoesNotUseToTheForm) {
  struct Lock {
    const char* name;
    std::function<void(TdcDBDateTimePicker*)> apply;
  };
  const std::vector<Lock> locks = {
      {"the picker read-only", [](TdcDBDateTimePicker* p) { p->SetReadOnly(true); }},
      {"its field read-only", [this](TdcDBDateTimePicker*) { data.FieldByName("Day")->SetReadOnly(true); }},
      {"its source not editing by itself", [this](TdcDBDateTimePicker*) { source.SetAutoEdit(false); }},
  };
  data.Edit();
  data.FieldByName("Day")->SetAsDateTime(EncodeDate(2030, 4, 2));
  data.Post();
  // Help context 42 lets the F1 check tell that the request came from the form.
  form->SetHelpContext(42);
  TComponent formMenu(form.get());
  form->SetPopupMenu(&formMenu);
  std::vector<std::string> menusOpened;
  // The opener is replaced, so opening a menu records the control's name instead of showing
  // anything. A menu other than the form's component records "?". The previous opener is put back
  // after the loop.
  const auto previousOpener = qn::ui::setPopupMenuOpener(
      [&](TControl* control, TComponent* menu, TPoint) { menusOpened.push_back(menu == &formMenu ? control->Name() : "?"); });
  for (const Lock& lock : locks) {
    SCOPED_TRACE(lock.name);
    auto* p = bound("Day");
    lock.apply(p);
    enter(p);
    // Typing a 5 first shows that the lock holds before the form's keys are tried.
    press(p, "5");
    ASSERT_EQ(p->Text(), "04/02/2030") << "the picker cannot be edited";
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
      // The recorded dialog keys are cleared before each key, so each check sees only that key,
      // written as its virtual-key code in decimal.
      form->dialogKeys.clear();
      key(p, k);
      const WORD virtualKey = k == Qt::Key_Return ? VK_RETURN : VK_ESCAPE;
      EXPECT_EQ(form->dialogKeys, std::vector<std::string>{std::to_string(virtualKey)});
    }
    {
      const qn::ui::testing::RecordedHelp help;
      key(p, Qt::Key_F1);
      ASSERT_EQ(help.requests().size(), 1u) << "F1 asks for the form's help";
      EXPECT_EQ(help.requests().front().context, 42);
    }
    menusOpened.clear();
    key(p, Qt::Key_Menu);
    EXPECT_EQ(menusOpened, std::vector<std::string>{form->Name()}) << "the menu key opens the form's menu";
    press(p, "T");
    EXPECT_TRUE(next->Focused()) << "Tab moves on";
    EXPECT_EQ(p->Text(), "04/02/2030");
    EXPECT_EQ(data.State(), dsBrowse);
    // Each lock's field and source changes are undone here. The picker's own read-only flag goes
    // with the picker when it is deleted.
    data.FieldByName("Day")->SetReadOnly(false);
    source.SetAutoEdit(true);
    delete p;
  }
  qn::ui::setPopupMenuOpener(previousOpener);
}

}  // namespace

#include "editors/PopupCalendar.h"
#include "framework/ui/controls/DropDownWindow.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include <QImage>
#include <QMenu>
#include "framework/ui/kernel/ScreenFacts.h"

namespace {

// TearDown clears any screen work area a test set, so it cannot shape the next test's placement.
// opened makes a date picker holding 2 April 2030, optionally counts its OnDropDown and OnCloseUp
// calls, focuses it and drops its calendar with Alt+Down.
class DateTimePickerDropDownTest : public DateTimePickerTest {
 protected:
  void TearDown() override {
    qn::ui::setScreenFacts(std::nullopt);
    DateTimePickerTest::TearDown();
  }
  TdcDBDateTimePicker* opened(int* drops = nullptr, int* closes = nullptr) {
    auto* p = picker();
    p->SetDate(EncodeDate(2030, 4, 2));
    if (drops) p->OnDropDown = [drops](TObject*) { ++*drops; };
    if (closes) p->OnCloseUp = [closes](TObject*) { ++*closes; };
    enter(p);
    key(p, Qt::Key_Down, Qt::AltModifier);
    return p;
  }
};

TEST_F(DateTimePickerDropDownTest, AltDownOpensTheCalendarUnderThePickerAndEnterAccepts) {
  int drops = 0, closes = 0;
  auto* p = opened(&drops, &closes);
  ASSERT_TRUE(p->IsDroppedDown());
  // The calendar's left edge lines up with the picker's client origin on screen, and it opens
  // below. Focus stays on the picker, so Right reaches the calendar through it and moves the date
  // by one day.
  const TPoint corner = p->ClientToScreen({0, 0});
  EXPECT_EQ(p->CalendarWindow()->placedAt().Left, corner.X);
  EXPECT_FALSE(p->CalendarWindow()->openedAbove());
  EXPECT_TRUE(p->Focused());
  key(p, Qt::Key_Right);
  EXPECT_EQ(p->Date(), EncodeDate(2030, 4, 3));
  key(p, Qt::Key_Return);
  EXPECT_FALSE(p->IsDroppedDown());
  EXPECT_EQ(p->Text(), "04/03/2030");
  // Drop-down and close-up each ran exactly once.
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(DateTimePickerDropDownTest, HintsAreOffWhileTheCalendarIsOpenAndAsBeforeOnceItCloses) {
  // Both settings are tried. OnDropDown sees the hint setting as it was, hints are off while the
  // calendar shows, and Escape brings back the earlier setting.
  for (const bool hints : {true, false}) {
    auto* p = picker();
    p->SetShowHint(hints);
    enter(p);
    bool hintsInHandler = true;
    p->OnDropDown = [&](TObject*) { hintsInHandler = p->ShowHint(); };
    key(p, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p->IsDroppedDown());
    EXPECT_FALSE(p->ShowHint()) << "no hint over the open calendar, hints " << hints;
    EXPECT_EQ(hintsInHandler, hints) << "OnDropDown runs before they go";
    key(p, Qt::Key_Escape);
    EXPECT_FALSE(p->IsDroppedDown());
    EXPECT_EQ(p->ShowHint(), hints);
    delete p;
  }
}

// PageDown moves the calendar, and with it the value, a month on. Escape returns to the value held
// when the calendar dropped down.
TEST_F(DateTimePickerDropDownTest, EscapeRestoresTheValueHeldAtTheDropDown) {
  auto* p = opened();
  key(p, Qt::Key_PageDown);
  EXPECT_EQ(p->Date(), EncodeDate(2030, 5, 2));
  key(p, Qt::Key_Escape);
  EXPECT_FALSE(p->IsDroppedDown());
  EXPECT_EQ(p->Date(), EncodeDate(2030, 4, 2));
  EXPECT_EQ(p->Text(), "04/02/2030");
}

// An empty picker shows today while its calendar is open. Cancelled, it is as it was: empty, not
// modified, its form never told of a change, its record not put into edit and nothing written.
// Taken as offered, today is the user's date.
TEST_F(DateTimePickerDropDownTest, AnEmptyPickerOpenedAndCancelledIsLeftUnchanged) {
  struct Case {
    const char* name;
    const char* field;  // nullptr: unbound
    Qt::Key closing;
  } cases[] = {{"unbound, cancelled", nullptr, Qt::Key_Escape},
               {"bound, cancelled", "Day", Qt::Key_Escape},
               {"unbound, taken", nullptr, Qt::Key_Return},
               {"bound, taken", "Day", Qt::Key_Return}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = picker();
    if (c.field) {
      p->SetDataSource(&source);
      p->SetDataField(c.field);
    }
    int changes = 0;
    p->OnChange = [&changes](TObject*) { ++changes; };
    enter(p);
    ASSERT_EQ(p->Text(), "");
    key(p, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p->IsDroppedDown());
    // Only the day is compared, since trunc drops any time of day carried by the calendar's today.
    EXPECT_EQ(std::trunc(p->Calendar()->Date()), EncodeDate(2026, 12, 7)) << "the calendar offers today";
    key(p, c.closing);
    ASSERT_FALSE(p->IsDroppedDown());
    const bool taken = c.closing == Qt::Key_Return;
    EXPECT_EQ(p->Text(), taken ? "12/07/2026" : "");
    EXPECT_EQ(p->Modified(), taken);
    EXPECT_EQ(changes > 0, taken) << "the form hears of a change only when today is taken";
    if (c.field) EXPECT_EQ(data.State(), taken ? dsEdit : dsBrowse);
    // Leaving the picker hands a taken date to the field.
    next->SetFocus();
    if (c.field) {
      // A taken date is posted, checked and then cleared, so the next case starts with a null
      // field.
      if (taken) data.Post();
      EXPECT_EQ(data.FieldByName(c.field)->IsNull(), !taken);
      if (taken) {
        EXPECT_EQ(data.FieldByName(c.field)->AsDateTime(), EncodeDate(2026, 12, 7));
        data.Edit();
        data.FieldByName(c.field)->Clear();
        data.Post();
      }
    }
    delete p;
  }
}

// The form is 400 by 500, with the picker at 300, 300. The work area's bottom is set 20 pixels
// under the picker, too little room for the calendar, so it opens above. With right alignment, the
// calendar's right edge falls at the button panel's left offset from the picker's corner.
TEST_F(DateTimePickerDropDownTest, AtTheBottomOfTheWorkAreaItOpensAbove) {
  form->SetBounds(0, 0, 400, 500);
  auto* p = place<TdcDBDateTimePicker>(300, 300);
  p->SetUnboundDataType(dcDTEdtDate);
  p->CalendarAttributes()->Alignment = dcdtaRight;
  ASSERT_TRUE(show());
  const TPoint corner = p->ClientToScreen({0, 0});
  ScreenFacts facts;
  facts.workArea = Rect(0, 0, 2000, corner.Y + p->Height() + 20);
  qn::ui::setScreenFacts(facts);
  p->SetFocus();
  p->DropDown();
  ASSERT_TRUE(p->IsDroppedDown());
  EXPECT_TRUE(p->CalendarWindow()->openedAbove());
  const TRect placed = p->CalendarWindow()->placedAt();
  EXPECT_EQ(placed.Right, corner.X + p->ButtonPanel()->Left());
}

// Clicking the year in the calendar opens its year menu. The posted call runs while that menu
// shows: a press seen outside then must leave the drop-down open. Closing the menu lets the click
// return, and checked shows the posted call ran.
TEST_F(DateTimePickerDropDownTest, APressOutsideWhileTheYearMenuShowsDoesNotClose) {
  auto* p = opened();
  TdcPopupCalendar* calendar = p->Calendar();
  const TRect year = calendar->layout().yearRect(0);
  bool checked = false;
  qn::ui::postCall([&] {
    checked = true;
    EXPECT_TRUE(calendar->YearMenu()->Showing());
    DropDownWindow::pressSeen(next->Window(), next->ClientToScreen({2, 2}));
    EXPECT_TRUE(p->IsDroppedDown());
    if (QMenu* menu = calendar->YearMenu()->openMenu()) menu->close();
  });
  QTest::mouseClick(calendar->Window(), Qt::LeftButton, {}, QPoint((year.Left + year.Right) / 2, (year.Top + year.Bottom) / 2));
  EXPECT_TRUE(checked);
  EXPECT_TRUE(p->IsDroppedDown());
}

TEST_F(DateTimePickerDropDownTest, LeavingThePickerClosesAndFreesItsCalendar) {
  auto* p = opened();
  key(p, Qt::Key_Right);
  // ControlRef follows the calendar and reads null once it is freed, so the checks below can see
  // that leaving the picker frees it.
  const ControlRef first(p->Calendar());
  ASSERT_TRUE(first.get());
  next->SetFocus();
  EXPECT_FALSE(p->IsDroppedDown());
  EXPECT_EQ(p->Date(), EncodeDate(2030, 4, 3));
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_EQ(p->Calendar(), nullptr);
  enter(p);
  key(p, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(p->IsDroppedDown());
  // A calendar opened again starts from the date taken when the picker was left.
  EXPECT_EQ(std::trunc(p->Calendar()->Date()), EncodeDate(2030, 4, 3));
  key(p, Qt::Key_Return);
}

// Pressing the button applies the month's waiting 1 as 01 before any click completes. The release
// far off the button does not count as a click, so the calendar does not drop down and the value
// keeps January.
TEST_F(DateTimePickerDropDownTest, APressOnTheButtonAppliesTheTypedDigitsWithoutAClick) {
  auto* p = picker();
  p->SetDate(EncodeDate(2030, 4, 2));
  enter(p);
  QTest::keyClicks(p->Window(), "1");  // a month's 1 waits for its second digit
  ASSERT_NE(p->Text(), "01/02/2030");
  QWidget* panel = p->ButtonPanel()->Window();
  const QPoint onButton(p->Button()->Left() + 3, p->Button()->Top() + 3);
  QTest::mousePress(panel, Qt::LeftButton, {}, onButton);
  EXPECT_EQ(p->Text(), "01/02/2030");
  QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(-50, -50));
  EXPECT_FALSE(p->IsDroppedDown());
  EXPECT_EQ(p->Date(), EncodeDate(2030, 1, 2));
}

// The year menu opens and is closed from a posted call. The form has to be active again before
// another window takes the activation. That activation closes the calendar and keeps the date it
// had moved to.
TEST_F(DateTimePickerDropDownTest, AfterTheYearMenuAnotherWindowBecomingActiveClosesTheCalendar) {
  auto* p = opened();
  key(p, Qt::Key_Right);
  TdcPopupCalendar* calendar = p->Calendar();
  const TRect year = calendar->layout().yearRect(0);
  qn::ui::postCall([&] {
    if (QMenu* menu = calendar->YearMenu()->openMenu()) menu->close();
  });
  QTest::mouseClick(calendar->Window(), Qt::LeftButton, {}, QPoint((year.Left + year.Right) / 2, (year.Top + year.Bottom) / 2));
  // The activation comes back to the form when the menu has gone.
  ASSERT_TRUE(show());
  ASSERT_TRUE(p->IsDroppedDown());
  qn::ui::testing::TTestForm other;
  other.SetBounds(600, 100, 200, 150);
  ASSERT_TRUE(qn::ui::testing::showActive(other));
  EXPECT_FALSE(p->IsDroppedDown());
  EXPECT_EQ(p->Date(), EncodeDate(2030, 4, 3));
}

TEST_F(DateTimePickerDropDownTest, TheDroppedCalendarIsFramedAndSizedWithItsFrame) {
  auto* p = opened();
  ASSERT_TRUE(p->IsDroppedDown());
  TdcPopupCalendar* calendar = p->Calendar();
  const TPoint least = calendar->minimumSize();
  const TRect placed = p->CalendarWindow()->placedAt();
  // The dropped window is the calendar's least size plus one pixel of frame on each side. Its left
  // and right edges at mid-height are dark, with gray below 100.
  EXPECT_EQ(placed.Width(), least.X + 2);
  EXPECT_EQ(placed.Height(), least.Y + 2);
  calendar->Repaint();
  const QImage picture = calendar->Window()->grab().toImage();
  EXPECT_LT(qGray(picture.pixel(0, least.Y / 2)), 100);
  EXPECT_LT(qGray(picture.pixel(least.X + 1, least.Y / 2)), 100);
  key(p, Qt::Key_Escape);
}

// A press outside the calendar accepts the date it moved to. A click on a day cell, found through
// the calendar's layout, closes with that day and marks the picker modified.
TEST_F(DateTimePickerDropDownTest, APressOutsideAcceptsAndAReleaseOnADateClosesWithIt) {
  auto* p = opened();
  key(p, Qt::Key_Right);
  DropDownWindow::pressSeen(next->Window(), next->ClientToScreen({2, 2}));
  EXPECT_FALSE(p->IsDroppedDown());
  EXPECT_EQ(p->Date(), EncodeDate(2030, 4, 3));
  key(p, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(p->IsDroppedDown());
  TdcPopupCalendar* calendar = p->Calendar();
  int index, row, column;
  ASSERT_TRUE(calendar->layout().findDay(EncodeDate(2030, 4, 20), index, row, column));
  const TRect cell = calendar->layout().dayCell(index, row, column);
  QTest::mouseClick(calendar->Window(), Qt::LeftButton, {}, QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
  EXPECT_FALSE(p->IsDroppedDown());
  EXPECT_EQ(p->Date(), EncodeDate(2030, 4, 20));
  EXPECT_TRUE(p->Modified());
}

}  // namespace
