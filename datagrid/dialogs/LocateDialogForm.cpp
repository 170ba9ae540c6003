/*
 * Builds the locate form in code at fixed positions, replaces its captions and hints with the
 * library's texts when ApplyTexts runs, and searches through LocateRecord on First or Next. A
 * match closes the form with mrOk; no match leaves it open with a message. The field list shows
 * labels, and SelectedFieldName maps the chosen label back to a field name.
 */
#include "datagrid/dialogs/LocateDialogForm.h"

#include "datagrid/dialogs/DialogButton.h"
#include "datagrid/Intl.h"
#include "datagrid/IntlDialogTexts.h"
#include "datagrid/datasets/LocateRecord.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"

// Each tilde becomes a space, so "Last~Name" shows as "Last Name"; list filling and label lookup
// both use this so their labels compare equal.
AnsiString LocateFieldLabel(const AnsiString& DisplayLabel) {
  AnsiString label = DisplayLabel;
  for (char& c : label)
    if (c == '~') c = ' ';
  return label;
}

TdcLocateDlg::TdcLocateDlg(TComponent* AOwner) : TForm(AOwner) {
  SetCaption("Locate Value");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(212);
  SetClientHeight(238);
  Font()->SetName("MS Sans Serif");
  Font()->SetSize(8);
  Font()->SetStyle(TFontStyles{fsBold});

  FieldValueGroup = PlaceControl<GroupFrame>(this, this, 8, 4, 196, 46);
  FieldValueGroup->SetText("Field &Value");
  SearchValue = PlaceControl<TEdit>(this, FieldValueGroup, 8, 17, 180, 21);

  SearchTypeGroup = PlaceControl<GroupFrame>(this, this, 8, 54, 196, 104);
  SearchTypeGroup->SetText("&Search Type");
  CaseSensitiveCheckBox = PlaceControl<CheckBox>(this, SearchTypeGroup, 8, 17, 180, 17);
  CaseSensitiveCheckBox->SetCaption("&Case-sensitive");
  Panel1 = PlaceControl<BevelLine>(this, SearchTypeGroup, 8, 37, 180, 2);
  Panel1->SetShape(bevelBox);
  Panel1->SetStyle(bevelLowered);
  ExactMatchBtn = PlaceControl<RadioButton>(this, SearchTypeGroup, 8, 43, 180, 17);
  ExactMatchBtn->SetCaption("&Exact Match");
  PartialMatchStartBtn = PlaceControl<RadioButton>(this, SearchTypeGroup, 8, 62, 180, 17);
  PartialMatchStartBtn->SetCaption("&Partial Match at Beginning");
  PartialMatchStartBtn->SetChecked(true);
  PartialMatchAnyBtn = PlaceControl<RadioButton>(this, SearchTypeGroup, 8, 81, 180, 17);
  PartialMatchAnyBtn->SetCaption("Partial Match &Anywhere");

  FieldsGroup = PlaceControl<GroupFrame>(this, this, 8, 162, 196, 46);
  FieldsGroup->SetText("&Fields");
  FieldNameComboBox = PlaceControl<ComboBox>(this, FieldsGroup, 8, 17, 180, 21);
  FieldNameComboBox->SetStyle(csDropDownList);
  FieldNameComboBox->SetSorted(true);

  FirstButton = PlaceControl<TButton>(this, this, 8, 211, 57, 27);
  FirstButton->SetCaption("Fi&rst");
  NextButton = PlaceControl<TButton>(this, this, 69, 211, 57, 27);
  NextButton->SetCaption("&Next");
  NextButton->SetDefault(true);

  CancelButton = CreateDialogButton(this, dbkCancel);
  CancelButton->SetTabOrder(5);
  const int ppi = Screen->PixelsPerInch();
  // Width 72 and height 27 at 96 pixels per inch, scaled with the screen, so 90 by 33 at 120; the
  // right edge ends one pixel inside the fields group's right edge, and the top is level with
  // Next.
  CancelButton->SetBounds(FieldsGroup->Left() + FieldsGroup->Width() - 1 - 72 * ppi / 96,
                          NextButton->Top(), 72 * ppi / 96, 27 * ppi / 96);
  CancelButton->SetVisible(true);
  SetActiveControl(SearchValue);

  FirstButton->OnClick = [this](TObject*) { Find(true); };
  NextButton->OnClick = [this](TObject*) { Find(false); };
  // A new field wants a new value.
  FieldNameComboBox->OnChange = [this](TObject*) {
    SearchValue->SetText("");
    // Focus goes to the value only when the choice was made with the list closed and the form
    // shown.
    if (!FieldNameComboBox->DroppedDown() && Visible()) SearchValue->SetFocus();
  };
  FieldNameComboBox->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
    // Enter in an open list closes it and moves to the value; Key is zeroed so the key press goes
    // no further.
    if (Key == VK_RETURN && FieldNameComboBox->DroppedDown()) {
      FieldNameComboBox->SetDroppedDown(false);
      SearchValue->SetFocus();
      Key = 0;
    }
  };
  // While the list has the focus Enter belongs to it, not to Next.
  FieldNameComboBox->OnEnter = [this](TObject*) { NextButton->SetDefault(false); };
  FieldNameComboBox->OnExit = [this](TObject*) { NextButton->SetDefault(true); };
}

