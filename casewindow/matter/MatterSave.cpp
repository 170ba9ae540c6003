// The case save. The matter shown is checked, put into the case record and posted; its
// retainer-reserve line and, when the user asks, its receptors' values are written with it. A
// matter already stored is read again under its lock and only what this user changed since the
// screen showed it is written (CaseSaveMerge.h). Every write is part of one transaction of the
// data module's database, committed once: a failure anywhere leaves the files as they were and the
// screen on its matter with the user's typing, and only a committed save adds its audit lines and
// becomes the matter's new snapshot.
#include <optional>

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/matter/CaseAuditText.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarExportCommand.h"
#include "casewindow/CaseF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/matter/CaseSaveMapping.h"
#include "casewindow/matter/CaseSaveMerge.h"
#include "casewindow/matter/CaseScreenRead.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/matter/DummyReceptors.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/matter/MatterSave.h"
#include "casewindow/matter/RetainerReserveRecord.h"
#include "casewindow/RunFlag.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/HeldEditTable.h"
#include "core/LookupEntry.h"
#include "core/MessageBoxes.h"
#include "core/NewMatterRows.h"
#include "core/NextFreeSuffix.h"
#include "core/ScreenEditMerge.h"
#include "core/TableUse.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "recordmgr/Sessions.h"

namespace {

const AnsiString kCallSupport = "Please contact Vantor, Inc. for assistance.";
const AnsiString kNotSaved = "This matter could not be saved.\r\rError:  ";
const AnsiString kReceptorFailure = "Unable to apply the changes you have made to this Dummy case to its Receptor cases.";

// The matter as stored now, on a table of its own: the case table holds the screen's values.
bool findStoredMatter(TdcTbTable& Cases, const AnsiString& Client, const AnsiString& Suffix) {
  Cases.SetDatabaseName("QNWIN");
  Cases.SetTableName(DataDir + "\\YCase.qf;RES:YCASE");
  Cases.SetIndexName("1");
  Cases.Open();
  return Cases.FindKey({Format("%-7s", {Trim(Client)}), Format("%7s", {Trim(Suffix)})});
}

const AnsiString kClosedMatterText =
    "This matter already exists and has been closed.\r\rTo make changes to it, go to Options and uncheck Hide "
    "Closed Cases.";

// A suffix a new matter of the client may not take: a matter, open or closed, or a deleted matter
// holds it.
bool suffixTaken(const AnsiString& Client, const AnsiString& Suffix) {
  TdcTbTable stored(nullptr);
  return findStoredMatter(stored, Client, Suffix) || DM->HoldsDeletedMatter(Client, Suffix);
}

std::vector<Variant> recordValues(TDataSet& Case) {
  std::vector<Variant> values;
  for (int i = 0; i < Case.FieldCount(); ++i) values.push_back(Case.Fields()[i]->Value());
  return values;
}

void putRecordValues(TDataSet& Case, const std::vector<Variant>& Values) {
  for (int i = 0; i < Case.FieldCount() && i < static_cast<int>(Values.size()); ++i) {
    TField* field = Case.Fields()[i];
    if (field->Value() != Values[i]) field->SetValue(Values[i]);
  }
}

}  // namespace

MatterSave::MatterSave(TCaseF& Window) : window_(Window) {
  for (GlyphButton* button : {window_.SaveBitBtn, window_.ExportBitBtn})
    button->OnClick = [&Window](TObject* Sender) { Window.SaveBitBtnClick(Sender); };
  window_.Save1->OnClick = [&Window](TObject* Sender) { Window.SaveBitBtnClick(Sender); };
  // The receptors are written on a table of the window's own, on the data module's database and
  // so inside the save's transaction. The data module's second case table is the header's suffix
  // list, on another index, with a range and the filter hiding closed matters (a closed receptor
  // would not be found), and the header's alternate-ID box is bound to it: moving it to each
  // receptor would change what the header shows.
  receptorCases_ = new TdcTbTable(&window_);
  receptorCases_->SetName("ReceptorCases");
  receptorCases_->SetDatabaseName("QNWIN");
}

