/*
 * The search form that TdcFilterDialog shows: it lists the dataset's fields and edits one field's
 * criterion at a time, on a value page or a range page, against a working copy of the dialog's
 * criteria. The constructor builds the controls at design size, copies the criteria and wires the
 * events; ArrangeForShow applies the options and picks the first field when the form appears.
 * Every move to another field passes through CommitField, which validates the editors and stores
 * them by StoreCriterion, then LoadField and ChoosePage fill the editors for the new field.
 * editedLabel_, editedIndex_ and editedType_ name the field the editors hold, valueControl_,
 * minControl_ and maxControl_ point at the editors now shown, and modified_ records whether the
 * criteria changed.
 */
#include "datagrid/filter/FilterDialogForm.h"

#include <algorithm>

#include "datagrid/dialogs/DialogButton.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/FieldTextTests.h"
#include "datagrid/filter/FilterDialog.h"
#include "datagrid/filter/FilterDialogView.h"
#include "datagrid/filter/FilterTypedValues.h"
#include "datagrid/Intl.h"
#include "datagrid/SelectedLists.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/DateFormat.h"
#include "framework/base/PublishedProperties.h"
#include "framework/base/StringUtils.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "recordmgr/FrameworkQuery.h"

namespace {

// Match-type items of the value page.
constexpr int kExactItem = 0;
constexpr int kStartItem = 1;
constexpr int kAnywhereItem = 2;
// Unbound data types of the date-time picker.
constexpr int kPickerDateTime = 0;
constexpr int kPickerDate = 1;

// Labels may carry '~'; the list shows and compares them with blanks in its place.
AnsiString blanked(const AnsiString& label) { return StrReplaceCharByChar(label, '~', ' '); }

// An editing control of the library's editors, made by its class name; a plain edit where the
// program carries no such class.
TWinControl* PlaceEditor(const char* className, TComponent* owner, TWinControl* parent, int left, int top, int width,
                         int height) {
  // The class is made only when it is registered, and kept only when it is a windowed control.
  TWinControl* control = FindRegisteredClass(className)
                             ? dynamic_cast<TWinControl*>(CreateComponentByClassName(className, owner))
                             : nullptr;
  // The fallback edit has no Picture or Items property, so the property calls made on these
  // controls elsewhere find nothing to read or write.
  if (!control) control = new TEdit(owner);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// Every type other than exact and anywhere, fdMatchRange included, shows as the
// partial-at-beginning item.
int matchItemOf(TdcFilterMatchType type) {
  return type == fdMatchExact ? kExactItem : type == fdMatchAny ? kAnywhereItem : kStartItem;
}

// Any index that is neither the exact nor the anywhere item, -1 included, reads as fdMatchStart.
TdcFilterMatchType matchTypeOfItem(int item) {
  return item == kExactItem ? fdMatchExact : item == kAnywhereItem ? fdMatchAny : fdMatchStart;
}

void setPictureMask(TWinControl* control, const AnsiString& mask) {
  // Nothing is written when the control has no Picture object, as with the plain-edit fallback.
  const std::optional<TObject*> picture = ReadObjectProperty(control, "Picture");
  if (picture && *picture) WriteStringProperty(*picture, "PictureMask", mask);
}

}  // namespace

TdcFilterDlg::TdcFilterDlg(TComponent* AOwner, TdcFilterDialog& Dialog)
    : TForm(AOwner), dialog_(Dialog), dataSet_(Dialog.GetPrimaryDataSet()) {
  SetCaption("Super Search");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(476);
  SetClientHeight(240);
  Font()->SetName("MS Sans Serif");
  Font()->SetSize(8);
  Font()->SetStyle(TFontStyles{fsBold});
  SetKeyPreview(true);

  FieldsLbl = PlaceControl<TextLabel>(this, this, 8, 4, 165, 13);
  FieldsLbl->SetCaption("&Fields");
  FieldsListBox = PlaceControl<ListBox>(this, this, 8, 20, 165, 160);
  FieldsLbl->SetFocusControl(FieldsListBox);
  FieldTabSet = PlaceControl<TabStrip>(this, this, 8, 179, 165, 21);
  FieldTabSet->Tabs()->Add("&All");
  FieldTabSet->Tabs()->Add("&Searched");
  FieldTabSet->SetTabIndex(0);
  FieldOrder = PlaceControl<RadioButtonGroup>(this, this, 8, 205, 165, 36);
  FieldOrder->SetText("Field Order");
  FieldOrder->SetColumns(2);
  FieldOrder->Items()->Add("Alpha&betic");
  FieldOrder->Items()->Add("&Logical");
  // Item 0 is the alphabetic order, which FillFieldList turns into a sorted list box.
  FieldOrder->SetItemIndex(dialog_.SortBy == fdSortByFieldName ? 0 : 1);

  FieldCriteria = PlaceControl<GroupFrame>(this, this, 180, 4, 204, 198);
  SelectNotebook = PlaceControl<PageStack>(this, FieldCriteria, 4, 14, 196, 156);
  ValuePage = SelectNotebook->AddPage("AsString");
  RangePage = SelectNotebook->AddPage("asValue");

  FieldValueLbl = PlaceControl<TextLabel>(this, ValuePage, 4, 2, 150, 13);
  FieldValueLbl->SetCaption("Field &Value");
  // The edit and the combo share one spot; ChooseValueControl keeps exactly one of them visible as
  // valueControl_.
  FilterValueEdit = PlaceEditor("TdcDBEdit", this, ValuePage, 4, 18, 148, 21);
  FilterValueCombo = PlaceEditor("TdcDBComboBox", this, ValuePage, 4, 18, 148, 21);
  // The combo's button stays hidden until OnSelectField supplies items for the field.
  WriteBooleanProperty(FilterValueCombo, "ShowButton", false);
  FilterValueCombo->SetVisible(false);
  FilterValueClearButton = PlaceControl<TButton>(this, ValuePage, 156, 18, 38, 21);
  FilterValueClearButton->SetCaption("&Clear");
  MatchTypeGroup = PlaceControl<RadioButtonGroup>(this, ValuePage, 4, 44, 190, 66);
  MatchTypeGroup->SetText("Search Type");
  MatchTypeGroup->Items()->Add("&Exact Match");
  MatchTypeGroup->Items()->Add("&Partial Match at Beginning");
  MatchTypeGroup->Items()->Add("Partial Match Any&where");
  MatchTypeGroup->SetItemIndex(kStartItem);
  Panel1 = PlaceControl<TPanel>(this, ValuePage, 4, 112, 190, 41);
  Panel1->SetBevelOuter(bvNone);
  CaseSensitive = PlaceControl<CheckBox>(this, Panel1, 4, 4, 180, 17);
  CaseSensitive->SetCaption("Case Sensi&tive");
  Nonmatching = PlaceControl<CheckBox>(this, Panel1, 4, 21, 180, 17);
  Nonmatching->SetCaption("N&on-matching records");

  StartingRangeLbl = PlaceControl<TextLabel>(this, RangePage, 4, 2, 150, 13);
  StartingRangeLbl->SetCaption("S&tarting Range");
  MinValueEdit = PlaceControl<TEdit>(this, RangePage, 4, 18, 148, 21);
  // Each range edit shares its spot with a date picker; LoadField shows the pickers only for date
  // and date-time fields.
  MinDateEdit = PlaceEditor("TdcDBDateTimePicker", this, RangePage, 4, 18, 148, 21);
  MinValueClearButton = PlaceControl<TButton>(this, RangePage, 156, 18, 38, 21);
  MinValueClearButton->SetCaption("&Clear");
  EndingRangeLbl = PlaceControl<TextLabel>(this, RangePage, 4, 46, 150, 13);
  EndingRangeLbl->SetCaption("En&ding Range");
  MaxValueEdit = PlaceControl<TEdit>(this, RangePage, 4, 62, 148, 21);
  MaxDateEdit = PlaceEditor("TdcDBDateTimePicker", this, RangePage, 4, 62, 148, 21);
  MaxValueClearButton = PlaceControl<TButton>(this, RangePage, 156, 62, 38, 21);
  MaxValueClearButton->SetCaption("Cl&ear");
  for (TWinControl* picker : {MinDateEdit, MaxDateEdit}) {
    WriteIntegerProperty(picker, "Epoch", 1950);
    picker->SetVisible(false);
  }

  ValueRangeTabSet = PlaceControl<TabStrip>(this, FieldCriteria, 4, 172, 196, 21);
  ValueRangeTabSet->Tabs()->Add("By Val&ue");
  ValueRangeTabSet->Tabs()->Add("By &Range");
  ValueRangeTabSet->SetTabIndex(0);

  ViewButton = PlaceControl<TButton>(this, this, 180, 209, 100, 25);
  ViewButton->SetCaption("View Su&mmary");
  ClearSearchButton = PlaceControl<TButton>(this, this, 284, 209, 100, 25);
  ClearSearchButton->SetCaption("&New Search");
  ClearSearchButton->SetEnabled(false);

  // The plain editors are current until LoadField or ChooseValueControl swaps in the pickers or
  // the combo.
  valueControl_ = FilterValueEdit;
  minControl_ = MinValueEdit;
  maxControl_ = MaxValueEdit;

  // A criterion saved without a label takes its field name as label, since this form finds
  // criteria by label only.
  for (const TdcFieldInfo& source : dialog_.Criteria()) {
    TdcFieldInfo copy = source;
    copy.DisplayLabel = source.DisplayLabel.empty() ? source.FieldName : source.DisplayLabel;
    criteria_.push_back(copy);
  }
  // Descriptions are rebuilt first so that labels resolve against the current fields; a saved
  // label that no longer matches any field leaves that criterion with an empty FieldName.
  dialog_.BuildFieldDescriptions();
  for (TdcFieldInfo& criterion : criteria_) criterion.FieldName = dialog_.FieldNameOfLabel(criterion.DisplayLabel);

  // Laid out above at 96 dots per inch, in step with the screen's density as the buttons below and
  // the arrangement for a showing are.
  scaleFromDesign(96);
  // The dialog buttons are made after scaling, so their offsets are scaled here by integer
  // division: at 120 dots per inch the 7-pixel gap becomes 7*120/96 = 8.
  const int ppi = Screen->PixelsPerInch();
  auto scaled = [ppi](int value) { return value * ppi / 96; };
  OKButton = CreateDialogButton(this, dbkOK);
  OKButton->SetTabOrder(2);
  OKButton->SetBounds(FieldCriteria->Left() + FieldCriteria->Width() + scaled(7), scaled(22), OKButton->Width(),
                      OKButton->Height());
  // OK stays disabled until any editor's text changes, so closing without typing can only cancel.
  OKButton->SetEnabled(false);
  OKButton->SetVisible(true);
  CancelButton = CreateDialogButton(this, dbkCancel);
  CancelButton->SetTabOrder(3);
  CancelButton->SetBounds(OKButton->Left(), scaled(62), CancelButton->Width(), CancelButton->Height());
  CancelButton->SetVisible(true);

  // The click has already moved the selection; it is put back on the edited field so the list
  // still shows that field if SelectField refuses the move because the current values are invalid.
  FieldsListBox->OnClick = [this](TObject*) {
    const int wanted = FieldsListBox->ItemIndex();
    FieldsListBox->SetItemIndex(editedIndex_);
    SelectField(wanted);
  };
  // Reordering refills the list with the same tab's contents and keeps the selected label when it
  // is still listed.
  FieldOrder->OnClick = [this](TObject*) { FillFieldList(FieldTabSet->TabIndex() == 0); };
  MatchTypeGroup->OnClick = [this](TObject*) { ChooseValueControl(); };
  FieldTabSet->OnChanging = [this](TObject*, bool& AllowChange) { FieldTabChanging(AllowChange); };
  // Unlike a list click, a tab change commits nothing here; the commit happens in FieldTabChanging
  // before the change is allowed.
  FieldTabSet->OnChange = [this](TObject*) {
    FillFieldList(FieldTabSet->TabIndex() == 0);
    editedIndex_ = FieldsListBox->ItemIndex();
    LoadField(true);
    ChoosePage();
  };
  // Leaving either page first stores the criterion, so an invalid value or bound keeps the user on
  // that page.
  ValueRangeTabSet->OnChanging = [this](TObject*, bool& AllowChange) { AllowChange = CommitField(); };
  ValueRangeTabSet->OnChange = [this](TObject*) {
    ShowPage(ValueRangeTabSet->TabIndex() == 1);
    FocusEditor();
  };
  // Every editor, whichever is visible, enables OK and refreshes the clear buttons on its first
  // change.
  for (TWinControl* control : {FilterValueEdit, FilterValueCombo, static_cast<TWinControl*>(MinValueEdit),
                               static_cast<TWinControl*>(MaxValueEdit), MinDateEdit, MaxDateEdit}) {
    auto typed = [this](TObject*) {
      OKButton->SetEnabled(true);
      UpdateButtons();
    };
    // Edits get the handler directly; the library's controls get it through their published
    // OnChange property, which does nothing when they lack one.
    if (auto* edit = dynamic_cast<TCustomEdit*>(control))
      edit->OnChange = typed;
    else
      WriteEventProperty<TNotifyEvent>(control, "OnChange", typed);
  }
  FilterValueClearButton->OnClick = [this](TObject*) { SetControlText(valueControl_, ""); };
  MinValueClearButton->OnClick = [this](TObject*) { SetRangeText(minControl_, ""); };
  MaxValueClearButton->OnClick = [this](TObject*) { SetRangeText(maxControl_, ""); };
  ClearSearchButton->OnClick = [this](TObject*) { NewSearch(); };
  ViewButton->OnClick = [this](TObject*) { ViewSummary(); };
  // Setting mrNone cancels the close that the OK button would cause, keeping the form open on an
  // invalid value.
  OKButton->OnClick = [this](TObject*) {
    if (!CommitField()) SetModalResult(mrNone);
  };
  // With key preview on, paging keys pressed in any editor move the field list, while Delete acts
  // only inside the list.
  OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) {
    if (!FieldsListBox->Focused()) {
      const bool arrow = Key == VK_UP || Key == VK_DOWN;
      if (!(Key == VK_NEXT || Key == VK_PRIOR || arrow)) return;
      // Alt with an arrow is left to the focused control.
      if (arrow && Shift.Contains(ssAlt)) return;
      TWinControl* focused = ActiveControl();
      // A date picker holding a date keeps its arrow and page keys for itself.
      if ((focused == MinDateEdit || focused == MaxDateEdit) && !focused->Text().empty()) return;
      // A page is the number of items that fit in the list: with a client height of 160 and items
      // 13 high, PageDown moves 12 items, and from item 15 of 20 the move is clamped to the last,
      // item 19.
      const int itemHeight = IntMax(FieldsListBox->ItemHeight(), 1);
      const int page = IntMax(FieldsListBox->ClientHeight() / itemHeight, 1);
      const int delta = Key == VK_NEXT ? page : Key == VK_PRIOR ? -page : Key == VK_DOWN ? 1 : -1;
      const int count = FieldsListBox->Items()->Count();
      if (count == 0) return;
      const int target = std::clamp(FieldsListBox->ItemIndex() + delta, 0, count - 1);
      // The key is consumed even when the move is refused or would not change the item.
      if (target != FieldsListBox->ItemIndex() && SelectField(target)) FocusEditor();
      Key = 0;
    } else if (Key == VK_DELETE && FieldTabSet->TabIndex() == 1) {
      const AnsiString label = EntryLabel(FieldsListBox->ItemIndex());
      for (auto it = criteria_.begin(); it != criteria_.end(); ++it)
        if (StrEqualNoCase(blanked(it->DisplayLabel), label)) {
          criteria_.erase(it);
          modified_ = true;
          break;
        }
      // Clearing the edited field first keeps FillFieldList from tracking a field that is no
      // longer listed and keeps its values from being committed again.
      editedLabel_.clear();
      editedIndex_ = -1;
      FillFieldList(false);
      if (FieldsListBox->Items()->Count() > 0) FieldsListBox->SetItemIndex(0);
      editedIndex_ = FieldsListBox->ItemIndex();
      LoadField(true);
      ChoosePage();
      ClearSearchButton->SetEnabled(!criteria_.empty());
      Key = 0;
    }
  };
}

