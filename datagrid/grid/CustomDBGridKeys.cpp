// The data grid's keys: moves by record and by column, Tab across records, insert and delete.
#include <utility>

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/grid/DcInplaceEdit.h"
#include "datagrid/Intl.h"
#include "datagrid/IntlDialogTexts.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/VirtualKeys.h"

// Without an active data link the plain grid handles the key. Otherwise TWinControl::KeyDown runs
// first, so an OnKeyDown handler can set Key to 0 and stop all further handling. Each key handled
// here ends with Key = 0. The paths that return early leave Key unchanged for the caller.
void TdcCustomDBGrid::KeyDown(WORD& Key, TShiftState Shift) {
  if (!linkActive()) {
    TCustomGrid::KeyDown(Key, Shift);
    return;
  }
  TWinControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  TDataSet* ds = dataSet();
  const bool ctrl = Shift.Contains(ssCtrl);
  // With a single field, or with whole rows selected, there is no column to move between. Home and
  // End then go to the first or last record instead of the first or last column.
  const bool byRecord = ds->FieldCount() == 1 || dbOptions_.Contains(dgRowSelect);
  switch (Key) {
    // Ctrl+PgUp moves by minus the active record's buffer position, which lands on the first
    // buffered record; for example, active record 4 gives MoveBy(-4). A plain PgUp moves one page
    // of visible rows.
    case VK_PRIOR: ds->MoveBy(ctrl ? -link_->ActiveRecord() : -VisibleRowCount()); break;
    case VK_UP:
      if (ctrl) ds->MoveBy(-link_->ActiveRecord());
      else PriorRecord();
      break;
    // Ctrl+PgDn moves to the last buffered record: with 10 buffered records and active record 3,
    // MoveBy(10 - 3 - 1) = MoveBy(6).
    case VK_NEXT: ds->MoveBy(ctrl ? link_->BufferCount() - link_->ActiveRecord() - 1 : VisibleRowCount()); break;
    case VK_DOWN:
      if (ctrl) ds->MoveBy(link_->BufferCount() - link_->ActiveRecord() - 1);
      else downRecord();
      break;
    case VK_END:
      if (ctrl || byRecord) ds->Last();
      else SetSelectedIndex(GetFieldCount() - 1);
      break;
    case VK_HOME:
      if (ctrl || byRecord) ds->First();
      else SetSelectedIndex(0);
      break;
    case VK_LEFT:
      if (ctrl) SetSelectedIndex(0);
      else if (dbOptions_.Contains(dgRowSelect)) PriorRecord();
      else SetSelectedIndex(SelectedIndex() - 1);
      break;
    case VK_RIGHT:
      if (ctrl) SetSelectedIndex(GetFieldCount() - 1);
      else if (dbOptions_.Contains(dgRowSelect)) downRecord();
      else SetSelectedIndex(SelectedIndex() + 1);
      break;
    // Only Ctrl+Delete deletes the record; a plain Delete goes to the base grid.
    case VK_DELETE:
      if (!ctrl) {
        baseKeyDown(Key, Shift);
        return;
      }
      deleteRecordByKey();
      break;
    case VK_TAB:
      // Alt+Tab returns without clearing Key, so the grid does not use it.
      if (Shift.Contains(ssAlt)) return;
      tabMoveAcrossRecords(!Shift.Contains(ssShift));
      break;
    case VK_RETURN:
      // Enter acts as Tab only with dgEnterToTab; otherwise the base grid handles it.
      if (!keyOptions_.Contains(dgEnterToTab)) {
        baseKeyDown(Key, Shift);
        return;
      }
      tabMoveAcrossRecords(!Shift.Contains(ssShift));
      break;
    case VK_ESCAPE:
      // After the link is reset, the editor is hidden unless it must always show. In that case the
      // in-place editor's current text is validated again, but only when OnCheckValue is set.
      link_->Reset();
      if (!dbOptions_.Contains(dgAlwaysShowEditor)) hideCellEditor();
      else if (auto* editor = dynamic_cast<TdcInplaceEdit*>(cellEditor()); editor && OnCheckValue)
        editor->ValidateText(editor->Text());
      break;
    case VK_INSERT:
      // Inserting needs a grid that is not read-only, editing switched on and inserts allowed;
      // otherwise Key is left as it was.
      if (readOnly_ || !dbOptions_.Contains(dgEditing) || !keyOptions_.Contains(dgAllowInsert)) return;
      ds->Insert();
      break;
    case VK_F2: {
      TField* field = SelectedField();
      // F2 opens the editor only on a non-blob field whose column has no cell control.
      if (!field || field->IsBlob() || HasCellControl(SelectedIndex())) return;
      showCellEditor();
      break;
    }
    default: baseKeyDown(Key, Shift); return;
  }
  Key = 0;
}

