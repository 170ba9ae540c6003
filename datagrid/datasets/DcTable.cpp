/*
 * Extends the framework table with a query that can replace the table name, a text filter joined
 * from dcFilter lines, index choice by field names, and search ranges. A non-empty Query clears
 * the table name, the index field names and the master. Opening then runs the query as SQL or QBE
 * through a statement cursor, and setting a table name drops the query. The text filter is applied
 * when the cursor is prepared and on each dcFilter change while the table is active, and it turns
 * sequencing off. Index searches raise LookupSearchCount while they run.
 */
#include "datagrid/datasets/DcTable.h"

#include "datagrid/datasets/ControlsHeld.h"
#include "datagrid/datasets/CursorFilters.h"
#include "datagrid/datasets/DcEngineHelpers.h"
#include "datagrid/Intl.h"
#include "datagrid/SelectedLists.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/base/TextCompare.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Screen.h"
#include "recordmgr/Database.h"
#include "recordmgr/StatementCursor.h"

namespace {

UnitRegistration unit("datagrid/DcTable", {"recordmgr/FrameworkTable"}, [] { RegisterClass<TdcTable>(); });

// The characters trimmed from the end of a filter line.
CharSet BlankSet() {
  // Covers every byte from 0 through the blank, so control characters are trimmed too.
  CharSet set;
  for (int c = 0; c <= ' '; ++c) set.set(static_cast<size_t>(c));
  return set;
}

AnsiString FirstWord(const AnsiString& line) {
  int pos = 1;
  return StrScanToken(line, pos, stoSkipBlanks, CharSet());
}

}  // namespace

void TdcTable::PublishProperties(PropertyPublisher<TdcTable>& publish) {
  PublishExtensionProperties(publish);
  publish.StringList("dcFilter", &TdcTable::dcFilter, &TdcTable::SetdcFilter);
  publish.StringList("Query", &TdcTable::Query, &TdcTable::SetQuery);
  publish.String("TableName", &TdcTable::TableName, &TdcTable::SetTableName);
  publish.String("DatabaseName", &TdcTable::DatabaseName, &TdcTable::SetDatabaseName);
  publish.String("IndexName", &TdcTable::IndexName, &TdcTable::SetIndexName);
  publish.String("IndexFieldNames", &TdcTable::IndexFieldNames, &TdcTable::SetIndexFieldNames);
  publish.Object("MasterSource", &TdcTable::MasterSource, &TdcTable::SetMasterSource);
  publish.Boolean("SyncSQLByRange", &TdcTable::SyncSQLByRange, &TdcTable::SyncSQLByRange);
  publish.Boolean("NarrowSearch", &TdcTable::NarrowSearch, &TdcTable::NarrowSearch);
  publish.Integer("NarrowSearchUpperChar", &TdcTable::NarrowSearchUpperChar, &TdcTable::NarrowSearchUpperChar);
}

TdcTable::TdcTable(TComponent* owner) : DcExtendedSteps<TTable>(owner) {}

// ---------------------------------------------------------------- table or query

void TdcTable::SetTableName(const AnsiString& value) {
  // A non-empty table name replaces the query, closing the table first. An empty name leaves the
  // query in place.
  if (!value.empty() && HasQuery()) {
    Close();
    query_.Clear();
  }
  TTable::SetTableName(value);
}

void TdcTable::SetQuery(TStrings* value) {
  // The table closes even when value is null, and a null value keeps the previous lines.
  Close();
  if (value) query_.Assign(*value);
  if (!HasQuery()) return;
  // The query takes over: the table name, the index field names and the master link are cleared.
  TTable::SetTableName("");
  SetIndexFieldNames("");
  SetMasterSource(nullptr);
  SetMasterFields("");
}

AnsiString TdcTable::OwnPicture(const AnsiString& FieldName) {
  // The pictures are read on the first call only. Each line holds a field name, a TAB and the
  // picture, and names are compared with case.
  if (!ownPicturesRead_) {
    ReadOwnPictures(ownPictures_);
    ownPicturesRead_ = true;
  }
  for (int i = 0; i < ownPictures_.Count(); ++i) {
    const AnsiString& line = ownPictures_.Strings(i);
    const size_t tab = line.find('\t');
    if (tab != AnsiString::npos && line.compare(0, tab, FieldName) == 0) return line.substr(tab + 1);
  }
  return {};
}

// Reads nothing, so the picture list stays empty here.
void TdcTable::ReadOwnPictures(TStrings&) {}

bool IsIndexedTdcTable(const TDataSet* DataSet) {
  const auto* table = dynamic_cast<const TdcTable*>(DataSet);
  return table && table->IndexFieldCount() > 0;
}

