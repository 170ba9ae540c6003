/*
 * Runs the fee split screen for one dummy matter: a grid of the dummy's receptors with fee and
 * cost totals in its footer, and a navigator and buttons that add, edit, delete or equally
 * redistribute them. The first activation opens a visit: openVisit opens the fee split and case
 * tables, starts a database transaction and ranges the grid to the dummy. Every change goes
 * through the shared record dialog, whose fields follow dialogFields_. Hiding the form ends the
 * visit in endVisit, which commits only after Save (or a model) set saved_ and otherwise rolls
 * back. Lock errors on the split rows are retried silently until a deadline, then the user is
 * asked.
 */
#include "dialogs/FeeSplitF.h"

#include <array>
#include <vector>

#include "core/DM.h"
#include "core/DM2.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/grid/DBGrid.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcDataSource.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/grid/IndicatorButton.h"
#include "datagrid/controls/NavButton.h"
#include "datagrid/controls/NavButtons.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "dialogs/Allocation.h"
#include "dialogs/CaptionedNavigator.h"
#include "dialogs/DummyMatter.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/Tick.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/dialogs/QtMessageBox.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "recordmgr/Sessions.h"

// Shown by FeeSplit_EditError when the silent retries run out, and handed to StartLockRetry as the
// text for the same wait.
const AnsiString TFeeSplitF::LockText =
    "Quillon encountered a record lock in the Fee Split file.\rIt appears to be in use at another workstation. "
    "\r\rYou may continue to attempt this operation by selecting 'RETRY\r(recommended).  This message will reappear "
    "after\r5 seconds if Quillon is still unable to proceed.\r\rSelecting 'CANCEL' means that your changes will not "
    "be saved,\rbut you may attempt this function at a later time.";

namespace {

// Names the row for shown_ when an edit or delete finds it changed or gone.
const AnsiString kThisReceptor = "This receptor's split";
const AnsiString kNoAccess = "Sorry, you don't have access to this function.";
const AnsiString kContact = "\rPlease contact Vantor, Inc. for assistance.";
// The function right that adding and deleting receptors need.
constexpr int kFeeSplitRight = 14;
// The retry window handed to StartLockRetry, and the default for LockRetryWindow when that is
// still zero.
constexpr std::uint32_t kLockInterval = 5000;
// How far the deadline may lie from now, either way, before FeeSplit_EditError treats it as stale
// and arms a fresh window.
constexpr std::int32_t kStaleDistance = 20000;
// Between two silent tries: long enough not to hammer the file, short enough to go unnoticed.
constexpr std::uint32_t kRetryPause = 5;
// A failure whose message starts with this text is a record lock, the only failure
// FeeSplit_EditError retries.
const AnsiString kLockStatus = "Btrieve Status 84";

// The grid moves between the receptors; the navigator changes them.
const std::array<std::pair<TdcNavButtonStyle, const char*>, 3> kButtons = {
    {{nbsInsert, "&Add New Receptor"}, {nbsEdit, "&Edit Receptor %"}, {nbsDelete, "&Delete Receptor"}}};

// Untrimmed text of a field; callers trim where they compare.
AnsiString field(TDataSet* d, const char* name) { return d->FieldByName(name)->AsString(); }

// The deadline minus now, taken as a signed difference: a deadline not yet reached reads positive
// and one just passed reads as a small negative, even when the tick count has wrapped in between.
std::int32_t untilDeadline() { return static_cast<std::int32_t>(LockRetryDeadline - GetTickCount()); }

}  // namespace

