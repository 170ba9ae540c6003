/*
 * Runs the table lookup form for a search table and, when one is set, a shadow table on the same
 * record file. Execute first asks refusal() whether the pair may run and warns when it may not. It
 * then puts the shadow on the search table's current record, runs the form on the shadow (or on
 * the search table alone), and after OK moves the search table to the shadow's record. Both table
 * pointers are cleared by Notification when their tables are freed.
 */
#include "datagrid/dialogs/SearchDialog.h"

#include "datagrid/datasets/DcTable.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/TextCompare.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Dialogs.h"

namespace {

// Registered at unit start-up so the navigator can create the dialog by class name.
UnitRegistration unit("datagrid/SearchDialog", {}, [] { RegisterClass<TdcSearchDialog>(); });

// The library's table that keeps its range in step with the other table's record; null for any
// other table.
TdcTable* RangeSynchronised(TttTable* table) {
  auto* library = dynamic_cast<TdcTable*>(table);
  // Only the library's table counts, and only when it is SQL-based with SyncSQLByRange set; an
  // application table or a non-SQL table gives null.
  return library && library->IsSQLBased() && library->SyncSQLByRange ? library : nullptr;
}

}  // namespace

void TdcSearchDialog::PublishProperties(PropertyPublisher<TdcSearchDialog>& publish) {
  publish.Object("SearchTable", &TdcSearchDialog::SearchTable, &TdcSearchDialog::SetSearchTable)
      .Object("ShadowSearchTable", &TdcSearchDialog::ShadowSearchTable, &TdcSearchDialog::SetShadowSearchTable);
}

TdcSearchDialog::TdcSearchDialog(TComponent* AOwner) : TdcCustomLookupDialog(AOwner) {}

TDataSet* TdcSearchDialog::GetPrimaryDataSet() { return searchTable_; }

void TdcSearchDialog::SetSearchTable(TttTable* Value) {
  searchTable_ = Value;
  // FreeNotification makes the table call Notification on removal, which clears this pointer so
  // Execute never uses a freed table.
  if (Value) Value->FreeNotification(this);
}

void TdcSearchDialog::SetShadowSearchTable(TttTable* Value) {
  shadowSearchTable_ = Value;
  if (Value) Value->FreeNotification(this);
}

void TdcSearchDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TdcCustomLookupDialog::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == searchTable_) searchTable_ = nullptr;
  if (AComponent == shadowSearchTable_) shadowSearchTable_ = nullptr;
}

// The pair checks run only when both tables are set: the same object is caught before the name
// comparison, which ignores case.
AnsiString TdcSearchDialog::refusal() const {
  if (searchTable_ && shadowSearchTable_) {
    if (searchTable_ == shadowSearchTable_) return searchdialog_texts::kSameObject;
    if (!SameText(searchTable_->DatabaseName(), shadowSearchTable_->DatabaseName()) ||
        !SameText(searchTable_->TableName(), shadowSearchTable_->TableName()))
      return searchdialog_texts::kDifferentTables;
  }
  // The table the form browses; the database and active checks apply to it alone.
  const TttTable* table = shadowSearchTable_ ? shadowSearchTable_ : searchTable_;
  if (!table || table->DatabaseName().empty()) return searchdialog_texts::kCannotOpen;
  if (!table->Active()) return lookupdialog_texts::kTableNotActive;
  return {};
}

bool TdcSearchDialog::Execute() {
  if (const AnsiString refused = refusal(); !refused.empty()) {
    MessageDlg(refused, mtWarning, {mbOK}, 0);
    return false;
  }
  TttTable* shadow = shadowSearchTable_;
  if (searchTable_ && shadow) {
    // A range-synchronised shadow takes its range from the search table's record; otherwise a
    // narrowed search range on the shadow is cancelled before it moves.
    if (TdcTable* synchronised = RangeSynchronised(shadow)) synchronised->RangeToRecordOf(searchTable_);
    else if (auto* narrowed = dynamic_cast<TdcTable*>(shadow); narrowed && narrowed->NarrowSearch)
      narrowed->CancelSearchRange();
    try {
      shadow->GotoCurrent(*searchTable_);
    } catch (const Exception&) {
      // The shadow then opens where it stands; the user searches from there.
    }
  }
  StringList none;
  // The base's selection list goes to the form only with a shadow; a lone search table gets an
  // empty list.
  const bool confirmed = RunForm(shadow ? shadow : searchTable_, shadow ? *Selected() : none);
  // Without both tables there is nothing to move back, so the form's result is returned as it is.
  if (!confirmed || !searchTable_ || !shadow) return confirmed;
  if (TdcTable* synchronised = RangeSynchronised(searchTable_)) synchronised->RangeToRecordOf(shadow);
  // An empty shadow has no record to copy, so the search table stays where it is.
  if (!shadow->IsEmpty()) searchTable_->GotoCurrent(*shadow);
  return confirmed;
}
