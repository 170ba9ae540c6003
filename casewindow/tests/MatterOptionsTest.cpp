// The case screen's options kept in the registry and its matter commands, on the demo: hiding
// closed matters and inactive clients is stored first, changed only when stored, and switched off
// lifts both tables' filters at once; the audit trail and Hide Notes are kept; the Notes button
// brings the matter's notes up whatever Hide Notes says; the reallocation is refused for a
// receptor and opened for the matter shown otherwise.
#include "casewindow/tests/ShownMatterFixture.h"
#include "core/Globals.h"
#include "dialogs/NotesF.h"
#include "dialogs/ReAllocF.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "platform/os/FaultInjection.h"

namespace casewindow_test {
namespace {

// Adds a TearDown that turns both hide options off and deletes the NotesF form the notes tests
// create, then runs the fixture's own teardown, so no test's options or notes window reach the
// next one.
class MatterOptionsTest : public ShownMatterFixture {
 protected:
  void TearDown() override {
    HideClosedCases = HideInactiveClients = false;
    delete NotesF;
    // Nulled after the delete so NotesF never names a freed form between tests.
    NotesF = nullptr;
    ShownMatterFixture::TearDown();
  }
};

TEST_F(MatterOptionsTest, AHideOptionIsStoredFirstAndSwitchedOffLiftsBothFiltersAtOnce) {
  const AnsiString later = "You may have to exit and re-enter this screen for this modification to take effect.";
  // One row per option: its setting name, its menu entry as a pointer to a TCaseF member, its
  // global flag and its two tables as pointers to TDM members, so one loop body checks both
  // options against this test's caseF and dm.
  const struct {
    const char* setting;
    TMenuItem* TCaseF::*item;
    bool* option;
    TdcTbTable* TDM::*first;
    TdcTbTable* TDM::*second;
  } rows[] = {
      {"HideClosedCasesOnMatterScreen", &TCaseF::HideClosedCases1, &HideClosedCases, &TDM::Case1_, &TDM::Case2_},
      {"HideInactiveClientsOnMatterScreen", &TCaseF::HideInactiveClients1, &HideInactiveClients, &TDM::Client1_,
       &TDM::Client2_},
  };
  start();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.setting);
    TMenuItem* item = caseF->*row.item;
    TdcTbTable* first = dm.get()->*row.first;
    TdcTbTable* second = dm.get()->*row.second;
    // As a start with the option on leaves them.
    const auto hiding = [&](bool on) {
      // Sets all four places together (stored value, check mark, global flag and both tables'
      // filters), so each click below starts from one known state whatever the previous click
      // left.
      setHost(row.setting, on ? "Y" : "N");
      item->SetChecked(on);
      *row.option = on;
      first->SetFiltered(on);
      second->SetFiltered(on);
    };
    const auto expectState = [&](const char* stored, bool checked, bool filtered) {
      EXPECT_EQ(host(row.setting), stored);
      EXPECT_EQ(item->Checked(), checked);
      EXPECT_EQ(*row.option, checked);
      EXPECT_EQ(first->Filtered(), filtered);
      EXPECT_EQ(second->Filtered(), filtered);
    };

    hiding(true);
    boxes->expect(mtInformation, later);
    // From the hiding state a click switches the option off: N is expected stored, the entry
    // unchecked and both filters lifted in that one click, with the "later" message shown.
    item->Click();
    expectState("N", false, false);

    hiding(true);
    // With the registry write made to fail, the click shows the reset message and changes nothing:
    // Y stays stored and the check, flag and filters stay on, so the store is tried before
    // anything else moves.
    qn::os::injectFault(qn::os::Fault::HiveWrite);
    boxes->expect(mtInformation, "Unable to reset the '" + AnsiString(row.setting) +
                                     "' value at this time.Please contact Vantor, Inc. for assistance.");
    item->Click();
    expectState("Y", true, true);

    // Switched on, the filter comes with the tables' next opening.
    hiding(false);
    boxes->expect(mtInformation, later);
    // Switching on stores Y, checks the entry and sets the flag, and it shows the same message as
    // switching off.
    item->Click();
    expectState("Y", true, false);
  }
}

