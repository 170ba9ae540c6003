#pragma once
// Runs an event handler through a copy of it: a handler may free the control that holds it (a
// button whose click frees its form), and must not lose its own closure while it still runs.
#include <utility>

#include "framework/base/Component.h"

namespace qn::ui {

template <class Event, class... Args>
void callHandler(const Event& event, Args&&... args) {
  if (!event) return;
  Event running = event;
  running(std::forward<Args>(args)...);
}

// Whether a control's change may still be told to the form part that owns it. A part being
// destroyed is marked, with all it owns, before any of its children goes (TWinControl's
// BeforeDestruction): a change made while it goes (a data-aware edit clearing its text as its link
// lets go) would reach a handler that reads controls already freed.
inline bool changeReachesHandlers(const TComponent* control) {
  return !control->ComponentState().Contains(csDestroying);
}

// A control's change event, told unless the control is going with its form part.
template <class Event, class Control>
void callChangeHandler(const Event& event, Control* control) {
  if (changeReachesHandlers(control)) callHandler(event, control);
}

}  // namespace qn::ui