// Builds the form in code; the visit itself opens only in FormActivate, so constructing the form
// touches no file.
TFeeSplitF::TFeeSplitF(TComponent* AOwner) : TForm(AOwner) {
  SetDesignPixelsPerInch(96);
  SetName("FeeSplitF");
  SetCaption("Quillon  Fee Split Entry and Maintenance");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(560);
  SetClientHeight(330);
  Label1 = PlaceControl<TextLabel>(this, this, 8, 8, 540, 16);
  Label1->Font()->SetStyle(TFontStyles{fsBold});

  FSplit = new TdcTbTable(this);
  FSplit->SetName("FSplit");
  FSplit->SetDatabaseName("QNWIN");
  Cases = new TdcTbTable(this);
  Cases->SetName("Cases");
  Cases->SetDatabaseName("QNWIN");
  // The edit, post and delete errors of the split rows all go to the same lock handler.
  for (auto* event : {&FSplit->OnEditError, &FSplit->OnPostError, &FSplit->OnDeleteError})
    *event = [this](TDataSet* DataSet, EDatabaseError& E, TDataAction& Action) { FeeSplit_EditError(DataSet, E, Action); };
  // Set in AfterOpen, so each open of the split file gets the percentage checks on its fields.
  FSplit->AfterOpen = [this](TDataSet* DataSet) {
    for (const char* name : {"FeePerCent", "CostPerCent"})
      DataSet->FieldByName(name)->OnValidate = [this](TField* Sender) { PercentValidate(Sender); };
    followClientFields(DataSet);
  };
  FSplitSource = new TdcDataSource(this);
  FSplitSource->SetDataSet(FSplit);

  dcDBGrid1 = PlaceControl<TdcDBGrid>(this, this, 8, 32, 544, 190);
  dcDBGrid1->SetName("dcDBGrid1");
  dcDBGrid1->SetUseTFields(false);
  for (const char* column : {"ReceptorClient\t16\tReceptor Client\tF", "ReceptorCase\t16\tReceptor Case\tF",
                             "FeePerCent\t14\tFee %\tF", "CostPerCent\t14\tCost %\tF"})
    dcDBGrid1->Selected().Add(column);
  dcDBGrid1->SetDBOptions(dcDBGrid1->DBOptions().Include(dgShowFooter));
  // The four columns fit: a horizontal bar would only cover the totals.
  dcDBGrid1->setScrollBars(scrollBarsVertical);
  dcDBGrid1->SetDataSource(FSplitSource);
  dcDBGrid1->LayoutColumns();
  // The footer stays as it is while a message box waits with its Yes button focused.
  dcDBGrid1->OnUpdateFooter = [this](TObject*) {
    if (!qn::ui::messageBoxButtonFocused(mbYes)) showTotals();
  };
  // The grid's indicator button opens the same edit as the navigator's Edit button.
  dcDBGrid1IButton = new TdcIButton(this);
  dcDBGrid1IButton->SetParent(dcDBGrid1);
  dcDBGrid1IButton->SetBounds(0, 0, 20, 20);
  dcDBGrid1IButton->SetHint("Edit this receptor's percentages");
  dcDBGrid1IButton->OnClick = [this](TObject* Sender) { EditReceptorClick(Sender); };
  dcDBGrid1->SetIndicatorButton(dcDBGrid1IButton);

  dcDBNavigator1 = PlaceControl<TdcDBNavigator>(this, this, 8, 230, 544, 40);
  ShowCaptionedButtons(dcDBNavigator1, kButtons);
  // Bound to the rows, the buttons are enabled while a visit shows them.
  dcDBNavigator1->SetDataSource(FSplitSource);
  // The navigator's own insert, edit and delete actions are replaced by the handlers that check
  // rights and run the record dialog.
  navButton(AddReceptorButton)->OnClick = [this](TObject* Sender) { AddReceptorClick(Sender); };
  navButton(EditReceptorButton)->OnClick = [this](TObject* Sender) { EditReceptorClick(Sender); };
  navButton(DeleteReceptorButton)->OnClick = [this](TObject* Sender) { DeleteReceptorClick(Sender); };

  FSplitRecordViewDialog = new TdcRecordViewDialog(this);
  FSplitRecordViewDialog->SetDataSource(FSplitSource);
  FSplitRecordViewDialog->ControlInfoInDataset = false;
  FSplitRecordViewDialog->Options.Include(rvoHideCalculated);
  FSplitRecordViewDialog->Options.Include(rvoHideNavigator);
  // Which fields the record dialog shows is decided here from dialogFields_: editing a receptor
  // shows only its percentages, while adding one (state dsInsert) also shows the receptor's client
  // and case; the dummy dialog shows the dummy and the percentages, the picker only the dummy.
  FSplitRecordViewDialog->OnBeforeCreateControl = [this](TdcRecordViewForm*, TField* Field, bool& Accept) {
    const AnsiString name = Field->FieldName();
    const bool percent = name == "FeePerCent" || name == "CostPerCent";
    const bool dummy = name == "DummyClient" || name == "DummyCase";
    const bool receptor = name == "ReceptorClient" || name == "ReceptorCase";
    switch (dialogFields_) {
      case DialogFields::Receptor: Accept = percent || (receptor && FSplit->State() == dsInsert); break;
      case DialogFields::Dummy: Accept = percent || dummy; break;
      case DialogFields::Target: Accept = dummy; break;
    }
  };
  makeLookupCombos();

  BitBtn1 = PlaceControl<GlyphButton>(this, this, 8, 290, 120, 28);
  BitBtn1->SetCaption("Sa&ve");
  BitBtn2 = PlaceControl<GlyphButton>(this, this, 140, 290, 160, 28);
  BitBtn2->SetCaption("Redistribute equally");
  BitBtn3 = PlaceControl<GlyphButton>(this, this, 312, 290, 140, 28);
  BitBtn3->SetCaption("&Model this family");
  // Hidden here, as is the model's Cancel button that shares the Close button's place.
  BitBtn3->SetVisible(false);
  BitBtn3->OnClick = [this](TObject* Sender) { BitBtn3Click(Sender); };
  ModelLabel = PlaceControl<TextLabel>(this, this, 8, 274, 420, 16);
  ModelCancelBtn = PlaceControl<GlyphButton>(this, this, 464, 290, 88, 28);
  ModelCancelBtn->SetKind(gbkCancel);
  ModelCancelBtn->SetCaption("Cancel");
  ModelCancelBtn->SetVisible(false);
  // Only raises a flag; whatever runs the model has to read modelCancelled_ for it to stop
  // anything.
  ModelCancelBtn->OnClick = [this](TObject*) { modelCancelled_ = true; };
  // Closing without Save rolls the visit back, as the window's close box does; Esc presses it.
  CloseBtn = PlaceControl<GlyphButton>(this, this, 464, 290, 88, 28);
  CloseBtn->SetKind(gbkClose);
  CloseBtn->SetCaption("&Close");
  CloseBtn->SetCancel(true);
  // The extra tables are made unopened, on the same database name as the split file; each caller
  // sets its own table name before opening.
  auto modelTable = [this](const char* name) {
    auto* table = new TdcTbTable(this);
    table->SetName(name);
    table->SetDatabaseName("QNWIN");
    return table;
  };
  family_ = modelTable("Family");
  newCases_ = modelTable("NewCases");
  caseSave_ = modelTable("CaseSave");
  descs_ = modelTable("Descs");
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  BitBtn2->OnClick = [this](TObject* Sender) { BitBtn2Click(Sender); };

  OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  // A visit ends with the form, not with each dialog or message box the form itself shows.
  OnHide = [this](TObject*) { endVisit(); };
}

