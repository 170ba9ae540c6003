/*
 * Resolves names into database descriptions, either a "PATH" description for a directory or a
 * case-insensitive scan of the alias list, and passes them to the driver's CreateDatabase. The
 * alias list is a registry list table made in the object list and freed by CloseList whether the
 * scan succeeds or fails. Configuration records live in their own collection: reads, writes and
 * updates match a key exactly, while ConfigExists and DeleteConfig match any key that contains it.
 * Session information and CountTableUse walk the database collection.
 */
#include "recordmgr/engine/BaseSession.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/base/OemText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCompare.h"
#include "recordmgr/engine/BaseCfgrecord.h"
#include "recordmgr/engine/BaseDatabase.h"
#include "recordmgr/engine/DBListTable.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/EngineOperationTexts.h"
#include "recordmgr/engine/ShortStringUtils.h"

namespace {

constexpr const char* kPathAlias = "PATH";
constexpr const char* kStandardDriverType = "STANDARD";

// An unreadable current directory gives an empty text rather than an error, so property 0x20002
// then answers a length of 1 (just the terminator).
AnsiString currentDirectory() {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  return error ? AnsiString() : AnsiString(directory.string());
}

// A substring test, not equality: "\DATABASES\X" is contained in "\DATABASES\X\DB INFO", and also
// in "\DATABASES\XY\DB INFO".
bool keyContains(const TBaseCfgrecord& record, const char* key) {
  return record.Key().find(key) != AnsiString::npos;
}

TBaseDatabase& databaseAt(const TKorvoCollection& databases, int index) {
  return *static_cast<TBaseDatabase*>(databases.Items(index));
}

TBaseCfgrecord& recordAt(const TKorvoCollection& records, int index) {
  return *static_cast<TBaseCfgrecord*>(records.Items(index));
}

}  // namespace

TBaseSession::TBaseSession(TBapiListItem* facade, const char* directory, const char* name, TKorvoCollection* list)
    : TBapiListItem(facade, list),
      databases_(new TKorvoCollection),
      configRecords_(new TKorvoCollection),
      objects_(new TKorvoCollection) {
  SetSessionName(name);
  if (directory) {
    CopyTextZ(networkDirectory_, directory, DirectoryMax);
    CopyTextZ(privateDirectory_, directory, DirectoryMax);
  }
}

// The object list goes first: its list tables read the configuration records and databases.
TBaseSession::~TBaseSession() {
  delete objects_;
  delete databases_;
  delete configRecords_;
}

void TBaseSession::SetCharsetOptions(bool ignoreOemToAnsi, bool ignoreAnsiToOem) {
  ignoreOemToAnsi_ = ignoreOemToAnsi;
  ignoreAnsiToOem_ = ignoreAnsiToOem;
}

void TBaseSession::SetSessionName(const char* name) { CopyTextZ(name_, name ? name : "", NameMax); }

void TBaseSession::SetPrivateDirectory(const char* directory) {
  CopyTextZ(privateDirectory_, directory ? directory : "", DirectoryMax);
}

void TBaseSession::SetRegistryRoot(uint32_t rootKey, const AnsiString& path) {
  rootKey_ = rootKey;
  registryPath_ = path.substr(0, RegistryPathMax);
}

void TBaseSession::GetProperty(uint32_t property, void* buffer, uint16_t& length, uint16_t bufferSize) {
  switch (property) {
    case PropertyCurrentDirectory: {
      const AnsiString directory = currentDirectory();
      // The length counts the terminator, so a directory of 7 characters answers 8.
      AnswerProperty(buffer, bufferSize, directory.c_str(), static_cast<uint16_t>(directory.size() + 1), length);
      break;
    }
    case PropertyValue:
    case PropertyValueAlso:
      AnswerProperty(buffer, bufferSize, &propertyValue_, sizeof propertyValue_, length);
      break;
    default:
      RaiseNotSupported(EngineOperationText::Property);
  }
}

void TBaseSession::SetProperty(uint32_t property, uint32_t value) {
  if (property == PropertyValue || property == PropertyValueAlso) propertyValue_ = value;
}

void TBaseSession::FillSessionInfo(SessionInfo& info) {
  std::memset(&info, 0, sizeof info);
  info.SessionNumber = static_cast<uint16_t>(IndexInList());
  CopyTextZ(info.Name, name_, NameMax);
  info.DatabaseCount = static_cast<uint16_t>(databases_->Count());
  int cursors = 0;
  // The count sums each database's cursor list, which holds its cursors, list tables and in-memory
  // tables alike.
  for (int i = 0; i < databases_->Count(); ++i) cursors += databaseAt(*databases_, i).CursorList()->Count();
  info.CursorCount = static_cast<uint16_t>(cursors);
  CopyTextZ(info.NetworkDirectory, networkDirectory_, DirectoryMax);
  CopyTextZ(info.PrivateDirectory, privateDirectory_, DirectoryMax);
}

