// The calendar's search screen: the criteria taken from the header, the RA1 attorney box, the two
// date pickers and the item filter; the search run by the calendar search into the grid's rows;
// the navigator's buttons, enabled while a result is shown; leaving the search and starting a new
// one.
#include <algorithm>

#include "casewindow/AttorneyPickerPanels.h"
#include "casewindow/CalendarSearch.h"
#include "casewindow/CalendarStore.h"
#include "casewindow/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/ClientCaseLookF1.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/DBNavigator.h"
#include "datagrid/DcTbTable.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/NavButton.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/DateTime.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/ComboBox.h"
#include "framework/ui/GlyphButton.h"
#include "framework/ui/MainMenu.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/OwnerDrawGrid.h"
#include "framework/ui/Panel.h"
#include "framework/ui/Screen.h"
#include "framework/ui/SpeedButton.h"
#include "framework/ui/StatusBar.h"

#include <QWidget>

namespace {

constexpr const char* kNoAccess = "Sorry, you don't have access to this function.";
// Index into ActiveFileRights; CalSearchBitBtnClick opens the search only when the entry at this
// index is "Y".
constexpr int kCalendarSearchRight = 28;

// The positions of the navigator buttons in the order bindCalendarSearch adds them; btExit marks
// the one button that stays enabled without a result.
enum CalendarButton { btFirst, btPrior, btNext, btLast, btEdit, btDuplicate, btDelete, btExit, btNewSearch };

}  // namespace

// Creates the calendar table and the Do Search button. It builds the navigator's nine buttons and
// wires the grid, buttons and menu items. It ends with every command but Exit disabled.
void TCaseF::bindCalendarSearch() {
  Cal_ = new TdcTbTable(this);
  Cal_->SetName("Cal_");
  Cal_->SetDatabaseName("QNWIN");
  DoFindBitBtn = new GlyphButton(this);
  DoFindBitBtn->SetName("DoFindBitBtn");
  // On the search's instruction line, so that the navigator has the panel's width.
  DoFindBitBtn->SetParent(PanelCalSearchInstr);
  // 120 pixels wide, 4 pixels in from the right edge, filling the line's height less a pixel at
  // top and bottom.
  DoFindBitBtn->SetBounds(PanelCalSearchInstr->Width() - 124, 1, 120, PanelCalSearchInstr->Height() - 2);
  DoFindBitBtn->SetCaption("Do &Search");
  DoFindBitBtn->OnClick = [this](TObject* Sender) { Dosearch1Click(Sender); };

  // Nine buttons, five with captions: they share a navigator as wide as the grid leaves room for.
  dcDBNavigator1->Font()->SetSize(8);
  dcDBNavigator1->SetAutosizeStyle(asSizeNavButtons);
  dcDBNavigator1->SetWidth(PanelCalSearch->Width() - 2 * dcDBNavigator1->Left());
  dcDBNavigator1->Buttons()->Clear();
  // Must keep the same count and order as clicks and CalendarButton: button i runs clicks[i], and
  // btExit is compared by index.
  const std::pair<TdcNavButtonStyle, const char*> buttons[] = {
      {nbsFirst, ""},           {nbsPrior, ""},
      {nbsNext, ""},            {nbsLast, ""},
      {nbsCustom, "&Edit Item"}, {nbsCustom, "D&uplicate Item"},
      {nbsCustom, "&Delete Item"}, {nbsCustom, "E&xit"},
      {nbsCustom, "Ne&w Search"}};
  const TNotifyEvent clicks[] = {
      [this](TObject* S) { dcDBNavigator1FirstClick(S); }, [this](TObject* S) { dcDBNavigator1PriorClick(S); },
      [this](TObject* S) { dcDBNavigator1NextClick(S); },  [this](TObject* S) { dcDBNavigator1LastClick(S); },
      [this](TObject* S) { CalGridDblClick(S); },          [this](TObject* S) { dcDBNavigatorDuplicateClick(S); },
      [this](TObject* S) { dcDBNavigator1DeleteClick(S); }, [this](TObject* S) { dcDBNavigator1ExitClick(S); },
      [this](TObject* S) { dcDBNavigator1NewSearchClick(S); }};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    TdcNavButton* button = dcDBNavigator1->Buttons()->AddButton(buttons[i].first);
    // An empty caption leaves the button without text, as the four arrow buttons are.
    if (*buttons[i].second) {
      button->SetCaption(buttons[i].second);
      button->SetShowText(true);
    }
    button->OnClick = clicks[i];
    // Without a data source the navigator would keep the buttons off: the search decides.
    const bool exitButton = i == btExit;
    // exitButton is captured per button, while calCommandsOn_ is read each time the state updates.
    button->OnUpdateState = [this, exitButton](TdcDBNavigator*, TdcNavButton* Button, TdcUpdateCause) {
      Button->SetEnabled(exitButton || calCommandsOn_);
    };
  }
  dcDBNavigator1->Buttons()->Relayout();
  CalGrid->OnDrawCell = [this](TObject* Sender, Canvas& C, int Col, int Row, TRect Rect, GridCellStates State) {
    CalGridDrawCell(Sender, C, Col, Row, Rect, State);
  };
  CalGrid->OnDblClick = [this](TObject* Sender) { CalGridDblClick(Sender); };
  CalGrid->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { CalGridKeyDown(Sender, Key, Shift); };
  CalSearchBitBtn->OnClick = [this](TObject* Sender) { CalSearchBitBtnClick(Sender); };
  // Both buttons run one handler; CalSearchBitBtnClick tells them apart by Sender.
  ImportBitBtn->OnClick = [this](TObject* Sender) { CalSearchBitBtnClick(Sender); };
  CleanUpBitBtn->OnClick = [this](TObject* Sender) { CleanUpBitBtnClick(Sender); };
  // All four include items share one handler.
  for (TMenuItem* include : {IncRA1, IncRA2, IncRA3, IncCCA})
    include->OnClick = [this](TObject* Sender) { IncRA1Click(Sender); };
  // Menu items are looked up by name, and any that is not found keeps its own handler.
  if (auto* clearAll = dynamic_cast<TMenuItem*>(FindComponent("Clearall1")))
    clearAll->OnClick = [this](TObject* Sender) { Clearall1Click(Sender); };
  if (auto* clear = dynamic_cast<TMenuItem*>(FindComponent("SaveCalendarItem1")))
    clear->OnClick = [this](TObject*) { ClearCalendarEntry(); };
  if (auto* search = dynamic_cast<TMenuItem*>(FindComponent("Dosearch1")))
    search->OnClick = [this](TObject* Sender) { Dosearch1Click(Sender); };
  setCalendarCommandsEnabled(false);
}

