// The calendar's search screen: the criteria taken from the header, the RA1 attorney box, the two
// date pickers and the item filter; the search run by the calendar search into the grid's rows;
// the navigator's buttons, enabled while a result is shown; leaving the search and starting a new
// one.
#include <algorithm>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarSearch.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/calendar/CalendarStore.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/controls/NavButton.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/DateTime.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/StatusBar.h"

#include <QWidget>

namespace {

// The message Open shows when the user's rights entry at kCalendarSearchRight is anything but "Y";
// the search screen then stays closed.
constexpr const char* kNoAccess = "Sorry, you don't have access to this function.";
// Index into ActiveFileRights that Open checks before anything else; only the exact text "Y" at
// that index lets the search screen open.
constexpr int kCalendarSearchRight = 28;

// Button positions in the order Bind adds them, so that an index from the loops over the
// navigator's buttons can be compared with them; btExit is the one whose button stays enabled
// while the other commands are off.
enum CalendarButton { btFirst, btPrior, btNext, btLast, btEdit, btDuplicate, btDelete, btExit, btNewSearch };

}  // namespace

// Holds the window by reference, so the window must outlive this screen; every method works on
// that window's controls and hosted panels.
CalendarSearchScreen::CalendarSearchScreen(TCaseF& Form) : form_(Form) {}

// Made on first use and owned by the window; every TCaseF handler in these files reaches the
// screen through here, so rows_, the saved criteria and the month memory last from one search to
// the next.
CalendarSearchScreen& TCaseF::calendarSearch() {
  if (!calendarSearch_) calendarSearch_ = std::make_unique<CalendarSearchScreen>(*this);
  return *calendarSearch_;
}

