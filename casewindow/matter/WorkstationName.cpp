#include "casewindow/matter/WorkstationName.h"

#include <exception>

#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "framework/base/StringUtils.h"

namespace {

constexpr uint8_t kWorkstationNames = 219;
constexpr int kRecordLength = 56;

// The name in the table at Path; false when the table cannot be read or does not name WSID.
bool nameIn(const AnsiString& Path, const AnsiString& WSID, AnsiString& Name) {
  bool named = false;
  try {
    OpenRecordFile(kWorkstationNames, Path, 0);
    AnsiString record(kRecordLength, ' ');
    bool eof = false;
    for (GetFirstRecord(kWorkstationNames, record, eof, 0); !eof; GetNextRecord(kWorkstationNames, record, eof, 0)) {
      if (record.substr(4, 2) == WSID) {
        Name = Trim(record.substr(6, 50));
        named = true;
        break;
      }
    }
  } catch (const std::exception&) {
    // A missing or unreadable table names no one.
  }
  try {
    CloseRecordFile(kWorkstationNames);
  } catch (const std::exception&) {
  }
  return named;
}

}  // namespace

AnsiString ReadWorkstationName(const AnsiString& WSID) {
  AnsiString name;
  if (nameIn(ProgramDir + "\\WSName.QC", WSID, name)) return name;
  return "No name associated with this workstation ID";
}
