// The third attorney, the statement message and case type 3 are not made at start-up: the main
// window makes each the first time a matter needs it, places it at its row of the layout, opens
// its code tables and shows it.
#include "casewindow/CaseF.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/Globals.h"
#include "core/StagedPanel.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/Application.h"

void TCaseF::CreateRA3Panel() { createPanelOnFirstNeed(HostedPanel::Attorney3); }

void TCaseF::CreateStMsgPanel() { createPanelOnFirstNeed(HostedPanel::StatementMessage); }

void TCaseF::CreateCaType3Panel() { createPanelOnFirstNeed(HostedPanel::CaseType3); }

void TCaseF::createPanelOnFirstNeed(HostedPanel Panel) {
  const HostedPanelFacts& facts = FactsOf(Panel);
  if (FindHostedPanel(Panel) || !FindRegisteredClass(facts.className)) return;
  Application->CreateFormByClassName(facts.className);
  placeHostedPanel(facts.name);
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
