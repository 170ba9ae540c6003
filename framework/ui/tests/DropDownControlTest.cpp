// A framework control as the content of a drop-down: a list box under an edit that keeps the
// focus, its window made again inside the drop-down, hiding it closes the drop-down, and an
// opening at a horizontal place of its own.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "framework/ui/controls/ListBox.h"
#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/tests/DropDownTestSupport.h"

namespace qn::ui::testing {
namespace {

// The fixture shows the form and puts the focus on the owner edit before the list box exists. It
// then fills the list box with twenty items and makes it the drop-down's content. Its click
// handler logs the picked index in the same log as the owner's keys, so a test can check the order
// of both.
class DropDownControlTest : public DropDownTestBase {
 protected:
  void SetUp() override {
    DropDownTestBase::SetUp();
    // The tests check that the focus stays on the owner, so it has to be there before the
    // drop-down is made.
    ASSERT_TRUE(showWithTheFocusOnTheOwner());
    list = new ListBox(form);
    for (int i = 0; i < 20; ++i) list->Items()->Add("choice " + std::to_string(i));
    list->OnClick = [this](TObject*) { log.push_back("click " + std::to_string(list->ItemIndex())); };
    makeDropDown(list);
    // Showing and making the drop-down may log events, and settle clears them so each test's log
    // starts empty.
    settle();
  }
  // The list box's window is an item view, and mouse and wheel events have to go to its viewport
  // rather than to the view.
  QWidget* viewport() { return qobject_cast<QAbstractItemView*>(list->Window())->viewport(); }

  ListBox* list = nullptr;
};

TEST_F(DropDownControlTest, AClickPicksAnItemAndTheEditKeepsTheFocusAndTheKeys) {
  dropDown->open(150, 120);
  QTest::qWait(20);
  ASSERT_TRUE(list->hasWindow());
  EXPECT_TRUE(dropDown->window()->isAncestorOf(list->Window()));
  // The geometry is relative to the drop-down window, so filling it means position 0,0 at the size
  // passed to open.
  EXPECT_EQ(list->Window()->geometry(), QRect(0, 0, 150, 120)) << "fills the drop-down";
  const int row = list->ItemHeight();
  // This clicks the middle of the third row. With a row height h, y is 2h + h/2, so ItemIndex must
  // become 2.
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(10, row * 2 + row / 2));
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_TRUE(owner->Focused());
  EXPECT_EQ(QApplication::focusWidget(), owner->lineEdit());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
  EXPECT_EQ(log, (Log{"click 2", "key b"})) << "no cancel mode, the key to the edit";
}

TEST_F(DropDownControlTest, AListWindowMadeAgainStaysInTheDropDown) {
  dropDown->open(150, 120);
  QTest::qWait(20);
  QPointer<QWidget> first = list->Window();
  // QPointer turns null once the old window is destroyed, which shows that the window really was
  // replaced.
  list->recreateWindow();
  EXPECT_TRUE(first.isNull());
  ASSERT_TRUE(list->hasWindow());
  EXPECT_TRUE(dropDown->window()->isAncestorOf(list->Window()));
  EXPECT_TRUE(list->Window()->isVisible());
  // The remade window must still refuse the focus; otherwise clicking it would take the focus from
  // the owner.
  EXPECT_EQ(list->Window()->focusPolicy(), Qt::NoFocus);
}

TEST_F(DropDownControlTest, HidingTheControlClosesTheDropDownAndFreeingItLeavesNoWindow) {
  dropDown->open(150, 120);
  QTest::qWait(20);
  list->SetVisible(false);
  EXPECT_FALSE(dropDown->isOpen());
  EXPECT_FALSE(dropDown->window()->isVisible());
  dropDown->open(150, 120);
  EXPECT_TRUE(list->Visible()) << "shown again on opening";
  QPointer<QWidget> window = list->Window();
  delete list;
  EXPECT_TRUE(window.isNull());
  // The drop-down is destroyed here, after its content was deleted, while the form still exists.
  dropDown.reset();
}

TEST_F(DropDownControlTest, ARightAlignedOpeningNearTheScreensRightEdgeStaysOnScreen) {
  const TPoint corner = owner->ClientToScreen({0, 0});
  ScreenFacts facts;
  facts.workArea = Rect(0, 0, corner.X + 130, 2000);
  setScreenFacts(facts);
  const int right = corner.X + owner->Width();
  // The owner is 120 wide, so right is corner.X + 120 and the asked left is corner.X - 81. The
  // 200-wide box then ends at corner.X + 119, inside the work area's right edge at corner.X + 130,
  // so it stays where asked.
  dropDown->open(200, 100, right - 200 - 1);
  EXPECT_EQ(dropDown->placedAt().Left, right - 201) << "at the place asked for";
  dropDown->close();
  // A 300-wide box asked at corner.X + 100 would end at corner.X + 400, past the edge at corner.X
  // + 130. It is moved left until its right edge meets that edge, which puts its left at corner.X
  // - 170.
  dropDown->open(300, 100, corner.X + 100);
  EXPECT_EQ(dropDown->placedAt().Right, corner.X + 130) << "kept on the work area";
  EXPECT_EQ(dropDown->placedAt().Left, corner.X + 130 - 300);
}

TEST_F(DropDownControlTest, TheWheelOverTheListScrollsTheList) {
  dropDown->open(150, 60);
  QTest::qWait(20);
  const QPoint inside(20, 20);
  // This is one notch downwards: an angle delta of -120 on the vertical axis.
  QWheelEvent wheel(inside, viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport(), &wheel);
  EXPECT_GT(list->TopIndex(), 0);
  // A count of zero on the owner shows the wheel went to the list and not to the focused control.
  EXPECT_EQ(owner->wheelSteps, 0);
}

}  // namespace
}  // namespace qn::ui::testing
