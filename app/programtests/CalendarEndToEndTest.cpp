// A working session on the docket calendar of the real program on the demo, as a user has it: an
// item for two attorneys typed and saved, found again by one of them, edited down to the other
// and deleted from the search's grid. What is stored is read by another process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

#include "app/programtests/DemoPrograms.h"
#include "app/programtests/DemoRecords.h"
#include "app/programtests/DemoScreenshots.h"
#include "app/programtests/MainBlockOnDemo.h"
#include "app/programtests/ProgramKeyboard.h"
#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/calendar/CalendarTexts.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "framework/base/DateTime.h"
#include "dialogs/MemoF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "editors/DBRichEdit.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using demoprograms::activateCaseWindow;
using demoprograms::comboShowsText;
using demoprograms::dumpedByAnotherProcess;
using demoprograms::dumpedRecordTexts;
using demoprograms::key;
using demoprograms::MainBlockOnDemo;
using demoprograms::tab;
using demoprograms::todayArgument;
using demoprograms::type;
using qn::ui::testing::ScriptedMessageBoxes;

const char* const kDescription = "+TCC about the boat house sale";

// Tomorrow, a day the demo has no item on, as the date picker takes it typed and as Cal.qf
// stores it.
std::string tomorrowTyped() {
  int year = 0, month = 0, day = 0;
  DecodeDate(Date() + 1, year, month, day);
  char digits[9];
  std::snprintf(digits, sizeof digits, "%02d%02d%04d", month, day, year);
  return digits;
}
std::string tomorrowStored() {
  AnsiString stored;
  DateToFileDate(true, stored, Date() + 1);
  return stored;
}

struct StoredRecord {
  std::string attorney, group;
  bool operator==(const StoredRecord&) const = default;
};
void PrintTo(const StoredRecord& r, std::ostream* os) { *os << r.attorney << "/" << r.group; }

// ADAMS-1's records of tomorrow in Cal.qf, attorney and group number, read by another process.
std::vector<StoredRecord> storedItems() {
  std::vector<StoredRecord> out;
  for (const std::string& record : dumpedRecordTexts(dumpedByAnotherProcess("Cal.qf")))
    if (record.size() > 40 && record.substr(4, 14) == "ADAMS        1" && record.substr(22, 6) == tomorrowStored())
      out.push_back({record.substr(18, 4), record.substr(32, 8)});
  return out;
}

void focusOn(TWinControl* control) {
  control->SetFocus();
  Application->ProcessMessages();
}

// A double click on a row of the result grid, where a user makes it.
void doubleClickRow(int row) {
  const TRect cell = CaseF->CalGrid->cellBounds(calcol::Matter, row);
  const QPoint at(cell.Left + 3, cell.Top + 3);
  QTest::mouseClick(CaseF->CalGrid->Window(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(CaseF->CalGrid->Window(), Qt::LeftButton, {}, at);
  Application->ProcessMessages();
}

bool paintedItalic(int row) {
  QImage image(200, 20, QImage::Format_RGB32);
  Canvas canvas(&image);
  CaseF->CalGridDrawCell(CaseF->CalGrid, canvas, calcol::Description, row, TRect{0, 0, 200, 20}, {});
  return canvas.Font()->Style().Contains(fsItalic);
}

// The line of the attorney picker's list that starts with the code.
int attorneyLine(const char* code) {
  for (int i = 0; i < CaseF->ListBoxAttys->Items()->Count(); ++i)
    if (CaseF->ListBoxAttys->Items()->Strings(i).find(code) == 0) return i;
  return -1;
}

// The attorney's line reached with the arrow keys, which choose nobody, and Enter.
void pickAttorney(const char* code) {
  focusOn(CaseF->ListBoxAttys);
  const int target = attorneyLine(code);
  while (CaseF->ListBoxAttys->ItemIndex() < target) key(Qt::Key_Down);
  while (CaseF->ListBoxAttys->ItemIndex() > target) key(Qt::Key_Up);
  ASSERT_EQ(CaseF->ListBoxAttys->ItemIndex(), attorneyLine(code));
  key(Qt::Key_Return);
}

std::vector<std::string> attorneyEdits();
std::vector<std::string> attorneyEdits() {
  std::vector<std::string> out;
  for (int k = 1; k <= 6; ++k) out.push_back(CaseF->Atty[k]->Text());
  return out;
}

class CalendarEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start()) << program.errors();
    // The code pickers open their tables one an idle moment, as a user's first seconds give them.
    for (int rest = 0; rest < 20 && PanelInitStep < 8; ++rest) Application->runUntilIdle();
    ASSERT_EQ(PanelInitStep, 8);
    ASSERT_TRUE(CalendarMode);
    ASSERT_TRUE(activateCaseWindow());
  }

  // The item as a user types it from the header on: ADAMS-1, tomorrow at 9:30 AM, a hearing, the
  // demo's default attorney AMB and LPW picked beside him, a description with a narrative code.
  static void typeTheItem() {
    type("ADAMS");
    tab();
    type("1");
    tab();
    // The matter brings its attorneys.
    ASSERT_EQ(attorneyEdits(), (std::vector<std::string>{"AMB", "LPW", "", "", "", ""}));
    // The Tab after the suffix goes on to the date, past the case lists.
    ASSERT_TRUE(CaseDescriptionF->CalDate->Focused());
    type(tomorrowTyped().c_str());
    tab();
    type("0930A");
    tab();
    tab();
    type("HR");
    // The full code moved on by itself; the Tab typed after it is the one that move stood for.
    tab();
    // Past the place code, the place, the note, the opposing attorney and the attorney list.
    for (int field = 0; field < 6; ++field) tab();
    ASSERT_TRUE(MemoF->Description->Focused());
    type(kDescription);
  }

  MainBlockOnDemo program{{todayArgument() + "d"}};
  ScriptedMessageBoxes boxes;
};

