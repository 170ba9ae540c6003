// One calendar item for every matter of a case list: the item on the screen saved once per listed
// matter still in the case file, the calendar file kept open between the saves, the last save
// telling the user.
#include "casewindow/calendar/CalendarEntryScreen.h"

#include <exception>
#include <utility>

#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/MessageBoxes.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"

namespace {

// A line names a matter by client (characters 1-7) and suffix (8-14); "+" for a suffix stands for
// a whole client and makes no item here.
bool namesMatter(const AnsiString& Line) { return Trim(Line.size() > 7 ? Line.substr(7, 7) : AnsiString()) != "+"; }

// A matter the case file cannot be read for is left to the save, whose own check tells the user.
bool stillStored(const AnsiString& Client, const AnsiString& Suffix) {
  try {
    return CalendarEntryScreen::MatterIsStored(Client, Suffix);
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

void CalendarEntryScreen::SaveCaseListItems(const std::vector<AnsiString>& Lines) {
  if (!ClientCaseLookF1) return;
  // A matter another workstation deleted since the list was made gets no item and stops none of
  // the others; the last save's word names it.
  caseListMattersGone_.clear();
  std::vector<std::pair<AnsiString, AnsiString>> matters;
  for (const AnsiString& line : Lines) {
    if (!namesMatter(line)) continue;
    const AnsiString client = Trim(line.substr(0, 7));
    const AnsiString suffix = Trim(line.size() > 7 ? line.substr(7, 7) : AnsiString());
    if (stillStored(client, suffix))
      matters.emplace_back(client, suffix);
    else
      caseListMattersGone_.push_back(client + "-" + suffix);
  }
  if (matters.empty()) ShowInformationBox(caseListGoneNote() + "No item was saved.");
  CaseListRunning = true;
  for (std::size_t i = 0; i < matters.size(); ++i) {
    // The last save shows the message and closes the calendar file.
    if (i + 1 == matters.size()) CaseListRunning = false;
    ClientCaseLookF1->ClientCode->SetText(matters[i].first);
    ClientCaseLookF1->CaseSuffix->SetText(matters[i].second);
    bool saved = false;
    SaveCalendarItem(&form_, saved);
    if (!saved) break;
  }
  CaseListRunning = false;
  caseListMattersGone_.clear();
}

AnsiString CalendarEntryScreen::caseListGoneNote() const {
  if (caseListMattersGone_.empty()) return "";
  AnsiString names;
  for (const AnsiString& name : caseListMattersGone_) names += (names.empty() ? "" : ", ") + name;
  return "No item was made for " + names + ": the matter could not be found. It may have been deleted by another user.\r\r";
}
