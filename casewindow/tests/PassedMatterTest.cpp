// What the suite's other programs tell the main window, sent as they send it (qnsibling send, a
// real process): a matter handed over is shown through the header's own checks, the same matter
// or client changes nothing, a matter being edited is given up only on Yes, the window's own
// broadcasts and an empty key do nothing, and nothing acts in a calendar start or while a dialog
// is busy; the suffix goes in right-justified only for the numeric-order list; a narrative code added makes the list read again and shows the chooser placed afresh, other codes added bring the window
// to the front.
#include <QApplication>
#include <QWidget>

#include "casewindow/ClientCaseAtom.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/panels/NarrDscF.h"
#include "casewindow/tests/ShownMatterFixture.h"
#include "casewindow/tests/SiblingMessages.h"
#include "dialogs/NarrF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/menus/MenuItem.h"

namespace casewindow_test {
namespace {

AnsiString key(const char* client, const char* suffix) { return MakeClientCaseAtom(client, "", suffix, ""); }

class PassedMatterTest : public ShownMatterFixture {
 protected:
  void TearDown() override {
    CalendarMode = false;
    ShownMatterFixture::TearDown();
  }
  // Every message posted to this program's windows handled.
  void deliver() {
    Application->Bus().dispatchPending();
    Application->ProcessMessages();
  }
  AnsiString caseField(const char* name) { return Trim(dm->Case1_->FieldByName(name)->AsString()); }
};

TEST_F(PassedMatterTest, AMatterHandedOverIsShownUnlessNothingWouldChangeOrTheUserKeepsHisEdit) {
  enum Blocker { none, calendarStart, dialogBusy };
  const struct Row {
    const char* what;
    const char* message;
    AnsiString text;
    bool editing = false;      // BRIGHT/2 is being edited when the message comes
    bool ownBroadcast = false;  // sent by this program, with its application window's id
    Blocker blocker = none;
    bool asked = false;  // "Cancel changes to the current record?", answered No
    const char* client = "BRIGHT";
    const char* suffix = "2";
    bool shown = true;
  } rows[] = {
      {"account status, another matter", "QN_Msg_JustCalledFromAccountStatus", key("ADAMS", "1"), false, false, none,
       false, "ADAMS", "1"},
      {"account status, the matter shown", "QN_Msg_JustCalledFromAccountStatus", key("BRIGHT", "2"), true},
      {"account status while editing, No", "QN_Msg_JustCalledFromAccountStatus", key("BRIGHT", "1"), true, false,
       none, true},
      {"the window's own broadcast", "QN_Msg_JustCalledFromAccountStatus", key("ADAMS", "1"), false, true},
      {"an empty key", "QN_Msg_JustCalledFromAccountStatus", "", true},
      {"history list, another matter", "QN_Msg_HistChangeCase", key("ADAMS", "1"), false, false, none, false, "ADAMS",
       "1"},
      {"client program, the client shown", "QN_Msg_JustCalledFromClient", "BRIGHT Bright Harbour", true},
      {"client program, another client", "QN_Msg_JustCalledFromClient", "ADAMS  Adams, Harriet", false, false, none,
       false, "ADAMS", "", false},
      {"client program while editing, No", "QN_Msg_JustCalledFromClient", "ADAMS  Adams, Harriet", true, false, none,
       true},
      {"a calendar start", "QN_Msg_JustCalledFromAccountStatus", key("ADAMS", "1"), false, false, calendarStart},
      {"a dialog busy", "QN_Msg_HistChangeCase", key("ADAMS", "1"), false, false, dialogBusy},
  };
  start();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    showMatter("BRIGHT", "2");
    if (row.editing) dm->Case1_->Edit();
    CalendarMode = row.blocker == calendarStart;
    caseF->DialogBusy = row.blocker == dialogBusy;
    if (row.asked) boxes->expect(mtConfirmation, "Cancel changes to the current record?", mrNo);

    if (row.ownBroadcast)
      Application->Bus().broadcast(row.message, static_cast<std::intptr_t>(Application->Handle()), 0, row.text);
    else
      sendFromOtherProgram(row.message, row.text);
    deliver();

    CalendarMode = false;
    caseF->DialogBusy = false;
    EXPECT_EQ(Trim(header->ClientCode->Text()), row.client);
    EXPECT_EQ(Trim(header->CaseSuffix->Text()), row.suffix);
    EXPECT_EQ(header->CaseShown(), row.shown);
    if (row.shown) {
      EXPECT_EQ(caseField("Client Code"), row.client);
      EXPECT_EQ(caseField("LeftJustCaseSuffix"), row.suffix);
    }
    EXPECT_EQ(dm->Case1_->State(), row.editing ? dsEdit : dsBrowse) << "an edit is kept as it was";
    if (dm->Case1_->State() != dsBrowse) dm->Case1_->Cancel();
  }
}

TEST_F(PassedMatterTest, TheSuffixArrivesRightJustifiedOnlyWhenMattersAreListedInNumericOrder) {
  start();
  const struct {
    bool numericOrder;
    const char* suffixText;
  } rows[] = {{false, "10"}, {true, "     10"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.numericOrder);
    caseF->ListCaseinNumericOrder1->SetChecked(row.numericOrder);
    showMatter("BRIGHT", "2");
    // The first text the suffix gets after the clearing is the one put in.
    AnsiString suffixPut;
    const TNotifyEvent headersOwn = header->CaseSuffix->OnChange;
    header->CaseSuffix->OnChange = [&](TObject* Sender) {
      if (suffixPut.empty()) suffixPut = header->CaseSuffix->Text();
      headersOwn(Sender);
    };
    sendFromOtherProgram("QN_Msg_JustCalledFromAccountStatus", key("BRIGHT", "10"));
    deliver();
    header->CaseSuffix->OnChange = headersOwn;
    EXPECT_EQ(suffixPut, row.suffixText);
    EXPECT_TRUE(header->CaseShown());
    EXPECT_EQ(caseField("LeftJustCaseSuffix"), "10");
  }
  caseF->ListCaseinNumericOrder1->SetChecked(false);
  ListCasesInNumericOrder = false;
}

TEST_F(PassedMatterTest, YesGivesTheEditUpWithoutSavingIt) {
  start();
  showMatter("BRIGHT", "2");
  const AnsiString before = caseField("Alternate ID");
  dm->Case1_->Edit();
  dm->Case1_->FieldByName("Alternate ID")->SetAsString("CHANGED");
  boxes->expect(mtConfirmation, "Cancel changes to the current record?", mrYes);
  sendFromOtherProgram("QN_Msg_JustCalledFromAccountStatus", key("ADAMS", "1"));
  deliver();
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  EXPECT_EQ(caseField("Client Code"), "ADAMS");
  showMatter("BRIGHT", "2");
  EXPECT_EQ(caseField("Alternate ID"), before) << "the change given up was not posted";
}

TEST_F(PassedMatterTest, ANarrativeCodeAddedReadsTheListAgainAndRunsTheNarrativeCommand) {
  start();
  ASSERT_NE(NarrF, nullptr) << "made by the case start";
  int commandRuns = 0;
  caseF->NarrativeCodes1->OnClick = [&](TObject*) { ++commandRuns; };
  const struct {
    const char* what;
    AnsiString text;
    bool own;
    bool reloaded;
  } rows[] = {
      {"from the main program", key("ADAMS", "1"), false, true},
      {"an empty key", "", false, false},
      {"the window's own broadcast", key("ADAMS", "1"), true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    NarrativeList = {"ZZZ stale"};
    commandRuns = 0;
    if (row.own)
      Application->Bus().broadcast("QN_Message_AddNarrCode_Complete", static_cast<std::intptr_t>(Application->Handle()),
                                   0, row.text);
    else
      sendFromOtherProgram("QN_Message_AddNarrCode_Complete", row.text);
    deliver();
    EXPECT_EQ(commandRuns, row.reloaded ? 1 : 0);
    if (!row.reloaded) {
      EXPECT_EQ(NarrativeList, std::vector<AnsiString>{"ZZZ stale"});
      continue;
    }
    ASSERT_FALSE(NarrativeList.empty());
    for (const AnsiString& line : NarrativeList) {
      EXPECT_NE(line, "ZZZ stale");
      // Code, three blanks, the description filled to 120, the transaction type.
      EXPECT_EQ(line.size(), 127u) << line;
      EXPECT_EQ(line.substr(3, 3), "   ") << line;
    }
    EXPECT_EQ(caseF->description().NarrativeListLongest(), 127);
  }
}

// The chooser the user moved away keeps its place until the main program reports a new code:
// then it comes up with the code, under the description panel again.
TEST_F(PassedMatterTest, ANarrativeCodeAddedShowsTheChooserPlacedAgainUnderTheDescriptionPanel) {
  start();
  NarrDscF = new TNarrDscF(Application);
  NarrDscF->Placed = true;
  NarrDscF->SetBounds(3, 3, NarrDscF->Width(), NarrDscF->Height());
  sendFromOtherProgram("QN_Message_AddNarrCode_Complete", key("ADAMS", "1"));
  deliver();
  EXPECT_TRUE(NarrDscF->Visible());
  const TForm* panel = FindHostedPanel("CaseDescriptionF");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(NarrDscF->Top(), caseF->Top() + panel->Top() + 95);
  delete NarrDscF;
  NarrDscF = nullptr;
}

TEST_F(PassedMatterTest, OtherCodesAddedBringTheWindowToTheFront) {
  start();
  QWidget other;
  other.show();
  const struct {
    const char* message;
    bool front;
  } rows[] = {{"QN_Message_AddDept_Complete", true},
              {"QN_Message_AddCaseType_Complete", true},
              {"QN_Message_AddStmtMsg_Complete", true},
              {"QN_Msg_AddToHistoryList", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    sendFromOtherProgram(row.message, "");
    deliver();
    if (row.front) EXPECT_TRUE(QTest::qWaitForWindowActive(caseF->Window()));
    else EXPECT_EQ(QApplication::activeWindow(), &other);
  }
}

}  // namespace
}  // namespace casewindow_test
