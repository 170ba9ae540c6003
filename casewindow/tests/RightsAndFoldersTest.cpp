// The user's rights, the case manager's folder and the registered messages of the show handler.
#include <filesystem>
#include <fstream>

#include "casewindow/tests/DemoStartFixture.h"
#include "casewindow/tests/SiblingLog.h"
#include "core/AddCodeMessages.h"
#include "core/Constants.h"
#include "core/Globals.h"
#include "framework/ui/controls/StatusBar.h"
#include "platform/os/RegisteredMessages.h"

namespace casewindow_test {
namespace {

using RightsTest = DemoStartFixture;
using CaseManagerFolderTest = DemoStartFixture;
using RegisteredMessagesTest = DemoStartFixture;

TEST_F(RightsTest, TheUsersRightsFillTheThreeArrays) {
  // Report 1 refused: the first report number lacks its lowest bit.
  const long long eighteenBits = (1LL << 18) - 1;
  // ArgRep1 gets 262142, which is all eighteen low bits except the lowest one.
  setHost("ArgRep1", std::to_string(eighteenBits - 1));
  // The total here is 1975 + 262142 + 262143 = 526260. A total of "1", as set in
  // TamperedRightsTest, ends the start-up instead.
  setHost("ArgRepX", std::to_string(1975 + eighteenBits - 1 + eighteenBits));
  startWith({"250101"});
  show();
  int refused = 0;
  // The 26 report rights are indexed from 1. Exactly one of them must be "N", matching the single
  // bit left clear.
  for (int i = 1; i <= 26; ++i) {
    EXPECT_EQ(ActiveReportRights[i], ReportRights[i]) << i;
    refused += ActiveReportRights[i] == "N";
  }
  EXPECT_EQ(refused, 1);
  // The active arrays must mirror the base arrays: 99 file rights and 26 function rights, both
  // indexed from 1.
  for (int i = 1; i <= 99; ++i) EXPECT_EQ(ActiveFileRights[i], FileRights[i]) << i;
  for (int i = 1; i <= 26; ++i) EXPECT_EQ(ActiveFunctionRights[i], FunctionRights[i]) << i;
  EXPECT_EQ(ActiveFileRights[1], "Y");
}

// Each case pairs the host key of a rights total with the number that the error box shows in
// parentheses.
struct TamperCase {
  const char* total;
  const char* source;
};

class TamperedRightsTest : public DemoStartFixture, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(TamperedRightsTest, EndsTheStartUpWithItsSourceAndDoesNothingFurther) {
  setHost(GetParam().total, "1");
  // A stay-alive interval is stored, so a StayAliveMinutes of 0 afterwards shows that the start-up
  // stopped before reading it.
  setHost("StayAliveInterval", "2");
  startWith({"250101"});
  boxes->expect(mtError, "This user's security data are not valid.\r\rThe entries in the registry appear to be damaged. (" +
                             AnsiString(GetParam().source) + ")" + CallSupportText);
  show();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(FormShown);
  // The status bar is still laid out after the refusal, but its third panel is left empty.
  EXPECT_EQ(caseF->StatusBar1->Panels()->Items(2)->Text(), "") << "laid out after a refusal";
  EXPECT_EQ(SessionAuditList, nullptr);
  EXPECT_EQ(StayAliveMinutes, 0);
}

INSTANTIATE_TEST_SUITE_P(Totals, TamperedRightsTest,
                         ::testing::Values(TamperCase{"ArgRepX", "14"}, TamperCase{"ArgFileX", "12"},
                                           TamperCase{"ArgFuncX", "13"}));

// The new folder holds no templates: the case manager is started to set them up.
TEST_F(CaseManagerFolderTest, AMissingFolderIsCreatedInACaseStart) {
  // The sibling log records each start of the case manager.
  SiblingLog log(demo + "/siblings.jsonl");
  std::filesystem::remove_all(dataDir() + "/cmdata");
  startWith({"250101"});
  show();
  EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "/cmdata"));
  // The folder is recorded with a backslash joined onto the data folder.
  EXPECT_EQ(CaseManagerDir, AnsiString(dataDir()) + "\\cmdata");
  // Exactly one start of the case manager is expected.
  EXPECT_TRUE(log.waitFor("start", 1));
}

TEST_F(CaseManagerFolderTest, ACalendarStartCreatesNoFolder) {
  std::filesystem::remove_all(dataDir() + "/cmdata");
  // A start argument ending in "d" opens the calendar. It shows the window but leaves the folder
  // uncreated.
  startWith({"250101d"});
  show();
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/cmdata"));
  EXPECT_TRUE(FormShown);
}

