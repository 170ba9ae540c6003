// The billing box docked in the main window on the demo: the Case Status 1 keys against the
// matter's money, bills, fees and receptors, the Case Status 2 changes that make or unmake a dummy
// or a receptor, the fee split rows removed all together or not at all, and a picture.
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/RatesF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "casewindow/tests/OtherWorkstation.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "dialogs/FeeSplitF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "platform/recmgr/tests/ServeChild.h"

namespace casewindow_test {
namespace {

using qn::recmgr::testing::ServeChild;

// The whole text of the warning the box is expected to show when deleting a dummy's fee split rows
// fails; boxes compare it in full, so any change to the box's wording must be made here too.
const AnsiString kSplitWarning = "Unable to open the Fee Split file.Please Call Vantor, Inc. for assistance.";
// Carriage returns included, this is appended to the trust, retainer and 'P' messages in the
// Status 1 cases below.
const AnsiString kContact = "\r\rPlease contact Vantor, Inc. for assistance.";

// Screenshots go to a casewindow-images folder beside the test program's folder;
// create_directories does nothing when the folder exists, so later runs overwrite files of the
// same name.
std::string imagePath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(testProgramFolder()).parent_path() / "casewindow-images";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Each test gets the fixture's data module, case window and message box expectations, plus a
// freshly made billing box over them and the file rights it needs.
class BillingBoxTest : public MatterPanelsFixture {
 protected:
  // The seeding goes through separate table objects on the files themselves, so the box reads it
  // back the way it reads stored matters.
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    // An assertion failure here ends SetUp before any seeding, and the test body is not run.
    ASSERT_TRUE(dm->OpenCaseTables());
    // ADAMS-1's trust and retainer amounts balance out; CARVER-1 has a current bill, DELTA-1 a
    // current fee.
    change("YCase.qf;RES:YCASE", "ADAMS", "1", [](TDataSet* t) {
      set(t, "CTD Trust Credits", "500.00");
      set(t, "CTD Trust Debits", "-500.00");
      set(t, "CTD Ret Payments", "1000.00");
      set(t, "CTD Ret Transfers", "1000.00");
    });
    // The Case Suffix is padded by hand to seven characters, the same text suffix("1") builds, so
    // index 1 finds the bill under CARVER-1.
    append("bill.qf;RES:BILLS", [](TDataSet* t) {
      set(t, "Client Code", "CARVER");
      set(t, "Case Suffix", "      1");
      set(t, "Type", "B");
      set(t, "TransactionDate", "241201");
    });
    append("fee.qf;RES:FEES", [](TDataSet* t) {
      set(t, "Client Code", "DELTA");
      set(t, "Case Suffix", "      1");
      set(t, "Type", "F");
      set(t, "Transaction Date", "241203");
    });
    // Owned by Application but deleted explicitly in TearDown, so each test starts with a new box.
    box = new TBillingBoxF(Application);
    caseF->Show();
    box->Show();
    // Key clicks go to the active window; waiting until the case window is active keeps typeOver
    // from sending keys before it can receive them.
    caseF->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(caseF->Window()));
    MatterLoaded = true;
    // The box is shown with its matter, as when the header has found one.
    caseF->ShowRecordState(true);
    // Rights 2 and 5 are saved and forced to "Y": the sales tax click test shows right 2 gating
    // edits, and the "no file right 5" case shows right 5 gating Status 1. TearDown puts the saved
    // values back.
    for (int right : {2, 5}) {
      savedRights[right] = ActiveFileRights[right];
      ActiveFileRights[right] = "Y";
    }
  }
  // The edit is cancelled before the box is deleted, so no test's changes to Case1_ are posted;
  // the global pending flags are cleared so the next test starts with nothing pending.
  void TearDown() override {
    for (int right : {2, 5}) ActiveFileRights[right] = savedRights[right];
    if (dm->Case1_->State() != dsBrowse) dm->Case1_->Cancel();
    delete box;
    ApplyToReceptorsRequested = false;
    NewDummyWarningPending = false;
    FeeSplitPending = ReceptorMarkPending = DummyMarkPending = false;
    MatterPanelsFixture::TearDown();
  }

