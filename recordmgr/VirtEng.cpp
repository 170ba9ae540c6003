/*
 * Implements the engine's call surface as status-returning functions. Each one checks the handles
 * it gets, forwards to the session, database or cursor object, and returns a status, in most cases
 * by wrapping the work in run. The engine keeps a current session, database and cursor. Session
 * starts and closes, database calls and some cursor calls update them, and every close clears the
 * currents owned by the closing object before deleting it. Engine errors caught by
 * HandleEngineException are kept in an error stack, and GetErrorEntry and GetErrorText compose an
 * entry's native text, code name and context lines into one text. Construction reads the locale's
 * date and time formats and starts a first session through the driver's session factory.
 */
#include "recordmgr/VirtEng.h"

#include <cstring>
#include <vector>

#include "framework/base/Locale.h"
#include "framework/base/TextCase.h"
#include "framework/base/TextCompare.h"
#include "platform/os/ProfileFunctions.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/ShortStringUtils.h"

namespace {

// Prefix of the line that shows an entry's code name in composed error text.
constexpr const char* kErrorCodeLine = "DBI Error Code = ";
constexpr const char* kLineBreak = "\r\n";
// An entry's context text is four fixed slots of 128 bytes each, read as one line per slot.
constexpr size_t kContextLines = 4;
constexpr size_t kContextLineSize = 128;
constexpr size_t kDesignatorMax = 5;
constexpr uint16_t kDatabaseSessionKind = 2;

// Case-insensitive substring test: both sides are uppercased, so "dd/MM/yyyy" holds "yyyy", "mm"
// and "dd".
bool holds(const AnsiString& format, const char* part) {
  return UpperCase(format).find(UpperCase(part)) != AnsiString::npos;
}

// The lines are the native text when nativeStatus is nonzero, the code line when engineCode is
// nonzero, then the four context slots. Empty lines are dropped, the rest are joined by CRLF, and
// the result is cut to ErrorTextMax. For example, a zero native status, code name X and only the
// first slot Y give "DBI Error Code = X\r\nY".
AnsiString composeEntryText(const ErrorEntry& entry) {
  std::vector<AnsiString> lines;
  if (entry.nativeStatus != 0) lines.emplace_back(entry.nativeText, strnlen(entry.nativeText, sizeof entry.nativeText));
  if (entry.engineCode != 0)
    lines.push_back(kErrorCodeLine + AnsiString(entry.codeName, strnlen(entry.codeName, sizeof entry.codeName)));
  for (size_t line = 0; line < kContextLines; ++line) {
    const char* start = entry.contextText + line * kContextLineSize;
    lines.emplace_back(start, strnlen(start, kContextLineSize));
  }
  AnsiString text;
  for (const AnsiString& line : lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += kLineBreak;
    text += line;
  }
  return text.substr(0, TVirtEng::ErrorTextMax);
}

}  // namespace

// Removes everything from the first '[' through the next ']' plus one more character, so "dir[x]
// y" becomes "diry". A name without '[', or without a ']' after it, comes back unchanged.
AnsiString CleanDatabaseName(const AnsiString& name) {
  const size_t open = name.find('[');
  if (open == AnsiString::npos) return name;
  const size_t close = name.find(']', open);
  if (close == AnsiString::npos) return name;
  AnsiString cleaned = name;
  cleaned.erase(open, close - open + 2);
  return cleaned;
}

TVirtEng::TVirtEng(TBapiListItemClass driverSessionClass, const void*, TBapiListItem* owner, TKorvoCollection* list)
    : TBapiListItem(owner, list),
      driverSessionClass_(driverSessionClass),
      errors_(new TErrorStack(ErrorStackDepth)),
      objects_(new TKorvoCollection) {
  // Locale formats are read before the first session starts; the start's status is kept in
  // startStatus_ for later.
  ReadFormatSettings();
  TBaseSession* session = nullptr;
  startStatus_ = StartSession(nullptr, nullptr, session);
  // Until a database is made current, the engine itself stands as the current database, and
  // forgetCurrentUnder falls back to it as well.
  currentDatabase_ = this;
}

TVirtEng::~TVirtEng() {
  delete objects_;
  delete errors_;
}

