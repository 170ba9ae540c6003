#include "casewindow/matter/CaseAuditText.h"

#include <algorithm>
#include <cmath>

#include "casewindow/CaseCodes.h"
#include "casewindow/matter/CaseFields.h"
#include "dialogs/CodeLookF.h"
#include "framework/base/FloatText.h"
#include "framework/base/Locale.h"
#include "framework/base/StringUtils.h"

namespace {

const char kQuote = '"';

AnsiString quoted(const AnsiString& Text) { return kQuote + Trim(Text) + kQuote; }

// A budget, minimum or threshold as a number: blanks and thousands separators dropped, an empty
// text zero. The save stores zero as 0.0001, which the edits may show rounded to their decimals,
// so that value counts as zero.
bool readAmount(const AnsiString& Text, double& Value) {
  AnsiString digits;
  for (char c : Trim(Text))
    if (c != Locale().ThousandSeparator) digits += c;
  if (digits.empty()) {
    Value = 0;
    return true;
  }
  if (!TryStrToFloat(digits, Value)) return false;
  if (std::fabs(Value - 0.0001) < 1e-9) Value = 0;
  return true;
}

bool sameText(const AnsiString& Old, const AnsiString& New) { return Trim(Old) == Trim(New); }

// Amounts are the same when their texts are, or when both read as the same number (an edit that
// shows "12000.00" for the stored "12000").
bool sameAmount(const AnsiString& Old, const AnsiString& New) {
  if (sameText(Old, New)) return true;
  double before = 0, after = 0;
  return readAmount(Old, before) && readAmount(New, after) && std::fabs(before - after) < 0.005;
}

// Older records keep the finance charge alone as "Y" or "N"; as a digit of the packed code they
// are the finance-charge bit with no electronic-billing bit, and a blank is no bit at all.
AnsiString packedFinanceCharge(const AnsiString& Code) {
  const AnsiString code = Trim(Code);
  if (code == "Y") return "8";
  if (code.empty() || code == "N") return "0";
  return code;
}

bool financeChargeOn(const AnsiString& Code) { return FinanceChargeCodeBits(packedFinanceCharge(Code)) >= fcFinanceCharge; }

// One audited row: its label, the value the snapshot kept, the value now as printed, and how the
// two are compared (for the pickers the code kept against the code now, while the line prints the
// name now).
struct AuditRow {
  const char* label;
  AnsiString before;
  AnsiString now;
  bool changed;
};

AuditRow textRow(const char* Label, const AnsiString& Before, const AnsiString& Now) {
  return {Label, Before, Now, !sameText(Before, Now)};
}

AuditRow amountRow(const char* Label, const AnsiString& Before, const AnsiString& Now) {
  return {Label, Before, Now, !sameAmount(Before, Now)};
}

AuditRow codeRow(const char* Label, const AnsiString& Before, const AnsiString& CodeNow, const AnsiString& Shown) {
  return {Label, Before, Shown, !sameText(Before, CodeNow)};
}

// A code picker's row prints the name its table gives the code; a code no row names (one of a
// table the save does not check) prints as stored, never as the picker's "NOT FOUND".
AuditRow codePickerRow(const char* Label, const AnsiString& Before, const AnsiString& CodeNow,
                       const AnsiString& DescShown) {
  const bool named = !Trim(DescShown).empty() && Trim(DescShown) != CodeNotFoundText;
  return codeRow(Label, Before, CodeNow, named ? DescShown : Trim(CodeNow));
}

const CaseFieldFacts& financeCharge() { return *CaseFieldNamed("Finance Charge"); }

// The noted fields' rows in the order the trail prints them.
std::vector<const CaseFieldFacts*> notedFields() {
  std::vector<const CaseFieldFacts*> noted;
  for (const CaseFieldFacts& row : CaseFields())
    if (row.audited != AuditedAs::NotNoted && row.audited != AuditedAs::FinanceCharge) noted.push_back(&row);
  std::sort(noted.begin(), noted.end(), [](auto* a, auto* b) { return a->auditTurn < b->auditTurn; });
  return noted;
}

AuditRow auditRow(const CaseFieldFacts& Field, const AnsiString& Before, const CaseAuditValues& Now) {
  const AnsiString now = Now[Field];
  switch (Field.audited) {
    case AuditedAs::Amount: return amountRow(Field.auditLabel, Before, now);
    case AuditedAs::Attorney: return codeRow(Field.auditLabel, Before, now, now + "  " + Now.Picked[Field]);
    case AuditedAs::CodePicker: return codePickerRow(Field.auditLabel, Before, now, Now.Picked[Field]);
    case AuditedAs::TransferCodes:
      return textRow(Field.auditLabel, RetainerTransferCodeText(Trim(Before)), RetainerTransferCodeText(Trim(now)));
    default: return textRow(Field.auditLabel, Before, now);
  }
}

// The rows of the noted fields in the order they print, up to and after the finance charge
// (which prints as a line of its own there).
void auditRows(const CaseSnapshot& B, const CaseAuditValues& N, std::vector<AuditRow>& UpToFinance,
               std::vector<AuditRow>& AfterFinance) {
  for (const CaseFieldFacts* field : notedFields())
    (field->auditTurn < financeCharge().auditTurn ? UpToFinance : AfterFinance)
        .push_back(auditRow(*field, B[*field], N));
}

AnsiString financeChargeLine(const char* OnOrOff) { return financeCharge().auditLabel + quoted(OnOrOff); }

// The suffix list shows the matter's description after its first 7 characters.
AnsiString shownSuffix(const CaseAuditValues& N) { return Trim(N["Case Suffix"].substr(0, 7)); }

void createdEntry(const CaseAuditValues& N, std::vector<AnsiString>& Lines) {
  Lines.push_back("Client Code: " + Trim(N["Client Code"]) + "   Client Name:  " + Trim(N["First 10 Client Last"]));
  Lines.push_back("Case Suffix: " + shownSuffix(N) + "   Description Line 1:  " + Trim(N["Description Line 1"]) +
                  "      has been created.");
  Lines.push_back("");
  std::vector<AuditRow> upToFinance, afterFinance;
  auditRows(CaseSnapshot{}, N, upToFinance, afterFinance);
  for (const AuditRow& row : upToFinance) Lines.push_back(row.label + quoted(row.now));
  Lines.push_back(financeChargeOn(N["Finance Charge"]) ? financeChargeLine("YES") : financeChargeLine("NO"));
  for (const AuditRow& row : afterFinance)
    if (std::string(row.label) != "  Date Closed: ") Lines.push_back(row.label + quoted(row.now));
  Lines.push_back(N.RetainerReserve ? "  Retainer Reserve is turned ON" : "  Retainer Reserve is turned OFF");
  const int ebf = FinanceChargeCodeBits(packedFinanceCharge(N["Finance Charge"]));
  AnsiString text, unused;
  EBFCodeText(ebf, ebf, text, unused);
  Lines.push_back("  Electronic Billing Codes: " + quoted(text));
}

void changeLines(const std::vector<AuditRow>& Rows, std::vector<AnsiString>& Lines) {
  for (const AuditRow& row : Rows)
    if (row.changed) Lines.push_back(row.label + quoted(row.before) + " has been changed to " + quoted(row.now));
}

void modifiedEntry(const CaseSnapshot& B, const CaseAuditValues& N, std::vector<AnsiString>& Lines) {
  Lines.push_back("Client Code: " + Trim(N["Client Code"]) + "   Client Name:  " + Trim(N["First 10 Client Last"]));
  Lines.push_back("Case Suffix: " + shownSuffix(N) + "   " + N.DescriptionCaption + "  " + Trim(N["Description Line 1"]) +
                  "      has been modified.");
  Lines.push_back("       WSID: " + N.WorkstationId + "  " + N.WorkstationName);
  Lines.push_back("");
  std::vector<AuditRow> upToFinance, afterFinance;
  auditRows(B, N, upToFinance, afterFinance);
  changeLines(upToFinance, Lines);
  const bool wasOn = financeChargeOn(B["Finance Charge"]), isOn = financeChargeOn(N["Finance Charge"]);
  if (!wasOn && isOn) Lines.push_back(AnsiString(financeCharge().auditLabel) + "NO has been changed to YES");
  if (wasOn && !isOn) Lines.push_back(AnsiString(financeCharge().auditLabel) + "YES has been changed to NO");
  changeLines(afterFinance, Lines);
  if (N.RetainerReserve && Trim(B.RetainerReserve) != "Y") Lines.push_back("  Retainer Reserve has been turned ON");
  if (!N.RetainerReserve && Trim(B.RetainerReserve) != "N") Lines.push_back("  Retainer Reserve has been turned OFF");
  const AnsiString oldCode = packedFinanceCharge(B.EBFFinanceCharge), newCode = packedFinanceCharge(N["Finance Charge"]);
  AnsiString oldText, newText;
  if (oldCode != newCode && DescribeEBFChange(oldCode, newCode, oldText, newText))
    Lines.push_back("  Electronic Billing Codes: " + quoted(oldText) + " changed to " + quoted(newText));
}

}  // namespace

std::vector<AnsiString> CaseAuditLines(const CaseSnapshot& Before, const CaseAuditValues& Now, bool Created) {
  std::vector<AnsiString> lines{" ", ""};
  if (Created)
    createdEntry(Now, lines);
  else
    modifiedEntry(Before, Now, lines);
  return lines;
}
