// The fee split opened for a matter that is not a dummy: the receptor's dummy shown or moved, a
// dummy assigned to a matter that has none, and the target picker that borrows the same record
// dialog to ask for a client and a matter.
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/grid/DBGrid.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "dialogs/DummyMatter.h"
#include "dialogs/FeeSplitF.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace {

// Reads a field as trimmed text, so padded keys compare by their content.
AnsiString text(TDataSet* d, const char* name) { return Trim(d->FieldByName(name)->AsString()); }
// Keys in the split and case files are seven wide: left7("AB") gives "AB" and five spaces, and
// right7("12") gives five spaces and then "12". Both trim first, so input that is already padded
// gives the same key.
AnsiString left7(const AnsiString& s) { return Format("%-7s", {Trim(s)}); }
AnsiString right7(const AnsiString& s) { return Format("%7s", {Trim(s)}); }

// Asked only when a dummy assignment is cancelled; a picker closes without it.
const AnsiString kCancelQuestion = "Are you sure you want to cancel this operation?";
// The picker dialog stands this much lower than the record dialogs of the form.
constexpr int kPickerDrop = 30;

// Ties a split field to the label the record dialog shows for it.
struct FieldLabel {
  const char* field;
  const char* label;
};
// The labels the record dialog gives the fields; a picker shows the dummy's from character 7 on.
constexpr FieldLabel kLabels[] = {{"DummyClient", "Dummy Client"},
                                  {"DummyCase", "Dummy Case Suffix"},
                                  {"ReceptorClient", "Receptor Client"},
                                  {"ReceptorCase", "Receptor Case Suffix"},
                                  {"FeePerCent", "Fee Percentage"},
                                  {"CostPerCent", "Cost Percentage"}};

}  // namespace

// Each name is padded to twelve characters; any code other than C, F, N or R, including "D", reads
// as a dummy.
AnsiString TFeeSplitF::statusName(const AnsiString& status) {
  if (status == "C") return "Contingency ";
  if (status == "F") return "Frozen      ";
  if (status == "N") return "Non-Billable";
  if (status == "R") return "Receptor    ";
  return "Dummy       ";
}

// Finds the dummy that a receptor belongs to; the outputs are set, trimmed, only when one is
// found, and are left as they were otherwise.
bool TFeeSplitF::dummyOf(const AnsiString& client, const AnsiString& suffix, AnsiString& dummyClient,
                         AnsiString& dummySuffix) {
  family_->SetTableName(DataDir + "\\fsplit.qf;RES:FEESPLIT");
  family_->Open();
  // Index "2" is searched by receptor client and suffix, the reverse of index "1", which starts
  // with the dummy.
  family_->SetIndexName("2");
  const bool found = family_->FindKey({left7(client), right7(suffix)});
  if (found) {
    dummyClient = text(family_, "DummyClient");
    dummySuffix = text(family_, "DummyCase");
  }
  // Closed again so the next caller can reopen family_ on another index.
  family_->Close();
  return found;
}

// Runs the shared record dialog in one of three modes: dialogFields_ picks the fields the dialog
// builds, the labels are set here, and the handlers depend on the mode. It returns whether the
// dialog ended with OK.
bool TFeeSplitF::runRecordDialog(const AnsiString& caption, DialogFields fields) {
  dialogFields_ = fields;
  const AnsiString matter = Trim(ReceptorClient) + "-" + Trim(ReceptorSuffix);
  // Every label is rewritten on each call, so a later receptor dialog shows the plain labels again
  // after a dummy or picker dialog.
  for (const FieldLabel& label : kLabels) {
    AnsiString shown = label.label;
    const AnsiString name = label.field;
    if (fields == DialogFields::Dummy && (name == "FeePerCent" || name == "CostPerCent")) shown += " for " + matter;
    // A picker drops the "Dummy " prefix: "Dummy Client" becomes "Client" and "Dummy Case Suffix"
    // becomes "Case Suffix".
    if (fields == DialogFields::Target && name.rfind("Dummy", 0) == 0) shown = shown.substr(6, 12);
    FSplit->FieldByName(label.field)->SetDisplayLabel(shown);
  }
  TdcRecordViewDialog* view = FSplitRecordViewDialog;
  view->Caption = caption;
  // Cleared for each run, so an earlier give-up does not let this dialog close without its
  // question.
  givenUp_ = false;
  // Cleared first, so a receptor dialog runs with no handler left over from a dummy or picker run.
  view->OnCancelWarning = nullptr;
  view->OnInitDialog = nullptr;
  if (fields != DialogFields::Receptor) {
    // A new dummy is given up only on the user's word; a picker just closes.
    view->OnCancelWarning = [this, fields](TForm*, bool& CanClose) {
      // After giveUp the dialog closes without asking again, since the user already chose to stop.
      CanClose = fields == DialogFields::Target || givenUp_ || AskYesNo(kCancelQuestion);
    };
    view->OnInitDialog = [fields](TdcRecordViewForm* Form) {
      // The picker opens kPickerDrop lower than the form's other record dialogs.
      if (fields == DialogFields::Target) Form->SetTop(Form->Top() + kPickerDrop);
      for (int i = 0; Form->UserPanel && i < Form->UserPanel->ControlCount(); ++i)
        if (auto* button = dynamic_cast<TButton*>(Form->UserPanel->Controls(i));
            button && StringReplace(button->Caption(), "&", "", rfReplaceAll) == "Cancel")
          button->SetCaption("&Cancel");
    };
  }
  // The picker's row is never written: OK only reads what was typed.
  const bool posts = fields != DialogFields::Target;
  // A picker's row is not auto-posted on OK; the option is put back right after Execute so the
  // other modes keep posting.
  if (!posts) view->OKCancelOptions.Exclude(rvokAutoPostRec);
  // The lookup combos are prepared after the fields have been chosen and before the dialog is
  // built.
  prepareLookupCombos();
  const bool ok = view->Execute();
  if (!posts) view->OKCancelOptions.Include(rvokAutoPostRec);
  view->OnCancelWarning = nullptr;
  view->OnInitDialog = nullptr;
  // The mode returns to receptor, the one OnBeforeCreateControl assumes between dialogs.
  dialogFields_ = DialogFields::Receptor;
  return ok;
}

