/*
 * Builds and runs the "Billable Fields" dialog on top of the inherited employee lookup form, whose
 * code and name boxes (CCACode, CCAName) it reuses. The constructor places every control at
 * 96-pixels-per-inch positions and then scales them all at once. Prepare stores the caller's
 * BillableFieldValues as handed_, fills the controls and disables or hides fields according to
 * TransactionEntry's kind and status. While the dialog is open, Hold and No Bill exclude each
 * other, Enter moves on like Tab, and the value boxes refuse typing over a space. Result,
 * ChangedOnOk and LastOnHoursOrRate are read afterwards, and all of them depend on Prepare having
 * run first.
 */
#include "dialogs/OptFieldsF.h"

#include "core/Globals.h"
#include "core/TransactionEntry.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/Beep.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/TextLabel.h"

TOptFieldsF* OptFieldsF = nullptr;

namespace {

UnitRegistration unit("dialogs/OptFieldsF", {"framework/ui/Application"}, [] {
  RegisterClass<TOptFieldsF>();
  RegisterFormVariable(OptFieldsF);
});

// The text every value box starts with and that No Bill writes; unticking No Bill also compares
// against it to tell whether the boxes were left untouched.
constexpr const char* kZero = "0.00";

// A value box on the row at top 58, 90 wide, before scaling; its label from makeLabel sits at top
// 40 with the same left.
TEdit* makeValue(TOptFieldsF* form, const char* name, int left) {
  auto* edit = PlaceControl<TEdit>(form, form, left, 58, 90, 22);
  edit->SetName(name);
  edit->SetText(kZero);
  return edit;
}

TextLabel* makeLabel(TOptFieldsF* form, const char* name, const char* caption, int left) {
  auto* label = PlaceControl<TextLabel>(form, form, left, 40, 98, 16);
  label->SetName(name);
  label->SetCaption(caption);
  return label;
}

}  // namespace

// Size option 1 gives 1.1, option 2 gives 1.25, and any other value gives 1.0.
double BillableFieldsScale(int SizeOption) { return SizeOption == 1 ? 1.1 : SizeOption == 2 ? 1.25 : 1.0; }

// Kind 1 always gets hours and rate captions and ignores AmountOnly; other kinds get amount and
// markup captions when AmountOnly is set, and units and charge captions otherwise.
BillableFieldCaptions BillableFieldCaptionsFor(int TransactionKind, bool AmountOnly) {
  if (TransactionKind == 1) return {"Billable Hours", "Billable Rate"};
  if (AmountOnly) return {"Actual Amount", "Markup Factor"};
  return {"Units", "Unit Charge"};
}

TOptFieldsF::TOptFieldsF(TComponent* AOwner) : TEmpLookF(AOwner) {
  SetName("OptFieldsF");
  SetCaption("Billable Fields");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  SetClientHeight(140);
  Label1->SetCaption("Billable");
  Label2->SetCaption("Employee");
  // One line under the other, however tall the screen's density makes a line.
  Label2->SetTop(Label1->Top() + Label1->Height());
  CCACode->SetBounds(80, 6, 64, 22);
  placeCaptionsBesideCode();
  CCAName->SetBounds(150, 6, 316, 22);
  LabelHours = makeLabel(this, "LabelHours", "Billable Hours", 12);
  BillHours = makeValue(this, "BillHours", 12);
  LabelRate = makeLabel(this, "LabelRate", "Billable Rate", 112);
  BillRate = makeValue(this, "BillRate", 112);
  LabelAmount = makeLabel(this, "LabelAmount", "Billable Amount", 212);
  BillAmount = makeValue(this, "BillAmount", 212);
  CBHold = PlaceControl<CheckBox>(this, this, 316, 60, 60, 18);
  CBHold->SetName("CBHold");
  CBHold->SetCaption("Hold");
  CBNoBill = PlaceControl<CheckBox>(this, this, 382, 60, 84, 18);
  CBNoBill->SetName("CBNoBill");
  CBNoBill->SetCaption("No Bill");
  OKBitBtn = PlaceControl<GlyphButton>(this, this, 140, 100, 90, 30);
  OKBitBtn->SetName("OKBitBtn");
  OKBitBtn->SetKind(gbkOK);
  CancelBitBtn = PlaceControl<GlyphButton>(this, this, 244, 100, 90, 30);
  CancelBitBtn->SetName("CancelBitBtn");
  CancelBitBtn->SetKind(gbkCancel);

  CBHold->OnClick = [this](TObject* Sender) { CBHoldClick(Sender); };
  CBNoBill->OnClick = [this](TObject* Sender) { CBNoBillClick(Sender); };
  for (TEdit* value : {BillHours, BillRate, BillAmount})
    value->OnKeyPress = [this](TObject* Sender, char& Key) { ValueKeyPress(Sender, Key); };
  // The previous OnEnter handler is captured and still called, so the inherited form's handling is
  // kept. Entering the code, name or amount box clears the flag, and entering hours or rate sets
  // it.
  for (TWinControl* control : std::initializer_list<TWinControl*>{CCACode, CCAName, BillHours, BillRate, BillAmount})
    control->OnEnter = [this, control, previous = control->OnEnter](TObject* Sender) {
      lastOnHoursOrRate_ = control == BillHours || control == BillRate;
      if (previous) previous(Sender);
    };
  OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
  // Runs after every control exists, because it rescales each child in Controls.
  scaleForSizeOption();
}

