#include "dialogs/UndeleteCases.h"

#include <optional>
#include <set>
#include <vector>

#include "core/CaseKey.h"
#include "core/Constants.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/MatterStored.h"
#include "core/ReceptorSplitSave.h"
#include "core/RecordCopy.h"
#include "core/TableUse.h"
#include "dialogs/Allocation.h"
#include "dialogs/UndeleteF.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Screen.h"

namespace {

AnsiString text(TDataSet* table, const char* field) { return table->FieldByName(field)->AsString(); }

// The saved matters as list lines, the client file telling which clients are missing.
void listSavedMatters(TUndeleteF& dialog, TdcTbTable& clients) {
  TdcTbTable* saved = DM->CaseSave_;
  const bool wasOpen = saved->Active();
  if (!wasOpen && !DM->OpenCaseSave()) return;
  for (saved->First(); !saved->Eof(); saved->Next()) {
    const AnsiString client = text(saved, "Client Code");
    const bool missing = !clients.FindKey({Format("%-7s", {client})});
    dialog.AddMatter(TUndeleteF::ListLine(client, text(saved, "Case Suffix"), text(saved, "Alternate ID"),
                                          text(saved, "Description Line 1"), text(saved, "Resp Atty 1"), missing),
                     missing);
  }
  saved->Close();
}

void auditUndelete(const AnsiString& client, const AnsiString& name, const AnsiString& suffix, const AnsiString& description) {
  SessionAuditList->Add("");
  SessionAuditList->Add("");
  SessionAuditList->Add("Client Code: " + client + "   Client Name:  " + name);
  SessionAuditList->Add("Case Suffix: " + suffix + "   Description Line 1:  " + description + "      has been undeleted.");
  SessionAuditList->Add("");
}

int64_t percent(TDataSet* row, const char* field) { return allocation::ScaledValue(row->FieldByName(field)->AsFloat(), 4); }

AnsiString dummyOf(TDataSet* row) { return Trim(text(row, "DummyClient")) + "-" + Trim(text(row, "DummyCase")); }

// The dummies whose split the receptor's saved rows no longer fit: other receptors were given the
// share meanwhile, and the row back would make the split more than whole. The user is asked
// whether the matter comes back without those rows (EAbort when not); the answer is the dummies
// whose rows stay out. The split save file is open on the receptor index, the split on the
// dummy index.
std::set<AnsiString> rowsLeftOut(const CaseKey& key) {
  TdcTbTable* saved = DM->FeeSplitSave;
  TdcTbTable* splits = DM->FeeSplits_;
  const AnsiString receptor = Trim(key.client) + "-" + Trim(key.suffix);
  std::set<AnsiString> leftOut;
  for (saved->FindNearest({key.client, key.suffix});
       !saved->Eof() && Trim(text(saved, "ReceptorClient")) == Trim(key.client) &&
       Trim(text(saved, "ReceptorCase")) == Trim(key.suffix);
       saved->Next()) {
    const AnsiString dummyClient = text(saved, "DummyClient"), dummyCase = text(saved, "DummyCase");
    int64_t fee = 0, cost = 0;
    for (splits->FindNearest({dummyClient, dummyCase});
         !splits->Eof() && text(splits, "DummyClient") == dummyClient && text(splits, "DummyCase") == dummyCase;
         splits->Next()) {
      fee += percent(splits, "FeePerCent");
      cost += percent(splits, "CostPerCent");
    }
    const int64_t rowFee = percent(saved, "FeePerCent"), rowCost = percent(saved, "CostPerCent");
    if (fee + rowFee <= allocation::WholeSplit && cost + rowCost <= allocation::WholeSplit) continue;
    const AnsiString dummy = dummyOf(saved);
    const AnsiString question =
        receptor + " had " + allocation::ScaledText(rowFee, 4) + " % of the fees and " +
        allocation::ScaledText(rowCost, 4) + " % of the costs in the fee split of " + dummy + ", but " +
        allocation::SplitTotalsText(dummy, fee, cost) + " without it now: with that share back, it would total " +
        allocation::ScaledText(fee + rowFee, 4) + " % of fees and " + allocation::ScaledText(cost + rowCost, 4) +
        " % of costs, not 100 %.\r\rUndelete " + receptor + " without its share of " + dummy +
        "'s fee split? No leaves " + receptor + " deleted.";
    if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}, 0) != mrYes) throw EAbort("");
    leftOut.insert(dummy);
  }
  return leftOut;
}

// A receptor's split rows back with it, those that still fit their dummy's split.
bool reinstateReceptorSplits(const CaseKey& key) {
  if (!IsReceptor(DM->Case1_)) return true;
  std::optional<TableUse> save;
  UseReceptorSplitSave(*DM, save);
  if (!save) return true;
  const TableUse splits(DM->FeeSplits_, DataDir + "\\fsplit.qf;RES:FEESPLIT", "1");
  const std::set<AnsiString> leftOut = rowsLeftOut(key);
  return ReinstateReceptorSplitsWhere(*DM, [&leftOut](TDataSet* row) { return !leftOut.count(dummyOf(row)); });
}

// Whether the save file no longer holds the matter; a save file that cannot be read now leaves it
// there as far as the user is told.
bool goneFromTheSaveFile(const CaseKey& key) {
  try {
    return !DM->CaseSave_->FindKey({key.client, key.suffix});
  } catch (const std::exception&) {
    return false;
  }
}

