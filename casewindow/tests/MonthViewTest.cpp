// The month view from the calendar search on the demo: the month asked for, the attorney's items
// of its six weeks as a calendar, scrolling a full day, the month steps at the calendar's first and
// last month, and what the choice leaves in the result grid. Pictures of both dialogs on the demo's
// month are left for a person.
#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QTimer>
#include <functional>

#include "casewindow/calendar/CalEmpF.h"
#include "casewindow/calendar/CalendarStore.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/calendar/MonthF.h"
#include "casewindow/tests/CalendarWindowFixture.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBSpinEdit.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/controls/TextLabel.h"

namespace casewindow_test {
namespace {

using ViewStep = std::function<void(TCalEmpF&)>;

// Each test starts with the month-choice form created, the calendar search opened through its
// button and DCK as the attorney; TearDown deletes the month form before the window fixture's own
// teardown.
class MonthViewTest : public CalendarWindowFixture {
 protected:
  void SetUp() override {
    CalendarWindowFixture::SetUp();
    Application->CreateForm(MonthF);
    caseF->CalSearchBitBtnClick(caseF->CalSearchBitBtn);
    // The month button refuses to ask for a month without an attorney code, as the first test
    // checks by emptying it.
    RA1F->CCACode->SetText("DCK");
  }
  void TearDown() override {
    delete MonthF;
    MonthF = nullptr;
    CalendarWindowFixture::TearDown();
  }

  // Items of one attorney on a record date (years counted from 1980: "450610" is 10 June 2025): a
  // matter ("ADAMS-1") and a start time each.
  void addItems(const char* date, std::vector<std::pair<const char*, const char*>> items,
                std::vector<AnsiString> attorneys = {"DCK"}, const char* itemCode = "HR") {
    TdcTbTable table(nullptr);
    table.SetDatabaseName("QNWIN");
    // The store writes into the demo's data directory through this table and DM2's QNDatabase.
    CalendarStore store(table, *DM2->QNDatabase, AnsiString(dataDir()));
    ASSERT_TRUE(store.Open());
    for (const auto& [matter, time] : items) {
      // The key splits at its first dash: "BRIGHT-1" gives client BRIGHT and suffix 1.
      const std::string key = matter;
      const size_t dash = key.find('-');
      CalendarItem item;
      item.Client = key.substr(0, dash);
      item.CaseSuffix = key.substr(dash + 1);
      item.Date = date;
      item.StartTime = time;
      item.EndTime = "    ";
      // The attorneys fill the item's slots from the first one; with the default only the first
      // slot is set here.
      std::copy(attorneys.begin(), attorneys.end(), item.Attorneys.begin());
      item.ItemCode1 = itemCode;
      item.Description = "Hearing";
      item.LastEntry = "450101";
      AnsiString prefix;
      // Each save has to succeed or the test stops here.
      ASSERT_TRUE(store.SaveItem(item, prefix));
    }
    store.Close();
  }

  // The month view run from its button: TMonthF shown (Before looks at it first), then answered
  // with the month; each showing of TCalEmpF handed to the next step, which closes it.
  void runMonthView(int Year, int Month, std::vector<ViewStep> steps, std::function<void()> Before = {}) {
    // The timer is polled every 5 ms while the month button's handler runs its dialogs;
    // monthAnswered keeps the month form from being answered twice, and next counts the steps
    // used.
    bool monthAnswered = false;
    size_t next = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // A form that is still open has ModalResult mrNone; one already answered but not yet hidden
      // is skipped.
      if (!monthAnswered && MonthF->Visible() && MonthF->ModalResult() == mrNone) {
        monthAnswered = true;
        if (Before) Before();
        // Months are indexed from 0 in the list, so month 6 is item 5.
        MonthF->ListBox1->SetItemIndex(Month - 1);
        MonthF->SpinEdit1->SetValue(Year);
        MonthF->SaveBitBtn->Click();
        return;
      }
      // Looked up by name on every tick; a tick does nothing until the view is up, and nothing
      // while its result is set and it closes.
      auto* view = dynamic_cast<TCalEmpF*>(caseF->FindComponent("CalEmpF"));
      if (!view || !view->Visible() || view->ModalResult() != mrNone) return;
      // A showing beyond the given steps fails the test and is closed with Exit so the handler can
      // return.
      if (next >= steps.size()) {
        ADD_FAILURE() << "one more month shown than the test has steps for";
        view->ExitBitBtn->Click();
        return;
      }
      // next moves on before the step runs, so a step that makes the view show again hands that
      // new showing to the following step.
      steps[next++](*view);
    });
    poll.start();
    // All steps run inside this call; afterwards next has to equal the number of steps given.
    caseF->SpeedButtonMonthClick(caseF->SpeedButtonMonth);
    EXPECT_EQ(next, steps.size()) << "months shown";
  }

