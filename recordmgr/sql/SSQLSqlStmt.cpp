/*
 * Runs SQL statements on the interface and turns record fields into parameter text. SetText stores
 * the rewritten text, Prepare opens an interface cursor and compiles the text on it, and Bind
 * substitutes unnamed parameters by position. Execute either runs the statement or builds a result
 * cursor whose activation runs it. cursorId_ is the state these calls share: NoCursor means none
 * is held, and Bind and Execute prepare on demand. Release frees the cursor, and BeforeDestruction
 * releases it without letting a stale cursor stop destruction.
 */
#include "recordmgr/sql/SSQLSqlStmt.h"

#include <cstring>

#include "framework/base/DateFormat.h"
#include "framework/base/FloatText.h"
#include "framework/base/IntegerText.h"
#include "recordmgr/sql/BtrSqlAggTable.h"
#include "recordmgr/sql/BtrSqlBaseTable.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/convert/ExtendedFloat.h"
#include "recordmgr/sql/SqlInterface.h"
#include "recordmgr/sql/SqlStatementText.h"
#include "recordmgr/convert/StoredDateTime.h"

namespace {

template <typename T>
T valueAt(const uint8_t* value) {
  // Copied byte-wise because field offsets in a record need not be aligned for T.
  T result;
  std::memcpy(&result, value, sizeof result);
  return result;
}

// The field's text up to its terminating zero or its length.
AnsiString textAt(const uint8_t* value, uint16_t length) {
  return AnsiString(reinterpret_cast<const char*>(value), strnlen(reinterpret_cast<const char*>(value), length));
}

}  // namespace

AnsiString SqlParameterText(const FieldDescriptor& descriptor, const uint8_t* value) {
  switch (descriptor.FieldType) {
    case LogicalFieldType::Text: return textAt(value, descriptor.FieldLength);
    // The stored day number is shifted by DayNumberOfFirstDateTime before being formatted as a
    // date.
    case LogicalFieldType::Date: return DateToStr(valueAt<int32_t>(value) - DayNumberOfFirstDateTime);
    case LogicalFieldType::Boolean: {
      // A zero length is read as two bytes. Any nonzero byte gives "TRUE"; for example, bytes 00
      // 01 give "TRUE".
      const uint16_t size = descriptor.FieldLength ? descriptor.FieldLength : 2;
      for (uint16_t i = 0; i < size; ++i)
        if (value[i] != 0) return "TRUE";
      return "FALSE";
    }
    case LogicalFieldType::Int16: return IntToStr(valueAt<int16_t>(value));
    case LogicalFieldType::Int32: return IntToStr(valueAt<int32_t>(value));
    case LogicalFieldType::Float:
    // BCD fields are read as a plain double, like Float.
    case LogicalFieldType::Bcd: return FloatToStr(valueAt<double>(value));
    case LogicalFieldType::Float10: return FloatToStr(ReadExtendedFloat(value));
    case LogicalFieldType::Time: return TimeToStr(valueAt<int32_t>(value) / MSecsPerEngineDay);
    case LogicalFieldType::UInt16: return IntToStr(valueAt<uint16_t>(value));
    case LogicalFieldType::UInt32: return IntToStr(valueAt<uint32_t>(value));
    case 18:
    // Both types read eight bytes as a signed 64-bit integer.
    case 19: return IntToStr(valueAt<int64_t>(value));
    // Any other type is substituted as empty text.
    default: return {};
  }
}

TSSQLSqlStmt::TSSQLSqlStmt(TBapiListItem* database, uint16_t kind, const char* text, TKorvoCollection* list,
                           const uint8_t* clientId)
    : TSqlStmt(database, kind, nullptr, list), clientId_(clientId) {
  SetText(text);
  try {
    Prepare();
  } catch (...) {
    // Nobody can release a statement that was never made: its interface cursor goes here.
    try {
      Release();
    } catch (const EKorvoEngineError&) {
    }
    // Rethrows the original failure; an engine error from Release is swallowed so it cannot
    // replace it.
    throw;
  }
}

