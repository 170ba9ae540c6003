/*
 * Checks controls against the Qt widgets behind them. Controls made with an owner and a parent
 * keep their text, bounds and state without a window, and hand them to the QLineEdit when the
 * form's window is made or when a hidden control is first shown. Further tests cover properties
 * read by name, lookup, tab order, inherited font and color, dots-per-inch scaling, coordinate
 * mapping, alignment, constraints, and where late windows land in the stacking order. The
 * fixture's SetUp makes sure the Qt application exists before each test.
 */
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "framework/base/Exception.h"
#include "framework/base/PublishedProperties.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/WidgetApplication.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override { qtApplication(); }
};

TEST_F(ControlTest, ControlsAreMadeSetAndFreedWithoutAnyWindow) {
  auto* form = new TTestForm;
  auto* panel = new TTestPanel(form, form, "Panel1");
  auto* edit = new TTestEdit(form, panel, "Edit1");
  edit->SetText("Smith");
  edit->SetBounds(5, 6, 70, 21);
  edit->SetEnabled(false);
  EXPECT_FALSE(form->hasWindow());
  EXPECT_FALSE(edit->hasWindow());
  EXPECT_EQ(edit->Text(), "Smith");
  EXPECT_EQ(panel->ControlCount(), 1);
  // Only the form is deleted here; the panel and edit were made with it as their first argument,
  // and the test expects them to go with it.
  delete form;
}

TEST_F(ControlTest, TheWindowTakesWhatTheControlKept) {
  TTestForm form;
  auto* panel = new TTestPanel(&form, &form, "Panel1");
  auto* edit = new TTestEdit(&form, panel, "Edit1");
  edit->SetText("Jones");
  edit->SetBounds(5, 6, 70, 21);
  edit->SetEnabled(false);
  // The window is made only after every setting, so the checks below show values carried over from
  // what the control kept, not values set on the widget directly.
  form.createWindow();
  ASSERT_TRUE(edit->hasWindow());
  QLineEdit* line = edit->lineEdit();
  EXPECT_EQ(line->text(), "Jones");
  EXPECT_EQ(line->geometry(), QRect(5, 6, 70, 21));
  EXPECT_FALSE(line->isEnabled());
  EXPECT_EQ(line->objectName(), "Edit1");
  EXPECT_EQ(line->parentWidget(), panel->Window());
  EXPECT_TRUE(line->hasMouseTracking());
  EXPECT_EQ(line->contextMenuPolicy(), Qt::PreventContextMenu);
  EXPECT_FALSE(line->acceptDrops());
}

TEST_F(ControlTest, PropertiesAreReadAndWrittenByName) {
  TTestForm form;
  TTestEdit edit(&form, &form, "Edit1");
  EXPECT_TRUE(WriteIntegerProperty(&edit, "Left", 12));
  EXPECT_TRUE(WriteIntegerProperty(&edit, "TabOrder", 0));
  EXPECT_TRUE(WriteStringProperty(&edit, "Hint", "Client code"));
  EXPECT_TRUE(WriteEnumerationProperty(&edit, "Align", alTop));
  // Aligning to the top overrides the Left of 12 written above, giving 0, and stretches Width to
  // the form's client width of 400, the same width the aligned panel gets in the anchoring test.
  EXPECT_EQ(ReadIntegerProperty(&edit, "Left"), 0) << "aligned to the top";
  EXPECT_EQ(ReadIntegerProperty(&edit, "Width"), 400);
  EXPECT_TRUE(WriteBooleanProperty(&edit, "Visible", false));
  EXPECT_EQ(ReadBooleanProperty(&edit, "Visible"), false);
  EXPECT_EQ(ReadStringProperty(&edit, "Hint"), "Client code");
  EXPECT_EQ(ReadObjectProperty(&edit, "Font"), edit.Font());
  EXPECT_TRUE(ReadEventProperty<TNotifyEvent>(&edit, "OnEnter").has_value());
  // A property the edit does not have reads as an empty optional.
  EXPECT_FALSE(ReadObjectProperty(&edit, "DataSource").has_value()) << "absent, without an exception";
}

