/*
 * Implements the lookup combo: an edit with a drop-down button and a popup grid over a lookup
 * table. The button and the grid pass their mouse and key events back to the combo, and the grid
 * reaches the bound record through the combo's own field data link. That link's notifications
 * drive the combo: DataChange turns the bound field into a lookup value and a display text,
 * EditingChange recomputes read-only, and UpdateData writes the value, or a linked field's key
 * fields, back to the record. The grid holds the lookup value and the display value, and the combo
 * copies them into its text.
 */
#include "editors/DBLookupCombo.h"

#include <algorithm>

#include "datagrid/FieldTextTests.h"
#include "datagrid/datasets/LookupFieldLists.h"
#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "framework/db/IndexDefs.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "datagrid/DrawingHelpers.h"
#include "editors/DBCustomCombo.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Exception.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/DropDownWindow.h"
#include "framework/ui/painting/ImageStrip.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/ScreenFacts.h"

// Names the two sequential-search options so that SeqSearchOptions can be published as a set.
const EnumerationType kdcSeqSearchOptionType{"TdcSeqSearchOption", {"ssoEnabled", "ssoCaseSensitive"}};

namespace {

// Registers both combo classes when the unit is set up.
UnitRegistration unit("editors/DBLookupCombo", {}, [] {
  RegisterClass<TdcDBCustomLookupCombo>();
  RegisterClass<TdcDBLookupCombo>();
});

// Interval of the timer that runs SearchStep, in milliseconds.
constexpr int kSearchIntervalMs = 333;
// Raised when the bound dataset and the lookup table would be the same dataset, by SetDataSource,
// SetLookupTable and SetLookupValue.
constexpr const char* kDuplicateSources = "Unable to use duplicate DataSource and LookupSource";

}  // namespace

// ---- the button and the drop-down grid ----

TdcComboButton::TdcComboButton(TdcDBCustomLookupCombo* Combo) : TSpeedButton(Combo), combo_(Combo) {}

// The combo decides how the button is drawn; its base DrawButton draws the arrow and clears
// defaultDrawing, so the speed button's own painting runs only if an override leaves the flag set.
void TdcComboButton::Paint() {
  bool defaultDrawing = true;
  combo_->DrawButton(canvas(), ClientRect(), defaultDrawing, combo_->ControlState(), State());
  if (defaultDrawing) TSpeedButton::Paint();
}

void TdcComboButton::Click() {
  TSpeedButton::Click();
  // The press has toggled the drop-down already; a click from code toggles it here.
  if (!pressed_) combo_->ButtonPress();
}

// Only a left press toggles the drop-down; the base handler runs first so the button takes its
// pressed look.
void TdcComboButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  pressed_ = true;
  combo_->ButtonPress();
}

// Every move is passed on in screen coordinates, because the grid lives in another window and
// converts the point itself.
void TdcComboButton::MouseMove(TShiftState Shift, int X, int Y) {
  TSpeedButton::MouseMove(Shift, X, Y);
  combo_->FollowPress(ClientToScreen({X, Y}), Shift);
}

// The release reaches the combo after the base handler, also in screen coordinates.
void TdcComboButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) pressed_ = false;
  TSpeedButton::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) combo_->EndPress(ClientToScreen({X, Y}), Shift);
}

// Without a tab stop, focus stays in the combo; a pick in the list becomes the combo's value
// through TakeListRow.
TdcPopupGrid::TdcPopupGrid(TdcDBCustomLookupCombo* Combo) : TdcDBLookupList(Combo), combo_(Combo) {
  SetTabStop(false);
  OnPick = [this](TObject*) { combo_->TakeListRow(); };
}

// The grid works on the combo's link, not a link of its own.
TFieldDataLink& TdcPopupGrid::BoundLink() const { return combo_->link_; }

bool TdcPopupGrid::CanEdit() { return combo_->GridCanEdit(); }

