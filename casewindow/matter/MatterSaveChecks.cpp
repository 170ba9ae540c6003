// The case save's checks before anything is stored, each telling the user why it stops the save
// and leaving the focus where the fault is.
#include <algorithm>
#include <vector>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/matter/MatterSave.h"
#include "core/DM.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "editors/DateTimeError.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"

namespace {

const AnsiString kCallSupport = "\r\rPlease contact Vantor, Inc. for assistance.";

// Returns null when the panel is not hosted, and every check below lets an absent panel pass.
template <class T>
T* hosted(HostedPanel Panel) {
  return FindHostedPanelAs<T>(Panel);
}

// Null or unfocusable controls are skipped, so a check can name a control on a panel not shown
// without SetFocus being called on it.
void focus(TWinControl* Control) {
  if (Control && Control->CanFocus()) Control->SetFocus();
}

// The pickers in the order the save checks them.
const std::vector<HostedPanel> kCodePanels = HostedPanelsOfKind(PanelKind::CodePicker);
const std::vector<HostedPanel> kAttorneyPanels = HostedPanelsOfKind(PanelKind::AttorneyPicker);

// Both sides are trimmed, so a padded stored code matches the code typed in the picker.
bool isInactiveEmployee(const AnsiString& Code) {
  const AnsiString code = Trim(Code);
  return std::any_of(InactiveEmployeeCodes.begin(), InactiveEmployeeCodes.end(),
                     [&code](const AnsiString& inactive) { return Trim(inactive) == code; });
}

}  // namespace

// The checks run in this order and the first failure stops the rest, so the user sees one message
// per save.
bool MatterSave::matterValid() {
  if (!openingDateConfirmed()) return false;
  auto* description = hosted<TCaseDescriptionF>(HostedPanel::CaseDescription);
  // A blank description is refused only when its panel is hosted; whitespace alone counts as
  // blank.
  if (description && Trim(description->CaseDescription->Text()).empty()) {
    ShowErrorBox("A case description is required.");
    focus(description->CaseDescription);
    return false;
  }
  // The code tables are opened before the code and attorney checks run; DeptCodes1_ being active
  // is taken to mean all of them are.
  if (!DM->DeptCodes1_->Active()) DM->ActivateCodeTables();
  return codesValid() && attorneysValid() && clientInStep() && clientActive();
}

bool MatterSave::openingDateConfirmed() {
  auto* box = hosted<TBillingBoxF>(HostedPanel::BillingBox);
  // Only an edit of a stored matter asks; a new matter's opening date has no earlier value to
  // compare with.
  if (!box || window_.Case1_->State() != dsEdit) return true;
  const AnsiString before = Trim(CurrentCaseSnapshot["Date Opened"]);
  const AnsiString now = box->DateOpened->Text();
  if (before == Trim(now)) return true;
  if (MessageDlg("You have changed the OPEN date for this matter from " + before + " to " + now + "." + "\r\r" +
                     "Are you SURE that's what you intended to do?" + "\r\r" +
                     "Select CANCEL to abort this change or YES to continue with save.",
                 mtConfirmation, {mbYes, mbCancel}, 0) == mrYes)
    return true;
  // On Cancel the picker is put back to the snapshot's date. An empty date becomes TDateTime(0),
  // which pickerFileDate reads as no date.
  AnsiString fileDate;
  if (!before.empty()) DisplayToFileDate(before, true, fileDate);
  box->DateOpened->SetDate(before.empty() ? TDateTime(0) : FileDateToDate(fileDate, true));
  box->DateOpened->SetText(before);
  return false;
}

bool MatterSave::codesValid() {
  // Each code picker's entry must pass the window's validation, and focus goes to the first one
  // that fails.
  for (HostedPanel picker : kCodePanels) {
    auto* panel = hosted<TCodeLookF>(picker);
    if (!panel || window_.ValidateTaggedEntry(panel->TableCode)) continue;
    focus(panel->TableCode);
    return false;
  }
  return true;
}

bool MatterSave::attorneysValid() {
  // Reads the first three attorney pickers, so kAttorneyPanels must hold at least three.
  for (int i = 0; i < 3; ++i) {
    auto* panel = hosted<TEmpLookF>(kAttorneyPanels[i]);
    if (!panel || window_.ValidateTaggedEntry(panel->CCACode)) continue;
    // An entry that fails validation still passes if it is an inactive employee's code and the
    // user answers Yes; the question numbers the attorney from 1.
    if (!InactiveEmployeeCodes.empty() && isInactiveEmployee(panel->CCACode->Text()) &&
        MessageDlg("Are you sure you wish to assign this employee as your Responsible Attorney " + std::to_string(i + 1) + "?",
                   mtConfirmation, {mbYes, mbNo}, 0) == mrYes)
      continue;
    focus(panel->CCACode);
    return false;
  }
  return true;
}