// A form destroyed while its visit is still open, without having been hidden, must not leave the
// transaction running, so it is rolled back here.
TFeeSplitF::~TFeeSplitF() {
  if (visitOpen_ && DM2 && DM2->QNDatabase->InTransaction()) DM2->QNDatabase->Rollback();
}

TdcNavButton* TFeeSplitF::navButton(int Index) const { return dcDBNavigator1->Buttons()->GetButton(Index); }

// The change right is one entry of the user's function rights and must read exactly "Y"; anything
// else leaves the screen view-only for adds, deletes and moves.
bool TFeeSplitF::mayChange() const { return ActiveFunctionRights[kFeeSplitRight] == "Y"; }

// For example a dummy "AB" with suffix "12", stored padded, reads "AB-12".
AnsiString TFeeSplitF::dummyText() const { return Trim(DummyClient) + "-" + Trim(DummySuffix); }

void TFeeSplitF::FormActivate(TObject*) {
  // An activation that arrives after the form was closed opens no visit.
  if (visitOpen_ || Picker || !Visible()) return;
  // Every visit starts unsaved; only Save or a model sets saved_ again, so an earlier visit's Save
  // is never carried over.
  saved_ = Saved::No;
  if (Trim(ReceptorClient).empty()) {
    // With no receptor given, the visit shows the dummy already in DummyClient and DummySuffix.
    openVisit();
    return;
  }
  // Nothing to show when the receptor has no dummy and none is given: the visit ends.
  if (!openReceptor()) qn::ui::postCall(this, [this] { Close(); });
}

