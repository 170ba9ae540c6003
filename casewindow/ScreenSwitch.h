#pragma once
// The switch between the window's two screens: the case screen and the calendar entry screen. The
// calendar screen reuses the case screen's panels (case types 1 to 3 become the item and place
// pickers over the attorney boxes, the transaction editor the item's description) and folds the
// matter's other panels; going back gives every panel its row of the start-up layout again. The
// idle staging of the code panels goes on where it stands.
//
// Needs: what Window lists of the main window, nothing else of it; the hosted panels through
// their registry. Raises nothing of its own; a hosted panel that is missing is left out.
#include <functional>

#include "framework/base/AnsiString.h"

class CalendarEntryScreen;
struct CaseFControls;
class TForm;
class WindowLayout;

class ScreenSwitch {
 public:
  // What the switch reaches of the main window.
  struct Window {
    TForm& form;
    CaseFControls& controls;
    WindowLayout& layout;
    CalendarEntryScreen& calendarEntry;
    // The panels the calendar needs that are made on first need (the place picker among them).
    std::function<void()> makeCalendarPanels;
    // The calendar's narrative bar, made the first time.
    std::function<void()> showNarrativeBar;
    // The header's rows for a matter shown (true) or none.
    std::function<void(bool)> fitHeaderToMatter;
    // The matter's panels shown or quiet, with the record state.
    std::function<void(bool)> showRecordState;
    std::function<void(const AnsiString&)> setRecordStateText;
  };
  explicit ScreenSwitch(Window TheWindow);
  ScreenSwitch(const ScreenSwitch&) = delete;
  ScreenSwitch& operator=(const ScreenSwitch&) = delete;

  // The calendar entry screen: panels, pickers with their bindings and type letters, captions,
  // menu and buttons, the focus on the first entry still to make.
  void ToCalendarScreen();
  // The case screen, with no matter shown.
  void ToCaseScreen();

 private:
  void placeCalendarButtons();
  void restoreCaseButtons();

  TForm& form_;
  CaseFControls& c_;
  Window window_;
  // The application's title while the case screen showed, given back when it returns.
  AnsiString caseTitle_;
};