void TdcLocateDlg::ApplyTexts() {
  const TdcLocateDialogIntl* t = dcIntlDefaults->LocateDialog();
  FieldValueGroup->SetText(t->FieldValueLabel);
  SearchTypeGroup->SetText(t->SearchTypeLabel);
  CaseSensitiveCheckBox->SetCaption(t->CaseSensitiveLabel);
  ExactMatchBtn->SetCaption(t->MatchExactLabel);
  PartialMatchStartBtn->SetCaption(t->MatchStartLabel);
  PartialMatchAnyBtn->SetCaption(t->MatchAnyLabel);
  FieldsGroup->SetText(t->FieldsLabel);
  FirstButton->SetCaption(t->BtnFirst);
  NextButton->SetCaption(t->BtnNext);
  CancelButton->SetCaption(t->BtnCancel);
  SearchValue->SetHint(t->FieldValueHint);
  CaseSensitiveCheckBox->SetHint(t->CaseSensitiveHint);
  ExactMatchBtn->SetHint(t->MatchExactHint);
  PartialMatchStartBtn->SetHint(t->MatchStartHint);
  PartialMatchAnyBtn->SetHint(t->MatchAnyHint);
  FirstButton->SetHint(t->BtnFirstHint);
  NextButton->SetHint(t->BtnNextHint);
  FieldNameComboBox->SetHint(t->FieldNameHint);
  // The font style follows the library's dialog style, replacing the bold set in the constructor.
  Font()->SetStyle(dcIntlDefaults->DialogFontStyle);
}

AnsiString TdcLocateDlg::SelectedFieldName() const {
  if (!dataSet_) return {};
  const AnsiString label = LocateFieldLabel(FieldNameComboBox->Text());
  // Data fields are tried first, so when a data field and another field share a label the data
  // field is chosen.
  for (bool data : {true, false})
    for (int i = 0; i < dataSet_->FieldCount(); ++i) {
      TField* field = dataSet_->Fields()[i];
      if ((field->FieldKind() == fkData) == data && LocateFieldLabel(field->DisplayLabel()) == label)
        return field->FieldName();
    }
  return {};
}

int TdcLocateDlg::MatchType() const {
  // A form with neither the exact nor the anywhere button checked searches from the start.
  if (ExactMatchBtn->Checked()) return mtExactMatch;
  if (PartialMatchAnyBtn->Checked()) return mtPartialMatchAny;
  return mtPartialMatchStart;
}

// Any value other than exact or anywhere checks the start button.
void TdcLocateDlg::SetMatchType(int Value) {
  (Value == mtExactMatch ? ExactMatchBtn
   : Value == mtPartialMatchAny ? PartialMatchAnyBtn
                                : PartialMatchStartBtn)->SetChecked(true);
}

void TdcLocateDlg::Find(bool FromStart) {
  const AnsiString field = SelectedFieldName();
  // With no field chosen no search is made and the no-match message is shown.
  if (!field.empty() && dataSet_ &&
      LocateRecord(FromStart, dataSet_, field, CaseSensitiveCheckBox->Checked(), MatchType(),
                   SearchValue->Text())) {
    SetModalResult(mrOk);
    return;
  }
  const TdcUserMessagesIntl* messages = dcIntlDefaults->UserMessages();
  // First tells of no matches at all, Next of no further matches after the current record.
  MessageDlg(FromStart ? messages->LocateNoMatches : messages->LocateNoMoreMatches, mtInformation,
             {mbOK}, 0);
}
