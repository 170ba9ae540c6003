#pragma once
// The docket calendar's search screen, laid over the entry screen: the criteria taken from the
// header, the RA1 attorney box, the two dates and the item filter; the search run by the calendar
// search into the result grid's rows; the navigator over them, enabled while a result is shown;
// the found item put on the entry screen, deleted, or the old items cleaned up; and the entry
// screen's parts given back however the search is left. Works on the main window's published
// controls and hosted panels; a failure is told to the user in a message box, none raises.
#include <array>
#include <optional>
#include <vector>

#include "casewindow/calendar/CalendarTexts.h"
#include "framework/base/AnsiString.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/grid/CustomGrid.h"
#include "framework/ui/kernel/InputTypes.h"

class TCaseF;
class TObject;

class CalendarSearchScreen {
 public:
  explicit CalendarSearchScreen(TCaseF& Form);

  // Makes the calendar table and the Do Search button, builds the navigator's nine buttons and
  // gives the grid, the buttons and the menu entries their events.
  void Bind();

  // The search screen shown: the criteria kept from an edit brought back, else the commands off
  // until a result; with Import or no client name the search runs at once.
  void Open(TObject* Sender);
  // "Do Search" runs the search, "New Search" clears the result's commands.
  void DoSearch(TObject* Sender);
  // Runs the search with the criteria on the screen (Import: the import's rows, yellow); with
  // the month view running, over its six weeks.
  void SearchCalendar(bool Import);
  // The result grid's rows, one per item, as the grid paints them.
  const std::vector<CalendarRow>& CalendarRows() const { return rows_; }
  // The grid's items as their groups hold them now, for what leaves the program (the export):
  // another workstation may have changed them since the search. An item deleted since, here or
  // at another workstation, is left out and counted in Deleted; a row whose group cannot be
  // read is taken as the grid shows it.
  std::vector<CalendarRow> RowsAsStoredNow(int& Deleted);
  // Row (1-based) replaced with Item's row, or added when Row is none of the grid's.
  void PutRow(int Row, const CalendarRow& Item);
  // The grid's row as an item row with a client/case text, not deleted.
  bool RowUsable(int Row) const;
  void DrawCell(Canvas& ACanvas, int ACol, int ARow, TRect ARect, GridCellStates AState);
  // The navigator's arrows.
  enum class Move { First, Prior, Next, Last };
  void MoveTo(Move Step);
  // The highlighted item put on the entry screen to be edited, or copied (Duplicate). One another
  // workstation deleted since is told so and not opened; its row stays, in italics.
  void EditHighlighted(bool Duplicate);
  // The highlighted item deleted after the user agrees; its row stays, in italics.
  void DeleteHighlighted();
  void GridKeyDown(TObject* Sender, WORD Key);
  // The search screen put away and the entry screen's parts given back, however it is left.
  void closeCalendarSearch();
  // Exit: the entry screen's menu back, the edit flags cleared unless an edit is what left;
  // started without a client name, the window closes.
  void Leave();
  void NewSearch();
  // The criteria are no longer kept for a return from an edit.
  void ForgetCriteria() { criteriaSaved_ = false; }
  // The old item cleanup: TCleanupF asks for the cut-off date.
  void AskOldItemCleanup();
  // Every item dated on or before CutOff (YYMMDD) removed, the count told; -1 after a failure.
  int RunOldItemCleanup(const AnsiString& CutOff);

  // The month view's button and its "Text to show next to time" items given their events.
  void BindMonthView();
  // "&Month View": the month asked in TMonthF, the attorney's items of its six weeks searched and
  // shown in TCalEmpF, month after month, until the user chooses items or leaves.
  void ShowMonthView();
  // The "Text to show next to time" item chosen: checked, its Tag what the entries show.
  void ChooseMonthLabel(TObject* MenuItem);
  // The Tag of the checked item: 1 matter, 2 note, 3 place, 4 description.
  int MonthEntryLabel = 4;

 private:
  void setCalendarCommandsEnabled(bool On);
  // The entry screen's attorney panel, place panel, description, times and first item code,
  // hidden under the search, whose closing date, item filter and attorney take their places.
  void showCalendarEntryParts(bool Shown);
  void setUpCalendarGrid();
  // Each navigator button as wide as its caption, the arrows narrow.
  void fitCalendarNavigator();
  // The item the group holds now; none when it has no records (Gone) or cannot be read.
  std::optional<CalendarItem> storedCalendarItem(const AnsiString& Group, bool& Gone);
  // The search's criteria in the band: "From" before the first date, "Item 1" before the filter.
  void placeCalendarSearchCriteria();
  // The attorney box under the suffix, in the header's second row, which the calendar leaves
  // empty: the header ends where the box begins.
  void placeCalendarSearchAttorney();
  // The name the attorney picker shows for the code, else the attorney list's.
  AnsiString attorneyName(const AnsiString& Code) const;
  // The month's days with the attorney's items, the search run over its six weeks.
  struct CalendarMonth searchCalendarMonth(int Year, int Month);
  // The rows of the chosen items kept, the others marked "-1" and dropped; one left is opened.
  void keepChosenMonthRows(const std::vector<int>& Rows);

  TCaseF& form_;
  std::vector<CalendarRow> rows_;
  bool commandsOn_ = false;
  bool gridSetUp_ = false;
  bool importShown_ = false;
  // The criteria kept for the return from an edit: client, name, suffix, alternate identifier,
  // attorney, from and to.
  bool criteriaSaved_ = false;
  std::array<AnsiString, 7> criteria_;
  // Set while the month view searches its six weeks (YYMMDD).
  struct MonthSearch {
    bool Running = false;
    AnsiString From, To;
  } monthSearch_;
  // The month index (0-11) and year last chosen in this run; -1 again once the search is left.
  int lastMonthIndex_ = -1;
  int lastMonthYear_ = -1;
  // The entry screen's layout under the search: the case-list box shown, the start time's label
  // and the widths of the two date boxes ...
  bool caseListShown_ = false;
  TRect entryLabel_;
  std::array<int, 2> entryDateWidths_{};
  // ... and the attorney box's place, the item filter's box, the second and third item codes shown.
  TRect entryAttorneyPlace_;
  int entryHeaderHeight_ = 0;
  TRect entryItemFilter_;
  std::array<bool, 2> entryCodesShown_{};
};
