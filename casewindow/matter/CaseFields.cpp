#include "casewindow/matter/CaseFields.h"

#include "casewindow/matter/CaseSaveMapping.h"
#include "casewindow/matter/CaseSnapshot.h"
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

template <class Values, AnsiString Values::*Member>
AnsiString& slot(Values& V) {
  return V.*Member;
}
template <class Values, AnsiString (Values::*Array)[3], int I>
AnsiString& slotAt(Values& V) {
  return (V.*Array)[I];
}
template <AnsiString CaseScreenValues::*Member>
constexpr auto screen = &slot<CaseScreenValues, Member>;
template <AnsiString (CaseScreenValues::*Array)[3], int I>
constexpr auto screenAt = &slotAt<CaseScreenValues, Array, I>;
template <AnsiString CaseSnapshot::*Member>
constexpr auto kept = &slot<CaseSnapshot, Member>;
template <AnsiString (CaseSnapshot::*Array)[3], int I>
constexpr auto keptAt = &slotAt<CaseSnapshot, Array, I>;

// A stand-in form of the panel's name but of another class shows nothing.
template <class Panel, auto Member>
TControl* control(TForm& Form) {
  auto* panel = dynamic_cast<Panel*>(&Form);
  return panel ? panel->*Member : nullptr;
}

constexpr auto attorneyCode = &control<TEmpLookF, &TEmpLookF::CCACode>;
constexpr auto pickedCode = &control<TCodeLookF, &TCodeLookF::TableCode>;

using S = CaseScreenValues;
using K = CaseSnapshot;
using H = HostedPanel;
using A = AuditedAs;
constexpr auto padded = StoredAs::Padded, ownStep = StoredAs::OwnStep;
constexpr std::nullopt_t noPanel = std::nullopt;
constexpr bool saved = true, toReceptors = true;

