// TDM's case helpers: a matter's description lines, addresses and receptor split rows moved to
// their undelete files and back or removed from them for good, and the matter looked up whatever the closed-case filter hides.
#include <functional>
#include <optional>

#include "core/CaseKey.h"
#include "core/Constants.h"
#include "core/DM.h"
#include "core/EngineRefusals.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/MatterStored.h"
#include "core/MessageBoxes.h"
#include "core/NewMatterRows.h"
#include "core/ReceptorSplitSave.h"
#include "core/RecordCopy.h"
#include "core/TableUse.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Screen.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "recordmgr/DatabaseEngineError.h"

namespace {

// One kind of matter record with an undelete file: where both live and what the helpers say.
struct SavedRecords {
  AnsiString file, saveFile, layout;
  AnsiString deleteOpenFailure, deleteSaveOpenFailure;
  AnsiString reinstateOpenFailure, reinstateSaveOpenFailure, reinstateRecordFailure;
  bool withErrorText;  // the per-record failure names the error
  // The index the matter's records are walked on, its first key for the matter, and whether a
  // record is still one of the matter's to move.
  const char* index;
  VariantArray (*firstKey)(const CaseKey&);
  bool (*belongs)(TDataSet*, const CaseKey&);
};

bool ofMatter(TDataSet* t, const CaseKey& key) { return key.holds(t); }

VariantArray descriptionsFrom(const CaseKey& key) { return {key.client, key.suffix, "02"}; }
// A nearest-key search past the file's end stays on the last record: the lower bound is checked too.
bool descriptionLine(TDataSet* t, const CaseKey& key) {
  const AnsiString line = t->FieldByName("DescNum")->AsString();
  return key.holds(t) && line >= "02" && line < "21";
}
VariantArray matterFrom(const CaseKey& key) { return {key.client, key.suffix}; }
// The split rows that make the matter a receptor.
bool receptorRow(TDataSet* t, const CaseKey& key) {
  return Trim(t->FieldByName("ReceptorClient")->AsString()) == Trim(key.client) &&
         Trim(t->FieldByName("ReceptorCase")->AsString()) == Trim(key.suffix);
}

const SavedRecords Descriptions = {
    "cdesc.qf",
    "cdescsav.qf",
    "CASEDESC",
    "Unable to open the case description file.Please Call Vantor, Inc. for assistance.",
    "Unable to open cdescsav.qf.Please contact Vantor, Inc. for assistance.",
    "Unable to open CaseDesc.qf.\r" + CallSupportText,
    "Unable to open CDescSav.qf\r" + CallSupportText,
    " to case description file.",
    true,
    "1",
    descriptionsFrom,
    descriptionLine,
};

const SavedRecords Addresses = {
    "caseaddr.qf",
    "addrsave.qf",
    "CASEADDR",
    "Unable to open the case addresses file.\rPlease Call Vantor, Inc. for assistance.",
    "Unable to open the file addrsave.qf.\rPlease contact Vantor, Inc. for assistance.",
    "Unable to open CaseAddr.QF.\r",
    "Unable to open AddrSave.QF.\r",
    " to case address file.",
    false,
    "1",
    matterFrom,
    ofMatter,
};

const SavedRecords ReceptorSplits = {
    "fsplit.qf",
    "fsplitsav.qf",
    "FEESPLIT",
    "Unable to open the Fee Split file.Please Call Vantor, Inc. for assistance.",
    "Unable to open the file fsplitsav.qf.\rPlease contact Vantor, Inc. for assistance.",
    "Unable to open FSplit.QF.\r",
    "Unable to open FSplitSav.QF.\r",
    " to the fee split file.",
    true,
    "2",
    matterFrom,
    receptorRow,
};

AnsiString tableName(const AnsiString& file, const AnsiString& layout) { return DataDir + "\\" + file + ";RES:" + layout; }

// A failure is shown, or raised as an EAbort carrying the same text for a caller whose
// transaction must roll back.
void failDelete(const AnsiString& text, bool raise) {
  if (raise) throw EAbort(text);
  ShowWarningBox(text);
}

// Which: the records of the matter to delete; all of them without it.
void deleteCaseRecords(TDM& dm, TdcTbTable* records, TdcTbTable* saved, const SavedRecords& kind, bool saveCopy,
                       bool raise, const std::function<bool(TDataSet*)>& which = {}) {
  const HourglassCursor busy;
  const CaseKey key = CaseKey::ofCurrent(dm.Case1_);
  std::optional<TableUse> use, useSaved;
  try {
    use.emplace(records, tableName(kind.file, kind.layout), kind.index);
  } catch (const std::exception&) {
    failDelete(kind.deleteOpenFailure, raise);
    return;
  }
  if (saveCopy) try {
      useSaved.emplace(saved, tableName(kind.saveFile, kind.layout), kind.index);
    } catch (const std::exception&) {
      failDelete(kind.deleteSaveOpenFailure, raise);
      return;
    }
  try {
    records->FindNearest(kind.firstKey(key));
    while (!records->Eof() && kind.belongs(records, key)) {
      if (which && !which(records)) {
        records->Next();
        continue;
      }
      if (saveCopy) AppendRecordCopy(records, saved);
      records->Delete();
    }
  } catch (const std::exception&) {
    failDelete(kind.deleteOpenFailure, raise);
  }
}

// returns says of each saved record whether it comes back; one that does not leaves the save
// file all the same, its matter being back.
bool reinstateCaseRecords(TDM& dm, TdcTbTable* records, TdcTbTable* saved, const SavedRecords& kind,
                          const std::function<bool(TDataSet*)>& returns = {}) {
  const HourglassCursor busy;
  const CaseKey key = CaseKey::ofCurrent(dm.Case1_);
  std::optional<TableUse> use, useSaved;
  try {
    use.emplace(records, tableName(kind.file, kind.layout), kind.index);
  } catch (const std::exception&) {
    ShowErrorBox(kind.reinstateOpenFailure);
    return false;
  }
  try {
    useSaved.emplace(saved, tableName(kind.saveFile, kind.layout), kind.index);
  } catch (const std::exception&) {
    ShowErrorBox(kind.reinstateSaveOpenFailure);
    return false;
  }
  try {
    saved->FindNearest(kind.firstKey(key));
    // Each record is added before it leaves the undelete file: a failure keeps it there.
    while (!saved->Eof() && kind.belongs(saved, key)) {
      if (!returns || returns(saved)) AppendRecordCopy(saved, records);
      saved->Delete();
    }
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox("Unable to reinstate record for case " + Trim(key.client) + "-" + Trim(key.suffix) +
                 kind.reinstateRecordFailure + (kind.withErrorText ? "\r\r" + PlainFailureReason(e) : AnsiString()));
    return false;
  }
}

}  // namespace

