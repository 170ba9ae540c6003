// What a failure tells the user in an office's words: the engine's own failures, as the datasets,
// the record-file layer and the engine raise them, never show the engine's status or text.
#include <gtest/gtest.h>

#include <functional>

#include "core/EngineRefusals.h"
#include "core/RecordFiles.h"
#include "core/tests/DataModuleFixture.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/db/Field.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/CommitInProgress.h"
#include "recordmgr/BtrieveError.h"

namespace {

using qn::recmgr::testing::CommitInProgress;
using qn::ui::testing::ScriptedMessageBoxes;

const AnsiString HeldReason = "Another workstation is writing to the file at this moment. Please try again.";

struct Told {
  AnsiString reason;
  bool held = false;
};

Told toldOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    return {PlainFailureReason(e), HeldElsewhere(e)};
  }
  ADD_FAILURE() << "the step did not fail";
  return {};
}

class PlainFailureReasonTest : public core_test::DataModuleFixture {
 protected:
  void openCases(TdcTbTable& cases) {
    cases.SetDatabaseName("QNWIN");
    cases.SetTableName(dataDir + "\\ycase.qf;RES:YCASE");
    cases.Open();
  }
};

TEST_F(PlainFailureReasonTest, TheEnginesOwnFailuresAreToldInWordsWithoutItsStatus) {
  struct Case {
    int status;
    const char* reason;
  };
  const Case cases[] = {
      {5, "Another record with the same key is already stored."},
      {12, "The file is missing from the data folder."},
      {18, "The disk of the data folder is full."},
      {46, "This workstation is not allowed to change the file."},
      {84, "Another workstation is writing to the file at this moment. Please try again."},
      {85, "Another workstation is writing to the file at this moment. Please try again."},
      {2, "The record manager could not complete the step."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const Told told = toldOf([&] { RaiseBtrieveError(static_cast<int16_t>(c.status)); });
    EXPECT_EQ(told.reason, c.reason);
    EXPECT_EQ(told.held, c.status == 84 || c.status == 85);
  }
}

// The record-file layer names the step in our own words: that stays, the status line goes.
TEST_F(PlainFailureReasonTest, TheRecordFileLayersStepStaysAndItsStatusLineGoes) {
  const AnsiString missing = dataDir + "\\Nothing.qf;CL";
  const Told told = toldOf([&] { OpenRecordFile(41, missing, 0); });
  EXPECT_EQ(told.reason, "The file " + missing + " could not be opened.\r\rThe file is missing from the data folder.");
  EXPECT_FALSE(told.held);

  CommitInProgress commit(dataDir + "/YCase.qf");
  ASSERT_TRUE(commit.holding());
  const Told held = toldOf([&] { OpenRecordFile(41, dataDir + "\\YCase.qf;CA", 0); });
  EXPECT_EQ(held.reason, "The file " + dataDir + "\\YCase.qf;CA could not be opened.\r\r" + HeldReason);
  EXPECT_TRUE(held.held);
}

TEST_F(PlainFailureReasonTest, ADatasetsFailuresAreToldInWords) {
  {
    TdcTbTable cases(nullptr);
    openCases(cases);
    cases.Append();
    cases.FieldByName("Client Code")->SetAsString("ADAMS");
    cases.FieldByName("Case Suffix")->SetAsString("      1");
    const Told duplicate = toldOf([&] { cases.Post(); });
    cases.Cancel();
    EXPECT_EQ(duplicate.reason, "Another record with the same key is already stored.");
    EXPECT_FALSE(duplicate.held);
  }
  CommitInProgress commit(dataDir + "/YCase.qf");
  ASSERT_TRUE(commit.holding());
  TdcTbTable cases(nullptr);
  const Told held = toldOf([&] { openCases(cases); });
  EXPECT_EQ(held.reason, HeldReason);
  EXPECT_TRUE(held.held);
}

// A failure raised in our own words keeps them.
TEST_F(PlainFailureReasonTest, OurOwnWordsStayAsTheyAre) {
  EXPECT_EQ(toldOf([] { throw EDatabaseError("The header record of the calendar file is missing."); }).reason,
            "The header record of the calendar file is missing.");
  EXPECT_FALSE(toldOf([] { throw EAbort("A record lock was encountered."); }).held);
}

// A change another workstation kept from its file is a warning that nothing was lost; any other
// failure is the caller's error.
TEST_F(PlainFailureReasonTest, AWriteAnotherWorkstationHeldIsAWarningThatNothingIsLost) {
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning,
                 "The docket calendar file could not be changed: another workstation is writing to it.\r\rNothing was "
                 "changed and nothing you entered is lost. Please try again.");
    TellWriteFailure(EBtrieveEngineError(84), "docket calendar", "not this");
  }
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "The calendar file could not be written to.");
  TellWriteFailure(EBtrieveEngineError(18), "docket calendar", "The calendar file could not be written to.");
}

}  // namespace
