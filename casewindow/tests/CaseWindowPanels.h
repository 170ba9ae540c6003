#pragma once
// Every panel the main window hosts, made as the main block makes them after the window, the
// panels made on first need included, with the pickers' tables open as the idle cycles after the
// show open them. Test code only.
#include <initializer_list>

#include "casewindow/AttorneyPickerPanels.h"
#include "casewindow/BillingBoxF.h"
#include "casewindow/CaseDescriptionF.h"
#include "casewindow/CaseMiscF.h"
#include "casewindow/ClientCaseLookF1.h"
#include "casewindow/CodePickerPanels.h"
#include "casewindow/EBF2F.h"
#include "casewindow/FCSalesTaxF.h"
#include "core/StagedPanel.h"
#include "framework/ui/Application.h"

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
