/*
 * Keeps an indicator button pinned to the grid's top-left corner and tells the grid when its size
 * changes, except while the form is loading.
 */
#include "datagrid/grid/IndicatorButton.h"

#include <algorithm>

#include "datagrid/grid/CustomDBGrid.h"

void TdcIButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const bool resized = AWidth != Width() || AHeight != Height();
  // Positive offsets are clamped to 0, so the button cannot move right or down out of the corner.
  TSpeedButton::SetBounds(std::min(ALeft, 0), std::min(ATop, 0), AWidth, AHeight);
  if (!resized || ComponentState().Contains(csLoading)) return;
  if (auto* grid = dynamic_cast<TdcCustomDBGrid*>(Parent()); grid && grid->IndicatorButton() == this) grid->IndicatorButtonResized();
}

void TdcIButton::Loaded() {
  TSpeedButton::Loaded();
  if (auto* grid = dynamic_cast<TdcCustomDBGrid*>(Parent())) grid->SetIndicatorButton(this);
}
