/*
 * Checks ScrollArea, whose bars take their range from the caller rather than from the children. A
 * bar shows only when its range exceeds the room, which then shrinks the client rectangle, and its
 * position is clamped to range minus room and moves the children. ScrollInView scrolls just far
 * enough to show a child with the bar's margin beside it. GroupFrame is checked for how far it
 * insets client-aligned children, with and without a caption.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include "framework/ui/controls/GroupFrame.h"
#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/controls/ScrollArea.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

class ScrollAreaTest : public ::testing::Test {
 protected:
  // A borderless 200 by 100 area holds eight 80 by 20 edits; edit i spans 6 + 30i to 26 + 30i from
  // the content's top, and the vertical bar has a margin of 6 and a step of 30.
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    area = new ScrollArea(form);
    area->SetBorderStyle(bsNone);
    area->SetBounds(0, 0, 200, 100);
    area->SetParent(form);
    for (int i = 0; i < 8; ++i) {
      auto* edit = new TTestEdit(form, area);
      edit->SetBounds(10, 6 + 30 * i, 80, 20);
      edits.push_back(edit);
    }
    vert = area->VertScrollBar();
    vert->SetMargin(6);
    vert->SetIncrement(30);
  }
  // Only the form is deleted here; the area and edits are given the form as owner when made.
  void TearDown() override { delete form; }
  // Finds the Qt scroll bar of the given orientation that is visible among the area window's
  // children, or nullptr when none shows.
  QScrollBar* shownBar(Qt::Orientation orientation) {
    for (QScrollBar* bar : area->Window()->findChildren<QScrollBar*>())
      if (bar->orientation() == orientation && bar->isVisible()) return bar;
    return nullptr;
  }

  TTestForm* form;
  ScrollArea* area;
  ScrollAreaBar* vert;
  std::vector<TTestEdit*> edits;
};

TEST_F(ScrollAreaTest, ABarShowsOnlyWhenItsRangeIsLongerThanTheRoom) {
  const ScreenFacts facts = qn::ui::screenFacts();
  form->Show();
  EXPECT_FALSE(vert->IsScrollBarVisible()) << "the range is given, never measured from the children";
  EXPECT_EQ(shownBar(Qt::Vertical), nullptr);
  EXPECT_EQ(area->ClientRect(), Rect(0, 0, 200, 100));
  // A range of 246 exceeds the 100 pixels of room, so the bar shows and takes its width from the
  // client rectangle.
  vert->SetRange(6 + 30 * 8);
  EXPECT_TRUE(vert->IsScrollBarVisible());
  EXPECT_EQ(area->ClientRect(), Rect(0, 0, 200 - facts.verticalScrollBarWidth, 100));
  QScrollBar* bar = shownBar(Qt::Vertical);
  ASSERT_NE(bar, nullptr);
  // The Qt maximum is range minus room: 246 - 100 = 146.
  EXPECT_EQ(bar->maximum(), 6 + 30 * 8 - 100);
  EXPECT_EQ(bar->singleStep(), 30);
  EXPECT_EQ(bar->geometry(), QRect(200 - facts.verticalScrollBarWidth, 0, facts.verticalScrollBarWidth, 100));
  vert->SetVisible(false);
  EXPECT_EQ(shownBar(Qt::Vertical), nullptr);
  EXPECT_EQ(area->ClientRect(), Rect(0, 0, 200, 100));
  // A horizontal range of 500 exceeds the 200 of width, so its bar takes its height from the room.
  area->HorzScrollBar()->SetRange(500);
  EXPECT_EQ(area->ClientRect(), Rect(0, 0, 200, 100 - facts.horizontalScrollBarHeight));
}

TEST_F(ScrollAreaTest, ThePositionMovesTheChildrenAndStaysInsideTheRange) {
  vert->SetRange(250);
  vert->SetPosition(60);
  EXPECT_EQ(edits[0]->Top(), 6 - 60);
  EXPECT_EQ(edits[3]->Top(), 96 - 60);
  // The position is clamped to range minus room, 250 - 100 = 150, and the first edit moves up by
  // 150 from 6.
  vert->SetPosition(1000);
  EXPECT_EQ(vert->Position(), 250 - 100);
  EXPECT_EQ(edits[0]->Top(), 6 - 150);
  vert->SetPosition(-5);
  EXPECT_EQ(vert->Position(), 0);
  EXPECT_EQ(edits[0]->Top(), 6);
  EXPECT_EQ(edits[0]->Left(), 10) << "a vertical scroll leaves the columns";
  vert->SetPosition(150);
  // With range 160 the largest position is 160 - 100 = 60, so 150 comes down to 60.
  vert->SetRange(160);
  EXPECT_EQ(vert->Position(), 60) << "a shorter range takes the position back";
  EXPECT_EQ(edits[0]->Top(), 6 - 60);
}

TEST_F(ScrollAreaTest, MovingTheBarScrollsLikeThePosition) {
  vert->SetRange(250);
  form->Show();
  QScrollBar* bar = shownBar(Qt::Vertical);
  ASSERT_NE(bar, nullptr);
  // One step down moves the position by the increment of 30, and the edit's Qt widget moves with
  // it.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(vert->Position(), 30);
  EXPECT_EQ(edits[1]->Top(), 36 - 30);
  EXPECT_EQ(edits[1]->Window()->geometry().top(), 36 - 30);
}

TEST_F(ScrollAreaTest, ScrollingAChildIntoViewKeepsTheMarginBesideIt) {
  vert->SetRange(250);
  // Scrolling down puts the edit's bottom plus the margin at the bottom of the room: 176 + 6 - 100
  // = 82.
  area->ScrollInView(edits[5]);  // 156..176 in the content
  EXPECT_EQ(vert->Position(), 176 + 6 - 100);
  EXPECT_EQ(edits[5]->Top() + edits[5]->Height() + 6, 100);
  area->ScrollInView(edits[4]);
  EXPECT_EQ(vert->Position(), 176 + 6 - 100) << "already in view: nothing moves";
  // Scrolling up puts the margin above the edit's top: 36 - 6 = 30, which leaves the edit at 6.
  area->ScrollInView(edits[1]);  // 36..56
  EXPECT_EQ(vert->Position(), 36 - 6);
  EXPECT_EQ(edits[1]->Top(), 6);
  area->ScrollInView(edits[0]);
  // The first edit's top is 6, and 6 - 6 = 0.
  EXPECT_EQ(vert->Position(), 0);
}

TEST_F(ScrollAreaTest, ABorderTakesItsWidthFromTheRoom) {
  area->SetBorderStyle(bsSingle);
  // A single border takes 2 pixels from each side of the 200 by 100 area.
  EXPECT_EQ(area->ClientRect(), Rect(2, 2, 198, 98));
}

// A client-aligned child sits 2 pixels inside the frame's sides and bottom and, with a caption,
// more than 8 pixels below the top.
TEST(GroupFrameTest, AlignedChildrenStayInsideTheFrameBelowTheCaption) {
  qtApplication();
  TTestForm form;
  auto* frame = new GroupFrame(&form);
  frame->SetParent(&form);
  frame->SetBounds(0, 0, 150, 90);
  frame->SetCaption("Field &Value");
  auto* inside = new TTestPanel(&form, frame);
  inside->SetAlign(alClient);
  form.Show();
  EXPECT_EQ(inside->Left(), 2);
  EXPECT_GT(inside->Top(), 8);
  EXPECT_EQ(inside->Left() + inside->Width(), 148);
  EXPECT_EQ(inside->Top() + inside->Height(), 88);
  // The caption is stored as written, with its ampersand.
  EXPECT_EQ(ReadStringProperty(frame, "Caption"), "Field &Value");
}

TEST(GroupFrameTest, AFrameWithoutACaptionGivesItsChildrenTheRoomFromItsTopLine) {
  qtApplication();
  TTestForm form;
  auto* frame = new GroupFrame(&form);
  frame->SetParent(&form);
  frame->SetBounds(0, 0, 80, 46);
  auto* inside = new TTestPanel(&form, frame);
  inside->SetAlign(alClient);
  form.Show();
  // Without a caption the child is inset 2 pixels from the top as well as from the other sides.
  EXPECT_EQ(inside->BoundsRect(), Rect(2, 2, 78, 44));
}

}  // namespace
}  // namespace qn::ui::testing
