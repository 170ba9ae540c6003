/*
 * Fills a drop-down list with a record-manager table's indexes and makes the chosen one the
 * table's current index. The data link drives it: opening the dataset builds the full list, and
 * any data change runs a refresh-only BuildList that reselects the entry of the current index.
 * refreshOnly_ is true while BuildList changes items or the selection, so Change does not switch
 * the index for those changes. Tables that use a query, or that have a MasterSource, are refused
 * with a warning.
 */
#include "datagrid/controls/KeyCombo.h"

#include <vector>

#include "datagrid/datasets/DcEngineHelpers.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/SelectedLists.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/TextCompare.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "recordmgr/Table.h"

namespace {

UnitRegistration unit("datagrid/KeyCombo", {}, [] { RegisterClass<TdcKeyCombo>(); });

// Appended to the entry of a descending index; select and BuildList also strip or match this
// suffix.
constexpr const char* kDescending = " - Desc";

void Warn(const AnsiString& text) { MessageDlg(text, mtWarning, {mbOK}, 0); }

// The record-manager and framework tables keep their index definitions; nothing else here does.
TttTable* IndexedTable(TDataSet* dataSet) { return dynamic_cast<TttTable*>(dataSet); }

// The entry of an index: its first field's label ("~" read as a blank), " - Desc" when it
// descends; empty when the dataset has no such field.
AnsiString EntryOf(TDataSet& dataSet, const TIndexDef& def, TField** fieldOut = nullptr) {
  // A compound index is named by its first field only.
  const std::vector<AnsiString> fields = SplitFieldNames(def.Fields);
  TField* field = fields.empty() ? nullptr : dataSet.FindField(fields.front());
  if (fieldOut) *fieldOut = field;
  // Callers skip indexes that get an empty entry.
  if (!field) return {};
  AnsiString text = StrReplaceCharByChar(field->DisplayLabel(), '~', ' ');
  if (def.Options & ixDescending) text += kDescending;
  return text;
}

}  // namespace

// Only the opening of the dataset builds the list; closing leaves the entries as they are.
void TdcKeyDataLink::ActiveChanged() {
  if (Active()) combo_.BuildList(false);
}

void TdcKeyDataLink::DataSetChanged() { combo_.DataChanged(); }

void TdcKeyCombo::PublishProperties(PropertyPublisher<TdcKeyCombo>& publish) {
  publish.Object("DataSource", &TdcKeyCombo::DataSource, &TdcKeyCombo::SetDataSource);
  publish.Boolean("ShowAllIndexes", &TdcKeyCombo::ShowAllIndexes, &TdcKeyCombo::SetShowAllIndexes);
  publish.String("PrimaryKeyName", &TdcKeyCombo::PrimaryKeyName, &TdcKeyCombo::PrimaryKeyName);
}

// The drop-down list style lets the user pick only existing entries.
TdcKeyCombo::TdcKeyCombo(TComponent* AOwner) : ComboBox(AOwner), link_(*this) { SetStyle(csDropDownList); }

TdcKeyCombo::~TdcKeyCombo() { link_.SetDataSource(nullptr); }

void TdcKeyCombo::SetDataSource(TDataSource* Value) {
  TDataSet* dataSet = Value ? Value->DataSet() : nullptr;
  // A source without a dataset is accepted; only a dataset without index definitions is refused.
  if (dataSet && !IndexedTable(dataSet)) {
    Warn(keycombo_texts::kNoIndexInformation);
    return;
  }
  link_.SetDataSource(Value);
  // Lets Notification drop the link when the data source is destroyed.
  if (Value) Value->FreeNotification(this);
  if (link_.Active()) BuildList(false);
}

void TdcKeyCombo::Notification(TComponent* AComponent, TOperation Operation) {
  ComboBox::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == link_.DataSource()) link_.SetDataSource(nullptr);
}

void TdcKeyCombo::SetShowAllIndexes(bool Value) {
  showAllIndexes_ = Value;
  // Entries are index names in one mode and field labels in the other, so a toggle always rebuilds
  // the list in full.
  if (link_.DataSource()) BuildList(false);
}

void TdcKeyCombo::DataChanged() {
  // The list is refreshed only while browsing and once the window exists.
  if (hasWindow() && link_.DataSource() && link_.DataSource()->State() == dsBrowse) BuildList(true);
}

// Stands for the unnamed primary index; an empty PrimaryKeyName falls back to "PrimaryKey".
AnsiString TdcKeyCombo::primaryKeyText() const { return PrimaryKeyName.empty() ? AnsiString("PrimaryKey") : PrimaryKeyName; }

bool TdcKeyCombo::shown(TField* field) const {
  return shownFields_ ? FindSelectedLine(*shownFields_, field->FieldName()) >= 0 : field->Visible();
}

