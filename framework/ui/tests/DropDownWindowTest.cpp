/*
 * Tests a drop-down window over a plain Qt list widget, placed under or above its owner edit and
 * kept on the work area. Opening and closing it must leave activation and focus with the form, and
 * it reports presses outside it and cancel modes to its owner. The fixture adds a second edit
 * where the focus and presses can go, logs the owner's exit, and clears the log after showing.
 * Tests that check the shown window wait briefly after open so the window has appeared before they
 * act.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/tests/DropDownTestSupport.h"

namespace qn::ui::testing {
namespace {

class DropDownWindowTest : public DropDownTestBase {
 protected:
  void SetUp() override {
    DropDownTestBase::SetUp();
    other = new TTestEdit(form, form, "Other");
    other->SetBounds(20, 80, 120, 22);
    // The owner's exit is logged so a test can check that it comes before the cancel mode.
    owner->OnExit = [this](TObject*) { log.push_back("exit Owner"); };
    ASSERT_TRUE(showWithTheFocusOnTheOwner());
    list = new QListWidget;
    for (int i = 0; i < 100; ++i) list->addItem(QString("choice %1").arg(i));
    makeDropDown(list);
    dropDown->OnPressOutside = [this](TPoint) { log.push_back("press outside"); };
    settle();
  }

  TTestEdit* other = nullptr;
  QListWidget* list = nullptr;
};

TEST_F(DropDownWindowTest, OpensUnderItsControlWithoutTakingActivationOrFocus) {
  dropDown->open(150, 120);
  QTest::qWait(20);
  ASSERT_TRUE(dropDown->isOpen());
  const TPoint corner = owner->ClientToScreen({0, 0});
  EXPECT_FALSE(dropDown->openedAbove());
  // The owner's height is 22, so a 150 by 120 box opened below spans corner.Y + 22 to corner.Y +
  // 142, aligned on the owner's left.
  EXPECT_EQ(dropDown->placedAt(), Rect(corner.X, corner.Y + 22, corner.X + 150, corner.Y + 22 + 120));
  EXPECT_EQ(dropDown->window()->geometry(), QRect(corner.X, corner.Y + 22, 150, 120));
  EXPECT_EQ(QApplication::activeWindow(), form->Window());
  EXPECT_EQ(QApplication::focusWidget(), owner->lineEdit());
  // The list never takes the focus, so keys typed while the drop-down is open still reach the
  // owner's line edit.
  EXPECT_EQ(list->focusPolicy(), Qt::NoFocus);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
  dropDown->close();
  QTest::qWait(20);
  EXPECT_FALSE(dropDown->isOpen());
  EXPECT_EQ(QApplication::activeWindow(), form->Window());
  EXPECT_EQ(log, Log{"key a"}) << "no exit, deactivation or cancel mode on showing and hiding";
}

TEST_F(DropDownWindowTest, NearTheBottomOfTheWorkAreaItOpensAboveAndStaysOnTheScreen) {
  const TPoint corner = owner->ClientToScreen({0, 0});
  ScreenFacts facts;
  // The work area ends only 60 below the owner's bottom, which is too short for 120, so the box
  // must open above. Its right edge is at corner.X + 100, so a 150-wide box is moved left to
  // corner.X - 50.
  facts.workArea = Rect(0, 0, corner.X + 100, corner.Y + 22 + 60);
  setScreenFacts(facts);
  dropDown->open(150, 120);
  EXPECT_TRUE(dropDown->openedAbove());
  EXPECT_EQ(dropDown->placedAt(), Rect(corner.X + 100 - 150, corner.Y - 120, corner.X + 100, corner.Y));
  EXPECT_EQ(dropDown->window()->geometry(), QRect(corner.X - 50, corner.Y - 120, 150, 120));
}

TEST_F(DropDownWindowTest, APressOutsideTellsItsControlAndOneInsideOrOnTheControlDoesNot) {
  dropDown->open(150, 120);
  QTest::qWait(20);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(owner->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  // gtest evaluates the streamed log.front() only when the check fails, that is, only when the log
  // is not empty.
  EXPECT_TRUE(log.empty()) << log.front();
  // Only a press is sent, and the check that follows requires exactly one report for it.
  QTest::mousePress(other->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(log.front(), "press outside");
  EXPECT_EQ(std::count(log.begin(), log.end(), "press outside"), 1);
}

TEST_F(DropDownWindowTest, MovingTheFocusAwaySendsTheCancelModeOnce) {
  dropDown->open(150, 120);
  QTest::qWait(20);
  // The focus leaves, comes back and leaves again, yet only the first loss may send the cancel
  // mode.
  other->SetFocus();
  owner->SetFocus();
  other->SetFocus();
  EXPECT_EQ(std::count(log.begin(), log.end(), "cancel mode"), 1);
  // The owner's exit is logged before the cancel mode.
  EXPECT_EQ(log.front(), "exit Owner");
}

TEST_F(DropDownWindowTest, ARearmedDropDownSendsTheCancelModeAtTheNextLossAgain) {
  dropDown->OnCancelMode = [this] {
    log.push_back("cancel mode");
    // The handler rearms only on the first cancel mode. Of the three focus losses, the first and
    // second send one each, and the third sends none.
    if (std::count(log.begin(), log.end(), "cancel mode") == 1) dropDown->rearmCancelMode();
  };
  dropDown->open(150, 120);
  QTest::qWait(20);
  for (int i = 0; i < 3; ++i) {
    other->SetFocus();
    owner->SetFocus();
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "cancel mode"), 2);
}

TEST_F(DropDownWindowTest, AnotherWindowBecomingActiveSendsTheCancelModeOnce) {
  dropDown->open(150, 120);
  QTest::qWait(20);
  // A second active form takes activation away from the form that owns the open drop-down.
  TLoggedForm second(log, "G");
  second.SetBounds(600, 100, 200, 150);
  ASSERT_TRUE(showActive(second));
  EXPECT_EQ(std::count(log.begin(), log.end(), "cancel mode"), 1);
}

TEST_F(DropDownWindowTest, OnlyOneDropDownIsOpenAtATime) {
  DropDownWindow second(other, new QListWidget);
  dropDown->open(150, 120);
  // Opening the second drop-down has to close the first one and hide its window.
  second.open(100, 100);
  EXPECT_FALSE(dropDown->isOpen());
  EXPECT_TRUE(second.isOpen());
  EXPECT_FALSE(dropDown->window()->isVisible());
}

TEST_F(DropDownWindowTest, TheWheelOverItScrollsItAndNotTheFocusedControl) {
  dropDown->open(150, 120);
  QTest::qWait(20);
  QWidget* viewport = list->viewport();
  const QPoint inside(20, 20);
  QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  // One downward notch over the viewport must move the list's scroll bar off zero.
  EXPECT_GT(list->verticalScrollBar()->value(), 0);
  EXPECT_EQ(owner->wheelSteps, 0);
}

}  // namespace
}  // namespace qn::ui::testing
