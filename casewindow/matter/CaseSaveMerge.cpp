/*
 * Builds the three-way edit list for the case save and applies what the merge decides.
 * CaseSaveEdits puts one edit per field of CaseFieldsTheSaveWrites at that field's position and
 * adds the reserve flag after the last one. A merge index is therefore either a position in
 * SavedFields or, at reserveIndex, the reserve flag. The other three functions decode indexes that
 * way.
 */
#include "casewindow/matter/CaseSaveMerge.h"

#include <algorithm>

#include "casewindow/matter/CaseSaveMapping.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"

namespace {

const char* const kReserveName = "Retainer Reserve";

// The reserve flag's edit comes after every written field, so its index equals the field count:
// with 20 fields, indexes 0 to 19 are fields and 20 is the flag.
size_t reserveIndex() { return CaseFieldsTheSaveWrites().size(); }

bool written(const ScreenEditMerge& Merge, size_t Index) {
  return std::find(Merge.ToWrite.begin(), Merge.ToWrite.end(), Index) != Merge.ToWrite.end();
}

}  // namespace

std::vector<ScreenFieldEdit> CaseSaveEdits(const CaseSnapshot& Read, const CaseSnapshot& Stored,
                                           const CaseSnapshot& Typed) {
  const std::vector<const char*>& fields = CaseFieldsTheSaveWrites();
  std::vector<ScreenFieldEdit> edits;
  for (size_t i = 0; i < fields.size(); ++i)
    edits.push_back({fields[i], Read.SavedFields.at(i), Stored.SavedFields.at(i), Typed.SavedFields.at(i)});
  edits.push_back({kReserveName, Read.RetainerReserve, Stored.RetainerReserve, Typed.RetainerReserve});
  return edits;
}

bool WritesRetainerReserve(const ScreenEditMerge& Merge) { return written(Merge, reserveIndex()); }

void KeepStoredValues(TDataSet& Case, const TDataSet& Stored, const ScreenEditMerge& Merge) {
  std::vector<AnsiString> typed;
  for (size_t i : Merge.ToWrite)
    if (i < reserveIndex()) typed.push_back(CaseFieldsTheSaveWrites()[i]);
  for (int i = 0; i < Case.FieldCount(); ++i) {
    TField* field = Case.Fields()[i];
    // A field the merge writes keeps the screen's value.
    if (std::find(typed.begin(), typed.end(), field->FieldName()) != typed.end()) continue;
    const TField* stored = Stored.FieldByName(field->FieldName());
    // Compares as text but copies the stored raw value, so only fields that differ are touched.
    if (field->AsString() != stored->AsString()) field->SetValue(stored->Value());
  }
}

void TakeConflictsAsRead(CaseSnapshot& Read, const CaseSnapshot& Stored, const ScreenEditMerge& Merge) {
  for (const ScreenEditConflict& conflict : Merge.Conflicts) {
    // Same decoding as CaseSaveEdits: the reserve index stands for the flag, any lower index for
    // SavedFields at that position.
    if (conflict.Index == reserveIndex())
      Read.RetainerReserve = Stored.RetainerReserve;
    else
      Read.SavedFields.at(conflict.Index) = Stored.SavedFields.at(conflict.Index);
  }
}
