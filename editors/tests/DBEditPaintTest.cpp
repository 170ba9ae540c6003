// What the data-aware edit paints itself: right-aligned text before the spin button, password
// characters, the disabled colour, and the field's text when painted as a copy into a cell.
#include <QImage>

#include "editors/DBEdit.h"
#include "editors/DBSpinEdit.h"
#include "editors/tests/EditorsFixture.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/painting/PaintCopy.h"

namespace editorstest {
namespace {

class DBEditPaintTest : public EditorsTest {
 protected:
  template <class Edit>
  Edit* bound(const char* field, int top = 10) {
    auto* edit = place<Edit>(top, 160, 24);
    edit->SetDataSource(&source);
    edit->SetDataField(field);
    return edit;
  }
  static QImage shot(TWinControl* control) {
    // Both grabs are converted to RGB32, so images compare pixel by pixel.
    return control->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The image of the control painted as a copy, as a grid cell shows it.
  static QImage copyOf(TControl* control) {
    // The copy is painted into a bitmap, then moved pixel by pixel into a QImage through qtColor,
    // so that two copies can be compared.
    BitmapImage bitmap(control->Width(), control->Height());
    qn::ui::paintCopyTo(*control, bitmap.canvas(), {0, 0, control->Width(), control->Height()});
    QImage image(control->Width(), control->Height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qn::ui::qtColor(bitmap.canvas().pixel(x, y)).rgb());
    return image;
  }
  // A pixel counts as dark when all three channels are under 100.
  static bool dark(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }
  // The rightmost column with a dark pixel left of limit, inside the frame.
  static int rightmostDark(const QImage& image, int limit) {
    // Columns are scanned from limit-1 leftward to 3, and rows from 3 to height-4, which skips a
    // 3-pixel frame. The result is -1 if no dark pixel is found.
    for (int x = limit - 1; x >= 3; --x)
      for (int y = 3; y < image.height() - 3; ++y)
        if (dark(image.pixel(x, y))) return x;
    return -1;
  }
};

TEST_F(DBEditPaintTest, AnUnfocusedRightAlignedNumberEndsAtTheMarginBeforeTheSpinButton) {
  auto* spin = bound<TdcDBSpinEdit>("Amount");
  ASSERT_TRUE(show());
  data.Refresh();
  ASSERT_EQ(spin->Text(), "12.5");
  ASSERT_TRUE(spin->GetShowButton());
  // With this limit the scan starts at the button's own left column.
  const int buttonLeft = spin->GetButtonLeft() + 1;
  const QImage image = shot(spin);
  const int margin = 3;  // a bordered edit's
  // For example, a button left of 136 gives a textEnd of 132. The last dark column must then lie
  // between 129 and 132.
  const int textEnd = spin->GetButtonLeft() - 1 - margin;
  const int last = rightmostDark(image, buttonLeft);
  EXPECT_LE(last, textEnd);
  EXPECT_GE(last, textEnd - 3) << "right-aligned against the button";
}

TEST_F(DBEditPaintTest, APasswordCharacterPaintsOnlyThatCharacter) {
  auto* secret = bound<TdcDBEdit>("Name");
  secret->SetPasswordChar('*');
  data.Edit();
  data.FieldByName("Name")->SetAsString("*****");
  data.Post();
  // The stars are painted unmasked as the reference image. A masked "Adams", also five characters,
  // has to look exactly like it.
  secret->SetPasswordChar(0);
  const QImage plainStars = copyOf(secret);
  data.Edit();
  data.FieldByName("Name")->SetAsString("Adams");
  data.Post();
  const QImage unmasked = copyOf(secret);
  secret->SetPasswordChar('*');
  const QImage masked = copyOf(secret);
  EXPECT_EQ(masked, plainStars);
  EXPECT_NE(masked, unmasked);
}

TEST_F(DBEditPaintTest, ADisabledEditWritesInTheInactiveCaptionColour) {
  auto* amount = bound<TdcDBEdit>("Amount");
  ASSERT_TRUE(show());
  data.Refresh();
  const QImage black = shot(amount);
  // The enabled edit is grabbed again with its font in clInactiveCaption, to serve as the
  // reference image.
  amount->Font()->SetColor(clInactiveCaption);
  const QImage inactive = shot(amount);
  // The font colour is put back before disabling, so any change comes from the disabled state
  // alone.
  amount->Font()->SetColor(clWindowText);
  amount->SetEnabled(false);
  const QImage disabled = shot(amount);
  EXPECT_EQ(disabled, inactive);
  EXPECT_NE(disabled, black);
  EXPECT_GT(rightmostDark(black, black.width()), 0) << "the enabled text is dark";
}

TEST_F(DBEditPaintTest, ACopyOfABoundEditPaintsTheFieldsDisplayText) {
  auto* name = bound<TdcDBEdit>("Name");
  const QImage adams = copyOf(name);
  // Setting the edit's text leaves the copy unchanged. Only posting a new value to the field
  // changes it.
  name->SetText("Zebra");
  EXPECT_EQ(copyOf(name), adams) << "the field's text, not the edit's";
  data.Edit();
  data.FieldByName("Name")->SetAsString("Zebra");
  data.Post();
  EXPECT_NE(copyOf(name), adams);
}

}  // namespace
}  // namespace editorstest
