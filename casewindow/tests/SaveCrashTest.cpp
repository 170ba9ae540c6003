// A save is whole or absent: a program saving the dummy BRIGHT-10 in a loop (its department and
// its reserve box in turn, the receptors asked for each time) is killed at random instants. After
// each kill the dummy holds the values of its last reported save or of the one in flight, its
// reserve line and both receptors' department agree with it, and the record manager finds both
// files sound. The seed is printed; QN_SAVE_CRASH_SEED repeats a run.

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "casewindow/tests/MatterPanelsFixture.h"
#include "casewindow/tests/OtherWorkstation.h"
#include "casewindow/tests/ReportingProgram.h"
#include "casewindow/tests/children/SaveChildStates.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "testing/TestFiles.h"

namespace casewindow_test {
namespace {

constexpr int kRounds = 30;

class ASaveIsWholeOrAbsent : public MatterPanelsFixture {
 protected:
  std::unique_ptr<TdcTbTable> table(const char* file) const {
    auto t = std::make_unique<TdcTbTable>(nullptr);
    t->SetDatabaseName("QNWIN");
    t->SetTableName(DataDir + "\\" + file);
    t->SetIndexName("1");
    t->Open();
    return t;
  }
  AnsiString department(const char* client, const char* suffix) const {
    auto cases = table("YCase.qf;RES:YCASE");
    EXPECT_TRUE(cases->FindKey({Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)})}));
    return Trim(cases->FieldByName("Department Code")->AsString());
  }
  // The dummy's reserve line's flag; empty without a line.
  AnsiString reserve() const {
    auto lines = table("cdesc.qf;RES:CASEDESC");
    if (!lines->FindKey({AnsiString("BRIGHT "), AnsiString("     10"), AnsiString("99")})) return "";
    return lines->FieldByName("Descr")->AsString().substr(0, 1);
  }
  static bool holds(const save_child::DummyState& state, const AnsiString& department, const AnsiString& flag) {
    return department == state.department && (flag == (state.reserve ? "Y" : "N") || (flag.empty() && !state.reserve));
  }
};

TEST_F(ASaveIsWholeOrAbsent, WhereverTheSavingProgramIsKilled) {
  const char* given = std::getenv("QN_SAVE_CRASH_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::cout << "save crash seed " << seed << std::endl;
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> instant(0, 600);

  // The receptors start in step with the dummy.
  {
    auto cases = table("YCase.qf;RES:YCASE");
    for (const char* client : {"BRIGHT ", "DELTA  "}) {
      ASSERT_TRUE(cases->FindKey({AnsiString(client), AnsiString("      2")}));
      cases->Edit();
      cases->FieldByName("Department Code")->SetAsString("RE");
      cases->Post();
    }
  }
  const std::string errors = demo + "/save-child-errors.txt";
  int stored = 0;  // the save whose values the files hold
  int killedInFlight = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    const int delay = instant(random);
    int lastReported = stored;
    {
      ReportingProgram program("qn-casewindow-save-child", {demo, std::to_string(stored + 1)}, errors);
      // Running saves first, then a random instant.
      ASSERT_TRUE(program.waitForReportAfter(stored)) << qn::testing::readFileText(errors);
      program.readFor(delay);
      program.kill();
      lastReported = program.lastReported;
    }
    const AnsiString dummyDepartment = department("BRIGHT", "10");
    const AnsiString flag = reserve();
    const bool last = holds(save_child::StateAfter(lastReported), dummyDepartment, flag);
    const bool inFlight = holds(save_child::StateAfter(lastReported + 1), dummyDepartment, flag);
    ASSERT_TRUE(last || inFlight) << "save " << lastReported << " reported, the dummy holds " << dummyDepartment
                                  << " and reserve '" << flag << "'";
    stored = last ? lastReported : lastReported + 1;
    killedInFlight += last ? 0 : 1;
    EXPECT_EQ(department("BRIGHT", "2"), dummyDepartment);
    EXPECT_EQ(department("DELTA", "2"), dummyDepartment);
    EXPECT_TRUE(recordFileChecks(dataDir() + "/YCase.qf"));
    EXPECT_TRUE(recordFileChecks(dataDir() + "/Cdesc.qf"));
  }
  EXPECT_EQ(qn::testing::readFileText(errors), "") << "no box but the questions";
  std::cout << "saves stored " << stored << ", kills after a commit not yet reported " << killedInFlight << std::endl;
}

}  // namespace
}  // namespace casewindow_test
