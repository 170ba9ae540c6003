/*
 * Builds a memo dialog from a data-aware memo, taking its binding, font and caret position at
 * construction. The caption is the field's display label with each '~' made a space. A read-only
 * field or a read-only table opens the dialog view-only. The caret is restored when the form
 * initialises.
 */
#include "datagrid/dialogs/MemoDialogPopup.h"

#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/dialogs/RecordViewControls.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/PublishedProperties.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/Memo.h"

namespace {

// A dataset counts as a read-only table only when its class descends from TTable and its published
// ReadOnly reads true; a missing property counts as false.
bool IsReadOnlyTable(TDataSet* dataSet) {
  return dataSet && ClassInheritsFromName(dataSet->ClassInfo(), "TTable") &&
         ReadBooleanProperty(dataSet, "ReadOnly").value_or(false);
}

}  // namespace

TdcMemoDialogPopup::TdcMemoDialogPopup(TdcDBMemo& Memo) : TdcMemoDialog(nullptr), caret_(Memo.SelStart()) {
  SetDataSource(Memo.DataSource());
  SetDataField(Memo.DataField());
  SetFont(Memo.Font());
  if (TField* field = Memo.Field()) {
    Caption = StrReplaceCharByChar(field->DisplayLabel(), '~', ' ');
    if (field->ReadOnly() || IsReadOnlyTable(field->DataSet())) MemoAttributes.Include(mViewOnly);
  }
}

void TdcMemoDialogPopup::DoInitDialog(TdcMemoDlg* Dialog) {
  // The caret is set before the user's init handler runs, so that handler can still move it.
  Dialog->Memo->SetSelStart(caret_);
  TdcMemoDialog::DoInitDialog(Dialog);
}
