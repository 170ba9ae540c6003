/*
 * Finds the control a key-dispatch row names: first its hosted panel or the main window, then an
 * optional dialog inside it.
 */
#include "casewindow/KeyDispatchTables.h"

#include "framework/ui/kernel/Control.h"

TControl* ControlOfRow(TComponent* MainWindow, const ControlOwner& Owner, const char* Name) {
  TComponent* owner = Owner.panel ? FindHostedPanel(*Owner.panel) : MainWindow;
  if (owner && Owner.dialog) owner = owner->FindComponent(Owner.dialog);
  return owner ? dynamic_cast<TControl*>(owner->FindComponent(Name)) : nullptr;
}