// Opening the split file alone is shared by a visit and by the picker, which needs the rows but no
// transaction.
bool TFeeSplitF::openSplitFile() {
  try {
    FSplit->SetTableName(DataDir + "\\fsplit.qf;RES:FEESPLIT");
    FSplit->Open();
  } catch (const std::exception& e) {
    TellFileFailure(e, "fee split", "Unable to open the Fee Split file.Please Contact Vantor, Inc. for assistance.");
    return false;
  }
  return true;
}

bool TFeeSplitF::openVisit() {
  // A visit already open is reused, so every handler may call this before it touches the rows.
  if (visitOpen_) return true;
  if (!openSplitFile()) return false;
  try {
    Cases->SetTableName(DataDir + "\\YCase.qf;RES:YCASE");
    Cases->Open();
    Cases->SetIndexName("1");
  } catch (const std::exception& e) {
    // Each failure closes what was opened, so visitOpen_ stays false and no transaction is left
    // running.
    FSplit->Close();
    Cases->Close();
    TellFileFailure(e, "case",
                    "The Fee Split module was unable to\raccess a necessary file.\r\rPlease contact Vantor,Inc. for "
                    "assistance.");
    return false;
  }
  try {
    // The transaction is started last, after both tables have opened.
    FSplit->SetIndexName("1");
    DM2->QNDatabase->StartTransaction();
  } catch (const std::exception& e) {
    FSplit->Close();
    Cases->Close();
    TellFileFailure(e, "fee split",
                    "Unable to open a needed file or start a Btrieve transaction.\r\r" + PlainFailureReason(e) +
                        "\r\rPlease Call Vantor, Inc. for assistance.");
    return false;
  }
  // Set only after the transaction began; endVisit and the destructor rely on it to know there is
  // a transaction to end.
  visitOpen_ = true;
  showDummy();
  return true;
}

// The range has equal bounds, so only the rows whose padded dummy key matches show; with no dummy
// both keys are blank.
void TFeeSplitF::showDummy() {
  Label1->SetCaption(Trim(DummyClient).empty() ? AnsiString() : "Receptors of the Dummy " + dummyText());
  const AnsiString client = Format("%-7s", {Trim(DummyClient)}), suffix = Format("%7s", {Trim(DummySuffix)});
  FSplit->SetRange({client, suffix}, {client, suffix});
  FSplit->First();
  MakeInitialTotalCalcs();
}

void TFeeSplitF::endVisit() {
  // closing_ keeps a second call from running while this one is still ending the visit, as when a
  // close leads to a hide.
  if (!visitOpen_ || closing_) return;
  closing_ = true;
  // A dialog's row left in edit is dropped first, so nothing unposted goes with the commit.
  if (FSplit->State() != dsBrowse) FSplit->Cancel();
  FSplit->First();
  // Records that unsaved receptor rows were on screen, and so will be rolled back.
  receptorsRolledBack_ = saved_ == Saved::No && !FSplit->Eof();
  // A dummy left with no receptors is offered the removal of its dummy status; this runs before
  // the commit or rollback below, so the status write falls within that same end.
  if (!Trim(DummyClient).empty() && FSplit->Eof() && AskYesNo("Remove this case's status as a Dummy?"))
    removeDummyStatus();
  TtbDatabase& database = *DM2->QNDatabase;
  try {
    if (database.InTransaction()) {
      // Save and a model both commit; Saved::No rolls back everything the visit wrote.
      if (saved_ != Saved::No)
        database.Commit();
      else
        database.Rollback();
    }
  } catch (const std::exception& e) {
    if (saved_ == Saved::ByModel)
      ShowErrorBox("Unable to save the changes made to the model.Please contact Vantor, Inc. for assistance.");
    else
      ShowErrorBox("Your changes cannot be saved at this time.  Error:\r" + PlainFailureReason(e));
  }
  // The tables close whether the end succeeded or failed, so the next activation opens a fresh
  // visit.
  FSplit->Close();
  Cases->Close();
  closeLookups();
  visitOpen_ = false;
  closing_ = false;
}

void TFeeSplitF::FormClose(TObject*, TCloseAction&) { endVisit(); }