// Rebuilds the list from one of three sources, in this order of precedence: the query's
// parameters, the dialog's SelectedFields lines, else every searchable field description. With
// AllFields false only labels that have a criterion are listed, and labels differing only in case
// appear once.
void TdcFilterDlg::FillFieldList(bool AllFields) {
  const AnsiString selected = EntryLabel(FieldsListBox->ItemIndex());
  TStrings* items = FieldsListBox->Items();
  items->Clear();
  FieldsListBox->SetSorted(FieldOrder->ItemIndex() == 0);
  auto add = [&](const AnsiString& label) {
    const AnsiString shown = blanked(label);
    if (!AllFields && !FindCriterion(shown)) return;
    if (IndexOfTextNoCase(*items, shown) >= 0) return;
    items->Add(shown);
  };
  TStrings* selectedFields = dialog_.SelectedFields();
  // Parameter names are listed as they are, without consulting the field descriptions.
  if (auto* query = dynamic_cast<TQuery*>(dataSet_); query && dialog_.FilterMethod() == fdByQueryParams) {
    for (const AnsiString& name : query->ParamNames()) add(name);
  } else if (selectedFields->Count() > 0) {
    // Each line reads "name;label", both parts trimmed, so "CustNo ; Customer" lists CustNo under
    // Customer; a line with no label keeps the description's own, and a name with no description
    // is skipped.
    for (int i = 0; i < selectedFields->Count(); ++i) {
      int pos = 1;
      const AnsiString line = (*selectedFields)[i];
      const AnsiString name = Trim(StrGetToken(line, ";", pos));
      const AnsiString label = pos > 0 ? Trim(StrGetToken(line, ";", pos)) : AnsiString();
      TdcDBFieldInfo* description = dialog_.FindFieldDescription(name);
      if (!description) continue;
      // The label is written into the dialog's description, so FieldNameOfLabel resolves it too.
      if (!label.empty()) description->DisplayLabel = label;
      add(description->DisplayLabel);
    }
  } else {
    for (const TdcDBFieldInfo& description : dialog_.FieldDescriptions())
      if (IsSearchableFieldType(description.DataType)) add(description.DisplayLabel);
  }
  // The previous selection is kept by label; when it has gone the first item is chosen, and -1 is
  // left only when the list is empty.
  const int kept = selected.empty() ? -1 : IndexOfTextNoCase(*items, selected);
  FieldsListBox->SetItemIndex(kept >= 0 ? kept : items->Count() > 0 ? 0 : -1);
  // editedIndex_ follows the edited field to its new position, or becomes -1 when that field is no
  // longer listed.
  if (!editedLabel_.empty()) editedIndex_ = IndexOfTextNoCase(*items, editedLabel_);
}

