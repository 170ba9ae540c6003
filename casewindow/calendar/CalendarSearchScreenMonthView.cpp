// The month view of the calendar search: one attorney's items of a month shown as a calendar,
// month after month, until the user chooses items (kept in the result grid, a single one opened
// for editing at once) or leaves it (the grid emptied).
#include <algorithm>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/calendar/CalEmpF.h"
#include "casewindow/calendar/CalendarMonth.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/calendar/MonthF.h"
#include "core/DM.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "dialogs/NarrativeCodes.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/controls/TextLabel.h"

// Wires the month button and the four label menu items. The tags count up from MonthLabel::Matter
// in the listed order, so each item's tag is its MonthLabel value: for example, Note1 gets Matter
// + 1.
void CalendarSearchScreen::BindMonthView() {
  form_.SpeedButtonMonth->OnClick = [this](TObject* Sender) { form_.SpeedButtonMonthClick(Sender); };
  int tag = static_cast<int>(MonthLabel::Matter);
  for (const char* name : {"ClCa1", "Note1", "Place1", "Description1"}) {
    auto* item = dynamic_cast<TMenuItem*>(form_.FindComponent(name));
    item->SetTag(tag++);
    item->OnClick = [this](TObject* Sender) { form_.ClCa1Click(Sender); };
  }
}

// The checked item's tag becomes MonthEntryLabel. searchCalendarMonth casts it back to a
// MonthLabel to pick what each calendar entry shows.
void CalendarSearchScreen::ChooseMonthLabel(TObject* Sender) {
  auto* item = static_cast<TMenuItem*>(Sender);
  item->SetChecked(true);
  MonthEntryLabel = item->Tag();
}

// An attorney code is required before anything opens. The month dialog is preset with the last
// month and year chosen, so reopening it starts where the user left off.
void CalendarSearchScreen::ShowMonthView() {
  const AnsiString attorney = RA1F ? Trim(RA1F->CCACode->Text()) : AnsiString();
  if (attorney.empty()) {
    ShowInformationBox("Please select an attorney first.");
    if (RA1F && RA1F->CCACode->CanFocus()) RA1F->CCACode->SetFocus();
    return;
  }
  const AnsiString name = attorneyName(attorney);
  MonthF->LabelAttorney->SetCaption(name);
  MonthF->PresetMonth = lastMonthIndex_;
  MonthF->PresetYear = lastMonthYear_;
  if (MonthF->runModal() != mrOk) return;
  lastMonthIndex_ = MonthF->ChosenMonth;
  lastMonthYear_ = MonthF->ChosenYear;
  // ChosenMonth is a zero-based index, so index 0 becomes month 1 for EncodeDate and the month
  // steps.
  int year = lastMonthYear_, month = lastMonthIndex_ + 1;
  // Each pass searches and shows one month. Next and Previous move a month and loop again; only
  // Chosen or Cancelled leave.
  for (;;) {
    CalendarMonth days = searchCalendarMonth(year, month);
    TCalEmpF view(&form_, days, name);
    view.runModal();
    switch (view.Result) {
      case TCalEmpF::Outcome::NextMonth:
        StepCalendarMonth(year, month, 1);
        break;
      case TCalEmpF::Outcome::PreviousMonth:
        StepCalendarMonth(year, month, -1);
        break;
      case TCalEmpF::Outcome::Chosen:
        // SelectedRows are indexes into rows_, because searchCalendarMonth hands each entry its
        // row index.
        keepChosenMonthRows(days.SelectedRows());
        return;
      case TCalEmpF::Outcome::Cancelled:
        rows_.clear();
        setUpCalendarGrid();
        setCalendarCommandsEnabled(false);
        form_.StatusBar2->SetSimpleText("0 calendar items found.");
        return;
    }
  }
}

// The name box wins when it holds text. Otherwise each attorney list line is taken as the code
// followed by the name.
AnsiString CalendarSearchScreen::attorneyName(const AnsiString& Code) const {
  if (const AnsiString name = Trim(RA1F->CCAName->Text()); !name.empty()) return name;
  // A code typed without its name shown: the attorney list has both.
  for (int i = 0; i < form_.ListBoxAttys->Items()->Count(); ++i) {
    const AnsiString line = form_.ListBoxAttys->Items()->Strings(i);
    // The code must end at a space or at the line's end, so code "AB" does not match a line
    // starting "ABC". Without any match the code itself is returned.
    if (line.starts_with(Code) && (line.size() == Code.size() || line[Code.size()] == ' '))
      return Trim(line.substr(Code.size()));
  }
  return Code;
}

// The date boxes show the month's first and last days. The search itself covers every cell of the
// calendar grid from FirstDate, so neighbouring months' days are filled too.
CalendarMonth CalendarSearchScreen::searchCalendarMonth(int Year, int Month) {
  CalendarMonth days = MakeCalendarMonth(Year, Month, FileDateToDate(SystemDateText, true));
  if (CaseDescriptionF) {
    CaseDescriptionF->CalDate->SetDate(EncodeDate(Year, Month, 1));
    CaseDescriptionF->CalDate2->SetDate(EncodeDate(Year, Month, DaysInAMonth(Year, Month)));
  }
  monthSearch_.Running = true;
  CalendarDateText(days.FirstDate, monthSearch_.From);
  // The weeks after December 2079 have no record form.
  CalendarDateText(std::min(days.FirstDate + kMonthCells - 1, EncodeDate(kLastMonthYear, 12, 31)), monthSearch_.To);
  SearchCalendar(false);
  monthSearch_.Running = false;

  const auto label = static_cast<MonthLabel>(MonthEntryLabel);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const CalendarRow& row = rows_[i];
    AnsiString fileDate;
    DisplayToFileDate(row[calcol::Date], true, fileDate);
    const int cell = days.CellOf(FileDateToDate(fileDate, true));
    // Rows whose date falls outside the grid's cells are left out of the view.
    if (cell < 0) continue;
    AnsiString expanded = row[calcol::Description];
    if (DM) DM->ExpandNarrativeCodes(row[calcol::Description], NarrativeList, expanded);
    days.AddEntry(cell, static_cast<int>(i), row, label, expanded);
  }
  return days;
}

// Rows must be sorted ascending for binary_search. Each row not chosen is marked with PendingGroup
// "-1" and then erased. For example, with rows 0 to 4 and Rows {1, 3}, rows 0, 2 and 4 go, and the
// status reads "2 calendar items found."
void CalendarSearchScreen::keepChosenMonthRows(const std::vector<int>& Rows) {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (!std::binary_search(Rows.begin(), Rows.end(), static_cast<int>(i))) rows_[i][calcol::PendingGroup] = "-1";
  std::erase_if(rows_, [](const CalendarRow& row) { return row[calcol::PendingGroup] == "-1"; });
  setUpCalendarGrid();
  const int count = static_cast<int>(rows_.size());
  form_.StatusBar2->SetSimpleText(count == 1 ? AnsiString("1 calendar item found.")
                                             : IntToStr(count) + " calendar items found.");
  form_.CalGrid->SetRow(1);
  // A single remaining item is opened for editing through the grid's double-click handler.
  if (count == 1) form_.CalGridDblClick(form_.CalGrid);
}

void TCaseF::SpeedButtonMonthClick(TObject*) { calendarSearch().ShowMonthView(); }
void TCaseF::ClCa1Click(TObject* Sender) { calendarSearch().ChooseMonthLabel(Sender); }