  // Grid cells of a day record: its number row and its entry row Line.
  static int numberRow(int Day) { return 1 + Day / 7 * 6; }
  // Row 0 lies above the first week and each week takes six rows, a number row and the entry rows
  // below it: day record 16 is in week 2, so its number row is 1 + 2 * 6 = 13, its first entry row
  // 14, and its column 16 % 7 = 2.
  static int entryRow(int Day, int Line) { return numberRow(Day) + 1 + Line; }
  // GridSelectCell is called first, as the grid would call it before a click, and the cell has to
  // be one it allows.
  static void press(TCalEmpF& View, int Col, int Row) {
    bool canSelect = false;
    View.GridSelectCell(View.Grid, Col, Row, canSelect);
    ASSERT_TRUE(canSelect);
  }
  static void click(TCalEmpF& View, int Day, int Row) {
    press(View, Day % 7, Row);
    View.GridClick(View.Grid);
  }
  static void doubleClick(TCalEmpF& View, int Day, int Row) {
    press(View, Day % 7, Row);
    View.GridDblClick(View.Grid);
  }
  // One field per line of the day: the first seven characters of its text, such as " 8:00 a", or
  // "-" for an empty line.
  static std::string shownTimes(const TCalEmpF& View, int Day) {
    std::string out;
    for (int line = 0; line < kMonthDayRows; ++line) {
      const MonthEntry* entry = View.Days().Cells[Day].EntryOnLine(line);
      out += entry ? entry->Text.substr(0, 7) + "|" : "-|";
    }
    return out;
  }
  // The matter column of each row in the search's result grid.
  std::vector<std::string> matters() {
    std::vector<std::string> out;
    for (const CalendarRow& row : caseF->calendarSearch().CalendarRows()) out.push_back(row[calcol::Matter]);
    return out;
  }
};

// June 2025 begins on a Sunday: its weeks start on 25 May, and 10 June is the day record 16.
constexpr int kJune10 = 16;

TEST_F(MonthViewTest, WithoutAnAttorneyTheMonthIsNotAskedFor) {
  RA1F->CCACode->SetText("");
  boxes->expect(mtInformation, "Please select an attorney first.");
  // The view is refused before the month form is ever shown.
  caseF->SpeedButtonMonthClick(caseF->SpeedButtonMonth);
  EXPECT_FALSE(MonthF->Visible());
}