TEST_F(ControlTest, ChildrenAreFoundByNameAndByClass) {
  TTestForm form;
  auto* panel = new TTestPanel(&form, &form, "Panel1");
  auto* edit = new TTestEdit(&form, panel, "CodeEdit");
  auto* combo = new TTestCombo(&form, panel);
  // Name lookup ignores case, so "codeedit" finds the control named "CodeEdit", even though it
  // sits inside the panel.
  EXPECT_EQ(form.FindChildControl("codeedit"), edit);
  EXPECT_EQ(form.FindChildControlOfClass("TTestCombo"), combo);
  // The panel matches "TWinControl" only through its class ancestry, and it is returned ahead of
  // the edit and combo nested inside it.
  EXPECT_EQ(form.FindChildControlOfClass("TWinControl"), panel) << "through the ancestry";
  EXPECT_EQ(form.FindChildControl("Missing"), nullptr);
}

TEST_F(ControlTest, ChildListsKeepCreationOrderAndTabOrder) {
  TTestForm form;
  auto* first = new TTestEdit(&form, &form, "First");
  auto* second = new TTestEdit(&form, &form, "Second");
  auto* third = new TTestEdit(&form, &form, "Third");
  // Moving the third edit to tab position 0 pushes the others down: first becomes 1 and second 2.
  // Controls() keeps creation order regardless.
  third->SetTabOrder(0);
  EXPECT_EQ(form.Controls(0), first);
  EXPECT_EQ(form.Controls(2), third);
  EXPECT_EQ(form.TabOrderList(), (std::vector<TWinControl*>{third, first, second}));
  EXPECT_EQ(first->TabOrder(), 1);
  // Only indexes 0 to 2 exist; index 3 throws rather than returning null.
  EXPECT_THROW(form.Controls(3), EListError);
}

TEST_F(ControlTest, AControlCannotContainItself) {
  TTestForm form;
  auto* panel = new TTestPanel(&form, &form);
  auto* inner = new TTestPanel(&form, panel);
  // Making the panel a child of its own child is refused, and the panel's parent stays the form.
  EXPECT_THROW(panel->SetParent(inner), EInvalidOperation);
  EXPECT_EQ(panel->Parent(), &form);
}

TEST_F(ControlTest, ParentFontAndColorAreFollowedUntilTheChildSetsItsOwn) {
  TTestForm form;
  auto* follower = new TTestEdit(&form, &form, "Follower");
  auto* own = new TTestEdit(&form, &form, "Own");
  // Setting its own font name stops this edit from following the form's font, so the size 12 and
  // bold set later reach only the follower, and this edit keeps size 8.
  own->Font()->SetName("Courier New");
  own->SetParentColor(true);
  follower->SetParentColor(true);
  EXPECT_FALSE(own->ParentFont());
  form.Font()->SetSize(12);
  form.Font()->SetStyle({fsBold});
  form.SetColor(clWindow);
  EXPECT_EQ(follower->Font()->Size(), 12);
  EXPECT_TRUE(follower->Font()->Style().Contains(fsBold));
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_EQ(own->Font()->Size(), 8);
  EXPECT_EQ(own->Font()->Name(), "Courier New");
  EXPECT_EQ(follower->Color(), clWindow);
  // Setting its own color likewise ends ParentColor for this edit, so clBtnFace then reaches only
  // the follower.
  own->SetColor(clRed);
  form.SetColor(clBtnFace);
  EXPECT_EQ(own->Color(), clRed);
  EXPECT_EQ(follower->Color(), clBtnFace);
}

TEST_F(ControlTest, FontSizeAndHeightFollowTheDotsPerInch) {
  EXPECT_EQ(Screen->PixelsPerInch(), 96) << "offscreen";
  Screen->SetPixelsPerInch(120);
  EXPECT_EQ(Screen->PixelsPerInch(), 120);
  TFont font;
  font.SetSize(8);
  // Size 8 at 120 dpi gives 8 * 120 / 72 = 13.3, stored as -13. Going back, height -20 gives 20 *
  // 72 / 120 = 12.
  EXPECT_EQ(font.Height(), -13);
  font.SetHeight(-20);
  EXPECT_EQ(font.Size(), 12);
  // Screen is global, so the dots per inch go back to 96 for later tests. At 96, size 8 gives 8 *
  // 96 / 72 = 10.7, stored as -11.
  Screen->SetPixelsPerInch(96);
  TFont at96;
  at96.SetSize(8);
  EXPECT_EQ(at96.Height(), -11);
}

