#pragma once
// The audit trail's entry for a matter just saved: a header naming the matter (and, for a change,
// the workstation), then one line per audited field whose value changed since the matter was
// loaded, or one line per field for a new matter. The save adds the lines to SessionAuditList
// once its transaction is committed, so a save that is rolled back leaves no entry.
#include <vector>

#include "casewindow/matter/CaseSnapshot.h"
#include "framework/base/AnsiString.h"

// What the screen and the record hold when the matter is saved: the panels' texts and the packed
// characters the save put into the record.
struct CaseAuditValues {
  // The header.
  AnsiString ClientCode;
  AnsiString ClientName;
  AnsiString CaseSuffix;
  AnsiString AlternateID;
  AnsiString AltBillFormat;
  // The description band: the statement format's caption of line 1 and the line.
  AnsiString DescriptionCaption;
  AnsiString Description;
  // The attorney pickers: code and employee name.
  AnsiString RespAttyCode[3];
  AnsiString RespAttyName[3];
  // The code pickers: code and the description they show.
  AnsiString DepartmentCode;
  AnsiString DepartmentDesc;
  AnsiString CaseTypeCode[3];
  AnsiString CaseTypeDesc[3];
  AnsiString StatementMsgCode;
  AnsiString StatementMsgDesc;
  // The billing box.
  AnsiString FeeBCC;
  AnsiString CostBCC;
  AnsiString BillingStatus1;
  AnsiString BillingStatus2;
  AnsiString Threshhold;
  AnsiString BillingRate;
  AnsiString DateOpened;
  AnsiString DateClosed;
  // The record's packed "Ret Transfer Code" and "Finance Charge" characters.
  AnsiString RetTransferCode;
  AnsiString FinanceCharge;
  // The budget panel.
  AnsiString FeeBudget;
  AnsiString CostBudget;
  AnsiString RetainerMin;
  bool RetainerReserve = false;
  // The workstation saving, for a change's header.
  AnsiString WorkstationId;
  AnsiString WorkstationName;
};

// The entry's lines for the matter whose values were Before when it was loaded or last saved and
// are Now; Created for a new matter (Before is then not read).
std::vector<AnsiString> CaseAuditLines(const CaseSnapshot& Before, const CaseAuditValues& Now, bool Created);

// The entry for the matter the main window shows: the values of its panels and of the case table
// against Before (the save hands the matter as stored before it wrote, so that the entry holds
// what this workstation wrote and nothing another one did). It only builds the lines; the caller
// adds them.
std::vector<AnsiString> BuildCaseAuditText(bool Created, const CaseSnapshot& Before = CurrentCaseSnapshot);