// The base grid's handling of a key OnKeyDown has already seen.
void TdcCustomDBGrid::baseKeyDown(WORD& Key, TShiftState Shift) {
  // OnKeyDown already saw this key in TWinControl::KeyDown. It is detached while the base grid
  // runs so it is not called twice, and it is put back on both the normal path and the exception
  // path.
  TKeyEvent handler = std::exchange(OnKeyDown, nullptr);
  try {
    TCustomGrid::KeyDown(Key, Shift);
  } catch (...) {
    OnKeyDown = std::move(handler);
    throw;
  }
  OnKeyDown = std::move(handler);
}

void TdcCustomDBGrid::downRecord() {
  TDataSet* ds = dataSet();
  // An untouched new record at the end stays the one new record.
  const bool inserting = ds->State() == dsInsert;
  // The state is read before the move, so the check below sees the state the record had when Down
  // was pressed.
  NextRecord();
  if (!inserting && ds->Eof() && ds->CanModify() && !readOnly_ && dbOptions_.Contains(dgEditing) &&
      keyOptions_.Contains(dgAllowInsert)) {
    // A new record is appended only when the move reached Eof and the dataset and grid both allow
    // inserts.
    HideCustomControl();
    ds->Append();
  }
}

// Steps one column at a time in the given direction. Going past the last column moves to column 0
// of the next record, which may append one. Going before the first scrolled column moves to the
// last column of the prior record. The walk stops at the first column that takes Tab, or when it
// comes back to the start column. tabMove_ is true only during the record move and is cleared on
// every exit, including exceptions.
void TdcCustomDBGrid::tabMoveAcrossRecords(bool Forward) {
  const int start = SelectedIndex();
  const int last = GetFieldCount() - 1;
  // This is the data index of the first non-fixed column: with FixedCols 3 and an indicator offset
  // of 1, it is 2.
  const int firstScrolled = FixedCols() - indicatorOffset_;
  const auto takesTab = [this](int column) { return columnTakesTab(indicatorOffset_ + column); };
  int column = start;
  try {
    for (;;) {
      column += Forward ? 1 : -1;
      if (column > last) {
        HideCustomControl();
        // tabMove_ is set only when the walk started on column 0 and column 0 takes Tab, meaning
        // the move ends on the same column of the next record.
        tabMove_ = start == 0 && takesTab(0);
        downRecord();
        column = 0;
      } else if (column < firstScrolled) {
        HideCustomControl();
        // This mirrors the wrap forward: the flag is set when the move back will land on the last
        // column, which takes Tab and is not the start column.
        tabMove_ = start != last && takesTab(last);
        PriorRecord();
        column = last;
      }
      // The walk came full circle, so no other column takes Tab. The cell stays on the start
      // column, possibly of another record.
      if (column == start) {
        tabMove_ = false;
        return;
      }
      if (takesTab(column)) {
        tabMove_ = false;
        SetSelectedIndex(column);
        return;
      }
      tabMove_ = false;
    }
  } catch (...) {
    tabMove_ = false;
    throw;
  }
}

void TdcCustomDBGrid::deleteRecordByKey() {
  TDataSet* ds = dataSet();
  if (!keyOptions_.Contains(dgAllowDelete) || readOnly_ || !ds->CanModify() || !dbOptions_.Contains(dgEditing)) return;
  // When dgConfirmDelete is set, the delete happens only if the confirmation is not cancelled.
  if (dbOptions_.Contains(dgConfirmDelete) &&
      MessageDlg(dcIntlDefaults->Navigator()->ConfirmDeleteMessage, mtConfirmation, {mbOK, mbCancel}, 0) == mrCancel)
    return;
  ds->Delete();
  hideCellEditor();
}
