/*
 * Small input helpers over the framework's screen, keyboard state and message posting.
 * ReleaseMouseCapture posts its button release rather than sending it. SendKeyWithModifier hands
 * all its keyboard-state work to qn::ui::postCall for the window.
 */
#include "datagrid/InputHelpers.h"

#include "framework/ui/kernel/ActiveForm.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/kernel/Screen.h"

namespace {

constexpr int kDesignPixelsPerInch = 96;

bool holdsLeftButton(const TControl* control) { return control->ControlState().Contains(csLButtonDown); }

// The first windowed control inside parent, depth first, that holds the left button down.
TWinControl* windowedControlHoldingButton(const TWinControl* parent) {
  // Only windowed children are visited, so controls inside a non-windowed child are never reached;
  // a child holding the button wins over its own children.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(parent->Controls(i));
    if (!child) continue;
    if (holdsLeftButton(child)) return child;
    if (TWinControl* inner = windowedControlHoldingButton(child)) return inner;
  }
  return nullptr;
}

}  // namespace

bool IsTextEditKey(WORD Key) {
  // In Windows virtual-key numbering, 0x30 to 0x6F covers the digit, letter and numeric-pad keys.
  return Key == VK_BACK || Key == VK_SPACE || Key == VK_DELETE || (Key >= 0x30 && Key <= 0x6F) || Key > 145;
}

// Integer division truncates: 7 at 120 pixels per inch gives 840 / 96 = 8, not 8.75.
int ScaleByScreenDPI(int Value, int PixelsPerInch) { return Value * PixelsPerInch / kDesignPixelsPerInch; }

int ScaleByScreenDPI(int Value) { return ScaleByScreenDPI(Value, Screen->PixelsPerInch()); }

void ReleaseMouseCapture() {
  TForm* form = Screen->activeForm();
  if (!form) return;
  TWinControl* target = holdsLeftButton(form) ? form : windowedControlHoldingButton(form);
  if (target) PostMessage(target, WM_LBUTTONUP, 0, 0);
}

void SendKeyWithModifier(TWinControl* Window, WORD Key, WORD Modifier) {
  if (!Window) return;
  qn::ui::postCall(Window, [Window, Key, Modifier] {
    TKeyboardState saved;
    GetKeyboardState(saved);
    TKeyboardState pressed = saved;
    // Modifier & 0xFF indexes the 256-entry state, and 0x80 is the key-down bit; every other key
    // keeps its saved state.
    pressed[Modifier & 0xFF] |= 0x80;
    SetKeyboardState(pressed);
    ControlRef window(Window);
    Window->Perform(WM_KEYDOWN, Key, 0);
    // The key-up goes out only while window still tests true after the key-down has been handled.
    if (window) Window->Perform(WM_KEYUP, Key, 0);
    // The saved state is restored even when the key-up was skipped.
    SetKeyboardState(saved);
  });
}

TRect GetDesktopWorkArea() { return Screen->workArea(); }

TComponent* GetOwnerForm(const TComponent* Component) {
  TComponent* owner = Component ? Component->Owner() : nullptr;
  while (owner && !dynamic_cast<FormBase*>(owner) && owner->Owner()) owner = owner->Owner();
  return owner;
}
