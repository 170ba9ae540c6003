// The data grid's mouse: presses that move to a record and column, titles pressed and clicked as
// buttons, multi-select presses, and scrolling while the mouse holds a cell beyond the rows.
#include <cstdlib>

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/datasets/FieldControlTypes.h"
#include "datagrid/StringHelpers.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/IntervalTimer.h"

namespace {

// Within this the mouse has not dragged the title.
bool stayedPut(TPoint from, int X, int Y) { return std::abs(X - from.X) <= 2 && std::abs(Y - from.Y) < 3; }

}  // namespace

void TdcCustomDBGrid::DoTitleButtonClick(const AnsiString& FieldName) {
  if (OnTitleButtonClick) OnTitleButtonClick(this, FieldName);
}

// A press outside any cell, or on a column-resize border, goes to the base grid; UpdateData runs
// first when the press is on a cell. A title press is handled as a button and may start a column
// drag. A press on a data cell moves to its record and column and updates the multi-select marks.
void TdcCustomDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The double click has had its handler; the press is nothing more.
  if (Button == mbLeft && Shift.Contains(ssDouble)) return;
  const auto cell = cellAtPoint({X, Y});
  // columnSizeHit returns a non-negative value when the point lies on a column's resize border.
  if (!cell || (dbOptions_.Contains(dgColumnResize) && columnSizeHit({X, Y}) >= 0)) {
    if (cell) UpdateData();
    TCustomGrid::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (cell->row < titleOffset_) {
    const bool movable = ComponentState().Contains(csDesigning) || dbOptions_.Contains(dgColumnResize);
    pressTitle(*cell, X, Y);
    // When columns can move, a press on a fixed title is left to the base grid rather than
    // starting a drag.
    if (movable && cell->column < FixedCols()) {
      TCustomGrid::MouseDown(Button, Shift, X, Y);
      return;
    }
    // The loop lasts while the button is down; a press made by code has none to wait for.
    if (movable && Button == mbLeft && cell->column >= indicatorOffset_ && ControlState().Contains(csLButtonDown))
      runColumnDrag(*cell, X, Y);
    TControl::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (cell->column >= indicatorOffset_ && linkActive()) {
    pressDataCell(*cell, Shift);
    pressForMultiSelect(*cell, Shift, Button);
    // A box the move raised ended the press: the record no longer follows the mouse.
    if (Button == mbLeft && MouseCapture()) {
      // While this flag is set, timerTick scrolls the records as the mouse moves outside the rows;
      // MouseUp clears it.
      selectingByMouse_ = true;
      gridTimer()->SetEnabled(true);
    }
  }
  if (Window()) Window()->repaint();
  TControl::MouseDown(Button, Shift, X, Y);
}

void TdcCustomDBGrid::pressTitle(GridCoord cell, int X, int Y) {
  if (!titleButtons_ || ComponentState().Contains(csDesigning) || cell.column < indicatorOffset_) return;
  pressedTitle_ = cell;
  titlePressPoint_ = {X, Y};
  repaintCell(cell.column, cell.row);
}

void TdcCustomDBGrid::pressDataCell(GridCoord cell, TShiftState Shift) {
  // A press on the current cell opens the editor, except on memo fields, in columns with a cell
  // control, or on a double click.
  if (cell.column == Col() && cell.row == Row()) {
    TField* field = GetFields(cell.column - indicatorOffset_);
    const bool memo = field && field->DataType() == ftMemo;
    if (!HasCellControl(cell.column - indicatorOffset_) && !memo && !Shift.Contains(ssDouble)) showCellEditor();
    return;
  }
  const GridCoord before{Col(), Row()};
  // The row difference is the record distance: with the current row 3 and a press on row 6, the
  // grid calls MoveBy(3).
  const int rows = cell.row - Row();
  if (rows != 0) tabMove_ = true;
  // Cell-changed notices are held back during both the column change and the record move. restore
  // clears the flags on both paths, and DoCellChanged then fires once, only if the cell actually
  // moved.
  suppressCellChanged_ = true;
  const auto restore = [this] {
    suppressCellChanged_ = false;
    tabMove_ = false;
  };
  try {
    if (cell.column >= FixedCols()) SetSelectedIndex(cell.column - indicatorOffset_);
    if (rows != 0) dataSet()->MoveBy(rows);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  if (GridCoord{Col(), Row()} != before) DoCellChanged();
}

void TdcCustomDBGrid::pressForMultiSelect(GridCoord cell, TShiftState Shift, TMouseButton Button) {
  if (!dbOptions_.Contains(dgMultiSelect)) return;
  TField* field = GetFields(cell.column - indicatorOffset_);
  // A press on the calculated "selected" check-box column is left to the check box and does not
  // change the marks.
  if (field && field->Calculated() && StrEqualNoCase(field->FieldName(), "selected") &&
      StrEqualNoCase(GetControlType(field).Type, "CheckBox"))
    return;
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool shift = Shift.Contains(ssShift);
  const bool autoUnselect = multiSelectOptions_.Contains(msoAutoUnselect);
  anchorReplaced_ = false;
  // Ctrl or Shift toggles the active record's mark. A plain left press with msoAutoUnselect leaves
  // only this record marked.
  if (ctrl || shift) {
    if (ActiveRecordMarked()) UnselectRecord();
    else SelectRecord();
  } else if (Button == mbLeft && autoUnselect) {
    UnselectAll();
    SelectRecord();
  }
  // CheckBrowseMode runs before the bookmark is read. Because anchorReplaced_ was cleared above,
  // the Shift anchor becomes this record unless the selection calls set the flag.
  if (multiSelectOptions_.Contains(msoShiftSelect) && (shift || ctrl || autoUnselect)) {
    TDataSet* ds = dataSet();
    ds->CheckBrowseMode();
    if (!anchorReplaced_) shiftAnchor_ = ds->Bookmark();
  }
}

// Ends mouse selection and drops a dragged column. A pressed title is then cleared and repainted
// raised. A title click fires only when there was no drag, the release is on the same title, and
// the mouse moved at most 2 pixels across and under 3 pixels down.
void TdcCustomDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  selectingByMouse_ = false;
  const bool dragged = ColumnDragStarted();
  if (dragged && Button == mbLeft) dropColumn(X, Y);
  TCustomGrid::MouseUp(Button, Shift, X, Y);
  if (pressedTitle_.column < 0) return;
  const GridCoord pressed = pressedTitle_;
  pressedTitle_ = {-1, -1};
  repaintCell(pressed.column, pressed.row);
  const auto cell = cellAtPoint({X, Y});
  if (!dragged && cell && *cell == pressed && X >= 0 && stayedPut(titlePressPoint_, X, Y)) {
    TField* field = GetFields(pressed.column - indicatorOffset_);
    DoTitleButtonClick(field ? field->FieldName() : AnsiString());
  }
}

// Runs on each timer tick while a mouse selection lasts. Above the rows it moves to the record
// before the first buffered one: active record 2 gives MoveBy(-3). Below the last row it moves one
// past the last buffered record: 10 records with active record 7 gives MoveBy(3). Left of the
// first scrolled column it steps one column left, stopping at the first non-fixed column; beyond
// the right edge it steps one column right.
void TdcCustomDBGrid::timerTick() {
  if (!selectingByMouse_ || !linkActive()) return;
  TDataSet* ds = dataSet();
  const TRect client = ClientRect();
  const int rowsTop = cellBounds(indicatorOffset_, titleOffset_).Top;
  // When no rows are visible, the max keeps the row at the title offset instead of above it.
  const TRect lastRow = cellBounds(indicatorOffset_, titleOffset_ + std::max(0, visibleRows_ - 1));
  if (mouseAt_.Y < rowsTop) ds->MoveBy(-(link_->ActiveRecord() + 1));
  else if (mouseAt_.Y >= client.Bottom || (!lastRow.IsEmpty() && mouseAt_.Y >= lastRow.Bottom))
    ds->MoveBy(link_->RecordCount() - link_->ActiveRecord());
  if (mouseAt_.X < cellBounds(firstScrollColumn(), Row()).Left && SelectedIndex() > FixedCols() - indicatorOffset_)
    SetSelectedIndex(SelectedIndex() - 1);
  else if (mouseAt_.X >= client.Right)
    SetSelectedIndex(SelectedIndex() + 1);
}