void TDM::DeleteCaseDescriptions(bool saveCopy) {
  deleteCaseRecords(*this, CaseDescs_, CaseDescsSave, Descriptions, saveCopy, false);
}

void TDM::DeleteCaseDescriptionsOrRaise(bool saveCopy) {
  deleteCaseRecords(*this, CaseDescs_, CaseDescsSave, Descriptions, saveCopy, true);
}

bool TDM::ReinstateCaseDescriptions() { return reinstateCaseRecords(*this, CaseDescs_, CaseDescsSave, Descriptions); }

void TDM::DeleteCaseAddresses(bool saveCopy) {
  deleteCaseRecords(*this, CaseAddresses, CaseAddrSave, Addresses, saveCopy, false);
}

void TDM::DeleteCaseAddressesOrRaise(bool saveCopy) {
  deleteCaseRecords(*this, CaseAddresses, CaseAddrSave, Addresses, saveCopy, true);
}

void TDM::DeleteNewMatterRecords() {
  const auto writtenHere = [](NewMatterFile file) {
    return [file](TDataSet* records) { return NewMatterWrites.WrittenHere(file, *records); };
  };
  deleteCaseRecords(*this, CaseAddresses, CaseAddrSave, Addresses, false, false,
                    writtenHere(NewMatterFile::Addresses));
  deleteCaseRecords(*this, CaseDescs_, CaseDescsSave, Descriptions, false, false,
                    writtenHere(NewMatterFile::DescriptionLines));
  NewMatterWrites.Forget();
}

