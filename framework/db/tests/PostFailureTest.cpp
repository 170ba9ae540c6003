// A post that fails keeps the record in edit state with what the user typed; the error events
// decide between failing, aborting silently and retrying.
#include <gtest/gtest.h>

#include "framework/base/Exception.h"
#include "framework/db/DatabaseError.h"
#include "framework/db/tests/DbTestSupport.h"

using namespace dbtest;

namespace {

// BeforePost raises after logging, so the post stops before anything is stored. The typed values,
// the modified flag, the edit state and the cursor all stay where the user left them; the
// expectations take the cursor to be on the record with ID 2.
TEST(PostFailure, KeepsEditStateAndTheUsersValues) {
  auto ds = People();
  Fill(*ds, 3);
  ds->Next();
  ds->Edit();
  ds->FieldByName("NAME")->SetAsString("typed");
  ds->FieldByName("AMOUNT")->SetAsFloat(1.5);
  EventLog log;
  log.Attach(*ds);
  ds->BeforePost = [&](TDataSet*) { log.events.push_back("BeforePost"); DatabaseError("no"); };

  EXPECT_THROW(ds->Post(), EDatabaseError);
  // Only BeforePost is in the log, so no event after it ran once the post failed.
  EXPECT_EQ(log.events, (std::vector<std::string>{"BeforePost"}));
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_TRUE(ds->Modified());
  EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "typed");
  EXPECT_EQ(ds->FieldByName("AMOUNT")->AsFloat(), 1.5);
  EXPECT_EQ(CurrentId(*ds), 2);

  // Once the cause is gone the same edit posts.
  ds->BeforePost = nullptr;
  // With the raising handler gone, the same buffered edit posts without being typed again.
  ds->Post();
  EXPECT_EQ(ds->State(), dsBrowse);
  // Moving away and back reads the record from the store, which shows the name was written and not
  // only kept in the edit buffer.
  ds->First();
  ds->Next();
  EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "typed");
}

// Append leaves ID empty, so the required-value check refuses the post with a message naming the
// field.
TEST(PostFailure, MissingRequiredValueKeepsTheInsertedRecord) {
  auto ds = People();
  Fill(*ds, 2);
  ds->Append();
  ds->FieldByName("NAME")->SetAsString("new");
  try {
    ds->Post();
    // Reached only if Post returns instead of raising.
    FAIL() << "posted without ID";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'ID' must have a value");
  }
  // The appended record is not discarded: it stays in insert state with its typed name, ready to
  // be completed.
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "new");
  ds->FieldByName("ID")->SetAsInteger(3);
  ds->Post();
  // Two filled records plus the one now posted.
  EXPECT_EQ(ds->RecordCount(), 3);
}

// OnValidate sees the new value before it is kept; raising from it refuses the value. The test
// expects the name the dataset held before, N1, to remain.
TEST(PostFailure, FieldValidationRefusesTheValueAndKeepsTheOldOne) {
  auto ds = People();
  Fill(*ds, 1);
  TField* name = ds->FieldByName("NAME");
  AnsiString seen;
  name->OnValidate = [&](TField* f) {
    seen = f->AsString();  // the value about to be stored
    if (seen == "bad") DatabaseError("bad name");
  };
  ds->Edit();
  EXPECT_THROW(name->SetAsString("bad"), EDatabaseError);
  EXPECT_EQ(seen, "bad");
  EXPECT_EQ(name->AsString(), "N1");
  name->SetAsString("good");
  EXPECT_EQ(name->AsString(), "good");
}

// One case of the error action: what the handler answers, and whether Post then raises EAbort
// (true) or lets the EDatabaseError through (false).
struct ErrorActionCase {
  TDataAction action;
  bool raisesAbort;
};

class PostErrorAction : public ::testing::TestWithParam<ErrorActionCase> {};

// Clearing ID makes Post fail its required check, so OnPostError is asked exactly once and the
// record stays in edit state for both actions.
TEST_P(PostErrorAction, DecidesWhatTheFailureBecomes) {
  auto ds = People();
  Fill(*ds, 1);
  ds->Edit();
  ds->FieldByName("ID")->Clear();
  int asked = 0;
  ds->OnPostError = [&](TDataSet*, EDatabaseError& e, TDataAction& action) {
    EXPECT_EQ(e.Message(), "Field 'ID' must have a value");
    ++asked;
    action = GetParam().action;
  };
  if (GetParam().raisesAbort)
    EXPECT_THROW(ds->Post(), EAbort);
  else
    EXPECT_THROW(ds->Post(), EDatabaseError);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ds->State(), dsEdit);
}

// daFail lets the database error through; daAbort turns it into a silent EAbort.
INSTANTIATE_TEST_SUITE_P(FailAndAbort, PostErrorAction,
                         ::testing::Values(ErrorActionCase{daFail, false},
                                           ErrorActionCase{daAbort, true}));