// An index outside the list, -1 included, gives an empty label, which the callers read as no
// field.
AnsiString TdcFilterDlg::EntryLabel(int Index) const {
  if (Index < 0 || Index >= FieldsListBox->Items()->Count()) return {};
  return (*FieldsListBox->Items())[Index];
}

// Labels are compared with '~' as blank and without case. The pointer points into criteria_ and is
// invalid after any insertion or removal.
TdcFieldInfo* TdcFilterDlg::FindCriterion(const AnsiString& Label) {
  const AnsiString wanted = blanked(Label);
  for (TdcFieldInfo& criterion : criteria_)
    if (StrEqualNoCase(blanked(criterion.DisplayLabel), wanted)) return &criterion;
  return nullptr;
}

// The dataset's own field type wins; otherwise the description is looked up by the resolved name,
// or by the label when no name resolves, and ftUnknown is returned when neither exists.
TFieldType TdcFilterDlg::FieldTypeOfLabel(const AnsiString& Label) {
  const AnsiString name = dialog_.FieldNameOfLabel(Label);
  if (TField* field = dataSet_ && !name.empty() ? dataSet_->FindField(name) : nullptr) return field->DataType();
  if (const TdcDBFieldInfo* description = dialog_.FindFieldDescription(name.empty() ? Label : name))
    return description->DataType;
  return ftUnknown;
}

