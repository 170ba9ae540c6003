/*
 * Builds the docked billing panel in code. Status, BCC, rate-code and threshold edits are bound to
 * the case table, and three date pickers show its dates. Five retainer-transfer check boxes sit in
 * a group along the bottom, and two tables on the QNWIN database are owned by the form. Shared
 * handlers do the work: the boxes and dates put the matter into edit only after a user change, and
 * full rate-code or threshold entries move focus on with an automatic Tab. Entering a transfer box
 * highlights it and its label in red until the group is left or the form deactivates, and a click
 * on the rate-code label opens the rates dialog modally.
 */
#include "casewindow/panels/BillingBoxF.h"

#include "core/DM.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/GroupFrame.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "casewindow/panels/RatesF.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"

TBillingBoxF* BillingBoxF = nullptr;

namespace {

constexpr int kWidth = 295;
// 203 at 120 pixels per inch, as the main window sizes it.
constexpr int kHeight = 162;
// Index into ActiveFileRights whose "Y" lets the user edit the matter.
constexpr int kFileRightEdit = 2;

TextLabel* label(TBillingBoxF* form, TWinControl* parent, const char* name, const char* caption, int left, int top,
                 int width) {
  // Labels are 16 pixels high, a little shorter than the 22-pixel edits beside them.
  auto* text = PlaceControl<TextLabel>(form, parent, left, top, width, 16);
  text->SetName(name);
  text->SetCaption(caption);
  return text;
}

TdcDBEdit* edit(TBillingBoxF* form, const char* name, const char* field, int left, int top, int width, int maxLength) {
  // Edits are bound to the case table only when the data module exists; the data field is set
  // either way.
  auto* box = PlaceControl<TdcDBEdit>(form, form->PanelBilling, left, top, width, 22);
  box->SetName(name);
  if (DM) box->SetDataSource(DM->SourceOf(DM->Case1_));
  box->SetDataField(field);
  box->SetMaxLength(maxLength);
  return box;
}

TdcDBDateTimePicker* datePicker(TBillingBoxF* form, const char* name, int left, int top) {
  auto* picker = PlaceControl<TdcDBDateTimePicker>(form, form->PanelBilling, left, top, 92, 22);
  picker->SetName(name);
  picker->SetUnboundDataType(dcDTEdtDate);
  picker->SetDisplayFormat("mm/dd/yy");
  picker->SetEpoch(1980);
  // A date typed into a matter is one that exists: the 30th of February is refused, not moved.
  picker->SetRefuseImpossibleDays(true);
  // Each picker starts blank.
  picker->SetText("");
  return picker;
}

// A retainer-transfer box with its label beside it; a click on the label focuses the box.
CheckBox* transferBox(TBillingBoxF* form, const char* name, int tag, const char* labelName, const char* caption,
                      int left, int top, TextLabel*& text) {
  // Box and label share the tag, 0 to 4, which RTFeesCBEnter uses to find the label to highlight.
  auto* check = PlaceControl<CheckBox>(form, form->RTGroupBox, left, top, 17, 17);
  check->SetName(name);
  check->SetTag(tag);
  check->SetColor(clScrollBar);
  text = label(form, form->RTGroupBox, labelName, caption, left + 20, top + 1, 34);
  text->SetTag(tag);
  text->SetTransparent(false);
  text->SetColor(clScrollBar);
  text->OnClick = [check](TObject*) { check->SetFocus(); };
  return check;
}

// Puts the matter into edit when the user changed one of the panel's own controls (the screen's
// active control is then of that kind) while it is browsing and the user may edit it.
template <class Control>
void editMatterOnUserChange() {
  if (!dynamic_cast<Control*>(Screen->ActiveControl())) return;
  // Only a browsing, open case table with edit rights is put into edit; when it is already in edit
  // or insert, nothing is done.
  if (DM && DM->Case1_->Active() && DM->Case1_->State() == dsBrowse && ActiveFileRights[kFileRightEdit] == "Y")
    DM->Case1_->Edit();
}

}  // namespace

