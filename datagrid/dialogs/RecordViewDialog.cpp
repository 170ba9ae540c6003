/*
 * Each Execute first checks the dataset, then builds a TdcRecordViewForm. The form has a navigator
 * panel on top, holding a navigator made here or the one the dialog was given; a record panel with
 * a scroll area of labelled controls; and an OK and Cancel panel at the bottom. The fields come
 * from Selected, or from all the dataset's fields. Each field gets a check box, an edit borrowed
 * by name from the owner form, or a data-aware control created by class name; a Layout carries the
 * measurements from BuildControls to SizeForm. A modal form is deleted by Execute once it has run,
 * while a modeless one stays in form_ until it closes. FormCloseQuery turns reason_ into OK or
 * cancel and may ask the user; FormClose then cancels or posts the record and hands the borrowed
 * controls and the navigator back.
 */
#include "datagrid/dialogs/RecordViewDialog.h"

#include <algorithm>

#include "datagrid/controls/DBNavigator.h"
#include "datagrid/dialogs/DialogButton.h"
#include "datagrid/dialogs/DisplayRefresh.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/datasets/FieldControlTypes.h"
#include "datagrid/FieldTextTests.h"
#include "datagrid/InputHelpers.h"
#include "datagrid/Intl.h"
#include "datagrid/IntlDialogTexts.h"
#include "datagrid/dialogs/LocateDialogForm.h"
#include "datagrid/dialogs/RecordViewControls.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/IntegerText.h"
#include "framework/base/TextCompare.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/ScreenDensity.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/controls/ScrollArea.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

UnitRegistration unit("datagrid/RecordViewDialog", {}, [] { RegisterClass<TdcRecordViewDialog>(); });

// Memos are recognised by type, rich edits by class name.
bool IsMemoOrRichEdit(const TControl* control) {
  return dynamic_cast<const TdcDBMemo*>(control) || ClassInheritsFromName(control->ClassInfo(), "TdcCustomRichEdit");
}

}  // namespace

// One line of the record: a field (none for a Selected line naming no field), its width in
// characters, its title and whether it is shown read-only.
struct TdcRecordViewDialog::FieldLine {
  TField* field = nullptr;
  int width = 0;
  AnsiString title;
  bool readOnly = false;
};

// BuildControls fills these measurements and BorrowControl, MakeControl and SizeForm read them.
// availableWidth is the room a control may take, widestControl is the widest field in widths of
// "0", widestRow is the widest horizontal row, and increment is one scroll step.
struct TdcRecordViewDialog::Layout {
  std::vector<FieldLine> lines;
  int formWidth = 0;
  int availableWidth = 0;
  int widestControl = 0;
  int widestRow = 0;
  int contentHeight = 0;
  int increment = 0;
  int charWidth = 0;
  int labelWidth = 0;  // of the field being placed
};

void TdcRecordViewDialog::PublishProperties(PropertyPublisher<TdcRecordViewDialog>& publish) {
  publish.Object("DataSource", &TdcRecordViewDialog::DataSource, &TdcRecordViewDialog::SetDataSource)
      .Object("Navigator", &TdcRecordViewDialog::Navigator, &TdcRecordViewDialog::SetNavigator)
      .String("Caption", &TdcRecordViewDialog::Caption, &TdcRecordViewDialog::Caption)
      .Boolean("ControlInfoInDataset", &TdcRecordViewDialog::ControlInfoInDataset,
               &TdcRecordViewDialog::ControlInfoInDataset)
      .StringList("ControlType", [](TdcRecordViewDialog& d) { return static_cast<TStrings*>(&d.ControlType); },
                  [](TdcRecordViewDialog& d, TStrings* v) { d.ControlType.Assign(v); })
      .StringList("Selected", [](TdcRecordViewDialog& d) { return static_cast<TStrings*>(&d.Selected); },
                  [](TdcRecordViewDialog& d, TStrings* v) { d.Selected.Assign(v); })
      .Integer("LinesPerMemoControl", &TdcRecordViewDialog::LinesPerMemoControl,
               &TdcRecordViewDialog::LinesPerMemoControl);
}

TdcRecordViewDialog::TdcRecordViewDialog(TComponent* AOwner)
    : TdcCustomDialog(AOwner), font_(std::make_unique<TFont>()), labelFont_(std::make_unique<TFont>()) {}

TdcRecordViewDialog::~TdcRecordViewDialog() {
  // Only a form that is still open is taken apart here: borrowed controls and the given navigator
  // go home before the form is deleted. None of this is done while the application itself is being
  // destroyed.
  if (form_ && !(Application && Application->ComponentState().Contains(csDestroying))) {
    ReturnBorrowed();
    ReturnNavigator();
    delete form_;
  }
}

TDataSet* TdcRecordViewDialog::GetPrimaryDataSet() { return link_.DataSet(); }

void TdcRecordViewDialog::SetDataSource(TDataSource* Value) {
  link_.SetDataSource(Value);
  // The free notification lets Notification clear the link when the source goes.
  if (Value) Value->FreeNotification(this);
}

void TdcRecordViewDialog::SetNavigator(TdcDBNavigator* Value) {
  navigator_ = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  // The navigator stays hidden at home. BuildNavigator shows it in the form, and ReturnNavigator
  // hides it again.
  Value->Hide();
}

void TdcRecordViewDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TdcCustomDialog::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == DataSource()) link_.SetDataSource(nullptr);
  if (AComponent == navigator_) navigator_ = nullptr;
  // The lists point into the freed form, so they are emptied and ReturnBorrowed has nothing left
  // to touch.
  if (AComponent == form_) {
    form_ = nullptr;
    created_.clear();
    borrowed_.clear();
  }
  // A borrowed control whose home parent is freed goes back to the dialog's owner instead, or to
  // no parent when the owner is not a windowed control.
  for (Borrowed& b : borrowed_)
    if (b.homeParent == AComponent) b.homeParent = dynamic_cast<TWinControl*>(Owner());
}

