// Which fields become the data grid's columns, how wide and tall its cells are, and what the
// user's resizing and moving of columns writes back.
#include "datagrid/tests/DBGridTestSupport.h"
#include "datagrid/grid/IndicatorButton.h"
#include "framework/base/ComponentLoading.h"
#include "framework/db/StringField.h"
#include "framework/ui/painting/BitmapImage.h"

namespace datagridtest {
namespace {

using LayoutTest = DBGridTest;

// Checks how the grid builds its columns, either from the table's visible fields or, with
// UseTFields off, from tab-separated Selected lines giving a name, a width in characters, a title
// whose lines are split at '~' and an optional T or F read-only flag. It also checks how column
// widths, title and data row heights, the footer band and the indicator follow from fonts, options
// and an indicator button. The reverse path is covered too: resizing or moving a column writes
// display widths, field order or Selected lines back and fires the matching events. mappedNames
// lists the grid's mapped fields in column order, and most tests compare it after open and bind.
std::vector<AnsiString> mappedNames(TdcCustomDBGrid& grid) {
  std::vector<AnsiString> names;
  for (int i = 0; i < grid.GetFieldCount(); ++i) names.push_back(grid.GetFields(i)->FieldName());
  return names;
}

TEST_F(LayoutTest, VisibleFieldsBecomeColumnsInFieldOrder) {
  open(3);
  // Client is hidden before bind, so only three fields are mapped; column 0 is the indicator.
  // Showing Client again remaps the fields without a new bind.
  table->FieldByName("Client")->SetVisible(false);
  bind();
  EXPECT_EQ(mappedNames(*grid), (std::vector<AnsiString>{"CaseID", "Title", "Amount"}));
  EXPECT_EQ(grid->columnCount(), 4);  // the indicator and three fields
  // Asking for an index past the mapped fields gives null.
  EXPECT_EQ(grid->GetFields(3), nullptr);
  table->FieldByName("Client")->SetVisible(true);
  EXPECT_EQ(mappedNames(*grid), (std::vector<AnsiString>{"CaseID", "Client", "Title", "Amount"}));
}

TEST_F(LayoutTest, SelectedLinesNamingMissingFieldsAreSkippedThenDeleted) {
  // With UseTFields off, the Selected lines decide the columns. Names match without regard to
  // case, so "caseid" maps CaseID.
  grid->SetUseTFields(false);
  grid->Selected().Add("Title\t20\tMatter");
  grid->Selected().Add("Nowhere\t5\tGone");
  grid->Selected().Add("caseid\t8\tCase");
  bind();  // the table is closed: nothing is mapped, every line is kept
  EXPECT_EQ(grid->GetFieldCount(), 0);
  EXPECT_EQ(grid->Selected().Count(), 3);
  // Three lines plus the indicator make four columns, even though no field is mapped yet.
  EXPECT_EQ(grid->columnCount(), 4);

  // Opening the table maps Title and CaseID in line order and deletes the line that names no
  // field.
  open(2);
  EXPECT_EQ(mappedNames(*grid), (std::vector<AnsiString>{"Title", "CaseID"}));
  ASSERT_EQ(grid->Selected().Count(), 2);
  EXPECT_EQ(grid->Selected().Strings(0), "Title\t20\tMatter");
  EXPECT_EQ(grid->Selected().Strings(1), "caseid\t8\tCase");
}

TEST_F(LayoutTest, AnEmptySelectedListGivesOneColumnAndNoField) {
  grid->SetUseTFields(false);
  open(2);
  bind();
  EXPECT_EQ(grid->GetFieldCount(), 0);
  // With no Selected lines the grid has the indicator and one empty column, no mapped field and no
  // selected field.
  EXPECT_EQ(grid->columnCount(), 2);
  EXPECT_EQ(grid->SelectedField(), nullptr);
}

TEST_F(LayoutTest, FooterTextsSurviveARelayoutAndTheStandByColumnTakesNone) {
  open(2);
  bind();
  // Footer values are stored by column name; Nowhere names no column, so its value is not kept.
  grid->ColumnByName("Amount").SetFooterValue("Total 3");
  grid->ColumnByName("Nowhere").SetFooterValue("lost");
  // Hiding Client rebuilds the column list. Amount's footer text must survive, be found by name in
  // any case and sit at index 2 among the three remaining fields.
  table->FieldByName("Client")->SetVisible(false);  // a new column list
  EXPECT_EQ(grid->ColumnByName("AMOUNT").FooterValue(), "Total 3");
  EXPECT_EQ(grid->ColumnByIndex(2).FooterValue(), "Total 3");
  EXPECT_EQ(grid->ColumnByName("Nowhere").FooterValue(), "");
  EXPECT_EQ(grid->ColumnByName("CaseID").FooterValue(), "");
}

TEST_F(LayoutTest, TheFieldMapStopsAtItsLimit) {
  open(1);
  bind();
  grid->SetUseTFields(false);
  StringList lines;
  // kMaxMappedFields lines, all naming CaseID, are accepted; repeated names each take a slot
  // toward the limit.
  for (int i = 0; i < TdcGridDataLink::kMaxMappedFields; ++i) lines.Add("CaseID\t8\tCase");
  grid->Selected().Assign(lines);
  grid->LayoutColumns();
  EXPECT_EQ(grid->GetFieldCount(), TdcGridDataLink::kMaxMappedFields);

  // One line more makes LayoutColumns throw EInvalidGridOperation with the message checked below.
  grid->Selected().Add("Title\t8\tOne too many");
  try {
    grid->LayoutColumns();
    FAIL() << "a map past its limit was accepted";
  } catch (const EInvalidGridOperation& e) {
    EXPECT_EQ(e.Message(), "Grid requested to display more than 256 columns");
  }
}

TEST_F(LayoutTest, AColumnIsAsWideAsItsCharactersOrItsWidestTitleLine) {
  open(1);
  table->FieldByName("CaseID")->SetDisplayWidth(12);
  table->FieldByName("Amount")->SetDisplayWidth(2);
  table->FieldByName("Amount")->SetDisplayLabel("Amount billed~to date");
  bind();
  // A column is its display width in charWidth() units plus 4: with a 7-pixel character, CaseID's
  // 12 characters give 12 * 7 + 4 = 88.
  const int zero = charWidth();
  EXPECT_EQ(grid->GetColWidths(1), 12 * zero + 4);
  // Amount's label splits at '~'; its wider line "Amount billed" plus 4 exceeds two characters
  // plus 4, so the title sets the column's width.
  const int title = measureWidth(grid->TitleFont(), "Amount billed") + 4;
  ASSERT_GT(title, 2 * zero + 4);
  EXPECT_EQ(grid->GetColWidths(4), title);

  // With dgNoLimitColSize, the title no longer widens the column, which falls back to 2 *
  // charWidth() + 4.
  grid->SetDBOptions(TdcDBGridOptions::FromMask(grid->DBOptions().Mask()).Include(dgNoLimitColSize));
  grid->LayoutColumns();
  EXPECT_EQ(grid->GetColWidths(4), 2 * zero + 4);
}

TEST_F(LayoutTest, SelectedWidthsAndTitlesSizeTheColumns) {
  grid->SetUseTFields(false);
  // Client's 3 characters lose to its first title line, so the title sets column 1; column 2 takes
  // the wider of 25 characters and its title "Title".
  grid->Selected().Add("Client\t3\tClient of the firm~code");
  grid->Selected().Add("Title\t25");
  open(1);
  bind();
  EXPECT_EQ(grid->GetColWidths(1), measureWidth(grid->TitleFont(), "Client of the firm") + 4);
  EXPECT_EQ(grid->GetColWidths(2), std::max(25 * charWidth() + 4, measureWidth(grid->TitleFont(), "Title") + 4));
}

TEST_F(LayoutTest, AWidthThatIsNoNumberStopsTheLayout) {
  grid->SetUseTFields(false);
  // A width field that is not a number makes bind throw.
  grid->Selected().Add("Client\twide\tClient");
  open(1);
  EXPECT_ANY_THROW(bind());
}

TEST_F(LayoutTest, RowHeightsFollowTheFontsTitleLinesAndPercent) {
  open(1);
  table->FieldByName("Title")->SetDisplayLabel("Matter~title~in full");
  bind();
  const int titleText = measureHeight(grid->TitleFont(), "W");
  // A data row is the font's height plus 3 while row lines are on.
  const int dataRow = measureHeight(grid->Font(), "W") + 3;  // with row lines
  EXPECT_EQ(grid->rowHeight(0), titleText + 4);  // the '~' count does not matter
  EXPECT_EQ(grid->defaultRowHeight(), dataRow);

  // Three title lines give three text heights plus 4; setting 0 afterwards is refused and
  // TitleLines stays 3.
  grid->SetTitleLines(3);
  EXPECT_EQ(grid->rowHeight(0), 3 * titleText + 4);
  grid->SetTitleLines(0);
  EXPECT_EQ(grid->TitleLines(), 3);

  // 150 percent scales the data row with integer division, so a 17-pixel row becomes 25. Setting 0
  // reads back as 100 but leaves the laid-out height at 150 percent.
  grid->SetRowHeightPercent(150);
  EXPECT_EQ(grid->defaultRowHeight(), dataRow * 150 / 100);
  grid->SetRowHeightPercent(0);
  EXPECT_EQ(grid->RowHeightPercent(), 100);
  EXPECT_EQ(grid->defaultRowHeight(), dataRow * 150 / 100);  // stored, not yet laid out

  // Turning row lines off takes 1 pixel from each data row and adds 1 to the title row.
  grid->SetDBOptions(TdcDBGridOptions::FromMask(grid->DBOptions().Mask()).Exclude(dgRowLines));
  EXPECT_EQ(grid->defaultRowHeight(), dataRow - 1);
  EXPECT_EQ(grid->rowHeight(0), 3 * titleText + 5);
}

TEST_F(LayoutTest, ANegativeFooterHeightStoresZero) {
  // A negative footer height is stored as 0.
  grid->SetFooterHeight(-5);
  EXPECT_EQ(grid->FooterHeight(), 0);
}

TEST_F(LayoutTest, TheFooterTakesItsBandBelowTheRows) {
  open(40);
  bind();
  // The base class's client rect is the whole area before the footer is shown; the grid's own
  // ClientRect must then shrink by the footer band.
  const TRect full = grid->TCustomGrid::ClientRect();
  const int rowsWithout = grid->VisibleRowCount();
  grid->SetDBOptions(TdcDBGridOptions::FromMask(grid->DBOptions().Mask()).Include(dgShowFooter));
  // The default band is the data row height plus 4. The footer rectangle starts at the band's top
  // and is the row height plus 3 tall, and fewer rows fit above it.
  const int band = grid->defaultRowHeight() + 4;
  EXPECT_EQ(grid->ClientRect().Bottom, full.Bottom - band);
  EXPECT_EQ(grid->GetFooterRect(), (TRect{full.Left, full.Bottom - band, full.Right, full.Bottom - band + grid->defaultRowHeight() + 3}));
  EXPECT_EQ(grid->VisibleRowCount(), rowsFitting());
  EXPECT_LT(grid->VisibleRowCount(), rowsWithout);

  // An explicit footer height of 30 with 3D footer cells takes 32 off the bottom and gives a
  // footer rectangle 31 pixels high.
  grid->SetFooterHeight(30);
  grid->SetDBOptions(TdcDBGridOptions::FromMask(grid->DBOptions().Mask()).Include(dgFooter3DCells));
  EXPECT_EQ(grid->ClientRect().Bottom, full.Bottom - 32);
  EXPECT_EQ(grid->GetFooterRect().Height(), 31);
}

// A table with persistent fields: a read-only one and a calculated one.
class TabStopTest : public DBGridTest {
 protected:
  // Builds persistent string fields before opening the set: Label is calculated and gets no
  // FieldDef, Note becomes read-only after a record is added, and the grid's source is then
  // pointed at this set in place of the fixture's table.
  void SetUp() override {
    DBGridTest::SetUp();
    calc = new MemoryDataSet(form);
    for (const char* name : {"CaseID", "Note", "Label"}) {
      auto* field = new TStringField(calc);
      field->SetFieldName(name);
      field->SetSize(10);
      if (std::string(name) == "Label") field->SetFieldKind(fkCalculated);
      field->SetDataSet(calc);
    }
    calc->FieldDefs().Add("CaseID", ftString, 10);
    calc->FieldDefs().Add("Note", ftString, 10);
    calc->Open();
    calc->AppendRecord({"C1", "n"});
    calc->FieldByName("Note")->SetReadOnly(true);
    source->SetDataSet(calc);
  }
  // Collects each data column's tab flag, starting at 1 to skip the indicator.
  std::vector<bool> stops() {
    std::vector<bool> result;
    for (int i = 1; i < grid->columnCount(); ++i) result.push_back(grid->columnTakesTab(i));
    return result;
  }
  MemoryDataSet* calc = nullptr;
};

TEST_F(TabStopTest, ReadOnlyAndCalculatedFieldsTakeNoTab) {
  bind();
  // CaseID takes Tab. Read-only Note and calculated Label do not, until SetEditCalculated makes
  // the calculated field a tab stop.
  EXPECT_EQ(stops(), (std::vector<bool>{true, false, false}));
  grid->SetEditCalculated(true);
  EXPECT_EQ(stops(), (std::vector<bool>{true, false, true}));
}

TEST_F(TabStopTest, TheReadOnlyFlagOfASelectedLine) {
  grid->SetUseTFields(false);
  struct Case {
    const char* line;
    bool stop;
  };
  // A fourth field of T makes the line read-only and takes its column out of the tab order; F or
  // no fourth field leaves it a tab stop.
  for (Case c : {Case{"CaseID\t8\tCase", true}, Case{"CaseID\t8\tCase\tF", true}, Case{"CaseID\t8\tCase\tT", false}}) {
    SCOPED_TRACE(c.line);
    grid->Selected().Clear();
    grid->Selected().Add(c.line);
    bind();
    grid->LayoutColumns();
    EXPECT_EQ(stops(), std::vector<bool>{c.stop});
  }
}

TEST_F(LayoutTest, AResizedColumnIsWrittenBackAsWholeCharacters) {
  open(2);
  bind();
  const int zero = charWidth();
  struct Case {
    int width;
    int characters;
  };
  // A width maps back to characters as (width + zero / 2 - 3) / zero. With zero 8, 8 * 10 + 3 + 4
  // = 87 gives 11, while with zero 7, 76 gives 10; the column is then laid out again at characters
  // * zero + 4, or the title's width if that is wider.
  for (Case c : {Case{10 * zero + 3, 10}, Case{10 * zero + 3 + zero / 2, 10 + (zero / 2 * 2 >= zero ? 1 : 0)},
                 Case{7 * zero + 4, 7}}) {
    SCOPED_TRACE(c.width);
    grid->setColumnWidth(3, c.width);
    EXPECT_EQ(table->FieldByName("Title")->DisplayWidth(), (c.width + zero / 2 - 3) / zero);
    EXPECT_EQ(table->FieldByName("Title")->DisplayWidth(), c.characters);
    EXPECT_EQ(grid->GetColWidths(3), std::max(c.characters * zero + 4, measureWidth(grid->TitleFont(), "Title") + 4));
  }
}

TEST_F(LayoutTest, AResizedSelectedColumnRewritesItsLineKeepingTheFlag) {
  grid->SetUseTFields(false);
  grid->Selected().Add("Title\t20\tMatter\tT");
  grid->Selected().Add("Client\t7\tClient");
  open(2);
  bind();
  int reported = -1;
  grid->OnColWidthChanged = [&](TObject*, int Column) { reported = Column; };
  const int zero = charWidth();
  // Column 2 is the second line, Client, which is rewritten with 12 characters. The event reports
  // data index 1, one less than the grid column.
  grid->setColumnWidth(2, 12 * zero + 3);
  EXPECT_EQ(grid->Selected().Strings(0), "Title\t20\tMatter\tT");
  EXPECT_EQ(grid->Selected().Strings(1), "Client\t12\tClient");
  EXPECT_EQ(reported, 1);
  // Resizing Title rewrites only its width field: the title and the T flag are kept.
  grid->setColumnWidth(1, 30 * zero + 4);
  EXPECT_EQ(grid->Selected().Strings(0), "Title\t30\tMatter\tT");
  EXPECT_EQ(reported, 0);
}

TEST_F(LayoutTest, MovingAColumnReordersFieldsOrSelected) {
  open(2);
  bind();
  std::vector<std::pair<int, int>> moves;
  grid->OnColumnMoved = [&](TObject*, int From, int To) { moves.emplace_back(From, To); };
  // With TFields, moving grid column 1 to 3 moves CaseID to field index 2 in the table itself, and
  // the mapping follows that order.
  grid->moveColumnTo(1, 3);  // CaseID after Title
  EXPECT_EQ(mappedNames(*grid), (std::vector<AnsiString>{"Client", "Title", "CaseID", "Amount"}));
  EXPECT_EQ(table->FieldByName("CaseID")->Index(), 2);

  // With Selected lines, a move reorders only the lines and the mapping, never the table's fields.
  // Events report data indices: 0 to 2 for the first move, 2 to 0 for the second.
  grid->SetUseTFields(false);
  grid->Selected().Add("CaseID\t8\tCase");
  grid->Selected().Add("Client\t7\tClient");
  grid->Selected().Add("Amount\t5\tAmount");
  grid->LayoutColumns();
  grid->moveColumnTo(3, 1);
  EXPECT_EQ(grid->Selected().Strings(0), "Amount\t5\tAmount");
  EXPECT_EQ(mappedNames(*grid), (std::vector<AnsiString>{"Amount", "CaseID", "Client"}));
  EXPECT_EQ(table->FieldByName("CaseID")->Index(), 2);  // the fields keep their order
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 2}, {2, 0}}));
}

