// The packed case codes' texts, the global replace's change of one field value, and the replace
// run over matters on real files: one transaction, whatever stops it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/tests/MachineRegistry.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/CaseCodeTexts.h"
#include "dialogs/CaseGridF.h"
#include "dialogs/CaseReplace.h"
#include "dialogs/FindDlgF.h"
#include "dialogs/tests/CaseFolderFixture.h"
#include "framework/base/Clock.h"
#include "framework/base/Exception.h"
#include "framework/db/Field.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/RecordManagerApi.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "recordmgr/BtrieveEngine.h"

namespace dialogs_test {
namespace {

using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

// Each packed digit reads as a set of flags. "3" gives "DC IC", which is the texts of "2" and "1"
// together, and "7" gives "All". An empty code reads as "None", like "0".
TEST(CaseCodeTexts, SalesTaxDigitsAndEmpty) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"0", "None"}, {"1", "IC"}, {"2", "DC"},   {"3", "DC IC"}, {"4", "F"},
      {"5", "F IC"}, {"6", "F DC"}, {"7", "All"}, {"", "None"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(SalesTaxText(code), text) << code;
}

// Codes "8" to "F" turn the finance charge on, and otherwise read like the code eight below them:
// "B" gives on with "A E", the same text as "3". "N" and "Y" give only the switch, with no billing
// text.
TEST(CaseCodeTexts, FinanceChargeSwitchAndElectronicBillingCode) {
  struct Case {
    const char* code;
    bool on;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"0", false, ""},     {"1", false, "E"},     {"2", false, "A"},   {"3", false, "A E"}, {"4", false, "T"},
      {"5", false, "T E"},  {"6", false, "T A"},   {"7", false, "T A E"}, {"8", true, ""},   {"9", true, "E"},
      {"A", true, "A"},     {"B", true, "A E"},    {"C", true, "T"},    {"D", true, "T E"},  {"E", true, "T A"},
      {"F", true, "T A E"}, {"N", false, ""},      {"Y", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FinanceChargeOn(c.code), c.on) << c.code;
    EXPECT_EQ(ElectronicBillingText(c.code), c.text) << c.code;
  }
}

// Unlike the two tables above, an empty retainer code gives an empty text, not "None".
TEST(CaseCodeTexts, RetainerTransferSets) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"A", "ST"}, {"K", "DC FC ST"}, {"@", "F DC IC"}, {"%", "All"}, {"Z", "F DC FC"}, {"P", "F"}, {"!", "F DC FC ST"}, {"", ""}};
  for (const auto& [code, text] : cases) EXPECT_EQ(RetainerTransferText(code), text) << code;
}

