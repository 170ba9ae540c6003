/*
 * Carries out the library's table searches: incremental search, key lookup, locating a field's
 * value and switching index. Each one checks its text before the table moves, and warns when a
 * table has no index. Incremental search takes one of four roads: a padded search range for
 * NarrowSearch, an exact range for SQL tables synced by range without a master, First for an empty
 * text, or a nearest-key read on the active index. The helpers build key arrays from the current
 * record's leading index fields, and they raise the table's lookup-search counter while a search
 * runs. A blob text reader and a filter tokenizer complete the set.
 */
#include "datagrid/datasets/DcEngineHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "datagrid/datasets/ControlsHeld.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/FieldTextTests.h"
#include "datagrid/Intl.h"
#include "datagrid/datasets/LocateRecord.h"
#include "datagrid/datasets/LocateText.h"
#include "framework/base/FloatText.h"
#include "framework/base/TextCase.h"
#include "framework/base/TextCompare.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Screen.h"

namespace {

bool IsIntegerType(TFieldType type) {
  return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc;
}

bool IsTextLike(TFieldType type) { return type == ftString || type == ftFixedChar || type == ftWideString; }

AnsiString TableTitle(const TdcTable& table) { return "Table " + (table.Name().empty() ? table.TableName() : table.Name()); }

void Warn(const AnsiString& text) { MessageDlg(text, mtWarning, {mbOK}, 0); }

// Raises and lowers a table's lookup-search counter around a search.
class SearchCounted {
 public:
  // The object lives for the length of a search, so the counter falls again even when the search
  // throws. Copying is deleted so the counter never falls twice.
  explicit SearchCounted(TdcTable& table) : table_(table) { ++table_.LookupSearchCount; }
  ~SearchCounted() { --table_.LookupSearchCount; }
  SearchCounted(const SearchCounted&) = delete;
  SearchCounted& operator=(const SearchCounted&) = delete;

 private:
  TdcTable& table_;
};

// The current record's texts of the key fields before KeyIndex, then value.
VariantArray LeadingValues(TdcTable& table, int keyIndex, const AnsiString& value) {
  VariantArray values;
  // Reads each earlier key field as text from the current record, so those keys stay where they
  // stand. For keyIndex 2 and value "Sm" the array is {key 0 text, key 1 text, "Sm"}.
  for (int i = 0; i < keyIndex; ++i) values.push_back(Variant(table.GetIndexField(i)->AsString()));
  values.push_back(Variant(value));
  return values;
}

bool ActiveIndexIgnoresCase(TdcTable& table) {
  const TIndexDef* active = table.ChosenIndexDef();
  return active && (active->Options & ixCaseInsensitive) != 0;
}

bool ActiveIndexDescending(TdcTable& table) {
  const TIndexDef* active = table.ChosenIndexDef();
  return active && (active->Options & ixDescending) != 0;
}

// The byte that pads the range's upper bound: an index without case compares folded bytes, and
// the limit itself may fold below an accented capital (255 folds to Ÿ, below É).
char upperPadding(TdcTable& table) {
  const char limit = static_cast<char>(table.NarrowSearchUpperChar);
  return ActiveIndexIgnoresCase(table) ? qn::ansiFoldCeiling(limit) : limit;
}

void NarrowTo(TdcTable& table, TField& field, int keyIndex, const AnsiString& value) {
  // The hourglass and the held controls last until return, including the early return that cancels
  // the range for an empty value.
  HourglassCursor busy;
  ControlsHeld still(table);
  if (value.empty()) return table.CancelSearchRange();
  VariantArray low = LeadingValues(table, keyIndex, value);
  VariantArray high = low;
  // For text keys the upper bound pads the value to the field's size, so every text that starts
  // with the value falls inside the range. For example, Size 6 and value "SM" give "SM" plus four
  // padding bytes. Other types keep low equal to high, which is an exact match.
  if (IsTextLike(field.DataType())) {
    AnsiString padded = value;
    if (static_cast<int>(padded.size()) < field.Size())
      padded.append(static_cast<size_t>(field.Size()) - padded.size(), upperPadding(table));
    high.back() = Variant(padded);
    // A descending index puts the padded bound first, so the two bounds swap.
    if (ActiveIndexDescending(table)) std::swap(low, high);
  }
  table.SetRange(low, high);
}

}  // namespace

