/*
 * Implements the record-manager database over a folder. Opening a table finds its file in one of
 * two ways: through a compiled layout named in the table name, or through a FILE.DDF entry. It
 * then fills the cursor's field cache, either from another open cursor of the same table or from
 * FIELD.DDF. Field and table lists come from the dictionary list cursors; a layout is tried first
 * when the name carries the layout option. Dictionary changes scan FILE.DDF, pick one entry, make
 * it current by position, then delete or update it. Every call object and cursor made here carries
 * the session's client identifier, and inTransaction_ tracks one transaction at a time.
 */
#include "recordmgr/btrieve/BtrDatabase.h"

#include <cstring>
#include <memory>
#include <vector>

#include "framework/base/TextCase.h"
#include "framework/base/TextCompare.h"
#include "recordmgr/btrieve/BtrDictionaryTables.h"
#include "recordmgr/btrieve/BtrTable.h"
#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/ShortStringUtils.h"
#include "recordmgr/btrieve/TblResReader.h"

namespace {

constexpr int8_t kFieldTableKey = 1;  // FIELD.DDF: the table identifier
constexpr uint32_t kAbort = 2;
constexpr size_t kDirectorySize = 260;

// The file name of a path, after its last separator.
AnsiString fileNameOf(const AnsiString& path) {
  // The colon counts as a separator too. Examples: "C:\DATA\CUST.DAT" and "C:CUST.DAT" both give
  // "CUST.DAT", and a name without any separator comes back whole.
  const size_t at = path.find_last_of("\\/:");
  return at == AnsiString::npos ? path : path.substr(at + 1);
}

// Deletes the records that a read finds, until a read or a delete fails.
template <typename Find>
void deleteWhile(TWinBtr& btr, Find find) {
  // The read decides whether to go on, and the loop ends only through an exception. Any engine
  // error, from the read or from Delete, is swallowed, so a table with no matching records simply
  // deletes nothing.
  try {
    while (find()) btr.Delete();
  } catch (const EKorvoEngineError&) {
  }
}

}  // namespace

// The client identifier is kept as the pointer the session gave and is handed to every call object
// and cursor made here.
TBtrDatabase::TBtrDatabase(TBapiListItem* session, const char* databaseName, const DatabaseDescription* description,
                           TKorvoCollection* list, const uint8_t* clientId)
    : TBaseDatabase(session, nullptr, nullptr, 0, databaseName, 0, 0, description, list), clientId_(clientId) {}

AnsiString TBtrDatabase::Directory() const { return AddTrailingBackslash(Description().Path); }

const char* TBtrDatabase::GetDriverType() { return BtrieveDriverName; }

// A temporary call object carries the client identifier, so the directory is set for the session's
// client.
void TBtrDatabase::SetDirectory(const char* directory) {
  TWinBtr btr(clientId_);
  btr.SetDirectory(directory);
}

void TBtrDatabase::GetDirectory(uint32_t, char* destination) {
  TWinBtr btr(clientId_);
  btr.GetDirectory(CheckParam(destination), kDirectorySize);
}

void TBtrDatabase::openDictionary(TWinBtr& btr, const char* file, int8_t mode) {
  // The path is the database folder plus the dictionary file name, opened under the dictionary
  // owner, with the mode narrowed to the byte the call takes.
  btr.Open((Directory() + file).c_str(), DdfOwnerName, static_cast<uint8_t>(mode));
}