// Range types get the range page under smart filtering and have their typed value checked in
// CommitField.
bool TdcFilterDlg::IsRangeType(TFieldType Type) const {
  switch (Type) {
    case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency: case ftBCD:
    case ftDate: case ftDateTime: case ftAutoInc:
      return true;
    case ftTime:
      // Time fields count as a range type only when the statement is rewritten.
      return dialog_.FilterMethod() == fdByQueryModify;
    default:
      return false;
  }
}

void TdcFilterDlg::DoActivate() {
  // Until the form has been activated, CommitField validates but stores nothing, so loading fields
  // during setup cannot create criteria.
  activated_ = true;
  TForm::DoActivate();
}

void TdcFilterDlg::DoShow() {
  ArrangeForShow();
  TForm::DoShow();
}

// Applies the dialog's options to the layout, picks the starting field and sizes the form to
// DlgHeight. It runs on every showing, before OnInitDialog gets the form.
void TdcFilterDlg::ArrangeForShow() {
  const int ppi = Screen->PixelsPerInch();
  auto scaled = [ppi](int value) { return value * ppi / 96; };
  if (!dialog_.HasOption(fdShowOKCancel)) {
    // Hidden OK and Cancel buttons are moved below the client area and the form is narrowed by a
    // button's width plus a scaled 8-pixel gap.
    OKButton->SetTop(1000);
    CancelButton->SetTop(1000);
    SetClientWidth(ClientWidth() - OKButton->Width() - scaled(8));
  }
  const bool fieldOrder = dialog_.HasOption(fdShowFieldOrder);
  FieldOrder->SetVisible(fieldOrder);
  if (!dialog_.HasOption(fdShowViewSummary)) {
    ViewButton->SetVisible(false);
    ClearSearchButton->SetLeft(ViewButton->Left());
  }
  ValueRangeTabSet->SetVisible(dialog_.HasOption(fdShowValueRangeTab));
  const bool caseBox = dialog_.HasOption(fdShowCaseSensitive);
  CaseSensitive->SetVisible(caseBox);
  // The panel holding the two check boxes is shrunk to the boxes shown: 41 for both, 26 for one,
  // hidden for none, and a lone Non-matching box moves up to the first box's place.
  if (!dialog_.HasOption(fdShowNonMatching)) {
    Nonmatching->SetVisible(false);
    if (caseBox)
      Panel1->SetHeight(scaled(26));
    else
      Panel1->SetVisible(false);
  } else if (caseBox) {
    Panel1->SetHeight(scaled(41));
  } else {
    Panel1->SetHeight(scaled(26));
    Nonmatching->SetTop(scaled(5));
  }

  // With no criteria the DefaultField is selected, by its display label when the dataset has that
  // field, and the first field otherwise.
  if (criteria_.empty()) {
    TField* field = dataSet_ && !dialog_.DefaultField.empty() ? dataSet_->FindField(dialog_.DefaultField) : nullptr;
    const AnsiString label = field ? blanked(field->DisplayLabel()) : dialog_.DefaultField;
    const int index = IndexOfTextNoCase(*FieldsListBox->Items(), label);
    if (FieldsListBox->Items()->Count() > 0) FieldsListBox->SetItemIndex(index >= 0 ? index : 0);
  } else {
    // Existing criteria open the Searched tab with only the fields that have one.
    FieldTabSet->SetTabIndex(1);
    FillFieldList(false);
    if (FieldsListBox->Items()->Count() > 0) FieldsListBox->SetItemIndex(0);
  }
  editedIndex_ = FieldsListBox->ItemIndex();
  LoadField(true);
  ChoosePage();

  const int dlgHeight = dialog_.DlgHeight();
  // At the default height of 267 and 96 dots per inch, the list is 160 high with the field-order
  // group, matching the design size, and 197 without it.
  FieldsListBox->SetHeight(scaled(fieldOrder ? dlgHeight - 107 : dlgHeight - 70));
  const int listBottom = FieldsListBox->Top() + FieldsListBox->Height();
  FieldTabSet->SetTop(listBottom - 1);
  int clearTop;
  if (fieldOrder) {
    FieldOrder->SetTop(FieldTabSet->Top() + FieldTabSet->Height() + scaled(5));
    clearTop = FieldOrder->Top() + scaled(8);
  } else {
    // Without the field-order group the buttons line up with the list's bottom, but they never
    // rise above a scaled 209.
    clearTop = listBottom - ClearSearchButton->Height();
  }
  ClearSearchButton->SetTop(IntMax(clearTop, scaled(209)));
  ViewButton->SetTop(ClearSearchButton->Top());
  SetHeight(scaled(dlgHeight));

  Screen->SetCursor(crDefault);
  ApplyTexts();
  FocusEditor();
  dialog_.DoInitDialog(this);
  // With no open dataset the form counts as modified from the start.
  modified_ = !dataSet_ || !dataSet_->Active();
}

