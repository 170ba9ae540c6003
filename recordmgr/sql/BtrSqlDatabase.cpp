/*
 * Logs in to the SQL interface on first need and keeps two flags: logged in, and inside an SQL
 * transaction. Preparing a statement or a procedure call runs Open, so the first such call logs
 * in. Transactions run as SQL statements only while logged in; otherwise the base database handles
 * them. Statements made here go into the database's own collection, which the destructor frees
 * before logging out.
 */
#include "recordmgr/sql/BtrSqlDatabase.h"

#include <memory>

#include "framework/base/TextCompare.h"
#include "recordmgr/sql/BtrSqlProcTable.h"
#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/EngineCodes.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/EngineOperationTexts.h"
#include "recordmgr/sql/SSQLSqlStmt.h"
#include "recordmgr/sql/ScalableSqlError.h"
#include "recordmgr/sql/SqlInterface.h"

namespace {

constexpr uint32_t kAbort = 2;

// A null name counts as a folder; an "@" anywhere in the name counts.
bool isAtName(const char* name) { return name != nullptr && AnsiString(name).find('@') != AnsiString::npos; }

}  // namespace

TBtrSqlDatabase::TBtrSqlDatabase(TBapiListItem* session, const char* databaseName,
                                 const DatabaseDescription* description, TKorvoCollection* list,
                                 const uint8_t* clientId, const AnsiString& user, const AnsiString& password)
    : TBtrDatabase(session, databaseName, description, list, clientId),
      user_(user),
      password_(password),
      statements_(new TKorvoCollection) {}

// The statements go first, then the login. An engine error from the logout is dropped so the
// destructor does not throw.
TBtrSqlDatabase::~TBtrSqlDatabase() {
  statements_->FreeAll();
  delete statements_;
  try {
    Close();
  } catch (const EKorvoEngineError&) {
    // The interface may have ended the login already; nothing is left to end.
  }
}

void TBtrSqlDatabase::requireInterface() {
  if (LoadSqlInterface() != 0) throw EScalableSQLEngineError(EScalableSQLEngineError::NotActiveOnServer);
}

void TBtrSqlDatabase::Open() {
  // A second Open does nothing.
  if (loggedIn_) return;
  requireInterface();
  const bool atName = isAtName(DatabaseName());
  // Example: "@DEMO" logs in with "@DEMO" as dictionary and an empty data path; a folder passes
  // its directory as both.
  const AnsiString dictionary = atName ? AnsiString(DatabaseName()) : Directory();
  const AnsiString data = atName ? AnsiString() : Directory();
  const char noFeatures = 0;
  const int16_t status = RequiredSqlEntry(SqlCalls().Login)(user_.c_str(), password_.c_str(), dictionary.c_str(),
                                                            data.c_str(), &noFeatures, 0);
  if (status != 0 && status != OwnerNameInvalid)
    throw EScalableSQLEngineError(status, status == UnknownUser ? user_ : AnsiString(Description().Path));
  loggedIn_ = true;
}

void TBtrSqlDatabase::Close() {
  if (!loggedIn_) return;
  // The flags are cleared before the logout, so a failing logout still leaves the database logged
  // out and outside any SQL transaction.
  loggedIn_ = false;
  inSqlTransaction_ = false;
  CheckSqlStatus(RequiredSqlEntry(SqlCalls().Logout)());
}

void TBtrSqlDatabase::OpenTableList(bool extended, bool system, TBaseTable*& cursor, const char* wildcard) {
  // Only an "@" at the start of the name counts here, where Open looks for one anywhere.
  if (DatabaseName()[0] == '@' && SameText(Description().DriverType, BtrieveDriverName))
    throw EScalableSQLEngineError(NoSystemTables);
  TBtrDatabase::OpenTableList(extended, system, cursor, wildcard);
}

void TBtrSqlDatabase::runOnce(const char* text) {
  // The pointer starts null, so PrepareStatement logs in if needed and makes a new statement;
  // unique_ptr frees it even when Execute throws.
  TSSQLSqlStmt* statement = nullptr;
  PrepareStatement(SqlLanguage, text, statement, 0);
  std::unique_ptr<TSSQLSqlStmt> owned(statement);
  statement->Execute(nullptr);
}

void TBtrSqlDatabase::BeginTransaction(uint32_t isolationLevel, uint32_t& transaction) {
  if (inSqlTransaction_) RaiseEngineError(DBIERR_ACTIVETRAN);
  if (!loggedIn_) return TBtrDatabase::BeginTransaction(isolationLevel, transaction);
  // The flag is set only after START TRANSACTION succeeds; the handle is always 1, since the flag
  // allows one SQL transaction at a time.
  runOnce("START TRANSACTION");
  inSqlTransaction_ = true;
  transaction = 1;
  SetTransactionValues(transaction, 1);
}

void TBtrSqlDatabase::EndTransaction(uint32_t transaction, uint32_t endMode) {
  // An end without an SQL transaction goes to the base database, even while logged in.
  if (!loggedIn_ || !inSqlTransaction_) return TBtrDatabase::EndTransaction(transaction, endMode);
  // Flag and transaction values are cleared before the statement runs, so a failing commit or
  // rollback still leaves no transaction recorded.
  inSqlTransaction_ = false;
  SetTransactionValues(0, 0);
  runOnce(endMode == kAbort ? "ROLLBACK WORK" : "COMMIT WORK");
}

void TBtrSqlDatabase::AllocateStatement(TSSQLSqlStmt*& statement) {
  // The statement is made without logging in; only the interface must be loaded.
  requireInterface();
  statement = new TSSQLSqlStmt(this, 0, nullptr, statements_, ClientId());
}

void TBtrSqlDatabase::PrepareStatement(uint16_t language, const char* text, TSSQLSqlStmt*& statement,
                                       uint16_t kind) {
  if (language != SqlLanguage) RaiseNotSupported(EngineOperationText::DatabaseOperation);
  Open();
  // An existing statement keeps its kind and only takes the new text.
  if (statement) {
    statement->SetText(text);
    return;
  }
  statement = new TSSQLSqlStmt(this, kind, text, statements_, ClientId());
}

void TBtrSqlDatabase::PrepareProcedureCall(const char* name, TSSQLSqlStmt*& statement) {
  Open();
  // The name is checked and prefixed, and the whole call is cut to 255 characters, so a long name
  // loses its end and never the prefix.
  const AnsiString text = (AnsiString(ExecPrefix) + CheckParam(name)).substr(0, ProcedureCallMax);
  statement = new TSSQLSqlStmt(this, 1, text.c_str(), statements_, ClientId());
}

void TBtrSqlDatabase::OpenProcedureList(TBaseTable*& cursor) {
  auto* procedures = CreateCursor<TBtrSqlProcTable>(this, ClientId(), Directory().c_str(), CursorList());
  try {
    // If Activate throws, the cursor is deleted before the error passes on, and the caller's
    // cursor is left untouched.
    procedures->Activate();
  } catch (...) {
    delete procedures;
    throw;
  }
  cursor = procedures;
}
