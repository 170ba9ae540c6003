/*
 * Opens the dictionary's procedure file read-only and turns each record into a procedure-name
 * entry. Every read goes through a space-filled buffer that the table owns.
 */
#include "recordmgr/sql/BtrSqlProcTable.h"

#include <algorithm>
#include <cstring>

#include "framework/base/StringUtils.h"
#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/EngineError.h"

namespace {

AnsiString procedureFileName(const char* directory) {
  // The directory is prefixed as given, and a null one yields the bare file name; the owner option
  // follows.
  return AnsiString(directory ? directory : "") + DdfProcName + OwnerOptionKey + DdfOwnerName;
}

}  // namespace

TBtrSqlProcTable::TBtrSqlProcTable(TBapiListItem* database, const uint8_t* clientId, const char* directory,
                                   TKorvoCollection* list)
    : TBtrTable(database, 0, ReadOnlyMode, nullptr, procedureFileName(directory).c_str(), list, clientId),
      record_(ProcedureBufferSize, ' ') {}

void TBtrSqlProcTable::DoOpen() {
  TBtrTable::DoOpen();
  Btr().AllowPartial = true;
}

void TBtrSqlProcTable::Activate() {
  TBtrTable::Activate();
  Btr().SetBufferSize(ProcedureBufferSize);
}

void TBtrSqlProcTable::GetRecord(uint16_t, void* entry, void*) {
  // A closed table reads as end of file, without trying a read.
  if (State() == csClosed) RaiseEngineEOF();
  // Blanks rather than zeros fill the buffer, so a short record's name ends in blanks that Trim
  // removes.
  std::fill(record_.begin(), record_.end(), ' ');
  // The cursor reads into this buffer from now on: it outlives every read.
  TBaseTable::GetNextRecord(0, record_.data(), nullptr);
  if (entry == nullptr) return;
  std::memset(entry, 0, EntrySize);
  // The name is the record's first 30 bytes, trimmed and copied into an entry cleared to zeros,
  // which leaves it terminated.
  const AnsiString name =
      Trim(AnsiString(reinterpret_cast<const char*>(record_.data()), NameInRecord)).substr(0, NameMax);
  std::memcpy(entry, name.c_str(), name.size());
}
