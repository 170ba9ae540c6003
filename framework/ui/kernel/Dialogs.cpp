/*
 * Builds a message box request from a dialog kind and a button set and hands it to the message box
 * service, whose answer is the modal result. The caption follows the kind; mtCustom, which
 * ShowMessage uses, falls back to the application's display title.
 */
#include "framework/ui/kernel/Dialogs.h"

#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/MessageBoxService.h"

namespace {

AnsiString captionOf(TMsgDlgType kind) {
  switch (kind) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
  }
  return Application->DisplayTitle();
}

MessageBoxRequest dialogRequest(const AnsiString& text, TMsgDlgType kind, TMsgDlgButtons buttons) {
  MessageBoxRequest request;
  request.text = text;
  request.caption = captionOf(kind);
  request.kind = kind;
  request.buttons = buttons;
  // OK wins over Yes: with {mbYes, mbNo, mbOK} the default is OK. A set with neither leaves the
  // request's own default.
  if (buttons.Contains(mbOK)) request.defaultButton = mbOK;
  else if (buttons.Contains(mbYes)) request.defaultButton = mbYes;
  return request;
}

}  // namespace

TModalResult MessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1);
}

TModalResult MessageDlgPos(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X,
                           int Y) {
  MessageBoxRequest request = dialogRequest(Msg, DlgType, Buttons);
  // Only the pair -1, -1 centres: X = -1 with Y = 100 still sets a position.
  if (X != -1 || Y != -1) request.position = MessageBoxRequest::Position{X, Y};
  return qn::ui::showMessageBox(request);
}

void ShowMessage(const AnsiString& Msg) { qn::ui::showMessageBox(dialogRequest(Msg, mtCustom, {mbOK})); }
