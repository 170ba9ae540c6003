#pragma once
// The docket calendar's search: the index and key range the criteria choose, the records read
// into one row of 14 texts per item (a multi-attorney item folded into one row), and the
// colour digits of the item codes. The result grid paints these rows.
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "casewindow/calendar/CalendarTexts.h"
#include "framework/base/AnsiString.h"
#include "framework/db/FieldTextsRead.h"
#include "framework/db/Variant.h"

class TdcTbTable;
class TDataSet;
class TStringField;
class QuietFileDateDisplay;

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
// The same, or none when the code table cannot be read: every row is then drawn navy.
ItemColours ItemColoursOrNone(const AnsiString& DataFolder);

class CalendarSearch {
 public:
  explicit CalendarSearch(TdcTbTable& Calendar);
  // The fields' groups are pointed at from within.
  CalendarSearch(const CalendarSearch&) = delete;
  CalendarSearch& operator=(const CalendarSearch&) = delete;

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
  // The current record's field, blank-padded to its width. The fields a record is judged by come
  // in one read; the first other field asked for brings the rest of the record in another.
  const AnsiString& text(Field F);
  // The current record's field as read: not padded, perhaps longer than its width.
  AnsiString& readText(Field F);
  struct FieldGroup {
    std::vector<Field> Members;
    std::vector<TStringField*> Fields;
    // The members' read, made once the group is complete.
    std::unique_ptr<FieldTextsRead> Reader;
    // What the read brings (blank-padded once text asks for it), kept from record to record so
    // that reading allocates nothing: the current record's texts, each read once (the filters and
    // the row ask for some twice), while IsRead.
    std::vector<AnsiString> Texts;
    // How much of each text was read before its padding: its trailing blanks are found there.
    std::vector<size_t> Read;
    bool IsRead = false;
    // Where each field's text stands in Texts, -1 for the fields the group does not read.
    std::array<int, fCount> Slots = filledSlots();
    void Add(Field F, TStringField* Of);
    static std::array<int, fCount> filledSlots() {
      std::array<int, fCount> none;
      none.fill(-1);
      return none;
    }
  };
  // From here on each member field is read with the others only (findFields undoes it).
  void readMembersOnly();
  // The current record's field without its blanks at the end (and at the start).
  size_t trimmedLength(Field F);
  std::string_view trimmedRight(Field F);
  std::string_view trimmed(Field F);
  static bool isJudged(Field F, bool ByItemCode);
  // ByItemCode: the search asks for an item code.
  void findFields(bool ByItemCode);
  void readGroup(FieldGroup& Group);
  // Every move of the table goes through these: the texts read belong to the record left.
  void moved();
  void first();
  void next();
  void findNearest(const VariantArray& Keys);
  // Fills the row in place: a row's fourteen texts are not moved once made.
  void fillRow(CalendarRow& Row, bool Import, const ItemColours& Colours, const QuietFileDateDisplay& Dates);
  void fetchGroupAttorneys(bool Month);

  TdcTbTable& calendar_;
  FieldGroup judged_, rest_;
  // While the groups' members are read, only what tells them apart is read.
  FieldGroup members_;
  // The group that reads each field now.
  std::array<FieldGroup*, fCount> groups_{};
  // Dates and times repeat from item to item, most often from one row to the next: each text is
  // made once per search, and the last one is looked at first.
  class ShownTexts {
   public:
    void Clear() {
      made_.clear();
      last_ = nullptr;
    }
    // The text shown for Key, made by MakeText(Key, Shown) the first time.
    template <typename Make>
    const AnsiString& Of(const AnsiString& Key, Make&& MakeText) {
      if (last_ && lastKey_ == Key) return *last_;
      auto found = made_.find(Key);
      if (found == made_.end()) {
        AnsiString shown;
        MakeText(Key, shown);
        found = made_.emplace(Key, std::move(shown)).first;
      }
      lastKey_ = Key;
      last_ = &found->second;
      return *last_;
    }

   private:
    std::unordered_map<AnsiString, AnsiString> made_;
    AnsiString lastKey_;
    const AnsiString* last_ = nullptr;
  };
  ShownTexts dateTexts_;
  ShownTexts timeTexts_;
  AnsiString times_;
};
