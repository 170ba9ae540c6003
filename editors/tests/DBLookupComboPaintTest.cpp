// What the lookup combo paints itself: a text that cannot be typed, highlighted while focused,
// and, as a copy in a grid cell, the looked-up name of the stored code.
#include <QImage>

#include "editors/tests/LookupComboFixture.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/painting/PaintCopy.h"

namespace editorstest {
namespace {

// Compares pixels, either as the control shows on screen or as a copy painted off screen the way a
// grid cell is painted.
class DBLookupComboPaintTest : public LookupComboTest {
 protected:
  static QImage shot(TWinControl* control) {
    // Converted to RGB32 so pixels compare equal to qtColor(...).rgb(), which also carries a full
    // alpha.
    return control->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QImage copyOf(TControl* control) {
    // Paints through paintCopyTo into an off-screen bitmap, then copies it pixel by pixel into an
    // image of the control's size.
    BitmapImage bitmap(control->Width(), control->Height());
    qn::ui::paintCopyTo(*control, bitmap.canvas(), {0, 0, control->Width(), control->Height()});
    QImage image(control->Width(), control->Height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qn::ui::qtColor(bitmap.canvas().pixel(x, y)).rgb());
    return image;
  }
  // Text pixels: all three channels below 100.
  static bool dark(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }
  static int rightmostDark(const QImage& image) {
    // Starts 30 columns in from the right and keeps a 3-pixel margin, so on a 200-wide image the
    // scan begins at x = 170. Returns -1 when no dark pixel is found.
    for (int x = image.width() - 30; x >= 3; --x)
      for (int y = 3; y < image.height() - 3; ++y)
        if (dark(image.pixel(x, y))) return x;
    return -1;
  }
  // Counts only exact matches of the colour.
  static int pixelsOf(const QImage& image, TColor colour) {
    const QRgb wanted = qn::ui::qtColor(colour).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == wanted;
    return count;
  }
};

TEST_F(DBLookupComboPaintTest, ACopyInAGridCellPaintsTheLookedUpNameOfTheStoredCode) {
  auto* name = combo("Name", "Client Code", 10);
  auto* code = combo("", "Client Code", 40);
  ASSERT_TRUE(show());
  // With its own text emptied, the name combo's copy can paint only what it looks up from the
  // stored code.
  name->SetText("");
  const int nameEnd = rightmostDark(copyOf(name));
  const int codeEnd = rightmostDark(copyOf(code));
  ASSERT_GT(codeEnd, 0);
  // The looked-up "Adams, Walter" has to reach more than 20 pixels past the end of the painted
  // code "ADAMS".
  EXPECT_GT(nameEnd, codeEnd + 20) << "\"Adams, Walter\" from the lookup table, not the text or the code";
}

TEST_F(DBLookupComboPaintTest, AFocusedDropDownListComboPaintsItsTextHighlighted) {
  auto* c = combo("Name", "Client Code");
  c->SetStyle(csDropDownList);
  ASSERT_TRUE(show());
  // Unfocused, not one pixel is in the highlight colour.
  EXPECT_EQ(pixelsOf(shot(c), clHighlight), 0);
  c->SetFocus();
  EXPECT_GT(pixelsOf(shot(c), clHighlight), 100);
  c->SetStyle(csDropDown);
  c->Invalidate();
  // Once the style lets text be typed, the combo no longer paints a highlight of more than 100
  // pixels itself.
  EXPECT_EQ(pixelsOf(shot(c), clHighlight) > 100, false) << "a typing combo leaves it to the edit";
}

}  // namespace
}  // namespace editorstest
