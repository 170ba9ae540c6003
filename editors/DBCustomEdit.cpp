/*
 * Binds the masked edit to one field through a TFieldDataLink whose callbacks are DataChange,
 * EditingChange and UpdateData. DataChange fills the text from the field: the edit text while
 * focused and the record can be changed, the display text otherwise. UpdateData writes the text
 * back when the record is updated, after an optional picture-mask check and a century correction
 * for dates. The window stays read-only unless the link is editing or the edit is unbound.
 * Entering and leaving the edit flip focused_ and reset the link, so the text switches between its
 * two forms. Leaving forces UpdateRecord first.
 */
#include "editors/DBCustomEdit.h"

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/DateTextHelpers.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/pictures/FieldPictureMasks.h"
#include "datagrid/FieldTextTests.h"
#include "datagrid/DrawingHelpers.h"
#include "framework/base/Exception.h"
#include "framework/db/BlobField.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/DateTimeFields.h"
#include "framework/db/Field.h"
#include "framework/db/StringField.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/kernel/ScreenFacts.h"

const EnumerationType kdcEditDataTypeType{"TdcEditDataType", {"dcDefault", "dcEdtDate", "dcEdtTime", "dcEdtDateTime"}};

void TdcDBCustomEdit::PublishProperties(PropertyPublisher<TdcDBCustomEdit>& publish) {
  publish.Object("DataSource", &TdcDBCustomEdit::DataSource, &TdcDBCustomEdit::SetDataSource);
  publish.String("DataField", &TdcDBCustomEdit::DataField, &TdcDBCustomEdit::SetDataField);
  publish.Boolean("ReadOnly", &TdcDBCustomEdit::ReadOnly, &TdcDBCustomEdit::SetReadOnly);
  publish.Boolean("AutoFillDate", &TdcDBCustomEdit::AutoFillDate, &TdcDBCustomEdit::SetAutoFillDate);
  publish.Enumeration("UnboundDataType", kdcEditDataTypeType, &TdcDBCustomEdit::UnboundDataType,
                      &TdcDBCustomEdit::SetUnboundDataType);
}

TdcDBCustomEdit::TdcDBCustomEdit(TComponent* AOwner) : TdcCustomMaskEdit(AOwner) {
  SetColor(clWindow);
  // The edit starts read-only. Loaded opens it for an unbound, writable edit, and EditingChange
  // opens it while the link edits.
  setWindowReadOnly(true);
  link_.SetControl(this);
  link_.OnDataChange = [this] { DataChange(); };
  link_.OnEditingChange = [this] { EditingChange(); };
  link_.OnUpdateData = [this] { UpdateData(); };
  SetUsePictureMask(true);
  SetPaintHandler([this](Canvas& c) { return PaintSelf(c); });
}

// Detaches the link from its data source before the members are destroyed.
TdcDBCustomEdit::~TdcDBCustomEdit() { link_.SetDataSource(nullptr); }

void TdcDBCustomEdit::FontChanged() {
  TdcCustomMaskEdit::FontChanged();
  if (!ComponentState().Contains(csLoading) && hasWindow()) SetEditRect();
}

void TdcDBCustomEdit::SetDataSource(TDataSource* Value) {
  link_.SetDataSource(Value);
  // Clearing the source resets the edit at once through DataChange.
  if (!Value) DataChange();
}

void TdcDBCustomEdit::SetDataField(const AnsiString& Value) {
  const bool loading = ComponentState().Contains(csLoading);
  // This check runs against the old field: with an old size of 30 and a MaxLength of 30, MaxLength
  // becomes 0.
  if (!loading) ClearMaxLengthEqualToFieldSize();
  link_.SetFieldName(Value);
  // When the name matches no field, DataChange runs here to clear the text and the mask.
  if (!link_.Field()) DataChange();
  // A MaxLength that is the new field's size came from the field: the data change takes it anew.
  if (!loading) ClearMaxLengthEqualToFieldSize();
}

void TdcDBCustomEdit::SetReadOnly(bool Value) {
  link_.SetReadOnly(Value);
  // A bound edit whose record is not in edit stays read-only; an unbound edit follows Value alone.
  setWindowReadOnly(Value || (link_.DataSource() && !link_.Editing()));
}

void TdcDBCustomEdit::ClearMaxLengthEqualToFieldSize() {
  TField* field = link_.Field();
  // With a string field of size 40, a MaxLength of 40 becomes 0, while a MaxLength of 20 stays.
  // Fields that are not string fields are left alone.
  if (MaxLength() > 0 && dynamic_cast<TStringField*>(field) && field->Size() == MaxLength()) SetMaxLength(0);
}

void TdcDBCustomEdit::Loaded() {
  TdcCustomMaskEdit::Loaded();
  ClearMaxLengthEqualToFieldSize();
  if (!link_.DataSource() && !ReadOnly()) setWindowReadOnly(false);
}

