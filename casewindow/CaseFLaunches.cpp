// The programs the main window starts: its own executable in the other mode, which is handed the
// matter shown, and the suite's reporting program. While the other instance runs, the window
// follows it by its exit code and keeps handling input and messages between two looks, so a
// second launch may start from inside the wait; the wait ends with the child, with the program's
// end, or when the window is freed meanwhile (nothing of the window is touched then).
#include <chrono>
#include <filesystem>
#include <thread>

#include "casewindow/CaseF.h"
#include "casewindow/ClientCaseAtom.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/CompanionPrograms.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"
#include "framework/base/Tick.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/WinControl.h"
#include "platform/os/AtomTable.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/Process.h"

namespace {

// How long a started instance has to show its window before the matter is handed to it.
constexpr int kReadyWaitMs = 10000;
// A second click on the reporting button within this time starts nothing.
constexpr uint32_t kRepeatClickMs = 1000;
// Between two looks at a running child: short enough for the window to answer at once, long
// enough to leave the processor to the child.
constexpr auto kPollPause = std::chrono::milliseconds(10);

// A started program opens at the main window's place.
qn::os::StartupPlacement atWindow(const TForm* Form) {
  return {Form->Left(), Form->Top(), qn::os::SW_SHOWDEFAULT};
}

std::unique_ptr<qn::os::ChildProcess> startOwnInstance(TCaseF& form, const AnsiString& ModeMark) {
  const AnsiString ownName = std::filesystem::path(qn::os::executablePath()).filename().string();
  return qn::os::startProcess(ProgramDir + "/" + ownName, {SystemDateText + ModeMark}, atWindow(&form));
}

enum class ChildEnd { Ended, Lost, Abandoned };

ChildEnd waitForChild(TCaseF& form, qn::os::ChildProcess& Child) {
  // What the rounds handle may free the window: it is looked for by its id, never through this.
  const qn::os::WindowId window = form.Handle();
  for (;;) {
    Application->ProcessMessages();
    if (!FindControlByHandle(window) || Application->Terminated()) return ChildEnd::Abandoned;
    const std::optional<std::uint32_t> code = Child.exitCode();
    if (!code) return ChildEnd::Lost;
    if (*code != qn::os::STILL_ACTIVE) return ChildEnd::Ended;
    std::this_thread::sleep_for(kPollPause);
  }
}

}  // namespace

void TCaseF::broadcastShownMatter() {
  TClientCaseLookF1* header = ClientCaseLookF1;
  if (!header) return;
  const AnsiString key = MakeClientCaseAtom(header->ClientCode->Text(), header->ClientName->Text(),
                                            Trim(header->CaseSuffix->Text()), header->AlternateID->Text());
  // The key travels as the message's text; the atom only numbers it for the message's lParam.
  const qn::os::Atom atom = qn::os::addAtom(key);
  Application->Bus().broadcast("QN_Msg_JustCalledFromCase", static_cast<std::intptr_t>(Application->Handle()), atom,
                               key);
  if (atom) qn::os::deleteAtom(atom);
}

void TCaseF::refocusAfterLostChild() {
  if (focusBeforeDeactivation_ && focusBeforeDeactivation_->CanFocus()) focusBeforeDeactivation_->SetFocus();
}

void TCaseF::RunCaseInstance() {
  const TDataSetState state = caseState();
  if (state == dsEdit || state == dsInsert) Case1_->Cancel();
  const std::unique_ptr<qn::os::ChildProcess> child = startOwnInstance(*this, "**");
  if (!child) {
    ShowInformationBox("You may not access Case at this time.\r");
    return;
  }
  if (child->waitForInputIdle(kReadyWaitMs))
    broadcastShownMatter();
  else
    ShowErrorBox("Case screen is not responding at this time.");
  if (waitForChild(*this, *child) != ChildEnd::Lost) return;
  ShowInformationBox("The Case program no longer appears to be active.\rPlease try your request again later.");
  refocusAfterLostChild();
}

void TCaseF::RunCalendarInstance() {
  const std::unique_ptr<qn::os::ChildProcess> child = startOwnInstance(*this, "d");
  if (!child) {
    ShowInformationBox("You may not access Calendar module at this time.\r");
    return;
  }
  // Nothing is handed to the calendar as it starts: the matter goes out once it has ended.
  child->waitForInputIdle(kReadyWaitMs);
  switch (waitForChild(*this, *child)) {
    case ChildEnd::Ended: broadcastShownMatter(); break;
    case ChildEnd::Lost:
      ShowInformationBox("The Calendar program no longer appears to be active.\rPlease try your request again later.");
      refocusAfterLostChild();
      break;
    case ChildEnd::Abandoned: break;
  }
}

void TCaseF::ZOLTBitBtnClick(TObject* Sender) {
  const uint32_t now = GetTickCount();
  if (zoltStartedAt_ && now - *zoltStartedAt_ <= kRepeatClickMs) return;
  zoltStartedAt_.reset();
  if (ActiveReportRights[22] != "Y" && ActiveReportRights[26] != "Y") {
    ShowInformationBox("Sorry, you don't have access to this function.");
    return;
  }
  if (!ConfirmUnsavedChanges("Go to the ZOLT Screen anyway?")) return;
  zoltStartedAt_ = now;
  const AnsiString program = CompanionProgramPath("Reporting");
  // Let go at once: the reporting program runs on its own.
  const bool started =
      !program.empty() && qn::os::startProcess(program, {SystemDateText, "4"}, atWindow(this)) != nullptr;
  if (!started) ShowInformationBox("You may not access the ZOLT program at this time.\r");
}
