/*
 * The case screen's client and matter header: the constructor places the billing-format combo, the
 * hidden address and fee-split buttons, the delinquent marker and the two visibility commands,
 * then wires every handler. The exit handlers of code, name, suffix and alternate ID run the
 * header's checks. A suffix or alternate ID that fixes a matter goes through takeMatter to
 * showMatter, which executes ShowEdits. A changed code or name, or the shown matter's suffix
 * dropped down, goes through releaseMatter and HideEdits. HeaderExitsSuspended silences all four
 * exit handlers, and Notification clears the two remembered control pointers when their control is
 * destroyed.
 */
#include "casewindow/panels/ClientCaseLookF1.h"

#include "core/DM.h"
#include "core/DockedForms.h"
#include "core/Globals.h"
#include "core/LookupComboHelpers.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/kernel/Command.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"

TClientCaseLookF1* ClientCaseLookF1 = nullptr;
bool HeaderExitsSuspended = false;
bool AddClientRequested = false;
bool CalendarSearchMode = false;
bool TSCFormatFound = false;

namespace {

// The top of the header's second row, below the combos and labels placed at 4 to 8.
constexpr int kSecondRow = 34;

// Each button is 90 by 25 on the second row at the given left and starts invisible.
GlyphButton* hiddenButton(TClientCaseLookF1* form, const char* name, const char* caption, int left) {
  auto* button = PlaceControl<GlyphButton>(form, form, left, kSecondRow, 90, 25);
  button->SetName(name);
  button->SetCaption(caption);
  button->SetVisible(false);
  return button;
}

// Each command is owned by the form, listed in ActionList1 and captioned with its own name, so
// ActionList1 must exist before this is called.
Command* visibilityCommand(TClientCaseLookF1* form, const char* name) {
  auto* command = new Command(form);
  command->SetName(name);
  command->List = form->ActionList1;
  command->Caption = name;
  return command;
}

}  // namespace

TClientCaseLookF1::TClientCaseLookF1(TComponent* AOwner) : TClientCaseLookF(AOwner) {
  SetName("ClientCaseLookF1");
  SetTag(100);
  // The combos are reached by the main window's keyboard routing, not by Tab.
  for (TdcDBLookupCombo* combo : {ClientCode, ClientName, CaseSuffix, AlternateID}) {
    combo->SetTabStop(false);
    combo->Font()->SetName("Courier New");
  }
  // The row has no room for labels: each empty box says what it takes.
  ClientCode->SetTextHint("Code");
  ClientName->SetTextHint("Client name");
  CaseSuffix->SetTextHint("No.");
  AlternateID->SetTextHint("Alternate ID");
  CaseSuffix->SetAutoDropDown(false);
  CaseSuffix->SetAllowClearKey(false);
  AlternateID->SetCharCase(ecNormal);

  LabelFormatCode = PlaceControl<TextLabel>(this, this, 764, 8, 70, 16);
  LabelFormatCode->SetName("LabelFormatCode");
  LabelFormatCode->SetCaption("Format Code");
  LabelFormatCode->SetVisible(false);
  AltBillFormat = PlaceControl<TdcDBLookupCombo>(this, this, 836, 4, 60, 22);
  AltBillFormat->SetName("AltBillFormat");
  // DM and its Case1_ must exist when the header is built: the data source is taken without a
  // check.
  AltBillFormat->SetDataSource(DM->SourceOf(DM->Case1_));
  AltBillFormat->SetDataField("Alt Billing Format");
  AltBillFormat->SetCharCase(ecUpperCase);
  AltBillFormat->SetMaxLength(3);
  AltBillFormat->SetVisible(false);
  AltBillFormat->SetTabStop(false);
  AltBillFormat->SetHint("Right click to view or edit this format table");
  AltBillFormat->SetShowHint(true);
  CaseAddressBitBtn = hiddenButton(this, "CaseAddressBitBtn", "&Addresses", 376);
  FeeSplitBitBtn = hiddenButton(this, "FeeSplitBitBtn", "Fee Spl&it", 470);
  LabelDelinquent = PlaceControl<TextLabel>(this, this, 904, 6, 14, 18);
  LabelDelinquent->SetName("LabelDelinquent");
  LabelDelinquent->SetCaption("D");
  LabelDelinquent->Font()->SetColor(clRed);
  LabelDelinquent->Font()->SetStyle({fsBold});
  LabelDelinquent->SetHint("Click on this label to show this matter's delinquent notes");
  LabelDelinquent->SetShowHint(true);
  LabelDelinquent->SetVisible(false);
  SBDelinquent = PlaceControl<TSpeedButton>(this, this, 920, 4, 22, 22);
  SBDelinquent->SetName("SBDelinquent");
  SBDelinquent->SetCaption("$");
  SBDelinquent->SetHint("Go to Delinquent Accounts");
  SBDelinquent->SetShowHint(true);
  SBDelinquent->SetVisible(false);
  // Made before HideEdits and ShowEdits because visibilityCommand links each command to this list.
  ActionList1 = new CommandList(this);
  ActionList1->SetName("ActionList1");
  HideEdits = visibilityCommand(this, "HideEdits");
  ShowEdits = visibilityCommand(this, "ShowEdits");

  ClientCode->OnExit = [this](TObject* Sender) { ClientCodeExit(Sender); };
  ClientName->OnExit = [this](TObject* Sender) { ClientNameExit(Sender); };
  CaseSuffix->OnExit = [this](TObject* Sender) { CaseSuffixExit(Sender); };
  CaseSuffix->OnChange = [this](TObject* Sender) { CaseSuffixChange(Sender); };
  CaseSuffix->OnDropDown = [this](TObject* Sender) { CaseSuffixDropDown(Sender); };
  AlternateID->OnExit = [this](TObject* Sender) { AlternateIDExit(Sender); };
  AlternateID->OnChange = [this](TObject* Sender) { AlternateIDChange(Sender); };
  LabelDelinquent->OnClick = [this](TObject* Sender) { LabelDelinquentClick(Sender); };
  CaseAddressBitBtn->OnClick = [this](TObject* Sender) { CaseAddressBitBtnClick(Sender); };
  FeeSplitBitBtn->OnClick = [this](TObject* Sender) { FeeSplitBitBtnClick(Sender); };
  SBDelinquent->OnClick = [this](TObject* Sender) { LabelDelinquentClick(Sender); };
  HideEdits->OnExecute = [this](TObject* Sender) { HideEditsExecute(Sender); };
  ShowEdits->OnExecute = [this](TObject* Sender) { ShowEditsExecute(Sender); };
  ActionList1->OnExecute = [this](TComponent* Action, bool& Handled) { ActionList1Execute(Action, Handled); };
  OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
  OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };
  createDescriptionLookup();
  createFormatComponents();
  // FormCreate runs last, once the constructor's controls and those of both create helpers exist.
  FormCreate(this);
}

