#pragma once
// The matter as it was loaded or last saved: the audited fields of the case record, each padded
// as the audit trail compares them (always trimmed on both sides), and every value the save
// writes. Taken each time a matter is shown and after every save.
#include <vector>

#include "framework/base/AnsiString.h"

class TDataSet;

struct CaseSnapshot {
  AnsiString AlternateID;         // "%-20s"
  AnsiString DescriptionLine1;    // "%-50s"
  AnsiString AltBillingFormat;    // "%-3s"
  AnsiString RespAtty[3];         // "%-4s"
  AnsiString CaseType[3];         // "%-1s"
  AnsiString DepartmentCode;      // "%-2s"
  AnsiString CaseStatus1;         // "%-1s"
  AnsiString CaseStatus2;         // "%-1s"
  AnsiString StatementMsgCode;    // "%-2s"
  AnsiString Threshhold;          // the float's text, "%-5s"
  AnsiString FeeBCC;              // "%-1s"
  AnsiString CostBCC;             // "%-1s"
  AnsiString BillingRateCode;     // "%-2s"
  AnsiString FinanceCharge;       // "%-1s"
  AnsiString SalesTax;            // "%-1s"
  AnsiString RetTransferCode;     // "%-1s"
  AnsiString DateOpened;          // display date "%-8s"; one blank when the record has none
  AnsiString DateClosed;          // the same
  AnsiString FeeBudget;           // "%-12s"
  AnsiString CostBudget;          // "%-14s"
  AnsiString RetainerMin;         // "%-12s"
  AnsiString RetainerReserve;     // "Y" or "N", the budget panel's box
  AnsiString EBFFinanceCharge;    // "Finance Charge" again: the electronic-billing comparison value
  // Every field the save writes (CaseFieldsTheSaveWrites, in its order) as the record holds it,
  // trimmed: the values the save compares, under its lock, with what is stored and what is typed.
  std::vector<AnsiString> SavedFields;
};

// The snapshot of the case record Case stands on, with the reserve box as given.
CaseSnapshot SnapshotOfCase(const TDataSet& Case, bool RetainerReserve);

// The main window's snapshot of the matter shown.
extern CaseSnapshot CurrentCaseSnapshot;
// Retakes it from the data module's case table and the budget panel's reserve box (unchecked
// when the panel is not there).
void TakeCaseSnapshot();
