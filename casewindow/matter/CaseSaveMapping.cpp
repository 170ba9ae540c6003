/*
 * Puts the screen's values into the case record in the forms the save stores. Padded rows are
 * written by one loop over the field table. Keys, packed codes and bound edits each take a step of
 * their own. Every function sets fields by name and posts nothing. The pending-mark flags of
 * CaseSaveFlags.h are read here and cleared when their mark is dropped.
 */
#include "casewindow/matter/CaseSaveMapping.h"

#include <string>

#include "casewindow/matter/CaseFields.h"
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
// Six blanks, the width of a record date, stand for no date.
const AnsiString kNoDate(6, ' ');

void set(TDataSet& Case, const char* Field, const AnsiString& Value) { Case.FieldByName(Field)->SetAsString(Value); }

AnsiString padded(const char* Pattern, const AnsiString& Value) { return Format(Pattern, {Value}); }

// A bound edit's value stays in the record; a blank edit stores the field's blank.
void blankWhenEmpty(TDataSet& Case, const char* Field, const AnsiString& EditText, const AnsiString& Blank) {
  // An edit with text leaves the field alone: being bound to the record, it has already put its
  // text there.
  if (Trim(EditText).empty()) set(Case, Field, Blank);
}

bool unsetAmount(const AnsiString& EditText) {
  const AnsiString text = Trim(EditText);
  // "0" counts as unset but "0.00" does not. For example, " 0 " trims to "0" and is unset, while
  // "0.00" keeps the value as read.
  return text.empty() || text == "0";
}

// A packed amount reads as null only when its digits are damaged: its edit shows nothing, and the
// amount is left as it was read.
void storeAmount(TDataSet& Case, const char* Field, const AnsiString& EditText) {
  TField* amount = Case.FieldByName(Field);
  // A null amount is skipped, and an edit with an amount leaves what the bound edit wrote. Only a
  // blank or "0" over a readable amount becomes 0.0001.
  if (unsetAmount(EditText) && !amount->IsNull()) amount->SetAsFloat(kUnsetAmount);
}

// A change to receptor or dummy whose fee split was not finished is not stored.
void dropPendingStatusMark(TDataSet& Case, const AnsiString& Status2) {
  const AnsiString status = Trim(Status2);
  const bool receptor = FeeSplitPending && ReceptorMarkPending && status == "R";
  const bool dummy = FeeSplitPending && DummyMarkPending && status == "D";
  // Only the status the mark was made for is dropped: with ReceptorMarkPending set but the status
  // now "D", nothing changes and the flags stay.
  if (!receptor && !dummy) return;
  set(Case, "Case Status 2", " ");
  FeeSplitPending = false;
  (receptor ? ReceptorMarkPending : DummyMarkPending) = false;
}

}  // namespace

const std::vector<const char*>& CaseFieldsTheSaveWrites() {
  // Built once, on the first call, in CaseFields() order.
  static const std::vector<const char*> fields = [] {
    std::vector<const char*> written;
    for (const CaseFieldFacts& row : CaseFields())
      if (row.saved) written.push_back(row.name);
    return written;
  }();
  return fields;
}

std::size_t SavedFieldIndex(const AnsiString& Field) {
  const std::vector<const char*>& fields = CaseFieldsTheSaveWrites();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (Field == fields[i]) return i;
  // A field the save does not write gives the list's size, one past the last index.
  return fields.size();
}

// For example, "  AB   extra" keeps "  AB   ", trims to "AB" and is stored as "     AB".
AnsiString StoredCaseSuffix(const AnsiString& Shown) { return padded("%7s", Trim(Shown.substr(0, 7))); }

void StoreScreenValues(TDataSet& Case, const CaseScreenValues& Screen) {
  for (const CaseFieldFacts& row : CaseFields())
    if (row.stored == StoredAs::Padded)
      set(Case, row.name, padded(("%-" + std::to_string(row.width) + "s").c_str(), Screen[row]));
  // Client "AB" with suffix "12" gives an RJCaseClient of "     12AB     " and a CaseClient of "12
  // AB     ", 14 characters each. Client Code itself is stored as shown, untrimmed.
  const AnsiString client = padded("%-7s", Trim(Screen["Client Code"]));
  const AnsiString suffix = Trim(Screen["Case Suffix"].substr(0, 7));
  set(Case, "Client Code", Screen["Client Code"]);
  set(Case, "First 10 Client Last", padded("%-10s", AnsiUpperCase(Screen["First 10 Client Last"].substr(0, 10))));
  set(Case, "Case Suffix", padded("%7s", suffix));
  set(Case, "RJCaseClient", padded("%7s", suffix) + client);
  set(Case, "LeftJustCaseSuffix", padded("%-7s", suffix));
  set(Case, "CaseClient", padded("%-7s", suffix) + client);
  set(Case, "Alt Billing Format", Trim(Screen["Alt Billing Format"]).empty() ? AnsiString("###") : padded("%-3s", Screen["Alt Billing Format"]));
  set(Case, "Finance Charge", Screen["Finance Charge"]);
  set(Case, "Sales Tax", Screen["Sales Tax"]);
  set(Case, "Ret Transfer Code", Screen["Ret Transfer Code"]);
  blankWhenEmpty(Case, "Fee BCC", Screen["Fee BCC"], " ");
  blankWhenEmpty(Case, "Cost BCC", Screen["Cost BCC"], " ");
  blankWhenEmpty(Case, "Case Status 1", Screen["Case Status 1"], " ");
  blankWhenEmpty(Case, "Case Status 2", Screen["Case Status 2"], " ");
  // This reads the screen's status, so a pending "R" or "D" that the bound edit put into the
  // record is blanked.
  dropPendingStatusMark(Case, Screen["Case Status 2"]);
  blankWhenEmpty(Case, "Billing Rate Code", Screen["Billing Rate Code"], "  ");
}

void StoreDatesAndThreshhold(TDataSet& Case, const AnsiString& Opened, const AnsiString& Closed,
                             const CaseScreenValues& Screen) {
  set(Case, "Date Opened", Opened.empty() ? kNoDate : Opened);
  set(Case, "Date Closed", Closed.empty() ? kNoDate : Closed);
  storeAmount(Case, "Threshhold", Screen["Threshhold"]);
  // Activity dates are not shown, so only a blank stored value is rewritten as six blanks.
  for (const char* field : {"Date Last Payment", "Date Last Update"})
    if (Trim(Case.FieldByName(field)->AsString()).empty()) set(Case, field, kNoDate);
}

void StoreBudgets(TDataSet& Case, const CaseScreenValues& Screen, bool NewRecord) {
  // For a new record, each float field whose name starts with "CTD" begins at 0. Fields of other
  // types with that prefix are left alone.
  if (NewRecord)
    for (int i = 0; i < Case.FieldCount(); ++i) {
      TField* field = Case.Fields()[i];
      if (field->FieldName().rfind("CTD", 0) == 0 && dynamic_cast<TFloatField*>(field)) field->SetAsFloat(0);
    }
  storeAmount(Case, "Retainer Min $", Screen["Retainer Min $"]);
  storeAmount(Case, "Cost Budget $", Screen["Cost Budget $"]);
  storeAmount(Case, "Fee Budget $", Screen["Fee Budget $"]);
}
