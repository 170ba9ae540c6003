#pragma once
// An edited calendar item against what its group holds now: the item's fields as the three-way
// compare takes them (what the screen showed, what is stored now, what is typed), and the item to
// store when the compare lets the save go on: the stored item with this user's changes.
#include <vector>

#include "casewindow/calendar/CalendarTexts.h"
#include "core/ScreenEditMerge.h"

// One entry a field, in the order of CalendarItemFieldNames; values in one normal form (trimmed;
// the attorneys as their codes in slot order).
std::vector<ScreenFieldEdit> CalendarItemEdits(const CalendarItem& Shown, const CalendarItem& Stored,
                                               const CalendarItem& Typed);
// Stored, with each field the merge writes taken from Typed, and Typed's date of last entry.
CalendarItem MergedCalendarItem(const CalendarItem& Stored, const CalendarItem& Typed, const ScreenEditMerge& Merge);
// The names of the fields another workstation changed and this user left, which the save Saved
// kept as the other stored them.
std::vector<AnsiString> CalendarFieldsKeptFromElsewhere(const CalendarItem& Shown, const CalendarItem& Saved,
                                                         const CalendarItem& Typed);
// A refused save showed the user the stored values of the fields both changed: they become what
// the screen shows, so that saving again stores the user's.
void TakeShownConflicts(CalendarItem& Shown, const CalendarItem& Stored, const CalendarItem& Typed);
