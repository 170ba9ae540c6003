// Filters of a cursor: expression blocks evaluated over the cursor's fields, callbacks, and the
// filter list's bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "framework/base/TextCompare.h"
#include "framework/db/FilterExpression.h"
#include "framework/db/FilterParser.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/tests/CountingCursor.h"
#include "recordmgr/tests/CursorSuite.h"

namespace cursortest {
namespace {

using filterexpr::FieldInfo;

// The counting cursor's fields as the filter parser sees them; with convertNumbers false a
// constant compared with Id stays text.
filterexpr::FieldResolver fieldsOf(bool convertNumbers) {
  // Names are matched through CompareText, and any name other than Name or Id has no field. Name
  // carries no converter, so constants compared with it stay text. Id's converter turns a constant
  // such as "20" into the four in-memory bytes of the integer 20, or yields nothing when
  // convertNumbers is false.
  return [convertNumbers](const AnsiString& name) -> std::optional<FieldInfo> {
    if (CompareText(name, "Name") == 0) return FieldInfo{filterexpr::ltText, nullptr};
    if (CompareText(name, "Id") != 0) return std::nullopt;
    return FieldInfo{filterexpr::ltLongInt, [convertNumbers](const AnsiString& text) -> std::optional<std::string> {
                       if (!convertNumbers) return std::nullopt;
                       const int32_t value = std::stoi(text);
                       return std::string(reinterpret_cast<const char*>(&value), sizeof value);
                     }};
  };
}

// Parses the text into the expression block that AddFilter takes.
std::vector<uint8_t> blockOf(const char* text, bool convertNumbers = true, TFilterOptions options = 0) {
  return filterexpr::ParseFilter(text, options, fieldsOf(convertNumbers));
}

// A counting cursor whose stored Id 30 cannot be converted.
class FailingFieldCursor : public CountingCursor {
 public:
  using CountingCursor::CountingCursor;
  void NativeToLocal(uint16_t localType, uint16_t localSize, bool& blank, void* destination, const void* source,
                     uint16_t fieldLength, int16_t units2) override {
    // A length of 4 picks the Id field; the error is raised before the base logs a conversion.
    if (fieldLength == 4 && IdOf(source) == 30) RaiseEngineError(InjectedErrorCode);
    CountingCursor::NativeToLocal(localType, localSize, blank, destination, source, fieldLength, units2);
  }
};

// What the callback of a test filter sees and answers, reached through the client data.
struct CallbackScript {
  int calls = 0;
  int32_t rejectId = -1;  // this record is refused
  int32_t throwAtId = -1;  // at this record the callback raises
};

int16_t scriptedCallback(uintptr_t clientData, void* record, int32_t reserved) {
  // clientData carries the script's address as given to AddFilter.
  auto* script = reinterpret_cast<CallbackScript*>(clientData);
  ++script->calls;
  EXPECT_EQ(reserved, 0);
  if (IdOf(record) == script->throwAtId) throw std::runtime_error("callback failed");
  // Counts every call, checks that the reserved argument is 0, and answers 0 to refuse a record or
  // 1 to keep it.
  return IdOf(record) == script->rejectId ? 0 : 1;
}

class CursorFilterTest : public ::testing::Test {
 protected:
  template <class Cursor = CountingCursor>
  CountingCursor& open(int recordCount) {
    // Replaces any earlier cursor, so each use starts fresh with Ids 10, 20 and on, and no
    // filters.
    cursor_.reset(CreateCursor<Cursor>(recordCount, 0u));
    cursor_->Activate();
    record_.assign(RecordSize, 0);
    return *cursor_;
  }
  std::vector<int32_t> readAll() {
    std::vector<int32_t> ids;
    cursor_->SetToBegin();
    // Stops at the first engine error, the end of the table included; records a filter refuses
    // never reach ids.
    while (EngineCodeOf([&] { cursor_->GetNextRecord(0, record_.data(), nullptr); }) == 0)
      ids.push_back(IdOf(record_.data()));
    return ids;
  }
  TFilterListItem* addActive(const std::vector<uint8_t>& block, CallbackScript* script = nullptr) {
    TFilterListItem* filter = nullptr;
    // An empty block gives a filter with no expression, and a null script gives one with no
    // callback; the filter is activated at once.
    cursor_->AddFilter(reinterpret_cast<uintptr_t>(script), 0, false, block.empty() ? nullptr : block.data(),
                       script ? scriptedCallback : nullptr, filter);
    cursor_->ActivateFilter(filter);
    return filter;
  }
  int conversions() const {
    // One "convert" is logged per field value the cursor converts, so this counts field reads.
    return static_cast<int>(std::count(cursor_->Calls.begin(), cursor_->Calls.end(), "convert"));
  }