void TCaseF::SaveBitBtnClick(TObject* Sender) {
  // Over the search's result the export button exports the rows found, and nothing is saved.
  if (Sender == ExportBitBtn && PanelCalSearch->Visible()) {
    calendarExport().Run(false);
    return;
  }
  const HourglassCursor busy;
  const RunFlag running(SaveRunning);
  SaveIncomplete = true;
  bool saved = false;
  if (CalendarParameter) {
    // The calendar item's save reads the Tag: an export's save shows no message.
    SaveBitBtn->SetTag(Sender == ExportBitBtn ? 1 : 0);
    calendarEntry().SaveCalendarItem(Sender, saved);
  } else {
    save().SaveShownMatter();
  }
  if (Sender == ExportBitBtn) {
    if (saved) calendarExport().Run(true);
    else ShowInformationBox("Please create a calendar item to export.");
  }
  if (caseState() == dsBrowse) {
    if (TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook)) header->Repaint();
    UpdateRecordStateLabel(this);
  }
}

void MatterSave::SaveShownMatter() {
  window_.takeCaseReferences();
  if (window_.caseState() == dsInactive || !DM2) return;
  // Set while the receptors are read or written: their failure has a message of its own.
  bool receptorPhase = false;
  const TDataSetState shown = window_.Case1_->State();
  // The record holding what the screen shows, before the merge keeps stored values in it: whatever
  // stops the save, the case table holds the user's typing again.
  std::vector<Variant> typed;
  try {
    // A matter shown is saved as shown; without one there is nothing to save.
    if (shown == dsBrowse && !window_.CaseShown) return;
    if (!matterHeld()) {
      keepTheUsersRecord(shown, typed);
      return;
    }
    if (!matterValid()) return;
    const bool created = window_.Case1_->State() == dsInsert;
    // The key the matter is stored under, before the header's values go into the record.
    const AnsiString storedClient = window_.Case1_->FieldByName("Client Code")->AsString();
    const AnsiString storedSuffix = window_.Case1_->FieldByName("Case Suffix")->AsString();
    const CaseScreenValues screen = ReadCaseScreen(*window_.Case1_, window_.Client1_);
    StoreScreenValues(*window_.Case1_, screen);
    AnsiString opened = window_.Case1_->FieldByName("Date Opened")->AsString();
    AnsiString closed = window_.Case1_->FieldByName("Date Closed")->AsString();
    if (auto* box = FindHostedPanelAs<TBillingBoxF>(HostedPanel::BillingBox)) {
      if (!pickerFileDate(box->DateOpened, "Invalid date!  Please re-enter orcontact Vantor, Inc. for assistance", opened))
        return;
      if (!pickerFileDate(box->DateClosed, "Invalid date!  Please re-enter or\rcontact Vantor, Inc. for assistance.", closed))
        return;
      if (!closingFollowsOpening(box->DateOpened, box->DateClosed)) return;
    }
    StoreDatesAndThreshhold(*window_.Case1_, opened, closed, screen);
    StoreBudgets(*window_.Case1_, screen, created);
    typed = recordValues(*window_.Case1_);

    std::optional<bool> reserve = screen.RetainerReserve;
    CaseSnapshot before = CurrentCaseSnapshot;
    if (!created && !mergeWithStoredMatter(storedClient, storedSuffix, before, reserve)) {
      keepTheUsersRecord(shown, typed);
      return;
    }
    const bool receptorsMarked = receptorsWanted(created);

    // The receptors are read before the transaction writes anything: the record-file layer reads
    // as another client, which a file the transaction has written would refuse.
    const bool applying = receptorsMarked || ApplyToReceptorsRequested;
    std::vector<AnsiString> receptors;
    if (applying) {
      receptorPhase = true;
      receptors = ReceptorKeysOf(screen["Client Code"], StoredCaseSuffix(screen["Case Suffix"]));
      receptorPhase = false;
    }
    commitMatter(before, reserve, created, applying ? &receptors : nullptr, receptorPhase);
  } catch (const std::exception& e) {
    reportSaveFailure(e, receptorPhase, shown, typed);
  }
}

bool MatterSave::matterHeld() {
  auto* matter = dynamic_cast<THeldEditTable*>(window_.Case1_);
  if (!matter || window_.Case1_->State() == dsInsert) return true;
  // Another workstation's hold on the matter is waited out and asked about as on every record the
  // save writes; the edit begun here asks once.
  if (window_.Case1_->State() == dsBrowse) {
    window_.Case1_->Edit();
    if (matter->LockDeclined()) throw EAbort("A record lock was encountered.");
  }
  try {
    matter->LockShownRecord();
  } catch (const EDatabaseError& e) {
    if (!RowGoneError(e)) throw;
    // The screen stays on the matter with the typing; nothing brings it back.
    ShowErrorBox(RecordGoneMessage("This matter"));
    return false;
  }
  return true;
}

