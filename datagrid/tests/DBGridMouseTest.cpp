// The data grid's mouse: titles as buttons, dragging a column by its title (the grid's own loop
// runs from the press to the release, so a test posts the moves before it presses), presses in
// data cells, multi-select presses and scrolling while the mouse holds a cell beyond the rows.
#include <QTest>
#include <memory>
#include <set>

#include "datagrid/tests/ClientsGridFixture.h"
#include "datagrid/tests/DBGridTestSupport.h"
#include "framework/base/Clock.h"
#include "framework/db/DataSet.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/MouseCapture.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace datagridtest {
namespace {

using MouseTest = DBGridTest;

// Drives the grid with QTest mouse events on its window and checks title clicks, column drags,
// presses in data cells, multi-select marking and scrolling on the grid's timer, and that mouse
// capture is released afterwards. The grid runs its own loop from a press to its release, so
// postDrag and postCall queue the moves and the release before mousePress, and they run inside
// that loop. centre gives the middle of a cell's bounds, which is the point used for each event.
// Timer tests install a ManualClock, advance it before ProcessMessages and restore the real clock
// with setClock(nullptr).
QPoint centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// What the grid's loop will meet once the press is in: moves to each point, then the release at
// the last.
void postDrag(QWidget* widget, std::vector<QPoint> path) {
  // The queued call runs only once the grid's loop pumps events after the press. The release
  // happens at path.back(), so path must not be empty.
  qn::ui::postCall([widget, path] {
    for (const QPoint& p : path) QTest::mouseMove(widget, p);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, path.back());
  });
}

TEST_F(MouseTest, APressAndReleaseOnATitleWithinTwoPixelsIsATitleClick) {
  open(3);
  bind();
  grid->SetTitleButtons(true);
  std::vector<AnsiString> clicked;
  grid->OnTitleButtonClick = [&](TObject*, const AnsiString& name) { clicked.push_back(name); };
  // Cell (2, 0) is the title of Client, the second data column.
  const QPoint at = centre(grid->cellBounds(2, 0));
  QWidget* widget = grid->Window();
  // A release 2 pixels away still counts as a click; 3 pixels makes it a drag and no click is
  // reported.
  postDrag(widget, {at + QPoint(2, 0)});
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], "Client");
  EXPECT_EQ(GetCaptureControl(), nullptr);

  postDrag(widget, {at + QPoint(3, 0)});
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  EXPECT_EQ(clicked.size(), 1u) << "moved past two pixels: a drag, no click";

  // Titles without buttons ignore the press.
  grid->SetTitleButtons(false);
  postDrag(widget, {at});
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  EXPECT_EQ(clicked.size(), 1u) << "plain titles are no buttons";
}

TEST_F(MouseTest, AHandlerThatRaisesInTheDropStillLetsTheMouseGo) {
  open(3);
  bind();
  std::vector<AnsiString> handled;
  Application->OnException = [&](TObject*, const Exception& e) { handled.push_back(e.Message()); };
  // The move handler throws. The exception must reach Application's OnException while the grid
  // still releases capture and ends the drag.
  grid->OnColumnMoved = [](TObject*, int, int) { throw Exception("refused"); };
  const TRect from = grid->cellBounds(2, 0);
  const QPoint at(from.Right - 3, centre(from).y());
  QWidget* widget = grid->Window();
  postDrag(widget, {at + QPoint(5, 0), at + QPoint(10, 0)});
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  Application->OnException = nullptr;
  EXPECT_EQ(handled, std::vector<AnsiString>{"refused"});
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_FALSE(grid->ColumnDragStarted());
}

TEST_F(MouseTest, ADragThatScrollsOnTheTimerWhileTheImageLeansOnTheRightEdge) {
  qn::ManualClock clock(1000);
  qn::setClock(&clock);
  open(3);
  bind();
  // Columns 200 pixels wide in a 300-pixel grid leave most columns off screen, so a drag held at
  // the right edge has somewhere to scroll.
  for (int i = 1; i < grid->columnCount(); ++i) grid->setColumnWidth(i, 200);
  grid->SetBounds(0, 0, 300, 200);
  ASSERT_EQ(grid->firstScrollColumn(), 1);
  const TRect from = grid->cellBounds(1, 0);
  const QPoint at = centre(from);
  QWidget* widget = grid->Window();
  int firstDuringDrag = -1;
  qn::ui::postCall([&] {
    // 150 pixels to the right puts the point at the grid's right side; advancing the manual clock
    // by 100 ms and pumping events must move the first scroll column from 1 to 2.
    QTest::mouseMove(widget, at + QPoint(150, 0));
    clock.advance(100);
    Application->ProcessMessages();
    firstDuringDrag = grid->firstScrollColumn();
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at + QPoint(150, 0));
  });
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  qn::setClock(nullptr);
  EXPECT_EQ(firstDuringDrag, 2) << "one column on after a tick";
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

// A grid that keeps multi-select marks in a set of record numbers, as the published grid does.
class MarkingGrid : public TdcCustomDBGrid {
 public:
  using TdcCustomDBGrid::TdcCustomDBGrid;
  // Names each marking call in order, for comparison with the expected sequence.
  std::vector<std::string> log;
  std::set<int> marked;
  const TBookmarkStr& anchor() const { return shiftAnchor_; }

 protected:
  // Uses Amount as the record's key; the expectations read it as the record number.
  int record() { return DataLink().DataSet()->FieldByName("Amount")->AsInteger(); }
  bool ActiveRecordMarked() override { return marked.count(record()) > 0; }
  void SelectRecord() override {
    log.push_back("select " + std::to_string(record()));
    marked.insert(record());
  }
  void UnselectRecord() override {
    log.push_back("unselect " + std::to_string(record()));
    marked.erase(record());
  }
  void UnselectAll() override {
    log.push_back("unselect all");
    marked.clear();
  }
};

