// The filter dialog's search form, scripted as a user works it: layout, pages and locks by field
// type, refused values, New Search, Delete on the searched tab, the summary.
#include <gtest/gtest.h>

#include "datagrid/filter/FilterDialogView.h"
#include "datagrid/tests/ExtendedTestDataSet.h"
#include "datagrid/tests/FilterCasesFixture.h"
#include "datagrid/tests/FilterDialogTestSupport.h"
#include "framework/base/DateTime.h"
#include "framework/db/DataSource.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

using filtercases::kBudget;
using filtercases::kLast;
using filtercases::Names;
using filterdialogtest::runDialog;
using qn::ui::testing::ScriptedMessageBoxes;

namespace {

// Converts a size laid out at 96 pixels per inch to the current screen's, truncating: at 144 ppi,
// 160 becomes 240 and 197 becomes 295.
int scaled(int value) { return value * Screen->PixelsPerInch() / 96; }

// Selects the field with this list text through the form's own SelectField, the same entry point a
// click in the list would reach.
void pick(TdcFilterDlg& form, const char* label) { form.SelectField(form.FieldsListBox->Items()->IndexOf(label)); }

// The checked reference cast throws std::bad_cast for any control that is not an edit. The tests
// use the selection length to see that a refused value is selected whole, e.g. 7 for "1 and 2".
int selectedLength(TWinControl* control) { return dynamic_cast<TCustomEdit&>(*control).SelLength(); }

class FilterDialogFormTest : public filtercases::CasesTableTest {
 protected:
  // The editors must be registered before the dialog runs, because the form makes its value and
  // range controls by class name.
  void SetUp() override {
    CasesTableTest::SetUp();
    filterdialogtest::registerEditors();
    source.SetDataSet(table.get());
    dialog.Options = FilterOption(fdShowOKCancel) | FilterOption(fdShowViewSummary) |
                     FilterOption(fdShowValueRangeTab) | FilterOption(fdShowNonMatching) |
                     FilterOption(fdShowFieldOrder);
    // Three fields are offered. The text after a semicolon is what the list shows, which is why
    // scripts pick "Last Name" rather than kLast. kBudget and Case Suffix show their own names.
    dialog.SelectedFields()->SetText(std::string(kLast) + ";Last Name\r\n" + kBudget + "\r\nCase Suffix\r\n");
    // The data source is set last, after the options and fields it is read with.
    dialog.SetDataSource(&source);
  }

  // Installs "smith" on the last name and "A" on the suffix.
  void installTwoCriteria() {
    runDialog(dialog, [](TdcFilterDlg& form) {
      pick(form, "Last Name");
      form.ValueControl()->SetText("smith");
      pick(form, "Case Suffix");
      form.ValueControl()->SetText("A");
      form.OKButton->Click();
    });
    // Later tests start from exactly these two installed criteria. They rely on this to open the
    // dialog on the searched tab.
    ASSERT_EQ(dialog.Criteria().size(), 2u);
  }

