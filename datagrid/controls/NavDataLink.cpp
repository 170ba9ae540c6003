/*
 * Passes the data link's three change notices on to the navigator, and does nothing once the
 * navigator pointer is cleared.
 */
#include "datagrid/controls/NavDataLink.h"

#include "datagrid/controls/DBNavigator.h"

void TdcNavDataLink::DataSetChanged() {
  if (navigator_) navigator_->DataChanged();
}

void TdcNavDataLink::EditingChanged() {
  if (navigator_) navigator_->EditingChanged();
}

void TdcNavDataLink::ActiveChanged() {
  if (navigator_) navigator_->ActiveChanged();
}
