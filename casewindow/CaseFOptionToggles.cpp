// The options of the case screen's Options menu that are switched on and off and kept for the
// next start: hiding closed matters and inactive clients from the lookups, and printing the
// session's audit trail at the end.
#include "casewindow/CaseF.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/Settings.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/ui/menus/MenuItem.h"

namespace {

void switchHideOption(TMenuItem* Item, const AnsiString& Setting, bool& Option, TDataSet* First,
                              TDataSet* Second) {
  // What could not be kept is not changed either: the setting told the user why.
  if (!WriteSetting(Setting, Item->Checked() ? "N" : "Y")) return;
  Item->SetChecked(!Item->Checked());
  Option = Item->Checked();
  ShowInformationBox("You may have to exit and re-enter this screen for this modification to take effect.");
  // Filters are set as the tables open; only lifting one can be done on open tables.
  if (Option) return;
  for (TDataSet* table : {First, Second})
    if (table) table->SetFiltered(false);
}

}  // namespace

void TCaseF::HideClosedCases1Click(TObject*) {
  switchHideOption(HideClosedCases1, "HideClosedCasesOnMatterScreen", HideClosedCases, DM ? DM->Case1_ : nullptr,
                   DM ? DM->Case2_ : nullptr);
}

void TCaseF::HideInactiveClients1Click(TObject*) {
  switchHideOption(HideInactiveClients1, "HideInactiveClientsOnMatterScreen", HideInactiveClients,
                   DM ? DM->Client1_ : nullptr, DM ? DM->Client2_ : nullptr);
}

void TCaseF::Printaudittrail1Click(TObject*) {
  Printaudittrail1->SetChecked(!Printaudittrail1->Checked());
  WriteSetting("CaseAuditTrail", Printaudittrail1->Checked() ? "Y" : "N");
  AuditTrailOn = Printaudittrail1->Checked();
}
