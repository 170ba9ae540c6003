/*
 * Paints the small parts of grid cells and edit controls on a Canvas: button faces through the
 * canvas's frame controls, a focus outline, and an edit's text with drawText flags worked out from
 * CellTextFlag. Painters that change the brush or pen save it first and restore it before
 * returning. The exception is DrawEditTextInRect, which leaves the brush style solid when it
 * fills. Text is measured on a throwaway 1x1 image, so no window is needed.
 */
#include "datagrid/DrawingHelpers.h"

#include <QImage>
#include <algorithm>

#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/kernel/ScreenFacts.h"

bool IsPaintCopyState(TControlState State) { return State.Contains(csPaintCopy); }

void DrawEllipsisButton(Canvas& Canvas, const TRect& Rect, int Style, TControlState State) {
  // drawFrameControl is handed a copy, so Rect keeps its given value for placing the squares
  // below.
  TRect face = Rect;
  const unsigned frame = Style == 2 && !IsPaintCopyState(State) ? unsigned{frameFlat} : 0u;
  Canvas.drawFrameControl(face, FrameControl::pushButton, frame);
  // A 24-pixel-wide rectangle gives side 3, with squares 6 pixels left of, at and 6 pixels right
  // of the centred position; any width below 16 gives side 1.
  const int side = std::max(1, Rect.Width() / 8);
  const int left = Rect.Left + (Rect.Width() - side) / 2;
  const int top = Rect.Top + (Rect.Height() - side) / 2;
  const CanvasBrush kept = Canvas.Brush;
  Canvas.Brush = {clBlack, BrushStyle::solid};
  for (int offset : {-2 * side, 0, 2 * side}) Canvas.fillRect(Bounds(left + offset, top, side, side));
  Canvas.Brush = kept;
}

void DrawDropDownButton(Canvas& Canvas, const TRect& Rect, bool Pressed, TControlState State, bool Enabled) {
  unsigned frame = 0;
  if (!Enabled) frame |= frameInactive;
  if (Pressed && !IsPaintCopyState(State)) frame |= framePushed | frameFlat;
  TRect button = Rect;
  Canvas.drawFrameControl(button, FrameControl::comboArrow, frame);
}

void DrawFocusFrame(Canvas& Canvas, const TRect& Rect) {
  const CanvasBrush keptBrush = Canvas.Brush;
  const CanvasPen keptPen = Canvas.Pen;
  Canvas.Brush.Style = BrushStyle::clear;
  Canvas.Pen = {clHighlight, 1, PenStyle::solid};
  Canvas.drawRectangle(Rect);
  Canvas.Font()->SetColor(clHighlight);
  Canvas.DrawFocusRect(Rect);
  Canvas.Brush = keptBrush;
  Canvas.Pen = keptPen;
}

unsigned textAlignmentFormat(TAlignment Alignment) {
  return Alignment == taRightJustify ? textRight : Alignment == taCenter ? textCentre : textLeft;
}

void DrawEditTextInRect(Canvas& ACanvas, const TRect& Rect, int Margin, unsigned Flags, TAlignment Alignment,
                        const AnsiString& Text, int TopOffset) {
  const int width = Rect.Width();
  const int height = Rect.Height();
  int left = Margin;
  int right = width;
  // Right-aligned text keeps 2 pixels from the right edge. Centred text uses Margin only to choose
  // 0 or 2 on the left. The bottom pixel row is always left out of the text area.
  if (Alignment == taRightJustify) right = width - 2;
  if (Alignment == taCenter) left = Margin < 4 ? 0 : 2;
  TRect inner{Rect.Left + left, Rect.Top + TopOffset, Rect.Left + right, Rect.Top + height - 1};
  if (!(Flags & cellTextOverPixels)) {
    ACanvas.Brush.Style = BrushStyle::solid;
    // The fill covers all of Rect, not inner, so the Margin and TopOffset areas are painted too.
    ACanvas.fillRect(Rect);
  }
  unsigned format = textExpandTabs | textNoPrefix | textAlignmentFormat(Alignment);
  if (Flags & cellTextAccelerators) format &= ~unsigned{textNoPrefix};
  if (Flags & cellTextWordBreak) format |= textWordBreak;
  // One text line plus the two border pixels and 3 pixels of room.
  const bool oneLineHigh = inner.Height() <= ACanvas.textHeight("Wg") + 2 + 3;
  // With a textHeight of 13, an inner height of 18 or less counts as one line, so word breaking is
  // dropped even when cellTextWordBreak is set.
  if (oneLineHigh || (Flags & cellTextEllipsis)) format &= ~unsigned{textWordBreak};
  if (Flags & cellTextEllipsis) format |= textEndEllipsis;
  // textTransparent keeps drawText from painting the background again, so the fill above, or the
  // pixels kept by cellTextOverPixels, show behind the text.
  ACanvas.drawText(inner, Text, format | textTransparent);
}

bool IsOneLineHigh(const Canvas& Canvas, const TRect& Rect) {
  // Unlike DrawEditTextInRect, this measures a blank and uses the screen's border height rather
  // than a fixed 2 pixels.
  return Canvas.textHeight(" ") + 2 * qn::ui::screenFacts().borderHeight + 3 >= Rect.Height();
}

namespace {

template <typename Measure>
int MeasureIn(TFont* Font, Measure measure) {
  // A 1x1 image is enough as a paint device for font metrics; it lives only for the one
  // measurement.
  QImage image(1, 1, QImage::Format_RGB32);
  Canvas canvas(&image);
  canvas.SetFont(Font);
  return measure(canvas);
}

}  // namespace

int MeasuredTextWidth(TFont* Font, const AnsiString& Text) {
  return MeasureIn(Font, [&Text](const Canvas& c) { return c.textWidth(Text); });
}

int MeasuredTextHeight(TFont* Font, const AnsiString& Text) {
  return MeasureIn(Font, [&Text](const Canvas& c) { return c.textHeight(Text); });
}
