// One window, two screens: the case screen and the calendar entry screen. The calendar screen
// reuses the case screen's panels: case types 1 to 3 become the item and place pickers, laid over
// the attorney boxes, and the transaction editor becomes the item's description; the matter's other
// panels fold to nothing. Going back puts every panel at its row of the start-up layout again.
// The switch never touches the idle staging of the code panels: a staging still running goes on
// where it stands, and the pickers take the mode's letters themselves, opened or not.
#include "casewindow/ScreenSwitch.h"

#include <initializer_list>
#include <utility>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/WindowLayout.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/Constants.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBRichEdit.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

constexpr int kFileRightCase = 1;

// A case-type picker and what it is on each screen: its field of the case table and caption on
// the case screen, its caption on the calendar screen and the attorney box it lies over there.
struct PickerRole {
  CodePickerPanel* (*panel)();
  const char* field;
  const char* calendarCaption;
  HostedPanel attorneyBox;
};

const PickerRole kPickerRoles[] = {
    {[]() -> CodePickerPanel* { return CaType1F; }, "Case Type 1", "            Item 1", HostedPanel::Attorney1},
    {[]() -> CodePickerPanel* { return CaType2F; }, "Case Type 2", "            Item 2", HostedPanel::Attorney2},
    {[]() -> CodePickerPanel* { return CaType3F; }, "Case Type 3", "     Place Code", HostedPanel::Attorney3},
};

// A panel the calendar has no use for folds to nothing and is hidden: folded but shown, its
// controls would stand outside it. The case screen gives it its row and shows it again.
void fold(TForm* panel) {
  if (!panel) return;
  panel->SetHeight(0);
  panel->SetVisible(false);
}

void setPickersForCalendar(bool Calendar) {
  TDataSource* cases = DM ? DM->SourceOf(DM->Case1_) : nullptr;
  for (const PickerRole& role : kPickerRoles) {
    CodePickerPanel* picker = role.panel();
    if (!picker) continue;
    if (Calendar) {
      picker->TableCode->SetDataSource(nullptr);
      picker->TableCode->SetDataField("");
      picker->TableCode->SetText("");
      picker->TableDesc->SetText("");
      picker->LabelCode->SetCaption(role.calendarCaption);
      // Its blanks set the caption off to the right: the label takes the caption's width.
      picker->LabelCode->SetAutoSize(true);
      for (TControl* c : std::initializer_list<TControl*>{picker->LabelCode, picker->TableCode, picker->TableDesc})
        c->SetVisible(true);
      if (const TForm* box = FindHostedPanel(role.attorneyBox)) picker->SetTop(box->Top());
    } else {
      picker->LabelCode->SetCaption(role.field);
      picker->TableCode->SetDataSource(cases);
      picker->TableCode->SetDataField(role.field);
    }
    picker->FollowScreenMode();
  }
  for (HostedPanel attorney : HostedPanelsOfKind(PanelKind::AttorneyPicker))
    if (auto* box = FindHostedPanelAs<AttorneyPickerPanel>(attorney)) box->BindToMatter(!Calendar);
  if (!Calendar) return;
  // The pickers take their rows; the search gives the first box back as its attorney criterion.
  for (HostedPanel attorney : HostedPanelsOfKind(PanelKind::AttorneyPicker))
    if (TForm* box = FindHostedPanel(attorney)) {
      box->SetWidth(0);
      box->SetVisible(false);
    }
}

void focusCalendarEntry() {
  TClientCaseLookF1* header = ClientCaseLookF1;
  if (!header) return;
  auto focus = [](TWinControl* control) {
    if (control && control->CanFocus()) control->SetFocus();
  };
  if (Trim(header->ClientCode->Text()).empty()) {
    focus(header->ClientCode);
  } else if (Trim(header->CaseSuffix->Text()).empty()) {
    focus(header->CaseSuffix);
  } else if (ActiveFileRights[kFileRightCase] != "Y") {
    header->CaseSuffix->SetText("");
    header->AlternateID->SetText("");
    focus(header->CaseSuffix);
  } else if (CaseDescriptionF) {
    focus(CaseDescriptionF->CalDate);
  }
}

}  // namespace

