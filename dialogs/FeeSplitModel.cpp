// The fee split's family model: the split of the dummy on the screen given to every other open
// dummy matter of its client, inside the visit's transaction.
#include <cstdlib>

#include "core/DM2.h"
#include "core/EngineRefusals.h"
#include "core/MessageBoxes.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/Allocation.h"
#include "dialogs/DummyMatter.h"
#include "dialogs/FeeSplitF.h"
#include "dialogs/FeeSplitLog.h"
#include "core/Globals.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "recordmgr/Sessions.h"

namespace {

AnsiString text(TDataSet* d, const char* name) { return d->FieldByName(name)->AsString(); }
int64_t percent(TDataSet* d, const char* name) { return allocation::ScaledValue(d->FieldByName(name)->AsFloat(), 4); }
void setPercent(TDataSet* d, const char* name, int64_t value) {
  d->FieldByName(name)->SetAsString(allocation::ScaledText(value, 4));
}
// Client codes are keyed left-justified and suffixes right-justified in seven columns: "AB" gives
// "AB     " and "     AB". A longer text is not cut.
AnsiString left7(const AnsiString& s) { return Format("%-7s", {Trim(s)}); }
AnsiString right7(const AnsiString& s) { return Format("%7s", {Trim(s)}); }

// Raised to end the run with its fatal error.
struct FatalModelError {
  AnsiString text;
};

}  // namespace

// A failure opening the fee split, case or description file passes on as it is and is logged under
// the generic message. Only the saved-matters file has its own fatal text.
void TFeeSplitF::openModelTables() {
  const std::pair<TdcTbTable*, const char*> tables[] = {{family_, "\\fsplit.qf;RES:FEESPLIT"},
                                                        {newCases_, "\\YCase.qf;RES:YCASE"},
                                                        {descs_, "\\cdesc.qf;RES:CASEDESC"}};
  for (const auto& [table, file] : tables) {
    table->SetTableName(DataDir + file);
    table->Open();
    table->SetIndexName("1");
  }
  try {
    caseSave_->SetTableName(DataDir + "\\casesave.qf;RES:YCASE");
    caseSave_->Open();
    caseSave_->SetIndexName("4");
  } catch (const std::exception& e) {
    throw FatalModelError{"Unable to access CaseSave file while attempting to model the current family.\r\r" +
                          PlainFailureReason(e)};
  }
}

// An edit or insert left pending by a failed run is cancelled before its table closes. This runs
// after every run, failed or not.
void TFeeSplitF::closeModelTables() {
  for (TdcTbTable* table : {family_, newCases_, caseSave_, descs_}) {
    if (table->State() != dsBrowse && table->Active()) table->Cancel();
    table->Close();
  }
}

// Example: "ABC-12  (3)   Changed: 5   Added: 2   Deleted: 0", where 3 is the number of family
// dummies reached so far.
void TFeeSplitF::showCounts(const AnsiString& matter) {
  ModelLabel->SetCaption(matter + "  (" + IntToStr(counts_.Matters) + ")   Changed: " + IntToStr(counts_.Changed) +
                         "   Added: " + IntToStr(counts_.Added) + "   Deleted: " + IntToStr(counts_.Deleted));
}

