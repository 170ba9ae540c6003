// The buttons to the suite's client entry and account-status programs: each is started on the
// system date at the main window's place and, once it takes input, hears the client or the matter
// shown here.
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/CompanionPrograms.h"
#include "core/Globals.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/FormatText.h"
#include "framework/base/Tick.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MainMenu.h"
#include "platform/os/AtomTable.h"
#include "platform/os/Process.h"

namespace {

// A click that closes the description editor may reach the button under it.
constexpr uint32_t kAfterEditorMs = 1000;
constexpr int kReadyWaitMs = 10000;
const AnsiString kNoAccess = "Sorry, you don't have access to this function.";

}  // namespace

void TCaseF::bindSiblingScreenCommands() {
  ClientScreenBitBtn->OnClick = [this](TObject* Sender) { ClientScreenBitBtnClick(Sender); };
  AccountStatusBitBtn->OnClick = [this](TObject* Sender) { AccountStatusBitBtnClick(Sender); };
  if (auto* item = dynamic_cast<TMenuItem*>(FindComponent("GototheClientScreen1")))
    item->OnClick = [this](TObject* Sender) { ClientScreenBitBtnClick(Sender); };
  if (auto* item = dynamic_cast<TMenuItem*>(FindComponent("GotoAccountStatus1")))
    item->OnClick = [this](TObject* Sender) { AccountStatus1Click(Sender); };
}

void TCaseF::ClientScreenBitBtnClick(TObject*) {
  if (DescriptionEditorClosedAt != 0) {
    if (GetTickCount() - DescriptionEditorClosedAt < kAfterEditorMs) return;
    DescriptionEditorClosedAt = 0;
  }
  if (ActiveFileRights[6] != "Y" && ActiveFileRights[8] != "Y") {
    MessageDlg(kNoAccess, mtInformation, {mbOK}, 0);
    return;
  }
  if (!ConfirmUnsavedChanges("Go to the Client Screen anyway?")) return;
  const AnsiString program = CompanionProgramPath("ClientEntry");
  const std::unique_ptr<qn::os::ChildProcess> child =
      program.empty() ? nullptr
                      : qn::os::startProcess(program, {SystemDateText}, {Left(), Top(), qn::os::SW_SHOWDEFAULT});
  if (!child) {
    MessageDlg("You may not access the client screen at this time.\r", mtInformation, {mbOK}, 0);
    return;
  }
  if (!child->waitForInputIdle(kReadyWaitMs) || !ClientCaseLookF1) return;
  const AnsiString client = Format("%-7s", {ClientCaseLookF1->ClientCode->Text()}) + ClientCaseLookF1->ClientName->Text();
  // The client travels as the message's text; the atom only numbers it for the message's lParam.
  const qn::os::Atom atom = qn::os::addAtom(client);
  Application->Bus().broadcast("QN_Msg_JustCalledFromCase", static_cast<std::intptr_t>(Application->Handle()), atom,
                               client);
  if (atom) qn::os::deleteAtom(atom);
}

void TCaseF::AccountStatusBitBtnClick(TObject*) {
  if (ActiveFunctionRights[3] != "Y") {
    MessageDlg(kNoAccess, mtInformation, {mbOK}, 0);
    return;
  }
  const AnsiString program = CompanionProgramPath("AccountStatus");
  const std::unique_ptr<qn::os::ChildProcess> child =
      program.empty() ? nullptr
                      : qn::os::startProcess(program, {SystemDateText}, {Left(), Top(), qn::os::SW_SHOWDEFAULT});
  if (!child) {
    MessageDlg("You may not access account status information at this time.\rPlease contact Vantor, Inc. for assistance.",
               mtInformation, {mbOK}, 0);
    return;
  }
  if (child->waitForInputIdle(kReadyWaitMs)) broadcastShownMatter();
}

void TCaseF::AccountStatus1Click(TObject*) { AccountStatusBitBtn->Click(); }
