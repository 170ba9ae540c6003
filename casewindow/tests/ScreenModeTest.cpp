// The switch between the case screen and the calendar entry screen in one window, made before,
// during and after the idle staging of the code panels: captions, title, menu, the panels' places
// and the pickers' bindings and letters go to the calendar and come back as they were, and the
// staging always reaches its end. A window that cannot switch in place starts its own program in
// the other mode instead (qnsibling links stand in for the own executable and log the arguments).
#include <signal.h>

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <set>

#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/tests/CalendarWindowFixture.h"
#include "casewindow/tests/ShownMatterFixture.h"
#include "casewindow/tests/SwitchableWindowFixture.h"
#include "casewindow/tests/SiblingMessages.h"
#include "core/Constants.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/DrawingHelpers.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrF.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/DateTime.h"
#include "framework/base/Rounding.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"

namespace casewindow_test {
namespace {

using nlohmann::json;

// These are the case-mode captions and data fields of the three pickers, indexed as picker(i) is.
const char* const kCaseTypes[] = {"Case Type 1", "Case Type 2", "Case Type 3"};

// The index must be 0 to 2 and is not checked. CaType3F is only used after the calendar switch has
// made it.
CodePickerPanel* picker(int i) {
  CodePickerPanel* const pickers[] = {CaType1F, CaType2F, CaType3F};
  return pickers[i];
}

// The type codes of the rows the picker's code list offers.
std::set<std::string> listedTypes(CodePickerPanel* panel) {
  // The loop walks Codes1_ from First to Eof and leaves its cursor at the end.
  std::set<std::string> types;
  for (panel->Codes1_->First(); !panel->Codes1_->Eof(); panel->Codes1_->Next())
    types.insert(panel->Codes1_->FieldByName("type code")->AsString());
  return types;
}

// A control's bounds are turned into the text "left,top,width,height", for example "10,20,300,40",
// so that whole layouts can be compared as strings.
std::string bounds(const TControl* c) {
  return std::to_string(c->Left()) + "," + std::to_string(c->Top()) + "," + std::to_string(c->Width()) + "," +
         std::to_string(c->Height());
}

// Closes the own program's instances the window starts, as a user would: a case instance once the
// matter has reached it, a calendar instance at once. Any left after twenty seconds are ended.
class InstanceCloser {
 public:
  explicit InstanceCloser(std::string log) : log_(std::move(log)) {
    // The closer gives up waiting twenty seconds after it is built and checks the log every 20 ms.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this, giveUp] {
      const bool late = std::chrono::steady_clock::now() > giveUp;
      // "heard" counts "message" events from all instances, not per pid. Any message lets a
      // pending case instance be closed.
      const std::size_t heard = siblingEvents(log_, "message").size();
      for (const json& started : siblingEvents(log_, "start")) {
        const int pid = started["pid"].get<int>();
        const std::string mode = started["args"][0].get<std::string>();
        // An instance already closed is skipped. Otherwise it is closed once the wait is over,
        // when it is a calendar instance (mode ending in "d"), or once a message has been heard.
        if (closed_.count(pid) || !(late || mode.ends_with("d") || heard > 0)) continue;
        ::kill(pid, SIGTERM);
        // Recording the pid means the timer signals each instance only once.
        closed_.insert(pid);
      }
    });
    timer_.start();
  }
  ~InstanceCloser() {
    // Every logged instance is signalled again here, including those the timer already closed.
    for (const json& started : siblingEvents(log_, "start")) ::kill(started["pid"].get<int>(), SIGTERM);
  }
  // The first argument of each instance started, in order.
  std::vector<std::string> modes() const {
    std::vector<std::string> out;
    for (const json& started : siblingEvents(log_, "start")) out.push_back(started["args"][0].get<std::string>());
    return out;
  }

 private:
  std::string log_;
  QTimer timer_;
  std::set<int> closed_;
};

// The parameter is the number of idle cycles run before the switch.
class ScreenModeTest : public SwitchableWindowFixture, public ::testing::WithParamInterface<int> {
 protected:
  void runIdleCycles(int cycles) {
    // A failed ASSERT here returns only from this helper, not from the test.
    for (int i = 0; i < cycles; ++i) ASSERT_TRUE(Application->runUntilIdle());
  }
  int ppi() const { return caseF->PixelsPerInch(); }
  // For example, a client height of 600 and a ratio of 0.616 give Round(369.6) = 370.
  int rowTop(double ratio) const { return static_cast<int>(Round(caseF->ClientHeight() * ratio)); }

