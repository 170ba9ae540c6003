/*
 * Tests the database and session components over the record manager: connecting a folder through
 * the default session, transactions and the engine errors that end them, naming rules, handle
 * sharing, the login dialog, temporary aliases and databases the session opens on demand. Each
 * test gets a fixture with a scratch folder, its own session list and a session component named
 * "Btrieve". Databases made without a session name of their own end up on that session. Errors are
 * checked by message through messageOf, or by their error entries through expectEngineError. The
 * destructor clears the login presenter and the registry aliases so neither reaches the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/db/DatabaseError.h"
#include "framework/ui/dialogs/LoginDialogs.h"
#include "platform/os/RegistryKey.h"
#include "recordmgr/BtrieveEngine.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/tests/RecordingLog.h"
#include "recordmgr/tests/TestBinding.h"
#include "recordmgr/tests/TestSession.h"
#include "testing/TestDirs.h"

namespace {

using bindingtest::TestDatabaseComponent;
using bindingtest::TestSessionComponent;
using bindingtest::TestSessionList;

// Returns the message of an EDatabaseError, or "(nothing raised)" when the action finishes;
// exceptions of any other type pass through to the test.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EDatabaseError& error) {
    return error.Message();
  }
  return "(nothing raised)";
}

class DatabaseComponentTest : public ::testing::Test {
 protected:
  DatabaseComponentTest() : folder(qn::testing::makeScratchDir("database-component")) {
    standard = new TestSessionComponent(nullptr, sessions);
    standard->SetSessionName("Btrieve");
  }
  ~DatabaseComponentTest() override {
    qn::ui::setLoginPresenter({});
    qn::os::RegistryKey(qn::os::HKEY_LOCAL_MACHINE).DeleteKey(sessiontest::AliasesKey);
  }

  TestDatabaseComponent* newDatabase(const std::string& name) {
    auto* database = new TestDatabaseComponent(nullptr, sessions);
    // The component goes into owned before its name is set, so one whose SetDatabaseName throws,
    // as the duplicate name further down does, is still freed.
    owned.emplace_back(database);
    database->SetDatabaseName(name);
    return database;
  }
  void writeAlias(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) {
    qn::os::RegistryKey registry(qn::os::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(std::string(sessiontest::AliasesKey) + "\\" + name, true));
    for (const auto& [valueName, value] : values) registry.WriteString(valueName, value);
  }

  std::string folder;
  TestSessionList sessions;
  TestSessionComponent* standard;
  std::vector<std::unique_ptr<TestDatabaseComponent>> owned;
};

TEST_F(DatabaseComponentTest, AFolderConnectsThroughTheDefaultSessionAndClosesItsEngineDatabase) {
  TestDatabaseComponent* database = newDatabase(folder);
  EXPECT_EQ(database->Session(), standard);
  // Connecting activates the default session and adds one engine database to its handle;
  // disconnecting takes it away again.
  database->SetConnected(true);
  ASSERT_TRUE(database->Connected());
  EXPECT_TRUE(standard->Active());
  EXPECT_EQ(standard->GetHandle()->Databases()->Count(), 1);
  EXPECT_TRUE(database->IsSQLBased());  // the record manager's driver is not the standard one
  database->SetConnected(false);
  EXPECT_FALSE(database->Connected());
  EXPECT_EQ(standard->GetHandle()->Databases()->Count(), 0);
}

TEST_F(DatabaseComponentTest, TransactionsNeedAnOpenDatabaseAndRunOnItsHandle) {
  TestDatabaseComponent* database = newDatabase(folder);
  EXPECT_EQ(messageOf([&] { database->Commit(); }), "Cannot perform this operation on a closed database");
  EXPECT_EQ(messageOf([&] { database->Rollback(); }), "Cannot perform this operation on a closed database");
  EXPECT_EQ(messageOf([&] { database->StartTransaction(); }), "Cannot perform this operation on a closed database");
  // The closed-database check comes before any engine work, so no engine was ever created.
  EXPECT_EQ(sessions.engine, nullptr);  // no engine call was made
  EXPECT_FALSE(database->InTransaction());

  database->Open();
  EXPECT_FALSE(database->InTransaction());
  database->StartTransaction();
  EXPECT_TRUE(database->InTransaction());
  database->Commit();
  EXPECT_FALSE(database->InTransaction());
  database->StartTransaction();
  database->Rollback();
  EXPECT_FALSE(database->InTransaction());
}

// The engine's error for the record manager's status: its code and the status behind it.
void expectEngineError(const std::function<void()>& action, int32_t status) {
  // ADD_FAILURE marks the test failed but lets it go on; an ASSERT failing inside the catch leaves
  // only this helper.
  try {
    action();
    ADD_FAILURE() << "nothing raised";
  } catch (const ETDBEngineError& error) {
    // The raised code first, then the entry the engine kept with the record manager's status.
    ASSERT_GE(error.ErrorCount(), 2);
    // Both entries carry the engine code converted from the status; only the second holds the raw
    // status as its native error.
    EXPECT_EQ(error.Errors(0).ErrorCode, BtrieveStatusToEngineCode(status));
    EXPECT_EQ(error.Errors(1).ErrorCode, BtrieveStatusToEngineCode(status));
    EXPECT_EQ(error.Errors(1).NativeError, status);
  }
}

constexpr int32_t kNoTransaction = 39;

TEST_F(DatabaseComponentTest, CommitAndRollbackWithoutATransactionRaiseTheEnginesError) {
  TestDatabaseComponent* database = newDatabase(folder);
  database->Open();
  const std::pair<const char*, std::function<void()>> ends[] = {
      {"commit", [&] { database->Commit(); }},
      {"rollback", [&] { database->Rollback(); }},
  };
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    // Each ending is tried with no transaction started, then again after one was committed; the
    // failed end leaves the database outside a transaction.
    expectEngineError(end, kNoTransaction);
    // And once more after a transaction that ended.
    database->StartTransaction();
    database->Commit();
    expectEngineError(end, kNoTransaction);
    EXPECT_FALSE(database->InTransaction());
  }
}

// The record manager refusing the end of a transaction is a failure the caller hears of, never a
// commit that seemed to go in (the recording library answers for the record manager here).
TEST_F(DatabaseComponentTest, ACommitTheRecordManagerRefusesRaisesTheEnginesError) {
  const uint16_t loaded = LoadBtrieveEngine("", "RECWBTRV.DLL");
  ASSERT_TRUE(loaded == 0 || loaded == 1016) << loaded;
  TestDatabaseComponent* database = newDatabase(folder);
  database->Open();
  constexpr uint16_t kEndTransaction = 20;
  constexpr int16_t kTransactionEnded = 41;
  database->StartTransaction();
  // The recorded calls are cleared after StartTransaction so the count below sees only the commit,
  // and the recording library is set to answer the end of transaction with kTransactionEnded.
  recordingtest::clearRecordedCalls();
  recordingtest::injectStatus(kEndTransaction, kTransactionEnded);
  expectEngineError([&] { database->Commit(); }, kTransactionEnded);
  // A single recorded end of transaction shows the error came back from the record manager, not
  // from a check made before the call.
  ASSERT_EQ(recordingtest::recordedOps(kEndTransaction).size(), 1u) << "the commit reached the record manager";
}

TEST_F(DatabaseComponentTest, TheNameOfAConnectedDatabaseStays) {
  TestDatabaseComponent* database = newDatabase(folder);
  database->Open();
  // Setting the same name on an open database is allowed; only a different name is refused, and
  // the name stays as it was.
  EXPECT_NO_THROW(database->SetDatabaseName(folder));
  EXPECT_EQ(messageOf([&] { database->SetDatabaseName(folder + "/other"); }),
            "Cannot perform this operation on an open database");
  EXPECT_EQ(database->DatabaseName(), folder);
  auto* unnamed = new TestDatabaseComponent(nullptr, sessions);
  owned.emplace_back(unnamed);
  EXPECT_EQ(messageOf([&] { unnamed->Open(); }), "Database name missing");
}

TEST_F(DatabaseComponentTest, TwoDatabasesOfOneNameInASessionMustShareTheirHandle) {
  TestDatabaseComponent* first = newDatabase("QN");
  // Names are compared without case, so "qn" clashes with "QN".
  EXPECT_EQ(messageOf([&] { newDatabase("qn"); }), "Duplicate database name 'qn'");

  first->SetDatabaseName(folder);
  first->SetHandleShared(true);
  first->Open();
  auto* second = new TestDatabaseComponent(nullptr, sessions);
  owned.emplace_back(second);
  second->SetHandleShared(true);
  second->SetDatabaseName(folder);
  second->Open();
  // With sharing on for both, the second database opening the same folder takes the first one's
  // handle, and the engine keeps one database for the two.
  EXPECT_EQ(second->Handle(), first->Handle());
  EXPECT_EQ(standard->GetHandle()->Databases()->Count(), 1);
  // The engine database stays while either component is open: closing the second leaves it, and
  // closing the first removes it.
  second->Close();
  EXPECT_TRUE(first->Connected());
  EXPECT_EQ(standard->GetHandle()->Databases()->Count(), 1);
  first->Close();
  EXPECT_EQ(standard->GetHandle()->Databases()->Count(), 0);
}

TEST_F(DatabaseComponentTest, WithoutLoginPromptNoDialogIsAsked) {
  writeAlias("QN", {{"PATH", folder}});
  int asked = 0;
  // The presenter only counts its calls; the login prompt is left at its default, so Open connects
  // while asked stays 0.
  qn::ui::setLoginPresenter([&](const LoginRequest&) -> std::optional<LoginAnswer> {
    ++asked;
    return std::nullopt;
  });
  TestDatabaseComponent* database = newDatabase("QN");
  database->Open();
  EXPECT_TRUE(database->Connected());
  EXPECT_EQ(asked, 0);
}

TEST_F(DatabaseComponentTest, TheLoginDialogIsAskedForTheAliasUserAndCancelFailsTheConnection) {
  writeAlias("QN", {{"PATH", folder}, {"USER", "Ren"}});
  std::vector<LoginRequest> requests;
  std::optional<LoginAnswer> answer;
  qn::ui::setLoginPresenter([&](const LoginRequest& request) {
    requests.push_back(request);
    // Returns answer as it stands at the call: empty at first, which acts as a cancel, and later a
    // name and password.
    return answer;
  });
  TestDatabaseComponent* database = newDatabase("QN");
  database->SetLoginPrompt(true);
  // The request carries the database name and the alias's USER value; the cancelled dialog fails
  // Open and leaves the database disconnected.
  EXPECT_EQ(messageOf([&] { database->Open(); }), "Cannot connect to database 'QN'");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].databaseName, "QN");
  EXPECT_EQ(requests[0].userName, "Ren");
  EXPECT_FALSE(database->Connected());

  answer = LoginAnswer{"Ren", "secret"};
  database->Open();
  EXPECT_TRUE(database->Connected());
  // The user name given in the dialog ends up in the database's USER NAME parameter.
  EXPECT_EQ(database->Params().Values("USER NAME"), "Ren");
}

// A database named apart from its alias adds a temporary alias of its own name on opening; the
// close takes it away again, without an error, however often the database opens.
TEST_F(DatabaseComponentTest, ClosingRemovesTheTemporaryAliasItsOpeningAdded) {
  writeAlias("QN", {{"PATH", folder}});
  TestDatabaseComponent* database = newDatabase("MINE");
  database->SetAliasName("QN");
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    database->Open();
    ASSERT_TRUE(database->Connected());
    // Opening MINE through QN adds one config record for its temporary alias; closing removes it
    // without raising, and the second round shows a reopen adds and removes it again.
    ASSERT_EQ(standard->GetHandle()->ConfigRecords()->Count(), 1);
    EXPECT_EQ(messageOf([&] { database->Close(); }), "(nothing raised)");
    EXPECT_FALSE(database->Connected());
    EXPECT_EQ(standard->GetHandle()->ConfigRecords()->Count(), 0);
  }
}

TEST_F(DatabaseComponentTest, TheSessionOpensADatabaseOnDemandAndFreesItWithTheLastUser) {
  standard->SetKeepConnections(false);
  TttDatabase* database = standard->OpenDatabase(folder);
  EXPECT_TRUE(database->Temporary());
  EXPECT_TRUE(database->Connected());
  // A second OpenDatabase on the same folder returns the same database with a reference count of
  // 2; with connections not kept, each CloseDatabase undoes one, and only the second removes it
  // from the session and the engine.
  EXPECT_EQ(standard->OpenDatabase(folder), database);
  EXPECT_EQ(database->ReferenceCount(), 2);
  standard->CloseDatabase(database);
  EXPECT_EQ(standard->DatabaseCount(), 1);
  standard->CloseDatabase(database);
  EXPECT_EQ(standard->DatabaseCount(), 0);
  EXPECT_EQ(standard->GetHandle()->Databases()->Count(), 0);
}

}  // namespace

namespace {

TEST_F(DatabaseComponentTest, AnAutomaticallyNamedSessionTakesTheDatabasesOfItsForm) {
  TComponent form(nullptr);
  auto* database = new TestDatabaseComponent(&form, sessions);
  database->SetDatabaseName(folder);
  EXPECT_EQ(database->Session(), standard);
  auto* session = new TestSessionComponent(&form, sessions);
  session->SetName("Session1");
  // Turning on the automatic name renames the session to "Session1_1" and moves the form's
  // database over from the default session: standard's count drops to 0 and the new session's
  // rises to 1.
  session->SetAutoSessionName(true);
  EXPECT_EQ(database->SessionName(), "Session1_1");
  EXPECT_EQ(database->Session(), session);
  EXPECT_EQ(standard->DatabaseCount(), 0);
  EXPECT_EQ(session->DatabaseCount(), 1);
  database->Open();
  EXPECT_TRUE(session->Active());
  // Opening activates the new session, and the engine database belongs to that session's handle.
  EXPECT_EQ(database->Handle()->Owner(), session->GetHandle());
}

}  // namespace
