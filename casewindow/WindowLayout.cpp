// The main window's layout: the window fixes its own size from its status bar, places every hosted
// panel by a ratio of its client height, scales the panels from the 120 pixels per inch they were
// drawn at, and applies the enlargement option. Runs once, from the show handler.
#include <algorithm>
#include <initializer_list>

#include "casewindow/CaseF.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/Globals.h"
#include "datagrid/controls/DBNavigator.h"
#include "dialogs/MemoF.h"
#include "framework/base/Rounding.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/StatusBar.h"
#include "spell/CaptionWidth.h"

namespace {

constexpr int kDesignPixelsPerInch = 120;
// The room a button leaves either side of its caption, at 120 pixels per inch.
constexpr int kCaptionMargin = 16;

// A length drawn at 120 pixels per inch, at ppi.
int scaled(int ppi, int length120, HeightRounding rounding = HeightRounding::Round) {
  return AtScreenDensity(ppi, length120, rounding == HeightRounding::Trunc);
}

// Never narrower than drawn, and wide enough for the whole caption in the screen's font.
void fitToCaption(GlyphButton* button, int ppi) {
  button->SetWidth(std::max(button->Width(), captionWidth(button->Font(), button->Caption()) + scaled(ppi, kCaptionMargin)));
}

void clearConstraints(TSizeConstraints* constraints) {
  constraints->SetMinWidth(0);
  constraints->SetMaxWidth(0);
  constraints->SetMinHeight(0);
  constraints->SetMaxHeight(0);
}

}  // namespace

void TCaseF::LayOutWindow() {
  Constraints()->SetMaxHeight(0);
  Constraints()->SetMinHeight(0);
  SetClientHeight(StatusBar1->Top() + 29);
  Constraints()->SetMaxHeight(Height());
  Constraints()->SetMinHeight(Height());
  Constraints()->SetMaxWidth(0);
  Constraints()->SetMinWidth(0);
  SetWidth(static_cast<int>(Round(Height() * 1.512)));
  Constraints()->SetMaxWidth(Width());
  Constraints()->SetMinWidth(Width());
  // The panels take the screen's density before the record state's first display stops their
  // labels sizing themselves to their captions: scaled afterwards, a label would keep a box too
  // small for its text.
  for (HostedPanel docked : DockedPanels())
    if (!PlaceOfHostedPanel(HostedPanelName(docked)))
      if (TForm* panel = FindHostedPanel(docked)) panel->scaleFromDesign(kDesignPixelsPerInch);
  for (HostedPanel placed : PanelsWithPlaces())
    if (TForm* panel = FindHostedPanel(placed)) panel->scaleFromDesign(kDesignPixelsPerInch);
  ShowRecordState(false);

  PanelSpeedBar->SetWidth(ClientWidth() - 1);
  TControl* placedBefore = nullptr;
  for (GlyphButton* b : {AccountStatusBitBtn, ClientScreenBitBtn, GridViewBitBtn, CalendarBitBtn, UndeleteBitBtn,
                         BitBtnNotes}) {
    fitToCaption(b, PixelsPerInch());
    b->SetLeft((placedBefore ? placedBefore->Left() : PanelSpeedBar->Width()) - b->Width() - 1);
    placedBefore = b;
  }
  // The navigator's buttons keep the height of their pictures while the bar shrinks with the
  // density: centred in the bar, it stays inside it.
  const TRect bar = PanelSpeedBar->ClientRect();
  CaseNavigator->SetBounds(BitBtnNotes->Left() - CaseNavigator->Width() - 2,
                           bar.Top + std::max(0, (bar.Bottom - bar.Top - CaseNavigator->Height()) / 2),
                           CaseNavigator->Width(), CaseNavigator->Height());
  SpeedButtonMonth->SetEnabled(true);
  Monthly1->Enabled = true;
  SetcurrentAttorney1asdefault1->Enabled = true;
  Additionalattorneyoptions1->Enabled = true;
  TypeAttys1->Enabled = true;

  PanelCalendar->SetBounds(PanelCalendar->Left(), PanelSpeedBar->Top(), PanelSpeedBar->Width(), PanelCalendar->Height());
  placedBefore = nullptr;
  for (GlyphButton* b : {CaseBitBtn, ClientBitBtn, ZOLTBitBtn}) {
    fitToCaption(b, PixelsPerInch());
    b->SetLeft((placedBefore ? placedBefore->Left() : PanelCalendar->Width()) - b->Width() - 1);
    placedBefore = b;
  }

  placeWindow();

  StatusBar1->SetLeft(0);
  StatusBar1->SetWidth(Width() - 1);
  StatusBar1->Font()->SetSize(7);
  if (Height() > 532) StatusBar1->SetHeight(StatusBar1->Height() - 4);
  const double panelShares[] = {0.5084, 0.0476, 0.2108, 0.1832};
  for (int i = 0; i < 4; ++i) StatusBar1->Panels()->Items(i)->SetWidth(static_cast<int>(Round(Width() * panelShares[i])));
  StatusBar1->Panels()->Items(2)->SetText(AliasDescription);

  PanelBottomLine->SetBounds(0, static_cast<int>(Round(ClientHeight() * 0.9314)), ClientWidth(), PanelBottomLine->Height());
  // The line under the button bar runs across the window as the one over the status bar does.
  PanelTopLine->SetWidth(ClientWidth());
  PanelButtons->SetBounds(caseButtonsLeft(PanelButtons->Width()), static_cast<int>(Round(ClientHeight() * 0.8337)),
                          PanelButtons->Width(), PanelButtons->Height());
  buttonPlaces_.panelWidth = PanelButtons->Width();
  int b = 0;
  for (TControl* button : std::initializer_list<TControl*>{DeleteBitBtn, SaveBitBtn, ClearBitBtn, HelpBitBtn, ExitBitBtn}) {
    buttonPlaces_.lefts[b] = button->Left();
    buttonPlaces_.widths[b++] = button->Width();
  }
  StatusBar1->SetTop(PanelBottomLine->Top() + 4);

  placeHostedPanels();
  applySizeOption();
}