// Texts are written by item position, so the items added in the constructor must stay in the order
// of kExactItem, kStartItem and kAnywhereItem, and alphabetic before logical.
void TdcFilterDlg::ApplyTexts() {
  const TdcFilterDialogIntl* t = dcIntlDefaults->FilterDialog();
  FieldsLbl->SetCaption(t->FieldsLabel);
  FieldOrder->SetText(t->FieldOrderLabel);
  FieldOrder->SetHint(t->FieldOrderHint);
  FieldOrder->Items()->Put(0, t->AlphabeticLabel);
  FieldOrder->Items()->Put(1, t->LogicalLabel);
  FieldTabSet->Tabs()->Put(0, t->AllFieldsLabel);
  FieldTabSet->Tabs()->Put(1, t->SearchedFieldsLabel);
  FieldTabSet->SetHint(t->AllSearchedTabHint);
  ValueRangeTabSet->Tabs()->Put(0, t->ByValueLabel);
  ValueRangeTabSet->Tabs()->Put(1, t->ByRangeLabel);
  ValueRangeTabSet->SetHint(t->ValueRangeTabHint);
  FieldValueLbl->SetCaption(t->FieldValueLabel);
  FilterValueEdit->SetHint(t->FieldValueHint);
  FilterValueCombo->SetHint(t->FieldValueHint);
  FilterValueClearButton->SetCaption(t->BtnClearFilterValue);
  FilterValueClearButton->SetHint(t->BtnClearFilterValueHint);
  MatchTypeGroup->SetText(t->SearchTypeLabel);
  MatchTypeGroup->SetHint(t->SearchTypeHint);
  MatchTypeGroup->Items()->Put(kExactItem, t->MatchExactLabel);
  MatchTypeGroup->Items()->Put(kStartItem, t->MatchStartLabel);
  MatchTypeGroup->Items()->Put(kAnywhereItem, t->MatchAnyLabel);
  CaseSensitive->SetCaption(t->CaseSensitiveLabel);
  CaseSensitive->SetHint(t->CaseSensitiveHint);
  Nonmatching->SetCaption(t->NonMatchingLabel);
  Nonmatching->SetHint(t->NonMatchingHint);
  StartingRangeLbl->SetCaption(t->StartingRangeLabel);
  EndingRangeLbl->SetCaption(t->EndingRangeLabel);
  for (TWinControl* control : {static_cast<TWinControl*>(MinValueEdit), MinDateEdit})
    control->SetHint(t->StartingRangeHint);
  for (TWinControl* control : {static_cast<TWinControl*>(MaxValueEdit), MaxDateEdit})
    control->SetHint(t->EndingRangeHint);
  MinValueClearButton->SetCaption(t->BtnClearMin);
  MinValueClearButton->SetHint(t->BtnClearMinHint);
  MaxValueClearButton->SetCaption(t->BtnClearMax);
  MaxValueClearButton->SetHint(t->BtnClearMaxHint);
  ViewButton->SetCaption(t->BtnViewSummary);
  ViewButton->SetHint(t->BtnViewSummaryHint);
  ClearSearchButton->SetCaption(t->BtnNewSearch);
  ClearSearchButton->SetHint(t->BtnNewSearchHint);
  // This style replaces the bold style set in the constructor.
  Font()->SetStyle(dcIntlDefaults->DialogFontStyle);
}