// Called from inside a BeforePost that throws right after, so the cancel is posted to run once
// that post has unwound; the dialog is checked first, as it may have closed by then.
void TFeeSplitF::giveUp() {
  givenUp_ = true;
  qn::ui::postCall(this, [this] {
    if (FSplitRecordViewDialog->Form()) FSplitRecordViewDialog->CancelClick();
  });
}

// Shows the receptor's dummy, or asks for one when it has none. Returns false only when the visit
// cannot open or no dummy gets assigned, which makes FormActivate close the form.
bool TFeeSplitF::openReceptor() {
  const AnsiString receptor = Trim(ReceptorClient) + "-" + Trim(ReceptorSuffix);
  AnsiString client, suffix;
  const bool found = dummyOf(ReceptorClient, ReceptorSuffix, client, suffix);
  // Without a dummy both are cleared, so the visit opens on an empty range.
  DummyClient = found ? client : AnsiString();
  DummySuffix = found ? suffix : AnsiString();
  // Receptors join a dummy only from the dummy's own screen.
  DummyCalledUp = false;
  if (!openVisit()) return false;
  if (!found) return assignDummy(false);
  showDummy();
  // A user without the change right only sees the dummy's receptors.
  if (!mayChange()) return true;
  // The question appears over the grid's top-left corner, in screen coordinates.
  const TPoint over = dcDBGrid1->ClientToScreen(TPoint{0, 0});
  if (MessageDlgPos("This receptor (" + receptor + ") is assigned to the Dummy " + client + "-" + suffix +
                        ".\r\rDo you wish to MOVE this receptor to a different Dummy case?",
                    mtConfirmation, {mbOK, mbCancel}, 0, over.X, over.Y) != mrOk)
    return true;
  // Its result is not used: a move that was cancelled or failed keeps the old dummy on screen, and
  // the form stays open.
  assignDummy(true);
  return true;
}

// Adds a row linking the receptor to a new dummy through the dummy dialog; moving also deletes the
// row that linked it to its old dummy. Returns false when nothing was assigned.
bool TFeeSplitF::assignDummy(bool moving) {
  const AnsiString oldClient = DummyClient, oldSuffix = DummySuffix;
  // The row carries the receptor and zero percentages; the dialog asks for the dummy and the
  // percentages.
  FSplit->Append();
  FSplit->FieldByName("ReceptorClient")->SetAsString(left7(ReceptorClient));
  FSplit->FieldByName("ReceptorCase")->SetAsString(right7(ReceptorSuffix));
  FSplit->FieldByName("FeePerCent")->SetAsString("0");
  FSplit->FieldByName("CostPerCent")->SetAsString("0");
  AnsiString newClient, newSuffix;
  // The hook captures local strings by reference, so it is removed right after the dialog, before
  // they go out of scope.
  FSplit->BeforePost = [&](TDataSet* DataSet) {
    checkNewDummy(DataSet);
    newClient = text(DataSet, "DummyClient");
    newSuffix = text(DataSet, "DummyCase");
  };
  const bool ok =
      runRecordDialog("Assign Dummy to " + Trim(ReceptorClient) + "-" + Trim(ReceptorSuffix), DialogFields::Dummy);
  FSplit->BeforePost = nullptr;
  // A dialog that ended without posting leaves the appended row, which is dropped here.
  if (FSplit->State() != dsBrowse) FSplit->Cancel();
  // An empty new dummy means the post never got past checkNewDummy, even if the dialog reported
  // OK.
  if (!ok || newClient.empty()) {
    showDummy();
    return false;
  }
  if (moving) {
    // The receptor leaves its old dummy: one dummy per receptor, as adding a receptor keeps it.
    const AnsiString key[] = {left7(oldClient), right7(oldSuffix), left7(ReceptorClient), right7(ReceptorSuffix)};
    family_->SetTableName(DataDir + "\\fsplit.qf;RES:FEESPLIT");
    family_->Open();
    family_->SetIndexName("1");
    // An old row that is no longer there is just skipped.
    if (family_->FindKey({key[0], key[1], key[2], key[3]})) family_->Delete();
    family_->Close();
  }
  DummyClient = newClient;
  DummySuffix = newSuffix;
  // The grid moves to the new dummy's receptors, which now include this receptor.
  showDummy();
  return true;
}

