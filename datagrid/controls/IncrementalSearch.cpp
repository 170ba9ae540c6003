/*
 * Moves a linked dataset to the first record whose search field starts with the edit's text, a
 * pause after the last text-changing key. KeyUp restarts a timer through restartTimer; the tick
 * runs timerFired, which calls search once and records the searched text in lastSearched_. search
 * chooses a field with searchedField, then searches by table index, by Locate or by value, fires
 * OnAfterSearch, and can replace the text with the found value. KeyPress applies a picture mask to
 * each key before the edit sees it.
 */
#include "datagrid/controls/IncrementalSearch.h"

#include "datagrid/datasets/DcEngineHelpers.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/pictures/FieldPictureMasks.h"
#include "datagrid/FieldTextTests.h"
#include "datagrid/InputHelpers.h"
#include "datagrid/Intl.h"
#include "datagrid/datasets/LocateText.h"
#include "datagrid/pictures/PictureKeyPress.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/TextCompare.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "recordmgr/Database.h"
#include "recordmgr/Table.h"

namespace {

// Registers the class with the framework when the unit is set up.
UnitRegistration unit("datagrid/IncrementalSearch", {}, [] { RegisterClass<TdcIncrementalSearch>(); });

void Warn(const AnsiString& text) { MessageDlg(text, mtWarning, {mbOK}, 0); }

// A table of a database that is not SQL-based answers quickly. The record manager's databases
// are SQL-based in the framework's sense: their driver is not the standard one.
bool IsLocalTable(TDataSet& dataSet) {
  auto* table = dynamic_cast<TttDBDataset*>(&dataSet);
  // An inactive dataset, or one that is not a record-manager dataset, is never treated as local.
  return table && dataSet.Active() && !(table->Database() && table->Database()->IsSQLBased());
}

}  // namespace

void TdcIncrementalSearch::PublishProperties(PropertyPublisher<TdcIncrementalSearch>& publish) {
  publish.Object("DataSource", &TdcIncrementalSearch::DataSource, &TdcIncrementalSearch::SetDataSource);
  publish.String("SearchField", &TdcIncrementalSearch::SearchField, &TdcIncrementalSearch::SearchField);
  publish.Boolean("ShowMatchText", &TdcIncrementalSearch::ShowMatchText, &TdcIncrementalSearch::ShowMatchText);
  publish.String("PictureMask", &TdcIncrementalSearch::PictureMask, &TdcIncrementalSearch::PictureMask);
  publish.Boolean("PictureMaskAutoFill", &TdcIncrementalSearch::PictureMaskAutoFill,
                  &TdcIncrementalSearch::PictureMaskAutoFill);
  publish.Boolean("PictureMaskFromField", &TdcIncrementalSearch::PictureMaskFromField,
                  &TdcIncrementalSearch::PictureMaskFromField);
  publish.Event("OnAfterSearch", &TdcIncrementalSearch::OnAfterSearch, &TdcIncrementalSearch::OnAfterSearch);
}

// The timer starts disabled with the 333 ms pause, and each tick runs timerFired.
TdcIncrementalSearch::TdcIncrementalSearch(TComponent* AOwner) : TEdit(AOwner), timer_(new IntervalTimer(this)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(SearchDelay);
  timer_->OnTimer = [this](TObject*) { timerFired(); };
}

// Detaching the link stops the data source from notifying a control that is being destroyed.
TdcIncrementalSearch::~TdcIncrementalSearch() { link_.SetDataSource(nullptr); }

void TdcIncrementalSearch::Clear() {
  SetText("");
  // With lastSearched_ cleared, the next text is searched even if it equals the one searched
  // before.
  lastSearched_.clear();
}

void TdcIncrementalSearch::KeyUp(WORD& Key, TShiftState Shift) {
  TEdit::KeyUp(Key, Shift);
  // Keys that leave the text as it was last searched, and keys that do not edit text, never
  // restart the pause.
  if (Text() == lastSearched_ || !IsTextEditKey(Key)) return;
  // With ShowMatchText, Backspace and Delete never start a search, so removing the selected
  // completion does not bring it back. When the text becomes empty on a narrowing TdcTable, its
  // search range is cancelled.
  if (ShowMatchText && (Key == VK_BACK || Key == VK_DELETE)) {
    auto* table = dynamic_cast<TdcTable*>(link_.DataSet());
    if (table && table->NarrowSearch && Text().empty() && table->Active()) table->CancelSearchRange();
    return;
  }
  restartTimer();
}

void TdcIncrementalSearch::restartTimer() {
  if (!link_.DataSource()) return Warn(incrementalsearch_texts::kNoDataSource + Name());
  TDataSet* dataSet = link_.DataSet();
  if (!dataSet) return Warn(incrementalsearch_texts::kNoDataSet);
  // A local table shortens the interval to 166 ms.
  if (IsLocalTable(*dataSet)) timer_->SetInterval(LocalSearchDelay);
  // Disabling and then enabling restarts the countdown, so a burst of keys ends in one tick.
  timer_->SetEnabled(false);
  timer_->SetEnabled(true);
}

