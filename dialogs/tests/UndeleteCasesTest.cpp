// The case screen's undelete run on real files: the rights and state it demands, the list of
// saved matters with the missing clients marked, one transaction a matter (a duplicate fails
// that matter only, a process killed inside one leaves it wholly saved), the session audit
// lines, and the screen cleared before and after.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/tests/MachineRegistry.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/db/Field.h"
#include "dialogs/UndeleteCases.h"
#include "dialogs/UndeleteF.h"
#include "dialogs/tests/CaseFolderFixture.h"
#include "framework/base/Exception.h"
#include "framework/base/StringList.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/CommitInProgress.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "platform/recmgr/tool/Hex.h"
#include "testing/TestFiles.h"

namespace dialogs_test {
namespace {

using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

// Builds one saved description record in the seed text form: key = value lines closed by a blank
// line, with the suffix quoted through suffixText so it lines up with the case records. The
// description file spells its field names without spaces, unlike the case and address seeds.
std::string descSeed(const std::string& client, int suffix, const char* line, const char* text) {
  return "ClientCode = " + client + "\nCaseSuffix = \"" + CaseFolderFixture::suffixText(suffix) + "\"\nDescNum = " + line +
         "\nDescr = " + text + "\n\n";
}

// Every saved address gets Address Type B, which is why the reinstatement test holds the address
// by a key ending in 3B, after the client and suffix.
std::string addressSeed(const std::string& client, int suffix, const char* name) {
  return "Client Code = " + client + "\nCase Suffix = \"" + CaseFolderFixture::suffixText(suffix) +
         "\"\nAddress Type = B\nName1 = " + name + "\n\n";
}

// The confirmation for three picked lines. Tests that pick one or two lines spell their own count
// in the same text.
const AnsiString Question = "3 cases were selected.\r\rQuillon is about to undelete them.  Proceed?";

// Saved: ADAMS 1, ADAMS 2 (also still in the case file), BRIGHT 3, CLARK 1 (no such client).
class UndeleteCasesTest : public CaseFolderFixture {
 protected:
  // File name to seed text, written into the data folder for each test. ADAMS 2 sits in both the
  // live and the save case files, so its undelete meets a duplicate key. CLARK has no client
  // record, so its line is marked missing. Cdesc.qf and CaseAddr.qf start empty, so whatever
  // appears in them was reinstated. ADAMS 1 carries extra fields so that both its list line and
  // its restored row can be checked.
  std::map<std::string, std::string> seeds() override {
    return {
        {"YClient.qf", clientSeed("ADAMS", "Adams", "Walter") + clientSeed("BRIGHT", "Bright", "Ann")},
        {"YCase.qf", caseSeed("ADAMS", 2, "Description Line 1 = Live matter\n")},
        {"CaseSave.QF", caseSeed("ADAMS", 1, "Description Line 1 = Estate plan\nAlternate ID = ALT-1\nResp Atty 1 = JS\n"
                                              "Fee Budget $ = 1234.50\nCase Status 1 = A\n") +
                            "\n" + caseSeed("ADAMS", 2, "Description Line 1 = Saved twin\n") + "\n" +
                            caseSeed("BRIGHT", 3, "Description Line 1 = Lease\n") + "\n" +
                            caseSeed("CLARK", 1, "Description Line 1 = Orphan\n")},
        {"Cdesc.qf", ""},
        {"CaseAddr.qf", ""},
        {"CDescSav.QF", descSeed("ADAMS", 1, "02", "Second line") + descSeed("ADAMS", 2, "02", "Twin line") +
                            descSeed("BRIGHT", 3, "02", "Lease line")},
        {"AddrSave.QF", addressSeed("ADAMS", 1, "Adams billing") + addressSeed("ADAMS", 2, "Twin billing") +
                            addressSeed("BRIGHT", 3, "Bright billing")},
    };
  }
  // The fixture's SetUp runs first so the data folder exists. Then every file right is granted,
  // and the audit goes to this fixture's own list. The dialog is published through the UndeleteF
  // global so UndeleteCases drives this instance.
  void SetUp() override {
    CaseFolderFixture::SetUp();
    ActiveFileRights.Fill("Y");
    AuditTrailOn = true;
    SessionAuditList = &audit;
    dialog = std::make_unique<TUndeleteF>(nullptr);
    UndeleteF = dialog.get();
  }
  // Undoes SetUp in reverse. UndeleteF is cleared before the form is destroyed, so the global
  // never points at a freed dialog.
  void TearDown() override {
    UndeleteF = nullptr;
    dialog.reset();
    SessionAuditList = nullptr;
    AuditTrailOn = false;
    ActiveFileRights.Fill("");
    CaseFolderFixture::TearDown();
  }
  // The user picks the listed lines by index and presses OK (or Cancel).
  void pickAndPress(std::vector<int> picks, bool ok = true) {
    // Both calls are queued with postCall so they run while UndeleteCases has the dialog up. The
    // dialog pointer and the picks are captured by value. The first call records the lines as
    // shown, selects, and presses the button. The second cancels the dialog if it is still modal
    // after that, so run() always returns instead of waiting.
    TUndeleteF* d = dialog.get();
    qn::ui::postCall([this, d, picks, ok] {
      listed = lines(d);
      for (int i : picks) d->ListBox1->SetSelected(i, true);
      (ok ? d->OKBitBtn : d->CancelBitBtn)->Click();
    });
    qn::ui::postCall([d] {
      if (d->Modal()) d->SetModalResult(mrCancel);
    });
  }
  // Reads every list box item in display order.
  static std::vector<std::string> lines(TUndeleteF* d) {
    std::vector<std::string> all;
    for (int i = 0; i < d->ListBox1->Items()->Count(); ++i) all.push_back(d->ListBox1->Items()->Strings(i));
    return all;
  }
  // Each time UndeleteCases calls the clear callback, an event is recorded that says whether the
  // dialog was on screen at that moment. {"clear", "clear"} therefore means the screen was cleared
  // once before the dialog was shown and once after it closed.
  void run() {
    UndeleteCases([this] { events.push_back(dialog->Visible() ? "clear while shown" : "clear"); });
  }
  // Copies the session audit list line by line, for whole-list comparison.
  std::vector<std::string> auditLines() {
    std::vector<std::string> all;
    for (int i = 0; i < audit.Count(); ++i) all.push_back(audit.Strings(i));
    return all;
  }

