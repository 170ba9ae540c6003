/*
 * A two-column grid whose first row is a header. Checks are stored as "1" or "0" text and drawn as
 * check boxes. A left click on a check toggles it, repaints it and reports the row. The current
 * cell is kept off the check column.
 */
#include "dialogs/EmailProgramGrid.h"

#include "framework/ui/painting/Canvas.h"

EmailProgramGrid::EmailProgramGrid(TComponent* AOwner) : TextGrid(AOwner) {
  setColumnCount(2);
  SetFixedCols(0);
  setFixedRowCount(1);
  setColumnWidth(CheckColumn, 16);
  setScrollBars(scrollBarsNone);
  SetOptions({gridFixedVerticalLines, gridFixedHorizontalLines, gridHorizontalLines, gridRowSelect});
}

bool EmailProgramGrid::moveRow(int Row, int By) {
  const int other = Row + By;
  // Refuses any move that touches the header or goes past the last row. With header row 0 and rows
  // 1 to 3, moveRow(1, -1) fails and moveRow(1, 1) swaps rows 1 and 2.
  if (Row < fixedRowCount() || other < fixedRowCount() || Row >= rowCount() || other >= rowCount()) return false;
  const std::vector<AnsiString> moving = rowTexts(Row);
  setRowTexts(Row, rowTexts(other));
  setRowTexts(other, moving);
  SetRow(other);
  repaintAll();
  return true;
}

void EmailProgramGrid::DrawCell(int ACol, int ARow, TRect ARect, GridCellStates AState) {
  if (ACol != CheckColumn || ARow < fixedRowCount()) {
    TextGrid::DrawCell(ACol, ARow, ARect, AState);
    return;
  }
  canvas().fillRect(ARect);
  // The box is at most 12 pixels, and 2 smaller than the cell each way, centred in the cell.
  const int side = std::min({12, ARect.Width() - 2, ARect.Height() - 2});
  TRect box{ARect.Left + (ARect.Width() - side) / 2, ARect.Top + (ARect.Height() - side) / 2, 0, 0};
  box.Right = box.Left + side;
  box.Bottom = box.Top + side;
  canvas().drawFrameControl(box, FrameControl::checkBox, allowed(ARow) ? unsigned{frameChecked} : 0u);
}

void EmailProgramGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const auto cell = cellAtPoint({X, Y});
  if (Button == mbLeft && cell && cell->row >= fixedRowCount() && cell->column == CheckColumn) {
    setAllowed(cell->row, !allowed(cell->row));
    repaintCell(CheckColumn, cell->row);
    moveCurrentCell(NameColumn, cell->row);
    if (OnCheckToggled) OnCheckToggled(cell->row);
    return;
  }
  TextGrid::MouseDown(Button, Shift, X, Y);
  // Any other click goes to the grid, and a current cell that lands on the check column moves to
  // the name in its row.
  if (Col() == CheckColumn) moveCurrentCell(NameColumn, Row());
}