  static void set(TDataSet* t, const char* field, const char* value) { t->FieldByName(field)->SetAsString(value); }
  // Left-justified to seven characters, e.g. "ADAMS" becomes "ADAMS  "; suffix right-justifies,
  // e.g. "1" becomes "      1". Together they form an index 1 key.
  static AnsiString key(const char* client) { return Format("%-7s", {AnsiString(client)}); }
  static AnsiString suffix(const char* s) { return Format("%7s", {AnsiString(s)}); }

  // Opens the named file in its own table, appends and posts one record filled by the callback;
  // the table is closed when it goes out of scope.
  void append(const char* file, const std::function<void(TDataSet*)>& fill) {
    TdcTbTable t(nullptr);
    t.SetDatabaseName("QNWIN");
    t.SetTableName(DataDir + "\\" + file);
    t.Open();
    t.Append();
    fill(&t);
    t.Post();
  }
  // ASSERT_TRUE in this void helper only returns from the helper: the failure is recorded, but the
  // caller goes on.
  void change(const char* file, const char* client, const char* s, const std::function<void(TDataSet*)>& fill) {
    TdcTbTable t(nullptr);
    t.SetDatabaseName("QNWIN");
    t.SetTableName(DataDir + "\\" + file);
    t.Open();
    t.SetIndexName("1");
    ASSERT_TRUE(t.FindKey({key(client), suffix(s)})) << client << "-" << s;
    t.Edit();
    fill(&t);
    t.Post();
  }
  // Case1_ on the matter, browsing, with nothing in the closing date.
  void go(const char* client, const char* s) {
    if (dm->Case1_->State() != dsBrowse) dm->Case1_->Cancel();
    dm->Case1_->SetIndexName("1");
    ASSERT_TRUE(dm->Case1_->FindKey({key(client), suffix(s)})) << client << "-" << s;
    // Starting from an empty closing date lets the Status 1 cases tell whether the key filled it.
    box->DateClosed->SetText("");
  }
  // The key typed over the edit's whole text, and whatever it posted delivered.
  template <class Key>
  void typeOver(TdcDBEdit* edit, Key key) {
    // SelectAll makes the key replace the whole text rather than insert beside it; ProcessMessages
    // then delivers what the key posted before the caller checks anything.
    edit->SetFocus();
    edit->SelectAll();
    QTest::keyClick(edit->Window(), key);
    Application->ProcessMessages();
  }
  // The fee split rows, "dummy-suffix>receptor-suffix", in key order.
  std::vector<std::string> splits() {
    TdcTbTable t(nullptr);
    t.SetDatabaseName("QNWIN");
    t.SetTableName(DataDir + "\\fsplit.QF;RES:FEESPLIT");
    t.Open();
    t.SetIndexName("1");
    std::vector<std::string> all;
    auto text = [&](const char* f) { return std::string(Trim(t.FieldByName(f)->AsString())); };
    for (t.First(); !t.Eof(); t.Next())
      all.push_back(text("DummyClient") + "-" + text("DummyCase") + ">" + text("ReceptorClient") + "-" +
                    text("ReceptorCase"));
    return all;
  }

  TBillingBoxF* box = nullptr;
  // Six entries, so indexes 2 and 5 are in range.
  AnsiString savedRights[6];
};