namespace {

void setKeySuffix(TDataSet* records, const AnsiString& suffix) {
  TField* field = records->FindField("Case Suffix");
  (field ? field : records->FieldByName("CaseSuffix"))->SetAsString(suffix);
}

// The records of File this screen wrote under From, moved to To's suffix. A moved record leaves
// the walk's place in the index: the walk starts again at the matter's first record.
void moveWrittenHere(TdcTbTable* records, const SavedRecords& kind, NewMatterFile file, const CaseKey& from,
                     const CaseKey& to) {
  for (bool moved = true; moved;) {
    moved = false;
    records->FindNearest(kind.firstKey(from));
    for (; !moved && !records->Eof() && kind.belongs(records, from); records->Next()) {
      if (!NewMatterWrites.WrittenHere(file, *records)) continue;
      records->Edit();
      setKeySuffix(records, to.suffix);
      records->Post();
      moved = true;
    }
  }
}

}  // namespace

void TDM::MoveNewMatterRecords(const AnsiString& suffix) {
  const HourglassCursor busy;
  const CaseKey from = CaseKey::ofCurrent(Case1_);
  const CaseKey to(from.client, suffix);
  // Open before the transaction and closed after its end.
  const TableUse lines(CaseDescs_, tableName(Descriptions.file, Descriptions.layout), Descriptions.index);
  const TableUse addresses(CaseAddresses, tableName(Addresses.file, Addresses.layout), Addresses.index);
  TtbDatabase& database = *DM2->QNDatabase;
  database.StartTransaction();
  try {
    moveWrittenHere(CaseDescs_, Descriptions, NewMatterFile::DescriptionLines, from, to);
    moveWrittenHere(CaseAddresses, Addresses, NewMatterFile::Addresses, from, to);
    database.Commit();
  } catch (...) {
    if (database.InTransaction()) database.Rollback();
    throw;
  }
}

bool TDM::HoldsDeletedMatter(const AnsiString& client, const AnsiString& suffix) {
  if (!CaseSave_->Active()) openOnIndex(CaseSave_, "casesave.qf;RES:YCASE", "4");
  // An undelete leaves the save file on "1"; the key here is the client and the left-justified suffix.
  CaseSave_->SetIndexName("4");
  try {
    CaseSave_->FindNearest({Format("%-7s", {Trim(client)}), Format("%-7s", {Trim(suffix)})});
  } catch (const EDatabaseError& error) {
    if (IsFailedRead(error)) throw;
    return false;
  }
  return !CaseSave_->Eof() && Trim(CaseSave_->FieldByName("Client Code")->AsString()) == Trim(client) &&
         Trim(CaseSave_->FieldByName("LeftJustCaseSuffix")->AsString()) == Trim(suffix);
}

bool TDM::ReinstateCaseAddresses() { return reinstateCaseRecords(*this, CaseAddresses, CaseAddrSave, Addresses); }

