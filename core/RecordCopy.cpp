#include "core/RecordCopy.h"

#include "framework/db/DataSet.h"
#include "framework/db/Field.h"

void CopyFieldValue(const TField* from, TField* to) {
  if (from->IsNull()) {
    to->Clear();
    return;
  }
  const bool text = from->DataType() == ftString || from->DataType() == ftFixedChar;
  // A text of blanks reads as an empty text, which set as it is would clear the field to zero
  // bytes: one blank is written instead, and the record manager fills the field out with blanks.
  if (text && from->AsString().empty()) to->SetAsString(" ");
  else to->SetAsVariant(from->AsVariant());
}

void CopyRecordFields(TDataSet* from, TDataSet* to) {
  for (TField* field : to->Fields())
    if (field->DataType() != ftAutoInc && !field->Calculated()) CopyFieldValue(from->FieldByName(field->FieldName()), field);
}

void AppendRecordCopy(TDataSet* from, TDataSet* to) {
  to->Append();
  CopyRecordFields(from, to);
  to->Post();
}
