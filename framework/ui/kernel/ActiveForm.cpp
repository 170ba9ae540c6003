/*
 * Tracks which forms are active in file-level state. topLevel follows window activation, docked
 * follows the focus, and activationOrder records top-level forms with the newest last.
 * ModalServiceScope parks topLevel in serviceSaved for the outermost scope, and activations during
 * the scope only update serviceSaved. heldShown and heldBefore mark a show-without-activation in
 * progress. change is the one place OnActivate and OnDeactivate run.
 */
#include "framework/ui/kernel/ActiveForm.h"

#include <QGuiApplication>
#include <vector>

#include "framework/ui/kernel/Focus.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/MouseCapture.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace qn::ui {

namespace {

ControlRef topLevel;
// The top-level forms in the order they were last activated, the latest last.
std::vector<ControlRef> activationOrder;
ControlRef docked;
ControlRef serviceSaved;
int serviceDepth = 0;
// A form shown without activation, and the form whose window is to be active again.
ControlRef heldShown;
ControlRef heldBefore;

TForm* formOf(const ControlRef& ref) { return static_cast<TForm*>(ref.get()); }

// Switches ref to next, deactivating the old form and activating the new one.
void change(ControlRef& ref, TForm* next) {
  TForm* old = formOf(ref);
  if (old == next) return;
  // The reference is switched before any event, so handlers already see the new state. After the
  // old form's deactivation, next is activated only if that handler did not switch the form again.
  ref = ControlRef(next);
  if (old) guarded(old, [old] { old->DoDeactivate(); });
  if (next && formOf(ref) == next) guarded(next, [next] { next->DoActivate(); });
}

TForm* dockedFormOf(TControl* control) {
  for (TControl* c = control; c; c = c->Parent())
    if (auto* form = dynamic_cast<TForm*>(c); form && form->Docked()) return form;
  return nullptr;
}

void remember(TForm* form) {
  // Drops references to forms that have gone, as well as this form's older entry, so each form
  // appears once.
  std::erase_if(activationOrder, [form](const ControlRef& r) { return !r || r.get() == form; });
  activationOrder.push_back(ControlRef(form));
}

}  // namespace

TForm* activeTopLevelForm() { return formOf(topLevel); }
TForm* activeDockedForm() { return formOf(docked); }

void formWindowActivated(TForm* form) {
  remember(form);
  // Inside a service scope the form is only noted as the one to activate when the scope ends.
  if (serviceDepth > 0) {
    serviceSaved = ControlRef(form);
    return;
  }
  change(topLevel, form);
}

void formWindowDeactivated(TForm* form) {
  // A window being remade for a form is deactivated and then activated again; that is not a real
  // change.
  if (serviceDepth > 0 || form->remakingWindow()) return;
  if (formOf(topLevel) == form) change(topLevel, nullptr);
}

TForm* latestShownForm(const TForm* but) {
  for (auto it = activationOrder.rbegin(); it != activationOrder.rend(); ++it) {
    auto* form = static_cast<TForm*>(it->get());
    if (form && form != but && form->Visible() && form->hasWindow() && !form->Docked()) return form;
  }
  return nullptr;
}

void activatePreviousForm(TForm* hidden) {
  if (TForm* form = latestShownForm(hidden)) form->BringToFront();
}

void formGoing(TForm* form) {
  if (formOf(topLevel) == form) topLevel = ControlRef();
  if (formOf(docked) == form) docked = ControlRef();
}

void showingWithoutActivation(TForm* shown, TForm* before) {
  // Only the offscreen platform is corrected, and only when before has a window to activate.
  if (QGuiApplication::platformName() != QLatin1String("offscreen") || !before->hasWindow()) return;
  heldShown = ControlRef(shown);
  heldBefore = ControlRef(before);
  // Queued after the platform's own activation of the shown window, so it is the last word.
  before->Window()->activateWindow();
}

bool activationHeld(const TForm* form) {
  if (!heldShown || !heldBefore) return false;
  return form == heldShown.get() || form == heldBefore.get();
}

void activationSettled(const TForm* form) {
  // The shown window's own activation leaves the hold in place; any other settled activation ends
  // it.
  if (form != heldShown.get() || !heldBefore) {
    heldShown = ControlRef();
    heldBefore = ControlRef();
  }
}

void focusSettled() {
  TWinControl* focused = focusedControl();
  TForm* form = dockedFormOf(focused);
  // The docked form learns its active control without events before it is made active, and only
  // then hears EN_SETFOCUS.
  if (form && focused != form) form->setActiveControlQuietly(focused);
  change(docked, form);
  if (form && focused != form) notifyDockedForm(focused, EN_SETFOCUS);
}

void notifyDockedForm(TWinControl* control, unsigned code) {
  TForm* form = dockedFormOf(control);
  if (!form || form == control) return;
  // The code goes in the high word of WPARAM and the control pointer in LPARAM.
  form->Perform(WM_COMMAND, static_cast<std::intptr_t>(code) << 16, reinterpret_cast<std::intptr_t>(control));
}

void pressComing(TControl* target) {
  if (TForm* form = dockedFormOf(target)) form->Perform(WM_MOUSEACTIVATE, 0, 0);
}

ModalServiceScope::ModalServiceScope() {
  cancelMouseCapture();
  // With nested scopes, only the outermost saves and deactivates, and only its end restores.
  // Example: two nested scopes take the depth from 0 to 1 (save), then to 2, back to 1, and to 0
  // (restore).
  if (serviceDepth++ > 0) return;
  serviceSaved = topLevel;
  change(topLevel, nullptr);
}

ModalServiceScope::~ModalServiceScope() {
  if (--serviceDepth > 0) return;
  TForm* back = formOf(serviceSaved);
  serviceSaved = ControlRef();
  change(topLevel, back);
}

}  // namespace qn::ui
