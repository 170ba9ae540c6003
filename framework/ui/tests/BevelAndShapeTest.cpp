/*
 * Tests how the shape and bevel-line controls paint, by reading single pixels. paintOf sizes a
 * bitmap to the control, fills it with the aqua background and paints the control over it, so any
 * pixel the control leaves alone reads as the background. The same bitmap is reused across paints,
 * each call filling it anew.
 */
#include <gtest/gtest.h>

#include "framework/ui/controls/BevelLine.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/painting/PaintCopy.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace qn::ui::testing {
namespace {

constexpr TColor background = clAqua;

// The control painted into a bitmap of its size over the background colour.
template <class Control>
BitmapImage& paintOf(Control& control, BitmapImage& cell) {
  cell.SetSize(control.Width(), control.Height());
  cell.canvas().Brush = {background, BrushStyle::solid};
  cell.canvas().fillRect({0, 0, control.Width(), control.Height()});
  qn::ui::paintCopyTo(control, cell.canvas(), {0, 0, control.Width(), control.Height()});
  return cell;
}

// With the default shape, the 2-pixel blue pen covers pixels 0 and 1 from the edge and the red
// fill starts at 2.
TEST(ShapeControlTest, AnEllipseLeavesTheCornersAndARectangleFillsThem) {
  qtApplication();
  ShapeControl shape(nullptr);
  shape.SetBounds(0, 0, 40, 30);
  shape.SetBrushColor(clRed);
  shape.SetPen({clBlue, 2, PenStyle::solid});
  BitmapImage cell;
  Canvas& c = paintOf(shape, cell).canvas();
  EXPECT_EQ(c.pixel(0, 0), clBlue);
  EXPECT_EQ(c.pixel(1, 1), clBlue);
  EXPECT_EQ(c.pixel(2, 2), clRed);
  EXPECT_EQ(c.pixel(39, 29), clBlue);

  // The ellipse leaves the corners unpainted, and its outline touches the middle of each side:
  // (20, 0) and (0, 15) on a 40 by 30 control.
  shape.SetShape(shapeEllipse);
  paintOf(shape, cell);
  EXPECT_EQ(c.pixel(0, 0), background);
  EXPECT_EQ(c.pixel(39, 29), background);
  EXPECT_EQ(c.pixel(20, 15), clRed);
  EXPECT_EQ(c.pixel(20, 0), clBlue) << "the outline touches the middle of each side";
  EXPECT_EQ(c.pixel(0, 15), clBlue);

  // A clear brush and a clear pen paint nothing, so the centre and edge read as the background.
  shape.SetBrush({clRed, BrushStyle::clear});
  shape.SetPen({clBlue, 1, PenStyle::clear});
  paintOf(shape, cell);
  EXPECT_EQ(c.pixel(20, 15), background);
  EXPECT_EQ(c.pixel(20, 0), background);
}

TEST(ShapeControlTest, ShapeAndColoursArePublishedByName) {
  qtApplication();
  ShapeControl shape(nullptr);
  // Each write returns true only when the control publishes a property of that name.
  ASSERT_TRUE(WriteEnumerationProperty(&shape, "Shape", shapeEllipse));
  ASSERT_TRUE(WriteIntegerProperty(&shape, "PenColor", clNavy));
  ASSERT_TRUE(WriteIntegerProperty(&shape, "BrushColor", clNavy));
  EXPECT_EQ(shape.Shape(), shapeEllipse);
  EXPECT_EQ(shape.Pen().Color, clNavy);
  EXPECT_EQ(shape.Brush().Color, clNavy);
}

TEST(BevelLineTest, EachShapeDrawsShadowAndHighlightWhereItBelongs) {
  qtApplication();
  // The system colours are passed through Qt's RGB value, so they compare equal to what a pixel of
  // the bitmap reads.
  const TColor shadow = qn::ui::colorOfPixel(qn::ui::qtColor(clBtnShadow).rgb());
  const TColor highlight = qn::ui::colorOfPixel(qn::ui::qtColor(clBtnHighlight).rgb());
  struct Probe {
    int x, y;
    // As the probes are read, 0 and 1 stand for the shadow and the highlight, so a probe cannot
    // ask for a colour whose value is 0 or 1 itself.
    TColor expected;  // 0: the shadow, 1: the highlight, else that colour
  };
  struct Row {
    BevelShape shape;
    BevelStyle style;
    std::vector<Probe> probes;
  };
  // On a 30 by 20 bevel the bottom line lies on rows 18 and 19 and the right line on columns 28
  // and 29; a box puts the shadow on one side and the highlight on the other, a frame draws both
  // as a two-pixel edge, and a spacer draws nothing.
  const std::vector<Row> rows{
      {bevelTopLine, bevelLowered, {{10, 0, 0}, {10, 1, 1}, {10, 2, background}}},
      {bevelTopLine, bevelRaised, {{10, 0, 1}, {10, 1, 0}}},
      {bevelBottomLine, bevelLowered, {{10, 18, 0}, {10, 19, 1}, {10, 0, background}}},
      {bevelLeftLine, bevelLowered, {{0, 10, 0}, {1, 10, 1}, {2, 10, background}}},
      {bevelRightLine, bevelRaised, {{28, 10, 1}, {29, 10, 0}}},
      {bevelBox, bevelLowered, {{0, 10, 0}, {29, 10, 1}, {15, 10, background}}},
      {bevelFrame, bevelLowered, {{0, 10, 0}, {1, 10, 1}, {28, 10, 0}, {29, 10, 1}, {15, 10, background}}},
      {bevelSpacer, bevelLowered, {{0, 0, background}, {29, 19, background}}},
  };
  BevelLine bevel(nullptr);
  bevel.SetBounds(0, 0, 30, 20);
  BitmapImage cell;
  for (const Row& row : rows) {
    // The trace names the shape and style, so a failing pixel tells which row of the table it came
    // from.
    SCOPED_TRACE(kBevelShapeType.NameOf(row.shape) + " " + kBevelStyleType.NameOf(row.style));
    bevel.SetShape(row.shape);
    bevel.SetStyle(row.style);
    Canvas& c = paintOf(bevel, cell).canvas();
    for (const Probe& p : row.probes) {
      const TColor expected = p.expected == 0 ? shadow : p.expected == 1 ? highlight : p.expected;
      EXPECT_EQ(c.pixel(p.x, p.y), expected) << p.x << "," << p.y;
    }
  }
}

}  // namespace
}  // namespace qn::ui::testing
