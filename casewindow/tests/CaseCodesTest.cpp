// The packed codes of the case record: each sum to its character and back, the boxes a stored
// character checks, and the words the audit trail prints for them.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "casewindow/CaseCodes.h"
#include "framework/base/StringUtils.h"

namespace {

// Checks that each packed code of the case record becomes one stored character and reads back from
// it, which boxes a stored character checks, and the words the audit trail prints for it. The
// three arrays hold each code's bit values in box order. DecodePackedBits returns one flag per
// entry, and sumOf adds the entries whose flag is set, so index i of a decoded array always stands
// for the i-th value listed here.
constexpr std::array<int, 5> kRetTransfer{rtFees, rtDirectCosts, rtIndirectCosts, rtFinanceCharges, rtSalesTax};
constexpr std::array<int, 4> kFinanceCharge{fcFinanceCharge, fcTask, fcActivity, fcExpense};
constexpr std::array<int, 3> kSalesTax{stFees, stDirectCosts, stIndirectCosts};

int sumOf(const std::array<bool, 5>& checked) {
  int sum = 0;
  // For example, {true, false, false, false, true} adds rtFees and rtSalesTax, the sum stored as
  // "Q".
  for (std::size_t i = 0; i < checked.size(); ++i) sum += checked[i] ? kRetTransfer[i] : 0;
  return sum;
}

TEST(CaseCodesTest, EveryRetainerTransferSumComesBackFromItsLetter) {
  std::set<AnsiString> letters;
  // Every value from 0 to 31 must give a one-character letter that parses back to the same value
  // and decodes to boxes adding up to it again.
  for (int bits = 0; bits <= 31; ++bits) {
    const AnsiString letter = RetTransferCodeLetter(bits);
    ASSERT_EQ(letter.size(), 1u) << bits;
    letters.insert(letter);
    EXPECT_EQ(RetTransferCodeBits(letter), bits) << letter;
    EXPECT_EQ(sumOf(DecodePackedBits(RetTransferCodeBits(letter), kRetTransfer, true)), bits) << letter;
  }
  // Thirty-two distinct letters show that no two sums share a stored character.
  EXPECT_EQ(letters.size(), 32u) << "one character per sum";
}

TEST(CaseCodesTest, StoredCharactersAndTheBoxesTheyCheck) {
  EXPECT_EQ(RetTransferCodeLetter(rtFees + rtSalesTax), "Q");
  // A sum of zero is stored as a space, and both a space and an empty string read back as zero.
  EXPECT_EQ(RetTransferCodeLetter(0), " ");
  EXPECT_EQ(RetTransferCodeBits(" "), 0);
  EXPECT_EQ(RetTransferCodeBits(""), 0);
  EXPECT_EQ(RetTransferCodeBits("a"), 0) << "letters are stored in upper case";
  // "Z" checks the first, second and fourth boxes: fees, direct costs and finance charges.
  EXPECT_EQ((DecodePackedBits(RetTransferCodeBits("Z"), kRetTransfer, true)),
            (std::array<bool, 5>{true, true, false, true, false}));

  // fcFinanceCharge plus fcExpense sums to 9, stored as that digit, while 15 is stored as the
  // letter "F".
  EXPECT_EQ(FinanceChargeCodeLetter(fcFinanceCharge + fcExpense), "9");
  EXPECT_EQ(FinanceChargeCodeLetter(15), "F");
  EXPECT_EQ(FinanceChargeCodeBits("9"), 9);
  EXPECT_EQ(FinanceChargeCodeBits("F"), 15);
  // The finance-charge parser returns -1 for any character it does not map, including the empty
  // string.
  EXPECT_EQ(FinanceChargeCodeBits("Y"), -1) << "the finance-charge-only letters are the caller's";
  EXPECT_EQ(FinanceChargeCodeBits(""), -1);
  EXPECT_EQ((DecodePackedBits(FinanceChargeCodeBits("9"), kFinanceCharge)), (std::array<bool, 4>{true, false, false, true}));
  // A character the parser rejects decodes to no boxes checked.
  EXPECT_EQ((DecodePackedBits(FinanceChargeCodeBits("Z"), kFinanceCharge)), (std::array<bool, 4>{}));

  EXPECT_EQ(SalesTaxCodeDigit(stFees + stIndirectCosts), "5");
  EXPECT_EQ(SalesTaxCodeDigit(0), "0");
  EXPECT_EQ(SalesTaxCodeBits("5"), 5);
  // The sales-tax parser gives 0, not -1, for an empty or non-digit string.
  EXPECT_EQ(SalesTaxCodeBits(""), 0);
  EXPECT_EQ(SalesTaxCodeBits("x"), 0);
  EXPECT_EQ((DecodePackedBits(SalesTaxCodeBits("5"), kSalesTax)), (std::array<bool, 3>{true, false, true}));
}

// Each text names exactly the letter's boxes, in the boxes' order, joined with commas and a
// final "and"; direct and indirect costs alone read as one phrase.
TEST(CaseCodesTest, RetainerTransferTextsNameTheLettersBoxes) {
  const char* const words[5] = {"Fees", "Direct Costs", "Indirect Costs", "Finance Charges", "Sales Tax"};
  // The expected text is rebuilt from the bits, so each nonzero sum is checked against its own
  // list of names.
  for (int bits = 1; bits <= 31; ++bits) {
    std::vector<AnsiString> named;
    for (int i = 0; i < 5; ++i)
      if (bits & kRetTransfer[i]) named.push_back(words[i]);
    AnsiString expected;
    for (std::size_t i = 0; i < named.size(); ++i)
      expected += (i == 0 ? "" : i + 1 == named.size() ? " and " : ", ") + named[i];
    // When both costs are set and neither finance charges nor sales tax is, the costs merge, so
    // fees plus both costs reads "Fees, Direct and Indirect Costs" rather than "Fees, Direct Costs
    // and Indirect Costs".
    if ((bits & (rtFinanceCharges | rtSalesTax)) == 0 && (bits & rtDirectCosts) && (bits & rtIndirectCosts))
      expected = (bits & rtFees) ? "Fees, Direct and Indirect Costs" : "Direct and Indirect Costs";
    EXPECT_EQ(RetainerTransferCodeText(RetTransferCodeLetter(bits)), expected) << bits;
  }
  EXPECT_EQ(RetainerTransferCodeText("%"), "Fees, Direct Costs, Indirect Costs, Finance Charges and Sales Tax");
  EXPECT_EQ(RetainerTransferCodeText(" "), "None");
  // An unknown character reads "None", just as the space stored for zero does.
  EXPECT_EQ(RetainerTransferCodeText("?"), "None");
}

TEST(CaseCodesTest, ElectronicBillingChangesAreNamedWithoutTheFinanceChargeBit) {
  struct Row {
    const char* before;
    const char* after;
    bool described;
    const char* beforeText;
    const char* afterText;
  } rows[] = {
      {"0", "8", false, "", ""},  // the finance charge alone
      {"9", "1", false, "", ""},
      {"0", "7", true, "None", "Task, Activity and Expense"},
      {"C", "3", true, "Task", "Activity and Expense"},
      {"5", "E", true, "Task and Expense", "Task and Activity"},
      {"2", "Y", true, "Activity", "(unchanged)"},  // a letter outside the digits keeps its text
  };
  for (const Row& row : rows) {
    AnsiString before = "(unchanged)", after = "(unchanged)";
    EXPECT_EQ(DescribeEBFChange(row.before, row.after, before, after), row.described) << row.before << row.after;
    if (!row.described) continue;
    EXPECT_EQ(before, row.beforeText) << row.before;
    EXPECT_EQ(after, row.afterText) << row.after;
  }
}

}  // namespace
