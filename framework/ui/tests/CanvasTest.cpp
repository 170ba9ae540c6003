/*
 * Tests Canvas drawing on a 40 x 30 bitmap. It covers colour conversion and the system palette,
 * line end points and clipping, pen and brush styles, clip and saved state, and focus rectangles.
 * It also covers transparent and scaled bitmap drawing, area copies, the changed-area reports a
 * Canvas makes, 3-D edges and frame controls. The fixture paints the bitmap white in SetUp, and
 * tests with several cases call SetUp again so each case starts white. painted() then counts the
 * pixels that are no longer white, which shows nothing was drawn beyond the expected shape.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRegion>

#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace {

constexpr TColor black = 0x000000;
constexpr TColor red = 0x0000FF;
constexpr TColor blue = 0xFF0000;
constexpr TColor green = 0x00FF00;

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    bitmap.SetSize(40, 30);
    canvas().Brush = {clWhite, BrushStyle::solid};
    canvas().fillRect(Rect(0, 0, 40, 30));
  }
  Canvas& canvas() { return bitmap.canvas(); }
  // Reads back a TColor through the canvas, so results are compared with TColor constants and
  // colorToRgb values, not with Qt RGB.
  TColor at(int x, int y) { return canvas().pixel(x, y); }
  // The pixels that are not white.
  int painted() {
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) count += at(x, y) != clWhite;
    return count;
  }

  BitmapImage bitmap;
};

TEST_F(CanvasTest, ColoursAreBlueGreenRedValuesAndSystemColoursComeFromThePalette) {
  struct Case {
    TColor color;
    unsigned expectedQtRgb;
  } cases[] = {{red, 0xFF0000}, {blue, 0x0000FF}, {green, 0x00FF00}, {systemColor(0), 0xC0C0C0}, {clNavy, 0x000080}, {clWhite, 0xFFFFFF}};
  // TColor keeps red in its lowest byte while a Qt pixel keeps it in the third, so red 0x0000FF
  // reads as 0xFF0000 once masked to 24 bits. System colour 0 resolves through the palette to
  // 0xC0C0C0.
  for (const Case& c : cases) {
    canvas().Brush.Color = c.color;
    canvas().fillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(bitmap.image().pixel(2, 2) & 0xFFFFFF, c.expectedQtRgb) << std::hex << c.color;
  }
  // clScrollBar is the same palette entry as system colour 0, so painting with it gives that
  // value.
  EXPECT_EQ(qn::ui::colorToRgb(clScrollBar), qn::ui::colorToRgb(systemColor(0)));
  canvas().Brush.Color = clScrollBar;
  canvas().fillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(at(1, 1), qn::ui::colorToRgb(clScrollBar));
}

TEST_F(CanvasTest, SystemPaletteHasFixedValues) {
  struct Case {
    TColor color;
    TColor value;
  } cases[] = {{clScrollBar, 0xC0C0C0},   {clActiveCaption, 0x800000}, {clInactiveCaption, 0x808080},
               {clWindow, 0xFFFFFF},      {clWindowFrame, 0},          {clWindowText, 0},
               {clHighlight, 0x800000},   {clHighlightText, 0xFFFFFF}, {clBtnFace, 0xC0C0C0},
               {clBtnShadow, 0x808080},   {clGrayText, 0x808080},      {clBtnText, 0},
               {clInactiveCaptionText, 0xC0C0C0}, {clBtnHighlight, 0xFFFFFF}, {clInactiveBorder, 0xC0C0C0}};
  for (const Case& c : cases) EXPECT_EQ(qn::ui::colorToRgb(c.color), c.value) << std::hex << c.color;
  // A system colour is 0x80000000 plus an index, 19 for clInactiveCaptionText. Index 200 lies
  // beyond the palette and gives 0.
  EXPECT_EQ(static_cast<std::uint32_t>(clInactiveCaptionText), 0x80000000u + 19);
  EXPECT_EQ(qn::ui::colorToRgb(systemColor(200)), 0);
}

// A line paints its start but not its end, and the pixel count is the larger of the two distances.
// For example, (3, 3) to (17, 12) paints 14 pixels, and the pen is left at the end point.
TEST_F(CanvasTest, LinesLeaveTheirEndPointUnpainted) {
  struct Case {
    TPoint from, to;
  } cases[] = {{{2, 5}, {20, 5}}, {{20, 5}, {2, 5}}, {{7, 2}, {7, 25}}, {{3, 3}, {17, 12}}, {{30, 20}, {10, 2}}};
  for (const Case& c : cases) {
    // Repaints the bitmap white for each case.
    SetUp();
    canvas().Pen.Color = black;
    canvas().moveTo(c.from.X, c.from.Y);
    canvas().drawLineTo(c.to.X, c.to.Y);
    EXPECT_EQ(at(c.from.X, c.from.Y), black);
    EXPECT_EQ(at(c.to.X, c.to.Y), clWhite) << c.to.X << "," << c.to.Y;
    EXPECT_EQ(painted(), std::max(std::abs(c.to.X - c.from.X), std::abs(c.to.Y - c.from.Y)));
    EXPECT_EQ(canvas().penPosition(), c.to);
  }
}

// A line two billion pixels long must be clipped to the 40 visible pixels of its row instead of
// being stepped pixel by pixel.
TEST_F(CanvasTest, LinesFarBeyondTheDeviceAreClippedNotStepped) {
  canvas().Pen.Color = black;
  canvas().moveTo(0, 5);
  canvas().drawLineTo(2000000000, 5);
  EXPECT_EQ(at(0, 5), black);
  EXPECT_EQ(at(39, 5), black);
  EXPECT_EQ(painted(), 40);
}

TEST_F(CanvasTest, PolylineJoinsItsPointsAndLeavesTheLastOut) {
  canvas().Pen.Color = red;
  const TPoint points[] = {{1, 1}, {10, 1}, {10, 8}};
  // (1, 1) to (10, 1) paints x 1..9, and (10, 1) to (10, 8) paints y 1..7. The corner is painted
  // as the second segment's start, giving 9 + 7 = 16 with (10, 8) left out.
  canvas().drawPolyline(points);
  EXPECT_EQ(at(1, 1), red);
  EXPECT_EQ(at(10, 1), red);
  EXPECT_EQ(at(10, 7), red);
  EXPECT_EQ(at(10, 8), clWhite);
  EXPECT_EQ(painted(), 16);
}

TEST_F(CanvasTest, DottedPenPaintsEveryOtherPixel) {
  canvas().Pen = {black, 1, PenStyle::dot};
  canvas().moveTo(0, 3);
  canvas().drawLineTo(10, 3);
  // The dot pattern starts painted at the line's first pixel: even x is black, odd x white.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(at(x, 3), x % 2 == 0 ? black : clWhite) << x;
}

TEST_F(CanvasTest, RectangleIsOutlinedInsideAndFilledWithTheBrush) {
  canvas().Pen.Color = black;
  canvas().Brush.Color = blue;
  // Rect(2, 3, 12, 9) excludes its right and bottom edges. The outline runs on x 2..11 and y 3..8,
  // and column 12 and row 9 stay white.
  canvas().drawRectangle(Rect(2, 3, 12, 9));
  EXPECT_EQ(at(2, 3), black);
  EXPECT_EQ(at(11, 8), black);
  EXPECT_EQ(at(11, 3), black);
  EXPECT_EQ(at(2, 8), black);
  EXPECT_EQ(at(5, 5), blue);
  EXPECT_EQ(at(12, 5), clWhite);
  EXPECT_EQ(at(5, 9), clWhite);
  // A clear brush draws the outline only and leaves the inside as it was.
  canvas().Brush.Style = BrushStyle::clear;
  canvas().Pen.Color = red;
  canvas().drawRectangle(Rect(20, 3, 30, 9));
  EXPECT_EQ(at(20, 3), red);
  EXPECT_EQ(at(25, 5), clWhite);
}

TEST_F(CanvasTest, ClippingKeepsDrawingInsideAndSavedStatesComeBack) {
  canvas().saveState();
  // The clip covers x and y 5..9, so 5 x 5 = 25 pixels are painted and (10, 10) lies outside.
  canvas().setClipRect(Rect(5, 5, 10, 10));
  canvas().Brush.Color = red;
  canvas().Pen.Color = blue;
  canvas().fillRect(Rect(0, 0, 40, 30));
  EXPECT_EQ(painted(), 25);
  EXPECT_EQ(at(5, 5), red);
  EXPECT_EQ(at(10, 10), clWhite);
  // restoreState brings back the brush, pen and clip saved before, as the full green fill
  // afterwards shows.
  canvas().restoreState();
  EXPECT_EQ(canvas().Brush.Color, clWhite);
  EXPECT_EQ(canvas().Pen.Color, 0);
  canvas().Brush.Color = green;
  canvas().fillRect(Rect(0, 0, 40, 30));
  EXPECT_EQ(at(0, 0), green);
}

TEST_F(CanvasTest, FocusRectangleInvertsEveryOtherOutlinePixelAndTwiceRestoresAll) {
  // The area is filled with a colour first, so each inverted pixel differs from the original in
  // every channel.
  canvas().Brush.Color = 0x336699;
  canvas().fillRect(Rect(3, 3, 20, 15));
  const QImage before = bitmap.image().copy();
  const TRect frame = Rect(3, 4, 19, 14);
  canvas().DrawFocusRect(frame);
  int inverted = 0, outline = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // An outline pixel lies on the frame's first or last row or column inside it. Every other
      // pixel must stay unchanged.
      const bool onOutline = (x == frame.Left || x == frame.Right - 1 || y == frame.Top || y == frame.Bottom - 1) &&
                             x >= frame.Left && x < frame.Right && y >= frame.Top && y < frame.Bottom;
      const QRgb was = before.pixel(x, y), now = bitmap.image().pixel(x, y);
      if (!onOutline) {
        EXPECT_EQ(now, was) << x << "," << y;
        continue;
      }
      ++outline;
      if (now != was) {
        ++inverted;
        EXPECT_EQ(now & 0xFFFFFF, ~was & 0xFFFFFF);
      }
      // Along each edge the pixels alternate.
      if (y == frame.Top && x > frame.Left) {
        EXPECT_NE(now != was, bitmap.image().pixel(x - 1, y) != before.pixel(x - 1, y));
      }
    }
  // Exactly half the outline pixels are inverted. A second call inverts the same ones back and
  // restores the whole image.
  EXPECT_EQ(inverted * 2, outline);
  canvas().DrawFocusRect(frame);
  EXPECT_EQ(bitmap.image(), before);
}

TEST_F(CanvasTest, TransparentColourLeavesTheBackground) {
  BitmapImage glyph(4, 4);
  glyph.canvas().Brush.Color = green;
  glyph.canvas().fillRect(Rect(0, 0, 4, 4));
  glyph.canvas().Brush.Color = red;
  glyph.canvas().fillRect(Rect(1, 1, 3, 3));
  canvas().Brush.Color = blue;
  canvas().fillRect(Rect(0, 0, 40, 30));

  // The green border is skipped, leaving the blue background, while the red middle is copied.
  canvas().drawWithTransparentColour(Bounds(0, 0, 4, 4), glyph, Bounds(0, 0, 4, 4), green);
  EXPECT_EQ(at(0, 0), blue);
  EXPECT_EQ(at(1, 1), red);
  EXPECT_EQ(at(3, 3), blue);

  // Without a colour of its own the bottom-left pixel is the transparent one.
  glyph.canvas().setPixel(0, 3, green);
  EXPECT_EQ(glyph.TransparentColor(), green);
  canvas().drawWithTransparentColour(Bounds(10, 10, 4, 4), glyph);
  EXPECT_EQ(at(10, 10), blue);
  EXPECT_EQ(at(12, 12), red);
  // Draw follows the bitmap's Transparent flag. With the flag set, the green corner (20, 13) shows
  // blue through; with it cleared, green is drawn at (30, 13).
  glyph.SetTransparent(true);
  canvas().Draw(20, 10, glyph);
  EXPECT_EQ(at(20, 13), blue);
  EXPECT_EQ(at(21, 11), red);
  glyph.SetTransparent(false);
  canvas().Draw(30, 10, glyph);
  EXPECT_EQ(at(30, 13), green);
}

TEST_F(CanvasTest, ScaledDrawAndAreaCopyFillTheirTarget) {
  BitmapImage glyph(2, 2);
  glyph.canvas().Brush.Color = red;
  glyph.canvas().fillRect(Rect(0, 0, 1, 2));
  glyph.canvas().Brush.Color = blue;
  glyph.canvas().fillRect(Rect(1, 0, 2, 2));
  // Scaling 2 x 2 up to 10 x 6 makes each source column five pixels wide: red at x 0..4, blue at x
  // 5..9, nothing at x 10.
  canvas().drawScaled(Rect(0, 0, 10, 6), glyph);
  EXPECT_EQ(at(0, 0), red);
  EXPECT_EQ(at(4, 5), red);
  EXPECT_EQ(at(5, 0), blue);
  EXPECT_EQ(at(9, 5), blue);
  EXPECT_EQ(at(10, 0), clWhite);
  // Copied onto itself, overlapping: the pixels are read as they were.
  canvas().copyArea(Rect(5, 0, 15, 6), canvas(), Rect(0, 0, 10, 6));
  EXPECT_EQ(at(5, 0), red);
  EXPECT_EQ(at(10, 0), blue);
  EXPECT_EQ(at(14, 5), blue);
}

TEST(CanvasChangeTest, ABitmapDrawnPlainOrScaledReportsTheRectangleItDrewOn) {
  qn::ui::testing::qtApplication();
  BitmapImage glyph(4, 3);
  glyph.canvas().Brush = {red, BrushStyle::solid};
  glyph.canvas().fillRect(Rect(0, 0, 4, 3));
  struct Case {
    const char* name;
    bool transparent;
    bool scaled;
    TRect drawn;
  };
  const Case cases[] = {
      {"plain", false, false, Rect(5, 6, 9, 9)},
      {"scaled", false, true, Rect(10, 2, 30, 17)},
      {"plain transparent", true, false, Rect(5, 6, 9, 9)},
      {"scaled transparent", true, true, Rect(10, 2, 30, 17)},
      {"scaled past the edge", false, true, Rect(30, 20, 50, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QRegion reported;
    // The callback collects every rectangle the canvas reports as changed. Their union must equal
    // the drawn area clipped to the image.
    Canvas canvas(&image, [&](const QRect& area) { reported += area; });
    glyph.SetTransparent(c.transparent);
    // Blue is absent from the glyph, so transparent drawing still covers the whole area and
    // reports the same rectangle as the plain case.
    if (c.transparent) glyph.SetTransparentColor(blue);  // no pixel of that colour: every pixel is drawn
    if (c.scaled)
      canvas.drawScaled(c.drawn, glyph);
    else
      canvas.Draw(c.drawn.Left, c.drawn.Top, glyph);
    // Rect(30, 20, 50, 40) is 20 x 20 at (30, 20). Clipped to 40 x 30 it becomes 10 x 10, so the
    // corner checks use (30, 20) and (39, 29).
    const QRect expected = QRect(c.drawn.Left, c.drawn.Top, c.drawn.Width(), c.drawn.Height()) & image.rect();
    EXPECT_EQ(reported, QRegion(expected));
    EXPECT_EQ(canvas.pixel(expected.left(), expected.top()), red);
    EXPECT_EQ(canvas.pixel(expected.right(), expected.bottom()), red);
  }
}

TEST_F(CanvasTest, EdgesPutLightAndDarkOnOppositeSides) {
  struct Case {
    unsigned edge;
    TColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
  } cases[] = {{edgeRaised, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow},
               {edgeSunken, clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight}};
  for (const Case& c : cases) {
    SetUp();
    TRect rect = Rect(2, 2, 20, 14);
    // sideAdjust shrinks the rectangle past the two lines drawn on each side, so (2, 2, 20, 14)
    // becomes (4, 4, 18, 12). sideMiddle fills the inside with clBtnFace. The outer lines are at x
    // 2 and 19, the inner at 3 and 18.
    canvas().drawEdge(rect, c.edge, sidesAll | sideMiddle | sideAdjust);
    EXPECT_EQ(at(2, 8), qn::ui::colorToRgb(c.outerTopLeft));
    EXPECT_EQ(at(10, 2), qn::ui::colorToRgb(c.outerTopLeft));
    EXPECT_EQ(at(19, 8), qn::ui::colorToRgb(c.outerBottomRight));
    EXPECT_EQ(at(10, 13), qn::ui::colorToRgb(c.outerBottomRight));
    EXPECT_EQ(at(3, 8), qn::ui::colorToRgb(c.innerTopLeft));
    EXPECT_EQ(at(18, 8), qn::ui::colorToRgb(c.innerBottomRight));
    EXPECT_EQ(at(10, 8), qn::ui::colorToRgb(clBtnFace));
    EXPECT_EQ(rect, Rect(4, 4, 18, 12));
    EXPECT_EQ(at(20, 8), clWhite);
  }
  // Only the outer line, no middle: the inside stays.
  SetUp();
  TRect rect = Rect(2, 2, 20, 14);
  // Without sideMiddle or sideAdjust, only the outer line is drawn and the rectangle comes back
  // unchanged.
  canvas().drawEdge(rect, edgeSunkenOuter, sidesAll);
  EXPECT_EQ(at(3, 8), clWhite);
  EXPECT_EQ(rect, Rect(2, 2, 20, 14));
}

TEST_F(CanvasTest, FrameControlsShowTheirStates) {
  const auto paintedIn = [&](const TRect& r, TColor color) {
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) count += at(x, y) == qn::ui::colorToRgb(color);
    return count;
  };
  // The rectangle is reset before each call so a change made by drawFrameControl, as
  // frameAdjustRect makes below, cannot shift the next drawing.
  TRect check = Rect(0, 0, 13, 13);
  canvas().drawFrameControl(check, FrameControl::checkBox, 0);
  // An unchecked box has no mark pixels in its 9 x 9 inside, only the window colour. Checked, it
  // adds a 21-pixel mark.
  EXPECT_EQ(paintedIn(Rect(2, 2, 11, 11), clWindowText), 0);
  EXPECT_GT(paintedIn(Rect(2, 2, 11, 11), clWindow), 0);
  check = Rect(0, 0, 13, 13);
  canvas().drawFrameControl(check, FrameControl::checkBox, frameChecked);
  EXPECT_EQ(paintedIn(Rect(2, 2, 11, 11), clWindowText), 21);
  check = Rect(0, 0, 13, 13);
  // Inactive draws the same 21-pixel mark in clGrayText, on a button-face background.
  canvas().drawFrameControl(check, FrameControl::checkBox, frameChecked | frameInactive);
  EXPECT_EQ(paintedIn(Rect(2, 2, 11, 11), clGrayText), 21);
  EXPECT_GT(paintedIn(Rect(2, 2, 11, 11), clBtnFace), 0);

  TRect arrow = Rect(20, 0, 37, 17);
  canvas().drawFrameControl(arrow, FrameControl::comboArrow, 0);
  const int arrowPixels = paintedIn(Rect(22, 2, 35, 15), clBtnText);
  EXPECT_GT(arrowPixels, 0);
  EXPECT_EQ(at(20, 0), qn::ui::colorToRgb(cl3DLight));
  arrow = Rect(20, 0, 37, 17);
  canvas().drawFrameControl(arrow, FrameControl::comboArrow, frameInactive);
  EXPECT_EQ(paintedIn(Rect(22, 2, 35, 15), clBtnText), 0);
  // Inactive, the arrow keeps its shape, with the same pixel count in clBtnShadow.
  EXPECT_EQ(paintedIn(Rect(22, 2, 35, 15), clBtnShadow), arrowPixels);
  arrow = Rect(20, 0, 37, 17);
  // Pushed and flat draws both outer corners in the shadow colour and leaves the arrow's pixel
  // count unchanged.
  canvas().drawFrameControl(arrow, FrameControl::comboArrow, framePushed | frameFlat);
  EXPECT_EQ(at(20, 0), qn::ui::colorToRgb(clBtnShadow));
  EXPECT_EQ(at(36, 16), qn::ui::colorToRgb(clBtnShadow));
  EXPECT_EQ(paintedIn(Rect(22, 2, 35, 15), clBtnText), arrowPixels);

  TRect button = Rect(0, 15, 20, 30);
  // frameAdjustRect shrinks the button rectangle by 2 on each side, so (0, 15, 20, 30) becomes (2,
  // 17, 18, 28).
  canvas().drawFrameControl(button, FrameControl::pushButton, frameAdjustRect);
  EXPECT_EQ(at(0, 15), qn::ui::colorToRgb(cl3DLight));
  EXPECT_EQ(at(19, 29), qn::ui::colorToRgb(cl3DDkShadow));
  EXPECT_EQ(button, Rect(2, 17, 18, 28));
  button = Rect(0, 15, 20, 30);
  // Pushed reverses the raised look: shadow at the top-left corner, highlight at the bottom-right.
  canvas().drawFrameControl(button, FrameControl::pushButton, framePushed);
  EXPECT_EQ(at(0, 15), qn::ui::colorToRgb(clBtnShadow));
  EXPECT_EQ(at(19, 29), qn::ui::colorToRgb(clBtnHighlight));
}

}  // namespace