// Must run before any search: it makes Cal_, which every CalendarStore in these files is opened
// on, and the Do Search button whose caption DoSearch and SearchCalendar read to choose between
// searching and resetting.
void CalendarSearchScreen::Bind() {
  form_.Cal_ = new TdcTbTable(&form_);
  form_.Cal_->SetName("Cal_");
  form_.Cal_->SetDatabaseName("QNWIN");
  form_.DoFindBitBtn = new GlyphButton(&form_);
  form_.DoFindBitBtn->SetName("DoFindBitBtn");
  // On the search's instruction line, so that the navigator has the panel's width.
  form_.DoFindBitBtn->SetParent(form_.PanelCalSearchInstr);
  // Right-aligned with a 4-pixel margin: for example, a 600-pixel panel puts the 120-pixel button
  // at 476, ending at 596; a top of 1 and the height less 2 keep it inside the line.
  form_.DoFindBitBtn->SetBounds(form_.PanelCalSearchInstr->Width() - 124, 1, 120,
                                form_.PanelCalSearchInstr->Height() - 2);
  form_.DoFindBitBtn->SetCaption("Do &Search");
  // Goes through the window's handler, so the button and the Dosearch1 menu item both end in
  // DoSearch.
  form_.DoFindBitBtn->OnClick = [this](TObject* Sender) { form_.Dosearch1Click(Sender); };

  // Nine buttons, five with captions: they share a navigator as wide as the grid leaves room for.
  form_.dcDBNavigator1->Font()->SetSize(8);
  form_.dcDBNavigator1->SetAutosizeStyle(asSizeNavButtons);
  // The panel's width less the navigator's left offset on each side, so the margins on both sides
  // are equal.
  form_.dcDBNavigator1->SetWidth(form_.PanelCalSearch->Width() - 2 * form_.dcDBNavigator1->Left());
  // Any buttons the navigator already has are removed, so the positions below match
  // CalendarButton.
  form_.dcDBNavigator1->Buttons()->Clear();
  // An empty caption keeps the arrow's glyph; this array, clicks and CalendarButton must stay in
  // the same order, index by index.
  const std::pair<TdcNavButtonStyle, const char*> buttons[] = {
      {nbsFirst, ""},           {nbsPrior, ""},
      {nbsNext, ""},            {nbsLast, ""},
      {nbsCustom, "&Edit Item"}, {nbsCustom, "D&uplicate Item"},
      {nbsCustom, "&Delete Item"}, {nbsCustom, "E&xit"},
      {nbsCustom, "Ne&w Search"}};
  // Edit Item shares the grid's double-click handler, so it opens the highlighted row exactly as a
  // double-click does.
  const TNotifyEvent clicks[] = {[this](TObject* S) { form_.dcDBNavigator1FirstClick(S); },
                                 [this](TObject* S) { form_.dcDBNavigator1PriorClick(S); },
                                 [this](TObject* S) { form_.dcDBNavigator1NextClick(S); },
                                 [this](TObject* S) { form_.dcDBNavigator1LastClick(S); },
                                 [this](TObject* S) { form_.CalGridDblClick(S); },
                                 [this](TObject* S) { form_.dcDBNavigatorDuplicateClick(S); },
                                 [this](TObject* S) { form_.dcDBNavigator1DeleteClick(S); },
                                 [this](TObject* S) { form_.dcDBNavigator1ExitClick(S); },
                                 [this](TObject* S) { form_.dcDBNavigator1NewSearchClick(S); }};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    TdcNavButton* button = form_.dcDBNavigator1->Buttons()->AddButton(buttons[i].first);
    // Only captioned buttons show text; fitCalendarNavigator gives the four caption-less arrows a
    // fixed square-ish width.
    if (*buttons[i].second) {
      button->SetCaption(buttons[i].second);
      button->SetShowText(true);
    }
    button->OnClick = clicks[i];
    // Without a data source the navigator would keep the buttons off: the search decides.
    const bool exitButton = i == btExit;
    // Reads commandsOn_ each time the navigator refreshes a button, so refreshes follow the last
    // setCalendarCommandsEnabled call instead of the missing data source.
    button->OnUpdateState = [this, exitButton](TdcDBNavigator*, TdcNavButton* Button, TdcUpdateCause) {
      Button->SetEnabled(exitButton || commandsOn_);
    };
  }
  form_.dcDBNavigator1->Buttons()->Relayout();
  // The grid's events go to the window's handlers, which come back here: painting to DrawCell,
  // double-click to EditHighlighted, keys to GridKeyDown.
  form_.CalGrid->OnDrawCell = [this](TObject* Sender, Canvas& C, int Col, int Row, TRect Rect, GridCellStates State) {
    form_.CalGridDrawCell(Sender, C, Col, Row, Rect, State);
  };
  form_.CalGrid->OnDblClick = [this](TObject* Sender) { form_.CalGridDblClick(Sender); };
  form_.CalGrid->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
    form_.CalGridKeyDown(Sender, Key, Shift);
  };
  form_.CalSearchBitBtn->OnClick = [this](TObject* Sender) { form_.CalSearchBitBtnClick(Sender); };
  // The import button opens the same screen; Open tells the two apart only by comparing Sender
  // with ImportBitBtn.
  form_.ImportBitBtn->OnClick = [this](TObject* Sender) { form_.CalSearchBitBtnClick(Sender); };
  form_.CleanUpBitBtn->OnClick = [this](TObject* Sender) { form_.CleanUpBitBtnClick(Sender); };
  // All four include items share one handler, IncRA1Click.
  for (TMenuItem* include : {form_.IncRA1, form_.IncRA2, form_.IncRA3, form_.IncCCA})
    include->OnClick = [this](TObject* Sender) { form_.IncRA1Click(Sender); };
  // Menu items are found by name; a name the form lacks leaves that item without an event instead
  // of failing.
  if (auto* clearAll = dynamic_cast<TMenuItem*>(form_.FindComponent("Clearall1")))
    clearAll->OnClick = [this](TObject* Sender) { form_.Clearall1Click(Sender); };
  if (auto* clear = dynamic_cast<TMenuItem*>(form_.FindComponent("SaveCalendarItem1")))
    clear->OnClick = [this](TObject*) { form_.calendarEntry().ClearCalendarEntry(); };
  if (auto* search = dynamic_cast<TMenuItem*>(form_.FindComponent("Dosearch1")))
    search->OnClick = [this](TObject* Sender) { form_.Dosearch1Click(Sender); };
  // No rows exist yet, so every command but Exit starts off.
  setCalendarCommandsEnabled(false);
}

// commandsOn_ is set first because UpdateState runs the OnUpdateState handlers, which read it.
void CalendarSearchScreen::setCalendarCommandsEnabled(bool On) {
  commandsOn_ = On;
  // Exit is enabled in every case, so the search can always be left.
  for (int i = 0; i < form_.dcDBNavigator1->Buttons()->Count(); ++i) {
    TdcNavButton* button = form_.dcDBNavigator1->Buttons()->GetButton(i);
    button->UpdateState(ucRefresh);
    // A moving button's own rule (no dataset: off) comes after its event: it is set again here.
    button->SetEnabled(i == btExit || On);
  }
  // The three highlighted-item menu commands follow the navigator; a name the form lacks is
  // skipped.
  for (const char* name : {"Edithighlightedcalendaritem1", "Deletehighlightedcalendaritem1",
                           "Duplicatehighlightedcalendaritem1"})
    if (auto* item = dynamic_cast<TMenuItem*>(form_.FindComponent(name))) item->Enabled = On;
}

