/*
 * Drives speed buttons through real mouse events on a shown test form and checks their grouped
 * down state, click and double-click reporting, glyph images, flat edges and named properties. The
 * fixture builds three buttons side by side in group 1, and each one records in clicks whether it
 * was down when its OnClick ran. Tests press, move and release through the form's window at button
 * centres, then read back Down, State or window pixels. TOwnFaceButton shows a descendant's Paint
 * taking over the face from State() while the button is held.
 */
#include <gtest/gtest.h>

#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/ButtonTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// Paints its own face while pressed and leaves the rest to the speed button, as the library's
// drop-down and spin buttons do.
class TOwnFaceButton : public TSpeedButton {
  QN_CLASS(TOwnFaceButton, TSpeedButton)
 public:
  using TSpeedButton::TSpeedButton;
  // Set on each paint in the down state to whether the mouse was captured at that moment; stays
  // false until such a paint happens.
  bool heldWithCapture = false;

 protected:
  void Paint() override {
    // Any state but bsDown is left to the base paint; a down face is a teal fill over the whole
    // client area, which the test reads as proof that this override drew it.
    if (State() != bsDown) {
      TSpeedButton::Paint();
      return;
    }
    heldWithCapture = MouseCapture();
    canvas().Brush = {clTeal, BrushStyle::solid};
    canvas().fillRect({0, 0, Width(), Height()});
  }
};

class SpeedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    // Buttons sit at x 10, 40 and 70 and are 23 wide, leaving a 7-pixel gap; all share group 1, so
    // pressing one raises the others.
    for (int i = 0; i < 3; ++i) {
      auto* button = new TSpeedButton(form);
      button->SetBounds(10 + 30 * i, 10, 23, 22);
      button->SetGroupIndex(1);
      button->SetParent(form);
      // The handler appends only Down, not which button fired, so tests that need the button's
      // index replace OnClick.
      button->OnClick = [this, button](TObject*) { clicks.push_back(button->Down()); };
      buttons.push_back(button);
    }
    form->Show();
  }
  // The buttons are created with the form as owner and are not deleted on their own.
  void TearDown() override { delete form; }

  // Centre in the parent's coordinates with integer halves: button 1 gives (40 + 23/2, 10 + 22/2)
  // = (51, 21).
  QPoint centreOf(const TSpeedButton* b) const { return {b->Left() + b->Width() / 2, b->Top() + b->Height() / 2}; }
  void click(int i) { clickAt(form->Window(), centreOf(buttons[static_cast<std::size_t>(i)])); }
  std::vector<bool> downs() const {
    std::vector<bool> result;
    for (const TSpeedButton* b : buttons) result.push_back(b->Down());
    return result;
  }

  TTestForm* form;
  std::vector<TSpeedButton*> buttons;
  std::vector<bool> clicks;  // Down as each OnClick saw it
};

TEST_F(SpeedButtonTest, AGroupKeepsOneButtonDown) {
  click(0);
  EXPECT_EQ(downs(), (std::vector<bool>{true, false, false}));
  click(2);
  EXPECT_EQ(downs(), (std::vector<bool>{false, false, true}));
  click(2);
  EXPECT_EQ(downs(), (std::vector<bool>{false, false, true})) << "without AllowAllUp the one down stays down";
  // Without AllowAllUp, letting the only down button up from code leaves it down, just as a second
  // click does.
  buttons[2]->SetDown(false);
  EXPECT_TRUE(buttons[2]->Down());
  // SetDown(true) raises the rest of the group like a click but adds nothing to clicks; only the
  // three click() calls do, hence three entries.
  buttons[1]->SetDown(true);
  EXPECT_EQ(downs(), (std::vector<bool>{false, true, false}));
  // OnClick runs after the group changed, so a handler reads the new state.
  EXPECT_EQ(clicks, (std::vector<bool>{true, true, true}));
}