  TDataSource source;
  TdcFilterDialog dialog{nullptr};
};

TEST_F(FilterDialogFormTest, TheFieldListFollowsDlgHeight) {
  for (bool fieldOrder : {true, false}) {
    // The option starts set, so the first pass checks the layout with the field-order control and
    // the second pass checks it without.
    if (!fieldOrder) dialog.Options &= ~FilterOption(fdShowFieldOrder);
    runDialog(dialog, [fieldOrder](TdcFilterDlg& form) {
      // Dropping the field-order control gives its room to the list: 160 grows to 197 at 96 ppi.
      EXPECT_EQ(form.FieldsListBox->Height(), scaled(fieldOrder ? 160 : 197));
      EXPECT_EQ(form.FieldOrder->Visible(), fieldOrder);
      EXPECT_EQ(form.Height(), scaled(267));
      EXPECT_GE(form.ClearSearchButton->Top(), scaled(209));
      EXPECT_EQ(form.ViewButton->Top(), form.ClearSearchButton->Top());
    });
  }
  dialog.SetDlgHeight(400);
  runDialog(dialog, [](TdcFilterDlg& form) {
    // With a set dialog height, the list takes that height minus 70: 400 gives 330 before scaling.
    EXPECT_EQ(form.FieldsListBox->Height(), scaled(400 - 70));
    EXPECT_EQ(form.Height(), scaled(400));
  });
}

// Choosing a numeric field moves to the range page (tab 1). It locks the match group on its first
// item and turns off the case option. The label box shows the field's name.
TEST_F(FilterDialogFormTest, ANumericFieldOfTheTableLocksTheMatchGroupAndOpensTheRangePage) {
  runDialog(dialog, [](TdcFilterDlg& form) {
    pick(form, "Last Name");
    EXPECT_TRUE(form.MatchTypeGroup->Enabled());
    EXPECT_EQ(form.SelectNotebook->ActivePage(), form.ValuePage);
    pick(form, kBudget);
    EXPECT_FALSE(form.MatchTypeGroup->Enabled());
    EXPECT_EQ(form.MatchTypeGroup->ItemIndex(), 0);
    EXPECT_FALSE(form.CaseSensitive->Enabled());
    EXPECT_EQ(form.SelectNotebook->ActivePage(), form.RangePage);
    EXPECT_EQ(form.ValueRangeTabSet->TabIndex(), 1);
    EXPECT_EQ(form.FieldCriteria->Text(), kBudget);
  });
}

TEST_F(FilterDialogFormTest, OnlyTheOrWordSeparatesTheNumbersOfAValue) {
  ScriptedMessageBoxes boxes;
  EXPECT_TRUE(runDialog(dialog, [](TdcFilterDlg& form) {
    pick(form, kBudget);
    // Only a choice by the user goes through the tab set's checks. Choosing tab 0 brings back the
    // single-value page for the numeric field.
    form.ValueRangeTabSet->tabChosenByUser(0);
    ASSERT_EQ(form.SelectNotebook->ActivePage(), form.ValuePage);
    form.ValueControl()->SetText("1 and 2");
    form.OKButton->Click();
    // A refused value keeps the form open (mrNone), adds no working criterion and selects the
    // typed text so it can be retyped.
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_TRUE(form.WorkingCriteria().empty());
    EXPECT_EQ(selectedLength(form.ValueControl()), 7);
    // The list keeps the field while its value is refused.
    form.SelectField(0);
    EXPECT_EQ(form.FieldsListBox->Items()->Strings(form.FieldsListBox->ItemIndex()), kBudget);
    form.ValueControl()->SetText("10.5 or 100");
    form.OKButton->Click();
  }));
  // The accepted "or" list is stored as one exact-match criterion whose value text is kept as
  // typed.
  ASSERT_EQ(dialog.Criteria().size(), 1u);
  EXPECT_EQ(dialog.Criteria()[0].MatchType, fdMatchExact);
  EXPECT_EQ(dialog.Criteria()[0].FilterValue, "10.5 or 100");
  EXPECT_EQ(shown(), (Names{"SMITH", "jonesy"}));
}

TEST_F(FilterDialogFormTest, ABoundThatIsNoNumberIsRefusedOnTheRangePage) {
  EXPECT_TRUE(runDialog(dialog, [](TdcFilterDlg& form) {
    pick(form, kBudget);
    form.MinValueEdit->SetText("10");
    // Only the upper bound is malformed. The refusal selects its 3 characters and leaves the valid
    // lower bound alone.
    form.MaxValueEdit->SetText("12x");
    form.OKButton->Click();
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_EQ(selectedLength(form.MaxValueEdit), 3);
    form.MaxValueEdit->SetText("12");
    form.OKButton->Click();
  }));
  ASSERT_EQ(dialog.Criteria().size(), 1u);
  // Both bounds are accepted as one range criterion, and the table shows the matters whose budget
  // falls within 10 to 12.
  EXPECT_EQ(dialog.Criteria()[0].MatchType, fdMatchRange);
  EXPECT_EQ(shown(), (Names{"SMITH", "Xavier", "MAX", "Nullis"}));
}

TEST_F(FilterDialogFormTest, NewSearchThenOkInstallsNoCriterion) {
  installTwoCriteria();
  EXPECT_TRUE(runDialog(dialog, [](TdcFilterDlg& form) {
    // New Search is enabled only while there are criteria to clear, which the two installed ones
    // provide.
    EXPECT_TRUE(form.ClearSearchButton->Enabled());
    form.ClearSearchButton->Click();
    // Clearing resets the form to the fields tab and the match group's item 1. It then disables
    // New Search, since nothing is left to clear.
    EXPECT_TRUE(form.WorkingCriteria().empty());
    EXPECT_EQ(form.FieldTabSet->TabIndex(), 0);
    EXPECT_EQ(form.MatchTypeGroup->ItemIndex(), 1);
    EXPECT_FALSE(form.ClearSearchButton->Enabled());
    form.OKButton->Click();
  }));
  EXPECT_TRUE(dialog.Criteria().empty());
  // OK on an empty working set installs no criteria, and every matter in the cases table shows
  // again.
  EXPECT_EQ(shown().size(), filtercases::kMatters.size());
}

TEST_F(FilterDialogFormTest, DeleteOnTheSearchedTabRemovesCriteriaToAnEmptyList) {
  installTwoCriteria();
  runDialog(dialog, [](TdcFilterDlg& form) {
    // With criteria installed, the dialog opens on the searched tab, listing only the fields that
    // have criteria.
    ASSERT_EQ(form.FieldTabSet->TabIndex(), 1);
    EXPECT_EQ(form.FieldsListBox->Items()->Text(), "Last Name\r\nCase Suffix\r\n");
    form.FieldsListBox->SetFocus();
    QTest::keyClick(form.FieldsListBox->Window(), Qt::Key_Delete);
    // Delete removes the selected criterion. The selection falls to the next entry, whose value
    // ("A") is loaded into the value control.
    EXPECT_EQ(form.FieldsListBox->Items()->Text(), "Case Suffix\r\n");
    EXPECT_EQ(form.FieldsListBox->ItemIndex(), 0);
    EXPECT_EQ(form.ValueControl()->Text(), "A");
    QTest::keyClick(form.FieldsListBox->Window(), Qt::Key_Delete);
    EXPECT_EQ(form.FieldsListBox->Items()->Count(), 0);
    EXPECT_TRUE(form.WorkingCriteria().empty());
    // Deleting only changes the working set, which is marked modified. Cancel then leaves the
    // dialog's two installed criteria untouched.
    EXPECT_TRUE(form.Modified());
    form.CancelButton->Click();
  });
  EXPECT_EQ(dialog.Criteria().size(), 2u);
}

TEST_F(FilterDialogFormTest, TheSearchedTabWithoutCriteriaIsRefused) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "You have not selected any search criteria");
  runDialog(dialog, [](TdcFilterDlg& form) {
    // With no working criteria, asking for the searched tab shows the information box and keeps
    // tab 0 with all three fields.
    form.FieldTabSet->tabChosenByUser(1);
    EXPECT_EQ(form.FieldTabSet->TabIndex(), 0);
    EXPECT_EQ(form.FieldsListBox->Items()->Count(), 3);
  });
}