bool MatterSave::mergeWithStoredMatter(const AnsiString& Client, const AnsiString& Suffix, CaseSnapshot& Before,
                                       std::optional<bool>& Reserve) {
  TdcTbTable stored(nullptr);
  if (!findStoredMatter(stored, Client, Suffix)) {
    ShowErrorBox(RecordGoneMessage("This matter"));
    return false;
  }
  bool storedReserve = false;
  {
    const TableUse descriptions(DM->CaseDescs_, DataDir + "\\cdesc.qf;RES:CASEDESC", "1");
    storedReserve = StoredRetainerReserve(*DM->CaseDescs_, Client, Suffix);
  }
  Before = SnapshotOfCase(stored, storedReserve);
  const ScreenEditMerge merge =
      MergeScreenEdits(CaseSaveEdits(CurrentCaseSnapshot, Before, SnapshotOfCase(*window_.Case1_, *Reserve)));
  if (merge.Refused()) {
    TakeConflictsAsRead(CurrentCaseSnapshot, Before, merge);
    ShowErrorBox(ScreenEditConflictMessage("This matter", merge.Conflicts));
    return false;
  }
  KeepStoredValues(*window_.Case1_, stored, merge);
  // The box as shown: a line another workstation added, changed or removed meanwhile stays as it
  // left it, and a matter shown without a line gets its first.
  if (!WritesRetainerReserve(merge)) {
    if (ReserveLineShown)
      Reserve.reset();
    else
      Reserve = storedReserve;
  }
  return true;
}

void MatterSave::commitMatter(const CaseSnapshot& Before, std::optional<bool> Reserve, bool Created,
                              const std::vector<AnsiString>* Receptors, bool& ReceptorPhase) {
  const AnsiString client = window_.Case1_->FieldByName("Client Code")->AsString();
  const AnsiString suffix = window_.Case1_->FieldByName("Case Suffix")->AsString();
  // Open before the transaction and closed after its end: a file the transaction wrote stays open
  // until it is committed or rolled back.
  const TableUse descriptions(DM->CaseDescs_, DataDir + "\\cdesc.qf;RES:CASEDESC", "1");
  std::optional<TableUse> receptorCases;
  if (Receptors) receptorCases.emplace(receptorCases_, DataDir + "\\YCase.qf;RES:YCASE", "1");
  const bool reserveWritten = Reserve && FindHostedPanel(HostedPanel::CaseMisc);
  TtbDatabase& database = *DM2->QNDatabase;
  database.StartTransaction();
  try {
    // Read again and compared inside the transaction: another workstation may have stored it
    // while this save waited for the user's answers.
    if (reserveWritten)
      StoreRetainerReserve(*DM->CaseDescs_, client, suffix, *Reserve,
                           Created ? std::nullopt : std::optional<bool>(Before.RetainerReserve == "Y"));
    window_.Case1_->Post();
    if (Receptors) {
      ReceptorPhase = true;
      ApplyDummyToReceptors(*Receptors, Before);
      ReceptorPhase = false;
    }
    database.Commit();
  } catch (...) {
    if (database.InTransaction()) database.Rollback();
    throw;
  }
  SaveIncomplete = false;
  // What was written for the new matter is the stored matter's now.
  if (Created) NewMatterWrites.Forget();
  if (reserveWritten) ReserveLineShown = true;
  // The request was for this save; the next one asks again.
  ApplyToReceptorsRequested = false;
  // The screen shows the matter as now stored, another workstation's changes this save kept among
  // it; the audit entry holds what changed against the matter as stored before, which is what this
  // save wrote.
  std::vector<AnsiString> auditLines;
  bool auditFailed = false;
  try {
    window_.ShowUnboundCaseValues();
    showStoredAlternateID();
    if (AuditTrailOn) auditLines = BuildCaseAuditText(Created, Before);
  } catch (const std::exception&) {
    auditFailed = AuditTrailOn;
  }
  if (auditFailed) ShowErrorBox("Unable to prepare audit trail data,");
  if (SessionAuditList)
    for (const AnsiString& line : auditLines) SessionAuditList->Add(line);
  TakeCaseSnapshot();
}

void MatterSave::showStoredAlternateID() {
  auto* header = FindHostedPanelAs<TClientCaseLookF1>(HostedPanel::ClientCaseLook);
  const AnsiString stored = Trim(window_.Case1_->FieldByName("Alternate ID")->AsString());
  if (header && Trim(header->AlternateID->Text()) != stored) header->AlternateID->SetText(stored);
}