TEST_F(MonthViewTest, ADayWithSixEntriesShowsFourAndAPairOfButtonsMovesThemByOne) {
  addItems("450610", {{"ADAMS-1", "0800"}, {"ADAMS-1", "0900"}, {"BRIGHT-1", "1000"}, {"ADAMS-1", "1100"},
                      {"DELTA-1", "1200"}, {"ADAMS-1", "1300"}});
  addItems("450611", {{"BRIGHT-1", "0930"}});
  runMonthView(2025, 6, {[](TCalEmpF& view) {
                 EXPECT_TRUE(view.Caption().ends_with(AnsiString(10, ' ') + "June, 2025")) << view.Caption();
                 EXPECT_EQ(view.Days().FirstDate, EncodeDate(2025, 5, 25));
                 EXPECT_EQ(view.Days().Cells[0].Day, 25);
                 EXPECT_EQ(view.Days().Cells[0].MonthFlag, -1);
                 EXPECT_EQ(view.Days().Cells[7].Day, 1);
                 EXPECT_EQ(view.Days().Cells[7].MonthFlag, 0);
                 EXPECT_EQ(shownTimes(view, kJune10), " 8:00 a| 9:00 a|10:00 a|11:00 a|");
                 EXPECT_EQ(view.Days().Cells[kJune10 + 1].Entries.size(), 1u);
                 // The scroll buttons are named after the day record (BitbtnU16, BitbtnD16); day
                 // 17 has one entry and no such buttons.
                 EXPECT_EQ(view.FindComponent("BitbtnU17"), nullptr) << "a day of one entry has no buttons";
                 auto* up = dynamic_cast<GlyphButton*>(view.FindComponent("BitbtnU16"));
                 auto* down = dynamic_cast<GlyphButton*>(view.FindComponent("BitbtnD16"));
                 ASSERT_TRUE(up && down);
                 // Both on the day's number row, inside its cell.
                 const TRect cell = view.Grid->cellBounds(kJune10 % 7, numberRow(kJune10));
                 for (GlyphButton* button : {up, down}) {
                   EXPECT_EQ(button->Parent(), view.Grid);
                   EXPECT_GE(button->Left(), cell.Left);
                   EXPECT_LE(button->Left() + button->Width(), cell.Right);
                   EXPECT_EQ(button->Top(), cell.Top);
                 }
                 // Six entries in four lines: each Down moves the top line by one, from 8:00 to
                 // 9:00 to 10:00; at 10:00 the last entry is on the bottom line, so a third Down
                 // changes nothing, and Up moves back to 9:00.
                 const std::pair<GlyphButton*, std::string> presses[] = {
                     {down, " 9:00 a|10:00 a|11:00 a|12:00 p|"}, {down, "10:00 a|11:00 a|12:00 p| 1:00 p|"},
                     {down, "10:00 a|11:00 a|12:00 p| 1:00 p|"}, {up, " 9:00 a|10:00 a|11:00 a|12:00 p|"}};
                 for (const auto& [button, shown] : presses) {
                   button->Click();
                   EXPECT_EQ(shownTimes(view, kJune10), shown) << button->Name();
                 }
                 view.Repaint();
                 Application->ProcessMessages();
                 // The picture is saved for a person to look at; nothing here checks it.
                 view.Window()->grab().toImage().save(QString::fromStdString(imagePath("month-view-full-day.png")));
                 view.ExitBitBtn->Click();
               }});
  // Leaving the view with Exit leaves the search grid with no rows and the status count at 0.
  EXPECT_TRUE(caseF->calendarSearch().CalendarRows().empty()) << "Cancel empties the grid";
  EXPECT_EQ(caseF->StatusBar2->SimpleText(), "0 calendar items found.");
}

TEST_F(MonthViewTest, NextAndPreviousMonthStopAtTheCalendarsLastAndFirstMonth) {
  struct Case {
    int year, month;
    bool next;
    const char* shown;
    int presetMonth, presetYear;  // what TMonthF offers before the answer
  };
  // The first showing falls back to the system date (the start's "250101" is 1 January 2005); later
  // ones keep the choice.
  const Case cases[] = {{2079, 12, true, "December, 2079", 0, 2005}, {1981, 1, false, "January, 1981", 11, 2079},
                        {2025, 12, true, "January, 2026", 0, 1981}};
  // Each case presses Next or Previous once and checks the month shown second: Next from the last
  // month and Previous from the first stay where they are, while Next from month 12 of a middle
  // year rolls to month 1 of the year after.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    std::vector<AnsiString> captions;
    const ViewStep step = [&](TCalEmpF& view) {
      // The step records the caption and presses Next (BitBtn3) or Previous (BitBtn4), which ends
      // this showing; the month it moves to is the second showing, which the next step handles.
      captions.push_back(view.Caption());
      (c.next ? view.BitBtn3 : view.BitBtn4)->Click();
    };
    runMonthView(c.year, c.month,
                 {step, [&](TCalEmpF& view) {
                    captions.push_back(view.Caption());
                    view.ExitBitBtn->Click();
                  }},
                 [&] {
                   // Checked in Before, ahead of the answer; the list index is zero-based, so the
                   // second case expects 11, the month 12 chosen in the first case.
                   EXPECT_EQ(MonthF->ListBox1->ItemIndex(), c.presetMonth);
                   EXPECT_EQ(MonthF->SpinEdit1->Value(), c.presetYear);
                 });
    ASSERT_EQ(captions.size(), 2u);
    // ends_with is used because the caption carries more than the month and year.
    EXPECT_TRUE(captions[1].ends_with(c.shown)) << captions[1];
  }
}