void TVirtEng::GetProperty(uint32_t property, void* buffer, uint16_t& length, uint16_t bufferSize) {
  // Only PropertyEngineValue is answered here, from propertyValue_; every other property goes to
  // the base item. SetProperty below stores that one property and ignores the rest.
  if (property != PropertyEngineValue) return TBapiListItem::GetProperty(property, buffer, length, bufferSize);
  AnswerProperty(buffer, bufferSize, &propertyValue_, sizeof propertyValue_, length);
}

void TVirtEng::SetProperty(uint32_t property, uint32_t value) {
  if (property == PropertyEngineValue) propertyValue_ = value;
}

void TVirtEng::ReadFormatSettings() {
  const LocaleSettings& locale = Locale();
  dateFormat_ = {};
  dateFormat_.Separator[0] = locale.DateSeparator;
  // Mode comes from the INTL iDATE profile entry, 0 when it is absent.
  dateFormat_.Mode = static_cast<uint8_t>(qn::os::getProfileInt("INTL", "iDATE", 0));
  dateFormat_.FourDigitYear = holds(locale.ShortDateFormat, "yyyy");
  dateFormat_.YearBiased = 1;
  dateFormat_.MonthLeadingZero = holds(locale.ShortDateFormat, "mm");
  dateFormat_.DayLeadingZero = holds(locale.ShortDateFormat, "dd");

  timeFormat_ = {};
  timeFormat_.Separator = locale.TimeSeparator;
  // Twelve-hour time applies only when the short time format contains " AMPM", with its leading
  // space, in any case. The AM and PM texts are copied only then and stay zeroed otherwise.
  timeFormat_.TwelveHour = holds(locale.ShortTimeFormat, " AMPM");
  if (timeFormat_.TwelveHour) {
    CopyTextZ(timeFormat_.AmText, locale.TimeAMString, kDesignatorMax);
    CopyTextZ(timeFormat_.PmText, locale.TimePMString, kDesignatorMax);
  }
  timeFormat_.Seconds = 1;
  timeFormat_.Milliseconds = 0;
}

// This must be called from inside a catch handler, because the bare throw rethrows the exception
// being handled. An engine error replaces whatever the stack held and gives its code; any other
// exception type passes on to the caller.
uint16_t TVirtEng::HandleEngineException() {
  try {
    throw;
  } catch (const EKorvoEngineError& error) {
    errors_->Clear();
    errors_->PushException(error);
    return error.ErrorCode();
  }
}

TBaseTable& TVirtEng::makeCurrent(TBaseTable* cursor) {
  // The handle is checked before it becomes current, and the same object is handed back for the
  // call that follows.
  currentCursor_ = CheckHandle(cursor);
  return *cursor;
}

TBaseDatabase& TVirtEng::makeCurrent(TBaseDatabase* database) {
  currentDatabase_ = CheckHandle(database);
  return *database;
}

// An item counts as under the object when the object is the item itself or any of its owners. This
// runs before the delete in each close, so closing a database whose cursor is current clears that
// cursor too. The current database falls back to the engine rather than to nullptr.
void TVirtEng::forgetCurrentUnder(TBapiListItem* object) {
  auto under = [object](const TBapiListItem* item) {
    for (; item != nullptr; item = item->Owner())
      if (item == object) return true;
    return false;
  };
  if (under(currentCursor_)) currentCursor_ = nullptr;
  if (currentDatabase_ != this && under(currentDatabase_)) currentDatabase_ = this;
  if (under(currentSession_)) currentSession_ = nullptr;
}

// --- Sessions ---

uint16_t TVirtEng::StartSession(const char* directory, const char* name, TBaseSession*& session) {
  // The out parameter is cleared first, so it is still nullptr when the factory check or the
  // creation fails.
  session = nullptr;
  return run([&] {
    CheckAssigned(driverSessionClass_, DBIERR_NOTINITIALIZED);
    // The driver's session factory builds the session with the engine as owner and objects_ as its
    // list, and the new session becomes current.
    TBapiListItem* created = driverSessionClass_(this, directory, name, objects_);
    session = static_cast<TBaseSession*>(created);
    currentSession_ = session;
  });
}

uint16_t TVirtEng::CloseSession(TBaseSession* session) {
  return run([&] {
    // The closing session is made current for the close; once it is deleted, the first item left
    // in objects_ becomes current.
    currentSession_ = CheckHandle(session);
    forgetCurrentUnder(session);
    delete session;
    currentSession_ = static_cast<TBaseSession*>(objects_->At(0));
  });
}

