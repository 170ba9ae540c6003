/*
 * Carries a dummy matter's changed billing values to its receptor matters. KeptDummyValues takes
 * the dummy's toReceptors rows in snapshot form. ReceptorKeysOf scans the fee split file for the
 * receptors' keys. ApplyDummyValuesToReceptors finds each receptor in the case table, then edits,
 * sets and posts it. changedValues decides what is sent by comparing against the snapshot taken
 * before the save, and FeeSplitScan keeps the fee split file open for the duration of one scan.
 */
#include "casewindow/matter/DummyReceptors.h"

#include "casewindow/matter/CaseFields.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/DatasetLockRetry.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"

namespace {

constexpr int kDummyKeyPath = 1;
constexpr int kGreaterOrEqual = 3;
// Buffer places of the dummy's and the receptor's keys, past the 4-byte position.
constexpr std::size_t kDummyKeyAt = 4, kReceptorKeyAt = 18, kKeyLength = 14;

AnsiString snapshotValue(const AnsiString& Field, const CaseSnapshot& Before) {
  const CaseFieldFacts* row = CaseFieldNamed(Field);
  // A field not in CaseFields compares against empty text, so any non-blank value counts as
  // changed.
  return row ? Before[*row] : AnsiString();
}

// The kept values a receptor takes: those the save changed, a closing status left out.
std::vector<DummyValue> changedValues(const std::vector<DummyValue>& Kept, const CaseSnapshot& Before) {
  std::vector<DummyValue> changed;
  for (const DummyValue& value : Kept) {
    const AnsiString now = Trim(value.Value);
    if (now == Trim(snapshotValue(value.Field, Before))) continue;
    // Status "X" or "P" is never carried, even when it changed.
    if (value.Field == "Case Status 1" && (now == "X" || now == "P")) continue;
    changed.push_back(value);
  }
  return changed;
}

// The fee split file open for the scan, closed again on every way out.
class FeeSplitScan {
 public:
  FeeSplitScan() {
    // The directory is set before the open, which runs only when the file is not already open.
    RecordFileDir = DataDir;
    if (!IsRecordFileOpen(StandardFileNo::FeeSplit)) OpenStandardFile(StandardFileNo::FeeSplit);
  }
  ~FeeSplitScan() { CloseRecordFile(StandardFileNo::FeeSplit); }
  FeeSplitScan(const FeeSplitScan&) = delete;
  FeeSplitScan& operator=(const FeeSplitScan&) = delete;
};

}  // namespace

std::vector<DummyValue> KeptDummyValues(const TDataSet& Dummy) {
  std::vector<DummyValue> kept;
  for (const CaseFieldFacts& row : CaseFields())
    if (row.toReceptors) kept.push_back({row.name, SnapshotForm(Dummy, row.name, row.compared)});
  return kept;
}

int ApplyChangedFieldsToReceptor(TDataSet& Receptor, const std::vector<DummyValue>& Kept, const CaseSnapshot& Before) {
  const std::vector<DummyValue> changed = changedValues(Kept, Before);
  for (const DummyValue& value : changed) Receptor.FieldByName(value.Field)->SetAsString(value.Value);
  return static_cast<int>(changed.size());
}

std::vector<AnsiString> ReceptorKeysOf(const AnsiString& Client, const AnsiString& Suffix) {
  const FeeSplitScan scan;
  SetKeyPath(StandardFileNo::FeeSplit, kDummyKeyPath);
  uint16_t length = 0;
  GetRecordLength(StandardFileNo::FeeSplit, length);
  // Client left-justified in 7 and suffix right-justified in 7: client "AB" with suffix "12" gives
  // "AB" plus five spaces, then five spaces plus "12".
  const AnsiString dummy = Format("%-7s%7s", {Trim(Client), Trim(Suffix)});
  AnsiString buffer(length, '\0');
  bool eof = false;
  std::vector<AnsiString> receptors;
  // Positions on the first record at or past the dummy's key. The loop stops at the first record
  // whose dummy key, the 14 bytes past the position, differs.
  bool on = FindRecord(StandardFileNo::FeeSplit, dummy, buffer, eof, kGreaterOrEqual);
  while (on && !eof && buffer.substr(kDummyKeyAt, kKeyLength) == dummy) {
    // The receptor's 14-character key, split back into client and suffix by
    // ApplyDummyValuesToReceptors.
    receptors.push_back(buffer.substr(kReceptorKeyAt, kKeyLength));
    GetNextRecord(StandardFileNo::FeeSplit, buffer, eof, 0);
  }
  return receptors;
}

void ApplyDummyValuesToReceptors(TdcTbTable& Receptors, const std::vector<AnsiString>& ReceptorKeys,
                                 const std::vector<DummyValue>& Kept, const CaseSnapshot& Before) {
  // When nothing changed, no receptor is found or edited.
  if (changedValues(Kept, Before).empty()) return;
  for (const AnsiString& key : ReceptorKeys) {
    // Client is the first 7 characters and suffix the next 7. A receptor not on the table is
    // skipped.
    if (!Receptors.FindKey({key.substr(0, 7), key.substr(7, 7)})) continue;
    RetryWhileRecordLocked([&Receptors] { Receptors.Edit(); });
    try {
      ApplyChangedFieldsToReceptor(Receptors, Kept, Before);
      RetryWhileRecordLocked([&Receptors] { Receptors.Post(); });
    } catch (...) {
      // The record leaves edit state before the error rises, so the caller's transaction can roll
      // back.
      Receptors.Cancel();
      throw;
    }
  }
}