ScreenSwitch::ScreenSwitch(Window TheWindow)
    : form_(TheWindow.form), c_(TheWindow.controls), window_(std::move(TheWindow)) {}

void TCaseF::SetScreenMode(bool Calendar) {
  CalendarParameter = Calendar;
  if (Calendar)
    screenSwitch_->ToCalendarScreen();
  else
    screenSwitch_->ToCaseScreen();
}

void ScreenSwitch::ToCalendarScreen() {
  const int ppi = form_.PixelsPerInch();
  window_.calendarEntry.CalEditing = window_.calendarEntry.CalDuplicating = false;
  fold(FindHostedPanel(HostedPanel::CaseMisc));
  c_.ListBoxAttys->SetItemIndex(-1);
  // Made here when no matter has made them yet: the place picker is case type 3's panel.
  window_.makeCalendarPanels();
  if (NarrF && NarrF->Parent() == &form_) {
    NarrF->SetHeight(AtScreenDensity(ppi, 26));
    NarrF->SetVisible(true);
  } else {
    window_.showNarrativeBar();
  }
  if (form_.Caption() == CaseModeCaption) caseTitle_ = Application->Title();
  form_.SetCaption(CalendarModeCaption);
  Application->SetTitle("Calendar");
  qn::ui::showMainMenu(&form_, c_.CalendarMenu);

  c_.PanelAttys->SetVisible(true);
  c_.PanelPlace->SetVisible(true);
  c_.PanelCalendar->SetVisible(true);
  c_.PanelSpeedBar->SetVisible(false);
  c_.SpeedButtonMonth->SetVisible(false);
  c_.SaveBitBtn->SetEnabled(true);
  // The header's description lookup rows would lie over the item's date and time.
  window_.fitHeaderToMatter(true);
  window_.layout.FitCalendarCaseListToHeader();
  if (TCaseDescriptionF* band = CaseDescriptionF) {
    band->PanelCaseDescription->SetVisible(false);
    band->PanelCalendarDateTime->SetVisible(true);
    // To the window's edge: the case-list label at its right end would lose its last letters
    // where the band stops short of it.
    band->SetBounds(band->Left(), band->Top(), form_.ClientWidth() - band->Left(), AtScreenDensity(ppi, 30));
    band->LabelCaseList->SetVisible(true);
    band->Shape1->SetVisible(true);
  }
  setPickersForCalendar(true);
  // The place panel lies where the department's row is.
  for (HostedPanel matterOnly : {HostedPanel::BillingBox, HostedPanel::StatementMessage, HostedPanel::Department})
    fold(FindHostedPanel(matterOnly));
  // It would lie over the left of the button bar, which spans the window here.
  fold(FindHostedPanel(HostedPanel::SalesTax));
  if (TMemoF* memo = MemoF) {
    memo->SetHeight(AtScreenDensity(ppi, 68));
    memo->Show();
    memo->Description->SetText("");
    if (memo->Description->CanFocus()) memo->Description->SetFocus();
  }
  window_.setRecordStateText("Entering Calendar Item");
  if (CaseDescriptionF) {
    CaseDescriptionF->CalDate->SetDate(SystemDate);
    CaseDescriptionF->ClearTimes();
  }
  placeCalendarButtons();
  focusCalendarEntry();
}

