// The case screen's commands on the demo: the navigator stepping through the client's matters,
// through every matter with the all-cases switch on and through a scan of the case grid's choice, the entry-mode and numeric-order choices kept for the
// next start, the end of a scan, the calendar's default attorney, the wheel, the status bar's
// hints, the notes window coming up with a matter that has notes while the keyboard stays in the
// header, and the focus given back when the program is activated again.
#include <QApplication>
#include <algorithm>
#include <optional>
#include <utility>

#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/matter/WorkstationName.h"
#include "casewindow/CaseNavigation.h"
#include "casewindow/tests/CaseSaveFixture.h"
#include "core/Globals.h"
#include "datagrid/controls/DBNavigator.h"
#include "dialogs/NotesF.h"
#include "editors/DBLookupCombo.h"
#include "framework/db/DataSource.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/testing/LocalApplication.h"

namespace casewindow_test {
namespace {

// Drives the case window's menu items, navigator buttons, wheel, status bar and activation handler
// on the demo data. Each test checks the matter shown, the button pictures, the settings written
// to the host and the message boxes expected through boxes. The fixture saves the globals these
// commands change in SetUp and restores them in TearDown, after turning off the scan, the
// all-matters browsing and calendar editing. TearDown also deletes the notes window, so each test
// creates its own. Move is both the navigator's button index and each button's normal picture
// index, and a button whose move was refused shows its value plus CaseNavigation::kEndPictures.
enum Move { First, Prior, Next, Last };

class CaseCommandsTest : public CaseSaveFixture {
 protected:
  void SetUp() override {
    CaseSaveFixture::SetUp();
    savedEntryMode = EntryMode;
    savedDefault = DefaultCalAttorney;
    savedOrder = AttyOrder;
    savedNumeric = ListCasesInNumericOrder;
  }
  void TearDown() override {
    caseF->CaseScanOn = false;
    ClientCaseLookF1->BrowseAllMatters = false;
    caseF->calendarEntry().CalEditing = false;
    EntryMode = savedEntryMode;
    DefaultCalAttorney = savedDefault;
    AttyOrder = savedOrder;
    ListCasesInNumericOrder = savedNumeric;
    delete NotesF;
    NotesF = nullptr;
    CaseSaveFixture::TearDown();
  }
  TdcNavButton* button(Move move) { return caseF->CaseNavigator->Buttons()->GetButton(move); }
  // Builds the key of the matter on Case1_ as client and suffix trimmed and joined by a slash, for
  // example "ADAMS/1".
  AnsiString shownKey() {
    return Trim(dm->Case1_->FieldByName("Client Code")->AsString()) + "/" +
           Trim(dm->Case1_->FieldByName("Case Suffix")->AsString());
  }
  AnsiString savedEntryMode, savedDefault, savedOrder;
  bool savedNumeric = false;
};

TEST_F(CaseCommandsTest, TheNavigatorWalksTheClientsMattersAndShowsTheEndItCannotPass) {
  ASSERT_EQ(caseF->CaseNavigator->DataSource(), dm->SourceOf(dm->Case1_));
  showMatter("ADAMS", "1");
  const struct {
    Move move;
    const char* shown;
    bool refused;
  } steps[] = {{Next, "ADAMS/2", false}, {Next, "ADAMS/2", true},  {Prior, "ADAMS/1", false},
               {Prior, "ADAMS/1", true}, {Last, "ADAMS/2", false}, {First, "ADAMS/1", false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.move) + (step.refused ? " refused" : ""));
    button(step.move)->Click();
    EXPECT_EQ(shownKey(), step.shown);
    // substr(6) drops "ADAMS/", leaving the suffix the header's lookup should show.
    EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text()), AnsiString(step.shown).substr(6));
    // Only the button whose click was refused carries the end picture, and every other button
    // keeps its plain one.
    for (Move each : {First, Prior, Next, Last})
      EXPECT_EQ(button(each)->GetImageIndex(),
                each + (step.refused && each == step.move ? CaseNavigation::kEndPictures : 0))
          << each;
  }
}

