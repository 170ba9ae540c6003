/*
 * Implements TdcTrackIcon's drag. MouseDown runs a nested capture loop, MouseMove slides the
 * marker by the mouse's offset from the press point while tracking_, and MouseUp ends tracking and
 * calls OnEndDrag when the marker moved.
 */
#include "editors/TrackIcon.h"

#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/MouseCapture.h"

void TdcTrackIcon::PublishProperties(PropertyPublisher<TdcTrackIcon>& publish) {
  using Self = TdcTrackIcon;
  publish.String("BitmapName", &Self::BitmapName, &Self::SetBitmapName);
  // The public fields serve as both getter and setter.
  publish.Integer("MinValue", &Self::MinValue, &Self::MinValue);
  publish.Integer("MaxValue", &Self::MaxValue, &Self::MaxValue);
  publish.Event("OnEndDrag", &Self::OnEndDrag, &Self::OnEndDrag);
}

TdcTrackIcon::TdcTrackIcon(TComponent* AOwner) : WindowlessControl(AOwner) {}

void TdcTrackIcon::SetBitmapName(const AnsiString& Value) {
  // The same name does nothing; a new bitmap keeps the control's position.
  if (Value == bitmapName_) return;
  bitmapName_ = Value;
  if (!Value.empty()) {
    bitmap_.LoadFromResourceName(Value);
    SetBounds(Left(), Top(), bitmap_.Width(), bitmap_.Height());
  }
  Invalidate();
}

void TdcTrackIcon::Paint() {
  if (bitmap_.Empty()) return;
  canvas().drawWithTransparentColour({0, 0, bitmap_.Width(), bitmap_.Height()}, bitmap_, {0, 0, bitmap_.Width(), bitmap_.Height()},
                                     bitmap_.canvas().pixel(0, bitmap_.Height() - 1));
}

void TdcTrackIcon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  WindowlessControl::MouseDown(Button, Shift, X, Y);
  // A press while already tracking is ignored, so the capture loop is not re-entered.
  if (Button != mbLeft || tracking_) return;
  tracking_ = true;
  dragging_ = false;
  pressX_ = X;
  SetCaptureControl(this);
  // The drag ends with the release, with the capture taken away, or with a termination request
  // (which stays requested).
  try {
    qn::ui::runCaptureLoop(this);
  } catch (...) {
    tracking_ = dragging_ = false;
    if (GetCaptureControl() == this) ReleaseCapture();
    throw;
  }
  // Tracking and the capture end the same way whether the loop returns or throws.
  tracking_ = dragging_ = false;
  if (GetCaptureControl() == this) ReleaseCapture();
}

void TdcTrackIcon::MouseMove(TShiftState Shift, int X, int Y) {
  WindowlessControl::MouseMove(Shift, X, Y);
  if (!tracking_ || X == pressX_) return;
  dragging_ = true;
  // pressX_ is in the marker's own coordinates and the marker moves with the mouse, so X - pressX_
  // is the movement since the last placement.
  int left = Left() + X - pressX_;
  if (MinValue != 0 && left < MinValue) left = MinValue;
  if (MaxValue != 0 && left > MaxValue) left = MaxValue;
  if (left != Left()) SetLeft(left);
}

void TdcTrackIcon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && tracking_) {
    const bool dragged = dragging_;
    // The flags are cleared before OnEndDrag, so the handler sees Dragging() as false.
    tracking_ = dragging_ = false;
    if (dragged && OnEndDrag) OnEndDrag(this);
    if (GetCaptureControl() == this) ReleaseCapture();
  }
  WindowlessControl::MouseUp(Button, Shift, X, Y);
}