TEST_F(FilterDialogFormTest, TheSearchedTabListsWhatWasTypedSoFar) {
  runDialog(dialog, [](TdcFilterDlg& form) {
    pick(form, "Case Suffix");
    form.ValueControl()->SetText("B");
    // A value typed but not yet confirmed already counts as a working criterion, so the searched
    // tab can be entered and lists its field.
    form.FieldTabSet->tabChosenByUser(1);
    EXPECT_EQ(form.FieldTabSet->TabIndex(), 1);
    EXPECT_EQ(form.FieldsListBox->Items()->Text(), "Case Suffix\r\n");
    form.FieldTabSet->tabChosenByUser(0);
    // Returning to the fields tab restores the full list and keeps the field that was being edited
    // selected.
    EXPECT_EQ(form.FieldsListBox->Items()->Count(), 3);
    EXPECT_EQ(form.FieldsListBox->Items()->Strings(form.FieldsListBox->ItemIndex()), "Case Suffix");
  });
}

TEST_F(FilterDialogFormTest, ArrowKeysOutsideTheListMoveItsSelection) {
  runDialog(dialog, [](TdcFilterDlg& form) {
    pick(form, "Last Name");
    form.ValueControl()->SetFocus();
    form.ValueControl()->SetText("smith");
    // Down in the value control moves the list to the next field and first records "smith" as a
    // start match under Last Name.
    QTest::keyClick(form.ValueControl()->Window(), Qt::Key_Down);
    EXPECT_EQ(form.FieldsListBox->Items()->Strings(form.FieldsListBox->ItemIndex()), kBudget);
    ASSERT_EQ(form.WorkingCriteria().size(), 1u);
    EXPECT_EQ(form.WorkingCriteria()[0].FilterValue, "smith");
    EXPECT_EQ(form.WorkingCriteria()[0].MatchType, fdMatchStart);
    // The numeric field shows the range page, so the key goes to its lower-bound control. PageDown
    // jumps to the last field (index 2) and PageUp back to the first.
    QTest::keyClick(form.MinControl()->Window(), Qt::Key_PageDown);
    EXPECT_EQ(form.FieldsListBox->ItemIndex(), 2);
    QTest::keyClick(form.ValueControl()->Window(), Qt::Key_PageUp);
    EXPECT_EQ(form.FieldsListBox->ItemIndex(), 0);
    EXPECT_EQ(form.ValueControl()->Text(), "smith");
  });
}

