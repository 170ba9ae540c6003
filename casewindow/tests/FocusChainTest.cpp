// Tab and Enter through the main window's panels on the demo, keys typed as a user types them: the
// case screen's chains forward and backward on ADAMS/1, the buttons at their end, the calendar's
// entry fields, a code combo's entry validated as it is left, Space into the combo a Tag names,
// and the Tag map itself.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseFChains.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/FCSalesTaxF.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "core/DockedForms.h"
#include "core/StagedPanel.h"
#include "dialogs/NarrF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "editors/DBEdit.h"
#include "framework/base/StringUtils.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace casewindow_test {
namespace {

// Each name is created through CreateFormByClassName in startScreen and added to panels, so
// TearDown deletes these forms along with the five built directly.
const std::vector<const char*> kPickerClasses = {"TDepartmentF", "TCaType1F", "TCaType2F", "TCaType3F",
                                                 "TStMsgF",      "TRA1F",     "TRA2F",     "TRA3F"};

// "Panel.Control" of the screen's active control.
std::string focusName() {
  TWinControl* active = Screen->ActiveControl();
  // With nothing focused the walk still records a step, "(none)", so a lost focus shows up in the
  // visited list instead of ending it.
  if (!active) return "(none)";
  // The owner's Name, not its class, forms the prefix, which is why the tests expect strings such
  // as "RA1F.CCACode"; a control without an owner yields ".Name".
  const std::string owner = active->Owner() ? std::string(active->Owner()->Name()) : "";
  return owner + "." + std::string(active->Name());
}

// Builds every panel the main window's chains name, keeps them in panels so TearDown can free
// them, and drives keys through the real focus widget.
class FocusChainFixture : public MatterPanelsFixture {
 protected:
  void TearDown() override {
    // The hook is cleared before the panels are deleted, so nothing is routed through it while
    // they go.
    Application->setMessageHook(nullptr);
    for (TComponent* panel : panels) delete panel;
    // The globals still point at the freed panels, and LastLookupControl, CurrentCodeValidation
    // and ListCasesInNumericOrder are changed by the tests; resetting them here keeps one test's
    // state out of the next.
    ClientCaseLookF1 = nullptr;
    CaseDescriptionF = nullptr;
    BillingBoxF = nullptr;
    CaseMiscF = nullptr;
    FCSalesTaxF = nullptr;
    LastLookupControl = nullptr;
    CurrentCodeValidation = "";
    ListCasesInNumericOrder = false;
    MatterPanelsFixture::TearDown();
  }

  // Every panel the main block and the main window make, then the window shown and active, the
  // pickers' tables open, and the keys going through the chains.
  void startScreen() {
    // Each panel is kept both in its global and in the fixture's member; TearDown resets the
    // globals once the objects are freed.
    ClientCaseLookF1 = header = new TClientCaseLookF1(Application);
    CaseDescriptionF = description = new TCaseDescriptionF(Application);
    BillingBoxF = billing = new TBillingBoxF(Application);
    CaseMiscF = misc = new TCaseMiscF(Application);
    FCSalesTaxF = tax = new TFCSalesTaxF(Application);
    // The five panels come first, then the pickers in kPickerClasses order; TearDown frees them in
    // this same order.
    panels = {header, description, billing, misc, tax};
    for (const char* name : kPickerClasses) panels.push_back(Application->CreateFormByClassName(name));
    caseF->Show();
    for (TComponent* panel : panels) static_cast<TForm*>(panel)->Show();
    caseF->Window()->activateWindow();
    // A failed ASSERT in a helper returns only from the helper, so the calling SetUp or test keeps
    // running after it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(caseF->Window()));
    // Only panels deriving from StagedPanel have their tables opened; for the others dynamic_cast
    // gives null and they are skipped.
    for (TComponent* panel : panels)
      if (auto* staged = dynamic_cast<StagedPanel*>(panel)) staged->OpenStagedPanel();
    ASSERT_FALSE(caseF->Caption().empty()) << "the window's key hook acts once the window has been shown";
  }