TEST_F(ControlTest, ClientToScreenAndBackGivesThePoint) {
  TTestForm form;
  auto* panel = new TTestPanel(&form, &form);
  panel->SetBounds(10, 20, 150, 80);
  auto* edit = new TTestEdit(&form, panel, "Edit1");
  edit->SetBounds(7, 9, 60, 20);
  auto* graphic = new TTestGraphic(&form, panel);
  // The same mappings run before and after the form has a window, so windowless and windowed
  // controls must map points alike.
  for (bool withWindow : {false, true}) {
    if (withWindow) {
      form.Show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
    }
    const TPoint screen = edit->ClientToScreen({3, 4});
    EXPECT_EQ(edit->ScreenToClient(screen), (TPoint{3, 4}));
    // The edit sits at (7, 9) inside the panel, so its point (3, 4) is (10, 13) in panel
    // coordinates.
    EXPECT_EQ(panel->ScreenToClient(screen), (TPoint{10, 13}));
    // The point (151, 152) lies outside the panel's 150 by 80 area, so mapping must not be clipped
    // to the parent.
    EXPECT_EQ(graphic->ScreenToClient(panel->ClientToScreen({151, 152})), (TPoint{1, 2}));
  }
}

TEST_F(ControlTest, AlignedAndAnchoredChildrenFollowTheirContainer) {
  TTestForm form;
  auto* top = new TTestPanel(&form, &form);
  top->SetHeight(30);
  top->SetAlign(alTop);
  auto* rest = new TTestPanel(&form, &form);
  rest->SetAlign(alClient);
  auto* button = new TTestEdit(&form, rest);
  button->SetBounds(300, 200, 80, 20);
  button->SetAnchors({akRight, akBottom});
  // With no bounds set on the form, the client area is 400 by 300: the top panel takes 30 rows and
  // the client-aligned panel takes the rest.
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 400, 30));
  EXPECT_EQ(rest->BoundsRect(), Rect(0, 30, 400, 300));
  form.SetBounds(100, 100, 500, 350);
  EXPECT_EQ(rest->BoundsRect(), Rect(0, 30, 500, 350));
  // The form grows by 100 in width and 50 in height, so the right and bottom anchored edit moves
  // from (300, 200) to (400, 250) and keeps its 80 by 20 size.
  EXPECT_EQ(button->BoundsRect(), Rect(400, 250, 480, 270));
}

TEST_F(ControlTest, ConstraintsBoundTheSize) {
  TTestForm form;
  TTestEdit edit(&form, &form);
  edit.Constraints()->SetMinWidth(50);
  edit.Constraints()->SetMaxHeight(25);
  // The requested 10 by 40 is clamped to the minimum width of 50 and the maximum height of 25.
  edit.SetBounds(0, 0, 10, 40);
  EXPECT_EQ(edit.Width(), 50);
  EXPECT_EQ(edit.Height(), 25);
}

TEST_F(ControlTest, TheApplicationIsTheFrameworksOwn) {
  EXPECT_NO_THROW(widgetApplication());
  // Checks that the single QCoreApplication instance is the framework's WidgetApplication and not
  // a plain Qt application.
  EXPECT_NE(dynamic_cast<WidgetApplication*>(QCoreApplication::instance()), nullptr);
}

}  // namespace
}  // namespace qn::ui::testing

