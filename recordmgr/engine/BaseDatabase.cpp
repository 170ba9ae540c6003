/*
 * Implements the base database. The constructor keeps the user name, description, name and modes.
 * Cursors the database creates go into its own cursor list, which BeforeDestruction empties and
 * the destructor frees. Operations that take either a cursor or a table name use the cursor when
 * one is given; otherwise they open a temporary cursor by name, which OwnCursor frees whatever
 * happens. Open cursors are found in that list by table name or by full name, and the numbered
 * Reserved entry points all end by raising.
 */
#include "recordmgr/engine/BaseDatabase.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/base/TextCase.h"
#include "framework/base/TextCompare.h"
#include "recordmgr/engine/BaseListTable.h"
#include "recordmgr/engine/BaseTable.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/EngineOperationTexts.h"
#include "recordmgr/engine/MemTable.h"
#include "recordmgr/engine/ShortStringUtils.h"

namespace {

constexpr uint16_t kPropertyVersion = 0;
constexpr uint16_t kPropertyDriverType = 2;
constexpr uint16_t kVersion = 27;
constexpr uint32_t kOpenForOperation = 1;
constexpr uint16_t kAnyIndex = 0xFFFF;  // index number -1
constexpr size_t kComparedNameLength = 31;

[[noreturn]] void notSupported() { RaiseNotSupported(EngineOperationText::DatabaseOperation); }

// This gives nullptr for list items that are not table cursors, and callers skip those.
TBaseTable* cursorAt(TKorvoCollection& list, int index) { return dynamic_cast<TBaseTable*>(list.Items(index)); }

// Frees a cursor the database opened for one operation, whatever happens.
struct OwnCursor {
  TBaseTable* cursor;
  // Deleting nullptr does nothing, so an OpenTable that raised before setting the cursor leaves
  // nothing to free.
  ~OwnCursor() { delete cursor; }
};

}  // namespace

TBaseDatabase::TBaseDatabase(TBapiListItem* session, const char* const* paramValues, const char* const* paramNames,
                             uint16_t paramCount, const char* databaseName, uint32_t mode1, uint32_t mode2,
                             const DatabaseDescription* description, TKorvoCollection* list)
    : TBapiListItem(session, list), cursorList_(new TKorvoCollection) {
  SetParams(paramCount, paramNames, paramValues);
  if (description) description_ = *description;
  if (databaseName) CopyTextZ(name_, databaseName, DatabaseDescription::NameSize);
  SetModes(mode2, mode1);
}

TBaseDatabase::~TBaseDatabase() { delete cursorList_; }

void TBaseDatabase::BeforeDestruction() {
  // The cursors are freed first, so each one leaves the list before CloseDown and before the
  // base's own teardown.
  cursorList_->FreeAll();
  CloseDown();
  TBapiListItem::BeforeDestruction();
}

void TBaseDatabase::SetTransactionValues(uint32_t transaction, uint32_t state) {
  transaction_ = transaction;
  transactionState_ = state;
}

void TBaseDatabase::GetProperty(uint32_t property, void* buffer, uint16_t& length, uint16_t bufferSize) {
  switch (static_cast<uint16_t>(property)) {
    case kPropertyVersion:
      // The version is answered as 2 bytes; a smaller buffer raises invalid parameter.
      return AnswerProperty(buffer, bufferSize, &kVersion, sizeof kVersion, length);
    case kPropertyDriverType: {
      const char* type = GetDriverType();
      // At most bufferSize - 1 characters are asked for, but length always reports the whole type
      // with its NUL, so a caller can tell the buffer was too small. A zero bufferSize copies
      // nothing.
      if (bufferSize > 0) CopyTextZ(static_cast<char*>(CheckParam(buffer)), type, bufferSize - 1u);
      length = static_cast<uint16_t>(std::strlen(type) + 1);
      return;
    }
    default:
      RaiseNotSupported(EngineOperationText::Property);
  }
}