// Page, Home and End always mark the combo modified; the arrows do so only when rows may be
// picked. For example, VK_DOWN on a bound combo that is neither editing nor linked leaves it
// unmodified.
void TdcPopupGrid::KeyDown(WORD& Key, TShiftState Shift) {
  const bool arrow = Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN;
  const bool navigation = arrow || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME;
  if (navigation && (!arrow || CanEdit())) combo_->SetModified(true);
  TdcDBLookupList::KeyDown(Key, Shift);
}

// A left press puts the bound record into edit before the list moves its row.
void TdcPopupGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) combo_->link_.Edit();
  TdcDBLookupList::MouseDown(Button, Shift, X, Y);
}

// Closes after the base handler, so the row under the mouse is already current when the drop-down
// accepts it.
void TdcPopupGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TdcDBLookupList::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft && combo_->IsDroppedDown()) combo_->CloseUp(true);
}

// Each of these three converts the screen point to the grid's client point and replays it as a
// left-button event on the grid.
void TdcPopupGrid::TakePress(TPoint Screen, TShiftState Shift) {
  const TPoint at = ScreenToClient(Screen);
  MouseDown(mbLeft, Shift, at.X, at.Y);
}

void TdcPopupGrid::FollowMove(TPoint Screen, TShiftState Shift) {
  const TPoint at = ScreenToClient(Screen);
  MouseMove(Shift, at.X, at.Y);
}

void TdcPopupGrid::TakeRelease(TPoint Screen, TShiftState Shift) {
  const TPoint at = ScreenToClient(Screen);
  MouseUp(mbLeft, Shift, at.X, at.Y);
}

void TdcPopupGrid::VisibleChanged() {
  TdcDBLookupList::VisibleChanged();
  // Hidden by code (a key handler of the form): the drop-down closes without accepting.
  if (!Visible()) combo_->GridHidden();
}

// ---- creation and properties ----

void TdcDBCustomLookupCombo::PublishProperties(PropertyPublisher<TdcDBCustomLookupCombo>& publish) {
  publish.Enumeration("DropDownAlignment", kAlignmentType, &TdcDBCustomLookupCombo::DropDownAlignment,
                      &TdcDBCustomLookupCombo::SetDropDownAlignment);
  publish.StringList("Selected", &TdcDBCustomLookupCombo::Selected, &TdcDBCustomLookupCombo::SetSelected);
  publish.Object("DataSource", &TdcDBCustomLookupCombo::DataSource, &TdcDBCustomLookupCombo::SetDataSource);
  publish.String("DataField", &TdcDBCustomLookupCombo::DataField, &TdcDBCustomLookupCombo::SetDataField);
  publish.Object("LookupTable", &TdcDBCustomLookupCombo::LookupTable, &TdcDBCustomLookupCombo::SetLookupTable);
  publish.String("LookupField", &TdcDBCustomLookupCombo::LookupField, &TdcDBCustomLookupCombo::SetLookupField);
  publish.Set("Options", kLookupListOptionType, &TdcDBCustomLookupCombo::Options, &TdcDBCustomLookupCombo::SetOptions);
  publish.Enumeration("Style", kComboBoxStyleType, &TdcDBCustomLookupCombo::Style, &TdcDBCustomLookupCombo::SetStyle);
  publish.Integer("DropDownCount", &TdcDBCustomLookupCombo::DropDownCount, &TdcDBCustomLookupCombo::SetDropDownCount);
  publish.Integer("DropDownWidth", &TdcDBCustomLookupCombo::DropDownWidth, &TdcDBCustomLookupCombo::SetDropDownWidth);
  publish.Boolean("AutoSize", &TdcDBCustomLookupCombo::AutoSize, &TdcDBCustomLookupCombo::SetAutoSize);
  publish.Boolean("AutoDropDown", &TdcDBCustomLookupCombo::AutoDropDown, &TdcDBCustomLookupCombo::SetAutoDropDown);
  publish.Boolean("ShowButton", &TdcDBCustomLookupCombo::GetShowButton, &TdcDBCustomLookupCombo::SetShowButton);
  publish.Set("SeqSearchOptions", kdcSeqSearchOptionType, &TdcDBCustomLookupCombo::SeqSearchOptions,
              &TdcDBCustomLookupCombo::SetSeqSearchOptions);
  publish.Boolean("OrderByDisplay", &TdcDBCustomLookupCombo::OrderByDisplay, &TdcDBCustomLookupCombo::SetOrderByDisplay);
  publish.Boolean("UseTFields", &TdcDBCustomLookupCombo::UseTFields, &TdcDBCustomLookupCombo::SetUseTFields);
  publish.Boolean("AllowClearKey", &TdcDBCustomLookupCombo::AllowClearKey, &TdcDBCustomLookupCombo::SetAllowClearKey);
  publish.Boolean("ShowMatchText", &TdcDBCustomLookupCombo::ShowMatchText, &TdcDBCustomLookupCombo::SetShowMatchText);
  publish.Boolean("ReadOnly", &TdcDBCustomLookupCombo::ReadOnly, &TdcDBCustomLookupCombo::SetReadOnly);
  publish.Object("ImageList", &TdcDBCustomLookupCombo::ImageList, &TdcDBCustomLookupCombo::SetImageList);
  // Published with a getter only: the grid is made by the combo and cannot be replaced through the
  // property.
  publish.Object("DropDownList", &TdcDBCustomLookupCombo::DropDownList);
  // Each event member serves as both its reader and its writer.
  publish.Event("OnDropDown", &TdcDBCustomLookupCombo::OnDropDown, &TdcDBCustomLookupCombo::OnDropDown);
  publish.Event("OnCloseUp", &TdcDBCustomLookupCombo::OnCloseUp, &TdcDBCustomLookupCombo::OnCloseUp);
  publish.Event("OnNotInList", &TdcDBCustomLookupCombo::OnNotInList, &TdcDBCustomLookupCombo::OnNotInList);
}

