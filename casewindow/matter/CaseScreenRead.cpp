/*
 * Reads the hosted panels into CaseScreenValues: one value for each CaseFields row that has a
 * control, plus the coordinating attorney, the description caption, three codes packed from
 * checkboxes, and the retainer reserve. Whenever a panel is not found, the value comes from the
 * case record. Dates come in the picker's display form, so a fallback matches what a shown picker
 * would give. Picked names are recorded only for rows whose control was found.
 */
#include "casewindow/matter/CaseScreenRead.h"

#include "casewindow/CaseCodes.h"
#include "casewindow/matter/CaseFields.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/FCSalesTaxF.h"
#include "casewindow/panels/HostedPanels.h"
#include "dialogs/CodeLookF.h"
#include "dialogs/EmpLookF.h"
#include "editors/DBLookupCombo.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

AnsiString stored(const TDataSet& Case, const char* Field) { return Case.FieldByName(Field)->AsString(); }

// A record date as its picker would show it; any other field as stored.
AnsiString asStored(const TDataSet& Case, const CaseFieldFacts& Row) {
  // Dates pass through SnapshotForm with kDisplayDate, so the fallback text equals the picker's
  // text.
  return IsDisplayDateForm(Row.compared) ? SnapshotForm(Case, Row.name, kDisplayDate) : stored(Case, Row.name);
}

TControl* controlOf(const CaseFieldFacts& Row) {
  // A row with no panel, or whose panel is not hosted, yields null. ReadCaseScreen then takes the
  // stored value.
  TForm* panel = Row.panel ? FindHostedPanel(*Row.panel) : nullptr;
  return panel ? Row.control(*panel) : nullptr;
}

// What a picker shows beside its code: the employee's name or the code's description; nothing for
// a field of another panel.
AnsiString pickedName(const CaseFieldFacts& Row) {
  // Called only after controlOf found a control, so Row.panel is set here.
  TForm* panel = FindHostedPanel(*Row.panel);
  if (auto* attorney = dynamic_cast<TEmpLookF*>(panel)) return attorney->CCAName->Text();
  if (auto* code = dynamic_cast<TCodeLookF*>(panel)) return code->TableDesc->Text();
  return {};
}

// Each checked box adds its constant. The sums below are turned into the record's letter or digit
// by the code functions.
int bitIf(const CheckBox* Box, int Bit) { return Box->Checked() ? Bit : 0; }

void readPackedCodes(const TDataSet& Case, CaseScreenValues& V) {
  auto* tax = FindHostedPanelAs<TFCSalesTaxF>(HostedPanel::SalesTax);
  auto* billingCodes = FindHostedPanelAs<TEBF2F>(HostedPanel::BillingCodes);
  // The finance charge boxes lie on two panels. If either panel is missing, the stored code is
  // kept whole rather than rebuilt from half of its boxes.
  V["Finance Charge"] = tax && billingCodes ? FinanceChargeCodeLetter(bitIf(tax->CBFinanceCharge, fcFinanceCharge) +
                                                                  bitIf(billingCodes->CheckBoxTask, fcTask) +
                                                                  bitIf(billingCodes->CheckBoxActivity, fcActivity) +
                                                                  bitIf(billingCodes->CheckBoxExpense, fcExpense))
                                        : stored(Case, "Finance Charge");
  // Without the sales tax panel, the stored digit stands.
  V["Sales Tax"] = tax ? SalesTaxCodeDigit(bitIf(tax->CBFees, stFees) + bitIf(tax->CBDirectCosts, stDirectCosts) +
                                       bitIf(tax->CBIndirectCosts, stIndirectCosts))
                   : stored(Case, "Sales Tax");
  auto* box = FindHostedPanelAs<TBillingBoxF>(HostedPanel::BillingBox);
  // Without the billing box, the stored transfer letter stands.
  V["Ret Transfer Code"] = box ? RetTransferCodeLetter(bitIf(box->RTFeesCB, rtFees) + bitIf(box->RTDirectCostsCB, rtDirectCosts) +
                                                  bitIf(box->RTIndirectCostsCB, rtIndirectCosts) +
                                                  bitIf(box->RTFinanceChargesCB, rtFinanceCharges) +
                                                  bitIf(box->RTSalesTaxCB, rtSalesTax))
                          : stored(Case, "Ret Transfer Code");
}

}  // namespace

CaseScreenValues ReadCaseScreen(const TDataSet& Case, const TDataSet* Client) {
  CaseScreenValues v;
  for (const CaseFieldFacts& row : CaseFields()) {
    // Rows without a control accessor get no value here.
    if (!row.control) continue;
    const TControl* control = controlOf(row);
    v[row] = control ? control->Text() : asStored(Case, row);
    if (control) v.Picked[row] = pickedName(row);
  }
  // An open client record's CCA overrides the matter's own coordinating attorney.
  v["Client Coord Atty"] = Client && Client->Active() ? stored(*Client, "CCA") : stored(Case, "Client Coord Atty");
  // The caption is only set when the description panel exists; otherwise it stays as constructed.
  if (auto* description = FindHostedPanelAs<TCaseDescriptionF>(HostedPanel::CaseDescription))
    v.DescriptionCaption = description->LabelDescription1->Caption();
  readPackedCodes(Case, v);
  auto* misc = FindHostedPanelAs<TCaseMiscF>(HostedPanel::CaseMisc);
  // A missing budget panel reads as an unchecked reserve box.
  v.RetainerReserve = misc && misc->CheckBoxRetainerReserve->Checked();
  return v;
}
