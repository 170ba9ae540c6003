/*
 * Each Execute builds a new memo form owned by the application and fills it from the bound field,
 * the attributes, the caption, the placement and the user buttons, then runs it modally. The close
 * handler is told whether or not the user confirmed. Only after that, and only for a confirmed,
 * editable memo with a bound field, is the text written back through the field data link.
 */
#include "datagrid/dialogs/MemoDialog.h"

#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Screen.h"

TdcMemoDialog::TdcMemoDialog(TComponent* AOwner) : TComponent(AOwner), font_(std::make_unique<TFont>()) {
  link_.SetControl(this);
}

TdcMemoDialog::~TdcMemoDialog() = default;

void TdcMemoDialog::DoInitDialog(TdcMemoDlg* Dialog) {
  if (OnInitDialog) OnInitDialog(Dialog);
}

void TdcMemoDialog::DoCloseDialog(TdcMemoDlg* Dialog) {
  if (OnCloseDialog) OnCloseDialog(Dialog);
}

// Without a dataset or a field name there is no field, so Execute shows an empty memo and writes
// nothing back.
TField* TdcMemoDialog::boundField() const {
  if (!link_.DataSet() || DataField().empty()) return nullptr;
  return link_.Field();
}

bool TdcMemoDialog::Execute() {
  auto form = std::make_unique<TdcMemoDlg>(Application);
  if (const TForm* active = Screen->activeForm(); active && active->FormStyle() == fsStayOnTop)
    form->SetFormStyle(fsStayOnTop);
  TField* field = boundField();
  if (field) {
    // A blob field's text goes in through the memo's lines; any other field's text goes in through
    // the memo's text.
    if (field->IsBlob()) form->Memo->Lines()->SetText(field->AsString());
    else form->Memo->SetText(field->AsString());
  }
  const bool viewOnly = MemoAttributes.Contains(mViewOnly);
  form->Memo->SetWordWrap(MemoAttributes.Contains(mWordWrap));
  form->SetBorderStyle(MemoAttributes.Contains(mSizeable) ? bsSizeable : bsDialog);
  form->Memo->SetFont(font_.get());
  form->SetCaption(Caption);
  if (viewOnly) {
    form->CancelBtn->SetVisible(false);
    form->Memo->SetReadOnly(true);
  }
  form->SetPlacement(DlgLeft, DlgTop, DlgWidth, DlgHeight);
  form->UserButton1->SetCaption(UserButton1Caption);
  form->UserButton2->SetCaption(UserButton2Caption);
  form->OnInit = [this](TdcMemoDlg* dialog) { DoInitDialog(dialog); };
  form->OnUserButton1 = OnUserButton1Click;
  form->OnUserButton2 = OnUserButton2Click;

  const bool confirmed = form->runModal() == mrOk;
  DoCloseDialog(form.get());
  if (confirmed && !viewOnly && field) {
    link_.Edit();
    // Through AsString: the field's value is whole before anything can post the record.
    field->SetAsString(form->Memo->Text());
  }
  return confirmed;
}