// The published combo adds no properties of its own.
void TdcDBLookupCombo::PublishProperties(PropertyPublisher<TdcDBLookupCombo>& publish) {}

TdcDBLookupCombo::TdcDBLookupCombo(TComponent* AOwner) : TdcDBCustomLookupCombo(AOwner) {}

TdcDBCustomLookupCombo::TdcDBCustomLookupCombo(TComponent* AOwner)
    : TCustomEdit(AOwner),
      grid_(new TdcPopupGrid(this)),
      panel_(new TWinControl(this)),
      button_(new TdcComboButton(this)),
      timer_(new IntervalTimer(this)) {
  // The grid, panel, button and timer already exist here, made in the initializer list with the
  // combo as their owner.
  SetColor(clWindow);
  SetTabStop(true);
  SetBorderStyle(bsSingle);
  link_.SetControl(this);
  link_.OnDataChange = [this] { DataChange(); };
  link_.OnEditingChange = [this] { EditingChange(); };
  link_.OnUpdateData = [this] { UpdateData(); };
  // Opening or closing the dataset refreshes the text in the same way a data change does.
  link_.OnActiveChange = [this] { DataChange(); };
  // Hidden until it drops down (the combo is whole by now: hiding it tells the combo).
  grid_->SetVisible(false);
  // The grid follows the combo's 3D look and its UseTFields value from the start; SetUseTFields
  // keeps them in step later.
  grid_->SetCtl3D(Ctl3D());
  grid_->SetUseTFields(useTFields_);
  panel_->SetParent(this);
  button_->SetParent(panel_);
  // The base GetButtonBitmap returns null, so the button gets a glyph only from an override.
  if (const BitmapImage* glyph = GetButtonBitmap()) button_->SetGlyph(*glyph);
  // The search timer stays off until a search starts it.
  timer_->SetEnabled(false);
  timer_->SetInterval(kSearchIntervalMs);
  timer_->OnTimer = [this](TObject*) { SearchStep(); };
  SetBounds(Left(), Top(), Width(), 25);
  // Records the font's text height so that FontChanged can tell a real metric change from a
  // repeated assignment.
  fontTextHeight_ = MeasuredTextHeight(Font(), "0");
  SetPaintHandler([this](Canvas& c) { return PaintSelf(c); });
  // Places the button now; the edit rectangle waits for a window.
  LayoutButton();
}

