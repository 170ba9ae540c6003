// The case grid from the demo's main window: its refusals, the matter chosen there reaching the
// header, rows saved to scan stepped through with the navigator, and the grid's replace lines in
// the session's audit trail.
#include <QTimer>
#include <functional>

#include "casewindow/CaseNavigation.h"
#include "casewindow/tests/CaseSaveFixture.h"
#include "datagrid/grid/DBGrid.h"
#include "datagrid/controls/DBNavigator.h"
#include "dialogs/CaseGridF.h"
#include "framework/base/StringList.h"
#include "framework/ui/menus/MainMenu.h"

namespace casewindow_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// Each value is used both as the navigator button's index in button() and as that button's own
// picture number in expectEndShown, so the order First, Prior, Next, Last (0 to 3) must match the
// navigator's.
enum Move { First, Prior, Next, Last };

class CaseGridCommandTest : public CaseSaveFixture {
 protected:
  // The audit list, the audit-trail switch and the right at ActiveFileRights[1] are saved first
  // and restored in TearDown, so that no test's audit list or right reaches a later test; every
  // test then starts with the grid allowed and with lines going to audit.
  void SetUp() override {
    CaseSaveFixture::SetUp();
    savedList = SessionAuditList;
    savedOn = AuditTrailOn;
    savedRight = ActiveFileRights[1];
    SessionAuditList = &audit;
    ActiveFileRights[1] = "Y";
  }
  void TearDown() override {
    // A test that chose or scanned in the grid leaves these flags set, and the next test would
    // read them as its own.
    caseF->CaseScanOn = false;
    CaseChosenInGrid = false;
    SessionAuditList = savedList;
    AuditTrailOn = savedOn;
    ActiveFileRights[1] = savedRight;
    CaseSaveFixture::TearDown();
  }

  // Clicks the grid button; use runs on the grid while it is shown and closes it. False when no
  // grid was shown.
  bool inGrid(const std::function<void(TCaseGridF&)>& use) {
    bool shown = false;
    // Its own timer: a grid refused leaves no call behind for a later one.
    QTimer timer;
    // Click blocks while the modal grid runs, so the zero-delay shot fires inside the grid's own
    // event loop and finds it shown; a grid that is refused never runs a loop, and shown stays
    // false.
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* grid = dynamic_cast<TCaseGridF*>(caseF->FindComponent("CaseGridF"));
      if (!grid) return;
      shown = true;
      EXPECT_TRUE(grid->Modal());
      EXPECT_TRUE(caseF->DialogBusy) << "the main window's Alt keys rest";
      use(*grid);
      // When use closed nothing, ModalResult is still mrNone and BitBtn3 closes the grid, so Click
      // returns.
      if (grid->ModalResult() == mrNone) grid->BitBtn3Click(grid->BitBtn3);
    });
    timer.start(0);
    caseF->GridViewBitBtn->Click();
    EXPECT_EQ(caseF->FindComponent("CaseGridF"), nullptr) << "freed";
    EXPECT_FALSE(caseF->DialogBusy);
    return shown;
  }
  static void goTo(TCaseGridF& grid, const char* client, const char* suffix) {
    ASSERT_TRUE(grid.Case1_->FindKey({Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)})}))
        << client << "/" << suffix;
  }
  // The Tab the grid's choice posted, delivered.
  static void settle() {
    for (int i = 0; i < 3; ++i) Application->ProcessMessages();
  }
  AnsiString shownKey() {
    return Trim(dm->Case1_->FieldByName("Client Code")->AsString()) + "/" +
           Trim(dm->Case1_->FieldByName("Case Suffix")->AsString());
  }
  TdcNavButton* button(Move move) { return caseF->CaseNavigator->Buttons()->GetButton(move); }
  // Each navigator button shows its own picture, the one at End (-1: none) its end picture.
  void expectEndShown(int End) {
    // With End = Last, Last expects 3 + kEndPictures and the others expect 0, 1 and 2; with -1, no
    // button matches End and all four show their own picture.
    for (Move each : {First, Prior, Next, Last})
      EXPECT_EQ(button(each)->GetImageIndex(), each + (each == End ? CaseNavigation::kEndPictures : 0)) << each;
  }

  StringList audit;
  StringList* savedList = nullptr;
  bool savedOn = false;
  AnsiString savedRight;
};

TEST_F(CaseGridCommandTest, TheGridIsRefusedWithoutTheRightAndWhileAMatterIsEdited) {
  const struct {
    const char* what;
    const char* right;
    bool editing;
    AnsiString text;
  } rows[] = {
      {"no right", "N", false, "Sorry, you don't have access to this function."},
      {"editing", "Y", true, "You must save changes or clear the current\rrecord before Case Grid View may be accessed."},
  };
  showMatter("ADAMS", "1");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ActiveFileRights[1] = row.right;
    if (row.editing) edit();
    boxes->expect(mtInformation, row.text);
    EXPECT_FALSE(inGrid([](TCaseGridF&) {}));
    // The edit is cancelled so that the next row starts with the matter no longer being edited.
    if (row.editing) dm->Case1_->Cancel();
  }
}