TEST_F(MatterOptionsTest, PrintAuditTrailIsSwitchedAndKept) {
  start();
  const bool startedOn = AuditTrailOn;
  ASSERT_TRUE(startedOn) << "the demo prints it";
  // The demo starts with the option on, so the first click stores N and the second stores Y,
  // leaving it as the test found it.
  for (const char* stored : {"N", "Y"}) {
    caseF->Printaudittrail1->Click();
    const bool on = AnsiString(stored) == "Y";
    EXPECT_EQ(host("CaseAuditTrail"), stored);
    EXPECT_EQ(caseF->Printaudittrail1->Checked(), on);
    EXPECT_EQ(AuditTrailOn, on);
  }
}

TEST_F(MatterOptionsTest, TheNotesCommandsBringTheMattersNotesUpWhateverHideNotesSays) {
  Application->CreateForm(NotesF);
  start();
  showMatter("ADAMS", "1");
  TMenuItem* menuEntry = caseF->Entereditnotes1;
  const struct {
    const char* what;
    bool hideNotes;
    bool menu;
  } rows[] = {{"button", false, false}, {"button, notes hidden", true, false}, {"menu, notes hidden", true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    caseF->HideNotes1->SetChecked(row.hideNotes);
    // Each row starts with the window hidden, an empty memo and no matter named, so a visible
    // window naming ADAMS-1 with the demo's note text can only come from the command just clicked.
    NotesF->Hide();
    // Emptied while it still names a matter, as the screen empties it.
    NotesF->NotesMemo->SetText("");
    NotesF->SetCase("", "");
    if (row.menu)
      menuEntry->Click();
    else
      caseF->BitBtnNotes->Click();
    EXPECT_TRUE(NotesF->Visible());
    EXPECT_EQ(NotesF->CaseLabel->Caption(), "ADAMS-1");
    EXPECT_NE(NotesF->NotesMemo->Text().find("Inventory filed; waiting on appraisal of the boat"), AnsiString::npos)
        << NotesF->NotesMemo->Text();
    EXPECT_EQ(caseF->HideNotes1->Checked(), row.hideNotes);
  }
}

TEST_F(MatterOptionsTest, HideNotesHidesTheNotesWindowAndIsKept) {
  Application->CreateForm(NotesF);
  start();
  showMatter("ADAMS", "1");
  caseF->HideNotes1->SetChecked(false);
  caseF->BitBtnNotes->Click();
  ASSERT_TRUE(NotesF->Visible());
  const struct {
    const char* stored;
    bool checked;
  } rows[] = {{"Y", true}, {"N", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    // Each click flips Hide Notes, first from off to on and then back; in both directions the
    // window is expected hidden, so switching Hide Notes off does not bring the notes back.
    caseF->HideNotes1->Click();
    EXPECT_EQ(caseF->HideNotes1->Checked(), row.checked);
    EXPECT_EQ(HideNotesCases, row.checked);
    EXPECT_EQ(host("HideNotesCases"), row.stored);
    EXPECT_FALSE(NotesF->Visible());
  }
}

TEST_F(MatterOptionsTest, TheReallocationIsRefusedForAReceptorAndOpenedForTheMatterOtherwise) {
  start();
  showMatter("BRIGHT", "2");
  boxes->expect(mtError, "BRIGHT-2 , is a Receptor. This operation is not allowed on Receptor matters.");
  // For BRIGHT-2 the click gives the receptor error and makes no ReAllocF component under caseF.
  caseF->Dummyreceptorreallocation1->Click();
  EXPECT_EQ(caseF->FindComponent("ReAllocF"), nullptr) << "no dialog was made";

  showMatter("BRIGHT", "10");
  AnsiString shownFor;
  // Posted before the click because the check must run while the dialog the click opens is up; it
  // finds the dialog by name among caseF's components, reads which matter it was opened for and
  // closes it with Exit.
  qn::ui::postCall(caseF, [&] {
    auto* dialog = dynamic_cast<TReAllocF*>(caseF->FindComponent("ReAllocF"));
    ASSERT_NE(dialog, nullptr);
    shownFor = dialog->Label1->Caption();
    dialog->ExitBitBtn->Click();
  });
  caseF->Dummyreceptorreallocation1->Click();
  EXPECT_EQ(shownFor, "Dummy Matter: BRIGHT-10");
  EXPECT_EQ(caseF->FindComponent("ReAllocF"), nullptr) << "freed once closed";
}

}  // namespace
}  // namespace casewindow_test