  // The list SessionAuditList points at while a test runs.
  StringList audit;
  std::unique_ptr<TUndeleteF> dialog;
  // One entry for each clear callback, in call order.
  std::vector<std::string> events;
  // The lines as they stood when pickAndPress made its picks.
  std::vector<std::string> listed;
};

// With right 1 or right 3 set to N, UndeleteCases must refuse before it clears anything, so no
// event is recorded.
TEST_F(UndeleteCasesTest, WithoutFileRightsOneAndThreeNothingHappens) {
  for (int right : {1, 3}) {
    // Refilled each round so the N set for right 1 does not carry into the round for right 3.
    ActiveFileRights.Fill("Y");
    ActiveFileRights[right] = "N";
    ScriptedMessageBoxes boxes;
    boxes.expect(mtInformation, "Sorry, you don't have access to this function.");
    run();
    EXPECT_TRUE(events.empty()) << right;
  }
}

// A case record left in edit state must stop the run before the screen is cleared.
TEST_F(UndeleteCasesTest, AMatterBeingEditedMustBeSavedOrClearedFirst) {
  ASSERT_TRUE(dm->OpenCaseTables());
  dm->Case1_->First();
  dm->Case1_->Edit();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "You must save changes or clear the current\rrecord before undeleting a case.");
  run();
  EXPECT_TRUE(events.empty());
  // Ends the edit so it does not carry into TearDown.
  dm->Case1_->Cancel();
}

TEST_F(UndeleteCasesTest, ListShowsEverySavedMatterAndMarksTheMissingClient) {
  // Cancel with nothing picked. The list is still built, captured and checked.
  pickAndPress({}, false);
  run();
  // The suffix is right-aligned to seven characters, and the last argument marks the line whose
  // client is missing.
  EXPECT_EQ(listed, (std::vector<std::string>{
                        TUndeleteF::ListLine("ADAMS", "      1", "ALT-1", "Estate plan", "JS", false),
                        TUndeleteF::ListLine("ADAMS", "      2", "", "Saved twin", "", false),
                        TUndeleteF::ListLine("BRIGHT", "      3", "", "Lease", "", false),
                        TUndeleteF::ListLine("CLARK", "      1", "", "Orphan", "", true),
                    }));
  // The client takes eight columns, the suffix seven, then a single space: 5 + 3 + 7 + 1 = 16.
  EXPECT_EQ(listed[0].substr(0, 16), "ADAMS         1 ");
  // The missing-client marker takes the eighth column of the client field, after CLARK and its
  // padding.
  EXPECT_EQ(listed[3].substr(0, 8), "CLARK  *");
  // Every line has a fixed width, the sum of its columns: 8 + 7 + 1 + 21 + 51 + 4 = 92.
  EXPECT_EQ(listed[0].size(), 8u + 7 + 1 + 21 + 51 + 4);
  EXPECT_TRUE(dialog->MissingClientLabel->Visible());
  // The missing line is tagged by its item object as well as by its text.
  EXPECT_EQ(dialog->ListBox1->Items()->Objects(3), TUndeleteF::MissingClientMarker());
  // Cancel still clears the screen both before and after.
  EXPECT_EQ(events, (std::vector<std::string>{"clear", "clear"}));
}

// Picking a line whose client is missing is refused in the click handler. That line is deselected
// with a warning, and the panel counts only the valid pick.
TEST_F(UndeleteCasesTest, AMatterWithoutItsClientCannotBeSelected) {
  pickAndPress({}, false);
  TUndeleteF* d = dialog.get();
  // The message box script is scoped inside the queued call, so the warning is expected and
  // checked within it.
  qn::ui::postCall([d] {
    ScriptedMessageBoxes boxes;
    d->ListBox1->SetSelected(0, true);
    d->ListBox1->SetSelected(3, true);
    boxes.expect(mtWarning, "The client CLARK must be created before this \rcase may be undeleted.");
    d->ListBox1Click(d->ListBox1);
    EXPECT_FALSE(d->ListBox1->Selected(3));
    EXPECT_EQ(d->Panel1->Caption(), "1 item(s) selected");
  });
  run();
}

// ADAMS 2 fails because the live case file already holds that key. ADAMS 1 and BRIGHT 3, each in
// its own transaction, still come back.
TEST_F(UndeleteCasesTest, TheSecondFailingLeavesTheFirstAndThirdRestored) {
  pickAndPress({0, 1, 2});
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, Question, mrYes);
  // The case file's refusal in words, not the engine's status, key and code.
  boxes.expect(mtError, "Quillon was unable to undelete the case ADAMS-2.\r\rAnother record with the same key is already "
                        "stored.");
  boxes.expect(mtInformation, "2 cases have been undeleted.");
  run();
  // Each expected row joins the named fields with |, in the order the file returns them. ADAMS 1
  // returns with its saved fields (1234.50 reads back as 1234.5). The live ADAMS 2 keeps its own
  // description, untouched by the failed twin.
  EXPECT_EQ(rows("ycase.qf;RES:YCASE", {"Client Code", "Case Suffix", "Description Line 1", "Alternate ID", "Fee Budget $"}),
            (std::vector<std::string>{"ADAMS|      1|Estate plan|ALT-1|1234.5", "ADAMS|      2|Live matter||0",
                                      "BRIGHT|      3|Lease||0"}));
  // The save file keeps the failed ADAMS 2 and the never-picked CLARK 1. The restored matters
  // leave it.
  EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      2", "CLARK|      1"}));
  EXPECT_EQ(rows("cdesc.qf;RES:CASEDESC", {"ClientCode", "CaseSuffix", "Descr"}),
            (std::vector<std::string>{"ADAMS|      1|Second line", "BRIGHT|      3|Lease line"}));
  // ADAMS 2's description and address stay saved along with its case record.
  EXPECT_EQ(rows("cdescsav.qf;RES:CASEDESC", {"ClientCode", "CaseSuffix"}), (std::vector<std::string>{"ADAMS|      2"}));
  EXPECT_EQ(rows("caseaddr.qf;RES:CASEADDR", {"Client Code", "Name1"}),
            (std::vector<std::string>{"ADAMS|Adams billing", "BRIGHT|Bright billing"}));
  EXPECT_EQ(rows("addrsave.qf;RES:CASEADDR", {"Client Code", "Name1"}), (std::vector<std::string>{"ADAMS|Twin billing"}));
  // Each undeleted matter adds five lines: two blanks, the client line, the case line and a
  // closing blank. The failed matter adds none.
  EXPECT_EQ(auditLines(), (std::vector<std::string>{
                              "", "", "Client Code: ADAMS   Client Name:  Adams, Walter",
                              "Case Suffix: 1   Description Line 1:  Estate plan      has been undeleted.", "",
                              "", "", "Client Code: BRIGHT   Client Name:  Bright, Ann",
                              "Case Suffix: 3   Description Line 1:  Lease      has been undeleted.", ""}));
  EXPECT_EQ(events, (std::vector<std::string>{"clear", "clear"}));
  // The run closes the live and save case tables when it finishes.
  EXPECT_FALSE(dm->Case1_->Active());
  EXPECT_FALSE(dm->CaseSave_->Active());
}

