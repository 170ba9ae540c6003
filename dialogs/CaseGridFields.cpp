/*
 * Builds the case grid's field lists and fills its calculated cells for each record. kFieldOrder
 * fixes the positions that other code uses to name fields, with nine calculated slots left blank.
 * CaseGridCalc finds its 36 fields once per field list through FieldsFoundOnce and reads the
 * current record's stored string fields in one call. It then writes nine three-line texts into the
 * calculated fields. Each line is a trimmed stored value or a text decoded from a coded field, and
 * lines are joined by carriage returns.
 */
#include "dialogs/CaseGridFields.h"

#include <iterator>

#include "core/FileDates.h"
#include "dialogs/CaseCodeTexts.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/db/StringField.h"

// These are the same nine names, in the same order, as the last nine entries of kCalcFieldNames
// (cAltIDDecsLine1 to cDates), each paired with its size.
const CaseGridCalculated CaseGridCalculatedFields[9] = {
    {"AltIDDecsLine1", 84}, {"Types", 8},  {"BCCRate", 6}, {"StatCodesMsg", 6}, {"FinChgAltFmt", 6},
    {"SalesTaxText", 30},   {"DeptCCA", 14}, {"Budget", 38}, {"Dates", 26},
};

namespace {

// The grid's fields in order; calculated fields are empty.
const char* const kFieldOrder[] = {
    "Client Code", "Case Suffix", "", "", "", "", "", "", "", "", "",
    "Finance Charge", "Ret Transfer Code", "Client Coord Atty", "Alt Billing Format", "Billing Rate Code",
    "Case Type 1", "Case Type 2", "Case Type 3", "Threshhold", "Alternate ID", "Description Line 1",
    "Resp Atty 1", "Resp Atty 2", "Resp Atty 3", "Department Code", "Sales Tax", "Statement Msg Code",
    "Fee BCC", "Cost BCC", "Case Status 1", "Case Status 2", "LeftJustCaseSuffix", "First 10 Client Last",
    "Fee Budget $", "Cost Budget $", "Retainer Min $", "Date Opened", "Date Last Update", "Date Last Payment",
    "Date Closed", "CaseClient", "RJCaseClient",
};

// Puts a carriage return between parts, none after the last, and keeps empty parts: {"A", "", "B"}
// gives "A\r\rB", so a cell keeps its three lines when a middle value is blank.
AnsiString lines(std::initializer_list<AnsiString> parts) {
  AnsiString text;
  bool first = true;
  for (const AnsiString& part : parts) {
    if (!first) text += '\r';
    text += part;
    first = false;
  }
  return text;
}

// A blank stored date gives an empty line without reaching FileDateToDisplay; any other date is
// converted for display.
AnsiString displayDate(const AnsiString& fileDate) {
  if (Trim(fileDate).empty()) return "";
  AnsiString shown;
  FileDateToDisplay(fileDate, true, shown);
  return shown;
}

}  // namespace

// Positions 2 to 10 are the calculated slots and give empty, as do negative positions and 43 or
// more; position 11 gives "Finance Charge" and 26 gives "Sales Tax".
AnsiString CaseGridFieldName(int position) {
  if (position < 0 || position >= static_cast<int>(std::size(kFieldOrder))) return "";
  return kFieldOrder[position];
}

// Drops the nine empty slots, leaving the 34 stored names in grid order.
std::vector<AnsiString> CaseGridStoredFields() {
  std::vector<AnsiString> names;
  for (const char* name : kFieldOrder)
    if (*name) names.push_back(name);
  return names;
}

