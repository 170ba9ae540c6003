#pragma once
// Case conversion of Windows-1252 text. The plain forms touch only 'a'..'z' and 'A'..'Z' (keys
// and codes); the Ansi forms also convert the code page's accented letters (names people type).
#include "framework/base/AnsiString.h"

AnsiString UpperCase(const AnsiString& s);
AnsiString LowerCase(const AnsiString& s);
AnsiString AnsiUpperCase(const AnsiString& s);
AnsiString AnsiLowerCase(const AnsiString& s);

namespace qn {

// One Windows-1252 character in the other case; characters without a partner come back as they
// are (the sharp s, the ordinal indicators and the micro sign have no capital in the code page).
// ansiUpperChar is the one case fold of the system: CompareText, the record manager's keys
// without case and the narrowed search's bound all fold with it.
char ansiUpperChar(char c);
char ansiLowerChar(char c);
// The byte up to Limit (in byte order) whose capital is the greatest: a bound padded with it stays
// after every text it pads also once an index without case has folded both.
char ansiFoldCeiling(char limit);
bool isAnsiLetter(char c);

}  // namespace qn
