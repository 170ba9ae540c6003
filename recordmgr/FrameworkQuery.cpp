/*
 * TQuery runs SQL through the started session list. Opening asks RunStatementCursor for a cursor
 * and keeps the prepared statement; closing destroys the cursor and then releases the statement.
 * ExecSQL runs the statement once without a cursor. The class registers itself when its unit
 * starts, after the Sessions unit.
 */
#include "recordmgr/FrameworkQuery.h"

#include "framework/base/ClassRegistry.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DatabaseError.h"
#include "recordmgr/QueryLanguage.h"
#include "recordmgr/Sessions.h"
#include "recordmgr/sql/StatementParameters.h"
#include "recordmgr/StatementCursor.h"

namespace {

UnitRegistration unit("recordmgr/FrameworkQuery", {"recordmgr/Sessions"}, [] { RegisterClass<TQuery>(); }, [] {});

}  // namespace

void TQuery::PublishProperties(PropertyPublisher<TQuery>& publish) {
  publish.String("DatabaseName", &TQuery::DatabaseName, &TQuery::SetDatabaseName);
  publish.StringList("SQL", &TQuery::SQL, &TQuery::SetSQL);
  publish.Boolean("ParamCheck", &TQuery::ParamCheck, &TQuery::SetParamCheck);
}

TQuery::TQuery(TComponent* owner)
    : TttDBDataset(owner, StartedBtrieveSessionList()), list_(StartedBtrieveSessionList()) {}

TQuery::~TQuery() { CloseForDestruction(); }

TVirtEng* TQuery::Engine() { return list_.Engine(); }

TttSession* TQuery::DefaultSession() { return list_.DefaultSession(); }

void TQuery::SetSQL(TStrings* value) {
  Close();
  // A null list still closes the query and keeps the old lines.
  if (value) sql_.Assign(*value);
}

AnsiString TQuery::StatementText() const {
  AnsiString text;
  // Lines "SELECT *" and "FROM t" give "SELECT * FROM t"; no lines give an empty text.
  for (int i = 0; i < sql_.Count(); ++i) text += (i ? " " : "") + sql_.Strings(i);
  return text;
}

std::vector<AnsiString> TQuery::ParamNames() const {
  if (!paramCheck_) return {};
  return StatementParameterNames(StatementText());
}

void TQuery::ExecSQL() {
  CheckInactive();
  // An empty SQL list raises before anything reaches the engine.
  if (sql_.Count() == 0) DatabaseError(query_texts::kNoStatement, this);
  RunStatementOnce(*this, qlSQL, StatementText());
}

TBaseTable* TQuery::CreateHandle() {
  if (sql_.Count() == 0) DatabaseError(query_texts::kNoStatement, this);
  // The prepared statement is kept in statement_ so that DestroyHandle can release it.
  return RunStatementCursor(*this, qlSQL, StatementText(), statement_);
}

void TQuery::DestroyHandle() {
  // The cursor is destroyed before its statement is released.
  TttDBDataset::DestroyHandle();
  ReleaseStatement(*this, statement_);
}
