// The case screen's clear, of the Clear button, the Edit menu and every command that starts on an
// empty screen. A new matter goes with the fee split, addresses and lines it was given. A dummy or receptor mark whose
// fee split is wanting (CaseSaveFlags.h) is not left on the stored matter, since the matter would
// otherwise stay marked with no split behind it; when that cannot be written the user is told
// which matter to put right by hand.
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/RunFlag.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/NotesF.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

// The mark a saved fee split left on the matter (Case Status 2 Mark) set blank and posted; a
// failure is told with the matter's key.
void removeSavedSplitMark(TCaseF& form, const char* Mark, const AnsiString& Designation) {
  if (!form.Case1CaseStatus2 || Trim(form.Case1CaseStatus2->AsString()) != Mark) return;
  const AnsiString client = form.Case1ClientCode ? Trim(form.Case1ClientCode->AsString()) : AnsiString();
  const AnsiString suffix = form.Case1CaseSuffix ? Trim(form.Case1CaseSuffix->AsString()) : AnsiString();
  try {
    if (form.caseState() == dsBrowse) form.Case1_->Edit();
    form.Case1CaseStatus2->SetAsString(" ");
    form.Case1_->Post();
  } catch (const std::exception&) {
    if (form.caseState() == dsEdit) form.Case1_->Cancel();
    ShowInformationBox("Quillon was unable to remove the " + Designation +
                       " designation\rfrom this matter at this time.  It is recommended that you recall this\rmatter (" +
                       client + "-" + suffix + ") at your earliest convenience" + "\r" +
                       "and change Case Billing Status 2 to a blank.  This will allow your fee" + "\r" +
                       "splitting functions to continue to operate smoothly.");
  }
}

}  // namespace

void TCaseF::ClearBitBtnClick(TObject*) {
  if (CalendarParameter) {
    calendarEntry().ClearCalendarEntry();
    return;
  }
  auto* header = dynamic_cast<TClientCaseLookF1*>(FindHostedPanel(HostedPanel::ClientCaseLook));
  auto* box = dynamic_cast<TBillingBoxF*>(FindHostedPanel(HostedPanel::BillingBox));
  // The header's checks stay quiet while its boxes are emptied and the focus moves back to it.
  const RunFlag clearing(HeaderExitsSuspended);
  {
    const HourglassCursor busy;
    if (NotesF) NotesF->Hide();
    if (caseState() == dsInsert) {
      // The addresses and description lines written for the new matter go with it: left, they
      // would be the next new matter's under the same key.
      DM->DeleteNewMatterRecords();
      const AnsiString status2 = Case1CaseStatus2 ? Trim(Case1CaseStatus2->AsString()) : AnsiString();
      if (box && status2 == "R") box->DeleteReceptorSplit(box->SplitRowsLeft());
      if (box && status2 == "D") box->DeleteDummySplits(box->SplitRowsLeft());
      Case1_->Cancel();
    }
    if (FeeSplitPending && ReceptorMarkPending) removeSavedSplitMark(*this, "R", "\"R\" (Receptor)");
    if (FeeSplitPending && DummyMarkPending) removeSavedSplitMark(*this, "D", "\"D\" (Dummy)");
    if (header) header->ClearHeader(true);
    if (box) {
      for (TdcDBDateTimePicker* date : {box->DateOpened, box->DateClosed, box->DateLastPosted}) date->SetText("");
      box->LabelLastPosted->SetCaption("This case has not been posted");
    }
    ReceptorMarkPending = false;
    DummyMarkPending = false;
    FeeSplitPending = false;
    if (header) header->Repaint();
  }
  FocusEntryControl();
}