void TClientCaseLookF1::CreateParams(TCreateParams& Params) {
  TClientCaseLookF::CreateParams(Params);
  StripFormFrame(Params);
}

void TClientCaseLookF1::WndProc(TMessage& Message) {
  // A mouse click that activates the docked header is passed on to the main form before normal
  // handling.
  if (Message.Msg == WM_MOUSEACTIVATE) NotifyMainFormMouseActivate();
  if (Message.Msg == WM_COMMAND) {
    // The notification code is the high word of WParam: for example WParam 0x01000005 gives
    // 0x0100, EN_SETFOCUS.
    const unsigned code = static_cast<unsigned>(Message.WParam) >> 16;
    auto* control = reinterpret_cast<TWinControl*>(Message.LParam);
    if (ActiveControl() == AltBillFormat) {
      // While the billing-format combo is active, the control that took the focus is remembered,
      // and a change notice from that same control records the active control as the last lookup
      // control.
      if (code == EN_SETFOCUS) commandControl_ = control;
      if (code == EN_CHANGE && control == commandControl_) rememberLookupControl(ActiveControl());
    }
    // The suffix's own focus notice is dropped while it is the screen's active control.
    if (Screen->ActiveControl() == CaseSuffix && code == EN_SETFOCUS && control == CaseSuffix) return;
  }
  // Every message except the suffix's dropped focus notice reaches the base class.
  TClientCaseLookF::WndProc(Message);
}

void TClientCaseLookF1::rememberLookupControl(TWinControl* control) {
  LastLookupControl = control;
  // FreeNotification makes Notification run when the control is destroyed, so the pointer never
  // outlives it.
  if (control) control->FreeNotification(this);
}

void TClientCaseLookF1::Notification(TComponent* AComponent, TOperation Operation) {
  TClientCaseLookF::Notification(AComponent, Operation);
  // Only removals matter: a destroyed control drops out of both remembered pointers.
  if (Operation != opRemove) return;
  if (AComponent == LastLookupControl) LastLookupControl = nullptr;
  if (AComponent == commandControl_) commandControl_ = nullptr;
}

