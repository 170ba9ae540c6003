/*
 * Exposes statement preparation, execution and release on the engine. Each entry point clears its
 * output first, then does its work inside run and returns run's uint16_t result. The database must
 * be a TBtrSqlDatabase and the statement a TSSQLSqlStmt, or the call raises before any driver
 * call. The database is made current before preparing. A statement from PrepareQuery or
 * PrepareProcedure is passed to ExecuteQuery and finally to FreeQuery, which deletes it.
 */
#include <memory>

#include "recordmgr/sql/BtrSqlDatabase.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/QueryLanguage.h"
#include "recordmgr/sql/SSQLSqlStmt.h"
#include "recordmgr/VirtEng.h"

namespace {

constexpr const char* kNoStatements = "This database runs no statements";
constexpr const char* kNoQueryByExample = "Query by example is not offered by this engine";

// A database of any other kind raises not-supported with kNoStatements, not invalid-handle.
TBtrSqlDatabase& statementDatabase(TBaseDatabase* database) {
  auto* sql = dynamic_cast<TBtrSqlDatabase*>(CheckHandle(database));
  if (!sql) RaiseEngineErrorText(DBIERR_NOTSUPPORTED, kNoStatements);
  return *sql;
}

// A statement of any other class raises invalid-handle.
TSSQLSqlStmt& driverStatement(TSqlStmt* statement) {
  auto* driver = dynamic_cast<TSSQLSqlStmt*>(CheckHandle(statement));
  if (!driver) RaiseEngineError(DBIERR_INVALIDHNDL);
  return *driver;
}

}  // namespace

uint16_t TVirtEng::PrepareQuery(TBaseDatabase* database, uint16_t language, const char* text,
                                TSqlStmt*& statement) {
  // Cleared before run, so a failed prepare leaves the caller holding null and not a stale
  // statement.
  statement = nullptr;
  return run([&] {
    // Query by example is refused before the database handle is even checked.
    if (language == qlQBE) RaiseEngineErrorText(DBIERR_NOTSUPPORTED, kNoQueryByExample);
    TBtrSqlDatabase& sql = statementDatabase(database);
    makeCurrent(database);
    TSSQLSqlStmt* prepared = nullptr;
    sql.PrepareStatement(language, CheckParam(text), prepared, 0);
    statement = prepared;
  });
}

uint16_t TVirtEng::PrepareProcedure(TBaseDatabase* database, const char* name, TSqlStmt*& statement) {
  statement = nullptr;
  return run([&] {
    TBtrSqlDatabase& sql = statementDatabase(database);
    makeCurrent(database);
    TSSQLSqlStmt* prepared = nullptr;
    sql.PrepareProcedureCall(name, prepared);
    statement = prepared;
  });
}

uint16_t TVirtEng::ExecuteQuery(TSqlStmt* statement, TBaseTable** cursor) {
  if (cursor) *cursor = nullptr;
  return run([&] {
    TSSQLSqlStmt& driver = driverStatement(statement);
    // With no cursor slot the statement still runs, and no result table is kept.
    if (!cursor) return driver.Execute(nullptr);
    TBaseTable* result = nullptr;
    driver.Execute(&result);
    // The table is owned here so that it is deleted if SetToBegin throws; release hands it to the
    // caller only after positioning succeeds.
    std::unique_ptr<TBaseTable> owned(result);
    result->SetToBegin();
    *cursor = owned.release();
  });
}

uint16_t TVirtEng::FreeQuery(TSqlStmt*& statement) {
  return run([&] {
    // The statement is deleted through its base pointer, and the caller's reference is then set to
    // null.
    delete CheckHandle(statement);
    statement = nullptr;
  });
}
