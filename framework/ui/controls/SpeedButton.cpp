/*
 * Holds a windowless button's down, group and pressed state and paints its face from them. Buttons
 * of one parent with the same nonzero GroupIndex reach each other through forEachInGroup, which
 * SetDown, SetGroupIndex and SetAllowAllUp use to keep at most one down and one shared AllowAllUp.
 * The mouse handlers track a left press in tracking_ and pressed_, which State turns into the look
 * Paint draws.
 */
#include "framework/ui/controls/SpeedButton.h"

#include "framework/ui/kernel/WinControl.h"

void TSpeedButton::PublishProperties(PropertyPublisher<TSpeedButton>& publish) {
  publish.String("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption);
  publish.Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown);
  publish.Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex);
  publish.Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp);
  publish.Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat);
  PublishGlyphProperties(publish);
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : WindowlessControl(AOwner) {
  SetBounds(Left(), Top(), 23, 22);
  // Every press is a press: a toolbar button, a navigator's, a drop-down's or a spin button
  // pressed again soon after is clicked again, never taken as a double click.
  SetControlStyle(ControlStyle().Exclude(csReceivesDoubleClicks));
}

template <class Visit>
void TSpeedButton::forEachInGroup(Visit visit) {
  // GroupIndex 0 or no parent: there is no group and the visitor never runs.
  if (groupIndex_ == 0 || !Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
    if (other && other != this && other->groupIndex_ == groupIndex_) visit(*other);
  }
}

void TSpeedButton::SetDown(bool Value) {
  if (groupIndex_ == 0) Value = false;
  if (Value == down_) return;
  // Value differs from down_ here, so it is false: the down button of a group that does not allow
  // all up refuses to go up.
  if (down_ && !allowAllUp_) return;
  down_ = Value;
  if (down_) {
    // Others are let up directly, not through their SetDown, which would refuse under the same
    // rule.
    forEachInGroup([](TSpeedButton& other) {
      if (!other.down_) return;
      other.down_ = false;
      other.Invalidate();
    });
  }
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int Value) {
  groupIndex_ = Value;
  if (groupIndex_ == 0) {
    down_ = false;
    Invalidate();
    return;
  }
  // Joining a group that has a button down lets this one up; it takes the group's AllowAllUp.
  bool groupHasDown = false;
  forEachInGroup([&](TSpeedButton& other) {
    groupHasDown = groupHasDown || other.down_;
    // A group shares one AllowAllUp, so the last button visited gives it.
    allowAllUp_ = other.allowAllUp_;
  });
  // Keeps at most one down in the group: the newcomer gives way.
  if (groupHasDown && down_) {
    down_ = false;
    Invalidate();
  }
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  allowAllUp_ = Value;
  forEachInGroup([Value](TSpeedButton& other) { other.allowAllUp_ = Value; });
}

void TSpeedButton::SetFlat(bool Value) {
  if (Value == flat_) return;
  flat_ = Value;
  Invalidate();
}

TButtonState TSpeedButton::State() const {
  if (!Enabled()) return bsDisabled;
  // Pressing a button already down keeps the down look; bsDown is for a press on one that is up.
  if (pressed_ && !down_) return bsDown;
  return down_ ? bsExclusive : bsUp;
}

void TSpeedButton::Click() {
  // Down toggles only while tracking_ is set; a Click with tracking_ clear leaves Down as it is.
  if (tracking_ && groupIndex_ != 0) SetDown(!down_);
  WindowlessControl::Click();
}

void TSpeedButton::setPressed(bool Value) {
  if (Value == pressed_) return;
  pressed_ = Value;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Enabled()) {
    tracking_ = true;
    setPressed(true);
  }
  WindowlessControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  // Dragging off the button while held shows it up; coming back shows it pressed again.
  if (tracking_) setPressed(HitTest({X, Y}));
  WindowlessControl::MouseMove(Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    tracking_ = false;
    setPressed(false);
  }
  WindowlessControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::EnabledChanged() {
  tracking_ = false;
  // A press in progress ends, so a disabled button is not left pressed.
  pressed_ = false;
  WindowlessControl::EnabledChanged();
}

void TSpeedButton::Paint() {
  Canvas& c = canvas();
  const TButtonState state = State();
  const bool sunk = state == bsDown || state == bsExclusive;
  TRect face{0, 0, Width(), Height()};
  if (!flat_) {
    c.drawFrameControl(face, FrameControl::pushButton, (sunk ? framePushed : 0u) | frameAdjustRect);
  } else {
    c.Brush = {Color(), BrushStyle::solid};
    c.fillRect(face);
    if ((MouseInside() && Enabled()) || sunk) c.drawEdge(face, sunk ? edgeSunkenOuter : edgeRaisedInner, sidesAll | sideAdjust);
  }
  // A sunk face moves glyph and caption one pixel right and down.
  if (sunk) face = {face.Left + 1, face.Top + 1, face.Right + 1, face.Bottom + 1};
  DrawGlyph(c, face, Caption(), state);
  WindowlessControl::Paint();
}
