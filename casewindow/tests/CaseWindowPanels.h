#pragma once
// Every panel the main window hosts, made as the main block makes them after the window, the
// panels made on first need included, with the pickers' tables open as the idle cycles after the
// show open them. Test code only.
#include <initializer_list>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/FCSalesTaxF.h"
#include "core/StagedPanel.h"
#include "framework/ui/kernel/Application.h"

namespace casewindow_test {

inline void createEveryCaseWindowPanel() {
  Application->CreateForm(ClientCaseLookF1);
  Application->CreateForm(CaseDescriptionF);
  Application->CreateForm(BillingBoxF);
  Application->CreateForm(RA1F);
  Application->CreateForm(RA2F);
  Application->CreateForm(RA3F);
  Application->CreateForm(DepartmentF);
  Application->CreateForm(CaType1F);
  Application->CreateForm(CaType2F);
  Application->CreateForm(CaType3F);
  Application->CreateForm(StMsgF);
  Application->CreateForm(CaseMiscF);
  Application->CreateForm(FCSalesTaxF);
  Application->CreateForm(EBF2F);
  for (StagedPanel* panel : std::initializer_list<StagedPanel*>{RA1F, RA2F, RA3F, DepartmentF, CaType1F, CaType2F,
                                                                 CaType3F, StMsgF})
    panel->OpenStagedPanel();
}

}  // namespace casewindow_test