TEST_F(CalendarEndToEnd, AnItemForTwoAttorneysIsSavedFoundEditedDownToOneAndDeleted) {
  const std::vector<StoredRecord> before = storedItems();
  ASSERT_TRUE(before.empty()) << "the demo has nothing tomorrow";
  typeTheItem();
  EXPECT_EQ(CaseDescriptionF->CalTime->Text(), "9:30 AM");
  EXPECT_TRUE(demoprograms::saveScreenshot(CaseF, "calendar-entry-typed.png"));

  boxes.expect(mtConfirmation, "This item was successfully saved.  Clear the screen?", mrYes);
  key(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(storedItems(), (std::vector<StoredRecord>{{"AMB ", "       4"}, {"LPW ", "       4"}}))
      << "one new group, after the demo's three";
  EXPECT_EQ(ClientCaseLookF1->ClientCode->Text(), "") << "the screen cleared";

  key(Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(CaseF->PanelCalSearch->Visible());
  // The search's criteria are reached directly; their order of Tab is the entry screen's.
  focusOn(RA1F->CCACode);
  type("LPW");
  for (TdcDBDateTimePicker* date : {CaseDescriptionF->CalDate, CaseDescriptionF->CalDate2}) {
    focusOn(date);
    type(tomorrowTyped().c_str());
  }
  // Do Search by its Alt letter, the search screen's own.
  key(Qt::Key_S, Qt::AltModifier);
  Application->ProcessMessages();
  ASSERT_EQ(CaseF->calendarSearch().CalendarRows().size(), 1u) << CaseF->StatusBar2->SimpleText();
  const CalendarRow& found = CaseF->calendarSearch().CalendarRows()[0];
  EXPECT_EQ(found[calcol::Matter], "ADAMS-1");
  EXPECT_EQ(found[calcol::Attorneys], "AMB  LPW  ");
  EXPECT_EQ(Trim(found[calcol::Time]), "9:30 AM") << "the minute typed, whatever the seconds the emptied picker held";
  EXPECT_EQ(CaseF->StatusBar2->SimpleText(), "1 calendar items found.");
  EXPECT_TRUE(demoprograms::saveScreenshot(CaseF, "calendar-search-result.png"));

  doubleClickRow(1);
  ASSERT_TRUE(CaseF->calendarEntry().CalEditing);
  EXPECT_EQ(attorneyEdits(), (std::vector<std::string>{"AMB", "LPW", "", "", "", ""}));
  pickAttorney("AMB");
  EXPECT_EQ(attorneyEdits(), (std::vector<std::string>{"LPW", "", "", "", "", ""}));
  boxes.expect(mtInformation, "The editing of this item was successful.");
  key(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(storedItems(), (std::vector<StoredRecord>{{"LPW ", "       4"}})) << "rewritten under its own number";

  key(Qt::Key_I, Qt::AltModifier);
  ASSERT_EQ(CaseF->calendarSearch().CalendarRows().size(), 1u);
  EXPECT_EQ(CaseF->calendarSearch().CalendarRows()[0][calcol::Attorneys], "LPW ");
  focusOn(CaseF->CalGrid);
  boxes.expect(mtConfirmation, "Are you sure you want to delete this calendar item?", mrYes)
      .expect(mtInformation, "The item was successfully deleted.");
  key(Qt::Key_Delete);
  EXPECT_TRUE(paintedItalic(1));
  EXPECT_TRUE(storedItems().empty());
}

TEST_F(CalendarEndToEnd, TheChosenMattersSuffixShowsInTheHeaderWhileTheItemIsEntered) {
  type("ADAMS");
  tab();
  type("1");
  tab();
  ASSERT_EQ(ClientCaseLookF1->AlternateID->Text(), "ADAMS-EST") << "the matter is taken";
  ASSERT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text()), "1");
  EXPECT_TRUE(comboShowsText(ClientCaseLookF1->CaseSuffix)) << "the suffix, not the blanks before it";
  // Still shown once the item's date and time are typed.
  tab();
  type(tomorrowTyped().c_str());
  tab();
  type("0930A");
  tab();
  EXPECT_TRUE(comboShowsText(ClientCaseLookF1->CaseSuffix));
}

// The case screen of a matter with its codes, attorneys and budgets, for a person to look at.
TEST(CaseScreenPicture, BrightTwoIsShownAsTypedInTheHeader) {
  MainBlockOnDemo program{{todayArgument()}};
  ASSERT_TRUE(program.start()) << program.errors();
  for (int rest = 0; rest < 20 && PanelInitStep < 8; ++rest) Application->runUntilIdle();
  ASSERT_TRUE(activateCaseWindow());
  type("BRIGHT");
  tab();
  type("2");
  tab();
  ASSERT_TRUE(HeaderEditsShown);
  EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text()), "2");
  EXPECT_TRUE(demoprograms::saveScreenshot(CaseF, "case-screen-bright-2.png"));
}

}  // namespace
