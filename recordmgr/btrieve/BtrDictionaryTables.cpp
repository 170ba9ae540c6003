/*
 * Implements the list cursors over a database's dictionary and over compiled layouts. The table
 * and field lists are record-manager cursors built on an owner-qualified name of a dictionary
 * file; DoOpen then points them at the plain file path and activates them. Each GetNextRecord
 * advances the engine position and fills one description, and the list ends through the engine's
 * EOF or a raised EOF. Field types from FIELD.DDF are refined through a separately opened
 * FIELDEXT.DDF before MapDictionaryType builds the descriptor. The layout field list instead walks
 * the field cache that the layout reader filled.
 */
#include "recordmgr/btrieve/BtrDictionaryTables.h"

#include <algorithm>
#include <cstring>

#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/btrieve/DictionaryFieldRecord.h"
#include "recordmgr/btrieve/DictionaryFieldType.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/ShortStringUtils.h"
#include "recordmgr/engine/TableDescription.h"
#include "recordmgr/btrieve/TblResReader.h"

namespace {

constexpr int8_t kTableIdKey = 1;  // FIELD.DDF
constexpr uint16_t kFieldExtKeyLength = 6;
// The refined type sits at offset 6 of a FIELDEXT.DDF record, just past its six-byte key.
constexpr size_t kFieldExtTypeAt = 6;

// The types FIELDEXT.DDF may refine: string, integer, float, decimal and unsigned binary.
bool refinable(uint8_t type) { return type == 0 || type == 1 || type == 2 || type == 5 || type == 14; }

}  // namespace

AnsiString DictionaryFileName(const AnsiString& directory, const char* file) {
  // The owner option is appended so that the name's options supply the dictionary owner when a
  // list cursor takes this name.
  return AddTrailingBackslash(directory) + file + OwnerOptionKey + DdfOwnerName;
}

AnsiString DictionaryLocationPath(const AnsiString& directory, const AnsiString& location) {
  // A location that is already a full path is used unchanged; otherwise, for example, CUST.DAT in
  // folder C:\DATA becomes C:\DATA\CUST.DAT.
  if (IsPathName(location.c_str(), false)) return location;
  return AddTrailingBackslash(directory) + location;
}

TBtrTblListTable::TBtrTblListTable(TBapiListItem* database, const uint8_t* clientId, bool extended,
                                   bool includeDictionaryFiles, const AnsiString& directory, TKorvoCollection* list)
    : TBtrTable(database, 0, ReadOnlyMode, "", DictionaryFileName(directory, DdfFileName).c_str(), list, clientId),
      extended_(extended),
      includeDictionaryFiles_(includeDictionaryFiles),
      directory_(directory) {}

void TBtrTblListTable::DoOpen() {
  TBtrTable::DoOpen();
  // The base open runs with the owner-qualified name; the physical name is then replaced by the
  // plain FILE.DDF path before activation.
  SetPhysicalName(AddTrailingBackslash(directory_) + DdfFileName);
  Activate();
}

uint16_t TBtrTblListTable::GetRecordSize() {
  return extended_ ? sizeof(ExtendedTableDescription) : sizeof(TableDescription);
}

void TBtrTblListTable::GetNextRecord(uint16_t, void* record, void*) {
  CheckParam(record);
  DictionaryTableRecord entry{};
  // The first call starts at the first record and later calls continue from there, so the end of
  // FILE.DDF raises EOF out of this loop. Entries flagged as dictionary files are skipped unless
  // the caller asked for them.
  do {
    if (started_)
      Btr().GetNext();
    else
      Btr().GetFirst();
    started_ = true;
    std::memcpy(&entry, Btr().DataBuffer, std::min<size_t>(sizeof entry, Btr().BufferSize));
  } while (!includeDictionaryFiles_ && (entry.Flags & DictionaryTableRecord::DictionaryFile));
  state_ = csOnRecord;

  ExtendedTableDescription description{};
  // Names and locations are cut to the description's width less one, leaving room for the
  // terminator.
  CopyTextZ(description.Base.Name, UnpaddedText(entry.Name, sizeof entry.Name), TableDescription::NameSize - 1);
  const AnsiString location = UnpaddedText(entry.Location, sizeof entry.Location);
  CopyTextZ(description.Base.FileName, location, TableDescription::NameSize - 1);
  if (extended_) {
    // The record size comes from opening the table's own file read-only under this cursor's
    // client. A file that cannot be opened leaves the size at zero.
    TWinBtr file(ClientId());
    try {
      file.Open(DictionaryLocationPath(directory_, location).c_str(), nullptr, static_cast<uint8_t>(ReadOnlyOpen));
      description.RecordSize = file.BufferSize;
    } catch (const EBtrieveEngineError&) {
      // A table whose file cannot be opened is listed without its record size.
    }
  }
  std::memcpy(record, &description, GetRecordSize());
}

TBtrFieldListTable::TBtrFieldListTable(TBapiListItem* database, const uint8_t* clientId, uint16_t tableId,
                                       const AnsiString& directory, TKorvoCollection* list)
    : TBtrTable(database, 0, ReadOnlyMode, "", DictionaryFileName(directory, DdfFieldName).c_str(), list, clientId),
      tableId_(tableId),
      directory_(directory) {}