TEST_F(CaseCommandsTest, WithTheAllCasesSwitchTheNavigatorStepsFromClientToClientToTheFilesEnds) {
  showMatter("ADAMS", "2");
  caseF->AllMatters1->Click();
  ASSERT_TRUE(ClientCaseLookF1->BrowseAllMatters);
  EXPECT_TRUE(caseF->AllMatters1->Checked());
  const struct {
    Move move;
    const char* shown;
    bool refused;
  } steps[] = {{Next, "BRIGHT/1", false}, {Prior, "ADAMS/2", false}, {First, "ADAMS/1", false},
               {Prior, "ADAMS/1", true},   {Next, "ADAMS/2", false},  {Next, "BRIGHT/1", false},
               {Next, "BRIGHT/2", false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.move) + " to " + step.shown);
    button(step.move)->Click();
    Application->ProcessMessages();
    EXPECT_EQ(shownKey(), step.shown);
    EXPECT_TRUE(ClientCaseLookF1->CaseShown());
    // The header's client code is the part of the expected key before the slash.
    EXPECT_EQ(Trim(ClientCaseLookF1->ClientCode->Text()), AnsiString(step.shown).substr(0, AnsiString(step.shown).find('/')));
    for (Move each : {First, Prior, Next, Last})
      EXPECT_EQ(button(each)->GetImageIndex(),
                each + (step.refused && each == step.move ? CaseNavigation::kEndPictures : 0))
          << each;
  }
  // With closed matters hidden the file ends at DELTA-2: ELLIS-1 is closed.
  const bool hidden = std::exchange(HideClosedCases, true);
  // From DELTA/1, Last must stop at DELTA/2, and Next from there is refused at the end of the
  // file.
  showMatter("DELTA", "1");
  button(Last)->Click();
  Application->ProcessMessages();
  EXPECT_EQ(shownKey(), "DELTA/2");
  button(Next)->Click();
  EXPECT_EQ(shownKey(), "DELTA/2");
  EXPECT_EQ(button(Next)->GetImageIndex(), Next + CaseNavigation::kEndPictures) << "the file's end";
  // The hide setting is restored before the switch is turned off, so the rest of the test sees
  // closed matters again.
  HideClosedCases = hidden;
  showMatter("BRIGHT", "2");
  // Switched off, the navigator keeps to the client shown again.
  caseF->AllMatters1->Click();
  EXPECT_FALSE(ClientCaseLookF1->BrowseAllMatters);
  EXPECT_FALSE(caseF->AllMatters1->Checked());
  button(Next)->Click();
  // With browsing back on one client, the matter after BRIGHT/2 is BRIGHT/10, and a further Next
  // is refused there.
  EXPECT_EQ(shownKey(), "BRIGHT/10");
  button(Next)->Click();
  EXPECT_EQ(shownKey(), "BRIGHT/10") << "the client's last matter";
}

TEST_F(CaseCommandsTest, AScanStepsThroughTheGridsChoiceAndTellsAKeyNoMatterHas) {
  showMatter("ADAMS", "1");
  caseF->CaseScanOn = true;
  // The scan list holds keys as fixed-width text in the grid's order, and CaseScanIndex marks the
  // entry shown.
  caseF->CaseScanList = {"ADAMS  1", "BRIGHT 2", "DELTA  1"};
  caseF->CaseScanIndex = 0;
  const struct {
    Move move;
    int index;
    const char* shown;
  } steps[] = {{Next, 1, "BRIGHT/2"}, {Next, 2, "DELTA/1"}, {Next, 2, "DELTA/1"},
               {Prior, 1, "BRIGHT/2"}, {First, 0, "ADAMS/1"}, {Last, 2, "DELTA/1"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.shown);
    button(step.move)->Click();
    Application->ProcessMessages();
    EXPECT_EQ(caseF->CaseScanIndex, step.index);
    EXPECT_TRUE(ClientCaseLookF1->CaseShown());
    EXPECT_EQ(shownKey(), step.shown);
  }
  // An unknown key is put at the front with the index moved to 1 so that First reaches it; the
  // index still moves to 0, but an error box names the key and DELTA/1 stays shown.
  caseF->CaseScanList.insert(caseF->CaseScanList.begin(), "ZED    9");
  caseF->CaseScanIndex = 1;
  boxes->expect(mtError, "Unable to find case ZED    9");
  button(First)->Click();
  EXPECT_EQ(caseF->CaseScanIndex, 0);
  EXPECT_EQ(shownKey(), "DELTA/1") << "the matter shown stays";

  caseF->Scan1->SetChecked(true);
  caseF->Scan1->Enabled = true;
  // Clicking the checked scan item ends the scan, clears and disables the item and returns all
  // four buttons to their plain pictures.
  caseF->Scan1->Click();
  EXPECT_FALSE(caseF->CaseScanOn);
  EXPECT_FALSE(caseF->Scan1->Checked());
  EXPECT_FALSE(caseF->Scan1->Enabled);
  for (Move each : {First, Prior, Next, Last}) EXPECT_EQ(button(each)->GetImageIndex(), each);
}

