// The combo box with its map list: what the field shows and stores, the list's size and place,
// and the keys that choose, complete and clear.
#include <QApplication>
#include <QTest>

#include "editors/DBComboBox.h"
#include "editors/PopupListbox.h"
#include "editors/tests/EditorsFixture.h"
#include "framework/ui/controls/DropDownWindow.h"
#include "framework/ui/kernel/ScreenFacts.h"

namespace editorstest {
namespace {

class DBComboBoxTest : public EditorsTest {
 protected:
  // Tests that set the screen's work area clear it here, so later tests see the real screen again.
  void TearDown() override {
    qn::ui::setScreenFacts(std::nullopt);
    EditorsTest::TearDown();
  }
  // Builds a combo on the fixture's form; the items are copied in through SetItems, and only when
  // a field is named is it bound to the fixture's data source.
  TdcDBComboBox* combo(std::initializer_list<const char*> items, const char* field = nullptr, bool mapList = false) {
    auto* c = place<TdcDBComboBox>();
    c->SetMapList(mapList);
    StringList lines;
    for (const char* item : items) lines.Add(item);
    c->SetItems(&lines);
    if (field) {
      c->SetDataSource(&source);
      c->SetDataField(field);
    }
    return c;
  }
  // Writes Code through a full edit and post, so a bound combo sees a data change as it would from
  // any other control.
  void setCode(const char* value) {
    data.Edit();
    data.FieldByName("Code")->SetAsString(value);
    data.Post();
  }
  // Rows visible in the open list: the placed window's height less 4 pixels, divided by the item
  // height; a 132-pixel window with 16-pixel items gives (132 - 4) / 16 = 8.
  int listRows(TdcDBComboBox* c) {
    return (c->DropDownWindowOfList()->placedAt().Height() - 4) / c->PopupList()->ItemHeight();
  }
};

TEST_F(DBComboBoxTest, AMapListShowsTheDisplayPartOfTheStoredValueAndStoresThePartOfTheChosenLine) {
  // Stored code 2 maps to display b through the line "b\t2".
  setCode("2");
  auto* c = combo({"a\t1", "b\t2"}, "Code", true);
  ASSERT_TRUE(show());
  EXPECT_EQ(c->Text(), "b");
  c->SetFocus();
  c->DropDown();
  // Picking row 0 and closing with acceptance shows its display part "a"; the stored part "1"
  // reaches the field only when the focus leaves, and the post stores it.
  c->PopupList()->SetItemIndex(0);
  c->CloseUp(true);
  EXPECT_EQ(c->Text(), "a");
  next->SetFocus();
  data.Post();
  EXPECT_EQ(data.FieldByName("Code")->AsString(), "1");
  // 3 matches no line's stored part.
  setCode("3");
  EXPECT_EQ(c->Text(), "") << "a value outside the map shows nothing";
}

TEST_F(DBComboBoxTest, ATypedTextOutsideTheMapStoresAnEmptyValue) {
  setCode("2");
  auto* c = combo({"a\t1", "b\t2"}, "Code", true);
  ASSERT_TRUE(show());
  c->SetFocus();
  // End then Backspace removes the shown "b", so the typed "zz" stands alone and matches no line's
  // display part.
  key(c, Qt::Key_End);
  key(c, Qt::Key_Backspace);
  type(c, "zz");
  EXPECT_EQ(c->Text(), "zz");
  next->SetFocus();
  data.Post();
  EXPECT_TRUE(data.FieldByName("Code")->AsString().empty());
}

TEST_F(DBComboBoxTest, WithoutAMapListTheLineIsBothTextAndValue) {
  // Without a map list the tab stays part of the value, so the field holds the whole line.
  setCode("b\t2");
  auto* c = combo({"a\t1", "b\t2"}, "Code", false);
  ASSERT_TRUE(show());
  AnsiString display;
  // With no map list GetMappedDisplayText finds nothing and returns false, and DisplayToStored
  // passes the text through unchanged.
  EXPECT_FALSE(c->GetMappedDisplayText("b\t2", display));
  EXPECT_EQ(c->DisplayToStored("a\t1"), "a\t1");
  c->SetFocus();
  c->DropDown();
  c->PopupList()->SetItemIndex(0);
  c->CloseUp(true);
  EXPECT_EQ(c->Text(), "a\t1");
  next->SetFocus();
  data.Post();
  EXPECT_EQ(data.FieldByName("Code")->AsString(), "a\t1");
}

TEST_F(DBComboBoxTest, TypingALetterInADropDownListSelectsTheNextItemBeginningWithItAndWraps) {
  auto* c = combo({"Apple", "Banana", "Avocado"});
  c->SetStyle(csDropDownList);
  c->SetItemIndex(0);
  ASSERT_TRUE(show());
  c->SetFocus();
  // From Apple at index 0, a finds the next item after the current one beginning with a, Avocado
  // at 2; the second a wraps past the end back to Apple at 0, and b then finds Banana.
  type(c, "a");
  EXPECT_EQ(c->Text(), "Avocado");
  EXPECT_EQ(c->ItemIndex(), 2);
  type(c, "a");
  EXPECT_EQ(c->Text(), "Apple");
  type(c, "b");
  EXPECT_EQ(c->Text(), "Banana");
  // A choice made by keys marks the combo modified.
  EXPECT_TRUE(c->Modified());
}

TEST_F(DBComboBoxTest, TheListIsAsManyRowsHighAsItemsUpToTheDropDownCountAndAtLeastOne) {
  struct Row {
    int items;
    int count;
    int rows;
  };
  // Each row is items, DropDownCount, expected rows: 10 items are capped at 8, 3 items under the
  // cap give 3, and a count of 0 or -1 still shows one row.
  for (const Row& row : {Row{10, 8, 8}, Row{3, 8, 3}, Row{10, 0, 1}, Row{10, -1, 1}}) {
    SCOPED_TRACE(std::to_string(row.items) + " items, count " + std::to_string(row.count));
    auto* c = combo({});
    for (int i = 0; i < row.items; ++i) c->Items()->Add("item " + std::to_string(i));
    c->SetDropDownCount(row.count);
    ASSERT_TRUE(show());
    c->SetFocus();
    c->DropDown();
    ASSERT_TRUE(c->DropDownWindowOfList()->isOpen());
    EXPECT_EQ(listRows(c), row.rows);
    c->CloseUp(false);
    // Each pass builds and deletes its own combo, so no pass inherits another's items or count.
    delete c;
  }
}

TEST_F(DBComboBoxTest, WhileDroppedCharactersReachTheTextAndDownMovesTheList) {
  auto* c = combo({"one", "two", "three"});
  ASSERT_TRUE(show());
  c->SetFocus();
  // Alt+Down opens the list.
  key(c, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(c->IsDroppedDown());
  // While dropped, characters such as & and ( still go into the edit text.
  type(c, "&(");
  EXPECT_EQ(c->Text(), "&(");
  // The first Down highlights row 0 and the second row 1, while the typed text stays as it was.
  key(c, Qt::Key_Down);
  EXPECT_EQ(c->PopupList()->ItemIndex(), 0);
  key(c, Qt::Key_Down);
  EXPECT_EQ(c->PopupList()->ItemIndex(), 1);
  EXPECT_EQ(c->Text(), "&(") << "the keys moved the list, not the text";
}

TEST_F(DBComboBoxTest, TabClosesAcceptingTheHighlightedLine) {
  auto* c = combo({"one", "two", "three"});
  bool accepted = false;
  // OnCloseUp receives whether the close accepted the highlighted line.
  c->OnCloseUp = [&](TObject*, bool select) { accepted = select; };
  ASSERT_TRUE(show());
  c->SetFocus();
  c->DropDown();
  key(c, Qt::Key_Down);
  key(c, Qt::Key_Down);
  // Two Downs highlight "two"; Tab closes with acceptance, takes that line and moves the focus on
  // to the next control.
  key(c, Qt::Key_Tab);
  EXPECT_FALSE(c->IsDroppedDown());
  EXPECT_TRUE(accepted);
  EXPECT_EQ(c->Text(), "two");
  EXPECT_TRUE(next->Focused());
}

TEST_F(DBComboBoxTest, EnterAcceptsAndEscapeKeepsTheText) {
  auto* c = combo({"one", "two"});
  ASSERT_TRUE(show());
  c->SetFocus();
  c->DropDown();
  key(c, Qt::Key_Down);
  // Escape closes without acceptance, so the empty text stays; later Down then Return takes the
  // first line, "one".
  key(c, Qt::Key_Escape);
  EXPECT_FALSE(c->IsDroppedDown());
  EXPECT_EQ(c->Text(), "");
  c->DropDown();
  key(c, Qt::Key_Down);
  key(c, Qt::Key_Return);
  EXPECT_FALSE(c->IsDroppedDown());
  EXPECT_EQ(c->Text(), "one");
}

TEST_F(DBComboBoxTest, ShowMatchTextCompletesTheTypedTextAndSelectsTheRest) {
  auto* c = combo({"Apple", "Banana", "Avocado"});
  c->SetShowMatchText(true);
  ASSERT_TRUE(show());
  c->SetFocus();
  // "ba" matches Banana whatever the case; the rest is filled in and selected from the caret, so
  // the selection starts at 2 and spans the 4 letters "nana", ready to be typed over.
  type(c, "ba");
  EXPECT_EQ(c->Text(), "Banana");
  EXPECT_EQ(c->SelStart(), 2);
  EXPECT_EQ(c->SelLength(), 4);
  EXPECT_EQ(c->SelText(), "nana");
}

TEST_F(DBComboBoxTest, TheClearKeyWithTheTextEmptiedWhileDroppedClearsTheSelection) {
  auto* c = combo({"one", "two"});
  c->SetAllowClearKey(true);
  ASSERT_TRUE(show());
  c->SetFocus();
  c->SetItemIndex(1);
  c->DropDown();
  EXPECT_EQ(c->PopupList()->ItemIndex(), 1);
  // With the whole text selected, Backspace empties it; with AllowClearKey on, that clears both
  // the list's highlight and the combo's ItemIndex to -1.
  c->SelectAll();
  key(c, Qt::Key_Backspace);
  EXPECT_EQ(c->Text(), "");
  EXPECT_EQ(c->PopupList()->ItemIndex(), -1);
  EXPECT_EQ(c->ItemIndex(), -1);
}

TEST_F(DBComboBoxTest, AnOwnerDrawnListForgetsItsTypedPrefixAfterOneAndAHalfSeconds) {
  auto* c = combo({"alpha", "beta", "bravo", "brown"});
  c->SetStyle(csOwnerDrawFixed);
  c->OnDrawItem = [](TWinControl*, int, TRect, TOwnerDrawState) {};
  ASSERT_TRUE(show());
  c->SetFocus();
  c->DropDown();
  // While dropped, "br" goes to the list's typed-prefix search, and the first item beginning with
  // br is bravo at 2.
  type(c, "br");
  EXPECT_EQ(c->PopupList()->ItemIndex(), 2);
  // At 1400 ms the prefix is still held, so o extends it to "bro" and finds brown at 3; after 1600
  // ms more it has lapsed, so a starts a new prefix and finds alpha at 0.
  clock.advance(1400);
  type(c, "o");
  EXPECT_EQ(c->PopupList()->ItemIndex(), 3) << "\"bro\" within the time";
  clock.advance(1600);
  type(c, "a");
  EXPECT_EQ(c->PopupList()->HeldPrefix(), "a");
  EXPECT_EQ(c->PopupList()->ItemIndex(), 0);
}

TEST_F(DBComboBoxTest, APressOutsideClosesTakingTheHighlightedLineAndFiresOnCloseUpWithTrue) {
  auto* c = combo({"one", "two"});
  int closes = 0;
  bool accepted = false;
  c->OnCloseUp = [&](TObject*, bool select) {
    ++closes;
    accepted = select;
  };
  ASSERT_TRUE(show());
  c->SetFocus();
  c->DropDown();
  key(c, Qt::Key_Down);
  key(c, Qt::Key_Down);
  // A press and release on the form at 300,150, away from the list, closes it once with
  // acceptance, so the highlighted "two" becomes the text.
  QTest::mousePress(form->Window(), Qt::LeftButton, {}, QPoint(300, 150));
  QTest::mouseRelease(form->Window(), Qt::LeftButton, {}, QPoint(300, 150));
  EXPECT_FALSE(c->IsDroppedDown());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(c->Text(), "two");
}

TEST_F(DBComboBoxTest, AReleaseInsideTheListClosesAcceptingTheLineUnderIt) {
  auto* c = combo({"one", "two", "three"});
  ASSERT_TRUE(show());
  c->SetFocus();
  c->DropDown();
  QWidget* list = c->PopupList()->Window();
  // The click goes to the list's scroll-area viewport when it has one, else to the list window
  // itself.
  QWidget* viewport = list->findChildren<QWidget*>().isEmpty() ? list : list->findChild<QWidget*>("qt_scrollarea_viewport");
  const int row = c->PopupList()->ItemHeight();
  // The y halfway down the third row is row * 2 + row / 2, 40 with 16-pixel rows, which picks
  // "three".
  QTest::mouseClick(viewport ? viewport : list, Qt::LeftButton, {}, QPoint(10, row * 2 + row / 2));
  EXPECT_FALSE(c->IsDroppedDown());
  EXPECT_EQ(c->Text(), "three");
  EXPECT_TRUE(c->Focused()) << "the edit kept the focus";
}

TEST_F(DBComboBoxTest, AComboAtTheScreensRightEdgeOpensItsListRightAlignedAndOnScreen) {
  auto* c = combo({"one", "two"});
  c->SetDropDownWidth(200);
  ASSERT_TRUE(show());
  const TPoint corner = c->ClientToScreen({0, 0});
  ScreenFacts facts;
  // The work area ends 20 pixels right of the combo, too close for a 200-pixel list aligned to the
  // combo's left.
  facts.workArea = Rect(0, 0, corner.X + c->Width() + 20, 2000);
  qn::ui::setScreenFacts(facts);
  c->SetFocus();
  c->DropDown();
  const TRect placed = c->DropDownWindowOfList()->placedAt();
  // Right-aligned, the list's left is the combo's right edge less the list width less one: a combo
  // at x 100, 160 wide, gives 100 + 160 - 200 - 1 = 59.
  EXPECT_EQ(placed.Left, corner.X + c->Width() - 200 - 1);
  EXPECT_EQ(placed.Width(), 200);
  EXPECT_LE(placed.Right, facts.workArea.Right);
}

TEST_F(DBComboBoxTest, AClickOnTheTextOfADropDownListOpensAndClosesTheList) {
  auto* c = combo({"one", "two"});
  c->SetStyle(csDropDownList);
  ASSERT_TRUE(show());
  // Focus starts elsewhere, so the first click must both focus the combo and open the list; the
  // second click closes it.
  next->SetFocus();
  QTest::mouseClick(c->Window(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(c->Focused());
  EXPECT_TRUE(c->IsDroppedDown());
  QTest::mouseClick(c->Window(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(c->IsDroppedDown());
}

TEST_F(DBComboBoxTest, TheHintIsOffWhileDroppedAndAsBeforeAfterwards) {
  // Each hint setting runs on its own combo: while dropped the hint is off, and closing brings
  // back the setting it had before.
  for (const bool hint : {true, false}) {
    auto* c = combo({"Apple", "Banana"});
    c->SetShowHint(hint);
    ASSERT_TRUE(show());
    c->DropDown();
    ASSERT_TRUE(c->IsDroppedDown());
    EXPECT_FALSE(c->ShowHint()) << hint;
    c->CloseUp(false);
    EXPECT_EQ(c->ShowHint(), hint);
    delete c;
  }
}

TEST_F(DBComboBoxTest, AnOwnerDrawnComboDrawsItsTextThroughOnDrawItem) {
  struct Call {
    TWinControl* control;
    int index;
    TOwnerDrawState state;
  };
  // csDropDownList is not owner-drawn, so OnDrawItem must stay unused for it.
  for (const TComboBoxStyle style : {csOwnerDrawFixed, csOwnerDrawVariable, csDropDownList}) {
    auto* c = combo({"Apple", "Banana"});
    c->SetStyle(style);
    std::vector<Call> calls;
    c->OnDrawItem = [&calls](TWinControl* control, int index, TRect, TOwnerDrawState state) {
      calls.push_back({control, index, state});
    };
    c->SetItemIndex(1);
    ASSERT_TRUE(show());
    // grab() renders the widget off-screen, which draws the edit part and so fires the handlers.
    c->Window()->grab();
    if (style == csDropDownList) {
      EXPECT_TRUE(calls.empty()) << "not owner-drawn: the combo draws its text";
    } else {
      ASSERT_FALSE(calls.empty()) << style;
      // The last call draws the edit area's item, index 1, flagged as the edit part and as
      // focused.
      EXPECT_EQ(calls.back().control, c);
      EXPECT_EQ(calls.back().index, 1);
      EXPECT_TRUE(calls.back().state.Contains(odComboBoxEdit));
      EXPECT_TRUE(calls.back().state.Contains(odFocused));
    }
    delete c;
  }
}

TEST_F(DBComboBoxTest, TheEditDrawsAVariableItemAsHighAsOnMeasureItemMakesIt) {
  for (const TComboBoxStyle style : {csOwnerDrawVariable, csOwnerDrawFixed}) {
    auto* c = combo({"Apple", "Banana"});
    c->SetStyle(style);
    c->SetItemHeight(9);
    std::vector<int> measured;
    c->OnMeasureItem = [&measured](TWinControl*, int index, int& height) {
      measured.push_back(index);
      // With item height 9 the handler shrinks item 1 to 9 - 2 = 7 and makes any other 20; the
      // edit draws item 1, so its rectangle is 7 high.
      height = index == 1 ? height - 2 : 20;
    };
    TRect drawn;
    c->OnDrawItem = [&drawn](TWinControl*, int, TRect rect, TOwnerDrawState) { drawn = rect; };
    c->SetItemIndex(1);
    ASSERT_TRUE(show());
    c->Window()->grab();
    if (style == csOwnerDrawVariable) {
      ASSERT_FALSE(measured.empty()) << "the edit's item is measured";
      EXPECT_EQ(measured.back(), 1);
      EXPECT_EQ(drawn.Height(), 7) << "the item height, as the handler changed it";
    } else {
      EXPECT_TRUE(measured.empty()) << "fixed items are not measured";
      // Fixed items skip OnMeasureItem and are drawn over the edit's whole text area, taller than
      // 7.
      EXPECT_GT(drawn.Height(), 7) << "the edit's whole text area";
    }
    delete c;
  }
}

}  // namespace
}  // namespace editorstest