void TBaseSession::GetSessionInfo(SessionInfo& info) {
  FillSessionInfo(info);
  info.LockWait = lockWait_;
}

void TBaseSession::SetDefaultDriverType(bool byAlias, DatabaseDescription& description) {
  // Only a description not resolved by alias is overwritten; an alias keeps the driver type the
  // alias list gave it.
  if (!byAlias) CopyTextZ(description.DriverType, kStandardDriverType, DatabaseDescription::NameSize - 1);
}

void TBaseSession::ResolveAlias(const char* name, DatabaseDescription& description, bool byAlias) {
  CheckParam(name);
  // A path name skips the alias list: the description is zeroed, named "PATH" and given the
  // directory, so "C:\Data" becomes "C:\Data\" unless KeepPaths is set.
  if (IsPathName(name, true)) {
    std::memset(&description, 0, sizeof description);
    CopyTextZ(description.Name, kPathAlias, DatabaseDescription::NameSize - 1);
    CopyTextZ(description.Description, kPathAlias, DatabaseDescription::NameSize - 1);
    const AnsiString path = keepPaths_ ? AnsiString(name) : AddTrailingBackslash(name);
    CopyTextZ(description.Path, path, DatabaseDescription::PathSize - 1);
    // Passing false gives a path the driver type STANDARD, whatever byAlias the caller gave.
    SetDefaultDriverType(false, description);
    return;
  }
  TBaseTable* list = nullptr;
  OpenAliasList(list);
  // The outer handler closes the list on every failure before passing it on, including the
  // unknown-database error raised inside the loop.
  try {
    while (true) {
      try {
        // Each read overwrites the caller's description, so a match leaves the alias's data there;
        // reading past the last record becomes unknown database with the name.
        list->GetNextRecord(0, &description, nullptr);
      } catch (const EKorvoBoundryError&) {
        RaiseEngineErrorText(DBIERR_UNKNOWNDB, name);
      }
      if (SameText(description.Name, name)) break;
    }
  } catch (...) {
    CloseList(list);
    throw;
  }
  CloseList(list);
  // OpenDatabase passes true, so the alias's driver type stands; ResolveName passes false, so its
  // result always has STANDARD.
  SetDefaultDriverType(byAlias, description);
}

void TBaseSession::ResolveName(const char* name, DatabaseDescription& description) {
  ResolveAlias(name, description, false);
}

void TBaseSession::CreateDatabase(const DatabaseDescription&, const char*, uint32_t, uint32_t, const char*, uint16_t,
                                  const FieldDescriptor*, const void*, TBaseDatabase*&) {
  RaiseNotSupported(EngineOperationText::CreateDatabase);
}

void TBaseSession::OpenDatabase(const char* name, const char* databaseType, uint32_t openMode, uint32_t shareMode,
                                const char* password, uint16_t paramCount, const FieldDescriptor* paramDescriptors,
                                const void* paramValues, TBaseDatabase*& database) {
  CheckParam(name);
  DatabaseDescription description{};
  ResolveAlias(name, description, true);
  CreateDatabase(description, databaseType, openMode, shareMode, password, paramCount, paramDescriptors, paramValues,
                 database);
}

void TBaseSession::OpenAliasList(TBaseTable*& list) {
  // The list gets the configuration records and is made in the session's object list; if
  // activation fails it is freed, so no inactive list stays there.
  auto* aliases = CreateCursor<TRegDBListTable>(this, rootKey_, registryPath_.c_str(), GetDriverName().c_str(),
                                                configRecords_, objects_);
  try {
    aliases->Activate();
  } catch (...) {
    delete aliases;
    throw;
  }
  list = aliases;
}

void TBaseSession::CloseList(TBaseTable*& list) {
  delete list;
  list = nullptr;
}