void CalendarSearchScreen::Open(TObject* Sender) {
  // The rights check comes before any change to the screen, so a refused user sees the entry
  // screen as it was.
  if (ActiveFileRights[kCalendarSearchRight] != "Y") {
    ShowInformationBox(kNoAccess);
    return;
  }
  CalendarEntryScreen& entry = form_.calendarEntry();
  // An edit or duplicate in progress is cancelled only if the user agrees; declining leaves the
  // entry screen as it is and the search closed.
  if (entry.CalEditing) {
    if (!AskYesNo(entry.CalDuplicating ? "Cancel duplicating of this record?" : "Cancel editing of this record?"))
      return;
    entry.CalEditing = entry.CalDuplicating = false;
  }
  // Criteria saved by EditHighlighted are put back once: client, name, suffix, alternate
  // identifier and attorney; the flag is cleared, and the earlier result's commands keep their
  // state, so the rows from before the edit can still be used.
  if (criteriaSaved_ && ClientCaseLookF1) {
    ClientCaseLookF1->ClientCode->SetText(criteria_[0]);
    ClientCaseLookF1->ClientName->SetText(criteria_[1]);
    ClientCaseLookF1->CaseSuffix->SetText(criteria_[2]);
    ClientCaseLookF1->AlternateID->SetText(criteria_[3]);
    if (RA1F) RA1F->CCACode->SetText(criteria_[4]);
    criteriaSaved_ = false;
  } else {
    // A fresh open has no result to act on, so the commands stay off until a search finds rows.
    setCalendarCommandsEnabled(false);
  }
  // Save is off while the search is up; closeCalendarSearch turns it back on.
  form_.SaveBitBtn->SetEnabled(false);
  showCalendarEntryParts(false);
  form_.PanelCalSearch->SetVisible(true);
  // The header and the keys serve the search until it is left.
  CalendarSearchMode = true;
  // Raised so the search panel covers the entry screen's controls beneath it.
  form_.PanelCalSearch->Window()->raise();
  form_.SpeedButtonMonth->SetVisible(true);
  // Its caption whole at the screen's density, with room for the button's edges.
  form_.SpeedButtonMonth->SetWidth(
      std::max(form_.SpeedButtonMonth->Width(), MeasuredTextWidth(form_.SpeedButtonMonth->Font(), "Month View") + 12));
  qn::ui::showMainMenu(&form_, form_.CalSearchMenu);
  // Sizes the grid to rows_, which still holds the last result, if there was one.
  setUpCalendarGrid();
  // With no client name, or when started from the import button, the search runs at once;
  // otherwise focus goes to the client code, or to the grid if that cannot take focus.
  if (ClientNameMissing || Sender == form_.ImportBitBtn) {
    SearchCalendar(Sender == form_.ImportBitBtn);
  } else if (ClientCaseLookF1 && ClientCaseLookF1->ClientCode->CanFocus()) {
    ClientCaseLookF1->ClientCode->SetFocus();
  } else if (form_.CalGrid->CanFocus()) {
    form_.CalGrid->SetFocus();
  }
}

// Decides by the first letter of the button's caption: 'D' from "Do &Search" runs the search;
// "Ne&w Search", set after a result, or an empty caption resets through NewSearch.
void CalendarSearchScreen::DoSearch(TObject* Sender) {
  if (!form_.DoFindBitBtn->Caption().empty() && form_.DoFindBitBtn->Caption()[0] == 'D')
    SearchCalendar(Sender == form_.ImportBitBtn);
  else
    NewSearch();
}

