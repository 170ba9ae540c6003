/*
 * Gives the docked sub-forms a frameless style, and tells the main window by a posted message when
 * a press lands on another named windowed control.
 */
#include "core/DockedForms.h"

#include "core/Globals.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/kernel/MouseCapture.h"

TPoint MouseActivatePoint;

namespace {

constexpr DWORD KeptStyleBit = 0x10000;

}  // namespace

void StripFormFrame(TCreateParams& Params) {
  Params.Style &= ~(WS_DLGFRAME | WS_BORDER | WS_THICKFRAME);
  Params.Style &= KeptStyleBit;
}

void NotifyMainFormMouseActivate() {
  MouseActivatePoint = GetCursorPos();
  // The cursor position is stored before this check, so it is kept even when no notice follows.
  if (!MouseActivateControl) return;
  TWinControl* under = qn::ui::windowedControlAt(MouseActivatePoint);
  if (!under || under->Name().empty() || under == MouseActivateControl) return;
  if (auto* main = dynamic_cast<TControl*>(Application->MainForm()))
    PostMessage(main, MainFormMouseActivateMessage, 0, 0);
}
