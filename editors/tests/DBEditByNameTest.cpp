// The edits made by class name after the units started, as the grid's dialogs make them, and the
// picture kept in the application's table through a plain data source.
#include <QTest>

#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/filter/FilterDialog.h"
#include "datagrid/filter/FilterDialogForm.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "datagrid/tests/ClientsTbTable.h"
#include "datagrid/tests/FilterCasesFixture.h"
#include "editors/DBEdit.h"
#include "editors/DBSpinEdit.h"
#include "framework/base/ClassRegistry.h"
#include "framework/db/DataSource.h"
#include "framework/db/MemoryDataSet.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace editorstest {
namespace {

// Both names go through the same path: each must be in the registry, be made with no owner, report
// the name it was made by, and descend from TdcDBCustomEdit by name. The unique_ptr deletes what
// was made, because nothing owns it.
TEST(DBEditByNameTest, TheEditsAreMadeByClassNameAndTheSpinEditIsACustomEdit) {
  qn::ui::testing::qtApplication();
  for (const char* name : {"TdcDBEdit", "TdcDBSpinEdit"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(FindRegisteredClass(name), nullptr);
    std::unique_ptr<TComponent> made(CreateComponentByClassName(name, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), name);
    EXPECT_TRUE(ClassInheritsFromName(made->ClassInfo(), "TdcDBCustomEdit"));
  }
  // The spin edit is a sibling of TdcDBEdit, not a kind of it. It derives from the custom edit, so
  // a dynamic_cast or name check for TdcDBEdit does not match it.
  EXPECT_TRUE(ClassInheritsFromName(TdcDBSpinEdit::StaticClassInfo(), "TdcDBCustomEdit"));
  EXPECT_FALSE(ClassInheritsFromName(TdcDBSpinEdit::StaticClassInfo(), "TdcDBEdit"));
}

TEST(DBEditByNameTest, ThePublishedPropertiesAreReadAndWrittenByName) {
  qn::ui::testing::qtApplication();
  // A one-field string data set is opened so the data source written below has a real data set
  // behind it.
  MemoryDataSet data;
  data.FieldDefs().Add("Name", ftString, 12);
  data.Open();
  TDataSource source;
  source.SetDataSet(&data);
  TdcDBSpinEdit edit(nullptr);
  // The DataSource property takes a plain TDataSource. The edit's data link then points at that
  // same source, which the last line of this test checks.
  EXPECT_TRUE(WriteObjectProperty(&edit, "DataSource", &source)) << "a plain data source";
  EXPECT_EQ(GetDataSourceOf(&edit), &source);
  EXPECT_TRUE(WriteIntegerProperty(&edit, "MaxLength", 5));
  EXPECT_TRUE(WriteBooleanProperty(&edit, "Modified", true));
  EXPECT_TRUE(edit.Modified());
  EXPECT_EQ(ReadBooleanProperty(&edit, "WantReturns"), false);
  EXPECT_TRUE(WriteBooleanProperty(&edit, "UsePictureMask", false));
  EXPECT_FALSE(edit.UsePictureMask());
  EXPECT_TRUE(WriteEnumerationProperty(&edit, "UnboundDataType", dcEdtTime));
  EXPECT_EQ(edit.UnboundDataType(), dcEdtTime);
  // The type is set back to dcDefault directly, outside the published properties, before Value and
  // Text are written below.
  edit.SetUnboundDataType(dcDefault);
  EXPECT_TRUE(WriteBooleanProperty(&edit, "AutoFillDate", false));
  EXPECT_FALSE(edit.AutoFillDate());
  EXPECT_TRUE(WriteBooleanProperty(&edit, "ReadOnly", true));
  EXPECT_TRUE(edit.ReadOnly());
  EXPECT_TRUE(WriteFloatProperty(&edit, "Increment", 0.25));
  // The range is -1 to 1, so writing Value 7 reads back as 1.0, the upper bound. Writing Text
  // "0.5" lies inside the range and reads back as 0.5.
  EXPECT_TRUE(WriteFloatProperty(&edit, "MinValue", -1));
  EXPECT_TRUE(WriteFloatProperty(&edit, "MaxValue", 1));
  EXPECT_TRUE(WriteFloatProperty(&edit, "Value", 7));
  EXPECT_EQ(ReadFloatProperty(&edit, "Value"), 1.0);
  EXPECT_TRUE(WriteStringProperty(&edit, "Text", "0.5"));
  EXPECT_EQ(ReadFloatProperty(&edit, "Value"), 0.5);
  EXPECT_TRUE(WriteBooleanProperty(&edit, "EditorEnabled", false));
  // The Picture property must give a non-null object. A PictureMask written on it by name shows up
  // through edit.Picture(), so it is the edit's own picture.
  const std::optional<TObject*> picture = ReadObjectProperty(&edit, "Picture");
  ASSERT_TRUE(picture && *picture);
  EXPECT_TRUE(WriteStringProperty(*picture, "PictureMask", "###"));
  EXPECT_EQ(edit.Picture()->PictureMask(), "###");
  // This only checks that OnCheckValue can be read as a TdcValidateEvent.
  EXPECT_TRUE(ReadEventProperty<TdcValidateEvent>(&edit, "OnCheckValue").has_value());
  EXPECT_EQ(edit.GetDataLink()->DataSource(), &source);
}

// The record view makes its edits by class name.
TEST(DBEditByNameTest, TheRecordViewMakesTheEditForAStringFieldAndPostsWhatWasTyped) {
  qn::ui::testing::qtApplication();
  MemoryDataSet clients;
  clients.FieldDefs().Add("Name", ftString, 30);
  clients.Open();
  clients.AppendRecord({"Adams"});
  TDataSource source;
  source.SetDataSet(&clients);
  TForm owner(nullptr);
  // The dialog is made with new and given the owner form, which holds it for the rest of the test.
  auto* dialog = new TdcRecordViewDialog(&owner);
  dialog->SetDataSource(&source);
  TdcDBEdit* made = nullptr;
  // Execute blocks until the form gets a modal result. The checks are therefore handed to
  // postCall, which runs them while Execute is still waiting, and the last step always sets a
  // result.
  dialog->OnInitDialog = [&](TdcRecordViewForm* form) {
    qn::ui::postCall([&, form] {
      // Each pass overwrites made, so it ends as whatever the last created control casts to. Here
      // the only field is Name, so its edit is that control.
      for (TControl* control : dialog->CreatedControls()) made = dynamic_cast<TdcDBEdit*>(control);
      if (made) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->Window()));
        made->SetFocus();
        // Selecting all first makes "Baker" replace "Adams" instead of being inserted into it.
        made->SelectAll();
        QTest::keyClicks(made->Window(), "Baker");
        dialog->OKClick();
      }
      // If no edit was found, or OK left the form open, Cancel ends Execute. This happens only
      // while the dialog still holds this same form.
      if (dialog->Form() == form && form->ModalResult() == mrNone) form->SetModalResult(mrCancel);
    });
  };
  dialog->Execute();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(clients.FieldByName("Name")->AsString(), "Baker");
  // dsBrowse shows that OK posted the record and did not leave it in edit state.
  EXPECT_EQ(clients.State(), dsBrowse);
}