// Another workstation undeletes BRIGHT 3 at the same moment: its case is stored after this one read
// the save file and before it posted the case. Told as undeleted there, not as a failure with the
// engine's duplicate-key text; the other's matter is the one stored, and nothing is doubled.
TEST_F(UndeleteCasesTest, AMatterAnotherWorkstationUndeletesAtTheSameMomentIsToldAsUndeletedThere) {
  // The second process plays the other workstation.
  ServeChild other;
  // The hook clears itself first, so it fires on the first case post only. The other process opens
  // the save file as handle 0 and the live case file as handle 1. It reads BRIGHT 3's saved
  // record, inserts it into the live file and deletes it from the save file, all before this run's
  // post goes through.
  dm->Case1_->BeforePost = [&](TDataSet*) {
    dm->Case1_->BeforePost = nullptr;
    ASSERT_EQ(other.status("open 0 " + dataDir + "/CaseSave.QF"), 0);
    ASSERT_EQ(other.status("open 1 " + dataDir + "/YCase.qf"), 0);
    const std::string read = other.ask("read 0 5 1 " + qn::recmgr::toHex("BRIGHT       3"));
    // A successful reply starts with status 0 and a space. The record's hex text follows, up to
    // the next space.
    ASSERT_EQ(read.substr(0, 2), "0 ") << read;
    std::string record = read.substr(2, read.find(' ', 2) - 2);
    record.replace(0, 8, "00000000");  // the case file numbers the record itself
    ASSERT_EQ(other.status("insert 1 " + record), 0);
    ASSERT_EQ(other.status("delete 0"), 0);
  };
  pickAndPress({2});
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "1 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
  // The duplicate is reported as the other workstation's undelete. The summary then counts it as
  // not undeleted here.
  boxes.expect(mtInformation, "BRIGHT-3 was not undeleted here: another workstation undeleted it after the list was shown.");
  boxes.expect(mtInformation, "No cases were undeleted.");
  run();
  // BRIGHT 3 appears once: the copy the other workstation stored.
  EXPECT_EQ(rows("ycase.qf;RES:YCASE", {"Client Code", "Case Suffix", "Description Line 1"}),
            (std::vector<std::string>{"ADAMS|      2|Live matter", "BRIGHT|      3|Lease"}));
  // BRIGHT 3 is missing from the save file because the other process deleted it there.
  EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      1", "ADAMS|      2", "CLARK|      1"}));
  EXPECT_EQ(rows("cdesc.qf;RES:CASEDESC", {"ClientCode"}).size(), 0u) << "this run moved nothing back";
  EXPECT_EQ(audit.Count(), 0);
}

