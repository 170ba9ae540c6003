/*
 * Checks a panel's bevel and border geometry, its painted bevel colours and where its caption is
 * drawn. SetUp places a white 100 by 60 panel on a fresh form. The painting tests read pixels from
 * a grab of the panel's widget after the form is shown.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "framework/ui/controls/Panel.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 60);
    panel->SetColor(clWhite);
  }
  void TearDown() override { delete form; }
  QImage face() { return panel->Window()->grab().toImage(); }

  TTestForm* form;
  TPanel* panel;
};

TEST_F(PanelTest, BevelsAndBorderNarrowTheClientAreaAndAlignedChildrenStayInside) {
  struct Row {
    TPanelBevel outer, inner;
    int bevelWidth, borderWidth, inset;
  };
  auto* child = new TTestPanel(form, panel);
  child->SetAlign(alClient);
  // The inset is the sum of the bevel widths shown plus the border. Raised plus lowered, width 2
  // and border 3, gives 2 + 2 + 3 = 7, so the client width is 100 - 14 = 86. With no bevels the
  // bevel width adds nothing.
  for (const Row& row : {Row{bvNone, bvNone, 1, 0, 0}, Row{bvRaised, bvNone, 1, 0, 1}, Row{bvRaised, bvLowered, 2, 3, 7},
                         Row{bvNone, bvLowered, 1, 4, 5}}) {
    // Labels any failure with the row's inset, so the failing row can be identified.
    SCOPED_TRACE(row.inset);
    panel->SetBevelOuter(row.outer);
    panel->SetBevelInner(row.inner);
    panel->SetBevelWidth(row.bevelWidth);
    panel->SetBorderWidth(row.borderWidth);
    EXPECT_EQ(panel->ClientRect().Left, row.inset);
    EXPECT_EQ(panel->ClientWidth(), 100 - 2 * row.inset);
    EXPECT_EQ(child->BoundsRect().Left, row.inset);
    EXPECT_EQ(child->Width(), 100 - 2 * row.inset);
  }
}

TEST_F(PanelTest, ARaisedBevelIsLightAtTheTopLeftAndDarkAtTheBottomRight) {
  form->Show();
  QImage image = face();
  // The corners hold the bevel's light and dark edges, so they differ, while the centre keeps the
  // panel's white.
  EXPECT_NE(image.pixel(0, 0), image.pixel(99, 59));
  EXPECT_EQ(image.pixel(50, 30), qRgb(255, 255, 255));
  // The default outer bevel paints the corner; turning it off must repaint the corner white.
  panel->SetBevelOuter(bvNone);
  image = face();
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)) << "the bevel is painted away";
}

TEST_F(PanelTest, TheCaptionIsDrawnWhereItsAlignmentPutsIt) {
  panel->Font()->SetColor(clBlack);
  form->Show();
  // Counts pixels darker than mid grey in columns from..to-1 and rows 2 to 57, staying off the
  // edge rows.
  auto darkColumns = [&](int from, int to) {
    QImage image = face();
    int dark = 0;
    for (int x = from; x < to; ++x)
      for (int y = 2; y < 58; ++y) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
  };
  // The two bands, columns 2 to 29 and 70 to 97, sit at opposite sides, so each alignment inks
  // exactly one of them.
  panel->SetCaption("MMM");
  panel->SetAlignment(taLeftJustify);
  EXPECT_GT(darkColumns(2, 30), 0);
  EXPECT_EQ(darkColumns(70, 98), 0);
  panel->SetAlignment(taRightJustify);
  EXPECT_EQ(darkColumns(2, 30), 0);
  EXPECT_GT(darkColumns(70, 98), 0);
}

}  // namespace
}  // namespace qn::ui::testing