class PressTest : public DBGridTest {
 protected:
  void SetUp() override {
    DBGridTest::SetUp();
    // Replaces the fixture's grid with a MarkingGrid on the same form and bounds before any table
    // is bound.
    delete grid;
    marking = new MarkingGrid(form);
    grid = marking;
    grid->SetParent(form);
    grid->SetBounds(0, 0, 600, 400);
  }
  void press(int col, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QPoint at = centre(grid->cellBounds(col, row));
    QTest::mousePress(grid->Window(), Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(grid->Window(), Qt::LeftButton, modifiers, at);
  }
  MarkingGrid* marking = nullptr;
};

TEST_F(PressTest, APressMovesRecordAndColumnBeforeOnMouseDownAndReportsTheCellOnce) {
  open(10);
  bind();
  std::vector<std::string> events;
  grid->OnCellChanged = [&](TObject*) { events.push_back("cell changed"); };
  grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    events.push_back("mouse down at record " + std::to_string(currentRecordNumber()) + ", column " +
                     std::to_string(grid->SelectedIndex()));
  };
  events.clear();
  // Grid column 3 is selected index 2, and row 4 is record 4. The cell change is reported once,
  // before OnMouseDown, and by the time OnMouseDown runs the record and column have already moved.
  press(3, 4);
  EXPECT_EQ(currentRecordNumber(), 4);
  EXPECT_EQ(grid->SelectedIndex(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"cell changed", "mouse down at record 4, column 2"}));
  EXPECT_FALSE(grid->cellEditorShown());

  events.clear();
  // A second press on the current cell opens the editor and reports no new cell change.
  press(3, 4);
  EXPECT_TRUE(grid->cellEditorShown()) << "the current cell pressed again";
  EXPECT_EQ(events, (std::vector<std::string>{"mouse down at record 4, column 2"}));
}

TEST_F(PressTest, MultiSelectPressesToggleWithCtrlAndStartAfreshWithAutoUnselect) {
  open(10);
  bind();
  grid->SetDBOptions(grid->DBOptions().Include(dgMultiSelect));
  // The first plain press clears all marks (auto-unselect) and marks record 2; the two Ctrl
  // presses toggle record 3 on and then off.
  grid->SetMultiSelectOptions({msoAutoUnselect, msoShiftSelect});
  press(2, 2);
  press(2, 3, Qt::ControlModifier);
  press(2, 3, Qt::ControlModifier);
  EXPECT_EQ(marking->log, (std::vector<std::string>{"unselect all", "select 2", "select 3", "unselect 3"}));
  EXPECT_EQ(marking->marked, std::set<int>{2});
  // MoveBy(0) leaves the cursor on record 3, the last one pressed, whose bookmark must be the
  // shift anchor.
  table->MoveBy(0);
  EXPECT_EQ(marking->anchor(), table->Bookmark()) << "the anchor is the record pressed last";
}

TEST_F(MouseTest, HoldingACellBelowTheRowsScrollsByTheRowsOnTheGridsTimer) {
  qn::ManualClock clock(1000);
  qn::setClock(&clock);
  open(200);
  bind();
  const QPoint at = centre(grid->cellBounds(2, 1));
  QWidget* widget = grid->Window();
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  // The data link's RecordCount is the number of rows the grid is showing.
  const int shown = grid->DataLink().RecordCount();
  // Holding 5 pixels below the rows, one 60 ms tick jumps forward: from record 1 with 15 rows
  // shown, to 1 + 15 - 0 = 16.
  QTest::mouseMove(widget, QPoint(at.x(), grid->ClientRect().Bottom + 5));
  const int before = currentRecordNumber();
  clock.advance(60);
  Application->ProcessMessages();
  EXPECT_EQ(currentRecordNumber(), before + shown - (before - 1)) << "forward by the buffer less the active record";
  const int below = currentRecordNumber();
  // Holding over the title row, a tick jumps back by the active row index plus one: with the
  // active row at 14 on record 16, back to record 1.
  QTest::mouseMove(widget, QPoint(at.x(), grid->rowHeight(0) - 3));
  const int active = grid->DataLink().ActiveRecord();
  clock.advance(60);
  Application->ProcessMessages();
  EXPECT_EQ(currentRecordNumber(), below - (active + 1)) << "back by the active record and one";
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  qn::setClock(nullptr);
}

// ---- on the clients table ----

using ClientsMouseTest = ClientsGridTest;

TEST_F(ClientsMouseTest, ADragOfTenPixelsMovesTheColumnAndWithUseTFieldsTheFieldOrder) {
  // With UseTFields on, the drag reorders the table's own fields, not only the grid's columns.
  grid->SetUseTFields(true);
  openAndBind();
  std::vector<std::pair<int, int>> moves;
  grid->OnColumnMoved = [&](TObject*, int from, int to) { moves.emplace_back(from, to); };
  TField* first = grid->GetFields(0);
  TField* second = grid->GetFields(1);
  const TRect from = grid->cellBounds(1, 0);
  // The press is 4 pixels inside the first title's right edge, and the drag ends 10 pixels to the
  // right. The first two fields must swap in the table and in the mapping, the event must report 0
  // to 1, and capture must be released.
  const QPoint at(from.Right - 4, centre(from).y());
  QWidget* widget = grid->Window();
  postDrag(widget, {at + QPoint(5, 0), at + QPoint(10, 0)});
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(second->Index(), 0);
  EXPECT_EQ(grid->GetFields(0), second);
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

}  // namespace
}  // namespace datagridtest