TEST_F(LayoutTest, CanEditPutsTheTableInEditUnlessRefused) {
  open(2);
  bind();
  // Showing the editor puts the table in edit and marks the link modified, unless the grid is
  // read-only, in which case the table stays in browse.
  grid->SetSelectedIndex(1);
  grid->SetReadOnly(true);
  EXPECT_FALSE(grid->showCellEditor());
  EXPECT_EQ(table->State(), dsBrowse);
  grid->SetReadOnly(false);
  EXPECT_TRUE(grid->showCellEditor());
  EXPECT_EQ(table->State(), dsEdit);
  EXPECT_TRUE(grid->DataLink().Modified());
  table->Cancel();
  grid->hideCellEditor();

  // A Selected line flagged T refuses the editor and leaves the table in browse; the unflagged
  // Client line accepts it.
  grid->SetUseTFields(false);
  grid->Selected().Add("CaseID\t8\tCase\tT");
  grid->Selected().Add("Client\t7\tClient");
  grid->LayoutColumns();
  grid->SetSelectedIndex(0);
  EXPECT_FALSE(grid->showCellEditor());
  EXPECT_EQ(table->State(), dsBrowse);
  grid->SetSelectedIndex(1);
  EXPECT_TRUE(grid->showCellEditor());
  EXPECT_EQ(table->State(), dsEdit);
}