// Only these two classes take their width from the field's display width; MakeControl gives every
// other control the available width.
bool TdcRecordViewDialog::IsWidthFromDisplayWidth(TControl* Control) {
  return ClassInheritsFromName(Control->ClassInfo(), "TdcDBEdit") ||
         ClassInheritsFromName(Control->ClassInfo(), "TdcDBDateTimePicker");
}

void TdcRecordViewDialog::DoBeforeCreateControl(TdcRecordViewForm* Form, TField* Field, bool& Accept) {
  if (OnBeforeCreateControl) OnBeforeCreateControl(Form, Field, Accept);
}
void TdcRecordViewDialog::DoAfterCreateControl(TdcRecordViewForm* Form, TField* Field, TControl* Control) {
  if (OnAfterCreateControl) OnAfterCreateControl(Form, Field, Control);
}
void TdcRecordViewDialog::DoInitDialog(TdcRecordViewForm* Form) {
  if (OnInitDialog) OnInitDialog(Form);
}
void TdcRecordViewDialog::DoCloseDialog(TdcRecordViewForm* Form) {
  if (OnCloseDialog) OnCloseDialog(Form);
}
void TdcRecordViewDialog::DoCancelWarning(bool& CanClose) {
  if (OnCancelWarning) OnCancelWarning(form_, CanClose);
}

void TdcRecordViewDialog::OKClick() {
  reason_ = crOK;
  form_->SetModalResult(mrOk);
  // Setting the modal result ends only a modal run, so a modeless form is closed explicitly.
  // reason_ tells FormCloseQuery the close came from OK.
  if (!form_->Modal()) form_->Close();
}

void TdcRecordViewDialog::CancelClick() {
  reason_ = crCancel;
  form_->SetModalResult(mrCancel);
  if (!form_->Modal()) form_->Close();
}

// ---- Execute ----

namespace {

// The values of the record's stored fields, as text.
std::vector<AnsiString> ValuesOf(TDataSet* dataSet) {
  // Only fields of kind fkData count, and a null dataset gives an empty list. FormCloseQuery
  // compares this list with the one taken on show.
  std::vector<AnsiString> values;
  for (int i = 0; dataSet && i < dataSet->FieldCount(); ++i)
    if (TField* field = dataSet->Fields()[i]; field->FieldKind() == fkData) values.push_back(field->AsString());
  return values;
}

}  // namespace

bool TdcRecordViewDialog::Execute() {
  TDataSet* dataSet = GetPrimaryDataSet();
  if (!dataSet) {
    MessageDlg("DataSource or DataSource.DataSet not defined.", mtWarning, {mbOK}, 0);
    return false;
  }
  if (!dataSet->Active()) {
    MessageDlg("DataSet must be active.", mtWarning, {mbOK}, 0);
    return false;
  }
  // Reset so that a close through neither OK nor Cancel counts as closed otherwise in
  // FormCloseQuery.
  reason_ = crClosedOtherwise;
  if (form_) {
    // A modeless form is still open: it comes to the front, and nothing new is built.
    form_->Show();
    form_->BringToFront();
    return false;
  }
  BuildForm();
  if (!Options.Contains(rvoModalForm)) {
    form_->Show();
    // A modeless Execute answers true at once; the form lives on in form_ until FormClose.
    form_->SetModalResult(mrCancel);
    return true;
  }
  // The form is kept in a local because FormClose sets form_ to null as the modal run ends.
  TdcRecordViewForm* form = form_;
  const bool confirmed = form->runModal() == mrOk;
  delete form;
  return confirmed;
}

void TdcRecordViewDialog::BuildForm() {
  form_ = new TdcRecordViewForm(Application);
  // The notification lets Notification learn when the form is freed, so it can clear form_ and the
  // lists.
  form_->FreeNotification(this);
  form_->Dialog = this;
  form_->SetBorderStyle(BorderStyle);
  form_->SetCaption(Caption);
  form_->Font()->Assign(font_.get());
  form_->SetKeyPreview(true);
  form_->StayOnTopWhenInactive = Options.Contains(rvoStayOnTopForm);
  form_->OnShow = [this](TObject*) {
    DoInitDialog(form_);
    // The snapshot is taken after the init handler, so values the handler sets count as shown, not
    // as changes.
    shownValues_ = ValuesOf(GetPrimaryDataSet());
  };
  form_->OnCloseQuery = [this](TObject*, bool& CanClose) { FormCloseQuery(CanClose); };
  form_->OnClose = [this](TObject*, TCloseAction& Action) { FormClose(Action); };
  form_->OnResize = [this](TObject*) { FormResize(); };
  form_->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) { FormKeyDown(Key, Shift); };
  created_.clear();
  borrowed_.clear();

  if (!Options.Contains(rvoHideNavigator)) BuildNavigator();

  // The record panel (alClient) fills whatever the top navigator panel and the bottom button panel
  // leave.
  form_->RecordPanel = new TPanel(form_);
  form_->RecordPanel->SetName("RecordPanel");
  form_->RecordPanel->SetParent(form_);
  form_->RecordPanel->SetTop(41);
  form_->RecordPanel->SetAlign(alClient);
  form_->RecordPanel->SetBevelInner(bvLowered);
  form_->RecordPanel->SetBorderWidth(4);
  form_->RecordPanel->SetCaption("");
  form_->RecordPanel->SetTabOrder(1);

  if (OKCancelOptions.Contains(rvokShowOKCancel)) BuildButtons();

  form_->ScrollBox = new ScrollArea(form_);
  form_->ScrollBox->SetParent(form_->RecordPanel);
  form_->ScrollBox->SetBounds(6, 6, form_->RecordPanel->ClientWidth() - 12, form_->RecordPanel->ClientHeight() - 12);
  form_->ScrollBox->SetAlign(alClient);
  form_->ScrollBox->SetBorderStyle(bsNone);
  form_->ScrollBox->SetTabOrder(0);

  Layout layout;
  layout.lines = ShownFields(*GetPrimaryDataSet());
  BuildControls(layout);
  // Cleared after binding, so AnyControlModified sees only what the user changes afterwards.
  for (TControl* control : created_) WriteBooleanProperty(control, "Modified", false);
  SizeForm(layout);

  const TRect area = qn::ui::screenFacts().workArea;
  // A FormPosition of 1 or more is used as given; otherwise the form is centred in the work area.
  // For example, a 500-wide form in a 1280-wide area starting at 0 gets left 390.
  form_->SetLeft(FormPosition.Left >= 1 ? FormPosition.Left : area.Left + (area.Width() - form_->Width()) / 2);
  form_->SetTop(FormPosition.Top >= 1 ? FormPosition.Top : area.Top + (area.Height() - form_->Height()) / 2);
  // The navigator is stretched only now, once SizeForm has set the panel's width.
  if (form_->Navigator && form_->NavigatorPanel) form_->Navigator->SetWidth(form_->NavigatorPanel->Width() - 10);
}

