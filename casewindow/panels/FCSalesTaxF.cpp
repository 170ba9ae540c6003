/*
 * A docked panel with the matter's sales-tax choices: boxes for fees, direct costs and indirect
 * costs, and a finance-charge box, each beside labels whose click moves the focus to the box.
 * PanelTax starts hidden. While a matter is loaded, entering one of the three tax boxes first
 * paints every box and label back to the panel colour, then paints that box and its label red, and
 * deactivating the panel clears the red. A click on any of the four boxes goes to
 * EditMatterForCheckBoxClick, so only a click by the user puts the matter into edit.
 */
#include "casewindow/panels/FCSalesTaxF.h"

#include "core/Globals.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/GroupFrame.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/TextLabel.h"

TFCSalesTaxF* FCSalesTaxF = nullptr;

namespace {

// Each box is 17 by 17 with no caption, its text being a separate label; the Tag is what
// CBFinanceChargeEnter uses to pick the label to redden.
CheckBox* box(TFCSalesTaxF* form, TWinControl* parent, const char* name, int tag, int left, int top) {
  auto* check = PlaceControl<CheckBox>(form, parent, left, top, 17, 17);
  check->SetName(name);
  check->SetTag(tag);
  check->SetColor(clScrollBar);
  return check;
}

TextLabel* label(TFCSalesTaxF* form, TWinControl* parent, const char* name, const char* caption, int left, int top,
                 void (TFCSalesTaxF::*click)(TObject*)) {
  auto* text = PlaceControl<TextLabel>(form, parent, left, top, 90, 16);
  text->SetName(name);
  text->SetCaption(caption);
  // Opaque so that the label's own colour shows, which is how ResetTaxHighlight and
  // CBFinanceChargeEnter highlight it.
  text->SetTransparent(false);
  text->SetColor(clScrollBar);
  // The member pointer lets one helper bind each label to its own handler; the Finance and Charges
  // labels both use Label1Click.
  text->OnClick = [form, click](TObject* Sender) { (form->*click)(Sender); };
  return text;
}

}  // namespace

TFCSalesTaxF::TFCSalesTaxF(TComponent* AOwner) : DockedPanel(AOwner) {
  SetName("FCSalesTaxF");
  SetColor(clScrollBar);
  SetClientWidth(389);
  SetClientHeight(48);
  PanelTax = PlaceControl<TPanel>(this, this, 0, 0, 389, 48);
  PanelTax->SetName("PanelTax");
  PanelTax->SetBevelOuter(bvNone);
  PanelTax->SetColor(clScrollBar);
  PanelTax->SetVisible(false);
  GroupBoxTax = PlaceControl<GroupFrame>(this, PanelTax, 2, 0, 300, 46);
  GroupBoxTax->SetName("GroupBoxTax");
  GroupBoxTax->SetCaption("   Apply Sales Tax to:  ");
  CBFees = box(this, GroupBoxTax, "CBFees", 1, 8, 20);
  LabelCBFees = label(this, GroupBoxTax, "LabelCBFees", "Fees", 28, 21, &TFCSalesTaxF::LabelCBFeesClick);
  LabelCBFees->SetWidth(40);
  CBDirectCosts = box(this, GroupBoxTax, "CBDirectCosts", 2, 72, 20);
  LabelCBDirectCosts =
      label(this, GroupBoxTax, "LabelCBDirectCosts", "Direct Costs", 92, 21, &TFCSalesTaxF::LabelCBDirectCostsClick);
  CBIndirectCosts = box(this, GroupBoxTax, "CBIndirectCosts", 3, 184, 20);
  LabelCBIndirectCosts = label(this, GroupBoxTax, "LabelCBIndirectCosts", "Indirect Costs", 204, 21,
                               &TFCSalesTaxF::LabelCBIndirectCostsClick);
  GBFinanceCharge = PlaceControl<GroupFrame>(this, PanelTax, 306, 0, 80, 46);
  GBFinanceCharge->SetName("GBFinanceCharge");
  // Tag 0 lies outside 1 to 3, so the label lookup in CBFinanceChargeEnter never uses it.
  CBFinanceCharge = box(this, GBFinanceCharge, "CBFinanceCharge", 0, 6, 18);
  // Two pixels from the box leave "Charges", sized to its text at 96 pixels per inch, inside the
  // frame.
  Label1 = label(this, GBFinanceCharge, "Label1", "Finance", 25, 10, &TFCSalesTaxF::Label1Click);
  Label1->SetWidth(50);
  Label2 = label(this, GBFinanceCharge, "Label2", "Charges", 25, 26, &TFCSalesTaxF::Label1Click);
  Label2->SetWidth(50);
  // The three tax boxes share one enter and one click handler; the Sender tells which box was
  // entered.
  for (CheckBox* tax : {CBFees, CBDirectCosts, CBIndirectCosts}) {
    tax->OnEnter = [this](TObject* Sender) { CBFinanceChargeEnter(Sender); };
    tax->OnClick = [this](TObject* Sender) { CBFeesClick(Sender); };
  }
  CBFinanceCharge->OnClick = [this](TObject* Sender) { CBFinanceChargeClick(Sender); };
  OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };
}

void TFCSalesTaxF::ResetTaxHighlight() {
  for (CheckBox* check : {CBFees, CBDirectCosts, CBIndirectCosts, CBFinanceCharge}) check->SetColor(clScrollBar);
  for (TextLabel* text : {LabelCBFees, LabelCBDirectCosts, LabelCBIndirectCosts, Label1, Label2})
    text->SetColor(clScrollBar);
}

void TFCSalesTaxF::FormDeactivate(TObject*) {
  // Mirrors the MatterLoaded check in CBFinanceChargeEnter, the only method that paints red.
  if (MatterLoaded) ResetTaxHighlight();
}

void TFCSalesTaxF::CBFinanceChargeEnter(TObject* Sender) {
  if (!MatterLoaded) return;
  // Resetting first leaves at most one box red when the focus moves between boxes.
  ResetTaxHighlight();
  auto* entered = static_cast<CheckBox*>(Sender);
  entered->SetColor(clRed);
  TextLabel* const labels[] = {nullptr, LabelCBFees, LabelCBDirectCosts, LabelCBIndirectCosts};
  // Entering CBDirectCosts, Tag 2, reddens labels[2], LabelCBDirectCosts; the range check keeps
  // the null entry at index 0 from being read.
  if (entered->Tag() >= 1 && entered->Tag() <= 3) labels[entered->Tag()]->SetColor(clRed);
}

void TFCSalesTaxF::CBFeesClick(TObject*) { EditMatterForCheckBoxClick(); }

void TFCSalesTaxF::CBFinanceChargeClick(TObject*) { EditMatterForCheckBoxClick(); }

void TFCSalesTaxF::LabelCBFeesClick(TObject*) { CBFees->SetFocus(); }

void TFCSalesTaxF::LabelCBDirectCostsClick(TObject*) { CBDirectCosts->SetFocus(); }

void TFCSalesTaxF::LabelCBIndirectCostsClick(TObject*) { CBIndirectCosts->SetFocus(); }

void TFCSalesTaxF::Label1Click(TObject*) { CBFinanceCharge->SetFocus(); }

namespace {

// The main block creates the panel by its class name and keeps it in FCSalesTaxF.
UnitRegistration unit("casewindow/FCSalesTaxF", {"framework/ui/Application"}, [] {
  RegisterClass<TFCSalesTaxF>();
  RegisterFormVariable(FCSalesTaxF);
});

}  // namespace
