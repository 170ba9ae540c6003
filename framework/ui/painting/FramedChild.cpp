/*
 * Draws a sunken frame one pixel outside a windowed child's bounds, on a canvas over the parent's
 * painter at the screen's resolution.
 */
#include "framework/ui/painting/FramedChild.h"

#include "framework/ui/painting/Canvas.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/WinControl.h"

void PaintSunkenFrameAround(QPainter& painter, const TWinControl& Child) {
  Canvas canvas(&painter, Screen->PixelsPerInch());
  const TRect r = Child.BoundsRect();
  canvas.Brush = {clBtnShadow, BrushStyle::solid};
  // Both frames are one pixel larger than the child: the shadow frame is shifted up and left, the
  // highlight frame down and right.
  canvas.frameRect({r.Left - 1, r.Top - 1, r.Right, r.Bottom});
  canvas.Brush = {clBtnHighlight, BrushStyle::solid};
  canvas.frameRect({r.Left, r.Top, r.Right + 1, r.Bottom + 1});
}