// The case file held by another workstation's commit as the matter is posted: told in words that
// trying again will do, never the engine's status; the matter stays wholly saved and undeletes
// once the file is free.
TEST_F(UndeleteCasesTest, ACaseFileAnotherWorkstationsCommitHoldsIsToldInWordsAndKeepsTheMatterSaved) {
  // Held in an optional so the commit can start inside the hook and end at a chosen point with
  // reset.
  std::optional<qn::recmgr::testing::CommitInProgress> commit;
  dm->Case1_->BeforePost = [&](TDataSet*) {
    dm->Case1_->BeforePost = nullptr;
    // Starts holding the live case file just before this run posts BRIGHT 3.
    commit.emplace(dataDir + "/YCase.qf");
    ASSERT_TRUE(commit->holding());
  };
  pickAndPress({2});
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "1 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
  // The case table's return from the refused record meets the held file too: the run stops at the
  // matter, told in words and without sending the user to support.
  boxes.expect(mtError, "Quillon was unable to undelete one or more of\rthe cases you selected: BRIGHT-3\r\r Error - "
                        "Another workstation is writing to the file at this moment. Please try again.");
  run();
  // Frees the file. Everything after this shows that the refused matter was left whole in the save
  // file.
  commit.reset();
  EXPECT_EQ(rows("ycase.qf;RES:YCASE", {"Client Code", "Case Suffix"}), (std::vector<std::string>{"ADAMS|      2"}));
  EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      1", "ADAMS|      2", "BRIGHT|      3", "CLARK|      1"}));
  EXPECT_EQ(audit.Count(), 0);
  // A second run. The same script object continues with the next expectations.
  pickAndPress({2});
  boxes.expect(mtConfirmation, "1 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
  boxes.expect(mtInformation, "1 case has been undeleted.");
  run();
  EXPECT_EQ(rows("ycase.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      2", "BRIGHT|      3"}));
}