// Stores the flag the buttons' OnUpdateState reads, then updates each button. The three
// highlighted-item menu commands follow the same flag.
void TCaseF::setCalendarCommandsEnabled(bool On) {
  calCommandsOn_ = On;
  for (int i = 0; i < dcDBNavigator1->Buttons()->Count(); ++i) {
    TdcNavButton* button = dcDBNavigator1->Buttons()->GetButton(i);
    button->UpdateState(ucRefresh);
    // A moving button's own rule (no dataset: off) comes after its event: it is set again here.
    button->SetEnabled(i == btExit || On);
  }
  for (const char* name : {"Edithighlightedcalendaritem1", "Deletehighlightedcalendaritem1",
                           "Duplicatehighlightedcalendaritem1"})
    if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(name))) item->Enabled = On;
}

void TCaseF::CalSearchBitBtnClick(TObject* Sender) {
  // Checked first, so without the right nothing changes, not even an edit in progress.
  if (ActiveFileRights[kCalendarSearchRight] != "Y") {
    ShowInformationBox(kNoAccess);
    return;
  }
  // Reopening during an edit asks first; a "no" keeps the edit and the entry screen.
  if (CalEditing) {
    if (!AskYesNo(CalDuplicating ? "Cancel duplicating of this record?" : "Cancel editing of this record?")) return;
    CalEditing = CalDuplicating = false;
  }
  // Coming back from an edit, the header gets the criteria saved by editCalendarRow, and the
  // commands stay as they were for the result still in the grid. Otherwise the commands are turned
  // off.
  if (CalCriteriaSaved && ClientCaseLookF1) {
    ClientCaseLookF1->ClientCode->SetText(calCriteria_[0]);
    ClientCaseLookF1->ClientName->SetText(calCriteria_[1]);
    ClientCaseLookF1->CaseSuffix->SetText(calCriteria_[2]);
    ClientCaseLookF1->AlternateID->SetText(calCriteria_[3]);
    if (RA1F) RA1F->CCACode->SetText(calCriteria_[4]);
    CalCriteriaSaved = false;
  } else {
    setCalendarCommandsEnabled(false);
  }
  SaveBitBtn->SetEnabled(false);
  showCalendarEntryParts(false);
  PanelCalSearch->SetVisible(true);
  // The header and the keys serve the search until it is left.
  CalendarSearchMode = true;
  PanelCalSearch->Window()->raise();
  SpeedButtonMonth->SetVisible(true);
  // Its caption whole at the screen's density, with room for the button's edges.
  SpeedButtonMonth->SetWidth(std::max(SpeedButtonMonth->Width(), MeasuredTextWidth(SpeedButtonMonth->Font(), "Month View") + 12));
  qn::ui::showMainMenu(this, CalSearchMenu);
  setUpCalendarGrid();
  // An import, or a window opened with ClientNameMissing, searches at once; otherwise the user
  // fills the criteria.
  if (ClientNameMissing || Sender == ImportBitBtn) {
    SearchCalendar(Sender == ImportBitBtn);
  } else if (ClientCaseLookF1 && ClientCaseLookF1->ClientCode->CanFocus()) {
    ClientCaseLookF1->ClientCode->SetFocus();
  } else if (CalGrid->CanFocus()) {
    CalGrid->SetFocus();
  }
}

