/*
 * readWords cuts a value into words, and SplitFilterValue picks the mode from those words and then
 * joins the words between operator words into tokens.
 */
#include "datagrid/filter/FilterValueSyntax.h"

#include "datagrid/filter/FieldOperators.h"
#include "datagrid/StringHelpers.h"

namespace {

struct Word {
  AnsiString text;
  bool quoted = false;
};

// Every byte up to the blank, control characters included, separates words.
bool isSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::vector<Word> readWords(const AnsiString& value, const TdcFieldOperators& operators) {
  // A one-character operator stops a word, so it splits words even without blanks around it;
  // longer operators must stand apart as words.
  CharSet stops;
  for (const AnsiString* op : {&operators.OrChar(), &operators.AndChar()})
    if (op->size() == 1) stops.set(static_cast<unsigned char>((*op)[0]));
  std::vector<Word> words;
  const int length = static_cast<int>(value.size());
  int pos = 1;
  while (pos >= 1 && pos <= length) {
    while (pos <= length && isSeparator(value[pos - 1])) ++pos;
    if (pos > length) break;
    const bool quoted = value[pos - 1] == '"';
    AnsiString text = StrScanToken(value, pos, stoSkipBlanks | stoQuotedPhrase | stoStripQuotes, stops);
    // A quoted phrase is kept even when it is empty.
    if (!text.empty() || quoted) words.push_back({text, quoted});
  }
  return words;
}

bool isOperator(const Word& word, const AnsiString& op) { return !word.quoted && StrEqualNoCase(word.text, op); }

}  // namespace

FilterValueTokens SplitFilterValue(const AnsiString& Value, const TdcFieldOperators& Operators) {
  const std::vector<Word> words = readWords(Value, Operators);
  FilterValueTokens result;
  const AnsiString* separator = nullptr;
  // Starting at the second word keeps a leading operator word as text. The first Or or And found
  // fixes the mode; the other operator's words then stay in tokens as text.
  for (size_t i = 1; i < words.size() && !separator; ++i) {
    if (isOperator(words[i], Operators.OrChar())) {
      result.Mode = FilterValueMode::Or;
      separator = &Operators.OrChar();
    } else if (isOperator(words[i], Operators.AndChar())) {
      result.Mode = FilterValueMode::And;
      separator = &Operators.AndChar();
    }
  }
  AnsiString token;
  bool any = false;
  auto flush = [&] {
    // Only a token that got no word is dropped, so doubled operators add nothing while a quoted
    // empty word still makes a token.
    if (any) result.Tokens.push_back(token);
    token.clear();
    any = false;
  };
  for (const Word& word : words) {
    if (separator && isOperator(word, *separator)) {
      flush();
      continue;
    }
    // Words are rejoined with one blank, so runs of separators collapse.
    if (any) token += ' ';
    token += word.text;
    any = true;
  }
  flush();
  return result;
}

bool FilterValueHasOperator(const AnsiString& Value, const TdcFieldOperators& Operators) {
  return SplitFilterValue(Value, Operators).Mode != FilterValueMode::Single;
}
