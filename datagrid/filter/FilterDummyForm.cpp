/*
 * Tests the current record of a dataset against the filter dialog's criteria. FilterRecord walks
 * the criteria in order; FieldOf resolves each one's field by its stored name or, failing that, by
 * its display label; matchField then hands it to the range test, the memo test or the token test.
 * The token test splits the criterion's value by the dialog's operator words into an and-list or
 * or-list and compares each token with the field's text from comparedText. Split values and fields
 * found by name are cached across records, so the per-record work is mostly reading and comparing.
 */
#include "datagrid/filter/FilterDummyForm.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "datagrid/datasets/DcEngineHelpers.h"
#include "datagrid/datasets/FieldControlTypes.h"
#include "datagrid/filter/FilterDialog.h"
#include "datagrid/filter/FilterTypedValues.h"
#include "datagrid/filter/FilterValueSyntax.h"
#include "datagrid/SelectedLists.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/MemoryStream.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/base/TextCompare.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/db/StringField.h"
#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/richtext/RichTextToPlainText.h"

namespace {

// A memo search compares at most this much of each token.
constexpr size_t kLongestMemoToken = 255;

// Empty text counts as blank as well, since find_first_not_of then returns npos.
bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Equal texts match; otherwise the two are compared as values of the field's kind.
bool compareTypedValues(std::string_view token, std::string_view text, TFieldType type) {
  // Identical texts match even for text fields; for typed kinds two spellings that read as the
  // same number also match.
  if (token == text) return true;
  const FilterValueKind kind = FilterValueKindOf(type);
  if (kind == FilterValueKind::Text) return false;
  // A blank side matches only a blank side, decided before either text is read as a value.
  if (isBlank(token) != isBlank(text)) return false;
  switch (kind) {
    case FilterValueKind::Integer: case FilterValueKind::Float: case FilterValueKind::Date:
    case FilterValueKind::Time: case FilterValueKind::DateTime: {
      double a = 0, b = 0;
      return ReadFilterValue(kind, AnsiString(token), a) && ReadFilterValue(kind, AnsiString(text), b) && a == b;
    }
    default:
      return false;
  }
}

// Start, anywhere, exact by text and end, on the field's text.
bool matchToken(TdcFilterMatchType type, std::string_view token, std::string_view text, TFieldType fieldType) {
  // An empty token finds nothing, so it fails the start, any and end tests; the exact test
  // compares texts, where an empty token matches empty text.
  const size_t at = token.empty() ? std::string_view::npos : text.find(token);
  switch (type) {
    case fdMatchStart: return at == 0;
    case fdMatchAny: return at != std::string_view::npos;
    case fdMatchExact: return compareTypedValues(token, text, fieldType);
    case fdMatchEnd: return at != std::string_view::npos && text.size() >= token.size() && at == text.size() - token.size();
    // A match type not listed here accepts every record.
    default: return true;
  }
}

}  // namespace

TdcDummyForm::TdcDummyForm(TComponent* AOwner, TdcFilterDialog& Dialog) : TForm(AOwner), dialog_(Dialog) {
  SetCaption("dcDummyForm");
}

TdcDummyForm::~TdcDummyForm() { delete stream_; }

void TdcDummyForm::FilterRecord(TDataSet* DataSet, bool& Accept) {
  // Stored so that FieldOf and fieldNamed look up fields in the dataset being filtered.
  dataSet_ = DataSet;
  Accept = true;
  for (TdcFieldInfo& criterion : dialog_.Criteria()) {
    // The name derived from the label is written back into the dialog's criterion, so later
    // records reuse it.
    if (criterion.FieldName.empty()) criterion.FieldName = FieldNameFromDisplayLabel(DataSet, criterion.DisplayLabel);
    // A criterion on a field the dataset no longer has cannot hold, inverted or not.
    TField* field = FieldOf(criterion);
    const bool evaluable = field != nullptr;
    bool result = evaluable && matchField(field, criterion);
    // NonMatching inverts only value tests: a range criterion is never inverted, and a missing
    // field stays a rejection.
    if (evaluable && criterion.NonMatching && criterion.MatchType != fdMatchRange) result = !result;
    // With no criteria the loop never runs and the record is accepted.
    Accept = result;
    if (!Accept) break;
  }
}

