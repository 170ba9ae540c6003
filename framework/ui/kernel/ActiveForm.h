#pragma once
// The framework's active forms. The active top-level form follows Qt's window activation and
// also every modal service call (message boxes, the login dialog, standard dialogs): the form
// under the box is deactivated while it is open and activated again afterwards, so a scripted box
// in a test does what a real one does. Each docked form is active while the focus is inside it.
// OnActivate and OnDeactivate run only when the active form really changes.
class TForm;
class TControl;
class TWinControl;

namespace qn::ui {

TForm* activeTopLevelForm();
// The docked form the focus is in; nullptr when none.
TForm* activeDockedForm();

// Called by a top-level form's window.
void formWindowActivated(TForm* form);
void formWindowDeactivated(TForm* form);
// The top-level form activated last that is still shown, other than but; nullptr when none. It
// stays so while another program's window has the desktop's focus.
TForm* latestShownForm(const TForm* but = nullptr);
// A form that was active hides: the form active before it, still shown, becomes active.
void activatePreviousForm(TForm* hidden);
// The form goes: it is active no more, without events.
void formGoing(TForm* form);
// Shown was just shown without activation while before's window was active. A platform that
// activates every window it shows (the offscreen one has no window manager to ask) is asked to
// activate before's window again at once; until it has, the activation changes between the two
// windows are the platform's alone: no form hears of them and the focus stays where it was.
void showingWithoutActivation(TForm* shown, TForm* before);
// Whether an activation change of form's window belongs to such a showing.
bool activationHeld(const TForm* form);
// Form's window was activated: a showing waiting for it is over.
void activationSettled(const TForm* form);
// A focus move has settled: the docked form holding the focus follows, and it hears from the
// control that got the focus (WM_COMMAND, EN_SETFOCUS).
void focusSettled();
// A control tells the docked form it is in (WM_COMMAND with the code, the control in LParam); no
// docked form: nothing.
void notifyDockedForm(TWinControl* control, unsigned code);
// A press is about to reach target: the docked form it is in hears WM_MOUSEACTIVATE first.
void pressComing(TControl* target);

// While one lives, no top-level form is active; the one it found is activated again at its end.
// Its start ends a press that a control holds (see cancelMouseCapture).
class ModalServiceScope {
 public:
  ModalServiceScope();
  ~ModalServiceScope();
  ModalServiceScope(const ModalServiceScope&) = delete;
  ModalServiceScope& operator=(const ModalServiceScope&) = delete;
};

}  // namespace qn::ui
