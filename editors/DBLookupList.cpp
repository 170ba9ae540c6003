/*
 * A grid over a lookup table that keeps the key values and display text of one bound value.
 * ResolveFields picks the key and display fields, either from LookupField or, when linked, from
 * the bound field's lookup links. Values come in through the own link's data change, which calls
 * SetLookupValue, or through SearchByDisplayText. These find the record by index on the library's
 * table or by Locate, and HighlightCell marks the matching row while painting. A pick by key or
 * mouse takes the current record's values, and the own link's update writes them back into the
 * bound record. A mouse drag beyond the rows scrolls the table from a timer of the list's own.
 */
#include "editors/DBLookupList.h"

#include <algorithm>

#include "datagrid/datasets/DcEngineHelpers.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/datasets/LocateText.h"
#include "datagrid/datasets/LookupFieldLists.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/VirtualKeys.h"

// Names of the published Options set, in the order of TdcLookupListOption.
const EnumerationType kLookupListOptionType{"TdcLookupListOption", {"loColLines", "loRowLines", "loTitles"}};

namespace {

// Registers the class for the class registry when the unit starts.
UnitRegistration unit("editors/DBLookupList", {}, [] { RegisterClass<TdcDBLookupList>(); });


// Interval of the drag auto-scroll timer.
constexpr int kAutoScrollMs = 60;
constexpr const char* kDetailTableWarning =
    "LookupTable on a detail table is only supported when using a TdcTable as the LookupTable!";

// Counts a nested run for as long as it lasts, also when it raises.
class Nested {
 public:
  // The destructor lowers the count again, also when the guarded code raises; copying is refused
  // so one guard never lowers it twice.
  explicit Nested(int& count) : count_(count) { ++count_; }
  ~Nested() { --count_; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;

 private:
  int& count_;
};

}  // namespace

// Publishes the list's properties through getter and setter pairs; Options uses
// kLookupListOptionType for its names.
void TdcDBLookupList::PublishProperties(PropertyPublisher<TdcDBLookupList>& publish) {
  publish.StringList("Selected", [](TdcDBLookupList& l) -> TStrings* { return &l.Selected(); },
                     [](TdcDBLookupList& l, TStrings* v) { l.SetSelected(v); });
  publish.Object("LookupTable", [](TdcDBLookupList& l) { return l.LookupTable(); },
                 [](TdcDBLookupList& l, TDataSet* v) { l.SetLookupTable(v); });
  publish.String("LookupField", &TdcDBLookupList::LookupField,
                 [](TdcDBLookupList& l, const AnsiString& v) { l.SetLookupField(v); });
  publish.Object("DataSource", &TdcDBLookupList::DataSource, &TdcDBLookupList::SetDataSource);
  publish.String("DataField", &TdcDBLookupList::DataField, &TdcDBLookupList::SetDataField);
  publish.Boolean("ReadOnly", &TdcDBLookupList::ReadOnly, &TdcDBLookupList::SetReadOnly);
  publish.Set("Options", kLookupListOptionType, &TdcDBLookupList::Options, &TdcDBLookupList::SetOptions);
  publish.Event("OnClick", &TdcDBLookupList::OnClick, &TdcDBLookupList::OnClick);
}

TdcDBLookupList::TdcDBLookupList(TComponent* AOwner) : TdcCustomDBGrid(AOwner), lookupSource_(new TDataSource(this)) {
  // Default size 121 by 97.
  SetBounds(Left(), Top(), 121, 97);
  // Its columns come from Selected (or the key field alone); a combo that owns it copies its own.
  SetUseTFields(false);
  SetOptions({});
  // The grid's own rows are the lookup table's, read through the owned source; the bound record is
  // watched by ownLink_ instead.
  TdcCustomDBGrid::SetDataSource(lookupSource_);
  ownLink_.SetControl(this);
  ownLink_.OnDataChange = [this] { OwnDataChange(); };
  ownLink_.OnUpdateData = [this] { OwnUpdateData(); };
  // An active change is handled like a data change, so opening the bound dataset takes its value
  // in.
  ownLink_.OnActiveChange = [this] { OwnDataChange(); };
}

// Detaches the own link from its source before the list goes.
TdcDBLookupList::~TdcDBLookupList() { ownLink_.SetDataSource(nullptr); }

void TdcDBLookupList::ReleaseLookupSource() {
  // The grid is detached before the source is deleted. Afterwards LookupTable() answers nullptr
  // and SetLookupTable only shows a message.
  TdcCustomDBGrid::SetDataSource(nullptr);
  delete lookupSource_;
  lookupSource_ = nullptr;
}

bool TdcDBLookupList::sharesLookupSource(TDataSource* Source) const {
  if (!Source || !lookupSource_) return false;
  // A source shares the lookup source when it is that source or shows the same dataset.
  return Source == lookupSource_ || (Source->DataSet() && Source->DataSet() == LookupTable());
}

void TdcDBLookupList::SetLookupTable(TComponent* Value) {
  if (Value && DataSource() && Value == DataSource()->DataSet())
    throw EInvalidOperation("Unable to use duplicate DataSource and LookupSource");
  auto* table = dynamic_cast<TDataSet*>(Value);
  if (Value && !table) throw EInvalidOperation("LookupSource must be connected to TTable component");
  if (!lookupSource_) {
    MessageDlg("Lookup Source is not created", mtInformation, {mbOK}, 0);
    return;
  }
  lookupSource_->SetDataSet(table);
  // A new lookup table is a new pairing, so the detail warning may show again.
  detailWarned_ = false;
  Reset();
}

void TdcDBLookupList::SetDataSource(TDataSource* Value) {
  if (sharesLookupSource(Value)) throw EInvalidOperation("Unable to use duplicate DataSource and LookupSource");
  ownLink_.SetDataSource(Value);
  detailWarned_ = false;
  // Only a linked list takes its key fields from the binding, so only it is reset.
  if (linked_) Reset();
}

void TdcDBLookupList::SetDataField(const AnsiString& Value) {
  ownLink_.SetFieldName(Value);
  if (linked_) Reset();
}

void TdcDBLookupList::SetLookupField(const AnsiString& Value, bool Report) {
  if (Value == lookupField_) return;
  lookupField_ = Value;
  // Resolved with Report before Reset, whose own resolve does not report, so a missing field can
  // raise here.
  ResolveFields(Report);
  Reset();
}

void TdcDBLookupList::SetSelected(TStrings* Value) {
  Selected().Assign(*Value);
  Reset();
}

void TdcDBLookupList::SetOptions(TdcLookupListOptions Value) {
  options_ = Value;
  // Row selection and always-shown selection are kept whatever the options.
  TdcDBGridOptions grid{dgRowSelect, dgAlwaysShowSelection};
  if (Value.Contains(loColLines)) grid.Include(dgColLines);
  if (Value.Contains(loRowLines)) grid.Include(dgRowLines);
  if (Value.Contains(loTitles)) grid.Include(dgTitles);
  SetDBOptions(grid);
}

void TdcDBLookupList::SetLinked(bool Value) {
  if (Value == linked_) return;
  linked_ = Value;
  Reset();
}

std::vector<AnsiString> TdcDBLookupList::linkTokens() const {
  if (!linked_ || !BoundLink().DataSet() || DataField().empty()) return {};
  return ReadLookupLinkTokens(GetLookupLinks(BoundLink().DataSet(), DataField()));
}

// Resolves the fields, clears every value and the chosen row, lays out the columns, then takes the
// bound value in again.
void TdcDBLookupList::Reset() {
  ResolveFields(false);
  for (AnsiString& value : lookupValues_) value.clear();
  displayValue_.clear();
  chosenRow_ = -1;
  LayoutColumns();
  OwnDataChange();
}

void TdcDBLookupList::ResolveFields(bool Report) {
  for (TField*& field : keyFields_) field = nullptr;
  displayField_ = nullptr;
  keyFieldCount_ = 0;
  // With no active table or no LookupField the fields stay unresolved and the key count stays 0.
  if (!lookupActive() || lookupField_.empty()) return;
  TDataSet* table = LookupTable();
  const std::vector<AnsiString> links = linkTokens();
  if (!links.empty()) {
    // The odd tokens are the lookup side: tokens M1, L1, M2, L2 give key fields L1 and L2.
    for (size_t i = 0; i < 3 && 2 * i + 1 < links.size(); ++i) keyFields_[i] = table->FindField(links[2 * i + 1]);
    if (Selected().Count() == 0) displayField_ = table->FindField(GetLookupFieldName(BoundLink().DataSet(), DataField()));
  } else {
    int pos = 1;
    // Up to three names split at ";"; the loop stops once StrGetToken leaves pos at zero or below.
    for (int i = 0; i < 3 && pos > 0; ++i) {
      const AnsiString name = StrGetToken(lookupField_, ";", pos);
      keyFields_[i] = name.empty() ? nullptr : table->FindField(name);
    }
  }
  if (!keyFields_[0]) {
    if (Report) throw EInvalidOperation("Field '" + lookupField_ + "' not found");
    return;
  }
  // The count follows the last key field present.
  keyFieldCount_ = keyFields_[2] ? 3 : keyFields_[1] ? 2 : 1;
  // The display field is named by the first Selected line up to its first tab, e.g. "Name\t20"
  // gives Name.
  if (Selected().Count() > 0) displayField_ = table->FindField(Selected().Strings(0).substr(0, Selected().Strings(0).find('\t')));
  if (!displayField_) displayField_ = keyFields_[0];
}

void TdcDBLookupList::LinkActive(bool Value) {
  TdcCustomDBGrid::LinkActive(Value);
  if (Value) ResolveFields(false);
  OwnDataChange();
}

void TdcDBLookupList::DefineFieldMap() {
  // Resolved late when the fields were not ready; without a first key nothing is mapped.
  if (!keyFields_[0]) ResolveFields(false);
  if (!keyFields_[0]) return;
  TDataSet* table = LookupTable();
  if (UseTFields() && table->Fields().Count() == 0) {
    DataLink().AddMapping(keyFields_[0]->FieldName());
    return;
  }
  // With neither table fields nor Selected lines, the key field is the only column.
  if (!UseTFields() && Selected().Count() == 0) {
    DataLink().AddMapping(keyFields_[0]->FieldName());
    return;
  }
  TdcCustomDBGrid::DefineFieldMap();
}

// Stretches the last column to the client width. Each other column counts its width plus 1 with
// column lines. For example, a 200 wide client with columns 60 and 50 gives others 61 and a last
// column of 139. The stretch is done for a single column, or when the others leave more than 15.
void TdcDBLookupList::SetColumnAttributes() {
  TdcCustomDBGrid::SetColumnAttributes();
  const int count = columnCount();
  if (count < 1) return;
  int others = 0;
  for (int i = 0; i + 1 < count; ++i) others += columnWidth(i) + (options_.Contains(loColLines) ? 1 : 0);
  if (count == 1 || others < ClientWidth() - 15) setColumnWidth(count - 1, ClientWidth() - others);
}

// A list without a source edits freely; a bound one only while its link is editing.
bool TdcDBLookupList::CanEdit() { return !DataSource() || ownLink_.Editing(); }

bool TdcDBLookupList::RowMatches() const {
  // The second and third keys are compared only when those fields exist.
  if (!keyFields_[0] || keyFields_[0]->AsString() != lookupValues_[0]) return false;
  for (int i = 1; i < 3; ++i)
    if (keyFields_[i] && keyFields_[i]->AsString() != lookupValues_[i]) return false;
  return true;
}

bool TdcDBLookupList::HighlightCell(int DataCol, int DataRow, GridCellStates State, const AnsiString& Text) {
  // During a mouse drag the row under the active record is highlighted, whatever its values.
  if (mouseSelecting_) return DataRow == DataLink().ActiveRecord();
  if (!RowMatches()) return false;
  // The chosen row is learned while painting, from the row that holds the current values.
  chosenRow_ = DataRow;
  return true;
}

void TdcDBLookupList::SetLookupValue(const AnsiString& Value) {
  // On the first data row the value is taken again: that row is also where a fresh grid stands.
  if (Value == lookupValues_[0] && !onFirstDataRow()) return;
  if (!lookupActive() || !keyFields_[0]) return;
  lookupValues_[0] = Value;
  for (int i = 1; i < 3; ++i) lookupValues_[i].clear();
  chosenRow_ = -1;
  // Linked, inside OwnDataChange or UpdateLayout, the record is found through the link pairs, not
  // by key.
  if (linked_ && updateCount_ > 0) {
    // The bound field already shows the looked-up text; the links find the record.
    displayValue_ = BoundLink().Field() ? BoundLink().Field()->AsString() : AnsiString();
    locateLinked();
    Invalidate();
    return;
  }
  // An empty value finds nothing. A found record supplies the second and third keys and the
  // display text; when the key itself is shown, the value is the display text.
  const bool found = !Value.empty() && locateKeys(keyValues(Value));
  if (found)
    for (int i = 1; i < 3; ++i)
      if (keyFields_[i]) lookupValues_[i] = keyFields_[i]->AsString();
  if (displayField_ == keyFields_[0]) displayValue_ = Value;
  else displayValue_ = found ? displayField_->AsString() : AnsiString();
  Invalidate();
}

std::vector<AnsiString> TdcDBLookupList::keyValues(const AnsiString& Value) const {
  std::vector<AnsiString> values{Value};
  TDataSet* bound = BoundLink().DataSet();
  // Stops at the first missing extra key field, or at the first one the bound dataset has no field
  // for.
  for (int i = 1; i < 3 && keyFields_[i] && bound; ++i) {
    TField* same = bound->FindField(keyFields_[i]->FieldName());
    if (!same) break;
    values.push_back(same->AsString());
  }
  return values;
}

bool TdcDBLookupList::locateKeys(const std::vector<AnsiString>& Values) {
  // The key search raises the table's lookup-search counter while it runs.
  if (auto* indexed = dynamic_cast<TdcTable*>(LookupTable())) return FindKeyValues(indexed, Values, caseSensitive_);
  AnsiString names;
  VariantArray keys;
  for (size_t i = 0; i < Values.size(); ++i) {
    // Names and values pair by position, e.g. "A;B" with two values.
    names += (i ? ";" : "") + keyFields_[i]->FieldName();
    keys.push_back(Variant(Values[i]));
  }
  return LookupTable()->Locate(names, keys, locateOptions());
}

bool TdcDBLookupList::locateLinked() {
  const std::vector<AnsiString> links = linkTokens();
  TDataSet* bound = BoundLink().DataSet();
  TDataSet* table = LookupTable();
  // Every pair counts, by whole value without case: the office of the client's own type, not the
  // first office of the type.
  AnsiString lookupSides;
  std::vector<AnsiString> values;
  // Pairs are taken in order until a master field is missing from the bound dataset.
  for (size_t i = 0; bound && i + 1 < links.size(); i += 2) {
    TField* master = bound->FindField(links[i]);
    if (!master) break;
    lookupSides += (values.empty() ? "" : ";") + links[i + 1];
    values.push_back(master->AsString());
  }
  bool found = false;
  if (!values.empty()) {
    auto* indexed = dynamic_cast<TdcTable*>(table);
    // An index on the lookup-side fields searches by key; otherwise Locate compares all pairs
    // without case.
    if (indexed && indexed->SelectIndexForFields(lookupSides)) {
      found = FindKeyValues(indexed, values);
    } else {
      VariantArray keys;
      for (const AnsiString& value : values) keys.push_back(Variant(value));
      found = table->Locate(lookupSides, keys, loCaseInsensitive);
    }
  }
  if (found) {
    for (int i = 0; i < 3; ++i) lookupValues_[i] = keyFields_[i] ? keyFields_[i]->AsString() : AnsiString();
    return true;
  }
  // A miss moves to the first record and clears the values.
  table->First();
  for (AnsiString& value : lookupValues_) value.clear();
  Invalidate();
  return false;
}

bool TdcDBLookupList::LocateCurrentValue(bool Reposition) {
  if (!hasWindow() || !lookupActive() || !keyFields_[0]) return false;
  // Linked, the answer is always kept as Found().
  if (linked_) return found_ = locateLinked();
  TDataSet* table = LookupTable();
  // A table in key-setting state is left alone.
  if (table->State() == dsSetKey) return false;
  TField* bound = BoundLink().Field();
  const AnsiString value = bound ? bound->AsString() : lookupValues_[0];
  const bool found = locateKeys(keyValues(value));
  if (Reposition) {
    found_ = found;
    if (!found) table->First();
  }
  return found;
}

bool TdcDBLookupList::SearchByDisplayText(const AnsiString& Text) {
  if (!displayField_ || !lookupActive()) return false;
  if (Text == displayValue_ && !onFirstDataRow()) return found_;
  chosenRow_ = -1;
  // Empty text counts as found without a search.
  const bool found = found_ = Text.empty() || locateDisplayText(Text);
  displayValue_ = Text;
  for (int i = 1; i < 3; ++i) lookupValues_[i].clear();
  if (displayField_ == keyFields_[0]) {
    // A shown key field takes the text itself as the key, found or not.
    lookupValues_[0] = Text;
  } else if (found && !Text.empty()) {
    for (int i = 0; i < 3; ++i) lookupValues_[i] = keyFields_[i] ? keyFields_[i]->AsString() : AnsiString();
  } else {
    // Otherwise the key is cleared, and a miss clears the display text as well.
    lookupValues_[0].clear();
    if (!found) displayValue_.clear();
  }
  Invalidate();
  return found;
}

bool TdcDBLookupList::locateDisplayText(const AnsiString& Text) {
  auto* indexed = dynamic_cast<TdcTable*>(LookupTable());
  if (!indexed) return LookupTable()->Locate(displayField_->FieldName(), {Variant(Text)}, locateOptions());
  // A display field among the index's first three fields is a key search that keeps the current
  // record's earlier key fields, so a detail table stays inside its master's records.
  const int keys = std::min(indexed->IndexFieldCount(), 3);
  // On a first-match basis: the first index position holding the display field decides.
  for (int i = 0; i < keys; ++i) {
    if (indexed->GetIndexField(i) != displayField_) continue;
    std::vector<AnsiString> values;
    for (int j = 0; j < i; ++j) values.push_back(indexed->GetIndexField(j)->AsString());
    values.push_back(Text);
    return FindKeyValues(indexed, values);
  }
  // Not an index field: a whole-value search on the display field.
  return TdcTableLocateValue(indexed, Text, displayField_->FieldName(), caseSensitive_, mtExactMatch);
}

void TdcDBLookupList::Scroll(int Distance) {
  TdcCustomDBGrid::Scroll(Distance);
  if (chosenRow_ < 0) return;
  // The chosen row follows the rows. At 3, a scroll of 2 gives 1; a scroll of 5 gives -2, which is
  // forgotten.
  chosenRow_ -= Distance;
  if (chosenRow_ < 0 || chosenRow_ >= VisibleRowCount()) chosenRow_ = -1;
}

void TdcDBLookupList::UpdateLayout() {
  TdcCustomDBGrid::UpdateLayout();
  TDataSet* table = LookupTable();
  // Only a lookup table whose master source is this list's data source is read again.
  if (!table || !DataSource() || GetMasterSource(table) != DataSource()) return;
  if (!dynamic_cast<TdcTable*>(table)) {
    // The warning is shown once until the table or source changes.
    if (detailWarned_) return;
    detailWarned_ = true;
    MessageDlg(kDetailTableWarning, mtWarning, {mbOK}, 0);
    return;
  }
  // The guard stops a nested layout from locating again while one is running.
  if (updateCount_ > 0) return;
  Nested nested(updateCount_);
  LocateCurrentValue(false);
}

void TdcDBLookupList::VerticalScroll(ScrollAction Action, int Position) {
  if (Action == ScrollAction::thumbTrack || Action == ScrollAction::thumbPosition) chosenRow_ = -1;
  if ((Action != ScrollAction::lineUp && Action != ScrollAction::lineDown) || !lookupActive()) {
    TdcCustomDBGrid::VerticalScroll(Action, Position);
    return;
  }
  if (CanFocus() && !Focused()) SetFocus();
  const int active = DataLink().ActiveRecord();
  // Line up moves to the record just above the first visible row, line down to the one just below
  // the last. With the active record at 2 and 10 visible rows, that is -3 or 8.
  LookupTable()->MoveBy(Action == ScrollAction::lineUp ? -active - 1 : VisibleRowCount() - active);
}

// ---- on its own ----

void TdcDBLookupList::OwnDataChange() {
  // Nothing while loading, or while either the bound link or the lookup table is inactive.
  if (ComponentState().Contains(csLoading) || !ownLink_.Active() || !lookupActive()) return;
  TField* field = ownLink_.Field();
  // The raised count lets a linked SetLookupValue find its record through the link pairs.
  Nested nested(updateCount_);
  SetLookupValue(field ? field->AsString() : AnsiString());
}

void TdcDBLookupList::OwnUpdateData() {
  const std::vector<AnsiString> links = linkTokens();
  if (links.empty()) {
    // Unlinked, only the first key is written into the bound field.
    if (TField* field = ownLink_.Field()) field->SetAsString(lookupValues_[0]);
    return;
  }
  // Linked: the keys go into the master-side fields of the pairs.
  for (size_t i = 0; i < 3 && 2 * i + 1 < links.size(); ++i)
    if (TField* master = ownLink_.DataSet()->FindField(links[2 * i])) master->SetAsString(lookupValues_[i]);
}

void TdcDBLookupList::SetValues(const AnsiString& Lookup, const AnsiString& Display) {
  // The second and third keys are cleared; nothing is located or repainted.
  lookupValues_[0] = Lookup;
  lookupValues_[1].clear();
  lookupValues_[2].clear();
  displayValue_ = Display;
}

void TdcDBLookupList::TakeRecordValues() {
  for (int i = 0; i < 3; ++i) lookupValues_[i] = keyFields_[i] ? keyFields_[i]->AsString() : AnsiString();
  displayValue_ = displayField_ ? displayField_->AsString() : AnsiString();
}

bool TdcDBLookupList::TakeBoundExtraValues() {
  TDataSet* bound = BoundLink().DataSet();
  if (!bound) return false;
  bool secondChanged = false;
  // Only a changed second value causes a new search; a third value changing alone is only stored.
  for (int i = 1; i < 3; ++i) {
    TField* same = keyFields_[i] ? bound->FindField(keyFields_[i]->FieldName()) : nullptr;
    if (!same || same->AsString() == lookupValues_[i]) continue;
    lookupValues_[i] = same->AsString();
    if (i == 1) secondChanged = true;
  }
  if (!secondChanged || !lookupActive() || !keyFields_[0] || lookupValues_[0].empty()) return false;
  const bool found = locateKeys(keyValues(lookupValues_[0]));
  if (displayField_ != keyFields_[0]) displayValue_ = found ? displayField_->AsString() : AnsiString();
  Invalidate();
  return true;
}

void TdcDBLookupList::Pick() {
  // Nothing is picked without a key field or while the list cannot edit.
  if (!keyFields_[0] || !CanEdit()) return;
  TakeRecordValues();
  chosenRow_ = DataLink().ActiveRecord();
  if (BoundLink().Editing()) BoundLink().Modified();
  Invalidate();
  // OnPick fires before OnClick, both after the values and the modified mark are set.
  if (OnPick) OnPick(this);
  if (OnClick) OnClick(this);
}

void TdcDBLookupList::KeyDown(WORD& Key, TShiftState Shift) {
  switch (Key) {
    case VK_INSERT:
      Key = 0;
      return;
    case VK_ESCAPE:
      // Escape resets the own link to the field's stored value.
      ownLink_.Reset();
      Key = 0;
      return;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: {
      const bool arrow = Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN;
      // Navigation first puts the bound record into edit, so CanEdit can allow the pick.
      if (DataSource()) BoundLink().Edit();
      if (arrow && !CanEdit()) {
        Key = 0;
        return;
      }
      // With no row chosen and the current record not matching, the first key press picks the
      // first record instead of moving.
      if (chosenRow_ < 0 && !RowMatches() && lookupActive()) {
        LookupTable()->First();
        Pick();
        Key = 0;
        return;
      }
      const WORD pressed = Key;
      TdcCustomDBGrid::KeyDown(Key, Shift);
      // Left and right move without picking.
      if (pressed != VK_LEFT && pressed != VK_RIGHT && CanEdit()) Pick();
      return;
    }
    default:
      TdcCustomDBGrid::KeyDown(Key, Shift);
  }
}

void TdcDBLookupList::DoExit() {
  // What the update raises refuses the move: the focus stays here and the failure goes on.
  if (ownLink_.Active() && ownLink_.Editing()) ownLink_.UpdateRecord();
  TdcCustomDBGrid::DoExit();
}

// ---- the mouse ----

void TdcDBLookupList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && displayField_) {
    if (DataSource()) BoundLink().Edit();
    mouseSelecting_ = true;
    lastMouseY_ = Y;
    // The timer is made on the first drag and owned by the list.
    if (!scrollTimer_) {
      scrollTimer_ = new IntervalTimer(this);
      scrollTimer_->OnTimer = [this](TObject*) { AutoScroll(); };
    }
    scrollTimer_->SetInterval(kAutoScrollMs);
    scrollTimer_->SetEnabled(true);
  }
  TdcCustomDBGrid::MouseDown(Button, Shift, X, Y);
}

