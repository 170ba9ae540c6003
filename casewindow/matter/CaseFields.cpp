#include "casewindow/matter/CaseFields.h"

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "dialogs/CodeLookF.h"
#include "dialogs/EmpLookF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "editors/DBLookupCombo.h"

namespace {

// A stand-in form of the panel's name but of another class shows nothing.
template <class Panel, auto Member>
TControl* control(TForm& Form) {
  auto* panel = dynamic_cast<Panel*>(&Form);
  return panel ? panel->*Member : nullptr;
}

constexpr auto attorneyCode = &control<TEmpLookF, &TEmpLookF::CCACode>;
constexpr auto pickedCode = &control<TCodeLookF, &TCodeLookF::TableCode>;

using H = HostedPanel;
using A = AuditedAs;
constexpr auto padded = StoredAs::Padded, ownStep = StoredAs::OwnStep;
constexpr std::nullopt_t noPanel = std::nullopt;
constexpr bool saved = true, toReceptors = true;

// The columns: name, width, stored, compared, panel, control, saved, audited, label, turn and to
// receptors. The trail's order is not the record's: it is a column of its own.
const std::vector<CaseFieldFacts> kCaseFields = {
    // The keys and the client's values: not audited (the entry's header names the matter).
    {"Client Code", 7, ownStep, nullptr, H::ClientCaseLook, &control<TClientCaseLookF1, &TClientCaseLookF1::ClientCode>,
     saved, A::NotNoted, nullptr, 0, false},
    {"First 10 Client Last", 10, ownStep, nullptr, H::ClientCaseLook,
     &control<TClientCaseLookF1, &TClientCaseLookF1::ClientName>, saved, A::NotNoted, nullptr, 0, false},
    // From the client's record, not from a control.
    {"Client Coord Atty", 4, padded, nullptr, noPanel, nullptr, saved, A::NotNoted, nullptr, 0, false},
    {"Case Suffix", 7, ownStep, nullptr, H::ClientCaseLook, &control<TClientCaseLookF1, &TClientCaseLookF1::CaseSuffix>,
     saved, A::NotNoted, nullptr, 0, false},
    // The suffix and the client again, each key as its index wants them.
    {"RJCaseClient", 14, ownStep, nullptr, noPanel, nullptr, saved, A::NotNoted, nullptr, 0, false},
    {"LeftJustCaseSuffix", 7, ownStep, nullptr, noPanel, nullptr, saved, A::NotNoted, nullptr, 0, false},
    {"CaseClient", 14, ownStep, nullptr, noPanel, nullptr, saved, A::NotNoted, nullptr, 0, false},
    // The header's box is not bound to the record: a dummy's alternate identifier is its own.
    {"Alternate ID", 20, padded, "%-20s", H::ClientCaseLook,
     &control<TClientCaseLookF1, &TClientCaseLookF1::AlternateID>, saved, A::Text, "  Alternate Identifier: ", 0,
     false},
    // "###" when blank.
    {"Alt Billing Format", 3, ownStep, "%-3s", H::ClientCaseLook,
     &control<TClientCaseLookF1, &TClientCaseLookF1::AltBillFormat>, saved, A::Text, "  Alternate Format Code: ", 1,
     toReceptors},
    {"Description Line 1", 50, padded, "%-50s", H::CaseDescription,
     &control<TCaseDescriptionF, &TCaseDescriptionF::CaseDescription>, saved, A::Text, "  Case Description Line 1: ", 2,
     toReceptors},
    {"Resp Atty 1", 4, padded, "%-4s", H::Attorney1, attorneyCode, saved, A::Attorney, "  Resp Atty 1: ", 3,
     toReceptors},
    {"Resp Atty 2", 4, padded, "%-4s", H::Attorney2, attorneyCode, saved, A::Attorney, "  Resp Atty 2: ", 4,
     toReceptors},
    {"Resp Atty 3", 4, padded, "%-4s", H::Attorney3, attorneyCode, saved, A::Attorney, "  Resp Atty 3: ", 5,
     toReceptors},
    {"Department Code", 2, padded, "%-2s", H::Department, pickedCode, saved, A::CodePicker, "  Department: ", 6,
     toReceptors},
    // Compared as "%-1s", not in their stored width: the compare trims both sides, so the form only
    // gives a blank code its one blank, as the receptors have always been handed it.
    {"Case Type 1", 2, padded, "%-1s", H::CaseType1, pickedCode, saved, A::CodePicker, "  Case Type 1: ", 7,
     toReceptors},
    {"Case Type 2", 2, padded, "%-1s", H::CaseType2, pickedCode, saved, A::CodePicker, "  Case Type 2: ", 8,
     toReceptors},
    {"Case Type 3", 2, padded, "%-1s", H::CaseType3, pickedCode, saved, A::CodePicker, "  Case Type 3: ", 9,
     toReceptors},
    // The packed codes: their characters as CaseCodes.h makes them from the boxes of their panels.
    {"Finance Charge", 1, ownStep, "%-1s", H::SalesTax, nullptr, saved, A::FinanceCharge, "  Finance Charges: ", 18,
     toReceptors},
    {"Sales Tax", 1, ownStep, "%-1s", H::SalesTax, nullptr, saved, A::NotNoted, nullptr, 0, toReceptors},
    {"Ret Transfer Code", 1, ownStep, "%-1s", H::BillingBox, nullptr, saved, A::TransferCodes,
     "  Retainer Transfer Codes: ", 17, toReceptors},
    {"Statement Msg Code", 2, padded, "%-2s", H::StatementMessage, pickedCode, saved, A::CodePicker,
     "  Statement Message: ", 10, toReceptors},
    // The billing box's edits are bound to the record: a blank edit stores the field's blank.
    {"Fee BCC", 1, ownStep, "%-1s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::FBCC>, saved, A::Text,
     "  Fee Billing Cycle Code: ", 11, toReceptors},
    {"Cost BCC", 1, ownStep, "%-1s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::CBBC>, saved, A::Text,
     "  Cost Billing Cycle Code: ", 12, toReceptors},
    // A receptor never takes a closing status this way (DummyReceptors.cpp).
    {"Case Status 1", 1, ownStep, "%-1s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::BillingStatus1>, saved,
     A::Text, "  Billing Status 1: ", 13, toReceptors},
    // Dummy or receptor: the matter's own.
    {"Case Status 2", 1, ownStep, "%-1s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::BillingStatus2>, saved,
     A::Text, "  Billing Status 2: ", 14, false},
    {"Billing Rate Code", 2, ownStep, "%-2s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::BillingRate>, saved,
     A::Text, "  Billing Rate Code: ", 16, toReceptors},
    // Record dates (six blanks for none) from the pickers' dates; the screen reads their texts.
    {"Date Opened", 6, ownStep, kDisplayDate, H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::DateOpened>, saved,
     A::Text, "  Date Opened: ", 19, false},
    {"Date Closed", 6, ownStep, kDisplayDate, H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::DateClosed>, saved,
     A::Text, "  Date Closed: ", 20, false},
    // The amounts are packed numbers, compared in the float's text: 0.0001 when given as nothing.
    {"Threshhold", 0, ownStep, "%-5s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::Threshhold>, saved,
     A::Amount, "  Threshold: ", 15, false},
    // Not shown: six blanks when blank.
    {"Date Last Payment", 6, ownStep, nullptr, noPanel, nullptr, saved, A::NotNoted, nullptr, 0, false},
    {"Date Last Update", 6, ownStep, nullptr, noPanel, nullptr, saved, A::NotNoted, nullptr, 0, false},
    {"Retainer Min $", 0, ownStep, "%-12s", H::CaseMisc, &control<TCaseMiscF, &TCaseMiscF::RetainerMin>, saved,
     A::Amount, "  Retainer Minimum: ", 23, false},
    {"Cost Budget $", 0, ownStep, "%-14s", H::CaseMisc, &control<TCaseMiscF, &TCaseMiscF::CostBudget>, saved, A::Amount,
     "  Cost Budget: ", 22, false},
    {"Fee Budget $", 0, ownStep, "%-12s", H::CaseMisc, &control<TCaseMiscF, &TCaseMiscF::FeeBudget>, saved, A::Amount,
     "  Fee Budget: ", 21, false},
};

}  // namespace

const std::vector<CaseFieldFacts>& CaseFields() { return kCaseFields; }

const CaseFieldFacts* CaseFieldNamed(const AnsiString& Name) {
  for (const CaseFieldFacts& row : kCaseFields)
    if (Name == row.name) return &row;
  return nullptr;
}
