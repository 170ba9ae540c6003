/*
 * Keeps the grid's map from data columns to dataset fields and passes each dataset notification on
 * to the grid. Modified marks editor text that has not yet been written to its field. UpdateData
 * pushes that text through the grid, and inUpdateData_ stops the resulting field change from
 * reloading the editor. Reset drops the editor text first, and the record's changes only when
 * there is no pending editor text.
 */
#include "datagrid/grid/GridDataLink.h"

#include <algorithm>

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/Intl.h"
#include "framework/base/Exception.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"

TField* TdcGridDataLink::Fields(int Index) const {
  if (!Active() || Index < 0 || Index >= FieldCount()) return nullptr;
  TFields& fields = DataSet()->Fields();
  // Map entries are field indices taken at mapping time; an index that has since fallen outside
  // the field list gives nullptr.
  const int at = fieldMap_[Index];
  return at < fields.Count() ? fields[at] : nullptr;
}

void TdcGridDataLink::AddMapping(const AnsiString& FieldName) {
  // The size check comes before the lookup, so a full map raises even for a name that would add
  // nothing.
  if (FieldCount() >= kMaxMappedFields)
    throw EInvalidGridOperation("Grid requested to display more than 256 columns");
  TField* field = DataSet() ? DataSet()->FindField(FieldName) : nullptr;
  if (!field) return;
  // Capacity doubles from 8 and never goes past kMaxMappedFields.
  if (fieldMap_.capacity() == fieldMap_.size())
    fieldMap_.reserve(std::min<std::size_t>(std::max<std::size_t>(8, fieldMap_.size() * 2), kMaxMappedFields));
  fieldMap_.push_back(field->Index());
}

void TdcGridDataLink::ClearMapping() { fieldMap_.clear(); }

void TdcGridDataLink::ActiveChanged() { grid_->LinkActive(Active()); }

void TdcGridDataLink::DataSetChanged() {
  grid_->UpdateLayout();
  // Any pending editor text is dropped once the layout is rebuilt.
  modified_ = false;
}

void TdcGridDataLink::DataSetScrolled(int distance) { grid_->Scroll(distance); }

void TdcGridDataLink::LayoutChanged() { grid_->LayoutColumns(); }

void TdcGridDataLink::EditingChanged() { grid_->editingChanged(); }

void TdcGridDataLink::RecordChanged(TField* field) {
  // A change to one field made during UpdateData is the grid's own write, so the editor is not
  // reloaded from it; a whole-record change always reloads the editor.
  if (!field || !inUpdateData_) {
    grid_->recordChanged(field);
    modified_ = false;
  }
  if (field && Active() && (DataSet()->State() == dsEdit || DataSet()->State() == dsInsert)) grid_->DoFieldChanged(field);
}

void TdcGridDataLink::UpdateData() {
  // The flag is cleared on both the normal and the throwing path, so later field changes are not
  // ignored.
  inUpdateData_ = true;
  try {
    grid_->takeEditorText();
    if (modified_) grid_->writeEditText();
    modified_ = false;
  } catch (...) {
    inUpdateData_ = false;
    throw;
  }
  inUpdateData_ = false;
}

void TdcGridDataLink::Reset() {
  if (modified_) {
    // Reloading the record into the editor discards the typed text and clears modified_.
    RecordChanged(nullptr);
    return;
  }
  TDataSet* ds = DataSet();
  if (!ds) return;
  if ((ds->State() == dsEdit || ds->State() == dsInsert) && ds->Modified()) {
    const AnsiString& question = dcIntlDefaults->UserMessages()->dcDBGridDiscardChanges;
    // Answering No keeps the record in edit with its changes.
    if (MessageDlg(question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes) ds->Cancel();
    return;
  }
  ds->Cancel();
}
