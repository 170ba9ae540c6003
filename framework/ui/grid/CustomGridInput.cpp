// The grid's keys, wheel and mouse.
#include <algorithm>

#include "framework/ui/grid/CustomGrid.h"
#include "framework/ui/kernel/Focus.h"
#include "framework/ui/kernel/FormBase.h"
#include "framework/ui/grid/InplaceEdit.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/VirtualKeys.h"

// Arrow keys are always asked for. Tab is asked for only with gridTabs, and Return and Escape only
// with gridEditing, so KeyDown sees them only in those cases.
TWantedKeys TCustomGrid::WantedKeys() const {
  TWantedKeys keys{wkArrows};
  if (options_.Contains(gridTabs)) keys.Include(wkTab);
  if (options_.Contains(gridEditing)) {
    keys.Include(wkReturn);
    keys.Include(wkEscape);
  }
  return keys;
}

void TCustomGrid::pageMove(int direction) {
  // A page is the count of fully visible scrolled rows, at least 1, so a grid whose rows are
  // taller than the client still moves one row.
  const int page = std::max(1, fullyVisibleRows());
  const int maxFirst = rows_.maxFirstScroll(ClientRect().Height(), lineWidth_);
  // std::clamp needs its low bound not above its high bound; the std::max keeps that order when
  // maxFirstScroll is below the fixed row count. For example, with 10 rows per page, origin 5 and
  // Page Down, the origin goes to 15 if the rows reach that far.
  const int first = std::clamp(rows_.firstScroll() + direction * page, fixedRowCount(), std::max(fixedRowCount(), maxFirst));
  setFirstScrollRow(first);
  // The current row moves by the same page as the origin, so with origin 5, current 7 and Page
  // Down, it lands on 17 and stays in the same place on screen.
  moveCurrentCell(current_.column, current_.row + direction * page, true);
}

void TCustomGrid::tabMove(bool Forward) {
  // The search stays on the current row and never wraps to the next one. When no later or earlier
  // scrolled column takes Tab, the focus leaves the grid.
  const int step = Forward ? 1 : -1;
  for (int c = current_.column + step; c >= FixedCols() && c < columnCount(); c += step)
    if (columnTakesTab(c)) {
      moveCurrentCell(c, current_.row, true);
      return;
    }
  leaveGrid(Forward);
}

void TCustomGrid::leaveGrid(bool Forward) {
  FormBase* form = GetParentForm(this);
  if (!form) return;
  TWinControl* next = this;
  // This walks the form's tab order from the grid and skips controls the grid contains, such as
  // its editor. If the walk comes back to the grid or finds nothing, the focus stays where it is.
  for (;;) {
    next = form->FindNextControl(next, Forward, true);
    if (!next || next == this) return;
    if (!ContainsControl(next)) break;
  }
  qn::ui::moveFocus(next);
}

