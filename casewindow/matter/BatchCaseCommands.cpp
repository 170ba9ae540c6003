// The commands that work on many matters at once: a numeric series of new matters copied from the
// one on screen, the closing of every matter idle since a cut-off date, and the removal for good of
// a matter kept in the save file of deleted matters.
#include <cmath>
#include <memory>
#include <vector>

#include "casewindow/matter/BatchCaseCommands.h"
#include "casewindow/CaseF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/RunFlag.h"
#include "core/DM.h"
#include "core/EngineRefusals.h"
#include "core/FileDates.h"
#include "core/HeldEditTable.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/RecordCopy.h"
#include "core/RecordFiles.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/ClientCaseLookF.h"
#include "dialogs/ClsManyF.h"
#include "dialogs/MultInF.h"
#include "dialogs/PermDelF.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/DateTime.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/StatusBar.h"

namespace {

const AnsiString kContactLine = "\r\rPlease contact Vantor, Inc. for assistance.";
const AnsiString kCloseWarning =
    "WARNING" + AnsiString(44, ' ') + "WARNING" + AnsiString(43, ' ') +
    "WARNING\r\rThis routine examines every matter in your database and potentially may edit many of them.\r\r"
    "For this reason we IMPLORE you to make a backup of your database BEFORE continuing to run this routine.\r\r"
    "Exit now to make a backup of your database? (HIGHLY RECOMMENDED)";
// The save file of deleted matters as the record-file layer reads it; its records are the case
// file's (one catalogue entry describes both).
constexpr uint8_t kSavedMattersFile = 198;

// Reads a field's text trimmed, so the padded keys the files keep ("AB     ") compare equal to the
// bare code ("AB") in the checks below.
AnsiString field(TDataSet* table, const char* name) { return Trim(table->FieldByName(name)->AsString()); }

// Rising suffixes in words, each unbroken run as its first and last: "suffixes 4 through 6, 9",
// "suffix 4".
AnsiString suffixRunsText(const std::vector<int>& Suffixes) {
  // Expects the suffixes in rising order, which the series loop gives by pushing them as n climbs.
  // Trace {4, 5, 6, 9}: from at 0, end runs to 2 because 5 and 6 each follow their predecessor,
  // giving "4 through 6"; at becomes 3, 9 stands alone, and the text is "suffixes 4 through 6, 9".
  // An empty vector would give "suffixes ", so the caller only calls this with a created matter.
  AnsiString runs;
  for (std::size_t at = 0; at < Suffixes.size();) {
    std::size_t end = at;
    while (end + 1 < Suffixes.size() && Suffixes[end + 1] == Suffixes[end] + 1) ++end;
    runs += (runs.empty() ? "" : ", ") + IntToStr(Suffixes[at]);
    if (end > at) runs += " through " + IntToStr(Suffixes[end]);
    at = end + 1;
  }
  return (Suffixes.size() == 1 ? "suffix " : "suffixes ") + runs;
}

double amount(TDataSet* table, const char* name) { return table->FieldByName(name)->AsCurrency(); }

// Half a cent of tolerance, so sums of currency values that differ from zero only by rounding
// count as zero.
bool isZero(double value) { return std::abs(value) < 0.005; }

// The first four characters of an attorney list's choice; empty for "All".
AnsiString attorneyFilter(const ComboBox* list) {
  const AnsiString code = list->Text().substr(0, 4);
  return code == "All" ? AnsiString() : Trim(code);
}

// While the close-many walk runs only the status bar works: every other control of the window and
// every entry of its menu is disabled, and given back its state afterwards.
class CommandsHeld {
 public:
  // Only the window's direct children and the menu's top-level entries are touched. Only those
  // enabled on entry are recorded and disabled, so the destructor re-enables exactly these and
  // leaves controls that were already disabled as they were. Kept, the status bar, stays live so
  // the walk's progress text can repaint.
  CommandsHeld(const TWinControl& Window, const TControl* Kept, const TMainMenu& Menu) {
    for (int i = 0; i < Window.ControlCount(); ++i) {
      TControl* control = Window.Controls(i);
      if (control == Kept || !control->Enabled()) continue;
      controls_.push_back(control);
      control->SetEnabled(false);
    }
    for (int i = 0; i < Menu.Items()->Count(); ++i) {
      TMenuItem* item = Menu.Items()->Items(i);
      if (!item->Enabled) continue;
      items_.push_back(item);
      item->Enabled = false;
    }
  }
  // Runs on every way out of the holding scope, including an exception, so the window never stays
  // locked after the walk.
  ~CommandsHeld() {
    for (TControl* control : controls_) control->SetEnabled(true);
    for (TMenuItem* item : items_) item->Enabled = true;
  }
  CommandsHeld(const CommandsHeld&) = delete;
  CommandsHeld& operator=(const CommandsHeld&) = delete;

