// Saves the dummy matter BRIGHT-10 again and again on the main window, offscreen, on the demo
// folder given, until it is killed: save n changes the department on odd n and the reserve box on
// even n (SaveChildStates.h), the receptors asked for each time. After each committed save it
// writes n on its own line. Questions are answered Yes; any other box is written to standard
// error. Used by the crash test of the save.
//
//   qn-casewindow-save-child DEMO-FOLDER FIRST-SAVE-NUMBER
#include <QApplication>
#include <QtGlobal>
#include <QTest>
#include <cstdlib>
#include <iostream>
#include <string>

#include "casewindow/AttorneyPickerPanels.h"
#include "casewindow/BillingBoxF.h"
#include "casewindow/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/CaseFStart.h"
#include "casewindow/CaseMiscF.h"
#include "casewindow/CaseSaveFlags.h"
#include "casewindow/CaseSnapshot.h"
#include "casewindow/ClientCaseLookF1.h"
#include "casewindow/CodePickerPanels.h"
#include "casewindow/EBF2F.h"
#include "casewindow/FCSalesTaxF.h"
#include "casewindow/tests/children/SaveChildStates.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/StagedPanel.h"
#include "datagrid/DcTbTable.h"
#include "framework/db/Field.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/Application.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/GlyphButton.h"
#include "framework/ui/MessageBoxService.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/ProgramArguments.h"
#include "recordmgr/BtrieveEngine.h"

namespace {

void typeInto(TWinControl* control, const char* text) {
  control->SetFocus();
  QTest::keyClicks(control->Window(), text);
  QTest::keyClick(control->Window(), Qt::Key_Tab);
  Application->ProcessMessages();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qn-casewindow-save-child DEMO-FOLDER FIRST-SAVE-NUMBER\n";
    return 2;
  }
  const std::string demo = argv[1];
  const int first = std::atoi(argv[2]);
  const std::string folder = qn::os::runningProgramFolder();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Standard error carries only this program's own reports (a box other than a question, a save
  // that failed): the test reads it for them, and Qt's platform notes would drown them.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  setenv("QN_ROOT", (demo + "/root").c_str(), 1);
  qn::ui::setMessageBoxPresenter([](const MessageBoxRequest& box) {
    if (box.kind == mtConfirmation) return mrYes;
    std::cerr << "box " << box.text << "\n";
    return mrOk;
  });
  RunningUnits units;
  qn::ui::testing::qtApplication();
  qn::os::ExecutablePathOverride executable{folder + "/qncases"};
  qn::os::ProgramArgumentsScope arguments({"250101"});
  ReadMainWindowStartSettings();
  Application->CreateForm(CaseF);
  const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
  if (status != 0 && status != 1016) return 3;
  TDM2 dm2(nullptr);
  dm2.AfterConstruction();
  TDM dm(nullptr);
  dm.AfterConstruction();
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
  CaseF->Show();
  CaseF->Window()->activateWindow();
  if (!QTest::qWaitForWindowActive(CaseF->Window())) return 4;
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