void TdcIncrementalSearch::timerFired() {
  timer_->SetEnabled(false);
  if (Text() == lastSearched_) return;
  // The typed text is kept before searching, because search may replace Text with the matched
  // value.
  const AnsiString typed = Text();
  search();
  lastSearched_ = typed;
}

TField* TdcIncrementalSearch::searchedField(TDataSet& dataSet) {
  // A named SearchField wins even when the dataset lacks it; nullptr is returned then.
  if (!SearchField.empty()) return dataSet.FindField(SearchField);
  auto* table = dynamic_cast<TttBDEDataset*>(&dataSet);
  if (table && table->IndexFieldCount() > 0) return table->GetIndexField(0);
  return dataSet.FieldCount() > 0 ? dataSet.Fields()[0] : nullptr;
}

bool TdcIncrementalSearch::searchTable(TTable& table, const AnsiString& text, TField*& field) {
  if (table.IndexFieldCount() == 0)
    return field && LocateFieldValue(&table, text, field->FieldName(), false, mtPartialMatchStart);
  // The key part is the last index field whose name matches SearchField, and 0 otherwise. For
  // example, with index fields (Last, First) and SearchField "first", keyIndex is 1.
  int keyIndex = 0;
  for (int i = 0; i < table.IndexFieldCount(); ++i)
    if (!SearchField.empty() && SameText(table.GetIndexField(i)->FieldName(), SearchField)) keyIndex = i;
  // The out-parameter becomes the index field that is searched, so the completion shows that
  // field's value.
  field = table.GetIndexField(keyIndex);
  return IncrementalFind(&table, text, keyIndex);
}

// A query tries the dataset's Locate with the case of the index its field maps to, and locates
// by value when none serves or Locate finds nothing.
bool TdcIncrementalSearch::searchQuery(TDataSet& query, const AnsiString& text, TField& field) {
  // A modifiable detail query skips Locate and goes straight to locating by value.
  const bool editableDetail = query.CanModify() && GetMasterSource(&query);
  if (!editableDetail) {
    // A case-insensitive index is tried first. Only the first index that maps is tried with
    // Locate; if that Locate fails, the loop breaks and the search falls through to locating by
    // value.
    for (bool caseSensitive : {false, true}) {
      if (!FieldsMapToIndex(&query, field.FieldName(), caseSensitive)) continue;
      const TLocateOptions options = loPartialKey | (caseSensitive ? 0u : unsigned{loCaseInsensitive});
      if (query.Locate(field.FieldName(), {Variant(text)}, options)) return true;
      break;
    }
  }
  return LocateFieldValue(&query, text, field.FieldName(), false, mtPartialMatchStart);
}

void TdcIncrementalSearch::search() {
  TDataSet* dataSet = link_.DataSet();
  if (!dataSet || !dataSet->Active()) return;
  const AnsiString text = Text();
  TField* field = searchedField(*dataSet);
  bool found = false;
  // Without international defaults, Locate is used.
  const bool useLocate = !dcIntlDefaults || dcIntlDefaults->UseLocateMethodForSearch;
  if (auto* table = dynamic_cast<TTable*>(dataSet)) {
    found = searchTable(*table, text, field);
  } else if (field && IsValidFieldValueText(field, text)) {
    HourglassCursor busy;
    if (!useLocate)
      found = LocateFieldValue(dataSet, text, field->FieldName(), false, mtPartialMatchStart);
    else if (dataSet->InheritsFrom("TdcQuery"))
      found = searchQuery(*dataSet, text, *field);
    else
      found = dataSet->Locate(field->FieldName(), {Variant(text)}, loPartialKey | loCaseInsensitive);
  }
  // OnAfterSearch fires for every search on an active dataset, whether or not it found a record.
  if (OnAfterSearch) OnAfterSearch(this, found);
  if (!found || !ShowMatchText || !field) return;
  const AnsiString value = field->AsString();
  SetText(value);
  // Only the completion is selected. For example, typed "Sm" and found "Smith" give SelStart 2 and
  // SelLength 3.
  SetSelStart(static_cast<int>(text.size()));
  SetSelLength(static_cast<int>(value.size()) - static_cast<int>(text.size()));
}

void TdcIncrementalSearch::KeyPress(char& Key) {
  // A Key of 0 has already been consumed, so no mask is applied.
  if (Key != 0) {
    // An explicit PictureMask takes precedence over the field's own mask.
    if (!PictureMask.empty()) {
      ApplyPictureOnKeyPress(*this, PictureMask, PictureMaskAutoFill, Key);
    } else if (PictureMaskFromField && link_.DataSet()) {
      if (TField* field = searchedField(*link_.DataSet())) {
        const FieldPictureMask mask = GetFieldPictureMask(link_.DataSet(), field->FieldName());
        if (!mask.Mask.empty()) ApplyPictureOnKeyPress(*this, mask.Mask, mask.AutoFill, Key);
      }
    }
  }
  // The base edit receives the Key as the mask left it, which may be changed or zeroed.
  TEdit::KeyPress(Key);
}
