// The main window's layout: the window fixes its own size from its status bar, places every hosted
// panel by a ratio of its client height, scales the panels from the 120 pixels per inch they were
// drawn at, and applies the enlargement option. Runs once, from the show handler.
#include "casewindow/WindowLayout.h"

#include <algorithm>
#include <initializer_list>

#include "casewindow/CaseFControls.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/Globals.h"
#include "datagrid/controls/DBNavigator.h"
#include "dialogs/MemoF.h"
#include "framework/base/Rounding.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/Form.h"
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
  button->SetWidth(
      std::max(button->Width(), captionWidth(button->Font(), button->Caption()) + scaled(ppi, kCaptionMargin)));
}

}  // namespace

WindowLayout::WindowLayout(TForm& Window, CaseFControls& Controls) : window_(Window), c_(Controls) {}

void WindowLayout::FitWindowAndPanels() {
  window_.Constraints()->SetMaxHeight(0);
  window_.Constraints()->SetMinHeight(0);
  window_.SetClientHeight(c_.StatusBar1->Top() + 29);
  window_.Constraints()->SetMaxHeight(window_.Height());
  window_.Constraints()->SetMinHeight(window_.Height());
  window_.Constraints()->SetMaxWidth(0);
  window_.Constraints()->SetMinWidth(0);
  window_.SetWidth(static_cast<int>(Round(window_.Height() * 1.512)));
  window_.Constraints()->SetMaxWidth(window_.Width());
  window_.Constraints()->SetMinWidth(window_.Width());
  for (HostedPanel docked : DockedPanels())
    if (!PlaceOfHostedPanel(HostedPanelName(docked)))
      if (TForm* panel = FindHostedPanel(docked)) panel->scaleFromDesign(kDesignPixelsPerInch);
  for (HostedPanel placed : PanelsWithPlaces())
    if (TForm* panel = FindHostedPanel(placed)) panel->scaleFromDesign(kDesignPixelsPerInch);
}

void WindowLayout::PlaceEverything(int StartX, int StartY) {
  c_.PanelSpeedBar->SetWidth(window_.ClientWidth() - 1);
  TControl* placedBefore = nullptr;
  for (GlyphButton* b : {c_.AccountStatusBitBtn, c_.ClientScreenBitBtn, c_.GridViewBitBtn, c_.CalendarBitBtn,
                         c_.UndeleteBitBtn, c_.BitBtnNotes}) {
    fitToCaption(b, window_.PixelsPerInch());
    b->SetLeft((placedBefore ? placedBefore->Left() : c_.PanelSpeedBar->Width()) - b->Width() - 1);
    placedBefore = b;
  }
  // The navigator's buttons keep the height of their pictures while the bar shrinks with the
  // density: centred in the bar, it stays inside it.
  const TRect bar = c_.PanelSpeedBar->ClientRect();
  c_.CaseNavigator->SetBounds(c_.BitBtnNotes->Left() - c_.CaseNavigator->Width() - 2,
                              bar.Top + std::max(0, (bar.Bottom - bar.Top - c_.CaseNavigator->Height()) / 2),
                              c_.CaseNavigator->Width(), c_.CaseNavigator->Height());
  c_.SpeedButtonMonth->SetEnabled(true);
  c_.Monthly1->Enabled = true;
  c_.SetcurrentAttorney1asdefault1->Enabled = true;
  c_.Additionalattorneyoptions1->Enabled = true;
  c_.TypeAttys1->Enabled = true;

  c_.PanelCalendar->SetBounds(c_.PanelCalendar->Left(), c_.PanelSpeedBar->Top(), c_.PanelSpeedBar->Width(),
                              c_.PanelCalendar->Height());
  placedBefore = nullptr;
  for (GlyphButton* b : {c_.CaseBitBtn, c_.ClientBitBtn, c_.ZOLTBitBtn}) {
    fitToCaption(b, window_.PixelsPerInch());
    b->SetLeft((placedBefore ? placedBefore->Left() : c_.PanelCalendar->Width()) - b->Width() - 1);
    placedBefore = b;
  }

  placeWindow(StartX, StartY);

  c_.StatusBar1->SetLeft(0);
  c_.StatusBar1->SetWidth(window_.Width() - 1);
  c_.StatusBar1->Font()->SetSize(7);
  if (window_.Height() > 532) c_.StatusBar1->SetHeight(c_.StatusBar1->Height() - 4);
  const double panelShares[] = {0.5084, 0.0476, 0.2108, 0.1832};
  for (int i = 0; i < 4; ++i)
    c_.StatusBar1->Panels()->Items(i)->SetWidth(static_cast<int>(Round(window_.Width() * panelShares[i])));
  c_.StatusBar1->Panels()->Items(2)->SetText(AliasDescription);

  c_.PanelBottomLine->SetBounds(0, static_cast<int>(Round(window_.ClientHeight() * 0.9314)), window_.ClientWidth(),
                                c_.PanelBottomLine->Height());
  // The line under the button bar runs across the window as the one over the status bar does.
  c_.PanelTopLine->SetWidth(window_.ClientWidth());
  c_.PanelButtons->SetBounds(CaseButtonsLeft(c_.PanelButtons->Width()),
                             static_cast<int>(Round(window_.ClientHeight() * 0.8337)), c_.PanelButtons->Width(),
                             c_.PanelButtons->Height());
  buttonPlaces_.panelWidth = c_.PanelButtons->Width();
  int b = 0;
  for (TControl* button :
       std::initializer_list<TControl*>{c_.DeleteBitBtn, c_.SaveBitBtn, c_.ClearBitBtn, c_.HelpBitBtn, c_.ExitBitBtn}) {
    buttonPlaces_.lefts[b] = button->Left();
    buttonPlaces_.widths[b++] = button->Width();
  }
  c_.StatusBar1->SetTop(c_.PanelBottomLine->Top() + 4);

  placeHostedPanels();
  applySizeOption();
}