  // ADAMS/1 typed into the header and shown with its panels.
  void showAdams1() {
    // Set before typing so the suffix is matched as typed, not through the numeric-order handling
    // tested further down.
    ListCasesInNumericOrder = false;
    typeInto(header->ClientCode, "ADAMS");
    typeInto(header->CaseSuffix, "1");
    // Both checks confirm the two Tabs from typeInto ran the header's exits and showed the matter
    // before any chain test relies on it.
    ASSERT_TRUE(header->CaseShown());
    ASSERT_TRUE(HeaderEditsShown);
    // The tax panel and the retainer box are made usable so the forward walk can pass through
    // them, as TabWalksTheForwardChainThroughThePanels expects.
    tax->PanelTax->SetVisible(true);
    misc->CheckBoxRetainerReserve->SetEnabled(true);
    MatterLoaded = true;
    // Every validation letter is set to "N", under which leaving an empty code moves on; tests
    // that want a code checked set their own letter afterwards.
    for (AnsiString* letter : {&SysopSettings.ValCa1, &SysopSettings.ValCa2, &SysopSettings.ValCa3,
                               &SysopSettings.ValCaDpt, &SysopSettings.ValStmt})
      *letter = "N";
  }

  // Focus, typed text, then Tab to leave the control the way a user does, so its exit handling
  // runs.
  void typeInto(TWinControl* control, const char* text) {
    control->SetFocus();
    // The keys go to the control's window, which delivers them to whatever widget there has the
    // focus.
    QTest::keyClicks(control->Window(), text);
    press(Qt::Key_Tab);
  }

  // A key to the widget with the focus, and whatever it posted delivered.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to Qt's focus widget rather than a chosen control, so a focus that moved
    // elsewhere is exercised as the user would see it; ProcessMessages then delivers what the key
    // posted.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    Application->ProcessMessages();
  }

  // The controls the focus visits, Tab after Tab from the start, until one of the stops.
  std::vector<std::string> walk(TWinControl* start, Qt::KeyboardModifiers modifiers, const std::vector<std::string>& stops) {
    start->SetFocus();
    Application->ProcessMessages();
    std::vector<std::string> visited{focusName()};
    // At most 60 presses, so a chain that loops or never reaches a stop still ends; a start that
    // is itself a stop gives a one-name list.
    for (int i = 0; i < 60 && std::find(stops.begin(), stops.end(), visited.back()) == stops.end(); ++i) {
      press(Qt::Key_Tab, modifiers);
      visited.push_back(focusName());
    }
    return visited;
  }

  // Each pair's second comes right after its first, the pairs in order.
  static void expectSteps(const std::vector<std::string>& visited,
                          const std::vector<std::pair<std::string, std::string>>& steps) {
    // The search for each pair resumes just past the previous match, so pairs must appear in
    // order; for visited {A,B,C,B,D} and steps (B,C),(B,D), the first B is found at 1 and the
    // second at 3.
    auto from = visited.begin();
    for (const auto& [source, target] : steps) {
      const auto at = std::find(from, visited.end(), source);
      // A failed ASSERT here returns from expectSteps, so one missing pair ends the check instead
      // of reading past the list's end.
      ASSERT_NE(at, visited.end()) << source << " is visited";
      ASSERT_NE(at + 1, visited.end()) << source << " is left";
      EXPECT_EQ(*(at + 1), target) << "after " << source;
      from = at + 1;
    }
  }

  // Owns every form created in startScreen; TearDown deletes each one.
  std::vector<TComponent*> panels;
  TClientCaseLookF1* header = nullptr;
  TCaseDescriptionF* description = nullptr;
  TBillingBoxF* billing = nullptr;
  TCaseMiscF* misc = nullptr;
  TFCSalesTaxF* tax = nullptr;
};

class CaseChainTest : public FocusChainFixture {
 protected:
  // The screen is built and ADAMS/1 shown before each test, so every CaseChainTest starts with a
  // matter loaded.
  void SetUp() override {
    FocusChainFixture::SetUp();
    startScreen();
    showAdams1();
  }
};

