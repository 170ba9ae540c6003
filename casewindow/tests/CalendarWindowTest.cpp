// The calendar's entry and search screens on the demo: the attorney picker, the save of the item
// on the screen, the search into the result grid with its navigator, and the edit, duplicate and
// delete of a grid row. Pictures of the entry screen and of a result are left for a person.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>

#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/calendar/CleanupF.h"
#include "casewindow/calendar/CalListF.h"
#include "framework/ui/controls/FileList.h"
#include "casewindow/tests/CalendarFixture.h"
#include "casewindow/tests/CalendarWindowFixture.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/controls/NavButton.h"
#include "datagrid/controls/NavButtons.h"
#include "framework/base/DateFormat.h"
#include "framework/base/DateTime.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "core/EngineRefusals.h"
#include "platform/recmgr/tests/CommitInProgress.h"
#include "platform/recmgr/tests/RecordManagerApi.h"

namespace casewindow_test {
namespace {

// Helpers shared by the calendar tests: they add employees, run the widest search, and read or
// write Cal.qf directly through the record manager's test API. This lets each test check what is
// stored, not only what the screen shows.
class CalendarWindowTest : public CalendarWindowFixture {
 protected:
  // Appends one employee row per pair, each with the first name Pat, then reloads the attorney
  // list so the picker reads the table with the new rows in it.
  void addEmployees(std::initializer_list<std::pair<const char*, const char*>> employees) {
    TdcTbTable table(nullptr);
    // The table name is the file path, a backslash, then ";RES:EMP", which names the resource
    // inside YEmpl.qf that holds the employees.
    table.SetTableName(AnsiString(dataDir()) + "\\YEmpl.qf;RES:EMP");
    table.Open();
    for (const auto& [code, last] : employees) {
      table.Append();
      table.FieldByName("Employee Code")->SetAsString(code);
      table.FieldByName("Employee Last Name")->SetAsString(last);
      table.FieldByName("Employee First Name")->SetAsString("Pat");
      // Post after each Append writes that row before the next Append starts another.
      table.Post();
    }
    table.Close();
    // Called only after Close, so the reload sees every posted row.
    caseF->calendarEntry().LoadAttorneyList();
  }
  // The search over every date the record form knows, run as the Do Search button runs it.
  void searchEverything() {
    // Opens the search screen first. The client, suffix and attorney criteria are then emptied, so
    // nothing left over from the entry screen narrows the search.
    caseF->CalSearchBitBtnClick(caseF->CalSearchBitBtn);
    ClientCaseLookF1->ClientCode->SetText("");
    ClientCaseLookF1->CaseSuffix->SetText("");
    RA1F->CCACode->SetText("");
    CaseDescriptionF->CalDate->SetDate(EncodeDate(1981, 1, 1));
    CaseDescriptionF->CalDate2->SetDate(EncodeDate(2079, 12, 31));
    caseF->DoFindBitBtn->Click();
  }
  // Collects the col-th text of each result row in grid order. CalendarRows()[0] is grid row 1, so
  // grid row 3 is index 2 here.
  std::vector<std::string> column(int col) {
    std::vector<std::string> out;
    for (const CalendarRow& row : caseF->calendarSearch().CalendarRows()) out.push_back(row[col]);
    return out;
  }
  // Button indices run 0 to 8 on this navigator, as the search test below checks each of them.
  bool navigatorEnabled(int button) { return caseF->dcDBNavigator1->Buttons()->GetButton(button)->Enabled(); }
  // The 4-character attorney code of every Cal.qf record whose bytes 32..40 equal prefix, in read
  // order. The prefix must be the full 8-character right-aligned form, such as "       3"; a bare
  // "3" matches nothing.
  std::vector<std::string> calendarGroup(const std::string& prefix) {
    qn::recmgr::testing::OpenFile file;
    EXPECT_EQ(file.open(dataDir() + "/Cal.qf"), 0);
    std::vector<std::string> out;
    // Reads until the status is non-zero, so a file with no records gives an empty vector.
    for (auto read = file.read(12, 0); read.status == 0; read = file.read(6, 0))
      if (read.record.substr(32, 8) == prefix) out.push_back(read.record.substr(18, 4));
    return out;
  }
  // An item record put straight into Cal.qf: matter ADAMS-1, the date in record form.
  void insertItem(const std::string& date, const std::string& group, const std::vector<std::string>& attorneys) {
    // ASSERT_EQ in a void helper returns only from insertItem. The caller goes on, but the failure
    // is already recorded.
    qn::recmgr::testing::OpenFile file;
    ASSERT_EQ(file.open(dataDir() + "/Cal.qf"), 0);
    // One record is written per attorney, all sharing the matter, date and group.
    const int n = static_cast<int>(attorneys.size());
    for (int i = 0; i < n; ++i) {
      // A 779-byte record of spaces, with fields overwritten at fixed offsets: 4..18 matter,
      // 18..22 attorney, 22..28 date, 28..32 a constant, 32..40 group, 40..45 a number.
      std::string record(779, ' ');
      // The first four bytes are zeros, not spaces.
      record.replace(0, 4, std::string(4, '\0'));
      record.replace(4, 14, "ADAMS        1");
      // The code is padded or cut to 4 characters, so "AMB" becomes "AMB ", the form calendarGroup
      // returns.
      record.replace(18, 4, (attorneys[i] + "    ").substr(0, 4));
      record.replace(22, 6, date);
      record.replace(28, 4, "1000");
      // The group is right-aligned in 8: "20" becomes six spaces then "20", matching
      // calendarGroup("      20"). A group longer than 8 characters cannot be written here.
      record.replace(32, 8, std::string(8 - group.size(), ' ') + group);
      // A single attorney gets 1. For three attorneys, i runs 0..2 and gives 3, 4 and 5.
      const std::string suffix = std::to_string(n == 1 ? 1 : n + i);
      // Right-aligned in 5 characters: "3" becomes four spaces then "3".
      record.replace(40, 5, std::string(5 - suffix.size(), ' ') + suffix);
      ASSERT_EQ(file.insert(record), 0);
    }
  }
  // Every record of Cal.qf, read as another workstation reads it.
  std::vector<std::string> calendarRecords() {
    qn::recmgr::testing::OpenFile file;
    EXPECT_EQ(file.open(dataDir() + "/Cal.qf"), 0);
    std::vector<std::string> out;
    // Unlike calendarGroup, this keeps every record, the header included.
    for (auto read = file.read(12, 0); read.status == 0; read = file.read(6, 0)) out.push_back(read.record);
    return out;
  }
  // The calendar's second workstation run to its end on this demo; its output.
  std::string runChild(const std::vector<std::string>& arguments) {
    // The helper program is taken from the test program folder; the demo path and each argument
    // are wrapped in single quotes for the shell.
    std::string command = "'" + testProgramFolder() + "/qn-casewindow-calendar-save-child' '" + demo + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    // Stderr is merged into the pipe, so a failing child's messages appear in the output printed
    // on failure.
    FILE* child = ::popen((command + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    // Appends each chunk until fread returns 0 at the end of the child's output.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, child)) > 0;) output.append(buffer, n);
    // pclose gives the child's wait status; anything but 0 fails the test and prints what the
    // child wrote.
    EXPECT_EQ(::pclose(child), 0) << output;
    return output;
  }
  // Group 3 put on the entry screen to be edited, DCK let go of (AMB and LPW stay), then the other
  // workstation runs command on it.
  void editWhileTheOtherWorkstationRuns(const char* command) {
    // Starts from the full result list, so grid row 3 holds group 3.
    searchEverything();
    caseF->CalGrid->SetRow(3);
    ASSERT_EQ(caseF->calendarSearch().CalendarRows()[2][calcol::Group], "       3");
    // The double click loads that row into the entry screen for editing, which the next line
    // requires.
    caseF->CalGridDblClick(caseF->CalGrid);
    ASSERT_TRUE(caseF->calendarEntry().CalEditing);
    // Group 3 holds AMB, DCK and LPW. Picking DCK while it is already in a slot lets it go.
    pick("DCK");
    // The item code boxes are emptied, as before every save in these tests.
    for (CodePickerPanel* codes : std::initializer_list<CodePickerPanel*>{CaType1F, CaType2F, CaType3F})
      codes->TableCode->SetText("");
    // The child runs to its end here, before the caller's save, so its change is already stored
    // when this screen saves.
    runChild({command, "3"});
  }
  // Every record of Cal.qf but the header, whose counter moves with every new item.
  std::vector<std::string> itemRecords() {
    std::vector<std::string> records = calendarRecords();
    // The header is recognised by "++++++" in the date field (bytes 22..28) and dropped, so two
    // snapshots compare equal when no item changed.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const std::string& r) { return r.substr(22, 6) == "++++++"; }),
                  records.end());
    return records;
  }
  // Repaint and ProcessMessages run before the grab, so any pending painting is done and the
  // picture shows the current state. It is saved under imagePath(name).
  void grab(const char* name) {
    caseF->Repaint();
    Application->ProcessMessages();
    caseF->Window()->grab().toImage().save(QString::fromStdString(imagePath(name)));
  }
};

TEST_F(CalendarWindowTest, TheListShowsEachActiveAttorneyAfterACodeColumn) {
  // Four lines because the demo's fifth employee is inactive and left out.
  ASSERT_EQ(caseF->ListBoxAttys->Items()->Count(), 4) << "the demo's OML is inactive";
  // lineOf comes from the fixture and gives the list index of a code's line.
  const AnsiString line = caseF->ListBoxAttys->Items()->Strings(lineOf("AMB"));
  EXPECT_EQ(line.substr(0, 3), "AMB");
  // The line carries the last name followed by ", " after the code column.
  EXPECT_NE(line.find(" Brooks, "), AnsiString::npos) << line;
  // A non-zero extent is set, so the list knows its text width.
  EXPECT_GT(caseF->ListBoxAttys->HorizontalExtent(), 0);
}

// The entry screen's look at the densities the program is used at.
class CalendarEntryLookTest : public CalendarWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // The density is set before the base SetUp, so the window is built at it.
  void SetUp() override {
    Screen->SetPixelsPerInch(GetParam());
    CalendarWindowTest::SetUp();
  }
  void TearDown() override {
    CalendarWindowTest::TearDown();
    // Set back to 0 after the fixture's own teardown, so the next suite does not inherit the
    // parameter's density.
    Screen->SetPixelsPerInch(0);
  }
};

// Every TEST_P of this suite runs twice, once at 96 and once at 120 pixels per inch.
INSTANTIATE_TEST_SUITE_P(Densities, CalendarEntryLookTest, ::testing::Values(96, 120));

TEST_P(CalendarEntryLookTest, EachAttorneyLineShowsItsWholeNameWithoutScrollingSideways) {
  // Confirms the parameter reached the window before any size is judged.
  ASSERT_EQ(caseF->PixelsPerInch(), GetParam());
  ListBox* list = caseF->ListBoxAttys;
  ASSERT_GT(list->Items()->Count(), 0);
  // Each line's drawn width, measured with the list's own canvas, must fit the client width.
  for (int i = 0; i < list->Items()->Count(); ++i)
    EXPECT_LE(list->canvas().textWidth(list->Items()->Strings(i)), list->ClientWidth())
        << list->Items()->Strings(i) << " in a list " << list->ClientWidth() << " wide";
  // The list's window is a scroll area; its viewport width is the room lines are drawn in.
  auto* view = qobject_cast<QAbstractScrollArea*>(list->Window());
  ASSERT_NE(view, nullptr);
  // An extent wider than the viewport would make a horizontal scroll bar appear.
  EXPECT_LE(list->HorizontalExtent(), view->viewport()->width()) << "a scroll bar under lines that fit";
  // An office with more attorneys than the list has rows scrolls it: each line, drawn 2 pixels in,
  // still shows whole beside the scroll bar.
  const int scrolledRoom = view->viewport()->width() - Screen->metrics().verticalScrollBarWidth;
  for (int i = 0; i < list->Items()->Count(); ++i)
    EXPECT_LE(2 + list->canvas().textWidth(list->Items()->Strings(i)), scrolledRoom)
        << list->Items()->Strings(i) << " beside a scroll bar";
  // The attorney panel must end inside the window, and the list inside the panel.
  EXPECT_LE(caseF->PanelAttys->Left() + caseF->PanelAttys->Width(), caseF->ClientWidth());
  EXPECT_LE(list->Left() + list->Width(), caseF->PanelAttys->ClientWidth());
}

TEST_P(CalendarEntryLookTest, ThePlaceNoteAndOpposingAttorneyEditsEachHaveTheirCaptionBesideThem) {
  // One row per edit: the edit, its label and the caption the label must show.
  struct Row {
    TEdit* edit;
    TextLabel* label;
    const char* caption;
  };
  for (const Row& row : {Row{caseF->EditPlace, caseF->LabelPlace, "Place name"},
                         Row{caseF->EditItemNote, caseF->LabelItemNote, "Item note"},
                         Row{caseF->EditOpposingAtty, caseF->LabelOpposingAtty, "Opposing atty"}}) {
    // Names the row in any failure inside this pass of the loop.
    SCOPED_TRACE(row.caption);
    EXPECT_EQ(row.label->Caption(), row.caption);
    EXPECT_EQ(row.label->Parent(), row.edit->Parent());
    EXPECT_TRUE(row.label->Visible());
    EXPECT_FALSE(row.edit->Hint().empty());
    // Measured with the label's own font, so a larger density's font still has to fit.
    EXPECT_LE(MeasuredTextWidth(row.label->Font(), row.label->Caption()), row.label->Width()) << "the caption whole";
    EXPECT_LE(row.label->Left() + row.label->Width(), row.edit->Left()) << "left of its edit";
    // On the edit's line: its middle within the edit's height.
    const int middle = row.label->Top() + row.label->Height() / 2;
    EXPECT_GE(middle, row.edit->Top());
    EXPECT_LE(middle, row.edit->Top() + row.edit->Height());
    // The edit itself must end inside its parent.
    EXPECT_LE(row.edit->Left() + row.edit->Width(), row.edit->Parent()->ClientWidth());
  }
}

TEST_P(CalendarEntryLookTest, TheCaseListLabelShowsItsWholeCaptionInsideTheBand) {
  // The case-list label wraps its caption, so its fit is judged by the wrapped height, not one
  // line's width.
  TextLabel* label = CaseDescriptionF->LabelCaseList;
  ASSERT_TRUE(label->WordWrap());
  // A 1x1 image gives a canvas that measures with the label's font without drawing anything that
  // is seen.
  QImage scratch(1, 1, QImage::Format_RGB32);
  Canvas measure(&scratch);
  measure.SetFont(label->Font());
  // The box starts at the label's width and zero height. drawText with textCalculateRect fills in
  // the wrapped text's size, which must then fit the label.
  TRect box{0, 0, label->Width(), 0};
  measure.drawText(box, label->Caption(), textWordBreak | textCalculateRect);
  EXPECT_LE(box.Height(), label->Height()) << "lines cut at the bottom, " << label->Font()->Size() << " points";
  EXPECT_LE(box.Width(), label->Width());
  EXPECT_LE(label->Top() + label->Height(), CaseDescriptionF->ClientHeight());
  EXPECT_LE(CaseDescriptionF->Left() + label->Left() + label->Width(), caseF->ClientWidth());
  // The font may shrink to fit, but not below 6 points.
  EXPECT_GE(label->Font()->Size(), 6) << "still read without effort";
}

TEST_F(CalendarWindowTest, ASeventhAttorneyIsRefusedAndAChosenOneIsLetGo) {
  // Three more employees make seven active attorneys in all, enough to reach the six-slot limit
  // and try one more.
  addEmployees({{"ZED", "Zed"}, {"YAN", "Yan"}, {"XIA", "Xia"}});
  ASSERT_NO_FATAL_FAILURE(chooseAdamsOne());
  const std::vector<std::string> ofTheMatter{"AMB", "LPW", "", "", "", ""};
  ASSERT_EQ(attorneyEdits(), ofTheMatter);
  // Four picks after the matter's AMB and LPW fill all six slots.
  for (const char* code : {"DCK", "RTS", "XIA", "ZED"}) pick(code);
  const std::vector<std::string> six{"AMB", "LPW", "DCK", "RTS", "XIA", "ZED"};
  ASSERT_EQ(attorneyEdits(), six);
  // The message is queued before the seventh pick, so the refusal is checked when it comes.
  boxes->expect(mtInformation, "There is a limit of 6 Attorneys per calendar record.");
  pick("YAN");
  EXPECT_EQ(attorneyEdits(), six);
  EXPECT_EQ(AttorneySlotCount, 6);

  // Letting DCK go from slot 3 moves the later codes up one slot and leaves the last slot empty:
  // RTS takes index 2 and the count drops to 5.
  pick("DCK");
  EXPECT_EQ(attorneyEdits(), (std::vector<std::string>{"AMB", "LPW", "RTS", "XIA", "ZED", ""}));
  EXPECT_EQ(AttorneySlotCount, 5);
  EXPECT_EQ(AttorneySlots[2], "RTS");

  // Undo returns the slots to the matter's two attorneys, not to the six picked.
  caseF->AttyUndoButtonClick(caseF->AttyUndoButton);
  EXPECT_EQ(attorneyEdits(), ofTheMatter) << "back to the matter's attorneys";
  EXPECT_EQ(AttorneySlotCount, 2);
}

TEST_F(CalendarWindowTest, ATypedCodeIsLookedUpInTheList) {
  // With typing switched on, a code typed into a slot is looked up when the slot is left.
  caseF->TypeAttys1->SetChecked(true);
  // Typed in lower case and stored as "LPW", as the slot check shows.
  caseF->Atty[1]->SetText("lpw");
  caseF->Atty1Exit(caseF->Atty[1]);
  EXPECT_EQ(AttorneySlots[0], "LPW");
  EXPECT_EQ(AttorneySlotCount, 1);

  // Focus is put on slot 2 first, so the test can see it stays there after an unknown code.
  caseF->Atty[2]->SetFocus();
  caseF->Atty[2]->SetText("ZZZ");
  boxes->expect(mtInformation, "ZZZ not found.");
  caseF->Atty1Exit(caseF->Atty[2]);
  EXPECT_EQ(AttorneySlots[1], "");
  EXPECT_EQ(AttorneySlotCount, 1);
  // Lets the queued focus change run before focus is checked.
  Application->ProcessMessages();
  EXPECT_TRUE(caseF->Atty[2]->Focused());
}

// No attorney before a matter is chosen; the default one comes with the matter, first unless the
// order gives the first place to one of the matter's attorneys.
TEST_F(CalendarWindowTest, AResetEmptiesEverySlotAndTheDefaultAttorneyComesWithTheMatter) {
  // Six empty slots: a new item with no matter chosen.
  const std::vector<std::string> none(6, "");
  EXPECT_EQ(attorneyEdits(), none) << "a new item";
  // A default attorney set while no matter is chosen must not appear until a matter is.
  DefaultCalAttorney = "RTS";
  pick("DCK");
  // Reset empties the picked DCK as well, and the count goes to 0.
  caseF->calendarEntry().ResetAttorneyPicker();
  EXPECT_EQ(attorneyEdits(), none);
  EXPECT_EQ(AttorneySlotCount, 0);
  const AnsiString demoOrder = AttyOrder;
  struct OrderRow {
    const char* order;
    std::vector<std::string> attorneys;
  };
  // With order "0230" the default RTS takes the first slot and LPW the second. With "1230" the
  // matter's AMB and LPW fill them. Two slots are filled either way.
  const OrderRow rows[] = {{"0230", {"RTS", "LPW", "", "", "", ""}}, {"1230", {"AMB", "LPW", "", "", "", ""}}};
  for (const OrderRow& row : rows) {
    SCOPED_TRACE(row.order);
    AttyOrder = row.order;
    // Roles are relabelled after AttyOrder changes and before the reset, so the reset and the
    // matter choice use the new order.
    caseF->calendarEntry().LabelAttorneyRoles();
    caseF->calendarEntry().ResetAttorneyPicker();
    ASSERT_NO_FATAL_FAILURE(chooseAdamsOne());
    EXPECT_EQ(attorneyEdits(), row.attorneys);
    EXPECT_EQ(AttorneySlotCount, 2);
  }
  // AttyOrder is global; the demo's value is put back so later tests see the demo's order.
  AttyOrder = demoOrder;
}

TEST_F(CalendarWindowTest, TheSearchFoldsTheDemosGroupsAndTheNavigatorMovesTheRow) {
  caseF->CalSearchBitBtnClick(caseF->CalSearchBitBtn);
  // Before any search, buttons 0 and 4 are disabled.
  EXPECT_FALSE(navigatorEnabled(0)) << "no result yet";
  EXPECT_FALSE(navigatorEnabled(4));
  searchEverything();
  EXPECT_EQ(column(calcol::Matter), (std::vector<std::string>{"ADAMS-1", "BRIGHT-1", "DELTA-1"}));
  // Codes are joined with padding after each: one attorney gives "AMB ", two give "DCK  LPW  ".
  EXPECT_EQ(column(calcol::Attorneys), (std::vector<std::string>{"AMB ", "DCK  LPW  ", "AMB  DCK  LPW  "}));
  EXPECT_EQ(caseF->StatusBar2->SimpleText(), "3 calendar items found.");
  EXPECT_EQ(caseF->DoFindBitBtn->Caption(), "Ne&w Search");
  // All nine buttons are enabled once rows exist.
  for (int button = 0; button < 9; ++button) EXPECT_TRUE(navigatorEnabled(button)) << button;
  // Button 3 moves to the last row (3), button 0 to row 1, button 2 one row down and button 1 one
  // row up.
  caseF->dcDBNavigator1->Buttons()->GetButton(3)->Click();
  EXPECT_EQ(caseF->CalGrid->Row(), 3);
  caseF->dcDBNavigator1->Buttons()->GetButton(0)->Click();
  EXPECT_EQ(caseF->CalGrid->Row(), 1);
  caseF->dcDBNavigator1->Buttons()->GetButton(2)->Click();
  EXPECT_EQ(caseF->CalGrid->Row(), 2);
  caseF->dcDBNavigator1->Buttons()->GetButton(1)->Click();
  EXPECT_EQ(caseF->CalGrid->Row(), 1);
  // Saved for a person to look at.
  grab("calendar-search.png");
}

TEST_F(CalendarWindowTest, ASearchFindingNothingOffersNewCriteriaWithTheCommandsOff) {
  caseF->CalSearchBitBtnClick(caseF->CalSearchBitBtn);
  ClientCaseLookF1->ClientCode->SetText("NOBODY");
  ClientCaseLookF1->CaseSuffix->SetText("");
  RA1F->CCACode->SetText("");
  // Answered Yes, which keeps the user on the search screen.
  boxes->expect(mtConfirmation,
                "There are no entries that meet your search criteria.\r\rWould you like to change your criteria and try "
                "your search again?",
                mrYes);
  caseF->DoFindBitBtn->Click();
  EXPECT_TRUE(caseF->calendarSearch().CalendarRows().empty());
  EXPECT_EQ(caseF->StatusBar2->SimpleText(), "0 calendar items found.");
  // With no rows, button 4 stays disabled.
  EXPECT_FALSE(navigatorEnabled(4));
  EXPECT_TRUE(caseF->PanelCalSearch->Visible()) << "Yes stays on the search screen";
  EXPECT_EQ(caseF->DoFindBitBtn->Caption(), "Do &Search");
}

TEST_F(CalendarWindowTest, ALineReachedWithTheArrowKeysPicksNobodyUntilEnter) {
  ASSERT_NO_FATAL_FAILURE(chooseAdamsOne());
  // DCK's line is selected directly, as a mouse or arrow key would leave it.
  caseF->ListBoxAttys->SetItemIndex(lineOf("DCK"));
  WORD down = VK_DOWN;
  // The handler is called directly, so the selection does not move. The click between KeyDown and
  // KeyUp must not count as a pick.
  caseF->ListBoxAttysKeyDown(caseF->ListBoxAttys, down, {});
  caseF->ListBoxAttysClick(caseF->ListBoxAttys);
  EXPECT_EQ(AttorneySlotCount, 2) << "only the matter's attorneys";
  caseF->ListBoxAttysKeyUp(caseF->ListBoxAttys, down, {});
  char enter = '\r';
  // Enter picks the selected line, DCK, into the first empty slot after AMB and LPW.
  caseF->ListBoxAttysKeyPress(caseF->ListBoxAttys, enter);
  EXPECT_EQ(attorneyEdits(), (std::vector<std::string>{"AMB", "LPW", "DCK", "", "", ""}));
}

TEST_F(CalendarWindowTest, DatesOutOfOrderAreRefused) {
  caseF->CalSearchBitBtnClick(caseF->CalSearchBitBtn);
  // The end date is one day before the start date.
  CaseDescriptionF->CalDate->SetDate(EncodeDate(2025, 3, 2));
  CaseDescriptionF->CalDate2->SetDate(EncodeDate(2025, 3, 1));
  boxes->expect(mtInformation, "Dates out of order!");
  caseF->DoFindBitBtn->Click();
  // A refused search fills no rows.
  EXPECT_TRUE(caseF->calendarSearch().CalendarRows().empty());
}

TEST_F(CalendarWindowTest, ADeletedRowTurnsItalicAndTakesNoMoreCommands) {
  searchEverything();
  caseF->CalGrid->SetRow(3);
  // Yes to the question, then the success message.
  boxes->expect(mtConfirmation, "Are you sure you want to delete this calendar item?", mrYes)
      .expect(mtInformation, "The item was successfully deleted.");
  caseF->dcDBNavigator1DeleteClick(caseF);
  // A deleted row stays in the grid with its group shown as "-1".
  EXPECT_EQ(caseF->calendarSearch().CalendarRows()[2][calcol::Group], "-1");
  // All three records of group 3 are gone from Cal.qf.
  EXPECT_TRUE(calendarGroup("       3").empty());
  // Painted in italics, in the colour of its item code (TR: fuchsia); the row above upright.
  QImage image(200, 20, QImage::Format_RGB32);
  for (int row : {2, 3}) {
    Canvas canvas(&image);
    // Draws the description cell of rows 2 and 3 in turn, with a fresh canvas for each.
    caseF->CalGridDrawCell(caseF->CalGrid, canvas, calcol::Description, row, TRect{0, 0, 200, 20}, {});
    // Only the deleted row 3 is drawn in italics.
    EXPECT_EQ(canvas.Font()->Style().Contains(fsItalic), row == 3) << row;
    if (row == 3) { EXPECT_EQ(canvas.Font()->Color(), clFuchsia); }
  }
  // Delete, edit and duplicate on the deleted row are tried with no message queued; none of them
  // opens the entry screen.
  caseF->dcDBNavigator1DeleteClick(caseF);
  caseF->CalGridDblClick(caseF->CalGrid);
  caseF->dcDBNavigatorDuplicateClick(caseF);
  EXPECT_FALSE(caseF->calendarEntry().CalEditing) << "nothing to edit on a deleted row";
  // Group 2's two records are untouched by all of this.
  EXPECT_EQ(calendarGroup("       2").size(), 2u);
}

// Another workstation's commit holds the calendar file as the user deletes a row: told as a file
// that could not be read, nothing deleted, and the same delete goes through once the file is free.
TEST_F(CalendarWindowTest, ADeleteWhileAnotherWorkstationsCommitHoldsTheFileIsToldUnreadAndDeletesNothing) {
  searchEverything();
  caseF->CalGrid->SetRow(3);
  {
    // The commit holds Cal.qf for the length of this block and lets it go when the block ends.
    qn::recmgr::testing::CommitInProgress commit(dataDir() + "/Cal.qf");
    ASSERT_TRUE(commit.holding());
    boxes->expect(mtConfirmation, "Are you sure you want to delete this calendar item?", mrYes)
        .expect(mtWarning, UnreadableFileMessage("docket calendar"));
    caseF->dcDBNavigator1DeleteClick(caseF);
  }
  // The row keeps its group and is not marked "-1".
  EXPECT_EQ(caseF->calendarSearch().CalendarRows()[2][calcol::Group], "       3");
  EXPECT_FALSE(calendarGroup("       3").empty()) << "deleted although told otherwise";
  // The same delete, once the block has ended and the file is free, succeeds.
  boxes->expect(mtConfirmation, "Are you sure you want to delete this calendar item?", mrYes)
      .expect(mtInformation, "The item was successfully deleted.");
  caseF->dcDBNavigator1DeleteClick(caseF);
  EXPECT_TRUE(calendarGroup("       3").empty());
}

TEST_F(CalendarWindowTest, AnEditedItemIsRewrittenUnderItsNumberAndItsRowRewritten) {
  searchEverything();
  caseF->CalGrid->SetRow(3);
  caseF->CalGridDblClick(caseF->CalGrid);
  ASSERT_TRUE(caseF->calendarEntry().CalEditing);
  // Group 3 has three attorneys: AMB, DCK and LPW.
  EXPECT_EQ(attorneyEdits(), (std::vector<std::string>{"AMB", "DCK", "LPW", "", "", ""}));
  pick("DCK");
  // Letting DCK and LPW go leaves only AMB.
  pick("LPW");
  // The code boxes answer to their tables only once the calendar mode has set them up.
  for (CodePickerPanel* codes : std::initializer_list<CodePickerPanel*>{CaType1F, CaType2F, CaType3F})
    codes->TableCode->SetText("");
  boxes->expect(mtInformation, "The editing of this item was successful.");
  caseF->SaveBitBtnClick(caseF->SaveBitBtn);
  // A successful save ends editing.
  EXPECT_FALSE(caseF->calendarEntry().CalEditing);
  const CalendarRow& row = caseF->calendarSearch().CalendarRows()[2];
  // The grid row is rewritten from what was saved: one attorney, the same group.
  EXPECT_EQ(row[calcol::Attorneys], "AMB ");
  EXPECT_EQ(row[calcol::Group], "       3");
  // The pending group matches the group, so no other number is waiting.
  EXPECT_EQ(row[calcol::PendingGroup], "       3");
  EXPECT_EQ(row[calcol::Matter], "DELTA-1");
  EXPECT_EQ(calendarGroup("       3"), (std::vector<std::string>{"AMB "}));
  // Group 4 would be the next number; it stays unused because an edit keeps its own group.
  EXPECT_TRUE(calendarGroup("       4").empty()) << "no number drawn";
}

// Another workstation, a process of its own, edits group 3's description while this screen edits
// its attorneys: the save keeps both and says the other's change was kept; the grid's row shows
// what is stored.
TEST_F(CalendarWindowTest, AnItemEditedAtAnotherWorkstationSinceItWasShownIsMergedAndSaidSo) {
  // By now the other workstation has rewritten group 3's description, and this screen has let DCK
  // go.
  ASSERT_NO_FATAL_FAILURE(editWhileTheOtherWorkstationRuns("edit"));
  boxes->expect(mtInformation,
                "The editing of this item was successful.\r\rAnother workstation changed this item after it was "
                "shown here; its changes were kept: Description.");
  caseF->SaveBitBtnClick(caseF->SaveBitBtn);
  EXPECT_FALSE(caseF->calendarEntry().CalEditing);
  // The attorneys come from this screen: AMB and LPW, with DCK let go.
  EXPECT_EQ(calendarGroup("       3"), (std::vector<std::string>{"AMB ", "LPW "}));
  const CalendarRow& row = caseF->calendarSearch().CalendarRows()[2];
  // The description comes from the other workstation, so both changes are kept.
  EXPECT_EQ(row[calcol::Description], "Edited at the second workstation, edit 1");
  EXPECT_EQ(row[calcol::Attorneys], "AMB  LPW  ");
  // Bytes 57..97 hold the description. The 40-character text fills the field exactly.
  for (const std::string& record : calendarRecords())
    if (record.substr(32, 8) == "       3") { EXPECT_EQ(record.substr(57, 40), "Edited at the second workstation, edit 1"); }
}

// Another workstation deletes group 3 while this screen edits it: the save is refused with the
// typing kept, and the item is not brought back.
TEST_F(CalendarWindowTest, AnItemDeletedAtAnotherWorkstationSinceItWasShownIsNotBroughtBack) {
  ASSERT_NO_FATAL_FAILURE(editWhileTheOtherWorkstationRuns("delete"));
  // The item records before the save, without the header, which may change on its own.
  const std::vector<std::string> before = itemRecords();
  boxes->expect(mtWarning, "This calendar item was not saved: another workstation deleted it after it was shown here.");
  caseF->SaveBitBtnClick(caseF->SaveBitBtn);
  // The refused save leaves the screen in edit mode.
  EXPECT_TRUE(caseF->calendarEntry().CalEditing) << "the edit goes on";
  EXPECT_EQ(attorneyEdits(), (std::vector<std::string>{"AMB", "LPW", "", "", "", ""})) << "the typing stays";
  EXPECT_TRUE(calendarGroup("       3").empty()) << "not brought back";
  // Every item record is byte for byte what it was before the save.
  EXPECT_EQ(itemRecords(), before) << "nothing written";
}

// Editing an item keeps exactly the attorneys it has: BRIGHT-1's deposition is DCK's and LPW's,
// while the matter's attorneys are DCK, LPW and RTS, which the header offers whenever it reads the
// matter. Only a new item takes them.
TEST_F(CalendarWindowTest, AnEditKeepsExactlyTheItemsAttorneysAndOnlyANewItemTakesTheMatters) {
  searchEverything();
  caseF->CalGrid->SetRow(2);
  // Grid row 2 is group 2, the BRIGHT-1 deposition.
  ASSERT_EQ(caseF->calendarSearch().CalendarRows()[1][calcol::Group], "       2");
  caseF->CalGridDblClick(caseF->CalGrid);
  // Lets the queued work of loading the row finish before the slots are read.
  Application->ProcessMessages();
  ASSERT_TRUE(caseF->calendarEntry().CalEditing);
  const std::vector<std::string> items{"DCK", "LPW", "", "", "", ""};
  // The item's own two attorneys, not the matter's three.
  EXPECT_EQ(attorneyEdits(), items);
  // The matter read again, as the header reads it when its suffix is left.
  typeInto(ClientCaseLookF1->CaseSuffix, "1");
  ASSERT_TRUE(ClientCaseLookF1->CaseShown());
  EXPECT_EQ(attorneyEdits(), items);
  // An extra pick, then undo: undo returns to the item's attorneys, not the matter's.
  pick("AMB");
  caseF->AttyUndoButtonClick(caseF->AttyUndoButton);
  EXPECT_EQ(attorneyEdits(), items) << "undo goes back to the item's own";
  for (CodePickerPanel* codes : std::initializer_list<CodePickerPanel*>{CaType1F, CaType2F, CaType3F})
    codes->TableCode->SetText("");
  boxes->expect(mtInformation, "The editing of this item was successful.");
  caseF->SaveBitBtnClick(caseF->SaveBitBtn);
  // Group 2 is stored with exactly DCK and LPW; RTS was not added.
  EXPECT_EQ(calendarGroup("       2"), (std::vector<std::string>{"DCK ", "LPW "}));

  ASSERT_NO_FATAL_FAILURE(chooseMatterInHeader(*ClientCaseLookF1, "BRIGHT", "1"));
  // Choosing the matter for a new item takes all three of its attorneys.
  EXPECT_EQ(attorneyEdits(), (std::vector<std::string>{"DCK", "LPW", "RTS", "", "", ""})) << "a new item";
}

// A duplicate saved from the search is an item of its own: the row it was made from keeps its group,
// every attorney of it and its prefix, the copy takes the next prefix, and the grid lists both.
TEST_F(CalendarWindowTest, ASavedDuplicateAddsTheNextGroupAndKeepsTheOriginalWhole) {
  // Each group's attorneys and record-form date, by prefix.
  const auto groups = [this] {
    // Maps each 8-character prefix to its attorney codes in read order, and to the date of the
    // last record read with that prefix. The header's record lands under its own prefix.
    qn::recmgr::testing::OpenFile file;
    EXPECT_EQ(file.open(dataDir() + "/Cal.qf"), 0);
    std::map<std::string, std::pair<std::vector<std::string>, std::string>> out;
    for (auto read = file.read(12, 0); read.status == 0; read = file.read(6, 0)) {
      auto& group = out[read.record.substr(32, 8)];
      group.first.push_back(read.record.substr(18, 4));
      group.second = read.record.substr(22, 6);
    }
    return out;
  };
  // The group duplicated in both cases.
  const std::string original = "       3";
  const auto before = groups();
  ASSERT_EQ(before.count(original), 1u);
  // At least two attorneys, so a copy that dropped any of them would show.
  ASSERT_GE(before.at(original).first.size(), 2u) << "a group of several attorneys";
  struct Case {
    const char* name;
    bool newDate;
  } cases[] = {{"nothing changed", false}, {"another date", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto stored = groups();
    int highest = 0;
    // strtol skips leading spaces: "       3" gives 3. With the demo's groups 1 to 3, the first
    // case's next is 4 and the second's is 5.
    for (const auto& [prefix, group] : stored) highest = std::max(highest, static_cast<int>(std::strtol(prefix.c_str(), nullptr, 10)));
    const std::string number = std::to_string(highest + 1);
    // Right-aligned in 8, so 4 becomes seven spaces then "4".
    const std::string next = std::string(8 - number.size(), ' ') + number;
    searchEverything();
    const std::vector<std::string> shown = column(calcol::Group);
    const auto at = std::find(shown.begin(), shown.end(), original);
    ASSERT_NE(at, shown.end());
    // The grid counts rows from 1, so the vector position plus one.
    caseF->CalGrid->SetRow(static_cast<int>(at - shown.begin()) + 1);
    caseF->dcDBNavigatorDuplicateClick(caseF);
    ASSERT_TRUE(caseF->calendarEntry().CalDuplicating);
    // Only the second case moves the copy's date, to 2031-06-17.
    if (c.newDate) CaseDescriptionF->CalDate->SetDate(EncodeDate(2031, 6, 17));
    for (CodePickerPanel* codes : std::initializer_list<CodePickerPanel*>{CaType1F, CaType2F, CaType3F})
      codes->TableCode->SetText("");
    caseF->SaveBitBtnClick(caseF->SaveBitBtn);
    EXPECT_FALSE(caseF->calendarEntry().CalDuplicating);
    const auto after = groups();
    ASSERT_EQ(after.count(original), 1u) << "the original's group is gone";
    // The original's attorneys, prefix and date equal those read before either copy was made.
    EXPECT_EQ(after.at(original), before.at(original)) << "the original keeps its attorneys, prefix and date";
    ASSERT_EQ(after.count(next), 1u) << "the copy's group " << next;
    EXPECT_EQ(after.at(next).first, before.at(original).first);
    // The copy's date equals the original's only when no new date was set.
    EXPECT_EQ(after.at(next).second == before.at(original).second, !c.newDate);
    // Exactly one group was added by this save.
    EXPECT_EQ(after.size(), stored.size() + 1);
    const std::vector<std::string> listed = column(calcol::Group);
    EXPECT_EQ(listed.size(), shown.size() + 1);
    // The grid lists the original once and the copy once.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), original), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), next), 1);
  }
}

TEST_F(CalendarWindowTest, ClearGivesUpAnEditOnlyWhenTheUserAgreesAndEmptiesTheEntryScreen) {
  searchEverything();
  caseF->CalGrid->SetRow(2);
  caseF->CalGridDblClick(caseF->CalGrid);
  ASSERT_TRUE(caseF->calendarEntry().CalEditing);
  // Grid row 2 is the deposition held in Conference room B.
  ASSERT_EQ(caseF->EditPlace->Text(), "Conference room B");
  const std::vector<std::string> loaded = attorneyEdits();
  // No keeps the edit and everything loaded in it.
  boxes->expect(mtInformation, "Cancel editing of this record?", mrNo);
  caseF->calendarEntry().ClearCalendarEntry();
  EXPECT_TRUE(caseF->calendarEntry().CalEditing);
  EXPECT_EQ(attorneyEdits(), loaded);
  EXPECT_EQ(caseF->EditPlace->Text(), "Conference room B");

  // Yes ends the edit and empties the entry screen.
  boxes->expect(mtInformation, "Cancel editing of this record?", mrYes);
  caseF->calendarEntry().ClearCalendarEntry();
  EXPECT_FALSE(caseF->calendarEntry().CalEditing);
  // With the header cleared there is no matter, so no attorney is filled in.
  EXPECT_EQ(attorneyEdits(), std::vector<std::string>(6, "")) << "no matter, no attorney";
  EXPECT_EQ(caseF->EditPlace->Text(), "");
  EXPECT_EQ(ClientCaseLookF1->ClientCode->Text(), "");
  EXPECT_EQ(CaseDescriptionF->CalTime->Text(), "");
  EXPECT_EQ(caseF->StatusPanelText(0), "Entering Calendar Item");
  // Delete has no item to act on after clearing.
  EXPECT_FALSE(caseF->DeleteBitBtn->Enabled());

  // Clearing while duplicating asks a different question and ends that mode.
  caseF->CalSearchBitBtnClick(caseF->CalSearchBitBtn);
  caseF->CalGrid->SetRow(1);
  caseF->dcDBNavigatorDuplicateClick(caseF);
  ASSERT_TRUE(caseF->calendarEntry().CalDuplicating);
  boxes->expect(mtInformation, "Cancel duplicating of this record?", mrYes);
  caseF->calendarEntry().ClearCalendarEntry();
  EXPECT_FALSE(caseF->calendarEntry().CalDuplicating);
}

// Delete on the entry screen serves the item being edited, never a matter; a duplicate being made
// has no item of its own to delete.
TEST_F(CalendarWindowTest, DeleteWhileEditingRemovesThatItemAndClearsTheEntryScreen) {
  // Counts every record in YCase.qf, so the test can show a delete never removes a matter.
  const auto matters = [this] {
    qn::recmgr::testing::OpenFile file;
    EXPECT_EQ(file.open(dataDir() + "/YCase.qf"), 0);
    int count = 0;
    for (auto read = file.read(12, 0); read.status == 0; read = file.read(6, 0)) ++count;
    return count;
  };
  const int mattersBefore = matters();
  searchEverything();
  caseF->CalGrid->SetRow(1);
  caseF->dcDBNavigatorDuplicateClick(caseF);
  ASSERT_TRUE(caseF->calendarEntry().CalDuplicating);
  // Delete during a duplicate has no message queued and removes nothing.
  caseF->DeleteBitBtnClick(caseF->DeleteBitBtn);
  EXPECT_EQ(caseF->calendarSearch().CalendarRows()[0][calcol::Group], "       1") << "nothing asked, nothing deleted";
  // Both modes are cleared directly, so the loop starts from neither.
  caseF->calendarEntry().CalDuplicating = caseF->calendarEntry().CalEditing = false;

  const struct {
    TModalResult answer;
    bool deleted;
  } rows[] = {{mrNo, false}, {mrYes, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.deleted ? "Yes" : "No");
    // Each pass goes back to the search screen and opens row 2 for editing.
    caseF->CalSearchBitBtnClick(caseF->CalSearchBitBtn);
    caseF->CalGrid->SetRow(2);
    caseF->CalGridDblClick(caseF->CalGrid);
    ASSERT_TRUE(caseF->calendarEntry().CalEditing);
    ASSERT_TRUE(caseF->DeleteBitBtn->Enabled());
    boxes->expect(mtConfirmation, "Are you sure you want to delete this calendar item?", row.answer);
    if (row.deleted) boxes->expect(mtInformation, "The item was successfully deleted.");
    caseF->DeleteBitBtn->Click();
    // Only Yes marks the row "-1" and removes group 2's records.
    EXPECT_EQ(caseF->calendarSearch().CalendarRows()[1][calcol::Group], row.deleted ? "-1" : "       2");
    EXPECT_EQ(calendarGroup("       2").empty(), row.deleted);
    EXPECT_EQ(caseF->calendarEntry().CalEditing, !row.deleted);
    // Yes also clears the entry screen; No leaves the place and client filled.
    EXPECT_EQ(caseF->EditPlace->Text(), row.deleted ? "" : "Conference room B");
    EXPECT_EQ(ClientCaseLookF1->ClientCode->Text().empty(), row.deleted);
    EXPECT_EQ(caseF->DeleteBitBtn->Enabled(), !row.deleted);
    // Cleared so the next pass's double click starts a fresh edit; after No the edit is still on.
    caseF->calendarEntry().CalEditing = false;
  }
  EXPECT_EQ(caseF->StatusPanelText(0), "Entering Calendar Item");
  // The number of matters is unchanged, and groups 1 and 3 keep their records.
  EXPECT_EQ(matters(), mattersBefore);
  EXPECT_EQ(calendarGroup("       1").size(), 1u);
  EXPECT_EQ(calendarGroup("       3").size(), 3u);
}

TEST_F(CalendarWindowTest, TheEntryScreenSavesAnItemForTheChosenAttorneys) {
  ASSERT_NO_FATAL_FAILURE(chooseAdamsOne());
  CaseDescriptionF->CalDate->SetDate(EncodeDate(2025, 3, 14));
  // Time as a fraction of a day: 9.5/24 is 9:30.
  CaseDescriptionF->CalTime->SetTime(9.5 / 24);
  CaType1F->TableCode->SetText("HR");
  // The matter filled LPW into slot 2, so DCK is picked into slot 3.
  ASSERT_EQ(attorneyEdits()[1], "LPW") << "the matter's attorneys";
  pick("DCK");
  MemoF->Description->SetText("Status conference on the boat house sale");
  caseF->EditPlace->SetText("Courtroom 2");
  grab("calendar-entry.png");
  // Answered No, so the screen keeps its values.
  boxes->expect(mtConfirmation, "This item was successfully saved.  Clear the screen?", mrNo);
  caseF->SaveBitBtnClick(caseF->SaveBitBtn);
  // The demo's groups end at 3, so this item takes group 4 with its attorneys in slot order.
  EXPECT_EQ(calendarGroup("       4"), (std::vector<std::string>{"AMB ", "LPW ", "DCK "}));
  // The saved description becomes the one the copy button offers.
  EXPECT_EQ(PreviousDescription, "Status conference on the boat house sale");
}

TEST_F(CalendarWindowTest, TheAlphabetStripMarksTheLetterUnderTheMouseAndBringsTheListToIt) {
  // The demo's active attorneys: AMB, DCK, LPW, RTS.
  ASSERT_NO_FATAL_FAILURE(chooseAdamsOne());
  const std::vector<std::string> ofTheMatter{"AMB", "LPW", "", "", "", ""};
  ASSERT_EQ(attorneyEdits(), ofTheMatter);
  // Each letter of the strip is followed by a space, so its width divided by 26 gives one letter's
  // cell.
  const std::string strip = CalendarEntryScreen::AttorneyAlphabet;
  // For example, a 520-pixel strip gives 20 per letter: the middle of A is at 10, B at 30, and R
  // (index 17) at 350.
  const int letterWidth = MeasuredTextWidth(caseF->Label1->Font(), strip) / 26;
  ASSERT_GT(letterWidth, 0);
  struct Case {
    int x;  // beyond the strip's end when negative
    const char* caption;
    const char* selected;  // nullptr: no line
    bool listFocused;
  };
  // The caption marks the letter under the mouse with '&'. Each case gives the line then selected
  // and whether the list takes focus; beyond the end marks Z and selects no line.
  const std::vector<Case> cases = {
      {0 * letterWidth + letterWidth / 2, "&A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ", "AMB", true},
      {1 * letterWidth + letterWidth / 2, "A &B C D E F G H I J K L M N O P Q R S T U V W X Y Z ", "DCK", false},
      {17 * letterWidth + letterWidth / 2, "A B C D E F G H I J K L M N O P Q &R S T U V W X Y Z ", "RTS", true},
      {-1, "A B C D E F G H I J K L M N O P Q R S T U V W X Y &Z ", nullptr, false},
  };
  EXPECT_EQ(caseF->Label1->Caption(), strip);
  for (const Case& c : cases) {
    // Focus on slot 2 and no selection before each case, so each case starts the same way.
    caseF->Atty[2]->SetFocus();
    Application->ProcessMessages();
    caseF->ListBoxAttys->SetItemIndex(-1);
    // A negative x stands for 40 pixels past the strip's end.
    const int x = c.x < 0 ? 26 * letterWidth + 40 : c.x;
    // The mouse is moved at height 4, inside the label's row.
    caseF->Label1->MouseMoveAt({}, TPoint{x, 4});
    Application->ProcessMessages();
    EXPECT_EQ(caseF->Label1->Caption(), c.caption) << x;
    EXPECT_EQ(caseF->ListBoxAttys->ItemIndex(), c.selected ? lineOf(c.selected) : -1) << c.caption;
    EXPECT_EQ(caseF->ListBoxAttys->Focused(), c.listFocused) << c.caption;
  }
  // Pointing only moves the selection; the slots keep the matter's two attorneys.
  EXPECT_EQ(attorneyEdits(), ofTheMatter) << "pointing picks nobody";
}

TEST_F(CalendarWindowTest, ASaveWithoutStartTimeMakesTheEndTimeUsableAgain) {
  struct Case {
    bool startTime;
    TModalResult clear;
    bool reset;
  };
  // No start time with No, a start time with Yes, and a start time with No. Only the last leaves
  // the end time disabled.
  const Case cases[] = {{false, mrNo, true}, {true, mrYes, true}, {true, mrNo, false}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(chooseAdamsOne());
    CaseDescriptionF->CalDate->SetDate(EncodeDate(2025, 3, 14));
    if (c.startTime)
      CaseDescriptionF->CalTime->SetTime(9.5 / 24);
    else
      CaseDescriptionF->CalTime->SetText("");
    for (CodePickerPanel* codes : std::initializer_list<CodePickerPanel*>{CaType1F, CaType2F, CaType3F})
      codes->TableCode->SetText("");
    // The end time is disabled and greyed before each save, so the test can see whether the save
    // undoes that.
    CaseDescriptionF->CalTime2->SetEnabled(false);
    CaseDescriptionF->CalTime2->SetColor(clBtnFace);
    boxes->expect(mtConfirmation, "This item was successfully saved.  Clear the screen?", c.clear);
    caseF->SaveBitBtnClick(caseF->SaveBitBtn);
    EXPECT_EQ(CaseDescriptionF->CalTime2->Enabled(), c.reset) << c.startTime << " " << c.clear;
    // When usable again, the end time's colour is white.
    EXPECT_EQ(CaseDescriptionF->CalTime2->Color(), c.reset ? clWhite : clBtnFace) << c.startTime << " " << c.clear;
  }
  // The three saves take groups 4, 5 and 6 in turn, so group 6 existing with AMB and LPW shows the
  // third was saved.
  EXPECT_EQ(calendarGroup("       6"), (std::vector<std::string>{"AMB ", "LPW "})) << "all three were saved";
}

TEST_F(CalendarWindowTest, TheCopyButtonFillsOnlyAnEmptyDescriptionWithTheLastSavedOne) {
  // The header is typed in directly rather than chosen.
  ClientCaseLookF1->ClientCode->SetText("ADAMS");
  ClientCaseLookF1->CaseSuffix->SetText("1");
  CaseDescriptionF->CalDate->SetDate(EncodeDate(2025, 3, 14));
  for (CodePickerPanel* codes : std::initializer_list<CodePickerPanel*>{CaType1F, CaType2F, CaType3F})
    codes->TableCode->SetText("");
  MemoF->Description->SetText("Deposition of the harbour master");
  // Yes clears the screen, leaving the description empty for the copy button.
  boxes->expect(mtConfirmation, "This item was successfully saved.  Clear the screen?", mrYes);
  caseF->SaveBitBtnClick(caseF->SaveBitBtn);
  ASSERT_EQ(MemoF->Description->Text(), "") << "the screen was cleared";
  // An empty or blank-only description is filled with the last saved one; typed text stays.
  const std::pair<const char*, const char*> cases[] = {
      {"", "Deposition of the harbour master"},
      {"   ", "Deposition of the harbour master"},
      {"Hearing on costs", "Hearing on costs"},
  };
  for (const auto& [typed, shown] : cases) {
    MemoF->Description->SetText(typed);
    caseF->SBCopyDescription->Click();
    EXPECT_EQ(MemoF->Description->Text(), shown) << "typed: '" << typed << "'";
  }
}

TEST_F(CalendarWindowTest, EnterOnTheGridEditsTheRowAndDeleteDeletesIt) {
  searchEverything();
  caseF->CalGrid->SetFocus();
  caseF->CalGrid->SetRow(2);
  // Keys are sent to the grid's window, as a user pressing them would send them.
  QTest::keyClick(caseF->CalGrid->Window(), Qt::Key_A);
  EXPECT_FALSE(caseF->calendarEntry().CalEditing) << "another key does nothing";
  boxes->expect(mtConfirmation, "Are you sure you want to delete this calendar item?", mrNo);
  QTest::keyClick(caseF->CalGrid->Window(), Qt::Key_Delete);
  // No keeps both of group 2's records and the row's group.
  EXPECT_EQ(calendarGroup("       2").size(), 2u) << "No keeps the item";
  EXPECT_EQ(caseF->calendarSearch().CalendarRows()[1][calcol::Group], "       2");
  boxes->expect(mtConfirmation, "Are you sure you want to delete this calendar item?", mrYes)
      .expect(mtInformation, "The item was successfully deleted.");
  QTest::keyClick(caseF->CalGrid->Window(), Qt::Key_Delete);
  EXPECT_TRUE(calendarGroup("       2").empty());
  EXPECT_EQ(caseF->calendarSearch().CalendarRows()[1][calcol::Group], "-1");
  // Return on the now-deleted row does not start an edit.
  QTest::keyClick(caseF->CalGrid->Window(), Qt::Key_Return);
  EXPECT_FALSE(caseF->calendarEntry().CalEditing) << "a deleted row is not edited";

  caseF->CalGrid->SetRow(3);
  // Return on a live row opens it for editing, not duplicating.
  QTest::keyClick(caseF->CalGrid->Window(), Qt::Key_Return);
  ASSERT_TRUE(caseF->calendarEntry().CalEditing);
  EXPECT_FALSE(caseF->calendarEntry().CalDuplicating);
  EXPECT_FALSE(caseF->PanelCalSearch->Visible()) << "back on the entry screen";
  EXPECT_EQ(attorneyEdits(), (std::vector<std::string>{"AMB", "DCK", "LPW", "", "", ""}));
  // Row 3 is DELTA-1, with all three attorneys.
  EXPECT_EQ(ClientCaseLookF1->ClientCode->Text(), "DELTA");
}

TEST_F(CalendarWindowTest, TheOldItemCleanupRemovesItemsUpToTheCutOffAndCountsThem) {
  // Three items: groups 20 and 21 fall on or before the cut-off, group 22 after it.
  insertItem("191230", "20", {"AMB"});
  insertItem("191231", "21", {"AMB", "DCK", "LPW"});
  insertItem("200101", "22", {"DCK"});
  // Runs the next time events are processed, which is while the cleanup button's handler is
  // running. It finds the dialog among caseF's components by name.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TCleanupF*>(caseF->FindComponent("CleanupF"));
    // An ASSERT here returns from the lambda only.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Caption(), "Quillon Docket Calendar Old Item Cleanup");
    // The first click with an empty date is refused.
    boxes->expect(mtInformation, "You must enter a cut-off date!");
    dialog->CleanUpDate->SetText("");
    dialog->BitBtn1->Click();
    // The cut-off is 1999-12-31, which the confirmation shows in the box's own text.
    dialog->CleanUpDate->SetDate(EncodeDate(1999, 12, 31));
    boxes->expect(mtConfirmation,
                  "Any item whose date falls on or before " + dialog->CleanUpDate->Text() +
                      " will be\rREMOVED from the Calendar file.\r\rAre you SURE you want to continue?",
                  mrYes);
    // The count is by item, not by record: group 20's one record and group 21's three make 2
    // items.
    boxes->expect(mtInformation, "Your Old Item Cleanup request has been successfully processed.\r2 items were deleted.");
    dialog->BitBtn1->Click();
  });
  caseF->CleanUpBitBtnClick(caseF->CleanUpBitBtn);
  EXPECT_TRUE(calendarGroup("      20").empty());
  EXPECT_TRUE(calendarGroup("      21").empty());
  EXPECT_EQ(calendarGroup("      22").size(), 1u);
  // The demo's group 3 is untouched.
  EXPECT_EQ(calendarGroup("       3").size(), 3u);
  EXPECT_EQ(caseF->StatusPanelText(0), "Entering Calendar Item");
}

// The entry screen as a case list finds it: a date and the default attorney.
class CalendarCaseListTest : public CalendarWindowTest {
 protected:
  // Each test starts with 2025-04-01, no times and item code HR.
  void SetUp() override {
    CalendarWindowTest::SetUp();
    CaseDescriptionF->CalDate->SetDate(EncodeDate(2025, 4, 1));
    CaseDescriptionF->CalTime->SetText("");
    CaseDescriptionF->CalTime2->SetText("");
    CaType1F->TableCode->SetText("HR");
  }
  // The matter of each stored group numbered from 4 on, as "client-suffix".
  std::vector<std::string> newItems() {
    // Skips the header, which starts with '+' in the group field, blank groups and the demo's
    // groups 1 to 3. It builds "client-suffix" from bytes 4..11 trimmed on the right and 11..18
    // trimmed on the left.
    std::vector<std::string> out;
    qn::recmgr::testing::OpenFile file;
    EXPECT_EQ(file.open(dataDir() + "/Cal.qf"), 0);
    for (auto read = file.read(12, 0); read.status == 0; read = file.read(6, 0)) {
      const std::string group = read.record.substr(32, 8);
      if (group.find_first_not_of(' ') == std::string::npos || group[0] == '+' || std::stoi(group) < 4) continue;
      // "ADAMS        1" gives client "ADAMS  " and suffix "      1", so the result is "ADAMS-1".
      std::string client = read.record.substr(4, 7), suffix = read.record.substr(11, 7);
      client.erase(client.find_last_not_of(' ') + 1);
      out.push_back(client + "-" + suffix.substr(suffix.find_first_not_of(' ')));
    }
    return out;
  }
};

TEST_F(CalendarCaseListTest, TheDemosCaseListMakesOneItemPerMatterAndTellsOnce) {
  // Points the list at the data folder and refreshes it, then finds Demo.qic among its lines.
  ClientCaseLookF1->FileListBox1->SetDirectory(AnsiString(dataDir()));
  ClientCaseLookF1->FileListBox1->Update();
  int demoList = -1;
  for (int i = 0; i < ClientCaseLookF1->FileListBox1->Items()->Count(); ++i)
    if (ClientCaseLookF1->FileListBox1->Items()->Strings(i) == "Demo.qic") demoList = i;
  ASSERT_GE(demoList, 0);
  ClientCaseLookF1->FileListBox1->SetItemIndex(demoList);
  // Handles the case-list dialog while the file list's click handler runs: it checks the three
  // lines and presses the Yes button.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TCalListF*>(ClientCaseLookF1->FindComponent("CalListF"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Caption(), "Quillon Docket Calendar");
    EXPECT_EQ(dialog->ListBox1->Items()->Count(), 3);
    boxes->expect(mtConfirmation, "Multiple items successfully saved.  Clear the screen?", mrNo);
    dialog->YesBitBtn->Click();
  });
  ClientCaseLookF1->FileListBox1Click(ClientCaseLookF1->FileListBox1);
  // One new item per listed matter, in list order.
  EXPECT_EQ(newItems(), (std::vector<std::string>{"ADAMS-1", "BRIGHT-1", "DELTA-1"}));
  // The run's flag is cleared when the saves are done.
  EXPECT_FALSE(caseF->calendarEntry().CaseListRunning);
}

