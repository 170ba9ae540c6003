// The data-aware edit bound to a field: what it shows, what it writes back when the record is
// updated, the picture check on leaving, the MaxLength rule and Escape.
#include "editors/DBEdit.h"
#include "editors/tests/EditorsFixture.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace editorstest {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

class DBEditBindingTest : public EditorsTest {
 protected:
  // A new edit bound to the named field of the fixture's dataset through the fixture's data
  // source.
  TdcDBEdit* bound(const char* field) {
    auto* edit = place<TdcDBEdit>();
    edit->SetDataSource(&source);
    edit->SetDataField(field);
    return edit;
  }
  // Focus on the edit, its whole text typed over, then the focus moved on.
  void enterAndLeave(TdcDBEdit* edit, const char* text) {
    edit->SetFocus();
    // Select all so the typed text replaces the old; an empty text is entered by deleting the
    // selection.
    edit->SelectAll();
    if (*text) type(edit, text);
    else key(edit, Qt::Key_Delete);
    next->SetFocus();
  }
};

TEST_F(DBEditBindingTest, UnfocusedShowsDisplayTextFocusedTheEditText) {
  auto* edit = bound("Amount");
  // The display format applies only while the edit lacks focus; the refresh makes the bound edit
  // read the field again, so 12.5 shows as "12.50".
  static_cast<TNumericField*>(data.FieldByName("Amount"))->SetDisplayFormat("#,##0.00");
  ASSERT_TRUE(show());
  data.Refresh();
  EXPECT_EQ(edit->Text(), "12.50");
  edit->SetFocus();
  EXPECT_EQ(edit->Text(), "12.5");
  next->SetFocus();
  EXPECT_EQ(edit->Text(), "12.50");
}

// The first key into a shown record begins its edit, and the edit may read the record again with
// another value: a text selected whole to be typed over is the new text, selected whole, and the
// key replaces it; a caret inside the text stays a caret.
TEST_F(DBEditBindingTest, ARecordReadAgainUnderAWholeSelectionIsTypedOverWhole) {
  auto* edit = bound("Name");
  ASSERT_TRUE(show());
  edit->SetFocus();
  edit->SelectAll();
  // The field changes while the whole text is selected, so the new text arrives selected whole and
  // the typed C replaces it.
  data.Edit();
  data.FieldByName("Name")->SetAsString("Baker");
  EXPECT_EQ(edit->Text(), "Baker");
  type(edit, "C");
  EXPECT_EQ(edit->Text(), "C");

  // With a caret at 1 and nothing selected, a reread keeps the selection length 0.
  edit->SetSelStart(1);
  data.FieldByName("Name")->SetAsString("Dunn");
  EXPECT_EQ(edit->SelLength(), 0);
}

TEST_F(DBEditBindingTest, ADateTimeTextBeforeTheYear1950IsStoredAHundredYearsLater) {
  auto* edit = bound("When");
  ASSERT_TRUE(show());
  struct Row {
    const char* text;
    TDateTime stored;
  };
  // A 1949 date is stored as 2049 while 1950 stays, so 1950 is the first year kept as typed.
  for (const Row& row : {Row{"1/2/1949 10:00", EncodeDate(2049, 1, 2) + EncodeTime(10, 0, 0, 0)},
                         Row{"1/2/1950 10:00", EncodeDate(1950, 1, 2) + EncodeTime(10, 0, 0, 0)}}) {
    SCOPED_TRACE(row.text);
    // Each pass types its whole text over the last, leaves the edit, then posts.
    enterAndLeave(edit, row.text);
    data.Post();
    EXPECT_DOUBLE_EQ(data.FieldByName("When")->AsDateTime(), row.stored);
  }
  enterAndLeave(edit, "");
  data.Post();
  EXPECT_TRUE(data.FieldByName("When")->IsNull()) << "an empty text clears the field";
}

TEST_F(DBEditBindingTest, AMemoFieldGetsTheText) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  enterAndLeave(edit, "first note");
  data.Post();
  EXPECT_EQ(data.FieldByName("Notes")->AsString(), "first note");
}

