/*
 * Scans the statement once, left to right, remembering which quote character opened the current
 * quoted text. A ':' outside quotes starts a name that runs over letters, digits and '_', and only
 * the first occurrence of each name is kept.
 */
#include "recordmgr/sql/StatementParameters.h"

#include <algorithm>
#include <cctype>

namespace {

bool isNameChar(char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); }

}  // namespace

std::vector<AnsiString> StatementParameterNames(const AnsiString& Statement) {
  std::vector<AnsiString> names;
  char quote = 0;
  for (size_t i = 0; i < Statement.size(); ++i) {
    const char c = Statement[i];
    if (quote) {
      // Only the opening character closes the text, so a double quote inside single quotes is
      // plain text.
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    if (c != ':') continue;
    if (i + 1 < Statement.size() && Statement[i + 1] == ':') {
      ++i;  // a doubled colon is text, not a parameter
      continue;
    }
    size_t end = i + 1;
    while (end < Statement.size() && isNameChar(Statement[end])) ++end;
    if (end == i + 1) continue;
    AnsiString name = Statement.substr(i + 1, end - i - 1);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    // Resumes after the name: for ":ab" the loop's ++i lands on the character after 'b'.
    i = end - 1;
  }
  return names;
}