TField* TdcDummyForm::FieldOf(TdcFieldInfo& Criterion) {
  if (!dataSet_) return nullptr;
  // A stored name goes through the cache; when it finds nothing, the name is derived again from
  // the label, overwriting the stored one even with an empty result, and looked up directly.
  TField* field = Criterion.FieldName.empty() ? nullptr : fieldNamed(Criterion.FieldName);
  if (!field) {
    Criterion.FieldName = FieldNameFromDisplayLabel(dataSet_, Criterion.DisplayLabel);
    if (!Criterion.FieldName.empty()) field = dataSet_->FindField(Criterion.FieldName);
  }
  return field;
}

TField* TdcDummyForm::fieldNamed(const AnsiString& Name) {
  // A cached entry is used only when it came from the current field list, identified by its stamp;
  // a name that is not found is not cached.
  const std::uint64_t stamp = dataSet_->Fields().Stamp();
  for (const FoundField& found : foundFields_)
    if (found.Stamp == stamp && found.Name == Name) return found.Field;
  TField* field = dataSet_->FindField(Name);
  if (!field) return nullptr;
  // Stamps are never shared between field lists: the fields of lists since changed are let go.
  constexpr size_t kFieldsKept = 8;
  // At eight entries the cache is emptied as a whole rather than one entry at a time.
  if (foundFields_.size() >= kFieldsKept) foundFields_.clear();
  foundFields_.push_back({stamp, Name, field});
  return field;
}

const AnsiString& TdcDummyForm::comparedText(TField* Field, bool CaseSensitive) {
  // A text field's value is its text, blank read as empty: the parameter would hand back the same.
  // It is read into the room the last record's text had.
  auto* textField = Field->DataType() == ftString || Field->DataType() == ftFixedChar
                        ? dynamic_cast<TStringField*>(Field)
                        : nullptr;
  if (textField) {
    textField->ReadValueInto(text_);
  } else {
    // The parameter reads every type's value as text, dates in the short forms, whatever its
    // length; a blank field's value is null, read as empty text.
    param_.AssignField(Field);
    text_ = param_.AsString();
  }
  // The text is upper-cased in place, character by character, so the reused buffer is kept;
  // comparedTokens upper-cases the tokens the same way.
  if (!CaseSensitive)
    for (char& c : text_) c = qn::ansiUpperChar(c);
  return text_;
}

const FilterValueTokens& TdcDummyForm::comparedTokens(const TdcFieldInfo& Criterion) {
  const TdcFieldOperators& operators = dialog_.Operators();
  // An entry is reused only when the value, the case flag and both operator words are all
  // unchanged.
  for (const SplitValue& split : splitValues_)
    if (split.Value == Criterion.FilterValue && split.CaseSensitive == Criterion.CaseSensitive &&
        split.OrWord == operators.OrChar() && split.AndWord == operators.AndChar())
      return split.Compared;
  // A few criteria are tested at a time; values left behind by earlier searches are let go.
  constexpr size_t kValuesKept = 8;
  if (splitValues_.size() >= kValuesKept) splitValues_.clear();
  FilterValueTokens tokens = SplitFilterValue(Criterion.FilterValue, operators);
  if (!Criterion.CaseSensitive)
    for (AnsiString& token : tokens.Tokens) token = AnsiUpperCase(token);
  splitValues_.push_back(
      {Criterion.FilterValue, operators.OrChar(), operators.AndChar(), Criterion.CaseSensitive, std::move(tokens)});
  // The reference points into splitValues_, so it holds only until another value is added.
  return splitValues_.back().Compared;
}

bool TdcDummyForm::MatchFilterCriterion(TdcFieldInfo& Criterion) {
  TField* field = FieldOf(Criterion);
  return field && matchField(field, Criterion);
}

bool TdcDummyForm::matchField(TField* field, const TdcFieldInfo& Criterion) {
  // A range criterion takes the range test even on a blob field; other blob criteria take the memo
  // test.
  if (Criterion.MatchType == fdMatchRange) return MatchRange(field, Criterion);
  if (field->IsBlob()) return MatchMemo(field, Criterion);

  const FilterValueTokens& value = comparedTokens(Criterion);
  const bool orMode = value.Mode == FilterValueMode::Or;
  const AnsiString& text = comparedText(field, Criterion.CaseSensitive);
  // In and-mode every token must match and in or-mode one is enough; with no tokens, and-mode
  // accepts and or-mode rejects.
  bool result = !orMode;
  for (const AnsiString& token : value.Tokens) {
    bool matches;
    // An empty field matches a token equal to the dialog's null word, compared without case,
    // whatever the match type.
    if (text.empty() && StrEqualNoCase(token, dialog_.Operators().NullChar()))
      matches = true;
    else
      matches = matchToken(Criterion.MatchType, token, text, field->DataType());
    if (orMode && matches) return true;
    if (!orMode && !matches) return false;
  }
  return result;
}