void ScreenSwitch::placeCalendarButtons() {
  c_.PanelButtons->SetBounds(0, c_.PanelButtons->Top(), form_.ClientWidth(), c_.PanelButtons->Height());
  // The buttons lie within the bar's edges.
  const TRect bar = c_.PanelButtons->ClientRect();
  const int barWidth = bar.Width();
  const int unit = barWidth / 22;
  int right = bar.Right;
  auto placeLeftOf = [&right](TControl* button, int width) {
    button->SetBounds(right - width, button->Top(), width, button->Height());
    right -= width;
  };
  for (TControl* button :
       std::initializer_list<TControl*>{c_.ExitBitBtn, c_.HelpBitBtn, c_.ClearBitBtn, c_.SaveBitBtn, c_.DeleteBitBtn})
    placeLeftOf(button, 2 * unit);
  placeLeftOf(c_.CalSearchBitBtn, 3 * unit);
  const int cleanUpLeft = bar.Right - 18 * unit - 4;
  placeLeftOf(c_.CleanUpBitBtn, right - cleanUpLeft);
  placeLeftOf(c_.ExportBitBtn, 2 * unit + 9);
  placeLeftOf(c_.ImportBitBtn, right - bar.Left);
  // Made off for the case screen; their commands check the user's rights themselves. Export saves
  // and exports the item on screen here; over the search it comes with a result.
  for (GlyphButton* calendar : {c_.CalSearchBitBtn, c_.CleanUpBitBtn, c_.ImportBitBtn, c_.ExportBitBtn}) {
    calendar->SetVisible(true);
    calendar->SetEnabled(true);
  }
}

void ScreenSwitch::ToCaseScreen() {
  window_.calendarEntry.ResetAttorneyPicker();
  c_.SpeedButtonMonth->SetVisible(false);
  form_.SetCaption(CaseModeCaption);
  Application->SetTitle(Trim(caseTitle_).empty() ? AnsiString("Case") : caseTitle_);
  qn::ui::showMainMenu(&form_, c_.MainMenu1);
  if (MemoF) MemoF->SetHeight(0);
  window_.fitHeaderToMatter(false);
  if (TCaseDescriptionF* band = CaseDescriptionF) band->PanelCalendarDateTime->SetVisible(false);
  setPickersForCalendar(false);
  // Every panel with a row of the layout gets it back.
  for (HostedPanel placed : PanelsWithPlaces()) window_.layout.PlaceHostedPanel(HostedPanelName(placed));
  if (RA1F && RA2F) {
    RA1F->CCACode->SetLeft(RA2F->CCACode->Left());
    RA1F->CCAName->SetLeft(RA2F->CCAName->Left());
  }
  fold(NarrF);
  if (TForm* billingBox = FindHostedPanel(HostedPanel::BillingBox)) {
    billingBox->SetHeight(AtScreenDensity(form_.PixelsPerInch(), 203));
    billingBox->Show();
  }
  c_.PanelAttys->SetVisible(false);
  c_.PanelPlace->SetVisible(false);
  c_.PanelCalendar->SetVisible(false);
  c_.PanelSpeedBar->SetVisible(true);
  restoreCaseButtons();
  // No matter is shown on the case screen the calendar leaves: its pickers and panels go quiet.
  window_.showRecordState(false);
}

void ScreenSwitch::restoreCaseButtons() {
  for (GlyphButton* calendarOnly : {c_.CalSearchBitBtn, c_.CleanUpBitBtn, c_.ImportBitBtn, c_.ExportBitBtn})
    calendarOnly->SetVisible(false);
  const WindowLayout::ButtonPlaces& places = window_.layout.RememberedButtonPlaces();
  c_.PanelButtons->SetBounds(window_.layout.CaseButtonsLeft(places.panelWidth), c_.PanelButtons->Top(),
                             places.panelWidth, c_.PanelButtons->Height());
  int b = 0;
  for (TControl* button :
       std::initializer_list<TControl*>{c_.DeleteBitBtn, c_.SaveBitBtn, c_.ClearBitBtn, c_.HelpBitBtn, c_.ExitBitBtn}) {
    button->SetBounds(places.lefts[b], button->Top(), places.widths[b], button->Height());
    ++b;
  }
}
