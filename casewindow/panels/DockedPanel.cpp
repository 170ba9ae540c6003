/*
 * Shared pieces of the docked panels: a frameless form that tells the main window of a press
 * first, the notice watch a picker uses to track which lookup control the user typed into, a
 * purple bottom band, and the check-box trigger that puts the matter into edit.
 */
#include "casewindow/panels/DockedPanel.h"

#include "core/DM.h"
#include "core/DockedForms.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/ShapeControl.h"

DockedPanel::DockedPanel(TComponent* AOwner) : TForm(AOwner) {}

void DockedPanel::CreateParams(TCreateParams& Params) {
  // The frame is stripped only after the base has filled Params, so the base's frame styles cannot
  // come back.
  TForm::CreateParams(Params);
  StripFormFrame(Params);
}

void DockedPanel::WndProc(TMessage& Message) {
  if (Message.Msg == WM_MOUSEACTIVATE) NotifyMainFormMouseActivate();
  TForm::WndProc(Message);
}

void LookupNoticeWatch::Hear(const TMessage& Message) {
  if (Message.Msg == WM_MOUSEACTIVATE) NotifyMainFormMouseActivate();
  if (Message.Msg != WM_COMMAND) return;
  TWinControl* active = picker_->ActiveControl();
  if (!active || Screen->ActiveControl() != active) return;
  // A WM_COMMAND notice carries its notification code in the high word of WParam.
  const unsigned code = static_cast<unsigned>(Message.WParam) >> 16;
  auto* control = reinterpret_cast<TWinControl*>(Message.LParam);
  if (code == EN_SETFOCUS) focused_ = control;
  if (code == EN_CHANGE && control == focused_) {
    LastLookupControl = active;
    // FreeNotification makes the picker hear when this control goes, so Forget can clear
    // LastLookupControl before it dangles.
    active->FreeNotification(picker_);
  }
}

void LookupNoticeWatch::Forget(TComponent* gone) {
  if (gone == LastLookupControl) LastLookupControl = nullptr;
  if (gone == focused_) focused_ = nullptr;
}

ShapeControl* AddPurpleBand(TForm* panel, const char* name) {
  constexpr int kBandHeight = 3;
  auto* band = PlaceControl<ShapeControl>(panel, panel, 0, panel->ClientHeight() - kBandHeight, panel->Width(), kBandHeight);
  band->SetName(name);
  // alBottom keeps the band on the lower edge when the panel resizes.
  band->SetAlign(alBottom);
  band->SetPenColor(clPurple);
  band->SetBrushColor(clPurple);
  return band;
}

void EditMatterForCheckBoxClick() {
  if (!dynamic_cast<CheckBox*>(Screen->ActiveControl())) return;
  if (DM && DM->Case1_->State() == dsBrowse) DM->Case1_->Edit();
}