bool MatterSave::clientInStep() {
  auto* header = hosted<TClientCaseLookF1>(HostedPanel::ClientCaseLook);
  if (!header) return true;
  const AnsiString typed = Trim(header->ClientCode->Text());
  const auto stored = [this] { return Trim(window_.Client1_->FieldByName("Client Code")->AsString()); };
  if (typed == stored()) return true;
  // The typed client may be the one Client2_ is on: Client1_ is moved there and compared again
  // before the save is refused.
  window_.Client1_->GotoCurrent(*DM->Client2_);
  if (typed == stored()) return true;
  ShowErrorBox("Client and Case files out of sync.\rThis record will not be saved." + kCallSupport);
  // The refusal also cancels the case record's pending changes.
  window_.Case1_->Cancel();
  return false;
}

bool MatterSave::clientActive() {
  auto* box = hosted<TBillingBoxF>(HostedPanel::BillingBox);
  const AnsiString status1 =
      box ? Trim(box->BillingStatus1->Text()) : Trim(window_.Case1_->FieldByName("Case Status 1")->AsString());
  // A closed matter (status 1 "X") always passes, as does a client whose Unassigned value compares
  // at or below the one given.
  if (window_.Client1_->FieldByName("Unassigned")->AsString() <= "777777" || status1 == "X") return true;
  const AnsiString code = Trim(window_.Client1_->FieldByName("Client Code")->AsString());
  // A new matter and an edited one get different messages, and both cancel the case record's
  // changes.
  if (window_.Case1_->State() == dsInsert)
    ShowErrorBox("The client " + code + " is inactive.  You may not assign any new mattters to it." + kCallSupport);
  else
    ShowErrorBox("The client " + code + " is inactive.  All of the matters assigned to it must remain closed.  " +
                 "To re-open any assigned matters, go to the client screen and uncheck " +
                 "the 'Make this client inactive' box.");
  window_.Case1_->Cancel();
  return false;
}

bool MatterSave::receptorsWanted(bool Created) {
  auto* box = hosted<TBillingBoxF>(HostedPanel::BillingBox);
  // Only a dummy (billing status 2 "D") can involve receptors.
  if (!box || Trim(box->BillingStatus2->Text()) != "D") return false;
  // The new-dummy warning is shown once, its flag is cleared, and that save does not write to
  // receptors.
  if (NewDummyWarningPending) {
    ShowWarningBox(
        "WARNING                 WARNING                      WARNING \rYou have created a new Dummy case but have not "
        "assigned any Receptor cases to it.  Quillon will NOT be able to distribute any amounts entered against the "
        "Dummy to Receptor cases, because they do not exist yet as far as the system is concerned.\r\rWe strongly "
        "advise you to assign Receptor cases to this Dummy BEFORE you enter any fees or costs on it.");
    NewDummyWarningPending = false;
    return false;
  }
  // An earlier request is already honoured by the caller, which ORs ApplyToReceptorsRequested, and
  // a new matter is never asked.
  if (ApplyToReceptorsRequested || Created) return false;
  return MessageDlg("Do you wish to apply changes made to this Dummy case to all of its Receptor cases?\r\r(This "
                    "feature cannot be used to close Receptor cases. They must be edited individually.)",
                    mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

bool MatterSave::pickerFileDate(TWinControl* Picker, const AnsiString& Invalid, AnsiString& FileDate) {
  const TDateTime date = static_cast<TdcDBDateTimePicker*>(Picker)->Date();
  // A picker date of TDateTime(0) means no date.
  if (date == TDateTime(0)) {
    // A damaged stored date was shown as none: left so, it goes back as it was read.
    if (!FileDateReadable(FileDate) && !Trim(FileDate).empty()) return true;
    FileDate.clear();
    return true;
  }
  FileDate.clear();
  DateToFileDate(true, FileDate, date);
  // The conversion's failure is read from LastDateConversionFailed right after the conversion.
  if (!LastDateConversionFailed) return true;
  ShowErrorBox(Invalid);
  focus(Picker);
  return false;
}

bool MatterSave::closingFollowsOpening(TWinControl* Opened, TWinControl* Closed) {
  const TDateTime opened = static_cast<TdcDBDateTimePicker*>(Opened)->Date();
  const TDateTime closed = static_cast<TdcDBDateTimePicker*>(Closed)->Date();
  // A missing date on either side passes; only a closing date that DayBefore reports as earlier
  // than the opening date is refused.
  if (opened == TDateTime(0) || closed == TDateTime(0) || !DayBefore(closed, opened)) return true;
  ShowErrorBox("The closing date " + Closed->Text() + " is before the opening date " + Opened->Text() +
               ".\rPlease correct one of them.");
  focus(Closed);
  return false;
}