  std::unique_ptr<CountingCursor> cursor_;
  std::vector<uint8_t> record_;
};

struct FilterCase {
  const char* text;
  bool convertNumbers;
  std::vector<int32_t> kept;
  TFilterOptions options = 0;
};

TEST_F(CursorFilterTest, ExpressionsKeepTheRecordsTheySay) {
  // Each case lists which of the four records, Ids 10, 20, 30 and 40, its filter keeps.
  const std::vector<FilterCase> cases = {
      {"Id = 20", true, {20}},
      {"Id > 25 and Id < 45", true, {30, 40}},
      {"Id = 10 or Name = 'Name3'", true, {10, 30}},
      {"not (Id = 20)", true, {10, 30, 40}},
      // A number against a text compares the number's ten-digit text.
      {"Id = '20'", false, {}},
      {"Id = '0000000020'", false, {20}},
      // A name that is no field is its own text, without the quotes.
      {"\"Name2\" = 'Name2'", true, {10, 20, 30, 40}},
      {"\"Name2\" = 'Name3'", true, {}},
      {"Name >= 'Name3'", true, {30, 40}},
      // A search's comparisons without case, whole and by the typed length.
      {"Name = 'NAME3'", true, {30}, foCaseInsensitive},
      {"Name = 'NAME3'", true, {}},
      {"Name = 'nAmE'", true, {}, foCaseInsensitive},
      {"Name = 'nAmE*'", true, {10, 20, 30, 40}, foCaseInsensitive},
      {"Name = 'NAME4*'", true, {40}, foCaseInsensitive},
      {"Name = 'Name4xxxxxxxxxxxxxxx*'", true, {}, foCaseInsensitive},
      {"Name > 'NAME2' and Name < 'name4'", true, {30}, foCaseInsensitive},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh cursor for each case, so filters of earlier cases do not remain.
    open(4);
    addActive(blockOf(c.text, c.convertNumbers, c.options));
    EXPECT_EQ(readAll(), c.kept);
  }
}

TEST_F(CursorFilterTest, AnOrWhoseLeftSideHoldsNeverReadsItsRightSide) {
  struct Case {
    const char* text;
    int conversionsPerRecord;
  };
  // "Id > 0" holds for every record, so the or stops after Id: one read each. "Id < 0" fails, so
  // the or reads Name too: two. The and stops on a false left side: one.
  for (const Case& c : {Case{"Id > 0 or Name = 'x'", 1}, Case{"Id < 0 or Name = 'x'", 2},
                        Case{"Id < 0 and Name = 'x'", 1}}) {
    SCOPED_TRACE(c.text);
    open(3);
    addActive(blockOf(c.text));
    // The log is cleared after adding the filter so only the reads of readAll count: 3 records
    // times the reads per record.
    cursor_->Calls.clear();
    readAll();
    EXPECT_EQ(conversions(), 3 * c.conversionsPerRecord);
  }
}

TEST_F(CursorFilterTest, AFailureWhileTestingRejectsTheRecordAndGoesNoFurther) {
  open<FailingFieldCursor>(4);
  addActive(blockOf("not (Id = 20)"));
  EXPECT_EQ(readAll(), (std::vector<int32_t>{10, 40}));  // 30 cannot be read, so "not" holds no more

  open(4);
  CallbackScript script;
  script.throwAtId = 20;
  // The callback raising at 20 only refuses that record; reading goes on to 30 and 40.
  addActive({}, &script);
  EXPECT_EQ(readAll(), (std::vector<int32_t>{10, 30, 40}));
}

TEST_F(CursorFilterTest, TheExpressionIsConsultedOnlyWhenTheCallbackAccepts) {
  open(3);
  CallbackScript script;
  script.rejectId = 20;
  // The callback refuses 20 and the expression refuses 30.
  addActive(blockOf("Id <> 30"), &script);
  cursor_->Calls.clear();
  EXPECT_EQ(readAll(), (std::vector<int32_t>{10}));
  // The callback is asked about all three records, while the expression is read only for those it
  // accepts.
  EXPECT_EQ(script.calls, 3);
  EXPECT_EQ(conversions(), 2);  // records 10 and 30 only
}

TEST_F(CursorFilterTest, AFilterTakesEffectOnlyWhileActive) {
  CountingCursor& cursor = open(4);
  TFilterListItem* filter = nullptr;
  const std::vector<uint8_t> block = blockOf("Id > 25");
  // Added with client data 7, priority 3 and the can-abort flag set, but not active.
  cursor.AddFilter(7, 3, true, block.data(), nullptr, filter);
  EXPECT_FALSE(filter->Active());
  EXPECT_FALSE(cursor.FiltersActive());
  EXPECT_EQ(readAll(), (std::vector<int32_t>{10, 20, 30, 40}));

  cursor.ActivateFilter(filter);
  EXPECT_TRUE(cursor.FiltersActive());
  EXPECT_EQ(readAll(), (std::vector<int32_t>{30, 40}));

  cursor.DeactivateFilter(filter);
  EXPECT_FALSE(cursor.FiltersActive());
  EXPECT_EQ(readAll(), (std::vector<int32_t>{10, 20, 30, 40}));

  // A null filter activates every filter of the cursor; RecheckFilters then returns this one, and
  // after a null deactivation it returns null.
  cursor.ActivateFilter(nullptr);
  EXPECT_EQ(cursor.RecheckFilters(), filter);
  cursor.DeactivateFilter(nullptr);
  EXPECT_EQ(cursor.RecheckFilters(), nullptr);
}

TEST_F(CursorFilterTest, AFilterOfAnotherCursorIsNoSuchFilter) {
  CountingCursor& cursor = open(3);
  std::unique_ptr<CountingCursor> other(CreateCursor<CountingCursor>(3, 0u));
  TFilterListItem* foreign = nullptr;
  // The block is a temporary, which the filter does not need afterwards since it keeps its own
  // copy.
  other->AddFilter(0, 0, false, blockOf("Id > 0").data(), nullptr, foreign);
  TFilterListItem* own = addActive(blockOf("Id > 15"));

  EXPECT_EQ(EngineCodeOf([&] { cursor.ActivateFilter(foreign); }), DBIERR_NOSUCHFILTER);
  EXPECT_EQ(EngineCodeOf([&] { cursor.DeactivateFilter(foreign); }), DBIERR_NOSUCHFILTER);
  // Dropping another cursor's filter reports no error but removes nothing, as both counts show.
  EXPECT_EQ(EngineCodeOf([&] { cursor.DropFilter(foreign); }), 0);
  FilterInfo info;
  EXPECT_EQ(EngineCodeOf([&] { cursor.GetFilterInfo(foreign, info); }), DBIERR_NOSUCHFILTER);
  EXPECT_EQ(cursor.FilterList()->Count(), 1);
  EXPECT_EQ(other->FilterList()->Count(), 1);

  cursor.DropFilter(own);
  EXPECT_EQ(cursor.FilterList()->Count(), 0);
  // With its only filter dropped, the cursor has no active filter.
  EXPECT_FALSE(cursor.FiltersActive());
}

TEST_F(CursorFilterTest, FilterInformationDescribesTheFilter) {
  CountingCursor& cursor = open(3);
  FilterInfo info;
  // Filled with 0xAB first, so any byte left untouched shows up in the comparison with zeros.
  std::memset(&info, 0xAB, sizeof info);
  // With no filters, a null request zeroes the whole structure.
  cursor.GetFilterInfo(nullptr, info);
  const std::vector<uint8_t> zeros(sizeof info, 0);
  EXPECT_EQ(std::memcmp(&info, zeros.data(), sizeof info), 0);

  TFilterListItem* first = nullptr;
  TFilterListItem* second = nullptr;
  CallbackScript script;
  const std::vector<uint8_t> block = blockOf("Id > 0");
  cursor.AddFilter(0, 1, false, block.data(), nullptr, first);
  cursor.AddFilter(reinterpret_cast<uintptr_t>(&script), 2, true, nullptr, scriptedCallback, second);
  cursor.ActivateFilter(second);

  cursor.GetFilterInfo(second, info);
  // The second filter added has index 1; flags read as -1 for true and 0 for false, and this
  // callback-only filter reports a null expression.
  EXPECT_EQ(Unpacked(info.Index), 1);
  EXPECT_EQ(Unpacked(info.Filter), second);
  EXPECT_EQ(Unpacked(info.ClientData), reinterpret_cast<uintptr_t>(&script));
  EXPECT_EQ(Unpacked(info.Priority), 2);
  EXPECT_EQ(Unpacked(info.CanAbort), -1);
  EXPECT_EQ(Unpacked(info.Callback), &scriptedCallback);
  EXPECT_EQ(Unpacked(info.Expression), nullptr);
  EXPECT_EQ(Unpacked(info.Active), -1);

  // A null filter here describes the first filter, index 0, which is inactive.
  cursor.GetFilterInfo(nullptr, info);
  EXPECT_EQ(Unpacked(info.Index), 0);
  EXPECT_EQ(Unpacked(info.Filter), first);
  EXPECT_EQ(Unpacked(info.Active), 0);
  // The filter keeps a copy of its own.
  ASSERT_NE(Unpacked(info.Expression), nullptr);
  EXPECT_NE(Unpacked(info.Expression), block.data());
  EXPECT_EQ(std::vector<uint8_t>(info.Expression, info.Expression + block.size()), block);
}

TEST_F(CursorFilterTest, ADamagedExpressionIsRefusedAndNothingIsAdded) {
  CountingCursor& cursor = open(3);
  const std::vector<uint8_t> good = blockOf("Id = 10 and Name = 'x'");
  std::vector<uint8_t> shortHeader = good;
  // The total size word, low byte first, is set to 4, less than the block holds.
  shortHeader[filterexpr::kTotalSizeAt] = 4;
  shortHeader[filterexpr::kTotalSizeAt + 1] = 0;
  std::vector<uint8_t> strayOperand = good;
  const int root = filterexpr::ReadWord(good, filterexpr::kNodeStartAt);
  strayOperand[root + 10] = 0xF0;  // the and-node's right operand, far outside the node area
  std::vector<uint8_t> unknownClass = good;
  // The root node's class byte becomes 99.
  unknownClass[root] = 99;
  for (const auto* block : {&shortHeader, &strayOperand, &unknownClass}) {
    TFilterListItem* filter = nullptr;
    // Each damaged block fails with DBIERR_INVALIDPARAM, leaves filter null and adds nothing to
    // the list.
    EXPECT_EQ(EngineCodeOf([&] { cursor.AddFilter(0, 0, false, block->data(), nullptr, filter); }),
              DBIERR_INVALIDPARAM);
    EXPECT_EQ(filter, nullptr);
    EXPECT_EQ(cursor.FilterList()->Count(), 0);
  }
}

}  // namespace
}  // namespace cursortest
