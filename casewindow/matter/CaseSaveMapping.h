#pragma once
// How the save puts what the main window's panels show into the case record: each field in its
// stored format, the packed codes as their characters, blank edits as the record's blanks, and zero
// budgets as 0.0001. Plain functions over the record and the panels' values, so that the mapping is
// checked without a window.
#include <vector>

#include "framework/base/AnsiString.h"

class TDataSet;

// What the panels show: their texts, and the characters their check boxes stand for.
struct CaseScreenValues {
  AnsiString ClientCode;       // the header's client code, as typed
  AnsiString ClientName;       // the header's client name
  AnsiString ClientCoordAtty;  // the client record's coordinating attorney
  AnsiString CaseSuffix;       // the header's suffix, as shown
  AnsiString AlternateID;
  AnsiString AltBillFormat;
  AnsiString Description;  // description line 1
  AnsiString RespAtty[3];
  AnsiString Department;
  AnsiString CaseType[3];
  AnsiString StatementMessage;
  // The packed codes as the encoders of CaseCodes.h make them from the panels' boxes.
  AnsiString FinanceCharge;
  AnsiString SalesTax;
  AnsiString RetTransferCode;
  // The billing box's edits; they are bound to the record, which keeps what they hold unless they
  // are blank.
  AnsiString FeeBCC;
  AnsiString CostBCC;
  AnsiString CaseStatus1;
  AnsiString CaseStatus2;
  AnsiString BillingRate;
  AnsiString Threshhold;
  // The budget panel's edits, bound to the record as well.
  AnsiString FeeBudget;
  AnsiString CostBudget;
  AnsiString RetainerMin;
};

// Every field of the case record the store functions below set from the screen. A save over a
// stored matter writes only those the user changed and keeps the others as stored now.
const std::vector<const char*>& CaseFieldsTheSaveWrites();

// The suffix as the record keys it: the first 7 characters shown, trimmed, right-justified.
AnsiString StoredCaseSuffix(const AnsiString& Shown);

// The fields from "Client Code" to "Billing Rate Code", in that order. A Case Status 2 of "R" or
// "D" whose fee split is still pending (CaseSaveFlags.h) is stored blank, the pending marks dropped.
void StoreScreenValues(TDataSet& Case, const CaseScreenValues& Screen);

// The dates as record dates (six blanks for none); Threshhold at 0.0001 when its edit is blank or
// "0"; blank activity dates as six blanks.
void StoreDatesAndThreshhold(TDataSet& Case, const AnsiString& Opened, const AnsiString& Closed,
                             const CaseScreenValues& Screen);

// A new record's "CTD" amounts at 0; the budgets and the retainer minimum at 0.0001 when their edit
// is blank or "0", so that a zero typed as "0.00" stays apart from one never given.
void StoreBudgets(TDataSet& Case, const CaseScreenValues& Screen, bool NewRecord);
