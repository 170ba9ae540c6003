#pragma once
// The matter's packed codes: one character of the case record standing for a group of check boxes
// on the panels. Each character stands for a sum of bits; these turn a sum into the stored
// character and back, and into the words the audit trail prints.
#include <array>

#include "framework/base/AnsiString.h"

// "Ret Transfer Code", boxes of the billing box.
enum : int { rtFees = 16, rtDirectCosts = 8, rtIndirectCosts = 4, rtFinanceCharges = 2, rtSalesTax = 1 };
// "Finance Charge": the sales-tax panel's finance-charge box and the electronic-billing boxes.
enum : int { fcFinanceCharge = 8, fcTask = 4, fcActivity = 2, fcExpense = 1 };
// "Sales Tax", boxes of the sales-tax panel.
enum : int { stFees = 4, stDirectCosts = 2, stIndirectCosts = 1 };

// The letters of the retainer-transfer sums 1..31 and the digits of the finance-charge sums 0..15.
inline constexpr const char* RetTransferAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%";
inline constexpr const char* FinanceChargeAlphabet = "0123456789ABCDEF";

// Sum 1..31 as its letter, 0 (or a sum out of range) as one blank.
AnsiString RetTransferCodeLetter(int Bits);
// The letter's sum; 0 for a character outside the alphabet, a blank and an empty code among them.
int RetTransferCodeBits(const AnsiString& Code);
// Sum 0..15 as its digit.
AnsiString FinanceChargeCodeLetter(int Bits);
// The digit's sum; -1 for a character outside the alphabet (an empty code among them). "Y" and
// "N", the finance charge alone, are the caller's to read.
int FinanceChargeCodeBits(const AnsiString& Code);
// Sum 0..7 as its decimal digit.
AnsiString SalesTaxCodeDigit(int Bits);
// The stored whole number; 0 for an empty code or one that is no number.
int SalesTaxCodeBits(const AnsiString& Code);

// Which boxes a packed value checks, given the group's bits highest first: from the highest bit
// down, a value at least the bit's checks its box and loses the bit. A negative value checks none.
// With LastOnlyWhenOne the last box is checked only when exactly 1 remains.
template <std::size_t N>
std::array<bool, N> DecodePackedBits(int Value, const std::array<int, N>& Bits, bool LastOnlyWhenOne = false) {
  std::array<bool, N> checked{};
  if (Value < 0) return checked;
  for (std::size_t i = 0; i < N; ++i) {
    const bool last = i + 1 == N;
    if (last && LastOnlyWhenOne ? Value == Bits[i] : Value >= Bits[i]) {
      checked[i] = true;
      Value -= Bits[i];
    }
  }
  return checked;
}

// "None" outside the alphabet, else the words of the letter's boxes in the order fees, direct
// costs, indirect costs, finance charges, sales tax ("Fees, Direct Costs and Sales Tax").
AnsiString RetainerTransferCodeText(const AnsiString& Code);
// Both electronic-billing values (0..15, the finance-charge bit dropped) as their names; a value
// outside 0..15 leaves its text as it is.
void EBFCodeText(int OldValue, int NewValue, AnsiString& OldText, AnsiString& NewText);
// The electronic-billing change between two stored "Finance Charge" characters: false when they
// differ by exactly the finance-charge bit, else both named and true.
bool DescribeEBFChange(const AnsiString& OldCode, const AnsiString& NewCode, AnsiString& OldText, AnsiString& NewText);