void TdcRecordViewDialog::BuildNavigator() {
  TdcDBNavigator* navigator = navigator_;
  // Without a given navigator, a new one owned by the form is made with the dialog's settings. A
  // given navigator is borrowed, and its parent is remembered for ReturnNavigator.
  if (!navigator) {
    navigator = new TdcDBNavigator(form_);
    navigator->SetAutosizeStyle(asNone);
    navigator->SetShowHint(true);
    navigator->SetFlat(NavigatorFlat);
    navigator->SetVisibleButtons(NavigatorButtons);
  } else {
    navigatorHome_ = navigator->Parent();
  }
  form_->NavigatorPanel = new TPanel(form_);
  form_->NavigatorPanel->SetParent(form_);
  form_->NavigatorPanel->SetAlign(alTop);
  form_->NavigatorPanel->SetCaption("");
  form_->NavigatorPanel->SetTabOrder(0);
  navigator->SetParent(form_->NavigatorPanel);
  navigator->Show();
  navigator->SetBounds(8, 8, navigator->Width(), 25);
  navigator->SetDataSource(DataSource());
  navigator->SetTabOrder(0);
  // A flat navigator sits at top 1 in a panel just 2 taller: 27 for its height of 25.
  if (navigator->Flat()) {
    navigator->SetTop(1);
    form_->NavigatorPanel->SetHeight(navigator->Height() + 2);
  }
  form_->Navigator = navigator;
}

void TdcRecordViewDialog::BuildButtons() {
  const int frame = qn::ui::screenFacts().dialogFrameHeight;
  TPanel* panel = new TPanel(form_);
  panel->SetName("UserPanel");
  panel->SetParent(form_);
  panel->SetAlign(alBottom);
  panel->SetCaption("");
  panel->SetTabOrder(0);
  form_->UserPanel = panel;
  okButton_ = CreateDialogButton(form_, dbkOK);
  cancelButton_ = CreateDialogButton(form_, dbkCancel);
  for (TButton* button : {okButton_, cancelButton_}) {
    button->SetParent(panel);
    // The buttons are not tab stops, so Tab moves only among the record's controls. With no modal
    // result, a click goes through OKClick or CancelClick, which set reason_.
    button->SetTabStop(false);
    button->SetModalResult(mrNone);
    button->Show();
  }
  // When Enter moves between controls, OK is not the default button.
  okButton_->SetDefault(!Options.Contains(rvoEnterToTab));
  // Escape is the form's own key (a changed edit keeps it), not a press of Cancel.
  cancelButton_->SetCancel(false);
  okButton_->OnClick = [this](TObject*) { OKClick(); };
  cancelButton_->OnClick = [this](TObject*) { CancelClick(); };
  // The panel's height uses the OK button's top as created, before both buttons move down to frame
  // + 5.
  panel->SetHeight(2 * frame + okButton_->Top() + okButton_->Height() + 10);
  okButton_->SetTop(frame + 5);
  cancelButton_->SetTop(frame + 5);
}

// Each Selected line is tab-separated: field name, width in characters, title, and "T" for
// read-only. For example, "Name\t20\tCustomer\tT" gives width 20, title Customer and read-only.
// Missing tokens, or a width that is not a number, fall back to the field's own values.
std::vector<TdcRecordViewDialog::FieldLine> TdcRecordViewDialog::ShownFields(TDataSet& dataSet) {
  std::vector<FieldLine> lines;
  auto hidden = [this](const FieldLine& line) {
    return (Options.Contains(rvoHideReadOnly) && line.readOnly) ||
           (Options.Contains(rvoHideCalculated) && line.field->Calculated());
  };
  if (Selected.Count() > 0) {
    for (int i = 0; i < Selected.Count(); ++i) {
      const std::vector<AnsiString> tokens = SplitLine(Selected[i], '\t');
      FieldLine line;
      // An empty line, or a name that finds no field, is kept with no field; BuildControls treats
      // such a line as a row break.
      line.field = tokens.empty() ? nullptr : dataSet.FindField(tokens[0]);
      if (line.field) {
        line.width = tokens.size() > 1 ? StrToIntDef(tokens[1], line.field->DisplayWidth()) : line.field->DisplayWidth();
        line.title = tokens.size() > 2 ? tokens[2] : line.field->DisplayLabel();
        // Only exactly "T" marks a line read-only; any other fourth token shows the field
        // editable.
        line.readOnly = tokens.size() > 3 ? tokens[3] == "T" : line.field->ReadOnly();
        // The hiding options are checked only for lines with a field, because hidden reads the
        // field.
        if (hidden(line)) continue;
      }
      lines.push_back(line);
    }
  } else {
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
      TField* field = dataSet.Fields()[i];
      FieldLine line{field, field->DisplayWidth(), field->DisplayLabel(), field->ReadOnly()};
      if (!hidden(line)) lines.push_back(line);
    }
  }
  for (FieldLine& line : lines) line.title = LocateFieldLabel(line.title);
  return lines;
}

