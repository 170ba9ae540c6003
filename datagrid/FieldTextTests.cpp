/*
 * Tests whether a text fits a field's data type, and sorts fields and field types for the grid's
 * editors and searches. The type checks use the date and time readers of DateTextHelpers, so dates
 * and times follow the locale's formats. Every test that takes a pointer answers false for null.
 */
#include "datagrid/FieldTextTests.h"

#include "datagrid/DateTextHelpers.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"

bool DataSetHasField(const TDataSet* DataSet, const AnsiString& FieldName) {
  return DataSet && DataSet->FindField(FieldName) != nullptr;
}

bool IsCalculatedOrLookupField(const TField* Field) { return Field && (Field->Calculated() || Field->Lookup()); }

bool IsNonBdeField(const TField* Field) {
  if (!Field) return false;
  // Calculated and lookup fields count as non-BDE whatever their dataset; a field with no dataset
  // does too.
  if (IsCalculatedOrLookupField(Field)) return true;
  // The record manager's datasets all descend from this one.
  return !Field->DataSet() || !ClassInheritsFromName(Field->DataSet()->ClassInfo(), "TttBDEDataset");
}

bool IsValidTextForType(TFieldType FieldType, const AnsiString& Text) {
  if (Text.empty()) return true;
  switch (FieldType) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
      return IsIntegerText(Text);
    case ftFloat: case ftCurrency: case ftBCD:
      return IsFloatText(Text);
    case ftDate:
      return IsDateText(Text);
    case ftTime:
      return IsTimeText(Text);
    case ftDateTime:
      // A date-time field also accepts a date with no time.
      return IsDateTimeText(Text) || IsDateText(Text);
    default:
      return true;
  }
}

bool IsValidFieldText(const TField* Field, const AnsiString& Text) {
  return Field && IsValidTextForType(Field->DataType(), Text);
}

bool IsValidFieldValueText(const TField* Field, const AnsiString& Text) {
  if (!Field) return false;
  if (Text.empty()) {
    const TFieldType type = Field->DataType();
    // Here an empty text is refused for numeric, date and time types. ftBCD is not in
    // IsNumericFieldType, so an empty text passes for it.
    return !IsNumericFieldType(type) && type != ftDate && type != ftTime && type != ftDateTime;
  }
  return IsValidTextForType(Field->DataType(), Text);
}

bool IsNumericFieldType(TFieldType FieldType) {
  switch (FieldType) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftAutoInc:
      return true;
    default:
      return false;
  }
}

bool IsSearchableFieldType(TFieldType FieldType) {
  // Every type but these four can be searched.
  return FieldType != ftBytes && FieldType != ftVarBytes && FieldType != ftBlob && FieldType != ftGraphic;
}