// Each case puts Case1_ in edit on its matter, sets that matter's state, types one key into Status
// 1, then checks the message, the edit's text and the closing date.
TEST_F(BillingBoxTest, StatusOneKeysAgainstTheMattersState) {
  const AnsiString noAccess = "Sorry, you don't have access to this function.";
  const AnsiString trust = "A trust balance exists for this case.\rIt may not be closed at this time." + kContact;
  const AnsiString retainer = "A retainer balance exists for this case.\rIt may not be closed at this time." + kContact;
  const AnsiString receivable = "A receivable exists for this matter.\rIt may not be closed at this time.";
  const AnsiString activity = "Current period activity exists for this matter.\rIt may not be closed at this time.";
  const AnsiString openReceptors =
      "This is a dummy matter.  All of this matter's receptors must be closed before it can be closed.";
  const AnsiString noP = "Current period activity exists for this matter.\rA Status Code of 'P' is not valid." + kContact;
  // An empty message means no box is expected, and closedToday means the key must put today's date
  // in the closing date.
  const struct {
    const char* name;
    char key;
    const char* client;
    const char* suffix;
    std::function<void()> state;  // the matter's state before the key
    AnsiString message;           // empty: no box
    const char* text;             // the edit's text afterwards
    bool closedToday;
  } cases[] = {
      {"trust", 'X', "ADAMS", "1", [this] { set(dm->Case1_, "CTD Trust Debits", "-400.00"); }, trust, "", false},
      {"retainer", 'X', "ADAMS", "1", [this] { set(dm->Case1_, "CTD Ret Transfers", "600.00"); }, retainer, "", false},
      {"current bill", 'X', "CARVER", "1", [] {}, receivable, "", false},
      {"current fee", 'X', "DELTA", "1", [] {}, activity, "", false},
      {"open receptors", 'X', "BRIGHT", "10", [] {}, openReceptors, "", false},
      {"no file right 5", 'X', "ADAMS", "1", [] { ActiveFileRights[5] = "N"; }, noAccess, "", false},
      {"clean matter", 'X', "ADAMS", "1", [] {}, "", "X", true},
      {"lower case", 'x', "ADAMS", "1", [] {}, "", "X", true},
      {"P with current fees", 'P', "DELTA", "1", [] {}, noP, "", false},
      {"P without", 'P', "ADAMS", "1", [] {}, "", "P", true},
      {"another code", 'T', "CARVER", "1", [] {}, "", "T", false},
      {"outside the alphabet", 'Q', "ADAMS", "1", [] {}, TBillingBoxF::Status1Help, "", false},
      {"outside over a code", 'Z', "ADAMS", "1", [this] { set(dm->Case1_, "Case Status 1", "C"); },
       TBillingBoxF::Status1Help, "C", false},
  };
  // go cancels the previous case's edit, so the field changes made by one case's state lambda do
  // not carry into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    go(c.client, c.suffix);
    dm->Case1_->Edit();
    c.state();
    // The expectation is registered before the key, because the box is shown while the key is
    // handled.
    if (!c.message.empty()) boxes->expect(mtInformation, c.message);
    typeOver(box->BillingStatus1, c.key);
    EXPECT_EQ(box->BillingStatus1->Text(), c.text);
    // For example, "lower case" types 'x' on ADAMS-1: the text becomes "X" and the closing date
    // becomes SystemDate, while every refused key leaves the date empty.
    EXPECT_EQ(box->DateClosed->Text().empty(), !c.closedToday);
    if (c.closedToday) {
      // Casting to int compares whole day numbers, so the time of day in either value does not
      // matter.
      EXPECT_EQ(static_cast<int>(box->DateClosed->Date()), static_cast<int>(SystemDate));
    }
    // Reset after every case, because "no file right 5" sets it to "N".
    ActiveFileRights[5] = "Y";
  }
}

// Both of BRIGHT-10's receptors, BRIGHT-2 and DELTA-2, are closed beforehand. The 'X' is then
// kept, and DummyHasReceptors still reports receptors but none open.
TEST_F(BillingBoxTest, ADummyWhoseReceptorsAreAllClosedMayBeClosed) {
  for (const char* receptor : {"BRIGHT", "DELTA"})
    change("YCase.qf;RES:YCASE", receptor, "2", [](TDataSet* t) { set(t, "Case Status 1", "X"); });
  go("BRIGHT", "10");
  typeOver(box->BillingStatus1, 'X');
  EXPECT_EQ(box->BillingStatus1->Text(), "X");
  bool openFound = false;
  EXPECT_TRUE(box->DummyHasReceptors(openFound));
  EXPECT_FALSE(openFound);
}

