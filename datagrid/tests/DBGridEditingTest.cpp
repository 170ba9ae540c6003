// The data side of editing in the data grid: the editor's text reaching its field, Escape,
// leaving an untouched new record, and the field and left-column events.
#include "datagrid/Intl.h"
#include "datagrid/tests/DBGridTestSupport.h"
#include "framework/ui/grid/InplaceEdit.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace datagridtest {
namespace {

using EditingTest = DBGridTest;
using qn::ui::testing::ScriptedMessageBoxes;

// Drives the grid's cell editor and data link against the fixture's table, then checks the field
// values, the table state and the current record. Each test calls open before bind, so the grid is
// bound to an active table before its editor, records or events are used. Reset on the data link
// is the Escape path: the first call drops only the editor's text, and a later one asks before
// cancelling changes to the record. Moving off a new record, or taking focus away from the grid,
// either drops that record when it is untouched or writes the editor's text into its field.
TEST_F(EditingTest, TheEditorsTextReachesItsFieldWhenTheRecordIsPosted) {
  open(3);
  bind();
  // Next moves to the second record; selected index 2 is the Title field (indices count data
  // fields from 0), so the editor opens on "Matter 2".
  table->Next();
  grid->SetSelectedIndex(2);
  ASSERT_TRUE(grid->showCellEditor());
  EXPECT_EQ(grid->cellEditor()->Text(), "Matter 2");
  grid->cellEditor()->SetText("Renamed matter");
  grid->cellEditor()->SetModified(true);  // as typing leaves it
  // Posting while the editor is open must write its text into Title, return the table to browse
  // and leave the cursor on record 2.
  table->Post();
  EXPECT_EQ(table->State(), dsBrowse);
  EXPECT_EQ(table->FieldByName("Title")->AsString(), "Renamed matter");
  EXPECT_EQ(currentRecordNumber(), 2);
}

TEST_F(EditingTest, EscapeDropsTheEditorTextFirstThenAsksBeforeDroppingChanges) {
  open(3);
  bind();
  grid->SetSelectedIndex(2);
  ASSERT_TRUE(grid->showCellEditor());
  // Showing the editor already puts the table in edit and marks the link modified, so at this
  // point the only change is the editor's text, and Reset drops it without asking.
  ASSERT_TRUE(grid->DataLink().Modified());
  grid->DataLink().Reset();  // only the editor's text goes
  EXPECT_FALSE(grid->DataLink().Modified());
  EXPECT_EQ(table->State(), dsEdit);

  // Setting a field directly changes the record itself, so the next Reset has more than editor
  // text to drop and shows the discard question.
  table->FieldByName("Client")->SetAsString("NEW");
  const AnsiString question = dcIntlDefaults->UserMessages()->dcDBGridDiscardChanges;
  {
    // The boxes answer in the order they are expected: No keeps the table in edit, Yes cancels to
    // browse and restores Client to CL1, and exactly two questions must have been shown.
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, question, mrNo);
    grid->DataLink().Reset();
    EXPECT_EQ(table->State(), dsEdit);
    boxes.expect(mtConfirmation, question, mrYes);
    grid->DataLink().Reset();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(boxes.shown().size(), 2u);
  }
  EXPECT_EQ(table->FieldByName("Client")->AsString(), "CL1");

  table->Edit();
  grid->DataLink().Reset();  // nothing changed: no question
  EXPECT_EQ(table->State(), dsBrowse);
}

TEST_F(EditingTest, MovingOffAnUntouchedNewRecordDropsIt) {
  open(5);
  bind();
  // From record 1, MoveBy(2) lands on record 3, so the insert happens there; NextRecord off the
  // untouched record drops it, leaving 5 records and the cursor back on record 3.
  table->MoveBy(2);
  table->Insert();
  grid->NextRecord();
  EXPECT_EQ(table->State(), dsBrowse);
  EXPECT_EQ(table->RecordCount(), 5);
  EXPECT_EQ(currentRecordNumber(), 3);

  // An appended record sits after the last one, where NextRecord has nowhere to go, so the insert
  // stays; PriorRecord then leaves the record and drops it.
  table->Append();
  grid->NextRecord();  // at the end: it stays
  EXPECT_EQ(table->State(), dsInsert);
  grid->PriorRecord();
  EXPECT_EQ(table->State(), dsBrowse);
  EXPECT_EQ(table->RecordCount(), 5);

  // Setting Amount makes the appended record a touched one, so PriorRecord posts it: six records,
  // with the cursor on record 5, the one before it.
  table->Append();
  table->FieldByName("Amount")->SetAsInteger(6);
  grid->PriorRecord();  // changed: posted on the way
  EXPECT_EQ(table->RecordCount(), 6);
  EXPECT_EQ(currentRecordNumber(), 5);
}

TEST_F(EditingTest, LeavingTheGridDropsAnUntouchedNewRecordOrWritesTheEditor) {
  // A second focusable control gives the grid somewhere to lose focus to. The form's window is
  // activated first so that SetFocus produces real focus changes.
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetBounds(10, 420, 100, 24);
  form->Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
  open(3);
  bind();
  grid->SetFocus();
  // Focus moves away while an untouched appended record is open; the record must be dropped and
  // the count must stay at 3.
  table->Append();
  other->SetFocus();
  EXPECT_EQ(table->State(), dsBrowse);
  EXPECT_EQ(table->RecordCount(), 3);

  // Selected index 1 is Client. Leaving the grid with the editor modified must write "ZZ" into the
  // field without any explicit post.
  grid->SetFocus();
  grid->SetSelectedIndex(1);
  ASSERT_TRUE(grid->showCellEditor());
  grid->cellEditor()->SetText("ZZ");
  grid->cellEditor()->SetModified(true);
  other->SetFocus();
  EXPECT_EQ(table->FieldByName("Client")->AsString(), "ZZ");
}

TEST_F(EditingTest, FieldChangesAreReportedOnlyWhileEditing) {
  open(2);
  bind();
  std::vector<AnsiString> changed;
  // Records each field the grid reports. Only the two sets made in edit should appear; the Post
  // and Refresh that follow must add nothing.
  grid->OnFieldChanged = [&](TObject*, TField* Field) { changed.push_back(Field->FieldName()); };
  table->Edit();
  table->FieldByName("Client")->SetAsString("X");
  table->FieldByName("Amount")->SetAsInteger(9);
  table->Post();
  table->Refresh();
  EXPECT_EQ(changed, (std::vector<AnsiString>{"Client", "Amount"}));
}

TEST_F(EditingTest, ScrollingColumnsReportsTheNewLeftColumn) {
  open(2);
  // At 60 characters each, Title and CaseID no longer fit the grid, so selecting index 3 (Amount)
  // has to scroll the columns and report the new left column.
  table->FieldByName("Title")->SetDisplayWidth(60);
  table->FieldByName("CaseID")->SetDisplayWidth(60);
  bind();
  std::vector<int> lefts;
  grid->OnLeftColChanged = [&](TObject*, int NewLeftCol) { lefts.push_back(NewLeftCol); };
  grid->SetSelectedIndex(3);
  ASSERT_FALSE(lefts.empty());
  // The last report must match the grid's own first scroll column, and that column must lie past
  // column 1, the first data column after the indicator.
  EXPECT_EQ(lefts.back(), grid->firstScrollColumn());
  EXPECT_GT(grid->firstScrollColumn(), 1);
}

}  // namespace
}  // namespace datagridtest
