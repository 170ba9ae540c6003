#pragma once
// What the main window's show handler sets up in the panels it hosts (CaseFShowPanels.cpp); the
// switch to the calendar and the calendar's save take the calendar's parts the same way. Panels
// that are missing are left out.
void showPickerDatesDayFirst();
// The calendar's case lists and their navy marks, and the end time usable again.
void enableCalendarPanelParts();
// The end time usable again and white, as the calendar start makes it.
void ResetCalendarTimeEntry();
// The client code and name the command line names, into the header.
void putArgumentsIntoHeader();
// The alternate identifier, not listed for a user without the case file's first right.
void keepAlternateIDUnlisted();
void enableRetainerReserve();