// Each answer is tried in turn: Yes must set ApplyToReceptorsRequested and No must leave it false,
// while the code is removed either way.
TEST_F(BillingBoxTest, ReopeningAClosedDummyAsksAboutItsReceptors) {
  for (TModalResult answer : {mrYes, mrNo}) {
    SCOPED_TRACE(static_cast<int>(answer));
    go("BRIGHT", "10");
    dm->Case1_->Edit();
    set(dm->Case1_, "Case Status 1", "X");
    box->BillingStatus1->SetFocus();
    // The caret is put after the single character so that Backspace deletes the 'X'.
    box->BillingStatus1->SetSelStart(1);
    boxes->expect(mtConfirmation,
                  "Do you wish to simultaneously open any closed receptors for this dummy case?", answer);
    QTest::keyClick(box->BillingStatus1->Window(), Qt::Key_Backspace);
    EXPECT_EQ(box->BillingStatus1->Text(), "");
    EXPECT_EQ(ApplyToReceptorsRequested, answer == mrYes);
  }
  // Not a dummy: no question.
  go("ADAMS", "1");
  dm->Case1_->Edit();
  set(dm->Case1_, "Case Status 1", "X");
  box->BillingStatus1->SetFocus();
  box->BillingStatus1->SetSelStart(1);
  QTest::keyClick(box->BillingStatus1->Window(), Qt::Key_Backspace);
  EXPECT_EQ(box->BillingStatus1->Text(), "");
  EXPECT_FALSE(ApplyToReceptorsRequested);
}

TEST_F(BillingBoxTest, F1ShowsTheHelpListsAsOneText) {
  go("ADAMS", "1");
  boxes->expect(mtInformation, TBillingBoxF::Status1Help);
  typeOver(box->BillingStatus1, Qt::Key_F1);
  boxes->expect(mtInformation, TBillingBoxF::Status2Help);
  typeOver(box->BillingStatus2, Qt::Key_F1);
  // 45 characters is the 43-character header line plus its two carriage returns, so this checks
  // the header and the blank line after it.
  EXPECT_EQ(TBillingBoxF::Status2Help.substr(0, 45), "Allowable Case Billing Status 2 values are:\r\r");
  EXPECT_NE(TBillingBoxF::Status2Help.find("\rN\tNON-BILLABLE case - entered activity automatically\r\twritten down"),
            AnsiString::npos);
  EXPECT_EQ(box->BillingStatus2->Hint(),
            "Valid choices are <blank> or\rD     Dummy Case\rR     Receptor Case\rC     Contingency Case\rN     "
            "Non-Billable Case\rF     Frozen Case\r\rSee Help for more detail.");
}