// Each case gives the field's current text and what the replace should store, or nullopt where
// that record is left alone.
TEST(CaseReplaceValue, TransformsChangeOnlyTheRecordsTheyMatch) {
  // The finance switch orders replace "N"/"Y" but also act on the packed codes. With financeOn,
  // "3" becomes "B" and "0" becomes "8"; an already-on "8", "F" or "Y" is not touched. financeOff
  // does the reverse, so "Y" becomes "0".
  const CaseReplaceOrder financeOn{11, 1, "N", "Y"}, financeOff{11, 1, "Y", "N"};
  // activityToTask keeps the finance half as it is: "A" becomes "C" just as "2" becomes "4".
  // Neither the switch letters nor any other digit match.
  const CaseReplaceOrder activityToTask{11, 100, "2", "4"}, salesTax{26, 99, "3", "7"};
  // The ordinary order compares trimmed text, so " AB " matches and "ABC" does not. It writes the
  // new value padded to four characters, "CD  ".
  const CaseReplaceOrder ordinary{22, 4, "AB", "CD"};
  struct Case {
    const CaseReplaceOrder* order;
    const char* current;
    std::optional<AnsiString> expected;
  };
  const std::vector<Case> cases = {
      {&financeOn, "3", "B"},       {&financeOn, "N", "8"},        {&financeOn, "Y", std::nullopt},
      {&financeOn, "8", std::nullopt}, {&financeOn, "F", std::nullopt}, {&financeOn, "0", "8"},
      {&financeOff, "B", "3"},      {&financeOff, "Y", "0"},       {&financeOff, "F", "7"},
      {&financeOff, "N", std::nullopt}, {&financeOff, "3", std::nullopt},
      {&activityToTask, "2", "4"},  {&activityToTask, "A", "C"},   {&activityToTask, "Y", std::nullopt},
      {&activityToTask, "N", std::nullopt}, {&activityToTask, "3", std::nullopt}, {&activityToTask, "B", std::nullopt},
      {&salesTax, "3", "7"},        {&salesTax, "2", std::nullopt}, {&salesTax, "", std::nullopt},
      {&ordinary, "AB", "CD  "},    {&ordinary, " AB ", "CD  "},   {&ordinary, "ABC", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplacedValue(*c.order, c.current), c.expected) << c.current;
}

// Matters on real files, replaced through a table on the case file.
class CaseReplaceRun : public CaseFolderFixture {
 protected:
  // Writes one seed line per matter, coded from i % 7. The five default matters are therefore C1
  // to C5, while the thousand matters of the crash runs share seven codes.
  std::map<std::string, std::string> seeds() override {
    std::string cases;
    for (int i = 1; i <= matterCount(); ++i) cases += caseSeed("C" + std::to_string(i % 7), i, extraOf(i)) + "\n";
    return {{"YCase.qf", cases}};
  }
  virtual int matterCount() { return 5; }
  // The extras cycle by (i - 1) % 5. For the five default matters, Resp Atty 1 reads AB, XY, AB,
  // AB, AB; Retainer Min $ reads 0, 100, unset, 0, 7; and Threshhold reads 250, 2500, 25, unset,
  // unset.
  virtual std::string extraOf(int i) {
    static const char* const extras[] = {
        "Resp Atty 1 = AB\nRetainer Min $ = 0\nThreshhold = 250\n", "Resp Atty 1 = XY\nRetainer Min $ = 100\nThreshhold = 2500\n",
        "Resp Atty 1 = AB\nThreshhold = 25\n", "Resp Atty 1 = AB\nRetainer Min $ = 0\n", "Resp Atty 1 = AB\nRetainer Min $ = 7\n"};
    return extras[(i - 1) % 5];
  }
  // The table is opened on index "1". The bookmark tests below rely on First() landing on C1 and
  // Next() stepping through the seed order.
  void SetUp() override {
    CaseFolderFixture::SetUp();
    cases = std::make_unique<TdcTbTable>(nullptr);
    cases->SetDatabaseName("QNWIN");
    cases->SetTableName(dataDir + "\\ycase.qf;RES:YCASE");
    cases->SetIndexName("1");
    cases->Open();
  }
  void TearDown() override {
    cases.reset();
    CaseFolderFixture::TearDown();
  }
  std::vector<std::string> field(const std::string& name) { return rows("ycase.qf;RES:YCASE", {name}); }
  // Runs the record manager's own dump of the case file through a pipe and returns all its output,
  // so a test can compare the whole file before and after. A nonzero exit of the dump fails the
  // test.
  std::string dump() {
    const std::string command = "'" + qn::recmgr::testing::programFolder() + "/qnrecmgr' dump '" + dataDir + "/YCase.qf'";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0);
    return out;
  }
  std::unique_ptr<TdcTbTable> cases;
};

// Four of the five matters hold AB; the XY matter is the only one left as it was.
TEST_F(CaseReplaceRun, OrdinaryFieldIsPaddedToItsMaximumOverEveryMatter) {
  EXPECT_EQ(ReplaceInCases(cases.get(), dm2->QNDatabase, {22, 4, "AB", "CD"}, {}).Changed, 4);
  EXPECT_EQ(field("Resp Atty 1"), (std::vector<std::string>{"CD", "XY", "CD", "CD", "CD"}));
}

// Matters 1 and 4 store "0" and matter 3 has no Retainer Min $ at all, so a search for "0" changes
// three of them. Matter 5's "7" stays.
TEST_F(CaseReplaceRun, RetainerMinimumZeroMatchesEmptyAndZero) {
  EXPECT_EQ(ReplaceInCases(cases.get(), dm2->QNDatabase, {36, 7, "0", "500"}, {}).Changed, 2 + 1);
  EXPECT_EQ(field("Retainer Min $"), (std::vector<std::string>{"500", "100", "500", "500", "7"}));
}

