// The matter's rows in the fee split file: whether a dummy has receptors and whether they are
// open, the fee split form for a new dummy or receptor, and the rows removed with the status.
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/CaseKey.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/TableUse.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/DummyMatter.h"
#include "dialogs/FeeSplitF.h"
#include "editors/DBEdit.h"
#include "framework/base/Exception.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/Screen.h"

namespace {

const AnsiString kSplitFileWarning = "Unable to open the Fee Split file.Please Call Vantor, Inc. for assistance.";

AnsiString splitFile() { return DataDir + "\\fsplit.QF;RES:FEESPLIT"; }

AnsiString text(TDataSet* table, const char* name) { return Trim(table->FieldByName(name)->AsString()); }

// The fee split table's current row names the matter in those two fields.
bool rowOf(TDataSet* table, const CaseKey& key, const char* clientField, const char* caseField) {
  return !table->Eof() && text(table, clientField) == Trim(key.client) && text(table, caseField) == Trim(key.suffix);
}

AnsiString rowText(TDataSet* table) {
  AnsiString row;
  for (int i = 0; i < table->FieldCount(); ++i) row += Trim(table->Fields()[i]->AsString()) + "|";
  return row;
}

const AnsiString kSplitsChanged =
    "This matter's fee split rows were not removed: another workstation changed them after they were read "
    "here.\r\rNothing was removed; try again if you still mean to.";

}  // namespace

void TBillingBoxF::setFeeSplitButtonEnabled(bool enabled) {
  if (ClientCaseLookF1) ClientCaseLookF1->FeeSplitBitBtn->SetEnabled(enabled);
}

bool TBillingBoxF::DummyHasReceptors(bool& openFound) {
  const bool existenceOnly = openFound;
  try {
    const CaseKey key = CaseKey::ofCurrent(DM->Case1_);
    const TableUse split(FeeSplit_, splitFile(), "1");
    FeeSplit_->FindNearest({key.client, key.suffix});
    const bool found = rowOf(FeeSplit_, key, "DummyClient", "DummyCase");
    if (!found || existenceOnly) return found;
    // The screen's own case list may hold a range or hide closed matters: the receptors are
    // looked up in a table of the panel's own.
    const TableUse cases(receptors_, DataDir + "\\YCase.qf;RES:YCASE", "1");
    for (; rowOf(FeeSplit_, key, "DummyClient", "DummyCase"); FeeSplit_->Next()) {
      const CaseKey receptor(text(FeeSplit_, "ReceptorClient"), text(FeeSplit_, "ReceptorCase"));
      receptors_->FindNearest({receptor.client, receptor.suffix});
      if (receptors_->Eof() || !receptor.holds(receptors_)) break;
      openFound = text(receptors_, "Case Status 1") != "X";
      if (openFound) break;
    }
    return true;
  } catch (const std::exception&) {
    ShowWarningBox(kSplitFileWarning);
    // Not knowing counts as having open receptors: the matter stays as it is.
    openFound = true;
    return true;
  }
}

void TBillingBoxF::OpenFeeSplitForStatus() {
  const bool dummy = Trim(BillingStatus2->Text()) == "D";
  const bool beingEdited = DM->Case1_->State() == dsEdit;
  const CaseKey key = CaseKey::ofCurrent(DM->Case1_);
  const bool clientOpen = DM->Client1_->Active();
  const TBookmarkStr clientAt = clientOpen ? DM->Client1_->Bookmark() : TBookmarkStr();
  try {
    TFeeSplitF form(this);
    // A whole family is modelled from the dummy's own screen, not while its status is set.
    form.SetModelingEnabled(false);
    if (dummy) {
      DummyClient = Trim(key.client);
      DummySuffix = Trim(key.suffix);
      form.DummyCalledUp = true;
    } else {
      setFeeSplitButtonEnabled(false);
      form.ReceptorClient = Trim(key.client);
      form.ReceptorSuffix = Trim(key.suffix);
    }
    form.runModal();
    KeepSplitRowsLeft();
    bool existenceOnly = true;
    const bool hasReceptors = dummy && DummyHasReceptors(existenceOnly);
    if (dummy && !beingEdited && !hasReceptors) NewDummyWarningPending = true;
    leaveMarkWithoutSplit(dummy, hasReceptors, form.ReceptorsRolledBack());
  } catch (const std::exception&) {
    ShowWarningBox(kSplitFileWarning);
  }
  if (clientOpen && DM->Client1_->Active()) DM->Client1_->SetBookmark(clientAt);
  setFeeSplitButtonEnabled(true);
}

