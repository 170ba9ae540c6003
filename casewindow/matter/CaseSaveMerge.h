#pragma once
// The case save's three-way compare (core/ScreenEditMerge.h) over every value it writes: the case
// record's fields it takes from the screen and the retainer-reserve flag, each as the screen read
// it (the snapshot taken when the matter was shown), as stored now (re-read under the matter's
// lock) and as the screen holds it (the record once the screen's values went in).
#include <vector>

#include "casewindow/matter/CaseSnapshot.h"
#include "core/ScreenEditMerge.h"

class TDataSet;

// One edit per field of CaseFieldsTheSaveWrites, in its order, then the reserve flag.
std::vector<ScreenFieldEdit> CaseSaveEdits(const CaseSnapshot& Read, const CaseSnapshot& Stored,
                                           const CaseSnapshot& Typed);

// Whether the merge of CaseSaveEdits writes the reserve flag.
bool WritesRetainerReserve(const ScreenEditMerge& Merge);

// Case holds the screen's values; every field the merge does not write takes what Stored, the
// record as stored now, holds (the fields the screen does not show among them).
void KeepStoredValues(TDataSet& Case, const TDataSet& Stored, const ScreenEditMerge& Merge);

// A refused save has shown the user the stored values of the fields both changed: the next save
// compares those fields against them, so that saving again stores what the user typed, while the
// fields only the other workstation changed stay its own.
void TakeConflictsAsRead(CaseSnapshot& Read, const CaseSnapshot& Stored, const ScreenEditMerge& Merge);
