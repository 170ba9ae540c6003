/*
 * Tests how the recording text grid paints. They check which cells a full repaint, a one-cell
 * repaint and a one-row scroll draw, and how the current cell looks with and without focus. They
 * also cover painting onto another canvas, empty and invalid sizes, an image drawn from a mouse
 * handler, owner drawing and saving a screenshot. Each test starts from SetUp's filled 6 by 40
 * grid with the draw record cleared, so only draws the test causes are counted. Results are
 * checked against the cells whose bounds are not empty, or against pixels grabbed from the window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <set>

#include "framework/base/Exception.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/tests/GridTestSupport.h"

namespace qn::ui::testing {
namespace {

using Cells = std::set<std::pair<int, int>>;

// Fixture that gives every test the same filled grid, plus helpers that turn the grid's bounds and
// draw record into comparable cell sets.
class GridPaintTest : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    // No more than ten 20-pixel rows fit in the 200-pixel height, so most of the 40 rows start off
    // screen and scrolling has rows to bring in.
    grid->SetBounds(0, 0, 300, 200);
    grid->setColumnCount(6);
    grid->setRowCount(40);
    grid->setDefaultRowHeight(20);
    // Row 0 gets a heading and every other cell a distinct text built from column * 100 + row; for
    // example, column 2, row 3 reads "Cell 203".
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r < 40; ++r) grid->setCellText(c, r, r == 0 ? "Head " + std::to_string(c) : "Cell " + std::to_string(c * 100 + r));
    // Letting events run performs the first paint; the record is cleared after it, so the grid's
    // opening draws never count against a test.
    QApplication::processEvents();
    grid->drawn.clear();
  }
  // The cells with any part on screen, from their bounds.
  Cells visibleCells() {
    // Relies on cellBounds giving an empty rectangle for any cell with no part on screen, so
    // scrolled-away rows and clipped columns drop out.
    Cells cells;
    for (int c = 0; c < grid->columnCount(); ++c)
      for (int r = 0; r < grid->rowCount(); ++r)
        if (!grid->cellBounds(c, r).IsEmpty()) cells.insert({c, r});
    return cells;
  }
  // Keeps only the keys of the draw record and drops the counts, so the result can be compared
  // directly with visibleCells.
  Cells drawnCells() {
    Cells cells;
    for (const auto& [cell, times] : grid->drawn) cells.insert(cell);
    return cells;
  }
  // Tests cut cells out of this image using cellBounds rectangles, so they treat its coordinates
  // as the grid's own.
  QImage shown() { return grid->Window()->grab().toImage(); }
};

// Repaint after a scroll must draw the same set of cells that have bounds on screen, and each of
// them exactly once.
TEST_F(GridPaintTest, AFullRepaintDrawsEachVisibleCellOnce) {
  grid->setFirstScrollRow(7);
  grid->drawn.clear();
  grid->Repaint();
  EXPECT_EQ(drawnCells(), visibleCells());
  for (const auto& [cell, times] : grid->drawn) EXPECT_EQ(times, 1) << cell.first << "," << cell.second;
  // Scrolled-away rows are not among them, fixed ones are.
  EXPECT_EQ(grid->drawn.count({1, 3}), 0u);
  EXPECT_EQ(grid->drawn.count({0, 0}), 1u);
}

TEST_F(GridPaintTest, TheCurrentCellShowsWhetherTheGridHasTheFocus) {
  grid->moveCurrentCell(2, 3);
  QApplication::processEvents();
  const TRect r = grid->cellBounds(2, 3);
  // Turns the grid's rectangle, given as edges, into Qt's left, top, width and height form, so the
  // same cell can be cut from each grab.
  const QRect cell(r.Left, r.Top, r.Width(), r.Height());
  const QImage focused = shown().copy(cell);
  other->SetFocus();
  QApplication::processEvents();
  const QImage unfocused = shown().copy(cell);
  // Moving the focus to the edit must change how the current cell looks; giving the focus back
  // must restore exactly the focused pixels.
  EXPECT_NE(focused, unfocused);
  grid->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(shown().copy(cell), focused);
}

TEST_F(GridPaintTest, RepaintingOneCellDrawsOnlyIt) {
  // repaintCell alone draws nothing; the cell is drawn only when Update paints the pending area,
  // and the test expects just that one cell.
  grid->repaintCell(2, 3);
  grid->Update();
  EXPECT_EQ(drawnCells(), (Cells{{2, 3}}));
  grid->drawn.clear();
  // Changing a cell's text must mark only that cell for painting.
  grid->setCellText(3, 4, "changed");
  grid->Update();
  EXPECT_EQ(drawnCells(), (Cells{{3, 4}}));
}

TEST_F(GridPaintTest, ScrollingOneRowDrawsOnlyTheUncoveredRowAndShowsWhatAFullPaintShows) {
  // Update paints what the scroll left invalid; the grab is then checked against a full repaint,
  // so any band the scroll handled wrongly shows up as a pixel difference.
  grid->setFirstScrollRow(2);
  grid->Update();
  const QImage scrolled = shown();
  // Only cells of the rows at the bottom: the row that came into view, and the row cut at the edge.
  EXPECT_FALSE(grid->drawn.empty());
  // A drawn row must lie at or below firstScrollRow + fullyVisibleRows - 1. For example, with the
  // first scroll row at 2 and 8 fully visible rows, only rows 9 and later may be drawn.
  for (const auto& [cell, times] : grid->drawn) EXPECT_GE(cell.second, grid->firstScrollRow() + grid->fullyVisibleRows() - 1) << cell.second;
  // At most two rows of cells may be drawn, which is 12 for the six columns.
  EXPECT_LE(grid->drawn.size(), 2u * static_cast<size_t>(grid->columnCount()));
  grid->Repaint();
  EXPECT_EQ(scrolled, shown());
}

TEST_F(GridPaintTest, APaintRedirectedToAnotherCanvasLeavesTheGridsOwnPixels) {
  const QImage before = shown();
  // The target starts all fuchsia, so any cell that paintInto failed to cover would keep that
  // colour and fail the pixel comparison below.
  BitmapImage target(grid->Width(), grid->Height());
  target.canvas().Brush.Color = clFuchsia;
  target.canvas().fillRect(Rect(0, 0, grid->Width(), grid->Height()));
  grid->paintInto(target.canvas());
  // Painting elsewhere must not touch the window's pixels, yet it must still go through DrawCell,
  // as the non-empty record shows.
  EXPECT_EQ(shown(), before);
  EXPECT_FALSE(grid->drawn.empty());
  // The copy shows what the grid shows, cell for cell.
  for (const auto& cell : visibleCells()) {
    const TRect r = grid->cellBounds(cell.first, cell.second);
    // Samples one pixel in from the cell's left edge at half its height; a cell with top 20 and
    // height 20 is sampled at y 30.
    const int x = r.Left + 1, y = r.Top + r.Height() / 2;
    // colorOfPixel turns the grab's pixel value into the colour type that the canvas's pixel
    // returns, so the two can be compared.
    EXPECT_EQ(target.canvas().pixel(x, y), colorOfPixel(before.pixel(x, y))) << cell.first << "," << cell.second;
  }
}

TEST_F(GridPaintTest, AnEmptyGridAndOneNarrowerThanItsFixedColumnsPaintWithoutError) {
  BitmapImage target(grid->Width(), grid->Height());
  // The fixed counts go down before the totals, because lowering columns to the fixed count raises
  // an error, as the bad-sizes table shows.
  grid->SetFixedCols(0);
  grid->setFixedRowCount(0);
  grid->setColumnCount(0);
  grid->setRowCount(0);
  EXPECT_NO_THROW(grid->paintInto(target.canvas()));
  EXPECT_TRUE(grid->drawn.empty());
  EXPECT_FALSE(grid->cellAtPoint({10, 10}).has_value());
  EXPECT_EQ(grid->fullyVisibleRows(), 0);
  EXPECT_NO_THROW(key(Qt::Key_Down));
  EXPECT_NO_THROW(key(Qt::Key_End, Qt::ControlModifier));
  // With no cells, the area is painted in the grid's own colour.
  EXPECT_EQ(target.canvas().pixel(100, 100), qn::ui::colorToRgb(grid->Color()));

  // The totals are raised before the fixed counts, since three fixed columns need more than three
  // columns.
  grid->setColumnCount(4);
  grid->setRowCount(10);
  grid->SetFixedCols(3);
  grid->setFixedRowCount(1);
  // At 100 pixels wide the grid cannot show all three fixed columns; only columns 0 and 1 are
  // expected to be drawn, and no scrolling column fits.
  grid->SetBounds(0, 0, 100, 120);
  grid->drawn.clear();
  EXPECT_NO_THROW(grid->paintInto(target.canvas()));
  for (const auto& [cell, times] : grid->drawn) EXPECT_LT(cell.first, 2) << "only the fixed columns that show";
  EXPECT_FALSE(grid->drawn.empty());
  EXPECT_EQ(grid->fullyVisibleColumns(), 0);
  EXPECT_NO_THROW(key(Qt::Key_Right));
  // Moving right and repainting while no scrolling column is visible must not throw.
  EXPECT_NO_THROW(grid->Repaint());
}

// Each entry runs one invalid call. It expects the given message on EInvalidOperation, or an
// EListError when the message is null, and then a state identical to the one before.
TEST_F(GridPaintTest, BadSizesRaiseAndLeaveTheGridAsItWas) {
  struct Bad {
    const char* name;
    std::function<void()> act;
    const char* message;  // nullptr: an index error
  };
  const char* negative = "A grid size may not be negative.";
  const std::vector<Bad> table{
      {"negative columns", [&] { grid->setColumnCount(-1); }, negative},
      {"negative rows", [&] { grid->setRowCount(-5); }, negative},
      {"negative fixed columns", [&] { grid->SetFixedCols(-1); }, negative},
      {"fixed columns as many as columns", [&] { grid->SetFixedCols(6); }, "The fixed columns must be fewer than the columns."},
      {"fixed rows above rows", [&] { grid->setFixedRowCount(41); }, "The fixed rows must be fewer than the rows."},
      {"columns down to the fixed ones", [&] { grid->setColumnCount(1); }, "The fixed columns must be fewer than the columns."},
      {"negative width", [&] { grid->setColumnWidth(1, -3); }, negative},
      {"negative height", [&] { grid->setRowHeight(2, -1); }, negative},
      {"negative default width", [&] { grid->setDefaultColumnWidth(-10); }, negative},
      {"negative default height", [&] { grid->setDefaultRowHeight(-1); }, negative},
      {"negative line width", [&] { grid->setLineWidth(-1); }, negative},
      {"width of a column past the end", [&] { grid->setColumnWidth(6, 10); }, nullptr},
      {"text of a column past the end", [&] { (void)grid->cellText(6, 0); }, nullptr},
      {"text of a negative row", [&] { (void)grid->cellText(0, -1); }, nullptr},
      {"texts of a row past the end", [&] { (void)grid->rowTexts(40); }, nullptr},
  };
  // A non-default width and a moved current cell go into the snapshot, so a failed call that
  // resets either one would be caught.
  grid->setColumnWidth(2, 90);
  grid->moveCurrentCell(3, 5, true);
  const auto snapshot = [&] {
    // The snapshot takes the counts, defaults, line width, current column and row, and every
    // column width and row height, in that order.
    std::vector<int> values{grid->columnCount(), grid->rowCount(), grid->FixedCols(), grid->fixedRowCount(),
                            grid->defaultColumnWidth(), grid->defaultRowHeight(), grid->lineWidth(), grid->Col(), grid->Row()};
    for (int c = 0; c < grid->columnCount(); ++c) values.push_back(grid->columnWidth(c));
    for (int r = 0; r < grid->rowCount(); ++r) values.push_back(grid->rowHeight(r));
    return values;
  };
  const std::vector<int> before = snapshot();
  for (const Bad& bad : table) {
    SCOPED_TRACE(bad.name);
    if (bad.message) {
      try {
        bad.act();
        // Reached only if the call returned; an exception of any other type escapes the catch and
        // fails the test.
        ADD_FAILURE() << "no error";
      } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), bad.message);
      }
    } else {
      EXPECT_THROW(bad.act(), EListError);
    }
    // Checked after each entry, so a partly applied change is tied to the entry that made it.
    EXPECT_EQ(snapshot(), before);
  }
  // Points outside the cells are no cell.
  EXPECT_FALSE(grid->cellAtPoint({-1, 5}).has_value());
  EXPECT_FALSE(grid->cellAtPoint({5, -1}).has_value());
  EXPECT_FALSE(grid->cellAtPoint({grid->Width() + 3, 5}).has_value());
}

TEST_F(GridPaintTest, ADragImageDrawnOutsideThePaintHandlerFollowsTheMouseAndLeavesNothingBehind) {
  // Column moving is switched on, so pressing in the top row starts a drag that produces mouse
  // moves.
  grid->setScrollBars(scrollBarsNone);
  setOption(gridColumnMoving, true);
  QApplication::processEvents();
  const QImage reference = shown();
  TRect last;
  // Removes the drag image by invalidating the last rectangle and letting Update repaint the
  // grid's own pixels over it.
  const auto removeImage = [&] {
    if (last.IsEmpty()) return;
    grid->invalidateRect(last);
    grid->Update();
  };
  grid->OnMouseMove = [&](TObject*, TShiftState, int X, int) {
    removeImage();
    // A 40 by 16 rectangle centred on the mouse's x; at x 100 it spans 80 to 120 across and 15 to
    // 31 down, with a black right-most column.
    last = Bounds(X - 20, 15, 40, 16);
    Canvas& canvas = grid->canvas();
    canvas.Brush.Color = clRed;
    canvas.fillRect(last);
    canvas.Brush.Color = clBlack;
    canvas.fillRect(Rect(last.Right - 1, last.Top, last.Right, last.Bottom));
  };
  grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { removeImage(); };
  press({90, 8});
  TRect previous;
  for (int x : {100, 112, 126}) {
    moveTo({x, 8});
    QApplication::processEvents();
    const QImage now = shown();
    // The point (x, 20) falls inside the red part, since the black stripe is only at x + 19.
    EXPECT_EQ(colorOfPixel(now.pixel(x, 20)), clRed) << x;
    // Where the image was and no longer is, the grid shows its own pixels again.
    for (int px = previous.Left; px < previous.Right; ++px)
      for (int py = previous.Top; py < previous.Bottom; ++py)
        if (!last.Contains({px, py})) {
          // Each pixel of the previous image that the new one does not cover must match the grab
          // taken before dragging.
          ASSERT_EQ(now.pixel(px, py), reference.pixel(px, py)) << px << "," << py;
        }
    previous = last;
  }
  release({126, 8});  // over the column it came from: no move
  QApplication::processEvents();
  // Once the release clears the image and no column has moved, the whole window must equal the
  // reference.
  EXPECT_EQ(shown(), reference);
}

TEST_F(GridPaintTest, TheOwnerPaintsEachCellKnowingItsStateAndColour) {
  // An owner-draw grid below the shared grid, at y 210, whose OnDrawCell handler records each
  // cell's state and the brush colour it was handed.
  auto* owned = new OwnerDrawGrid(form);
  owned->SetParent(form);
  owned->SetBounds(0, 210, 300, 120);
  owned->setColumnCount(4);
  owned->setRowCount(4);
  std::map<std::pair<int, int>, std::pair<GridCellStates, TColor>> seen;
  owned->OnDrawCell = [&](TObject* sender, Canvas& canvas, int c, int r, TRect rect, GridCellStates state) {
    EXPECT_EQ(sender, owned);
    // The handler is passed the same rectangle that cellBounds reports for that cell.
    EXPECT_EQ(rect, owned->cellBounds(c, r));
    seen[{c, r}] = {state, canvas.Brush.Color};
  };
  owned->SetFocus();
  owned->moveCurrentCell(2, 1);
  owned->Repaint();
  // A fixed cell carries only the fixed state and the fixed colour; the focused current cell is
  // both selected and focused.
  EXPECT_EQ(seen.at({0, 0}).first, GridCellStates{cellFixed});
  EXPECT_EQ(seen.at({0, 2}).second, owned->fixedColour());
  EXPECT_EQ(seen.at({2, 1}).first, (GridCellStates{cellSelected, cellFocused}));
  // An ordinary cell has no state flags and gets the grid's colour.
  EXPECT_EQ(seen.at({3, 1}).first, GridCellStates{});
  EXPECT_EQ(seen.at({3, 1}).second, owned->Color());
  // Whole rows selected: the row's other cells are selected and highlighted, not focused.
  GridOptions options = owned->Options();
  options.Include(gridRowSelect);
  owned->SetOptions(options);
  owned->Repaint();
  EXPECT_EQ(seen.at({3, 1}).first, GridCellStates{cellSelected});
  EXPECT_EQ(seen.at({3, 1}).second, clHighlight);
  // Without the default filling the owner's pixels are all the cell has.
  owned->setDefaultCellFilling(false);
  // With the handler removed and default filling off, the lime pixels painted directly on the cell
  // must survive a repaint; with filling back on, the grid's colour covers them.
  owned->OnDrawCell = nullptr;
  const TRect cell = owned->cellBounds(1, 2);
  owned->canvas().Brush.Color = clLime;
  owned->canvas().fillRect(cell);
  owned->repaintCell(1, 2);
  owned->Update();
  EXPECT_EQ(owned->canvas().pixel(cell.Left + 3, cell.Top + 3), clLime);
  owned->setDefaultCellFilling(true);
  owned->repaintCell(1, 2);
  owned->Update();
  EXPECT_EQ(owned->canvas().pixel(cell.Left + 3, cell.Top + 3), qn::ui::colorToRgb(owned->Color()));
  // A control placed on a cell by its bounds covers that cell.
  auto* button = new TButton(form);
  button->SetParent(owned);
  // The button's bounds come from cellBounds, so a point just inside the button's top-left corner
  // maps back to cell (2, 3).
  button->SetBoundsRect(owned->cellBounds(2, 3));
  EXPECT_EQ(owned->cellAtPoint({button->Left() + 1, button->Top() + 1}), (GridCoord{2, 3}));
}

TEST_F(GridPaintTest, ASmallTextGridIsSavedAsAScreenshot) {
  // A 5-row, 4-column grid with set widths for the first two columns and a moved current cell,
  // saved as a PNG and then reloaded to check the saved file.
  grid->SetBounds(0, 0, 330, 130);
  grid->setColumnCount(4);
  grid->setRowCount(5);
  grid->setColumnWidth(0, 40);
  grid->setColumnWidth(1, 110);
  const std::vector<std::vector<AnsiString>> rows{
      {"", "Matter", "Opened", "Fee"},
      {"1", "Smith v. Jones", "03/02/2026", "1,250.00"},
      {"2", "Estate of M\xfcller", "11/05/2026", "480.00"},
      {"3", "Caf\xe9 lease", "12/09/2026", "95.50"},
      {"4", "Baker trust", "12/10/2026", "0.00"}};
  for (int r = 0; r < 5; ++r) grid->setRowTexts(r, rows[static_cast<size_t>(r)]);
  grid->moveCurrentCell(2, 2);
  grid->Repaint();
  // The folder lies beside the test binary's folder and is created if it is missing.
  const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots";
  QDir().mkpath(folder);
  const QString file = folder + "/text_grid.png";
  ASSERT_TRUE(shown().save(file));
  const QImage saved(file);
  ASSERT_FALSE(saved.isNull());
  // Text shows as dark pixels inside a data cell.
  const TRect cell = grid->cellBounds(1, 1);
  int dark = 0;
  for (int x = cell.Left; x < cell.Right; ++x)
    for (int y = cell.Top; y < cell.Bottom; ++y) dark += qGray(saved.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace qn::ui::testing