 private:
  std::vector<TControl*> controls_;
  std::vector<TMenuItem*> items_;
};

}  // namespace

struct BatchCaseCommands::CloseCriteria {
  TDateTime cutOff = 0;
  AnsiString coordinating;  // empty: every coordinating attorney
  AnsiString responsible;   // empty: every first responsible attorney
};

// The lambdas capture the window, not this object, and route each click through the window's
// handler, which reaches back here through batch().
BatchCaseCommands::BatchCaseCommands(TCaseF& Window) : window_(Window) {
  window_.AddMultipleCases1->OnClick = [&Window](TObject* Sender) { Window.AddmultipleCases1Click(Sender); };
  window_.CloseAll1->OnClick = [&Window](TObject* Sender) { Window.CloseAll1Click(Sender); };
  window_.PermDel1->OnClick = [&Window](TObject* Sender) { Window.PermDel1Click(Sender); };
}

void TCaseF::AddmultipleCases1Click(TObject*) { batch().AddMultipleCases(); }

void TCaseF::CloseAll1Click(TObject*) { batch().CloseMany(); }

void TCaseF::PermDel1Click(TObject*) { batch().PermanentlyDelete(); }

// The flow is: validate the numeric suffix, ask for the ending number, save the matter on screen,
// then append one copy per following suffix. The save must come first because each copy is taken
// from the stored record on the window's case table.
void BatchCaseCommands::AddMultipleCases() {
  TClientCaseLookF1* header = ClientCaseLookF1;
  if (!header || !DM || !window_.Case1_) return;
  const AnsiString suffix = Trim(header->CaseSuffix->Text());
  int first = 0;
  // Both an empty suffix and a non-numeric one fail the conversion. Only the message differs;
  // either way the header is reset to the client alone.
  if (!TryStrToInt(suffix, first)) {
    if (suffix.empty())
      ShowInformationBox("Please indicate the client code and numerical case suffix for the first case in the "
                         "series before pressing the Add Multiple Cases option.");
    else
      ShowErrorBox(suffix + " is not an acceptable value.  The case suffix must be numeric to take advantage of "
                            "this function.");
    restartSeriesEntry();
    return;
  }
  int last = first;
  {
    // The busy flag is held only within this block, so it is released before the save and the
    // append loop run.
    const RunFlag busy(window_.DialogBusy);
    auto dialog = std::make_unique<TMultInF>(&window_);
    dialog->StartEdit->SetText(suffix);
    dialog->runModal();
    if (dialog->Cancelled) return;
    last = dialog->EndingNumber;
  }
  window_.SaveBitBtnClick(&window_);
  // SaveIncomplete is set by the save just called. Without a stored first matter there is nothing
  // to copy, so the series stops before any append.
  if (SaveIncomplete) {
    ShowErrorBox("First record could not be saved.  Multiple case entry will not continue.");
    return;
  }
  const AnsiString client = Format("%-7s", {Trim(header->ClientCode->Text())});
  TdcTbTable* cases = DM->Case2_;
  // A range left on the second case table would confine the appends and the refresh to it. It is
  // cancelled and its flag cleared so the table sees every matter, including ones other
  // workstations added.
  if (CaseListRangeActive) {
    cases->CancelRange();
    CaseListRangeActive = false;
  }
  cases->Refresh();
  std::vector<int> created;
  bool goOn = true;
  // Starts one past the saved first suffix. When the ending number is not above it, nothing is
  // appended. A refused matter whose prompt is answered No clears goOn and ends the loop; matters
  // already added stay.
  for (int n = first + 1; n <= last && goOn; ++n) {
    // A suffix belonging to a deleted matter is skipped after the warning; it is not a failure and
    // does not end the series.
    if (CheckSuffixNotDeleted(n, client)) continue;
    if (appendSeriesMatter(client, n, goOn)) created.push_back(n);
  }
  // The trail names the matters this series created: a suffix skipped, refused or taken by another
  // workstation meanwhile is none of them.
  if (AuditTrailOn && SessionAuditList && !created.empty()) {
    SessionAuditList->Add("");
    SessionAuditList->Add("  MULTIPLE CASES created with " + suffixRunsText(created) + ".");
    SessionAuditList->Add("");
  }
}