// Descriptions that cannot be brought back keep the whole matter deleted: undeleted without them,
// they would stay in the save file with no saved matter to bring them back with.
TEST_F(UndeleteCasesTest, AMatterWhoseDescriptionsCannotBeReinstatedStaysWhollySaved) {
  // With the live description file gone, the descriptions cannot be reinstated. The open failure
  // is reported first, then the failure for the matter.
  std::filesystem::remove(dataDir + "/Cdesc.qf");
  pickAndPress({2});
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "1 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
  boxes.expect(mtError, "Unable to open CaseDesc.qf.\r\r\rPlease call Vantor, Inc. for assistance.");
  boxes.expect(mtError, "Quillon was unable to undelete the case BRIGHT-3.\r\r"
                        "Its descriptions, addresses or fee split could not be reinstated; the case stays deleted.");
  boxes.expect(mtInformation, "No cases were undeleted.");
  run();
  EXPECT_EQ(rows("ycase.qf;RES:YCASE", {"Client Code", "Case Suffix"}), (std::vector<std::string>{"ADAMS|      2"}));
  EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      1", "ADAMS|      2", "BRIGHT|      3", "CLARK|      1"}));
  // All three saved descriptions and all three saved addresses stay in place, BRIGHT 3's included.
  EXPECT_EQ(rows("cdescsav.qf;RES:CASEDESC", {"ClientCode", "Descr"}).size(), 3u);
  EXPECT_EQ(rows("addrsave.qf;RES:CASEADDR", {"Client Code", "Name1"}).size(), 3u);
  EXPECT_EQ(audit.Count(), 0);
}

// A saved record that cannot be moved back - held by another workstation, or its append refused -
// makes the reinstatement answer failure: the matter's transaction rolls back and every file is as
// it was, the matter still deleted.
TEST_F(UndeleteCasesTest, AReinstatementFailingPartWayKeepsTheMatterWhollyDeleted) {
  // name labels the round in failure output. prepare sets up the failure before the run.
  struct Outcome {
    const char* name;
    std::function<void(ServeChild&)> prepare;
  };
  // Returns a preparation that makes the other process open the given save file and read the
  // record by key, leaving it held there as the round's name says. The keys add the description
  // number 02 or the address type B after client and suffix, as seeded.
  const auto holdAt = [this](const char* file, const std::string& key) {
    return [this, file, key](ServeChild& other) {
      ASSERT_EQ(other.status("open 0 " + dataDir + "/" + file), 0);
      ASSERT_EQ(other.status("read 0 205 1 " + qn::recmgr::toHex(key)), 0);
    };
  };
  const Outcome outcomes[] = {
      {"a saved description held elsewhere", holdAt("CDescSav.QF", "BRIGHT       302")},
      {"a saved address held elsewhere", holdAt("AddrSave.QF", "BRIGHT       3B")},
      {"the description's append refused",
       [this](ServeChild&) {
         // Refuses the reinstated description's post by throwing from the hook. The hook is
         // removed after the run, so it does not reach the next round.
         dm->CaseDescs_->BeforePost = [](TDataSet*) { throw EDatabaseError("The description file refuses it"); };
       }},
  };
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    ServeChild other;
    outcome.prepare(other);
    pickAndPress({2});
    std::vector<MessageBoxRequest> shown;
    MessageBoxPresenter previous;
    // The Proceed question is matched first because it is a confirmation that may also offer No.
    // Every other prompt is turned down, so no retry succeeds.
    previous = qn::ui::setMessageBoxPresenter([&shown](const MessageBoxRequest& box) {
      shown.push_back(box);
      if (box.kind == mtConfirmation && box.text.find("Proceed?") != AnsiString::npos) return mrYes;
      // Asked to try again: no.
      if (box.buttons.Contains(mbCancel)) return mrCancel;
      if (box.buttons.Contains(mbNo)) return mrNo;
      return mrOk;
    });
    run();
    // The previous presenter is restored before any assertion that could return early.
    qn::ui::setMessageBoxPresenter(previous);
    dm->CaseDescs_->BeforePost = nullptr;
    // Only the last two boxes are checked, because the boxes before them differ by outcome.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back().text, "No cases were undeleted.");
    EXPECT_EQ(shown[shown.size() - 2].text, "Quillon was unable to undelete the case BRIGHT-3.\r\r"
                                 "Its descriptions, addresses or fee split could not be reinstated; the case stays deleted.");
    // Every file matches its seed: nothing restored and nothing removed, so the rollback was
    // complete.
    EXPECT_EQ(rows("ycase.qf;RES:YCASE", {"Client Code", "Case Suffix"}), (std::vector<std::string>{"ADAMS|      2"}));
    EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
              (std::vector<std::string>{"ADAMS|      1", "ADAMS|      2", "BRIGHT|      3", "CLARK|      1"}));
    EXPECT_EQ(rows("cdescsav.qf;RES:CASEDESC", {"ClientCode", "CaseSuffix", "Descr"}),
              (std::vector<std::string>{"ADAMS|      1|Second line", "ADAMS|      2|Twin line", "BRIGHT|      3|Lease line"}));
    EXPECT_EQ(rows("addrsave.qf;RES:CASEADDR", {"Client Code", "Name1"}),
              (std::vector<std::string>{"ADAMS|Adams billing", "ADAMS|Twin billing", "BRIGHT|Bright billing"}));
    EXPECT_TRUE(rows("cdesc.qf;RES:CASEDESC", {"ClientCode"}).empty());
    EXPECT_TRUE(rows("caseaddr.qf;RES:CASEADDR", {"Client Code"}).empty());
    EXPECT_EQ(audit.Count(), 0);
  }
}