void TCustomGrid::KeyDown(WORD& Key, TShiftState Shift) {
  SelfPaintedControl::KeyDown(Key, Shift);
  // A key that the base handler already consumed (Key zeroed) is not moved on. Alt combinations
  // are never used.
  if (Key == 0 || Shift.Contains(ssAlt)) return;
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool rowSelect = options_.Contains(gridRowSelect);
  const int column = current_.column;
  const int row = current_.row;
  switch (Key) {
    case VK_UP: moveCurrentCell(column, row - 1, true); break;
    case VK_DOWN: moveCurrentCell(column, row + 1, true); break;
    case VK_LEFT:
      // With row select the whole row is already selected, so Left and Right scroll the columns
      // instead. Otherwise Ctrl jumps to the first scrolled column or the last column.
      if (rowSelect) setFirstScrollColumn(firstScrollColumn() - 1);
      else moveCurrentCell(ctrl ? FixedCols() : column - 1, row, true);
      break;
    case VK_RIGHT:
      if (rowSelect) setFirstScrollColumn(firstScrollColumn() + 1);
      else moveCurrentCell(ctrl ? columnCount() - 1 : column + 1, row, true);
      break;
    case VK_PRIOR: pageMove(-1); break;
    case VK_NEXT: pageMove(1); break;
    case VK_HOME: moveCurrentCell(FixedCols(), ctrl ? fixedRowCount() : row, true); break;
    case VK_END: moveCurrentCell(columnCount() - 1, ctrl ? rowCount() - 1 : row, true); break;
    case VK_TAB:
      // Tab without gridTabs, or with Ctrl, is left unhandled, keeping Key for the focus change.
      if (!options_.Contains(gridTabs) || ctrl) return;
      tabMove(!Shift.Contains(ssShift));
      break;
    case VK_F2:
      // F2 opens the editor with the caret after the text, instead of with everything selected as
      // refreshCellEditor leaves it.
      if (!cellEditorShown() && showCellEditor()) editor_->SetSelStart(static_cast<int>(editor_->Text().size()));
      break;
    case VK_RETURN:
      if (!options_.Contains(gridEditing)) return;
      // The first Return opens the editor and the second stores its text. With
      // gridAlwaysShowEditor the editor stays shown and its text is selected again.
      if (!cellEditorShown()) {
        showCellEditor();
      } else {
        storeCellEditor();
        if (options_.Contains(gridAlwaysShowEditor)) editor_->SelectAll();
        else hideCellEditor();
      }
      break;
    case VK_ESCAPE:
      if (!cellEditorShown()) return;
      // The cell's stored text is put back into the editor, which drops the typed change before
      // the editor hides or reselects.
      editor_->SetText(cellEditText(editing_.column, editing_.row));
      if (options_.Contains(gridAlwaysShowEditor)) editor_->SelectAll();
      else hideCellEditor();
      break;
    default: return;
  }
  // Zeroing Key marks it as handled. Each unhandled case has already returned with Key unchanged.
  Key = 0;
}

void TCustomGrid::KeyPress(char& Key) {
  SelfPaintedControl::KeyPress(Key);
  const auto byte = static_cast<unsigned char>(Key);
  // Control characters, DEL and keys typed while the editor is shown are not the grid's to handle.
  if (byte < 32 || byte == 127 || cellEditorShown() || !cellEditAcceptsKey(Key)) return;
  // A typed character opens the editor and becomes its text.
  const char typed = Key;
  // Key is cleared before the editor is tried, so the character is used up even when the editor
  // cannot be shown.
  Key = 0;
  if (!showCellEditor()) return;
  editor_->SelectAll();
  editor_->SetSelText(AnsiString(1, typed));
}

bool TCustomGrid::cellEditorKey(WORD& Key, TShiftState Shift) {
  switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
      break;
    case VK_HOME:
    case VK_END:
      // Home and End without Ctrl stay in the editor to move its caret.
      if (!Shift.Contains(ssCtrl)) return false;
      break;
    default:
      return false;
  }
  KeyDown(Key, Shift);
  // This answers true for every listed key, whatever KeyDown did with it.
  return true;
}

