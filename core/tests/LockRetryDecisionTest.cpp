// What the lock handler of the fee, bill and description tables decides for one failure.
#include <gtest/gtest.h>

#include "core/DM.h"
#include "core/tests/DataModuleFixture.h"
#include "datagrid/datasets/DcTbTable.h"
#include "recordmgr/DatabaseEngineError.h"
#include "framework/base/Clock.h"
#include "framework/db/Field.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using core_test::DataModuleFixture;
using qn::ui::testing::ScriptedMessageBoxes;

// This is the failure text the tests treat as a lock: within an open window it is retried, and
// after the window it brings the question.
const AnsiString LockText = "Btrieve Status 84 - The record or page is locked.";

class LockRetryDecision : public DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    // The manual clock is installed so window deadlines and clock.advance() are under the test's
    // control; TearDown clears it before the fixture ends.
    qn::setClock(&clock);
  }
  void TearDown() override {
    qn::setClock(nullptr);
    DataModuleFixture::TearDown();
  }
  // The action starts as daFail, so a result left unset by the handler would show. Any table can
  // be passed, since the fee handler serves the bill and description tables too.
  TDataAction decide(TDataSet* table, const AnsiString& text) {
    EDatabaseError error(text);
    TDataAction action = daFail;
    dm->Fee_EditError(table, error, action);
    return action;
  }
  // The clock starts at 100000 ms, and only advance() moves it; the second test checks it is
  // unchanged after a non-lock failure is reported.
  qn::ManualClock clock{100000};
};

// What the case file answers a second ADAMS 1: the engine's own refusal, as a dataset raises it.
ETDBEngineError duplicateKeyRefusal(const std::string& dataDir) {
  TdcTbTable cases(nullptr);
  cases.SetDatabaseName("QNWIN");
  // The case file already holds an ADAMS 1, so posting this row must raise the engine's
  // duplicate-key refusal; Cancel drops the unposted row before the refusal is returned.
  cases.SetTableName(dataDir + "\\ycase.qf;RES:YCASE");
  cases.Open();
  cases.Append();
  cases.FieldByName("Client Code")->SetAsString("ADAMS");
  cases.FieldByName("Case Suffix")->SetAsString("      1");
  try {
    cases.Post();
  } catch (const ETDBEngineError& e) {
    cases.Cancel();
    return e;
  }
  throw std::logic_error("a second ADAMS 1 was posted");
}

TEST_F(LockRetryDecision, WithinTheWindowALockIsRetriedSilently) {
  // This opens a 5000 ms window with "held" as its message; no box is scripted, so the retry must
  // come without a question.
  dm->StartLockRetry(5000, "held");
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(decide(dm->Fee_, LockText), daRetry);
}

TEST_F(LockRetryDecision, AnyOtherFailureIsReportedAtOnceEvenWithinTheWindow) {
  dm->StartLockRetry(5000, "held");
  ScriptedMessageBoxes boxes;
  // The report names the table twice, once inside the opening sentence and once at the end, and
  // uses "\r" between its parts.
  boxes.expect(mtError, "An error was encountered while attempting to modify data in\rBill_.\r\r"
                        "Btrieve Status 5 - The record has a key field containing a duplicate key value."
                        "\r\rPlease call Vantor, Inc. for assistance.\rBill_");
  EXPECT_EQ(decide(dm->Bill_, "Btrieve Status 5 - The record has a key field containing a duplicate key value."),
            daAbort);
  EXPECT_EQ(clock.milliseconds(), 100000u);
}

// The engine's own failures, in the decision and inside the handler alike, are told in words,
// never with the engine's status, key and code.
TEST_F(LockRetryDecision, TheEnginesOwnFailureIsToldInWords) {
  ETDBEngineError refusal = duplicateKeyRefusal(dataDir);
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, "An error was encountered while attempting to modify data in\rBill_.\r\r"
                          "Another record with the same key is already stored."
                          "\r\rPlease call Vantor, Inc. for assistance.\rBill_");
    TDataAction action = daFail;
    dm->Fee_EditError(dm->Bill_, refusal, action);
    EXPECT_EQ(action, daAbort);
  }
  // Given up at the question, the cancel of the bill's change itself fails.
  dm->Bill_->SetTableName(dataDir + "\\bill.qf;RES:BILLS");
  dm->Bill_->Open();
  dm->Bill_->First();
  dm->Bill_->Edit();
  // A window of 0 ms with the clock moved 1 ms past it is already over, so the lock brings the
  // "held" question. Cancel there tries to cancel the bill's edit, and BeforeCancel makes that
  // cancel throw the refusal.
  dm->StartLockRetry(0, "held");
  clock.advance(1);
  dm->Bill_->BeforeCancel = [&refusal](TDataSet*) { throw refusal; };
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "held", mrCancel);
  boxes.expect(mtError, "Another record with the same key is already stored.\rBill_");
  decide(dm->Bill_, LockText);
  // The hook is cleared and the edit cancelled, so the bill leaves edit state before the fixture
  // ends.
  dm->Bill_->BeforeCancel = nullptr;
  dm->Bill_->Cancel();
}