TEST_F(CalendarCaseListTest, WholeClientLinesMakeNoItemWhereverTheyStand) {
  // A whole-client line, suffix "+", in the middle of the list and then at its end.
  const std::vector<std::vector<AnsiString>> lists = {
      {"ADAMS        1", "BRIGHT       +", "DELTA        1"},
      {"ADAMS        1", "DELTA        1", "BRIGHT       +"},
  };
  int stored = 0;
  for (const auto& lines : lists) {
    boxes->expect(mtConfirmation, "Multiple items successfully saved.  Clear the screen?", mrNo);
    caseF->calendarEntry().SaveCaseListItems(lines);
    // Each list adds two items, ADAMS-1 and DELTA-1; BRIGHT makes none.
    stored += 2;
    EXPECT_EQ(static_cast<int>(newItems().size()), stored);
  }
  EXPECT_EQ(newItems(), (std::vector<std::string>{"ADAMS-1", "DELTA-1", "ADAMS-1", "DELTA-1"}));
}

// A listed matter the case file no longer holds gets no item and stops none of the others; the
// word after the saves names it, and a list of only such matters saves nothing and says so.
TEST_F(CalendarCaseListTest, AListedMatterNoLongerStoredIsSkippedAndNamed) {
  // The skipped matter's notice, placed before the usual closing question.
  const char* const gone = "No item was made for GONE-9: the matter could not be found. It may have been deleted by "
                           "another user.\r\r";
  boxes->expect(mtConfirmation, std::string(gone) + "Multiple items successfully saved.  Clear the screen?", mrNo);
  // GONE-9 is skipped, and ADAMS-1 and DELTA-1 on either side of it are still saved.
  caseF->calendarEntry().SaveCaseListItems({"ADAMS        1", "GONE         9", "DELTA        1"});
  EXPECT_EQ(newItems(), (std::vector<std::string>{"ADAMS-1", "DELTA-1"}));
  // With nothing saved, the question becomes plain information.
  boxes->expect(mtInformation, std::string(gone) + "No item was saved.");
  caseF->calendarEntry().SaveCaseListItems({"GONE         9"});
  EXPECT_EQ(newItems(), (std::vector<std::string>{"ADAMS-1", "DELTA-1"}));
  EXPECT_FALSE(caseF->calendarEntry().CaseListRunning);
}

