/*
 * Builds a CaseSnapshot from a case record. Each compared row is formatted in its CaseFields form,
 * the reserve box becomes "Y" or "N", the finance charge is copied, and every field the save
 * writes is trimmed and stored in order. TakeCaseSnapshot writes that snapshot of the data
 * module's case table into the global CurrentCaseSnapshot.
 */
#include "casewindow/matter/CaseSnapshot.h"

#include "casewindow/matter/CaseFields.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/matter/CaseSaveMapping.h"
#include "core/DM.h"
#include "core/FileDates.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"

CaseSnapshot CurrentCaseSnapshot;

namespace {

AnsiString displayDate(const TDataSet& Case, const char* FieldName) {
  const AnsiString stored = Case.FieldByName(FieldName)->AsString();
  // As the picker shows it: a damaged date as none, not as the fallback day.
  if (!FileDateReadable(stored)) return " ";
  AnsiString shown;
  FileDateToDisplay(stored, true, shown);
  // Left-justified and padded to at least 8 characters.
  return Format("%-8s", {shown});
}

}  // namespace

AnsiString SnapshotForm(const TDataSet& Case, const char* FieldName, const char* Form) {
  return IsDisplayDateForm(Form) ? displayDate(Case, FieldName) : Format(Form, {Case.FieldByName(FieldName)->AsString()});
}

CaseSnapshot SnapshotOfCase(const TDataSet& Case, bool RetainerReserve) {
  CaseSnapshot s;
  for (const CaseFieldFacts& row : CaseFields())
    if (row.compared) s[row] = SnapshotForm(Case, row.name, row.compared);
  s.RetainerReserve = RetainerReserve ? "Y" : "N";
  // Taken after the loop, so it holds the already formatted "Finance Charge" value.
  s.EBFFinanceCharge = s["Finance Charge"];
  // The order must match CaseFieldsTheSaveWrites: CaseSaveEdits reads SavedFields by position.
  for (const char* field : CaseFieldsTheSaveWrites()) s.SavedFields.push_back(Trim(Case.FieldByName(field)->AsString()));
  return s;
}

void TakeCaseSnapshot() {
  // Without the budget panel, the reserve is taken as unchecked.
  const bool reserve = CaseMiscF && CaseMiscF->CheckBoxRetainerReserve->Checked();
  CurrentCaseSnapshot = SnapshotOfCase(*DM->Case1_, reserve);
}