// With availableWidth 300, rvoShortenEditBox turns 420 into 300 and rvoConsistentEditWidth turns
// 150 into 300. With both options set, every width becomes 300.
int TdcRecordViewDialog::ClampWidth(const Layout& layout, int width) const {
  if (Options.Contains(rvoShortenEditBox) && width > layout.availableWidth) return layout.availableWidth;
  if (Options.Contains(rvoConsistentEditWidth) && width < layout.availableWidth) return layout.availableWidth;
  return width;
}

// ---- the controls of the record ----

namespace {

// The first ControlType line of the field that makes it a check box: its values when ticked and
// when clear; none when the field has no such line.
std::optional<std::pair<AnsiString, AnsiString>> CheckBoxValues(const TStrings* types, const AnsiString& fieldName) {
  if (!types) return std::nullopt;
  for (int i = 0; i < types->Count(); ++i) {
    const std::vector<AnsiString> tokens = SplitLine(types->Strings(i), ';');
    // A line reads "Field;CheckBox;ticked;clear". The field name must match with case, and lines
    // with fewer than four tokens are skipped.
    if (tokens.size() >= 4 && tokens[0] == fieldName && tokens[1] == "CheckBox")
      return std::make_pair(tokens[2], tokens[3]);
  }
  return std::nullopt;
}

// The name of the control a ControlType line of the field points at; empty when none.
AnsiString NamedControl(const TStrings* types, const AnsiString& fieldName) {
  if (!types) return {};
  for (int i = 0; i < types->Count(); ++i) {
    const std::vector<AnsiString> tokens = SplitLine(types->Strings(i), ';');
    // Here the field name matches without regard to case, and the third token is the name of the
    // control on the owner form.
    if (tokens.size() >= 3 && SameText(tokens[0], fieldName) &&
        (IsControlNamingType(tokens[1]) || tokens[1] == "RichEdit"))
      return tokens[2];
  }
  return {};
}

bool BindToField(TControl* control, TDataSource* source, TField* field) {
  // The field name is set only once the data source has been set; failure at either step gives
  // false.
  return SetDataSourceOf(control, source) && SetDataFieldOf(control, field->FieldName());
}

// The margins, spacings and control heights are given at 96 dots per inch, as the forms they sit
// beside are designed; on a denser screen they grow with the text, so the rows keep their air.
using qn::ui::atScreenDensity;

TdcMargin atScreenDensity(const TdcMargin& m) {
  return {atScreenDensity(m.LeftOffset), atScreenDensity(m.RightOffset), atScreenDensity(m.TopOffset),
          atScreenDensity(m.BottomOffset)};
}

TdcEditSpacing atScreenDensity(const TdcEditSpacing& s) {
  const TdcHorzEditSpacing& h = s.HorizontalView;
  return {{atScreenDensity(h.BetweenEditsInRow), atScreenDensity(h.BetweenLabelEdit), atScreenDensity(h.BetweenRow),
           atScreenDensity(h.LabelIndent)},
          {atScreenDensity(s.VerticalView.BetweenLabelEdit), atScreenDensity(s.VerticalView.BetweenRow)}};
}

// The class that edits a field of that kind; the library's upper layers register them by name.
AnsiString EditorClassFor(TField* field, bool useDateTimePicker) {
  const TFieldType type = field->DataType();
  // The order decides: a date picker (only with the option), then a rich edit, then a memo; every
  // other field gets a TdcDBEdit.
  if (useDateTimePicker && (type == ftDate || type == ftDateTime)) return "TdcDBDateTimePicker";
  if (IsRichEditField(field, true)) return "TdcDBRichEdit";
  if (type == ftMemo) return "TdcDBMemo";
  return "TdcDBEdit";
}

}  // namespace