int WindowLayout::CaseButtonsLeft(int PanelWidth) const {
  const int border = (window_.Width() - window_.ClientWidth()) / 2;
  return window_.ClientWidth() + border - PanelWidth - 7;
}

void WindowLayout::placeWindow(int StartX, int StartY) {
  if (StartX != 0) {
    window_.SetBounds(StartX, StartY, window_.Width(), window_.Height());
    return;
  }
  window_.SetBounds(Screen->width() / 2 - window_.Width() / 2 - 2, Screen->height() / 2 - window_.Height() / 2 - 16,
                    window_.Width(), window_.Height());
}

// A panel becomes a child of the main window before it is placed, so its bounds are inside the
// window; it is shown there once placed, as the panels are never shown as windows of their own.
// Drawn at 120 pixels per inch like the window, it first takes the screen's density, as the window
// did when it was made; the places below then set its final size.
void WindowLayout::DockPanel(TForm* Panel) {
  Panel->scaleFromDesign(kDesignPixelsPerInch);
  Panel->SetParent(&window_);
  Panel->HorzScrollBar()->SetVisible(false);
  Panel->VertScrollBar()->SetVisible(false);
}

void WindowLayout::placeHostedPanels() {
  const int ppi = window_.PixelsPerInch();
  const int clientHeight = window_.ClientHeight();
  auto topAt = [clientHeight](double ratio) { return static_cast<int>(Round(clientHeight * ratio)); };

  if (TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook)) {
    DockPanel(header);
    // As high in a case start as in the calendar: the rows the ratios leave it end where the
    // description panel begins, and its description lookup shares the second row.
    header->SetBounds(1, topAt(0.069), window_.Width() - 14, scaled(ppi, 66));
    // The calendar's button bar ends where the header begins.
    c_.PanelCalendar->SetHeight(std::min(c_.PanelCalendar->Height(), header->Top() - c_.PanelCalendar->Top()));
    header->SetColor(clScrollBar);
    header->Show();
  }
  for (HostedPanel placed : PanelsWithPlaces()) PlaceHostedPanel(HostedPanelName(placed));
  for (HostedPanel grey : {HostedPanel::CaseDescription, HostedPanel::CaseMisc})
    if (TForm* panel = FindHostedPanel(grey)) panel->SetColor(clScrollBar);
  placeHeaderControls();
  placeDescriptionControls();

  TForm* billingBox = FindHostedPanel(HostedPanel::BillingBox);
  if (billingBox) {
    DockPanel(billingBox);
    billingBox->SetBounds(static_cast<int>(Round(window_.ClientWidth() * 0.6325)), topAt(0.262), billingBox->Width(),
                          scaled(ppi, 203));
    billingBox->Show();
    c_.PanelAttys->SetTop(billingBox->Top() + 6);
    c_.PanelPlace->SetTop(c_.PanelAttys->Top() + c_.PanelAttys->Height() - c_.PanelPlace->Height());
  }
  placeCalendarEntryPanels();
  if (auto* memo = dynamic_cast<TMemoF*>(FindHostedPanel("MemoF"))) {
    DockPanel(memo);
    memo->PlaceInCaseWindow(c_.PanelAttys->Top() + c_.PanelAttys->Height(), window_.Width());
  }

  const TForm* attorney1 = FindHostedPanel(HostedPanel::Attorney1);
  const int searchTop = scaled(ppi, 36) + (attorney1 ? attorney1->Top() : topAt(0.26));
  // Down to the button bar, which stays whole under it: the search's Export lies there.
  const int searchBottom = c_.PanelButtons->Top() > searchTop ? c_.PanelButtons->Top() : clientHeight;
  c_.PanelCalSearch->SetBounds(0, searchTop, window_.ClientWidth(), searchBottom - searchTop);
  placeCalendarSearchPanel();
}

void WindowLayout::placeCalendarSearchPanel() {
  const TRect area = c_.PanelCalSearch->ClientRect();
  c_.PanelCalSearchInstr->SetBounds(area.Left, area.Top, area.Width(), c_.PanelCalSearchInstr->Height());
  c_.DoFindBitBtn->SetLeft(c_.PanelCalSearchInstr->ClientWidth() - c_.DoFindBitBtn->Width() - 4);
  const int gridTop = c_.PanelCalSearchInstr->Top() + c_.PanelCalSearchInstr->Height();
  c_.Panel1->SetBounds(area.Left, gridTop, area.Width(), area.Bottom - gridTop - c_.dcDBNavigator1->Height() - 4);
}

void WindowLayout::PlaceHostedPanel(const AnsiString& Name) {
  TForm* panel = FindHostedPanel(Name);
  const HostedPanelPlace* place = PlaceOfHostedPanel(Name);
  if (!panel || !place) return;
  DockPanel(panel);
  int width = panel->Width();
  if (place->width120 == kFormWidthLess14) width = window_.Width() - 14;
  else if (place->width120 != kWidthUnchanged) width = scaled(panel->PixelsPerInch(), place->width120);
  panel->SetBounds(0, static_cast<int>(Round(window_.ClientHeight() * place->topRatio)), width,
                   scaled(window_.PixelsPerInch(), place->height120, place->rounding));
  panel->Show();
}