TEST_F(CalendarCaseListTest, AListOfWholeClientsOnlyNamesNoMatter) {
  // A copy of the demo's list, so the demo file itself is not changed.
  std::filesystem::copy_file(dataDir() + "/Demo.qic", dataDir() + "/Clients.qic");
  {
    TdcTbTable list(nullptr);
    list.SetTableName(AnsiString(dataDir()) + "\\Clients.qic;RES:RPTLIST");
    list.Open();
    for (list.First(); !list.Eof(); list.Next()) {
      list.Edit();
      // Each ListType keeps its first 7 characters and ends in "      +", the same whole-client
      // form as "BRIGHT       +" above.
      list.FieldByName("ListType")->SetAsString(list.FieldByName("ListType")->AsString().substr(0, 7) + "      +");
      list.Post();
    }
    list.Close();
  }
  ClientCaseLookF1->FileListBox1->SetDirectory(AnsiString(dataDir()));
  ClientCaseLookF1->FileListBox1->Update();
  for (int i = 0; i < ClientCaseLookF1->FileListBox1->Items()->Count(); ++i)
    if (ClientCaseLookF1->FileListBox1->Items()->Strings(i) == "Clients.qic") ClientCaseLookF1->FileListBox1->SetItemIndex(i);
  boxes->expect(mtError, "The list you have selected does not contain any matters.");
  ClientCaseLookF1->FileListBox1Click(ClientCaseLookF1->FileListBox1);
  EXPECT_TRUE(newItems().empty());
}

