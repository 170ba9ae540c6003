/*
 * Creates a data-bound lookup combo on a form, names and tags it, points it at its lookup table
 * and field, and gives it the listed columns, in order, as its selected lines.
 */
#include "dialogs/LookupComboPlacing.h"

#include "editors/DBLookupCombo.h"
#include "framework/base/StringList.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/PlaceControl.h"

// The form is both owner and parent of the new combo, which is returned for further setup.
TdcDBLookupCombo* PlaceLookupCombo(TForm* form, const char* name, int tag, int left, int top, int width, int height,
                                   TDataSet* table, const char* lookupField,
                                   std::initializer_list<const char*> columns) {
  auto* combo = PlaceControl<TdcDBLookupCombo>(form, form, left, top, width, height);
  combo->SetName(name);
  combo->SetTag(tag);
  combo->SetLookupTable(table);
  combo->SetLookupField(lookupField);
  StringList lines;
  for (const char* column : columns) lines.Add(column);
  combo->SetSelected(&lines);
  return combo;
}
