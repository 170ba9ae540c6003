#pragma once
// Steps of the docket calendar a person takes at one workstation, shared by the scenarios of one
// and of two workstations. Test code only.
#include <string>

#include "acceptance/ProgramWindow.h"

namespace acceptance {

// A day so many days from today as the date picker takes it typed (month, day, year).
std::string dayTyped(int daysFromToday);

// Alt+I opens the search screen; the attorney's code typed into its attorney box, and Tab takes
// the code and closes the list it dropped over the dates.
void searchByAttorney(ProgramWindow& program, const std::string& code);

// The demo's BRIGHT-1 deposition (DCK and LPW, in five days) opened for editing from the search:
// LPW's items of the next thirty days found, the first row (the deposition; DELTA-1's trial
// comes later) opened with Enter, the entry screen showing it.
void openTheDeposition(ProgramWindow& program);

}  // namespace acceptance