void TdcDBCustomEdit::SetPicture(TdcDBPicture* Value) {
  TdcDBPicture* own = Picture();
  if (!own->PictureIsBound()) {
    TdcCustomMaskEdit::SetPicture(Value);
  } else if (Value && Value != own && !Value->PictureMask().empty()) {
    // A bound picture is the dataset's line: mask and auto-fill replaced, the grid flag kept. An
    // empty mask assigned leaves the line alone.
    SetFieldPictureMask(link_.DataSet(), DataField(), Value->PictureMask(), false, true, true, false, Value->AutoFill());
  }
  TField* field = link_.Field();
  // The field's EditMask is used only when no picture is in use and a field is bound; otherwise
  // the mask is empty.
  SetEditMask(PictureInUse() || !field ? AnsiString() : field->EditMask());
}

bool TdcDBCustomEdit::IsMemoField() const {
  const auto* blob = dynamic_cast<const TBlobField*>(link_.Field());
  return blob && blob->BlobType() == ftMemo;
}

bool TdcDBCustomEdit::HasDateTimeContent(DateTimeContent& Content) const {
  TField* field = link_.Field();
  // The specific time and date tests come before the general date-time test. A bound field of any
  // other type, or an unbound dcDefault edit, answers false.
  if (dynamic_cast<TTimeField*>(field) || (!field && unboundDataType_ == dcEdtTime)) Content = DateTimeContent::time;
  else if (dynamic_cast<TDateField*>(field) || (!field && unboundDataType_ == dcEdtDate)) Content = DateTimeContent::date;
  else if (dynamic_cast<TDateTimeField*>(field) || (!field && unboundDataType_ == dcEdtDateTime))
    Content = DateTimeContent::dateTime;
  else return false;
  return true;
}

TdcCustomDBGrid* TdcDBCustomEdit::ParentGrid() const { return dynamic_cast<TdcCustomDBGrid*>(Parent()); }

void TdcDBCustomEdit::MarkModified() {
  SetModified(true);
  link_.Modified();
}

void TdcDBCustomEdit::Change() {
  // Only changes the user made reach the link; text set by the program leaves Modified false.
  if (Modified()) link_.Modified();
  TdcCustomMaskEdit::Change();
}

// ---- the link's callbacks ----

void TdcDBCustomEdit::DataChange() {
  TField* field = link_.Field();
  if (!field) {
    alignment_ = taLeftJustify;
    SetEditMask("");
    SetText("");
    return;
  }
  if (alignment_ != field->Alignment()) {
    SetText("");
    alignment_ = field->Alignment();
  }
  if (!PictureInUse()) SetEditMask(field->EditMask());
  // A string field's size becomes MaxLength only while MaxLength is 0, so a MaxLength set
  // explicitly is kept.
  if (dynamic_cast<TStringField*>(field) && MaxLength() == 0 && !ComponentState().Contains(csLoading))
    SetMaxLength(field->Size());
  const bool memo = IsMemoField();
  // The key that begins an edit may find the record read again with another text: a text the user
  // had selected whole to type over stays selected whole, so that the key replaces it.
  const bool wholeSelected = focused_ && !Text().empty() && SelLength() >= static_cast<int>(Text().size());
  // A memo is read whole through AsString; other fields give their edit text only when focused and
  // the record can be changed.
  if ((focused_ || memo) && link_.CanModify()) SetText(memo ? field->AsString() : field->Text());
  else SetText(field->DisplayText());
  if (wholeSelected) SelectAll();
  Invalidate();
}

void TdcDBCustomEdit::EditingChange() { setWindowReadOnly(!link_.Editing()); }

void TdcDBCustomEdit::UpdateData() {
  // A read-only window writes nothing and checks nothing.
  if (windowReadOnly()) return;
  TField* field = link_.Field();
  TDataSet* dataSet = link_.DataSet();
  // A failed check calls the dataset's handler or throws; the exception leaves through
  // UpdateRecord into DoExit.
  if (!Picture()->PictureMask().empty() && GetValidateWithMask(dataSet)) {
    AnsiString stored;
    GetStoredText(stored);
    if (!IsTextValidForPicture(stored)) {
      if (const TdcInvalidValueEvent handler = GetOnInvalidValue(dataSet)) handler(dataSet, field);
      else throw EInvalidOperation("Invalid input value.  Use escape key to abandon changes");
    }
  }
  if (!Modified() || !field) return;
  AnsiString text;
  GetStoredText(text);
  if (IsMemoField()) {
    field->SetAsString(text);
    return;
  }
  // When the record is not in edit, only calculated and lookup fields are written.
  if (!link_.Editing() && !IsCalculatedOrLookupField(field)) return;
  // A time field keeps no date: the century rule is for texts that carry one.
  if (dynamic_cast<TDateTimeField*>(field) && !dynamic_cast<TTimeField*>(field) && !text.empty() &&
      IsDateTimeText(text)) {
    TDateTime value = DateTimeTextToValue(text);
    int year, month, day;
    DecodeDate(value, year, month, day);
    // A year of 1925 becomes 2025, and the time of day (the value minus its whole days) is kept.
    // If that date cannot be encoded, the value is written unchanged.
    if (year < 1950) {
      TDateTime date;
      if (TryEncodeDate(year + 100, month, day, date)) value = ComposeDateTime(date, value - static_cast<long long>(value));
    }
    field->SetAsDateTime(value);
    return;
  }
  // Empty text clears the field instead of writing an empty string.
  if (text.empty()) field->Clear();
  else field->SetText(text);
}