namespace {

// The fields the calculation reads and sets, in the order of kCalcFieldNames.
enum CalcField {
  // Every stored field that is read comes before cAltIDDecsLine1, and every calculated one comes
  // from it on. readStoredTexts sizes its slots by cAltIDDecsLine1, so a stored field added after
  // that point would index textSlots_ past its end.
  cRespAtty1, cRespAtty2, cRespAtty3, cDescription1, cAlternateID, cCaseType1, cCaseType2, cCaseType3, cFeeBCC,
  cCostBCC, cBillingRate, cStatus1, cStatus2, cStatementMsg, cFinanceCharge, cAltBillingFormat, cSalesTax,
  cRetTransfer, cDepartment, cCoordAtty, cThreshhold, cFeeBudget, cCostBudget, cRetainerMin, cDateOpened,
  cDateClosed, cDateLastUpdate, cAltIDDecsLine1, cTypes, cBCCRate, cStatCodesMsg, cFinChgAltFmt, cSalesTaxText,
  cDeptCCA, cBudget, cDates, cCalcFieldCount
};
constexpr const char* kCalcFieldNames[] = {
    "Resp Atty 1", "Resp Atty 2", "Resp Atty 3", "Description Line 1", "Alternate ID", "Case Type 1", "Case Type 2",
    "Case Type 3", "Fee BCC", "Cost BCC", "Billing Rate Code", "Case Status 1", "Case Status 2", "Statement Msg Code",
    "Finance Charge", "Alt Billing Format", "Sales Tax", "Ret Transfer Code", "Department Code", "Client Coord Atty",
    "Threshhold", "Fee Budget $", "Cost Budget $", "Retainer Min $", "Date Opened", "Date Closed",
    "Date Last Update", "AltIDDecsLine1", "Types", "BCCRate", "StatCodesMsg", "FinChgAltFmt", "SalesTaxText",
    "DeptCCA", "Budget", "Dates",
};
// Keeps the enum and the name list the same length; it does not check that their orders agree.
static_assert(std::size(kCalcFieldNames) == cCalcFieldCount);

}  // namespace

CaseGridCalc::CaseGridCalc()
    : fields_(std::vector<const char*>(std::begin(kCalcFieldNames), std::end(kCalcFieldNames))) {}

// The slot table is rebuilt only when the field list's stamp differs from the one it was built
// for; otherwise the cached string fields are just read again for the current record.
void CaseGridCalc::readStoredTexts(TDataSet* cases, const std::vector<TField*>& fields) {
  if (textsStamp_ != cases->Fields().Stamp()) {
    textFields_.clear();
    textSlots_.assign(cAltIDDecsLine1, -1);
    for (size_t f = 0; f < textSlots_.size(); ++f)
      if (auto* text = dynamic_cast<TStringField*>(fields[f])) {
        textSlots_[f] = static_cast<int>(textFields_.size());
        textFields_.push_back(text);
      }
    textsStamp_ = cases->Fields().Stamp();
  }
  cases->ReadFieldTexts(textFields_, texts_);
}

void CaseGridCalc::operator()(TDataSet* cases) {
  const std::vector<TField*>& fields = fields_.In(cases);
  readStoredTexts(cases, fields);
  // Both paths trim, so padding in stored values never reaches a cell.
  const auto text = [this, &fields](CalcField f) {
    const int slot = textSlots_[f];
    return slot >= 0 ? Trim(texts_[static_cast<size_t>(slot)]) : Trim(fields[f]->AsString());
  };
  const auto set = [&fields](CalcField f, const AnsiString& value) { fields[f]->SetAsString(value); };
  // The three attorneys are joined by two spaces each and padded on the right to at least 29
  // characters: "AB", "CD" and "EF" give "AB  CD  EF" followed by 19 spaces.
  const AnsiString attorneys = text(cRespAtty1) + "  " + text(cRespAtty2) + "  " + text(cRespAtty3);
  set(cAltIDDecsLine1, lines({text(cDescription1), text(cAlternateID), Format("%-29s", {attorneys})}));
  set(cTypes, lines({text(cCaseType1), text(cCaseType2), text(cCaseType3)}));
  set(cBCCRate, lines({text(cFeeBCC), text(cCostBCC), text(cBillingRate)}));
  set(cStatCodesMsg, lines({text(cStatus1), text(cStatus2), text(cStatementMsg)}));
  // Finance Charge is read once because two cells decode it: its on or off state as Y or N, and
  // the electronic billing text.
  const AnsiString finance = text(cFinanceCharge);
  set(cFinChgAltFmt, lines({FinanceChargeOn(finance) ? "Y" : "N", "", text(cAltBillingFormat)}));
  set(cSalesTaxText,
      lines({SalesTaxText(text(cSalesTax)), ElectronicBillingText(finance), RetainerTransferText(text(cRetTransfer))}));
  set(cDeptCCA, lines({text(cDepartment), text(cCoordAtty), text(cThreshhold)}));
  set(cBudget, lines({text(cFeeBudget), text(cCostBudget), text(cRetainerMin)}));
  set(cDates, lines({displayDate(text(cDateOpened)), displayDate(text(cDateClosed)), displayDate(text(cDateLastUpdate))}));
}