// A database without a cursor on the table counts none; its no-such-table error must not hide
// the other databases' cursors.
void TBaseSession::CountTableUse(bool count, const char* tableName, uint32_t& total) {
  // The total is reset first, so without the flag the answer is 0 and no database is asked.
  total = 0;
  if (!count) return;
  for (int i = 0; i < databases_->Count(); ++i) {
    uint32_t cursors = 0;
    try {
      databaseAt(*databases_, i).CountOpenCursors(tableName, cursors);
    } catch (const EKorvoEngineError& error) {
      // Any other error passes on, with total holding only the counts summed so far.
      if (error.ErrorCode() != DBIERR_NOSUCHTABLE) throw;
    }
    total += cursors;
  }
}

void TBaseSession::NativeToAnsi(char* destination, uint32_t& length, uint32_t count, const char* source) {
  // The conversion goes character by character for count characters and writes no terminator;
  // length stays 0 rather than the number converted.
  length = 0;
  for (uint32_t i = 0; i < count; ++i) destination[i] = ignoreOemToAnsi_ ? source[i] : qn::oemCharToAnsi(source[i]);
}

void TBaseSession::AnsiToNative(char* destination, uint32_t& length, uint32_t count, const char* source) {
  length = 0;
  for (uint32_t i = 0; i < count; ++i) destination[i] = ignoreAnsiToOem_ ? source[i] : qn::ansiCharToOem(source[i]);
}

void TBaseSession::RegisterCallback(TBaseTable*, uint16_t, uintptr_t, uint16_t, void*, void*) {
  RaiseNotSupported(EngineOperationText::RegisterCallback);
}

void TBaseSession::DeleteAlias(const char*) { RaiseNotSupported(EngineOperationText::DeleteAlias); }

// --- Configuration records ---

TBaseCfgrecord* TBaseSession::findConfig(const char* key) const {
  // Case-sensitive equality on the whole key; the first such record is returned.
  for (int i = 0; i < configRecords_->Count(); ++i)
    if (recordAt(*configRecords_, i).Key() == key) return &recordAt(*configRecords_, i);
  return nullptr;
}

const TBaseCfgrecord* TBaseSession::findConfigNoCase(const char* key) const {
  for (int i = 0; i < configRecords_->Count(); ++i)
    if (SameText(recordAt(*configRecords_, i).Key(), key)) return &recordAt(*configRecords_, i);
  return nullptr;
}

void TBaseSession::ConfigExists(const char* key) {
  CheckParam(key);
  for (int i = 0; i < configRecords_->Count(); ++i)
    if (keyContains(recordAt(*configRecords_, i), key)) return;
  RaiseEngineEOF();
}

void TBaseSession::ReadConfig(const char* key, void* values, FieldDescriptor* descriptors, uint16_t& count) {
  // CheckParam rejects a nil key and passes it on; the match is exact, unlike ConfigExists.
  const TBaseCfgrecord* record = findConfig(CheckParam(key));
  if (record == nullptr) RaiseEngineEOF();
  count = record->FieldCount();
  // Either buffer may be nil to skip it; descriptors must hold count entries, and values must hold
  // ValueSize bytes.
  if (descriptors) std::memcpy(descriptors, record->Descriptors(), sizeof(FieldDescriptor) * count);
  if (values) std::memcpy(values, record->Values(), record->ValueSize());
}

void TBaseSession::WriteConfig(const char* key, const void* values, const FieldDescriptor* descriptors,
                               uint16_t count) {
  uint16_t present = 0;
  // ReadConfig is the probe: a found key returns with nothing changed, so the first data stay;
  // only a missing key's boundary error leads to creation.
  try {
    ReadConfig(key, nullptr, nullptr, present);
    return;
  } catch (const EKorvoBoundryError&) {
  }
  // The record is made with the configuration collection as its list, then given its key and data.
  auto* record = new TBaseCfgrecord(this, configRecords_);
  record->SetKey(key);
  record->SetData(count, descriptors, values);
}

void TBaseSession::UpdateConfig(const char* key, const void* values, const FieldDescriptor* descriptors,
                                uint16_t count) {
  TBaseCfgrecord* record = findConfig(CheckParam(key));
  if (record == nullptr) RaiseEngineErrorText(DBIERR_RECNOTFOUND, key);
  record->SetData(count, descriptors, values);
}

void TBaseSession::DeleteConfig(const char* key) {
  CheckParam(key);
  bool found = false;
  // Walking from the last index down keeps the indices still to visit valid when freeing a record
  // takes it out of the collection.
  for (int i = configRecords_->Count() - 1; i >= 0; --i) {
    if (!keyContains(recordAt(*configRecords_, i), key)) continue;
    delete &recordAt(*configRecords_, i);
    found = true;
  }
  if (!found) RaiseEngineErrorText(DBIERR_RECNOTFOUND, key);
}