uint16_t TVirtEng::SetCurrentSession(TBaseSession* session) {
  return run([&] { currentSession_ = CheckHandle(session); });
}

uint16_t TVirtEng::GetCurrentSession(TBaseSession*& session) {
  // The current session is returned as it stands, nullptr included, and the call reports 0.
  session = currentSession_;
  return 0;
}

uint16_t TVirtEng::NativeToAnsi(char* destination, uint32_t& length, uint32_t count, const char* source) {
  // The character conversions and the callback and alias calls all go to the current session,
  // whose handle is checked first.
  return run([&] { CheckHandle(currentSession_)->NativeToAnsi(destination, length, count, source); });
}

uint16_t TVirtEng::AnsiToNative(char* destination, uint32_t& length, uint32_t count, const char* source) {
  return run([&] { CheckHandle(currentSession_)->AnsiToNative(destination, length, count, source); });
}

uint16_t TVirtEng::RegisterCallback(TBaseTable* cursor, uint16_t callbackType, uintptr_t clientData,
                                    uint16_t bufferLength, void* buffer, void* callback) {
  return run([&] {
    CheckHandle(currentSession_)->RegisterCallback(cursor, callbackType, clientData, bufferLength, buffer, callback);
  });
}

uint16_t TVirtEng::SetPrivateDirectory(const char* directory) {
  // Without a current session the call does nothing, and it reports 0 either way without going
  // through run.
  if (currentSession_) currentSession_->SetPrivateDirectory(directory);
  return 0;
}

uint16_t TVirtEng::AddAlias(const char* name, const char* driverType, const char* params, bool persistent) {
  return run([&] { CheckHandle(currentSession_)->AddAlias(name, driverType, params, persistent); });
}

uint16_t TVirtEng::DeleteAlias(const char* name) {
  return run([&] { CheckHandle(currentSession_)->DeleteAlias(name); });
}

// A database named in its "PATH" parameter has that value cleaned where the caller keeps it, so
// that the caller's parameters and the opened database agree.
uint16_t TVirtEng::OpenDatabase(const char* name, const char* databaseType, uint32_t openMode, uint32_t shareMode,
                                const char* password, uint16_t paramCount, const FieldDescriptor* paramDescriptors,
                                void* paramValues, TBaseDatabase*& database) {
  return run([&] {
    AnsiString cleaned;
    const char* opened = nullptr;
    // A non-empty name or database type is used as given after cleaning the name; a null name
    // stays null.
    if ((name && *name) || (databaseType && *databaseType)) {
      if (name) cleaned = CleanDatabaseName(name);
      opened = name ? cleaned.c_str() : nullptr;
    } else {
      // Otherwise the first parameter named PATH, in any case, is cleaned and written back over
      // the caller's value with its terminating NUL. The opened name is that cleaned text, which
      // is an empty text rather than nullptr when no PATH is found.
      for (uint16_t i = 0; paramDescriptors && paramValues && i < paramCount; ++i) {
        if (!SameText(paramDescriptors[i].FieldName, "PATH")) continue;
        char* value = static_cast<char*>(paramValues) + paramDescriptors[i].Offset;
        cleaned = CleanDatabaseName(AnsiString(value, strnlen(value, paramDescriptors[i].FieldLength)));
        std::memcpy(value, cleaned.c_str(), cleaned.size() + 1);
        break;
      }
      opened = cleaned.c_str();
    }
    CheckHandle(currentSession_)
        ->OpenDatabase(opened, databaseType, openMode, shareMode, password, paramCount, paramDescriptors, paramValues,
                       database);
  });
}

uint16_t TVirtEng::GetSessionInfo(SessionInfo& info) {
  return run([&] { CheckHandle(currentSession_)->GetSessionInfo(info); });
}

uint16_t TVirtEng::OpenConfigList(TBaseTable*& cursor, const char* path) {
  return run([&] { CheckHandle(currentSession_)->OpenConfigList(path, cursor); });
}

// Cached-updates callbacks are refused with DBIERR_NA, touching neither the cursor nor the
// engine's state.
uint16_t TVirtEng::RegisterCachedUpdatesCallback(TBaseTable*, uintptr_t, void*) { return DBIERR_NA; }

uint16_t TVirtEng::UnregisterCachedUpdatesCallback(TBaseTable*) { return DBIERR_NA; }

// --- Databases ---