// Runs as BeforePost of a new dummy row; each refusal throws EAbort so the row is not posted and
// the dialog stays open unless the user gave up.
void TFeeSplitF::checkNewDummy(TDataSet* DataSet) {
  const AnsiString client = DataSet->FieldByName("DummyClient")->AsString();
  const AnsiString suffix = DataSet->FieldByName("DummyCase")->AsString();
  // A No to its question posts the dialog's cancel; the post is refused either way.
  auto refuse = [this](const AnsiString& question) {
    if (!AskYesNo(question)) giveUp();
    throw EAbort("");
  };
  if (Trim(client).empty() || Trim(suffix).empty())
    refuse("A required value is missing.  This record will not be saved.Do you wish to try again?");
  // The lookup leaves Cases on the dummy's case, which the status read below depends on.
  if (!Cases->FindKey({left7(client), right7(suffix)}))
    refuse("Case " + client + suffix +
           " does not exist\rand may not be assigned as a Dummy.\r\rDo you wish to try this operation again?");
  // Refused without the option to give up: the user can still type another dummy.
  if (Trim(client) == Trim(ReceptorClient) && Trim(suffix) == Trim(ReceptorSuffix)) {
    ShowInformationBox("A receptor can't be assigned to itself!");
    throw EAbort("");
  }
  family_->SetTableName(DataDir + "\\fsplit.qf;RES:FEESPLIT");
  family_->Open();
  family_->SetIndexName("1");
  // The same dummy and receptor pair already in the file is refused.
  const bool duplicate =
      family_->FindKey({left7(client), right7(suffix), left7(ReceptorClient), right7(ReceptorSuffix)});
  family_->Close();
  if (duplicate) {
    ShowErrorBox("Duplicate key error in Fee Split file.\r\rPlease call Vantor, Inc. for assistance.");
    throw EAbort("");
  }
  const AnsiString status = Cases->FieldByName("Case Status 2")->AsString();
  // A matter that is a contingency, frozen, non-billable or receptor matter becomes a dummy only
  // on Yes; a blank status needs no question.
  if (!status.empty() && AnsiString("CFNR").find(status) != AnsiString::npos &&
      !AskYesNo("Assigning this matter the status of Dummy\rwill remove its status as a " + statusName(status) +
                " matter.\r\rDo you wish to continue?"))
    throw EAbort("");
  const AnsiString matter = Trim(client) + "-" + Trim(suffix);
  // The case is marked as a dummy before the row posts; a failed write refuses the row.
  if (!writeStatus(client, suffix, "D")) {
    ShowErrorBox("Quillon was unable to assign a new\rbilling status code to " + matter +
                 ".\r\rPlease contact Vantor, Inc. for assistance");
    throw EAbort("");
  }
  // The keys are stored padded, as index lookups in the split file expect.
  DataSet->FieldByName("DummyClient")->SetAsString(left7(client));
  DataSet->FieldByName("DummyCase")->SetAsString(right7(suffix));
}

// Uses the record dialog to ask for a client and matter, without writing anything; true only when
// both were typed and the dialog ended with OK.
bool TFeeSplitF::PickTarget() {
  // Cleared first, so a cancelled or failed pick leaves nothing from an earlier one.
  PickedClient = PickedSuffix = "";
  // Only a form set up as a picker asks.
  if (!Picker) return false;
  const AnsiString caption = PickerCopy      ? "Copy transactions to:"
                             : PickerInvoice ? "Move invoice to:"
                                             : "Move transactions to:";
  // Only the split file is opened: a pick starts no visit and no transaction.
  if (!openSplitFile()) return false;
  // A scratch row that holds what is typed; with auto-post off it is never written.
  FSplit->Append();
  if (runRecordDialog(caption, DialogFields::Target)) {
    PickedClient = text(FSplit, "DummyClient");
    PickedSuffix = text(FSplit, "DummyCase");
  }
  // The scratch row is dropped and the file and lookups are closed again, so the picker leaves
  // nothing open.
  if (FSplit->State() != dsBrowse) FSplit->Cancel();
  FSplit->Close();
  closeLookups();
  return !PickedClient.empty() && !PickedSuffix.empty();
}