// Declining closes the form before any visit is opened. The model is the screen's rows, read into
// memory before the run, so the run's writes to other dummies cannot change it.
void TFeeSplitF::BitBtn3Click(TObject*) {
  const AnsiString client = Trim(DummyClient), suffix = Trim(DummySuffix);
  if (MessageDlg("Quillon is about to create a fee splitting model based on the\rfamily " + client + " - " + suffix +
                     ".\r\rThis may involve significant manipulation of Quillon data files.\r\rContinue with fee split "
                     "modeling?",
                 mtConfirmation, {mbYes, mbNo}, 0) != mrYes) {
    ShowInformationBox("Fee Split Modeling function terminated by user.  No changes have been made.");
    Close();
    return;
  }
  if (!openVisit()) return;
  // Only a run that ends without errors marks the visit saved; a cancelled, failed or faulty run
  // leaves it to be rolled back.
  saved_ = Saved::No;
  counts_ = {};
  log_.clear();
  modelCancelled_ = false;
  std::vector<ModelRow> model;
  for (FSplit->First(); !FSplit->Eof(); FSplit->Next())
    model.push_back({text(FSplit, "ReceptorClient"), text(FSplit, "ReceptorCase"), percent(FSplit, "FeePerCent"),
                     percent(FSplit, "CostPerCent")});
  // The model's Cancel takes Close's place while it runs.
  CloseBtn->SetVisible(false);
  ModelCancelBtn->SetVisible(true);
  bool fatal = false;
  try {
    openModelTables();
    // The family: the client's open dummies other than the model, read before any is changed.
    std::vector<AnsiString> family;
    // Ranges over the client's matters, from a blank suffix to "zzzzzzz". A member is any matter
    // whose trimmed suffix differs from the screen's, with Case Status 1 not "X" and Case Status 2
    // "D".
    Cases->SetRange({left7(client), AnsiString()}, {left7(client), AnsiString("zzzzzzz")});
    for (Cases->First(); !Cases->Eof(); Cases->Next())
      if (Trim(text(Cases, "Case Suffix")) != suffix && text(Cases, "Case Status 1") != "X" &&
          text(Cases, "Case Status 2") == "D")
        family.push_back(text(Cases, "Case Suffix"));
    Cases->CancelRange();
    for (const AnsiString& member : family) {
      // Lets a pending click on the model's Cancel be handled. The run checks for it only here, so
      // a dummy already begun is always finished.
      Application->ProcessMessages();
      if (modelCancelled_) break;
      ++counts_.Matters;
      showCounts(client + "-" + Trim(member));
      modelFamilyDummy(member, model);
      showCounts(client + "-" + Trim(member));
    }
  } catch (const FatalModelError& e) {
    log_.push_back(e.text);
    fatal = true;
  } catch (const std::exception& e) {
    log_.push_back("Unable to model the current family.\r\r" + PlainFailureReason(e));
    fatal = true;
  }
  closeModelTables();
  ModelCancelBtn->SetVisible(false);
  CloseBtn->SetVisible(true);
  MakeInitialTotalCalcs();
  // A cancelled or fatal run closes with saved_ still No, so closing rolls the visit back.
  if (modelCancelled_) {
    Close();
    return;
  }
  if (fatal) {
    ShowErrorBox("The Fee Split Modeling function failed due to a fatal error.\rNo changes to data have been made.\r\r");
    Close();
    return;
  }
  // A clean run marks the visit saved by the model and leaves the form open; the commit waits for
  // the form to close. A run with logged errors keeps saved_ at No.
  if (log_.empty()) {
    ShowInformationBox("The Fee Split Modeling function finished successfully!");
    saved_ = Saved::ByModel;
    return;
  }
  ShowInformationBox(
      "The Fee Split Modeling function completed, but errors were encountered.\r\rThe error log will be displayed.");
  TFeeSplitLogF log(this, Caption(), log_);
  log.runModal();
}

