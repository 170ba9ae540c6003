// The case save. The matter shown is checked, put into the case record and posted; its
// retainer-reserve line and, when the user asks, its receptors' values are written with it. Every
// write is part of one transaction of the data module's database, committed once: a failure
// anywhere leaves the files as they were, and only a committed save adds its audit lines and
// becomes the matter's new snapshot.
#include <optional>

#include "casewindow/BillingBoxF.h"
#include "casewindow/CaseAuditText.h"
#include "casewindow/CaseF.h"
#include "casewindow/CaseMiscF.h"
#include "casewindow/CaseSaveFlags.h"
#include "casewindow/CaseSaveMapping.h"
#include "casewindow/CaseSnapshot.h"
#include "casewindow/DummyReceptors.h"
#include "casewindow/HostedPanels.h"
#include "casewindow/RetainerReserveRecord.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/TableUse.h"
#include "datagrid/DcTbTable.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/GlyphButton.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/Panel.h"
#include "framework/ui/Screen.h"
#include "recordmgr/Sessions.h"

namespace {

const AnsiString kCallSupport = "Please contact Vantor, Inc. for assistance.";
const AnsiString kNotSaved = "This matter could not be saved.\r\rError:  ";
const AnsiString kReceptorFailure = "Unable to apply the changes you have made to this Dummy case to its Receptor cases.";
const AnsiString kDuplicateKey = "Btrieve Status 5 ";

}  // namespace

void TCaseF::createSaveCommand() {
  for (GlyphButton* button : {SaveBitBtn, ExportBitBtn}) button->OnClick = [this](TObject* Sender) { SaveBitBtnClick(Sender); };
  Save1->OnClick = [this](TObject* Sender) { SaveBitBtnClick(Sender); };
  // The receptors are written on a table of the window's own, on the data module's database and
  // so inside the save's transaction. The data module's second case table is the header's suffix
  // list, on another index, with a range and the filter hiding closed matters (a closed receptor
  // would not be found), and the header's alternate-ID box is bound to it: moving it to each
  // receptor would change what the header shows.
  receptorCases_ = new TdcTbTable(this);
  receptorCases_->SetName("ReceptorCases");
  receptorCases_->SetDatabaseName("QNWIN");
}

void TCaseF::SaveBitBtnClick(TObject* Sender) {
  // Over the search's result the export button exports the rows found, and nothing is saved.
  if (Sender == ExportBitBtn && PanelCalSearch->Visible()) {
    ExportCalendar(false);
    return;
  }
  const HourglassCursor busy;
  SaveIncomplete = true;
  bool saved = false;
  if (CalendarParameter) {
    // The calendar item's save reads the Tag: an export's save shows no message.
    SaveBitBtn->SetTag(Sender == ExportBitBtn ? 1 : 0);
    SaveCalendarItem(Sender, saved);
  } else {
    saveMatter();
  }
  if (Sender == ExportBitBtn) {
    if (saved) ExportCalendar(true);
    else ShowInformationBox("Please create a calendar item to export.");
  }
  if (caseState() == dsBrowse) {
    if (TForm* header = FindHostedPanel("ClientCaseLookF1")) header->Repaint();
    UpdateRecordStateLabel(this);
  }
}

void TCaseF::saveMatter() {
  takeCaseReferences();
  if (caseState() == dsInactive || !DM2) return;
  // Set while the receptors are read or written: their failure has a message of its own.
  bool receptorPhase = false;
  try {
    if (Case1_->State() == dsBrowse) {
      // A matter shown is saved as shown; without one there is nothing to save.
      if (!CaseShown) return;
      Case1_->Edit();
    }
    if (!matterValid()) return;
    const bool created = Case1_->State() == dsInsert;
    const CaseScreenValues screen = screenValues();
    StoreScreenValues(*Case1_, screen);
    const bool receptorsMarked = receptorsWanted(created);
    AnsiString opened = Case1_->FieldByName("Date Opened")->AsString();
    AnsiString closed = Case1_->FieldByName("Date Closed")->AsString();
    if (auto* box = dynamic_cast<TBillingBoxF*>(FindHostedPanel("BillingBoxF"))) {
      if (!pickerFileDate(box->DateOpened, "Invalid date!  Please re-enter orcontact Vantor, Inc. for assistance", opened))
        return;
      if (!pickerFileDate(box->DateClosed, "Invalid date!  Please re-enter or\rcontact Vantor, Inc. for assistance.", closed))
        return;
      if (!closingFollowsOpening(box->DateOpened, box->DateClosed)) return;
    }
    StoreDatesAndThreshhold(*Case1_, opened, closed, screen);

    // The receptors are read before the transaction writes anything: the record-file layer reads
    // as another client, which a file the transaction has written would refuse.
    const bool applying = receptorsMarked || ApplyToReceptorsRequested;
    std::vector<AnsiString> receptors;
    if (applying) {
      receptorPhase = true;
      receptors = ReceptorKeysOf(screen.ClientCode, StoredCaseSuffix(screen.CaseSuffix));
      receptorPhase = false;
    }
    commitMatter(screen, created, applying ? &receptors : nullptr, receptorPhase);
  } catch (const std::exception& e) {
    reportSaveFailure(e.what(), receptorPhase);
  }
}

