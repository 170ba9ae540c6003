// Saves the dummy matter BRIGHT-10 again and again on the main window, offscreen, on the demo
// folder given, until it is killed: save n changes the department on odd n and the reserve box on
// even n (SaveChildStates.h), the receptors asked for each time. After each committed save it
// writes n on its own line. Questions are answered Yes; any other box is written to standard
// error. Used by the crash test of the save.
//
//   qn-casewindow-save-child DEMO-FOLDER FIRST-SAVE-NUMBER
#include <cstdlib>
#include <iostream>
#include <string>

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/tests/children/CaseWindowOnDemo.h"
#include "casewindow/tests/children/SaveChildStates.h"
#include "core/FileDates.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBDateTimePicker.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/GlyphButton.h"

using crash_child::typeInto;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qn-casewindow-save-child DEMO-FOLDER FIRST-SAVE-NUMBER\n";
    return 2;
  }
  const std::string demo = argv[1];
  const int first = std::atoi(argv[2]);
  crash_child::CaseWindowOnDemo window(demo);
  if (const int failed = window.start()) return failed;
  typeInto(ClientCaseLookF1->ClientCode, "BRIGHT");
  typeInto(ClientCaseLookF1->CaseSuffix, "10");
  if (!ClientCaseLookF1->CaseShown()) return 4;
  // The dates as the matter's display shows them, and its snapshot.
  const AnsiString opened = DM->Case1_->FieldByName("Date Opened")->AsString();
  BillingBoxF->DateOpened->SetDate(FileDateToDate(opened, true));
  BillingBoxF->DateClosed->SetText("");
  TakeCaseSnapshot();

  for (int n = first;; ++n) {
    const save_child::DummyState state = save_child::StateAfter(n);
    DM->Case1_->Edit();
    DepartmentF->TableCode->SetText(state.department);
    CaseMiscF->CheckBoxRetainerReserve->SetChecked(state.reserve);
    CaseF->SaveBitBtnClick(CaseF->SaveBitBtn);
    if (SaveIncomplete) {
      std::cerr << "save " << n << " failed\n";
      return 5;
    }
    std::cout << n << std::endl;
  }
}
