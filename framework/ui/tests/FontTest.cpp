/*
 * Tests the conversion of framework fonts into Qt fonts. Point sizes scale with the screen's or a
 * printer's resolution, and negative heights are pixels at screen resolution. Family names map
 * onto the installed Liberation families, pitch and charset are copied by Assign, and a control's
 * widget follows changes to its font. TearDown undoes any screen resolution a test set, so the
 * setting does not carry into the next test.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/FontConversion.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "TestControls.h"

namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override { qn::ui::testing::qtApplication(); }
  void TearDown() override { Screen->SetPixelsPerInch(0); }
};

TEST_F(FontTest, PointSizesBecomePixelsAtTheScreensResolution) {
  for (const int ppi : {96, 120}) {
    Screen->SetPixelsPerInch(ppi);
    BitmapImage bitmap(10, 10);
    bitmap.canvas().Font()->SetName("MS Sans Serif");
    bitmap.canvas().Font()->SetSize(8);
    // 8 points at 96 ppi is 10.67, rounded to 11; at 120 ppi it is 13.33, rounded to 13.
    const int expected = static_cast<int>(std::lround(8.0 * ppi / 72));
    EXPECT_EQ(bitmap.canvas().deviceFont().pixelSize(), expected) << ppi;
    EXPECT_EQ(QFontInfo(bitmap.canvas().deviceFont()).pixelSize(), expected) << ppi;
    // The line height may exceed the pixel size of the font, but never falls below it.
    EXPECT_GE(bitmap.canvas().fontHeight(), expected) << ppi;
    // A height in pixels, given for the screen, stays that height on the screen.
    bitmap.canvas().Font()->SetHeight(-20);
    EXPECT_EQ(bitmap.canvas().deviceFont().pixelSize(), 20) << ppi;
  }
}

TEST_F(FontTest, PrinterPageConvertsWithItsOwnResolution) {
  Screen->SetPixelsPerInch(96);
  QImage page(10, 10, QImage::Format_RGB32);
  QPainter painter(&page);
  Canvas canvas(&painter, 600);
  canvas.Font()->SetSize(8);
  // 8 points at 600 dpi: 8 * 600 / 72 = 66.67, rounded to 67.
  EXPECT_EQ(canvas.deviceFont().pixelSize(), static_cast<int>(std::lround(8.0 * 600 / 72)));
  canvas.Font()->SetHeight(-16);  // 16 pixels at 96 dots per inch: a sixth of an inch
  // 16 screen pixels at 96 dpi scale to 16 * 600 / 96 = 100 pixels on the 600 dpi page.
  EXPECT_EQ(canvas.deviceFont().pixelSize(), 100);
}

TEST_F(FontTest, NamedFamiliesResolveToTheInstalledLiberationFamilies) {
  struct Case {
    const char* name;
    TFontPitch pitch;
    const char* family;
  } cases[] = {{"MS Sans Serif", fpDefault, "Liberation Sans"}, {"System", fpDefault, "Liberation Sans"},
               {"NoSuchFamily", fpDefault, "Liberation Sans"},  {"Arial", fpDefault, "Liberation Sans"},
               {"Courier New", fpDefault, "Liberation Mono"},   {"Times New Roman", fpDefault, "Liberation Serif"},
               {"NoSuchFamily", fpFixed, "Liberation Mono"},    {"ms sans serif", fpDefault, "Liberation Sans"}};
  for (const Case& c : cases) {
    TFont font;
    font.SetName(c.name);
    font.SetPitch(c.pitch);
    EXPECT_EQ(QFontInfo(qn::ui::qtFont(font, 96)).family().toStdString(), c.family) << c.name;
  }
  const std::vector<AnsiString> families = qn::ui::installedFontFamilies();
  EXPECT_NE(std::find(families.begin(), families.end(), "Liberation Mono"), families.end());
}

TEST_F(FontTest, FixedPitchColumnsKeepTheirWidths) {
  BitmapImage bitmap(10, 10);
  bitmap.canvas().Font()->SetName("Courier New");
  // With a fixed pitch, four narrow letters are exactly as wide as four wide ones.
  EXPECT_EQ(bitmap.canvas().textWidth("iiii"), bitmap.canvas().textWidth("WWWW"));
  bitmap.canvas().Font()->SetName("Arial");
  EXPECT_LT(bitmap.canvas().textWidth("iiii"), bitmap.canvas().textWidth("WWWW"));
}

TEST_F(FontTest, PitchAndCharsetArePublishedAndAssigned) {
  TFont font;
  font.SetPitch(fpFixed);
  font.SetCharset(0);
  TFont copy;
  // A default font differs from one given a pitch and charset; after Assign the two compare the
  // same.
  EXPECT_FALSE(copy.SameAs(font));
  copy.Assign(&font);
  EXPECT_EQ(copy.Pitch(), fpFixed);
  EXPECT_EQ(copy.Charset(), 0);
  EXPECT_TRUE(copy.SameAs(font));
}

TEST_F(FontTest, ControlsWidgetFollowsItsFont) {
  Screen->SetPixelsPerInch(120);
  qn::ui::testing::TTestEdit edit(nullptr);
  edit.Font()->SetSize(8);
  QLineEdit* widget = edit.lineEdit();
  // 8 points at 120 ppi is 13.33, rounded to 13; the 12 points below become exactly 20.
  EXPECT_EQ(widget->font().pixelSize(), 13);
  EXPECT_EQ(QFontInfo(widget->font()).family().toStdString(), "Liberation Sans");
  edit.Font()->SetSize(12);
  EXPECT_EQ(widget->font().pixelSize(), 20);
  edit.Font()->SetName("Courier New");
  EXPECT_EQ(QFontInfo(widget->font()).family().toStdString(), "Liberation Mono");
  edit.Font()->SetColor(clNavy);
  // The font colour becomes the widget palette's Text colour.
  EXPECT_EQ(widget->palette().color(QPalette::Text), qn::ui::qtColor(clNavy));
}

}  // namespace