// The caption's first letter tells the mode: "Do &Search" runs the search, and "Ne&w Search"
// resets for a new one.
void TCaseF::Dosearch1Click(TObject* Sender) {
  if (!DoFindBitBtn->Caption().empty() && DoFindBitBtn->Caption()[0] == 'D')
    SearchCalendar(Sender == ImportBitBtn);
  else
    dcDBNavigator1NewSearchClick(Sender);
}

void TCaseF::SearchCalendar(bool Import) {
  // While a result is shown the caption starts with 'N', so a plain search call resets instead. An
  // import or a month search always runs.
  if (!Import && !monthSearch_.Running && !DoFindBitBtn->Caption().empty() && DoFindBitBtn->Caption()[0] == 'N') {
    dcDBNavigator1NewSearchClick(this);
    return;
  }
  CalendarCriteria criteria;
  criteria.Import = Import;
  if (CaseDescriptionF) {
    TCaseDescriptionF* panel = CaseDescriptionF;
    if (!Import) {
      // An import takes no item, client, suffix or attorney criteria, only the dates.
      criteria.ItemCode = Trim(panel->ComboBox1->Text());
      // A month search ignores the client and suffix in the header.
      if (ClientCaseLookF1 && !monthSearch_.Running) {
        criteria.Client = Trim(ClientCaseLookF1->ClientCode->Text());
        criteria.Suffix = Trim(ClientCaseLookF1->CaseSuffix->Text());
      }
      if (RA1F) criteria.Attorney = Trim(RA1F->CCACode->Text());
      // The check applies only when both dates are filled; for example, a To date before the From
      // date stops the search here.
      if (!Trim(panel->CalDate2->Text()).empty() && !Trim(panel->CalDate->Text()).empty() &&
          panel->CalDate2->Date() < panel->CalDate->Date()) {
        ShowInformationBox("Dates out of order!");
        if (panel->CalDate->CanFocus()) panel->CalDate->SetFocus();
        return;
      }
    }
    if (!Trim(panel->CalDate->Text()).empty()) CalendarDateText(panel->CalDate->Date(), criteria.From);
    if (!Trim(panel->CalDate2->Text()).empty()) CalendarDateText(panel->CalDate2->Date(), criteria.To);
  }
  if (monthSearch_.Running) {
    // The dates shown are the month's; the search covers the six weeks of its view.
    criteria.Month = true;
    criteria.From = monthSearch_.From;
    criteria.To = monthSearch_.To;
  }
  // Read by CalGridDrawCell for the colours of every cell.
  calImportShown_ = Import;
  CalGrid->SetColor(Import ? clYellow : clWhite);
  const HourglassCursor busy;
  calRows_.clear();
  // The grid is emptied before the search, so an earlier result is not shown while this one runs.
  setUpCalendarGrid();
  CalendarStore store(*Cal_, *DM2->QNDatabase, DataDir);
  // If the store does not open, the grid stays empty and the commands keep their state.
  if (!store.Open()) return;
  CalendarSearch search(*Cal_);
  search.OnProgress = [this](int Count) {
    StatusBar2->SetSimpleText(IntToStr(Count) + " calendar items found.");
    StatusBar2->Repaint();
  };
  try {
    // The colours are read before the search runs; an error reading them is ignored and the search
    // still runs.
    ItemColours colours;
    try {
      colours = ReadItemColours(DataDir);
    } catch (const std::exception&) {
      // Without the code table every item is navy.
    }
    search.Run(criteria, colours);
  } catch (const std::exception& e) {
    store.Close();
    ShowErrorBox(AnsiString("Unable to open the docket calendar file.\r\rPlease contact Vantor, Inc. for assistance."));
    return;
  }
  store.Close();
  // The rows are moved out of the search, which does not use them again.
  calRows_ = std::move(search.Rows);
  setUpCalendarGrid();
  if (!calRows_.empty()) {
    StatusBar2->SetSimpleText(IntToStr(static_cast<int64_t>(calRows_.size())) + " calendar items found.");
    // Integer arithmetic from left to right: with a width of 1000 and LargestSuffix 3, that gives
    // 1000*32/100 = 320, 320/6 = 53, and 53*3 = 159 pixels.
    CalGrid->setColumnWidth(calcol::Attorneys, CalGrid->Width() * 32 / 100 / 6 * search.LargestSuffix);
    setCalendarCommandsEnabled(true);
    DoFindBitBtn->SetCaption("Ne&w Search");
    if (auto* item = dynamic_cast<TMenuItem*>(FindComponent("Dosearch1"))) item->SetCaption("Ne&w Search");
    ExportBitBtn->SetVisible(true);
    // Row 1 is the first result under the header.
    CalGrid->SetRow(1);
    if (CalGrid->CanFocus()) CalGrid->SetFocus();
    if (Import && AskYesNo("Process the displayed Calendar Items?\r\r                (Options to follow...)"))
      ShowInformationBox("Display of import options would become visible here.");
    return;
  }
  setCalendarCommandsEnabled(false);
  StatusBar2->SetSimpleText("0 calendar items found.");
  // With ClientNameMissing or during a month search, an empty result is left without a question.
  if (ClientNameMissing || monthSearch_.Running) return;
  if (AskYesNo("There are no entries that meet your search criteria.\r\rWould you like to change your criteria and try "
               "your search again?")) {
    if (ClientCaseLookF1 && ClientCaseLookF1->ClientCode->CanFocus()) ClientCaseLookF1->ClientCode->SetFocus();
  } else {
    dcDBNavigator1ExitClick(this);
  }
}

