// What a navigator button looks like, read back from the navigator's pixels.
#include <gtest/gtest.h>

#include <optional>

#include "datagrid/tests/NavigatorFixture.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/ImageStrip.h"

namespace navigatortest {
namespace {

// The table is opened so that each button's enabled state follows a cursor on the first record.
class DBNavigatorPaintTest : public NavigatorTest {
 protected:
  void SetUp() override {
    NavigatorTest::SetUp();
    table->Open();
  }

  // Where, inside the button, the bitmap's picture (its pixels other than the mask colour) is
  // shown whole; nothing when it is not.
  std::optional<QPoint> pictureAt(TdcNavButtonStyle style, const char* bitmapName) const {
    BitmapImage bitmap;
    bitmap.LoadFromResourceName(bitmapName);
    // The bitmap's bottom-left pixel is taken as the mask colour. Alpha is stripped from every
    // pixel compared so that only RGB counts.
    const QRgb mask = bitmap.image().pixel(0, bitmap.Height() - 1) & 0xFFFFFF;
    const QImage shown = window()->grab().toImage();
    const TdcNavButton* b = button(style);
    // Slides the bitmap over each offset that keeps it whole inside the button, top row first,
    // comparing only non-mask pixels with the grabbed window. The first offset where all of them
    // match is returned.
    for (int dy = 0; dy + bitmap.Height() <= b->Height(); ++dy) {
      for (int dx = 0; dx + bitmap.Width() <= b->Width(); ++dx) {
        bool all = true;
        for (int y = 0; all && y < bitmap.Height(); ++y)
          for (int x = 0; all && x < bitmap.Width(); ++x) {
            const QRgb pixel = bitmap.image().pixel(x, y) & 0xFFFFFF;
            if (pixel != mask) all = (shown.pixel(b->Left() + dx + x, b->Top() + dy + y) & 0xFFFFFF) == pixel;
          }
        if (all) return QPoint(dx, dy);
      }
    }
    return std::nullopt;
  }
  TColor pixelOf(const TdcNavButton* b, int x, int y) const {
    // Button coordinates are turned into window coordinates through the button's left and top.
    return qn::ui::testing::windowPixel(window(), b->Left() + x, b->Top() + y);
  }
};

// On the first record, First is disabled and Next enabled. After Last the two swap, and each
// button shows the matching picture.
TEST_F(DBNavigatorPaintTest, AButtonShowsItsStylesEnabledOrDisabledPicture) {
  ASSERT_FALSE(button(nbsFirst)->Enabled());
  EXPECT_TRUE(pictureAt(nbsFirst, "DC_DBN_FIRST_DISABLED"));
  EXPECT_FALSE(pictureAt(nbsFirst, "DC_DBN_FIRST_ENABLED"));
  ASSERT_TRUE(button(nbsNext)->Enabled());
  EXPECT_TRUE(pictureAt(nbsNext, "DC_DBN_NEXT_ENABLED"));
  EXPECT_FALSE(pictureAt(nbsNext, "DC_DBN_NEXT_DISABLED"));
  table->Last();
  EXPECT_TRUE(pictureAt(nbsNext, "DC_DBN_NEXT_DISABLED"));
  EXPECT_TRUE(pictureAt(nbsFirst, "DC_DBN_FIRST_ENABLED"));
}

// Flat and raised buttons are both checked: a pressed picture shifts by 1 when flat and by 2 when
// raised.
TEST_F(DBNavigatorPaintTest, APressedButtonsPictureMovesDownAndRightByItsPressOffset) {
  for (bool flat : {true, false}) {
    SCOPED_TRACE(flat ? "flat" : "raised");
    navigator->SetFlat(flat);
    const std::optional<QPoint> up = pictureAt(nbsNext, "DC_DBN_NEXT_ENABLED");
    ASSERT_TRUE(up);
    press(nbsNext);
    const std::optional<QPoint> down = pictureAt(nbsNext, "DC_DBN_NEXT_ENABLED");
    // The held mouse is moved 5 pixels past the navigator's right edge and released there, away
    // from the button. The picture is then read again to see that it is back in its raised place.
    qn::ui::testing::moveHeldTo(window(), QPoint(navigator->Width() + 5, 5));
    qn::ui::testing::releaseAt(window(), QPoint(navigator->Width() + 5, 5));
    ASSERT_TRUE(down);
    const int offset = flat ? 1 : 2;
    EXPECT_EQ(*down - *up, QPoint(offset, offset));
    EXPECT_EQ(pictureAt(nbsNext, "DC_DBN_NEXT_ENABLED"), up) << "back up after the release";
  }
}

// An image list placed beside the navigator may go first: the navigator and the buttons drawing
// from it forget it, and painting and freeing them afterwards touch nothing of it.
TEST_F(DBNavigatorPaintTest, AnImageListFreedBeforeTheNavigatorIsForgotten) {
  // The strip is owned by the form and is deleted directly below, before the navigator goes.
  auto* images = new ImageStrip(18, 18, form);
  BitmapImage picture;
  picture.LoadFromResourceName("DC_DBN_FIRST_ENABLED");
  images->addMasked(picture, picture.TransparentColor());
  navigator->SetImageList(images);
  // The Next button is pointed at the list's only picture, the First bitmap, so finding it proves
  // the button draws from the list.
  button(nbsNext)->SetImageIndex(0);
  navigator->Repaint();
  ASSERT_TRUE(pictureAt(nbsNext, "DC_DBN_FIRST_ENABLED")) << "the button draws from the list";

  delete images;
  EXPECT_EQ(navigator->ImageList(), nullptr);
  navigator->Repaint();
  EXPECT_FALSE(pictureAt(nbsNext, "DC_DBN_FIRST_ENABLED"));
  // The navigator is freed inside the test so that freeing it after its list is gone is exercised
  // too.
  delete navigator;
  navigator = nullptr;
}

TEST_F(DBNavigatorPaintTest, AFlatButtonShowsAnEdgeOnlyWhileTheMouseIsOverIt) {
  const TdcNavButton* next = button(nbsNext);
  // The face colour is sampled one pixel in on the bottom row. The bottom-right corner matches it
  // only while no edge is drawn.
  const TColor face = pixelOf(next, 1, next->Height() - 1);
  EXPECT_EQ(pixelOf(next, next->Width() - 1, next->Height() - 1), face);
  qn::ui::testing::sendMouse(window(), QEvent::MouseMove, centreOf(next), Qt::NoButton, Qt::NoButton);
  EXPECT_NE(pixelOf(next, next->Width() - 1, next->Height() - 1), face);
  // Moving onto the Insert button leaves Next, so its edge is gone again.
  qn::ui::testing::sendMouse(window(), QEvent::MouseMove, centreOf(button(nbsInsert)), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(pixelOf(next, next->Width() - 1, next->Height() - 1), face);

  const TdcNavButton* first = button(nbsFirst);
  ASSERT_FALSE(first->Enabled());
  qn::ui::testing::sendMouse(window(), QEvent::MouseMove, centreOf(first), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(pixelOf(first, first->Width() - 1, first->Height() - 1), face) << "a disabled flat button shows no edge";

  // A raised button draws its edge whether or not the mouse is over it.
  navigator->SetFlat(false);
  EXPECT_NE(pixelOf(next, next->Width() - 1, next->Height() - 1), face) << "a raised button always shows its edge";
}

}  // namespace
}  // namespace navigatortest
