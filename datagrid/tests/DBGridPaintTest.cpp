// What the data grid paints, probed pixel by pixel on its own image: data-cell colours and
// texts, the indicator glyph, title buttons and the footer band; and that painting leaves the
// table's cursor and buffer alone.
#include "datagrid/tests/DBGridTestSupport.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/ColorPalette.h"

namespace datagridtest {
namespace {

using PaintTest = DBGridTest;
using qn::ui::colorToRgb;

// The colour expected on the outer left edge of a title button.
constexpr TColor kGrey = 0x808080;

// Whether any pixel of the area differs from the colour.
bool inked(Canvas& c, const TRect& area, TColor background) {
  // System colours such as clBtnFace are first turned into RGB; the right and bottom edges of the
  // area are excluded.
  const TColor plain = colorToRgb(background);
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (c.pixel(x, y) != plain) return true;
  return false;
}

// Unlike inked, the colour is not mapped, so callers pass plain RGB colours such as clBlack or
// clYellow.
int countPixels(Canvas& c, const TRect& area, TColor colour) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (c.pixel(x, y) == colour) ++n;
  return n;
}

TEST_F(PaintTest, CellsTakeTheGridColourAndTheHighlightOnlyWhereSelected) {
  open(5);
  bind();
  grid->SetColor(clAqua);
  grid->SetDBOptions(grid->DBOptions().Include(dgAlwaysShowSelection));
  // The second mapped column, which is grid column 2 after the indicator; row 1 holds the current
  // record.
  grid->SetSelectedIndex(1);
  grid->Repaint();
  Canvas& c = grid->canvas();
  const TRect current = grid->cellBounds(2, 1);
  const TRect other = grid->cellBounds(2, 2);
  // Sampled two pixels in from the bottom-right corner, clear of grid lines and text.
  EXPECT_EQ(c.pixel(current.Right - 2, current.Bottom - 2), colorToRgb(clHighlight));
  EXPECT_EQ(c.pixel(other.Right - 2, other.Bottom - 2), clAqua);
  EXPECT_TRUE(inked(c, other, clAqua)) << "the record's text is drawn";

  // The form gave the grid the keyboard as it showed: another control takes it.
  auto* elsewhere = new qn::ui::testing::TTestEdit(form, form);
  elsewhere->SetTop(420);
  elsewhere->SetFocus();
  // Without that option, focus elsewhere leaves the current cell in the grid colour.
  grid->SetDBOptions(grid->DBOptions().Exclude(dgAlwaysShowSelection));
  grid->Repaint();
  EXPECT_EQ(c.pixel(current.Right - 2, current.Bottom - 2), clAqua) << "an unfocused grid shows no selection";
}

TEST_F(PaintTest, CellColourEventsAndOwnerDrawing) {
  open(3);
  bind();
  std::vector<std::pair<AnsiString, bool>> calls;
  grid->OnCalcCellColors = [&](TObject*, TField* field, GridCellStates, bool highlight, TFont*, CanvasBrush& brush) {
    calls.emplace_back(field->FieldName(), highlight);
    // Only the Amount cells get a red brush, which the grid uses as their background.
    if (field->FieldName() == "Amount") brush.Color = clRed;
  };
  int drawn = 0;
  grid->OnDrawDataCell = [&](TObject*, const TRect&, TField*, GridCellStates) { ++drawn; };
  grid->Repaint();
  Canvas& c = grid->canvas();
  const TRect amount = grid->cellBounds(4, 2);
  EXPECT_EQ(c.pixel(amount.Left + 1, amount.Bottom - 2), clRed);
  // Three records times four mapped columns: each cell raises each event once.
  EXPECT_EQ(drawn, 3 * 4);
  EXPECT_EQ(static_cast<int>(calls.size()), 3 * 4);

  // The background still takes the handler's red; only the text is left to OnDrawDataCell, which
  // draws nothing here.
  grid->SetDefaultDrawing(false);
  grid->Repaint();
  EXPECT_FALSE(inked(c, amount, clRed)) << "without default drawing the text is left to the handler";
}

// The data-cell text in a tall or one-line cell of a narrow column, by the wrap and ellipsis
// switches: does a second line appear, and which way is the first line cut?
enum class FirstLine { clipped, dots, wrapped };
struct TextFlagCase {
  bool wordWrap;
  bool ellipsis;
  int rowPercent;
  bool secondLine;
  FirstLine first;
};

class DataTextFlagsTest : public DBGridTest, public ::testing::WithParamInterface<TextFlagCase> {};

// The only column is eight characters wide, so the 29-character text never fits on one line.
TEST_P(DataTextFlagsTest, WrapAndEllipsisFollowTheOptionsAndTheRowHeight) {
  const TextFlagCase& t = GetParam();
  const AnsiString text = "aaaa bbbb cccc dddd eeee ffff";
  grid->SetUseTFields(false);
  grid->Selected().Add("Title\t8");
  open(2);
  // The long text goes into the second record, which stays off the current row once First runs.
  table->Last();
  table->Edit();
  table->FieldByName("Title")->SetAsString(text);
  table->Post();
  table->First();
  grid->SetColor(clWhite);
  // 300 gives room for several lines of text, 100 for one.
  grid->SetRowHeightPercent(t.rowPercent);
  TdcDBGridOptions options = grid->DBOptions().Exclude(dgWordWrap).Exclude(dgTrailingEllipsis);
  if (t.wordWrap) options.Include(dgWordWrap);
  if (t.ellipsis) options.Include(dgTrailingEllipsis);
  grid->SetDBOptions(options);
  bind();
  grid->Repaint();
  Canvas& c = grid->canvas();
  const TRect cell = grid->cellBounds(1, 2);  // not the current record: no highlight
  const int lineHeight = measureHeight(grid->Font(), "Wg");
  // Starts just below the first line (2-pixel margin, one line, one pixel); ink there means a
  // second line.
  const TRect below{cell.Left, cell.Top + 2 + lineHeight + 1, cell.Right, cell.Bottom};
  EXPECT_EQ(inked(c, below, clWhite), t.secondLine);

  // The first line against the same text drawn each way on its own.
  auto firstLineMatches = [&](unsigned flags, int height) {
    BitmapImage reference(cell.Width(), height);
    reference.canvas().Brush = {clWhite, BrushStyle::solid};
    reference.canvas().SetFont(grid->Font());
    grid->DrawEditTextInRect(reference.canvas(), {0, 0, cell.Width(), height}, 2, flags, taLeftJustify, text, 2);
    for (int y = 0; y < lineHeight + 2; ++y)
      for (int x = 0; x < cell.Width(); ++x)
        if (reference.canvas().pixel(x, y) != c.pixel(cell.Left + x, cell.Top + y)) return false;
    return true;
  };
  EXPECT_EQ(firstLineMatches(0, lineHeight + 4), t.first == FirstLine::clipped);
  EXPECT_EQ(firstLineMatches(cellTextEllipsis, lineHeight + 4), t.first == FirstLine::dots);
  // The word-break reference is four lines tall so that its first line breaks as in a tall cell.
  EXPECT_EQ(firstLineMatches(cellTextWordBreak, 4 * lineHeight), t.first == FirstLine::wrapped);
}

// Wrapping shows only in a tall row, and ellipsis applies to a one-line cell; a tall row without
// wrap still shows a single line.
INSTANTIATE_TEST_SUITE_P(Cases, DataTextFlagsTest,
                         ::testing::Values(TextFlagCase{true, false, 300, true, FirstLine::wrapped},
                                           TextFlagCase{true, true, 300, true, FirstLine::wrapped},
                                           TextFlagCase{true, true, 100, false, FirstLine::dots},
                                           TextFlagCase{true, false, 100, false, FirstLine::clipped},
                                           TextFlagCase{false, true, 300, false, FirstLine::dots},
                                           TextFlagCase{false, false, 300, false, FirstLine::clipped}));

TEST_F(PaintTest, TheIndicatorIsBlackOrYellowOverTheTitleColour) {
  open(3);
  bind();
  Canvas& c = grid->canvas();
  const TRect cell = grid->cellBounds(0, 1);
  const TColor face = colorToRgb(grid->TitleColor());
  grid->Repaint();
  EXPECT_GT(countPixels(c, cell, clBlack), 0);
  EXPECT_EQ(countPixels(c, cell, clYellow), 0);
  // The corner pixel just inside the cell keeps the title colour.
  EXPECT_EQ(c.pixel(cell.Left + 1, cell.Top + 1), face);

  grid->SetIndicatorColor(icYellow);
  grid->Repaint();
  EXPECT_GT(countPixels(c, cell, clYellow), 0);
  EXPECT_EQ(c.pixel(cell.Left + 1, cell.Top + 1), face) << "the glyph keeps the cell's background around it";
  // Row 2 holds no current record, so no glyph is drawn there.
  EXPECT_EQ(countPixels(c, grid->cellBounds(0, 2), clYellow), 0) << "only the current record's row";
}

TEST_F(PaintTest, TitleButtonsHaveEdgesThatSinkWhenPressed) {
  open(1);
  bind();
  Canvas& c = grid->canvas();
  const TRect title = grid->cellBounds(1, 0);
  grid->Repaint();
  // Without title buttons the left edge of the title cell is not the button grey.
  EXPECT_NE(c.pixel(title.Left, title.Top + 3), kGrey);
  grid->SetTitleButtons(true);
  grid->Repaint();
  EXPECT_EQ(c.pixel(title.Left, title.Top + 3), kGrey);
  // With buttons, a grey outer edge and a highlight line just inside it.
  EXPECT_EQ(c.pixel(title.Left + 1, title.Top + 3), colorToRgb(clBtnHighlight));
}

TEST_F(PaintTest, TheFooterBandShowsFilledCellsOnlyWhereThereIsText) {
  // Set before the grid is bound.
  grid->SetDBOptions(grid->DBOptions().Include(dgShowFooter));
  open(3);
  bind();
  grid->SetFooterColor(clRed);
  grid->SetFooterCellColor(clLime);
  grid->ColumnByName("Amount").SetFooterValue("Total");
  grid->Repaint();
  Canvas& c = grid->canvas();
  const TRect band = grid->GetFooterRect();
  ASSERT_FALSE(band.IsEmpty());
  const int middle = (band.Top + band.Bottom) / 2;
  const TRect amount = grid->cellBounds(4, 0);
  const TRect client = grid->cellBounds(2, 0);
  // The cell with text takes FooterCellColor; cellBounds gives only the columns' horizontal
  // extent, and the band's middle gives the height.
  EXPECT_EQ(c.pixel(amount.Right - 3, middle), clLime);
  EXPECT_EQ(c.pixel(client.Right - 3, middle), clRed) << "an empty footer cell keeps the band's colour";
  // Inset from the cell's edges, so only the footer text can supply ink.
  EXPECT_TRUE(inked(c, {amount.Left + 5, band.Top + 3, amount.Right - 9, band.Bottom - 3}, clLime));

  TField* seen = nullptr;
  grid->OnDrawFooterCell = [&](TObject*, Canvas&, const TRect&, TField* field, const AnsiString& text, bool& def) {
    if (text == "Total") {
      seen = field;
      // Turning off default drawing for the Total cell leaves it unpainted by the grid, so it
      // keeps the band's red.
      def = false;
    }
  };
  grid->Repaint();
  EXPECT_EQ(seen, table->FieldByName("Amount"));
  EXPECT_EQ(c.pixel(amount.Right - 3, middle), clRed) << "the handler drew it instead";
}

// A table that counts the records it fetches.
class CountingDataSet : public MemoryDataSet {
 public:
  using MemoryDataSet::MemoryDataSet;
  int fetches = 0;

