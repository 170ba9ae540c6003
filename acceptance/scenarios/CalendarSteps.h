#pragma once
// Steps of the docket calendar a person takes at one workstation, shared by the scenarios of one
// and of two workstations. Test code only.
#include <string>
#include <utility>

#include "acceptance/ProgramWindow.h"

namespace acceptance {

// A day so many days from today as the date picker takes it typed (month, day, year).
std::string dayTyped(int daysFromToday);

// The day's place among the month view's 42 days (six weeks from the Sunday before this month's
// first day, a whole week before when the first is a Sunday), the day so many days from today.
int monthViewDay(int daysFromToday);
// The month view's grid cell of a day's first entry: a title row, then six rows a week (the day's
// number, four entries, a separator line).
std::pair<int, int> firstEntryCell(int day);

// A hearing (item code HR) of ADAMS-1 typed from the header on: the day typed, the start time, the
// end time unless empty, the matter's attorneys AMB and LPW, the description.
void typeAnItemOfAdamsOne(ProgramWindow& program, const std::string& day, const std::string& start,
                          const std::string& end, const std::string& description);

// Save (Alt+S), and Yes to clearing the screen once the item is saved.
void saveClearingTheScreen(ProgramWindow& program);

// Alt+I opens the search screen; the attorney's code typed into its attorney box, and Tab takes
// the code and closes the list it dropped over the dates.
void searchByAttorney(ProgramWindow& program, const std::string& code);

// The search screen asked for LPW's items of the next thirty days, Do Search not yet clicked.
void askForLpwsNextThirtyDays(ProgramWindow& program);

// LPW's items of the next thirty days found on the search screen: the BRIGHT-1 deposition (DCK and
// LPW, in five days) first, then DELTA-1's trial.
void findLpwsNextThirtyDays(ProgramWindow& program);

// The demo's BRIGHT-1 deposition (DCK and LPW, in five days) opened for editing from the search:
// LPW's items of the next thirty days found, the first row (the deposition; DELTA-1's trial
// comes later) opened with Enter, the entry screen showing it.
void openTheDeposition(ProgramWindow& program);

}  // namespace acceptance