void TBaseDatabase::CheckProperty(uint32_t property, bool flag) {
  // Both properties are fixed: checking them with the flag set raises, and without the flag they
  // pass.
  if ((property == kPropertyVersion || property == kPropertyDriverType) && flag)
    RaiseNotSupported(EngineOperationText::Property);
}

void TBaseDatabase::SetModes(uint32_t mode1, uint32_t mode2) {
  mode1_ = mode1;
  mode2_ = mode2;
}

void TBaseDatabase::SetParam(const char* name, const char* value) {
  // Only the USER NAME parameter is kept, and other names or a null name are ignored. A null value
  // stores an empty user name.
  if (!name || CompareText(name, "USER NAME") != 0) return;
  CopyTextZ(userName_, value ? value : "", UserNameSize);
}

void TBaseDatabase::SetParams(uint16_t count, const char* const* names, const char* const* values) {
  // A zero count accepts null arrays; otherwise both arrays must be given.
  if (count == 0) return;
  CheckParam(names);
  CheckParam(values);
  for (uint16_t i = 0; i < count; ++i) SetParam(names[i], values[i]);
}

void TBaseDatabase::FindOpenCursor(const char* name, TBaseTable*& cursor) {
  CheckParam(name);
  cursor = nullptr;
  // A name with a drive, a folder or an extension names a table by its full name.
  const bool byFullName = IsPathName(name, true);
  for (int i = 0; i < cursorList_->Count(); ++i) {
    TBaseTable* candidate = cursorAt(*cursorList_, i);
    // Cursors without a full table name never match.
    if (!candidate || candidate->GetFullTableName()[0] == '\0') continue;
    const char* candidateName = byFullName ? candidate->GetFullTableName() : candidate->GetTableName();
    if (CompareText(name, candidateName) == 0) {
      cursor = candidate;
      return;
    }
  }
  // This is reached only when nothing matched, and the error carries the name that was sought.
  RaiseEngineErrorText(DBIERR_NOSUCHTABLE, name);
}

void TBaseDatabase::SetDirectory(const char* directory) {
  // The path is limited to PathSize - 1 characters, and a null directory clears it.
  CopyTextZ(description_.Path, directory ? directory : "", DatabaseDescription::PathSize - 1);
}

void TBaseDatabase::GetDirectory(uint32_t, char* destination) {
  CopyTextZ(CheckParam(destination), description_.Path, DatabaseDescription::PathSize - 1);
}

void TBaseDatabase::Reserved15() { notSupported(); }

void TBaseDatabase::OpenTableListSimple(const char* wildcard, TBaseTable*& cursor) {
  OpenTableList(false, false, cursor, wildcard);
}

void TBaseDatabase::Reserved20() { notSupported(); }

TBaseTable* TBaseDatabase::indexListOf(TBaseTable& cursor) {
  CursorProperties properties;
  cursor.GetCursorProps(properties);
  const uint16_t count = properties.IndexCount;
  // A table without indexes raises rather than giving an empty list.
  if (count == 0) RaiseEngineError(DBIERR_NOTINDEXED);
  std::vector<IndexDescriptor> descriptors(count);
  cursor.GetIndexDescs(descriptors.data());
  // The list goes into the database's cursor list, so it stays with the database after the cursor
  // it describes is freed.
  return CreateCursor<TIndexListTable>(this, count, descriptors.data(), cursorList_);
}

void TBaseDatabase::OpenIndexList(const char* tableName, const char* driverType, TBaseTable*& list) {
  TBaseTable* open = nullptr;
  try {
    FindOpenCursorByName(tableName, open);
  } catch (const EKorvoEngineError& error) {
    // Only a missing table is expected here; any other error propagates.
    if (error.ErrorCode() != DBIERR_NOSUCHTABLE) throw;
  }
  // An open cursor in the closed state is not used, and a temporary one is opened instead.
  if (open && open->State() != csClosed) {
    list = indexListOf(*open);
    return;
  }
  OwnCursor own{nullptr};
  // The temporary cursor is opened on index 0 only so that its index descriptions can be read.
  OpenTable(tableName, driverType, nullptr, nullptr, 0, kOpenForOperation, 0, 0, false, nullptr, own.cursor);
  list = indexListOf(*own.cursor);
  // The cursor is deactivated before OwnCursor deletes it on return; the index list has already
  // been built.
  own.cursor->Deactivate();
}