TEST_F(CaseCommandsTest, TheEntryModeItemsKeepTheirLetterAndCheckOnlyThemselves) {
  const struct {
    // A member pointer to each menu item lets one loop click all four items and compare their
    // check marks.
    TMenuItem* TCaseF::*item;
    const char* letter;
  } rows[] = {{&TCaseF::CaseSuffixOnly1, "S"},
              {&TCaseF::AlternateIdentifier1, "A"},
              {&TCaseF::ClientNameCaseSuffix1, "N"},
              {&TCaseF::ClientCodeCaseSuffix1, "C"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.letter);
    (caseF->*row.item)->Click();
    EXPECT_EQ(host("EntryMode"), row.letter);
    EXPECT_EQ(EntryMode, row.letter);
    // After each click only the clicked item is checked, and its letter is both written to the
    // host and set in EntryMode.
    for (const auto& other : rows) EXPECT_EQ((caseF->*other.item)->Checked(), other.item == row.item);
  }
  // After the last row, "C", the client code field takes the tab stop and the alternate-identifier
  // field does not.
  EXPECT_TRUE(ClientCaseLookF1->ClientCode->TabStop());
  EXPECT_FALSE(ClientCaseLookF1->AlternateID->TabStop());
}

TEST_F(CaseCommandsTest, NumericOrderIsKeptAndTakenAtOnceOnlyWithoutAMatter) {
  const AnsiString later = "This change will take effect after the current\rrecord is edited or cleared.";
  const struct {
    bool matterShown;
    bool checkedBefore;
  } rows[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.matterShown ? "matter shown" : "no matter") + (row.checkedBefore ? ", on" : ", off"));
    if (row.matterShown) showMatter("ADAMS", "1");
    else ClientCaseLookF1->ClearHeader(true);
    caseF->ListCaseinNumericOrder1->SetChecked(row.checkedBefore);
    ListCasesInNumericOrder = row.checkedBefore;
    if (row.matterShown) boxes->expect(mtInformation, later);
    caseF->ListCaseinNumericOrder1->Click();
    EXPECT_EQ(caseF->ListCaseinNumericOrder1->Checked(), !row.checkedBefore);
    // The host always stores the new choice, "Y" when turned on and "N" when turned off.
    EXPECT_EQ(host("NumericOrder"), row.checkedBefore ? "N" : "Y");
    // The global changes at once only with no matter shown; with a matter shown it keeps its old
    // value and an information box says the change waits.
    EXPECT_EQ(ListCasesInNumericOrder, row.matterShown ? row.checkedBefore : !row.checkedBefore);
  }
}

