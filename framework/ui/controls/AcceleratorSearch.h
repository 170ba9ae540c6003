#pragma once
// What Alt and a letter look for in a form: the controls that may take the letter and whether the
// form hands such letters to its controls at all. Shared by every kind of control that underlines
// a letter (buttons and their kin, tabs), so each looks in the same order and on the same terms.
#include "framework/ui/kernel/FormBase.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace qn::ui {

// Whether Alt and Key may act on a control of form: a letter or digit, and a form that hands them on.
inline bool takesAcceleratorKey(const FormBase* form, WORD Key) {
  const bool letterOrDigit = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
  return form && letterOrDigit && form->TakesButtonAccelerators();
}

// The first shown, enabled control under parent, depth first, that wanted picks. A control inside a
// disabled container is drawn grey and cannot be clicked, so its letter passes it by too.
template <class Wanted>
TControl* firstShownEnabled(const TWinControl* parent, const Wanted& wanted) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    if (!child->Showing() || !child->Enabled()) continue;
    if (wanted(*child)) return child;
    if (auto* container = dynamic_cast<TWinControl*>(child)) {
      if (TControl* found = firstShownEnabled(container, wanted)) return found;
    }
  }
  return nullptr;
}

}  // namespace qn::ui