TEST_F(CaseGridCommandTest, TheMatterChosenInTheGridReachesTheHeaderWithItsSuffix) {
  showMatter("ADAMS", "1");
  // Cleared, so the check that it is non-zero at the end shows the grid's choice closed the
  // description editor.
  DescriptionEditorClosedAt = 0;
  const bool shown = inGrid([](TCaseGridF& grid) {
    EXPECT_EQ(grid.ClientCode, "ADAMS");
    EXPECT_EQ(grid.CaseSuffix, "      1");
    EXPECT_EQ(grid.Case1_->FieldByName("Case Suffix")->AsString(), "      1") << "opened on the matter shown";
    goTo(grid, "BRIGHT", "2");
    grid.BitBtn1Click(grid.BitBtn1);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(CaseChosenInGrid);
  EXPECT_FALSE(caseF->CaseScanOn);
  EXPECT_FALSE(caseF->Scan1->Enabled);
  EXPECT_NE(DescriptionEditorClosedAt, 0u);
  // Whatever entering the suffix left in it, the grid's choice is looked up.
  ClientCaseLookF1->CaseSuffix->SetText("1");
  settle();
  EXPECT_FALSE(CaseChosenInGrid);
  EXPECT_TRUE(ClientCaseLookF1->CaseShown());
  EXPECT_EQ(shownKey(), "BRIGHT/2");
  EXPECT_EQ(Trim(ClientCaseLookF1->ClientCode->Text()), "BRIGHT");
  EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text()), "2");
}

TEST_F(CaseGridCommandTest, RowsSavedToScanAreSteppedThroughInTheGridsOrder) {
  const bool shown = inGrid([](TCaseGridF& grid) {
    // The rows are picked as DELTA, ADAMS, BRIGHT, yet the list checked below is ADAMS, BRIGHT,
    // DELTA: the scan follows the grid's order, not the order the rows were picked.
    for (auto [client, suffix] : {std::pair{"DELTA", "1"}, std::pair{"ADAMS", "1"}, std::pair{"BRIGHT", "2"}}) {
      goTo(grid, client, suffix);
      grid.dcDBGrid1->SelectRecord();
    }
    grid.BitBtn2Click(grid.BitBtn2);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(caseF->CaseScanOn);
  EXPECT_TRUE(caseF->Scan1->Checked());
  EXPECT_TRUE(caseF->Scan1->Enabled);
  EXPECT_EQ(caseF->CaseScanList,
            (std::vector<AnsiString>{"ADAMS        1", "BRIGHT       2", "DELTA        1"}));
  EXPECT_EQ(caseF->CaseScanIndex, 0);
  // The scan starts at its first matter: the first button shows the end it stands at.
  expectEndShown(First);
  settle();
  EXPECT_FALSE(CaseChosenInGrid);
  ASSERT_TRUE(ClientCaseLookF1->CaseShown());
  EXPECT_EQ(shownKey(), "ADAMS/1");

  const struct {
    Move move;
    int index;
    const char* shown;
    int endShown;  // -1: no end reached
  } steps[] = {{Next, 1, "BRIGHT/2", -1}, {Next, 2, "DELTA/1", Last}, {Next, 2, "DELTA/1", Last},
               {Prior, 1, "BRIGHT/2", -1}, {First, 0, "ADAMS/1", First}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.shown);
    button(step.move)->Click();
    settle();
    EXPECT_EQ(caseF->CaseScanIndex, step.index);
    EXPECT_EQ(shownKey(), step.shown);
    expectEndShown(step.endShown);
  }
}

TEST_F(CaseGridCommandTest, TheGridsReplaceLinesJoinTheAuditTrailWithTheirBlankLines) {
  const std::vector<AnsiString> lines = {"Global Search and Replace of Department Code:", "  D1 replaced with D2",
                                         "Global Search and Replace of Fee Billing Cycle Code:", "  M replaced with Q"};
  const struct {
    bool auditTrailOn;
    int count;
    std::vector<AnsiString> added;
  } rows[] = {
      {true, 1, {}},
      {true, 2, {"", "", lines[0]}},
      {true, 3, {"", "", lines[0], "", lines[1]}},
      {true, 5, {"", "", lines[0], "", lines[1], "", "", lines[2], "", lines[3]}},
      {false, 5, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.count) + (row.auditTrailOn ? "" : ", audit trail off"));
    // The single "before" line marks the start, so the loop at 236 skips it and collects only what
    // the grid added after it.
    audit.Clear();
    audit.Add("before");
    AuditTrailOn = row.auditTrailOn;
    ASSERT_TRUE(inGrid([&](TCaseGridF& grid) {
      grid.ReplaceAuditLines = lines;
      grid.ReplaceAuditCount = row.count;
    }));
    std::vector<AnsiString> added;
    for (int i = 1; i < audit.Count(); ++i) added.push_back(audit.Strings(i));
    EXPECT_EQ(added, row.added);
  }
}

}  // namespace
}  // namespace casewindow_test
