// One calendar item for every matter of a case list: the item on the screen saved once per listed
// matter, the calendar file kept open between the saves, the last save telling the user.
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"

namespace {

// A line names a matter by client (characters 1-7) and suffix (8-14); "+" for a suffix stands for
// a whole client and makes no item here.
bool namesMatter(const AnsiString& Line) { return Trim(Line.size() > 7 ? Line.substr(7, 7) : AnsiString()) != "+"; }

}  // namespace

void CalendarEntryScreen::SaveCaseListItems(const std::vector<AnsiString>& Lines) {
  int last = -1;
  for (int i = 0; i < static_cast<int>(Lines.size()); ++i)
    if (namesMatter(Lines[i])) last = i;
  if (!ClientCaseLookF1) return;
  CaseListRunning = true;
  for (int i = 0; i <= last; ++i) {
    if (!namesMatter(Lines[i])) continue;
    // The last save shows the message and closes the calendar file.
    if (i == last) CaseListRunning = false;
    ClientCaseLookF1->ClientCode->SetText(Trim(Lines[i].substr(0, 7)));
    ClientCaseLookF1->CaseSuffix->SetText(Trim(Lines[i].size() > 7 ? Lines[i].substr(7, 7) : AnsiString()));
    bool saved = false;
    SaveCalendarItem(&form_, saved);
    if (!saved) break;
  }
  CaseListRunning = false;
}
