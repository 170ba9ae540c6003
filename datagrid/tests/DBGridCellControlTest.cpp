// Edit controls of the form mounted into the grid's current cell, on the application's table: the
// control shows the cell's text over the cell, goes when the cell does, gets the keys typed on
// the cell, and posts its value when the grid writes its pending edits.
#include <QCoreApplication>

#include "datagrid/tests/PublishedGridFixture.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace publishedgridtest {
namespace {

// The code field also names the column that the ControlType line gives a custom edit control; the
// city field has no such line, so the tests use it as the column without a control.
constexpr const char* kCode = "Client Code";
constexpr const char* kCity = "City";

class CellControlTest : public PublishedGridTest {
 protected:
  // The ControlType line pairs Client Code with the kind CustomEdit and the control name
  // ClientCode, the name given to the edit just above. The grid is then bound, focused on that
  // column and painted, so every test starts with ADAMS, the first of the three codes, as the
  // current record.
  void SetUp() override {
    PublishedGridTest::SetUp();
    edit = new GridTestEdit(form);
    edit->SetName("ClientCode");
    edit->SetParent(form);
    TdcTbTable& table = openClients({"ADAMS", "BRIGHT", "CARTER"});
    table.ControlType()->SetText(std::string(kCode) + ";CustomEdit;ClientCode\r\n");
    bind(&table);
    focusGridAt(kCode);
    paint();
  }
  // Reads the current record's code, so a test can tell whether the record moved or whether a
  // value written by the grid reached the field.
  AnsiString code() { return clients->FieldByName(kCode)->AsString(); }

  GridTestEdit* edit = nullptr;
};

TEST_F(CellControlTest, TheControlShowsTheCellTextOverTheCurrentCell) {
  EXPECT_TRUE(edit->Visible());
  EXPECT_EQ(grid->MountedControl(), edit);
  // Mounting moves the control from the form into the grid, so its bounds are in the grid's
  // coordinates and can be compared with currentCell().
  EXPECT_EQ(edit->Parent(), grid);
  EXPECT_EQ(edit->BoundsRect(), currentCell());
  EXPECT_EQ(edit->Text(), "ADAMS");
  EXPECT_FALSE(grid->cellEditorShown()) << "no in-place editor over a cell with a control";
}

TEST_F(CellControlTest, TheControlFollowsTheCurrentRecordWithItsText) {
  grid->NextRecord();
  paint();
  EXPECT_TRUE(edit->Visible());
  EXPECT_EQ(edit->Text(), "BRIGHT");
  EXPECT_EQ(edit->BoundsRect(), currentCell());
}

// openClients replaces the three-record table with 60 records coded C1000 to C1059, so the
// ControlType line is set again on the new table before the grid is focused.
TEST_F(CellControlTest, ScrollingTheRowsTakesTheControlOffTheOldRow) {
  std::vector<std::string> codes;
  for (int i = 0; i < 60; ++i) codes.push_back("C" + std::to_string(1000 + i));
  bind(&openClients(codes));
  clients->ControlType()->SetText(std::string(kCode) + ";CustomEdit;ClientCode\r\n");
  focusGridAt(kCode);
  paint();
  ASSERT_TRUE(edit->Visible());
  const TRect before = edit->BoundsRect();
  // MoveBy(45) from the first record lands on the 46th record, whose code is C1045.
  clients->MoveBy(45);
  ASSERT_NE(currentCell(), before) << "the rows scrolled";
  // Between the move and the next paint the control may be hidden. If it is shown at that point,
  // it must already sit over the new current cell with the new text.
  if (edit->Visible()) {
    EXPECT_EQ(edit->BoundsRect(), currentCell()) << "shown again only over the current cell";
    EXPECT_EQ(edit->Text(), "C1045");
  }
  paint();
  EXPECT_EQ(edit->BoundsRect(), currentCell());
  EXPECT_EQ(edit->Text(), "C1045");
}

TEST_F(CellControlTest, LeavingTheColumnHidesTheControl) {
  // Selecting the city column hides the control at once, before any paint, and the later paint
  // does not bring it back.
  grid->SetSelectedIndex(columnOf(kCity));
  EXPECT_FALSE(edit->Visible());
  paint();
  EXPECT_FALSE(edit->Visible()) << "the city has no control";
}

TEST_F(CellControlTest, ALetterTypedOnTheCellGoesIntoTheControl) {
  WORD key = 'Z';
  grid->KeyDown(key, {});
  char typed = 'Z';
  // KeyPress sets the character to 0 when the grid takes it, which means the grid opens no
  // in-place editor of its own.
  grid->KeyPress(typed);
  EXPECT_EQ(typed, 0) << "the grid opens no editor for it";
  // Focus and text are checked only after the queued events have run.
  QCoreApplication::processEvents();
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Text(), "Z");
  EXPECT_FALSE(grid->cellEditorShown());
}