// The handler supplies the missing ID and answers daRetry; Post runs again and succeeds. The count
// of one shows the successful second try did not ask again.
TEST(PostErrorRetry, RunsThePostAgain) {
  auto ds = People();
  Fill(*ds, 1);
  ds->Edit();
  ds->FieldByName("ID")->Clear();
  int asked = 0;
  ds->OnPostError = [&](TDataSet* d, EDatabaseError&, TDataAction& action) {
    ++asked;
    d->FieldByName("ID")->SetAsInteger(7);  // what a handler fixes before retrying
    action = daRetry;
  };
  ds->Post();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(CurrentId(*ds), 7);
}

// A dataset whose first deletes fail, as a record locked by another station would.
class LockedDelete : public MemoryDataSet {
 public:
  // How many coming calls fail; each failing call counts it down, so 2 makes the first two calls
  // fail and the third go through.
  int failures = 0;

 protected:
  // DatabaseError raises, so the real delete is reached only once the failures are used up.
  void InternalDelete() override {
    if (failures > 0) {
      --failures;
      DatabaseError("record locked");
    }
    MemoryDataSet::InternalDelete();
  }
};

// A dataset whose first edits fail, as a record another station holds would.
class LockedEdit : public MemoryDataSet {
 public:
  int failures = 0;

 protected:
  // A call that does not fail does nothing more here, which is enough for Edit to succeed.
  void InternalEdit() override {
    if (failures > 0) {
      --failures;
      DatabaseError("A record lock was encountered.");
    }
  }
};

// First part: one failure with daRetry, and the second try succeeds with BeforeEdit logged once.
// Second part: with no handler the failure comes straight through and the dataset stays in browse
// state.
TEST(EditError, RetryThenFail) {
  LockedEdit ds;
  DefinePeople(ds);
  Fill(ds, 1);
  EventLog log;
  log.Attach(ds);
  ds.failures = 1;
  ds.OnEditError = [](TDataSet*, EDatabaseError&, TDataAction& action) { action = daRetry; };
  ds.Edit();
  EXPECT_EQ(ds.State(), dsEdit);
  EXPECT_EQ(log.events, (std::vector<std::string>{"BeforeEdit", "AfterEdit"}));
  ds.Cancel();

  ds.failures = 1;
  ds.OnEditError = nullptr;  // fail: the error comes through, no AfterEdit
  log.events.clear();
  EXPECT_THROW(ds.Edit(), EDatabaseError);
  EXPECT_EQ(ds.State(), dsBrowse);
  EXPECT_EQ(log.events, std::vector<std::string>{"BeforeEdit"});
}

TEST(DeleteError, RetryAndAbort) {
  LockedDelete ds;
  DefinePeople(ds);
  Fill(ds, 3);
  ds.failures = 2;
  int asked = 0;
  ds.OnDeleteError = [&](TDataSet*, EDatabaseError& e, TDataAction& action) {
    EXPECT_EQ(e.Message(), "record locked");
    // First failure: asked becomes 1 and the answer is daRetry. The retry fails too: asked becomes
    // 2 and the answer is daAbort.
    action = ++asked < 2 ? daRetry : daAbort;
  };
  EXPECT_THROW(ds.Delete(), EAbort);
  EXPECT_EQ(asked, 2);
  // The aborted delete removed nothing and left the cursor on the first record.
  EXPECT_EQ(ds.RecordCount(), 3);
  EXPECT_EQ(CurrentId(ds), 1);

  ds.failures = 1;
  ds.OnDeleteError = [](TDataSet*, EDatabaseError&, TDataAction& action) { action = daRetry; };
  ds.Delete();
  EXPECT_EQ(ds.RecordCount(), 2);
  // After deleting the record with ID 1, the cursor lands on the record with ID 2.
  EXPECT_EQ(CurrentId(ds), 2);
}

// A dataset whose re-read fails once a record is deleted, as a file gone bad under the cursor.
class RereadFailsAfterDelete : public MemoryDataSet {
 public:
  using MemoryDataSet::MemoryDataSet;

 protected:
  // The record is removed first and the flag set afterwards, so every read after a delete raises.
  void InternalDelete() override {
    MemoryDataSet::InternalDelete();
    deleted_ = true;
  }
  TGetResult GetRecord(char* buffer, TGetMode mode, bool doCheck) override {
    if (deleted_) DatabaseError("the neighbours cannot be read");
    return MemoryDataSet::GetRecord(buffer, mode, doCheck);
  }

 private:
  bool deleted_ = false;
};

// The delete succeeds but the re-read of the neighbours raises. AfterDelete is still logged after
// BeforeScroll, and the re-read's error still reaches the caller.
TEST(DeleteFailure, AfterDeleteRunsWhenTheRereadFailsAndTheFailureIsRaised) {
  RereadFailsAfterDelete ds(nullptr);
  DefinePeople(ds);
  Fill(ds, 3);
  EventLog log;
  log.Attach(ds);
  EXPECT_THROW(ds.Delete(), EDatabaseError);
  EXPECT_EQ(log.events, (std::vector<std::string>{"BeforeDelete", "BeforeScroll", "AfterDelete"}));
}

}  // namespace