void TdcDBLookupList::MouseMove(TShiftState Shift, int X, int Y) {
  lastMouseY_ = Y;
  // Outside the rows the list's own timer moves one record at a time.
  if (mouseSelecting_ && (Y < 0 || Y >= ClientHeight())) return;
  TdcCustomDBGrid::MouseMove(Shift, X, Y);
}

void TdcDBLookupList::timerTick() {
  // The grid's own tick is suppressed during a drag, so only AutoScroll moves the table.
  if (!mouseSelecting_) TdcCustomDBGrid::timerTick();
}

void TdcDBLookupList::AutoScroll() {
  if (!mouseSelecting_ || !lookupActive()) return;
  TDataSet* table = LookupTable();
  // Below the rows moves to the next record, above moves to the previous one; inside the rows
  // nothing moves.
  if (lastMouseY_ >= ClientHeight()) table->Next();
  else if (lastMouseY_ < 0) table->Prior();
}

void TdcDBLookupList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TdcCustomDBGrid::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !mouseSelecting_) return;
  mouseSelecting_ = false;
  // The drag ends by stopping the timer and picking the record it stands on.
  if (scrollTimer_) scrollTimer_->SetEnabled(false);
  Pick();
}

void TdcDBLookupList::Paint() {
  TdcCustomDBGrid::Paint();
  // The chosen row carries the focus rectangle while the list has the focus.
  if (PaintsFocused() && chosenRow_ >= 0) {
    // The rectangle spans the whole client width, offset by the title row.
    const TRect row = cellBounds(0, chosenRow_ + TitleOffset());
    Canvas& c = canvas();
    c.DrawFocusRect({0, row.Top, ClientWidth(), row.Bottom});
  }
}