TEST_F(LayoutTest, ColumnChangesFireExitAndEnterButNoRowChange) {
  open(3);
  bind();
  std::vector<std::string> heard;
  grid->OnColExit = [&](TObject*) { heard.push_back("exit " + std::to_string(grid->SelectedIndex())); };
  grid->OnColEnter = [&](TObject*) { heard.push_back("enter " + std::to_string(grid->SelectedIndex())); };
  grid->OnRowChanged = [&](TObject*) { heard.push_back("row"); };
  // The row state is settled and the log cleared before the column changes, so only column events
  // are counted.
  grid->CheckRowChanged();
  heard.clear();
  grid->SetSelectedIndex(2);
  grid->SetSelectedIndex(2);
  // Selecting the same index again fires nothing. 99 is out of range and ends on index 3, the last
  // field, and no row change is heard.
  grid->SetSelectedIndex(99);
  EXPECT_EQ(heard, (std::vector<std::string>{"exit 0", "enter 2", "exit 2", "enter 3"}));
}

TEST_F(LayoutTest, TheIndicatorGlyphsLiveWhileAGridDoes) {
  // The indicator glyphs are shared statics, with a distinct image for insert, and they read as
  // null once the form holding the grid is deleted.
  const BitmapImage* arrow = TdcCustomDBGrid::IndicatorBitmap(TdcCustomDBGrid::indicatorBrowse);
  ASSERT_NE(arrow, nullptr);
  EXPECT_GT(arrow->Width(), 0);
  EXPECT_NE(TdcCustomDBGrid::IndicatorBitmap(TdcCustomDBGrid::indicatorInsert), arrow);
  delete form;
  form = nullptr;
  EXPECT_EQ(TdcCustomDBGrid::IndicatorBitmap(TdcCustomDBGrid::indicatorBrowse), nullptr);
}

