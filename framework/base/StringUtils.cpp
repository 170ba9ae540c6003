/*
 * Gives 1-based string helpers over AnsiString. Each one clips its position and count to the text
 * before turning them into 0-based standard string calls, so none of them throws. StringReplace
 * does its case-blind search on upper-cased copies and copies the pieces from the original text.
 */
#include "framework/base/StringUtils.h"

#include <algorithm>
#include <utility>

#include "framework/base/TextCase.h"

// Example: Copy("abcdef", 5, 10) becomes substr(4, 10), which substr clips to "ef".
AnsiString Copy(const AnsiString& s, int index, int count) {
  if (index < 1) index = 1;
  if (count <= 0 || index > static_cast<int>(s.size())) return {};
  return s.substr(index - 1, count);
}

int Pos(const AnsiString& sub, const AnsiString& s) { return PosEx(sub, s, 1); }

int PosEx(const AnsiString& sub, const AnsiString& s, int offset) {
  // An offset one past the end gives 0 instead of searching an empty tail.
  if (sub.empty() || offset < 1 || offset > static_cast<int>(s.size())) return 0;
  size_t at = s.find(sub, offset - 1);
  return at == AnsiString::npos ? 0 : static_cast<int>(at) + 1;
}

void Delete(AnsiString& s, int index, int count) {
  // erase clips the count at the end: Delete of "abc" at 2 with count 99 leaves "a".
  if (index < 1 || index > static_cast<int>(s.size()) || count <= 0) return;
  s.erase(index - 1, count);
}

void Insert(const AnsiString& sub, AnsiString& s, int index) {
  // On "abc", an index of 0 inserts at the front and an index of 99 appends.
  index = std::clamp(index, 1, static_cast<int>(s.size()) + 1);
  s.insert(index - 1, sub);
}

namespace {
// A lambda, not a function: the trims inline it (they scan long blank-padded fields).
constexpr auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
}  // namespace

AnsiString TrimLeft(const AnsiString& s) {
  // A text that is all blanks trims to an empty string.
  auto first = std::find_if_not(s.begin(), s.end(), isBlank);
  return AnsiString(first, s.end());
}

AnsiString TrimRight(const AnsiString& s) {
  auto last = std::find_if_not(s.rbegin(), s.rend(), isBlank);
  return AnsiString(s.begin(), last.base());
}

AnsiString TrimRight(AnsiString&& s) {
  // Erases the tail in place and moves the same buffer out.
  s.erase(std::find_if_not(s.rbegin(), s.rend(), isBlank).base(), s.end());
  return std::move(s);
}

// The right end is trimmed first, so TrimLeft scans a text that is already shorter.
AnsiString Trim(const AnsiString& s) { return TrimLeft(TrimRight(s)); }

AnsiString StringOfChar(char c, int count) { return count > 0 ? AnsiString(count, c) : AnsiString(); }

AnsiString AnsiQuotedStr(const AnsiString& s, char quote) {
  AnsiString out(1, quote);
  for (char c : s) {
    out += c;
    if (c == quote) out += c;
  }
  out += quote;
  return out;
}

AnsiString QuotedStr(const AnsiString& s) { return AnsiQuotedStr(s, '\''); }

// Reading stops at the first single quote. "'a''b'x" gives "a'b", and the "x" after the closing
// quote is dropped.
AnsiString AnsiDequotedStr(const AnsiString& s, char quote) {
  if (s.empty() || s[0] != quote) return s;
  AnsiString out;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] == quote) {
      if (i + 1 < s.size() && s[i + 1] == quote) {
        out += quote;
        ++i;
        continue;
      }
      break;
    }
    out += s[i];
  }
  return out;
}

AnsiString StringReplace(const AnsiString& s, const AnsiString& oldPattern,
                         const AnsiString& newPattern, int flags) {
  if (oldPattern.empty()) return s;
  const bool all = flags & rfReplaceAll;
  const bool ignoreCase = flags & rfIgnoreCase;
  // The offsets found in the upper-cased copy are used to slice s. This works because
  // AnsiUpperCase maps byte for byte and keeps the length.
  const AnsiString haystack = ignoreCase ? AnsiUpperCase(s) : s;
  const AnsiString needle = ignoreCase ? AnsiUpperCase(oldPattern) : oldPattern;
  AnsiString out;
  size_t from = 0;
  for (size_t at; (at = haystack.find(needle, from)) != AnsiString::npos;) {
    out.append(s, from, at - from);
    out += newPattern;
    from = at + needle.size();
    // Without rfReplaceAll, the loop stops after the first replacement.
    if (!all) break;
  }
  out.append(s, from, AnsiString::npos);
  return out;
}
