#pragma once
// The buttons a user can press under a parent: shown and enabled, docked panels included.
#include <vector>

#include "framework/ui/controls/Button.h"

namespace casewindow_test {

inline void collectButtons(TWinControl* parent, std::vector<TButton*>& buttons) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    if (!child->Showing() || !child->Enabled()) continue;
    if (auto* button = dynamic_cast<TButton*>(child)) buttons.push_back(button);
    if (auto* container = dynamic_cast<TWinControl*>(child)) collectButtons(container, buttons);
  }
}

}  // namespace casewindow_test