// For each of C, F and N, typing 'D' asks a question that names the current status; answering No
// must put the previous code back in the edit.
TEST_F(BillingBoxTest, ContingencyToDummyAsksWithTheWordAndNoRestoresIt) {
  const struct {
    const char* from;
    const char* word;
  } cases[] = {{"C", "Contingency"}, {"F", "Frozen"}, {"N", "Non-Billable"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    go("ADAMS", "1");
    dm->Case1_->Edit();
    set(dm->Case1_, "Case Status 2", c.from);
    boxes->expect(mtWarning,
                  AnsiString("Assigning this matter the status of Dummy\rwill remove its status as a ") + c.word +
                      " matter.\r\rDo you wish to continue?",
                  mrNo);
    typeOver(box->BillingStatus2, 'D');
    EXPECT_EQ(box->BillingStatus2->Text(), c.from);
  }
}

// BRIGHT-10 has fee split rows, so deleting its 'D' is refused with a warning: the code stays and
// the rows are unchanged.
TEST_F(BillingBoxTest, ADummyWithReceptorsKeepsItsStatus) {
  const std::vector<std::string> before = splits();
  go("BRIGHT", "10");
  boxes->expect(mtWarning,
                "One or more Receptors exist for this Dummy.\rThey must be removed before this matter's\rDummy "
                "status can be removed.\r\rClick on the Fee Split button to delete the\rreceptors, then try this "
                "operation again.");
  typeOver(box->BillingStatus2, Qt::Key_Delete);
  EXPECT_EQ(box->BillingStatus2->Text(), "D");
  EXPECT_EQ(splits(), before);
  // A code outside the list shows the help list.
  boxes->expect(mtInformation, TBillingBoxF::Status2Help);
  typeOver(box->BillingStatus2, 'Q');
}

// Typing 'R' opens the fee split form modally and returns only after it is closed, so the checks
// inside the form are posted to the event loop before the key.
TEST_F(BillingBoxTest, MakingAMatterAReceptorOpensTheFeeSplitForIt) {
  go("ADAMS", "1");
  TFeeSplitF* seen = nullptr;
  bool modelOffered = true;
  AnsiString caption;
  std::function<void()> waitForDialog;
  int waits = 0;
  // Re-posts itself until the form exists and its record view is up with no modal result yet,
  // giving up after 1000 tries; then it records what it saw and cancels the view, answering Yes to
  // the cancel question.
  waitForDialog = [&] {
    auto* form = dynamic_cast<TFeeSplitF*>(box->FindComponent("FeeSplitF"));
    TdcRecordViewForm* view = form ? form->FSplitRecordViewDialog->Form() : nullptr;
    if (!view || view->ModalResult() != mrNone) {
      if (++waits < 1000) qn::ui::postCall(waitForDialog);
      return;
    }
    seen = form;
    modelOffered = form->BitBtn3->Visible();
    caption = view->Caption();
    EXPECT_EQ(form->ReceptorClient, "ADAMS");
    EXPECT_EQ(form->ReceptorSuffix, "1");
    boxes->expect(mtConfirmation, "Are you sure you want to cancel this operation?", mrYes);
    form->FSplitRecordViewDialog->CancelClick();
  };
  qn::ui::postCall(waitForDialog);
  typeOver(box->BillingStatus2, 'R');
  // seen stays null if the polling gave up before the view appeared.
  ASSERT_NE(seen, nullptr) << "the fee split form was shown";
  EXPECT_FALSE(modelOffered);
  EXPECT_EQ(caption, "Assign Dummy to ADAMS-1");
  EXPECT_EQ(box->FindComponent("FeeSplitF"), nullptr) << "freed after its visit";
  EXPECT_FALSE(NewDummyWarningPending);
  // Cancelling left the receptor without a dummy, so the fee split and receptor marks are still
  // pending while the dummy mark is not.
  EXPECT_TRUE(FeeSplitPending && ReceptorMarkPending) << "a receptor given no dummy waits to be taken back";
  EXPECT_FALSE(DummyMarkPending);
}

// ADAMS-1 made a dummy on the screen, its fee split closed without a receptor, and the question
// to remove the dummy status answered Yes: the window holds the matter in edit, so the status
// goes back on the window's record, for its save, and nothing is written meanwhile.
TEST_F(BillingBoxTest, RemovingTheDummyStatusOfTheMatterBeingEditedGoesThroughTheWindowsSave) {
  go("ADAMS", "1");
  // The stored records are taken before the key, so the last check can show that nothing was
  // written to the file.
  const std::string stored = dumpRecords(dataDir() + "/YCase.qf");
  bool visited = false;
  std::function<void()> closeWhenVisited;
  int waits = 0;
  // Same polling as the receptor test, but it waits for the fee split form to be in its visit
  // before closing it.
  closeWhenVisited = [&] {
    auto* form = dynamic_cast<TFeeSplitF*>(box->FindComponent("FeeSplitF"));
    if (!form || !form->InVisit()) {
      if (++waits < 1000) qn::ui::postCall(closeWhenVisited);
      return;
    }
    visited = true;
    boxes->expect(mtConfirmation, "Remove this case's status as a Dummy?", mrYes);
    // Closing with mrCancel leaves the new dummy without a receptor, which brings up the question
    // about removing its dummy status.
    form->SetModalResult(mrCancel);
  };
  qn::ui::postCall(closeWhenVisited);
  typeOver(box->BillingStatus2, 'D');
  ASSERT_TRUE(visited) << "the fee split was shown for the new dummy";
  EXPECT_EQ(dm->Case1_->State(), dsEdit);
  EXPECT_EQ(Trim(dm->Case1_->FieldByName("Case Status 2")->AsString()), "") << "the window's record is no dummy";
  EXPECT_EQ(Trim(box->BillingStatus2->Text()), "");
  EXPECT_EQ(dumpRecords(dataDir() + "/YCase.qf"), stored) << "nothing written while the window edits the matter";
}

// BRIGHT-2 is one of BRIGHT-10's two receptors. No keeps the code and both rows; Yes clears the
// code and removes only the BRIGHT-10>BRIGHT-2 row.
TEST_F(BillingBoxTest, AReceptorNoMoreLosesItsRowOnYes) {
  const std::vector<std::string> all = {"BRIGHT-10>BRIGHT-2", "BRIGHT-10>DELTA-2"};
  ASSERT_EQ(splits(), all);
  const AnsiString question = "Are you sure you want to remove this\rmatter's status as a Receptor?";
  go("BRIGHT", "2");
  boxes->expect(mtWarning, question, mrNo);
  typeOver(box->BillingStatus2, Qt::Key_Delete);
  EXPECT_EQ(box->BillingStatus2->Text(), "R");
  EXPECT_EQ(splits(), all);
  go("BRIGHT", "2");
  boxes->expect(mtWarning, question, mrYes);
  typeOver(box->BillingStatus2, Qt::Key_Delete);
  EXPECT_EQ(box->BillingStatus2->Text(), "");
  EXPECT_EQ(splits(), std::vector<std::string>{"BRIGHT-10>DELTA-2"});
}

// Another workstation, a process of its own, gives BRIGHT-2's row the fee of DELTA-2's (40 %).
void otherChangesBrightTwosFee(const std::string& splitFile) {
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + splitFile), 0);
  const auto rowOf = [&](const char* receptor, const char* op) {
    std::istringstream answer(other.ask(std::string("read 0 ") + op + " 2 " + keyHex(receptor)));
    int status = -1;
    std::string record;
    // The reply is a status followed by the record as one token; if no record is read it stays
    // empty, and the assertions below stop the helper.
    answer >> status >> record;
    return record;
  };
  const std::string delta = rowOf("DELTA        2", "5");
  std::string bright = rowOf("BRIGHT       2", "205");
  ASSERT_FALSE(delta.empty());
  ASSERT_FALSE(bright.empty());
  constexpr std::size_t kFeeAt = 2 * 32, kFeeLength = 2 * 4;  // hex digits
  bright.replace(kFeeAt, kFeeLength, delta.substr(kFeeAt, kFeeLength));
  ASSERT_EQ(other.status("update 0 " + bright + " 2"), 0);
}