// Only matter 1's "250" matches: "2500" and "25" share digits but not the whole text. The two
// unset thresholds read back as "0".
TEST_F(CaseReplaceRun, ThresholdComparesTheWholeText) {
  EXPECT_EQ(ReplaceInCases(cases.get(), dm2->QNDatabase, {19, 5, "250", "300"}, {}).Changed, 1);
  EXPECT_EQ(field("Threshhold"), (std::vector<std::string>{"300", "2500", "25", "0", "0"}));
}

// The bookmarks pick the third matter and then the first. Only those two change, though the fourth
// and fifth hold AB too.
TEST_F(CaseReplaceRun, SelectedRowsOnlyChangeInTheirOrder) {
  std::vector<TBookmarkStr> rows;
  cases->First();
  cases->Next();
  cases->Next();
  rows.push_back(cases->Bookmark());
  cases->First();
  rows.push_back(cases->Bookmark());
  EXPECT_EQ(ReplaceInCases(cases.get(), dm2->QNDatabase, {22, 4, "AB", "Q"}, rows).Changed, 2);
  EXPECT_EQ(field("Resp Atty 1"), (std::vector<std::string>{"Q", "XY", "Q", "AB", "AB"}));
}

// The second of two chosen matters is deleted at another workstation before the replace: its
// neighbour, which holds the value too but was not chosen, is left alone, and the run counts it.
TEST_F(CaseReplaceRun, AChosenMatterDeletedElsewhereLeavesItsNeighbourAlone) {
  // Bookmarks for C1, which holds AB, and C2, which holds XY, taken before C2 is deleted.
  std::vector<TBookmarkStr> rows;
  cases->First();
  rows.push_back(cases->Bookmark());
  cases->Next();
  rows.push_back(cases->Bookmark());
  ASSERT_NO_FATAL_FAILURE(deleteMatterElsewhere("C2", 2));
  // C2 is counted as gone and does not fail the run. C3 holds AB but was never chosen, so it keeps
  // it, and the deleted matter drops out of the listing.
  const CaseReplaceCount count = ReplaceInCases(cases.get(), dm2->QNDatabase, {22, 4, "AB", "Q"}, rows);
  EXPECT_EQ(count.Changed, 1);
  EXPECT_EQ(count.Gone, 1);
  EXPECT_EQ(field("Resp Atty 1"), (std::vector<std::string>{"Q", "AB", "AB", "AB"}));
}

// Another process holds records of the case file through the record manager's own commands while
// this run locks its way through the matters. Answering No to the retry must abort the whole
// replace.
TEST_F(CaseReplaceRun, ALockRefusedOnTheFourthLeavesEveryMatterAsItWas) {
  // This dump is taken before the other process opens the file; after the abort the file must
  // match it exactly.
  const std::string before = dump();
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir + "/YCase.qf"), 0);
  ASSERT_EQ(other.status("read 0 12 0"), 0);
  ASSERT_EQ(other.status("read 0 6 0"), 0);
  ASSERT_EQ(other.status("read 0 6 0"), 0);
  ASSERT_EQ(other.status("read 0 206 0"), 0);
  qn::ManualClock clock;
  // The clock is a local, so it is unset again before the test goes on and before it goes out of
  // scope.
  qn::setClock(&clock);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "A record lock was encountered.  Retry?", mrNo);
  EXPECT_THROW(ReplaceInCases(cases.get(), dm2->QNDatabase, {22, 4, "AB", "CD"}, {}), EAbort);
  qn::setClock(nullptr);
  // After the EAbort the table must be back in browse, with no transaction left open on the
  // database.
  EXPECT_EQ(cases->State(), dsBrowse);
  EXPECT_EQ(dump(), before);
  EXPECT_FALSE(dm2->QNDatabase->InTransaction());
}