  // What the case screen shows of itself, for comparing before and after.
  std::vector<std::string> caseScreen() {
    std::vector<std::string> out = {caseF->Caption(), Application->Title(),
                                    shownMainMenu() == caseF->MainMenu1 ? "MainMenu1" : "another menu"};
    for (const char* name : {"CaseDescriptionF", "RA1F", "RA2F", "DepartmentF", "CaType1F", "CaType2F", "BillingBoxF",
                             "CaseMiscF", "FCSalesTaxF", "ClientCaseLookF1"})
      out.push_back(std::string(name) + " " + bounds(FindHostedPanel(name)) +
                    (FindHostedPanel(name)->Visible() ? " shown" : " hidden"));
    for (TControl* c : std::initializer_list<TControl*>{caseF->PanelButtons, caseF->DeleteBitBtn, caseF->SaveBitBtn,
                                                        caseF->ClearBitBtn, caseF->HelpBitBtn, caseF->ExitBitBtn})
      out.push_back(c->Name() + " " + bounds(c));
    for (TControl* c : std::initializer_list<TControl*>{caseF->PanelSpeedBar, caseF->PanelCalendar, caseF->PanelAttys,
                                                        caseF->CalSearchBitBtn, caseF->ImportBitBtn})
      out.push_back(c->Name() + (c->Visible() ? " shown" : " hidden"));
    out.push_back(RA1F->CCACode->Left() == RA2F->CCACode->Left() ? "RA1 aligned" : "RA1 apart");
    return out;
  }
  TMainMenu* shownMainMenu() { return qn::ui::shownMainMenu(caseF); }
  // A picture of the window for a person to look at, once the staging has run its course.
  void grab(const std::string& name) {
    // Only the run with all ten cycles saves pictures, so each picture is written once per run.
    if (GetParam() != 10) return;
    caseF->Repaint();
    Application->ProcessMessages();
    caseF->Window()->grab().toImage().save(QString::fromStdString(imagePath(name)));
  }
};

