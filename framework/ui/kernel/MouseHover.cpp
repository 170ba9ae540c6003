/*
 * Remembers the hovered windowless control and, on a change, sends MouseLeave to the old one
 * before MouseEnter to the new.
 */
#include "framework/ui/kernel/MouseHover.h"

#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/WinControl.h"

namespace qn::ui {

namespace {

ControlRef& hovered() {
  static ControlRef control;
  return control;
}

}  // namespace

void noteMouseOver(TControl* control) {
  if (dynamic_cast<TWinControl*>(control)) control = nullptr;
  TControl* previous = hovered().get();
  if (previous == control) return;
  hovered() = ControlRef(control);
  if (previous) guarded(previous, [previous] { previous->MouseLeave(); });
  // MouseLeave may free the new control, so it is checked again before MouseEnter.
  ControlRef entered(control);
  if (entered) guarded(control, [control] { control->MouseEnter(); });
}

}  // namespace qn::ui
