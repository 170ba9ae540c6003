// The case delete, in one transaction, so that a failure at any step leaves the matter as it was
// and nothing is lost without its copy; and the Delete command, which in the calendar serves the
// item being edited.
#include "casewindow/matter/MatterDelete.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/calendar/CalendarTexts.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/CaseFControls.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/CaseKey.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/HeldEditTable.h"
#include "core/RecordCopy.h"
#include "core/ScreenEditMerge.h"
#include "core/TableUse.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

const AnsiString kNoAccess = "Sorry, you don't have access to this function.";
const AnsiString kNotClosed =
    "This matter must be closed before it can be deleted.\rTo close a matter, set the Billing Status 1 Code to 'X'";
const AnsiString kReceptorsExist = "Receptors exist for this dummy matter.\rIt may not be deleted until they are removed.";
const AnsiString kQuestion = "Are you sure you want to delete this record?";
const AnsiString kPartsNotDeleted =
    "Addresses, Fee Split, or Case Description information\rmay not have been deleted for this case.\r\rPlease "
    "contact Vantor, Inc. for assistance.";
const AnsiString kNotDeleted = "Unable to delete this case.\r\rPlease contact Vantor, Inc. for assistance.";
const AnsiString kHeldElsewhere =
    "This matter was not deleted: another workstation is working on it.\r\rRetry once the other workstation has "
    "saved or left the matter, or Cancel to keep it.";

AnsiString field(TDataSet* table, const char* name) { return Trim(table->FieldByName(name)->AsString()); }

// One step of the delete: the tables it opens before the transaction, what it does inside it and
// how its failure is told.
struct DeleteStep {
  std::function<void(std::vector<std::unique_ptr<TableUse>>&)> open;
  std::function<void()> act;
  std::function<void()> tellFailure;
};

void use(std::vector<std::unique_ptr<TableUse>>& uses, TdcTbTable* table, const AnsiString& file,
         const AnsiString& index) {
  uses.push_back(std::make_unique<TableUse>(table, DataDir + "\\" + file, index));
}

// The matter held by this workstation's lock before the delete begins: another workstation's hold
// is waited for a moment, then told, with Retry. False after the user's Cancel or after telling
// that another workstation deleted the matter: nothing may be done.
bool holdToDelete(TdcTbTable* Cases) {
  auto* matter = dynamic_cast<THeldEditTable*>(Cases);
  if (!matter) return true;
  for (;;) {
    try {
      if (matter->TryLockShownRecord()) return true;
    } catch (const EDatabaseError& e) {
      if (!RowGoneError(e)) throw;
      MessageDlg(RecordGoneBeforeDeleteMessage("This matter"), mtWarning, {mbOK}, 0);
      return false;
    }
    if (MessageDlg(kHeldElsewhere, mtWarning, {mbRetry, mbCancel}, 0) != mrRetry) return false;
  }
}

// While a calendar item is edited Delete removes that item, and the entry screen is cleared.
void deleteEditedCalendarItem(TCaseF& w) {
  const int row = w.CalGrid->Row();
  if (!w.calendarSearch().RowUsable(row)) return;
  w.dcDBNavigator1DeleteClick(&w);
  if (w.calendarSearch().CalendarRows()[row - 1][calcol::Group] != "-1") return;
  // The item is gone: there is nothing left to go on editing, so the clear asks nothing.
  w.calendarEntry().CalEditing = w.calendarEntry().CalDuplicating = false;
  w.calendarEntry().ClearCalendarEntry();
}

}  // namespace

void TCaseF::bindDeleteCommands() {
  DeleteBitBtn->OnClick = [this](TObject* Sender) { DeleteBitBtnClick(Sender); };
  Delete1->OnClick = [this](TObject* Sender) { DeleteBitBtnClick(Sender); };
  bindSiblingScreenCommands();
  bindViewMenu();
}

void TCaseF::DeleteBitBtnClick(TObject*) {
  // In the calendar Delete serves the item being edited; a duplicate being made has none yet.
  if (CalendarParameter) {
    if (calendarEntry().CalEditing && !calendarEntry().CalDuplicating) deleteEditedCalendarItem(*this);
    return;
  }
  matterDelete_->DeleteShownMatter();
}

MatterDelete::MatterDelete(Window TheWindow) : window_(std::move(TheWindow)) {}

void MatterDelete::DeleteShownMatter() {
  TdcTbTable* const cases = window_.cases;
  if (!DM || !cases || !cases->Active() || refused()) return;
  if (MessageDlg(kQuestion, mtConfirmation, {mbYes, mbNo}, 0) != mrYes) return;
  std::vector<AnsiString> auditLines;
  if (!deleteMatter(auditLines)) return;
  if (AuditTrailOn && SessionAuditList) {
    SessionAuditList->Add("");
    SessionAuditList->Add("");
    for (const AnsiString& line : auditLines) SessionAuditList->Add(line);
  }
  showMatterGone();
}

bool MatterDelete::refused() {
  TdcTbTable* const cases = window_.cases;
  auto* box = dynamic_cast<TBillingBoxF*>(FindHostedPanel(HostedPanel::BillingBox));
  const AnsiString status1 = box ? Trim(box->BillingStatus1->Text()) : field(cases, "Case Status 1");
  if (status1 != "X") {
    MessageDlg(kNotClosed, mtInformation, {mbOK}, 0);
    return true;
  }
  if (ActiveFileRights[4] != "Y") {
    MessageDlg(kNoAccess, mtInformation, {mbOK}, 0);
    return true;
  }
  bool existenceOnly = true;
  if (field(cases, "Case Status 2") == "D" && box && box->DummyHasReceptors(existenceOnly)) {
    MessageDlg(kReceptorsExist, mtInformation, {mbOK}, 0);
    return true;
  }
  return false;
}

