/*
 * Builds the parameter names and rewrites statement text into the interface's variable syntax.
 * RewriteSqlText numbers each "?" through SqlParameterName, the same call Bind uses, so the
 * rewrite and the substitution agree on names.
 */
#include "recordmgr/sql/SqlStatementText.h"

#include <cstdio>
#include <limits>

#include "recordmgr/EngineCodes.h"
#include "recordmgr/EngineError.h"

AnsiString SqlParameterName(int index) {
  char name[16];
  // Zero-padded to four digits: 12 gives "QVAR0012", and 10000 gives "QVAR10000", which still fits
  // the buffer.
  std::snprintf(name, sizeof name, "QVAR%4.4d", index);
  return name;
}

AnsiString RewriteSqlText(const AnsiString& text) {
  AnsiString rewritten;
  rewritten.reserve(text.size());
  bool quoted = false;
  int parameters = 0;
  for (char c : text) {
    // The quote toggles before the test, so ":" inside '...' is kept. Example: "a=':x' and b=:y
    // and c=?" becomes "a=':x' and b=@y and c=@QVAR0000".
    if (c == '\'') quoted = !quoted;
    if (c == ':' && !quoted)
      rewritten += '@';
    else if (c == '?')
      rewritten += "@" + SqlParameterName(parameters++);
    else
      rewritten += c;
    // Checked after every character: a length of 65535 passes and 65536 raises.
    if (rewritten.size() > std::numeric_limits<uint16_t>::max()) RaiseEngineError(DBIERR_INVALIDPARAM);
  }
  return rewritten;
}
