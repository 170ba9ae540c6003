/*
 * Builds the cut-off dialog in code and handles its OK button. A blank date keeps the dialog open;
 * otherwise the user's answer to a yes/no question sets Confirmed and closes the dialog with OK or
 * Cancel. The caller reads Confirmed or the modal result, and the picker's date.
 */
#include "casewindow/calendar/CleanupF.h"

#include "core/MessageBoxes.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/TextLabel.h"

TCleanupF::TCleanupF(TComponent* AOwner) : TForm(AOwner) {
  SetName("CleanupF");
  SetCaption("Quillon Docket Calendar Old Item Cleanup");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(360);
  SetClientHeight(120);
  Label1 = PlaceControl<TextLabel>(this, this, 12, 14, 336, 16);
  Label1->SetCaption("Remove every calendar item dated on or before:");
  CleanUpDate = PlaceControl<TdcDBDateTimePicker>(this, this, 12, 40, 120, 22);
  CleanUpDate->SetName("CleanUpDate");
  CleanUpDate->SetUnboundDataType(dcDTEdtDate);
  BitBtn1 = PlaceControl<GlyphButton>(this, this, 92, 82, 84, 27);
  BitBtn1->SetKind(gbkOK);
  // mrNone keeps OK from closing the dialog by itself, so BitBtn1Click can refuse a blank date.
  BitBtn1->SetModalResult(mrNone);
  BitBtn1->SetDefault(true);
  BitBtn2 = PlaceControl<GlyphButton>(this, this, 184, 82, 84, 27);
  BitBtn2->SetKind(gbkCancel);
  BitBtn2->SetCancel(true);
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

void TCleanupF::BitBtn1Click(TObject* Sender) {
  if (Trim(CleanUpDate->Text()).empty()) {
    ShowInformationBox("You must enter a cut-off date!");
    CleanUpDate->SetFocus();
    return;
  }
  Confirmed = AskYesNo("Any item whose date falls on or before " + CleanUpDate->Text() + " will be" + "\r" +
                       "REMOVED from the Calendar file." + "\r\r" + "Are you SURE you want to continue?");
  // A No answer closes the dialog too, as Cancel, with Confirmed false.
  SetModalResult(Confirmed ? mrOk : mrCancel);
}