// While the question to remove BRIGHT-2's status as a receptor waits, another workstation changes
// its row: Yes removes nothing unseen, says why, and the matter stays a receptor.
TEST_F(BillingBoxTest, AReceptorsRowChangedElsewhereDuringTheQuestionIsNotRemoved) {
  const std::vector<std::string> all = splits();
  go("BRIGHT", "2");
  std::vector<MessageBoxRequest> shown;
  // The first request, the question itself, runs the other workstation's change and answers Yes;
  // any later box answers Ok. The previous presenter is put back after the key.
  const MessageBoxPresenter scripted = qn::ui::setMessageBoxPresenter([&](const MessageBoxRequest& request) {
    shown.push_back(request);
    if (shown.size() > 1) return mrOk;
    otherChangesBrightTwosFee(dataDir() + "/FSplit.qf");
    return mrYes;
  });
  typeOver(box->BillingStatus2, Qt::Key_Delete);
  qn::ui::setMessageBoxPresenter(scripted);
  // Exactly two boxes: the question, then the warning that nothing was removed.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Are you sure you want to remove this\rmatter's status as a Receptor?");
  EXPECT_EQ(shown[1].kind, mtWarning);
  EXPECT_EQ(shown[1].text,
            "This matter's fee split rows were not removed: another workstation changed them after they were read "
            "here.\r\rNothing was removed; try again if you still mean to.");
  EXPECT_EQ(box->BillingStatus2->Text(), "R");
  // splits() trims and shows only the key fields, so the other workstation's fee change does not
  // alter this comparison.
  EXPECT_EQ(splits(), all) << "the row stays, with the other workstation's change";
}

