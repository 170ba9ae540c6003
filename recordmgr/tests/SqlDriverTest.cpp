/*
 * Exercises the SQL driver against a fresh LAW database folder that each test's SetUp builds. The
 * tests cover deferred login and where the user and password come from, SQL versus record-manager
 * transactions, statement preparation and parameter substitution, the field layout of result
 * cursors, navigation, bookmarks, writes through a result, properties, block reads and writes, and
 * the procedure and database lists. The api singleton makes chosen interface calls return chosen
 * statuses, and TearDown resets it after the fixture's own teardown. A child process reads the
 * same folder to show what other processes see after commit or rollback.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/RegistryKey.h"
#include "platform/sqlif/tests/SqlInterfaceApi.h"
#include "recordmgr/sql/BtrSqlAggTable.h"
#include "recordmgr/sql/BtrSqlProcTable.h"
#include "recordmgr/engine/CursorProperties.h"
#include "recordmgr/engine/DatabaseDescription.h"
#include "recordmgr/EngineCodes.h"
#include "recordmgr/btrieve/LittleEndianBytes.h"
#include "recordmgr/sql/ScalableSqlError.h"
#include "recordmgr/sql/SqlInterface.h"
#include "recordmgr/tests/SqlDriverFixture.h"
#include "testing/TestDirs.h"

namespace {

using namespace sqldrivertest;
using qn::sqlif::testing::SqlInterfaceApi;

class SqlDriverTest : public SqlDriverFixture {
 protected:
  void SetUp() override { folder = makeSqlFolder("LAW"); }
  void TearDown() override {
    SqlDriverFixture::TearDown();
    // Resetting after the fixture's teardown keeps any injected status from reaching the next
    // test.
    api.reset("");
  }

  // What another process counts in CLIENTS.
  std::string othersCount() {
    // The paths are quoted so that folders containing spaces reach the child as single arguments.
    const std::string command = "'" + qn::sqlif::testing::programFolder() + "/qn-sqlif-child' '" + folder +
                                "' \"SELECT COUNT(*) FROM CLIENTS\"";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      ::pclose(pipe);
    }
    // The child's output is returned exactly as printed, and it is empty if the pipe could not be
    // opened.
    return out;
  }

  void execute(TBtrSqlDatabase& database, const char* text) {
    TSSQLSqlStmt* statement = nullptr;
    database.PrepareStatement(TBtrSqlDatabase::SqlLanguage, text, statement, 0);
    // No result is asked for, so the statement can be deleted right after it runs.
    statement->Execute(nullptr);
    delete statement;
  }

  SqlInterfaceApi& api = SqlInterfaceApi::instance();
  std::string folder;
};

// Turns an engine error into its status and gives 0 when the action finishes; any other exception
// propagates.
int statusOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EBtrieveEngineError& error) {
    return error.BtrieveStatus();
  }
  return 0;
}

TEST_F(SqlDriverTest, AFolderHoldingUserDdfOpensAsAnSqlDatabaseThatLogsInOnFirstNeed) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  ASSERT_NE(database, nullptr);
  EXPECT_STREQ(database->GetDriverType(), "SQL");
  EXPECT_EQ(database->User(), AnsiString("ADMIN"));
  // Opening does not log in yet; the first statement does, as the next check shows.
  EXPECT_FALSE(database->LoggedIn());
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT ID FROM CLIENTS WHERE ID = 42");
  EXPECT_TRUE(database->LoggedIn());
  auto row = rowBuffer(*result);
  result->GetNextRecord(0, row.data(), nullptr);
  EXPECT_EQ(integerField(*result, 1, row), 42);
}

TEST_F(SqlDriverTest, AFolderWithoutUserDdfStaysARecordManagerDatabase) {
  // An empty scratch folder holds no user DDF, so it opens with the record manager's driver.
  const std::string plain = qn::testing::makeScratchDir("plain");
  TBaseDatabase* database = openDatabase(*newSession(), plain);
  EXPECT_EQ(dynamic_cast<TBtrSqlDatabase*>(database), nullptr);
  EXPECT_STREQ(database->GetDriverType(), "BTRIEVE");
}

TEST_F(SqlDriverTest, AWrongPasswordFailsWithTheUserNameAsKeyText) {
  auto* database = static_cast<TBtrSqlDatabase*>(openDatabase(*newSession(), folder, "clerk", "wrong"));
  try {
    // Open forces the login that opening skipped; the wrong password must surface as UnknownUser
    // carrying the user name.
    database->Open();
    FAIL() << "a wrong password logged in";
  } catch (const EScalableSQLEngineError& error) {
    EXPECT_EQ(error.BtrieveStatus(), TBtrSqlDatabase::UnknownUser);
    EXPECT_EQ(error.KeyText(), AnsiString("clerk"));
  }
  EXPECT_FALSE(database->LoggedIn());
}

TEST_F(SqlDriverTest, AnInvalidOwnerNameAtLoginIsNoError) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  // The injected status replaces the interface's answer, and Open still counts as logged in.
  api.inject("_XQLLogin", TBtrSqlDatabase::OwnerNameInvalid);
  database->Open();
  EXPECT_TRUE(database->LoggedIn());
}

TEST_F(SqlDriverTest, AnyOtherLoginFailureNamesTheFolder) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  // An injected status that is not treated specially comes back unchanged, with the database path
  // as key text.
  api.inject("_XQLLogin", 229);
  try {
    database->Open();
    FAIL() << "the failure passed";
  } catch (const EScalableSQLEngineError& error) {
    EXPECT_EQ(error.BtrieveStatus(), 229);
    EXPECT_EQ(error.KeyText(), AnsiString(database->Description().Path));
    EXPECT_NE(error.KeyText().find("LAW"), AnsiString::npos);
  }
}

TEST_F(SqlDriverTest, LoginParametersAndTheAliasKeyGiveUserAndPassword) {
  registerName("LAWREG", folder);
  qn::os::RegistryKey alias(qn::os::HKEY_LOCAL_MACHINE);
  // Passing true creates the alias key for the registered "@" name if it is missing.
  ASSERT_TRUE(alias.OpenKey("\\Software\\Korvo\\Btrieve\\Aliases\\@LAWREG", true));
  alias.WriteString("User", "clerk");
  alias.WriteString("Password", "pass word");
  TBaseDatabase* database = nullptr;
  // No password and no login block are given, so both come from the alias key.
  newSession()->OpenDatabase("@LAWREG", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, database);
  auto* sql = dynamic_cast<TBtrSqlDatabase*>(database);
  ASSERT_NE(sql, nullptr);
  EXPECT_EQ(sql->User(), AnsiString("clerk"));
  sql->Open();  // "pass word" from the alias key
  EXPECT_TRUE(sql->LoggedIn());

  // A parameter named "User" wins over the key; a given password over the key's.
  LoginParameters parameters{{"User", "ADMIN"}};
  TBaseDatabase* second = nullptr;
  // The "User" parameter and the "secret" password override the key's values; Open must then log
  // in as ADMIN without throwing.
  newSession()->OpenDatabase("@LAWREG", nullptr, 0, 0, "secret", 1, parameters.descriptors.data(),
                             parameters.values.data(), second);
  EXPECT_EQ(static_cast<TBtrSqlDatabase*>(second)->User(), AnsiString("ADMIN"));
  static_cast<TBtrSqlDatabase*>(second)->Open();
}

TEST_F(SqlDriverTest, AConfiguredDatabaseTakesItsPathAndLoginFromItsConfiguration) {
  TBtrSqlSession* session = newSession();
  // The configuration string supplies the path together with the user and password that Open then
  // uses.
  session->AddAlias("CONFSQL", "BTRIEVE", ("PATH:\"" + folder + "\";User:\"clerk\";Password:\"pass word\"").c_str(),
                    false);
  TBaseDatabase* database = nullptr;
  session->OpenDatabase("CONFSQL", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, database);
  auto* sql = dynamic_cast<TBtrSqlDatabase*>(database);
  ASSERT_NE(sql, nullptr);
  EXPECT_EQ(sql->User(), AnsiString("clerk"));
  // The configured path comes back with a backslash appended.
  EXPECT_EQ(sql->Directory(), AnsiString(folder + "\\"));
  sql->Open();
  EXPECT_TRUE(sql->LoggedIn());
}

TEST_F(SqlDriverTest, AnAtNameOfTheRecordManagersTypeListsNoTables) {
  registerName("LAWAT", folder);
  TBtrSqlDatabase* database = openSqlDatabase("@LAWAT");
  ASSERT_NE(database, nullptr);
  EXPECT_STREQ(database->DatabaseName(), "@LAWAT");
  TBaseTable* list = nullptr;
  // Listing tables under this "@" name fails with NoSystemTables, although statements still reach
  // the folder.
  EXPECT_EQ(statusOf([&] { database->OpenTableList(false, false, list, nullptr); }), TBtrSqlDatabase::NoSystemTables);
  // Its statements run on the registered folder.
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT COUNT(*) FROM CLIENTS");
  auto row = rowBuffer(*result);
  result->GetNextRecord(0, row.data(), nullptr);
  // The standard description gives CLIENTS 100 rows.
  EXPECT_EQ(integerField(*result, 1, row), 100);
}

TEST_F(SqlDriverTest, CommittedRowsReachAnotherProcessAndRolledBackOnesNever) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  database->Open();
  uint32_t transaction = 0;
  // After Open the database is logged in, so the transaction begins on the SQL side.
  database->BeginTransaction(0, transaction);
  EXPECT_TRUE(database->InSqlTransaction());
  execute(*database, "INSERT INTO CLIENTS (ID, NAME) VALUES (101, 'Rolled back')");
  // Ending with 2 rolls back, so the child still counts the original 100 rows.
  database->EndTransaction(transaction, 2);
  EXPECT_FALSE(database->InSqlTransaction());
  EXPECT_EQ(othersCount(), "exec=0 first=100\n");

  database->BeginTransaction(0, transaction);
  execute(*database, "INSERT INTO CLIENTS (ID, NAME) VALUES (102, 'Committed')");
  // Ending with 0 commits, so the child now counts 101, the rolled-back row never having been
  // added.
  database->EndTransaction(transaction, 0);
  EXPECT_EQ(othersCount(), "exec=0 first=101\n");
}

TEST_F(SqlDriverTest, ASecondBeginRaisesAnActiveTransaction) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  database->Open();
  uint32_t transaction = 0;
  database->BeginTransaction(0, transaction);
  try {
    database->BeginTransaction(0, transaction);
    FAIL() << "a second begin passed";
  } catch (const EKorvoEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), 0x2810);
  }
  // Rolled back so that no transaction is left open at teardown.
  database->EndTransaction(transaction, 2);
}

TEST_F(SqlDriverTest, WithoutALoginTransactionsAreTheRecordManagers) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  uint32_t transaction = 0;
  // Without Open the database has not logged in, so only the record manager's transaction begins.
  database->BeginTransaction(0, transaction);
  EXPECT_FALSE(database->InSqlTransaction());
  EXPECT_TRUE(database->InTransaction());
  database->EndTransaction(transaction, 2);
  EXPECT_FALSE(database->InTransaction());
}

TEST_F(SqlDriverTest, AWriteAskedForWithAResultHappensOnce) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  // The insert is asked for with a result and must still run only once: the 3 rows plus 1 make 4.
  runQuery(*database, "INSERT INTO LEDGER (A, B, AMOUNT) VALUES ('four', 4, 40)");
  TBtrSqlBaseTable* count = runQuery(*database, "SELECT COUNT(*) FROM LEDGER");
  auto row = rowBuffer(*count);
  count->GetNextRecord(0, row.data(), nullptr);
  EXPECT_EQ(integerField(*count, 1, row), 4);
}

TEST_F(SqlDriverTest, AnAllocatedStatementHasNoTextAndNoCursorYet) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TSSQLSqlStmt* statement = nullptr;
  database->AllocateStatement(statement);
  // A bare allocation has kind 0, no sent text and no cursor, and it is listed first among the
  // database's statements.
  EXPECT_EQ(statement->Kind(), 0);
  EXPECT_EQ(statement->SentText(), nullptr);
  EXPECT_EQ(statement->CursorId(), TSSQLSqlStmt::NoCursor);
  EXPECT_EQ(database->Statements()->IndexOf(statement), 0);
}

TEST_F(SqlDriverTest, OnlyLanguageTwoIsPrepared) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TSSQLSqlStmt* statement = nullptr;
  try {
    // Any language other than 2 is refused, and the out pointer stays null.
    database->PrepareStatement(1, "SELECT ID FROM CLIENTS", statement, 0);
    FAIL() << "another language was prepared";
  } catch (const EKorvoEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), DBIERR_NOTSUPPORTED);
  }
  EXPECT_EQ(statement, nullptr);
}

TEST_F(SqlDriverTest, UnresolvedVariablesLeaveTheStatementPreparedForItsParameters) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TSSQLSqlStmt* statement = nullptr;
  // The cursor exists before any parameter is given; the first "?" was sent as @QVAR0000 and
  // ":LAST" as @LAST.
  database->PrepareStatement(2, "SELECT NAME FROM CLIENTS WHERE ID = ? OR ID = :LAST", statement, 0);
  EXPECT_NE(statement->CursorId(), TSSQLSqlStmt::NoCursor);
  EXPECT_STREQ(statement->SentText(), "SELECT NAME FROM CLIENTS WHERE ID = @QVAR0000 OR ID = @LAST");

  FieldDescriptor parameter{};
  parameter.FieldType = LogicalFieldType::Int32;
  parameter.FieldLength = 4;
  const int32_t id = 7;
  // The first variable is bound to 7 and LAST is substituted with 9 through the raw interface, so
  // the query matches two rows.
  statement->Bind(1, &parameter, &id);
  EXPECT_EQ(SqlCalls().Subst(statement->CursorId(), 1, 5, "LAST", 2, "9"), 0);
  TBaseTable* result = nullptr;
  statement->Execute(&result);
  results.push_back(result);
  uint32_t count = 0;
  result->GetExactRecordCount(count);
  EXPECT_EQ(count, 2u);
}

TEST_F(SqlDriverTest, TheTextIsSentWithoutCharacterConversionAndCompileFailuresRaise) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TSSQLSqlStmt* statement = nullptr;
  // The text is sent byte for byte, and the statement keeps only the sent text.
  database->PrepareStatement(2, "SELECT ID FROM CLIENTS WHERE NAME = '\xE9t\xE9'", statement, 0);
  EXPECT_STREQ(statement->SentText(), "SELECT ID FROM CLIENTS WHERE NAME = '\xE9t\xE9'");
  EXPECT_EQ(statement->Text(), nullptr);
  statement->Release();
  // Release drops the statement's cursor.
  EXPECT_EQ(statement->CursorId(), TSSQLSqlStmt::NoCursor);

  // An existing statement takes a new text; preparing it again compiles that text.
  database->PrepareStatement(2, "SELECT ID FROM CLIENTS WHERE", statement, 0);
  // Preparing into an existing statement replaces its text before compiling it.
  EXPECT_STREQ(statement->SentText(), "SELECT ID FROM CLIENTS WHERE");
  // Compiling the incomplete text raises the interface's status.
  EXPECT_EQ(statusOf([&] { statement->Prepare(); }), 220);
  // Setting the pointer to null in the call makes the prepare build a new statement, and its
  // status surfaces as well.
  EXPECT_EQ(statusOf([&] { database->PrepareStatement(2, "DROP TABLE CLIENTS", statement = nullptr, 0); }), 221);
}

TEST_F(SqlDriverTest, ProcedureCallsExecuteTheStoredText) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TSSQLSqlStmt* statement = nullptr;
  // A procedure call has kind 1 and is sent as "EXEC" followed by the name; the stored text
  // returns LEDGER's 3 rows.
  database->PrepareProcedureCall("LEDGERROWS", statement);
  EXPECT_EQ(statement->Kind(), 1);
  EXPECT_STREQ(statement->SentText(), "EXEC LEDGERROWS");
  TBaseTable* result = nullptr;
  statement->Execute(&result);
  results.push_back(result);
  uint32_t count = 0;
  result->GetExactRecordCount(count);
  EXPECT_EQ(count, 3u);
}

TEST_F(SqlDriverTest, ThreeColumnsAreThreeFieldsAndAFourthIsNoColumn) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT ID, NAME, AMOUNT FROM CLIENTS");
  CursorProperties properties;
  result->GetCursorProps(properties);
  const auto fieldCount = properties.FieldCount;  // EXPECT_EQ binds a reference; the struct is packed
  EXPECT_EQ(fieldCount, 3);
  uint16_t size = 0, type = 0;
  FieldDescriptor descriptor{};
  // Field numbers run from 1 to the column count, so field 4 of three columns raises NoSuchColumn.
  EXPECT_EQ(statusOf([&] { result->DescribeField(4, 0, size, type, descriptor); }), TBtrSqlBaseTable::NoSuchColumn);
}

TEST_F(SqlDriverTest, ColumnsLieAfterTheSizesBeforeThemAndTheRowKeepsFourSpareBytes) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT A, B FROM LEDGER");
  CursorProperties properties;
  result->GetCursorProps(properties);
  // Columns start after the 2-byte size at the front of the row: A at 2 and, since A is 10 bytes,
  // B at 12.
  EXPECT_EQ(result->FieldCache()->GetFieldItem(1)->Descriptor().Offset, 2);
  EXPECT_EQ(result->FieldCache()->GetFieldItem(2)->Descriptor().Offset, 12);
  // EXPECT_EQ binds references; the struct is packed, so its sizes are copied out first.
  const auto recordSize = properties.RecordSize;
  const auto recordBufferSize = properties.RecordBufferSize;
  // The record size is the 2-byte size, 10 bytes of A, 4 bytes of B and 4 spare bytes, which makes
  // 20.
  EXPECT_EQ(recordSize, 2 + 10 + 4 + 4);
  EXPECT_EQ(recordBufferSize, 2 + 10 + 4 + 4);
  auto row = rowBuffer(*result);
  result->GetNextRecord(0, row.data(), nullptr);
  result->GetNextRecord(0, row.data(), nullptr);
  // Two reads move to the second row, whose B is 2.
  EXPECT_EQ(integerField(*result, 2, row), 2);
}

// One query, paired with the type and size expected for its first field.
struct ComputedCase {
  const char* query;
  uint16_t type;
  uint16_t size;
};

class ComputedColumnTest : public SqlDriverTest, public ::testing::WithParamInterface<ComputedCase> {};

TEST_P(ComputedColumnTest, TakesTheTypeItsNameComputes) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, GetParam().query);
  // The starting values of 99 make it visible if DescribeField leaves either output unwritten.
  uint16_t size = 99, type = 99;
  FieldDescriptor descriptor{};
  result->DescribeField(1, 0, size, type, descriptor);
  EXPECT_EQ(type, GetParam().type);
  EXPECT_EQ(size, GetParam().size);
}

// COUNT gives type 1, size 4, whatever its case or argument; SUM and AVG give type 2, size 8 on
// either table; MAX(B) gives type 0, size 255.
INSTANTIATE_TEST_SUITE_P(Columns, ComputedColumnTest,
                         ::testing::Values(ComputedCase{"SELECT count(*) FROM CLIENTS", 1, 4},
                                           ComputedCase{"SELECT Count(ID) FROM CLIENTS", 1, 4},
                                           ComputedCase{"SELECT SUM(AMOUNT) FROM LEDGER", 2, 8},
                                           ComputedCase{"SELECT AVG(AMOUNT) FROM LEDGER", 2, 8},
                                           ComputedCase{"SELECT AVG(AMOUNT) FROM CLIENTS", 2, 8},
                                           ComputedCase{"SELECT SUM(AMOUNT) FROM CLIENTS", 2, 8},
                                           ComputedCase{"SELECT MAX(B) FROM LEDGER", 0, 255}));

TEST_F(SqlDriverTest, ComputedValuesReadAsTheirTypes) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT COUNT(*) FROM CLIENTS");
  auto row = rowBuffer(*result);
  result->GetNextRecord(0, row.data(), nullptr);
  EXPECT_EQ(integerField(*result, 1, row), 100);

  TBtrSqlBaseTable* sum = runQuery(*database, "SELECT SUM(AMOUNT) FROM LEDGER");
  auto sumRow = rowBuffer(*sum);
  sum->GetNextRecord(0, sumRow.data(), nullptr);
  double total = 0;
  bool blank = true;
  // 10 + 20 + 30 reads back as the double 60.
  sum->GetField(1, sumRow.data(), blank, &total);
  EXPECT_DOUBLE_EQ(total, 60.0);
}

TEST_F(SqlDriverTest, ACaretInAColumnNameBecomesAnUnderscore) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT ID AS \"A^B\" FROM CLIENTS");
  uint16_t size = 0, type = 0;
  FieldDescriptor descriptor{};
  result->DescribeField(1, 0, size, type, descriptor);
  // The caret in the alias is replaced, giving "A_B".
  EXPECT_STREQ(descriptor.FieldName, "A_B");
}

TEST_F(SqlDriverTest, TheLastRowDeliveredWithNoMoreRowsIsReadAndTheNextMoveIsEndOfFile) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT ID FROM CLIENTS WHERE ID <= 2 ORDER BY ID");
  auto row = rowBuffer(*result);
  result->GetNextRecord(0, row.data(), nullptr);
  api.inject("_XQLFetch", TBtrSqlBaseTable::NoMoreRows);  // a row delivered (count stays 1) with -109
  // The injected status comes with a delivered row, so it must not end the moves: the next one
  // reads row 2 and the one after it raises end of file.
  EXPECT_NO_THROW(result->MoveNext());
  result->MoveNext();  // the second row
  EXPECT_EQ(integerField(*result, 1, row), 2);
  try {
    result->MoveNext();
    FAIL() << "a move past the last row passed";
  } catch (const EKorvoEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), DBIERR_EOF);
  }
}

TEST_F(SqlDriverTest, MovingBeforeTheFirstRowIsBeginningOfFile) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT ID FROM CLIENTS ORDER BY ID");
  auto row = rowBuffer(*result);
  result->GetNextRecord(0, row.data(), nullptr);
  // Moving back from the first row raises beginning of file, and so does the interface answering
  // 9.
  EXPECT_THROW(result->MovePrior(), EKorvoBOFError);
  // The interface answering 9 reads the same.
  api.inject("_XQLFetch", 9);
  EXPECT_THROW(result->MovePrior(), EKorvoBOFError);
}

TEST_F(SqlDriverTest, BookmarksArePositionBlocksOfTheInterface) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT ID FROM CLIENTS ORDER BY ID");
  // A bookmark is the interface's 100-byte position block. After 5 reads the cursor is on ID 5,
  // and 3 more reads bring it to ID 8.
  EXPECT_EQ(result->GetBookmarkSize(), 100);
  auto row = rowBuffer(*result);
  for (int i = 0; i < 5; ++i) result->GetNextRecord(0, row.data(), nullptr);
  uint8_t bookmark[100];
  result->GetBookmark(bookmark);
  for (int i = 0; i < 3; ++i) result->GetNextRecord(0, row.data(), nullptr);
  EXPECT_EQ(integerField(*result, 1, row), 8);

  std::vector<uint8_t> other(row.size());
  // Reading at the bookmark fills the other buffer with ID 5, while SetToBookmark returns the
  // cursor to that row so that the next read gives 6.
  result->ReadAtBookmark(bookmark, 0, other.data());
  EXPECT_EQ(integerField(*result, 1, other), 5);
  result->SetToBookmark(bookmark);
  EXPECT_EQ(result->State(), csOnRecord);
  result->GetNextRecord(0, row.data(), nullptr);
  EXPECT_EQ(integerField(*result, 1, row), 6);
  // A null bookmark buffer raises an error.
  EXPECT_THROW(result->GetBookmark(nullptr), EKorvoEngineError);
}

TEST_F(SqlDriverTest, AnAggregateBookmarkIsTheRowNumberFoundAgainFromTheFirstRow) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  // Asking for an aggregate result yields an aggregate table, whose bookmark is a 4-byte row
  // number.
  auto* result = dynamic_cast<TBtrSqlAggTable*>(runQuery(*database, "SELECT ID FROM CLIENTS ORDER BY ID", true));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetBookmarkSize(), 4);
  auto row = rowBuffer(*result);
  for (int i = 0; i < 7; ++i) result->GetNextRecord(0, row.data(), nullptr);
  EXPECT_EQ(result->RecordPosition(), 7);
  const int32_t three = 3;
  // Seeking row 3 is found again from the first row; the next read gives ID 4, and reading at the
  // bookmark gives ID 3.
  result->SetToBookmark(&three);
  EXPECT_EQ(result->RecordPosition(), 3);
  result->GetNextRecord(0, row.data(), nullptr);
  EXPECT_EQ(integerField(*result, 1, row), 4);
  result->ReadAtBookmark(&three, 0, row.data());
  EXPECT_EQ(integerField(*result, 1, row), 3);

  result->MoveLast();
  int32_t last = 0;
  result->GetBookmark(&last);
  // After MoveLast the bookmark is the LastRow marker, and seeking it raises end of file.
  EXPECT_EQ(last, TBtrSqlAggTable::LastRow);
  try {
    result->SetToBookmark(&last);
    FAIL() << "the seek of the last row's bookmark ended";
  } catch (const EKorvoEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), DBIERR_EOF);
  }
}

TEST_F(SqlDriverTest, RowsAreInsertedUpdatedAndRemovedThroughTheResult) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT ID, CLIENT_ID, TITLE, NOTES FROM MATTERS");
  auto row = rowBuffer(*result);
  TFieldCacheItem* notes = result->FieldCache()->GetFieldItem(4);
  // MATTERS ends in a variable-length notes column, so its rows have a variable tail.
  EXPECT_TRUE(result->HasVariableTail());
  const int32_t id = 9;
  result->PutField(1, row.data(), &id);
  result->InsertRecord(0, row.data());

  const char text[] = "\x05hello";
  result->PutField(4, row.data(), text);
  // The text is a length byte of 5 followed by "hello", so the row size in the first two bytes
  // becomes the notes offset plus 6.
  EXPECT_EQ(ReadU16(row.data()), notes->Descriptor().Offset + 6);
  result->ModifyRecord(row.data(), false);

  TBtrSqlBaseTable* check = runQuery(*database, "SELECT COUNT(*) FROM MATTERS WHERE ID = 9 AND NOTES = 'hello'");
  auto checked = rowBuffer(*check);
  check->GetNextRecord(0, checked.data(), nullptr);
  EXPECT_EQ(integerField(*check, 1, checked), 1);

  result->DeleteRecord(row.data());
  // After a delete the cursor stands between rows, and the row is gone from the table.
  EXPECT_EQ(result->State(), csBetween);
  TBtrSqlBaseTable* gone = runQuery(*database, "SELECT COUNT(*) FROM MATTERS WHERE ID = 9");
  auto goneRow = rowBuffer(*gone);
  gone->GetNextRecord(0, goneRow.data(), nullptr);
  EXPECT_EQ(integerField(*gone, 1, goneRow), 0);
}

TEST_F(SqlDriverTest, PropertiesKeepTheCallersByteAndShowTheCursor) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT ID FROM CLIENTS");
  // Only the low byte of the value is kept: 0x1A7 reads back as 0xA7, with length 1.
  result->SetProperty(0, 0x1A7);
  uint8_t value = 0;
  uint16_t length = 9;
  result->GetProperty(0, &value, length, sizeof value);
  EXPECT_EQ(value, 0xA7);
  EXPECT_EQ(length, 1);
  int16_t cursor = -5;
  // Property 0x30001 reports the cursor id as 2 bytes.
  result->GetProperty(0x30001, &cursor, length, sizeof cursor);
  EXPECT_EQ(cursor, result->CursorId());
  EXPECT_EQ(length, 2);
  // CheckProperty on property 1 throws when its flag is true and passes when it is false.
  EXPECT_THROW(result->CheckProperty(1, true), EKorvoEngineError);
  EXPECT_NO_THROW(result->CheckProperty(1, false));
}

TEST_F(SqlDriverTest, BlocksAreReadAndWrittenInOneCall) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT A, B FROM LEDGER ORDER BY B");
  const uint16_t size = result->GetRecordSize();
  // The block holds 5 records. Reading 2 of them fills 2, and the second row's B lies at its
  // record start plus 12.
  std::vector<uint8_t> block(size * 5u);
  uint32_t count = 2;
  result->ReadBlock(count, block.data());
  EXPECT_EQ(count, 2u);
  int32_t second = 0;
  std::memcpy(&second, block.data() + size + 12, 4);
  EXPECT_EQ(second, 2);
  count = 5;
  // Asking for 5 when 1 row is left raises an error, with the count cut to the 1 row delivered.
  EXPECT_THROW(result->ReadBlock(count, block.data()), EKorvoEngineError);
  EXPECT_EQ(count, 1u);
}

TEST_F(SqlDriverTest, ABlockOfRowsIsInsertedInOneCall) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBtrSqlBaseTable* result = runQuery(*database, "SELECT A, B FROM LEDGER");
  const uint16_t size = result->GetRecordSize();
  // Each row's first two bytes are set to the record size before the block is written.
  std::vector<uint8_t> block(size * 2u, 0);
  for (int i = 0; i < 2; ++i) {
    const int32_t b = 50 + i;
    result->PutField(1, block.data() + i * size, "new");
    result->PutField(2, block.data() + i * size, &b);
    WriteU16(block.data() + i * size, size);
  }
  uint32_t count = 2;
  result->WriteBlock(count, block.data());
  EXPECT_EQ(count, 2u);
  TBtrSqlBaseTable* check = runQuery(*database, "SELECT COUNT(*) FROM LEDGER WHERE A = 'new' AND B >= 50");
  auto row = rowBuffer(*check);
  check->GetNextRecord(0, row.data(), nullptr);
  EXPECT_EQ(integerField(*check, 1, row), 2);
}

TEST_F(SqlDriverTest, TheProcedureListDeliversEachNameThenEndOfFile) {
  TBtrSqlDatabase* database = openSqlDatabase(folder);
  TBaseTable* list = nullptr;
  database->OpenProcedureList(list);
  std::vector<std::string> names;
  char entry[TBtrSqlProcTable::EntrySize];
  try {
    for (;;) {
      // The entry is filled with 'x' before each read, so the name can only match if the read
      // wrote its terminating zero.
      std::memset(entry, 'x', sizeof entry);
      list->GetRecord(0, entry, nullptr);
      names.emplace_back(entry);
    }
  } catch (const EKorvoEOFError&) {
  }
  // The procedures come back in this order, and the list then raises end of file.
  EXPECT_EQ(names, (std::vector<std::string>{"BIGCLIENTS", "LEDGERROWS"}));
}

class DatabaseListTest : public SqlDriverTest {
 protected:
  // Only this test's aliases and SQL names are listed.
  void SetUp() override {
    qn::os::RegistryKey registry(qn::os::HKEY_LOCAL_MACHINE);
    // Both keys are deleted before the base SetUp, so that leftovers from earlier tests are not
    // listed.
    registry.DeleteKey("\\Software\\Korvo\\Btrieve\\Aliases");
    registry.DeleteKey("\\Software\\Korvo\\SqlInterface\\Databases");
    SqlDriverTest::SetUp();
  }

  // Every description the session's list delivers until end of file.
  std::vector<DatabaseDescription> listAll(TBtrSqlSession& session) {
    TBaseTable* list = nullptr;
    session.OpenAliasList(list);
    std::vector<DatabaseDescription> all;
    try {
      for (;;) {
        DatabaseDescription description{};
        // Reads until the end-of-file error, then closes the list through the session.
        list->GetNextRecord(0, &description, nullptr);
        all.push_back(description);
      }
    } catch (const EKorvoEOFError&) {
    }
    session.CloseList(list);
    return all;
  }

  void configureOne() {
    qn::os::RegistryKey alias(qn::os::HKEY_LOCAL_MACHINE);
    // One configured alias, two local names and one remote name, all pointing at the LAW folder.
    ASSERT_TRUE(alias.OpenKey("\\Software\\Korvo\\Btrieve\\Aliases\\CASES", true));
    alias.WriteString("PhysicalName", "/data/cases");
    registerName("LOCALONE", folder);
    registerName("LOCALTWO", folder);
    registerName("FARAWAY", folder, true);
  }
};

TEST_F(DatabaseListTest, ConfiguredThenLocalThenRemoteDatabases) {
  configureOne();
  const auto all = listAll(*newSession());
  // The configured alias comes first; then the local names and the remote name follow, each with
  // its "@" name as path, its locality as description and BTRIEVE as driver type.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_STREQ(all[0].Name, "CASES");
  const char* expected[][2] = {{"@LOCALONE", "LOCAL"}, {"@LOCALTWO", "LOCAL"}, {"@FARAWAY", "REMOTE"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(all[i + 1].Name, expected[i][0]);
    EXPECT_STREQ(all[i + 1].Description, expected[i][1]);
    EXPECT_STREQ(all[i + 1].Path, expected[i][0]);
    EXPECT_STREQ(all[i + 1].DriverType, "BTRIEVE");
  }
}

TEST_F(DatabaseListTest, AFailingRemoteCountLeavesTheOthers) {
  configureOne();
  // A failing remote count drops only the remote group, which leaves 3 entries.
  api.injectNames("SQLGetCountRemoteDatabaseNames", 228);
  const auto all = listAll(*newSession());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_STREQ(all[2].Name, "@LOCALTWO");
}

TEST_F(DatabaseListTest, AFailingNameEndsItsGroup) {
  configureOne();
  // A failing name fetch ends the local group before its first name, which leaves the alias and
  // the remote name.
  api.injectNames("SQLGetDatabaseNames", 228);
  const auto all = listAll(*newSession());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_STREQ(all[1].Name, "@FARAWAY");
}

// The interface built beside the program offers every name the loader resolves, in both of its
// libraries: the loader names the first name a library lacks in a box, and none may come. (Each
// test runs in a process of its own, so this load is the process's first.)
TEST(SqlInterfaceLoader, ResolvesEveryNameOfTheInterfaceBesideTheProgram) {
  qn::ui::testing::ScriptedMessageBoxes boxes;
  ASSERT_EQ(LoadSqlInterface(), 0);
  EXPECT_TRUE(SqlNamesAvailable());
  EXPECT_TRUE(SqlInterfaceUsable());
  // Maps an entry point to the file of the library it lies in, or to an empty string if it is null
  // or cannot be resolved.
  auto libraryOf = [](auto entry) {
    Dl_info info{};
    if (entry == nullptr || dladdr(reinterpret_cast<void*>(entry), &info) == 0) return std::string();
    return std::string(info.dli_fname);
  };
  // Two interface calls must come from libwssql32.so and two name calls from libwdbnm32.so.
  EXPECT_NE(libraryOf(SqlCalls().Login).find("libwssql32.so"), std::string::npos);
  EXPECT_NE(libraryOf(SqlCalls().Remove).find("libwssql32.so"), std::string::npos);
  EXPECT_NE(libraryOf(SqlNameCalls().Names).find("libwdbnm32.so"), std::string::npos);
  EXPECT_NE(libraryOf(SqlNameCalls().Unload).find("libwdbnm32.so"), std::string::npos);
}

}  // namespace