int TCaseF::caseButtonsLeft(int PanelWidth) const {
  const int border = (Width() - ClientWidth()) / 2;
  return ClientWidth() + border - PanelWidth - 7;
}

void TCaseF::placeWindow() {
  if (startupX_ != 0) {
    SetBounds(startupX_, startupY_, Width(), Height());
    return;
  }
  SetBounds(Screen->width() / 2 - Width() / 2 - 2, Screen->height() / 2 - Height() / 2 - 16, Width(), Height());
}

// A panel becomes a child of the main window before it is placed, so its bounds are inside the
// window; it is shown there once placed, as the panels are never shown as windows of their own.
// Drawn at 120 pixels per inch like the window, it first takes the screen's density, as the window
// did when it was made; the places below then set its final size.
void TCaseF::dockPanel(TForm* Panel) {
  Panel->scaleFromDesign(kDesignPixelsPerInch);
  Panel->SetParent(this);
  Panel->HorzScrollBar()->SetVisible(false);
  Panel->VertScrollBar()->SetVisible(false);
}

void TCaseF::placeHostedPanels() {
  const int ppi = PixelsPerInch();
  const int clientHeight = ClientHeight();
  auto topAt = [clientHeight](double ratio) { return static_cast<int>(Round(clientHeight * ratio)); };

  if (TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook)) {
    dockPanel(header);
    // As high in a case start as in the calendar: the rows the ratios leave it end where the
    // description panel begins, and its description lookup shares the second row.
    header->SetBounds(1, topAt(0.069), Width() - 14, scaled(ppi, 66));
    // The calendar's button bar ends where the header begins.
    PanelCalendar->SetHeight(std::min(PanelCalendar->Height(), header->Top() - PanelCalendar->Top()));
    header->SetColor(clScrollBar);
    header->Show();
  }
  for (HostedPanel placed : PanelsWithPlaces()) placeHostedPanel(HostedPanelName(placed));
  for (HostedPanel grey : {HostedPanel::CaseDescription, HostedPanel::CaseMisc})
    if (TForm* panel = FindHostedPanel(grey)) panel->SetColor(clScrollBar);
  placeHeaderControls();
  placeDescriptionControls();

  TForm* billingBox = FindHostedPanel(HostedPanel::BillingBox);
  if (billingBox) {
    dockPanel(billingBox);
    billingBox->SetBounds(static_cast<int>(Round(ClientWidth() * 0.6325)), topAt(0.262), billingBox->Width(),
                          scaled(ppi, 203));
    billingBox->Show();
    PanelAttys->SetTop(billingBox->Top() + 6);
    PanelPlace->SetTop(PanelAttys->Top() + PanelAttys->Height() - PanelPlace->Height());
  }
  placeCalendarEntryPanels();
  if (auto* memo = dynamic_cast<TMemoF*>(FindHostedPanel("MemoF"))) {
    dockPanel(memo);
    memo->PlaceInCaseWindow(PanelAttys->Top() + PanelAttys->Height(), Width());
  }

  const TForm* attorney1 = FindHostedPanel(HostedPanel::Attorney1);
  const int searchTop = scaled(ppi, 36) + (attorney1 ? attorney1->Top() : topAt(0.26));
  // Down to the button bar, which stays whole under it: the search's Export lies there.
  const int searchBottom = PanelButtons->Top() > searchTop ? PanelButtons->Top() : clientHeight;
  PanelCalSearch->SetBounds(0, searchTop, ClientWidth(), searchBottom - searchTop);
  placeCalendarSearchPanel();
}

