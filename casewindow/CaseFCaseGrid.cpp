// The case grid from the button bar: every matter in a grid for search and replace. Afterwards the
// header looks up the matter chosen there, or the first of the rows saved to scan, as if it were
// typed; the navigator then steps through the scan, and the replaces made in the grid are added
// to the session's audit trail.
#include <algorithm>
#include <memory>

#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/CaseNavigation.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/RunFlag.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/CaseGridF.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/base/Tick.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

const AnsiString kNoAccess = "Sorry, you don't have access to this function.";
const AnsiString kMatterBeingEdited =
    "You must save changes or clear the current\rrecord before Case Grid View may be accessed.";

constexpr int kRightOfWindow = 15;
constexpr int kBelowWindowTop = 12;
constexpr int kScreenMargin = 10;
// The grid's scale by FormSizeOption 0, 1 and 2, as the window's own.
constexpr int kScaleNumerator[] = {1, 113, 5};
constexpr int kScaleDenominator[] = {1, 100, 4};

// The grid keeps its replace lines in pairs, a heading and what was replaced: in the audit trail
// each stands after an empty line, a heading after two.
void auditReplaces(const TCaseGridF& Grid) {
  const int count = std::min(Grid.ReplaceAuditCount - 1, static_cast<int>(Grid.ReplaceAuditLines.size()));
  for (int n = 1; n <= count; ++n) {
    SessionAuditList->Add("");
    if (n % 2 == 1) SessionAuditList->Add("");
    SessionAuditList->Add(Grid.ReplaceAuditLines[n - 1]);
  }
}

// The grid's place beside the window's left edge at the window size the user chose.
void placeCaseGrid(TCaseF& form, TForm& Grid) {
  const int option = FormSizeOption >= 0 && FormSizeOption <= 2 ? FormSizeOption : 0;
  if (option > 0) Grid.scaleByRatio(kScaleNumerator[option], kScaleDenominator[option]);
  Grid.SetPosition(poDesigned);
  const int left = std::max(0, std::min(form.Left() + kRightOfWindow, Screen->width() - Grid.Width() - kScreenMargin));
  Grid.SetBounds(left, form.Top() + kBelowWindowTop, Grid.Width(), Grid.Height());
}

// The scan list and its menu item and pictures after the grid, as the grid left it.
void takeCaseGridChoice(TCaseF& form, const std::vector<AnsiString>& ScanKeys) {
  form.CaseScanOn = !ScanKeys.empty();
  form.Scan1->SetChecked(form.CaseScanOn);
  form.Scan1->Enabled = form.CaseScanOn;
  if (!form.CaseScanOn) return;
  form.CaseScanList = ScanKeys;
  form.CaseScanIndex = 0;
  // The scan starts at its first matter.
  form.navigation().ShowPictures(true, 0);
}

}  // namespace

void TCaseF::bindCaseGridCommands() {
  GridViewBitBtn->OnClick = [this](TObject* Sender) { GridViewBitBtnClick(Sender); };
  OnActivate = [this](TObject*) {
    if (!gridChoicePending_) return;
    gridChoicePending_ = false;
    lookUpGridChoice();
  };
}

void TCaseF::lookUpGridChoice() {
  // The Tab goes to the control focused when it is delivered: after the grid it waits until this
  // window is active again.
  if (Screen->activeForm() != this) {
    gridChoicePending_ = true;
    return;
  }
  TClientCaseLookF1* header = ClientCaseLookF1;
  if (!header) return;
  if (header->CaseSuffix->CanFocus()) header->CaseSuffix->SetFocus();
  qn::ui::postKeyStroke(VK_TAB);
}

void TCaseF::GridViewBitBtnClick(TObject*) {
  if (ActiveFileRights[1] != "Y") {
    MessageDlg(kNoAccess, mtInformation, {mbOK}, 0);
    return;
  }
  if (DM && DM->Case1_->Active() && DM->Case1_->State() != dsBrowse) {
    MessageDlg(kMatterBeingEdited, mtInformation, {mbOK}, 0);
    return;
  }
  TClientCaseLookF1* header = ClientCaseLookF1;
  if (!header) return;
  header->ClearLookupSelection();
  {
    const RunFlag dialogShown(DialogBusy);
    auto grid = std::make_unique<TCaseGridF>(this);
    grid->ClientCode = header->ClientCode->Text();
    grid->CaseSuffix = Format("%7s", {header->CaseSuffix->Text().substr(0, 7)});
    placeCaseGrid(*this, *grid);
    grid->runModal();
    takeCaseGridChoice(*this, grid->SaveToScan ? grid->SelectedKeys() : std::vector<AnsiString>{});
    grid->Case1_->Close();
    grid->Case1_->SetTableName("");

    AnsiString client = grid->ClientCode, suffix = Trim(grid->CaseSuffix), chosenRow;
    if (CaseScanOn) {
      chosenRow = CaseScanList[CaseScanIndex];
      client = Copy(chosenRow, 1, 7);
      suffix = Trim(Copy(chosenRow, 8, 7));
    }
    if (!Trim(client).empty()) {
      // A matter shown holds the header: it is let go for the one chosen.
      if (header->CaseShown()) ClearBitBtnClick(this);
      header->ClientCode->SetText(Trim(client));
      header->CaseSuffix->SetText(suffix);
      header->TakeGridChoice(chosenRow, suffix);
      lookUpGridChoice();
    }
    if (AuditTrailOn && SessionAuditList) auditReplaces(*grid);
    grid.reset();
    DescriptionEditorClosedAt = GetTickCount();
  }
}