TEST_F(LockRetryDecision, ADeadlineMoreThanTwentySecondsAwayStartsANewWindow) {
  // The value 20001 puts the deadline 20001 ms ahead; the cast of -20001 wraps, putting it 20001
  // ms behind. Either way the handler starts a fresh 5000 ms window with its own message and
  // retries without asking.
  for (const std::uint32_t away : {20001u, static_cast<std::uint32_t>(-20001)}) {
    LockRetryDeadline = static_cast<std::uint32_t>(clock.milliseconds()) + away;
    LockRetryWindow = 0;
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(decide(dm->Fee_, LockText), daRetry) << away;
    EXPECT_EQ(LockRetryWindow, 5000u);
    EXPECT_EQ(LockRetryMessage, "A record lock was encountered.");
    EXPECT_GT(LockRetryDeadline, static_cast<std::uint32_t>(clock.milliseconds()));
  }
}

TEST_F(LockRetryDecision, AGeneralMessageNamesTheFileInItsQuestion) {
  const AnsiString general =
      "Quillon is altering this line (or associated fee or cost transactions as needed).\r\rYou may retry.";
  // For each table the general message is replaced by one naming that table's file. Answering
  // Retry moves the deadline to the clock plus the 5000 ms window.
  for (TdcTbTable* table : {dm->Bill_, dm->Fee2_}) {
    dm->StartLockRetry(0, general);
    LockRetryWindow = 5000;
    clock.advance(1);
    const AnsiString file = table == dm->Bill_ ? "BILL.QF" : "FEE.QF";
    ScriptedMessageBoxes boxes;
    boxes.expect(mtInformation,
                 "A record lock was encountered while Quillon was attempting to alter a record in " + file +
                     ".\r\rYou may retry.",
                 mrRetry);
    EXPECT_EQ(decide(table, LockText), daRetry);
    EXPECT_EQ(LockRetryDeadline, static_cast<std::uint32_t>(clock.milliseconds()) + 5000);
  }
}

TEST_F(LockRetryDecision, CancelAtTheQuestionGivesUpTheChangeOfTheTableThatMetTheLockAlone) {
  dm->Fee_->SetTableName(dataDir + "\\fee.qf;RES:FEES");
  dm->Fee_->Open();
  dm->Fee_->First();
  const AnsiString storedGroup = dm->Fee_->FieldByName("Group Code")->AsString();
  dm->Fee_->Edit();
  dm->Fee_->FieldByName("Group Code")->SetAsString("ZZ");
  dm->Bill_->SetTableName(dataDir + "\\bill.qf;RES:BILLS");
  dm->Bill_->Open();
  dm->Bill_->First();
  const AnsiString storedClient = dm->Bill_->FieldByName("Client Code")->AsString();
  dm->Bill_->Edit();
  dm->Bill_->FieldByName("Client Code")->SetAsString("ZZZZ");

  // Both tables hold unposted edits, but the lock is met by Bill_ alone; Cancel at the question
  // must revert only that table.
  dm->StartLockRetry(0, "held");
  clock.advance(1);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "held", mrCancel);
  EXPECT_EQ(decide(dm->Bill_, LockText), daAbort);

  EXPECT_EQ(dm->Bill_->State(), dsBrowse);
  EXPECT_EQ(dm->Bill_->FieldByName("Client Code")->AsString(), storedClient);
  EXPECT_EQ(dm->Fee_->State(), dsEdit) << "the fee's change is not the one the user gave up";
  EXPECT_EQ(dm->Fee_->FieldByName("Group Code")->AsString(), "ZZ");
  dm->Fee_->Cancel();
  EXPECT_EQ(dm->Fee_->FieldByName("Group Code")->AsString(), storedGroup);
}

}  // namespace