TEST_F(CaseChainTest, TabWalksTheForwardChainThroughThePanels) {
  // Three stops because which button ends the walk depends on which of them is enabled.
  const auto visited = walk(header->AltBillFormat, Qt::NoModifier,
                            {"CaseF.DeleteBitBtn", "CaseF.SaveBitBtn", "CaseF.ClearBitBtn"});
  SCOPED_TRACE(::testing::PrintToString(visited));
  // Only the listed pairs are checked; the steps inside a panel, such as between BillingStatus1
  // and DateClosed, are left to the panel.
  expectSteps(visited, {
                           {"ClientCaseLookF1.AltBillFormat", "CaseDescriptionF.CaseDescription"},
                           {"CaseDescriptionF.CaseDescription", "RA1F.CCACode"},
                           {"RA1F.CCACode", "RA2F.CCACode"},
                           {"RA2F.CCACode", "RA3F.CCACode"},
                           {"RA3F.CCACode", "DepartmentF.TableCode"},
                           {"DepartmentF.TableCode", "CaType1F.TableCode"},
                           {"CaType1F.TableCode", "CaType2F.TableCode"},
                           {"CaType2F.TableCode", "CaType3F.TableCode"},
                           {"CaType3F.TableCode", "BillingBoxF.BillingStatus1"},
                           {"BillingBoxF.DateClosed", "StMsgF.TableCode"},
                           {"StMsgF.TableCode", "CaseMiscF.FeeBudget"},
                           {"CaseMiscF.RetainerMin", "CaseMiscF.CheckBoxRetainerReserve"},
                           {"CaseMiscF.CheckBoxRetainerReserve", "FCSalesTaxF.CBFinanceCharge"},
                           {"FCSalesTaxF.CBFinanceCharge", "FCSalesTaxF.CBFees"},
                       });
  // The last step goes to the first enabled of Delete and Save, or else to Clear, the rule the
  // button test checks case by case.
  EXPECT_EQ(visited.back(), caseF->DeleteBitBtn->Enabled() ? "CaseF.DeleteBitBtn"
                            : caseF->SaveBitBtn->Enabled() ? "CaseF.SaveBitBtn"
                                                           : "CaseF.ClearBitBtn");
  // The button is reached from CBIndirectCosts, the last tax box, not from CBFees.
  EXPECT_EQ(*(visited.end() - 2), "FCSalesTaxF.CBIndirectCosts");
}

TEST_F(CaseChainTest, EnterFollowsTheSameChain) {
  // Enter moves along the same chain as Tab, each press one step from CaseDescription.
  description->CaseDescription->SetFocus();
  for (const char* expected : {"RA1F.CCACode", "RA2F.CCACode", "RA3F.CCACode", "DepartmentF.TableCode"}) {
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), expected);
  }
}

TEST_F(CaseChainTest, ShiftTabWalksTheBackwardChain) {
  // The backward walk starts on CBFees and stops at the header's AltBillFormat, the first control
  // of the forward chain.
  const auto visited = walk(tax->CBFees, Qt::ShiftModifier, {"ClientCaseLookF1.AltBillFormat"});
  SCOPED_TRACE(::testing::PrintToString(visited));
  expectSteps(visited, {
                           {"FCSalesTaxF.CBFees", "FCSalesTaxF.CBFinanceCharge"},
                           {"FCSalesTaxF.CBFinanceCharge", "CaseMiscF.CheckBoxRetainerReserve"},
                           {"CaseMiscF.CheckBoxRetainerReserve", "CaseMiscF.RetainerMin"},
                           {"CaseMiscF.FeeBudget", "StMsgF.TableCode"},
                           {"StMsgF.TableCode", "BillingBoxF.DateClosed"},
                           {"BillingBoxF.BillingStatus1", "CaType3F.TableCode"},
                           {"CaType3F.TableCode", "CaType2F.TableCode"},
                           {"CaType2F.TableCode", "CaType1F.TableCode"},
                           {"CaType1F.TableCode", "DepartmentF.TableCode"},
                           {"DepartmentF.TableCode", "RA3F.CCACode"},
                           {"RA3F.CCACode", "RA2F.CCACode"},
                           {"RA2F.CCACode", "RA1F.CCACode"},
                           {"RA1F.CCACode", "CaseDescriptionF.CaseDescription"},
                           {"CaseDescriptionF.CaseDescription", "ClientCaseLookF1.AltBillFormat"},
                       });
}

TEST_F(CaseChainTest, TheLastTaxBoxGoesToTheFirstUsableOfDeleteSaveAndClear) {
  // Each case gives the states of Delete and Save and the button the Tab must land on.
  const struct {
    bool deleteEnabled, saveEnabled;
    GlyphButton* expected;
  } cases[] = {
      {true, true, caseF->DeleteBitBtn},
      {true, false, caseF->DeleteBitBtn},
      {false, true, caseF->SaveBitBtn},
      {false, false, caseF->ClearBitBtn},
  };
  // Clear is enabled once for all cases, so when both Delete and Save are disabled there is still
  // a target.
  caseF->ClearBitBtn->SetEnabled(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.deleteEnabled) + std::to_string(c.saveEnabled));
    caseF->DeleteBitBtn->SetEnabled(c.deleteEnabled);
    caseF->SaveBitBtn->SetEnabled(c.saveEnabled);
    // The focus is put back on the last tax box for each case, so every press starts from the same
    // place.
    tax->CBIndirectCosts->SetFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(Screen->ActiveControl(), c.expected);
  }
}

