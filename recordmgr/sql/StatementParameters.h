#pragma once
// The parameters a statement names: each ':' directly followed by a name (letters, digits and
// '_'), outside quoted texts. A name written twice is one parameter; "::" names none.
#include <vector>

#include "framework/base/AnsiString.h"

// In the order of their first appearance.
std::vector<AnsiString> StatementParameterNames(const AnsiString& Statement);