namespace qn::ui::testing {
namespace {

TEST_F(ControlTest, ShowingAFormMakesItsWindowsAndHidingKeepsThem) {
  TTestForm form;
  auto* edit = new TTestEdit(&form, &form, "Edit1");
  auto* hidden = new TTestEdit(&form, &form, "Edit2");
  hidden->Hide();
  form.Show();
  ASSERT_TRUE(form.hasWindow());
  EXPECT_TRUE(form.Window()->isVisible());
  EXPECT_TRUE(edit->Window()->isVisible());
  // Window() is called on the edit that was hidden before Show, so this checks that its widget
  // exists but is not visible.
  EXPECT_FALSE(hidden->Window()->isVisible());
  // Hiding the form keeps its widget; only its visibility changes.
  form.Hide();
  EXPECT_TRUE(form.hasWindow());
  EXPECT_FALSE(form.Window()->isVisible());
}

TEST_F(ControlTest, AHiddenControlGetsItsWindowWhenFirstShownWithWhatItKept) {
  TTestForm form;
  auto* panel = new TTestPanel(&form, &form, "Panel1");
  auto* hidden = new TTestEdit(&form, panel, "Edit1");
  hidden->Hide();
  form.Show();
  ASSERT_TRUE(panel->hasWindow());
  // The text, bounds and enabled state set below go only to the control until Show makes its
  // window.
  EXPECT_FALSE(hidden->hasWindow()) << "a hidden control needs no window yet";
  hidden->SetText("Jones");
  hidden->SetBounds(5, 6, 70, 21);
  hidden->SetEnabled(false);
  hidden->Show();
  ASSERT_TRUE(hidden->hasWindow());
  QLineEdit* line = hidden->lineEdit();
  EXPECT_EQ(line->text(), "Jones");
  EXPECT_EQ(line->geometry(), QRect(5, 6, 70, 21));
  EXPECT_FALSE(line->isEnabled());
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->parentWidget(), panel->Window());

  // Asked for while hidden, the window is made and stays hidden.
  auto* asked = new TTestEdit(&form, panel, "Edit2");
  asked->Hide();
  // Asking for Window() makes the widget even though the control is hidden, and the widget stays
  // hidden.
  ASSERT_NE(asked->Window(), nullptr);
  EXPECT_FALSE(asked->Window()->isVisible());
}

// Windows made late stand among their siblings' as they would had all been made with the form:
// in child order, with a sibling raised meanwhile still above those made before the raise.
TEST_F(ControlTest, AWindowMadeLateTakesItsPlaceInTheStackingOrder) {
  struct Case {
    const char* hidden;     // the panels hidden when the form is shown
    const char* showOrder;  // then shown in this order
    char raisedFirst;       // raised before any is shown again (0: none)
    const char* expected;   // the stacking order, bottom first
  };
  // In "BD" shown "DB" with A raised first, A stays on top after the raise, and D and B come in
  // below it in child order, giving BCDA.
  const std::vector<Case> cases = {
      {"C", "C", 0, "ABCD"},      {"AD", "DA", 0, "ABCD"},    {"BC", "CB", 0, "ABCD"},
      {"ABCD", "DCBA", 0, "ABCD"}, {"ABCD", "BDAC", 0, "ABCD"}, {"C", "C", 'B', "ACDB"},
      {"D", "D", 'B', "ACDB"},    {"A", "A", 'D', "ABCD"},    {"BD", "DB", 'A', "BCDA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("hidden ") + c.hidden + ", shown " + c.showOrder);
    TTestForm form;
    std::map<char, TTestPanel*> panels;
    for (char name : std::string("ABCD")) {
      const std::string text(1, name);
      panels[name] = new TTestPanel(&form, &form, text.c_str());
      // All four panels overlap at the same bounds, so the top one is the one that covers the
      // point checked below.
      panels[name]->SetBounds(10, 10, 100, 100);  // all on top of each other
    }
    for (const char* h = c.hidden; *h; ++h) panels[*h]->Hide();
    form.Show();
    if (c.raisedFirst) panels[c.raisedFirst]->Window()->raise();
    for (const char* s = c.showOrder; *s; ++s) panels[*s]->Show();
    std::string stacking;
    // Qt keeps a widget's children in stacking order, bottom first, and raise() moves a child to
    // the end. Only the one-letter names are counted, to skip any other children of the form.
    for (QObject* child : form.Window()->children())
      if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->objectName().size() == 1)
        stacking += widget->objectName().toStdString();
    EXPECT_EQ(stacking, c.expected);
    // Index 3 of the expected string is the top panel, and (50, 50) lies inside all four panels'
    // 10 to 110 area.
    EXPECT_EQ(form.Window()->childAt(QPoint(50, 50)), panels[c.expected[3]]->Window())
        << "the top one is the one a press reaches";
  }
}

}  // namespace
}  // namespace qn::ui::testing