// The controls are placed for 96 pixels per inch, where the dialog is 476 pixels wide (595 at 120).
void TOptFieldsF::scaleForSizeOption() {
  // Example: option 2 at 120 ppi gives factor 1.25 and scale 1.5625, so the rate box at left 112
  // moves to 175.
  const double factor = BillableFieldsScale(FormSizeOption);
  const double scale = factor * PixelsPerInch() / 96;
  // At scale 1.0 the controls keep their places, but the width below is still set.
  if (scale != 1.0) {
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      c->SetBounds(static_cast<int>(c->Left() * scale), static_cast<int>(c->Top() * scale),
                   static_cast<int>(c->Width() * scale), static_cast<int>(c->Height() * scale));
    }
    SetClientHeight(static_cast<int>(ClientHeight() * scale));
  }
  // Option 0 at 96 ppi gives 595*96/120 = 476; option 2 at 120 ppi gives 743 (743.75 cut).
  SetClientWidth(static_cast<int>(595.0 * PixelsPerInch() / 120 * factor));
  // The code box's font grows by the option number, so 0, 1 or 2 larger; option 2 is also bold.
  CCACode->Font()->SetSize(CCACode->Font()->Size() + FormSizeOption);
  if (FormSizeOption == 2) CCACode->Font()->SetStyle({fsBold});
}

void TOptFieldsF::Prepare(const BillableFieldValues& Values, bool AmountOnly) {
  // handed_ is the baseline that ChangedOnOk compares against, that Result starts from, and that
  // unticking No Bill restores.
  handed_ = Values;
  if (TransactionEntry.UnallocatedWriteUpDown) {
    SetCaption(Caption() + ":  Unallocated write-up or write-down!");
    // The code is shown as blanks. ChangedOnOk trims both sides, so leaving it blank counts as no
    // change.
    handed_.EmployeeCode = "    ";
  }
  OpenEmployeeTables();
  CCAName->SetText(handed_.EmployeeName);
  CCACode->SetText(handed_.EmployeeCode);
  BillHours->SetText(handed_.Hours);
  BillRate->SetText(handed_.Rate);
  BillAmount->SetText(handed_.Amount);
  CBHold->SetChecked(handed_.Hold);
  CBNoBill->SetChecked(handed_.NoBill);
  const BillableFieldCaptions captions = BillableFieldCaptionsFor(TransactionEntry.Kind, AmountOnly);
  LabelHours->SetCaption(captions.Hours);
  LabelRate->SetCaption(captions.Rate);
  // Hidden rate and amount boxes shrink to width 0 and leave the tab order, but they still hold
  // the handed texts, so Result returns those unchanged.
  if (TransactionEntry.Kind == 1 && TransactionEntry.HideBillableRateAndAmount) {
    for (TEdit* value : {BillRate, BillAmount}) {
      value->SetWidth(0);
      value->SetTabStop(false);
    }
    LabelRate->SetCaption("");
    LabelAmount->SetCaption("");
  } else if (TransactionEntry.Kind != 1 && AmountOnly) {
    BillHours->SetEnabled(false);
    BillHours->SetColor(clSilver);
  }
  // Once billed or locked, Hold and No Bill are fixed. Locking alone also freezes rate and amount,
  // but hours stays editable.
  if (TransactionEntry.BilledStatus || TransactionEntry.LockedStatus) {
    CBHold->SetEnabled(false);
    CBNoBill->SetEnabled(false);
  }
  if (TransactionEntry.LockedStatus) {
    BillRate->SetEnabled(false);
    BillAmount->SetEnabled(false);
  }
}