// The drop-down window goes first, then the link is detached so that no further notifications
// reach the combo.
TdcDBCustomLookupCombo::~TdcDBCustomLookupCombo() {
  dropDown_.reset();
  link_.SetDataSource(nullptr);
}

// For example, a source whose dataset is the lookup table raises; otherwise the grid learns
// whether the combo is linked, is reset, and the text is read again.
void TdcDBCustomLookupCombo::SetDataSource(TDataSource* Value) {
  if (Value && Value->DataSet() && Value->DataSet() == LookupTable()) throw EInvalidOperation(kDuplicateSources);
  link_.SetDataSource(Value);
  grid_->SetLinked(Linked());
  grid_->Reset();
  DataChange();
}

void TdcDBCustomLookupCombo::SetDataField(const AnsiString& Value) {
  link_.SetFieldName(Value);
  grid_->SetLinked(Linked());
  // For a lookup field, the lookup keys are used; otherwise the field's link tokens are used,
  // taking every second one from index 1. For example, tokens {CustNo, Id, Branch, BranchId} give
  // "Id;BranchId".
  AnsiString derived;
  if (TField* field = link_.Field(); field && field->FieldKind() == fkLookup) {
    derived = field->LookupKeyFields();
  } else if (link_.DataSet()) {
    const std::vector<AnsiString> links = ReadLookupLinkTokens(GetLookupLinks(link_.DataSet(), Value));
    for (size_t i = 1; i < links.size(); i += 2) derived += (derived.empty() ? "" : ";") + links[i];
  }
  grid_->Reset();
  // SetLookupField refreshes the text itself, so DataChange is called here only when nothing was
  // derived.
  if (!derived.empty()) SetLookupField(derived);
  else if (link_.DataSource()) DataChange();
}

// Refused when the table is the dataset already bound.
void TdcDBCustomLookupCombo::SetLookupTable(TDataSet* Value) {
  if (Value && link_.DataSet() == Value) throw EInvalidOperation(kDuplicateSources);
  grid_->SetLookupTable(Value);
  if (link_.DataSource()) DataChange();
}

void TdcDBCustomLookupCombo::SetLookupField(const AnsiString& Value) {
  grid_->SetLookupField(Value, true);
  if (link_.DataSource()) DataChange();
}

// The button's visibility is the panel's; there is no separate field.
bool TdcDBCustomLookupCombo::GetShowButton() const { return panel_->Visible(); }

// Unchanged values do nothing; otherwise the edit rectangle is recomputed, so the text takes or
// gives up the button's room.
void TdcDBCustomLookupCombo::SetShowButton(bool Value) {
  if (panel_->Visible() == Value) return;
  panel_->SetVisible(Value);
  if (hasWindow()) SetEditRect();
  Invalidate();
}

// Only the case flag reaches the grid; ssoEnabled is only stored.
void TdcDBCustomLookupCombo::SetSeqSearchOptions(TdcSeqSearchOptions Value) {
  seqSearchOptions_ = Value;
  grid_->SetCaseSensitive(Value.Contains(ssoCaseSensitive));
}

void TdcDBCustomLookupCombo::SetUseTFields(bool Value) {
  useTFields_ = Value;
  grid_->SetUseTFields(Value);
}

// The flag lives on the link; the edit's own read-only state is then recomputed from Modifiable.
void TdcDBCustomLookupCombo::SetReadOnly(bool Value) {
  link_.SetReadOnly(Value);
  refreshReadOnly();
}

void TdcDBCustomLookupCombo::SetMultiLineEdit(bool Value) {
  if (multiLineEdit_ == Value) return;
  multiLineEdit_ = Value;
  // The multi-line style is the window's: setting it makes the window again.
  SetMultiLine(Value);
  if (hasWindow()) recreateWindow();
}

// ---- layout and window ----

void TdcDBCustomLookupCombo::LayoutButton() {
  // Bounds and border changes call this as well; it does nothing until both the panel and the
  // button are set.
  if (!panel_ || !button_) return;
  PlaceComboButton(this, panel_, button_);
  if (hasWindow()) SetEditRect();
}

