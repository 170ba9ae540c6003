/*
 * Maps case over single bytes with the Windows-1252 rules of ansiUpperChar and ansiLowerChar.
 * Every string conversion maps each byte on its own, so a converted string always keeps the length
 * of its source.
 */
#include "framework/base/TextCase.h"

#include <algorithm>

namespace qn {

// Scans the codes from 0 to limit and returns the one whose upper-case form is highest. Because
// the test is >=, the later code wins a tie.
char ansiFoldCeiling(char limit) {
  unsigned char best = 0;
  for (int c = 0; c <= static_cast<unsigned char>(limit); ++c)
    if (static_cast<unsigned char>(ansiUpperChar(static_cast<char>(c))) >=
        static_cast<unsigned char>(ansiUpperChar(static_cast<char>(best))))
      best = static_cast<unsigned char>(c);
  return static_cast<char>(best);
}

bool isAnsiLetter(char ch) {
  auto c = static_cast<unsigned char>(ch);
  // ƒ, the ordinal indicators and ß are letters without a case partner.
  return ansiUpperChar(ch) != ch || ansiLowerChar(ch) != ch || c == 0x83 || c == 0xAA ||
         c == 0xBA || c == 0xDF;
}

}  // namespace qn

namespace {

template <typename Convert>
AnsiString convert(const AnsiString& s, Convert convertChar) {
  // The output starts as a copy and is converted in place.
  AnsiString out(s);
  std::transform(out.begin(), out.end(), out.begin(), convertChar);
  return out;
}

}  // namespace

AnsiString UpperCase(const AnsiString& s) {
  // Only ASCII a to z change here; bytes above 127 pass through, unlike in AnsiUpperCase.
  return convert(s, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
}

AnsiString LowerCase(const AnsiString& s) {
  return convert(s, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
}

AnsiString AnsiUpperCase(const AnsiString& s) { return convert(s, qn::ansiUpperChar); }
AnsiString AnsiLowerCase(const AnsiString& s) { return convert(s, qn::ansiLowerChar); }