TEST_F(CaseChainTest, WithoutAMatterShownThePanelsKeepTheirOwnOrder) {
  // ClearHeader leaves no matter shown; MoveAlongChain then answers false, leaving the Tab to the
  // panel's own order.
  header->ClearHeader(true);
  ASSERT_FALSE(header->CaseShown());
  TMsg tab{description->CaseDescription, WM_KEYDOWN, VK_TAB, 0};
  EXPECT_FALSE(caseF->MoveAlongChain(tab, false));
  TMsg department{DepartmentF->TableCode, WM_KEYDOWN, VK_TAB, 0};
  // The same holds backwards, checked from a picker's code.
  EXPECT_FALSE(caseF->MoveAlongChain(department, true));
}

TEST_F(CaseChainTest, TheClientLookupsAreLeftToTheHeaderAndThePseudoHandleFocusesTheClientName) {
  // Both client lookups, in both directions, answer false: their Tab is left to the header.
  for (TdcDBLookupCombo* combo : {header->ClientCode, header->ClientName})
    for (bool backwards : {false, true}) {
      TMsg tab{combo, WM_KEYDOWN, VK_TAB, 0};
      EXPECT_FALSE(caseF->MoveAlongChain(tab, backwards)) << combo->Name() << backwards;
    }
  header->ClearHeader(true);
  caseF->ClearBitBtn->SetEnabled(true);
  caseF->ClearBitBtn->SetFocus();
  // The message names no control; its last field carries ClientNamePseudoHandle, which moves the
  // focus only when the chain is walked backwards.
  TMsg pseudo{nullptr, WM_KEYDOWN, VK_TAB, ClientNamePseudoHandle};
  EXPECT_FALSE(caseF->MoveAlongChain(pseudo, false)) << "only backwards";
  EXPECT_TRUE(caseF->MoveAlongChain(pseudo, true));
  EXPECT_EQ(Screen->ActiveControl(), header->ClientName);
}

TEST_F(CaseChainTest, AWrongCodeKeepsTheFocusAndTheMessageAnswersZero) {
  // Under "Y" the department code is checked; the record is put in edit mode and cancelled at the
  // end so the typed code is not kept.
  SysopSettings.ValCaDpt = "Y";
  dm->Case1_->Edit();
  DepartmentF->TableCode->SetFocus();
  Application->ProcessMessages();
  // The warning is expected before the typing that raises it.
  boxes->expect(mtWarning, "A valid entry is required.");
  // Two letters fill the code: the picker tabs on by itself.
  QTest::keyClicks(DepartmentF->TableCode->Window(), "ZZ");
  Application->ProcessMessages();
  EXPECT_EQ(Screen->ActiveControl(), DepartmentF->TableCode);
  EXPECT_EQ(LastLookupControl, DepartmentF->TableCode);
  // A second warning is expected because the message below checks the remembered code again.
  boxes->expect(mtWarning, "A valid entry is required.");
  // The message answers 0 when the remembered lookup fails its check and leaves the focus on it;
  // AnExistingCodeMovesOn shows it answers 1 once the code is valid.
  EXPECT_EQ(SendMessage(caseF, MainFormMouseActivateMessage, 0, 0), 0);
  EXPECT_EQ(Screen->ActiveControl(), DepartmentF->TableCode);
  dm->Case1_->Cancel();
}

TEST_F(CaseChainTest, AnExistingCodeMovesOnAndIsForgotten) {
  SysopSettings.ValCaDpt = "Y";
  dm->Case1_->Edit();
  DepartmentF->TableCode->SetFocus();
  Application->ProcessMessages();
  QTest::keyClicks(DepartmentF->TableCode->Window(), "LT");
  Application->ProcessMessages();
  EXPECT_EQ(Screen->ActiveControl(), CaType1F->TableCode);
  // A valid code clears the remembered control, and the description combo shows the row's
  // description followed by its code in parentheses.
  EXPECT_EQ(LastLookupControl, nullptr);
  EXPECT_EQ(DepartmentF->TableDesc->Text(), "Litigation  (LT)");
  EXPECT_EQ(SendMessage(caseF, MainFormMouseActivateMessage, 0, 0), 1);
  dm->Case1_->Cancel();
}