void TBaseDatabase::Reserved22() { notSupported(); }

void TBaseDatabase::OpenValidityCheckList(const char*, const char*, TBaseTable*&) {
  RaiseNotSupported(EngineOperationText::OpenValidityCheckList);
}

void TBaseDatabase::Reserved24() { notSupported(); }
void TBaseDatabase::Reserved25() { notSupported(); }
void TBaseDatabase::Reserved26() { notSupported(); }
void TBaseDatabase::Reserved27() { notSupported(); }
void TBaseDatabase::Reserved28() { notSupported(); }
void TBaseDatabase::Reserved29() { notSupported(); }
void TBaseDatabase::Reserved30() { notSupported(); }

void TBaseDatabase::TableExists(const char* name, bool& found) {
  found = false;
  // Table list records are compared as text from their first byte against the upper-cased name.
  const AnsiString wanted = UpperCase(AnsiString(CheckParam(name)));
  OwnCursor tables{nullptr};
  OpenTableList(false, true, tables.cursor, nullptr);
  // One extra zero byte follows the record buffer, so a record read as text always ends.
  std::vector<char> record(tables.cursor->GetRecordBufferSize() + 1u, 0);
  try {
    for (;;) {
      // The search ends at a match, or when the list raises its boundary error at its end, leaving
      // found false.
      tables.cursor->GetNextRecord(0, record.data(), nullptr);
      if (CompareText(AnsiString(record.data()), wanted) == 0) {
        found = true;
        return;
      }
    }
  } catch (const EKorvoBoundryError&) {
  }
}

void TBaseDatabase::CountOpenCursors(const char* name, uint32_t& count) {
  // Only the first 31 characters count, so two names that share those match even if they differ
  // after them.
  const AnsiString wanted = AnsiString(CheckParam(name)).substr(0, kComparedNameLength);
  count = 0;
  for (int i = 0; i < cursorList_->Count(); ++i) {
    TBaseTable* cursor = cursorAt(*cursorList_, i);
    if (cursor && CompareText(AnsiString(cursor->GetTableName()).substr(0, kComparedNameLength), wanted) == 0) ++count;
  }
  // A name with no open cursor raises no such table instead of returning zero.
  if (count == 0) RaiseEngineErrorText(DBIERR_NOSUCHTABLE, name);
}

void TBaseDatabase::FindOpenCursorByName(const char* name, TBaseTable*& cursor) {
  const AnsiString text = CheckParam(name);
  // The name is cut at its first ';', so CUSTOMER;2 is looked up as CUSTOMER; a name without ';'
  // is used whole.
  FindOpenCursor(text.substr(0, text.find(';')).c_str(), cursor);
}

void TBaseDatabase::EmptyTable(TBaseTable* cursor, const char* tableName) {
  // Given a cursor, this empties that cursor; otherwise it opens a temporary cursor on any index,
  // empties it and frees it.
  if (cursor) return cursor->EmptyTable();
  OwnCursor own{openOwnCursor(tableName, nullptr, kAnyIndex)};
  own.cursor->EmptyTable();
}

TBaseTable* TBaseDatabase::openOwnCursor(const char* tableName, const char* driverType, uint16_t indexNumber) {
  TBaseTable* cursor = nullptr;
  OpenTable(tableName, driverType, nullptr, nullptr, indexNumber, kOpenForOperation, 0, 0, false, nullptr, cursor);
  return cursor;
}