// A null control reads as empty text and ignores writes.
AnsiString TdcFilterDlg::ControlText(TWinControl* Control) const { return Control ? Control->Text() : AnsiString(); }

void TdcFilterDlg::SetControlText(TWinControl* Control, const AnsiString& Text) {
  if (Control) Control->SetText(Text);
}

// Focus is taken only when both the control and the form are visible, since focusing a hidden
// control is not possible.
void TdcFilterDlg::SelectControlText(TWinControl* Control) {
  if (auto* edit = dynamic_cast<TCustomEdit*>(Control)) edit->SelectAll();
  if (Control && Control->Visible() && Visible()) Control->SetFocus();
}

// A picker's value is read back through its Date property and formatted by DateToStr, so a stored
// bound has the program's date format rather than the picker's text; an empty picker gives an
// empty bound.
AnsiString TdcFilterDlg::RangeText(TWinControl* Control) const {
  if (Control != MinDateEdit && Control != MaxDateEdit) return ControlText(Control);
  if (Control->Text().empty()) return {};
  const std::optional<double> date = ReadFloatProperty(Control, "Date");
  return date ? DateToStr(*date) : Control->Text();
}

// Text on a picker is parsed as a date and written to its Date property; text that does not parse,
// or a picker with no Date property, gets the text as given.
void TdcFilterDlg::SetRangeText(TWinControl* Control, const AnsiString& Text) {
  if ((Control == MinDateEdit || Control == MaxDateEdit) && !Text.empty()) {
    TDateTime date = 0;
    if (ReadFilterValue(FilterValueKind::Date, Text, date) && WriteFloatProperty(Control, "Date", date)) return;
  }
  SetControlText(Control, Text);
}

bool TdcFilterDlg::RangePageShown() const { return SelectNotebook->ActivePage() == RangePage; }

// Keeps the page and the value/range tab in step, whichever of them asked for the change.
void TdcFilterDlg::ShowPage(bool Range) {
  SelectNotebook->SetActivePage(Range ? RangePage : ValuePage);
  ValueRangeTabSet->SetTabIndex(Range ? 1 : 0);
}

// Focuses the first editor of the shown page; nothing happens while the form is hidden or the
// editor is disabled.
void TdcFilterDlg::FocusEditor() {
  if (!Visible()) return;
  TWinControl* target = RangePageShown() ? minControl_ : valueControl_;
  if (!target || !target->Visible() || !target->Enabled()) return;
  target->SetFocus();
  // The range text is selected so typing replaces the bound.
  if (RangePageShown())
    if (auto* edit = dynamic_cast<TCustomEdit*>(target)) edit->SelectAll();
}

// The value may hold several alternatives joined by the operators' or-character; each trimmed
// piece must be the null token, compared without case, or text valid for the edited field's type.
// An empty value or no edited field always passes.
bool TdcFilterDlg::ValidateFilterValue() {
  const AnsiString value = ControlText(valueControl_);
  if (value.empty() || editedLabel_.empty()) return true;
  const TdcFieldOperators& operators = dialog_.Operators();
  int pos = 1;
  while (pos > 0) {
    const AnsiString piece = Trim(StrGetToken(value, operators.OrChar(), pos));
    if (!StrEqualNoCase(piece, operators.NullChar()) && !IsValidTextForType(editedType_, piece)) return false;
  }
  return true;
}

// Validates and stores the edited field's criterion; False leaves the offending editor focused on
// its page, and every caller then stays on the current field, tab or form.
bool TdcFilterDlg::CommitField() {
  if (editedLabel_.empty()) return true;
  // The value is checked only for range types, since any text is a valid value for other fields.
  if (IsRangeType(editedType_) && !ValidateFilterValue()) {
    ShowPage(false);
    SelectControlText(valueControl_);
    return false;
  }
  const AnsiString min = RangeText(minControl_);
  const AnsiString max = RangeText(maxControl_);
  // Both bounds are checked for every field type, the start bound before the end bound.
  for (auto [bound, control] : {std::pair{min, minControl_}, std::pair{max, maxControl_}})
    if (!IsValidTextForType(editedType_, bound)) {
      ShowPage(true);
      SelectControlText(control);
      return false;
    }
  if (activated_) {
    // The shown page decides the match type; the other page's texts are stored as well, and
    // LoadField restores them.
    const TdcFilterMatchType type = RangePageShown() ? fdMatchRange : matchTypeOfItem(MatchTypeGroup->ItemIndex());
    StoreCriterion(editedLabel_, type, Nonmatching->Checked(), CaseSensitive->Checked(), max, min,
                   ControlText(valueControl_));
  }
  ClearSearchButton->SetEnabled(!criteria_.empty());
  return true;
}