void TCaseF::commitMatter(const CaseScreenValues& Screen, bool Created, const std::vector<AnsiString>* Receptors,
                          bool& ReceptorPhase) {
  auto* misc = dynamic_cast<TCaseMiscF*>(FindHostedPanel("CaseMiscF"));
  // The receptors take what changed against the matter as it was before this save.
  const CaseSnapshot before = CurrentCaseSnapshot;
  // Open before the transaction and closed after its end: a file the transaction wrote stays open
  // until it is committed or rolled back.
  const TableUse descriptions(DM->CaseDescs_, DataDir + "\\cdesc.qf;RES:CASEDESC", "1");
  std::optional<TableUse> receptorCases;
  if (Receptors) receptorCases.emplace(receptorCases_, DataDir + "\\YCase.qf;RES:YCASE", "1");
  std::vector<AnsiString> auditLines;
  bool auditFailed = false;
  TtbDatabase& database = *DM2->QNDatabase;
  database.StartTransaction();
  try {
    if (misc)
      StoreRetainerReserve(*DM->CaseDescs_, Screen.ClientCode, StoredCaseSuffix(Screen.CaseSuffix),
                           misc->CheckBoxRetainerReserve->Checked());
    StoreBudgets(*Case1_, Screen, Created);
    Case1_->Post();
    // Built against the snapshot as loaded, added only once the save is committed.
    if (AuditTrailOn) {
      try {
        auditLines = BuildCaseAuditText(Created);
      } catch (const std::exception&) {
        auditFailed = true;
      }
    }
    if (Receptors) {
      ReceptorPhase = true;
      ApplyDummyToReceptors(*Receptors, before);
      ReceptorPhase = false;
    }
    database.Commit();
  } catch (...) {
    if (database.InTransaction()) database.Rollback();
    throw;
  }
  SaveIncomplete = false;
  // The request was for this save; the next one asks again.
  ApplyToReceptorsRequested = false;
  if (auditFailed) ShowErrorBox("Unable to prepare audit trail data,");
  if (SessionAuditList)
    for (const AnsiString& line : auditLines) SessionAuditList->Add(line);
  TakeCaseSnapshot();
}

void TCaseF::ApplyDummyToReceptors(const std::vector<AnsiString>& ReceptorKeys, const CaseSnapshot& Before) {
  ApplyDummyValuesToReceptors(*receptorCases_, ReceptorKeys, KeptDummyValues(*Case1_), Before);
}

void TCaseF::reportSaveFailure(const AnsiString& Message, bool ReceptorPhase) {
  if (ReceptorPhase)
    ShowErrorBox(kNotSaved + kReceptorFailure + "  " + Message + "\r\r" + kCallSupport);
  else if (Message.find(kDuplicateKey) != AnsiString::npos)
    ShowErrorBox(
        "This matter already exists and has been closed.\r\rTo make changes to it, go to Options and uncheck Hide "
        "Closed Cases.");
  else
    ShowErrorBox(kNotSaved + Message + "\r\r" + kCallSupport);
  try {
    if (Case1_->State() != dsBrowse)
      Case1_->Cancel();
    else
      // A post that was rolled back must not stay on the screen as if it were stored.
      Case1_->Refresh();
  } catch (const std::exception&) {
    // The record is gone with the rollback (a new matter): the table stands where it can.
  }
  // The boxes beside the table's fields (the reserve, the coded fields) show what is stored too.
  RefreshNonDataAwareEdits();
}
