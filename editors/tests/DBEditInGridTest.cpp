// The data-aware edit mounted in a cell of the published grid over the application's table:
// it shows the cell's text, hands the keys that leave the cell to the grid, and the other rows'
// cells show the field's own text.
#include "datagrid/tests/PublishedGridFixture.h"
#include "editors/DBEdit.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace publishedgridtest {
namespace {

// This one field name is used for the rows, the ControlType line and the cell focused in every
// test.
constexpr const char* kCode = "Client Code";

class DBEditInGridTest : public PublishedGridTest {
 protected:
  // The edit is made, named and parented before the table's ControlType line "Client
  // Code;CustomEdit;ClientCodeEdit" names it. Binding, focusing the Client Code cell and painting
  // then leave it mounted in that cell.
  void SetUp() override {
    PublishedGridTest::SetUp();
    edit = new TdcDBEdit(form);
    edit->SetName("ClientCodeEdit");
    edit->SetParent(form);
    TdcTbTable& table = openClients({"ADAMS", "BRIGHT", "CARTER"});
    table.ControlType()->SetText(std::string(kCode) + ";CustomEdit;ClientCodeEdit\r\n");
    bind(&table);
    focusGridAt(kCode);
    paint();
  }
  void alwaysShowEditor(bool on) {
    // DBOptions gives a copy, so it has to be written back with SetDBOptions.
    TdcDBGridOptions options = grid->DBOptions();
    if (on) options.Include(dgAlwaysShowEditor);
    else options.Exclude(dgAlwaysShowEditor);
    grid->SetDBOptions(options);
  }
  // The edit focused with the caret at Caret (-1: the whole text selected).
  void focusEdit(int caret) {
    edit->SetFocus();
    if (caret < 0) {
      edit->SelectAll();
    } else {
      // A zero selection length leaves just a caret at that position.
      edit->SetSelStart(caret);
      edit->SetSelLength(0);
    }
  }
  // Keys go to the edit's own window, as the user's typing would.
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(edit->Window(), k, m); }

  TdcDBEdit* edit = nullptr;
};

TEST_F(DBEditInGridTest, TheEditIsMountedAndShowsTheCellsText) {
  EXPECT_EQ(grid->MountedControl(), edit);
  EXPECT_TRUE(edit->Visible());
  EXPECT_EQ(edit->Text(), "ADAMS");
  // The mounted edit covers exactly the current cell's rectangle.
  EXPECT_EQ(edit->BoundsRect(), currentCell());
}

TEST_F(DBEditInGridTest, RightAndCtrlRightLeaveTheCellOnlyWhileTheGridAlwaysShowsItsEditor) {
  struct Row {
    bool always;
    int caret;
    Qt::KeyboardModifiers modifiers;
    bool leaves;
  };
  // The caret values are measured on "ADAMS". Caret 5 is its end, so plain Right leaves only when
  // the editor is always shown. Ctrl+Right leaves even from caret 2 when the editor is always
  // shown. Plain Right from caret 2 always stays in the cell.
  const std::vector<Row> rows{
      {false, 5, Qt::NoModifier, false},  {false, 2, Qt::ControlModifier, false},
      {true, 5, Qt::NoModifier, true},    {true, 2, Qt::ControlModifier, true},
      {true, 2, Qt::NoModifier, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.always ? "always shown" : "not always shown") + ", caret " +
                 std::to_string(row.caret) + (row.modifiers ? " with Ctrl" : ""));
    alwaysShowEditor(row.always);
    // Each row refocuses and repaints the same cell, so the move made by the previous row does not
    // carry over.
    focusGridAt(kCode);
    paint();
    const int column = grid->SelectedIndex();
    focusEdit(row.caret);
    key(Qt::Key_Right, row.modifiers);
    // Leaving the cell shows twice: the grid's selected column changes and the edit loses focus.
    EXPECT_EQ(grid->SelectedIndex() != column, row.leaves);
    EXPECT_EQ(edit->Focused(), !row.leaves);
  }
}

TEST_F(DBEditInGridTest, EscapeUnmodifiedAndPageDownGoToTheGrid) {
  focusEdit(-1);
  // Escape, with the whole text selected and nothing typed, gives the focus back to the grid.
  key(Qt::Key_Escape);
  EXPECT_TRUE(grid->Focused());
  paint();
  focusEdit(0);
  key(Qt::Key_PageDown);
  EXPECT_TRUE(grid->Focused());
  // PageDown, even with the caret at 0, goes to the grid and moves the record away from ADAMS.
  EXPECT_NE(clients->FieldByName(kCode)->AsString(), "ADAMS") << "the grid paged down";
}

TEST_F(DBEditInGridTest, F2FiresTheGridsKeyDownEvent) {
  std::vector<WORD> seen;
  grid->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { seen.push_back(Key); };
  focusEdit(-1);
  key(Qt::Key_F2);
  // F2 reaches the grid's OnKeyDown exactly once, as VK_F2, while the focus stays in the edit.
  EXPECT_EQ(seen, std::vector<WORD>{VK_F2});
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 0) << "F2 takes the selection away";
}

TEST_F(DBEditInGridTest, EnterAndWithTheGridsTabsTabGoToTheGrid) {
  std::vector<WORD> seen;
  grid->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { seen.push_back(Key); };
  TdcDBGridOptions options = grid->DBOptions();
  // dgTabs is switched on so that Tab is one of the keys handed to the grid.
  options.Include(dgTabs);
  grid->SetDBOptions(options);
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(k);
    seen.clear();
    focusGridAt(kCode);
    paint();
    focusEdit(-1);
    key(k);
    EXPECT_FALSE(edit->Focused());
    ASSERT_FALSE(seen.empty());
    // The first key the grid sees is the one pressed, translated to its VK code.
    EXPECT_EQ(seen.front(), k == Qt::Key_Return ? VK_RETURN : VK_TAB);
  }
}

TEST_F(DBEditInGridTest, InsideTheFocusedGridTheEditPaintsTheCellHighlighted) {
  ASSERT_TRUE(grid->Focused());
  ASSERT_TRUE(edit->Visible());
  const QImage image = edit->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The alpha byte is masked off on both sides, so only the RGB values are compared.
  const QRgb highlight = qn::ui::qtColor(clHighlight).rgb() & 0xFFFFFF;
  int marked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) marked += (image.pixel(x, y) & 0xFFFFFF) == highlight;
  // More than a third of the pixels must be the highlight colour. For example, a 100 by 20 edit
  // needs over 666 such pixels.
  EXPECT_GT(marked, image.width() * image.height() / 3);
  edit->SetFocus();
  const QImage focused = edit->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(focused, image) << "the edit's own look once it has the focus";
}

TEST_F(DBEditInGridTest, TheOtherRowsShowTheFieldsText) {
  AnsiString shown;
  // The edit maps no display text for "BRIGHT" and returns false. After Next, the grid's cell
  // shows the field's own text.
  EXPECT_FALSE(edit->GetMappedDisplayText("BRIGHT", shown));
  clients->Next();
  EXPECT_EQ(grid->GetCellText(clients->FieldByName(kCode)), "BRIGHT");
}

}  // namespace
}  // namespace publishedgridtest