void TBillingBoxF::leaveMarkWithoutSplit(bool dummy, bool hasReceptors, bool receptorsRolledBack) {
  const AnsiString status = Trim(BillingStatus2->Text());
  if (dummy) {
    // A dummy kept without receptors on the user's word is saved with the new-dummy warning; one
    // whose receptors were given up with the visit is not left a dummy by oversight.
    if (status != "D" || hasReceptors || !receptorsRolledBack) return;
    DummyMarkPending = true;
  } else {
    if (status != "R" || isReceptorInSplit()) return;
    ReceptorMarkPending = true;
  }
  FeeSplitPending = true;
}

bool TBillingBoxF::isReceptorInSplit() {
  SplitRows rows;
  // Not knowing leaves the mark as the user typed it.
  return !ReadReceptorSplit(rows) || !rows.empty();
}

bool TBillingBoxF::readSplitRows(const char* index, const char* clientField, const char* caseField,
                                 SplitRows& Rows) {
  Rows.clear();
  try {
    const CaseKey key = CaseKey::ofCurrent(DM->Case1_);
    const TableUse split(FeeSplit_, splitFile(), index);
    for (FeeSplit_->FindNearest({key.client, key.suffix}); rowOf(FeeSplit_, key, clientField, caseField);
         FeeSplit_->Next())
      Rows.push_back(rowText(FeeSplit_));
  } catch (const std::exception&) {
    ShowWarningBox(kSplitFileWarning);
    return false;
  }
  return true;
}

bool TBillingBoxF::ReadDummySplits(SplitRows& Rows) { return readSplitRows("1", "DummyClient", "DummyCase", Rows); }

bool TBillingBoxF::ReadReceptorSplit(SplitRows& Rows) {
  return readSplitRows("2", "ReceptorClient", "ReceptorCase", Rows);
}

void TBillingBoxF::KeepSplitRowsLeft() {
  const AnsiString status2 = Trim(DM->Case1_->FieldByName("Case Status 2")->AsString());
  if (status2 == "D" || Trim(BillingStatus2->Text()) == "D")
    ReadDummySplits(splitRowsLeft_);
  else
    ReadReceptorSplit(splitRowsLeft_);
}

bool TBillingBoxF::deleteSplitRows(const char* index, const char* clientField, const char* caseField,
                                   const SplitRows& Known) {
  try {
    removeSplitRows(index, clientField, caseField, Known);
  } catch (const EAbort& e) {
    ShowWarningBox(e.Message());
    return false;
  }
  return true;
}

void TBillingBoxF::removeSplitRows(const char* index, const char* clientField, const char* caseField,
                                   const SplitRows& Known) {
  const HourglassCursor busy;
  TtbDatabase& database = *DM2->QNDatabase;
  // Inside a caller's transaction the rows go with that one.
  const bool ours = !database.InTransaction();
  try {
    const CaseKey key = CaseKey::ofCurrent(DM->Case1_);
    const TableUse split(FeeSplit_, splitFile(), index);
    if (ours) database.StartTransaction();
    try {
      // Each row is read again with its lock inside the transaction that deletes it.
      std::size_t at = 0;
      for (FeeSplit_->FindNearest({key.client, key.suffix}); rowOf(FeeSplit_, key, clientField, caseField); ++at) {
        FeeSplit_->Edit();
        if (at == Known.size() || rowText(FeeSplit_) != Known[at]) throw EAbort(kSplitsChanged);
        FeeSplit_->Delete();
      }
      if (at != Known.size()) throw EAbort(kSplitsChanged);
      if (ours) database.Commit();
    } catch (...) {
      if (FeeSplit_->State() != dsBrowse) FeeSplit_->Cancel();
      if (ours && database.InTransaction()) database.Rollback();
      throw;
    }
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception&) {
    throw EAbort(kSplitFileWarning);
  }
}

bool TBillingBoxF::DeleteDummySplits(const SplitRows& Known) {
  return deleteSplitRows("1", "DummyClient", "DummyCase", Known);
}

void TBillingBoxF::DeleteDummySplitsOrRaise() { removeSplitRows("1", "DummyClient", "DummyCase", {}); }

bool TBillingBoxF::DeleteReceptorSplit(const SplitRows& Known) {
  if (!deleteSplitRows("2", "ReceptorClient", "ReceptorCase", Known)) return false;
  setFeeSplitButtonEnabled(false);
  return true;
}