// A thousand matters, for the runs a killed process must leave as they were.
class CaseReplaceCrash : public CaseReplaceRun {
 protected:
  // A thousand matters, all with the same billing format, so each kill point falls inside one long
  // run of posts.
  int matterCount() override { return 1000; }
  std::string extraOf(int) override { return "Alt Billing Format = OLD\n"; }
  // The test program again, running only the child below on this folder; it kills itself after
  // that many posts (0: it runs to the end).
  int runChild(int killAfter) {
    // The child execs the test binary afresh rather than running on in the fork, so it starts with
    // none of the parent's state. Its stdout is discarded, the folder and kill point travel in the
    // environment, and it exits with 127 if the exec fails.
    const pid_t child = ::fork();
    if (child == 0) {
      std::freopen("/dev/null", "w", stdout);
      ::setenv("QN_REPLACE_CHILD_DATA", dataDir.c_str(), 1);
      ::setenv("QN_REPLACE_KILL_AFTER", std::to_string(killAfter).c_str(), 1);
      ::execl("/proc/self/exe", "dialogs-tests", "--gtest_also_run_disabled_tests",
              "--gtest_filter=CaseReplaceChild.DISABLED_ReplacesOnTheFolderItIsGiven", nullptr);
      ::_exit(127);
    }
    // The raw wait status is returned so the caller can tell a kill by signal from a normal exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }
};

TEST_F(CaseReplaceCrash, KilledAnywhereBeforeTheCommitLeavesEveryMatterUnchanged) {
  cases->Close();
  // A single reference dump; every killed run must leave the file exactly like it.
  const std::string before = dump();
  // Kills after the first, the five hundredth and the last of the thousand posts. Even after every
  // post, a kill before the commit must leave nothing changed.
  for (int killAfter : {1, 500, 1000}) {
    const int status = runChild(killAfter);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << killAfter << ": " << status;
    EXPECT_EQ(dump(), before) << "killed after post " << killAfter;
  }
  // With 0 the child's counter never meets the kill point, because it is incremented before the
  // compare and so starts at 1. The run therefore ends normally and commits.
  const int status = runChild(0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Read back after the commit, every one of the thousand matters must hold NEW.
  const std::vector<std::string> formats = field("Alt Billing Format");
  ASSERT_EQ(formats.size(), 1000u);
  EXPECT_EQ(std::count(formats.begin(), formats.end(), "NEW"), 1000);
}

// Run only by the test above, as a process of its own: the case grid's replace of every matter's
// billing format, as the user confirmed it in the find-and-replace dialog.
TEST(CaseReplaceChild, DISABLED_ReplacesOnTheFolderItIsGiven) {
  // Both variables are set by runChild; without the folder the child stops at once.
  const char* data = std::getenv("QN_REPLACE_CHILD_DATA");
  ASSERT_NE(data, nullptr);
  const int killAfter = std::atoi(std::getenv("QN_REPLACE_KILL_AFTER"));
  // The child builds its own application, registry entry, data folder, engine and data module,
  // since it shares nothing with the parent that started it.
  qn::ui::testing::qtApplication();
  core_test::writeMachineString(MainAliasKey, "PhysicalName", data);
  DataDir = data;
  const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
  ASSERT_TRUE(status == 0 || status == 1016) << status;
  TDM2 dm2(nullptr);
  dm2.AfterConstruction();
  // The find dialog is given the choices a user would confirm: the billing format field, OLD to
  // NEW, over every matter. The global FindDlgF points at this local dialog and is reset to
  // nullptr at the end so it never outlives it.
  TFindDlgF find(nullptr);
  FindDlgF = &find;
  find.ComboBox1->SetItemIndex(find.ComboBox1->Items()->IndexOf("Billing Format Code"));
  find.Edit1->SetText("OLD");
  find.Edit2->SetText("NEW");
  find.RadioGroup2->SetItemIndex(TFindDlgF::scopeAll);
  TCaseGridF grid(nullptr);
  grid.Show();
  int posts = 0;
  // Each post the grid's replace makes is counted. The process kills itself the moment the count
  // reaches the kill point, with no chance to commit or roll back.
  grid.Case1_->AfterPost = [&](TDataSet*) {
    if (++posts == killAfter) ::raise(SIGKILL);
  };
  ScriptedMessageBoxes boxes;
  // The run that is not killed must end by reporting all 1000 changes in one information box.
  boxes.expect(mtInformation, "1000 occurrences have been changed.");
  EXPECT_TRUE(grid.ReplaceInCases(14, 3));
  FindDlgF = nullptr;
}

}  // namespace
}  // namespace dialogs_test