TBillingBoxF::TBillingBoxF(TComponent* AOwner) : DockedPanel(AOwner) {
  SetName("BillingBoxF");
  SetColor(clScrollBar);
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);
  // The inner panel fills the whole client area and carries every control but the group's
  // contents.
  PanelBilling = PlaceControl<TPanel>(this, this, 0, 0, kWidth, kHeight);
  PanelBilling->SetName("PanelBilling");
  PanelBilling->SetBevelOuter(bvNone);
  PanelBilling->SetColor(clScrollBar);

  // Two columns of rows 24 pixels apart, the retainer-transfer group along the bottom.
  LabelBillingStatus1 = label(this, PanelBilling, "LabelBillingStatus1", "Status 1", 4, 5, 68);
  BillingStatus1 = edit(this, "BillingStatus1", "Case Status 1", 74, 2, 22, 1);
  // Status letters are held in upper case, matching the upper-case choices listed in the hints.
  BillingStatus1->SetCharCase(ecUpperCase);
  BillingStatus1->SetHint("Valid choices are CDFGHIPRTUVX or Blank.\rSee Help for more detail.");
  BillingStatus1->SetShowHint(true);
  LabelBillingStatus2 = label(this, PanelBilling, "LabelBillingStatus2", "Status 2", 150, 5, 70);
  BillingStatus2 = edit(this, "BillingStatus2", "Case Status 2", 222, 2, 22, 1);
  BillingStatus2->SetCharCase(ecUpperCase);
  BillingStatus2->SetHint(
      "Valid choices are <blank> or\rD     Dummy Case\rR     Receptor Case\rC     Contingency Case\rN     "
      "Non-Billable Case\rF     Frozen Case\r\rSee Help for more detail.");
  BillingStatus2->SetShowHint(true);
  LabelFBCC = label(this, PanelBilling, "LabelFBCC", "Fee BCC", 4, 29, 68);
  FBCC = edit(this, "FBCC", "Fee BCC", 74, 26, 22, 1);
  LabelCBBC = label(this, PanelBilling, "LabelCBBC", "Cost BCC", 150, 29, 70);
  CBBC = edit(this, "CBBC", "Cost BCC", 222, 26, 22, 1);
  LabelBillingRateCode = label(this, PanelBilling, "LabelBillingRateCode", "Rate Code", 4, 53, 68);
  BillingRate = edit(this, "BillingRate", "Billing Rate Code", 74, 50, 30, 2);
  LabelThreshhold = label(this, PanelBilling, "LabelThreshhold", "Threshold", 150, 53, 70);
  Threshhold = edit(this, "Threshhold", "Threshhold", 222, 50, 60, 5);
  LabelDateOpened = label(this, PanelBilling, "LabelDateOpened", "Opened", 4, 77, 52);
  DateOpened = datePicker(this, "DateOpened", 58, 74);
  LabelDateClosed = label(this, PanelBilling, "LabelDateClosed", "Closed", 154, 77, 46);
  DateClosed = datePicker(this, "DateClosed", 201, 74);
  LabelLastPosted = label(this, PanelBilling, "LabelLastPosted", "This case was last posted on", 2, 101, 202);
  DateLastPosted = datePicker(this, "DateLastPosted", 205, 98);
  DateLastPosted->SetWidth(88);
  // The last-posted date is only shown; the user cannot change it here.
  DateLastPosted->SetEnabled(false);

  RTGroupBox = PlaceControl<GroupFrame>(this, PanelBilling, 2, 120, kWidth - 4, 40);
  RTGroupBox->SetName("RTGroupBox");
  RTGroupBox->SetCaption(" Retainer Transfers ");
  // Below the caption's line and centred in the room it leaves, at either density.
  constexpr int kTransferTop = 19;
  RTFeesCB = transferBox(this, "RTFeesCB", 0, "LabelRTFees", "Fees", 6, kTransferTop, LabelRTFees);
  RTDirectCostsCB =
      transferBox(this, "RTDirectCostsCB", 1, "LabelRTDirectCosts", "DC", 66, kTransferTop, LabelRTDirectCosts);
  RTIndirectCostsCB =
      transferBox(this, "RTIndirectCostsCB", 2, "LabelRTIndirectCosts", "IC", 122, kTransferTop, LabelRTIndirectCosts);
  RTFinanceChargesCB = transferBox(this, "RTFinanceChargesCB", 3, "LabelRTFinanceCharges", "FC", 178, kTransferTop,
                                   LabelRTFinanceCharges);
  RTSalesTaxCB = transferBox(this, "RTSalesTaxCB", 4, "LabelRTSalesTax", "Tax", 234, kTransferTop, LabelRTSalesTax);

  // Both tables are owned by the form but not opened here.
  FeeSplit_ = new TdcTbTable(this);
  FeeSplit_->SetName("FeeSplit_");
  FeeSplit_->SetDatabaseName("QNWIN");
  receptors_ = new TdcTbTable(this);
  receptors_->SetName("Receptors");
  receptors_->SetDatabaseName("QNWIN");

  BillingStatus1->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
    BillingStatus1KeyDown(Sender, Key, Shift);
  };
  BillingStatus1->OnKeyPress = [this](TObject* Sender, char& Key) { BillingStatus1KeyPress(Sender, Key); };
  BillingStatus1->OnChange = [this](TObject* Sender) { BillingStatus1Change(Sender); };
  BillingStatus2->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
    BillingStatus2KeyDown(Sender, Key, Shift);
  };
  BillingStatus2->OnChange = [this](TObject* Sender) { BillingStatus2Change(Sender); };
  // Rate code and threshold share one handler, which tells them apart by Sender.
  for (TdcDBEdit* full : {BillingRate, Threshhold})
    full->OnChange = [this](TObject* Sender) { BillingRateChange(Sender); };
  for (CheckBox* box : {RTFeesCB, RTDirectCostsCB, RTIndirectCostsCB, RTFinanceChargesCB, RTSalesTaxCB}) {
    // All five boxes share the click and enter handlers; the box's tag tells them apart.
    box->OnClick = [this](TObject* Sender) { RTFeesCBClick(Sender); };
    box->OnEnter = [this](TObject* Sender) { RTFeesCBEnter(Sender); };
  }
  RTGroupBox->OnExit = [this](TObject* Sender) { RTGroupBoxExit(Sender); };
  for (TdcDBDateTimePicker* date : {DateOpened, DateClosed}) {
    // Both editable dates share the change and key handlers; DateLastPosted gets neither.
    date->OnChange = [this](TObject* Sender) { DateOpenedChange(Sender); };
    date->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { DateClosedKeyDown(Sender, Key, Shift); };
  }
  LabelBillingRateCode->OnClick = [this](TObject* Sender) { LabelBillingRateCodeClick(Sender); };
  // The label seems pressed while the button is down.
  LabelBillingRateCode->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    // One pixel down while pressed and back up on release, so the label looks like a button.
    LabelBillingRateCode->SetTop(LabelBillingRateCode->Top() + 1);
  };
  LabelBillingRateCode->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
    LabelBillingRateCode->SetTop(LabelBillingRateCode->Top() - 1);
  };
  OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };
}

