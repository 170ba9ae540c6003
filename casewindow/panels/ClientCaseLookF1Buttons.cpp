// The header's buttons to the matter's addresses and to its fee split. Both dialogs are modal
// over the main window, which keeps its Alt keys to itself meanwhile.
#include <memory>

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/CaseF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/DM.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/CaseAddressF.h"
#include "dialogs/DummyMatter.h"
#include "dialogs/FeeSplitF.h"
#include "editors/DBEdit.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Application.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

// The addresses dialog's place from the header's client origin.
constexpr int kAddressRight = 12;
// Places the dialog's top 40 pixels above the header's client origin, and its left 12 pixels to
// the right of that origin.
constexpr int kAddressAbove = 40;

// Reads the named field of the table's current record as text; the name must be a field of that
// table.
AnsiString field(TDataSet* table, const char* name) { return table->FieldByName(name)->AsString(); }

// The main window's Alt keys rest while a dialog of the header is shown.
class DialogShown {
 public:
  // The flag is raised only when the main form is a TCaseF; with any other main form the guard
  // does nothing at all.
  DialogShown() : main_(dynamic_cast<TCaseF*>(Application->MainForm())) {
    if (main_) main_->DialogBusy = true;
  }
  // Runs when the guard leaves scope, so the flag is lowered even if the modal run throws.
  ~DialogShown() {
    if (main_) main_->DialogBusy = false;
  }
  // Copying is refused so that no copy can lower the flag while the dialog is still shown.
  DialogShown(const DialogShown&) = delete;
  DialogShown& operator=(const DialogShown&) = delete;

 private:
  // Null when the main form was not a TCaseF at construction; both ends test it.
  TCaseF* main_;
};

}  // namespace

// With a blank suffix the focus goes to the suffix and no dialog opens. Otherwise the dialog is
// filled from the current records of Case1_ and Client1_.
void TClientCaseLookF1::CaseAddressBitBtnClick(TObject*) {
  if (Trim(CaseSuffix->Text()).empty()) {
    CaseSuffix->SetFocus();
    return;
  }
  TDataSet* cases = DM->Case1_;
  TDataSet* client = DM->Client1_;
  auto form = std::make_unique<TCaseAddressF>(this);
  // Example: code "ABC", suffix "123456789" and description "Smith v. Jones" give "ABC 1234567", a
  // tab, then "Smith v. Jones".
  form->LabelIDData->SetCaption(ClientCode->Text() + " " + CaseSuffix->Text().substr(0, 7) + "\t" +
                                field(cases, "Description Line 1"));
  CaseAddressMatter matter;
  // Any state other than insert, including edit, counts as not inserting.
  matter.NotInserting = cases->State() != dsInsert;
  matter.Client = Trim(ClientCode->Text());
  matter.Suffix = field(cases, "Case Suffix");
  // Trim drops the joining space when a part is blank: last "Lee" and first "" give "Lee".
  matter.ClientName = Trim(field(client, "Client Last Name") + " " + field(client, "Client First Name"));
  matter.SecondName = field(client, "Second Name Line");
  matter.AddressLine1 = field(client, "Address Line 1");
  matter.AddressLine2 = field(client, "Address Line 2");
  matter.City = field(client, "City");
  matter.StateZipCountry = field(client, "State Zip Country");
  matter.Phone1 = field(client, "Phone 1");
  matter.Phone2 = field(client, "Phone 2");
  form->SetMatter(matter);
  form->SetPosition(poDesigned);
  // Example: an origin at (200, 150) on screen puts the dialog at left 212 and top 110.
  const TPoint origin = ClientToScreen({0, 0});
  form->SetLeft(origin.X + kAddressRight);
  form->SetTop(origin.Y - kAddressAbove);
  // Declared after the form, so it is destroyed first and the flag drops before the form is freed.
  const DialogShown shown;
  form->runModal();
}

// The early returns below leave before backToClient runs.
void TClientCaseLookF1::FeeSplitBitBtnClick(TObject*) {
  TdcTbTable* clients = DM->Client1_;
  const bool clientOpen = clients->Active();
  const TBookmarkStr clientAt = clientOpen ? clients->Bookmark() : TBookmarkStr();
  const auto backToClient = [&] {
    // The bookmark is restored only when the client table was open at the start and is still open.
    if (clientOpen && clients->Active()) clients->SetBookmark(clientAt);
  };
  if (Trim(CaseSuffix->Text()).empty()) {
    CaseSuffix->SetFocus();
    return;
  }
  TdcTbTable* cases = DM->Case1_;
  // Null when no billing panel is hosted; then only the stored status decides.
  auto* box = dynamic_cast<TBillingBoxF*>(FindHostedPanel(HostedPanel::BillingBox));
  const AnsiString status2 = Trim(field(cases, "Case Status 2"));
  const AnsiString shown2 = box ? Trim(box->BillingStatus2->Text()) : AnsiString();
  // A dummy takes precedence over a receptor: a stored "D" with "R" shown counts as a dummy.
  const bool dummy = status2 == "D" || shown2 == "D";
  const bool receptor = !dummy && (status2 == "R" || shown2 == "R");
  if (!dummy && !receptor) {
    MessageDlg("The active case must be a Dummy or a Receptor\rin order to access fee splitting information.",
               mtInformation, {mbOK}, 0);
    return;
  }
  // Captured before the dialog runs, because both the modelling switch and the warning below
  // depend on it.
  const bool beingEdited = cases->State() == dsEdit || cases->State() == dsInsert;
  {
    // The block frees the form and its guard before the billing panel is touched below.
    auto form = std::make_unique<TFeeSplitF>(this);
    if (dummy) {
      // A dummy's key is kept on the header itself, whereas a receptor's key goes to the form.
      DummyClient = Trim(field(cases, "Client Code"));
      DummySuffix = Trim(field(cases, "Case Suffix"));
      form->DummyCalledUp = true;
    } else {
      form->DummyCalledUp = false;
      form->ReceptorClient = Trim(field(cases, "Client Code"));
      form->ReceptorSuffix = Trim(field(cases, "Case Suffix"));
    }
    // The family is modelled from the dummy's own screen, not while its matter is being edited.
    form->SetModelingEnabled(dummy && !beingEdited);
    const DialogShown busy;
    form->runModal();
  }
  if (box) box->KeepSplitRowsLeft();
  // A dummy left without receptors is warned about at its next save.
  bool existenceOnly = true;
  // Only a dummy that was not being edited, with a billing panel present, can set the warning.
  if (dummy && !beingEdited && box && !box->DummyHasReceptors(existenceOnly)) NewDummyWarningPending = true;
  backToClient();
}
