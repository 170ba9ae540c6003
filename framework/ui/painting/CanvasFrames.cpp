// The raised and sunken edges and the painted frame controls (buttons, combo arrows, check
// boxes) of the canvas, in the palette's button colours.
#include <QPainter>

#include "framework/ui/painting/Canvas.h"

// Each chosen side gets a one-pixel line, left and top in topLeft, right and bottom in
// bottomRight. Since area.right() is Left + Width - 1, a rectangle with Left 10 and Width 20 puts
// its right line at x 29, inside the rectangle. The right and bottom lines are painted last, so
// they take over the top-right and bottom-left corner pixels. An empty rectangle draws nothing.
void Canvas::drawEdgeLines(const TRect& rect, TColor topLeft, TColor bottomRight, unsigned sides) {
  if (rect.IsEmpty()) return;
  const QRect area(rect.Left, rect.Top, rect.Width(), rect.Height());
  paint(area, [&](QPainter& painter) {
    const QColor light = qn::ui::qtColor(topLeft), dark = qn::ui::qtColor(bottomRight);
    if (sides & sideLeft) painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), light);
    if (sides & sideTop) painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), light);
    if (sides & sideRight) painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), dark);
    if (sides & sideBottom) painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), dark);
  });
}

namespace {

// Each chosen side moves in by one pixel, the width of one ring of edge lines; the other sides
// stay where they are.
TRect shrunk(TRect rect, unsigned sides) {
  if (sides & sideLeft) ++rect.Left;
  if (sides & sideTop) ++rect.Top;
  if (sides & sideRight) --rect.Right;
  if (sides & sideBottom) --rect.Bottom;
  return rect;
}

}  // namespace

// Draws the outer ring and then the inner ring, each shrinking `inside` by a pixel on the chosen
// sides. A raised bit wins over a sunken bit of the same ring. With every side chosen and both
// rings drawn, (0,0,20,20) leaves (2,2,18,18) for the face and for the caller when sideAdjust is
// set.
void Canvas::drawEdge(TRect& rect, unsigned edge, unsigned sides) {
  TRect inside = rect;
  if (edge & (edgeRaisedOuter | edgeSunkenOuter)) {
    if (edge & edgeRaisedOuter) drawEdgeLines(inside, cl3DLight, cl3DDkShadow, sides);
    else drawEdgeLines(inside, clBtnShadow, clBtnHighlight, sides);
    inside = shrunk(inside, sides);
  }
  if (edge & (edgeRaisedInner | edgeSunkenInner)) {
    if (edge & edgeRaisedInner) drawEdgeLines(inside, clBtnHighlight, clBtnShadow, sides);
    else drawEdgeLines(inside, cl3DDkShadow, cl3DLight, sides);
    inside = shrunk(inside, sides);
  }
  if (sides & sideMiddle) {
    // The caller's brush is put back after the face fill.
    const CanvasBrush keep = Brush;
    Brush = {clBtnFace, BrushStyle::solid};
    fillRect(inside);
    Brush = keep;
  }
  if (sides & sideAdjust) rect = inside;
}

namespace {

// A downward triangle of rows, each two pixels narrower than the one above, centred on (x, y).
void drawArrow(Canvas& canvas, int centreX, int centreY, int width, TColor color) {
  // For width 7 there are 4 rows, half runs 3, 2, 1, 0, and top is centreY - 2, so the point lands
  // on centreX near centreY.
  const int rows = (width + 1) / 2;
  const int top = centreY - rows / 2;
  const CanvasBrush keep = canvas.Brush;
  canvas.Brush = {color, BrushStyle::solid};
  for (int row = 0; row < rows; ++row) {
    const int half = width / 2 - row;
    canvas.fillRect(Rect(centreX - half, top + row, centreX + half + 1, top + row + 1));
  }
  canvas.Brush = keep;
}

// The tick of a check box: seven columns three pixels high, down two and up four.
void drawTick(Canvas& canvas, const TRect& box, TColor color) {
  // Column offsets from the pattern's top; the lowest bar covers rows 4 to 6, so the tick fills a
  // 7 by 7 square.
  static constexpr int drop[] = {2, 3, 4, 3, 2, 1, 0};
  // Centres the 7 by 7 tick; a 13-pixel-wide box puts it 3 pixels in.
  const int left = box.Left + (box.Width() - 7) / 2;
  const int top = box.Top + (box.Height() - 7) / 2;
  const CanvasBrush keep = canvas.Brush;
  canvas.Brush = {color, BrushStyle::solid};
  for (int column = 0; column < 7; ++column) canvas.fillRect(Bounds(left + column, top + drop[column], 1, 3));
  canvas.Brush = keep;
}

}  // namespace

// A check box takes the largest square centred in rect, draws a sunken two-ring edge around it and
// fills the rest white, or button face when inactive. It returns before the flat and pushed
// handling, so those states do not affect it. Every other kind gets a face, and a combo arrow is
// drawn on that face.
void Canvas::drawFrameControl(TRect& rect, FrameControl kind, unsigned state) {
  const bool pushed = state & framePushed, flat = state & frameFlat, inactive = state & frameInactive;
  TRect inside = rect;
  if (kind == FrameControl::checkBox) {
    const int side = std::min(rect.Width(), rect.Height());
    // For a 20 by 14 rect, side is 14 and the box starts 3 pixels from the left.
    TRect box = Bounds(rect.Left + (rect.Width() - side) / 2, rect.Top + (rect.Height() - side) / 2, side, side);
    drawEdge(box, edgeSunken, sidesAll | sideAdjust);
    const CanvasBrush keep = Brush;
    Brush = {inactive ? clBtnFace : clWindow, BrushStyle::solid};
    fillRect(box);
    Brush = keep;
    if (state & frameChecked) drawTick(*this, box, inactive ? clGrayText : clWindowText);
    if (state & frameAdjustRect) rect = box;
    return;
  }
  // A flat control is a one-pixel shadow outline around a face one pixel smaller.
  if (flat) {
    const CanvasBrush keep = Brush;
    Brush = {clBtnShadow, BrushStyle::solid};
    frameRect(inside);
    Brush = {clBtnFace, BrushStyle::solid};
    inside = shrunk(inside, sidesAll);
    fillRect(inside);
    Brush = keep;
  } else {
    drawEdge(inside, pushed ? edgeSunken : edgeRaised, sidesAll | sideMiddle | sideAdjust);
  }
  if (kind == FrameControl::comboArrow) {
    // The arrow is half the face's shorter side, forced odd so its rows centre on one column, and
    // at least 3 wide. A 16 by 12 face gives 6 | 1 = 7.
    const int width = std::max(3, (std::min(inside.Width(), inside.Height()) / 2) | 1);
    // A pushed arrow moves one pixel right and down, with the sunken face.
    const int shift = pushed ? 1 : 0;
    const int x = inside.Left + inside.Width() / 2 + shift, y = inside.Top + inside.Height() / 2 + shift;
    if (inactive) {
      // The highlight copy one pixel down and right shows around the shadow copy drawn over it.
      drawArrow(*this, x + 1, y + 1, width, clBtnHighlight);
      drawArrow(*this, x, y, width, clBtnShadow);
    } else {
      drawArrow(*this, x, y, width, clBtnText);
    }
  }
  if (state & frameAdjustRect) rect = inside;
}