// A receptor comes back with its share of its dummy's split, in its own transaction: the rows
// leave the save file as they return, another receptor's saved rows stay. BRIGHT 3 is the
// receptor (ADAMS 1's saved row is another receptor's left over, ADAMS 1 itself no receptor).
class UndeleteReceptorTest : public UndeleteCasesTest {
 protected:
  // One fee split row for dummy DUM-1, giving the receptor the same fee and cost percentage.
  static std::string row(const std::string& receptor, int suffix, const char* fee) {
    return "DummyClient = DUM\nDummyCase = \"" + suffixText(1) + "\"\nReceptorClient = " + receptor +
           "\nReceptorCase = \"" + suffixText(suffix) + "\"\nFeePerCent = " + fee + "\nCostPerCent = " + fee + "\n\n";
  }
  // Adds Case Status 2 = R after the first "Lease" description line, which is BRIGHT 3's, marking
  // it as the receptor. The live split gives LIVE 1 40 %. The saved split holds BRIGHT 3 at 60 %
  // and ADAMS 1 at 25 %, so bringing back BRIGHT's row makes 40 + 60 = 100.
  std::map<std::string, std::string> seeds() override {
    auto s = UndeleteCasesTest::seeds();
    const std::string receptor = "Description Line 1 = Lease\n";
    s["CaseSave.QF"].replace(s["CaseSave.QF"].find(receptor), receptor.size(), receptor + "Case Status 2 = R\n");
    s["FSplit.qf"] = row("LIVE", 1, "40");
    s["FSplitSav.QF"] = row("BRIGHT", 3, "60") + row("ADAMS", 1, "25");
    return s;
  }
  // The split fields compared after each run.
  const std::vector<std::string> splitFields = {"DummyClient", "ReceptorClient", "ReceptorCase", "FeePerCent"};
};

// BRIGHT 3's row moves from the save file into the live split. ADAMS 1's row, which belongs to no
// receptor being undeleted, stays saved.
TEST_F(UndeleteReceptorTest, ComesBackWithItsFeeSplitRows) {
  pickAndPress({2});
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "1 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
  boxes.expect(mtInformation, "1 case has been undeleted.");
  run();
  EXPECT_EQ(rows("fsplit.qf;RES:FEESPLIT", splitFields),
            (std::vector<std::string>{"DUM|BRIGHT|      3|60", "DUM|LIVE|      1|40"}));
  EXPECT_EQ(rows("fsplitsav.qf;RES:FEESPLIT", splitFields), (std::vector<std::string>{"DUM|ADAMS|      1|25"}));
}

