/*
 * Reads a filter text one token at a time. Peek looks at the token at the current offset without
 * moving, and Consume steps past a token Peek returned, so a caller can peek with and without
 * logicalExpected before it chooses.
 */
#include "datagrid/filter/FilterTokens.h"

#include <algorithm>

#include "framework/base/Locale.h"
#include "framework/base/TextCase.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsComparison(char c) { return c == '<' || c == '=' || c == '>'; }
bool IsNameRest(char c) { return IsFilterNameStart(c) || IsDigit(c) || c == ' '; }

}  // namespace

bool IsFilterNameStart(char c) {
  auto u = static_cast<unsigned char>(c);
  // Bytes from 146 up count as letters, and the listed signs may start a name, which is why names
  // can hold + - * /.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || u >= 146) return true;
  for (char s : AnsiString("!#$*+-/_`@"))
    if (c == s) return true;
  return false;
}

FilterToken FilterTokenizer::Peek(bool logicalExpected) const {
  size_t start = at_;
  while (start < text_.size() && (text_[start] == ' ' || text_[start] == '\t')) ++start;
  FilterToken token;
  token.position = static_cast<int>(start) + 1;
  // Past the text, at an unclosed quote or at a character no rule accepts, the token has kind None
  // and length 0, so Consume on it does not move.
  if (start >= text_.size()) return token;
  const char c = text_[start];
  size_t end = start + 1;  // one past the token
  if (c == '(' || c == ')') {
    token.kind = c == '(' ? FilterTokenKind::Open : FilterTokenKind::Close;
  } else if (IsComparison(c)) {
    token.kind = FilterTokenKind::Compare;
    // Two comparison characters make one operator, such as <=, >= or <>.
    if (end < text_.size() && IsComparison(text_[end])) ++end;
  } else if (logicalExpected && UpperCase(text_.substr(start, 3)) == "AND") {
    token.kind = FilterTokenKind::Logical;
    end = start + 3;
  } else if (logicalExpected && UpperCase(text_.substr(start, 2)) == "OR") {
    token.kind = FilterTokenKind::Logical;
    end = start + 2;
  } else if (IsFilterNameStart(c)) {
    token.kind = FilterTokenKind::Name;
    while (end < text_.size() && IsNameRest(text_[end])) ++end;
  } else if (IsDigit(c)) {
    token.kind = FilterTokenKind::Number;
    while (end < text_.size() && IsDigit(text_[end])) ++end;
    if (end < text_.size() && text_[end] == Locale().DecimalSeparator) {
      ++end;
      while (end < text_.size() && IsDigit(text_[end])) ++end;
    }
  } else if (c == '"') {
    size_t close = text_.find('"', end);
    if (close == AnsiString::npos) return token;
    token.kind = FilterTokenKind::Quoted;
    end = close + 1;
  } else {
    return token;
  }
  end = std::min(end, start + kMaxFilterTokenLength);
  token.text = text_.substr(start, end - start);
  if (token.kind == FilterTokenKind::Logical) token.text = UpperCase(token.text);
  while (!token.text.empty() && token.text.back() == ' ') token.text.pop_back();
  // Length counts from at_, not start, so Consume also skips the leading blanks: at_ 0 in "  Last
  // Name  = 5" gives position 3, text Last Name, length 13.
  token.length = static_cast<int>(end - at_);
  return token;
}
