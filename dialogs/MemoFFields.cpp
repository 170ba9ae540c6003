// The description editor's transaction fields: hours, rate and amount as they are typed, and the
// rate information and billable-fields dialogs they open.
#include "core/DockedForms.h"
#include "core/TransactionEntry.h"
#include "dialogs/MemoF.h"
#include "editors/DBLookupCombo.h"
#include "dialogs/OptFieldsF.h"
#include "dialogs/RateInfoF.h"
#include "dialogs/TransactionValues.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Focus.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/kernel/Screen.h"

void TMemoF::TransactionFieldChange(TObject* Sender) {
  auto* field = dynamic_cast<TdcDBSpinEdit*>(Sender);
  if (!field) return;
  // The rate-deciding field is any field when Kind is above 1, Amount for a fixed-amount entry,
  // and Rate otherwise. Editing that field hides the rate information button.
  const bool decidedTheRate = TransactionEntry.Kind > 1 || (TransactionEntry.FixedAmount ? field == Amount : field == Rate);
  if (decidedTheRate) RateInfoBitBtn->SetVisible(false);
  // Amount's own change check runs here as well, so a negative retainer transfer is caught while
  // it is being typed.
  if (field == Amount) AmountChange(Sender);
  // Auto-tab: when the field has the focus, has no selection and its caret is at the end of text
  // that TwoDecimalsComplete accepts, a Tab is posted. For example, typing the last digit of
  // "12.50" leaves the caret at 5 = size, which moves the focus on.
  if (field->Focused() && field->SelLength() == 0 && TwoDecimalsComplete(field->Text()) &&
      field->SelStart() == static_cast<int>(field->Text().size()))
    qn::ui::postKeyStroke(VK_TAB);
}

void TMemoF::AmountChange(TObject*) {
  // The warning applies only to Kind 8 entries that are not already non-applied.
  if (TransactionEntry.Kind != 8 || CBNonApplied->Checked()) return;
  if (!IsNegativeAmount(Amount->Text())) return;
  MessageDlg("Debit retainer transfers must be non-applied.", mtWarning, {mbOK}, 0);
  CBNonApplied->SetChecked(true);
  if (CBNonApplied->CanFocus()) CBNonApplied->SetFocus();
}

void TMemoF::HoursExit(TObject*) {
  // Hours the main window has not yet taken keep the focus from the fields that depend on them.
  if (!Hours->Modified()) return;
  TWinControl* to = qn::ui::focusMoveTarget();
  // Moving to no known control, or back to Hours itself, is left alone.
  if (!to || to == Hours) return;
  if (dynamic_cast<TdcDBCustomLookupCombo*>(to) || dynamic_cast<TdcDBSpinEdit*>(to) || to->Name() == "DateEdit")
    Hours->SetFocus();
}

void TMemoF::AmountExit(TObject*) {
  // When codes are required, the focus follows the tab order instead of jumping to the
  // description.
  if (!TransactionEntry.CodesRequired && Description->CanFocus()) Description->SetFocus();
}

void TMemoF::ToggleTrTypeCBClick(TObject*) {
  TransactionEntry.IndirectCost = ToggleTrTypeCB->Checked();
  if (Description->CanFocus()) Description->SetFocus();
}

void TMemoF::RateInfoBitBtnClick(TObject*) {
  RememberedControl = Screen->ActiveControl();
  AnsiString value = Rate->Text();
  // For a fixed amount the dialog shows the amount, or the stored rate value while the amount is
  // still "0.00".
  if (TransactionEntry.FixedAmount) value = Amount->Text() == "0.00" ? TransactionEntry.StoredRateValue : Amount->Text();
  {
    // The dialog's scope ends before the focus is restored, so the remembered control regains the
    // focus with the dialog already destroyed.
    TRateInfoF dialog(this);
    dialog.ShowRate(TransactionEntry.RateSourceCode, TransactionEntry.FixedAmount, value, TransactionEntry.RateInfoLine1,
                    TransactionEntry.RateInfoLine2);
    dialog.runModal();
  }
  if (RememberedControl && RememberedControl->CanFocus()) RememberedControl->SetFocus();
}

void TMemoF::OptFieldsBitBtnClick(TObject*) {
  auto* main = dynamic_cast<TControl*>(Application->MainForm());
  // A nonzero reply from the main window leaves the dialog unopened.
  if (main && SendMessage(main, MainFormMouseActivateMessage, 0, 0) != 0) return;
  // The dialog works on a copy, and BillableFields is replaced only when OK reported a change.
  BillableFieldValues handed = BillableFields;
  // An amount-only entry has no hours field: its amount stands in the billable hours.
  const bool amountOnly = Hours->Width() == 0;
  if (amountOnly) handed.Hours = Amount->Text();
  bool changed = false, fromHours = false;
  BillableFieldValues result;
  {
    TOptFieldsF dialog(this);
    dialog.Prepare(handed, amountOnly);
    dialog.runModal();
    // The results are read inside the scope, while the dialog still exists.
    changed = dialog.ChangedOnOk();
    fromHours = dialog.LastOnHoursOrRate();
    result = dialog.Result();
  }
  if (!changed) return;
  BillableFields = BillableValuesTaken(result);
  BillableFromHours = fromHours;
  // Tells the main window the change was taken: 2 when the dialog was last on the hours or rate, 1
  // otherwise.
  if (main) SendMessage(main, MainFormMouseActivateMessage, 0, fromHours ? 2 : 1);
}