TEST_F(SpeedButtonTest, AllowAllUpIsSharedByTheGroupAndLetsTheDownButtonUp) {
  // Set on one button, AllowAllUp reads back from the group's other buttons too.
  buttons[0]->SetAllowAllUp(true);
  EXPECT_TRUE(buttons[1]->AllowAllUp());
  EXPECT_TRUE(buttons[2]->AllowAllUp());
  click(1);
  // The second click lets the down button up, and its OnClick already sees false.
  click(1);
  EXPECT_EQ(downs(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
}

TEST_F(SpeedButtonTest, OtherGroupsAndButtonsWithoutAGroupAreLeftAlone) {
  // Button 2 moves to group 2, so a button going down in group 1 does not raise it.
  buttons[2]->SetGroupIndex(2);
  click(0);
  click(2);
  EXPECT_EQ(downs(), (std::vector<bool>{true, false, true}));
  // With group index 0 the button takes part in no group; the click after SetDown(true) leaves it
  // up and does not touch buttons 0 and 2.
  buttons[1]->SetGroupIndex(0);
  buttons[1]->SetDown(true);
  click(1);
  EXPECT_FALSE(buttons[1]->Down()) << "a button without a group never stays down";
  EXPECT_EQ(downs(), (std::vector<bool>{true, false, true}));
}

TEST_F(SpeedButtonTest, ASecondQuickPressIsADoubleClickOnlyForAControlThatReceivesThem) {
  struct Case {
    bool receivesDoubleClicks;
    int clicks, doubleClicks;
  };
  // With csReceivesDoubleClicks the second press of the pair is reported through OnDblClick and
  // only the first press clicks; without it both presses click.
  for (const Case& c : {Case{true, 1, 1}, Case{false, 2, 0}}) {
    SCOPED_TRACE(c.receivesDoubleClicks);
    // Group 0 means neither click leaves the button down, so each pass must end with State() back
    // at bsUp.
    TSpeedButton* b = buttons[1];
    b->SetGroupIndex(0);
    TControlStyle style = b->ControlStyle();
    // Include and Exclude start from the current style, so the first pass's setting does not carry
    // into the second.
    b->SetControlStyle(c.receivesDoubleClicks ? style.Include(csReceivesDoubleClicks)
                                              : style.Exclude(csReceivesDoubleClicks));
    int doubleClicks = 0;
    b->OnDblClick = [&doubleClicks](TObject*) { ++doubleClicks; };
    // clicks still holds the first pass's entries, so it is emptied before each double click.
    clicks.clear();
    doubleClickAt(form->Window(), centreOf(b));
    EXPECT_EQ(static_cast<int>(clicks.size()), c.clicks);
    EXPECT_EQ(doubleClicks, c.doubleClicks);
    EXPECT_EQ(b->State(), bsUp) << "the last release lets the button up";
  }
}

// Two quick presses, on one button or on two side by side (the window system reports the second
// as a double click of the window both are drawn on), are two clicks on a speed button as made.
TEST_F(SpeedButtonTest, TwoQuickPressesAreTwoClicks) {
  struct Case {
    int first, second;
    std::vector<int> clicked;
  };
  for (const Case& c : {Case{1, 1, {1, 1}}, Case{0, 2, {0, 2}}}) {
    SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
    std::vector<int> clicked;
    // Group 0 stops any button staying down, and the replaced OnClick records indexes into this
    // pass's own list.
    for (int i = 0; i < 3; ++i) {
      buttons[static_cast<std::size_t>(i)]->SetGroupIndex(0);
      buttons[static_cast<std::size_t>(i)]->OnClick = [&clicked, i](TObject*) { clicked.push_back(i); };
    }
    QWidget* w = form->Window();
    clickAt(w, centreOf(buttons[static_cast<std::size_t>(c.first)]));
    const QPoint second = centreOf(buttons[static_cast<std::size_t>(c.second)]);
    // The second press is sent as a MouseButtonDblClick event, the way the window system reports
    // it, then released at the same point.
    sendMouse(w, QEvent::MouseButtonDblClick, second, Qt::LeftButton, Qt::LeftButton);
    releaseAt(w, second);
    EXPECT_EQ(clicked, c.clicked);
  }
}

TEST_F(SpeedButtonTest, AReleaseAwayFromTheButtonIsNoClick) {
  QWidget* w = form->Window();
  pressAt(w, centreOf(buttons[0]));
  EXPECT_EQ(buttons[0]->State(), bsDown);
  // (200, 200) lies outside every button, which span y 10 to 32; leaving while held shows the
  // button up, and coming back shows it down again.
  moveHeldTo(w, QPoint(200, 200));
  EXPECT_EQ(buttons[0]->State(), bsUp);
  moveHeldTo(w, centreOf(buttons[0]));
  EXPECT_EQ(buttons[0]->State(), bsDown);
  moveHeldTo(w, QPoint(200, 200));
  // Releasing away from the button gives no OnClick and leaves the grouped button up.
  releaseAt(w, QPoint(200, 200));
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(buttons[0]->Down());
}

TEST_F(SpeedButtonTest, EachLookShowsItsOwnImageOfTheGlyph) {
  BitmapImage glyph;
  // The checks below map the four squares, in order, to the up, disabled, held and down looks.
  makeColourGlyph(glyph, {clRed, clGreen, clBlue, clYellow});
  TSpeedButton* b = buttons[0];
  b->SetGlyph(glyph);
  EXPECT_EQ(b->NumGlyphs(), 4) << "taken from a bitmap four squares wide";
  QWidget* w = form->Window();
  const QPoint centre = centreOf(b);
  EXPECT_EQ(windowPixel(w, centre.x(), centre.y()), clRed);
  pressAt(w, centre);
  EXPECT_EQ(windowPixel(w, centre.x(), centre.y()), clBlue);
  releaseAt(w, centre);
  // Released over the button, it stays down in group 1 and shows the fourth image.
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(windowPixel(w, centre.x(), centre.y()), clYellow);
  // Disabled while down, the button shows the second image.
  b->SetEnabled(false);
  EXPECT_EQ(windowPixel(w, centre.x(), centre.y()), clGreen);
}

TEST_F(SpeedButtonTest, AFlatButtonShowsItsEdgeOnlyUnderTheMouse) {
  TSpeedButton* b = buttons[0];
  b->SetFlat(true);
  b->SetColor(clWhite);
  QWidget* w = form->Window();
  // The edge is checked in the button's rightmost column, 5 pixels below its top: x = 10 + 23 - 1
  // = 32.
  const int right = b->Left() + b->Width() - 1;
  EXPECT_EQ(windowPixel(w, right, b->Top() + 5), clWhite);
  // A move with no mouse button held is enough to set MouseInside and draw the flat button's edge.
  sendMouse(w, QEvent::MouseMove, centreOf(b), Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(b->MouseInside());
  EXPECT_NE(windowPixel(w, right, b->Top() + 5), clWhite);
  b->SetFlat(false);
  sendMouse(w, QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::NoButton);
  EXPECT_NE(windowPixel(w, right, b->Top() + 5), clWhite) << "a raised button always shows its edge";
}

TEST_F(SpeedButtonTest, OnAPanelItDrawsIntoThePanelsFace) {
  auto* bar = new TPanel(form);
  bar->SetBounds(0, 100, 200, 30);
  bar->SetParent(form);
  TSpeedButton* b = buttons[0];
  // Once reparented to the panel, its bounds are in panel coordinates, so centreOf gives (15, 15)
  // and the panel's window receives events and is read for pixels.
  b->SetParent(bar);
  b->SetBounds(4, 4, 23, 22);
  BitmapImage glyph;
  // Only three images: up, disabled and held, so the down look falls back to the first.
  makeColourGlyph(glyph, {clRed, clGreen, clBlue});
  b->SetGlyph(glyph);
  QWidget* w = bar->Window();
  const QPoint centre = centreOf(b);
  EXPECT_EQ(windowPixel(w, centre.x(), centre.y()), clRed);
  clickAt(w, centre);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(windowPixel(w, centre.x(), centre.y()), clRed) << "without a fourth image the held-down look shows the first";
  // Pressing the down button and releasing away from it is no click, so it stays down.
  pressAt(w, centre);
  releaseAt(w, QPoint(150, 20));
  EXPECT_TRUE(b->Down());
  b->SetEnabled(false);
  EXPECT_EQ(windowPixel(w, centre.x(), centre.y()), clGreen);
}

TEST_F(SpeedButtonTest, ADescendantPaintsItsOwnFaceFromTheState) {
  auto* own = new TOwnFaceButton(form);
  own->SetBounds(10, 50, 23, 22);
  own->SetParent(form);
  QWidget* w = form->Window();
  const QPoint centre = centreOf(own);
  EXPECT_NE(windowPixel(w, centre.x(), centre.y()), clTeal);
  // While held, the override paints teal and records that capture is already set during that
  // paint.
  pressAt(w, centre);
  EXPECT_EQ(windowPixel(w, centre.x(), centre.y()), clTeal);
  EXPECT_TRUE(own->heldWithCapture);
  // After the release, State is no longer bsDown and the base paint replaces the teal.
  releaseAt(w, centre);
  EXPECT_NE(windowPixel(w, centre.x(), centre.y()), clTeal);
}

TEST_F(SpeedButtonTest, PropertiesArePublishedByName) {
  // These writes go through the named-property path, yet AllowAllUp still spreads to the group and
  // Down still raises the rest.
  ASSERT_TRUE(WriteBooleanProperty(buttons[0], "AllowAllUp", true));
  ASSERT_TRUE(WriteBooleanProperty(buttons[1], "Down", true));
  EXPECT_EQ(ReadIntegerProperty(buttons[1], "GroupIndex"), 1);
  EXPECT_TRUE(buttons[2]->AllowAllUp());
  EXPECT_EQ(downs(), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace qn::ui::testing