TEST_F(CalendarWindowTest, TheSearchScreenHidesTheEntryPartsShowsWholeTextsAndGivesTheEntryBackOnLeaving) {
  // The file list is shown first, so the test can see the search screen hide it.
  ClientCaseLookF1->FileListBox1->SetVisible(true);
  // Entry-screen geometry is recorded, to be compared once the search screen is left.
  const TRect attorneyAtEntry = RA1F->BoundsRect();
  const int headerHeightAtEntry = ClientCaseLookF1->Height();
  searchEverything();
  TCaseDescriptionF* band = CaseDescriptionF;
  // On the search screen the captions change: "Atty" for the attorney box and "to" before the
  // closing date.
  EXPECT_EQ(RA1F->Label1->Caption(), "Atty");
  EXPECT_EQ(band->Label2->Caption(), "to");
  EXPECT_LT(band->Label2->Left(), band->CalDate2->Left()) << "the closing date's label stands before it";
  EXPECT_FALSE(ClientCaseLookF1->FileListBox1->Visible());
  for (TControl* hidden : std::initializer_list<TControl*>{band->CalTime, band->CalTime2, band->LabelCaseList,
                                                           band->LabelDayOfWeek})
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  // Each criterion of the band has its caption just before it, and the band holds them all.
  for (const auto& [label, caption, box] : std::initializer_list<std::tuple<TextLabel*, const char*, TControl*>>{
           {band->LabelFrom, "From", band->CalDate}, {band->LabelItem1, "Item 1", band->ComboBox1}}) {
    EXPECT_TRUE(label->Visible() && box->Visible()) << caption;
    EXPECT_EQ(label->Caption(), caption);
    EXPECT_LE(label->Left() + label->Width(), box->Left()) << caption;
    // Each caption ends before its box, and within 12 pixels of it.
    EXPECT_GT(label->Left() + label->Width() + 12, box->Left()) << caption;
  }
  EXPECT_LE(band->ComboBox1->Left() + band->ComboBox1->Width(), band->PanelCalendarDateTime->Width());
  // The attorney box under the case suffix, in the header's row left free, over none of its boxes.
  const auto inWindow = [this](const TControl* c) {
    TRect r = c->BoundsRect();
    for (const TControl* p = c->Parent(); p && p != caseF; p = p->Parent()) {
      r.Left += p->Left(), r.Right += p->Left();
      r.Top += p->Top(), r.Bottom += p->Top();
    }
    return r;
  };
  const TRect attorney = inWindow(RA1F);
  const TRect suffix = inWindow(ClientCaseLookF1->CaseSuffix);
  const TRect header = inWindow(ClientCaseLookF1);
  // The attorney code lines up with the case suffix above it.
  EXPECT_EQ(inWindow(RA1F->CCACode).Left, suffix.Left);
  EXPECT_GE(attorney.Top, suffix.Bottom);
  // In the header's former second row: the header ends where the box begins, above the band.
  EXPECT_EQ(header.Bottom, attorney.Top);
  EXPECT_LE(attorney.Bottom, std::min(header.Top + headerHeightAtEntry, inWindow(band).Top));
  // Recurses into windowed containers without testing the container itself; only leaf controls are
  // checked for overlap with the attorney box.
  std::function<void(const TWinControl*)> notCovered = [&](const TWinControl* container) {
    for (int i = 0; i < container->ControlCount(); ++i) {
      const TControl* c = container->Controls(i);
      // Hidden or zero-sized controls cannot cover anything.
      if (!c->Visible() || c->Width() == 0 || c->Height() == 0) continue;
      const TRect r = inWindow(c);
      const bool overlaps = r.Left < attorney.Right && attorney.Left < r.Right && r.Top < attorney.Bottom &&
                            attorney.Top < r.Bottom;
      if (auto* inner = dynamic_cast<const TWinControl*>(c)) notCovered(inner);
      else EXPECT_FALSE(overlaps) << c->Name();
    }
  };
  notCovered(ClientCaseLookF1);
  // No picker shows between the band and the search's grid: the item codes make way too.
  for (TControl* codes : std::initializer_list<TControl*>{CaType1F, CaType2F, CaType3F})
    EXPECT_FALSE(codes->Visible()) << codes->Name();
  const int bandBottom = inWindow(band).Bottom;
  for (int i = 0; i < caseF->ControlCount(); ++i) {
    const TControl* c = caseF->Controls(i);
    if (c == caseF->PanelCalSearch || !c->Visible() || c->Width() == 0 || c->Height() == 0) continue;
    // No direct child of the window may start above the search panel and reach below the band.
    EXPECT_FALSE(c->Top() < caseF->PanelCalSearch->Top() && c->Top() + c->Height() > bandBottom) << c->Name();
  }
  Canvas& canvas = caseF->CalGrid->canvas();
  // Each caption fits its button, the buttons lie side by side.
  TdcNavButtons* buttons = caseF->dcDBNavigator1->Buttons();
  for (int i = 0; i < buttons->Count(); ++i) {
    TdcNavButton* button = buttons->GetButton(i);
    canvas.SetFont(button->Font());
    AnsiString caption = button->Caption();
    // '&' only marks the accelerator and is not drawn, so it is removed before measuring.
    std::erase(caption, '&');
    EXPECT_LE(canvas.textWidth(caption), button->Width()) << caption;
    // Each button must start at or after the previous one's right edge.
    if (i > 0) { EXPECT_LE(buttons->GetButton(i - 1)->Left() + buttons->GetButton(i - 1)->Width(), button->Left()) << i; }
  }
  EXPECT_LE(buttons->GetButton(buttons->Count() - 1)->Left() + buttons->GetButton(buttons->Count() - 1)->Width(),
            caseF->dcDBNavigator1->Width());
  // The date and time columns and the date boxes show their whole texts.
  canvas.SetFont(caseF->CalGrid->Font());
  // The first row's date text, and a time range, must fit their columns with room to spare.
  for (const auto& [col, text] : std::initializer_list<std::pair<int, AnsiString>>{
           {calcol::Date, caseF->calendarSearch().CalendarRows()[0][calcol::Date]}, {calcol::Time, "12:30 PM - 12:30 PM"}})
    EXPECT_LT(canvas.textWidth(text), caseF->CalGrid->columnWidth(col)) << text;
  for (TdcDBDateTimePicker* date : {band->CalDate, band->CalDate2}) {
    canvas.SetFont(date->Font());
    // Each date box's text must fit with at least 20 pixels left over.
    EXPECT_LT(canvas.textWidth(date->Text()) + 20, date->Width()) << date->Name();
  }

  // Leaving the search screen restores the entry captions, boxes and geometry recorded at the
  // start.
  caseF->dcDBNavigator1ExitClick(caseF->dcDBNavigator1);
  EXPECT_EQ(RA1F->Label1->Caption(), "Resp Atty 1");
  EXPECT_EQ(band->Label2->Caption(), "Start time");
  EXPECT_TRUE(ClientCaseLookF1->FileListBox1->Visible());
  for (TControl* shown : std::initializer_list<TControl*>{band->CalTime, band->CalTime2, band->LabelCaseList})
    EXPECT_TRUE(shown->Visible()) << shown->Name();
  // The closing date belongs to the search screen only.
  EXPECT_FALSE(band->CalDate2->Visible());
  EXPECT_EQ(RA1F->BoundsRect(), attorneyAtEntry);
  EXPECT_EQ(ClientCaseLookF1->Height(), headerHeightAtEntry);
  EXPECT_TRUE(band->LabelDayOfWeek->Visible());
  for (TControl* hidden : std::initializer_list<TControl*>{band->ComboBox1, band->LabelFrom, band->LabelItem1})
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  for (TControl* codes : std::initializer_list<TControl*>{CaType1F, CaType2F, CaType3F})
    EXPECT_TRUE(codes->Visible()) << codes->Name();
}