// The four moves stay inside the results: Prior stops at row 1, Next at the last result.
void TCaseF::dcDBNavigator1FirstClick(TObject* Sender) {
  if (!calRows_.empty()) CalGrid->SetRow(1);
}
void TCaseF::dcDBNavigator1PriorClick(TObject* Sender) {
  if (CalGrid->Row() > 1) CalGrid->SetRow(CalGrid->Row() - 1);
}
void TCaseF::dcDBNavigator1NextClick(TObject* Sender) {
  if (CalGrid->Row() < static_cast<int>(calRows_.size())) CalGrid->SetRow(CalGrid->Row() + 1);
}
void TCaseF::dcDBNavigator1LastClick(TObject* Sender) {
  if (!calRows_.empty()) CalGrid->SetRow(static_cast<int>(calRows_.size()));
}

// A month index and year of -1 mean no month is remembered.
void TCaseF::closeCalendarSearch() {
  SaveBitBtn->SetEnabled(true);
  PanelCalSearch->SetVisible(false);
  CalendarSearchMode = false;
  SpeedButtonMonth->SetVisible(false);
  lastMonthIndex_ = lastMonthYear_ = -1;
  showCalendarEntryParts(true);
}

// fromEdit is read before anything changes. Coming from an edit, the edit flags stay set and the
// window stays open. Otherwise the flags are cleared, and a window opened with ClientNameMissing
// closes.
void TCaseF::dcDBNavigator1ExitClick(TObject* Sender) {
  const bool fromEdit = CalEditing;
  closeCalendarSearch();
  qn::ui::showMainMenu(this, CalendarMenu);
  if (!fromEdit) CalEditing = CalDuplicating = CalCriteriaSaved = false;
  if (ClientNameMissing && !fromEdit) {
    Close();
    return;
  }
  if (ClientCaseLookF1 && ClientCaseLookF1->ClientCode->CanFocus()) ClientCaseLookF1->ClientCode->SetFocus();
}

// Puts the captions back to Do Search so the next search runs. The old rows stay in the grid, but
// its commands are off until a new result is shown.
void TCaseF::dcDBNavigator1NewSearchClick(TObject* Sender) {
  DoFindBitBtn->SetCaption("Do &Search");
  if (auto* item = dynamic_cast<TMenuItem*>(FindComponent("Dosearch1"))) item->SetCaption("Do &search");
  ExportBitBtn->SetVisible(false);
  setCalendarCommandsEnabled(false);
  if (ClientCaseLookF1 && ClientCaseLookF1->ClientCode->CanFocus()) ClientCaseLookF1->ClientCode->SetFocus();
}