uint16_t TVirtEng::CloseDatabase(TBaseDatabase* database) {
  return run([&] {
    // Making the database current first means forgetCurrentUnder then resets currentDatabase_ to
    // the engine, whatever database was current before.
    makeCurrent(database);
    forgetCurrentUnder(database);
    delete database;
  });
}

uint16_t TVirtEng::OpenTable(TBaseDatabase* database, const char* tableName, const char* driverType,
                             const char* indexName, const char* indexTag, uint16_t indexNumber, uint32_t openMode,
                             uint32_t shareMode, uint32_t translateMode, bool unidirectional, const char* parameters,
                             TBaseTable*& cursor) {
  return run([&] {
    // Every call on a database goes through makeCurrent, so each leaves the database it used as
    // the current one.
    makeCurrent(database).OpenTable(tableName, driverType, indexName, indexTag, indexNumber, openMode, shareMode,
                                    translateMode, unidirectional, parameters, cursor);
  });
}

uint16_t TVirtEng::OpenFieldList(TBaseDatabase* database, const char* tableName, const char* driverType,
                                 bool physicalTypes, TBaseTable*& cursor) {
  return run([&] { makeCurrent(database).OpenFieldList(tableName, driverType, physicalTypes, cursor); });
}

uint16_t TVirtEng::OpenIndexList(TBaseDatabase* database, const char* tableName, const char* driverType,
                                 TBaseTable*& cursor) {
  return run([&] { makeCurrent(database).OpenIndexList(tableName, driverType, cursor); });
}

uint16_t TVirtEng::OpenValidityCheckList(TBaseDatabase* database, const char* tableName, const char* driverType,
                                         TBaseTable*& cursor) {
  return run([&] { makeCurrent(database).OpenValidityCheckList(tableName, driverType, cursor); });
}

uint16_t TVirtEng::SetDirectory(TBaseDatabase* database, const char* directory) {
  return run([&] { makeCurrent(database).SetDirectory(directory); });
}

uint16_t TVirtEng::BeginTransaction(TBaseDatabase* database, uint32_t isolationLevel, uint32_t& transaction) {
  return run([&] { makeCurrent(database).BeginTransaction(isolationLevel, transaction); });
}

uint16_t TVirtEng::EndTransaction(TBaseDatabase* database, uint32_t transaction, uint32_t endMode) {
  return run([&] { makeCurrent(database).EndTransaction(transaction, endMode); });
}

uint16_t TVirtEng::GetTransactionInfo(TBaseDatabase* database, uint32_t transaction, TransactionInfo& info) {
  return run([&] { makeCurrent(database).GetTransactionInfo(transaction, info); });
}

uint16_t TVirtEng::GetDatabaseSession(TBaseDatabase* database, uint16_t kind, TBapiListItem*& object) {
  object = nullptr;
  // Only kDatabaseSessionKind is answered, with the database's owner; a null database or any other
  // kind gives DBIERR_INVALIDPARAM and leaves object nullptr.
  if (database == nullptr || kind != kDatabaseSessionKind) return DBIERR_INVALIDPARAM;
  object = database->Owner();
  return 0;
}

// --- Cursors ---

uint16_t TVirtEng::CloseCursor(TBaseTable* cursor) {
  return run([&] {
    // The cursor is deactivated, then cleared from the currents, and only then deleted.
    CheckHandle(cursor)->Deactivate();
    forgetCurrentUnder(cursor);
    delete cursor;
  });
}

uint16_t TVirtEng::CloneCursor(TBaseTable* cursor, bool readOnly, bool unidirectional, TBaseTable*& clone) {
  return run([&] { makeCurrent(cursor).CloneCursor(readOnly, unidirectional, clone); });
}

uint16_t TVirtEng::SetToBegin(TBaseTable* cursor) {
  // A null cursor raises the invalid-handle error inside run, like the other calls' failures; a
  // real cursor is moved outside run, and the call reports 0.
  if (cursor == nullptr) return run([] { RaiseEngineError(DBIERR_INVALIDHNDL); });
  cursor->SetToBegin();
  return 0;
}

uint16_t TVirtEng::SetToEnd(TBaseTable* cursor) {
  if (cursor == nullptr) return run([] { RaiseEngineError(DBIERR_INVALIDHNDL); });
  cursor->SetToEnd();
  return 0;
}