bool TBtrDatabase::lookUpTable(const AnsiString& name, DictionaryTableRecord& entry) {
  TWinBtr files(clientId_);
  openDictionary(files, DdfFileName, TBtrTable::ReadOnlyOpen);
  // A name that looks like a path is compared by file name against each entry's location, with
  // folders ignored on both sides. Any other name is cut to the dictionary's name width before
  // comparing.
  const bool byFile = IsPathName(name.c_str(), true);
  const AnsiString wanted = byFile ? fileNameOf(name) : name.substr(0, DictionaryTableRecord::NameSize);
  try {
    // FILE.DDF is read in stored order. Reaching its end raises EOF, which is the not-found case;
    // any other engine error passes to the caller.
    for (files.GetFirst();; files.GetNext()) {
      // Copying at most the engine buffer's size keeps a short record from being read past the
      // buffer.
      std::memcpy(&entry, files.DataBuffer, std::min<size_t>(sizeof entry, files.BufferSize));
      const AnsiString candidate = byFile ? fileNameOf(UnpaddedText(entry.Location, sizeof entry.Location))
                                          : UnpaddedText(entry.Name, sizeof entry.Name);
      // The first match in file order wins, so later entries with the same name are never
      // examined.
      if (SameText(candidate, wanted)) return true;
    }
  } catch (const EKorvoEOFError&) {
  }
  return false;
}

void TBtrDatabase::loadFields(TBtrTable& table, uint16_t tableId) {
  // An open cursor of the same table (names compared without regard to case) that already has
  // fields lends copies of its field cache items. The dictionary is then not read.
  for (int i = 0; i < CursorList()->Count(); ++i) {
    auto* other = dynamic_cast<TBtrTable*>(CursorList()->Items(i));
    if (!other || other == &table || other->FieldCache()->Count() == 0) continue;
    if (!SameText(other->GetTableName(), table.GetTableName())) continue;
    for (int f = 0; f < other->FieldCache()->Count(); ++f) {
      const TFieldCacheItem* item = other->FieldCache()->Item(f);
      new TFieldCacheItem(table.FieldCache(), item->LocalSize(), item->LocalType(), item->FieldNumber(),
                          item->Descriptor());
    }
    return;
  }
  // Otherwise the fields come from FIELD.DDF through a field-list cursor for tableId, read until
  // EOF. The unique_ptr frees that cursor even when another engine error escapes.
  std::unique_ptr<TBtrFieldListTable> fields(
      CreateCursor<TBtrFieldListTable>(this, clientId_, tableId, AnsiString(Description().Path)));
  FieldDescriptor descriptor;
  try {
    for (;;) {
      fields->GetNextRecord(0, &descriptor, nullptr);
      new TFieldCacheItem(table.FieldCache(), descriptor.LocalSize, descriptor.LocalType, descriptor.FieldNumber,
                          descriptor);
    }
  } catch (const EKorvoEOFError&) {
  }
}

// Any engine error closes the cursor again and passes on.
void TBtrDatabase::OpenTable(const char* tableName, const char*, const char* indexName, const char*, uint16_t,
                             uint32_t openMode, uint32_t shareMode, uint32_t, bool, const char*, TBaseTable*& cursor) {
  CheckParam(tableName);
  TBtrTable* table = CreateCursor<TBtrTable>(this, shareMode, openMode, "", tableName, CursorList(), clientId_);
  try {
    const AnsiString name = table->GetTableName();
    const bool looksLikeFile = IsPathName(name.c_str(), true);
    // A layout is tried only when the name carries the layout option and looks like a file. The
    // physical name is set before the reader runs: the name itself when it is a full path, else
    // the name under the folder. A layout the program lacks turns the flag off, which sends the
    // table to the dictionary below.
    if (table->HasLayoutResource() && looksLikeFile) {
      table->SetPhysicalName(IsPathName(name.c_str(), false) ? name : Directory() + name);
      TTblResReader reader(table);
      table->SetHasLayoutResource(reader.Read(table->LayoutName()));
    } else {
      table->SetHasLayoutResource(false);
    }
    DictionaryTableRecord entry{};
    if (!table->HasLayoutResource()) {
      // Without a layout, the FILE.DDF entry supplies the file's location, and a missing entry
      // raises 204 with the name as the caller gave it.
      if (!lookUpTable(name, entry)) RaiseBtrieveErrorWithKey(TableNotInDictionary, tableName);
      table->SetPhysicalName(DictionaryLocationPath(Directory(), UnpaddedText(entry.Location, sizeof entry.Location)));
    }
    table->Activate();
    // Fields are loaded after activation and only for dictionary tables; a layout table already
    // got its fields from the reader.
    if (!table->HasLayoutResource()) loadFields(*table, entry.TableId);
    if (indexName && *indexName)
      table->SwitchToIndex(indexName, nullptr, 0, false);
    else
      table->DescribeCurrentKey();
  } catch (const EKorvoEngineError&) {
    // The cursor is deleted before the error passes on, and cursor is assigned only on success, so
    // the caller never receives a half-opened table.
    delete table;
    throw;
  }
  cursor = table;
}