void CalendarSearchScreen::SearchCalendar(bool Import) {
  // A search asked for while the caption reads "New…" resets instead; the month view and the
  // import are let through, since each needs a fresh run whatever the caption says.
  if (!Import && !monthSearch_.Running && !form_.DoFindBitBtn->Caption().empty() &&
      form_.DoFindBitBtn->Caption()[0] == 'N') {
    NewSearch();
    return;
  }
  CalendarCriteria criteria;
  criteria.Import = Import;
  // Without the description panel the criteria stay empty apart from Import and any month dates.
  if (CaseDescriptionF) {
    TCaseDescriptionF* panel = CaseDescriptionF;
    // An import takes only the dates; the item code, client, suffix and attorney filters are left
    // empty.
    if (!Import) {
      criteria.ItemCode = Trim(panel->ComboBox1->Text());
      // The month view ignores the header's client and suffix, so every client's items are
      // searched for the attorney.
      if (ClientCaseLookF1 && !monthSearch_.Running) {
        criteria.Client = Trim(ClientCaseLookF1->ClientCode->Text());
        criteria.Suffix = Trim(ClientCaseLookF1->CaseSuffix->Text());
      }
      if (RA1F) criteria.Attorney = Trim(RA1F->CCACode->Text());
      // Order is checked only when both boxes have text; for example, From 10 March and To 1 March
      // shows the message, moves focus to From and returns with the previous rows still shown.
      if (!Trim(panel->CalDate2->Text()).empty() && !Trim(panel->CalDate->Text()).empty() &&
          panel->CalDate2->Date() < panel->CalDate->Date()) {
        ShowInformationBox("Dates out of order!");
        if (panel->CalDate->CanFocus()) panel->CalDate->SetFocus();
        return;
      }
    }
    // An empty date box leaves that criteria date empty.
    if (!Trim(panel->CalDate->Text()).empty()) CalendarDateText(panel->CalDate->Date(), criteria.From);
    if (!Trim(panel->CalDate2->Text()).empty()) CalendarDateText(panel->CalDate2->Date(), criteria.To);
  }
  // The month's dates replace any taken from the boxes.
  if (monthSearch_.Running) {
    // The dates shown are the month's; the search covers the six weeks of its view.
    criteria.Month = true;
    criteria.From = monthSearch_.From;
    criteria.To = monthSearch_.To;
  }
  // importShown_ is what DrawCell reads to choose the yellow import colours.
  importShown_ = Import;
  form_.CalGrid->SetColor(Import ? clYellow : clWhite);
  // The hourglass lasts until this method returns, on every path.
  const HourglassCursor busy;
  // The old result is cleared and the grid shrunk before the store opens, so a failed open or a
  // failed search leaves an empty grid.
  rows_.clear();
  setUpCalendarGrid();
  CalendarStore store(*form_.Cal_, *DM2->QNDatabase, DataDir);
  if (!store.Open()) return;
  CalendarSearch search(*form_.Cal_);
  // Shows the running count during the search; Repaint paints it straight away instead of waiting
  // for the next paint.
  search.OnProgress = [this](int Count) {
    form_.StatusBar2->SetSimpleText(IntToStr(Count) + " calendar items found.");
    form_.StatusBar2->Repaint();
  };
  try {
    search.Run(criteria, ItemColoursOrNone(DataDir));
  } catch (const std::exception& e) {
    // The store is closed before the failure is reported; rows_ stays empty.
    store.Close();
    CalendarStore::TellUnreadable(e);
    return;
  }
  store.Close();
  rows_ = std::move(search.Rows);
  setUpCalendarGrid();
  if (!rows_.empty()) {
    form_.StatusBar2->SetSimpleText(IntToStr(static_cast<int64_t>(rows_.size())) + " calendar items found.");
    // The Attorneys column gets a sixth of its 32% share for each unit of LargestSuffix, in
    // integer steps: a 1000-pixel grid gives 1000*32/100 = 320, /6 = 53, and with LargestSuffix 3,
    // 159 pixels.
    form_.CalGrid->setColumnWidth(calcol::Attorneys, form_.CalGrid->Width() * 32 / 100 / 6 * search.LargestSuffix);
    setCalendarCommandsEnabled(true);
    // The caption turns to "Ne&w Search", so the next press of the button or the menu item resets
    // instead of searching.
    form_.DoFindBitBtn->SetCaption("Ne&w Search");
    if (auto* item = dynamic_cast<TMenuItem*>(form_.FindComponent("Dosearch1"))) item->SetCaption("Ne&w Search");
    form_.ExportBitBtn->SetVisible(true);
    // Row 1 is the first item, under the fixed title row.
    form_.CalGrid->SetRow(1);
    if (form_.CalGrid->CanFocus()) form_.CalGrid->SetFocus();
    // After an import the user is asked whether to process the rows; a yes only shows an
    // information box.
    if (Import && AskYesNo("Process the displayed Calendar Items?\r\r                (Options to follow...)"))
      ShowInformationBox("Display of import options would become visible here.");
    return;
  }
  setCalendarCommandsEnabled(false);
  form_.StatusBar2->SetSimpleText("0 calendar items found.");
  // No prompt without a client name or during the month view; the caller goes on with the empty
  // result.
  if (ClientNameMissing || monthSearch_.Running) return;
  // Yes sends focus to the client code to change the criteria; no leaves the search.
  if (AskYesNo("There are no entries that meet your search criteria.\r\rWould you like to change your criteria and try "
               "your search again?")) {
    if (ClientCaseLookF1 && ClientCaseLookF1->ClientCode->CanFocus()) ClientCaseLookF1->ClientCode->SetFocus();
  } else {
    Leave();
  }
}

