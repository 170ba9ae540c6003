#pragma once
// Case conversion of Windows-1252 text. The plain forms touch only 'a'..'z' and 'A'..'Z' (keys
// and codes); the Ansi forms also convert the code page's accented letters (names people type).
#include <array>

#include "framework/base/AnsiString.h"

AnsiString UpperCase(const AnsiString& s);
AnsiString LowerCase(const AnsiString& s);
AnsiString AnsiUpperCase(const AnsiString& s);
AnsiString AnsiLowerCase(const AnsiString& s);

namespace qn {
namespace textcase {

// Capital and small forms of the code page's letters above ASCII that have both.
inline constexpr unsigned char kPairs[][2] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

constexpr unsigned char upperOf(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  for (const auto& pair : kPairs)
    if (c == pair[1]) return pair[0];
  return c;
}

constexpr unsigned char lowerOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  for (const auto& pair : kPairs)
    if (c == pair[0]) return pair[1];
  return c;
}

template <unsigned char (*Convert)(unsigned char)>
constexpr std::array<unsigned char, 256> tableOf() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = Convert(static_cast<unsigned char>(i));
  return table;
}

inline constexpr std::array<unsigned char, 256> kUpper = tableOf<upperOf>(), kLower = tableOf<lowerOf>();

}  // namespace textcase

// One Windows-1252 character in the other case; characters without a partner come back as they
// are (the sharp s, the ordinal indicators and the micro sign have no capital in the code page).
// ansiUpperChar is the one case fold of the system: CompareText, the record manager's keys
// without case and the narrowed search's bound all fold with it, for every character a search
// compares, so it is a look-up in a table the compiler fills.
inline char ansiUpperChar(char c) { return static_cast<char>(textcase::kUpper[static_cast<unsigned char>(c)]); }
inline char ansiLowerChar(char c) { return static_cast<char>(textcase::kLower[static_cast<unsigned char>(c)]); }

// The byte up to Limit (in byte order) whose capital is the greatest: a bound padded with it stays
// after every text it pads also once an index without case has folded both.
char ansiFoldCeiling(char limit);
bool isAnsiLetter(char c);

}  // namespace qn