// The margin is 0 with a border, 2 when borderless inside a TdcDBGrid, and 1 when borderless
// elsewhere. For example, borderless in a grid with the panel at x=80 gives {2,2,78,height+1}.
void TdcDBCustomLookupCombo::SetEditRect() {
  const bool bordered = BorderStyle() != bsNone;
  const int m = !bordered && InsideGrid() ? 2 : bordered ? 0 : 1;
  const int right = GetShowButton() ? panel_->Left() - 2 : ClientWidth() - 2;
  setEditRect({m, m, right, ClientHeight() + 1});
}

void TdcDBCustomLookupCombo::Loaded() {
  TCustomEdit::Loaded();
  // Lays out again once the streamed properties are in place.
  LayoutButton();
  // An unbound combo keeps the text it was given.
  if (link_.DataSource()) DataChange();
}

void TdcDBCustomLookupCombo::BoundsChanged() {
  TCustomEdit::BoundsChanged();
  // Lower than its text and borders, the text would be cut: a smaller height is raised to that.
  const int minimum = MinimumHeight();
  if (Height() < minimum) {
    SetBounds(Left(), Top(), Width(), minimum);
    return;
  }
  LayoutButton();
}

void TdcDBCustomLookupCombo::BorderChanged() {
  TCustomEdit::BorderChanged();
  LayoutButton();
}

// Turning it on fits the height at once; turning it off keeps the current height.
void TdcDBCustomLookupCombo::SetAutoSize(bool Value) {
  autoSize_ = Value;
  if (Value) FitHeightToFont();
}

void TdcDBCustomLookupCombo::FontChanged() {
  TCustomEdit::FontChanged();
  // A font taken again with the same metrics leaves the height the form gave.
  const int textHeight = MeasuredTextHeight(Font(), "0");
  if (textHeight == fontTextHeight_) return;
  fontTextHeight_ = textHeight;
  if (autoSize_) FitHeightToFont();
}

// Scaling may change the font, so the height is fitted after the base class scales.
void TdcDBCustomLookupCombo::scaleInParent(int M, int D, FontScaling Fonts) {
  TCustomEdit::scaleInParent(M, D, Fonts);
  if (autoSize_) FitHeightToFont();
}

// Height of "0" plus 1, plus two system border heights, plus 2 for a single border. For example,
// text 13 and border 1 give 13+1+2+2=18.
int TdcDBCustomLookupCombo::MinimumHeight() const {
  const int borders = 2 * qn::ui::screenFacts().borderHeight + (BorderStyle() == bsSingle ? 2 : 0);
  return MeasuredTextHeight(Font(), "0") + 1 + borders;
}

void TdcDBCustomLookupCombo::FitHeightToFont() { SetBounds(Left(), Top(), Width(), MinimumHeight()); }

void TdcDBCustomLookupCombo::EnabledChanged() {
  TCustomEdit::EnabledChanged();
  // The button is enabled exactly when the combo is.
  button_->SetEnabled(Enabled());
}

void TdcDBCustomLookupCombo::WindowCreated() {
  TCustomEdit::WindowCreated();
  SetEditRect();
  // The grid's window lives in the drop-down, made with the combo's, so the current value can be
  // located before it first opens.
  if (!dropDown_) {
    dropDown_ = std::make_unique<DropDownWindow>(this, grid_);
    dropDown_->OnPressOutside = [this](TPoint) {
      if (dropped_) CloseUp(true);
    };
    dropDown_->OnCancelMode = [this] { CancelMode(); };
  }
  // The drop-down window is made only once, but the grid's window is made each time the combo's
  // window is, as after recreateWindow.
  grid_->createWindow();
  if (link_.DataSource()) DataChange();
}

// Matched by class name, so any class inheriting from TdcDBGrid counts.
bool TdcDBCustomLookupCombo::InsideGrid() const {
  return Parent() && ClassInheritsFromName(Parent()->ClassInfo(), "TdcDBGrid");
}

// ---- the state of the link ----

bool TdcDBCustomLookupCombo::Linked() const { return Bound() && IsCalculatedOrLookupField(link_.Field()); }