TEST_F(CaseCommandsTest, TheFirstAttorneyBecomesTheDefaultAfterTheQuestionsItNeeds) {
  const AnsiString removal = "This will remove SMITH as the first listed attorney.\r\rIs this what you want to do?";
  const struct {
    const char* what;
    bool editing;
    const char* attorney;
    const char* defaultBefore;
    const char* order;
    TMsgDlgType kind;
    AnsiString text;
    TModalResult answer;
    const char* defaultAfter;
    const char* orderAfter;
  } rows[] = {
      {"editing an item", true, "JONES", "SMITH", "0000", mtInformation,
       "The default attorney cannot be set while editing a calendar item.", mrOk, "SMITH", "0000"},
      {"none, no default", false, "", "", "0000", mtInformation, "Please select an attorney first.", mrOk, "", "0000"},
      {"none, removal refused", false, "", "SMITH", "0000", mtConfirmation, removal, mrNo, "SMITH", "0000"},
      {"none, removed", false, "", "SMITH", "0000", mtConfirmation, removal, mrYes, "", "0000"},
      {"overwrite refused", false, "JONES", "SMITH", "0100", mtConfirmation,
       "Responsible Attorney 2 is already listed first.  Overwrite?", mrNo, "SMITH", "0100"},
      {"overwritten", false, "JONES", "SMITH", "0001", mtConfirmation,
       "Client Coordinating Attorney is already listed first.  Overwrite?", mrYes, "JONES", "0000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    caseF->calendarEntry().CalEditing = row.editing;
    caseF->Atty[1]->SetText(row.attorney);
    DefaultCalAttorney = row.defaultBefore;
    setHost("DefaultCalAtty", row.defaultBefore);
    // CalIncCCA is reset to "Y" on every row so the check below can tell that only the confirmed
    // overwrite for "0001" turns it to "N".
    setHost("CalIncCCA", "Y");
    AttyOrder = row.order;
    boxes->expect(row.kind, row.text, row.answer);
    // Each row expects exactly one box, with its kind, its text and the answer given.
    caseF->SetcurrentAttorney1asdefault1->Click();
    EXPECT_EQ(DefaultCalAttorney, row.defaultAfter);
    EXPECT_EQ(host("DefaultCalAtty"), row.defaultAfter);
    // Only a confirmed overwrite resets the order, as "0001" becomes "0000", and a refusal leaves
    // both the default and the order as they were.
    EXPECT_EQ(AttyOrder, row.orderAfter);
    EXPECT_EQ(host("CalIncCCA"), AnsiString(row.order) == "0001" && row.answer == mrYes ? "N" : "Y");
  }
}

TEST_F(CaseCommandsTest, TheWheelIsHandledByTheWindowAndTheStatusPanelsHintWhatTheyShow) {
  bool handled = false;
  // A wheel turn of -120 over the window must be marked as handled.
  caseF->OnMouseWheel(caseF, {}, -120, TPoint{20, 200}, handled);
  EXPECT_TRUE(handled);

  StatusBar* bar = caseF->StatusBar1;
  // Panel 0 has no hint, and panels 1 to 3 name the workstation, the data directory and the system
  // date.
  const AnsiString hints[] = {"", ReadWorkstationName(WorkstationId), "This is the active data directory",
                              "This is the Quillon system date"};
  ASSERT_GE(bar->Panels()->Count(), 4);
  // The panels are visited from right to left, so the last move, onto panel 0, must clear the hint
  // that panel 1 left.
  for (int panel = 3; panel >= 0; --panel) {
    SCOPED_TRACE(panel);
    const TRect place = bar->PanelRect(panel);
    bar->OnMouseMove(bar, {}, (place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2);
    EXPECT_EQ(Application->currentHint(), hints[panel]);
  }
}

TEST_F(CaseCommandsTest, TheNotesWindowComesUpBesideTheMatterOnTheScreen) {
  // Room on the right of the window.
  ScreenFacts wide = qn::ui::screenFacts();
  // The screen is set 800 pixels wider than the window's right edge and at least as tall as the
  // window, so the notes have room on the right.
  wide.width = caseF->Left() + caseF->Width() + 800;
  wide.height = std::max(wide.height, caseF->Top() + caseF->Height());
  qn::ui::setScreenFacts(wide);
  Application->CreateForm(NotesF);
  caseF->HideNotes1->SetChecked(false);
  showMatter("ADAMS", "1");
  // The screen facts are reset only after showMatter, because the notes window is placed while the
  // matter is shown.
  qn::ui::setScreenFacts(std::nullopt);
  ASSERT_TRUE(NotesF->Visible());
  // The notes window must not overlap the case window and must end within the wider screen.
  EXPECT_TRUE(intersectionOf(NotesF->BoundsRect(), caseF->BoundsRect()).IsEmpty())
      << "at " << NotesF->Left() << "," << NotesF->Top() << " over the window at " << caseF->Left() << ","
      << caseF->Top();
  EXPECT_LE(NotesF->Left() + NotesF->Width(), wide.width);
}

TEST_F(CaseCommandsTest, AtTheHigherDensityTheNotesWindowIsPlacedAtTheSizeItShowsWithAndStaysOnTheScreen) {
  // The density is saved and restored afterwards, so later tests run at the usual one.
  const int kept = Screen->PixelsPerInch();
  Screen->SetPixelsPerInch(120);
  ScreenFacts screen = qn::ui::screenFacts();
  screen.width = 1280;
  screen.height = 1024;
  qn::ui::setScreenFacts(screen);
  Application->CreateForm(NotesF);
  // The height is taken before any matter is shown, so the check below can see the window grow at
  // 120 pixels per inch.
  const int designHeight = NotesF->Height();
  caseF->HideNotes1->SetChecked(false);
  showMatter("ADAMS", "1");
  qn::ui::setScreenFacts(std::nullopt);
  Screen->SetPixelsPerInch(kept);
  ASSERT_TRUE(NotesF->Visible());
  EXPECT_GT(NotesF->Height(), designHeight) << "the notes take the screen's density";
  EXPECT_GE(NotesF->Top(), 0);
  // The window's bottom edge must stay on the 1024-pixel screen, not only its top.
  EXPECT_LE(NotesF->Top() + NotesF->Height(), screen.height) << "its buttons below the screen's edge";
  EXPECT_LE(NotesF->Left() + NotesF->Width(), screen.width);
}

TEST_F(CaseCommandsTest, AMatterWithNotesBringsTheNotesWindowUpAndTheKeyboardStaysInTheHeader) {
  Application->CreateForm(NotesF);
  // Both settings of the hide-notes item are run, and in each the keyboard focus must stay in the
  // header.
  for (bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "hide notes on" : "hide notes off");
    caseF->HideNotes1->SetChecked(hidden);
    NotesF->Hide();
    showMatter("ADAMS", "1");
    // A short wait lets queued window events run before visibility and focus are checked.
    QTest::qWait(20);
    EXPECT_EQ(NotesF->Visible(), !hidden);
    if (!hidden) {
      EXPECT_NE(NotesF->NotesMemo->Text().find("Inventory filed; waiting on appraisal of the boat"), AnsiString::npos);
    }
    TWinControl* focused = Screen->ActiveControl();
    ASSERT_NE(focused, nullptr);
    // The control with focus is owned by the header, and its widget holds the application's
    // keyboard focus.
    EXPECT_EQ(focused->Owner(), ClientCaseLookF1) << focused->Name();
    EXPECT_EQ(QApplication::activeWindow(), caseF->Window());
    EXPECT_EQ(QApplication::focusWidget(), focused->Window());
  }
  // What is typed next reaches the header's field.
  TWinControl* focused = Screen->ActiveControl();
  auto* field = dynamic_cast<TCustomEdit*>(focused);
  ASSERT_NE(field, nullptr);
  // The field's text is selected first, so typing "Q" replaces it and shows that the keystroke
  // reached the header's field.
  field->SelectAll();
  QTest::keyClicks(QApplication::focusWidget(), "Q");
  Application->ProcessMessages();
  EXPECT_EQ(field->Text(), "Q");
}

TEST_F(CaseCommandsTest, AControlThatCannotTakeTheFocusBackOnActivationResetsTheSuffixLookup) {
  const struct {
    const char* name;
    bool disabled;
    bool ending;
    const char* suffixAfter;
    bool suffixFocused;
  } rows[] = {{"control usable", false, false, "2", true},
              {"control disabled", true, false, "", false},
              {"application ending", true, true, "2", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ClientCaseLookF1->ClearHeader(true);
    typeInto(ClientCaseLookF1->ClientCode, "ADAMS");
    TdcDBLookupCombo* suffix = ClientCaseLookF1->CaseSuffix;
    // Typing the client code can leave the suffix list dropped down, and Escape closes it so the
    // suffix itself is the active control.
    if (suffix->IsDroppedDown()) {
      QTest::keyClick(suffix->Window(), Qt::Key_Escape);
      Application->ProcessMessages();
    }
    ASSERT_EQ(Screen->ActiveControl(), suffix);
    suffix->SetText("2");
    suffix->SetModified(true);
    // The application is deactivated first so that AppActivate has a control to give the focus
    // back to.
    Application->OnDeactivate(Application);
    if (row.disabled) suffix->SetEnabled(false);
    {
      // The local application is built only for the ending row and is destroyed when this block
      // closes, right after AppActivate.
      std::optional<qn::ui::testing::LocalApplication> ending;
      if (row.ending) {
        ending.emplace();
        Application->Terminate();
      }
      caseF->AppActivate(Application);
    }
    // The suffix is enabled again, so the next row starts with a usable control.
    suffix->SetEnabled(true);
    EXPECT_EQ(suffix->Text(), row.suffixAfter);
    // A disabled suffix is cleared and loses its modified mark, unless the application is ending,
    // in which case "2" is kept as it was.
    EXPECT_EQ(suffix->Modified(), !row.disabled || row.ending);
    EXPECT_EQ(Screen->ActiveControl() == suffix, row.suffixFocused);
  }
}

}  // namespace
}  // namespace casewindow_test