TEST_P(ScreenModeTest, CaseToCalendarAndBackRestoresTheCaseScreenAndTheStagingEnds) {
  start();
  // These rights are granted before the idle cycles and the switch.
  for (int right : {1, 28, 30}) ActiveFileRights[right] = "Y";
  runIdleCycles(GetParam());
  // Staging stops at step 8. Fewer cycles leave it at their own count, so the value 2 makes the
  // switch come at stage 2.
  ASSERT_EQ(PanelInitStep, GetParam() == 10 ? 8 : GetParam());
  const std::vector<std::string> before = caseScreen();
  ASSERT_EQ(before[0], CaseModeCaption);

  caseF->CalendarBitBtn->Click();

  EXPECT_EQ(caseF->Caption(), CalendarModeCaption);
  EXPECT_EQ(Application->Title(), "Calendar");
  EXPECT_EQ(shownMainMenu(), caseF->CalendarMenu);
  EXPECT_TRUE(CalendarParameter);
  ASSERT_TRUE(CaType3F && RA3F && StMsgF) << "made for the calendar screen";
  // In calendar mode each picker is relabelled, unbound and moved to the top of its attorney box,
  // and that box is folded to zero width and hidden.
  const char* const itemCaptions[] = {"            Item 1", "            Item 2", "     Place Code"};
  const TForm* const attorneyBoxes[] = {RA1F, RA2F, RA3F};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(picker(i)->LabelCode->Caption(), itemCaptions[i]);
    EXPECT_EQ(picker(i)->TableCode->DataSource(), nullptr);
    EXPECT_EQ(picker(i)->Top(), attorneyBoxes[i]->Top());
    EXPECT_EQ(attorneyBoxes[i]->Width(), 0);
    EXPECT_FALSE(attorneyBoxes[i]->Visible()) << "folded, its controls would stand outside it";
  }
  EXPECT_EQ(MemoF->Height(), AtScreenDensity(ppi(), 68));
  EXPECT_EQ(CaseDescriptionF->Height(), AtScreenDensity(ppi(), 30));
  EXPECT_TRUE(CaseDescriptionF->PanelCalendarDateTime->Visible());
  EXPECT_EQ(NarrF->Parent(), caseF);
  EXPECT_EQ(NarrF->Height(), AtScreenDensity(ppi(), 26));
  EXPECT_EQ(NarrF->Top() + NarrF->Height(), caseF->PanelButtons->Top());
  for (const char* folded : {"BillingBoxF", "CaseMiscF", "StMsgF", "FCSalesTaxF", "DepartmentF"}) {
    EXPECT_EQ(FindHostedPanel(folded)->Height(), 0) << folded;
    EXPECT_FALSE(FindHostedPanel(folded)->Visible()) << folded << ": folded, its controls would stand outside it";
  }
  // The buttons are laid within the bar's edges.
  const TRect bar = caseF->PanelButtons->ClientRect();
  // The bar is split into 22 units. For example, a 880-pixel client width gives a unit of 40: Exit
  // at right − 80 with width 80, Delete at right − 400, CleanUp at right − 724, and Export with
  // width 89.
  const int unit = bar.Width() / 22;
  EXPECT_EQ(caseF->PanelButtons->Width(), caseF->ClientWidth());
  EXPECT_EQ(caseF->ExitBitBtn->Left(), bar.Right - 2 * unit);
  EXPECT_EQ(caseF->ExitBitBtn->Width(), 2 * unit);
  EXPECT_EQ(caseF->DeleteBitBtn->Left(), bar.Right - 10 * unit);
  EXPECT_EQ(caseF->CalSearchBitBtn->Width(), 3 * unit);
  EXPECT_EQ(caseF->CleanUpBitBtn->Left(), bar.Right - 18 * unit - 4);
  EXPECT_EQ(caseF->ExportBitBtn->Width(), 2 * unit + 9);
  EXPECT_EQ(caseF->ImportBitBtn->Left(), bar.Left);
  EXPECT_EQ(caseF->ImportBitBtn->Width(), caseF->ExportBitBtn->Left() - bar.Left);
  EXPECT_EQ(caseF->RecordStateText, "Entering Calendar Item");
  EXPECT_TRUE(caseF->ExportBitBtn->Visible()) << "it exports the item on screen";
  TCaseDescriptionF* band = CaseDescriptionF;
  for (TdcDBDateTimePicker* time : {band->CalTime, band->CalTime2}) EXPECT_EQ(time->Text(), "") << "no time is no midnight";
  // Each of the band's parts shows whole and keeps clear of the next one, left to right.
  const TControl* row[] = {band->LabelDayOfWeek, band->CalDate, band->Label2, band->CalTime, band->CalTime2};
  // The loop starts at 1 and compares each part's left edge with the right edge of the part before
  // it.
  for (std::size_t i = 1; i < std::size(row); ++i)
    EXPECT_LE(row[i - 1]->Left() + row[i - 1]->Width(), row[i]->Left()) << row[i]->Name();
  EXPECT_GE(band->CalDate->Width(),
            MeasuredTextWidth(band->CalDate->Font(), band->CalDate->Text()) + band->CalDate->GetButtonWidth())
      << band->CalDate->Text();
  for (TSpeedButton* tool : {caseF->SBNarrativeCodes, caseF->SBExpandNarrative, caseF->SBSpellCheck, caseF->SBCopyDescription})
    EXPECT_FALSE(tool->Caption().empty() || tool->Hint().empty()) << tool->Name();

  runIdleCycles(10);
  EXPECT_EQ(PanelInitStep, 8);
  grab("switched-to-calendar.png");
  const char* const calendarTypes[] = {"I", "I", "P"};
  for (int i = 0; i < 3; ++i) {
    // TypeCode is a single character, so it is compared with the first letter of the string.
    EXPECT_EQ(picker(i)->TypeCode(), calendarTypes[i][0]) << i;
    EXPECT_EQ(listedTypes(picker(i)), std::set<std::string>{calendarTypes[i]}) << i;
  }

  caseF->CaseBitBtn->Click();

  EXPECT_FALSE(CalendarParameter);
  // The whole case-screen snapshot, including captions, menu, panel bounds and visibility, must
  // equal the one taken before the switch.
  EXPECT_EQ(caseScreen(), before);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(picker(i)->LabelCode->Caption(), kCaseTypes[i]);
    EXPECT_EQ(picker(i)->TableCode->DataField(), kCaseTypes[i]);
    // On the way back each picker is rebound to its case-type field of Case1_.
    EXPECT_EQ(picker(i)->TableCode->DataSource(), dm->SourceOf(dm->Case1_));
  }
  EXPECT_EQ(CaType3F->Top(), rowTop(0.616));
  EXPECT_EQ(RA3F->Top(), rowTop(0.372));
  EXPECT_EQ(RA3F->Width(), AtScreenDensity(RA3F->PixelsPerInch(), 483));
  EXPECT_EQ(RA3F->Height(), AtScreenDensity(ppi(), 34));
  // This is the height at screen density for 30 units, with the extra flag set to true.
  EXPECT_EQ(StMsgF->Height(), AtScreenDensity(ppi(), 30, true));
  EXPECT_TRUE(RA3F->Visible() && StMsgF->Visible()) << "back at their rows";
  EXPECT_EQ(MemoF->Height(), 0);
  EXPECT_EQ(NarrF->Height(), 0);
  EXPECT_FALSE(NarrF->Visible()) << "folded and shown, its controls would stand outside it";
  EXPECT_FALSE(CaseDescriptionF->PanelCalendarDateTime->Visible());
  EXPECT_FALSE(CaType3F->TableCode->Visible()) << "no matter is shown";
  EXPECT_EQ(caseF->RecordStateText, "Waiting for Input");
  // A second round of idle cycles finishes the staging again, and the pickers return to type A.
  runIdleCycles(10);
  EXPECT_EQ(PanelInitStep, 8);
  grab("switched-back-to-case.png");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(picker(i)->TypeCode(), 'A') << i;
    EXPECT_EQ(listedTypes(picker(i)), std::set<std::string>{"A"}) << i;
  }
  // No message box was shown at any point in the round trip.
  EXPECT_TRUE(boxes->shown().empty());
}

