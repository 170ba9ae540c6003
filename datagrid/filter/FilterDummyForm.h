#pragma once
// TdcDummyForm: a form that is never shown and owns the filter dialog's record test, so the test
// can be a dataset's filter event. It keeps what the test reuses for every record: the parameter
// that reads a field's value as text, a criterion's value split into the tokens it compares, and
// the stream and hidden rich edit that turn a rich-text memo into plain text.
#include <cstdint>
#include <vector>

#include "datagrid/filter/FilterValueSyntax.h"
#include "framework/db/Param.h"
#include "framework/ui/kernel/Form.h"

class MemoryStream;
class TDataSet;
class TField;
class TRichEdit;
class TdcFilterDialog;
struct TdcFieldInfo;

class TdcDummyForm : public TForm {
 public:
  TdcDummyForm(TComponent* AOwner, TdcFilterDialog& Dialog);
  ~TdcDummyForm() override;

  void SetDataSet(TDataSet* DataSet) { dataSet_ = DataSet; }
  TDataSet* DataSet() const { return dataSet_; }

  // The record test: a record is accepted while every criterion matches, in order; the first
  // that fails ends the test. A criterion on a field the dataset no longer has (by name or by
  // label) rejects the record, NonMatching or not.
  void FilterRecord(TDataSet* DataSet, bool& Accept);
  // Whether the current record meets the criterion (before NonMatching is applied). A criterion
  // whose field the dataset no longer has, by name or by label, does not match.
  bool MatchFilterCriterion(TdcFieldInfo& Criterion);

 private:
  TField* FieldOf(TdcFieldInfo& Criterion);
  // The criterion's test on its field, found once a record by the caller.
  bool matchField(TField* field, const TdcFieldInfo& Criterion);
  // The field's value as text (dates, times and date-times in the short forms, null as empty),
  // upper case unless CaseSensitive; valid until the next record is read.
  const AnsiString& comparedText(TField* Field, bool CaseSensitive);
  // The criterion's value split by the dialog's operator words, each token as the field's text
  // is compared with it: upper case unless the criterion is case-sensitive.
  const FilterValueTokens& comparedTokens(const TdcFieldInfo& Criterion);
  bool MatchRange(TField* Field, const TdcFieldInfo& Criterion);
  bool MatchMemo(TField* Field, const TdcFieldInfo& Criterion);

  TdcFilterDialog& dialog_;
  TDataSet* dataSet_ = nullptr;
  TParam param_;
  AnsiString text_;  // the field text compared last, its room reused for every record
  // The tokens of the values tested lately: every record is tested with the same values, and a
  // value is split again only when it, its case or the operator words change.
  struct SplitValue {
    AnsiString Value, OrWord, AndWord;
    bool CaseSensitive = false;
    FilterValueTokens Compared;
  };
  std::vector<SplitValue> splitValues_;
  // The fields found by name lately, with the stamp of the field list they were found in: every
  // record asks for the same fields.
  struct FoundField {
    std::uint64_t Stamp = 0;
    AnsiString Name;
    TField* Field = nullptr;
  };
  std::vector<FoundField> foundFields_;
  TField* fieldNamed(const AnsiString& Name);
  MemoryStream* stream_ = nullptr;  // made on first use
  TRichEdit* richEdit_ = nullptr;   // made on first use, owned by the form
};