// Under "R" an entry is required (the code tables' own rule): an empty code is checked even
// when nothing was typed, and refused; under the other letters it moves on.
TEST_F(CaseChainTest, AnEmptyCodeIsRefusedOnlyWhereAnEntryIsRequired) {
  // Each case gives a letter for ValCa2 and whether Tab leaves the empty second case type.
  const struct {
    const char* letter;
    bool moves;
  } cases[] = {{"R", false}, {"Y", true}, {"N", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    SysopSettings.ValCa2 = c.letter;
    ASSERT_EQ(Trim(CaType2F->TableCode->Text()), "") << "ADAMS/1 has no second case type";
    CaType2F->TableCode->SetFocus();
    Application->ProcessMessages();
    if (!c.moves) boxes->expect(mtWarning, "A valid entry is required.");
    press(Qt::Key_Tab);
    EXPECT_EQ(Screen->ActiveControl(), c.moves ? CaType3F->TableCode : CaType2F->TableCode);
    EXPECT_EQ(LastLookupControl, c.moves ? nullptr : CaType2F->TableCode);
    // Cleared after each case so a refused code does not carry into the next letter's check.
    LastLookupControl = nullptr;
  }
}

// A description chosen from the list is checked against the row the list stands on; the code
// combo shows that row's code.
TEST_F(CaseChainTest, ADescriptionIsCheckedAgainstTheRowChosen) {
  TdcTbTable* rows = DepartmentF->Codes2_;
  // The loop has no body: it only steps the table to the "LT" row, or to Eof when there is none.
  for (rows->First(); !rows->Eof() && Trim(rows->FieldByName("code")->AsString()) != "LT"; rows->Next()) {
  }
  ASSERT_FALSE(rows->Eof());
  TdcDBLookupCombo* description = DepartmentF->TableDesc;
  // The text matches the current row's description, so the check passes, answers 1 and forgets the
  // control.
  description->SetText("Litigation  (LT)");
  LastLookupControl = description;
  EXPECT_EQ(SendMessage(caseF, MainFormMouseActivateMessage, 0, 0), 1);
  EXPECT_EQ(Trim(DepartmentF->TableCode->Text()), "LT");
  EXPECT_EQ(LastLookupControl, nullptr);
  // A text matching no row is refused with the list warning; the control stays remembered and gets
  // the focus back.
  description->SetText("Litigation and more");
  LastLookupControl = description;
  boxes->expect(mtWarning, "No such Description or employee inactive.  Please select from list.");
  EXPECT_EQ(SendMessage(caseF, MainFormMouseActivateMessage, 0, 0), 0);
  EXPECT_EQ(LastLookupControl, description);
  EXPECT_EQ(Screen->ActiveControl(), description) << "the focus goes back to it";
  // Cleared so TearDown and later tests do not see the description as pending.
  LastLookupControl = nullptr;
}

TEST_F(CaseChainTest, TheAlternateIdentifierWithoutAMatterLooksItUpOrGoesBackToTheSuffix) {
  // With no matter shown, Tab from an empty identifier goes back to CaseSuffix.
  header->ClearHeader(true);
  ASSERT_FALSE(header->CaseShown());
  header->AlternateID->SetFocus();
  press(Qt::Key_Tab);
  EXPECT_EQ(Screen->ActiveControl(), header->CaseSuffix) << "nothing typed";
  header->AlternateID->SetFocus();
  QTest::keyClicks(header->AlternateID->Window(), "ADAMS-EST");
  Application->ProcessMessages();
  // After an identifier is typed, MoveAlongChain handles the Tab itself and looks the matter up.
  TMsg tab{header->AlternateID, WM_KEYDOWN, VK_TAB, 0};
  EXPECT_TRUE(caseF->MoveAlongChain(tab, false));
  EXPECT_TRUE(header->CaseShown()) << "the identifier's exit found ADAMS/1";
  EXPECT_TRUE(header->AltBillFormat->Visible());
  EXPECT_TRUE(header->AltBillFormat->TabStop());
  // Once ADAMS/1 is shown the same message answers false, and the header keeps the key.
  EXPECT_FALSE(caseF->MoveAlongChain(tab, false)) << "with a matter shown the key is the header's";
}

TEST_F(CaseChainTest, TheHeadersTagsNeverValidate) {
  // The header's four combos are never checked: the message answers 1, sets the letter to "X" and
  // leaves LastLookupControl as it was.
  for (TdcDBLookupCombo* combo : {header->ClientCode, header->ClientName, header->CaseSuffix, header->AlternateID}) {
    SCOPED_TRACE(combo->Name());
    combo->SetText("NO SUCH");
    LastLookupControl = combo;
    EXPECT_EQ(SendMessage(caseF, MainFormMouseActivateMessage, 0, 0), 1);
    EXPECT_EQ(CurrentCodeValidation, "X");
    EXPECT_EQ(LastLookupControl, combo) << "nothing checked, nothing forgotten";
  }
  LastLookupControl = nullptr;
}

TEST_F(CaseChainTest, APostedMessageValidatesAsTheSentOneDoes) {
  // Same setup as the sent-message test, but the check comes from a posted message run by
  // ProcessMessages.
  SysopSettings.ValCaDpt = "Y";
  dm->Case1_->Edit();
  DepartmentF->TableCode->SetFocus();
  Application->ProcessMessages();
  boxes->expect(mtWarning, "A valid entry is required.");
  QTest::keyClicks(DepartmentF->TableCode->Window(), "ZZ");
  Application->ProcessMessages();
  ASSERT_EQ(LastLookupControl, DepartmentF->TableCode);
  // The focus is moved away first, so the check must bring it back to the wrong code.
  misc->FeeBudget->SetFocus();
  boxes->expect(mtWarning, "A valid entry is required.");
  PostMessage(caseF, MainFormMouseActivateMessage, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(Screen->ActiveControl(), DepartmentF->TableCode) << "the focus goes back to the wrong code";
  dm->Case1_->Cancel();
}

TEST_F(CaseChainTest, SpaceInAnEmptyControlGoesToTheComboItsTagNames) {
  // Each case pairs an empty control with the combo its Tag names; the pairs run code to
  // description and description to code.
  const struct {
    TWinControl* control;
    TWinControl* combo;
  } cases[] = {
      {DepartmentF->TableCode, DepartmentF->TableDesc},
      {CaType2F->TableDesc, CaType2F->TableCode},
      {RA3F->CCACode, RA3F->CCAName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control->Owner()->Name()) + "." + std::string(c.control->Name()));
    c.control->SetText("");
    c.control->SetFocus();
    Application->ProcessMessages();
    press(Qt::Key_Space);
    EXPECT_EQ(Screen->ActiveControl(), c.combo);
  }
  // Not empty: the blank is the control's.
  RA1F->CCACode->SetFocus();
  ASSERT_FALSE(RA1F->CCACode->Text().empty());
  TMsg space{RA1F->CCACode, WM_KEYDOWN, VK_SPACE, 0};
  EXPECT_FALSE(caseF->SpaceIntoTagCombo(space));
  // FeeBudget has no Tag in the map, so even empty it keeps its Space.
  TMsg untagged{misc->FeeBudget, WM_KEYDOWN, VK_SPACE, 0};
  misc->FeeBudget->SetText("");
  EXPECT_FALSE(caseF->SpaceIntoTagCombo(untagged));
}

TEST_F(CaseChainTest, TheNumericOrderSuffixIsReplacedOnceBySpaceAndTab) {
  // Under numeric order the header's suffix is handled by the chain, as the steps below show.
  ListCasesInNumericOrder = true;
  ASSERT_TRUE(dm->Case1_->Active());
  TField* stored = dm->Case1_->FieldByName("Case Suffix");
  // The stored suffix is seven characters, so a short typed suffix differs from it until it is
  // replaced.
  ASSERT_EQ(stored->AsString().size(), 7u) << "stored right-justified";
  TMsg tab{header->CaseSuffix, WM_KEYDOWN, VK_TAB, 0};
  // The highlighted matter's own short suffix, typed: stored right-justified, so it is still
  // replaced, and the Space sets it as the list's value.
  header->CaseSuffix->SetText(Trim(stored->AsString()));
  EXPECT_TRUE(caseF->MoveAlongChain(tab, false)) << "replaced by Space and Tab";
  EXPECT_FALSE(caseF->MoveAlongChain(tab, false)) << "the Tab they bring passes";
  // A full seven-character suffix reads the same either way: the Tab passes at once.
  dm->Case1_->Edit();
  // A full seven-character suffix is the same trimmed or not, so nothing is replaced.
  stored->SetAsString("2024001");
  header->CaseSuffix->SetText("2024001");
  EXPECT_FALSE(caseF->MoveAlongChain(tab, false)) << "the highlighted matter's own suffix";
  dm->Case1_->Cancel();
}

// The map from a Tag to its combo and validation letter, on every panel.
TEST_F(CaseChainTest, EachTagNamesItsComboAndLetter) {
  // Each setting gets its own letter, so the letter the lookup copies shows which setting it read.
  SysopSettings.ValCaDpt = "D";
  SysopSettings.ValCa1 = "1";
  SysopSettings.ValCa2 = "2";
  SysopSettings.ValCa3 = "3";
  SysopSettings.ValStmt = "S";
  SysopSettings.ValCal1 = "c";
  SysopSettings.ValCalp = "p";
  const struct {
    int tag;
    TWinControl* combo;
    const char* caseLetter;
    const char* calendarLetter;
  } cases[] = {
      {10, header->ClientName, "X", "X"},          {20, header->ClientCode, "X", "X"},
      {110, header->AlternateID, "X", "X"},        {120, header->CaseSuffix, "X", "X"},
      {310, DepartmentF->TableDesc, "D", "D"},     {320, DepartmentF->TableCode, "D", "D"},
      {410, CaType1F->TableDesc, "1", "c"},        {420, CaType1F->TableCode, "1", "c"},
      {510, CaType2F->TableDesc, "2", "c"},        {520, CaType2F->TableCode, "2", "c"},
      {610, RA1F->CCAName, "N", "N"},              {620, RA1F->CCACode, "N", "N"},
      {710, RA2F->CCAName, "N", "N"},              {720, RA2F->CCACode, "N", "N"},
      {810, RA3F->CCAName, "N", "N"},              {820, RA3F->CCACode, "N", "N"},
      {910, CaType3F->TableDesc, "3", "p"},        {920, CaType3F->TableCode, "3", "p"},
      {1010, StMsgF->TableDesc, "S", "S"},         {1020, StMsgF->TableCode, "S", "S"},
      {1110, NarrF->TableDesc, "N", "N"},          {1120, NarrF->TableCode, "N", "N"},
  };
  // Under calendar mode the first two case types read ValCal1 and the third ValCalp; header rows
  // give "X" and the attorney and narrative rows "N" in both modes.
  for (bool calendar : {false, true}) {
    CalendarParameter = calendar;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.tag) + (calendar ? " calendar" : " case"));
      // Seeded with "?" so a lookup that sets no letter is seen.
      CurrentCodeValidation = "?";
      EXPECT_EQ(caseF->LookupComboForTag(c.tag), c.combo);
      EXPECT_EQ(CurrentCodeValidation, calendar ? c.calendarLetter : c.caseLetter);
    }
  }
  CalendarParameter = false;
  // The panels' own controls carry the Tags of their partners' rows.
  for (const auto& c : cases) EXPECT_EQ(caseF->LookupComboForTag(c.combo->Tag())->Owner(), c.combo->Owner()) << c.tag;
  // Tags outside the map, including 570 between the rows, return null and leave the letter
  // untouched.
  for (int tag : {0, 1, 100, 300, 330, 1130, 570}) {
    CurrentCodeValidation = "?";
    EXPECT_EQ(caseF->LookupComboForTag(tag), nullptr) << tag;
    EXPECT_EQ(CurrentCodeValidation, "?") << tag;
  }
}

