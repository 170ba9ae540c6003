// The controls the grid makes for itself by class name: the date-time picker that edits
// date-time cells and the hidden rich-text edit that turns rich text into a cell's plain text.
// Stand-ins registered under the editing controls' class names play their part here.
#include "datagrid/grid/BlobFieldLoader.h"
#include "datagrid/tests/PublishedGridFixture.h"
#include "framework/base/ClassRegistry.h"
#include "framework/db/DateTimeFields.h"
#include "framework/db/Field.h"

namespace publishedgridtest {
namespace {

class TdcDBDateTimePicker : public GridTestEdit {
  // Registered under the picker's class name, so the grid creates this edit when it makes its
  // date-time picker by that name.
  QN_CLASS(TdcDBDateTimePicker, GridTestEdit)
 public:
  using GridTestEdit::GridTestEdit;
};

// Loads a blob as rich text: here the text between the braces of "{\rtf ...}".
class TdcDBRichEdit : public GridTestEdit, public BlobFieldLoader {
  // Registered under the rich edit's class name.
  QN_CLASS(TdcDBRichEdit, GridTestEdit)
 public:
  using GridTestEdit::GridTestEdit;
  // Keeps the text after the first space, minus the final character. For "{\rtf Granted}", 14
  // characters long with the space at index 5, substr(6, 14 - 5 - 2) gives "Granted". Text with no
  // space is kept whole.
  void LoadFromBlobField(TField* Field) override {
    const AnsiString rich = Field->AsString();
    const size_t start = rich.find(' ');
    SetText(start == AnsiString::npos ? rich : rich.substr(start + 1, rich.size() - start - 2));
    ++loads;
  }
  // The count is static, so one count is shared by every instance.
  static inline int loads = 0;
};

class CreatedControlsTest : public PublishedGridTest {
 protected:
  void SetUp() override {
    // Both classes are registered before the fixture's own setup runs.
    RegisterClass<TdcDBDateTimePicker>();
    RegisterClass<TdcDBRichEdit>();
    PublishedGridTest::SetUp();
    hearings = new datagridtest::ExtendedTestDataSet(form);
    hearings->FieldDefs().Add("CaseID", ftString, 8);
    hearings->FieldDefs().Add("Heard", ftDateTime);
    hearings->FieldDefs().Add("Ruling", ftBlob);
    hearings->Open();
    hearings->AppendRecord({"M1", Variant(TDateTime(46000.5)), "{\\rtf Granted}"});
    hearings->AppendRecord({"M2", Variant(TDateTime(46001.5)), "{\\rtf Denied}"});
    hearings->First();
    // Every picker the grid reports is recorded here, so tests can count how many were made, and
    // the check confirms the grid itself is the sender.
    grid->OnCreateDateTimePicker = [this](TObject* sender, TWinControl* picker) {
      EXPECT_EQ(sender, grid);
      created.push_back(picker);
    };
  }
  datagridtest::ExtendedTestDataSet* hearings = nullptr;
  std::vector<TWinControl*> created;
};

TEST_F(CreatedControlsTest, ADateTimeCellGetsTheGridsOwnPickerMadeOnce) {
  bind(hearings);
  EXPECT_TRUE(grid->HasCellControl(columnOf("Heard")));
  // The picker is made when the grid is focused on the date-time column, bound to that field and
  // the grid's data source, and owned by the grid.
  focusGridAt("Heard");
  ASSERT_EQ(created.size(), 1u);
  auto* picker = dynamic_cast<TdcDBDateTimePicker*>(grid->DateTimePicker());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->Owner(), grid);
  EXPECT_EQ(picker->DataField(), "Heard");
  EXPECT_EQ(picker->DataSource(), source);
  paint();
  EXPECT_TRUE(picker->Visible());
  EXPECT_EQ(picker->BoundsRect(), currentCell());
  EXPECT_EQ(picker->Text(), hearings->FieldByName("Heard")->DisplayText());

  grid->SetSelectedIndex(columnOf("CaseID"));
  // Leaving the column and coming back reuses the picker, so the event still fired only once.
  grid->SetSelectedIndex(columnOf("Heard"));
  EXPECT_EQ(created.size(), 1u) << "one picker for the grid's life";

  // Closing the data set clears the picker's field.
  hearings->Close();
  EXPECT_EQ(picker->DataField(), "") << "the picker lets go of the field with the link";
}

TEST_F(CreatedControlsTest, WithThePickerSwitchedOffADateTimeCellIsOrdinary) {
  // The option is set before binding. The date-time column then gets no control, no picker exists
  // and the event never fires.
  grid->SetEditControlOptions(grid->EditControlOptions().Include(ecoDisableDateTimePicker));
  bind(hearings);
  focusGridAt("Heard");
  EXPECT_FALSE(grid->HasCellControl(columnOf("Heard")));
  EXPECT_EQ(grid->DateTimePicker(), nullptr);
  EXPECT_TRUE(created.empty());
}

TEST_F(CreatedControlsTest, ARichTextCellShowsThePlainTextOfItsBlob) {
  // The RichEdit kind makes the Ruling cell's text come from the blob loaded as rich text, here
  // through the loader above, which keeps only the plain words.
  hearings->ControlType.SetText("Ruling;RichEdit;RulingEdit\r\n");
  bind(hearings);
  TField* ruling = hearings->FieldByName("Ruling");
  EXPECT_EQ(grid->GetCellText(ruling), "Granted");
  hearings->Next();
  EXPECT_EQ(grid->GetCellText(ruling), "Denied");
  // Only the Ruling column goes through the loader; CaseID keeps its plain field text.
  EXPECT_EQ(grid->GetCellText(hearings->FieldByName("CaseID")), "M2");
}

}  // namespace
}  // namespace publishedgridtest