TBtrFieldListTable::~TBtrFieldListTable() { delete extensions_; }

void TBtrFieldListTable::DoOpen() {
  TBtrTable::DoOpen();
  SetPhysicalName(AddTrailingBackslash(directory_) + DdfFieldName);
  Activate();
  // FIELDEXT.DDF gets its own call object, kept separate from the FIELD.DDF walk. If opening
  // fails, extensions_ stays nil and no type is refined.
  auto* extensions = new TWinBtr(ClientId());
  try {
    extensions->Open((AddTrailingBackslash(directory_) + DdfFieldExtName).c_str(), DdfOwnerName,
                     static_cast<uint8_t>(ReadOnlyOpen));
    extensions_ = extensions;
  } catch (const EBtrieveEngineError&) {
    delete extensions;  // no refinements: the types stay as FIELD.DDF has them
  }
}

uint8_t TBtrFieldListTable::refinedType(uint16_t fieldId, uint8_t type) {
  if (!extensions_ || !refinable(type)) return type;
  // Key example: table 3, field 7 gives 03 00 07 00 00 00 on a little-endian machine.
  uint8_t key[kFieldExtKeyLength] = {};
  std::memcpy(key, &tableId_, 2);
  std::memcpy(key + 2, &fieldId, 2);
  try {
    extensions_->GetByKey(BtrieveOperationCodes::GetEqual, key, kFieldExtKeyLength, 0);
  } catch (const EKorvoEngineError&) {
    // A field without a FIELDEXT.DDF record, or any failed lookup, keeps its FIELD.DDF type.
    return type;
  }
  return extensions_->BufferSize > kFieldExtTypeAt ? extensions_->DataBuffer[kFieldExtTypeAt] : type;
}

void TBtrFieldListTable::GetNextRecord(uint16_t, void* record, void*) {
  CheckParam(record);
  // Once the list has ended, later calls raise EOF without touching the engine.
  if (ended_) RaiseEngineEOF();
  DictionaryFieldRecord field{};
  // Fields of size zero are skipped and take no number.
  do {
    try {
      if (started_) {
        Btr().GetNext();
      } else {
        started_ = true;
        // The first read looks up the table on key 1, and later reads follow that key path. The
        // walk therefore ends at the first record with another table identifier.
        Btr().GetByKey(BtrieveOperationCodes::GetEqual, &tableId_, sizeof tableId_, kTableIdKey);
      }
    } catch (const EKorvoEngineError&) {
      ended_ = true;  // no field of the table, or past the last record
      RaiseEngineEOF();
    }
    std::memcpy(&field, Btr().DataBuffer, std::min<size_t>(sizeof field, Btr().BufferSize));
    if (field.TableId != tableId_) {
      ended_ = true;
      RaiseEngineEOF();
    }
  } while (field.Size == 0);
  state_ = csOnRecord;
  field.DataType = refinedType(field.FieldId, field.DataType);
  FieldDescriptor descriptor;
  // number_ counts only the fields yielded, starting from 1. LocalType and LocalSize are then
  // overwritten with the stored type and size.
  MapDictionaryType(field, ++number_, descriptor);
  descriptor.LocalType = field.DataType;
  descriptor.LocalSize = field.Size;
  std::memcpy(record, &descriptor, sizeof descriptor);
}

void TBtrFieldListTable::GetExactRecordCount(uint32_t& count) {
  // Counting reads from the current position onward and leaves the cursor ended.
  count = 0;
  FieldDescriptor descriptor;
  try {
    for (;;) {
      GetNextRecord(0, &descriptor, nullptr);
      ++count;
    }
  } catch (const EKorvoEOFError&) {
  }
}

TResFieldListTable::TResFieldListTable(TBapiListItem* database, const char* tableName, TKorvoCollection* list)
    : TBtrBaseTable(database, 0, 1, "", tableName, list, nullptr) {}

void TResFieldListTable::DoOpen() {
  TTblResReader reader(this);
  // The reader must find the named layout and produce at least one field; otherwise no such table
  // is raised with the layout name. OpenFieldList answers that error by falling back to the
  // dictionary.
  if (!HasLayoutResource() || !reader.Read(LayoutName()) || FieldCache()->Count() == 0)
    RaiseEngineErrorText(DBIERR_NOSUCHTABLE, LayoutName());
  Activate();
}

void TResFieldListTable::GetNextRecord(uint16_t, void* record, void*) {
  CheckParam(record);
  // next_ walks the field cache in order, and past its end the list raises EOF. LocalSize is taken
  // from the item, not from its descriptor.
  if (next_ >= FieldCache()->Count()) RaiseEngineEOF();
  TFieldCacheItem* item = FieldCache()->Item(next_++);
  FieldDescriptor descriptor = item->Descriptor();
  descriptor.LocalSize = item->LocalSize();
  std::memcpy(record, &descriptor, sizeof descriptor);
  state_ = csOnRecord;
}