// Stores one field's criterion by label and sets modified_ only on a real change. An existing
// criterion whose relevant part is empty is removed, the bounds for a range and the value
// otherwise.
void TdcFilterDlg::StoreCriterion(const AnsiString& Label, TdcFilterMatchType MatchType, bool NonMatching,
                                  bool CaseSensitiveValue, const AnsiString& Max, const AnsiString& Min,
                                  const AnsiString& Value) {
  const bool empty = MatchType == fdMatchRange ? Min.empty() && Max.empty() : Value.empty();
  TdcFieldInfo* criterion = FindCriterion(Label);
  if (criterion) {
    if (empty) {
      // The pointer from FindCriterion is turned back into its position to erase it.
      criteria_.erase(criteria_.begin() + (criterion - criteria_.data()));
      modified_ = true;
      return;
    }
    // Any differing part marks the criteria modified, so the dialog can tell whether re-applying
    // is needed.
    if (criterion->MatchType != MatchType || criterion->FilterValue != Value || criterion->MinValue != Min ||
        criterion->MaxValue != Max || criterion->CaseSensitive != CaseSensitiveValue ||
        criterion->NonMatching != NonMatching)
      modified_ = true;
  } else {
    // A field with nothing typed on either page gets no new criterion.
    if (Value.empty() && Min.empty() && Max.empty()) return;
    TdcFieldInfo added;
    // The field name is resolved now, so the criterion keeps it even if the list's labels change
    // later.
    added.FieldName = dialog_.FieldNameOfLabel(Label);
    added.DisplayLabel = Label;
    criteria_.push_back(added);
    criterion = &criteria_.back();
    modified_ = true;
  }
  criterion->MatchType = MatchType;
  criterion->FilterValue = Value;
  criterion->MinValue = Min;
  criterion->MaxValue = Max;
  criterion->CaseSensitive = CaseSensitiveValue;
  criterion->NonMatching = NonMatching;
}

// Commits the edited field and moves to Index; when the commit fails the list is reset to
// editedIndex_ and False is returned.
bool TdcFilterDlg::SelectField(int Index) {
  if (!CommitField()) {
    FieldsListBox->SetItemIndex(editedIndex_);
    return false;
  }
  FieldsListBox->SetItemIndex(Index);
  editedIndex_ = Index;
  LoadField(true);
  ChoosePage();
  return true;
}

// Fills every editor from the selected field's criterion. RealChange is true when the field itself
// changed: it clears the page that the criterion does not use and calls OnSelectField. An empty
// label clears editedLabel_ and leaves the editors untouched.
void TdcFilterDlg::LoadField(bool RealChange) {
  const AnsiString label = EntryLabel(FieldsListBox->ItemIndex());
  editedLabel_ = label;
  if (label.empty()) return;
  editedType_ = FieldTypeOfLabel(label);
  // Date and date-time fields swap both range edits for the pickers, with the picker's data type
  // matching the field.
  const bool dates = editedType_ == ftDate || editedType_ == ftDateTime;
  MinValueEdit->SetVisible(!dates);
  MaxValueEdit->SetVisible(!dates);
  MinDateEdit->SetVisible(dates);
  MaxDateEdit->SetVisible(dates);
  minControl_ = dates ? MinDateEdit : static_cast<TWinControl*>(MinValueEdit);
  maxControl_ = dates ? MaxDateEdit : static_cast<TWinControl*>(MaxValueEdit);
  if (dates)
    for (TWinControl* picker : {MinDateEdit, MaxDateEdit})
      WriteEnumerationProperty(picker, "UnboundDataType", editedType_ == ftDate ? kPickerDate : kPickerDateTime);
  StartingRangeLbl->SetFocusControl(minControl_);
  EndingRangeLbl->SetFocusControl(maxControl_);

  // With no criterion all editors are cleared, and the check boxes take the dialog's defaults.
  const TdcFieldInfo* criterion = FindCriterion(label);
  if (criterion && criterion->MatchType == fdMatchRange) {
    SetRangeText(minControl_, criterion->MinValue);
    SetRangeText(maxControl_, criterion->MaxValue);
    if (RealChange) {
      SetControlText(FilterValueEdit, "");
      SetControlText(FilterValueCombo, "");
    }
  } else if (criterion) {
    SetControlText(FilterValueEdit, criterion->FilterValue);
    SetControlText(FilterValueCombo, criterion->FilterValue);
    if (RealChange) {
      SetRangeText(minControl_, "");
      SetRangeText(maxControl_, "");
    }
  } else {
    SetControlText(FilterValueEdit, "");
    SetControlText(FilterValueCombo, "");
    SetRangeText(minControl_, "");
    SetRangeText(maxControl_, "");
  }
  CaseSensitive->SetChecked(criterion ? criterion->CaseSensitive : dialog_.HasOption(fdCaseSensitive));
  Nonmatching->SetChecked(criterion && criterion->NonMatching);

  if (RealChange && dialog_.OnSelectField) {
    const AnsiString name = dialog_.FieldNameOfLabel(label);
    AnsiString mask;
    StringList items;
    // The hook gets the field name, or the label when none resolves, and fills the mask and the
    // combo's items for this field.
    dialog_.DoSelectField(name.empty() ? label : name, mask, &items);
    setPictureMask(FilterValueEdit, mask);
    setPictureMask(FilterValueCombo, mask);
    if (std::optional<TStrings*> comboItems = ReadStringListProperty(FilterValueCombo, "Items"); comboItems && *comboItems)
      (*comboItems)->Assign(items);
    // An empty item list hides the combo's button and match text, and ChooseValueControl then
    // shows the plain edit.
    WriteBooleanProperty(FilterValueCombo, "ShowButton", items.Count() > 0);
    WriteBooleanProperty(FilterValueCombo, "ShowMatchText", items.Count() > 0);
  }
  // The match type comes from a value criterion, else from DefaultMatchType, which maps one for
  // one onto the three items.
  const bool valueCriterion = criterion && criterion->MatchType != fdMatchRange;
  MatchTypeGroup->SetItemIndex(valueCriterion ? matchItemOf(criterion->MatchType)
                                              : matchItemOf(dialog_.DefaultMatchType == fdDefaultMatchExact ? fdMatchExact
                                                            : dialog_.DefaultMatchType == fdDefaultMatchAny ? fdMatchAny
                                                                                                            : fdMatchStart));
  FieldCriteria->SetText(label);
  ValueRangeTabSet->SetVisible(dialog_.HasOption(fdShowValueRangeTab));

  const bool table = dataSet_ && ClassInheritsFromName(dataSet_->ClassInfo(), "TTable");
  const bool statement = dataSet_ && (ClassInheritsFromName(dataSet_->ClassInfo(), "TQuery") ||
                                      ReadStringListProperty(dataSet_, "Sql").has_value());
  // A dataset that is not a TTable gets exact matching on range types, with the match type and
  // case options locked.
  if (!table && IsRangeType(editedType_)) {
    MatchTypeGroup->SetItemIndex(kExactItem);
    MatchTypeGroup->SetEnabled(false);
    CaseSensitive->SetEnabled(false);
  } else if (statement && dialog_.FilterMethod() == fdByQueryModify && IsBlobType(editedType_)) {
    CaseSensitive->SetChecked(true);
    CaseSensitive->SetEnabled(false);
    ValueRangeTabSet->SetVisible(false);
  } else {
    MatchTypeGroup->SetEnabled(true);
    CaseSensitive->SetEnabled(true);
  }
  // Runs last, after the items and the match type of this field are in place.
  ChooseValueControl();
}