 protected:
  // Every fetch counts, whatever the mode, before the base table serves it.
  TGetResult GetRecord(char* buffer, TGetMode mode, bool doCheck) override {
    ++fetches;
    return MemoryDataSet::GetRecord(buffer, mode, doCheck);
  }
};

TEST_F(PaintTest, PaintingAPageFetchesNoRecordAndLeavesTheCursor) {
  auto* counting = new CountingDataSet(form);
  counting->FieldDefs().Add("CaseID", ftString, 8);
  counting->FieldDefs().Add("Title", ftString, 40);
  counting->Open();
  for (int i = 1; i <= 100; ++i) counting->AppendRecord({"C" + std::to_string(i), "Matter " + std::to_string(i)});
  counting->First();
  // Record 41 becomes current, so the window is far from both ends of the table.
  counting->MoveBy(40);
  source->SetDataSet(counting);
  bind();
  const int recNo = counting->RecNo();
  // Reset after binding, so only fetches made by the repaint below count.
  counting->fetches = 0;
  grid->Invalidate();
  grid->Repaint();
  // A full repaint after Invalidate fetches nothing and leaves the cursor where it was.
  EXPECT_EQ(counting->fetches, 0);
  EXPECT_EQ(counting->RecNo(), recNo);
  // The last visible row still gets its text, painted from the records the link already held.
  EXPECT_TRUE(inked(grid->canvas(), grid->cellBounds(2, grid->VisibleRowCount()), grid->Color()));
}

}  // namespace
}  // namespace datagridtest