TEST_F(DBEditBindingTest, AFailingTextCallsTheDatasetsInvalidValueHandler) {
  // The mask line is field, mask and two flags, tab-separated; validateWithMask makes the dataset
  // check the text against it when the edit is left.
  data.pictureMasks.Add("Code\t###\tF\tT");
  data.validateWithMask = true;
  TDataSet* calledWith = nullptr;
  TField* fieldOf = nullptr;
  data.onInvalidValue = [&](TDataSet* d, TField* f) {
    calledWith = d;
    fieldOf = f;
  };
  auto* edit = bound("Code");
  ASSERT_TRUE(show());
  // "12" has two digits against ###, so it fails and the handler gets the dataset and the Code
  // field.
  enterAndLeave(edit, "12");
  EXPECT_EQ(calledWith, &data);
  EXPECT_EQ(fieldOf, data.FieldByName("Code"));
}

TEST_F(DBEditBindingTest, WithoutAHandlerAFailingTextKeepsTheFocusSelectedAndModified) {
  data.pictureMasks.Add("Code\t###\tF\tT");
  data.validateWithMask = true;
  auto* edit = bound("Code");
  ASSERT_TRUE(show());
  edit->SetFocus();
  edit->SelectAll();
  type(edit, "12");
  ASSERT_TRUE(edit->Modified());
  // Without onInvalidValue an error box is shown; the scripted boxes expect exactly this one, with
  // this text.
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "Invalid input value.  Use escape key to abandon changes");
  next->SetFocus();
  // The focus stays, the failing two characters selected, and the edit still modified.
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 2);
  EXPECT_TRUE(edit->Modified());
}

TEST_F(DBEditBindingTest, AnUnboundFailingPictureKeepsTheFocusUnlessInvalidExitIsAllowed) {
  auto* edit = place<TdcDBEdit>();
  edit->Picture()->SetPictureMask("###");
  ASSERT_TRUE(show());
  int entered = 0;
  next->OnEnter = [&](TObject*) { ++entered; };
  edit->SetFocus();
  type(edit, "12");
  // The beep count is read before leaving so the one beep of the refused exit can be counted.
  int beeps = qn::ui::beepCount();
  next->SetFocus();
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(qn::ui::beepCount(), beeps + 1);
  EXPECT_EQ(edit->SelLength(), 2);

  // With AllowInvalidExit the same failing text lets the focus leave, and next's OnEnter fires
  // once.
  edit->Picture()->SetAllowInvalidExit(true);
  next->SetFocus();
  EXPECT_TRUE(next->Focused());
  EXPECT_EQ(entered, 1);
}

TEST_F(DBEditBindingTest, ABoundPictureNeverAllowsAnInvalidExitAnUnboundKeepsItsOwn) {
  auto* unbound = place<TdcDBEdit>();
  unbound->Picture()->SetAllowInvalidExit(true);
  EXPECT_TRUE(unbound->Picture()->AllowInvalidExit());
  auto* edit = bound("Code");
  edit->Picture()->SetAllowInvalidExit(true);
  // Bound, the setting reads back false whatever is set; the unbound edit above keeps true.
  EXPECT_FALSE(edit->Picture()->AllowInvalidExit());
}

TEST_F(DBEditBindingTest, AssigningAPictureToABoundEditRewritesTheLineKeepingTheGridFlag) {
  data.pictureMasks.Add("Code\t###\tT\tF");
  auto* edit = bound("Code");
  TdcDBPicture other(nullptr);
  // An empty mask leaves the dataset's mask line as it was.
  other.SetPictureMask("");
  edit->SetPicture(&other);
  EXPECT_EQ(data.pictureMasks.Text(), "Code\t###\tT\tF\r\n") << "an empty mask leaves the line";
  other.SetPictureMask("&&");
  other.SetAutoFill(false);
  // A non-empty mask rewrites the line: the mask becomes &&, AutoFill off turns the first flag to
  // F, and the last flag stays F; the edit's own EditMask stays empty.
  edit->SetPicture(&other);
  EXPECT_EQ(data.pictureMasks.Text(), "Code\t&&\tF\tF\r\n");
  EXPECT_EQ(edit->Picture()->PictureMask(), "&&");
  EXPECT_TRUE(edit->EditMask().empty());
}

