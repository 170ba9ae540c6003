#include "casewindow/matter/CaseSnapshot.h"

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

AnsiString padded(const TDataSet& Case, const char* FieldName, const char* Pattern) {
  return Format(Pattern, {Case.FieldByName(FieldName)->AsString()});
}

AnsiString displayDate(const TDataSet& Case, const char* FieldName) {
  const AnsiString stored = Case.FieldByName(FieldName)->AsString();
  // As the picker shows it: a damaged date as none, not as the fallback day.
  if (!FileDateReadable(stored)) return " ";
  AnsiString shown;
  FileDateToDisplay(stored, true, shown);
  return Format("%-8s", {shown});
}

}  // namespace

CaseSnapshot SnapshotOfCase(const TDataSet& Case, bool RetainerReserve) {
  CaseSnapshot s;
  s.AlternateID = padded(Case, "Alternate ID", "%-20s");
  s.DescriptionLine1 = padded(Case, "Description Line 1", "%-50s");
  s.AltBillingFormat = padded(Case, "Alt Billing Format", "%-3s");
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    s.RespAtty[i] = padded(Case, ("Resp Atty " + n).c_str(), "%-4s");
    s.CaseType[i] = padded(Case, ("Case Type " + n).c_str(), "%-1s");
  }
  s.DepartmentCode = padded(Case, "Department Code", "%-2s");
  s.CaseStatus1 = padded(Case, "Case Status 1", "%-1s");
  s.CaseStatus2 = padded(Case, "Case Status 2", "%-1s");
  s.StatementMsgCode = padded(Case, "Statement Msg Code", "%-2s");
  s.Threshhold = padded(Case, "Threshhold", "%-5s");
  s.FeeBCC = padded(Case, "Fee BCC", "%-1s");
  s.CostBCC = padded(Case, "Cost BCC", "%-1s");
  s.BillingRateCode = padded(Case, "Billing Rate Code", "%-2s");
  s.FinanceCharge = padded(Case, "Finance Charge", "%-1s");
  s.SalesTax = padded(Case, "Sales Tax", "%-1s");
  s.RetTransferCode = padded(Case, "Ret Transfer Code", "%-1s");
  s.DateOpened = displayDate(Case, "Date Opened");
  s.DateClosed = displayDate(Case, "Date Closed");
  s.FeeBudget = padded(Case, "Fee Budget $", "%-12s");
  s.CostBudget = padded(Case, "Cost Budget $", "%-14s");
  s.RetainerMin = padded(Case, "Retainer Min $", "%-12s");
  s.RetainerReserve = RetainerReserve ? "Y" : "N";
  s.EBFFinanceCharge = s.FinanceCharge;
  for (const char* field : CaseFieldsTheSaveWrites()) s.SavedFields.push_back(Trim(Case.FieldByName(field)->AsString()));
  return s;
}

void TakeCaseSnapshot() {
  const bool reserve = CaseMiscF && CaseMiscF->CheckBoxRetainerReserve->Checked();
  CurrentCaseSnapshot = SnapshotOfCase(*DM->Case1_, reserve);
}