void TdcDBCustomEdit::GetEditRect(TRect& Rect) { Rect = ClientRect(); }

void TdcDBCustomEdit::GetStoredText(AnsiString& Text) { Text = this->Text(); }

// ---- editing ----

bool TdcDBCustomEdit::BeginFieldEdit() {
  link_.Edit();
  return link_.Editing();
}

bool TdcDBCustomEdit::EditCanModify() {
  TField* field = link_.Field();
  if (!field) return true;
  // Calculated and lookup fields skip the link's Edit; they may change only if the field, the edit
  // and the dataset all allow it.
  if (IsCalculatedOrLookupField(field))
    return !field->ReadOnly() && !ReadOnly() && field->DataSet() && field->DataSet()->CanModify();
  return link_.Edit();
}

void TdcDBCustomEdit::Reset() {
  // A bound edit reads its field again through the link; an unbound one restores the text saved on
  // entering.
  if (link_.Field()) link_.Reset();
  else SetText(savedText_);
  SelectAll();
  SetModified(false);
  // The picture check runs again on the restored text when OnCheckValue is set.
  if (OnCheckValue) IsTextValidForPicture(Text());
}

void TdcDBCustomEdit::SetFocusedEditing(bool Value) {
  if (focused_ == Value) return;
  focused_ = Value;
  // The repaint is needed only when the unfocused paint aligns the text itself: no mask and not
  // left-aligned.
  if (alignment_ != taLeftJustify && EditMask().empty()) Invalidate();
  // Bound: the link reset makes DataChange show the other form of the text. Unbound: entering
  // saves the text for Reset.
  if (link_.Field()) link_.Reset();
  else if (focused_) savedText_ = Text();
}

void TdcDBCustomEdit::DoEnter() {
  SetFocusedEditing(true);
  // Entered by a press on the edit or its button: the press places the caret, nothing is selected.
  const bool autoSelect = AutoSelect();
  // A negative key state means the left button is down, so AutoSelect is off only for the base
  // DoEnter and then restored.
  if (GetKeyState(VK_LBUTTON) < 0) SetAutoSelect(false);
  TdcCustomMaskEdit::DoEnter();
  SetAutoSelect(autoSelect);
  if (!CaretAllowed()) Invalidate();
  // Inside a grid of that class, the whole text is selected.
  if (ClassInheritsFromName(Parent() ? Parent()->ClassInfo() : nullptr, "TdcDBGrid")) SelectAll();
  if (!link_.Field()) SetModified(false);
}

void TdcDBCustomEdit::DoExit() {
  // If UpdateRecord throws, the text is selected whole, Modified is restored and the exception is
  // rethrown.
  const bool modified = Modified();
  try {
    link_.UpdateRecord();
  } catch (...) {
    SelectAll();
    SetModified(modified);
    throw;
  }
  if (!CaretAllowed()) Invalidate();
  TdcCustomMaskEdit::DoExit();  // raises when the text may not leave
  SetFocusedEditing(false);
  SetSelStart(0);
}

bool TdcDBCustomEdit::PrepareClipboardChange() {
  // An unbound edit refuses when read-only; otherwise it opens the window, which the constructor
  // left read-only.
  if (!link_.DataSource()) {
    if (ReadOnly()) return false;
    setWindowReadOnly(false);
    return true;
  }
  // A bound edit puts the record into edit through EditCanModify.
  return EditCanModify();
}

void TdcDBCustomEdit::CutToClipboard() {
  if (SelLength() > 0 && PrepareClipboardChange()) TdcCustomMaskEdit::CutToClipboard();
}

void TdcDBCustomEdit::PasteFromClipboard() {
  if (PrepareClipboardChange()) TdcCustomMaskEdit::PasteFromClipboard();
}

void TdcDBCustomEdit::AfterClipboard(TClipboardAction Action) {
  if (Action == caPaste || Action == caCut) {
    if (Action == caPaste) {
      // If reformatting moved the caret to 0, it returns shifted by the change in length: caret 5
      // with length 8 growing to 10 gives 7.
      const int caret = SelStart();
      const int length = static_cast<int>(Text().size());
      ReformatWithPicture();
      if (SelStart() == 0) SetSelStart(caret + static_cast<int>(Text().size()) - length);
    }
    // Both cut and paste mark the edit modified and tell the link.
    MarkModified();
    if (OnCheckValue) IsTextValidForPicture(Text());
  }
  TdcCustomMaskEdit::AfterClipboard(Action);
}