// A dataset that is not a TTable answers False without a warning. A TTable that is not a TdcTable
// warns first.
bool IncrementalFind(TDataSet* Table, const AnsiString& Value, int KeyIndex) {
  auto* table = dynamic_cast<TTable*>(Table);
  if (!table) return false;
  auto* dc = dynamic_cast<TdcTable*>(table);
  if (!dc) {
    Warn(enginehelper_texts::kTTableNotSupported);
    return false;
  }
  const int keyCount = dc->IndexFieldCount();
  if (keyCount == 0) {
    Warn(TableTitle(*dc) + enginehelper_texts::kIndexNotFound);
    return false;
  }
  // An out-of-range KeyIndex moves to the nearest key: with three key fields, 5 becomes 2 and -1
  // becomes 0.
  const int keyIndex = std::clamp(KeyIndex, 0, keyCount - 1);
  TField& field = *dc->GetIndexField(keyIndex);
  if (!IsValidFieldText(&field, Value)) return false;
  if (dc->NarrowSearch) {
    NarrowTo(*dc, field, keyIndex, Value);
  } else if (dc->IsSQLBased() && dc->SyncSQLByRange && !dc->MasterSource()) {
    if (Value.empty()) {
      dc->CancelSearchRange();
    } else {
      const VariantArray values = LeadingValues(*dc, std::min(keyIndex, 3), Value);
      dc->SetRange(values, values);
    }
  } else if (Value.empty() && (!dcIntlDefaults || dcIntlDefaults->UseLocateMethodForSearch)) {
    dc->First();
  } else {
    // The searched fields are the active index's leading ones, so the nearest key answers what a
    // partial locate would, in one keyed read. The key of an index without case holds its texts
    // upper-cased, and the key search compares the searched text as it is given.
    const AnsiString key = ActiveIndexIgnoresCase(*dc) ? AnsiUpperCase(Value) : Value;
    dc->FindNearest(LeadingValues(*dc, std::min(keyIndex, 3), key));
  }
  // Cancelling a search range may reopen the table, which makes its fields anew.
  return !dc->IsEmpty() && IncrementalMatch(*dc->GetIndexField(keyIndex), Value);
}

// The field text is read once. An empty Value matches only an empty text, whatever the type.
bool IncrementalMatch(TField& Field, const AnsiString& Value) {
  const AnsiString text = Field.AsString();
  if (Value.empty()) return text.empty();
  const TFieldType type = Field.DataType();
  // Integer types compare texts exactly, so "012" does not match a field that shows "12".
  if (IsIntegerType(type)) return text == Value;
  if (type == ftFloat || type == ftCurrency) {
    double number = 0;
    // A null field, or a Value that does not parse as a number, never matches.
    return !Field.IsNull() && TryStrToFloat(Value, number) && Field.AsFloat() == number;
  }
  // All other types match a prefix without case, so "smi" matches "Smith".
  return AnsiUpperCase(text).starts_with(AnsiUpperCase(Value));
}

// An index with the same name, compared without case, changes nothing.
void SwitchIndexKeepingPosition(TdcTable* Table, const TIndexDef& IndexDef) {
  if (SameText(Table->IndexName(), IndexDef.Name)) return;
  // Only SQL-based tables synced by range are reopened; other tables just switch the index name.
  if (!Table->IsSQLBased() || !Table->SyncSQLByRange) return Table->SetIndexName(IndexDef.Name);
  HourglassCursor busy;
  VariantArray start;
  // The new index's field values are read from the current record before Close loses it. Names the
  // table lacks are skipped.
  for (const AnsiString& name : SplitFieldNames(IndexDef.Fields))
    if (TField* field = Table->FindField(name)) start.push_back(Variant(field->AsString()));
  Table->Close();
  Table->SetIndexName(IndexDef.Name);
  Table->Open();
  // The range starts at the saved values and has an empty upper bound, so the reopened table
  // begins at the kept record's key.
  Table->SetRange(start, {});
}

bool LocateFieldValue(TDataSet* DataSet, const AnsiString& Value, const AnsiString& FieldName, bool CaseSensitive,
                      int MatchType) {
  // Checks the current record first, which saves a locate when it already holds Value. A missing
  // field or an empty dataset goes straight to the locate.
  if (TField* field = DataSet->FindField(FieldName); field && !DataSet->IsEmpty()) {
    const AnsiString text = field->AsString();
    if (CaseSensitive ? text == Value : SameText(text, Value)) return true;
  }
  return LocateRecord(true, DataSet, FieldName, CaseSensitive, MatchType, Value);
}

bool TdcTableLocateValue(TdcTable* Table, const AnsiString& Value, const AnsiString& FieldName, bool CaseSensitive,
                         int MatchType) {
  SearchCounted counted(*Table);
  return LocateFieldValue(Table, Value, FieldName, CaseSensitive, MatchType);
}

