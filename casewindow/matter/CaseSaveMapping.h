#pragma once
// How the save puts what the main window's panels show into the case record: each field in its
// stored format, the packed codes as their characters, blank edits as the record's blanks, and zero
// budgets as 0.0001. Plain functions over the record and the panels' values, so that the mapping is
// checked without a window.
#include <cstddef>
#include <vector>

#include "casewindow/matter/CaseFieldValues.h"
#include "framework/base/AnsiString.h"

class TDataSet;

// What the panels show: each field's text (by the rows of CaseFields.h), and the characters their
// check boxes stand for. A panel that is not there shows the field as the record holds it
// (ReadCaseScreen, CaseScreenRead.h). The header's client name is the whole name as shown, the
// suffix as shown (the list shows the matter's description after 7 characters), the client's
// coordinating attorney the client record's; the packed codes are as the encoders of CaseCodes.h
// make them from the panels' boxes; the billing box's and the budget panel's edits are bound to the
// record, which keeps what they hold unless they are blank; the dates are the pickers' texts.
struct CaseScreenValues : CaseFieldValues {
  CaseFieldValues Picked;         // a picker's employee name or code description shown beside the code
  AnsiString DescriptionCaption;  // the statement format's caption of the description's line 1
  bool RetainerReserve = false;   // the budget panel's box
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
