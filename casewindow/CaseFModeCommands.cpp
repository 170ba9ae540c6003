// The commands between the case screen and the calendar: the case screen's Calendar button and
// menu entry, the calendar's Case button and its two menus' entries. A window that cannot switch
// in place starts its own program in the other mode instead: one started by the other mode's
// instance, one laid out enlarged (the calendar screen has the design size only), and one that
// has saved calendar items already.
#include <utility>

#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/CaseFShowPanels.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "framework/ui/kernel/Command.h"
#include "framework/ui/controls/FileList.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/SpeedButton.h"

namespace {

constexpr const char* kNoAccess = "Sorry, you don't have access to this function.";

void leaveCalendarSearch(TCaseF& w) {
  if (!w.PanelCalSearch->Visible()) return;
  w.calendarSearch().closeCalendarSearch();
  w.calendarEntry().CalEditing = w.calendarEntry().CalDuplicating = false;
  w.calendarSearch().ForgetCriteria();
}

}  // namespace

void TCaseF::bindScreenModeCommands() {
  const TNotifyEvent toCalendar = [this](TObject* Sender) { CalendarBitBtnClick(Sender); };
  const TNotifyEvent toCase = [this](TObject* Sender) { CaseBitBtnClick(Sender); };
  CalendarBitBtn->OnClick = toCalendar;
  CaseBitBtn->OnClick = toCase;
  const std::pair<const char*, TNotifyEvent> entries[] = {
      {"GotoCalendarModule1", toCalendar},
      {"Gotocasescreen1", toCase},
      {"GotoCasescreen2", toCase}};
  for (const auto& [name, click] : entries)
    if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(name))) item->OnClick = click;
}

void TCaseF::CalendarBitBtnClick(TObject*) {
  if (ActiveFileRights[28] != "Y" && ActiveFileRights[30] != "Y") {
    ShowInformationBox(kNoAccess);
    return;
  }
  if (!ConfirmUnsavedChanges("Go to Docket Calendar anyway?")) return;
  if (CalledFromInstance || FormSizeOption != 0 || CalendarSaveCount != 0) {
    RunCalendarInstance();
    return;
  }
  EnterCalendarMode();
  if (ClientNameMissing) CalSearchBitBtnClick(CalSearchBitBtn);
}

void TCaseF::EnterCalendarMode() {
  if (TClientCaseLookF1* header = ClientCaseLookF1) {
    header->HideEdits->Execute();
    header->FileListBox1->SetDirectory(DataDir);
    header->FileListBox1->SetMask("*.qic");
  }
  SetScreenMode(true);
  // As the program started for the calendar shows them: the case lists and their navy marks.
  enableCalendarPanelParts();
  calendarEntry().LoadAttorneyList();
  calendarEntry().ResetOfferedAttorneys();
}

void TCaseF::CaseBitBtnClick(TObject*) {
  if (CalendarMode) {
    if (ActiveFileRights[1] != "Y" && ActiveFileRights[3] != "Y")
      ShowInformationBox(kNoAccess);
    else
      RunCaseInstance();
    return;
  }
  leaveCalendarSearch(*this);
  SetScreenMode(false);
  if (ClientCaseLookF1 && !ClientCaseLookF1->Enabled()) ClientCaseLookF1->SetEnabled(true);
  ClearBitBtnClick(this);
}