// Every row names a control the panels have, but for those a later part of the program builds.
TEST_F(CaseChainTest, TheChainsNameTheControlsOfThePanels) {
  // caseF is matched by its own name, other panels through the application; a row with no control
  // only needs its panel.
  const auto exists = [this](const char* panel, const char* control) {
    TForm* form = caseF->Name() == panel ? caseF : dynamic_cast<TForm*>(Application->FindComponent(panel));
    return form && (!control || form->FindComponent(control));
  };
  // MemoF and DoFindBitBtn are accepted as missing, since a later part of the program builds them.
  const auto later = [](const char* panel, const char* control) {
    return std::string(panel) == "MemoF" || (control && std::string(control) == "DoFindBitBtn");
  };
  for (const ChainRow& row : FocusChainRows()) {
    const std::string source = std::string(row.panel) + "." + (row.control ? row.control : "*");
    EXPECT_TRUE(exists(row.panel, row.control) || later(row.panel, row.control)) << source;
    // Pass and NumericOrderSuffix rows move no focus, so only they may have an empty first target;
    // every other row needs one.
    const bool needsTarget = row.step != ChainStep::Pass && row.step != ChainStep::NumericOrderSuffix;
    EXPECT_EQ(needsTarget, row.targets[0].panel != nullptr) << source << ": a target where the key moves on";
    for (const ChainTarget& target : row.targets) {
      // Unused target slots have no panel and are skipped.
      if (!target.panel) continue;
      EXPECT_TRUE(exists(target.panel, target.control) || later(target.panel, target.control))
          << source << " -> " << target.panel << "." << (target.control ? target.control : "");
    }
  }
}