// Walks every row in the range, keeping each row's shares in shownShares_ in grid order for the
// redistribution to compare against, and adding the percentages as values scaled to four decimals.
void TFeeSplitF::MakeInitialTotalCalcs() {
  feeTotal_ = costTotal_ = 0;
  if (FSplit->Active()) {
    const TBookmarkStr at = FSplit->Bookmark();
    shownShares_.clear();
    for (FSplit->First(); !FSplit->Eof(); FSplit->Next()) {
      shownShares_.push_back(shareOfRow());
      feeTotal_ += allocation::ScaledValue(FSplit->FieldByName("FeePerCent")->AsFloat(), 4);
      costTotal_ += allocation::ScaledValue(FSplit->FieldByName("CostPerCent")->AsFloat(), 4);
    }
    // Goes back to the row that was current; an empty file has no bookmark, so the cursor is left
    // where the walk ended.
    if (!at.empty()) FSplit->SetBookmark(at);
  }
  showTotals();
}

void TFeeSplitF::showTotals() {
  // Totals are shown from the scaled sums, so the footer shows what the split check in Save tests.
  dcDBGrid1->ColumnByName("FeePerCent").SetFooterValue(allocation::ScaledText(feeTotal_, 4));
  dcDBGrid1->ColumnByName("CostPerCent").SetFooterValue(allocation::ScaledText(costTotal_, 4));
}

// Each percentage must lie from zero to allocation::WholeSplit once scaled; throwing EAbort
// rejects the typed value and keeps the field in edit.
void TFeeSplitF::PercentValidate(TField* Sender) {
  const int64_t value = allocation::ScaledValue(Sender->AsFloat(), 4);
  if (value >= 0 && value <= allocation::WholeSplit) return;
  MessageDlg("Must be between 0 and 100", mtError, {mbOK}, 0);
  throw EAbort("");
}

void TFeeSplitF::BitBtn1Click(TObject*) {
  // Totals are recomputed first, so the check sees the rows as stored now and not as last shown.
  MakeInitialTotalCalcs();
  // An empty or closed split is saved without the question; a split that is not whole is saved
  // only on Yes.
  if (FSplit->Active() && !FSplit->IsEmpty() && !allocation::IsWholeSplit(feeTotal_, costTotal_) &&
      MessageDlg("Note: " + allocation::SplitTotalsText(dummyText(), feeTotal_, costTotal_) +
                     ". The reallocation refuses a split that is not 100 %.\r\rSave it as it is?",
                 mtWarning, {mbYes, mbNo}, 0) != mrYes)
    return;
  // Close leads to endVisit, which commits because saved_ is no longer Saved::No.
  saved_ = Saved::BySave;
  Close();
}

