/*
 * Paints each cell only by calling the owner's OnDrawCell handler with the grid's canvas.
 */
#include "framework/ui/grid/OwnerDrawGrid.h"

#include "framework/ui/kernel/HandlerCall.h"

void OwnerDrawGrid::DrawCell(int ACol, int ARow, TRect ARect, GridCellStates AState) {
  qn::ui::callHandler(OnDrawCell, this, canvas(), ACol, ARow, ARect, AState);
}