// The member's rows are matched to the model by receptor client alone, and the first model row
// with that client wins. A row whose client is in no model row is deleted and its matter's status
// blanked. A row for a model client that carries the member's suffix gets the model's percentages;
// one with another suffix is kept but does not count as present. Each model row left unmatched is
// appended with the member's suffix. Example: model receptors ABC-10 and DEF-10 on dummy XYZ-10
// give XYZ-20 the receptors ABC-20 and DEF-20.
void TFeeSplitF::modelFamilyDummy(const AnsiString& suffix, const std::vector<ModelRow>& model) {
  const AnsiString client = left7(DummyClient);
  std::vector<bool> present(model.size(), false);
  auto modelOf = [&](const AnsiString& receptorClient) -> int {
    for (std::size_t i = 0; i < model.size(); ++i)
      if (Trim(model[i].client) == Trim(receptorClient)) return static_cast<int>(i);
    return -1;
  };
  family_->SetRange({client, right7(suffix)}, {client, right7(suffix)});
  // There is no Next after Delete: the deletion already leaves the cursor on the following row.
  for (family_->First(); !family_->Eof();) {
    const AnsiString receptorClient = text(family_, "ReceptorClient"), receptorCase = text(family_, "ReceptorCase");
    const int at = modelOf(receptorClient);
    if (at < 0) {
      family_->Delete();
      ++counts_.Deleted;
      writeStatus(receptorClient, receptorCase, " ");
      continue;
    }
    if (Trim(receptorCase) == Trim(suffix)) {
      present[at] = true;
      // Whole ten-thousandths: any difference of one of them is a difference.
      if (percent(family_, "FeePerCent") != model[at].fee || percent(family_, "CostPerCent") != model[at].cost) {
        family_->Edit();
        setPercent(family_, "FeePerCent", model[at].fee);
        setPercent(family_, "CostPerCent", model[at].cost);
        family_->Post();
        ++counts_.Changed;
      }
    }
    family_->Next();
  }
  family_->CancelRange();
  for (std::size_t i = 0; i < model.size(); ++i) {
    if (present[i]) continue;
    family_->Append();
    family_->FieldByName("DummyClient")->SetAsString(client);
    family_->FieldByName("DummyCase")->SetAsString(right7(suffix));
    family_->FieldByName("ReceptorClient")->SetAsString(left7(model[i].client));
    family_->FieldByName("ReceptorCase")->SetAsString(right7(suffix));
    setPercent(family_, "FeePerCent", model[i].fee);
    setPercent(family_, "CostPerCent", model[i].cost);
    family_->Post();
    ++counts_.Added;
    // When the receptor matter is missing or cannot be written, it is created from the model's
    // receptor instead.
    if (!writeStatus(model[i].client, suffix, "R")) createReceptorMatter(model[i].client, suffix, model[i]);
  }
}

// A matter found among the saved deleted ones is not recreated: the run logs it and goes on. A
// missing model receptor, though, ends the whole run. The copy takes every non-calculated field
// but the autoincrement from the model receptor, then its own keys and status "R".
void TFeeSplitF::createReceptorMatter(const AnsiString& client, const AnsiString& suffix, const ModelRow& from) {
  // The saved-matters index takes the suffix left-justified, unlike the case index below.
  if (caseSave_->FindKey({left7(client), Format("%-7s", {Trim(suffix)})})) {
    log_.push_back("Case " + Trim(client) + "-" + Trim(suffix) + " could not be created because it had previously been "
                   "deleted.");
    return;
  }
  if (!Cases->FindKey({left7(from.client), right7(from.suffix)}))
    throw FatalModelError{"Unable to model the current family.\r\rCase " + Trim(from.client) + "-" + Trim(from.suffix) +
                          " does not exist."};
  newCases_->Append();
  for (TField* field : newCases_->Fields())
    if (field->DataType() != ftAutoInc && !field->Calculated())
      field->SetAsString(Cases->FieldByName(field->FieldName())->AsString());
  newCases_->FieldByName("Client Code")->SetAsString(left7(client));
  newCases_->FieldByName("Case Suffix")->SetAsString(right7(suffix));
  newCases_->FieldByName("LeftJustCaseSuffix")->SetAsString(Format("%-7s", {Trim(suffix)}));
  newCases_->FieldByName("Case Status 2")->SetAsString("R");
  newCases_->Post();
  // The model receptor's description lines go with its copy.
  std::vector<std::pair<AnsiString, AnsiString>> lines;
  descs_->SetRange({left7(from.client), right7(from.suffix)}, {left7(from.client), right7(from.suffix)});
  for (descs_->First(); !descs_->Eof(); descs_->Next()) {
    const int number = std::atoi(text(descs_, "DescNum").c_str());
    if (number >= 1 && number <= 20) lines.emplace_back(text(descs_, "DescNum"), text(descs_, "Descr"));
  }
  descs_->CancelRange();
  for (const auto& [number, line] : lines) {
    descs_->Append();
    descs_->FieldByName("ClientCode")->SetAsString(left7(client));
    descs_->FieldByName("CaseSuffix")->SetAsString(right7(suffix));
    descs_->FieldByName("DescNum")->SetAsString(number);
    // Each line is padded to 50 columns; a longer one is kept whole.
    descs_->FieldByName("Descr")->SetAsString(Format("%-50s", {line}));
    descs_->Post();
  }
}
