/*
 * Builds TdcSpinButton from two repeating TdcTimerSpeedButtons, one glyph each, stacked in one
 * control.
 */
#include "editors/SpinButton.h"

#include <algorithm>

#include "framework/ui/painting/BitmapImage.h"

namespace {

TdcTimerSpeedButton* makeButton(TdcSpinButton* owner, const char* glyph, TNotifyEvent& handler) {
  auto* button = new TdcTimerSpeedButton(owner);
  button->SetParent(owner);
  button->SetOptions({tboRepeat});
  BitmapImage picture;
  picture.LoadFromResourceName(glyph);
  button->SetGlyph(picture);
  // The handler is captured by reference, so whatever OnUpClick or OnDownClick holds at click time
  // is called, and an empty one is skipped.
  button->OnClick = [&handler](TObject* Sender) {
    if (handler) handler(Sender);
  };
  return button;
}

}  // namespace

TdcSpinButton::TdcSpinButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(ControlStyle().Include(csFramed));
  SetTabStop(false);
  up_ = makeButton(this, "dcSpinUp", OnUpClick);
  down_ = makeButton(this, "dcSpinDown", OnDownClick);
  SetBounds(0, 0, 20, 25);
}

void TdcSpinButton::BoundsChanged() {
  TWinControl::BoundsChanged();
  layoutButtons();
}

void TdcSpinButton::layoutButtons() {
  // Until both buttons exist there is nothing to lay out.
  if (!up_ || !down_) return;
  const int width = std::max(Width(), 15);
  const int upHeight = Height() / 2;
  up_->SetBounds(0, 0, width, upHeight);
  // For example, a height of 25 gives the up button 12 pixels and the down button 14 pixels from
  // row 11.
  down_->SetBounds(0, upHeight - 1, width, Height() - upHeight + 1);
}
