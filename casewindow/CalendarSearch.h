#pragma once
// The docket calendar's search: the index and key range the criteria choose, the records read
// into one row of 14 texts per item (a multi-attorney item folded into one row), and the
// colour digits of the item codes. The result grid paints these rows.
#include <functional>
#include <unordered_map>
#include <vector>

#include "casewindow/CalendarTexts.h"
#include "framework/base/AnsiString.h"
#include "framework/db/Variant.h"

class TdcTbTable;
class TDataSet;
class TField;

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
  // The keys the search reads: Start and End, narrowed to the filter's dates where the index puts
  // the date right after the fixed keys. The same records pass the filter; fewer are read.
  VariantArray ReadStart, ReadEnd;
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
  // The record's fields, found once per search: a row reads all of them.
  enum Field { fClient, fCase, fAtty, fDate, fTime, fJoinPrefix, fJoinSuffix, fItemCode1, fItemCode2, fPlaceCode,
               fDesc1, fDesc2, fDesc3, fDesc4, fDesc5, fDesc6, fDesc7, fPlaceName, fItemNote, fOppAtty, fUnused,
               fCount };
  AnsiString text(Field F) const;
  CalendarRow rowOfRecord(bool Import, const ItemColours& Colours);
  void fetchGroupAttorneys(bool Month);

  TdcTbTable& calendar_;
  TField* fields_[fCount] = {};
  // Dates and times repeat from item to item: each text is made once per search.
  std::unordered_map<AnsiString, AnsiString> dateTexts_;
  std::unordered_map<AnsiString, AnsiString> timeTexts_;
};