TEST_F(MonthViewTest, OneChosenEntryIsOpenedForEditingAtOnceWithEachOfItsAttorneysOnce) {
  addItems("450610", {{"ADAMS-1", "0930"}}, {"LPW", "DCK"});
  addItems("450612", {{"BRIGHT-1", "1400"}});
  // Choosing the client-matter label makes entries show their matter, so day 16's text is the
  // start time followed by ADAMS-1.
  caseF->ClCa1Click(caseF->FindComponent("ClCa1"));
  EXPECT_EQ(caseF->calendarSearch().MonthEntryLabel, 1);
  runMonthView(2025, 6, {[](TCalEmpF& view) {
                 EXPECT_EQ(view.Days().Cells[kJune10].Entries[0].Text, " 9:30 a ADAMS-1             ");
                 // A double click on the one entry of day 16 (column 2, entry row 14) opens it for
                 // editing without any OK.
                 doubleClick(view, kJune10, entryRow(kJune10, 0));
               }});
  EXPECT_EQ(matters(), (std::vector<std::string>{"ADAMS-1"}));
  EXPECT_TRUE(caseF->calendarEntry().CalEditing);
  EXPECT_FALSE(caseF->PanelCalSearch->Visible());
  EXPECT_EQ(ClientCaseLookF1->ClientCode->Text(), "ADAMS");
  // The item's attorneys, LPW then DCK, fill the first two of the six edits once each, and the
  // other four stay empty.
  EXPECT_EQ(attorneyEdits(), (std::vector<std::string>{"LPW", "DCK", "", "", "", ""}));
  EXPECT_EQ(caseF->StatusPanelText(0), "Editing Calendar Item");
}

TEST_F(MonthViewTest, TwoChosenEntriesAreTheGridsOnlyRows) {
  addItems("450610", {{"ADAMS-1", "0930"}});
  addItems("450612", {{"BRIGHT-1", "1400"}});
  addItems("450620", {{"DELTA-1", "1000"}});
  runMonthView(2025, 6, {[](TCalEmpF& view) {
                 view.SaveBitBtn->Click();
                 EXPECT_EQ(view.ModalResult(), mrNone) << "OK needs a chosen item";
                 const int june20 = view.Days().CellOf(EncodeDate(2025, 6, 20));
                 click(view, kJune10, entryRow(kJune10, 0));
                 // A click on the number row of the 20th's day record chooses all its entries, so
                 // together with day 16's entry two items are chosen and day 12's is not.
                 click(view, june20, numberRow(june20));
                 EXPECT_TRUE(view.Days().Cells[june20].AllSelected());
                 view.SaveBitBtn->Click();
                 EXPECT_EQ(view.Result, TCalEmpF::Outcome::Chosen);
               }});
  // Only the chosen items end up in the grid, and the status counts them.
  EXPECT_EQ(matters(), (std::vector<std::string>{"ADAMS-1", "DELTA-1"}));
  EXPECT_EQ(caseF->StatusBar2->SimpleText(), "2 calendar items found.");
  EXPECT_FALSE(caseF->calendarEntry().CalEditing);
  EXPECT_TRUE(caseF->PanelCalSearch->Visible());
}

