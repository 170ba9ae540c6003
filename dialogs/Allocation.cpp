/*
 * These functions are the whole-number arithmetic of the fee split and of the reallocation. Each
 * quotient is taken in 128 bits and rounded once, half away from zero. The share, equal-split and
 * hours functions all build on that rounding. ScaledValue and ScaledText convert between field
 * doubles or text and scaled integers. No state is shared between calls.
 */
#include "dialogs/Allocation.h"

#include <cmath>

namespace allocation {

int64_t RoundedQuotient(__int128 numerator, __int128 denominator) {
  const bool negative = numerator < 0;
  const __int128 magnitude = negative ? -numerator : numerator;
  // Adding half the denominator before dividing rounds the magnitude: 7/2 gives (14 + 2) / 4 = 4,
  // and 5/4 gives (10 + 4) / 8 = 1.
  const __int128 rounded = (2 * magnitude + denominator) / (2 * denominator);
  // The sign goes back on only after rounding, so -7/2 gives -4, rounding away from zero.
  return static_cast<int64_t>(negative ? -rounded : rounded);
}

int64_t ScaledValue(double value, int decimals) {
  // Half away from zero, as the field itself rounds what it stores.
  return std::llround(value * std::pow(10.0, decimals));
}

AnsiString ScaledText(int64_t scaled, int decimals) {
  const bool negative = scaled < 0;
  // Negating in unsigned arithmetic gives the magnitude even for the most negative int64_t.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  AnsiString digits = std::to_string(magnitude);
  // Zeros are padded in so at least one digit stands before the point: 5 with 2 decimals becomes
  // "005" and then "0.05".
  if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - decimals, ".");
  return negative ? "-" + digits : digits;
}

std::vector<int64_t> CumulativeShares(int64_t amount, const std::vector<int64_t>& percents, int64_t step) {
  __int128 total = 0;
  for (int64_t percent : percents) total += percent;
  // When the percentages total zero, every share is zero rather than a division by zero.
  if (total == 0) return std::vector<int64_t>(percents.size(), 0);
  // The total's sign is folded into both the numerator and the denominator, so the denominator
  // stays positive as RoundedQuotient needs.
  const __int128 sign = total < 0 ? -1 : 1;
  std::vector<int64_t> shares;
  shares.reserve(percents.size());
  __int128 cumulative = 0;
  int64_t roundedBefore = 0;
  for (int64_t percent : percents) {
    cumulative += percent;
    // Amount 100 with percentages {1, 1, 1} and step 1 gives running totals rounded to 33, 67 and
    // 100, so the shares are 33, 34 and 33.
    const int64_t rounded = RoundedQuotient(sign * amount * cumulative, sign * total * step) * step;
    shares.push_back(rounded - roundedBefore);
    roundedBefore = rounded;
  }
  return shares;
}

std::vector<int64_t> EqualSplit(int n) {
  const int64_t share = RoundedQuotient(WholeSplit, n);
  std::vector<int64_t> split(n, share);
  // The last row takes the remainder: for n = 3 the rows are 333333, 333333 and 333334.
  split.back() = WholeSplit - (n - 1) * share;
  return split;
}

bool IsWholeSplit(int64_t feeTotal, int64_t costTotal) {
  auto whole = [](int64_t total) { return total >= WholeSplit - WholeSplitTolerance && total <= WholeSplit + WholeSplitTolerance; };
  return whole(feeTotal) && whole(costTotal);
}

AnsiString SplitTotalsText(const AnsiString& dummy, int64_t feeTotal, int64_t costTotal) {
  return "the fee split of " + dummy + " totals " + ScaledText(feeTotal, 4) + " % of fees and " + ScaledText(costTotal, 4) +
         " % of costs";
}

int64_t AmountForHours(int64_t hundredths, const HourlyRate& rate) {
  // A rate over zero hours gives 0 instead of a division by zero.
  if (rate.hundredths == 0) return 0;
  // A negative rate denominator is flipped along with the cents, keeping the sign and a positive
  // denominator. For example, 150 hundredths at {6000, 100} gives 9000 cents.
  const bool negativeRate = rate.hundredths < 0;
  return RoundedQuotient(static_cast<__int128>(hundredths) * (negativeRate ? -rate.cents : rate.cents),
                         negativeRate ? -static_cast<__int128>(rate.hundredths) : rate.hundredths);
}

}  // namespace allocation
