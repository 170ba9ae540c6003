/*
 * Publishes the lookup dialog components' properties and runs the modal TdcLookupDlg form for
 * them. TdcLookupDialog::Execute checks that a LookupTable is set and active, then hands it and
 * the Selected column list to RunForm. RunForm copies each setting of the component onto a new
 * form, runs it modally and detaches the form's data source before the form is destroyed. The
 * LookupTable pointer is cleared in Notification when the framework reports that table's removal.
 */
#include "datagrid/dialogs/LookupDialog.h"

#include <memory>

#include "datagrid/grid/DBGrid.h"
#include "datagrid/datasets/DcDataSource.h"
#include "framework/ui/controls/Button.h"
#include "datagrid/controls/IncrementalSearch.h"
#include "datagrid/SelectedLists.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Exception.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Screen.h"

namespace {

// Registers TdcLookupDialog with the class registry when this unit is initialised.
UnitRegistration unit("datagrid/LookupDialog", {}, [] { RegisterClass<TdcLookupDialog>(); });

}  // namespace

// Names under which the Options set is published, with TdcDBLookupDlgOption as the published type
// name.
const EnumerationType kLookupDlgOptionType{
    "TdcDBLookupDlgOption", {"opShowOKCancel", "opShowSearchBy", "opGroupControls", "opFixFirstColumn", "opShowStatusBar"}};

void TdcCustomLookupDialog::PublishProperties(PropertyPublisher<TdcCustomLookupDialog>& publish) {
  using Self = TdcCustomLookupDialog;
  // Selected is published through lambdas because its setter copies the given strings into the
  // component's own list instead of keeping the pointer.
  publish.StringList("Selected", [](Self& d) { return d.Selected(); }, [](Self& d, TStrings* v) { d.SetSelected(v); })
      .Enumeration("GridTitleAlignment", kAlignmentType, &Self::GridTitleAlignment, &Self::GridTitleAlignment)
      .Set("Options", kLookupDlgOptionType, &Self::Options, &Self::Options)
      .String("Caption", &Self::Caption, &Self::Caption)
      .Integer("MaxWidth", &Self::MaxWidth, &Self::MaxWidth)
      .Integer("MaxHeight", &Self::MaxHeight, &Self::MaxHeight)
      .Enumeration("CharCase", kEditCharCaseType, &Self::CharCase, &Self::CharCase)
      .Boolean("PictureMaskFromField", &Self::PictureMaskFromField, &Self::PictureMaskFromField)
      .Boolean("UseTFields", &Self::UseTFields, &Self::UseTFields)
      .String("UserButton1Caption", &Self::UserButton1Caption, &Self::UserButton1Caption)
      .String("UserButton2Caption", &Self::UserButton2Caption, &Self::UserButton2Caption)
      .Event("OnUserButton1Click", &Self::OnUserButton1Click, &Self::OnUserButton1Click)
      .Event("OnUserButton2Click", &Self::OnUserButton2Click, &Self::OnUserButton2Click)
      .Event("OnInitDialog", &Self::OnInitDialog, &Self::OnInitDialog)
      .Event("OnCloseDialog", &Self::OnCloseDialog, &Self::OnCloseDialog)
      .Event("OnSortChange", &Self::OnSortChange, &Self::OnSortChange);
}

TdcCustomLookupDialog::TdcCustomLookupDialog(TComponent* AOwner) : TdcCustomDialog(AOwner) {}

TDataSet* TdcCustomLookupDialog::GetPrimaryDataSet() {
  throw EInvalidOperation(
      "Derived classes of \"TdcCustomLookupDialog\" must implement function \"GetPrimaryDataSet\"");
}