bool FindKeyValues(TdcTable* Table, const std::vector<AnsiString>& Values, bool CaseSensitive) {
  const int keyCount = Table->IndexFieldCount();
  if (keyCount == 0) {
    Warn(TableTitle(*Table) + enginehelper_texts::kIndexNotFound);
    return false;
  }
  if (static_cast<int>(Values.size()) > keyCount) {
    Warn(TableTitle(*Table) + enginehelper_texts::kTooManyValues + Table->IndexName());
    return false;
  }
  // Every value is checked against its key field's type before the counter rises or the table
  // moves.
  for (size_t i = 0; i < Values.size(); ++i)
    if (!IsValidFieldValueText(Table->GetIndexField(static_cast<int>(i)), Values[i])) return false;
  SearchCounted counted(*Table);
  // Compares each value with its key field on the current record. An empty table never matches,
  // and an empty Values list matches any record.
  auto currentMatches = [&](bool exactCase) {
    if (Table->IsEmpty()) return false;
    for (size_t i = 0; i < Values.size(); ++i) {
      const AnsiString held = Table->GetIndexField(static_cast<int>(i))->AsString();
      if (exactCase ? held != Values[i] : !SameText(held, Values[i])) return false;
    }
    return true;
  };
  VariantArray keys;
  for (const AnsiString& value : Values) keys.push_back(Variant(value));
  if (!Table->IsSQLBased() || !Table->SyncSQLByRange) {
    // A narrow-search range would hide keys outside it, so it is cancelled before the key search.
    if (Table->NarrowSearch) Table->CancelSearchRange();
    if (currentMatches(CaseSensitive)) return true;
    if (!Table->FindKey(keys)) return false;
    // Without CaseSensitive, the record FindKey reaches is accepted as it is.
    if (!CaseSensitive) return true;
    // An index without case finds the first spelling: the one asked for is among those after it.
    for (; !Table->Eof() && currentMatches(false); Table->Next())
      if (currentMatches(true)) return true;
    return false;
  }
  if (currentMatches(CaseSensitive)) return true;
  // On synced SQL tables an empty first value sets no range. With LookupPositioning the table is
  // left as it is; otherwise its search range is cancelled. Both cases answer False.
  if (Values.empty() || Values.front().empty()) {
    if (Table->LookupPositioning) return false;
    Table->CancelSearchRange();
    return false;
  }
  // The range holds only records whose leading keys equal the values, so its current record
  // decides the answer.
  Table->SetRange(keys, keys);
  return currentMatches(CaseSensitive);
}

bool FieldsMapToIndex(TDataSet* DataSet, const AnsiString& FieldNames, bool CaseSensitive) {
  // Only a TttBDEDataset can tell whether fields map to its index; any other dataset answers
  // False.
  auto* table = dynamic_cast<TttBDEDataset*>(DataSet);
  if (!table) return false;
  std::vector<TField*> fields;
  for (const AnsiString& name : SplitFieldNames(FieldNames)) {
    TField* field = DataSet->FindField(name);
    // One unknown field name fails the whole list, and an empty list fails at the return.
    if (!field) return false;
    fields.push_back(field);
  }
  return !fields.empty() && table->MapsToIndex(fields, !CaseSensitive);
}

size_t ReadBlobText(const TField* Field, std::vector<char>& Buffer) {
  // The last byte is kept for the closing zero. A 10-byte buffer and a 15-character text copy 9
  // characters, with the zero at index 9.
  if (Buffer.empty()) return 0;
  const AnsiString whole = Field->AsString();
  const size_t length = std::min(whole.size(), Buffer.size() - 1);
  std::memcpy(Buffer.data(), whole.data(), length);
  Buffer[length] = '\0';
  return length;
}

AnsiString ScanFilterToken(const AnsiString& Text, int& Pos) {
  const int length = static_cast<int>(Text.size());
  // A Pos below 1 returns an empty token and leaves Pos unchanged.
  if (Pos <= 0) return {};
  while (Pos <= length && (Text[Pos - 1] == ' ' || Text[Pos - 1] == '\t')) ++Pos;
  if (Pos > length) return {};
  const char first = Text[Pos - 1];
  // A quoted token keeps its quotes: from Pos 1 in "  'ab' x" the token is "'ab'" and Pos becomes
  // 7. An unclosed quote takes the rest of the text and leaves Pos two past its end.
  if (first == '"' || first == '\'') {
    int end = Pos + 1;
    while (end <= length && Text[end - 1] != first) ++end;
    const AnsiString token = Text.substr(static_cast<size_t>(Pos - 1), static_cast<size_t>(std::min(end, length) - Pos + 1));
    Pos = end + 1;
    return token;
  }
  // Lowercase letters are not part of the run, so "abc" yields "a" alone. From Pos 1 in "A1.B+"
  // the token is "A1.B" and Pos becomes 5, where the next call returns "+".
  auto inRun = [](char c) {
    return c == '$' || c == '.' || c == '_' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'Z');
  };
  int end = Pos;
  while (end <= length && inRun(Text[end - 1])) ++end;
  if (end == Pos) ++end;  // one character of anything else is a token of its own
  const AnsiString token = Text.substr(static_cast<size_t>(Pos - 1), static_cast<size_t>(end - Pos));
  Pos = end;
  return token;
}