// Allowed when unbound, when editing in typing mode, or when the link may edit. A closed
// csDropDownList without AutoDropDown refuses anyway; for example, it refuses while the record is
// being edited. ReadOnly overrides everything.
bool TdcDBCustomLookupCombo::Modifiable() const {
  bool allowed = !link_.DataSource() || DataField().empty() || (link_.Editing() && TypingMode()) || linkedMayEdit();
  if (!dropped_ && style_ == csDropDownList && !autoDropDown_) allowed = false;
  return allowed && !ReadOnly();
}

// AutoEdit counts, since the source can start the edit on demand.
bool TdcDBCustomLookupCombo::linkedMayEdit() const {
  if (!Linked()) return false;
  const TDataSetState state = link_.DataSet()->State();
  return state == dsEdit || state == dsInsert || link_.DataSource()->AutoEdit();
}

// Unbound, rows may always be picked.
bool TdcDBCustomLookupCombo::GridCanEdit() const { return !Bound() || link_.Editing() || linkedMayEdit(); }

// The edit's read-only flag is the inverse of Modifiable.
void TdcDBCustomLookupCombo::refreshReadOnly() { TCustomEdit::SetReadOnly(!Modifiable()); }

void TdcDBCustomLookupCombo::EditingChange() { refreshReadOnly(); }

// Unbound always succeeds; bound, it asks the link to edit and then reports whether the text may
// now change.
bool TdcDBCustomLookupCombo::BeginEdit() {
  if (!link_.DataSource()) return true;
  link_.Edit();
  refreshReadOnly();
  return Modifiable();
}

void TdcDBCustomLookupCombo::markModified() {
  SetModified(true);
  if (link_.Editing()) link_.Modified();
}

// The link learns of a change only when the edit is marked modified and the record is being
// edited.
void TdcDBCustomLookupCombo::Change() {
  if (Modified() && link_.Editing()) link_.Modified();
  TCustomEdit::Change();
}

// Taken by DataChange in browse state, so that Reset returns to the stored record's text and
// value.
void TdcDBCustomLookupCombo::SaveState() {
  savedText_ = Text();
  savedLookupValue_ = LookupValue();
}

void TdcDBCustomLookupCombo::RestoreSaved() {
  SetText(savedText_);
  grid_->SetValues(savedLookupValue_, savedText_);
}

void TdcDBCustomLookupCombo::Reset() {
  // Closed without taking the row, then back to what was there on entering.
  if (dropped_) CloseUp(false);
  // Unbound, the grid is searched by the saved text so that its row matches the restored value.
  if (!Bound()) grid_->SearchByDisplayText(savedText_);
  RestoreSaved();
  // Bound, the link gives the field its stored value back.
  if (Bound()) link_.Reset();
  SetModified(false);
  SelectAll();
}

// ---- values ----

void TdcDBCustomLookupCombo::SetLookupValue(const AnsiString& Value) {
  TDataSet* table = LookupTable();
  // Refused only while both the link and the table are active and they are the same dataset.
  if (link_.Active() && table && table->Active() && link_.DataSet() == table) throw EInvalidOperation(kDuplicateSources);
  const bool keyShown = grid_->DisplayField() == grid_->KeyField();
  // An unchanged value returns at once, unless the key itself is the display and a non-empty text
  // differs from it; then the text is rewritten.
  if (Value == LookupValue() && ((Text().empty() && !Value.empty()) || !keyShown || Text() == Value)) return;
  if (table && table->Active()) {
    // While linked keys are being written, the grid's value is left as it stands, and only the
    // text follows it.
    if (!writingLinkedKeys_) grid_->SetLookupValue(Value);
    SetText(DisplayValue());
  } else if ((LookupField().empty() && !table) || (table && !table->Active())) {
    SetText(Value);
  }
}

void TdcDBCustomLookupCombo::RefreshDisplayValue() {
  // Read before SetLookupValue("") clears it: the field's value when bound, the current lookup
  // value otherwise.
  const AnsiString value = Bound() ? link_.Field()->AsString() : LookupValue();
  SetLookupValue("");
  if (!grid_->DisplayField()) return;
  // Only a record found for the value gives the text: another record's would be wrong. Unlinked,
  // the list's key search finds it (it needs no window).
  bool found = false;
  if (Linked()) {
    found = grid_->LocateCurrentValue(false);
  } else if (!value.empty()) {
    grid_->SetLookupValue(value);
    found = grid_->RowMatches();
  }
  if (found) grid_->TakeRecordValues();
  else grid_->SetValues("", "");
  SetText(DisplayValue());
}