// The form is owned by the unique_ptr, so it is destroyed on return, after the data source has
// been detached.
bool TdcCustomLookupDialog::RunForm(TDataSet* DataSet, const TStrings& Columns) {
  auto form = std::make_unique<TdcLookupDlg>(Application);
  form->SetCaption(Caption);
  // A lookup opened over a stay-on-top form takes the same style, so it does not open behind that
  // form.
  if (TForm* active = Screen->activeForm(); active && active->FormStyle() == fsStayOnTop)
    form->SetFormStyle(fsStayOnTop);

  TdcDBGrid* grid = form->dcDBGrid1;
  // A non-empty Columns list is copied as it stands. Otherwise each visible field of an active
  // dataset adds a tab-separated line, e.g. field Name, width 20, label "Customer" gives
  // "Name\t20\tCustomer\tF".
  if (Columns.Count() > 0) {
    grid->Selected().Assign(Columns);
  } else if (DataSet->Active()) {
    StringList built;
    for (TField* field : DataSet->Fields())
      if (field->Visible())
        built.Add(field->FieldName() + "\t" + std::to_string(field->DisplayWidth()) + "\t" + field->DisplayLabel() +
                  "\tF");
    grid->Selected().Assign(built);
  } else {
    // The form still runs after this message, with an empty column list.
    MessageDlg(lookupdialog_texts::kDataSetNotActive, mtInformation, {mbOK}, 0);
    grid->Selected().Clear();
  }

  grid->SetUseTFields(UseTFields);
  grid->SetDBOptions(GridOptions);
  if (GridOptions.Contains(dgMultiSelect)) grid->SetMultiSelectOptions({msoAutoUnselect, msoShiftSelect});
  grid->SetColor(GridColor);
  grid->SetTitleAlignment(GridTitleAlignment);
  // With UseTFields the grid shows the dataset's own fields, so a given column list is also
  // applied to those fields.
  if (Columns.Count() > 0 && UseTFields) ApplySelectedToFields(DataSet, Columns);
  grid->SetFixedCols(Options.Contains(opFixFirstColumn) ? 1 : 0);
  form->dcIncrementalSearch1->SetCharCase(CharCase);
  form->DataSet = DataSet;
  form->Options = Options;
  form->MaxWidth = MaxWidth;
  form->MaxHeight = MaxHeight;
  form->PictureMaskFromField = PictureMaskFromField;
  form->OnInitDialog = OnInitDialog;
  form->OnCloseDialog = OnCloseDialog;
  form->OnSortChange = OnSortChange;
  form->OnUserButton1Click = OnUserButton1Click;
  form->OnUserButton2Click = OnUserButton2Click;
  form->UserButton1->SetCaption(UserButton1Caption);
  form->UserButton2->SetCaption(UserButton2Caption);

  // The result is read before the data source is detached.
  const bool confirmed = form->runModal() == mrOk;
  // Unlinks the dataset from the form's grid, search box and status link before the form is
  // destroyed.
  form->DataSource1->SetDataSet(nullptr);
  return confirmed;
}

// ---- TdcLookupDialog ----

void TdcLookupDialog::PublishProperties(PropertyPublisher<TdcLookupDialog>& publish) {
  publish.Object("LookupTable", &TdcLookupDialog::LookupTable, &TdcLookupDialog::SetLookupTable);
}

// Overrides the base default caption "Search".
TdcLookupDialog::TdcLookupDialog(TComponent* AOwner) : TdcCustomLookupDialog(AOwner) { Caption = "Lookup"; }

void TdcLookupDialog::SetLookupTable(TDataSet* Value) {
  lookupTable_ = Value;
  // Free notification makes Notification clear the pointer when the table is removed; a null value
  // only clears it.
  if (Value) Value->FreeNotification(this);
}

void TdcLookupDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TdcCustomLookupDialog::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == lookupTable_) lookupTable_ = nullptr;
}

bool TdcLookupDialog::Execute() {
  if (!lookupTable_) {
    MessageDlg(lookupdialog_texts::kNoLookupTable, mtWarning, {mbOK}, 0);
    return false;
  }
  if (!lookupTable_->Active()) {
    MessageDlg(lookupdialog_texts::kTableNotActive, mtWarning, {mbOK}, 0);
    return false;
  }
  // An empty Selected list lets RunForm build the columns from the table's visible fields.
  return RunForm(lookupTable_, *Selected());
}
