/*
 * Attaches a step to a table's BeforeOpen that makes the named layout fields from the opened
 * file's field definitions. It also makes calculated text fields straight away. Fields are owned
 * by the table's owner, so they outlast closing the table.
 */
#include "core/LayoutFields.h"
#include "framework/db/Field.h"

#include "framework/base/FormatText.h"
#include "framework/db/DataSet.h"
#include "framework/db/DatabaseError.h"
#include "framework/db/FieldFactory.h"
#include "framework/db/StringField.h"

namespace {

// The fields go with the table's owner; a table nobody owns keeps them itself, so they end with it
// rather than with nobody.
TComponent* FieldOwner(TDataSet* table) { return table->Owner() ? table->Owner() : table; }

}  // namespace

void DeclareLayoutFields(TDataSet* table, const std::vector<AnsiString>& names, std::function<void()> whenMade) {
  TDataSetNotifyEvent previous = table->BeforeOpen;
  table->BeforeOpen = [table, names, previous, whenMade](TDataSet* dataSet) {
    // Calls any handler already set, so earlier BeforeOpen work still runs first.
    if (previous) previous(dataSet);
    // Once the first named field exists the fields have been made, so later opens skip this step.
    // An empty list of names makes nothing.
    if (names.empty() || table->FindField(names.front())) return;
    table->InitFieldDefs();
    for (const AnsiString& name : names)
      if (table->FieldDefs().IndexOf(name) < 0) DatabaseError(Format(dbtext::kFieldNotFound, {name}), table);
    for (const AnsiString& name : names) {
      TField* field = CreateFieldOfType(table->FieldDefs().Find(name), FieldOwner(table));
      field->SetDataSet(table);
    }
    if (whenMade) whenMade();
  };
}

TStringField* AddCalculatedText(TDataSet* table, const AnsiString& name, int size) {
  auto* field = new TStringField(FieldOwner(table));
  field->SetFieldName(name);
  field->SetSize(size);
  field->SetFieldKind(fkCalculated);
  field->SetDataSet(table);
  return field;
}
