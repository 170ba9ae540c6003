/*
 * Decides, for one match type, whether a record's field text matches the searched value; the text
 * is upper-cased unless the search is case-sensitive.
 */
#include "datagrid/datasets/LocateText.h"

#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"

bool TextMatches(const AnsiString& fieldText, const AnsiString& value, int matchType,
                 bool caseSensitive) {
  const AnsiString text = caseSensitive ? fieldText : AnsiUpperCase(fieldText);
  switch (matchType) {
    case mtExactMatch:
      // Equal length plus the value at position 1 means the two texts are equal; an empty text is
      // tested on its own because an empty value is found in no text.
      return text.size() == value.size() && (text.empty() || Pos(value, text) == 1);
    case mtPartialMatchStart: return Pos(value, text) == 1;
    case mtPartialMatchAny: return Pos(value, text) > 0;
    default: return false;
  }
}