void TOptFieldsF::CBHoldClick(TObject*) {
  // Ticking Hold clears No Bill; the reverse happens in CBNoBillClick.
  if (CBHold->Checked()) CBNoBill->SetChecked(false);
}

void TOptFieldsF::CBNoBillClick(TObject*) {
  if (CBNoBill->Checked()) {
    CBHold->SetChecked(false);
    for (TEdit* value : {BillHours, BillRate, BillAmount}) {
      value->SetText(kZero);
      value->SetEnabled(false);
    }
    return;
  }
  // Example: hours handed as 2.50; ticking No Bill shows 0.00, and unticking brings 2.50 back. A
  // value that no longer reads 0.00 is kept as it is.
  const bool untouched = BillHours->Text() == kZero && BillRate->Text() == kZero && BillAmount->Text() == kZero;
  if (untouched) {
    BillHours->SetText(handed_.Hours);
    BillRate->SetText(handed_.Rate);
    BillAmount->SetText(handed_.Amount);
  }
  for (TEdit* value : {BillHours, BillRate, BillAmount}) value->SetEnabled(true);
}

void TOptFieldsF::FormKeyPress(TObject*, char& Key) {
  if (Key != '\r') return;
  // Key 0 stops Enter from going any further, so the posted Tab moves focus to the next control
  // instead.
  Key = 0;
  qn::ui::postKeyStroke(VK_TAB);
}

void TOptFieldsF::ValueKeyPress(TObject* Sender, char& Key) {
  auto* edit = dynamic_cast<TEdit*>(Sender);
  // Backspace and other control keys (below space) always pass.
  if (!edit || Key < ' ') return;
  const AnsiString text = edit->Text();
  const int caret = edit->SelStart();
  const bool wholeSelected = edit->SelLength() == static_cast<int>(text.size()) && !text.empty();
  // Example: text " 2.50" with the caret at 0 beeps; selecting the whole text first lets the key
  // replace it, and a caret at the end always passes.
  if (caret < static_cast<int>(text.size()) && !wholeSelected && text[static_cast<std::size_t>(caret)] == ' ') {
    Key = 0;
    Beep();
  }
}

bool TOptFieldsF::ChangedOnOk() const {
  // False unless closed with OK; the rate is not among the compared values.
  return ModalResult() == mrOk &&
         (Trim(CCACode->Text()) != Trim(handed_.EmployeeCode) || BillHours->Text() != handed_.Hours ||
          BillAmount->Text() != handed_.Amount || CBHold->Checked() != handed_.Hold ||
          CBNoBill->Checked() != handed_.NoBill);
}

bool TOptFieldsF::LastOnHoursOrRate() const {
  const TWinControl* focused = ActiveControl();
  // Also true when focus has moved on to OK after hours or rate was entered last, because the flag
  // stays set.
  return focused == BillHours || focused == BillRate || lastOnHoursOrRate_;
}

BillableFieldValues TOptFieldsF::Result() const {
  // Fields the dialog never shows carry over from handed_; the code and name are taken untrimmed.
  BillableFieldValues result = handed_;
  result.EmployeeCode = CCACode->Text();
  result.EmployeeName = CCAName->Text();
  result.Hours = BillHours->Text();
  result.Rate = BillRate->Text();
  result.Amount = BillAmount->Text();
  result.Hold = CBHold->Checked();
  result.NoBill = CBNoBill->Checked();
  return result;
}
