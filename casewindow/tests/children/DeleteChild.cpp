// Deletes the closed matters CRASH-<first>, CRASH-<first + 1>, ... one after another on the main
// window, offscreen, on the demo folder given, until it is killed or none is left. Each matter is
// shown in the header as a user picks it and deleted with the question answered Yes; after each
// committed delete it writes the suffix on its own line. Any other box is written to standard
// error. Used by the crash test of the delete.
//
//   qn-casewindow-delete-child DEMO-FOLDER FIRST-SUFFIX LAST-SUFFIX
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
#include "casewindow/ClientCaseLookF1.h"
#include "casewindow/CodePickerPanels.h"
#include "casewindow/EBF2F.h"
#include "casewindow/FCSalesTaxF.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/StagedPanel.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/Application.h"
#include "framework/ui/GlyphButton.h"
#include "framework/ui/MessageBoxService.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/ProgramArguments.h"
#include "recordmgr/BtrieveEngine.h"

namespace {

void typeInto(TWinControl* control, const std::string& text) {
  control->SetFocus();
  QTest::keyClicks(control->Window(), QString::fromStdString(text));
  QTest::keyClick(control->Window(), Qt::Key_Tab);
  Application->ProcessMessages();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: qn-casewindow-delete-child DEMO-FOLDER FIRST-SUFFIX LAST-SUFFIX\n";
    return 2;
  }
  const std::string demo = argv[1];
  const int first = std::atoi(argv[2]), last = std::atoi(argv[3]);
  const std::string folder = qn::os::runningProgramFolder();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Standard error carries only this program's own reports: the test reads it for them.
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
  Application->CreateForm(DepartmentF);
  Application->CreateForm(CaType1F);
  Application->CreateForm(CaType2F);
  Application->CreateForm(CaseMiscF);
  Application->CreateForm(FCSalesTaxF);
  Application->CreateForm(EBF2F);
  for (StagedPanel* panel : std::initializer_list<StagedPanel*>{RA1F, RA2F, DepartmentF, CaType1F, CaType2F})
    panel->OpenStagedPanel();
  CaseF->Show();
  CaseF->Window()->activateWindow();
  if (!QTest::qWaitForWindowActive(CaseF->Window())) return 4;
  ActiveFileRights[4] = "Y";

  for (int suffix = first; suffix <= last; ++suffix) {
    ClientCaseLookF1->ClearHeader(true);
    typeInto(ClientCaseLookF1->ClientCode, "CRASH");
    typeInto(ClientCaseLookF1->CaseSuffix, std::to_string(suffix));
    if (!ClientCaseLookF1->CaseShown()) {
      std::cerr << "CRASH-" << suffix << " not shown\n";
      return 5;
    }
    CaseF->DeleteBitBtnClick(CaseF->DeleteBitBtn);
    if (ClientCaseLookF1->CaseShown()) {
      std::cerr << "CRASH-" << suffix << " not deleted\n";
      return 6;
    }
    std::cout << suffix << std::endl;
  }
  return 0;
}
