#pragma once
// The main window of a crash test's child program, offscreen on the demo folder given, with the
// panels the main block makes and their code tables open, made the active window. Questions are
// answered Yes; any other box is written to standard error, which carries only this program's own
// reports (Qt's platform notes are dropped: the test reads standard error for the reports). Test
// code only.
#include <QApplication>
#include <QTest>
#include <QtGlobal>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/CaseFStart.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/FCSalesTaxF.h"
#include "casewindow/tests/CaseWindowPanels.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/StagedPanel.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/ProgramArguments.h"
#include "recordmgr/BtrieveEngine.h"

namespace crash_child {

// Text typed into the control and left by Tab, as a user does.
inline void typeInto(TWinControl* control, const std::string& text) {
  control->SetFocus();
  QTest::keyClicks(control->Window(), QString::fromStdString(text));
  QTest::keyClick(control->Window(), Qt::Key_Tab);
  Application->ProcessMessages();
}

class CaseWindowOnDemo {
 public:
  explicit CaseWindowOnDemo(const std::string& demo) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    setenv("QN_ROOT", (demo + "/root").c_str(), 1);
    qn::ui::setMessageBoxPresenter([](const MessageBoxRequest& box) {
      if (box.kind == mtConfirmation) return mrYes;
      std::cerr << "box " << box.text << "\n";
      return mrOk;
    });
    units_ = std::make_unique<RunningUnits>();
    qn::ui::testing::qtApplication();
    executable_ = std::make_unique<qn::os::ExecutablePathOverride>(qn::os::runningProgramFolder() + "/qncases");
    arguments_ = std::make_unique<qn::os::ProgramArgumentsScope>(std::vector<std::string>{"250101"});
  }

  // The window made and shown with its panels; an exit code for the program when it failed, else 0.
  int start() {
    ReadMainWindowStartSettings();
    Application->CreateForm(CaseF);
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    if (status != 0 && status != 1016) return 3;
    dm2_ = std::make_unique<TDM2>(nullptr);
    dm2_->AfterConstruction();
    dm_ = std::make_unique<TDM>(nullptr);
    dm_->AfterConstruction();
    casewindow_test::createEveryCaseWindowPanel();
    CaseF->Show();
    CaseF->Window()->activateWindow();
    return QTest::qWaitForWindowActive(CaseF->Window()) ? 0 : 4;
  }

 private:
  std::unique_ptr<RunningUnits> units_;
  std::unique_ptr<qn::os::ExecutablePathOverride> executable_;
  std::unique_ptr<qn::os::ProgramArgumentsScope> arguments_;
  std::unique_ptr<TDM2> dm2_;
  std::unique_ptr<TDM> dm_;
};

}  // namespace crash_child
