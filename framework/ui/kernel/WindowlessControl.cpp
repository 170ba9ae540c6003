/*
 * Gives a windowless control a canvas. While it paints, this is the canvas that paintOn or
 * PaintControl put in place, and the previous one comes back even when Paint throws. Outside
 * painting, it is a canvas on a self-painted parent's image, made once and dropped when the parent
 * changes. Invalidate and Repaint go to that parent's image, over the control's bounds, when the
 * parent is self-painted, and to the base otherwise. Mouse enter and leave each act once per
 * crossing and repaint the control.
 */
#include "framework/ui/kernel/WindowlessControl.h"

#include <QPainter>

#include "framework/base/Exception.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/SelfPaintedControl.h"

namespace {

SelfPaintedControl* selfPaintedParent(const TControl* control) { return dynamic_cast<SelfPaintedControl*>(control->Parent()); }

}  // namespace

WindowlessControl::WindowlessControl(TComponent* AOwner) : TControl(AOwner) {}

Canvas& WindowlessControl::canvas() {
  // Only set between the start and end of paintOn or PaintControl.
  if (activeCanvas_) return *activeCanvas_;
  SelfPaintedControl* parent = selfPaintedParent(this);
  if (!parent) throw EInvalidOperation("Control '" + Name() + "' has no canvas to draw on outside its painting.");
  if (!parentImageCanvas_) parentImageCanvas_ = parent->newCanvasOnImage();
  // Origin, clip and font are set again on every call, since the control may have moved, resized
  // or changed font since the canvas was made.
  parentImageCanvas_->setOrigin({Left(), Top()});
  parentImageCanvas_->setClipRect(Rect(0, 0, Width(), Height()));
  parentImageCanvas_->Font()->Assign(Font());
  return *parentImageCanvas_;
}

void WindowlessControl::SetParent(TWinControl* Value) {
  parentImageCanvas_.reset();  // it lies on the old parent's image
  TControl::SetParent(Value);
}

void WindowlessControl::paintOn(Canvas& target) {
  target.saveState();
  const TPoint origin = target.origin();
  target.setOrigin({origin.X + Left(), origin.Y + Top()});
  target.setClipRect(Rect(0, 0, Width(), Height()));
  target.Font()->Assign(Font());
  // Saving the canvas in use lets a nested paint of this control give it back afterwards instead
  // of leaving it null.
  Canvas* previous = activeCanvas_;
  activeCanvas_ = &target;
  try {
    Paint();
  } catch (...) {
    activeCanvas_ = previous;
    target.restoreState();
    throw;
  }
  activeCanvas_ = previous;
  target.restoreState();
}

void WindowlessControl::PaintControl(QPainter& painter) {
  if (selfPaintedParent(this)) return;  // already painted into the parent's image
  // The painter arrives moved to the control's corner and clipped to it.
  Canvas canvas(&painter, Screen->PixelsPerInch());
  canvas.Font()->Assign(Font());
  Canvas* previous = activeCanvas_;
  activeCanvas_ = &canvas;
  try {
    Paint();
  } catch (...) {
    activeCanvas_ = previous;
    throw;
  }
  activeCanvas_ = previous;
}

void WindowlessControl::Paint() {
  if (OnPaint) OnPaint(this);
}

void WindowlessControl::Invalidate() {
  if (SelfPaintedControl* parent = selfPaintedParent(this)) parent->invalidateRect(BoundsRect());
  else TControl::Invalidate();
}

void WindowlessControl::Repaint() {
  if (SelfPaintedControl* parent = selfPaintedParent(this)) {
    parent->invalidateRect(BoundsRect());
    // Left and Top are in the parent's coordinates, so this repaints at once just the control's
    // rectangle of the parent's window.
    if (parent->hasWindow()) parent->Window()->repaint(Left(), Top(), Width(), Height());
    return;
  }
  TControl::Repaint();
}

void WindowlessControl::MouseEnter() {
  // A repeated enter is ignored, so OnMouseEnter and the repaint happen once per entry; MouseLeave
  // works the same way.
  if (mouseInside_) return;
  mouseInside_ = true;
  if (OnMouseEnter) OnMouseEnter(this);
  Invalidate();
}

void WindowlessControl::MouseLeave() {
  if (!mouseInside_) return;
  mouseInside_ = false;
  if (OnMouseLeave) OnMouseLeave(this);
  Invalidate();
}