// While BRIGHT 3 was deleted, DUM-1's split was given whole to others (LIVE 40, OTHER 60): its
// saved 60 % back would make it 160 %, which no reallocation takes. The undelete asks; Yes brings
// the matter back without that row, No leaves everything as it was.
TEST_F(UndeleteReceptorTest, ARowThatNoLongerFitsItsDummysSplitIsAskedAboutNotRestoredOverIt) {
  {
    // Appends OTHER 1 at 60 % to the live split, bringing DUM-1 to 40 + 60 = 100 without BRIGHT 3.
    // Its saved 60 back would make 160. The block closes the table before the run.
    TdcTbTable splits(nullptr);
    splits.SetDatabaseName("QNWIN");
    splits.SetTableName(dataDir + "\\fsplit.qf;RES:FEESPLIT");
    splits.Open();
    splits.Append();
    splits.FieldByName("DummyClient")->SetAsString("DUM");
    splits.FieldByName("DummyCase")->SetAsString(suffixText(1));
    splits.FieldByName("ReceptorClient")->SetAsString("OTHER");
    splits.FieldByName("ReceptorCase")->SetAsString(suffixText(1));
    splits.FieldByName("FeePerCent")->SetAsFloat(60);
    splits.FieldByName("CostPerCent")->SetAsFloat(60);
    splits.Post();
  }
  const AnsiString question =
      "BRIGHT-3 had 60.0000 % of the fees and 60.0000 % of the costs in the fee split of DUM-1, but the fee split of "
      "DUM-1 totals 100.0000 % of fees and 100.0000 % of costs without it now: with that share back, it would total "
      "160.0000 % of fees and 160.0000 % of costs, not 100 %.\r\rUndelete BRIGHT-3 without its share of DUM-1's fee "
      "split? No leaves BRIGHT-3 deleted.";
  // The live split is the same after either answer.
  const std::vector<std::string> split = {"DUM|LIVE|      1|40", "DUM|OTHER|      1|60"};
  // No runs first and changes nothing, so the Yes round starts from the same files.
  for (const TModalResult answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer == mrYes ? "yes" : "no");
    pickAndPress({2});
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, "1 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
    boxes.expect(mtConfirmation, question, answer);
    boxes.expect(mtInformation, answer == mrYes ? "1 case has been undeleted." : "No cases were undeleted.");
    run();
    EXPECT_EQ(rows("fsplit.qf;RES:FEESPLIT", splitFields), split);
    const bool back = answer == mrYes;
    EXPECT_EQ(rows("ycase.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
              back ? (std::vector<std::string>{"ADAMS|      2", "BRIGHT|      3"})
                   : (std::vector<std::string>{"ADAMS|      2"}));
    // With Yes, the matter returns and its saved row leaves the save file without being added to
    // the live split. With No, the row stays saved.
    EXPECT_EQ(rows("fsplitsav.qf;RES:FEESPLIT", splitFields),
              back ? (std::vector<std::string>{"DUM|ADAMS|      1|25"})
                   : (std::vector<std::string>{"DUM|ADAMS|      1|25", "DUM|BRIGHT|      3|60"}));
  }
}

// A split save file in pieces (random bytes, as a disk fault leaves it) stands in the way of no
// matter that is no receptor, undeleted or removed for good; a receptor's undelete and removal
// name the file and what to do, and leave the matter deleted.
TEST_F(UndeleteReceptorTest, ADamagedSplitSaveFileBlocksOnlyReceptorsAndIsNamed) {
  // 8192 bytes from a generator with a fixed seed, so every run writes the same noise over the
  // saved split file.
  std::string noise(8192, '\0');
  unsigned state = 12345;
  for (char& c : noise) c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
  qn::testing::writeFileText(dataDir + "/FSplitSav.QF", noise);
  // The start of every message that names the damaged file.
  const AnsiString named = "The file " + dataDir + "/FSplitSav.QF cannot be opened: ";

  // ADAMS 1 is no receptor, so the damaged split file does not stop its undelete.
  pickAndPress({0});
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, "1 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
    boxes.expect(mtInformation, "1 case has been undeleted.");
    run();
  }
  EXPECT_EQ(rows("ycase.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      1", "ADAMS|      2"}));

  pickAndPress({1});  // BRIGHT 3, the second line now
  std::vector<AnsiString> shown;
  // Records each text and answers Yes to every confirmation.
  const MessageBoxPresenter previous = qn::ui::setMessageBoxPresenter([&shown](const MessageBoxRequest& box) {
    shown.push_back(box.text);
    return box.kind == mtConfirmation ? mrYes : mrOk;
  });
  run();
  // Three boxes: the Proceed question, the failure naming the file and the backup to restore from,
  // and the summary.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].rfind("Quillon was unable to undelete the case BRIGHT-3.\r\r" + named, 0), 0u) << shown[1];
  EXPECT_EQ(shown[2], "No cases were undeleted.");
  EXPECT_NE(shown[1].find("Restore it from the office's backup"), AnsiString::npos) << shown[1];
  // BRIGHT 3 stays saved. ADAMS 1 has left the save file through the first run.
  EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      2", "BRIGHT|      3", "CLARK|      1"}));

  shown.clear();
  // Removing a matter for good: CLARK 1, no receptor, goes without a box. BRIGHT 3 is refused with
  // one box naming the file and stays in the save file.
  EXPECT_TRUE(dm->RemoveSavedMatter("CLARK", "1"));
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(dm->RemoveSavedMatter("BRIGHT", "3"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind(named, 0), 0u) << shown[0];
  // Restored only after the removal checks, so that their boxes are recorded too.
  qn::ui::setMessageBoxPresenter(previous);
  EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      2", "BRIGHT|      3"}));
}