void TClientCaseLookF1::FormActivate(TObject*) {
  if (!CalendarParameter) SetCaseLookup(true);
  SetOfferAdd(!CalendarSearchMode);
  HighlightLookupCombos(this);
  // The case files are opened on the first activation only; later activations just refresh the
  // lookup mode and highlighting.
  if (!firstActivation_) return;
  firstActivation_ = false;
  OpenCaseFiles();
  try {
    if (HideClosedCases) {
      // The filter is set while the table is closed, then reopened, so a matter with Case Status 1
      // of 'X' never appears.
      DM->Case1_->Close();
      DM->Case1_->SetFilter("[Case Status 1] <> 'X'");
      DM->Case1_->SetFiltered(true);
    }
    DM->Case1_->Open();
  } catch (const Exception&) {
    // A failed open is reported and the header stays up without the case file.
    MessageDlg("Unable to open the case file.\rPlease Call Vantor, Inc. for assistance.", mtWarning, {mbOK}, 0);
  }
}

void TClientCaseLookF1::FormDeactivate(TObject*) {
  // On leaving the header with a client code but a blank suffix, the box gets back the suffix of
  // the matter the case file is on, so it matches that record.
  if (!CalendarSearchMode && Trim(CaseSuffix->Text()).empty() && !Trim(ClientCode->Text()).empty() &&
      DM->Case1_->Active())
    CaseSuffix->SetText(DM->Case1_->FieldByName("LeftJustCaseSuffix")->AsString());
  Timer1->SetEnabled(false);
}

void TClientCaseLookF1::ClearHeader(bool Clear) {
  UnlockLookupFields();
  if (Clear) {
    // HideEdits runs only when a matter is shown, but the edits flag and the marker are reset in
    // every case.
    if (CaseShown()) HideEdits->Execute();
    AltBillFormat->SetTabStop(false);
    HeaderEditsShown = false;
    LabelDelinquent->SetVisible(false);
    SBDelinquent->SetVisible(false);
    for (TdcDBLookupCombo* combo : {ClientCode, ClientName, CaseSuffix, AlternateID}) combo->SetText("");
    SetCaseShown(false);
  }
  // In entry mode "A" the suffix leaves the Tab order, whether the header was cleared or not.
  if (EntryMode == "A") CaseSuffix->SetTabStop(false);
  LastLookupControl = nullptr;
}

void TClientCaseLookF1::releaseMatter() {
  HideEdits->Execute();
  HeaderEditsShown = false;
  LabelDelinquent->SetVisible(false);
  SBDelinquent->SetVisible(false);
  SetCaseShown(false);
}

void TClientCaseLookF1::showMatter(TWinControl* next) {
  // The hourglass lasts until the function returns.
  HourglassCursor hourglass;
  SetLookupComboMatch(AlternateID, false);
  AlternateID->SetShowButton(false);
  ShowEdits->Execute();
  AltBillFormat->SetVisible(true);
  LabelFormatCode->SetVisible(true);
  AltBillFormat->SetTabStop(true);
  HeaderEditsShown = true;
  CheckForDelinquentNotes();
  // A disabled suffix cannot show the fixed matter itself, so the cover edits take its code, name
  // and suffix.
  if (!CaseSuffix->Enabled()) SetCoverEdits();
  keepSuffixInView();
  if (next->CanFocus()) next->SetFocus();
}

void TClientCaseLookF1::takeMatter(TWinControl* next, bool kept) {
  // HeaderEditsShown turns true once a matter is shown, so a later exit does nothing until the
  // matter is released.
  if (!CaseShown() || HeaderEditsShown) return;
  if (!CalendarParameter)
    showMatter(next);
  else if (kept)
    keepSuffixInView();
}

// A suffix kept right-justified is wider than the box leaves beside its button: the caret at its
// end keeps the suffix's own characters in view, not the blanks before them.
void TClientCaseLookF1::keepSuffixInView() { CaseSuffix->SetSelStart(static_cast<int>(CaseSuffix->Text().size())); }

void TClientCaseLookF1::ClientCodeExit(TObject* Sender) {
  if (HeaderExitsSuspended) return;
  // Modified is read before the check runs, so the release below follows the user's typing.
  const bool modified = ClientCode->Modified();
  bool keep = true, addNew = false;
  CheckClientCode(Sender, keep, addNew);
  // An answer to add a new client brings the focus back to the code and leaves the matter as it
  // is.
  if (addNew) {
    if (ClientCode->CanFocus()) ClientCode->SetFocus();
    AddClientRequested = true;
    return;
  }
  // A typed change to the code on a shown matter gives the matter up, except in calendar mode.
  if (modified && HeaderEditsShown && !CalendarParameter) releaseMatter();
}

