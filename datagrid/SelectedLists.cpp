/*
 * Applies a saved list of chosen columns to a dataset's fields and writes such a list back from
 * them. Each entry is one tab-separated line that ReadSelectedLine and WriteSelectedLine convert;
 * the field name comes first. ApplySelectedToFields and BuildSelectedFromFields run in opposite
 * directions over the fields' visibility, width, label and order. The other helpers look up a
 * line, a field or a string without regard to case or tildes.
 */
#include "datagrid/SelectedLists.h"

#include <optional>

#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/Strings.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"

namespace {

// Disables the dataset's controls for one scope and enables them again when it ends, even when the
// scope is left by an exception.
class ControlsDisabled {
 public:
  explicit ControlsDisabled(TDataSet* dataSet) : dataSet_(dataSet) { dataSet_->DisableControls(); }
  ~ControlsDisabled() { dataSet_->EnableControls(); }
  ControlsDisabled(const ControlsDisabled&) = delete;
  ControlsDisabled& operator=(const ControlsDisabled&) = delete;

 private:
  TDataSet* dataSet_;
};

}  // namespace

// Hides every field, then shows only the fields named by readable lines. Each shown field takes
// the position of its line in Selected as its index, so visible fields follow the list's order.
// Unknown names and unreadable lines are passed over.
void ApplySelectedToFields(TDataSet* DataSet, const TStrings& Selected) {
  if (!DataSet) return;
  ControlsDisabled disabled(DataSet);
  for (int i = 0; i < DataSet->FieldCount(); ++i) DataSet->Fields()[i]->SetVisible(false);
  for (int i = 0; i < Selected.Count(); ++i) {
    const std::optional<SelectedLine> line = ReadSelectedLine(Selected[i]);
    if (!line) continue;
    TField* field = DataSet->FindField(line->FieldName);
    if (!field) continue;
    field->SetDisplayWidth(line->Width);
    field->SetDisplayLabel(line->Title);
    field->SetIndex(i);
    field->SetVisible(true);
  }
}

// Selected is cleared first, so a null dataset leaves it empty. Only visible fields are written,
// and a field whose line cannot be written is left out.
void BuildSelectedFromFields(TDataSet* DataSet, TStrings& Selected) {
  Selected.Clear();
  if (!DataSet) return;
  for (int i = 0; i < DataSet->FieldCount(); ++i) {
    const TField* field = DataSet->Fields()[i];
    if (!field->Visible()) continue;
    const SelectedLine line{field->FieldName(), field->DisplayWidth(), field->DisplayLabel(), {}};
    if (const std::optional<AnsiString> text = WriteSelectedLine(line)) Selected.Add(*text);
  }
}

int FindSelectedLine(const TStrings& Selected, const AnsiString& FieldName) {
  for (int i = 0; i < Selected.Count(); ++i)
    if (StrEqualNoCase(SplitLine(Selected[i], '\t').front(), FieldName)) return i;
  return -1;
}

AnsiString FieldNameFromDisplayLabel(TDataSet* DataSet, const AnsiString& Label) {
  if (!DataSet) return AnsiString();
  // Tildes count as spaces on both sides, but the comparison is otherwise exact, so case must
  // match.
  const AnsiString wanted = StrReplaceCharByChar(Label, '~', ' ');
  for (int i = 0; i < DataSet->FieldCount(); ++i) {
    const TField* field = DataSet->Fields()[i];
    if (StrReplaceCharByChar(field->DisplayLabel(), '~', ' ') == wanted) return field->FieldName();
  }
  return AnsiString();
}

int IndexOfTextNoCase(const TStrings& Strings, const AnsiString& Text) {
  for (int i = 0; i < Strings.Count(); ++i)
    if (StrEqualNoCase(Strings[i], Text)) return i;
  return -1;
}
