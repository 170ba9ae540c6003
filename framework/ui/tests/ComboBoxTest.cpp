/*
 * Tests the ComboBox control over a Qt combo box on a test form. It covers picking by key, sorting
 * with attached objects, out-of-range indexes, opening the list and picking from it, an editable
 * box's length limit, owner drawing, a paint handler, measured item heights and the list's width.
 * SetUp adds five unsorted, mixed-case items and logs OnChange (with the current text), OnClick,
 * OnDropDown and OnCloseUp into one log. Tests then check both the results and the order of
 * events. Most tests show and focus the form through showFocused before sending keys or opening
 * the list.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "framework/base/Exception.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    combo = new ComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 150, 24);
    // The items' indexes are Apple 0, banana 1, avocado 2, cherry 3, Almond 4.
    for (const char* item : {"Apple", "banana", "avocado", "cherry", "Almond"}) combo->Items()->Add(item);
    combo->OnChange = [this](TObject*) { log.push_back("change " + combo->Text()); };
    combo->OnClick = [this](TObject*) { log.push_back("click"); };
    combo->OnDropDown = [this](TObject*) { log.push_back("dropdown"); };
    combo->OnCloseUp = [this](TObject*) { log.push_back("closeup"); };
  }
  void TearDown() override { delete form; }
  void showFocused() {
    form->Show();
    form->Window()->activateWindow();
    // Key clicks reach the combo only once its window is active and the combo has focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    combo->SetFocus();
  }
  // The control's window is the QComboBox the tests inspect and send events to.
  QComboBox* box() { return static_cast<QComboBox*>(combo->Window()); }

  TTestForm* form;
  ComboBox* combo;
  Log log;
};

TEST_F(ComboBoxTest, TypingALetterInADropDownListPicksTheNextItemBeginningWithIt) {
  combo->SetStyle(csDropDownList);
  showFocused();
  combo->SetItemIndex(0);
  // Starting from Apple, each 'a' moves to the next item beginning with a, ignoring case: avocado
  // 2, Almond 4, then wraps to Apple 0 and avocado 2 again.
  for (int want : {2, 4, 0, 2}) {
    QTest::keyClick(box(), Qt::Key_A);
    EXPECT_EQ(combo->ItemIndex(), want);
    EXPECT_EQ(box()->currentIndex(), want) << "the box shows it";
  }
  EXPECT_EQ(combo->Text(), "avocado");
  QTest::keyClick(box(), Qt::Key_C);
  EXPECT_EQ(combo->ItemIndex(), 3);
  QTest::keyClick(box(), Qt::Key_Q);
  EXPECT_EQ(combo->ItemIndex(), 3) << "no item begins with q";
  // Every key pick logs a click before the change. The SetItemIndex(0) made by code before the
  // loop logged nothing.
  EXPECT_EQ(log, (Log{"click", "change avocado", "click", "change Almond", "click", "change Apple", "click",
                      "change avocado", "click", "change cherry"}));
}

TEST_F(ComboBoxTest, UpAndDownPickThePreviousAndNextItemWithinTheList) {
  combo->SetStyle(csDropDownList);
  showFocused();
  // With nothing chosen yet, Down picks the first item.
  QTest::keyClick(box(), Qt::Key_Down);
  EXPECT_EQ(combo->ItemIndex(), 0);
  QTest::keyClick(box(), Qt::Key_Up);
  EXPECT_EQ(combo->ItemIndex(), 0) << "nothing before the first";
  // Six Downs from index 0 stop at the last item, index 4, and do not open the list.
  for (int i = 0; i < 6; ++i) QTest::keyClick(box(), Qt::Key_Down);
  EXPECT_EQ(combo->ItemIndex(), 4) << "nothing after the last";
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBoxTest, ASortedComboKeepsItsOrderAndObjectsAfterAdds) {
  TObject marker;
  combo->SetSorted(true);
  combo->Items()->AddObject("Blueberry", &marker);
  combo->Items()->Add("aardvark");
  std::vector<AnsiString> order;
  for (int i = 0; i < combo->Items()->Count(); ++i) order.push_back(combo->Items()->Get(i));
  // Sorting ignores case, and the two added items take their places among the five from SetUp.
  EXPECT_EQ(order, (std::vector<AnsiString>{"aardvark", "Almond", "Apple", "avocado", "banana", "Blueberry", "cherry"}));
  EXPECT_EQ(combo->Items()->GetObject(5), &marker);
  combo->SetItemIndex(5);
  // "Apricot" sorts before "Blueberry", so the chosen item moves from 5 to 6 and its text stays
  // the same.
  combo->Items()->Add("Apricot");
  EXPECT_EQ(combo->ItemIndex(), 6) << "the chosen item moved down with the add";
  EXPECT_EQ(combo->Text(), "Blueberry");
  // Deleting index 3 removes "Apricot", so "Blueberry" is back at 5, as the shown box confirms.
  combo->Items()->Delete(3);
  order.clear();
  for (int i = 0; i < combo->Items()->Count(); ++i) order.push_back(combo->Items()->Get(i));
  form->Show();
  ASSERT_EQ(box()->count(), 7);
  EXPECT_EQ(box()->currentIndex(), 5);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(box()->itemText(i).toStdString(), order[i]);
}

TEST_F(ComboBoxTest, AnIndexOutsideTheItemsRaisesAndKeepsTheIndex) {
  combo->SetItemIndex(1);
  // Five items allow indexes 0 to 4. Here 5, 6 and -2 must all raise, and each message names the
  // bad index.
  for (int bad : {5, 6, -2}) {
    try {
      combo->SetItemIndex(bad);
      ADD_FAILURE() << bad << " was taken";
    } catch (const EListError& e) {
      EXPECT_EQ(AnsiString(e.Message()), "List index out of bounds (" + std::to_string(bad) + ")");
    }
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "banana");
  }
  // -1 is accepted and leaves no item chosen, with empty text.
  combo->SetItemIndex(-1);
  EXPECT_EQ(combo->Text(), "");
}

TEST_F(ComboBoxTest, TheListOpensAfterOnDropDownAndAPickClosesItWithTheItem) {
  combo->SetStyle(csDropDownList);
  combo->SetDropDownCount(3);
  combo->OnDropDown = [this](TObject*) {
    log.push_back("dropdown");
    // The item added inside OnDropDown is listed when the list opens, making six rows.
    combo->Items()->Add("damson");
  };
  showFocused();
  QTest::keyClick(box(), Qt::Key_F4);
  EXPECT_TRUE(combo->DroppedDown());
  ASSERT_TRUE(box()->view()->isVisible());
  EXPECT_EQ(box()->view()->model()->rowCount(), 6) << "the item the handler added is listed";
  // DropDownCount becomes the Qt box's count of visible rows.
  EXPECT_EQ(box()->maxVisibleItems(), 3);

  QAbstractItemView* list = box()->view();
  const QRect item = list->visualRect(list->model()->index(5, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 5);
  EXPECT_EQ(combo->Text(), "damson");
  // Picking closes the list before the click and change are reported.
  EXPECT_EQ(log, (Log{"dropdown", "closeup", "click", "change damson"}));
}

TEST_F(ComboBoxTest, ClickingTheClosedBoxOpensTheListWithoutAPick) {
  combo->SetStyle(csDropDownList);
  showFocused();
  // (140, 12) is near the right end of the 150-pixel-wide box. The click only opens the list, so
  // only the drop-down is logged.
  QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(140, 12));
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(log, Log{"dropdown"});
}

TEST_F(ComboBoxTest, AnEditableComboTakesTypedTextWithinMaxLengthButKeepsCodesTextWhole) {
  combo->SetMaxLength(4);
  showFocused();
  QTest::keyClicks(box()->lineEdit(), "cherry");
  EXPECT_EQ(combo->Text(), "cher");
  EXPECT_EQ(combo->ItemIndex(), -1);
  // Each typed key logs a change. Typing stops at four characters, and "cher" matches no item, so
  // no item is chosen.
  EXPECT_EQ(log, (Log{"change c", "change ch", "change che", "change cher"}));
  combo->SetText("avocado");
  EXPECT_EQ(combo->Text(), "avocado") << "MaxLength limits typing only";
  EXPECT_EQ(box()->lineEdit()->text(), "avocado");
  // Text set by code is not cut, and it picks the item whose text it equals.
  EXPECT_EQ(combo->ItemIndex(), 2);
}

TEST_F(ComboBoxTest, AnOwnerDrawnComboDrawsItsChosenItemInTheClosedBox) {
  combo->SetStyle(csOwnerDrawFixed);
  std::vector<TOwnerDrawState> states;
  combo->OnDrawItem = [&](TWinControl* control, int Index, TRect Rect, TOwnerDrawState State) {
    states.push_back(State);
    Canvas& c = static_cast<ComboBox*>(control)->canvas();
    c.Brush.Color = Index == 3 ? clRed : clBlue;
    // Index 3 is filled red and the others blue. The closed box then shows red because item 3 is
    // the chosen one.
    c.fillRect(Rect);
  };
  combo->SetItemIndex(3);
  form->Show();
  QImage image = box()->grab().toImage();
  ASSERT_FALSE(states.empty());
  // The closed box's own drawing is reported with odComboBoxEdit in its state.
  EXPECT_TRUE(states.back().Contains(odComboBoxEdit));
  EXPECT_EQ(image.pixelColor(20, 12), QColor(255, 0, 0));
}

TEST_F(ComboBoxTest, AnInstalledPaintHandlerPaintsTheClosedBoxWhenItAnswersThatItPainted) {
  combo->SetStyle(csDropDownList);
  combo->SetItemIndex(3);
  bool paints = true;
  int calls = 0;
  combo->SetPaintHandler([&](Canvas& canvas) {
    ++calls;
    // Returning false tells the control that nothing was painted, so the box paints itself.
    if (!paints) return false;
    canvas.Brush.Color = clLime;
    canvas.fillRect({0, 0, combo->Width(), combo->Height()});
    return true;
  });
  form->Show();
  QImage image = box()->grab().toImage();
  EXPECT_GT(calls, 0);
  EXPECT_EQ(image.pixelColor(20, 12), QColor(0, 255, 0));
  paints = false;
  image = box()->grab().toImage();
  EXPECT_NE(image.pixelColor(20, 12), QColor(0, 255, 0)) << "the box paints itself again";
}

TEST_F(ComboBoxTest, VariableHeightItemsAreMeasuredInTheList) {
  combo->SetStyle(csOwnerDrawVariable);
  // Row i is 10 + 5 * i pixels high: row 0 is 10, row 4 is 30.
  combo->OnMeasureItem = [](TWinControl*, int Index, int& Height) { Height = 10 + 5 * Index; };
  showFocused();
  combo->SetDroppedDown(true);
  QAbstractItemView* list = box()->view();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list->visualRect(list->model()->index(i, 0)).height(), 10 + 5 * i);
  combo->SetDroppedDown(false);
  // Opening and closing the list from code also logs the drop-down and close-up.
  EXPECT_EQ(log, (Log{"dropdown", "closeup"}));
}

// A narrow box keeps a short code; its list opens wide enough to read the items' names, and as
// wide as the box again once the width is taken back.
TEST_F(ComboBoxTest, TheListOpensAsWideAsItsDropDownWidthAndNeverNarrowerThanTheBox) {
  combo->SetBounds(10, 10, 40, 24);
  // The list may be wider than the 40-pixel box.
  combo->SetDropDownWidth(260);
  showFocused();
  combo->SetDroppedDown(true);
  EXPECT_GE(box()->view()->window()->width(), 260);
  combo->SetDroppedDown(false);
  // A width of 0 leaves the list no narrower than the box and no longer 260 wide.
  combo->SetDropDownWidth(0);
  combo->SetDroppedDown(true);
  EXPECT_GE(box()->view()->window()->width(), 40);
  EXPECT_LT(box()->view()->window()->width(), 260);
  combo->SetDroppedDown(false);
}

}  // namespace
}  // namespace qn::ui::testing
