// The third attorney, the statement message and case type 3 are not made at start-up: the main
// window makes each the first time a matter needs it, places it at its row of the layout, opens
// its code tables and shows it.
#include "casewindow/CaseF.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/Globals.h"
#include "core/StagedPanel.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/Application.h"

void TCaseF::CreateRA3Panel() { createPanelOnFirstNeed("TRA3F", "RA3F"); }

void TCaseF::CreateStMsgPanel() { createPanelOnFirstNeed("TStMsgF", "StMsgF"); }

void TCaseF::CreateCaType3Panel() { createPanelOnFirstNeed("TCaType3F", "CaType3F"); }

void TCaseF::createPanelOnFirstNeed(const char* ClassName, const char* Name) {
  if (FindHostedPanel(Name) || !FindRegisteredClass(ClassName)) return;
  Application->CreateFormByClassName(ClassName);
  placeHostedPanel(Name);
  TForm* panel = FindHostedPanel(Name);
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