void TSSQLSqlStmt::SetText(const char* text) {
  // Cleared first, so a null text leaves no text, and Prepare then returns without opening a
  // cursor.
  sent_.reset();
  if (text) sent_ = RewriteSqlText(text);
}

void TSSQLSqlStmt::Prepare() {
  // Frees any earlier cursor, so preparing twice still holds only one.
  Release();
  if (!sent_) return;
  // cursorId_ is set before compiling, so a failed compile leaves a cursor that Release can free.
  CheckSqlStatus(RequiredSqlEntry(SqlCalls().Cursor)(&cursorId_));
  // RewriteSqlText refuses texts longer than 65535, so the cast cannot truncate.
  auto length = static_cast<uint16_t>(sent_->size());
  const int16_t status = RequiredSqlEntry(SqlCalls().Compile)(cursorId_, &length, sent_->c_str());
  // -108 is tolerated because the variables are only filled in later by Bind.
  if (status != UnresolvedVariables) CheckSqlStatus(status);
}

void TSSQLSqlStmt::Release() {
  if (cursorId_ == NoCursor) return;
  const int16_t status = RequiredSqlEntry(SqlCalls().Free)(cursorId_);
  // A failure throws before cursorId_ is reset, so the id stays; BeforeDestruction clears it.
  CheckSqlStatus(status);
  cursorId_ = NoCursor;
}

// A cursor the interface no longer knows (it was reset meanwhile) must not stop the statement
// from going.
void TSSQLSqlStmt::BeforeDestruction() {
  try {
    Release();
  } catch (const EKorvoEngineError&) {
    cursorId_ = NoCursor;
  }
  TSqlStmt::BeforeDestruction();
}

void TSSQLSqlStmt::Bind(uint16_t count, const FieldDescriptor* descriptors, const void* record) {
  // No parameters: nothing is prepared.
  if (count == 0) return;
  if (cursorId_ == NoCursor) Prepare();
  const auto* bytes = static_cast<const uint8_t*>(record);
  for (uint16_t i = 0; i < count; ++i) {
    const FieldDescriptor& descriptor = descriptors[i];
    if (descriptor.FieldName[0] != '\0') continue;
    // Numbered by position among all descriptors. With [named, unnamed], the unnamed one becomes
    // QVAR0001, matching the second "?" of the rewrite.
    const AnsiString name = SqlParameterName(i);
    const AnsiString value = SqlParameterText(descriptor, bytes + descriptor.Offset);
    // One variable per call; both lengths count the terminating zero.
    CheckSqlStatus(RequiredSqlEntry(SqlCalls().Subst)(cursorId_, 1, static_cast<int16_t>(name.size() + 1),
                                                      name.c_str(), static_cast<int16_t>(value.size() + 1),
                                                      value.c_str()));
  }
}

// With a result wanted, activating the result cursor is the one execution: running the statement
// before it as well would do an INSERT, UPDATE or DELETE twice.
void TSSQLSqlStmt::Execute(TBaseTable** result) {
  // Cleared first, so a failure leaves the caller with nullptr.
  if (result) *result = nullptr;
  if (cursorId_ == NoCursor) Prepare();
  // Without a result, the statement runs once through Exec.
  if (result == nullptr) return CheckSqlStatus(RequiredSqlEntry(SqlCalls().Exec)(cursorId_));
  // A nonzero property value chooses the aggregate cursor. Both cursor types get this statement's
  // cursor id and client id.
  TBtrSqlBaseTable* cursor = PropertyValue() != 0
                                 ? CreateCursor<TBtrSqlAggTable>(this, cursorId_, clientId_)
                                 : CreateCursor<TBtrSqlBaseTable>(this, cursorId_, clientId_);
  try {
    cursor->Activate();
  } catch (...) {
    // A cursor that fails to activate is deleted; the interface cursor stays with the statement.
    delete cursor;
    throw;
  }
  *result = cursor;
}
