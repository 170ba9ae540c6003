/*
 * Builds an in-memory list of database descriptions when the table opens and hands them out one at
 * a time. DoOpen first adds the registry's configured databases through a TRegDBListTable cursor,
 * then the local and remote names from the names library, into the owned entries_ collection.
 * GetNextRecord copies the entry at position_ into the caller's record and advances, raising end
 * of file past the last entry.
 */
#include "recordmgr/sql/SSQLDatabaseTable.h"

#include <cstring>
#include <memory>

#include "framework/base/StringUtils.h"
#include "recordmgr/engine/BaseSession.h"
#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/engine/DBListObject.h"
#include "recordmgr/engine/DBListTable.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/ShortStringUtils.h"
#include "recordmgr/sql/SqlInterface.h"

TSSQLDatabaseTable::TSSQLDatabaseTable(TBaseSession* session, const char* tableName,
                                       TKorvoCollection* configRecords, TKorvoCollection* list)
    : TBaseTable(session, 1, 1, nullptr, tableName, list),
      session_(session),
      configRecords_(configRecords),
      entries_(new TKorvoCollection) {}

TSSQLDatabaseTable::~TSSQLDatabaseTable() { delete entries_; }

// The order fixes the listing: configured databases, then local SQL names, then remote ones.
void TSSQLDatabaseTable::DoOpen() {
  addConfigured();
  addSqlDatabases(false);
  addSqlDatabases(true);
  position_ = 0;
}

void TSSQLDatabaseTable::addConfigured() {
  // The registry cursor is freed when this method returns, after its rows have been added.
  std::unique_ptr<TRegDBListTable> configured(CreateCursor<TRegDBListTable>(
      session_, session_->RootKey(), session_->RegistryPath().c_str(), BtrieveDriverName, configRecords_, nullptr));
  configured->Activate();
  DatabaseDescription description{};
  try {
    // The loop ends only when the cursor raises EKorvoBoundryError at its end. Any other exception
    // leaves this method and DoOpen.
    for (;;) {
      configured->GetNextRecord(0, &description, nullptr);
      entries_->Add(new TDBListObject(description));
    }
  } catch (const EKorvoBoundryError&) {
  }
}

void TSSQLDatabaseTable::addSqlDatabases(bool remote) {
  const SqlNameEntryPoints& names = SqlNameCalls();
  const auto count = remote ? names.CountRemoteNames : names.CountNames;
  const auto next = remote ? names.RemoteNames : names.Names;
  // A missing names library or entry point skips the group without an error.
  if (count == nullptr || next == nullptr) return;
  uint16_t total = 0;
  // A nonzero status from the count call skips the whole group.
  if (count(&total) != 0) return;
  char name[NameBufferSize] = {};
  for (uint16_t i = 0; i < total; ++i) {
    // Reset before every call because the callee writes the length back through the pointer.
    uint16_t length = NameBufferSize;
    // A failing name ends its group, keeping the names already added.
    if (next(&length, name) != 0) return;
    // Reads at most NameBufferSize bytes even without a terminating zero, then trims. Example: "
    // SALES  " becomes "@SALES".
    const AnsiString atName = "@" + Trim(AnsiString(name, strnlen(name, NameBufferSize)));
    DatabaseDescription description{};
    CopyTextZ(description.Name, atName, DatabaseDescription::NameSize - 1);
    CopyTextZ(description.Description, remote ? "REMOTE" : "LOCAL", DatabaseDescription::NameSize - 1);
    CopyTextZ(description.Path, atName, DatabaseDescription::PathSize - 1);
    CopyTextZ(description.DriverType, BtrieveDriverName, DatabaseDescription::NameSize - 1);
    entries_->Add(new TDBListObject(description));
  }
}

void TSSQLDatabaseTable::GetNextRecord(uint16_t, void* record, void*) {
  CheckParam(record);
  // Past the end, or at a null slot, end of file is raised without advancing position_.
  if (position_ >= entries_->Count() || entries_->At(position_) == nullptr) RaiseEngineEOF();
  const auto* entry = static_cast<const TDBListObject*>(entries_->At(position_++));
  std::memcpy(record, &entry->Description(), sizeof(DatabaseDescription));
}
