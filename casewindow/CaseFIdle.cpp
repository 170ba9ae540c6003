// The main window's idle handler: the warning flash, the staged opening of the code panels, one
// panel per idle cycle, so the window is usable before every code table is read, the jumps the
// header and the dialogs leave for it, and the command line's matter, applied once the header's
// suffix has the focus.
#include <limits>

#include "casewindow/CaseF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/LookupComboHelpers.h"
#include "core/MessageBoxes.h"
#include "core/StagedPanel.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/StringUtils.h"
#include "framework/base/Tick.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "platform/os/ProgramArguments.h"

namespace {

// The code panels in the order the idle cycles open them.
const std::vector<HostedPanel> kStagedPanels = StagedPanels();
const int kLastStage = static_cast<int>(kStagedPanels.size());
// The calendar screen has no use for the panels made on first need: its staging ends with the last
// panel made at start-up.
const int kLastCalendarStage = [] {
  int last = 0;
  for (int stage = 0; stage < kLastStage; ++stage)
    if (!FactsOf(kStagedPanels[stage]).madeOnFirstNeed) last = stage;
  return last;
}();
constexpr std::uint32_t kFlashMilliseconds = 500;

void jumpToBillingFormat(TCaseF& form) {
  if (CalendarMode) {
    if (ActiveFileRights[1] != "Y" && ActiveFileRights[3] != "Y") {
      ShowInformationBox("Sorry, you don't have access to this function.");
      return;
    }
    form.RunCaseInstance();
    return;
  }
  form.BillingFormatEditing = true;
  form.setRecordStateText("Editing Current Record");
  TClientCaseLookF1* header = ClientCaseLookF1;
  if (header && header->AltBillFormat->CanFocus()) header->AltBillFormat->SetFocus();
}

void takeOffSplitMark(TCaseF& form) {
  if (!form.Case1_ || !form.Case1_->Active() || !form.Case1CaseStatus2) return;
  // Taken off once: nothing is pending any more, and a matter shown later keeps its own status.
  FeeSplitPending = DummyMarkPending = ReceptorMarkPending = false;
  const bool editing = form.Case1_->State() == dsEdit || form.Case1_->State() == dsInsert;
  // The mark may still be only in the billing box: the box's typing goes into the record first,
  // so that taking it off the record takes it off the box too.
  if (editing) form.Case1_->UpdateRecord();
  if (Trim(form.Case1CaseStatus2->AsString()).empty()) return;
  if (!editing) form.Case1_->Edit();
  form.Case1CaseStatus2->SetAsString(" ");
}

// One per idle cycle: the client screen the header asked for, else the billing format, else the
// mark a saved fee split leaves taken off the matter on the screen.
void runPendingJump(TCaseF& form) {
  if (AddClientRequested) {
    AddClientRequested = false;
    form.ClientScreenBitBtnClick(form.ClientScreenBitBtn);
  } else if (form.BillingFormatJumpPending) {
    form.BillingFormatJumpPending = false;
    jumpToBillingFormat(form);
  } else if (FeeSplitPending && (DummyMarkPending || ReceptorMarkPending)) {
    takeOffSplitMark(form);
  }
}

void applyPendingCaseArguments() {
  TClientCaseLookF1* header = ClientCaseLookF1;
  if (!PendingCaseArgs || !DM || !DM->Case1_ || !header || Screen->ActiveControl() != header->CaseSuffix) return;
  PendingCaseArgs = false;
  header->AlternateID->SetText(qn::os::programArgument(5));
  header->CaseSuffix->SetText(qn::os::programArgument(4));
  WORD key = VK_LEFT;
  LookupComboKeyPress(header->CaseSuffix, key);
}

// The hosted panels opened one per idle cycle, in their staging order.
void openNextStagedPanel(CaseFControls& form) {
  while (PanelInitStep >= 0 && PanelInitStep < kLastStage) {
    const int stage = PanelInitStep;
    auto* panel = dynamic_cast<StagedPanel*>(FindHostedPanel(kStagedPanels[stage]));
    if (!panel) {
      PanelInitStep = stage == kLastCalendarStage && CalendarParameter ? kLastStage : stage + 1;
      continue;
    }
    panel->OpenStagedPanel();
    // A panel made and opened out of turn does not count again: its turn passes.
    if (PanelInitStep == stage) PanelInitStep = stage + 1;
    if (stage == 0) form.StatusBar1->Repaint();
    if (stage == kLastCalendarStage && CalendarParameter) PanelInitStep = kLastStage;
    return;
  }
}

}  // namespace

void TCaseF::AppIdle(TObject* Sender, bool& Done) {
  if (CodeTablesOpenFailed) return;
  if (WarningFlash) flashWarningColours();
  openNextStagedPanel(*this);
  runPendingJump(*this);
  applyPendingCaseArguments();
}

void TCaseF::flashWarningColours() {
  // The wait lets the message loop show each colour; near the tick count's wrap it is left out.
  if (GetTickCount() <= std::numeric_limits<std::uint32_t>::max() - kFlashMilliseconds) Sleep(kFlashMilliseconds);
  flashRed_ = !flashRed_;
  PanelTopLine->SetColor(flashRed_ ? clRed : clBlue);
  PanelBottomLine->SetColor(flashRed_ ? clBlue : clRed);
  PanelButtons->SetColor(flashRed_ ? clBlue : clRed);
}

