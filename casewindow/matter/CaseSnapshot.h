#pragma once
// The matter as it was loaded or last saved: the audited fields of the case record, each padded
// as the audit trail compares them (always trimmed on both sides), and every value the save
// writes. Taken each time a matter is shown and after every save.
#include <vector>

#include "casewindow/matter/CaseFieldValues.h"
#include "framework/base/AnsiString.h"

class TDataSet;

// A value for each row of CaseFields.h that has a compared form, in that form.
struct CaseSnapshot : CaseFieldValues {
  AnsiString RetainerReserve;   // "Y" or "N", the budget panel's box
  AnsiString EBFFinanceCharge;  // "Finance Charge" again: the electronic-billing comparison value
  // Every field the save writes (CaseFieldsTheSaveWrites, in its order) as the record holds it,
  // trimmed: the values the save compares, under its lock, with what is stored and what is typed.
  std::vector<AnsiString> SavedFields;
};

// The field of the record Case stands on in the snapshot's form ("%-Ns", kDisplayDate: CaseFields.h).
AnsiString SnapshotForm(const TDataSet& Case, const char* FieldName, const char* Form);

// The snapshot of the case record Case stands on, with the reserve box as given.
CaseSnapshot SnapshotOfCase(const TDataSet& Case, bool RetainerReserve);

// The main window's snapshot of the matter shown.
extern CaseSnapshot CurrentCaseSnapshot;
// Retakes it from the data module's case table and the budget panel's reserve box (unchecked
// when the panel is not there).
void TakeCaseSnapshot();
