/*
 * Runs the locate form for a data source's dataset: each Execute builds a fresh form, fills it
 * from the remembered settings, runs it modally and reads the settings back. The form does the
 * searching itself and closes with mrOk only on a match.
 */
#include "datagrid/dialogs/LocateDialog.h"

#include <memory>

#include "datagrid/dialogs/LocateDialogForm.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"

void TdcLocateDialog::PublishProperties(PropertyPublisher<TdcLocateDialog>& publish) {
  publish.Object("DataSource", &TdcLocateDialog::DataSource, &TdcLocateDialog::SetDataSource);
}

TdcLocateDialog::TdcLocateDialog(TComponent* AOwner) : TdcCustomDialog(AOwner) {}

TDataSet* TdcLocateDialog::GetPrimaryDataSet() { return link_.DataSet(); }

void TdcLocateDialog::DoInitDialog(TdcLocateDlg* Dialog) {
  if (OnInitDialog) OnInitDialog(Dialog);
}

// Blob, graphic and byte fields are never offered; the list holds labels with tildes turned to
// spaces, not field names.
void TdcLocateDialog::Fill(TdcLocateDlg& form, TDataSet& dataSet) {
  form.SetDataSet(&dataSet);
  ComboBox* fields = form.FieldNameComboBox;
  // Sorted by label unless field-number order is asked for, which keeps the dataset's own order.
  fields->SetSorted(SortFields != fsSortByFieldNo);
  for (int i = 0; i < dataSet.FieldCount(); ++i) {
    TField* field = dataSet.Fields()[i];
    switch (field->DataType()) {
      case ftBlob:
      case ftGraphic:
      case ftVarBytes:
      case ftBytes: continue;
      default: break;
    }
    if (FieldSelection == fsVisibleFields && !field->Visible()) continue;
    fields->Items()->Add(LocateFieldLabel(field->DisplayLabel()));
  }
  form.FirstButton->SetDefault(DefaultButton == dbFindFirst);
  form.NextButton->SetDefault(DefaultButton == dbFindNext);
  // The last value is offered again only while SearchField still names a field of this dataset;
  // its entry is found by label.
  if (TField* remembered = SearchField.empty() ? nullptr : dataSet.FindField(SearchField)) {
    form.SearchValue->SetText(searchValue_);
    fields->SetItemIndex(fields->Items()->IndexOf(LocateFieldLabel(remembered->DisplayLabel())));
  } else {
    form.SearchValue->SetText("");
  }
  form.CaseSensitiveCheckBox->SetChecked(CaseSensitive);
  form.SetMatchType(MatchType);
  form.SetCaption(Caption);
}

bool TdcLocateDialog::Execute() {
  auto form = std::make_unique<TdcLocateDlg>(Application);
  TDataSet* dataSet = GetPrimaryDataSet();
  if (!dataSet || !dataSet->Active()) {
    MessageDlg("DataSource does not reference an active DataSet", mtError, {mbOK}, 0);
    return false;
  }
  Fill(*form, *dataSet);
  // Texts are applied on show so they replace the constructor's captions, and OnInitDialog runs
  // after them so it can change them again.
  form->OnShow = [this, &form](TObject*) {
    form->ApplyTexts();
    DoInitDialog(form.get());
  };
  // The settings are read back whether the run found a record or was cancelled, so a cancelled
  // search is remembered as well.
  const bool found = form->runModal() == mrOk;
  MatchType = static_cast<TdcLocateMatchType>(form->MatchType());
  CaseSensitive = form->CaseSensitiveCheckBox->Checked();
  searchValue_ = form->SearchValue->Text();
  // Empty when no field was chosen, which makes the next Fill offer an empty value.
  SearchField = form->SelectedFieldName();
  return found;
}