// The calendar entry screen: the rows whose fields exist.
class CalendarChainTest : public FocusChainFixture {
 protected:
  void SetUp() override {
    FocusChainFixture::SetUp();
    // The start argument is given before the screen is built; the assertion checks it put the
    // program in calendar mode.
    startWith({"250101d"});
    startScreen();
    ASSERT_TRUE(CalendarMode);
    // The window was made before the argument came: the screen mode is set as the start's switch sets it.
    CalendarParameter = true;
    // As the calendar's screen mode will: the layout hid the pickers' lookups until a matter shows.
    for (TCodeLookF* picker : std::initializer_list<TCodeLookF*>{CaType1F, CaType2F, CaType3F}) {
      // Each picker and its three controls are made visible so the calendar chain has somewhere to
      // land.
      picker->SetVisible(true);
      for (TControl* c : std::initializer_list<TControl*>{picker->LabelCode, picker->TableCode, picker->TableDesc})
        c->SetVisible(true);
    }
    for (TControl* control : std::initializer_list<TControl*>{caseF->PanelPlace, caseF->EditPlace,
                                                              caseF->EditOpposingAtty, caseF->PanelAttys,
                                                              caseF->ListBoxAttys, description->PanelCalendarDateTime})
      control->SetVisible(true);
  }
  void TearDown() override {
    // Both flags are cleared so the next test starts on the case screen.
    CalendarParameter = CalendarMode = false;
    FocusChainFixture::TearDown();
  }
};