TEST_F(FilterDialogFormTest, ASelectedFieldMayOfferAPickList) {
  // The handler adds a mask and pick list only for Case Suffix. Other fields keep the plain edit.
  dialog.OnSelectField = [](TObject*, const AnsiString& FieldName, AnsiString& PictureMask, TStrings* ComboList) {
    if (FieldName != "Case Suffix") return;
    PictureMask = "!";
    ComboList->Add("A");
    ComboList->Add("B");
  };
  runDialog(dialog, [](TdcFilterDlg& form) {
    pick(form, "Last Name");
    EXPECT_EQ(form.ValueControl(), form.FilterValueEdit);
    pick(form, "Case Suffix");
    // A non-empty pick list swaps in the combo with its drop button. The mask goes on the edit's
    // Picture, read back by property name.
    EXPECT_EQ(form.ValueControl(), form.FilterValueCombo);
    EXPECT_EQ(ReadBooleanProperty(form.FilterValueCombo, "ShowButton"), true);
    EXPECT_EQ(ReadStringProperty(ReadObjectProperty(form.FilterValueEdit, "Picture").value(), "PictureMask"), "!");
    form.ValueControl()->SetText("B");
    // Choosing match item 2 puts the plain edit back. The typed "B" is carried over and the mask
    // is turned off.
    form.MatchTypeGroup->SetItemIndex(2);
    EXPECT_EQ(form.ValueControl(), form.FilterValueEdit);
    EXPECT_EQ(form.ValueControl()->Text(), "B");
    EXPECT_EQ(ReadBooleanProperty(form.FilterValueEdit, "UsePictureMask"), false);
  });
}

TEST(FilterDialogDateFormTest, ADateFieldGetsDatePickersAndRefusesAnImpossibleDate) {
  qn::ui::testing::qtApplication();
  filterdialogtest::registerEditors();
  datagridtest::ExtendedTestDataSet records(nullptr);
  records.FieldDefs().Add("Name", ftString, 10);
  records.FieldDefs().Add("Opened", ftDate);
  records.Open();
  // Three dates in February 2001 (the 1st, 15th and 28th), so a lower bound of the 10th keeps two
  // records.
  for (int day : {1, 15, 28}) {
    records.Append();
    records.FieldByName("Name")->SetAsString("d" + std::to_string(day));
    records.FieldByName("Opened")->SetAsDateTime(EncodeDate(2001, 2, day));
    records.Post();
  }
  TDataSource source;
  source.SetDataSet(&records);
  TdcFilterDialog dialog(nullptr);
  dialog.SetDataSource(&source);
  EXPECT_TRUE(runDialog(dialog, [](TdcFilterDlg& form) {
    pick(form, "Opened");
    EXPECT_EQ(form.SelectNotebook->ActivePage(), form.RangePage);
    EXPECT_EQ(form.MinControl(), form.MinDateEdit);
    EXPECT_TRUE(form.MinDateEdit->Visible());
    EXPECT_FALSE(form.MinValueEdit->Visible());
    // Value 1 is the second name in kTestPickerKinds, the date-only kind.
    EXPECT_EQ(ReadEnumerationProperty(form.MinDateEdit, "UnboundDataType"), 1);
    EXPECT_FALSE(form.MatchTypeGroup->Enabled());
    form.ValueRangeTabSet->tabChosenByUser(0);
    // A day the month lacks is refused like a malformed number. The form stays on the value page
    // with all 9 characters selected.
    form.ValueControl()->SetText("2/30/2001");
    form.OKButton->Click();
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_EQ(form.SelectNotebook->ActivePage(), form.ValuePage);
    EXPECT_EQ(selectedLength(form.ValueControl()), 9);
    // While the value is refused, the range page cannot be chosen. Emptying the value lets the
    // switch through.
    form.ValueRangeTabSet->tabChosenByUser(1);
    EXPECT_EQ(form.ValueRangeTabSet->TabIndex(), 0);
    form.ValueControl()->SetText("");
    form.ValueRangeTabSet->tabChosenByUser(1);
    ASSERT_EQ(form.ValueRangeTabSet->TabIndex(), 1);
    WriteFloatProperty(form.MinDateEdit, "Date", EncodeDate(2001, 2, 10));
    form.OKButton->Click();
  }));
  ASSERT_EQ(dialog.Criteria().size(), 1u);
  // The bound is stored as short-date text of the picker's date, and the filter keeps the 15th and
  // the 28th.
  EXPECT_EQ(dialog.Criteria()[0].MinValue, "2/10/2001");
  EXPECT_EQ(records.RecordCount(), 2);
}