TEST_F(MonthViewTest, ClicksChooseAndLetGoAndADoubleClickOnAnEmptyCellIsRefused) {
  addItems("450610", {{"ADAMS-1", "0930"}, {"BRIGHT-1", "1400"}});
  runMonthView(2025, 6, {[this](TCalEmpF& view) {
                 const MonthDay& day = view.Days().Cells[kJune10];
                 click(view, kJune10, entryRow(kJune10, 1));
                 EXPECT_TRUE(day.Entries[1].Selected);
                 click(view, kJune10, numberRow(kJune10));
                 EXPECT_TRUE(day.AllSelected());
                 click(view, kJune10, numberRow(kJune10));
                 EXPECT_EQ(view.Days().SelectedCount(), 0) << "the number's second click lets the day go";
                 // Entry row 2 is empty because the day holds two items, so its double click is
                 // refused with the message set up just before.
                 click(view, kJune10, entryRow(kJune10, 0));
                 boxes->expect(mtInformation, "Not a valid item.");
                 doubleClick(view, kJune10, entryRow(kJune10, 2));
                 EXPECT_EQ(view.Days().SelectedCount(), 0) << "a double click lets every choice go first";
                 boxes->expect(mtInformation, "Nothing to do!");
                 // The number row of day 17, which holds no items, gives "Nothing to do!" on a
                 // double click.
                 doubleClick(view, kJune10 + 1, numberRow(kJune10 + 1));
                 doubleClick(view, kJune10, numberRow(kJune10));
                 EXPECT_TRUE(day.AllSelected());
                 EXPECT_EQ(view.ModalResult(), mrNone) << "a day's number chooses without confirming";
                 view.ExitBitBtn->Click();
               }});
  EXPECT_TRUE(caseF->calendarSearch().CalendarRows().empty());
}

TEST_F(MonthViewTest, TodayIsFramedAndEachPartOfADayIsPaintedInItsColours) {
  // The start's system date, 1 January 2005, is a Saturday: the weeks start on 26 December 2004.
  addItems("250101", {{"ADAMS-1", "0930"}});
  addItems("250101", {{"BRIGHT-1", "1400"}}, {"DCK"}, "TR");
  runMonthView(2005, 1, {[](TCalEmpF& view) {
                 // The start's date falls on the seventh day of the first week, which is record 6.
                 constexpr int today = 6;
                 ASSERT_TRUE(view.Days().Cells[today].Today);
                 click(view, today, entryRow(today, 1));
                 struct Case {
                   int col, row;
                   TColor brush;
                   TColor font;  // -1: not looked at
                   const char* fontName;
                 };
                 // The cases cover row 0, today's and another day's number row, both of today's
                 // entries, an empty line, the row below the entry lines for today and for another
                 // day, and the grid's last row.
                 const Case cases[] = {
                     {0, 0, clBtnFace, clBlack, nullptr},
                     {today, numberRow(today), clWhite, clNavy, "Courier New"},
                     {0, numberRow(0), clWhite, clSilver, "Courier New"},
                     {today, entryRow(today, 0), clWhite, clRed, "Arial"},        // HR: digit 2
                     {today, entryRow(today, 1), clYellow, clFuchsia, "Arial"},   // TR: digit 5, chosen
                     {today, entryRow(today, 2), clWhite, -1, "Arial"},
                     {today, entryRow(today, kMonthDayRows), clRed, -1, nullptr},
                     {0, entryRow(0, kMonthDayRows), clGray, -1, nullptr},
                     {3, view.Grid->rowCount() - 1, clMaroon, -1, nullptr},
                 };
                 // A scratch image for the canvas; only the brush and the font that GridDrawCell
                 // leaves set are checked, not the pixels.
                 QImage image(120, 20, QImage::Format_RGB32);
                 for (const Case& c : cases) {
                   SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
                   Canvas canvas(&image);
                   view.GridDrawCell(view.Grid, canvas, c.col, c.row, TRect{0, 0, 112, 16}, {});
                   EXPECT_EQ(canvas.Brush.Color, c.brush);
                   if (c.font != -1) { EXPECT_EQ(canvas.Font()->Color(), c.font); }
                   if (c.fontName) { EXPECT_EQ(canvas.Font()->Name(), c.fontName); }
                   // Every case that names a font also expects it bold.
                   if (c.fontName) { EXPECT_TRUE(canvas.Font()->Style().Contains(fsBold)); }
                 }
                 // A click on the number row after the entry click chooses the whole day.
                 click(view, today, numberRow(today));
                 Canvas canvas(&image);
                 view.GridDrawCell(view.Grid, canvas, today, numberRow(today), TRect{0, 0, 112, 16}, {});
                 EXPECT_EQ(canvas.Brush.Color, clYellow) << "every entry of the day chosen";
                 // Two frames around today's number and entry rows.
                 const TRect number = view.Grid->cellBounds(today, numberRow(today));
                 const TRect last = view.Grid->cellBounds(today, entryRow(today, kMonthDayRows - 1));
                 // Both shapes have to cover today's number row through its last entry row, with
                 // one pixel of slack on each side.
                 for (ShapeControl* shape : {view.Shape1, view.Shape2}) {
                   EXPECT_TRUE(shape->Visible());
                   EXPECT_LE(shape->Left(), number.Left + 1);
                   EXPECT_GE(shape->Left() + shape->Width(), number.Right - 1);
                   EXPECT_LE(shape->Top(), number.Top + 1);
                   EXPECT_GE(shape->Top() + shape->Height(), last.Bottom - 1);
                 }
                 view.Repaint();
                 Application->ProcessMessages();
                 view.Window()->grab().toImage().save(QString::fromStdString(imagePath("month-view-today.png")));
                 view.ExitBitBtn->Click();
               }});
}