// The entry's date box is the search's first date while the search screen shows; the day's name
// beside it, hidden meanwhile, names the date shown once the entry screen comes back, not the
// date the entry had before.
TEST_F(CalendarWindowTest, LeavingTheSearchScreenTheDaysNameIsThatOfTheDateShown) {
  TCaseDescriptionF* band = CaseDescriptionF;
  // 2026-12-09 is a Wednesday, as the next line checks.
  band->CalDate->SetDate(EncodeDate(2026, 12, 9));
  ASSERT_EQ(band->LabelDayOfWeek->Caption(), "Wednesday");
  // The search sets the entry's date box to its own first date, 1981-01-01.
  searchEverything();
  caseF->dcDBNavigator1ExitClick(caseF->dcDBNavigator1);
  ASSERT_TRUE(band->LabelDayOfWeek->Visible());
  // The search changed the weekday, so a stale caption would show up.
  ASSERT_NE(DayOfWeek(band->CalDate->Date()), DayOfWeek(EncodeDate(2026, 12, 9))) << "the search moved the date";
  // The label must name the weekday of the date now in the box.
  EXPECT_EQ(band->LabelDayOfWeek->Caption(), FormatDateTime("dddd", band->CalDate->Date()));
}

}  // namespace
}  // namespace casewindow_test
