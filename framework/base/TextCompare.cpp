/*
 * Implements the comparisons declared in the header in two ways. The plain forms walk both texts
 * byte by byte through a fold function (none, or each character's capital) and fall back on
 * length. The Ansi forms look every byte up in a 256-entry weight table built once on first use.
 * They then compare in up to three passes: primary weights, then accents, then case.
 */
#include "framework/base/TextCompare.h"

#include <array>

#include "framework/base/TextCase.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// Bytes compare as unsigned, so a byte above 0x7F sorts after 'z'. When one text is a prefix of
// the other the shorter comes first: "ab" against "abc" ends the loop at n = 2 and answers sign(0
// - 1) = -1.
int compareBytes(const AnsiString& a, const AnsiString& b, char (*fold)(char)) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int d = static_cast<unsigned char>(fold(a[i])) - static_cast<unsigned char>(fold(b[i]));
    if (d != 0) return sign(d);
  }
  return sign(static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size()));
}

char asIs(char c) { return c; }

// The three weights of a character (see the header).
struct Weight {
  int primary;
  int accent;
  int caseRank;  // 0 small, 1 capital
};

// Maps the capital form of a letter to the plain capital it sorts with; bytes below 0x80 are their
// own base, and a byte no case matches answers 0.
char baseLetter(unsigned char capital) {
  if (capital < 0x80) return static_cast<char>(capital);
  switch (capital) {
    case 0x83: return 'F';
    case 0x8A: case 0xDF: return 'S';
    case 0x8C: case 0xBA: return 'O';
    case 0x8E: return 'Z';
    case 0x9F: case 0xDD: return 'Y';
    case 0xAA: return 'A';
    case 0xC7: return 'C';
    case 0xD0: return 'D';
    case 0xD1: return 'N';
    case 0xD8: return 'O';
    case 0xDE: return 'T';
  }
  if (capital >= 0xC0 && capital <= 0xC6) return 'A';
  if (capital >= 0xC8 && capital <= 0xCB) return 'E';
  if (capital >= 0xCC && capital <= 0xCF) return 'I';
  if (capital >= 0xD2 && capital <= 0xD6) return 'O';
  if (capital >= 0xD9 && capital <= 0xDC) return 'U';
  return 0;
}

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Primary weights fall into bands: controls at their code, other non-letters at 0x100 plus code,
// digits at 0x200 plus code, letters at 0x300 plus the base letter's place, each band above the
// ones before. For é (0xE9) the capital is 0xC9 with base 'E': primary 0x304, accent 0xC9,
// caseRank 0. Plain 'e' has primary 0x304 and accent 0, so it sorts first.
std::array<Weight, 256> buildWeights() {
  std::array<Weight, 256> weights{};
  for (int i = 0; i < 256; ++i) {
    auto c = static_cast<unsigned char>(i);
    char ch = static_cast<char>(c);
    Weight& w = weights[i];
    if (qn::isAnsiLetter(ch)) {
      auto capital = static_cast<unsigned char>(qn::ansiUpperChar(ch));
      w.primary = 0x300 + (baseLetter(capital) - 'A');
      w.accent = capital < 0x80 ? 0 : capital;
      w.caseRank = qn::ansiLowerChar(ch) != ch ? 1 : 0;
    } else if (c >= '0' && c <= '9') {
      w.primary = 0x200 + c;
    } else if (isControl(c)) {
      w.primary = c;
    } else {
      w.primary = 0x100 + c;
    }
  }
  return weights;
}

const std::array<Weight, 256>& weights() {
  static const std::array<Weight, 256> table = buildWeights();
  return table;
}

int collate(const AnsiString& a, const AnsiString& b, bool withCase) {
  const auto& w = weights();
  auto at = [&](const AnsiString& s, size_t i) { return w[static_cast<unsigned char>(s[i])]; };
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (int d = at(a, i).primary - at(b, i).primary) return sign(d);
  // Length decides right after the primary pass, so the accent and case passes only ever run over
  // texts of equal length. For "abc" against "ABC" primary and accent tie, then a (0) before A (1)
  // gives -1 with case and 0 without.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < n; ++i)
    if (int d = at(a, i).accent - at(b, i).accent) return sign(d);
  if (withCase)
    for (size_t i = 0; i < n; ++i)
      if (int d = at(a, i).caseRank - at(b, i).caseRank) return sign(d);
  return 0;
}

}  // namespace

int CompareStr(const AnsiString& a, const AnsiString& b) { return compareBytes(a, b, asIs); }
int CompareText(const AnsiString& a, const AnsiString& b) { return compareBytes(a, b, qn::ansiUpperChar); }
// Texts of two lengths differ whatever their case: a name looked up among many is told from most
// of them without a look at its letters. Texts spelt alike (a field's name as its table gives it,
// a data folder's path named twice) are told so by their bytes, without folding each.
bool SameText(const AnsiString& a, const AnsiString& b) {
  return a.size() == b.size() && (a == b || CompareText(a, b) == 0);
}

int AnsiCompareStr(const AnsiString& a, const AnsiString& b) { return collate(a, b, true); }
int AnsiCompareText(const AnsiString& a, const AnsiString& b) { return collate(a, b, false); }
bool AnsiSameStr(const AnsiString& a, const AnsiString& b) { return a == b; }
bool AnsiSameText(const AnsiString& a, const AnsiString& b) { return AnsiCompareText(a, b) == 0; }