TEST_F(MonthViewTest, PicturesOfTheDemosMonth) {
  // The demo's deposition for DCK and LPW lies five days after the day it was made.
  const QDate deposition = QDate::currentDate().addDays(5);
  runMonthView(
      deposition.year(), deposition.month(),
      {[&](TCalEmpF& view) {
        // Asserted non-negative, as the deposition's date has to be among the weeks shown.
        const int day = view.Days().CellOf(EncodeDate(deposition.year(), deposition.month(), deposition.day()));
        ASSERT_GE(day, 0);
        ASSERT_FALSE(view.Days().Cells[day].Entries.empty());
        const TRect cell = view.Grid->cellBounds(day % 7, entryRow(day, 0));
        // Moving the mouse over the first entry line fills the labels with the item's matter and
        // description.
        view.GridMouseMove(view.Grid, {}, cell.Left + 5, cell.Top + 3);
        EXPECT_TRUE(view.Label1->Caption().starts_with("BRIGHT-1")) << view.Label1->Caption();
        EXPECT_TRUE(view.Label3->Caption().starts_with("Deposition of the charterer")) << view.Label3->Caption();
        // The caption is "Calendar for ", then the month form's attorney label, then two blanks
        // before the rest.
        EXPECT_TRUE(view.Caption().starts_with("Calendar for " + MonthF->LabelAttorney->Caption() + "  "));
        view.Repaint();
        Application->ProcessMessages();
        view.Window()->grab().toImage().save(QString::fromStdString(imagePath("month-view.png")));
        view.ExitBitBtn->Click();
      }},
      [&] {
        // Before sets the same month and year the answer sets right after, so the saved picture of
        // the month form shows the month about to be chosen.
        MonthF->ListBox1->SetItemIndex(deposition.month() - 1);
        MonthF->SpinEdit1->SetValue(deposition.year());
        MonthF->Repaint();
        Application->ProcessMessages();
        MonthF->Window()->grab().toImage().save(QString::fromStdString(imagePath("month-choice.png")));
      });
}

}  // namespace
}  // namespace casewindow_test