void TBtrDatabase::OpenTableList(bool extended, bool system, TBaseTable*& cursor, const char*) {
  cursor = CreateCursor<TBtrTblListTable>(this, clientId_, extended, system, AnsiString(Description().Path),
                                          CursorList());
}

void TBtrDatabase::OpenFieldList(const char* tableName, const char*, bool, TBaseTable*& cursor) {
  CheckParam(tableName);
  if (UpperCase(AnsiString(tableName)).find(ResOptionKey) != AnsiString::npos) {
    try {
      cursor = CreateCursor<TResFieldListTable>(this, tableName, CursorList());
      return;
    } catch (const EKorvoEngineError&) {
      // No such layout: the dictionary describes the table.
    }
  }
  // Table-name options are dropped, and the dictionary is searched with the text before the first
  // ';'. For example, "ORDERS;x" searches "ORDERS".
  const AnsiString name = AnsiString(tableName).substr(0, AnsiString(tableName).find(';'));
  DictionaryTableRecord entry{};
  if (!lookUpTable(name, entry)) RaiseBtrieveErrorWithKey(TableNotInDictionary, tableName);
  cursor = CreateCursor<TBtrFieldListTable>(this, clientId_, entry.TableId, AnsiString(Description().Path),
                                            CursorList());
}

DictionaryTableRecord TBtrDatabase::findEntryToChange(TWinBtr& btr, const char* name) {
  CheckParam(name);
  // Names are compared upper-cased and without trailing blanks. One pass gathers the positions of
  // exact matches and of entries that contain the name. Example: with ORDERS and ORDERS2 stored,
  // "orders" picks ORDERS, while "order" is contained in both and raises 204.
  const AnsiString wanted = UpperCase(UnpaddedText(name, std::strlen(name)));
  std::vector<uint32_t> equal;
  std::vector<uint32_t> containing;
  DictionaryTableRecord entry{};
  try {
    for (btr.GetFirst();; btr.GetNext()) {
      std::memcpy(&entry, btr.DataBuffer, std::min<size_t>(sizeof entry, btr.BufferSize));
      const AnsiString candidate = UpperCase(UnpaddedText(entry.Name, sizeof entry.Name));
      if (candidate == wanted)
        equal.push_back(btr.GetPosition());
      else if (!wanted.empty() && candidate.find(wanted) != AnsiString::npos)
        containing.push_back(btr.GetPosition());
    }
  } catch (const EKorvoEOFError&) {
  }
  uint32_t position = 0;
  if (!equal.empty())
    position = equal.front();
  else if (containing.size() == 1)
    position = containing.front();
  else
    RaiseBtrieveErrorWithKey(TableNotInDictionary, name);
  // Reading by position makes the chosen entry the current record, which the caller's Delete or
  // Update then acts on, and refreshes entry from it.
  btr.GetDirect(position);
  std::memcpy(&entry, btr.DataBuffer, std::min<size_t>(sizeof entry, btr.BufferSize));
  return entry;
}