// BeforeDelete throws on the second delete, so DeleteDummySplits fails after removing one row; the
// first row must come back and the transaction must be closed.
TEST_F(BillingBoxTest, ADummysRowsGoAllTogetherOrNotAtAll) {
  const std::vector<std::string> all = splits();
  ASSERT_EQ(all.size(), 2u);
  go("BRIGHT", "10");
  int deletes = 0;
  box->FeeSplit_->BeforeDelete = [&](TDataSet*) {
    if (++deletes == 2) throw std::runtime_error("the second row cannot be deleted");
  };
  // The rows are read first and then handed to DeleteDummySplits, which is given exactly those two
  // rows.
  SplitRows known;
  ASSERT_TRUE(box->ReadDummySplits(known));
  ASSERT_EQ(known.size(), 2u);
  boxes->expect(mtWarning, kSplitWarning);
  EXPECT_FALSE(box->DeleteDummySplits(known));
  EXPECT_EQ(deletes, 2);
  EXPECT_EQ(splits(), all) << "the first row came back";
  EXPECT_FALSE(DM2->QNDatabase->InTransaction());
  box->FeeSplit_->BeforeDelete = nullptr;

  // Inside the caller's transaction the rows are the caller's to keep or roll back.
  DM2->QNDatabase->StartTransaction();
  EXPECT_TRUE(box->DeleteDummySplits(known));
  EXPECT_TRUE(DM2->QNDatabase->InTransaction());
  DM2->QNDatabase->Rollback();
  EXPECT_EQ(splits(), all);

  // Without an outer transaction the rows are really deleted, and FeeSplit_ is left closed.
  EXPECT_TRUE(box->DeleteDummySplits(known));
  EXPECT_TRUE(splits().empty());
  EXPECT_FALSE(box->FeeSplit_->Active());
}

// The focused transfer box and its label turn red and go back to clScrollBar when the focus moves.
// Only a user's click puts the matter in edit, and only with right 2.
TEST_F(BillingBoxTest, TheEnteredTransferBoxShowsRedAndAUsersClickEditsTheMatter) {
  go("ADAMS", "1");
  box->BillingRate->SetFocus();
  // A check set by the program must not start an edit of Case1_.
  box->RTFeesCB->SetChecked(true);
  EXPECT_EQ(dm->Case1_->State(), dsBrowse) << "set by the program";
  box->RTIndirectCostsCB->SetFocus();
  EXPECT_EQ(box->RTIndirectCostsCB->Color(), clRed);
  EXPECT_EQ(box->LabelRTIndirectCosts->Color(), clRed);
  box->LabelRTSalesTax->Click();
  // Clicking the label moves the focus to its box, which moves the red highlight from the indirect
  // costs pair to the sales tax pair.
  EXPECT_EQ(Screen->ActiveControl(), box->RTSalesTaxCB) << "a label's click focuses its box";
  EXPECT_EQ(box->LabelRTSalesTax->Color(), clRed);
  EXPECT_EQ(box->RTIndirectCostsCB->Color(), clScrollBar);
  EXPECT_EQ(box->LabelRTIndirectCosts->Color(), clScrollBar);
  ActiveFileRights[2] = "N";
  box->RTSalesTaxCB->Click();
  EXPECT_EQ(dm->Case1_->State(), dsBrowse) << "without the right to edit";
  ActiveFileRights[2] = "Y";
  box->RTSalesTaxCB->Click();
  EXPECT_EQ(dm->Case1_->State(), dsEdit) << "clicked by the user";
  // Deactivating the form clears the highlight from the focused pair too.
  box->FormDeactivate(box);
  EXPECT_EQ(box->RTSalesTaxCB->Color(), clScrollBar);
  EXPECT_EQ(box->LabelRTSalesTax->Color(), clScrollBar);
}

