#pragma once
// The docket calendar's search: the index and key range the criteria choose, the records read
// into one row of 14 texts per item (a multi-attorney item folded into one row), and the
// colour digits of the item codes. The result grid paints these rows.
#include <functional>
#include <vector>

#include "casewindow/CalendarTexts.h"
#include "framework/base/AnsiString.h"
#include "framework/db/Variant.h"

class TdcTbTable;
class TDataSet;

struct CalendarCriteria {
  AnsiString Client;    // empty: any
  AnsiString Suffix;    // empty: every matter of the client
  AnsiString Attorney;  // empty: any
  AnsiString From = "010101", To = "991231";  // YYMMDD
  AnsiString ItemCode;  // empty: any
  bool Import = false;  // every item without matter and attorney
  bool Month = false;   // the month view: groups read from their first record, attorneys kept
};

struct CalendarRange {
  AnsiString Index;
  VariantArray Start, End;
  bool AttorneyMustMatch = false;
  bool DateFilter = false;
};
CalendarRange ChooseCalendarRange(const CalendarCriteria& Criteria);

// The "I" records of the code table in the data folder: item code -> colour digit.
ItemColours ReadItemColours(const AnsiString& DataFolder);

class CalendarSearch {
 public:
  explicit CalendarSearch(TdcTbTable& Calendar);

  // Told the number of rows after every 25th.
  std::function<void(int)> OnProgress;

  // Runs the search on the open table; the rows replace the previous result. A No to the question
  // every 1000 rows ends it with the rows found. Raises what the table raises.
  void Run(const CalendarCriteria& Criteria, const ItemColours& Colours);

  std::vector<CalendarRow> Rows;
  // The largest position in a group seen (at least 2): how wide the attorney column must be.
  int LargestSuffix = 2;

 private:
  CalendarRow rowOfRecord(TDataSet& Record, bool Import, const ItemColours& Colours);
  void fetchGroupAttorneys(bool Month);

  TdcTbTable& calendar_;
};
