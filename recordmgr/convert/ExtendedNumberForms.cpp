/*
 * Converts three stored number forms to and from doubles, each function on its own with no shared
 * state. The ten-byte decimal float goes through text in both directions: its digits become a
 * "d.ddd…E±x" string read by std::from_chars, and a value is printed in C notation and its digits
 * packed back. The eight-byte date-time moves between a day count since the framework's date-time
 * 0 and the engine's millisecond timestamp. The six-byte real unpacks a biased binary exponent and
 * a 39-bit mantissa with std::ldexp, and packs them with std::frexp.
 */
#include "recordmgr/convert/ExtendedNumberForms.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "framework/base/CNotation.h"
#include "framework/base/Exception.h"
#include "framework/base/ValueBytes.h"
#include "recordmgr/convert/StoredDateTime.h"

namespace {

constexpr int kDecimalExponentBias = 64;
constexpr int kDecimalFloatDigits = 17;
constexpr int kRealExponentBias = 129;
constexpr int kRealMantissaBits = 39;

// Digit k (0 to 16) of the ten-byte decimal float: byte 9's high nibble first.
int decimalDigitAt(const uint8_t* stored, int k) {
  // Two digits share a byte, so k / 2 walks from byte 9 down to byte 1. For example, k 0 and 1 are
  // byte 9's high and low nibbles, and k 16 is byte 1's high nibble; byte 1's low nibble holds no
  // digit.
  const uint8_t byte = stored[9 - k / 2];
  return k % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

}  // namespace

std::optional<double> ReadDecimalFloat(const uint8_t* stored) {
  bool zero = true;
  // The zero check comes first because ten zero bytes would otherwise read as 0.00…E-64 and not as
  // the exact 0.0.
  for (int i = 0; i < 10; ++i) zero = zero && stored[i] == 0;
  if (zero) return 0.0;
  std::string text = stored[0] & 0x80 ? "-" : "";
  for (int k = 0; k < kDecimalFloatDigits; ++k) {
    const int digit = decimalDigitAt(stored, k);
    if (digit > 9) return std::nullopt;
    text += static_cast<char>('0' + digit);
    // The point follows the first digit, so the text reads like "-1.2345678901234567E3".
    if (k == 0) text += '.';
  }
  // The exponent is the low 7 bits less 64. For example, byte 0 of 0xC3 gives sign "-" and
  // exponent 67 - 64 = 3; the range is -64 to 63.
  text += "E" + std::to_string((stored[0] & 0x7F) - kDecimalExponentBias);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse, or the value reads as nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool WriteDecimalFloat(double value, uint8_t* stored) {
  if (!std::isfinite(value)) return false;
  if (std::fabs(value) < 1e-16) {
    std::memset(stored, 0, 10);
    return true;
  }
  char text[64];
  // A precision of 16 gives 17 significant digits of the magnitude; the sign goes into byte 0
  // separately.
  qn::PrintCNotation(text, sizeof text, "%.*e", kDecimalFloatDigits - 1, std::fabs(value));
  // text: d.dddddddddddddddde[+-]xx
  std::string digits;
  const char* at = text;
  // Every character up to the 'e' except the point is a digit, so exactly 17 digits are collected.
  for (; *at != 'e'; ++at)
    if (*at != '.') digits += *at;
  const int exponent = std::atoi(at + 1);
  // The exponent is checked before the memset, which leaves the field untouched when the value
  // does not fit.
  if (exponent < -kDecimalExponentBias || exponent >= kDecimalExponentBias) return false;
  std::memset(stored, 0, 10);
  // For example, -1234.5 prints as 1.2345…e+03, so byte 0 is 3 + 64 + 0x80 = 0xC3.
  stored[0] = static_cast<uint8_t>(exponent + kDecimalExponentBias + (value < 0 ? 0x80 : 0));
  for (int k = 0; k < kDecimalFloatDigits; ++k) {
    const uint8_t digit = static_cast<uint8_t>(digits[k] - '0');
    // OR is enough because the bytes were just cleared; even k fills a high nibble, mirroring
    // decimalDigitAt.
    stored[9 - k / 2] |= k % 2 == 0 ? digit << 4 : digit;
  }
  return true;
}

double ReadDateTimeTimestamp(const uint8_t* stored) {
  const double dateTime = FromBytes<double>(stored);
  // std::trunc rounds toward zero, so for dates before the framework's zero the whole part stays
  // the earlier day and the fraction's magnitude is the time.
  const double days = std::trunc(dateTime);
  double milliseconds = std::round(std::fabs(dateTime - days) * MSecsPerEngineDay);
  // For example, -1.25 gives days -1 and 21 600 000 ms, which is (693 593 * 86 400 000) + 21 600
  // 000.
  return (days + DayNumberOfFirstDateTime) * MSecsPerEngineDay + milliseconds;
}

void WriteDateTimeTimestamp(double timestamp, uint8_t* stored) {
  const double milliseconds = std::round(timestamp);
  // std::floor keeps the time of day non-negative for negative millisecond counts, matching the
  // reader's split.
  const double day = std::floor(milliseconds / MSecsPerEngineDay);
  const double timeOfDay = (milliseconds - day * MSecsPerEngineDay) / MSecsPerEngineDay;
  const double days = day - DayNumberOfFirstDateTime;
  // Before the zero day the fraction is subtracted, so that day -1 at 06:00 stores -1.25 and reads
  // back the same.
  ToBytes(stored, days >= 0 ? days + timeOfDay : days - timeOfDay);
}

double ReadSixByteReal(const uint8_t* stored) {
  // An exponent byte of 0 means zero, whatever the mantissa bytes hold.
  if (stored[0] == 0) return 0.0;
  uint64_t mantissa = 0;
  // Bytes 5 down to 1 build a 40-bit little-endian number; bit 39 is bit 7 of byte 5, the sign.
  for (int i = 5; i >= 1; --i) mantissa = mantissa << 8 | stored[i];
  const bool negative = mantissa >> kRealMantissaBits & 1;
  mantissa &= (uint64_t{1} << kRealMantissaBits) - 1;
  // The value is (1 + mantissa / 2^39) * 2^(byte0 - 129). For example, byte 0 of 129 and a zero
  // mantissa read as 1.0.
  const double magnitude =
      std::ldexp(1.0 + std::ldexp(static_cast<double>(mantissa), -kRealMantissaBits), stored[0] - kRealExponentBias);
  return negative ? -magnitude : magnitude;
}

bool WriteSixByteReal(double value, uint8_t* stored) {
  // Cleared first, so every early return leaves six zero bytes.
  std::memset(stored, 0, 6);
  if (!std::isfinite(value)) return false;
  if (value == 0) return true;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  // The fraction 2f − 1 drops the implied 1, and adding 0.5 before the floor rounds half up. For
  // example, 1.0 gives frexp 0.5 and exponent 1, so mantissa 0 and biased 0 + 129 = 129, as the
  // reader expects.
  uint64_t mantissa = static_cast<uint64_t>(std::floor(std::ldexp(2 * fraction - 1, kRealMantissaBits) + 0.5));
  int biased = exponent - 1 + kRealExponentBias;
  // Rounding up can carry to 2^39: the value is then exactly 1.0 times the next power of two.
  if (mantissa >> kRealMantissaBits) {
    mantissa = 0;
    ++biased;
  }
  // Magnitudes below the smallest exponent stay six zero bytes and still count as stored.
  if (biased < 1) return true;
  if (biased > 0xFF) throw EOverflow("Floating point overflow");
  stored[0] = static_cast<uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) stored[i] = mantissa >> (8 * (i - 1)) & 0xFF;
  // The mantissa has only 39 bits, so bit 7 of byte 5 is free for the sign.
  if (value < 0) stored[5] |= 0x80;
  return true;
}