void TdcRecordViewDialog::BuildControls(Layout& layout) {
  const ScreenFacts facts = qn::ui::screenFacts();
  const bool vertical = Style == rvsVertical;
  constexpr int kScrollBoxLeft = 6;
  const TdcMargin margin = atScreenDensity(Margin);
  const TdcEditSpacing spacing = atScreenDensity(EditSpacing);
  // Field widths are counted in widths of "0".
  layout.charWidth = MeasuredTextWidth(form_->Font(), "0");
  int labelColumn = 0;
  for (const FieldLine& line : layout.lines) {
    if (!line.field) continue;
    labelColumn = std::max(labelColumn, MeasuredTextWidth(labelFont_.get(), line.title));
    // For example, a 10-character field at charWidth 7 needs 7 * (10 + 1) + 3 = 80.
    layout.widestControl = std::max(layout.widestControl, layout.charWidth * (line.width + 1) + 3);
  }
  rightMargin_ = margin.RightOffset;
  // The form must be wide enough for the navigator plus the right margin and 14.
  const int navigatorMinimum = (form_->Navigator ? form_->Navigator->Width() : 0) + margin.RightOffset + 14;
  // In vertical style the labels form a right-justified column before the controls. In horizontal
  // style the labels sit above the controls, and the controls start at the left margin.
  editLeft_ = vertical ? margin.LeftOffset + labelColumn + spacing.VerticalView.BetweenLabelEdit : margin.LeftOffset;
  // Without a FormPosition width, the form fits the widest control but is never narrower than the
  // navigator needs, and in horizontal style it is at least 400. A given width is kept, but not
  // below the navigator's minimum. Either way the result is capped to the work area.
  if (FormPosition.Width < 1) {
    layout.formWidth =
        std::max(kScrollBoxLeft + editLeft_ + layout.widestControl + margin.RightOffset + 14, navigatorMinimum);
    if (!vertical) layout.formWidth = std::max(layout.formWidth, 400);
  } else {
    layout.formWidth = std::max(FormPosition.Width, navigatorMinimum);
  }
  layout.formWidth = std::min(layout.formWidth, facts.workArea.Width() - margin.RightOffset - 14);
  // For example, in vertical style with formWidth 500, editLeft_ 120 and right margin 8: 500 - 120
  // - 8 - 20 = 352. Horizontal style also takes off the scroll area's left of 6.
  layout.availableWidth = layout.formWidth - editLeft_ - margin.RightOffset - 20 - (vertical ? 0 : kScrollBoxLeft);

  const int labelHeight = MeasuredTextHeight(labelFont_.get(), "0");
  const TdcHorzEditSpacing& across = spacing.HorizontalView;
  int y = margin.TopOffset;  // vertical: the next control's top; horizontal: the row's top
  int x = 0;
  int rowTallest = 0;
  int lastHeight = 0;
  auto endRow = [&] {
    x = 0;
    // The next row's top is this row's top plus the tallest control, a label height and both
    // spacings.
    y += across.BetweenLabelEdit + across.BetweenRow + rowTallest + labelHeight;
    rowTallest = 0;
  };
  for (const FieldLine& line : layout.lines) {
    if (!line.field) {
      // A line with no field ends a non-empty row in horizontal style and adds nothing in vertical
      // style.
      if (!vertical && x > 0) endRow();
      continue;
    }
    bool accept = true;
    DoBeforeCreateControl(form_, line.field, accept);
    // A refused field gets neither a label nor a control.
    if (!accept) continue;
    TObject* typesHolder = ControlInfoInDataset ? static_cast<TObject*>(GetPrimaryDataSet()) : this;
    // Control types are read only when rvoUseCustomControls is set, from the dataset or from this
    // dialog as ControlInfoInDataset says.
    const TStrings* types = Options.Contains(rvoUseCustomControls) ? GetControlTypeList(typesHolder) : nullptr;
    const auto checkValues = CheckBoxValues(types, line.field->FieldName());
    // A check box has no caption of its own, so its label is a TdcLabel that frames itself while
    // the box has the focus.
    TextLabel* label = checkValues ? new TdcLabel(form_) : new TextLabel(form_);
    label->SetParent(form_->ScrollBox);
    label->SetAutoSize(false);
    label->Font()->Assign(labelFont_.get());
    label->SetCaption(line.title);
    layout.labelWidth = MeasuredTextWidth(labelFont_.get(), line.title);

    TControl* control = nullptr;
    if (checkValues) {
      auto* box = new TdcDBCheckBox(form_);
      box->SetParent(form_->ScrollBox);
      box->SetCaption("");
      box->SetWidth(17);
      box->ValueChecked = checkValues->first;
      box->ValueUnchecked = checkValues->second;
      BindToField(box, DataSource(), line.field);
      if (line.readOnly || line.field->Calculated()) box->SetTabStop(false);
      label->SetFocusControl(box);
      created_.push_back(box);
      control = box;
    } else {
      const AnsiString named = NamedControl(types, line.field->FieldName());
      bool tried = false;
      // MakeControl runs only when no edit of that name was found on the owner form.
      if (!named.empty()) control = BorrowControl(layout, line, label, named, tried);
      if (!tried) control = MakeControl(layout, line, label);
    }

    if (vertical) {
      // The label is nudged down by 1 beside a check box and by 4 beside other controls, scaled to
      // the screen.
      label->SetBounds(margin.LeftOffset, y + atScreenDensity(checkValues ? 1 : 4), labelColumn, labelHeight);
      label->SetAlignment(taRightJustify);
      if (control) {
        control->SetLeft(editLeft_);
        control->SetTop(y);
        y += control->Height() + spacing.VerticalView.BetweenRow;
        // lastHeight becomes part of the scroll increment after the loop.
        lastHeight = control->Height();
      }
    } else {
      // With rvoMaximizeMemoWidth, a memo or rich edit wants the whole available width.
      const bool spansRow = control && Options.Contains(rvoMaximizeMemoWidth) && IsMemoOrRichEdit(control);
      const int wanted = control ? (spansRow ? layout.availableWidth : control->Width()) : 0;
      // A new row starts when this row is not empty and the control or its indented label would
      // pass availableWidth. For example, with 400 available, x 250, spacing 10 and 160 wanted,
      // the total is 420, so a new row starts.
      if (x > 0 &&
          layout.availableWidth < x + across.BetweenEditsInRow + std::max(wanted, across.LabelIndent + layout.labelWidth))
        endRow();
      label->SetBounds(margin.LeftOffset + x + across.LabelIndent, y, layout.labelWidth, labelHeight);
      label->SetAlignment(taLeftJustify);
      if (control) {
        control->SetTop(y + across.BetweenLabelEdit + labelHeight);
        if (spansRow) {
          control->SetLeft(editLeft_);
          control->SetWidth(std::max(layout.widestControl, layout.availableWidth));
        } else {
          control->SetLeft(editLeft_ + x);
        }
        if (Options.Contains(rvoSetControlMinWidth) && control->Width() < layout.labelWidth)
          control->SetWidth(layout.labelWidth + 1);
        rowTallest = std::max(rowTallest, control->Height());
      }
      // x moves past the wider of the control and the indented label; widestRow keeps the widest x
      // for SizeForm.
      x += std::max(control ? control->Width() : 0, layout.labelWidth + across.LabelIndent) + across.BetweenEditsInRow;
      layout.widestRow = std::max(layout.widestRow, x);
    }
    // The handler sees the label first, then the control. The width is clamped both before and
    // after the handler, so whatever width the handler sets still keeps within the options'
    // limits.
    DoAfterCreateControl(form_, line.field, label);
    if (control) {
      control->SetWidth(ClampWidth(layout, control->Width()));
      DoAfterCreateControl(form_, line.field, control);
      control->SetWidth(ClampWidth(layout, control->Width()));
    }
  }
  if (vertical) {
    // The spacing after the last control is taken back off.
    layout.contentHeight = y + margin.BottomOffset - spacing.VerticalView.BetweenRow;
    layout.increment = spacing.VerticalView.BetweenRow + lastHeight;
  } else {
    // y is still the last row's top, so that row's label and tallest control are added here.
    layout.contentHeight = y + across.BetweenLabelEdit + rowTallest + labelHeight + margin.BottomOffset;
    layout.increment = rowTallest + labelHeight;
  }
}