bool TdcDummyForm::MatchRange(TField* Field, const TdcFieldInfo& Criterion) {
  const FilterValueKind kind = FilterValueKindOf(Field->DataType());
  if (kind == FilterValueKind::Text) {
    // Text bounds are compared with CompareStr after the same upper-casing as the field's text.
    const AnsiString& text = comparedText(Field, Criterion.CaseSensitive);
    AnsiString min = Criterion.MinValue, max = Criterion.MaxValue;
    if (!Criterion.CaseSensitive) {
      min = AnsiUpperCase(min);
      max = AnsiUpperCase(max);
    }
    // The max is padded to the field's size with the dialog's pad character, so a text that begins
    // with the bound meets the pad characters instead of counting as greater merely for being
    // longer.
    if (!max.empty() && static_cast<int>(max.size()) < Field->Size())
      max.append(Field->Size() - max.size(), dialog_.UpperRangePadChar);
    if (!min.empty() && CompareStr(text, min) < 0) return false;
    if (!max.empty() && CompareStr(text, max) > 0) return false;
    return true;
  }
  // Kinds other than text and these numeric and date kinds accept any bounds.
  if (kind != FilterValueKind::Integer && kind != FilterValueKind::Float && kind != FilterValueKind::Date &&
      kind != FilterValueKind::Time && kind != FilterValueKind::DateTime)
    return true;
  // Both bounds are inclusive: min 10 and max 20 accept 10 and 20 and reject 21.
  const double value = kind == FilterValueKind::Integer ? static_cast<double>(Field->AsInteger())
                       : kind == FilterValueKind::Float ? Field->AsFloat()
                                                        : Field->AsDateTime();
  double bound = 0;
  // The form refuses a bound that does not read; one that still arrives matches nothing.
  if (!Criterion.MinValue.empty() && (!ReadFilterValue(kind, Criterion.MinValue, bound) || bound > value)) return false;
  if (!Criterion.MaxValue.empty() && (!ReadFilterValue(kind, Criterion.MaxValue, bound) || value > bound)) return false;
  return true;
}

bool TdcDummyForm::MatchMemo(TField* Field, const TdcFieldInfo& Criterion) {
  // Unlike matchField, the value is split again on every call and its tokens are upper-cased only
  // inside the loop.
  const FilterValueTokens value = SplitFilterValue(Criterion.FilterValue, dialog_.Operators());
  const bool orMode = value.Mode == FilterValueMode::Or;
  bool result = !orMode;
  // Other match types return the empty-token result without reading the memo: and-mode accepts,
  // or-mode rejects.
  if (Criterion.MatchType != fdMatchStart && Criterion.MatchType != fdMatchAny && Criterion.MatchType != fdMatchExact)
    return result;

  std::vector<char>& buffer = dialog_.MemoBuffer();
  // The memo text is read into the dialog's shared buffer; an empty buffer rejects the record.
  if (buffer.empty()) return false;
  ReadBlobText(Field, buffer);
  if (IsRichEditField(Field, false)) {
    // The stream and the hidden rich edit used to turn rich text into plain text are made once and
    // kept for later records.
    if (!stream_) stream_ = new MemoryStream;
    if (!richEdit_) richEdit_ = new TRichEdit(this);
    RichTextToPlainText(this, buffer.data(), static_cast<int>(buffer.size()), stream_, richEdit_);
  }
  // The view ends at the buffer's first NUL character.
  std::string_view text(buffer.data());
  AnsiString upper;
  if (!Criterion.CaseSensitive) {
    upper = AnsiUpperCase(AnsiString(text));
    text = upper;
  }
  for (const AnsiString& token : value.Tokens) {
    const AnsiString cased = Criterion.CaseSensitive ? token : AnsiUpperCase(token);
    // At most kLongestMemoToken characters of each token are compared.
    const std::string_view cut(cased.data(), std::min(cased.size(), kLongestMemoToken));
    bool matches;
    if (text.empty() && StrEqualNoCase(token, dialog_.Operators().NullChar())) {
      matches = true;
    } else {
      const size_t at = cut.empty() ? std::string_view::npos : text.find(cut);
      // Exact holds when the cut token is found and has the text's full length, that is, when the
      // two are equal.
      matches = Criterion.MatchType == fdMatchStart ? at == 0
                : Criterion.MatchType == fdMatchAny ? at != std::string_view::npos
                                                    : cut.size() == text.size() && at != std::string_view::npos;
    }
    if (orMode && matches) return true;
    if (!orMode && !matches) return false;
  }
  return result;
}
