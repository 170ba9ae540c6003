#include "casewindow/matter/DummyReceptors.h"

#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/DatasetLockRetry.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"

namespace {

// A kept field: its format and the snapshot's value of it.
struct KeptField {
  const char* field;
  const char* format;
  AnsiString (*before)(const CaseSnapshot&);
};

const KeptField kKeptFields[] = {
    {"Description Line 1", "%-50s", [](const CaseSnapshot& s) { return s.DescriptionLine1; }},
    {"Alt Billing Format", "%-3s", [](const CaseSnapshot& s) { return s.AltBillingFormat; }},
    {"Resp Atty 1", "%-4s", [](const CaseSnapshot& s) { return s.RespAtty[0]; }},
    {"Resp Atty 2", "%-4s", [](const CaseSnapshot& s) { return s.RespAtty[1]; }},
    {"Resp Atty 3", "%-4s", [](const CaseSnapshot& s) { return s.RespAtty[2]; }},
    {"Case Type 1", "%-1s", [](const CaseSnapshot& s) { return s.CaseType[0]; }},
    {"Case Type 2", "%-1s", [](const CaseSnapshot& s) { return s.CaseType[1]; }},
    {"Case Type 3", "%-1s", [](const CaseSnapshot& s) { return s.CaseType[2]; }},
    {"Case Status 1", "%-1s", [](const CaseSnapshot& s) { return s.CaseStatus1; }},
    {"Fee BCC", "%-1s", [](const CaseSnapshot& s) { return s.FeeBCC; }},
    {"Cost BCC", "%-1s", [](const CaseSnapshot& s) { return s.CostBCC; }},
    {"Finance Charge", "%-1s", [](const CaseSnapshot& s) { return s.FinanceCharge; }},
    {"Sales Tax", "%-1s", [](const CaseSnapshot& s) { return s.SalesTax; }},
    {"Department Code", "%-2s", [](const CaseSnapshot& s) { return s.DepartmentCode; }},
    {"Statement Msg Code", "%-2s", [](const CaseSnapshot& s) { return s.StatementMsgCode; }},
    {"Billing Rate Code", "%-2s", [](const CaseSnapshot& s) { return s.BillingRateCode; }},
    {"Ret Transfer Code", "%-2s", [](const CaseSnapshot& s) { return s.RetTransferCode; }},
};

constexpr uint8_t kFeeSplitFile = 4;
constexpr int kDummyKeyPath = 1;
constexpr int kGreaterOrEqual = 3;
// Buffer places of the dummy's and the receptor's keys, past the 4-byte position.
constexpr std::size_t kDummyKeyAt = 4, kReceptorKeyAt = 18, kKeyLength = 14;

AnsiString snapshotValue(const AnsiString& Field, const CaseSnapshot& Before) {
  for (const KeptField& kept : kKeptFields)
    if (Field == kept.field) return kept.before(Before);
  return {};
}

// The kept values a receptor takes: those the save changed, a closing status left out.
std::vector<DummyValue> changedValues(const std::vector<DummyValue>& Kept, const CaseSnapshot& Before) {
  std::vector<DummyValue> changed;
  for (const DummyValue& value : Kept) {
    const AnsiString now = Trim(value.Value);
    if (now == Trim(snapshotValue(value.Field, Before))) continue;
    if (value.Field == "Case Status 1" && (now == "X" || now == "P")) continue;
    changed.push_back(value);
  }
  return changed;
}

// The fee split file open for the scan, closed again on every way out.
class FeeSplitScan {
 public:
  FeeSplitScan() {
    RecordFileDir = DataDir;
    if (!IsRecordFileOpen(kFeeSplitFile)) OpenStandardFile(kFeeSplitFile);
  }
  ~FeeSplitScan() { CloseRecordFile(kFeeSplitFile); }
  FeeSplitScan(const FeeSplitScan&) = delete;
  FeeSplitScan& operator=(const FeeSplitScan&) = delete;
};

}  // namespace

std::vector<DummyValue> KeptDummyValues(const TDataSet& Dummy) {
  std::vector<DummyValue> kept;
  for (const KeptField& field : kKeptFields)
    kept.push_back({field.field, Format(field.format, {Dummy.FieldByName(field.field)->AsString()})});
  return kept;
}

int ApplyChangedFieldsToReceptor(TDataSet& Receptor, const std::vector<DummyValue>& Kept, const CaseSnapshot& Before) {
  const std::vector<DummyValue> changed = changedValues(Kept, Before);
  for (const DummyValue& value : changed) Receptor.FieldByName(value.Field)->SetAsString(value.Value);
  return static_cast<int>(changed.size());
}

std::vector<AnsiString> ReceptorKeysOf(const AnsiString& Client, const AnsiString& Suffix) {
  const FeeSplitScan scan;
  SetKeyPath(kFeeSplitFile, kDummyKeyPath);
  uint16_t length = 0;
  GetRecordLength(kFeeSplitFile, length);
  const AnsiString dummy = Format("%-7s%7s", {Trim(Client), Trim(Suffix)});
  AnsiString buffer(length, '\0');
  bool eof = false;
  std::vector<AnsiString> receptors;
  bool on = FindRecord(kFeeSplitFile, dummy, buffer, eof, kGreaterOrEqual);
  while (on && !eof && buffer.substr(kDummyKeyAt, kKeyLength) == dummy) {
    receptors.push_back(buffer.substr(kReceptorKeyAt, kKeyLength));
    GetNextRecord(kFeeSplitFile, buffer, eof, 0);
  }
  return receptors;
}

void ApplyDummyValuesToReceptors(TdcTbTable& Receptors, const std::vector<AnsiString>& ReceptorKeys,
                                 const std::vector<DummyValue>& Kept, const CaseSnapshot& Before) {
  if (changedValues(Kept, Before).empty()) return;
  for (const AnsiString& key : ReceptorKeys) {
    if (!Receptors.FindKey({key.substr(0, 7), key.substr(7, 7)})) continue;
    RetryWhileRecordLocked([&Receptors] { Receptors.Edit(); });
    try {
      ApplyChangedFieldsToReceptor(Receptors, Kept, Before);
      RetryWhileRecordLocked([&Receptors] { Receptors.Post(); });
    } catch (...) {
      Receptors.Cancel();
      throw;
    }
  }
}