bool TdcTableHasQuery(const TDataSet* DataSet) {
  const auto* table = dynamic_cast<const TdcTable*>(DataSet);
  return table && table->HasQuery();
}

TBaseTable* TdcTable::CreateHandle() {
  openedByQuery_ = HasQuery();
  if (!openedByQuery_) return DcExtendedSteps<TTable>::CreateHandle();
  // The first word of the first line decides the language. "query", without case, makes it SQL
  // with lines joined by blanks; anything else is QBE joined by CR LF. After trimming, "  Query
  // select *" loses five characters and becomes " select *".
  language_ = SameText(FirstWord(query_.Strings(0)), "query") ? qlSQL : qlQBE;
  AnsiString text;
  for (int i = 0; i < query_.Count(); ++i) text += (i ? (language_ == qlSQL ? " " : "\r\n") : "") + query_.Strings(i);
  // The word only names the language: the statement is what follows it.
  if (language_ == qlSQL) text = TrimLeft(text).substr(5);
  HourglassCursor busy;
  return RunStatementCursor(*this, language_, text, statement_);
}

void TdcTable::DestroyHandle() {
  // The base closes the cursor first, and the filter handle is dropped with that cursor.
  DcExtendedSteps<TTable>::DestroyHandle();
  ReleaseStatement(*this, statement_);
  dcFilterHandle_ = nullptr;
}

// The text filter goes on before the record filter, as the cursor is prepared.
void TdcTable::PrepareCursor() {
  // Calls TTable's step directly and runs the extension's cursor step itself, so the record filter
  // still goes on once, after the text filter.
  TTable::PrepareCursor();
  if (!dcFilterText().empty()) applydcFilter(true);
  extension_.CursorPrepared();
}

bool TdcTable::IsSQLBased() const { return Database() && Database()->IsSQLBased(); }


// A text filter also makes the table unsequenced, in addition to the record-filter check in the
// extended steps.
bool TdcTable::IsSequenced() const { return dcFilterText().empty() && DcExtendedSteps<TTable>::IsSequenced(); }

// ---------------------------------------------------------------- dcFilter

AnsiString TdcTable::dcFilterText() const {
  // Blank lines are skipped and every line after the first is wrapped. For example, "A=1", "",
  // "B=2 " give "A=1 AND (B=2)".
  AnsiString text;
  bool first = true;
  for (int i = 0; i < dcFilter_.Count(); ++i) {
    AnsiString line = dcFilter_.Strings(i);
    StrTrimTrailingChars(line, BlankSet());
    if (line.empty()) continue;
    text += first ? line : " AND (" + line + ")";
    first = false;
  }
  return text;
}

void TdcTable::SetdcFilter(TStrings* value) {
  if (value) dcFilter_.Assign(*value);
  // An inactive table only keeps the lines; PrepareCursor applies them on the next open.
  if (!Active()) return;
  // The filter is applied without force, and a False result shows the failure message.
  if (!applydcFilter(false)) ShowMessage(dctable_texts::kFailToSetFilter);
}

bool TdcTable::applydcFilter(bool force) { return ApplyFilterExpression(dcFilterText(), this, dcFilterHandle_, force); }

// ---------------------------------------------------------------- indexes

bool TdcTable::IndexForFields(const AnsiString& Fields, bool CaseSensitive, AnsiString& IndexName, bool ExactLength) {
  TIndexDefs& defs = IndexDefs();
  // An empty list, or one whose first entry is named after the component plus "Index0", is marked
  // stale so that UpdateIndexDefs reads it again.
  if (defs.Count() == 0 || SameText(defs.Items(0).Name, Name() + "Index0")) defs.SetUpdated(false);
  UpdateIndexDefs();
  const AnsiString wanted = UpperCase(Fields);
  for (int i = 0; i < defs.Count(); ++i) {
    const TIndexDef& def = defs.Items(i);
    const AnsiString fields = UpperCase(def.Fields);
    // Field lists are compared in upper case as prefixes, so wanted "NAME" passes both "NAME;CITY"
    // and "NAMEX" here.
    if (!fields.starts_with(wanted)) continue;
    const bool caseInsensitive = (def.Options & ixCaseInsensitive) != 0;
    // The index's case option must suit the request: CaseSensitive takes only indexes without
    // ixCaseInsensitive.
    if (caseInsensitive == CaseSensitive) continue;
    // Without ExactLength the prefix must end at a field boundary, so "NAME;CITY" fits and "NAMEX"
    // does not.
    const bool fits = ExactLength ? fields.size() == wanted.size()
                                  : fields.size() == wanted.size() || fields[wanted.size()] == ';';
    if (!fits) continue;
    IndexName = def.Name;
    return true;
  }
  return false;
}