uint16_t TVirtEng::SetToCursor(TBaseTable* destination, TBaseTable* source) {
  return run([&] {
    makeCurrent(destination);
    // The destination becomes current, and the source moves it onto its own position.
    CheckHandle(source)->SetToCursor(destination);
  });
}

uint16_t TVirtEng::GetBookmark(TBaseTable* cursor, void* bookmark) {
  return run([&] { makeCurrent(cursor).GetBookmark(bookmark); });
}

uint16_t TVirtEng::SetToBookmark(TBaseTable* cursor, const void* bookmark) {
  return run([&] { makeCurrent(cursor).SetToBookmark(bookmark); });
}

uint16_t TVirtEng::CompareBookmarks(TBaseTable* cursor, const void* bookmark1, const void* bookmark2, int& result) {
  return run([&] { CheckHandle(cursor)->CompareBookmarks(bookmark1, bookmark2, result); });
}

// Record reads and writes check the handle but leave currentCursor_ as it is. Among the cursor
// calls, CloneCursor, SetToCursor, GetBookmark and SetToBookmark are the ones that make their
// cursor current.
uint16_t TVirtEng::GetRecord(TBaseTable* cursor, uint16_t lock, void* record, void* properties) {
  return run([&] { CheckHandle(cursor)->GetRecord(lock, record, properties); });
}

uint16_t TVirtEng::GetNextRecord(TBaseTable* cursor, uint16_t lock, void* record, void* properties) {
  return run([&] { CheckHandle(cursor)->GetNextRecord(lock, record, properties); });
}

// Reading backwards off the start of an empty range meets end of file inside the cursor; the
// caller asked for the prior record and learns it is at the beginning.
uint16_t TVirtEng::GetPriorRecord(TBaseTable* cursor, uint16_t lock, void* record, void* properties) {
  const uint16_t status = run([&] { CheckHandle(cursor)->GetPriorRecord(lock, record, properties); });
  // Any other status, success included, passes through unchanged.
  return status == DBIERR_EOF ? DBIERR_BOF : status;
}

uint16_t TVirtEng::GetRecordForKey(TBaseTable* cursor, bool directKey, uint16_t fieldCount, uint16_t length,
                                   const void* key, void* record) {
  return run([&] { CheckHandle(cursor)->GetRecordForKey(directKey, fieldCount, length, key, record); });
}

uint16_t TVirtEng::SetToKey(TBaseTable* cursor, uint16_t searchCondition, bool directKey, uint16_t fieldCount,
                            uint16_t length, const void* key) {
  return run([&] { CheckHandle(cursor)->SetToKey(searchCondition, directKey, fieldCount, length, key); });
}

uint16_t TVirtEng::ExtractKey(TBaseTable* cursor, const void* record, void* key) {
  return run([&] { CheckHandle(cursor)->ExtractKey(record, key); });
}

uint16_t TVirtEng::SetRange(TBaseTable* cursor, bool keyItself, uint16_t lowFieldCount, uint16_t lowLength,
                            const void* lowKey, bool lowInclusive, uint16_t highFieldCount, uint16_t highLength,
                            const void* highKey, bool highInclusive) {
  return run([&] {
    CheckHandle(cursor)->SetRange(keyItself, lowFieldCount, lowLength, lowKey, lowInclusive, highFieldCount,
                                  highLength, highKey, highInclusive);
  });
}

uint16_t TVirtEng::ResetRange(TBaseTable* cursor) {
  return run([&] { CheckHandle(cursor)->ResetRange(); });
}

uint16_t TVirtEng::SwitchToIndex(TBaseTable* cursor, const char* indexName, const char* tagName, uint16_t indexNumber,
                                 bool keepCurrent) {
  return run([&] { CheckHandle(cursor)->SwitchToIndex(indexName, tagName, indexNumber, keepCurrent); });
}

uint16_t TVirtEng::GetIndexDesc(TBaseTable* cursor, uint16_t number, IndexDescriptor& descriptor) {
  return run([&] { CheckHandle(cursor)->GetIndexDesc(number, descriptor); });
}

uint16_t TVirtEng::GetIndexDescs(TBaseTable* cursor, IndexDescriptor* descriptors) {
  return run([&] { CheckHandle(cursor)->GetIndexDescs(descriptors); });
}

uint16_t TVirtEng::GetValidityCheckDesc(TBaseTable* cursor, uint16_t fieldNumber, void* descriptor) {
  return run([&] { CheckHandle(cursor)->GetValidityCheckDesc(fieldNumber, descriptor); });
}