TEST_F(CellControlTest, AltDownOnTheCellGoesToTheControl) {
  WORD key = VK_DOWN;
  grid->KeyDown(key, {ssAlt});
  // The key is zeroed because the grid consumed it. The same key then shows up in the edit's own
  // record of keys, and the grid's record does not move.
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(edit->Focused());
  ASSERT_FALSE(edit->keysDown.empty());
  EXPECT_EQ(edit->keysDown.back(), VK_DOWN);
  EXPECT_EQ(code(), "ADAMS") << "the grid did not move";
}

TEST_F(CellControlTest, TheControlsValueReachesTheFieldWhenTheGridWritesItsEdits) {
  edit->SetFocus();
  edit->SelectAll();
  // Replacing the selected text marks the edit as modified, which is what makes UpdateData write
  // its value.
  edit->SetSelText("DAVIS");
  ASSERT_TRUE(edit->Modified());
  grid->UpdateData();
  EXPECT_EQ(clients->State(), dsEdit);
  EXPECT_EQ(code(), "DAVIS");
  clients->Post();

  // A second table on the same database and table, searched through the index named "1", shows
  // that after Post the stored record has DAVIS and ADAMS is gone.
  TdcTbTable other(nullptr);
  other.SetDatabaseName(clients->DatabaseName());
  other.SetTableName(clients->TableName());
  other.SetIndexName("1");
  other.Open();
  EXPECT_TRUE(other.FindKey({Variant("DAVIS")}));
  EXPECT_FALSE(other.FindKey({Variant("ADAMS")}));
}

TEST_F(CellControlTest, AFieldThatLeavesTheColumnsTakesItsControlAway) {
  clients->FieldByName(kCode)->SetVisible(false);
  paint();
  EXPECT_FALSE(edit->Visible());
}

TEST_F(CellControlTest, AControlOnTheRecordViewFormIsNoCellControl) {
  auto* recordView = new TdcRecordViewForm(form);
  // The control is unmounted first so it can be moved onto the record view form. After that,
  // neither HasCellControl nor a paint claims it for the cell again.
  grid->HideCustomControl();
  edit->SetParent(recordView);
  EXPECT_FALSE(grid->HasCellControl(columnOf(kCode)));
  paint();
  EXPECT_EQ(edit->Parent(), recordView);
  EXPECT_FALSE(edit->Visible());
}

TEST_F(CellControlTest, AnEditThatMapsStoredValuesGivesTheCellItsText) {
  // shownAs maps the stored value BRIGHT to the text the cell shows. The city column has no
  // control, so it keeps its field's DisplayText.
  edit->shownAs["BRIGHT"] = "Bright & Sons";
  grid->NextRecord();
  EXPECT_EQ(grid->GetCellText(clients->FieldByName(kCode)), "Bright & Sons");
  EXPECT_EQ(grid->GetCellText(clients->FieldByName(kCity)), clients->FieldByName(kCity)->DisplayText());
  // With custom controls disabled, the code cell shows the raw stored value and the column no
  // longer counts as having a control.
  grid->SetEditControlOptions({ecoDisableCustomControls});
  EXPECT_EQ(grid->GetCellText(clients->FieldByName(kCode)), "BRIGHT");
  EXPECT_FALSE(grid->HasCellControl(columnOf(kCode)));
}

}  // namespace
}  // namespace publishedgridtest