// With the audit trail off, the matter still comes back (four saved matters down to three), but no
// audit lines are written.
TEST_F(UndeleteCasesTest, WithTheAuditTrailOffNothingIsAudited) {
  AuditTrailOn = false;
  pickAndPress({2});
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "1 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
  boxes.expect(mtInformation, "1 case has been undeleted.");
  run();
  EXPECT_EQ(audit.Count(), 0);
  EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code"}).size(), 3u);
}

// No to the Proceed question leaves all four saved matters in place, and the screen is still
// cleared twice.
TEST_F(UndeleteCasesTest, NoToTheQuestionChangesNothingAndStillClears) {
  pickAndPress({0, 1, 2});
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, Question, mrNo);
  run();
  EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code"}).size(), 4u);
  EXPECT_EQ(events, (std::vector<std::string>{"clear", "clear"}));
}

// The run in a process of its own, killed once the second matter's case record is posted.
TEST_F(UndeleteCasesTest, AProcessKilledInsideTheSecondMatterLeavesItWhollySaved) {
  // The child process re-executes this test binary, running only the disabled child test. The data
  // folder is passed through the environment, and the child's output goes to /dev/null. _exit(127)
  // is reached only if exec fails.
  const pid_t child = ::fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::setenv("QN_UNDELETE_CHILD_DATA", dataDir.c_str(), 1);
    ::execl("/proc/self/exe", "dialogs-tests", "--gtest_also_run_disabled_tests",
            "--gtest_filter=UndeleteCasesChild.DISABLED_KillsItselfInsideTheSecondMatter", nullptr);
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child must have died by SIGKILL. Any other end means it never reached the second matter's
  // post.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  // ADAMS 1, finished before the kill, is fully restored. BRIGHT 3's case, description and address
  // all remain saved, with no part of it moved back. ADAMS 2 was never picked.
  EXPECT_EQ(rows("ycase.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      1", "ADAMS|      2"}));
  EXPECT_EQ(rows("casesave.qf;RES:YCASE", {"Client Code", "Case Suffix"}),
            (std::vector<std::string>{"ADAMS|      2", "BRIGHT|      3", "CLARK|      1"}));
  EXPECT_EQ(rows("cdescsav.qf;RES:CASEDESC", {"ClientCode", "CaseSuffix"}),
            (std::vector<std::string>{"ADAMS|      2", "BRIGHT|      3"}));
  EXPECT_EQ(rows("addrsave.qf;RES:CASEADDR", {"Client Code"}), (std::vector<std::string>{"ADAMS", "BRIGHT"}));
}

// Reads the parent's data folder from the environment before the base SetUp runs. The assertion
// stops this fixture when it is started without that variable.
class UndeleteCasesChild : public UndeleteCasesTest {
 protected:
  void SetUp() override {
    const char* data = std::getenv("QN_UNDELETE_CHILD_DATA");
    ASSERT_NE(data, nullptr);
    seededFolder = data;
    UndeleteCasesTest::SetUp();
  }
  std::string seededFolder;
};

// Disabled, so it runs only when the parent starts it by filter.
TEST_F(UndeleteCasesChild, DISABLED_KillsItselfInsideTheSecondMatter) {
  // The main alias, the DataDir global and the fixture's dataDir all point at the parent's folder,
  // so the child works on the parent's files.
  core_test::writeMachineString(MainAliasKey, "PhysicalName", seededFolder);
  DataDir = seededFolder;
  dataDir = seededFolder;
  // The first matter (ADAMS 1) and the third line (BRIGHT 3): BRIGHT is the second matter run.
  pickAndPress({0, 2});
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "2 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
  // Counts posts of case records. The second one is BRIGHT 3's, and the process kills itself right
  // after it, with no chance to clean up.
  int posts = 0;
  dm->Case1_->AfterPost = [&posts](TDataSet*) {
    if (++posts == 2) ::raise(SIGKILL);
  };
  run();
  // Reached only if the second post never came.
  FAIL() << "the second matter's post did not come";
}

}  // namespace
}  // namespace dialogs_test
