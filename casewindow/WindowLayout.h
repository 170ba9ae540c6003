#pragma once
// The main window's layout: the window fixes its own size from its status bar, places every hosted
// panel by a ratio of its client height, scales the panels from the 120 pixels per inch they were
// drawn at, lines up the controls inside them and applies the enlargement option. Laid out once,
// from the show handler; the screen switch and the panels made on first need take their places
// from it again.
//
// Needs: the window as a form and its controls (CaseFControls.h), nothing else of it. Reads the
// start-up's settings (the size option, the calendar start) from the globals. Raises nothing of
// its own; a hosted panel that is missing is left out.
#include <array>

#include "framework/base/AnsiString.h"

struct CaseFControls;
class TForm;
class TMenuItem;

class WindowLayout {
 public:
  WindowLayout(TForm& Window, CaseFControls& Controls);
  WindowLayout(const WindowLayout&) = delete;
  WindowLayout& operator=(const WindowLayout&) = delete;

  // What the layout remembers of the buttons for the mode switch: PanelButtons' width, then the
  // Left and Width of DeleteBitBtn, SaveBitBtn, ClearBitBtn, HelpBitBtn and ExitBitBtn.
  struct ButtonPlaces {
    int panelWidth = 0;
    std::array<int, 5> lefts{};
    std::array<int, 5> widths{};
  };
  const ButtonPlaces& RememberedButtonPlaces() const { return buttonPlaces_; }
  // The case screen's button panel of that width: seven pixels in from the window's outer right
  // edge, which lies one border beyond the client area.
  int CaseButtonsLeft(int PanelWidth) const;

  // The window's own size from its status bar, and the hosted panels at the screen's density. The
  // panels take it before the record state's first display stops their labels sizing themselves
  // to their captions: scaled afterwards, a label would keep a box too small for its text.
  void FitWindowAndPanels();
  // Everything else, once the record state is shown: the button bars, the window's place (where
  // the start-up information says, StartX 0 for none, else about centred), the status bar, the
  // hosted panels with their controls and the size option.
  void PlaceEverything(int StartX, int StartY);

  // A hosted form made a child of the window at the screen's density, before it is placed.
  void DockPanel(TForm* Panel);
  // Docks a hosted panel and places it at its row of the layout table.
  void PlaceHostedPanel(const AnsiString& Name);
  // The header's case lists, in their frame, as tall as the header leaves them.
  void FitCalendarCaseListToHeader();

  // The size option chosen from the Resize menu (Item its entry): taken at once by a window laid
  // out at the design size, kept for the next opening by one laid out enlarged.
  void ChangeSizeOption(int Option, TMenuItem* Item);
  // Back to the design size, at the next opening.
  void ResetSizeOption();

 private:
  void placeWindow(int StartX, int StartY);
  void placeHostedPanels();
  // The controls inside the header and the description panel, lined up with each other and with
  // the button bar (WindowLayoutPanelControls.cpp).
  void placeHeaderControls();
  void placeDescriptionControls();
  // The attorney panel from the place panel to the window's edge, and the place panel's
  // captions (calendar/CalendarEntryLayout.cpp).
  void placeCalendarEntryPanels();
  void placeCalendarSearchPanel();
  void applySizeOption();

  TForm& window_;
  CaseFControls& c_;
  ButtonPlaces buttonPlaces_;
  // The size option the window was laid out with.
  int sizeOptionAtStart_ = 0;
};