void TBaseDatabase::Reserved35() { notSupported(); }
void TBaseDatabase::Reserved36() { notSupported(); }
void TBaseDatabase::Reserved37() { notSupported(); }
void TBaseDatabase::Reserved38() { notSupported(); }

void TBaseDatabase::CreateInMemTable(const char* name, uint16_t fieldCount, TBaseTable*& table,
                                     const FieldDescriptor* descriptors) {
  const AnsiString tableName = name ? name : "";
  // Zero fields or null descriptors raise invalid parameter, reported with the table name.
  if (fieldCount == 0 || !descriptors) RaiseEngineErrorText(DBIERR_INVALIDPARAM, tableName);
  try {
    table = CreateCursor<TMemTable>(this, nullptr, descriptors, 0, fieldCount, name, cursorList_);
  } catch (const EKorvoEngineError&) {
    // Any engine error from creating the table is reported as invalid table create, with the name;
    // the original error code is not kept.
    RaiseEngineErrorText(DBIERR_INVALIDTABLECREATE, tableName);
  }
}

void TBaseDatabase::Reserved40() { notSupported(); }
void TBaseDatabase::Reserved41() { notSupported(); }
void TBaseDatabase::Reserved42() { notSupported(); }
void TBaseDatabase::Reserved43() { notSupported(); }

// The index's own format names the kind of table to open when no cursor is given.
void TBaseDatabase::AddIndex(TBaseTable* cursor, const char* tableName, const char* driverType,
                             const IndexDescriptor& descriptor) {
  if (cursor) return cursor->AddIndex(descriptor, driverType);
  OwnCursor own{openOwnCursor(tableName, descriptor.Format, kAnyIndex)};
  own.cursor->AddIndex(descriptor, driverType);
}

void TBaseDatabase::DeleteIndex(TBaseTable* cursor, const char* tableName, const char* indexName,
                                const char* tagName, uint16_t indexNumber) {
  if (cursor) return cursor->DeleteIndex(indexName, tagName, indexNumber);
  OwnCursor own{openOwnCursor(tableName, nullptr, kAnyIndex)};
  own.cursor->DeleteIndex(indexName, tagName, indexNumber);
}

void TBaseDatabase::BeginTransaction(uint32_t, uint32_t&) { RaiseNotSupported(EngineOperationText::BeginTransaction); }

void TBaseDatabase::EndTransaction(uint32_t, uint32_t) { RaiseNotSupported(EngineOperationText::EndTransaction); }

void TBaseDatabase::GetTransactionInfo(uint32_t, TransactionInfo& info) {
  // All fields are zeroed first, then only the transaction and state kept by SetTransactionValues
  // are filled in.
  std::memset(&info, 0, sizeof info);
  info.Transaction = transaction_;
  info.State = transactionState_;
}

void TBaseDatabase::Reserved49() { notSupported(); }

void TBaseDatabase::Reserved50() {
  // The flag is cleared before the raise, so it stays cleared.
  flag_ = false;
  notSupported();
}

void TBaseDatabase::Reserved52() { notSupported(); }
void TBaseDatabase::Reserved53() { notSupported(); }
// Reserved54 and Reserved56 pass on to Reserved57 with the arguments reordered, and Reserved57
// raises; Reserved54(5, 7) calls Reserved57(2, 7, 5).
void TBaseDatabase::Reserved54(uint32_t a, uint32_t b) { Reserved56(a, b); }
void TBaseDatabase::Reserved55() { notSupported(); }
void TBaseDatabase::Reserved56(uint32_t a, uint32_t b) { Reserved57(2, b, a); }
void TBaseDatabase::Reserved57(uint32_t, uint32_t, uint32_t) { notSupported(); }
void TBaseDatabase::Reserved58() { notSupported(); }
void TBaseDatabase::Reserved59() { notSupported(); }
// Unlike the other reserved entry points, this one raises DBIERR_NA rather than not supported.
void TBaseDatabase::Reserved60() { RaiseEngineError(DBIERR_NA); }