uint16_t TVirtEng::GetCursorProps(TBaseTable* cursor, CursorProperties& properties) {
  return run([&] { CheckHandle(cursor)->GetCursorProps(properties); });
}

uint16_t TVirtEng::GetFieldDescs(TBaseTable* cursor, FieldDescriptor* descriptors) {
  return run([&] { CheckHandle(cursor)->GetFieldDescs(descriptors); });
}

uint16_t TVirtEng::InitRecord(TBaseTable* cursor, void* record) {
  return run([&] { CheckHandle(cursor)->InitRecord(record); });
}

uint16_t TVirtEng::InsertRecord(TBaseTable* cursor, uint16_t lock, void* record) {
  return run([&] { CheckHandle(cursor)->InsertRecord(lock, record); });
}

uint16_t TVirtEng::AppendRecord(TBaseTable* cursor, void* record) {
  return run([&] { CheckHandle(cursor)->AppendRecord(record); });
}

uint16_t TVirtEng::ModifyRecord(TBaseTable* cursor, void* record, bool releaseLock) {
  return run([&] { CheckHandle(cursor)->ModifyRecord(record, releaseLock); });
}

uint16_t TVirtEng::DeleteRecord(TBaseTable* cursor, void* record) {
  return run([&] { CheckHandle(cursor)->DeleteRecord(record); });
}

uint16_t TVirtEng::ReleaseRecordLock(TBaseTable* cursor, bool all) {
  return run([&] { CheckHandle(cursor)->ReleaseRecordLock(all); });
}

uint16_t TVirtEng::ReadBlock(TBaseTable* cursor, uint32_t& count, void* buffer) {
  return run([&] { CheckHandle(cursor)->ReadBlock(count, buffer); });
}

uint16_t TVirtEng::SetToSequenceNumber(TBaseTable* cursor, uint32_t number) {
  return run([&] { CheckHandle(cursor)->SetToSequenceNumber(number); });
}

uint16_t TVirtEng::GetRecordCount(TBaseTable* cursor, uint32_t& count) {
  return run([&] { CheckHandle(cursor)->GetRecordCount(count); });
}

uint16_t TVirtEng::GetExactRecordCount(TBaseTable* cursor, uint32_t& count) {
  return run([&] { CheckHandle(cursor)->GetExactRecordCount(count); });
}

uint16_t TVirtEng::ForceReread(TBaseTable* cursor) {
  return run([&] { CheckHandle(cursor)->ForceReread(); });
}

uint16_t TVirtEng::ForceRecordReread(TBaseTable* cursor, void* record) {
  return run([&] { CheckHandle(cursor)->ForceRecordReread(record); });
}

uint16_t TVirtEng::GetField(TBaseTable* cursor, uint16_t fieldNumber, void* record, void* value, bool& blank) {
  // The cursor takes blank before value, the reverse of this call's order.
  return run([&] { CheckHandle(cursor)->GetField(fieldNumber, record, blank, value); });
}

uint16_t TVirtEng::GetFields(TBaseTable* cursor, void* record, EngineFieldRead* reads, size_t count) {
  return run([&] { CheckHandle(cursor)->GetFields(record, reads, count); });
}

uint16_t TVirtEng::PutField(TBaseTable* cursor, uint16_t fieldNumber, void* record, const void* value) {
  return run([&] { CheckHandle(cursor)->PutField(fieldNumber, record, value); });
}

uint16_t TVirtEng::VerifyField(TBaseTable* cursor, uint16_t fieldNumber, void* value, bool& blank) {
  return run([&] { CheckHandle(cursor)->VerifyField(fieldNumber, value, blank); });
}

uint16_t TVirtEng::OpenBlob(TBaseTable* cursor, void* record, uint16_t fieldNumber, uint32_t openMode) {
  return run([&] { CheckHandle(cursor)->OpenBlob(record, fieldNumber, openMode); });
}

uint16_t TVirtEng::GetBlobSize(TBaseTable* cursor, void* record, uint16_t fieldNumber, uint32_t& size) {
  return run([&] { CheckHandle(cursor)->GetBlobSize(record, fieldNumber, size); });
}

uint16_t TVirtEng::GetBlob(TBaseTable* cursor, void* record, uint16_t fieldNumber, uint32_t offset, uint32_t length,
                           void* destination, uint32_t& delivered) {
  return run([&] { CheckHandle(cursor)->GetBlob(record, fieldNumber, offset, length, destination, delivered); });
}