void TCaseF::placeCalendarSearchPanel() {
  const TRect area = PanelCalSearch->ClientRect();
  PanelCalSearchInstr->SetBounds(area.Left, area.Top, area.Width(), PanelCalSearchInstr->Height());
  DoFindBitBtn->SetLeft(PanelCalSearchInstr->ClientWidth() - DoFindBitBtn->Width() - 4);
  const int gridTop = PanelCalSearchInstr->Top() + PanelCalSearchInstr->Height();
  Panel1->SetBounds(area.Left, gridTop, area.Width(), area.Bottom - gridTop - dcDBNavigator1->Height() - 4);
}

void TCaseF::placeHostedPanel(const AnsiString& Name) {
  TForm* panel = FindHostedPanel(Name);
  const HostedPanelPlace* place = PlaceOfHostedPanel(Name);
  if (!panel || !place) return;
  dockPanel(panel);
  int width = panel->Width();
  if (place->width120 == kFormWidthLess14) width = Width() - 14;
  else if (place->width120 != kWidthUnchanged) width = scaled(panel->PixelsPerInch(), place->width120);
  panel->SetBounds(0, static_cast<int>(Round(ClientHeight() * place->topRatio)), width,
                   scaled(PixelsPerInch(), place->height120, place->rounding));
  panel->Show();
}

void TCaseF::applySizeOption() {
  if (CalendarMode) FormSizeOption = 0;
  sizeOptionAtStart_ = FormSizeOption;
  TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook);
  auto enlarge = [&](int M, int D) {
    clearConstraints(Constraints());
    SetAutoSize(true);
    scaleByRatio(M, D);
  };
  auto refitAndCentre = [&] {
    if (header) header->SetWidth(Width() - 14);
    StatusBar1->Font()->SetSize(StatusBar1->Font()->Size() + 2);
    SetBounds(Screen->primaryMonitorWidth() / 2 - Width() / 2, Screen->height() / 2 - Height() / 2, Width(), Height());
  };

  if (FormSizeOption < 1) {
    Resettodefault1->SetCaption("Default");
    Resettodefault1->SetChecked(true);
    Increase151->Enabled = Screen->width() >= Width() + Width() / 10;
    Increase301->Enabled = Screen->width() >= Width() + Width() / 4;
    if (header) header->BringToFront();
  } else if (FormSizeOption == 1) {
    enlarge(23, 20);
    SetWidth(static_cast<int>(Trunc(Width() * 0.95)));
    refitAndCentre();
    Increase151->SetChecked(true);
  } else {
    enlarge(5, 4);
    refitAndCentre();
    if (header) header->BringToFront();
    Increase301->SetChecked(true);
  }
}
