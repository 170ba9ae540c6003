#include "casewindow/matter/CaseSaveMapping.h"

#include "casewindow/matter/CaseSaveFlags.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/db/NumericFields.h"

namespace {

// Stands for a zero budget, threshold or minimum that was never typed as an amount.
constexpr double kUnsetAmount = 0.0001;
const AnsiString kNoDate(6, ' ');

void set(TDataSet& Case, const char* Field, const AnsiString& Value) { Case.FieldByName(Field)->SetAsString(Value); }

AnsiString padded(const char* Pattern, const AnsiString& Value) { return Format(Pattern, {Value}); }

// A bound edit's value stays in the record; a blank edit stores the field's blank.
void blankWhenEmpty(TDataSet& Case, const char* Field, const AnsiString& EditText, const AnsiString& Blank) {
  if (Trim(EditText).empty()) set(Case, Field, Blank);
}

bool unsetAmount(const AnsiString& EditText) {
  const AnsiString text = Trim(EditText);
  return text.empty() || text == "0";
}

// A packed amount reads as null only when its digits are damaged: its edit shows nothing, and the
// amount is left as it was read.
void storeAmount(TDataSet& Case, const char* Field, const AnsiString& EditText) {
  TField* amount = Case.FieldByName(Field);
  if (unsetAmount(EditText) && !amount->IsNull()) amount->SetAsFloat(kUnsetAmount);
}

// A change to receptor or dummy whose fee split was not finished is not stored.
void dropPendingStatusMark(TDataSet& Case, const AnsiString& Status2) {
  const AnsiString status = Trim(Status2);
  const bool receptor = FeeSplitPending && ReceptorMarkPending && status == "R";
  const bool dummy = FeeSplitPending && DummyMarkPending && status == "D";
  if (!receptor && !dummy) return;
  set(Case, "Case Status 2", " ");
  FeeSplitPending = false;
  (receptor ? ReceptorMarkPending : DummyMarkPending) = false;
}

}  // namespace

const std::vector<const char*>& CaseFieldsTheSaveWrites() {
  static const std::vector<const char*> fields = {
      "Client Code",     "First 10 Client Last", "Client Coord Atty",  "Case Suffix",       "RJCaseClient",
      "LeftJustCaseSuffix", "CaseClient",        "Alternate ID",       "Alt Billing Format", "Description Line 1",
      "Resp Atty 1",     "Resp Atty 2",          "Resp Atty 3",        "Department Code",   "Case Type 1",
      "Case Type 2",     "Case Type 3",          "Finance Charge",     "Sales Tax",         "Ret Transfer Code",
      "Statement Msg Code", "Fee BCC",           "Cost BCC",           "Case Status 1",     "Case Status 2",
      "Billing Rate Code", "Date Opened",        "Date Closed",        "Threshhold",        "Date Last Payment",
      "Date Last Update", "Retainer Min $",      "Cost Budget $",      "Fee Budget $"};
  return fields;
}

AnsiString StoredCaseSuffix(const AnsiString& Shown) { return padded("%7s", Trim(Shown.substr(0, 7))); }

void StoreScreenValues(TDataSet& Case, const CaseScreenValues& Screen) {
  const AnsiString client = padded("%-7s", Trim(Screen.ClientCode));
  const AnsiString suffix = Trim(Screen.CaseSuffix.substr(0, 7));
  set(Case, "Client Code", Screen.ClientCode);
  set(Case, "First 10 Client Last", padded("%-10s", AnsiUpperCase(Screen.ClientName.substr(0, 10))));
  set(Case, "Client Coord Atty", padded("%-4s", Screen.ClientCoordAtty));
  set(Case, "Case Suffix", padded("%7s", suffix));
  set(Case, "RJCaseClient", padded("%7s", suffix) + client);
  set(Case, "LeftJustCaseSuffix", padded("%-7s", suffix));
  set(Case, "CaseClient", padded("%-7s", suffix) + client);
  set(Case, "Alternate ID", padded("%-20s", Screen.AlternateID));
  set(Case, "Alt Billing Format", Trim(Screen.AltBillFormat).empty() ? AnsiString("###") : padded("%-3s", Screen.AltBillFormat));
  set(Case, "Description Line 1", padded("%-50s", Screen.Description));
  for (int i = 0; i < 3; ++i) set(Case, ("Resp Atty " + std::to_string(i + 1)).c_str(), padded("%-4s", Screen.RespAtty[i]));
  set(Case, "Department Code", padded("%-2s", Screen.Department));
  for (int i = 0; i < 3; ++i) set(Case, ("Case Type " + std::to_string(i + 1)).c_str(), padded("%-2s", Screen.CaseType[i]));
  set(Case, "Finance Charge", Screen.FinanceCharge);
  set(Case, "Sales Tax", Screen.SalesTax);
  set(Case, "Ret Transfer Code", Screen.RetTransferCode);
  set(Case, "Statement Msg Code", padded("%-2s", Screen.StatementMessage));
  blankWhenEmpty(Case, "Fee BCC", Screen.FeeBCC, " ");
  blankWhenEmpty(Case, "Cost BCC", Screen.CostBCC, " ");
  blankWhenEmpty(Case, "Case Status 1", Screen.CaseStatus1, " ");
  blankWhenEmpty(Case, "Case Status 2", Screen.CaseStatus2, " ");
  dropPendingStatusMark(Case, Screen.CaseStatus2);
  blankWhenEmpty(Case, "Billing Rate Code", Screen.BillingRate, "  ");
}

void StoreDatesAndThreshhold(TDataSet& Case, const AnsiString& Opened, const AnsiString& Closed,
                             const CaseScreenValues& Screen) {
  set(Case, "Date Opened", Opened.empty() ? kNoDate : Opened);
  set(Case, "Date Closed", Closed.empty() ? kNoDate : Closed);
  storeAmount(Case, "Threshhold", Screen.Threshhold);
  for (const char* field : {"Date Last Payment", "Date Last Update"})
    if (Trim(Case.FieldByName(field)->AsString()).empty()) set(Case, field, kNoDate);
}

void StoreBudgets(TDataSet& Case, const CaseScreenValues& Screen, bool NewRecord) {
  if (NewRecord)
    for (int i = 0; i < Case.FieldCount(); ++i) {
      TField* field = Case.Fields()[i];
      if (field->FieldName().rfind("CTD", 0) == 0 && dynamic_cast<TFloatField*>(field)) field->SetAsFloat(0);
    }
  storeAmount(Case, "Retainer Min $", Screen.RetainerMin);
  storeAmount(Case, "Cost Budget $", Screen.CostBudget);
  storeAmount(Case, "Fee Budget $", Screen.FeeBudget);
}