// Items occupy grid rows 1 to rows_.size(), and row 0 is the title; each step is ignored at the
// ends. With no rows, First and Last do nothing, and Next does nothing because the row is never
// below 0.
void CalendarSearchScreen::MoveTo(Move Step) {
  OwnerDrawGrid* grid = form_.CalGrid;
  const int last = static_cast<int>(rows_.size());
  switch (Step) {
    case Move::First:
      if (last > 0) grid->SetRow(1);
      break;
    case Move::Prior:
      if (grid->Row() > 1) grid->SetRow(grid->Row() - 1);
      break;
    case Move::Next:
      if (grid->Row() < last) grid->SetRow(grid->Row() + 1);
      break;
    case Move::Last:
      if (last > 0) grid->SetRow(last);
      break;
  }
}

// Undoes what Open changed; the month memory goes back to -1, so the next month view starts
// without a remembered month.
void CalendarSearchScreen::closeCalendarSearch() {
  form_.SaveBitBtn->SetEnabled(true);
  form_.PanelCalSearch->SetVisible(false);
  CalendarSearchMode = false;
  form_.SpeedButtonMonth->SetVisible(false);
  lastMonthIndex_ = lastMonthYear_ = -1;
  showCalendarEntryParts(true);
}

// CalEditing is read before closing because EditHighlighted sets it just before calling here: when
// leaving for an edit, the edit flags and the saved criteria are kept for the return.
void CalendarSearchScreen::Leave() {
  CalendarEntryScreen& entry = form_.calendarEntry();
  const bool fromEdit = entry.CalEditing;
  closeCalendarSearch();
  qn::ui::showMainMenu(&form_, form_.CalendarMenu);
  if (!fromEdit) {
    entry.CalEditing = entry.CalDuplicating = false;
    criteriaSaved_ = false;
  }
  // A window opened without a client name closes when the search is left, but not when it is left
  // for an edit.
  if (ClientNameMissing && !fromEdit) {
    form_.Close();
    return;
  }
  if (ClientCaseLookF1 && ClientCaseLookF1->ClientCode->CanFocus()) ClientCaseLookF1->ClientCode->SetFocus();
}

// Only the caption and the commands are reset; rows_ and the grid keep the old result until the
// next search clears them.
void CalendarSearchScreen::NewSearch() {
  form_.DoFindBitBtn->SetCaption("Do &Search");
  if (auto* item = dynamic_cast<TMenuItem*>(form_.FindComponent("Dosearch1"))) item->SetCaption("Do &search");
  form_.ExportBitBtn->SetVisible(false);
  setCalendarCommandsEnabled(false);
  if (ClientCaseLookF1 && ClientCaseLookF1->ClientCode->CanFocus()) ClientCaseLookF1->ClientCode->SetFocus();
}

// Each handler below reaches the one screen made by calendarSearch().
void TCaseF::CalSearchBitBtnClick(TObject* Sender) { calendarSearch().Open(Sender); }
void TCaseF::Dosearch1Click(TObject* Sender) { calendarSearch().DoSearch(Sender); }
void TCaseF::dcDBNavigator1FirstClick(TObject*) { calendarSearch().MoveTo(CalendarSearchScreen::Move::First); }
void TCaseF::dcDBNavigator1PriorClick(TObject*) { calendarSearch().MoveTo(CalendarSearchScreen::Move::Prior); }
void TCaseF::dcDBNavigator1NextClick(TObject*) { calendarSearch().MoveTo(CalendarSearchScreen::Move::Next); }
void TCaseF::dcDBNavigator1LastClick(TObject*) { calendarSearch().MoveTo(CalendarSearchScreen::Move::Last); }
void TCaseF::dcDBNavigator1ExitClick(TObject*) { calendarSearch().Leave(); }
void TCaseF::dcDBNavigator1NewSearchClick(TObject*) { calendarSearch().NewSearch(); }