void TBtrDatabase::DeleteTableFromDictionary(const char* name) {
  TWinBtr files(clientId_);
  openDictionary(files, DdfFileName, TBtrTable::NormalOpen);
  const DictionaryTableRecord entry = findEntryToChange(files, name);
  // The FILE.DDF entry goes first; its table identifier then drives the removal of the table's
  // records from the other dictionary files.
  files.Delete();
  const uint16_t id = entry.TableId;

  TWinBtr fields(clientId_);
  openDictionary(fields, DdfFieldName, TBtrTable::NormalOpen);
  // Each equal lookup on key 1 finds a remaining field record of the table. The loop ends when the
  // lookup fails once none is left.
  deleteWhile(fields, [&] {
    fields.GetByKey(BtrieveOperationCodes::GetEqual, &id, sizeof id, kFieldTableKey);
    return true;
  });
  // Engine errors inside deleteWhile are already swallowed, so this catch covers opening
  // INDEX.DDF; a folder without it is skipped.
  try {
    TWinBtr indexes(clientId_);
    openDictionary(indexes, DdfIndexName, TBtrTable::NormalOpen);
    deleteWhile(indexes, [&] {
      indexes.GetByKey(BtrieveOperationCodes::GetEqual, &id, sizeof id, 0);
      return true;
    });
  } catch (const EBtrieveEngineError&) {
    // A folder without an index dictionary keeps nothing of the table there.
  }
  try {
    TWinBtr extensions(clientId_);
    openDictionary(extensions, DdfFieldExtName, TBtrTable::NormalOpen);
    // A FIELDEXT.DDF key starts with the two-byte table identifier, low byte first. Reading at or
    // after the identifier followed by zeros lands on the table's first record; for example, id
    // 0x0102 gives 02 01 00 00 00 00. Deleting stops at the first record belonging to another
    // table.
    const uint8_t first[6] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), 0, 0, 0, 0};
    deleteWhile(extensions, [&] {
      extensions.GetByKey(BtrieveOperationCodes::GetAtOrAfter, first, sizeof first, 0);
      uint16_t found = 0;
      std::memcpy(&found, extensions.DataBuffer, sizeof found);
      return found == id;
    });
  } catch (const EBtrieveEngineError&) {
    // FIELDEXT.DDF is optional.
  }
}

void TBtrDatabase::RenameTableInDictionary(const char* name, const char* newName) {
  CheckParam(newName);
  TWinBtr files(clientId_);
  openDictionary(files, DdfFileName, TBtrTable::NormalOpen);
  DictionaryTableRecord entry = findEntryToChange(files, name);
  // The name field is blank-padded first, as the dictionary stores names. A 25-character new name
  // keeps its first 19 characters, and the rest of the field stays blank.
  std::memset(entry.Name, ' ', sizeof entry.Name);
  std::memcpy(entry.Name, newName, std::min(std::strlen(newName), NewNameMax));
  // The changed entry is written into the buffer of the record that findEntryToChange made
  // current, and Update rewrites that record.
  std::memcpy(files.DataBuffer, &entry, std::min<size_t>(sizeof entry, files.BufferSize));
  files.Update();
}

void TBtrDatabase::BeginTransaction(uint32_t, uint32_t& transaction) {
  // Only one transaction is allowed per database object, so a second begin raises the
  // active-transaction error. The returned handle is always 1.
  if (inTransaction_) RaiseEngineError(DBIERR_ACTIVETRAN);
  TWinBtr btr(clientId_);
  btr.BeginTransaction(false);
  inTransaction_ = true;
  transaction = 1;
  SetTransactionValues(transaction, 1);
}

void TBtrDatabase::EndTransaction(uint32_t, uint32_t endMode) {
  // The state is cleared before the engine call, so the database counts as outside a transaction
  // even when ending it fails.
  inTransaction_ = false;
  SetTransactionValues(0, 0);
  TWinBtr btr(clientId_);
  if (endMode == kAbort)
    btr.AbortTransaction();
  else
    btr.EndTransaction();
}