TEST_F(LayoutTest, ALoadedIndicatorButtonSizesTheIndicatorAndTitleRow) {
  open(2);
  bind();
  const int title = measureHeight(grid->TitleFont(), "W") + 4;
  ASSERT_EQ(grid->rowHeight(0), title);
  // A TdcIButton parented to the grid is pinned to 0,0, but the grid does not take it as its
  // indicator button until loading ends.
  auto* button = new TdcIButton(form);
  button->SetParent(grid);
  button->SetBounds(5, 3, 20, title + 9);
  EXPECT_EQ(button->Left(), 0);
  EXPECT_EQ(button->Top(), 0);
  EXPECT_EQ(grid->IndicatorButton(), nullptr);

  // After loading, the indicator column is the button's width less 1 and the title row its height
  // less 1. The title text offset is the extra height halved plus 2: 9 extra pixels give 4 + 2.
  ComponentLoading::Load(button, [] {});
  EXPECT_EQ(grid->IndicatorButton(), button);
  EXPECT_EQ(grid->IndicatorWidth(), 19);
  EXPECT_EQ(grid->GetColWidths(0), 19);
  EXPECT_EQ(grid->rowHeight(0), title + 8);  // the button's height less the row line
  EXPECT_EQ(grid->TitleTextOffset(), 4 + 2);

  // A 30-pixel-wide button with 21 extra pixels gives column 29, a title row 20 pixels taller and
  // an offset of 10 + 2.
  button->SetBounds(0, 0, 30, title + 21);
  EXPECT_EQ(grid->GetColWidths(0), 29);
  EXPECT_EQ(grid->rowHeight(0), title + 20);
  EXPECT_EQ(grid->TitleTextOffset(), 10 + 2);

  // Deleting the button clears the grid's link to it; a new layout restores the font-based title
  // row and an offset of 2.
  delete button;
  EXPECT_EQ(grid->IndicatorButton(), nullptr);
  grid->LayoutColumns();
  EXPECT_EQ(grid->rowHeight(0), title);
  EXPECT_EQ(grid->TitleTextOffset(), 2);
}

}  // namespace
}  // namespace datagridtest