TControl* TdcRecordViewDialog::BorrowControl(Layout& layout, const FieldLine& line, TextLabel* label,
                                             const AnsiString& name, bool& tried) {
  // Only a TCustomEdit found by name on the owner form is borrowed. Finding one sets tried, so no
  // new control is made for the field.
  TComponent* ownerForm = GetOwnerForm(this);
  auto* edit = ownerForm ? dynamic_cast<TCustomEdit*>(ownerForm->FindComponent(name)) : nullptr;
  if (!edit) return nullptr;
  tried = true;
  // The home parent and bounds are recorded for ReturnBorrowed. Both the control and its parent
  // will tell Notification when they are freed.
  borrowed_.push_back({edit, edit->Parent(), edit->BoundsRect()});
  edit->FreeNotification(this);
  if (edit->Parent()) edit->Parent()->FreeNotification(this);
  label->SetFocusControl(edit);
  edit->SetParent(form_->ScrollBox);
  edit->Show();
  created_.push_back(edit);
  if (!BindToField(edit, DataSource(), line.field)) return nullptr;
  // A lookup combo on a plain field shows the looked-up text of the record it now shows.
  if (ClassInheritsFromName(edit->ClassInfo(), "TdcDBCustomLookupCombo") && !IsCalculatedOrLookupField(line.field))
    if (auto* refresh = dynamic_cast<DisplayRefresh*>(edit)) refresh->RefreshDisplayValue();
  // The control gets a border while it is in the form; ReturnBorrowed takes it off again when the
  // control goes back into a grid.
  edit->SetCtl3D(true);
  edit->SetBorderStyle(bsSingle);
  int width;
  if (ClassInheritsFromName(edit->ClassInfo(), "TdcCustomRichEdit")) {
    // A borrowed rich edit takes the available width. In horizontal style with
    // rvoMaximizeMemoWidth, it takes at least the widest control.
    width = Style == rvsVertical || !Options.Contains(rvoMaximizeMemoWidth)
                ? layout.availableWidth
                : std::max(layout.availableWidth, layout.widestControl);
  } else {
    width = layout.charWidth * (line.width + 1) + 3;
    if (Options.Contains(rvoSetControlMinWidth)) width = std::max(width, layout.labelWidth + 1);
    // A lent control may show more than its field holds (a one-letter code chosen by its long
    // description): the width its own form gave it stays the least it gets.
    width = std::max(width, borrowed_.back().bounds.Width());
  }
  // For example, a 1-character field at charWidth 7 gives 17, so an edit that was 120 wide at home
  // stays 120 unless ClampWidth shortens it.
  edit->SetWidth(ClampWidth(layout, width));
  return edit;
}

TControl* TdcRecordViewDialog::MakeControl(Layout& layout, const FieldLine& line, TextLabel* label) {
  const AnsiString className = EditorClassFor(line.field, Options.Contains(rvoUseDateTimePicker));
  // A class that is not registered gives no control, and the label then stands alone.
  if (!FindRegisteredClass(className)) return nullptr;
  auto* control = dynamic_cast<TWinControl*>(CreateComponentByClassName(className, form_));
  if (!control) return nullptr;
  if (!BindToField(control, DataSource(), line.field)) {
    // A control that cannot be bound is deleted.
    delete control;
    return nullptr;
  }
  label->SetFocusControl(control);
  control->SetParent(form_->ScrollBox);
  // Read-only and calculated fields get ReadOnlyColor and no tab stop; only read-only fields are
  // also disabled.
  if (line.readOnly || line.field->Calculated()) {
    control->SetColor(ReadOnlyColor);
    control->SetTabStop(false);
  }
  if (line.readOnly) control->SetEnabled(false);
  const bool fromDisplayWidth = IsWidthFromDisplayWidth(control);
  if (ClassInheritsFromName(control->ClassInfo(), "TdcDBEdit") && line.field->DataType() == ftString)
    WriteIntegerProperty(control, "MaxLength", line.field->Size());
  // Memos and rich edits start at the full available width; a date picker is wider than its
  // characters by a vertical scroll bar's width.
  int width = layout.availableWidth;
  if (fromDisplayWidth) {
    width = layout.charWidth * (line.width + 1) + 3;
    if (ClassInheritsFromName(control->ClassInfo(), "TdcDBDateTimePicker"))
      width += qn::ui::screenFacts().verticalScrollBarWidth;
  }
  if (auto* memo = dynamic_cast<TdcDBMemo*>(control); memo && Options.Contains(rvoEnterToTab))
    memo->SetWantReturns(false);
  // Display-width controls keep their own height, scaled to the screen. The others get
  // LinesPerMemoControl lines: text height 13 with 4 lines gives 13 * 4 + 8 = 60.
  control->SetHeight(fromDisplayWidth ? atScreenDensity(control->Height())
                                     : MeasuredTextHeight(control->Font(), "0") * LinesPerMemoControl + 8);
  control->SetWidth(ClampWidth(layout, width));
  created_.push_back(control);
  return control;
}

