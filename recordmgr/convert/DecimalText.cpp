/*
 * ParseDecimalText screens the characters itself and uses from_chars only to convert, requiring it
 * to consume the whole run. ToFixedDigits and InsertDecimalPoint split a rounded value into bare
 * digits and put the point back.
 */
#include "recordmgr/convert/DecimalText.h"

#include <charconv>
#include <cmath>

#include "framework/base/DecimalDigits.h"

std::optional<double> ParseDecimalText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  bool point = false, digit = false;
  // Trailing blanks and signs fail here, so "-5" and "5 " read as nothing.
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<FixedDigits> ToFixedDigits(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  qn::DecimalDigits d = qn::toDecimal(value);
  qn::roundToDecimals(d, decimals);
  FixedDigits out;
  out.digits = d.integerDigits() + d.fractionDigits(decimals);
  const size_t first = out.digits.find_first_not_of('0');
  // "007" keeps "7", starting from its first non-zero; "000" has none and becomes empty.
  out.digits.erase(0, first == std::string::npos ? out.digits.size() : first);
  out.negative = d.negative && !out.digits.empty();
  return out;
}

std::string InsertDecimalPoint(std::string digits, int decimals) {
  if (decimals <= 0) return digits;
  // "5" with 3 decimals is padded to "005" and becomes ".005", with no zero before the point.
  if (static_cast<int>(digits.size()) < decimals) digits.insert(0, decimals - digits.size(), '0');
  digits.insert(digits.size() - decimals, 1, '.');
  return digits;
}