void MatterSave::ApplyDummyToReceptors(const std::vector<AnsiString>& ReceptorKeys, const CaseSnapshot& Before) {
  ApplyDummyValuesToReceptors(*receptorCases_, ReceptorKeys, KeptDummyValues(*window_.Case1_), Before);
}

void MatterSave::reportSaveFailure(const std::exception& Failure, bool ReceptorPhase, TDataSetState Shown,
                                   const std::vector<Variant>& Typed) {
  keepTheUsersRecord(Shown, Typed);
  if (!ReceptorPhase && DuplicateKeyError(Failure)) {
    refuseTakenKey(Shown);
    return;
  }
  // The whole save is one transaction: a file another workstation held kept all of it out, and
  // the screen keeps what the user typed for the next try.
  TellWriteFailure(Failure, "case",
                   kNotSaved + (ReceptorPhase ? kReceptorFailure + "  " : AnsiString()) + PlainFailureReason(Failure) +
                       "\r\r" + kCallSupport);
}

void MatterSave::refuseTakenKey(TDataSetState Shown) {
  // The key the save tried to store is in the case record again.
  const AnsiString client = Trim(window_.Case1_->FieldByName("Client Code")->AsString());
  const AnsiString suffix = Trim(window_.Case1_->FieldByName("Case Suffix")->AsString());
  AnsiString next;
  try {
    TdcTbTable stored(nullptr);
    // A closed matter the header's list hid.
    if (findStoredMatter(stored, client, suffix) && Trim(stored.FieldByName("Case Status 1")->AsString()) == "X") {
      ShowErrorBox(kClosedMatterText);
      return;
    }
    // Only a matter not yet stored may take another suffix: a stored one keeps its key.
    if (Shown == dsInsert) next = NextFreeSuffix(suffix, [&](const AnsiString& s) { return suffixTaken(client, s); });
  } catch (const std::exception&) {
    // Without a free suffix found the user is told what is still possible.
  }
  const AnsiString taken =
      "This matter was not saved: another workstation has just added the matter " + client + "-" + suffix + ".";
  if (next.empty()) {
    ShowErrorBox(taken + "\r\rYour entries are still on the screen. Clear the screen to see the other workstation's "
                         "matter.");
    return;
  }
  if (!AskYesNo(taken + "\r\rSave this matter as " + client + "-" + next +
                " instead?\r\rNo leaves your entries on the screen, not saved.")) return;
  saveUnderSuffix(next);
}

void MatterSave::saveUnderSuffix(const AnsiString& Suffix) {
  try {
    // Moved first, under the old key still in the case record: a save refused again, or a Clear,
    // then finds them under the matter's new key.
    DM->MoveNewMatterRecords(Suffix);
  } catch (const std::exception& e) {
    ShowErrorBox(kNotSaved + PlainFailureReason(e) + "\r\r" + kCallSupport);
    return;
  }
  window_.Case1_->FieldByName("Case Suffix")->SetAsString(Format("%7s", {Suffix}));
  window_.Case1_->FieldByName("LeftJustCaseSuffix")->SetAsString(Format("%-7s", {Suffix}));
  // The save takes the suffix from the header.
  if (auto* header = FindHostedPanelAs<TClientCaseLookF1>(HostedPanel::ClientCaseLook)) {
    header->CaseSuffix->SetText(Format(ListCasesInNumericOrder ? "%7s" : "%-7s", {Suffix}));
    header->SetCoverEdits();
  }
  SaveShownMatter();
}

void MatterSave::keepTheUsersRecord(TDataSetState Shown, const std::vector<Variant>& Typed) {
  try {
    if (Shown == dsBrowse) {
      // Only the boxes unbound to the record held the user's changes, and they keep them; the
      // record is shown as stored, its lock given back.
      if (window_.Case1_->State() != dsBrowse)
        window_.Case1_->Cancel();
      else
        window_.Case1_->Refresh();
      return;
    }
    // A post that was rolled back left the case table browsing a record that is not stored as
    // shown (or, for a new matter, not at all): it takes up the user's record again, on the same
    // matter, never on the neighbour the table fell to.
    if (window_.Case1_->State() == dsBrowse) {
      if (Shown == dsInsert)
        window_.Case1_->Insert();
      else
        window_.Case1_->Edit();
    }
    if (!Typed.empty()) putRecordValues(*window_.Case1_, Typed);
  } catch (const std::exception&) {
    // The screen's own boxes still hold what the user typed.
  }
}
