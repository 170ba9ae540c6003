// The lookup combo's incremental search: the step the timer (or a key release) runs, the search
// of one field of the lookup table, the switch to the display field's index of the library's
// table, and the completion of the typed text with the matching record's.
#include <algorithm>

#include "datagrid/datasets/DcEngineHelpers.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/FieldTextTests.h"
#include "datagrid/InputHelpers.h"
#include "datagrid/Intl.h"
#include "datagrid/datasets/LocateText.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCompare.h"
#include "framework/ui/Beep.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/db/StringField.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "recordmgr/DatabaseEngineError.h"

namespace {

// After a deletion the next search runs but does not complete the text.
constexpr const char* kNoCompletion = "~~~~";

// Returns an upper-cased copy, byte by byte; the cast to unsigned char keeps bytes above 127 from
// reaching std::toupper as negative values. SearchIndexed compares with it to ignore case.
AnsiString upper(AnsiString text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Clearing the last searched text defeats SearchStep's early return for unchanged text, so the
// current text is searched even if it was searched before.
void TdcDBCustomLookupCombo::PerformSearch() {
  lastSearched_.clear();
  SearchStep();
}

void TdcDBCustomLookupCombo::SearchStep() {
  // Switched off first, so a burst of keys that restarted the timer ends in this one search.
  timer_->SetEnabled(false);
  const AnsiString text = Text();
  TDataSet* table = LookupTable();
  TField* display = grid_->DisplayField();
  // Nothing happens when the text has not changed since the last completed search, or there is no
  // active lookup table or display field.
  if (text == lastSearched_ || !table || !table->Active() || !display) return;
  auto* indexed = dynamic_cast<TdcTable*>(table);
  bool found;
  try {
    if (!indexed) {
      if (!seqSearchOptions_.Contains(ssoEnabled)) return;
      // While typing, the typed text is sought; otherwise the lookup value is.
      const AnsiString value = TypingMode() ? text : LookupValue();
      // A partial, start-of-value match is used while the list is dropped or before a drop;
      // otherwise the whole value must match.
      found = Search(display, value, dropped_ || searchingBeforeDrop_, seqSearchOptions_.Contains(ssoCaseSensitive));
      // When the display field is the key field, a miss while dropped clears the key, keeps the
      // display text and leaves lastSearched_ as it was, so the next step searches again.
      if (!found && dropped_ && display == grid_->KeyField()) {
        found_ = false;
        grid_->SetValues("", DisplayValue());
        return;
      }
      textAtSearch_ = text;
      grid_->SetDisplayValue(display->AsString());
    } else {
      found = SearchIndexed(indexed, text);
    }
  } catch (const EDatabaseError& error) {
    // A search while typing that could not read (another workstation's commit in flight) changes
    // nothing: the check as the combo is left reads again, and says so if it still cannot.
    if (!IsFailedRead(error)) throw;
    return;
  }
  found_ = found;
  // The shown text is saved before TakeRecordValues overwrites it with the record's display field,
  // then put back: the grid takes the current record's keys but keeps the text as it was.
  const AnsiString shown = DisplayValue();
  grid_->TakeRecordValues();
  grid_->SetDisplayValue(shown);
  if (!dropped_) grid_->SetChosenRow(-1);
  // Completion needs a match, showMatchText_ on, and the kNoCompletion marker absent from
  // lastSearched_.
  if (found && showMatchText_ && lastSearched_ != kNoCompletion) CompleteMatch();
  // Read after completion, so the completed text counts as searched and the next step with the
  // same text returns early.
  lastSearched_ = Text();
  // Closed, the lookup table goes back to the index it had before SetUpDisplayIndex switched it.
  if (!dropped_) RestoreIndex();
}

bool TdcDBCustomLookupCombo::Search(TField* Field, const AnsiString& Value, bool Partial, bool CaseSensitive) {
  // A current record that already holds the value is a match without moving the table.
  if (Field->AsString() == Value) {
    grid_->Invalidate();
    return true;
  }
  AnsiString value = Value;
  // Text longer than a string field's size is cut to that size, e.g. 12 typed characters in a
  // field of size 10 search the first 10.
  if (dynamic_cast<TStringField*>(Field) && Field->Size() > 0 && static_cast<int>(value.size()) > Field->Size())
    value.resize(Field->Size());
  if (value.empty() || !IsValidFieldValueText(Field, value)) {
    grid_->Invalidate();
    return false;
  }
  TDataSet* table = LookupTable();
  const int match = Partial ? mtPartialMatchStart : mtExactMatch;
  if (!dcIntlDefaults->UseLocateMethodForSearch) return LocateFieldValue(table, value, Field->FieldName(), CaseSensitive, match);
  // A calculated value has no column to search: the records are read and compared.
  if (IsCalculatedOrLookupField(Field)) return LocateFieldValue(table, value, Field->FieldName(), false, match);
  TLocateOptions options = 0;
  if (Partial) options |= loPartialKey;
  if (!CaseSensitive) options |= loCaseInsensitive;
  // The hourglass is held until the Locate call returns.
  HourglassCursor busy;
  return table->Locate(Field->FieldName(), {Variant(value)}, options);
}

// Answers whether the table now stands on a record for Text: by nearest key on the display index,
// by position within the current index's first three fields, or by a value search.
bool TdcDBCustomLookupCombo::SearchIndexed(TdcTable* Table, const AnsiString& Text) {
  TField* display = grid_->DisplayField();
  if (indexSwitched_) {
    // On the switched display index the table moves to the nearest key; the match is then whether
    // the display value starts with Text ignoring case. With Text "ab" and record "Abbey", "ABBEY"
    // begins with "AB": found. Empty Text compares zero characters and counts as found.
    if (!Text.empty() && IsValidFieldValueText(display, Text)) Table->FindNearest({Variant(Text)});
    return upper(display->AsString()).compare(0, Text.size(), upper(Text)) == 0;
  }
  int position = -1;
  // The display field's position among at most the first three fields of the current index.
  const int keys = std::min(Table->IndexFieldCount(), 3);
  for (int i = 0; i < keys && position < 0; ++i)
    if (Table->GetIndexField(i) == display) position = i;
  if (position < 0)
    return TdcTableLocateValue(Table, Text, display->FieldName(), seqSearchOptions_.Contains(ssoCaseSensitive),
                               dropped_ ? mtPartialMatchStart : mtExactMatch);
  // Dropped, the nearest record by that index field is taken.
  if (dropped_) return Table->FindNearestIncremental(Text, position);
  // Closed, an exact key is sought that keeps the earlier index fields' current values, e.g.
  // position 2 gives {field 0, field 1, Text}.
  std::vector<AnsiString> values;
  for (int i = 0; i < position; ++i) values.push_back(Table->GetIndexField(i)->AsString());
  values.push_back(Text);
  return FindKeyValues(Table, values);
}

// Switches the library's table to an index on the display field so searches follow the display
// order. Answers false without switching when ordering is off, no index exists, or that index is
// already current. RestoreIndex therefore changes nothing then.
bool TdcDBCustomLookupCombo::SetUpDisplayIndex() {
  auto* table = dynamic_cast<TdcTable*>(LookupTable());
  TField* display = grid_->DisplayField();
  if (!orderByDisplay_ || !table || !table->Active() || !display) return false;
  if (indexSwitched_) return true;
  AnsiString name;
  if (!table->IndexForFields(display->FieldName(), false, name, false)) return false;
  if (SameText(name, table->IndexName())) return false;
  // Saved before the switch, so RestoreIndex can return to it.
  savedIndexName_ = table->IndexName();
  table->SetIndexName(name);
  indexSwitched_ = true;
  return true;
}

void TdcDBCustomLookupCombo::RestoreIndex() {
  if (!indexSwitched_) return;
  // Cleared before restoring, so the flag is down even when the table is no longer active.
  indexSwitched_ = false;
  auto* table = dynamic_cast<TdcTable*>(LookupTable());
  if (table && table->Active()) table->SetIndexName(savedIndexName_);
}

void TdcDBCustomLookupCombo::CompleteMatch() {
  const AnsiString text = Text();
  const int start = SelStart();
  // The typed part is the text before the caret, or the whole text when the caret is at 0.
  const AnsiString prefix = start < 1 ? text : text.substr(0, start);
  SetText(grid_->DisplayField()->AsString());
  markModified();
  SetSelStart(static_cast<int>(prefix.size()));
  // Typed "ab" with the caret at 2 and record "Abbey": the text becomes "Abbey" and "bey" is
  // selected, so the next key replaces the completion.
  SetSelLength(static_cast<int>(Text().size() - prefix.size()));
  if (!dropped_) grid_->SetChosenRow(0);
}

// ---- typing ----

void TdcDBCustomLookupCombo::KeyPress(char& Key) {
  // Enter and Tab never reach the text; Escape did its work on the key going down.
  if (Key == '\r' || Key == '\t' || Key == 27) {
    Key = 0;
    return;
  }
  const unsigned char code = static_cast<unsigned char>(Key);
  // Other control characters, apart from backspace, go straight to the edit.
  if (code <= 31 && Key != '\b') {
    TCustomEdit::KeyPress(Key);
    return;
  }
  if (Key != '\b') {
    TField* field = link_.Field();
    // A character the field refuses beeps, except in typing mode with auto drop-down or match
    // text, where the text is searched rather than stored.
    if (field && !field->IsValidChar(code) && !(TypingMode() && (autoDropDown_ || showMatchText_))) {
      Beep();
      Key = 0;
      return;
    }
  }
  if (!BeginEdit()) {
    Key = 0;
    return;
  }
  if (dropped_) {
    const AnsiString text = Text();
    AnsiString typed;
    // Builds the text as it will be after the key. With "abc", the caret at 1 and no selection, a
    // backspace gives "bc"; a typed key replaces the selection.
    if (Key == '\b')
      typed = SelLength() > 0 ? text.substr(0, SelStart()) + text.substr(SelStart() + SelLength())
              : SelStart() > 0 ? text.substr(0, SelStart() - 1) + text.substr(SelStart())
                               : text;
    else
      typed = text.substr(0, SelStart()) + Key + text.substr(SelStart() + SelLength());
    // Enabling a running timer would start its interval anew: the burst is searched once.
    if ((typed != lastSearched_ || lastSearched_.size() == 1) && !timer_->Enabled()) timer_->SetEnabled(true);
  }
  TCustomEdit::KeyPress(Key);
}

void TdcDBCustomLookupCombo::KeyUp(WORD& Key, TShiftState Shift) {
  TCustomEdit::KeyUp(Key, Shift);
  if (dropped_ && allowClearKey_ && (Key == VK_BACK || Key == VK_DELETE) && Text().empty()) {
    // The text was deleted to nothing: no value is left.
    grid_->SetValues("", "");
    grid_->Invalidate();
  }
  // While dropped, searching is left to the timer started in KeyPress.
  if (dropped_ || Key == 0 || !IsTextEditKey(Key)) return;
  if (link_.Editing()) link_.Modified();
  // The same one-character exception as in KeyPress.
  if (Text() == lastSearched_ && lastSearched_.size() != 1) return;
  bool deletion = false;
  if (showMatchText_ && (Key == VK_BACK || Key == VK_DELETE)) {
    // A drop-down list that may not be cleared swallows the deletion and does not search.
    if (style_ == csDropDownList && !allowClearKey_) {
      Key = 0;
      return;
    }
    deletion = true;
  }
  // Without auto drop-down, a drop-down combo searches in place, with partial matching through
  // searchingBeforeDrop_.
  if (!autoDropDown_ && showMatchText_ && style_ == csDropDown && !Text().empty() && !deletion) {
    SetUpDisplayIndex();
    searchingBeforeDrop_ = true;
    SearchStep();
    searchingBeforeDrop_ = false;
  } else if (autoDropDown_ && !Text().empty()) {
    SetUpDisplayIndex();
    searchingBeforeDrop_ = true;
    try {
      SearchStep();
      DropDown();
    } catch (...) {
      searchingBeforeDrop_ = false;
      throw;
    }
    searchingBeforeDrop_ = false;
  }
}