AnsiString TdcTable::IndexNameForFields(const AnsiString& Fields) {
  AnsiString name;
  // Tries exact field lists before longer ones, and indexes without case before indexes with case.
  // "?" means no index fits.
  for (const auto& [caseSensitive, exact] : {std::pair{false, true}, {true, true}, {false, false}, {true, false}})
    if (IndexForFields(Fields, caseSensitive, name, exact)) return name;
  return "?";
}

AnsiString TdcTable::FirstIndexField() {
  // IndexFieldNames wins when set. Otherwise the active index gives the field, or "PrimaryKey"
  // when no index is named.
  const std::vector<AnsiString> byFields = SplitFieldNames(IndexFieldNames());
  if (!byFields.empty()) return byFields.front();
  UpdateIndexDefs();
  const AnsiString name = IndexName().empty() ? AnsiString("PrimaryKey") : IndexName();
  int index = IndexDefs().IndexOf(name);
  // With no index named and no "PrimaryKey" definition, the first definition is used.
  if (index < 0 && IndexName().empty() && IndexDefs().Count() > 0) index = 0;
  if (index < 0) return {};
  const std::vector<AnsiString> fields = SplitFieldNames(IndexDefs().Items(index).Fields);
  return fields.empty() ? AnsiString() : fields.front();
}

bool TdcTable::SelectIndexForFields(const AnsiString& Fields) {
  // A query-backed table has no index to choose.
  if (Fields.empty() || HasQuery()) return false;
  const std::vector<AnsiString> wanted = SplitFieldNames(Fields);
  if (wanted.empty()) return false;
  // Without a master, an index already led by the first wanted field is kept.
  if (!MasterSource() && SameText(FirstIndexField(), wanted.front())) return true;
  AnsiString search = Fields;
  // A detail table keeps its master fields in front unless LookupSwitch is set.
  if (MasterSource() && !LookupSwitch) search = MasterFields() + ";" + wanted.front();
  AnsiString name;
  {
    // The counter marks a lookup search while the index names are tried.
    ++LookupSearchCount;
    name = IndexNameForFields(search);
    --LookupSearchCount;
  }
  if (name == "?") return false;
  if (SameText(name, IndexName())) return true;
  const int index = IndexDefs().IndexOf(name);
  if (index < 0) return false;
  SwitchIndexKeepingPosition(this, IndexDefs().Items(index));
  return true;
}

void TdcTable::SetIndexFromSelected(TStrings* Selected) {
  // Only the first TAB-separated token of the first line is used.
  if (!Selected || Selected->Count() == 0) return;
  int pos = 1;
  SelectIndexForFields(StrGetToken(Selected->Strings(0), "\t", pos));
}

// ---------------------------------------------------------------- ranges and searches

void TdcTable::SetKeyRange(const VariantArray& Values, int HighIndex) {
  CheckBrowseMode();
  // Takes the values up to HighIndex: four values and HighIndex 1 give a range on the first two.
  VariantArray values(Values.begin(), Values.begin() + std::min<size_t>(Values.size(), HighIndex + 1));
  SetRange(values, values);
}

void TdcTable::RangeToRecordOf(TDataSet* OtherTable) {
  HourglassCursor busy;
  ControlsHeld still(*this);
  VariantArray values;
  for (int i = 0; i < IndexFieldCount(); ++i) {
    // Index fields are matched by name in the other dataset. The first one it lacks ends the list,
    // so the range covers only the fields before it.
    TField* other = OtherTable->FindField(GetIndexField(i)->FieldName());
    if (!other) break;
    values.push_back(Variant(other->AsString()));
  }
  SetRange(values, values);
}

void TdcTable::CancelSearchRange() {
  // SQL-based tables whose international defaults ask for it reopen instead of cancelling the
  // range. The field layout is saved before the reopen and restored after it.
  if (IsSQLBased() && dcIntlDefaults && dcIntlDefaults->ReopenTableOnCancelRange) {
    StringList layout;
    BuildSelectedFromFields(this, layout);
    Close();
    Open();
    ApplySelectedToFields(this, layout);
    return;
  }
  CancelRange();
}

bool TdcTable::FindNearestIncremental(const AnsiString& Value, int KeyIndex) {
  // The counter is lowered on return and on any exception, which is then rethrown.
  ++LookupSearchCount;
  try {
    const bool found = IncrementalFind(this, Value, KeyIndex);
    --LookupSearchCount;
    return found;
  } catch (...) {
    --LookupSearchCount;
    throw;
  }
}
