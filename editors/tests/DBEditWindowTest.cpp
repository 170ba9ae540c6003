// The window switches of the masked edit: wrapping makes the window again at every assignment,
// the scroll bar only when it changes; text and selection stay.
#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>

#include "datagrid/grid/DBGrid.h"
#include "editors/DBEdit.h"
#include "editors/tests/EditorsFixture.h"

namespace editorstest {
namespace {

class DBEditWindowTest : public EditorsTest {};

TEST_F(DBEditWindowTest, WordWrapMakesTheWindowAgainEveryTimeTheScrollBarOnlyOnAChange) {
  // The edit is 60 high, enough for several wrapped lines.
  auto* edit = place<TdcDBEdit>(10, 160, 60);
  ASSERT_TRUE(show());
  edit->SetText("a text that wraps inside the edit at its words");
  edit->SetSelStart(2);
  edit->SetSelLength(4);
  // A QPointer turns null once its widget is destroyed, which shows the window was made again.
  QPointer<QWidget> window = edit->Window();
  edit->SetWordWrap(true);
  EXPECT_TRUE(window.isNull()) << "made again";
  window = edit->Window();
  edit->SetWordWrap(true);
  EXPECT_TRUE(window.isNull()) << "made again for the same value too";
  EXPECT_GT(edit->LineCount(), 1);
  window = edit->Window();
  // Setting false again leaves the window as it was, while switching to true rebuilds it.
  edit->SetShowVertScrollBar(false);
  EXPECT_FALSE(window.isNull()) << "no change, the same window";
  edit->SetShowVertScrollBar(true);
  EXPECT_TRUE(window.isNull());
  // The text and the selection at 2 with length 4 survive every rebuild.
  EXPECT_EQ(edit->Text(), "a text that wraps inside the edit at its words");
  EXPECT_EQ(edit->SelStart(), 2);
  EXPECT_EQ(edit->SelLength(), 4);
}

TEST_F(DBEditWindowTest, PressingTheScrollBarOfAnEditInsideAGridFocusesTheEdit) {
  auto* grid = new TdcDBGrid(form.get());
  grid->SetParent(form.get());
  grid->SetBounds(200, 10, 220, 150);
  auto* edit = place<TdcDBEdit>(10, 120, 60);
  // The edit is moved into the grid, so its scroll bar is pressed inside a grid.
  edit->SetParent(grid);
  edit->SetWordWrap(true);
  edit->SetShowVertScrollBar(true);
  edit->SetText("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen");
  ASSERT_TRUE(show());
  // The focus is moved to another control first, so the edit can only get it from the press.
  next->SetFocus();
  ASSERT_TRUE(next->Focused());
  auto* area = qobject_cast<QAbstractScrollArea*>(edit->Window());
  ASSERT_NE(area, nullptr);
  QScrollBar* bar = area->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  // The click lands 3 pixels above the bar's bottom end, and the bar's value must grow from 0.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
  EXPECT_GT(bar->value(), 0) << "the press scrolled";
  EXPECT_TRUE(edit->Focused());
}

TEST_F(DBEditWindowTest, AnEditOneLineHighDoesNotWrap) {
  // At 14 pixels the edit is one line high, and the wrap test expects the text to stay on one
  // line.
  auto* edit = place<TdcDBEdit>(10, 60, 14);
  ASSERT_TRUE(show());
  edit->SetText("a text too long for the edit");
  edit->SetWordWrap(true);
  EXPECT_EQ(edit->LineCount(), 1);
}

}  // namespace
}  // namespace editorstest