void TBillingBoxF::BillingRateChange(TObject* Sender) {
  // Told by either edit; known by which it is, not cast: an edit that is going is no longer one.
  TdcDBEdit* const full = Sender == BillingRate ? BillingRate : Sender == Threshhold ? Threshhold : nullptr;
  if (!full) return;
  // Only the user's typing moves on; a matter shown while the edit has the focus does not.
  if (Screen->ActiveControl() != full || !full->Modified()) return;
  // Example: rate code has MaxLength 2, so typing "A" stops here and typing "AB" goes on to post
  // the Tab.
  if (static_cast<int>(full->Text().size()) < full->MaxLength()) return;
  // The threshold moves on only when the caret is at the end of its full text, not while the user
  // edits its middle.
  if (full == Threshhold && full->SelStart() < static_cast<int>(full->Text().size())) return;
  // The Tab a typist types after the full code is the one this stands for.
  qn::ui::postAutomaticTab();
}

// Puts every box and label back to the panel colour, clearing whichever was red.
void TBillingBoxF::ResetTransferHighlight() {
  for (CheckBox* box : {RTFeesCB, RTDirectCostsCB, RTIndirectCostsCB, RTFinanceChargesCB, RTSalesTaxCB})
    box->SetColor(clScrollBar);
  for (TextLabel* text : {LabelRTFees, LabelRTDirectCosts, LabelRTIndirectCosts, LabelRTFinanceCharges, LabelRTSalesTax})
    text->SetColor(clScrollBar);
}

void TBillingBoxF::RTFeesCBEnter(TObject* Sender) {
  ResetTransferHighlight();
  auto* entered = static_cast<CheckBox*>(Sender);
  TextLabel* const labels[] = {LabelRTFees, LabelRTDirectCosts, LabelRTIndirectCosts, LabelRTFinanceCharges,
                               LabelRTSalesTax};
  entered->SetColor(clRed);
  // The tag is checked before it indexes the five labels, so a box with another tag only turns
  // itself red.
  if (entered->Tag() >= 0 && entered->Tag() <= 4) labels[entered->Tag()]->SetColor(clRed);
}

void TBillingBoxF::RTGroupBoxExit(TObject*) { ResetTransferHighlight(); }

void TBillingBoxF::FormDeactivate(TObject*) {
  // The highlight is reset only while a matter is loaded.
  if (MatterLoaded) ResetTransferHighlight();
}

void TBillingBoxF::RTFeesCBClick(TObject*) { editMatterOnUserChange<CheckBox>(); }

void TBillingBoxF::DateOpenedChange(TObject*) { editMatterOnUserChange<TdcDBCustomDateTimePicker>(); }

void TBillingBoxF::DateClosedKeyDown(TObject*, WORD& Key, TShiftState) {
  // Numeric-keypad keys become the digit keys' codes (numpad 7 gives '7'), and letter keys are
  // swallowed by zeroing Key.
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD0 + 9) Key = static_cast<WORD>('0' + (Key - VK_NUMPAD0));
  else if (Key >= 'A' && Key <= 'Z') Key = 0;
}

void TBillingBoxF::LabelBillingRateCodeClick(TObject*) {
  const AnsiString code = BillingRate->Text();
  // A blank or all-space code opens no dialog; the user is sent back to the edit.
  if (Trim(code).empty()) {
    ShowInformationBox("Please supply a billing rate.");
    BillingRate->SetFocus();
    return;
  }
  // The dialog reads the code from RateCodeShown, cut or padded to two characters: "A" gives "A"
  // and a space.
  RateCodeShown = Format("%-2.2s", {code});
  std::unique_ptr<TRatesF> rates = std::make_unique<TRatesF>(this);
  // The dialog runs modally, and the unique_ptr deletes it once the dialog has closed.
  rates->runModal();
}

namespace {

// The main block creates the panel by its class name and keeps it in BillingBoxF.
UnitRegistration unit("casewindow/BillingBoxF", {"framework/ui/Application"}, [] {
  // The class is registered alongside the form variable that holds its instance.
  RegisterClass<TBillingBoxF>();
  RegisterFormVariable(BillingBoxF);
});

}  // namespace