// Picks the value or range page for the edited field; nothing happens when the list is empty.
void TdcFilterDlg::ChoosePage() {
  if (FieldsListBox->Items()->Count() == 0) return;
  const TdcFieldInfo* criterion = FindCriterion(editedLabel_);
  bool range;
  // Without the tab the page is fixed by DefaultFilterBy. With it, an existing criterion's match
  // type decides; otherwise smart filtering uses the range page for range types except Boolean.
  if (!dialog_.HasOption(fdShowValueRangeTab))
    range = dialog_.DefaultFilterBy == fdFilterByRange;
  else if (criterion)
    range = criterion->MatchType == fdMatchRange;
  else if (dialog_.DefaultFilterBy == fdSmartFilter)
    range = IsRangeType(editedType_) && editedType_ != ftBoolean;
  else
    range = dialog_.DefaultFilterBy == fdFilterByRange;
  ShowPage(range);
}

// Shows the combo when it has items and the match type is not anywhere, else the plain edit; the
// typed text moves to the editor being shown.
void TdcFilterDlg::ChooseValueControl() {
  const std::optional<TStrings*> items = ReadStringListProperty(FilterValueCombo, "Items");
  const bool anywhere = MatchTypeGroup->ItemIndex() == kAnywhereItem;
  const bool combo = !anywhere && items && *items && (*items)->Count() > 0;
  TWinControl* next = combo ? FilterValueCombo : FilterValueEdit;
  if (next != valueControl_) {
    SetControlText(next, ControlText(valueControl_));
    valueControl_->SetVisible(false);
    next->SetVisible(true);
    valueControl_ = next;
  }
  // The picture mask is not applied to partial-anywhere values, on either control.
  WriteBooleanProperty(FilterValueEdit, "UsePictureMask", !anywhere);
  WriteBooleanProperty(FilterValueCombo, "UsePictureMask", !anywhere);
  FieldValueLbl->SetFocusControl(valueControl_);
}

// Each clear button is enabled only while its editor holds text; New Search is enabled also by any
// stored criterion.
void TdcFilterDlg::UpdateButtons() {
  FilterValueClearButton->SetEnabled(!ControlText(valueControl_).empty());
  MinValueClearButton->SetEnabled(!ControlText(minControl_).empty());
  MaxValueClearButton->SetEnabled(!ControlText(maxControl_).empty());
  ClearSearchButton->SetEnabled(!criteria_.empty() || !ControlText(valueControl_).empty() ||
                                !ControlText(minControl_).empty() || !ControlText(maxControl_).empty());
}

// Drops every criterion and clears the editors, setting modified_ even when nothing was stored.
void TdcFilterDlg::NewSearch() {
  criteria_.clear();
  modified_ = true;
  SetControlText(valueControl_, "");
  SetRangeText(minControl_, "");
  SetRangeText(maxControl_, "");
  ClearSearchButton->SetEnabled(false);
  MatchTypeGroup->SetItemIndex(kStartItem);
  // On the Searched tab the list would become empty, so the form returns to All and reloads the
  // selected field.
  if (FieldTabSet->TabIndex() != 0) {
    FieldTabSet->SetTabIndex(0);
    FillFieldList(true);
    editedIndex_ = FieldsListBox->ItemIndex();
    LoadField(true);
    ChoosePage();
  }
}

// Runs before the field tab changes, so the tab index still names the tab being left.
void TdcFilterDlg::FieldTabChanging(bool& AllowChange) {
  const bool toSearched = FieldTabSet->TabIndex() == 0;
  if (!CommitField()) {
    AllowChange = false;
    return;
  }
  // The Searched tab is refused with a message while there are no criteria, since it would list
  // nothing.
  if (toSearched && criteria_.empty()) {
    MessageDlg(dcIntlDefaults->UserMessages()->FilterDlgNoCriteria, mtInformation, {mbOK}, 0);
    AllowChange = false;
  }
}

// Commits the edited field first so the summary includes what has just been typed.
void TdcFilterDlg::ViewSummary() {
  if (!CommitField()) return;
  if (criteria_.empty()) {
    MessageDlg(dcIntlDefaults->UserMessages()->FilterDlgNoCriteria, mtInformation, {mbOK}, 0);
    return;
  }
  // The view shows the form's working criteria, not the dialog's applied ones.
  TdcFilterDialogView view(this, criteria_, dialog_.Operators());
  view.runModal();
  FocusEditor();
}
