/*
 * Converts the case record's packed one-character codes between bit sums, stored characters and
 * audit-trail words. Retainer-transfer letters and finance-charge digits are looked up by their
 * place in the header's alphabets through placeIn, while sales-tax codes are plain decimal
 * numbers. The word tables are indexed by the sum itself, minus one for retainer transfer because
 * its sum 0 has no letter. DescribeEBFChange builds on FinanceChargeCodeBits and EBFCodeText to
 * name an electronic-billing change.
 */
#include "casewindow/CaseCodes.h"

#include <cstring>
#include <string>

#include "framework/base/StringUtils.h"

namespace {

// The retainer-transfer sums 1..31 in words, as the audit trail has always printed them (direct
// and indirect costs alone read as one phrase).
const char* const kRetTransferTexts[31] = {
    "Sales Tax",
    "Finance Charges",
    "Finance Charges and Sales Tax",
    "Indirect Costs",
    "Indirect Costs and Sales Tax",
    "Indirect Costs and Finance Charges",
    "Indirect Costs, Finance Charges and Sales Tax",
    "Direct Costs",
    "Direct Costs and Sales Tax",
    "Direct Costs and Finance Charges",
    "Direct Costs, Finance Charges and Sales Tax",
    "Direct and Indirect Costs",
    "Direct Costs, Indirect Costs and Sales Tax",
    "Direct Costs, Indirect Costs and Finance Charges",
    "Direct Costs, Indirect Costs, Finance Charges and Sales Tax",
    "Fees",
    "Fees and Sales Tax",
    "Fees and Finance Charges",
    "Fees, Finance Charges and Sales Tax",
    "Fees and Indirect Costs",
    "Fees, Indirect Costs and Sales Tax",
    "Fees, Indirect Costs and Finance Charges",
    "Fees, Indirect Costs, Finance Charges and Sales Tax",
    "Fees and Direct Costs",
    "Fees, Direct Costs and Sales Tax",
    "Fees, Direct Costs and Finance Charges",
    "Fees, Direct Costs, Finance Charges and Sales Tax",
    "Fees, Direct and Indirect Costs",
    "Fees, Direct Costs, Indirect Costs and Sales Tax",
    "Fees, Direct Costs, Indirect Costs and Finance Charges",
    "Fees, Direct Costs, Indirect Costs, Finance Charges and Sales Tax",
};

// Indexed by the electronic-billing sum 0..7, with task 4, activity 2 and expense 1, so 6 reads
// "Task and Activity".
const char* const kEBFTexts[8] = {"None",           "Expense",           "Activity",          "Activity and Expense",
                                  "Task",           "Task and Expense",  "Task and Activity", "Task, Activity and Expense"};

// The 1-based place of the code's one character in the alphabet; 0 when it is not there.
int placeIn(const char* Alphabet, const AnsiString& Code) {
  // Only a one-character code has a place; an empty or longer code answers 0.
  if (Code.size() != 1) return 0;
  const char* found = std::strchr(Alphabet, Code[0]);
  // strchr also finds the alphabet's terminating null, so a null character would match one past
  // the last letter; the check turns that case into 0. Example: 'C' sits at offset 2 of the
  // retainer alphabet, so its place is 3.
  return found && Code[0] != '\0' ? static_cast<int>(found - Alphabet) + 1 : 0;
}

// Values 8..15 carry the finance-charge bit, which is dropped before the lookup, so 13 is named as
// 5, "Task and Expense". A value out of range leaves Text as it was.
void nameEBF(int Value, AnsiString& Text) {
  if (Value < 0 || Value > 15) return;
  Text = kEBFTexts[Value > 7 ? Value - 8 : Value];
}

}  // namespace

AnsiString RetTransferCodeLetter(int Bits) {
  // Example: sum 5 picks the fifth letter, 'E'. Sum 0 and any sum out of range give a blank.
  if (Bits < 1 || Bits > 31) return " ";
  return AnsiString(1, RetTransferAlphabet[Bits - 1]);
}

int RetTransferCodeBits(const AnsiString& Code) { return placeIn(RetTransferAlphabet, Code); }

AnsiString FinanceChargeCodeLetter(int Bits) {
  if (Bits < 0 || Bits > 15) return " ";
  return AnsiString(1, FinanceChargeAlphabet[Bits]);
}

// The place minus one, so '0' gives 0 and 'F' gives 15, while a miss (place 0) gives -1.
int FinanceChargeCodeBits(const AnsiString& Code) { return placeIn(FinanceChargeAlphabet, Code) - 1; }

AnsiString SalesTaxCodeDigit(int Bits) { return std::to_string(Bits < 0 || Bits > 7 ? 0 : Bits); }

int SalesTaxCodeBits(const AnsiString& Code) {
  const AnsiString text = Trim(Code);
  if (text.empty()) return 0;
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    // stoi stops at the first non-digit. Requiring it to use the whole trimmed text turns "3x"
    // into 0 rather than 3.
    return used == text.size() ? value : 0;
  } catch (const std::exception&) {
    // Catches stoi's failures: a text with no leading number, or a number beyond the range of int.
    return 0;
  }
}

AnsiString RetainerTransferCodeText(const AnsiString& Code) {
  const int bits = RetTransferCodeBits(Code);
  // Example: "E" gives bits 5, and index 4 reads "Indirect Costs and Sales Tax".
  return bits == 0 ? AnsiString("None") : AnsiString(kRetTransferTexts[bits - 1]);
}

void EBFCodeText(int OldValue, int NewValue, AnsiString& OldText, AnsiString& NewText) {
  nameEBF(OldValue, OldText);
  nameEBF(NewValue, NewText);
}

bool DescribeEBFChange(const AnsiString& OldCode, const AnsiString& NewCode, AnsiString& OldText, AnsiString& NewText) {
  const int before = FinanceChargeCodeBits(OldCode);
  const int after = FinanceChargeCodeBits(NewCode);
  // A difference of exactly 8 is the finance-charge bit alone, as with "3" against "B" (3 and 11),
  // so the electronic-billing boxes did not change. An invalid code gives -1, and its text is then
  // left as it was.
  if (before - after == 8 || after - before == 8) return false;
  EBFCodeText(before, after, OldText, NewText);
  return true;
}
