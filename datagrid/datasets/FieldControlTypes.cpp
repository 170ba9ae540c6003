/*
 * Looks up and edits a component's ControlType lines through the list from GetControlTypeList,
 * using the ExtensionLines parser and writer. Reading matches the field name exactly and lets the
 * last valid line win. Writing matches the leading name without case and edits the first such
 * line, so a damaged line of the field is replaced. A design-time pass drops lines whose params
 * name a control that cannot be found, and a blob test recognises rich-text fields.
 */
#include "datagrid/datasets/FieldControlTypes.h"

#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/InputHelpers.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/Strings.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"

namespace {

// The field name a line starts with, valid or not: a writer replaces a damaged line of its field.
AnsiString leadingName(const AnsiString& line) { return line.substr(0, line.find(';')); }

}  // namespace

FieldControlType GetFieldControlType(const TObject* Component, const AnsiString& FieldName) {
  FieldControlType result;
  const TStrings* list = GetControlTypeList(Component);
  if (!list) return result;
  // The loop does not stop at a match, so a later line for the same field overrides an earlier
  // one; invalid lines are skipped.
  for (int i = 0; i < list->Count(); ++i) {
    const std::optional<ControlTypeLine> line = ReadControlTypeLine(list->Strings(i));
    if (line && line->FieldName == FieldName) result = {line->Type, line->Params};
  }
  return result;
}

bool SetFieldControlType(TObject* Component, const AnsiString& FieldName, const AnsiString& Type,
                         const AnsiString& Params) {
  TStrings* list = GetControlTypeList(Component);
  if (!list) return false;
  int found = -1;
  for (int i = 0; i < list->Count() && found < 0; ++i)
    if (StrEqualNoCase(leadingName(list->Strings(i)), FieldName)) found = i;
  // The search runs before this check, so a "Field" type removes the existing line. Without a line
  // there is nothing to delete, and the call still answers true.
  if (Type.empty() || StrEqualNoCase(Type, "Field")) {
    if (found >= 0) list->Delete(found);
    return true;
  }
  // The existing spelling is kept: called with "Price" on a line "price;Combo;...", the new line
  // still starts with "price".
  const AnsiString name = found >= 0 ? leadingName(list->Strings(found)) : FieldName;
  const std::optional<AnsiString> line = WriteControlTypeLine({name, Type, Params});
  if (!line) return false;
  if (found >= 0)
    list->Put(found, *line);
  else
    list->Add(*line);
  return true;
}

bool IsControlNamingType(const AnsiString& Type) {
  return StrEqualNoCase(Type, "CustomEdit") || StrEqualNoCase(Type, "LookupCombo") || StrEqualNoCase(Type, "Combo");
}

bool RemoveUnresolvedControlTypes(TComponent* Component, const TDataSet* DataSet) {
  TStrings* list = GetControlTypeList(Component);
  // With no list, or outside design time, nothing changes and the answer is true.
  if (!list || !Component->ComponentState().Contains(csDesigning)) return true;
  const TComponent* form = GetOwnerForm(Component);
  const TComponent* dataSetOwner = DataSet ? DataSet->Owner() : nullptr;
  auto resolves = [&](const AnsiString& name) {
    const size_t dot = name.find('.');
    if (dot == AnsiString::npos) return form && form->FindComponent(name);
    // "Form2.cbCity" is looked for as "cbCity" among the components of the dataset's owner.
    return dataSetOwner && dataSetOwner->FindComponent(name.substr(dot + 1));
  };
  // Walking backwards means Delete never shifts a line that has not been visited yet.
  for (int i = list->Count() - 1; i >= 0; --i) {
    const std::optional<ControlTypeLine> line = ReadControlTypeLine(list->Strings(i));
    if (line && IsControlNamingType(line->Type) && !resolves(line->Params)) list->Delete(i);
  }
  return true;
}

bool IsRichEditField(TField* Field, bool ReadContent) {
  if (!Field || !Field->IsBlob()) return false;
  if (const TStrings* list = GetControlTypeList(Field->DataSet())) {
    const AnsiString marker = Field->FieldName() + ";RichEdit";
    for (int i = 0; i < list->Count(); ++i)
      if (list->Strings(i).compare(0, marker.size(), marker) == 0) return true;
  }
  // The content is read only from an active dataset. A text shorter than five characters fails the
  // compare.
  if (!ReadContent || !Field->DataSet() || !Field->DataSet()->Active()) return false;
  return Field->AsString().compare(0, 5, "{\\rtf") == 0;
}