void TFeeSplitF::BitBtn2Click(TObject*) {
  if (MessageDlg("You have elected to redistribute split percentages\rso that each receptor case incurs an equal share "
                 "of the total.\r\rAre you SURE this is what you want to do?",
                 mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
    return;
  if (!openVisit()) return;
  // The equal shares rest on the receptors the grid showed.
  const std::vector<ShownShare> shown = shownShares_;
  if (shown.empty()) {
    ShowInformationBox("Unable to find any receptors!");
    return;
  }
  // Arms the lock-retry window before the first row is locked, so a lock met in the loop is
  // retried silently at first.
  if (DM) DM->StartLockRetry(kLockInterval, LockText);
  // One share per receptor; for example three receptors get three scaled shares from
  // allocation::EqualSplit, written in grid order.
  const std::vector<int64_t> split = allocation::EqualSplit(static_cast<int>(shown.size()));
  // Each row is read again with its lock and written only while it is as the grid showed it; a
  // row changed, added or deleted elsewhere stops the redistribution, and the rows it wrote get
  // their shown shares back.
  std::size_t written = 0;
  bool changedElsewhere = false;
  // A redistribution that failed leaves nothing the user could save.
  bool failed = false;
  try {
    for (FSplit->First(); !FSplit->Eof(); FSplit->Next()) {
      FSplit->Edit();
      // A row beyond the snapshot (written equal to its size) means one was added; a row that
      // differs from its snapshot entry means one was changed.
      if (written == shown.size() || shareOfRow() != shown[written]) {
        changedElsewhere = true;
        break;
      }
      // Whole ten-thousandths, which the 4-decimal fields hold exactly.
      for (const char* name : {"FeePerCent", "CostPerCent"})
        FSplit->FieldByName(name)->SetAsString(allocation::ScaledText(split[written], 4));
      FSplit->Post();
      ++written;
    }
    // Fewer rows than the snapshot means one was deleted: three shown, two left, the loop ends
    // with written at two and nothing more is written.
    changedElsewhere = changedElsewhere || written != shown.size();
    if (changedElsewhere) {
      if (FSplit->State() != dsBrowse) FSplit->Cancel();
      // Only the first written rows are put back, the ones this redistribution changed.
      putBackShownShares(shown, written);
      ShowWarningBox(
          "The split was not redistributed: another workstation changed this dummy's receptors after they were "
          "shown here.\n\nThey now show as stored; redistribute again if you still mean to.");
    }
  } catch (const EAbort&) {
    // The user gave up on a locked row: nothing of the redistribution stays.
    if (FSplit->State() != dsBrowse) FSplit->Cancel();
    putBackShownShares(shown, written);
  } catch (const std::exception& e) {
    failed = true;
    if (FSplit->State() != dsBrowse) FSplit->Cancel();
    // A commit of another workstation can keep a read from the rows only before this visit wrote
    // any of them (a file the visit has written is held by it).
    TellFileFailure(e, "fee split",
                    "Unable to perform this function at this time.\rError:  " + PlainFailureReason(e) +
                        "\rPlease try this function at a later time or contact Vantor, Inc. for assistance.");
  }
  // Recomputed in every case, so the grid and the snapshot show the rows as they now stand.
  MakeInitialTotalCalcs();
  // Only a redistribution that stayed asks for Save, and only while the visit's transaction is
  // open.
  if (!changedElsewhere && !failed && DM2->QNDatabase->InTransaction())
    ShowInformationBox("Click the Save button (Alt-V) to commit to the changes you have made.");
}

// Compares rows by trimmed text, so padding differences between reads do not count as a change.
TFeeSplitF::ShownShare TFeeSplitF::shareOfRow() const {
  return {Trim(field(FSplit, "ReceptorClient")), Trim(field(FSplit, "ReceptorCase")),
          Trim(field(FSplit, "FeePerCent")), Trim(field(FSplit, "CostPerCent"))};
}

// Rewrites the first Count rows in grid order with their snapshot shares; the rows match the
// snapshot because each was compared before it was written.
void TFeeSplitF::putBackShownShares(const std::vector<ShownShare>& Shown, std::size_t Count) {
  std::size_t row = 0;
  for (FSplit->First(); !FSplit->Eof() && row < Count; FSplit->Next(), ++row) {
    FSplit->Edit();
    FSplit->FieldByName("FeePerCent")->SetAsString(Shown[row].Fee);
    FSplit->FieldByName("CostPerCent")->SetAsString(Shown[row].Cost);
    FSplit->Post();
  }
}

void TFeeSplitF::EditReceptorClick(TObject*) {
  // Nothing is done on an empty range, where the cursor is at both ends.
  if (!openVisit() || (FSplit->Eof() && FSplit->Bof())) return;
  // The row is read again with its lock; the save writes only what the user changed from what
  // the grid showed.
  if (shown_.EditShown(FSplit, kThisReceptor)) {
    // The merge keeps another workstation's changes to fields the user did not touch.
    FSplit->BeforePost = [this](TDataSet* DataSet) { shown_.MergeBeforePost(DataSet, kThisReceptor); };
    runRecordDialog("Receptor " + Trim(field(FSplit, "ReceptorClient")) + "-" + Trim(field(FSplit, "ReceptorCase")),
                    DialogFields::Receptor);
    FSplit->BeforePost = nullptr;
    // The stored view is dropped after each edit, so the next edit reads its row afresh.
    shown_.Forget();
  }
  if (FSplit->State() != dsBrowse) FSplit->Cancel();
  MakeInitialTotalCalcs();
}

// When the case screen holds this same dummy in edit or insert, the blank goes into that pending
// edit instead of the file, so that screen's own post carries it; otherwise it is written to the
// case file.
void TFeeSplitF::removeDummyStatus() {
  TDataSet* shown = DM ? DM->Case1_ : nullptr;
  const bool editedThere = shown && shown->Active() && (shown->State() == dsEdit || shown->State() == dsInsert) &&
                           Trim(shown->FieldByName("Client Code")->AsString()) == Trim(DummyClient) &&
                           Trim(shown->FieldByName("Case Suffix")->AsString()) == Trim(DummySuffix);
  if (editedThere)
    shown->FieldByName("Case Status 2")->SetAsString(" ");
  else
    writeStatus(DummyClient, DummySuffix, Format("%-1s", {AnsiString(" ")}));
}

// Returns false when the case is not found or the write fails; a failed write cancels the case
// edit so the table is left browsing.
bool TFeeSplitF::writeStatus(const AnsiString& client, const AnsiString& suffix, const AnsiString& status) {
  try {
    if (!Cases->FindKey({Format("%-7s", {Trim(client)}), Format("%7s", {Trim(suffix)})})) return false;
    Cases->Edit();
    Cases->FieldByName("Case Status 2")->SetAsString(status);
    Cases->Post();
    return true;
  } catch (const std::exception&) {
    if (Cases->State() != dsBrowse) Cases->Cancel();
    return false;
  }
}

void TFeeSplitF::AddReceptorClick(TObject*) {
  if (!mayChange()) return ShowInformationBox(kNoAccess);
  // DummyCalledUp is set only when the dummy was brought up on the case screen; openReceptor
  // clears it, so a receptor's visit may change and delete receptors but not add them.
  if (!DummyCalledUp)
    return ShowInformationBox(
        "In order to assign additional receptors to this dummy\ryou must first call up the dummy on the Case Entry\rand "
        "Maintenance Screen.\r\rYou are permitted to delete existing receptors\ror change their fee or cost "
        "percentages.");
  if (!openVisit()) return;
  FSplit->Append();
  // The new row belongs to the shown dummy; its keys are padded as the range in showDummy expects.
  FSplit->FieldByName("DummyClient")->SetAsString(Format("%-7s", {Trim(DummyClient)}));
  FSplit->FieldByName("DummyCase")->SetAsString(Format("%7s", {Trim(DummySuffix)}));
  FSplit->FieldByName("FeePerCent")->SetAsString("0");
  FSplit->FieldByName("CostPerCent")->SetAsString("0");
  FSplit->BeforePost = [this](TDataSet* DataSet) {
    // Only a new row is checked; the same hook stays on for the post that ends the add.
    if (DataSet->State() != dsInsert) return;
    const AnsiString client = Trim(field(DataSet, "ReceptorClient")), suffix = Trim(field(DataSet, "ReceptorCase"));
    if (client.empty() || suffix.empty()) {
      ShowInformationBox("A required value is missing.  This record will not be saved.");
      throw EAbort("");
    }
    if (!Cases->FindKey({Format("%-7s", {client}), Format("%7s", {suffix})})) {
      ShowInformationBox("Case " + client + "-" + suffix + " does not exist\rand may not be assigned as a Receptor");
      throw EAbort("");
    }
    const AnsiString status = field(Cases, "Case Status 2");
    // A matter that is already a contingency, frozen, non-billable or dummy matter becomes a
    // receptor only on Yes; a dummy's code "D" is named through statusName's fallback.
    if (!status.empty() && AnsiString("CFND").find(status) != AnsiString::npos &&
        !AskYesNo("Assigning this matter the status of Receptor\rwill remove its status as a " + statusName(status) +
                  " matter.\r\rDo you wish to continue?"))
      throw EAbort("");
    // Refused when the receptor belongs to another dummy, since a receptor has one dummy.
    if (receptorOfAnotherDummy(client, suffix)) {
      ShowInformationBox("This receptor is assigned to another matter and\rmay not be assigned to " + dummyText() +
                         ".\r\rPlease call Vantor, Inc. for assistance.");
      throw EAbort("");
    }
    // The suffix is stored right-aligned to seven, as the file's keys are.
    DataSet->FieldByName("ReceptorCase")->SetAsString(Format("%7s", {suffix}));
    // Written last, after every check passed, so a refused row changes no case status.
    if (!writeStatus(client, suffix, "R")) {
      ShowErrorBox("Quillon was unable to assign a new\rbilling status code to " + client + "-" + suffix +
                   ".\r\rNone of your changes will be saved.\r\rPlease contact Vantor, Inc. for assistance");
      throw EAbort("");
    }
  };
  runRecordDialog("Add Receptor for " + dummyText(), DialogFields::Receptor);
  FSplit->BeforePost = nullptr;
  if (FSplit->State() != dsBrowse) FSplit->Cancel();
  MakeInitialTotalCalcs();
}

// True only when the receptor has a dummy and it is not the one shown; a receptor with no dummy,
// or of this dummy, passes.
bool TFeeSplitF::receptorOfAnotherDummy(const AnsiString& client, const AnsiString& suffix) {
  // One dummy per receptor.
  AnsiString dummyClient, dummySuffix;
  // dummyOf returns the dummy's keys trimmed, so both sides are trimmed before the compare.
  return dummyOf(client, suffix, dummyClient, dummySuffix) &&
         (dummyClient != Trim(DummyClient) || dummySuffix != Trim(DummySuffix));
}

void TFeeSplitF::DeleteReceptorClick(TObject*) {
  if (!mayChange()) return ShowInformationBox(kNoAccess);
  if (!openVisit()) return;
  if (FSplit->Eof() && FSplit->Bof()) return ShowInformationBox("No receptors currently exist!");
  if (!AskYesNo("Are you sure you want to\rdelete this receptor?")) return;
  // Read before the delete, since the row is gone afterwards and its case's status must still be
  // cleared.
  const AnsiString client = field(FSplit, "ReceptorClient"), suffix = field(FSplit, "ReceptorCase");
  if (DM) DM->StartLockRetry(kLockInterval, LockText);
  try {
    // A false result means the row had changed or gone; totals are refreshed so the grid shows the
    // file as it stands.
    if (!shown_.DeleteShown(FSplit, kThisReceptor)) {
      MakeInitialTotalCalcs();
      return;
    }
  } catch (const std::exception&) {
    ShowErrorBox("Unable to delete this receptor." + kContact);
    return;
  }
  // The receptor's own case loses its status after the row is gone; a failure leaves the row
  // deleted and asks the user to clear the status by hand.
  if (!writeStatus(client, suffix, " "))
    ShowErrorBox("Quillon was unable to remove the receptor status of " + Trim(client) + "-" + Trim(suffix) +
                 ".\r\rPlease call up this matter and change its Case Billing Status 2 to a blank.");
  MakeInitialTotalCalcs();
}

// Called on every edit, post or delete failure of a split row; Action decides whether the dataset
// retries the same operation or gives it up.
void TFeeSplitF::FeeSplit_EditError(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action) {
  // A row another workstation deleted is told by the edit that met it.
  if (RowGoneError(E)) return;
  // Only a lock is worth waiting for: any other failure would fail the same way again.
  if (E.Message().compare(0, kLockStatus.size(), kLockStatus) != 0) {
    Action = daAbort;
    ShowErrorBox("Your changes cannot be saved at this time.  Error:\rAn error was encountered while attempting to "
                 "modify data:\r\r" +
                 PlainFailureReason(E) + "\r\rPlease contact Vantor, Inc. for assistance.");
    // The failed change is dropped before the form closes.
    DataSet->Cancel();
    // Closed once the failed write has unwound: the tables close with the form.
    qn::ui::postCall(this, [this] { Close(); });
    return;
  }
  // A deadline far from now in either direction is left from an earlier wait, so a fresh window is
  // armed instead of trusting it.
  const std::int32_t ahead = untilDeadline();
  if (ahead > kStaleDistance || ahead < -kStaleDistance) {
    if (LockRetryWindow == 0) LockRetryWindow = kLockInterval;
    if (DM) DM->StartLockRetry(LockRetryWindow, LockText);
  }
  // While the deadline lies ahead, each retry pauses kRetryPause before trying the locked row
  // again, so the user sees no message.
  if (untilDeadline() > 0) {
    Sleep(kRetryPause);
    Action = daRetry;
    return;
  }
  if (MessageDlg(LockText, mtInformation, {mbRetry, mbCancel}, 0) == mrRetry) {
    // Retry arms a full new window, so the silent retries resume before the message comes back.
    LockRetryDeadline = GetTickCount() + LockRetryWindow;
    Action = daRetry;
  } else {
    // Cancel gives the operation up and drops the row's change; a redistribution then sees the
    // abort and puts back the rows it wrote.
    Action = daAbort;
    DataSet->Cancel();
  }
}

namespace {

// Made when wanted, by its class name.
UnitRegistration unit("dialogs/FeeSplitF", {"framework/ui/Application"}, [] { RegisterClass<TFeeSplitF>(); });

}  // namespace
