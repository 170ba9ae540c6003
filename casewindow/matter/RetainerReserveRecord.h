#pragma once
// The matter's retainer-reserve flag: line 99 of its descriptions in cdesc.QF, whose text begins
// "Y" (reserve on) or "N".
#include "framework/base/AnsiString.h"

class TdcTbTable;

// The line's key: Format("%-7s%7s99", trimmed client code, trimmed suffix).
AnsiString RetainerReserveKey(const AnsiString& Client, const AnsiString& Suffix);
// The line less its autoincrement: the key and the flag, Format("%-66s").
AnsiString RetainerReserveData(const AnsiString& Key, bool ReserveOn);

// The matter's stored flag through Descriptions (open on cdesc.QF, index "1"); off without a line.
bool StoredRetainerReserve(TdcTbTable& Descriptions, const AnsiString& Client, const AnsiString& Suffix);

// Keeps the box's state as the matter's flag through Descriptions (open on cdesc.QF, index "1"),
// inside the caller's transaction: nothing is written when the stored flag says the same; a matter
// without the line gets one, also with the box clear. A line held at another workstation is
// waited for as the record-file layer waits; a refusal raises.
void StoreRetainerReserve(TdcTbTable& Descriptions, const AnsiString& Client, const AnsiString& Suffix, bool ReserveOn);