TEST_F(DBEditBindingTest, AMaxLengthOfTheFieldSizeIsClearedOnBindingAndTakenAgain) {
  struct Row {
    int maxLength;
    int afterBinding;
    int afterDataChange;
  };
  // A MaxLength equal to the field size, 7 here, is cleared to 0 on binding and taken again on the
  // next data change; 5 differs and is kept throughout.
  for (const Row& row : {Row{7, 0, 7}, Row{5, 5, 5}}) {
    SCOPED_TRACE(row.maxLength);
    auto* edit = place<TdcDBEdit>();
    edit->SetMaxLength(row.maxLength);
    edit->SetDataSource(&source);
    edit->SetDataField("Code");
    EXPECT_EQ(edit->MaxLength(), row.afterBinding);
    data.Refresh();
    EXPECT_EQ(edit->MaxLength(), row.afterDataChange);
    delete edit;
  }
}

TEST_F(DBEditBindingTest, EscapeGivesBackTheFieldsValueOrTheTextSavedOnEntering) {
  auto* edit = bound("Name");
  auto* unbound = place<TdcDBEdit>(40);
  unbound->SetText("saved");
  ASSERT_TRUE(show());
  edit->SetFocus();
  edit->SelectAll();
  type(edit, "Brown");
  // Bound, Escape restores the field's value Adams; unbound, the text it held on entering,
  // "saved"; both end unmodified.
  key(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->Text(), "Adams");
  EXPECT_FALSE(edit->Modified());

  unbound->SetFocus();
  unbound->SelectAll();
  type(unbound, "other");
  key(unbound, Qt::Key_Escape);
  EXPECT_EQ(unbound->Text(), "saved");
  EXPECT_FALSE(unbound->Modified());
}

TEST_F(DBEditBindingTest, TypingPutsTheRecordIntoEditAndLeavingWritesTheText) {
  auto* edit = bound("Name");
  ASSERT_TRUE(show());
  edit->SetFocus();
  edit->SelectAll();
  type(edit, "Brown");
  // The first key puts the dataset into edit; leaving writes the text to the field, and Post
  // stores it.
  EXPECT_EQ(data.State(), dsEdit);
  next->SetFocus();
  data.Post();
  EXPECT_EQ(data.FieldByName("Name")->AsString(), "Brown");
}

TEST_F(DBEditBindingTest, AReadOnlyBoundEditKeepsItsTextUnderAPicture) {
  // As the writable row shows, this picture turns typed letters and the shown text upper case.
  data.pictureMasks.Add("Name\t*&\tT\tF");
  struct Row {
    bool readOnly;
    const char* after;
    TDataSetState state;
  };
  // The writable row shows the key does reach the picture.
  for (const Row& row : {Row{true, "Adams", dsBrowse}, Row{false, "ADAMSX", dsEdit}}) {
    SCOPED_TRACE(row.readOnly ? "read-only" : "writable");
    auto* edit = bound("Name");
    edit->SetReadOnly(row.readOnly);
    ASSERT_TRUE(show());
    edit->SetFocus();
    ASSERT_TRUE(edit->PictureInUse());
    // Caret after the fifth letter, the end of "Adams".
    edit->SetSelStart(5);
    type(edit, "x");
    // Read-only, the key changes nothing and the dataset stays in browse; writable, X is added and
    // the record goes into edit.
    EXPECT_EQ(edit->Text(), row.after);
    EXPECT_EQ(edit->Modified(), !row.readOnly);
    EXPECT_EQ(data.State(), row.state);
    next->SetFocus();
    // Cancel ends any edit so the next pass starts from the stored record.
    data.Cancel();
    delete edit;
  }
}

}  // namespace
}  // namespace editorstest
