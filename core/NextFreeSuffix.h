#pragma once
// The suffix offered for a new matter whose suffix another workstation took first: the number at
// the suffix's end counted on ("9" gives "10", "A09" gives "A10", "B" gives "B1"), the first that
// Taken does not claim and that fits the seven characters of a suffix.
#include <functional>

#include "framework/base/AnsiString.h"

// Empty when none is found within a thousand steps or seven characters.
AnsiString NextFreeSuffix(const AnsiString& Suffix, const std::function<bool(const AnsiString&)>& Taken);