class DBEditOnTableTest : public filtercases::CasesTableTest {};

TEST_F(DBEditOnTableTest, TheFilterDialogsValueEditIsTheMaskedEditAndGetsThePicture) {
  TDataSource source;
  source.SetDataSet(table.get());
  TdcFilterDialog dialog(nullptr);
  // A SelectedFields line is the field name, a semicolon, the caption shown, and CRLF.
  dialog.SelectedFields()->SetText(std::string(filtercases::kLast) + ";Last Name\r\n");
  dialog.SetDataSource(&source);
  // The handler forces the mask "&*?" for whatever field is selected, and the test looks for that
  // mask on the value edit.
  dialog.OnSelectField = [](TObject*, const AnsiString&, AnsiString& PictureMask, TStrings*) { PictureMask = "&*?"; };
  bool checked = false;
  dialog.OnInitDialog = [&](TdcFilterDlg* form) {
    qn::ui::postCall([&, form] {
      // EXPECT is used rather than ASSERT, so that a wrong edit type still reaches the modal
      // result below and Execute returns.
      auto* edit = dynamic_cast<TdcDBEdit*>(form->FilterValueEdit);
      EXPECT_NE(edit, nullptr);
      // Selecting the first listed field is what fires OnSelectField.
      form->SelectField(0);
      if (edit) {
        EXPECT_EQ(edit->Picture()->PictureMask(), "&*?");
      }
      // checked proves the posted call really ran before Execute returned.
      checked = true;
      if (form->ModalResult() == mrNone) form->SetModalResult(mrCancel);
    });
  };
  dialog.Execute();
  EXPECT_TRUE(checked);
}

TEST_F(DBEditOnTableTest, ThePictureWritesTheTablesLineKeepingItsFlags) {
  // newClientsTable is given no owner, so the unique_ptr frees the table.
  auto* clientsTable = datasettest::newClientsTable(nullptr, data);
  std::unique_ptr<TdcTbTable> owned(clientsTable);
  // A PictureMasks line is the field name, a tab, the mask, then two T/F flags, all separated by
  // tabs. Binding to Client Code gives the mask "!!!" and AutoFill false from the first flag.
  clientsTable->PictureMasks()->SetText("Client Code\t!!!\tF\tF\r\n");
  clientsTable->Open();
  TDataSource source;
  source.SetDataSet(clientsTable);
  TdcDBEdit edit(nullptr);
  edit.SetDataSource(&source);
  edit.SetDataField("Client Code");
  EXPECT_EQ(edit.Picture()->PictureMask(), "!!!");
  EXPECT_FALSE(edit.Picture()->AutoFill()) << "the line's flag";
  // Writing the mask rewrites only the mask in the table's line. SetAutoFill(true) then turns only
  // the first flag from F to T, and the second F stays.
  ASSERT_TRUE(WriteStringProperty(edit.Picture(), "PictureMask", "&&&"));
  EXPECT_EQ(clientsTable->PictureMasks()->Text(), "Client Code\t&&&\tF\tF\r\n");
  edit.Picture()->SetAutoFill(true);
  EXPECT_EQ(clientsTable->PictureMasks()->Text(), "Client Code\t&&&\tT\tF\r\n");
  EXPECT_TRUE(edit.Picture()->AutoFill());
}

}  // namespace
}  // namespace editorstest
