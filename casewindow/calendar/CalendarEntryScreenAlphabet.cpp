// The alphabet strip over the calendar's attorney list: moving the mouse along it marks the letter
// under the pointer and brings the list to the first attorney from that letter on, so a long list
// is crossed without scrolling. Pointing picks nobody.
#include <algorithm>

#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseF.h"
#include "datagrid/DrawingHelpers.h"
#include "framework/base/TextCase.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/controls/TextLabel.h"

void CalendarEntryScreen::PointAlphabet(int X) {
  const AnsiString strip = CalendarEntryScreen::AttorneyAlphabet;
  const int letterWidth = MeasuredTextWidth(form_.Label1->Font(), strip) / 26;
  if (letterWidth <= 0) return;
  const int index = std::clamp((X + 2) / letterWidth, 0, 25);
  const char letter = static_cast<char>('A' + index);
  AnsiString caption = strip;
  caption.insert(static_cast<size_t>(index) * 2, "&");
  form_.Label1->SetCaption(caption);
  TStrings* lines = form_.ListBoxAttys->Items();
  for (int i = 0; i < lines->Count(); ++i) {
    const AnsiString line = UpperCase(lines->Strings(i));
    if (line < AnsiString(1, letter)) continue;
    form_.ListBoxAttys->SetItemIndex(i);
    if (line[0] == letter && form_.ListBoxAttys->CanFocus()) form_.ListBoxAttys->SetFocus();
    return;
  }
}

void TCaseF::Label1MouseMove(TObject*, TShiftState, int X, int) { calendarEntry().PointAlphabet(X); }
