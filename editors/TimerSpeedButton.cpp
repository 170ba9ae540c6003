/*
 * Adds hold-to-repeat and a focus rectangle to TSpeedButton. A left press arms a timer, and each
 * expiry clicks while the button stays down and holds the capture.
 */
#include "editors/TimerSpeedButton.h"

#include "framework/ui/painting/Canvas.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/MouseCapture.h"

void TdcTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  if (!options_.Contains(tboRepeat) || Button != mbLeft) return;
  // The timer is made on the first repeating press and owned by the button; each press restarts it
  // at the initial pause.
  if (!repeatTimer_) {
    repeatTimer_ = new IntervalTimer(this);
    repeatTimer_->OnTimer = [this](TObject*) { TimerExpired(); };
  }
  repeatTimer_->SetInterval(kInitialRepeatPause);
  repeatTimer_->SetEnabled(true);
}

void TdcTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (repeatTimer_) repeatTimer_->SetEnabled(false);
  TSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TdcTimerSpeedButton::TimerExpired() {
  // After the first expiry the shorter pause applies to every later click.
  repeatTimer_->SetInterval(kRepeatPause);
  // Released or robbed of the capture (a box took the mouse): the hold is over.
  if (State() != bsDown || GetCaptureControl() != this) {
    repeatTimer_->SetEnabled(false);
    return;
  }
  try {
    Click();
  } catch (...) {
    // A click that throws stops the repeat before the exception goes on.
    repeatTimer_->SetEnabled(false);
    throw;
  }
}

void TdcTimerSpeedButton::Paint() {
  TSpeedButton::Paint();
  if (!options_.Contains(tboFocusRect)) return;
  // The rectangle shifts one pixel with the pressed face.
  const int shift = State() == bsDown ? 1 : 0;
  canvas().DrawFocusRect({3 + shift, 3 + shift, Width() - 3 + shift, Height() - 3 + shift});
}