void TClientCaseLookF1::ClientNameExit(TObject* Sender) {
  if (HeaderExitsSuspended) return;
  const bool modified = ClientName->Modified();
  bool keep = true;
  CheckClientName(Sender, keep);
  if (modified && HeaderEditsShown && !CalendarParameter) releaseMatter();
}

void TClientCaseLookF1::TakeGridChoice(const AnsiString& ChosenRow, const AnsiString& GridSuffix) {
  gridChosenRow_ = ChosenRow;
  gridSuffix_ = GridSuffix;
  CaseChosenInGrid = true;
}

void TClientCaseLookF1::CaseSuffixExit(TObject* Sender) {
  if (HeaderExitsSuspended) return;
  // Entering the suffix may have completed or emptied it: the grid's choice is what is looked up.
  if (CaseChosenInGrid) {
    // The chosen row holds the client in 7 characters, then the suffix: a row "SMITH  " + "
    // 12" gives characters 8 to 14, trimmed to "12". With no row, the grid's own suffix is used.
    CaseSuffix->SetText(gridChosenRow_.empty() ? gridSuffix_ : Trim(Copy(gridChosenRow_, 8, 7)));
    CaseChosenInGrid = false;
  }
  bool keep = true, addNew = false;
  CheckCaseSuffix(Sender, keep, addNew);
  takeMatter(AlternateID, keep);
}

void TClientCaseLookF1::AlternateIDExit(TObject* Sender) {
  if (HeaderExitsSuspended) return;
  bool keep = true;
  CheckAlternateID(Sender, keep);
  takeMatter(AltBillFormat, keep);
  // An alternate ID that fixed no matter hides the format combo and its label.
  if (!CaseShown() && !Trim(AlternateID->Text()).empty()) {
    AltBillFormat->SetVisible(false);
    LabelFormatCode->SetVisible(false);
  }
}

void TClientCaseLookF1::CaseSuffixChange(TObject* Sender) {
  TClientCaseLookF::CaseSuffixChange(Sender);
  CheckForDelinquentNotes();
}

void TClientCaseLookF1::CaseSuffixDropDown(TObject*) {
  if (!CaseShown() || !DM->Case1_->Active() || DM->Case1_->State() != dsBrowse) return;
  const AnsiString text = CaseSuffix->Text();
  // A 7-character suffix, unedited and equal to the shown matter's trimmed suffix, means the user
  // is reopening the list for the same matter, so it is released first.
  if (text.size() == 7 && !CaseSuffix->Modified() && text == Trim(DM->Case1_->FieldByName("Case Suffix")->AsString()))
    releaseMatter();
}

void TClientCaseLookF1::AlternateIDChange(TObject*) {
  // Only typing in the alternate ID of a loaded matter puts the case file into edit, and only with
  // write rights.
  if (!MatterLoaded || ActiveControl() != AlternateID || !AlternateID->Modified()) return;
  if (DM->Case1_->State() == dsBrowse && ActiveFileRights[2] == "Y") DM->Case1_->Edit();
}

void TClientCaseLookF1::SetCoverEdits() {
  // With numeric order the cover suffix is right-justified in 7: "12" becomes "     12", otherwise
  // "12     ".
  const char* format = ListCasesInNumericOrder ? "%7s" : "%-7s";
  Edit1->SetText(ClientCode->Text());
  Edit2->SetText(ClientName->Text());
  Edit3->SetText(Format(format, {CaseSuffix->Text()}));
  for (TEdit* cover : {Edit1, Edit2, Edit3}) {
    cover->SetVisible(true);
    cover->Repaint();
  }
}

// The commands only keep HeaderEditsShown in step; the main window's command hook does the showing
// and hiding.
void TClientCaseLookF1::HideEditsExecute(TObject*) { HeaderEditsShown = false; }

void TClientCaseLookF1::ShowEditsExecute(TObject*) { HeaderEditsShown = true; }

// Left unhandled: the main window's command hook and then each command's own handler run.
void TClientCaseLookF1::ActionList1Execute(TComponent*, bool& Handled) { Handled = false; }

namespace {

// The main block creates the header by its class name and keeps it in ClientCaseLookF1.
UnitRegistration unit("casewindow/ClientCaseLookF1", {"framework/ui/Application"}, [] {
  RegisterClass<TClientCaseLookF1>();
  RegisterFormVariable(ClientCaseLookF1);
});

}  // namespace