// Idle cycles run before the switch: none, two (the switch comes at stage 2), all of them.
INSTANTIATE_TEST_SUITE_P(IdleCyclesFirst, ScreenModeTest, ::testing::Values(0, 2, 10));

// The own program's instances, logged by the qnsibling link standing in for it.
class OwnInstances {
 protected:
  // The log path is exported so that the qnsibling link writes to it. own_ is declared after log_,
  // so the executable override is set up after the path.
  OwnInstances() : log_(qn::testing::makeScratchDir("own-instances") + "/sibling.jsonl") {
    setenv("QN_SIBLING_LOG", log_.c_str(), 1);
  }
  ~OwnInstances() { unsetenv("QN_SIBLING_LOG"); }
  std::string log_;
  qn::os::ExecutablePathOverride own_{testProgramFolder() + "/qnacctst"};
};

class EnlargedCaseWindowTest : public ShownMatterFixture, protected OwnInstances {};

TEST_F(EnlargedCaseWindowTest, AnEnlargedCaseWindowStartsTheCalendarAsASecondInstance) {
  // Option 1 is stored before the start, so the window opens enlarged and the switch has to start
  // another instance.
  setHost("CaFormSize", "1");
  startWith({"250101"});
  start();
  for (int right : {28, 30}) ActiveFileRights[right] = "Y";
  ASSERT_EQ(FormSizeOption, 1);
  // The closer is built before the click, so the calendar instance it starts is closed.
  InstanceCloser closer(log_);

  caseF->CalendarBitBtn->Click();

  // Only a calendar instance, "250101d", is started. This window keeps its case caption.
  EXPECT_EQ(closer.modes(), std::vector<std::string>{"250101d"});
  EXPECT_EQ(caseF->Caption(), CaseModeCaption);
  EXPECT_FALSE(CalendarParameter);
}

class CalendarInstanceTest : public CalendarWindowFixture, protected OwnInstances {};

TEST_F(CalendarInstanceTest, AfterASavedItemCaseAndCalendarEachStartASecondInstance) {
  ASSERT_EQ(caseF->Caption(), CalendarModeCaption) << "the start went through the switch";
  ASSERT_EQ(qn::ui::shownMainMenu(caseF), caseF->CalendarMenu);
  ActiveFileRights[1] = "Y";
  ClientCaseLookF1->ClientCode->SetText("ADAMS");
  ClientCaseLookF1->CaseSuffix->SetText("1");
  CaseDescriptionF->CalDate->SetDate(EncodeDate(2025, 3, 14));
  CaType1F->TableCode->SetText("HR");
  MemoF->Description->SetText("Hearing");
  // Answering No keeps the saved item on the screen.
  boxes->expect(mtConfirmation, "This item was successfully saved.  Clear the screen?", mrNo);
  caseF->SaveBitBtnClick(caseF->SaveBitBtn);
  ASSERT_EQ(caseF->CalendarSaveCount, 1);
  const std::string window = bounds(caseF);
  const std::string buttons = bounds(caseF->PanelButtons) + " " + bounds(caseF->ExitBitBtn);
  InstanceCloser closer(log_);

  caseF->CaseBitBtn->Click();
  // The calendar handler is called directly, after the case button.
  caseF->CalendarBitBtnClick(caseF);

  // Both commands start another instance, a case one first and then a calendar one. This window
  // keeps its bounds, its button layout and its calendar mode.
  EXPECT_EQ(closer.modes(), (std::vector<std::string>{"250101**", "250101d"}));
  EXPECT_EQ(FormSizeOption, 0);
  EXPECT_EQ(bounds(caseF), window);
  EXPECT_EQ(bounds(caseF->PanelButtons) + " " + bounds(caseF->ExitBitBtn), buttons);
  EXPECT_EQ(caseF->Caption(), CalendarModeCaption);
  EXPECT_EQ(qn::ui::shownMainMenu(caseF), caseF->CalendarMenu);
}

}  // namespace
}  // namespace casewindow_test