void BatchCaseCommands::restartSeriesEntry() {
  TClientCaseLookF1* header = ClientCaseLookF1;
  // A pending insert or edit is cancelled before the header is cleared, so the half-entered matter
  // is not left in edit state.
  if (window_.Case1_->Active() && window_.Case1_->State() != dsBrowse) window_.Case1_->Cancel();
  const AnsiString code = header->ClientCode->Text();
  const AnsiString name = header->ClientName->Text();
  header->ClearHeader(true);
  header->ClientCode->SetText(code);
  header->ClientName->SetText(name);
  if (Trim(code).empty()) header->ClientCode->SetFocus();
  else header->CaseSuffix->SetFocus();
}

// For Number 12 and Client "AB     ": suffix is "     12" and leftSuffix is "12     ". CaseClient
// becomes "12     AB     " and RJCaseClient "     12AB     ", both fourteen characters. All other
// fields come from the matter on screen; only these four key fields are overwritten. GoOn is
// written only when the append fails.
bool BatchCaseCommands::appendSeriesMatter(const AnsiString& Client, int Number, bool& GoOn) {
  TdcTbTable* cases = DM->Case2_;
  const AnsiString suffix = Format("%7s", {IntToStr(Number)});
  const AnsiString leftSuffix = Format("%-7s", {IntToStr(Number)});
  try {
    cases->Append();
    CopyRecordFields(window_.Case1_, cases);
    cases->FieldByName("Case Suffix")->SetAsString(suffix);
    cases->FieldByName("LeftJustCaseSuffix")->SetAsString(leftSuffix);
    cases->FieldByName("CaseClient")->SetAsString(Format("%-7s%-7s", {leftSuffix, Client}));
    cases->FieldByName("RJCaseClient")->SetAsString(Format("%7s%-7s", {suffix, Client}));
    cases->Post();
    return true;
  } catch (const std::exception& e) {
    // The failed append is cancelled so the next Append starts from browse state instead of an
    // unposted record.
    if (cases->State() != dsBrowse) cases->Cancel();
    const AnsiString error = PlainFailureReason(e);
    const AnsiString question =
        DuplicateKeyError(e)
            ? "Could not create case " + Trim(Client) + " - " + Trim(suffix) + " because it already exists.\r" +
                  "Continue with multiple case creation?"
            : "Could not create case " + Client + " - " + suffix + " because the following error was encountered:\r\r" +
                  error + "\r\rContinue with multiple case creation?";
    GoOn = MessageDlg(question, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
    return false;
  }
}

bool BatchCaseCommands::CheckSuffixNotDeleted(int Number, const AnsiString& Client) {
  TdcTbTable* saved = DM->CaseSave_;
  // When the save file cannot be opened the suffix is treated as not deleted, and the series goes
  // on.
  if (!saved->Active() && !DM->OpenCaseSave()) return false;
  // An undelete leaves the save file on "1"; the key here is the client and the left-justified suffix.
  saved->SetIndexName("4");
  const AnsiString number = IntToStr(Number);
  try {
    // FindNearest stops on the first key at or after the one sought, not only on an exact match.
    // Client "AB" and number 12 seek "AB     " and "12     ".
    saved->FindNearest({Format("%-7s", {Client}), Format("%-7s", {number})});
  } catch (const std::exception&) {
    return false;
  }
  // An exact match therefore needs both fields compared. Eof means every key sorts before the one
  // sought.
  if (saved->Eof() || field(saved, "LeftJustCaseSuffix") != number || field(saved, "Client Code") != Trim(Client))
    return false;
  ShowWarningBox(Trim(Client) + "-" + number + " has previously been used\rand may not be reused at this time.\r\r" +
                 "If you wish to UNDELETE this case, select Undelete from the Edit\rmenu or click on the Undelete "
                 "button.");
  return true;
}

void BatchCaseCommands::CloseMany() {
  if (!DM) return;
  // The sixth entry of the user's file rights grants this command; anything but "Y" refuses it.
  if (ActiveFileRights[5] != "Y") {
    ShowInformationBox("Sorry, you don't have access to this function.");
    return;
  }
  window_.WarningFlash = true;
  const TModalResult answer = MessageDlg(kCloseWarning, mtInformation, {mbYes, mbNo}, 0);
  window_.WarningFlash = false;
  // The warning asks whether to exit to make a backup, so Yes is the answer that stops here and No
  // continues.
  if (answer == mrYes) return;
  window_.ClearBitBtnClick(&window_);
  CloseCriteria criteria;
  {
    const RunFlag busy(window_.DialogBusy);
    // The record-file directory is pointed at the data directory before the dialog opens.
    RecordFileDir = DataDir;
    auto dialog = std::make_unique<TClsManyF>(&window_);
    // The cut-off date is offered as one year before today; the user may change it.
    dialog->DateTimePicker1->SetDate(Date() - 365);
    dialog->runModal();
    if (!dialog->OkPressed) return;
    criteria.cutOff = dialog->DateTimePicker1->Date();
    criteria.coordinating = attorneyFilter(dialog->CBCCA);
    criteria.responsible = attorneyFilter(dialog->CBRA1);
  }
  // The walk lets messages through after every matter; the screen's Alt keys and commands rest
  // meanwhile, and a close is refused.
  const RunFlag walking(window_.DialogBusy);
  const RunFlag closeRefused(closeManyWalking_);
  // The window's record-state text is overwritten with progress counts during the walk and put
  // back at the end.
  const AnsiString stateBefore = window_.RecordStateText;
  if (!window_.Case1_->Active() && !DM->OpenCaseTables()) return;
  // The header reads the case table on its own index and filter: both are given back.
  const AnsiString indexBefore = window_.Case1_->IndexName();
  const bool filteredBefore = window_.Case1_->Filtered();
  {
    const HourglassCursor busy;
    const CommandsHeld held(window_, window_.StatusBar1, *window_.MainMenu1);
    // The header keeps the case table to the matters of the client it showed last; the walk is
    // over every matter of the file, so that its count says what was checked.
    if (CaseRangeActive && ClientCaseLookF1) ClientCaseLookF1->ClearLookupSelection();
    // Both passes walk the case table unfiltered on index "1", so every matter of the file is
    // visited. The previous index and filter are restored after the held scope ends.
    window_.Case1_->SetFiltered(false);
    window_.Case1_->SetIndexName("1");
    int checked = 0;
    std::vector<AnsiString> eligible;
    bool listed = false;
    try {
      // An exception while listing shows the error and leaves listed false, so no confirmation is
      // asked and nothing is closed.
      listed = listEligibleMatters(criteria, checked, eligible);
    } catch (const std::exception&) {
      ShowErrorBox("An error occurred while attempting to update the status of a case." + kContactLine);
    }
    if (listed && MessageDlg("Quillon has found " + IntToStr(static_cast<int>(eligible.size())) +
                                 " matters eligible to be closed. Proceed?",
                             mtInformation, {mbYes, mbNo}, 0) == mrYes) {
      const int closed = closeListedMatters(criteria, eligible);
      const AnsiString start = IntToStr(checked) + " matters have been checked. ";
      // The wording depends on the count: 0 gives "No matters were closed.", 1 the singular, any
      // other number the plural.
      ShowInformationBox(closed == 0   ? start + "No matters were closed."
                         : closed == 1 ? start + "1 matter has been successfully closed."
                                       : start + IntToStr(closed) + " matters have been successfully closed.");
    }
  }
  window_.setRecordStateText(stateBefore);
  window_.Case1_->SetIndexName(indexBefore);
  window_.Case1_->SetFiltered(filteredBefore);
  // Each eligibility check opened a bill range, which is closed once here rather than per matter.
  DM->CloseBill();
  window_.ClearBitBtnClick(&window_);
}

// The tests run in order and the first that fails decides. The reason text is used only by the
// second pass; the listing pass discards it. A history file that cannot be read is its own outcome
// because it ends the whole run, not one matter.
BatchCaseCommands::Eligibility BatchCaseCommands::eligibility(const CloseCriteria& Criteria, AnsiString& Why) {
  TDataSet* matter = window_.Case1_;
  const auto notEligible = [&Why](const AnsiString& why) {
    Why = why;
    return Eligibility::NotEligible;
  };
  if (field(matter, "Case Status 1") == "X") return notEligible("it is closed already");
  const AnsiString status2 = field(matter, "Case Status 2");
  if (status2 == "D" || status2 == "R") return notEligible("it is a dummy or a receptor now");
  if (!Criteria.coordinating.empty() && Criteria.coordinating != field(matter, "Client Coord Atty"))
    return notEligible("its coordinating attorney is no longer " + Criteria.coordinating);
  if (!Criteria.responsible.empty() && Criteria.responsible != field(matter, "Resp Atty 1"))
    return notEligible("its responsible attorney is no longer " + Criteria.responsible);
  // It is the sum of credits and debits that is tested, not each one alone: the matter stays open
  // unless the two come within half a cent of cancelling.
  if (!isZero(amount(matter, "CTD Trust Credits") + amount(matter, "CTD Trust Debits")))
    return notEligible("it holds trust money now");
  if (!isZero(amount(matter, "CTD Ret Payments") - amount(matter, "CTD Ret Transfers")))
    return notEligible("it holds retainer money now");
  // Client and suffix go to the data module untrimmed, padded as they are stored.
  const AnsiString client = matter->FieldByName("Client Code")->AsString();
  const AnsiString suffix = matter->FieldByName("Case Suffix")->AsString();
  if (DM->CaseHasCurrentBill(client, suffix, false)) return notEligible("it has current bills now");
  if (DM->CaseHasCurrentFee(client, suffix, false)) return notEligible("it has current fees now");
  if (!DM->OpenBillRange("hbill.qf", client, "R", suffix)) {
    ShowErrorBox("Quillon was unable to access the history billing file in order to execute this function." +
                 kContactLine);
    return Eligibility::HistoryUnreadable;
  }
  // A matter with no history bills is never eligible. Otherwise the date of the first history bill
  // in the range must be before the cut-off, and an empty date also keeps the matter open.
  if (DM->Bill_->Eof()) return notEligible("it has no history bills now");
  const AnsiString firstDate = field(DM->Bill_, "TransactionDate");
  if (firstDate.empty() || FileDateToDate(firstDate, true) >= Criteria.cutOff)
    return notEligible("its first history bill is no longer dated before the cut-off date");
  return Eligibility::Eligible;
}

// Checked counts every record visited, eligible or not. Messages are let through after each
// record, which is why the window's commands are held and a close is refused meanwhile.
bool BatchCaseCommands::listEligibleMatters(const CloseCriteria& Criteria, int& Checked,
                                            std::vector<AnsiString>& Eligible) {
  for (window_.Case1_->First(); !window_.Case1_->Eof(); window_.Case1_->Next()) {
    ++Checked;
    window_.setRecordStateText(IntToStr(Checked) + " matters checked");
    window_.StatusBar1->Repaint();
    Application->ProcessMessages();
    AnsiString why;
    const Eligibility found = eligibility(Criteria, why);
    // An unreadable history ends the pass and returns false; the caller then asks nothing and
    // closes nothing.
    if (found == Eligibility::HistoryUnreadable) return false;
    if (found == Eligibility::NotEligible) continue;
    // The key is fourteen characters: the client left-justified in 7 and the suffix
    // right-justified in 7. "AB" with "12" gives "AB          12", split again by position in the
    // close pass.
    Eligible.push_back(Format("%-7s", {field(window_.Case1_, "Client Code")}) +
                       Format("%7s", {field(window_.Case1_, "Case Suffix")}));
  }
  return true;
}

int BatchCaseCommands::closeListedMatters(const CloseCriteria& Criteria, const std::vector<AnsiString>& Eligible) {
  const RunFlag batch(window_.BatchRunning);
  // When the table is not a held-edit table the cast yields null; the lock checks are then skipped
  // and only eligibility decides.
  auto* matter = dynamic_cast<THeldEditTable*>(window_.Case1_);
  int closed = 0;
  // Matters listed that another workstation changed meanwhile, each with what keeps it open.
  std::vector<AnsiString> leftOpen;
  for (const AnsiString& key : Eligible) {
    // Turns the padded key into a name for messages, such as "AB-12".
    const AnsiString named = Trim(key.substr(0, 7)) + "-" + Trim(key.substr(7, 7));
    bool found = false;
    if (!DM->ValidateCaseCode(key.substr(0, 7), key.substr(7, 7), found)) {
      leftOpen.push_back(named + ": it could not be found in the case file");
      continue;
    }
    try {
      // Read again, locked, and looked at again as stored now: a change another workstation made
      // since the list was made is neither overwritten nor closed over unseen.
      window_.Case1_->Edit();
      AnsiString why;
      Eligibility now = Eligibility::NotEligible;
      // Edit returning without the lock means the record is either locked by another workstation
      // or gone. The lock state tells the two apart for the report, and the matter is not
      // re-checked.
      if (matter && !matter->EditLockHeld())
        why = matter->LockDeclined() ? "another workstation is editing it" : "another workstation deleted it";
      else
        now = eligibility(Criteria, why);
      if (now != Eligibility::Eligible) {
        window_.Case1_->Cancel();
        // The history file has already been reported unreadable. The loop stops, leaving the rest
        // of the list neither closed nor reported as left open.
        if (now == Eligibility::HistoryUnreadable) break;
        leftOpen.push_back(named + ": " + why);
        continue;
      }
      // Status "X" is what the eligibility test reads as closed already, so a later run skips this
      // matter.
      window_.Case1_->FieldByName("Case Status 1")->SetAsString("X");
      window_.Case1_->FieldByName("Date Closed")->SetAsString(SystemDateText);
      window_.Case1_->Post();
    } catch (const std::exception& e) {
      if (window_.Case1_->State() != dsBrowse) window_.Case1_->Cancel();
      // A matter another workstation holds is no fault: it stays as stored, and a later run closes it.
      if (HeldElsewhere(e))
        leftOpen.push_back(named + ": another workstation is using it");
      else
        ShowErrorBox("An error occurred while attempting to update the status of a case." + kContactLine);
      continue;
    }
    // Only matters whose post succeeded are counted; every failure path continues before this
    // point.
    ++closed;
    window_.setRecordStateText(IntToStr(closed) + (closed == 1 ? " matter closed" : " matters closed"));
    window_.StatusBar1->Repaint();
    Application->ProcessMessages();
  }
  // Matters another workstation changed or held are reported together in one box after the loop,
  // not one box each.
  if (!leftOpen.empty()) {
    AnsiString lines;
    for (const AnsiString& line : leftOpen) lines += "\r" + line;
    ShowInformationBox((leftOpen.size() == 1
                            ? "This matter was not closed: another workstation changed or held it after the list "
                              "was made."
                            : "These matters were not closed: another workstation changed or held them after the "
                              "list was made.") +
                       AnsiString("\r") + lines);
  }
  return closed;
}

void BatchCaseCommands::PermanentlyDelete() {
  auto dialog = std::make_unique<TPermDelF>(&window_);
  dialog->SetCaption("Please select the matter that you wish to permanently delete");
  dialog->OKBitBtn->SetCaption("&Permanently delete matter");
  // Opening failure is reported and the command ends; the file is then never closed here because
  // it was never opened.
  const AnsiString file = DataDir + "\\CaseSave.QF";
  try {
    OpenRecordFile(kSavedMattersFile, file, 0);
  } catch (const std::exception&) {
    ShowErrorBox("Unable to open the file " + file + ".\r\rThis operation cannot be completed at this time.");
    return;
  }
  // The dialog takes the first fourteen characters of the chosen line as the matter's key.
  AnsiString record(StandardRecordLength(StandardFileNo::Matter), ' ');
  bool eof = false;
  // Each record adds one list line made of its characters from offset 4 for fourteen characters
  // and from offset 41 for fifty, joined by a space.
  for (GetFirstRecord(kSavedMattersFile, record, eof, 0); !eof; GetNextRecord(kSavedMattersFile, record, eof, 0))
    dialog->ListBox1->Items()->Add(record.substr(4, 14) + " " + record.substr(41, 50));
  if (dialog->ListBox1->Items()->Count() == 0) {
    ShowInformationBox("Nothing to do! There are no previously deleted matters in your database.");
  } else {
    {
      const RunFlag busy(window_.DialogBusy);
      dialog->runModal();
    }
    if (dialog->Confirmed) {
      const AnsiString key = dialog->SelectedKey;
      // The chosen key's first seven characters are the client code and the rest is the suffix. A
      // false result from the removal shows nothing here.
      if (DM->RemoveSavedMatter(key.substr(0, 7), key.substr(7))) ShowInformationBox("Operation was successful.");
    }
  }
  // Reached on every path after a successful open, whether the list was empty, the dialog was
  // cancelled or the removal ran.
  CloseRecordFile(kSavedMattersFile);
}