// One matter back from the save file, in a transaction of its own; false when it stays deleted
// (the user has been told why, or chose it).
bool undeleteMatter(const AnsiString& line, TdcTbTable& clients) {
  const CaseKey key(Trim(line.substr(0, 7)), Trim(line.substr(8, 7)));
  TdcTbTable* saved = DM->CaseSave_;
  TdcTbTable* cases = DM->Case1_;
  TtbDatabase* database = DM2->QNDatabase;
  try {
    database->StartTransaction();
    if (!saved->FindKey({key.client, key.suffix})) {
      database->Rollback();
      MessageDlg(SavedMatterGoneMessage("undeleted", key), mtInformation, {mbOK}, 0);
      return false;
    }
    AppendRecordCopy(saved, cases);
    saved->Delete();
    // A matter comes back whole or not at all: what could not be moved would be left behind in
    // the save files with no saved matter to bring it back with.
    if (!DM->ReinstateCaseDescriptions() || !DM->ReinstateCaseAddresses() || !reinstateReceptorSplits(key))
      throw EDatabaseError("Its descriptions, addresses or fee split could not be reinstated; the case stays deleted.");
    const AnsiString description = Trim(text(cases, "Description Line 1"));
    database->Commit();
    if (AuditTrailOn) {
      const bool found = clients.FindKey({key.client});
      auditUndelete(Trim(key.client), found ? Trim(text(&clients, "LastCommaFirst")) : AnsiString(), Trim(key.suffix),
                    description);
    }
    return true;
  } catch (const std::exception& e) {
    if (database->InTransaction()) database->Rollback();
    cases->Cancel();
    // The user chose to leave the matter deleted.
    if (dynamic_cast<const EAbort*>(&e) && AnsiString(e.what()).empty()) return false;
    if (DuplicateKeyError(e) && goneFromTheSaveFile(key)) {
      // Another workstation undeleted the same matter at the same moment: its matter is the one
      // stored, and nothing of it failed.
      MessageDlg(SavedMatterGoneMessage("undeleted", key), mtInformation, {mbOK}, 0);
      return false;
    }
    MessageDlg("Quillon was unable to undelete the case " + Trim(key.client) + "-" + Trim(key.suffix) + "." + "\r\r" +
                   PlainFailureReason(e),
               mtError, {mbOK}, 0);
    return false;
  }
}

// The run's end in words: the user sees what came back, not only a screen cleared.
void tellUndeleted(int count) {
  MessageDlg(count == 0   ? AnsiString("No cases were undeleted.")
             : count == 1 ? AnsiString("1 case has been undeleted.")
                          : std::to_string(count) + " cases have been undeleted.",
             mtInformation, {mbOK}, 0);
}

}  // namespace

void UndeleteCases(const std::function<void()>& clearScreen) {
  if (ActiveFileRights[1] != "Y" || ActiveFileRights[3] != "Y") {
    MessageDlg("Sorry, you don't have access to this function.", mtInformation, {mbOK}, 0);
    return;
  }
  if (DM->Case1_->State() == dsEdit || DM->Case1_->State() == dsInsert) {
    MessageDlg("You must save changes or clear the current\rrecord before undeleting a case.", mtInformation, {mbOK}, 0);
    return;
  }
  clearScreen();
  AnsiString current;
  try {
    std::optional<HourglassCursor> busy(std::in_place);
    TUndeleteF& dialog = *UndeleteF;
    dialog.Reset();
    const TableUse clientFile(DM->Client1_, DataDir + "\\yclient.qf;RES:YCLIENT", "1");
    TdcTbTable& clients = *DM->Client1_;
    listSavedMatters(dialog, clients);
    busy.reset();
    dialog.runModal();
    std::vector<AnsiString> chosen;
    for (int i = 0; i < dialog.ListBox1->Items()->Count(); ++i)
      if (dialog.ListBox1->Selected(i)) chosen.push_back(dialog.ListBox1->Items()->Strings(i));
    if (dialog.Confirmed && !chosen.empty() &&
        MessageDlg(std::to_string(chosen.size()) + " cases were selected." + "\r\r" + "Quillon is about to undelete them.  Proceed?",
                   mtConfirmation, {mbYes, mbNo}, 0) == mrYes) {
      const HourglassCursor working;
      if (!DM->Case1_->Active() && !DM->OpenCaseTables()) throw EAbort("");
      const TableUse save(DM->CaseSave_, DataDir + "\\casesave.qf;RES:YCASE", "1");
      DM->CaseSave_->SetIndexName("1");
      int undeleted = 0;
      for (const AnsiString& line : chosen) {
        current = Trim(line.substr(0, 7)) + "-" + Trim(line.substr(8, 7));
        if (undeleteMatter(line, clients)) ++undeleted;
      }
      tellUndeleted(undeleted);
    }
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    // A file another workstation held is no matter for support: trying again will do.
    MessageDlg("Quillon was unable to undelete one or more of\rthe cases you selected: " + current + "\r\r" + " Error - " +
                   PlainFailureReason(e) + (HeldElsewhere(e) ? AnsiString() : CallSupportText),
               mtError, {mbOK}, 0);
  }
  DM->CaseSave_->Close();
  DM->Case1_->Close();
  clearScreen();
}