uint16_t TVirtEng::PutBlob(TBaseTable* cursor, void* record, uint16_t fieldNumber, uint32_t offset, uint32_t length,
                           const void* source) {
  return run([&] { CheckHandle(cursor)->PutBlob(record, fieldNumber, offset, length, source); });
}

uint16_t TVirtEng::TruncateBlob(TBaseTable* cursor, void* record, uint16_t fieldNumber, uint32_t length) {
  return run([&] { CheckHandle(cursor)->TruncateBlob(record, fieldNumber, length); });
}

uint16_t TVirtEng::FreeBlob(TBaseTable* cursor, void* record, uint16_t fieldNumber) {
  return run([&] { CheckHandle(cursor)->FreeBlob(record, fieldNumber); });
}

uint16_t TVirtEng::AddFilter(TBaseTable* cursor, uintptr_t clientData, uint16_t priority, bool canAbort,
                             const void* expression, FilterCallback callback, TFilterListItem*& filter) {
  return run([&] { CheckHandle(cursor)->AddFilter(clientData, priority, canAbort, expression, callback, filter); });
}

uint16_t TVirtEng::DropFilter(TBaseTable* cursor, TFilterListItem* filter) {
  return run([&] { CheckHandle(cursor)->DropFilter(filter); });
}

uint16_t TVirtEng::ActivateFilter(TBaseTable* cursor, TFilterListItem* filter) {
  return run([&] { CheckHandle(cursor)->ActivateFilter(filter); });
}

uint16_t TVirtEng::DeactivateFilter(TBaseTable* cursor, TFilterListItem* filter) {
  return run([&] { CheckHandle(cursor)->DeactivateFilter(filter); });
}

uint16_t TVirtEng::BeginCachedUpdates(TBaseTable*& cursor) {
  // The same reference is checked and then passed as the cursor call's out parameter, which that
  // call may rewrite.
  return run([&] { CheckHandle(cursor)->BeginCachedUpdates(cursor); });
}

uint16_t TVirtEng::EndCachedUpdates(TBaseTable*& cache) {
  return run([&] {
    // The handle is taken before the call, which may rewrite cache, and it stops being the current
    // cursor first.
    TBaseTable* ending = CheckHandle(cache);
    if (currentCursor_ == ending) currentCursor_ = nullptr;
    ending->EndCachedUpdates(cache);
  });
}

// --- Properties ---

uint16_t TVirtEng::GetProperty(TBapiListItem* object, uint32_t property, void* buffer, uint16_t bufferSize,
                               uint16_t& length) {
  // length is zeroed before the null check, so a refused call reports no bytes.
  length = 0;
  if (object == nullptr) return DBIERR_INVALIDPARAM;
  return run([&] { object->GetProperty(property, buffer, length, bufferSize); });
}

uint16_t TVirtEng::SetProperty(TBapiListItem* object, uint32_t property, uint32_t value) {
  if (object == nullptr) return DBIERR_INVALIDPARAM;
  return run([&] { object->SetProperty(property, value); });
}

// --- Error texts ---

uint16_t TVirtEng::GetErrorEntry(uint16_t index, int32_t& nativeStatus, AnsiString& text) {
  ErrorEntry entry{};
  // Without an entry at index, 0 is returned and nativeStatus and text are left untouched;
  // otherwise the entry's engine code is the result.
  if (!errors_->GetEntry(index, entry)) return 0;
  nativeStatus = entry.nativeStatus;
  text = composeEntryText(entry);
  return entry.engineCode;
}

uint16_t TVirtEng::GetErrorText(uint16_t code, AnsiString& text) {
  // Searches entries 1 to MaxDepth for the first one with this code. When found, the call gives
  // its text and returns 0; when not, it clears the text and returns the code itself.
  for (uint16_t index = 1; index <= TErrorStack::MaxDepth; ++index) {
    ErrorEntry entry{};
    if (errors_->GetEntry(index, entry) && entry.engineCode == code) {
      text = composeEntryText(entry);
      return 0;
    }
  }
  text.clear();
  return code;
}

AnsiString TVirtEng::GetErrorText(uint16_t code) {
  AnsiString text;
  // The status is dropped, so a code with no entry gives empty text.
  GetErrorText(code, text);
  return text;
}