// ---- the form's size ----

void TdcRecordViewDialog::SizeForm(Layout& layout) {
  const ScreenFacts facts = qn::ui::screenFacts();
  const bool vertical = Style == rvsVertical;
  const int recordTop = form_->NavigatorPanel ? form_->NavigatorPanel->Height() : 0;
  const int buttonsHeight = form_->UserPanel ? form_->UserPanel->Height() : 0;
  // The height the whole record needs is the caption, the navigator panel, the content, the button
  // panel and 21.
  requiredHeight_ = facts.captionHeight + recordTop + layout.contentHeight + buttonsHeight + 21;
  // A FormPosition height can only shrink the form. The work area less 12 caps the height, and
  // limited records whether that cap applied.
  int height = FormPosition.Height >= 1 ? std::min(FormPosition.Height, requiredHeight_) : requiredHeight_;
  const bool limited = facts.workArea.Height() - 12 < height;
  if (limited) height = facts.workArea.Height() - 12;
  int width = layout.formWidth;
  form_->SetBounds(form_->Left(), form_->Top(), width, height);

  ScrollAreaBar* down = form_->ScrollBox->VertScrollBar();
  down->SetMargin(6);
  down->SetIncrement(layout.increment);
  down->SetRange(layout.contentHeight);
  // Read after the first SetBounds, when the record panel has its real height. Content taller than
  // the panel needs a vertical scroll bar, so the form grows by the bar's width.
  const bool scrollsDown = form_->RecordPanel->Height() - 12 < layout.contentHeight;
  if (scrollsDown) width += facts.verticalScrollBarWidth;

  const int widest = vertical ? layout.widestControl : layout.widestRow;
  requiredWidth_ = 6 + editLeft_ + widest + rightMargin_ + 14;
  width = std::min(width, facts.workArea.Width());
  // A form too narrow for the widest control or row gets room for a horizontal scroll bar below. A
  // form wide enough in horizontal style is set to just the required width.
  if (width < requiredWidth_)
    height += facts.horizontalScrollBarHeight;
  else if (!vertical)
    width = requiredWidth_ + (scrollsDown ? facts.verticalScrollBarWidth : 0);
  ScrollAreaBar* across = form_->ScrollBox->HorzScrollBar();
  across->SetMargin(6);
  // With consistent widths the horizontal range is the widest control; otherwise it is the edit
  // column plus the widest control or row plus the right margin.
  int range = Options.Contains(rvoConsistentEditWidth) ? layout.widestControl : editLeft_ + widest + rightMargin_;
  if (limited) range -= facts.verticalScrollBarWidth;
  across->SetRange(range);
  form_->SetBounds(form_->Left(), form_->Top(), width, height);
  PlaceButtons();
}

void TdcRecordViewDialog::PlaceButtons() {
  if (!form_ || !form_->UserPanel || !okButton_) return;
  const int width = form_->UserPanel->Width();
  const int ok = okButton_->Width();
  // When the form is too narrow for both buttons side by side (below 191 with two 75-wide
  // buttons), they are packed from the left; otherwise they go to the panel's right.
  if (form_->Width() - 10 < ok + cancelButton_->Width() + 31) {
    okButton_->SetLeft(5);
    cancelButton_->SetLeft(ok + 18);
  } else {
    // For example, with panel width 300 and OK width 75: OK is at 300 - 150 - 36 = 114 and Cancel
    // at 300 - 75 - 23 = 202.
    okButton_->SetLeft(width - 2 * ok - 36);
    cancelButton_->SetLeft(width - ok - 23);
  }
}

void TdcRecordViewDialog::FormResize() {
  if (!form_) return;
  // Controls are resized only in vertical style with consistent widths. Each gets the form width
  // less the edit column, the right margin and 20, and less a scroll bar's width while the form is
  // shorter than the record needs.
  if (Options.Contains(rvoConsistentEditWidth) && Style == rvsVertical) {
    int width = form_->Width() - editLeft_ - rightMargin_ - 20;
    if (form_->Height() < requiredHeight_) width -= qn::ui::screenFacts().verticalScrollBarWidth;
    for (TControl* control : created_) control->SetWidth(width);
  }
  PlaceButtons();
}

// ---- keys and closing ----

void TdcRecordViewDialog::FormKeyDown(WORD& Key, TShiftState Shift) {
  // Alt combinations are not handled here.
  if (Shift.Contains(ssAlt)) return;
  TWinControl* active = form_->ActiveControl();
  if (Key == VK_RETURN && Shift.Contains(ssCtrl)) {
    // Ctrl+Enter confirms only a modal form without Enter-to-Tab; otherwise the key passes on
    // unchanged.
    if (Options.Contains(rvoModalForm) && !Options.Contains(rvoEnterToTab)) {
      Key = 0;
      OKClick();
    }
    return;
  }
  if (Key == VK_ESCAPE) {
    // Escape in a changed edit belongs to the edit: the form stays open and nothing typed is lost.
    // So does Escape in a control that takes it itself, as a combo does to close its open list.
    if (const auto* edit = dynamic_cast<TCustomEdit*>(active); edit && edit->Modified()) return;
    if (active && active->WantedKeys().Contains(wkEscape)) return;
    Key = 0;
    CancelClick();
    return;
  }
  // Enter (with the option) and Tab move between the controls, unless the control takes them.
  const bool enterMoves = Key == VK_RETURN && Options.Contains(rvoEnterToTab) && active &&
                          !ReadBooleanProperty(active, "WantReturns").value_or(false);
  // A control without a WantReturns or WantTabs property counts as not wanting the key, and
  // Ctrl+Tab never moves the focus here.
  const bool tabMoves = Key == VK_TAB && !Shift.Contains(ssCtrl) && active &&
                        !ReadBooleanProperty(active, "WantTabs").value_or(false);
  if (enterMoves || tabMoves) {
    Key = 0;
    // Shift reverses the direction, and the key is consumed even when no next control is found.
    if (TWinControl* next = form_->FindNextControl(active, !Shift.Contains(ssShift), true)) next->SetFocus();
  }
}