// The columns: name, width, stored, compared, panel, control, screen, snapshot, saved, audited,
// label, turn, to receptors and, for a picker, where the screen puts the name it shows. The trail's
// order is not the record's: it is a column of its own.
const std::vector<CaseFieldFacts> kCaseFields = {
    // The keys and the client's values: not audited (the entry's header names the matter).
    {"Client Code", 7, ownStep, nullptr, H::ClientCaseLook, &control<TClientCaseLookF1, &TClientCaseLookF1::ClientCode>,
     screen<&S::ClientCode>, nullptr, saved, A::NotNoted, nullptr, 0, false},
    {"First 10 Client Last", 10, ownStep, nullptr, H::ClientCaseLook,
     &control<TClientCaseLookF1, &TClientCaseLookF1::ClientName>, screen<&S::ClientName>, nullptr, saved, A::NotNoted,
     nullptr, 0, false},
    // From the client's record, not from a control.
    {"Client Coord Atty", 4, padded, nullptr, noPanel, nullptr, screen<&S::ClientCoordAtty>, nullptr, saved,
     A::NotNoted, nullptr, 0, false},
    {"Case Suffix", 7, ownStep, nullptr, H::ClientCaseLook, &control<TClientCaseLookF1, &TClientCaseLookF1::CaseSuffix>,
     screen<&S::CaseSuffix>, nullptr, saved, A::NotNoted, nullptr, 0, false},
    // The suffix and the client again, each key as its index wants them.
    {"RJCaseClient", 14, ownStep, nullptr, noPanel, nullptr, nullptr, nullptr, saved, A::NotNoted, nullptr, 0, false},
    {"LeftJustCaseSuffix", 7, ownStep, nullptr, noPanel, nullptr, nullptr, nullptr, saved, A::NotNoted, nullptr, 0,
     false},
    {"CaseClient", 14, ownStep, nullptr, noPanel, nullptr, nullptr, nullptr, saved, A::NotNoted, nullptr, 0, false},
    // The header's box is not bound to the record: a dummy's alternate identifier is its own.
    {"Alternate ID", 20, padded, "%-20s", H::ClientCaseLook, &control<TClientCaseLookF1, &TClientCaseLookF1::AlternateID>,
     screen<&S::AlternateID>, kept<&K::AlternateID>, saved, A::Text, "  Alternate Identifier: ", 0, false},
    // "###" when blank.
    {"Alt Billing Format", 3, ownStep, "%-3s", H::ClientCaseLook,
     &control<TClientCaseLookF1, &TClientCaseLookF1::AltBillFormat>, screen<&S::AltBillFormat>,
     kept<&K::AltBillingFormat>, saved, A::Text, "  Alternate Format Code: ", 1, toReceptors},
    {"Description Line 1", 50, padded, "%-50s", H::CaseDescription,
     &control<TCaseDescriptionF, &TCaseDescriptionF::CaseDescription>, screen<&S::Description>,
     kept<&K::DescriptionLine1>, saved, A::Text, "  Case Description Line 1: ", 2, toReceptors},
    {"Resp Atty 1", 4, padded, "%-4s", H::Attorney1, attorneyCode, screenAt<&S::RespAttyCode, 0>,
     keptAt<&K::RespAtty, 0>, saved, A::Attorney, "  Resp Atty 1: ", 3, toReceptors, screenAt<&S::RespAttyName, 0>},
    {"Resp Atty 2", 4, padded, "%-4s", H::Attorney2, attorneyCode, screenAt<&S::RespAttyCode, 1>,
     keptAt<&K::RespAtty, 1>, saved, A::Attorney, "  Resp Atty 2: ", 4, toReceptors, screenAt<&S::RespAttyName, 1>},
    {"Resp Atty 3", 4, padded, "%-4s", H::Attorney3, attorneyCode, screenAt<&S::RespAttyCode, 2>,
     keptAt<&K::RespAtty, 2>, saved, A::Attorney, "  Resp Atty 3: ", 5, toReceptors, screenAt<&S::RespAttyName, 2>},
    {"Department Code", 2, padded, "%-2s", H::Department, pickedCode, screen<&S::DepartmentCode>,
     kept<&K::DepartmentCode>, saved, A::CodePicker, "  Department: ", 6, toReceptors, screen<&S::DepartmentDesc>},
    // Compared as "%-1s", not in their stored width: the compare trims both sides, so the form only
    // gives a blank code its one blank, as the receptors have always been handed it.
    {"Case Type 1", 2, padded, "%-1s", H::CaseType1, pickedCode, screenAt<&S::CaseTypeCode, 0>,
     keptAt<&K::CaseType, 0>, saved, A::CodePicker, "  Case Type 1: ", 7, toReceptors, screenAt<&S::CaseTypeDesc, 0>},
    {"Case Type 2", 2, padded, "%-1s", H::CaseType2, pickedCode, screenAt<&S::CaseTypeCode, 1>,
     keptAt<&K::CaseType, 1>, saved, A::CodePicker, "  Case Type 2: ", 8, toReceptors, screenAt<&S::CaseTypeDesc, 1>},
    {"Case Type 3", 2, padded, "%-1s", H::CaseType3, pickedCode, screenAt<&S::CaseTypeCode, 2>,
     keptAt<&K::CaseType, 2>, saved, A::CodePicker, "  Case Type 3: ", 9, toReceptors, screenAt<&S::CaseTypeDesc, 2>},
    // The packed codes: their characters as CaseCodes.h makes them from the boxes of their panels.
    {"Finance Charge", 1, ownStep, "%-1s", H::SalesTax, nullptr, screen<&S::FinanceCharge>, kept<&K::FinanceCharge>,
     saved, A::FinanceCharge, "  Finance Charges: ", 18, toReceptors},
    {"Sales Tax", 1, ownStep, "%-1s", H::SalesTax, nullptr, screen<&S::SalesTax>, kept<&K::SalesTax>, saved,
     A::NotNoted, nullptr, 0, toReceptors},
    {"Ret Transfer Code", 1, ownStep, "%-1s", H::BillingBox, nullptr, screen<&S::RetTransferCode>,
     kept<&K::RetTransferCode>, saved, A::TransferCodes, "  Retainer Transfer Codes: ", 17, toReceptors},
    {"Statement Msg Code", 2, padded, "%-2s", H::StatementMessage, pickedCode, screen<&S::StatementMsgCode>,
     kept<&K::StatementMsgCode>, saved, A::CodePicker, "  Statement Message: ", 10, toReceptors, screen<&S::StatementMsgDesc>},
    // The billing box's edits are bound to the record: a blank edit stores the field's blank.
    {"Fee BCC", 1, ownStep, "%-1s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::FBCC>, screen<&S::FeeBCC>,
     kept<&K::FeeBCC>, saved, A::Text, "  Fee Billing Cycle Code: ", 11, toReceptors},
    {"Cost BCC", 1, ownStep, "%-1s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::CBBC>, screen<&S::CostBCC>,
     kept<&K::CostBCC>, saved, A::Text, "  Cost Billing Cycle Code: ", 12, toReceptors},
    // A receptor never takes a closing status this way (DummyReceptors.cpp).
    {"Case Status 1", 1, ownStep, "%-1s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::BillingStatus1>,
     screen<&S::BillingStatus1>, kept<&K::CaseStatus1>, saved, A::Text, "  Billing Status 1: ", 13, toReceptors},
    // Dummy or receptor: the matter's own.
    {"Case Status 2", 1, ownStep, "%-1s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::BillingStatus2>,
     screen<&S::BillingStatus2>, kept<&K::CaseStatus2>, saved, A::Text, "  Billing Status 2: ", 14, false},
    {"Billing Rate Code", 2, ownStep, "%-2s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::BillingRate>,
     screen<&S::BillingRate>, kept<&K::BillingRateCode>, saved, A::Text, "  Billing Rate Code: ", 16, toReceptors},
    // Record dates (six blanks for none) from the pickers' dates; the screen reads their texts.
    {"Date Opened", 6, ownStep, kDisplayDate, H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::DateOpened>,
     screen<&S::DateOpened>, kept<&K::DateOpened>, saved, A::Text, "  Date Opened: ", 19, false},
    {"Date Closed", 6, ownStep, kDisplayDate, H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::DateClosed>,
     screen<&S::DateClosed>, kept<&K::DateClosed>, saved, A::Text, "  Date Closed: ", 20, false},
    // The amounts are packed numbers, compared in the float's text: 0.0001 when given as nothing.
    {"Threshhold", 0, ownStep, "%-5s", H::BillingBox, &control<TBillingBoxF, &TBillingBoxF::Threshhold>,
     screen<&S::Threshhold>, kept<&K::Threshhold>, saved, A::Amount, "  Threshold: ", 15, false},
    // Not shown: six blanks when blank.
    {"Date Last Payment", 6, ownStep, nullptr, noPanel, nullptr, nullptr, nullptr, saved, A::NotNoted, nullptr, 0,
     false},
    {"Date Last Update", 6, ownStep, nullptr, noPanel, nullptr, nullptr, nullptr, saved, A::NotNoted, nullptr, 0, false},
    {"Retainer Min $", 0, ownStep, "%-12s", H::CaseMisc, &control<TCaseMiscF, &TCaseMiscF::RetainerMin>,
     screen<&S::RetainerMin>, kept<&K::RetainerMin>, saved, A::Amount, "  Retainer Minimum: ", 23, false},
    {"Cost Budget $", 0, ownStep, "%-14s", H::CaseMisc, &control<TCaseMiscF, &TCaseMiscF::CostBudget>,
     screen<&S::CostBudget>, kept<&K::CostBudget>, saved, A::Amount, "  Cost Budget: ", 22, false},
    {"Fee Budget $", 0, ownStep, "%-12s", H::CaseMisc, &control<TCaseMiscF, &TCaseMiscF::FeeBudget>,
     screen<&S::FeeBudget>, kept<&K::FeeBudget>, saved, A::Amount, "  Fee Budget: ", 21, false},
};

}  // namespace

const std::vector<CaseFieldFacts>& CaseFields() { return kCaseFields; }

const CaseFieldFacts* CaseFieldNamed(const AnsiString& Name) {
  for (const CaseFieldFacts& row : kCaseFields)
    if (Name == row.name) return &row;
  return nullptr;
}