// The case manager is started to set its folder up; the link it cannot write is not reported
// twice.
TEST_F(CaseManagerFolderTest, AFolderThatCannotBeMadeIsReportedAndTheStartUpGoesOn) {
  SiblingLog log(demo + "/siblings.jsonl");
  std::filesystem::remove_all(dataDir() + "/cmdata");
  // A plain file takes the folder's path, so creating the folder fails.
  std::ofstream(dataDir() + "/cmdata") << "a file where the folder belongs";
  startWith({"250101"});
  boxes->expect(mtError,
                "Unable to locate or create a data folder needed for the email feature.  This feature will not be "
                "available until this problem is addressed.  Otherwise, this program should function normally.\r\r" +
                    ContactSupportText);
  show();
  // After the error box the window is still shown, the start-up carries on, and the case manager
  // is still started once.
  EXPECT_TRUE(FormShown);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(log.waitFor("start", 1));
}

TEST_F(RegisteredMessagesTest, TheTenMessagesAreRegisteredInOrderAndShared) {
  startWith({"250101"});
  create();
  // The ten message numbers are read from the window after create(), in the order in which they
  // are registered.
  const unsigned numbers[] = {caseF->QN_Msg_JustCalledFromClient,     caseF->QN_Msg_JustCalledFromCase,
                              caseF->QN_Msg_JustCalledFromAccountStatus, caseF->QN_Msg_AddToHistoryList,
                              caseF->QN_Msg_HistChangeCase,           caseF->QN_Message_Status,
                              caseF->QN_Message_AddNarrCode_Complete, caseF->QN_Message_AddDept_Complete,
                              caseF->QN_Message_AddCaseType_Complete, caseF->QN_Message_AddStmtMsg_Complete};
  const char* names[] = {"QN_Msg_JustCalledFromClient",     "QN_Msg_JustCalledFromCase",
                         "QN_Msg_JustCalledFromAccountStatus", "QN_Msg_AddToHistoryList",
                         "QN_Msg_HistChangeCase",           "QN_Message_Status",
                         "QN_Message_AddNarrCode_Complete", "QN_Message_AddDept_Complete",
                         "QN_Message_AddCaseType_Complete", "QN_Message_AddStmtMsg_Complete"};
  for (int i = 0; i < 10; ++i) {
    // Each number must map back to its name. Within a fresh runtime folder each number must also
    // exceed the one before it.
    EXPECT_EQ(qn::os::registeredMessageName(numbers[i]), names[i]);
    if (i > 0) {
      EXPECT_GT(numbers[i], numbers[i - 1]) << "registered in order in a fresh runtime folder";
    }
  }

  // A second program registering the same names gets the same numbers.
  const std::string record = qn::testing::makeScratchDir("messages") + "/record";
  // A child program registers the same names and writes "name number" pairs to the record file.
  // The paths are single-quoted for the shell.
  std::string command = "'" + testProgramFolder() + "/qn-os-process-child' register '" + record + "'";
  for (const char* name : names) command += std::string(" ") + name;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(record);
  // The pairs are read back in order and must carry the numbers this process got.
  for (int i = 0; i < 10; ++i) {
    std::string name;
    unsigned number = 0;
    in >> name >> number;
    EXPECT_EQ(name, names[i]);
    EXPECT_EQ(number, numbers[i]) << names[i];
  }
}

TEST_F(RegisteredMessagesTest, TheSevenAddCodeMessagesFollowWhenTheWindowIsShown) {
  startWith({"250101"});
  create();
  // The add-code messages are still 0 after create() and are registered only by show().
  EXPECT_EQ(QN_Message_AddNarrCode, 0u);
  show();
  const unsigned lastOfTheTen = caseF->QN_Message_AddStmtMsg_Complete;
  const std::uint16_t addCode[] = {QN_Message_AddNarrCode,  QN_Message_AddDept,       QN_Message_AddCaseType,
                                   QN_Message_AddStmtmsg,   QN_Message_AddGroupcode,  QN_Message_AddOfficecode,
                                   QN_Message_AddClientType};
  // The comparison starts from the last of the ten, so the first add-code number must exceed it
  // and each later one must exceed the one before.
  unsigned previous = lastOfTheTen;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(qn::os::registeredMessageName(addCode[i]), AddCodeMessageNames[i]);
    EXPECT_GT(addCode[i], previous) << AddCodeMessageNames[i];
    previous = addCode[i];
  }
}

}  // namespace
}  // namespace casewindow_test