TEST_F(CalendarChainTest, TheEntryFieldsFollowTheCalendarChain) {
  // Whether CalTime2 is enabled decides the step from CalTime: to CalTime2, or past it to the
  // first picker.
  for (bool secondTime : {true, false}) {
    SCOPED_TRACE(secondTime);
    description->CalTime2->SetEnabled(secondTime);
    description->CalTime->SetFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), secondTime ? "CaseDescriptionF.CalTime2" : "CaType1F.TableCode");
  }
  // From CalTime2 the chain runs through the three pickers to EditPlace.
  description->CalTime2->SetEnabled(true);
  description->CalTime2->SetFocus();
  for (const char* expected : {"CaType1F.TableCode", "CaType2F.TableCode", "CaType3F.TableCode", "CaseF.EditPlace"}) {
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), expected);
  }
  // Tab from the opposing attorney enters the attorneys' list, and Shift+Tab comes back.
  caseF->EditOpposingAtty->SetFocus();
  press(Qt::Key_Tab);
  EXPECT_EQ(focusName(), "CaseF.ListBoxAttys");
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(focusName(), "CaseF.EditOpposingAtty") << "Shift+Tab from the list goes back";
  caseF->ListBoxAttys->SetFocus();
  // Enter in the list answers false, so the list keeps it.
  TMsg enter{caseF->ListBoxAttys, WM_KEYDOWN, VK_RETURN, 0};
  EXPECT_FALSE(caseF->MoveAlongChain(enter, false)) << "Enter is the list's";
  TMsg tab{caseF->ListBoxAttys, WM_KEYDOWN, VK_TAB, 0};
  EXPECT_FALSE(caseF->MoveAlongChain(tab, false)) << "the narrative description is not there";
}

// Shift+Tab from EditPlace takes the pickers in reverse, then back to CalTime.
TEST_F(CalendarChainTest, ShiftTabTakesThePickersBack) {
  caseF->EditPlace->SetFocus();
  for (const char* expected : {"CaType3F.TableCode", "CaType2F.TableCode", "CaType1F.TableCode", "CaseDescriptionF.CalTime"}) {
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), expected);
  }
}

TEST_F(CalendarChainTest, RowsWhoseTargetsAreNotBuiltYetDoNothing) {
  // ComboBox1 is hidden, and the rows for CalDate2 and ComboBox1 lead to DoFindBitBtn, which is
  // not built, so both answer false.
  description->ComboBox1->SetVisible(false);
  for (TWinControl* control : std::initializer_list<TWinControl*>{description->CalDate2, description->ComboBox1}) {
    TMsg tab{control, WM_KEYDOWN, VK_TAB, 0};
    EXPECT_FALSE(caseF->MoveAlongChain(tab, false)) << control->Name() << ": no DoFindBitBtn";
  }
  // Backward from SaveBitBtn the target is the narrative description, which is not there either.
  TMsg back{caseF->SaveBitBtn, WM_KEYDOWN, VK_TAB, 0};
  EXPECT_FALSE(caseF->MoveAlongChain(back, true)) << "no narrative description";
}

}  // namespace
}  // namespace casewindow_test
