// The old item cleanup: the cut-off date asked in TCleanupF, then every item dated on or before it
// removed by the calendar store, item by item.
#include <memory>

#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/calendar/CalendarStore.h"
#include "casewindow/CaseF.h"
#include "casewindow/calendar/CleanupF.h"
#include "core/DM2.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/IntegerText.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/Screen.h"

namespace {

// Index into ActiveFileRights that must hold exactly "Y" before the cleanup dialog opens; deleting
// a single item in the grid checks the same index.
constexpr int kCalendarDeleteRight = 31;

}  // namespace

void CalendarSearchScreen::AskOldItemCleanup() {
  if (ActiveFileRights[kCalendarDeleteRight] != "Y") {
    ShowInformationBox("Sorry, you don't have access to this function.");
    return;
  }
  // DialogBusy is true only while the modal dialog runs.
  form_.DialogBusy = true;
  auto dialog = std::make_unique<TCleanupF>(&form_);
  // On day-first systems the cut-off date is shown as dd/mm/yy.
  if (SystemDateOrder() == 'D') dialog->CleanUpDate->SetDisplayFormat("dd/mm/yy");
  dialog->runModal();
  form_.DialogBusy = false;
  // The cleanup runs only for a confirmed dialog whose date CalendarDateText can convert; the
  // dialog is destroyed before the status text is reset.
  if (dialog->Confirmed) {
    AnsiString cutOff;
    if (CalendarDateText(dialog->CleanUpDate->Date(), cutOff)) RunOldItemCleanup(cutOff);
  }
  dialog.reset();
  form_.setRecordStateText("Entering Calendar Item");
}

// Returns the number removed, 0 when the store does not open, or -1 after an exception; the
// callback shows the running count in the record state text as items go.
int CalendarSearchScreen::RunOldItemCleanup(const AnsiString& CutOff) {
  const HourglassCursor busy;
  CalendarStore store(*form_.Cal_, *DM2->QNDatabase, DataDir);
  if (!store.Open()) return 0;
  int removed = 0;
  try {
    removed = store.CleanUp(
        CutOff, [this](int Count) { form_.setRecordStateText(IntToStr(Count) + " Calendar Items deleted."); });
  } catch (const std::exception&) {
    store.Close();
    ShowErrorBox("Quillon was unable to process this Old Item Cleanup request.\rPlease contact Vantor, Inc. for assistance.");
    return -1;
  }
  store.Close();
  ShowInformationBox("Your Old Item Cleanup request has been successfully processed.\r" + IntToStr(removed) +
                     " items were deleted.");
  return removed;
}

void TCaseF::CleanUpBitBtnClick(TObject*) { calendarSearch().AskOldItemCleanup(); }