TEST_F(BillingBoxTest, DateKeysAndARateCodeWithoutCode) {
  go("ADAMS", "1");
  // The keypad 7 comes back as the character '7', while 'Q' is swallowed by being set to 0.
  for (WORD key : {WORD(VK_NUMPAD0 + 7), WORD('Q')}) {
    WORD k = key;
    box->DateClosedKeyDown(box->DateClosed, k, {});
    EXPECT_EQ(k, key == 'Q' ? 0 : '7');
  }
  dm->Case1_->Edit();
  set(dm->Case1_, "Billing Rate Code", "");
  // With no rate code, clicking the label shows this message and moves the focus to the rate edit.
  boxes->expect(mtInformation, "Please supply a billing rate.");
  box->LabelBillingRateCodeClick(box->LabelBillingRateCode);
  EXPECT_EQ(Screen->ActiveControl(), box->BillingRate);
  // No employee has rate code 9: the rates list opens on it, says so and closes itself.
  set(dm->Case1_, "Billing Rate Code", "9");
  boxes->expect(mtInformation, "There are no active employees who have a designated rate of 9 .");
  // The list says so from its timer, once the framework's clock has moved on.
  QTimer::singleShot(0, [this] { clock.advance(1000); });
  box->LabelBillingRateCodeClick(box->LabelBillingRateCode);
  // The trailing space matches the "9 ." in the expected message.
  EXPECT_EQ(RateCodeShown, "9 ");
}

// The rate code edit moves the focus on only once two characters are in: after "0" it keeps the
// focus, and after "2" it gives it up, holding "02".
TEST_F(BillingBoxTest, AFullRateCodeMovesOn) {
  go("ADAMS", "1");
  box->BillingRate->SetFocus();
  box->BillingRate->SelectAll();
  QTest::keyClicks(box->BillingRate->Window(), "0");
  Application->ProcessMessages();
  EXPECT_EQ(Screen->ActiveControl(), box->BillingRate) << "not full yet";
  QTest::keyClicks(box->BillingRate->Window(), "2");
  Application->ProcessMessages();
  EXPECT_NE(Screen->ActiveControl(), box->BillingRate);
  EXPECT_EQ(box->BillingRate->Text(), "02");
  // Another matter shown while the edit has the focus is no typing.
  box->BillingRate->SetFocus();
  // Moving Case1_ to BRIGHT-1 changes the edit's text without typing, so the focus must stay on
  // the edit.
  go("BRIGHT", "1");
  Application->ProcessMessages();
  EXPECT_EQ(Screen->ActiveControl(), box->BillingRate);
}

TEST_F(BillingBoxTest, ThePanelIsDockedAndDrawn) {
  EXPECT_EQ(box->Parent(), caseF) << "the layout docks the panel";
  // The width follows the screen: drawn 295 wide at 120 pixels per inch, it is 236 at 96 (295 × 96
  // / 120).
  EXPECT_EQ(box->Width(), std::lround(295 * caseF->PixelsPerInch() / 120.0)) << "drawn 295 wide at 120 pixels per inch";
  EXPECT_TRUE(FindRegisteredClass("TBillingBoxF"));
  EXPECT_EQ(box->Name(), "BillingBoxF");
  go("BRIGHT", "10");
  // Dates and checks are set so that the saved picture of BRIGHT-10's box shows filled fields; the
  // text check confirms the mm/dd/yy display first.
  box->DateOpened->SetDate(EncodeDate(2024, 5, 1));
  box->DateLastPosted->SetDate(EncodeDate(2024, 12, 1));
  box->RTFeesCB->SetChecked(true);
  box->RTSalesTaxCB->SetChecked(true);
  EXPECT_EQ(box->DateOpened->Text(), "05/01/24");
  EXPECT_EQ(box->BillingStatus2->Text(), "D");
  EXPECT_TRUE(box->Window()->grab().toImage().save(QString::fromStdString(imagePath("billing-box-bright-10.png"))));
  go("ADAMS", "1");
  // The second picture is the whole case window on ADAMS-1, with the box docked in it.
  EXPECT_TRUE(caseF->Window()->grab().toImage().save(QString::fromStdString(imagePath("case-billing-adams-1.png"))));
}

}  // namespace
}  // namespace casewindow_test
