#pragma once
// The matter's retainer-reserve flag: line 99 of its descriptions in cdesc.QF, whose text begins
// "Y" (reserve on) or "N".
#include <optional>

#include "framework/base/AnsiString.h"

class TdcTbTable;

// The line's key: Format("%-7s%7s99", trimmed client code, trimmed suffix).
AnsiString RetainerReserveKey(const AnsiString& Client, const AnsiString& Suffix);
// The line less its autoincrement: the key and the flag, Format("%-66s").
AnsiString RetainerReserveData(const AnsiString& Key, bool ReserveOn);

// The matter's stored flag through Descriptions (open on cdesc.QF, index "1"); off without a line.
bool StoredRetainerReserve(TdcTbTable& Descriptions, const AnsiString& Client, const AnsiString& Suffix);

// Keeps the box's state as the matter's flag through Descriptions (open on cdesc.QF, index "1"),
// inside the caller's transaction: the line is read again under its lock, and nothing is written
// when it says the same; a matter without the line gets one, also with the box clear. Compared,
// given, is the flag as the save's compare found it stored: a flag another workstation changed
// since then stays as they stored it (this save either kept the flag as compared, or changed it
// to what they stored too). A line held at another workstation is waited for as the record-file
// layer waits; a refusal raises.
void StoreRetainerReserve(TdcTbTable& Descriptions, const AnsiString& Client, const AnsiString& Suffix, bool ReserveOn,
                          std::optional<bool> Compared = std::nullopt);
