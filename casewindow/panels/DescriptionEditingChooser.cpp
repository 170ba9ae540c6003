// The main window's commands for the narrative codes of the case description line.
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/panels/NarrDscF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/ui/menus/MainMenu.h"

namespace {

// Below the description panel, over the panels under it.
constexpr int kBelowDescriptionPanel = 95;

}  // namespace

void TCaseF::NarrativeCodes1Click(TObject*) { description().ShowChooserForCaseDescription(); }

// The calendar's button for the codes drops their list as the menu command does.
void TCaseF::SBNarrativeCodesClick(TObject*) { description().ListNarrativeCodes(); }

void DescriptionEditing::ShowChooserForCaseDescription() {
  if (!NarrDscF || NarrDscF->Visible()) return;
  c_.NarrativeCodes1->SetChecked(true);
  NarrDscF->SetCodes(NarrativeList);
  NarrDscF->RequestedWidth = 60;
  if (!NarrDscF->Placed) {
    NarrDscF->Placed = true;
    const TForm* panel = FindHostedPanel(HostedPanel::CaseDescription);
    NarrDscF->SetTop(window_.Top() + (panel ? panel->Top() : 0) + kBelowDescriptionPanel);
  }
  // Tag 0: a picked code goes into the case description line.
  NarrDscF->SetTag(0);
  NarrDscF->Show();
}