bool TdcRecordViewDialog::AnyControlModified() const {
  // Borrowed controls are in created_ too, so their Modified counts; a control without the
  // property counts as unchanged.
  return std::any_of(created_.begin(), created_.end(),
                     [](TControl* control) { return ReadBooleanProperty(control, "Modified").value_or(false); });
}

void TdcRecordViewDialog::FormCloseQuery(bool& CanClose) {
  // OK ends as OK without asking. So does a close through neither button while rvoCloseIsCancel is
  // off.
  if (reason_ == crOK || (reason_ == crClosedOtherwise && !Options.Contains(rvoCloseIsCancel)))
    form_->SetModalResult(mrOk);
  if (form_->ModalResult() == mrOk) return;
  TDataSet* dataSet = GetPrimaryDataSet();
  // There is nothing to lose when no control changed and, with rvokAutoCancelRec, the dataset is
  // browsing.
  const bool untouched = !AnyControlModified() &&
                         (!OKCancelOptions.Contains(rvokAutoCancelRec) || (dataSet && dataSet->State() == dsBrowse));
  // If nothing was touched, or rvoConfirmCancel is off, the form closes as cancelled at once.
  if (untouched || !Options.Contains(rvoConfirmCancel)) {
    form_->SetModalResult(mrCancel);
    return;
  }
  if (OnCancelWarning) {
    // A cancel-warning handler decides alone, through CanClose.
    DoCancelWarning(CanClose);
    return;
  }
  // The box would say that changes were made: a record left as it was shown has none to keep.
  if (!AnyControlModified() && ValuesOf(dataSet) == shownValues_) {
    form_->SetModalResult(mrCancel);
    return;
  }
  switch (MessageDlg(dcIntlDefaults->UserMessages()->RecordViewExitWarning, mtConfirmation, {mbYes, mbNo, mbCancel}, 0)) {
    case mrYes: form_->SetModalResult(mrOk); break;
    case mrNo: form_->SetModalResult(mrCancel); break;
    default:
      // Cancel in the message box keeps the form open, and reason_ goes back to closed otherwise
      // for the next attempt.
      CanClose = false;
      reason_ = crClosedOtherwise;
      break;
  }
}

void TdcRecordViewDialog::FormClose(TCloseAction& Action) {
  TdcRecordViewForm* form = form_;
  // The close handler runs first, while the form and its controls are still in place.
  DoCloseDialog(form);
  TDataSet* dataSet = GetPrimaryDataSet();
  if (OKCancelOptions.Contains(rvokAutoCancelRec) && form->ModalResult() == mrCancel) {
    // With rvokAutoCancelRec, a cancelled close cancels the record's changes.
    if (dataSet) dataSet->Cancel();
  } else if (dataSet) {
    try {
      // The focused edit hands its text to the field; a record nobody edits has none to hand over.
      if (dynamic_cast<TCustomEdit*>(form->ActiveControl()) && IsEditState(dataSet->State()))
        dataSet->UpdateRecord();
      // A confirmed close posts only with rvokAutoPostRec and a record in edit or insert.
      if (OKCancelOptions.Contains(rvokAutoPostRec) && form->ModalResult() == mrOk &&
          (dataSet->State() == dsEdit || dataSet->State() == dsInsert))
        dataSet->Post();
    } catch (...) {
      // A record the dataset refuses keeps the form open, so what the user typed is not lost.
      Action = caNone;
      throw;
    }
  }
  // A modeless form frees itself on close; a modal one is deleted by Execute.
  if (!form->Modal()) Action = caFree;
  ReturnNavigator();
  ReturnBorrowed();
  // form_ is cleared last because ReturnNavigator and ReturnBorrowed need it to recognise their
  // controls. A refused record skips all of this, so form_ stays set.
  form_ = nullptr;
  created_.clear();
}

void TdcRecordViewDialog::ReturnBorrowed() {
  for (const Borrowed& b : borrowed_) {
    // Only controls still in this form's scroll area go back, with their recorded parent and
    // bounds restored.
    if (!form_ || b.control->Parent() != form_->ScrollBox) continue;
    b.control->Hide();
    b.control->SetParent(b.homeParent);
    b.control->SetBoundsRect(b.bounds);
    // Back in a grid, an edit loses the 3D look and the border BorrowControl gave it.
    if (auto* home = b.homeParent; home && ClassInheritsFromName(home->ClassInfo(), "TdcDBGrid")) {
      if (auto* edit = dynamic_cast<TWinControl*>(b.control)) {
        edit->SetCtl3D(false);
        edit->SetBorderStyle(bsNone);
      }
    }
  }
  borrowed_.clear();
}

void TdcRecordViewDialog::ReturnNavigator() {
  // Only the given navigator goes back, and only while it is still in this form's panel: it is
  // hidden and returned to the parent it came from. A navigator the dialog made belongs to the
  // form.
  if (!navigator_ || !form_ || navigator_->Parent() != form_->NavigatorPanel) return;
  navigator_->Hide();
  navigator_->SetParent(navigatorHome_);
}