bool TCustomGrid::MouseWheel(TShiftState, int WheelDelta, TPoint) {
  // One notch is 120, and integer division drops the rest: 240 moves two rows up, 180 one row, and
  // 60 none (answers false).
  const int steps = WheelDelta / 120;
  if (steps == 0) return false;
  // Turning the wheel away from the user moves up, as the arrow key does.
  moveCurrentCell(current_.column, current_.row - steps, true);
  return true;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TPoint at{X, Y};
  lastMouse_ = at;
  if (Button == mbLeft && ClientRect().Contains(at)) {
    // A hit on a column's sizing line comes before the cell under it. A press in a scrolled header
    // cell starts a column move, and a press in a data cell moves the current cell.
    const int sizing = options_.Contains(gridColumnSizing) ? columnSizeHit(at) : -1;
    const auto cell = cellAtPoint(at);
    if (sizing >= 0) {
      // A shown editor stores its text before the column widths change.
      storeCellEditor();
      mouseState_ = GridMouseState::sizingColumn;
      sizingColumn_ = sizing;
      sizingStartX_ = X;
      sizingStartWidth_ = columns_.size(sizing);
    } else if (cell && cell->row < fixedRowCount() && cell->column >= FixedCols() && options_.Contains(gridColumnMoving)) {
      mouseState_ = GridMouseState::movingColumn;
      movingColumn_ = cell->column;
    } else if (cell && cell->row >= fixedRowCount() && cell->column >= FixedCols()) {
      // Pressing the current cell again opens the editor, but a double click does not.
      if (*cell == current_ && !Shift.Contains(ssDouble)) {
        if (!cellEditorShown() && options_.Contains(gridEditing)) showCellEditor();
      } else {
        moveCurrentCell(cell->column, cell->row, true);
      }
      // A box the move raised ended the press: the cell no longer follows the mouse.
      if (MouseCapture()) {
        mouseState_ = GridMouseState::selecting;
        timer_->SetEnabled(true);
      }
    }
  }
  SelfPaintedControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  lastMouse_ = {X, Y};
  switch (mouseState_) {
    case GridMouseState::sizingColumn: {
      // The width follows the mouse; the change is announced once, at the release.
      const int width = std::max(0, sizingStartWidth_ + X - sizingStartX_);
      if (width != columns_.size(sizingColumn_)) {
        columns_.setSize(sizingColumn_, width);
        // Every column right of the sized one shifts, so the bars, the whole grid and the editor's
        // place are all redone.
        layoutScrollBars();
        Invalidate();
        placeCellEditor();
      }
      break;
    }
    case GridMouseState::selecting:
      // Only scrolled cells are followed. Outside them, timerTick steps the current cell instead.
      if (const auto cell = cellAtPoint({X, Y}); cell && cell->row >= fixedRowCount() && cell->column >= FixedCols())
        moveCurrentCell(cell->column, cell->row, true);
      break;
    case GridMouseState::normal:
      SetCursor(options_.Contains(gridColumnSizing) && columnSizeHit({X, Y}) >= 0 ? crHSplit : crDefault);
      break;
    case GridMouseState::movingColumn:
      break;
  }
  SelfPaintedControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The state goes back to normal and the timer stops on any release, whichever button it is.
  const GridMouseState state = std::exchange(mouseState_, GridMouseState::normal);
  timer_->SetEnabled(false);
  if (state == GridMouseState::sizingColumn && columns_.size(sizingColumn_) != sizingStartWidth_) columnWidthsChanged();
  if (state == GridMouseState::movingColumn) {
    // Y is held inside the client so that a release below it can still find the column under X.
    const auto cell = cellAtPoint({X, std::min(Y, ClientRect().Bottom - 1)});
    // A release off the cells picks the first scrolled column when left of the fixed columns,
    // otherwise the last column. The clamp then keeps the target among the scrolled columns.
    int target = cell ? cell->column : X < columns_.fixedExtent(lineWidth_) ? FixedCols() : columnCount() - 1;
    target = std::clamp(target, FixedCols(), columnCount() - 1);
    if (target != movingColumn_) moveColumnTo(movingColumn_, target);
  }
  SelfPaintedControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::timerTick() {
  if (mouseState_ != GridMouseState::selecting) return;
  const TRect client = ClientRect();
  int column = current_.column;
  int row = current_.row;
  // A mouse inside the fixed cells counts as outside. Each tick moves at most one column and one
  // row, diagonally when both change.
  if (lastMouse_.X < columns_.fixedExtent(lineWidth_)) --column;
  else if (lastMouse_.X >= client.Right) ++column;
  if (lastMouse_.Y < rows_.fixedExtent(lineWidth_)) --row;
  else if (lastMouse_.Y >= client.Bottom) ++row;
  if (column != current_.column || row != current_.row) moveCurrentCell(column, row, true);
}