bool MatterDelete::deleteMatter(std::vector<AnsiString>& AuditLines) {
  TdcTbTable* const cases = window_.cases;
  const HourglassCursor busy;
  TDM& dm = *DM;
  auto* box = dynamic_cast<TBillingBoxF*>(FindHostedPanel(HostedPanel::BillingBox));
  const CaseKey key = CaseKey::ofCurrent(cases);
  const AnsiString status2 = field(cases, "Case Status 2");
  const AnsiString clientName = ClientCaseLookF1 ? Trim(ClientCaseLookF1->ClientName->Text()) : AnsiString();
  const auto tellParts = [] { MessageDlg(kPartsNotDeleted, mtWarning, {mbOK}, 0); };
  const DeleteStep steps[] = {
      {[&](auto& uses) { use(uses, dm.CaseSave_, "casesave.qf;RES:YCASE", "4"); },
       [&] {
         AppendRecordCopy(cases, dm.CaseSave_);
         AuditLines = {"Client Code: " + Trim(key.client) + "   Client Name:  " + clientName,
                       "Case Suffix: " + Trim(key.suffix) + "   Description Line 1:  " +
                           field(cases, "Description Line 1") + "      has been deleted."};
       },
       [&] {
         MessageDlg("Unable to update CASESAVE.QF file with " + Trim(key.client) + " " + Trim(key.suffix) + "\r\r" +
                        "Please call Vantor, Inc. for assistance.",
                    mtInformation, {mbOK}, 0);
       }},
      {[&](auto& uses) {
         use(uses, dm.CaseAddresses, "caseaddr.qf;RES:CASEADDR", "1");
         use(uses, dm.CaseAddrSave, "addrsave.qf;RES:CASEADDR", "1");
       },
       [&] { dm.DeleteCaseAddressesOrRaise(true); }, tellParts},
      {[&](auto& uses) {
         if (box && status2 == "D") use(uses, box->FeeSplit_, "fsplit.QF;RES:FEESPLIT", "1");
         if (status2 == "R") {
           use(uses, dm.FeeSplits_, "fsplit.QF;RES:FEESPLIT", "2");
           use(uses, dm.FeeSplitSave, "fsplitsav.qf;RES:FEESPLIT", "2");
         }
       },
       [&] {
         // A receptor's rows are kept with its saved copy: its undelete gives it its share again.
         if (status2 == "R") dm.DeleteReceptorSplitsOrRaise(true);
         if (box && status2 == "D") box->DeleteDummySplitsOrRaise();
       },
       tellParts},
      {[&](auto& uses) {
         use(uses, dm.CaseDescs_, "cdesc.qf;RES:CASEDESC", "1");
         use(uses, dm.CaseDescsSave, "cdescsav.qf;RES:CASEDESC", "1");
       },
       [&] { dm.DeleteCaseDescriptionsOrRaise(true); }, tellParts},
      {[](auto&) {}, [&] { cases->Delete(); }, [] { MessageDlg(kNotDeleted, mtError, {mbOK}, 0); }},
  };
  // Every file is open before the transaction and closed after its end: a file the transaction
  // wrote stays open until it is committed or rolled back.
  std::vector<std::unique_ptr<TableUse>> uses;
  for (const DeleteStep& step : steps) {
    try {
      step.open(uses);
    } catch (const std::exception&) {
      step.tellFailure();
      return false;
    }
  }
  TtbDatabase& database = *DM2->QNDatabase;
  const DeleteStep* current = nullptr;
  try {
    if (!holdToDelete(cases)) return false;
    database.StartTransaction();
    // The matter is read again, locked, inside the transaction: the copy is what is deleted.
    cases->Edit();
    for (const DeleteStep& step : steps) {
      current = &step;
      step.act();
    }
    database.Commit();
  } catch (const std::exception&) {
    if (database.InTransaction()) database.Rollback();
    if (dm.CaseSave_->State() == dsInsert) dm.CaseSave_->Cancel();
    if (cases->State() == dsEdit) cases->Cancel();
    if (current) current->tellFailure();
    else MessageDlg(kNotDeleted, mtError, {mbOK}, 0);
    return false;
  }
  return true;
}

void MatterDelete::showMatterGone() {
  MatterLoaded = false;
  if (ClientCaseLookF1) ClientCaseLookF1->ClearHeader(true);
  std::vector<AnsiString>& CaseScanList = window_.scanList;
  int& CaseScanIndex = window_.scanIndex;
  if (window_.scanOn && !CaseScanList.empty()) {
    window_.controls.CaseNavigator->SetVisible(true);
    if (CaseScanIndex >= 0 && CaseScanIndex < static_cast<int>(CaseScanList.size()))
      CaseScanList.erase(CaseScanList.begin() + CaseScanIndex);
    const int next = CaseScanIndex + 1;
    CaseScanIndex = next < static_cast<int>(CaseScanList.size()) ? next : static_cast<int>(CaseScanList.size()) - 1;
    if (CaseScanIndex < 0) CaseScanIndex = 0;
  }
  if (auto* box = dynamic_cast<TBillingBoxF*>(FindHostedPanel(HostedPanel::BillingBox))) {
    for (TdcDBDateTimePicker* date : {box->DateOpened, box->DateClosed, box->DateLastPosted}) date->SetText("");
    box->LabelLastPosted->SetCaption("This case has not been posted");
  }
  window_.showRecordState(false);
  window_.focusEntryControl();
}
