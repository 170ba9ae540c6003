/*
 * Tests the month calendar control on the shared editors fixture by driving it as a user would and
 * checking the resulting date, range, menu state or painting. Clicks land at the centres of
 * rectangles taken from the calendar's own layout, and keys go to its window. The title menus are
 * read and answered from a posted call while they are open. The year box is answered by a replaced
 * input box presenter, and bold or framed painting is measured by counting dark pixels in grabbed
 * images.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

#include "editors/DateTimeError.h"
#include "editors/MonthCalendar.h"
#include "editors/tests/EditorsFixture.h"
#include "framework/ui/Beep.h"
#include "framework/ui/dialogs/InputBox.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

using editorstest::EditorsTest;
using qn::ui::MonthCalendarLayout;

// TearDown removes the input box presenter before the base teardown, so a presenter that captures
// a test's locals is not left installed.
class MonthCalendarTest : public EditorsTest {
 protected:
  // The date is set before the form is shown. A failed show is only an EXPECT because the helper
  // returns a value.
  TdcMonthCalendar* calendar(TDateTime date) {
    auto* c = place<TdcMonthCalendar>(10, 200, 180);
    c->SetDate(date);
    EXPECT_TRUE(show());
    return c;
  }
  static QPoint centreOf(const TRect& r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  static void click(TdcMonthCalendar* c, const TRect& r) {
    QTest::mouseClick(c->Window(), Qt::LeftButton, {}, centreOf(r));
  }
  void TearDown() override {
    qn::ui::setInputBoxPresenter(nullptr);
    EditorsTest::TearDown();
  }
};

// The first shown month's cell at index 0, row 0, column 3 holds 31 December 1980, a trailing day
// before the 1 January 1981 minimum. Pressing it selects the minimum instead.
TEST_F(MonthCalendarTest, APressOnATrailingDayBeforeTheMinimumSelectsTheMinimum) {
  auto* c = calendar(EncodeDate(1981, 1, 15));
  c->SetMinDate(EncodeDate(1981, 1, 1));
  const MonthCalendarLayout shown = c->layout();
  TDateTime trailing = 0;
  ASSERT_TRUE(shown.dayInCell(0, 0, 3, trailing));
  ASSERT_EQ(trailing, EncodeDate(1980, 12, 31));
  click(c, shown.dayCell(0, 0, 3));
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(1981, 1, 1));
}

// With the date in 2000, the menu lists 1990 to 2009, starts its second column at 2000 (item 10)
// and checks 2000. Only years after 1995 are enabled, so the minimum's own year is disabled too.
TEST_F(MonthCalendarTest, TheYearMenuDisablesYearsBeforeTheMinimum) {
  auto* c = calendar(EncodeDate(2000, 3, 10));
  c->SetMinDate(EncodeDate(1995, 6, 15));
  c->BuildYearMenu();
  TMenuItem* items = c->YearMenu()->Items();
  ASSERT_EQ(items->Count(), 20);
  for (int i = 0; i < 20; ++i) {
    const int year = 1990 + i;
    EXPECT_EQ(items->Items(i)->Caption(), std::to_string(year));
    EXPECT_EQ(items->Items(i)->Enabled, year > 1995) << year;
    EXPECT_EQ(items->Items(i)->StartsColumn, i == 10) << year;
    EXPECT_EQ(items->Items(i)->Checked(), year == 2000) << year;
  }
}

// PageDown from 31 January 2030 lands on 28 February because 2030 has no 29th. Next from 31
// January with a 15 February maximum stops at the maximum and beeps once. A SetDate past the
// maximum throws and leaves the date unchanged.
TEST_F(MonthCalendarTest, PagingAndNextKeepTheDayWithinTheMonthAndTheLimits) {
  auto* c = calendar(EncodeDate(2030, 1, 31));
  c->SetFocus();
  key(c, Qt::Key_PageDown);
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(2030, 2, 28));
  c->SetDate(EncodeDate(2030, 1, 31));
  c->SetMaxDate(EncodeDate(2030, 2, 15));
  const int beeps = qn::ui::beepCount();
  click(c, c->layout().nextButton());
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(2030, 2, 15));
  EXPECT_EQ(qn::ui::beepCount(), beeps + 1);
  EXPECT_THROW(c->SetDate(EncodeDate(2030, 3, 1)), EDateTimeError);
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(2030, 2, 15));
}

// With the anchor at 10 May, Shift moves only the range's far end. Down takes it from 11 to 18,
// but five days at most caps it at 14. Up then takes it from 14 to 7, before the anchor, so the
// range becomes 7 to 10. Date() stays on the anchor throughout.
TEST_F(MonthCalendarTest, ShiftWithMultiSelectMovesTheRangesEndAndTheRangeOutlivesAnOptionsChange) {
  auto* c = calendar(EncodeDate(2030, 5, 10));
  c->SetOptions(TdcMonthOptions{mdoDayState, mdoMultiSelect});
  c->SetMaxSelectCount(5);
  c->SetFocus();
  EXPECT_FALSE(c->RangeChanged());
  struct Step {
    Qt::Key key;
    TDateTime start, end;
  } steps[] = {
      {Qt::Key_Right, EncodeDate(2030, 5, 10), EncodeDate(2030, 5, 11)},
      {Qt::Key_Right, EncodeDate(2030, 5, 10), EncodeDate(2030, 5, 12)},
      {Qt::Key_Left, EncodeDate(2030, 5, 10), EncodeDate(2030, 5, 11)},
      {Qt::Key_Down, EncodeDate(2030, 5, 10), EncodeDate(2030, 5, 14)},  // five days at most
      {Qt::Key_Up, EncodeDate(2030, 5, 7), EncodeDate(2030, 5, 10)},
  };
  for (const Step& s : steps) {
    key(c, s.key, Qt::ShiftModifier);
    EXPECT_EQ(c->RangeStart(), s.start) << s.key;
    EXPECT_EQ(c->RangeEnd(), s.end) << s.key;
  }
  EXPECT_TRUE(c->RangeChanged());
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(2030, 5, 10));

  // An options change keeps the range. A later SetDate collapses it to one day and clears
  // RangeChanged.
  c->SetOptions(TdcMonthOptions{mdoDayState, mdoMultiSelect, mdoWeekNumbers});
  EXPECT_EQ(c->selectionStart(), EncodeDate(2030, 5, 7));
  EXPECT_EQ(c->selectionEnd(), EncodeDate(2030, 5, 10));
  c->SetDate(EncodeDate(2030, 6, 1));
  EXPECT_EQ(c->selectionStart(), c->selectionEnd());
  EXPECT_FALSE(c->RangeChanged());
}

// The handler marks only the 10th bold. It is not called while mdoDayState is off, even on
// refreshDayStates.
TEST_F(MonthCalendarTest, BoldDaysAreAskedOnlyWithDayStates) {
  int asked = 0;
  auto* c = place<TdcMonthCalendar>(10, 200, 180);
  c->OnCalcBoldDay = [&](TObject*, TDateTime, int, int day, int, bool& accept) {
    ++asked;
    accept = day == 10;
  };
  c->SetOptions({});
  c->SetDate(EncodeDate(2030, 5, 1));
  c->refreshDayStates();
  EXPECT_EQ(asked, 0);
  c->SetOptions({mdoDayState});
  c->refreshDayStates();
  EXPECT_GT(asked, 0);
  EXPECT_TRUE(c->isBold(EncodeDate(2030, 5, 10)));
  EXPECT_FALSE(c->isBold(EncodeDate(2030, 5, 11)));
}

// Dark pixels in the cell of a day: a bold number has more of them.
int darkPixelsOfDay(TdcMonthCalendar* c, TDateTime day) {
  int index, row, column;
  if (!c->layout().findDay(day, index, row, column)) return -1;
  const TRect cell = c->layout().dayCell(index, row, column);
  const QImage picture = c->Window()->grab().toImage();
  int dark = 0;
  for (int y = cell.Top; y < cell.Bottom; ++y)
    for (int x = cell.Left; x < cell.Right; ++x)
      if (qGray(picture.pixel(x, y)) < 100) ++dark;
  return dark;
}

// The plain count is taken before the handler exists. The day states are refreshed and the
// calendar repainted before the second count.
TEST_F(MonthCalendarTest, TheAnsweredDaysPaintBold) {
  auto* c = calendar(EncodeDate(2030, 5, 1));
  const int plain = darkPixelsOfDay(c, EncodeDate(2030, 5, 20));
  c->OnCalcBoldDay = [](TObject*, TDateTime, int, int day, int, bool& accept) { accept = day == 20; };
  c->refreshDayStates();
  c->Repaint();
  const int bold = darkPixelsOfDay(c, EncodeDate(2030, 5, 20));
  ASSERT_GT(plain, 0);
  EXPECT_GT(bold, plain);
}

// At its minimum size and with no border, the left edge pixel halfway down is light. A single
// border adds one pixel per side (+2 each way) and darkens both edges. Doubling the font raises
// the minimum, and the control follows it plus the border.
TEST_F(MonthCalendarTest, ABorderAndALargerFontGrowTheCalendarToWhatAMonthNeeds) {
  auto* c = calendar(EncodeDate(2030, 5, 1));
  const TPoint least = c->minimumSize();
  c->SetBounds(c->Left(), c->Top(), least.X, least.Y);
  const int middle = least.Y / 2;
  EXPECT_GT(qGray(c->Window()->grab().toImage().pixel(0, middle)), 100);
  c->SetBorderStyle(bsSingle);
  EXPECT_EQ(c->Width(), least.X + 2);
  EXPECT_EQ(c->Height(), least.Y + 2);
  c->Repaint();
  const QImage framed = c->Window()->grab().toImage();
  EXPECT_LT(qGray(framed.pixel(0, middle)), 100);
  EXPECT_LT(qGray(framed.pixel(c->Width() - 1, middle)), 100);

  c->Font()->SetSize(c->Font()->Size() * 2);
  const TPoint larger = c->minimumSize();
  ASSERT_GT(larger.X, least.X);
  EXPECT_EQ(c->Width(), larger.X + 2);
  EXPECT_EQ(c->Height(), larger.Y + 2);
}

// Presses the title part; while its menu is open, notes what it shows and chooses the entry
// with that caption.
struct MenuSeen {
  // Whether the calendar reported its menu as showing, and the captions seen checked or disabled,
  // gathered from both column buttons and actions.
  bool showing = false;
  QStringList checked, disabled;
};
// The call is posted before the press, so it runs while the menu opened by the press is up. It
// records what the menu shows, then chooses the matching entry by a button click or Return on the
// active action. If no entry matches, it closes the menu so the press can return.
MenuSeen chooseFromTitleMenu(TdcMonthCalendar* c, const TRect& part, bool yearMenu, const QString& entry) {
  MenuSeen seen;
  qn::ui::postCall([&] {
    TCalendarPopupMenu* menu = yearMenu ? c->YearMenu() : c->MonthMenu();
    seen.showing = menu->Showing() && c->MenuShowing();
    QMenu* open = menu->openMenu();
    ASSERT_NE(open, nullptr);
    // A menu in columns shows its entries as buttons.
    const QList<QToolButton*> buttons = open->findChildren<QToolButton*>("menuColumnEntry");
    for (QToolButton* button : buttons) {
      if (button->isChecked()) seen.checked << button->text();
      if (!button->isEnabled()) seen.disabled << button->text();
    }
    for (QAction* action : open->actions()) {
      if (action->isChecked()) seen.checked << action->text();
      if (!action->isEnabled()) seen.disabled << action->text();
    }
    for (QToolButton* button : buttons)
      if (button->text() == entry) return button->click();
    for (QAction* action : open->actions())
      if (action->text() == entry) {
        open->setActiveAction(action);
        return QTest::keyClick(open, Qt::Key_Return);
      }
    open->close();
  });
  QTest::mouseClick(c->Window(), Qt::LeftButton, {}, QPoint((part.Left + part.Right) / 2, (part.Top + part.Bottom) / 2));
  return seen;
}

// The maximum is 15 October 2030. February from 31 January clamps to the 28th, and one OnChange
// fires. The menu is no longer showing once the choice is made.
TEST_F(MonthCalendarTest, TheMonthMenuShowsAtTheTitleAndAChosenMonthKeepsTheDay) {
  auto* c = calendar(EncodeDate(2030, 1, 31));
  c->SetMaxDate(EncodeDate(2030, 10, 15));
  int changes = 0;
  c->OnChange = [&](TObject*) { ++changes; };
  const MenuSeen seen = chooseFromTitleMenu(c, c->layout().monthNameRect(0), false, "February");
  EXPECT_TRUE(seen.showing);
  EXPECT_FALSE(c->MenuShowing());
  EXPECT_EQ(seen.checked, QStringList({"January"}));
  // 31 November and 31 December would be after the highest date; 31 October too.
  EXPECT_EQ(seen.disabled, QStringList({"October", "November", "December"}));
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(2030, 2, 28));
  EXPECT_EQ(c->shownMonth(), 2);
  EXPECT_EQ(changes, 1);
}

// 2003 has no 29 February, so the chosen year keeps the month and clamps the day to the 28th.
TEST_F(MonthCalendarTest, AYearChosenFromTheYearMenuKeepsMonthAndDay) {
  auto* c = calendar(EncodeDate(2000, 2, 29));
  c->SetMinDate(EncodeDate(1995, 6, 15));
  int changes = 0;
  c->OnChange = [&](TObject*) { ++changes; };
  const MenuSeen seen = chooseFromTitleMenu(c, c->layout().yearRect(0), true, "2003");
  EXPECT_TRUE(seen.showing);
  EXPECT_FALSE(c->MenuShowing());
  EXPECT_EQ(seen.checked, QStringList({"2000"}));
  EXPECT_EQ(seen.disabled, QStringList({"1990", "1991", "1992", "1993", "1994", "1995"}));
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(2003, 2, 28));
  EXPECT_EQ(c->shownYear(), 2003);
  EXPECT_EQ(changes, 1);
}

// "abc" is not a year and 2100 is past the maximum, so the box asks three times. After 2100 it
// offers 2079, the maximum, as the default. A cancelled box leaves the date as it was.
TEST_F(MonthCalendarTest, TheEditYearBoxAsksUntilAYearWithinTheLimits) {
  auto* c = calendar(EncodeDate(2030, 5, 1));
  c->SetMinDate(EncodeDate(1981, 1, 1));
  c->SetMaxDate(EncodeDate(2079, 12, 31));
  std::vector<InputBoxRequest> asked;
  std::vector<std::optional<AnsiString>> answers{AnsiString("abc"), AnsiString("2100"), AnsiString("2040")};
  qn::ui::setInputBoxPresenter([&](const InputBoxRequest& r) -> std::optional<AnsiString> {
    asked.push_back(r);
    return answers[asked.size() - 1];
  });
  c->EditYear();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].caption, "Enter Valid Year (1981-2079)");
  EXPECT_EQ(asked[0].prompt, "Enter New Year:");
  EXPECT_EQ(asked[0].defaultValue, "2030");
  EXPECT_EQ(asked[2].defaultValue, "2079");
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(2040, 5, 1));
  qn::ui::setInputBoxPresenter([](const InputBoxRequest&) -> std::optional<AnsiString> { return std::nullopt; });
  c->EditYear();
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(2040, 5, 1));
}

// With no limits, the caption carries no range and the prompt is empty. "0" is refused, and 9999
// is accepted.
TEST_F(MonthCalendarTest, WithoutLimitsTheEditYearBoxTakesAnyYearADateHolds) {
  auto* c = calendar(EncodeDate(2030, 5, 1));
  int asks = 0;
  qn::ui::setInputBoxPresenter([&](const InputBoxRequest& r) -> std::optional<AnsiString> {
    EXPECT_EQ(r.caption, "Enter Valid Year");
    EXPECT_EQ(r.prompt, "");
    return AnsiString(++asks == 1 ? "0" : "9999");
  });
  c->EditYear();
  EXPECT_EQ(asks, 2);
  EXPECT_EQ(std::trunc(c->Date()), EncodeDate(9999, 5, 1));
}

// Colour 1 is the text colour. Assigning any other type, or null, throws with a message naming
// both types.
TEST_F(MonthCalendarTest, ColoursCopyOnlyFromColours) {
  TdcDateTimeColors a, b;
  b.SetColor(1, clRed);
  a.Assign(&b);
  EXPECT_EQ(a.TextColor(), clRed);
  TdcPopupYearOptions other;
  try {
    a.Assign(&other);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TdcPopupYearOptions to a TdcDateTimeColors");
  }
  try {
    a.Assign(nullptr);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TdcDateTimeColors");
  }
}

}  // namespace
