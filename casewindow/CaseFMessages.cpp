// What the suite's other programs tell the main window: the client program and the account-status
// program hand over a client or a matter, a history list asks for a matter, the main program says
// that it added a code. Messages are posted, so the sender goes on at once and the question about
// a matter being edited is asked here, when the message is handled.
#include "casewindow/CaseF.h"
#include "casewindow/ClientCaseAtom.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "casewindow/panels/NarrDscF.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/menus/MenuItem.h"

namespace {

// A calendar start never takes a passed matter, nor does the calendar screen of a case start: the
// clear would throw away the item being entered.
bool onCalendar() { return CalendarMode || CalendarParameter; }

// True when no matter is being edited or the user gives its changes up.
bool leaveEditForPassedMatter(TCaseF& form) {
  const TDataSetState state = form.caseState();
  if (state != dsEdit && state != dsInsert) return true;
  // Agreed: the clearing gives the changes up.
  return AskYesNo("Cancel changes to the current record?");
}

void reloadNarrativeCodes(TCaseF& form) {
  if (!form.description().ReloadNarrativeList()) return;  // the picker told the user
  // Shown with the new code, the chooser is placed afresh under the description panel.
  if (NarrDscF) NarrDscF->Placed = false;
  form.NarrativeCodes1->Click();
  Application->BringToFront();
}

}  // namespace

void TCaseF::WindowMessageReceived(const qn::os::WindowMessage& Message) {
  // The window's own broadcasts carry the application window's id.
  if (Message.wParam != static_cast<std::intptr_t>(Application->Handle())) {
    const unsigned number = Message.number;
    const AnsiString& text = Message.text;
    if (number == QN_Msg_JustCalledFromClient) {
      if (!text.empty()) LoadPassedClient(text);
    } else if (number == QN_Msg_JustCalledFromAccountStatus || number == QN_Msg_HistChangeCase) {
      if (!text.empty()) LoadPassedClientCase(text);
    } else if (number == QN_Message_AddNarrCode_Complete) {
      if (!text.empty()) reloadNarrativeCodes(*this);
    } else if (number == QN_Message_AddDept_Complete || number == QN_Message_AddCaseType_Complete ||
               number == QN_Message_AddStmtMsg_Complete) {
      Application->BringToFront();
    }
  }
  TForm::WindowMessageReceived(Message);
}

void TCaseF::LoadPassedClient(const AnsiString& AtomText) {
  TClientCaseLookF1* header = ClientCaseLookF1;
  if (onCalendar() || DialogBusy || !header) return;
  const ClientCaseAtomFields passed = ReadClientCaseAtom(AtomText);
  if (Trim(header->ClientCode->Text()) == Trim(passed.clientCode)) return;
  if (!leaveEditForPassedMatter(*this)) return;
  ClearBitBtnClick(this);
  header->ClientCode->SetText(passed.clientCode);
  header->ClientName->SetText(passed.nameToEnd);
  TdcDBLookupCombo* next = header->ClientCode->TabStop() ? header->ClientName : header->ClientCode;
  if (next->CanFocus()) next->SetFocus();
  header->CaseSuffix->SetText("");
  header->AlternateID->SetText("");
  if (header->CaseSuffix->CanFocus()) header->CaseSuffix->SetFocus();
}

void TCaseF::LoadPassedClientCase(const AnsiString& AtomText) {
  TClientCaseLookF1* header = ClientCaseLookF1;
  if (onCalendar() || DialogBusy || !header) return;
  const ClientCaseAtomFields passed = ReadClientCaseAtom(AtomText);
  if (Trim(header->ClientCode->Text()) == Trim(passed.clientCode) &&
      Trim(header->CaseSuffix->Text()) == Trim(passed.caseSuffix))
    return;
  if (!leaveEditForPassedMatter(*this)) return;
  ClearBitBtnClick(this);
  if (header->ClientCode->CanFocus()) header->ClientCode->SetFocus();
  header->ClientCode->SetText(passed.clientCode);
  header->ClientName->SetText(passed.clientName);
  if (header->CaseSuffix->CanFocus()) header->CaseSuffix->SetFocus();
  header->CaseSuffix->SetModified(false);
  header->CaseSuffix->SetText(ListCasesInNumericOrder ? passed.caseSuffix : Trim(passed.caseSuffix));
  // Leaving the suffix makes the header look the matter up and show it.
  if (header->AlternateID->CanFocus()) header->AlternateID->SetFocus();
}