TEST(FilterSummaryTest, RowsForValuesAndRanges) {
  qn::ui::testing::qtApplication();
  TdcFieldOperators operators;
  auto row = [&operators](TdcFilterMatchType type, const char* value, bool nonMatching, const char* min = "",
                          const char* max = "") {
    TdcFieldInfo c;
    c.DisplayLabel = "Last Name";
    c.MatchType = type;
    c.FilterValue = value;
    c.NonMatching = nonMatching;
    c.MinValue = min;
    c.MaxValue = max;
    const std::array<AnsiString, 3> texts = FilterSummaryRow(c, operators);
    return std::vector<AnsiString>(texts.begin(), texts.end());
  };
  using Row = std::vector<AnsiString>;
  // Each row is the label, the match type's name and the value. Non-matching puts NOT before the
  // value, and an "or" list is also wrapped in parentheses.
  EXPECT_EQ(row(fdMatchStart, "smith", false), (Row{"Last Name", "Partial Match at Beginning", "smith"}));
  EXPECT_EQ(row(fdMatchExact, "smith", true), (Row{"Last Name", "Exact Match", "NOT smith"}));
  EXPECT_EQ(row(fdMatchAny, "smith or jones", true), (Row{"Last Name", "Partial Match Anywhere", "NOT (smith or jones)"}));
  // A range shows ">=" and "<=" parts joined by a comma. An empty bound drops its part.
  EXPECT_EQ(row(fdMatchRange, "", false, "A", "M"), (Row{"Last Name", "By Range", ">=A, <=M"}));
  EXPECT_EQ(row(fdMatchRange, "", false, "", "M"), (Row{"Last Name", "By Range", "<=M"}));
  EXPECT_EQ(row(fdMatchRange, "", false, "A", ""), (Row{"Last Name", "By Range", ">=A"}));
}

TEST(FilterSummaryTest, TheViewShowsAHeaderAndARowPerCriterion) {
  qn::ui::testing::qtApplication();
  TdcFieldOperators operators;
  TdcFieldInfo value;
  value.DisplayLabel = "Name";
  value.FilterValue = "smith";
  TdcFieldInfo bounds;
  bounds.DisplayLabel = "Budget";
  bounds.MatchType = fdMatchRange;
  bounds.MinValue = "10";
  TdcFilterDialogView view(nullptr, {value, bounds}, operators);
  EXPECT_EQ(view.Caption(), "Show Search Summary");
  // One header row plus one row per criterion: two criteria give 3 rows.
  EXPECT_EQ(view.StringGrid1->rowCount(), 3);
  EXPECT_EQ(view.StringGrid1->rowTexts(0), (std::vector<AnsiString>{"Field", "Search Type", "Value"}));
  EXPECT_EQ(view.StringGrid1->rowTexts(2), (std::vector<AnsiString>{"Budget", "By Range", ">=10"}));
  EXPECT_EQ(view.StringGrid1->columnWidth(2), scaled(197));
  EXPECT_TRUE(view.StringGrid1->editorReadOnly());
  // The Cancel button sits beyond the client area, out of view, while the grid is shown read-only.
  EXPECT_GT(view.CancelButton->Left(), view.ClientWidth());
}

}  // namespace
