#pragma once
// How the save puts what the main window's panels show into the case record: each field in its
// stored format, the packed codes as their characters, blank edits as the record's blanks, and zero
// budgets as 0.0001. Plain functions over the record and the panels' values, so that the mapping is
// checked without a window.
#include <cstddef>
#include <vector>

#include "framework/base/AnsiString.h"

class TDataSet;

// What the panels show: their texts, and the characters their check boxes stand for. A panel
// that is not there shows the field as the record holds it (ReadCaseScreen, CaseScreenRead.h).
struct CaseScreenValues {
  // The header.
  AnsiString ClientCode;       // as typed
  AnsiString ClientName;
  AnsiString ClientCoordAtty;  // the client record's coordinating attorney
  AnsiString CaseSuffix;       // as shown: the list shows the matter's description after 7 characters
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
  // The packed codes as the encoders of CaseCodes.h make them from the panels' boxes.
  AnsiString FinanceCharge;
  AnsiString SalesTax;
  AnsiString RetTransferCode;
  // The billing box's edits; they are bound to the record, which keeps what they hold unless they
  // are blank.
  AnsiString FeeBCC;
  AnsiString CostBCC;
  AnsiString BillingStatus1;
  AnsiString BillingStatus2;
  AnsiString BillingRate;
  AnsiString Threshhold;
  AnsiString DateOpened;  // the pickers' texts
  AnsiString DateClosed;
  // The budget panel's edits, bound to the record as well, and its reserve box.
  AnsiString FeeBudget;
  AnsiString CostBudget;
  AnsiString RetainerMin;
  bool RetainerReserve = false;
};

// Every field of the case record the store functions below set from the screen (the rows of
// CaseFields.h the save writes, in their order). A save over a stored matter writes only those
// the user changed and keeps the others as stored now.
const std::vector<const char*>& CaseFieldsTheSaveWrites();
// The place of the field in that list; its size when the save does not write it.
std::size_t SavedFieldIndex(const AnsiString& Field);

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
