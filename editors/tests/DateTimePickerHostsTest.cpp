// The dialogs that make date-time pickers by class name get the real ones with the editors
// linked: the filter dialog's range pickers follow the field's kind of data, and the record view
// edits a date field in a picker when asked to.
#include <gtest/gtest.h>

#include <QTest>

#include "datagrid/filter/FilterDialog.h"
#include "datagrid/filter/FilterDialogForm.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "editors/DBDateTimePicker.h"
#include "editors/tests/EditorsFixture.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace {

using editorstest::EditorsTest;

// Adds nothing to the editors fixture: both tests use its data source and dataset, which hold a
// date field Day and a date-time field When.
class DateTimePickerHostsTest : public EditorsTest {};

// The filter dialog's two range editors are expected to be date-time pickers with epoch 1950.
// Selecting a field should switch both to that field's kind of data: Day gives a date and When a
// date-time.
TEST_F(DateTimePickerHostsTest, TheFilterDialogsRangePickersFollowTheFieldsKind) {
  TdcFilterDialog dialog(nullptr);
  dialog.SetDataSource(&source);
  bool played = false;
  dialog.OnInitDialog = [&](TdcFilterDlg* form) {
    // The checks are posted so that they run once the dialog is shown and its modal loop is
    // turning. Setting the cancel result ends Execute, and played shows that the posted call
    // actually ran.
    qn::ui::postCall([&, form] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(form->Window()));
      played = true;
      auto* low = dynamic_cast<TdcDBDateTimePicker*>(form->MinDateEdit);
      auto* high = dynamic_cast<TdcDBDateTimePicker*>(form->MaxDateEdit);
      EXPECT_NE(low, nullptr);
      EXPECT_NE(high, nullptr);
      if (low && high) {
        EXPECT_EQ(low->Epoch(), 1950);
        EXPECT_EQ(high->Epoch(), 1950);
        struct Case {
          const char* field;
          TdcDTEditDataType type;
        } cases[] = {{"Day", dcDTEdtDate}, {"When", dcDTEdtDateTime}};
        for (const Case& c : cases) {
          // The field is chosen by its position in the fields list box, found by its name.
          form->SelectField(form->FieldsListBox->Items()->IndexOf(c.field));
          EXPECT_EQ(low->UnboundDataType(), c.type) << c.field;
          EXPECT_EQ(high->UnboundDataType(), c.type) << c.field;
        }
      }
      form->SetModalResult(mrCancel);
    });
  };
  dialog.Execute();
  EXPECT_TRUE(played);
}

TEST_F(DateTimePickerHostsTest, TheRecordViewEditsADateFieldInAPicker) {
  data.Edit();
  // The value is written and posted before the dialog opens, so the record view reads it from the
  // posted record.
  data.FieldByName("Day")->SetAsDateTime(EncodeDate(2030, 4, 2));
  data.Post();
  TdcRecordViewDialog dialog(nullptr);
  dialog.SetDataSource(&source);
  // Including rvoUseDateTimePicker asks the record view to edit date fields in pickers.
  dialog.Options = dialog.Options.Include(rvoUseDateTimePicker);
  bool played = false;
  dialog.OnInitDialog = [&](TdcRecordViewForm* form) {
    qn::ui::postCall([&, form] {
      played = true;
      int pickers = 0;
      // Every component of the form is scanned for pickers. At least two are expected, one for
      // each date-kind field, and only the picker bound to Day has its value checked.
      for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* picker = dynamic_cast<TdcDBDateTimePicker*>(form->Components(i))) {
          ++pickers;
          if (picker->DataField() == "Day") { EXPECT_EQ(picker->Date(), EncodeDate(2030, 4, 2)); }
        }
      EXPECT_GE(pickers, 2) << "the date and the date-time field";
      form->SetModalResult(mrCancel);
    });
  };
  dialog.Execute();
  EXPECT_TRUE(played);
}

}  // namespace