void TdcDBCustomLookupCombo::DataChange() {
  // A combo being destroyed shows nothing more: its change handler would reach controls of its
  // form that are gone already.
  if (internalUpdate_ || ComponentState().Contains(csDestroying)) return;
  TField* field = link_.Field();
  if (!field || ComponentState().Contains(csLoading)) {
    // The value goes with the text: a record showing the same value once the dataset is back
    // must show it again, not find it unchanged and leave the box empty.
    grid_->SetValues("", "");
    SetText("");
    return;
  }
  // The value update is closed on both the normal and the exception path.
  grid_->BeginValueUpdate();
  try {
    // With a second key field, the grid first locates the record by all of its keys, so the text
    // comes from that record.
    if (grid_->SecondKeyField() && grid_->DisplayField()) {
      grid_->LocateCurrentValue(false);
      grid_->SetDisplayValue(grid_->DisplayField()->AsString());
      SetText(DisplayValue());
    }
    SetLookupValue(field->AsString());
    // The same first key with another second one is another lookup record (a linked combo's
    // values come from its links instead).
    if (Linked()) SetText(field->AsString());
    else if (grid_->TakeBoundExtraValues()) SetText(DisplayValue());
  } catch (...) {
    grid_->EndValueUpdate();
    throw;
  }
  grid_->EndValueUpdate();
  // Only a browsed record is saved, so Reset never returns to half-edited text.
  if (link_.DataSet()->State() == dsBrowse) SaveState();
  if (Focused()) SelectAll();
}

// Index 1 is the second key field and index 2 the third. Each is matched by name in the bound
// dataset, and only differing values are written; Changed is set, never cleared.
void TdcDBCustomLookupCombo::copyExtraKeys(bool& Changed) {
  TDataSet* bound = link_.DataSet();
  for (int i = 1; i < 3; ++i) {
    TField* key = i == 1 ? grid_->SecondKeyField() : grid_->ThirdKeyField();
    TField* same = key && bound ? bound->FindField(key->FieldName()) : nullptr;
    if (!same || same->AsString() == grid_->LookupValueAt(i)) continue;
    same->SetAsString(grid_->LookupValueAt(i));
    Changed = true;
  }
}

void TdcDBCustomLookupCombo::UpdateData() {
  // Typed text still pending is accepted first, but not from inside the NotInList handler.
  if (!Text().empty() && !dropped_ && !inNotInList_) CloseUp(true);
  TField* field = link_.Field();
  if (!field) return;
  if (Linked()) {
    bool changed = false;
    // A linked combo writes its key fields only after a row was chosen.
    if (grid_->ChosenRow() >= 0) WriteLinkedKeys(changed);
    return;
  }
  // When the key is also the display, the text is the value; otherwise the grid's lookup value is
  // written.
  if (grid_->DisplayField() == grid_->KeyField()) {
    if (field->AsString() != Text()) field->SetAsString(Text());
  } else if (field->AsString() != LookupValue()) {
    field->SetAsString(LookupValue());
  }
  bool changed = false;
  // Extra keys follow only after a pick, unless an override asks for them on every update.
  if (grid_->ChosenRow() >= 0 || CopyExtraKeysOnUpdate()) copyExtraKeys(changed);
}

// A lookup field gives its KeyFields; otherwise every second link token from index 0 is taken, so
// {CustNo, Id, Branch, BranchId} gives CustNo and Branch.
std::vector<AnsiString> TdcDBCustomLookupCombo::MasterKeyNames() const {
  std::vector<AnsiString> names;
  TField* field = link_.Field();
  if (!field) return names;
  if (field->FieldKind() == fkLookup) {
    for (const AnsiString& name : SplitFieldNames(field->KeyFields())) names.push_back(name);
    return names;
  }
  const std::vector<AnsiString> links = ReadLookupLinkTokens(GetLookupLinks(link_.DataSet(), DataField()));
  for (size_t i = 0; i + 1 < links.size(); i += 2) names.push_back(links[i]);
  return names;
}