bool TDM::RemoveSavedMatter(const AnsiString& client, const AnsiString& suffix) {
  const HourglassCursor busy;
  const CaseKey key(client, suffix);
  try {
    // Every file is open before the transaction and closed after its end.
    const TableUse matters(CaseSave_, tableName("casesave.qf", "YCASE"), "1");
    const TableUse lines(CaseDescsSave, tableName(Descriptions.saveFile, Descriptions.layout), "1");
    const TableUse addresses(CaseAddrSave, tableName(Addresses.saveFile, Addresses.layout), "1");
    std::optional<TableUse> splits;
    if (CaseSave_->FindKey({key.client, key.suffix}) && IsReceptor(CaseSave_)) UseReceptorSplitSave(*this, splits);
    CaseSave_->SetIndexName("1");
    TtbDatabase& database = *DM2->QNDatabase;
    database.StartTransaction();
    try {
      if (!CaseSave_->FindKey({key.client, key.suffix})) {
        database.Rollback();
        ShowInformationBox(SavedMatterGoneMessage("removed", key));
        return false;
      }
      CaseSave_->Delete();
      for (TdcTbTable* copies : {CaseDescsSave, CaseAddrSave})
        for (copies->FindNearest({key.client, key.suffix}); !copies->Eof() && key.holds(copies);) copies->Delete();
      if (splits)
        for (FeeSplitSave->FindNearest(ReceptorSplits.firstKey(key));
             !FeeSplitSave->Eof() && ReceptorSplits.belongs(FeeSplitSave, key);)
          FeeSplitSave->Delete();
      database.Commit();
      return true;
    } catch (...) {
      if (database.InTransaction()) database.Rollback();
      throw;
    }
  } catch (const EAbort& e) {
    ShowErrorBox(e.Message());
    return false;
  } catch (const std::exception&) {
    ShowErrorBox("Operation failed.");
    return false;
  }
}

bool IsReceptor(TDataSet* matter) { return Trim(matter->FieldByName("Case Status 2")->AsString()) == "R"; }

void UseReceptorSplitSave(TDM& dm, std::optional<TableUse>& use) {
  // A folder without the split save file has kept no receptor's rows.
  const AnsiString file = DataDir + "\\" + ReceptorSplits.saveFile;
  if (!qn::os::fileExists(file)) return;
  try {
    use.emplace(dm.FeeSplitSave, tableName(ReceptorSplits.saveFile, ReceptorSplits.layout), ReceptorSplits.index);
  } catch (const std::exception& e) {
    throw EAbort("The file " + qn::os::resolvePath(file) + " cannot be opened: " + PlainFailureReason(e) +
                 "\r\rIt keeps the fee split rows of deleted receptor matters and may be damaged. Restore it from "
                 "the office's backup, or have your administrator repair it, then try again.");
  }
}

void TDM::DeleteReceptorSplitsOrRaise(bool saveCopy) {
  deleteCaseRecords(*this, FeeSplits_, FeeSplitSave, ReceptorSplits, saveCopy, true);
}

bool TDM::ReinstateReceptorSplits() { return ReinstateReceptorSplitsWhere(*this, {}); }

bool ReinstateReceptorSplitsWhere(TDM& dm, const std::function<bool(TDataSet*)>& returns) {
  if (!IsReceptor(dm.Case1_)) return true;
  try {
    std::optional<TableUse> save;
    UseReceptorSplitSave(dm, save);
    // A folder without the save file has kept no receptor's rows: there is nothing to bring back.
    if (!save) return true;
    return reinstateCaseRecords(dm, dm.FeeSplits_, dm.FeeSplitSave, ReceptorSplits, returns);
  } catch (const EAbort& e) {
    ShowErrorBox(e.Message());
    return false;
  }
}

bool TDM::ValidateCaseCode(const AnsiString& client, const AnsiString& suffix, bool& found) {
  found = false;
  const bool filtered = Case1_->Filtered();
  const CaseKey key(client, suffix);
  try {
    Case1_->SetFiltered(false);
    found = Case1_->FindKey({key.client, key.suffix});
    if (filtered) {
      Case1_->SetFiltered(true);
      // Filtering again starts the table over; callers go on to change the matter they found.
      if (found) Case1_->FindKey({key.client, key.suffix});
    }
  } catch (const std::exception&) {
    if (filtered && !Case1_->Filtered()) Case1_->SetFiltered(true);
    ShowErrorBox("Unable to validate the case code for this record.  \r\r");
  }
  return found;
}