void TdcKeyCombo::select(const AnsiString& text) {
  int found = -1;
  for (int i = 0; i < Items()->Count(); ++i) {
    const AnsiString entry = Items()->Strings(i);
    // The match ignores case and also accepts the descending form. The last matching entry wins,
    // and no match gives -1, which clears the selection.
    if (SameText(entry, text) || SameText(entry, text + kDescending)) found = i;
  }
  if (found != ItemIndex()) SetItemIndex(found);
}

void TdcKeyCombo::BuildList(bool refreshOnly) {
  TDataSet* dataSet = link_.DataSet();
  if (!dataSet) return;
  TttTable* table = IndexedTable(dataSet);
  if (!table) return;
  // A table that uses a query, or a detail table, is warned about on every build.
  if (TdcTableHasQuery(dataSet)) return Warn(keycombo_texts::kTableWithQuery);
  if (table->MasterSource()) return Warn(keycombo_texts::kChildTable + Name() + keycombo_texts::kChildTableEnd);
  TIndexDefs& defs = table->IndexDefs();
  bool rebuild = !refreshOnly;
  // A refresh-only build still rebuilds fully when any entry, with " - Desc" removed, no longer
  // equals some field's display label (for example, after a label changed). This check is skipped
  // with ShowAllIndexes.
  for (int i = 0; !rebuild && !showAllIndexes_ && i < Items()->Count(); ++i) {
    AnsiString label = Items()->Strings(i);
    if (label.ends_with(kDescending)) label.resize(label.size() - std::char_traits<char>::length(kDescending));
    bool names = false;
    for (TField* field : dataSet->Fields())
      if (SameText(StrReplaceCharByChar(field->DisplayLabel(), '~', ' '), label)) names = true;
    rebuild = !names;
  }
  if (rebuild) table->UpdateIndexDefs();
  // Keeps Change from switching the index while items are cleared, added or selected below.
  refreshOnly_ = true;
  if (rebuild) Items()->Clear();
  if (showAllIndexes_) {
    if (rebuild)
      for (int i = 0; i < defs.Count(); ++i)
        Items()->Add(defs.Items(i).Name.empty() ? primaryKeyText() : defs.Items(i).Name);
    select(table->IndexName().empty() ? primaryKeyText() : table->IndexName());
    refreshOnly_ = false;
    return;
  }
  AnsiString active;
  for (int i = 0; i < defs.Count(); ++i) {
    const TIndexDef& def = defs.Items(i);
    TField* field = nullptr;
    const AnsiString entry = EntryOf(*dataSet, def, &field);
    // Indexes whose first field is missing or not shown are left out.
    if (!field || !shown(field)) continue;
    // Indexes with the same entry collapse into one line; for example, two ascending indexes that
    // start with the same field.
    if (rebuild && IndexOfTextNoCase(*Items(), entry) < 0) Items()->Add(entry);
    // When IndexFieldNames is set, it decides which index is active; otherwise IndexName does.
    const bool isActive = !table->IndexFieldNames().empty() ? SameText(table->IndexFieldNames(), def.Fields)
                                                           : SameText(def.Name, table->IndexName());
    if (isActive) active = entry;
  }
  select(active);
  refreshOnly_ = false;
}

void TdcKeyCombo::Change() {
  TDataSet* dataSet = link_.DataSet();
  TttTable* table = IndexedTable(dataSet);
  // Changes made by BuildList (refreshOnly_) never switch the index.
  if (table && !refreshOnly_) {
    if (TdcTableHasQuery(dataSet)) {
      Warn(keycombo_texts::kTableWithQuery);
    } else {
      const AnsiString chosen = ItemIndex() >= 0 ? Items()->Strings(ItemIndex()) : AnsiString();
      if (showAllIndexes_) {
        // The primary key text maps back to an empty IndexName.
        table->SetIndexName(chosen == primaryKeyText() ? AnsiString() : chosen);
      } else {
        TIndexDefs& defs = table->IndexDefs();
        // The definitions are refreshed before the chosen entry is matched against them.
        table->UpdateIndexDefs();
        const TIndexDef* pick = nullptr;
        // The first pass accepts only case-insensitive indexes, so among indexes with the same
        // entry a case-insensitive one is preferred. The second pass accepts any.
        for (bool caseInsensitiveOnly : {true, false}) {
          for (int i = 0; !pick && i < defs.Count(); ++i) {
            const TIndexDef& def = defs.Items(i);
            if (caseInsensitiveOnly && !(def.Options & ixCaseInsensitive)) continue;
            if (EntryOf(*dataSet, def) == chosen) pick = &def;
          }
        }
        if (pick) {
          // A TdcTable switches its index while keeping the current position.
          if (auto* dc = dynamic_cast<TdcTable*>(table))
            SwitchIndexKeepingPosition(dc, *pick);
          else
            table->SetIndexName(pick->Name);
        }
      }
      // Selects the chosen text again through select.
      select(chosen);
    }
  } else if (dataSet && !table) {
    // A dataset without index definitions can only be warned about here.
    Warn(keycombo_texts::kVirtualDataSet);
  }
  ComboBox::Change();
}