void TdcDBCustomLookupCombo::WriteLinkedKeys(bool& Changed) {
  // Guards against re-entry; Leave clears both flags on every exit, exceptions included.
  if (writingLinkedKeys_) return;
  writingLinkedKeys_ = true;
  struct Leave {
    TdcDBCustomLookupCombo* combo;
    ~Leave() {
      combo->writingLinkedKeys_ = false;
      combo->internalUpdate_ = false;
    }
  } leave{this};
  TDataSet* bound = link_.DataSet();
  const std::vector<AnsiString> names = MasterKeyNames();
  // At most three keys are compared and written.
  const int count = std::min<int>(3, static_cast<int>(names.size()));
  // With no key names, Changed starts true and nothing is compared.
  Changed = names.empty();
  // Position 0 always exists; positions 1 and 2 exist only when the grid has a second or third key
  // field.
  auto exists = [this](int i) { return i == 0 || (i == 1 ? grid_->SecondKeyField() : grid_->ThirdKeyField()); };
  for (int i = 0; i < count; ++i) {
    TField* key = bound->FindField(names[i]);
    if (key && exists(i) && key->AsString() != grid_->LookupValueAt(i)) Changed = true;
  }
  // Unchanged, unmodifiable or read-only: only a repaint.
  if (!Changed || !bound->CanModify() || ReadOnly()) {
    Invalidate();
    return;
  }
  // Writes happen only if the dataset actually reached edit or insert; internalUpdate_ makes
  // DataChange ignore them.
  link_.DataSource()->Edit();
  const TDataSetState state = bound->State();
  if (state == dsEdit || state == dsInsert) {
    internalUpdate_ = true;
    // A detail lookup table holds the master's keys already: only its own key is written.
    const bool detail = GetMasterSource(LookupTable()) != nullptr;
    // For example, with three keys and a detail table, only index 2 is written.
    for (int i = detail ? count - 1 : 0; i < count; ++i) {
      TField* key = bound->FindField(names[i]);
      if (key && exists(i) && key->AsString() != grid_->LookupValueAt(i)) key->SetAsString(grid_->LookupValueAt(i));
    }
  }
  Invalidate();
}

// Returns false, meaning no mapping, in the cases listed; a value with no matching record still
// returns true, with empty text.
bool TdcDBCustomLookupCombo::GetMappedDisplayText(const AnsiString& StoredValue, AnsiString& DisplayText) {
  TField* key = grid_->KeyField();
  TField* display = grid_->DisplayField();
  TDataSet* table = LookupTable();
  if (!Bound() || !key || !display || display == key || !table || !table->Active() || table->IsEmpty() ||
      StoredValue.empty())
    return false;
  // The record is read in place (a calculated name has no column another cursor could read) and
  // the table goes back to where the drop-down and the other cells had it.
  const TBookmark here = table->GetBookmark();
  // Controls are disabled while the cursor moves, and the bookmark is restored and freed on both
  // paths.
  table->DisableControls();
  try {
    DisplayText = table->Locate(key->FieldName(), {Variant(StoredValue)}, 0) ? display->AsString() : AnsiString();
    table->GotoBookmark(here);
  } catch (...) {
    table->EnableControls();
    table->FreeBookmark(here);
    throw;
  }
  table->EnableControls();
  table->FreeBookmark(here);
  return true;
}

// ---- the button ----

const BitmapImage* TdcDBCustomLookupCombo::GetButtonBitmap() { return nullptr; }

// The arrow is drawn down while the button state is bsDown, and it is dimmed with the button's
// enabled state.
void TdcDBCustomLookupCombo::DrawButton(Canvas& ACanvas, const TRect& Rect, bool& DefaultDrawing,
                                        TControlState ControlState, TButtonState ButtonState) {
  DrawDropDownButton(ACanvas, Rect, ButtonState == bsDown, ControlState, button_->Enabled());
  DefaultDrawing = false;
}
