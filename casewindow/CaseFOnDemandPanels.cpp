// The third attorney, the statement message and case type 3 are not made at start-up: the main
// window makes each the first time a matter needs it, places it at its row of the layout, opens
// its code tables and shows it.
#include "casewindow/CaseF.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/WindowLayout.h"
#include "core/Globals.h"
#include "core/StagedPanel.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/Application.h"

namespace {

void createPanelOnFirstNeed(WindowLayout& layout, HostedPanel Panel) {
  const HostedPanelFacts& facts = FactsOf(Panel);
  if (FindHostedPanel(Panel) || !FindRegisteredClass(facts.className)) return;
  Application->CreateFormByClassName(facts.className);
  layout.PlaceHostedPanel(facts.name);
  TForm* panel = FindHostedPanel(Panel);
  if (!panel) return;
  if (auto* staged = dynamic_cast<StagedPanel*>(panel)) {
    // Opened out of turn: the idle cycles' count stays where it is, and their turn for this panel
    // passes it by.
    const int step = PanelInitStep;
    staged->OpenStagedPanel();
    PanelInitStep = step;
  }
  panel->Show();
}

}  // namespace

void TCaseF::CreateRA3Panel() { createPanelOnFirstNeed(layout(), HostedPanel::Attorney3); }

void TCaseF::CreateStMsgPanel() { createPanelOnFirstNeed(layout(), HostedPanel::StatementMessage); }

void TCaseF::CreateCaType3Panel() { createPanelOnFirstNeed(layout(), HostedPanel::CaseType3); }
