// Key ranges of a cursor: bounds, blank key fields, keys taken from records, and how often the
// driver is asked to extract a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "recordmgr/EngineError.h"
#include "recordmgr/tests/CursorSuite.h"
#include "recordmgr/tests/KeyedCursor.h"

namespace cursortest {
namespace {

// Each test works on one cursor at a time; open replaces it, and record_ is the buffer readAll
// reads into.
class CursorRangeTest : public ::testing::Test {
 protected:
  // Replacing cursor_ destroys the previous cursor, so a reference from an earlier open must not
  // be used after the next call; record_ is refilled with zeros so no Id from an earlier cursor
  // lingers.
  KeyedCursor& open(int recordCount, int keyFields) {
    cursor_.reset(CreateCursor<KeyedCursor>(recordCount, keyFields));
    cursor_->Activate();
    record_.assign(RecordSize, 0);
    return *cursor_;
  }
  // The Ids read in one direction from the start (or end) until the cursor refuses, and the code
  // it refused with.
  std::pair<std::vector<int32_t>, uint16_t> readAll(bool forward) {
    std::vector<int32_t> ids;
    forward ? cursor_->SetToBegin() : cursor_->SetToEnd();
    for (;;) {
      const uint16_t code = EngineCodeOf([&] {
        forward ? cursor_->GetNextRecord(0, record_.data(), nullptr)
                : cursor_->GetPriorRecord(0, record_.data(), nullptr);
      });
      // A nonzero code is the only exit: the tests expect DBIERR_EOF forward and DBIERR_BOF
      // backward, whether the table's end or a bound stopped the read.
      if (code != 0) return {ids, code};
      ids.push_back(IdOf(record_.data()));
    }
  }
  // Tests clear Calls just before reading, so this counts only the extractions the reads asked
  // for.
  int extracts() const { return static_cast<int>(std::count(cursor_->Calls.begin(), cursor_->Calls.end(), "extract")); }

  std::unique_ptr<KeyedCursor> cursor_;
  std::vector<uint8_t> record_;
};

// An empty low or high leaves that side unbounded; forward lists the Ids expected when reading
// forward through the records 10 to 50.
struct Bounds {
  const char* what;
  std::optional<int32_t> low;
  bool lowInclusive;
  std::optional<int32_t> high;
  bool highInclusive;
  std::vector<int32_t> forward;
};

TEST_F(CursorRangeTest, BoundsAcceptOrRefuseTheRecordAtTheirKey) {
  // Worked: an exclusive low of 20 refuses 20 itself, leaving 30, 40, 50; with both bounds at 30
  // and the low exclusive, nothing qualifies and each read ends at once.
  const std::vector<Bounds> cases = {
      {"inclusive low", 20, true, std::nullopt, false, {20, 30, 40, 50}},
      {"exclusive low", 20, false, std::nullopt, false, {30, 40, 50}},
      {"inclusive high", std::nullopt, false, 40, true, {10, 20, 30, 40}},
      {"exclusive high", std::nullopt, false, 40, false, {10, 20, 30}},
      {"both", 20, true, 40, false, {20, 30}},
      {"both at one key, inclusive", 30, true, 30, true, {30}},
      {"both at one key, exclusive", 30, false, 30, true, {}},
  };
  for (const Bounds& c : cases) {
    SCOPED_TRACE(c.what);
    open(5, 1);
    const std::vector<uint8_t> low = KeyOf(c.low.value_or(0));
    const std::vector<uint8_t> high = KeyOf(c.high.value_or(0));
    // Each side passes field count, length, key and inclusiveness; an absent side passes null, and
    // its KeyOf(0) buffer only serves as something to point at.
    cursor_->SetRange(true, 1, 0, c.low ? low.data() : nullptr, c.lowInclusive, 1, 0, c.high ? high.data() : nullptr,
                      c.highInclusive);
    const auto [forward, forwardEnd] = readAll(true);
    EXPECT_EQ(forward, c.forward);
    EXPECT_EQ(forwardEnd, DBIERR_EOF);
    const auto [backward, backwardEnd] = readAll(false);
    EXPECT_EQ(backward, std::vector<int32_t>(c.forward.rbegin(), c.forward.rend()));
    EXPECT_EQ(backwardEnd, DBIERR_BOF);
  }
}

TEST_F(CursorRangeTest, ARecordBeyondABoundIsRefusedWithTheBoundsError) {
  KeyedCursor& cursor = open(5, 1);
  const std::vector<uint8_t> low = KeyOf(20);
  const std::vector<uint8_t> high = KeyOf(40);
  cursor.SetRange(true, 1, 0, low.data(), false, 1, 0, high.data(), false);
  // Both bounds are exclusive, so 20 is refused with DBIERR_BOF just like 10 below it, and 40 with
  // DBIERR_EOF: the code tells which side refused.
  EXPECT_EQ(EngineCodeOf([&] { cursor.CheckRange(KeyOf(20).data()); }), DBIERR_BOF);
  EXPECT_EQ(EngineCodeOf([&] { cursor.CheckRange(KeyOf(10).data()); }), DBIERR_BOF);
  EXPECT_EQ(EngineCodeOf([&] { cursor.CheckRange(KeyOf(30).data()); }), 0);
  EXPECT_EQ(EngineCodeOf([&] { cursor.CheckRange(KeyOf(40).data()); }), DBIERR_EOF);
  cursor.ResetRange();
  EXPECT_EQ(EngineCodeOf([&] { cursor.CheckRange(KeyOf(10).data()); }), 0);
}

TEST_F(CursorRangeTest, BlankKeyFieldsDoNotBoundTheRange) {
  KeyedCursor& cursor = open(5, 2);
  const std::vector<uint8_t> blank = KeyOf(0);
  // This key counts as blank in every field, so the bound is not activated and all five records
  // read.
  cursor.SetRange(true, 0, 0, blank.data(), true, 0, 0, nullptr, false);
  EXPECT_FALSE(cursor.LowRange().Active);
  EXPECT_EQ(readAll(true).first, (std::vector<int32_t>{10, 20, 30, 40, 50}));

  const std::vector<uint8_t> idOnly = KeyOf(20);  // the Name field blank
  // A field count of 0 lets the cursor count the fields itself: the blank Name is left off, so the
  // bound covers the Id alone.
  cursor.SetRange(true, 0, 0, idOnly.data(), true, 0, 0, nullptr, false);
  EXPECT_TRUE(cursor.LowRange().Active);
  EXPECT_TRUE(cursor.LowRange().WholeKey);
  EXPECT_EQ(cursor.LowRange().FieldCount, 1);
  EXPECT_EQ(readAll(true).first, (std::vector<int32_t>{20, 30, 40, 50}));

  const std::vector<uint8_t> whole = KeyOf(20, "Name2");
  cursor.SetRange(true, 0, 0, whole.data(), true, 0, 0, nullptr, false);
  EXPECT_EQ(cursor.LowRange().FieldCount, 2);
}

TEST_F(CursorRangeTest, ABoundGivenAsARecordTakesItsKeyOrFallsAway) {
  KeyedCursor& cursor = open(5, 1);
  const std::vector<uint8_t> lowRecord = KeyOf(30, "Name3");
  // false gives the bounds as records: the cursor takes their keys by extraction, yet keeps the
  // caller's pointer as Key, so lowRecord has to outlive the range.
  cursor.SetRange(false, 0, 0, lowRecord.data(), true, 0, 0, nullptr, false);
  EXPECT_TRUE(cursor.LowRange().Active);
  EXPECT_EQ(cursor.LowRange().Key, lowRecord.data());
  EXPECT_EQ(readAll(true).first, (std::vector<int32_t>{30, 40, 50}));

  cursor.FailExtract = true;
  // A failed extraction raises nothing here; both sides just fall away and the whole table reads
  // again.
  cursor.SetRange(false, 0, 0, lowRecord.data(), true, 0, 0, lowRecord.data(), true);
  EXPECT_FALSE(cursor.LowRange().Active);
  EXPECT_FALSE(cursor.HighRange().Active);
  cursor.FailExtract = false;
  EXPECT_EQ(readAll(true).first, (std::vector<int32_t>{10, 20, 30, 40, 50}));
}

TEST_F(CursorRangeTest, BoundsOfAnyShapeShareOneKeyExtractionPerRecord) {
  // fieldCount 0 means the whole key, a null name means a blank Name, and a nonzero length cuts
  // the last field to that many characters.
  struct Side {
    int32_t id;
    const char* name;
    uint16_t fieldCount;
    uint16_t length;
  };
  struct Case {
    const char* what;
    Side low, high;
    bool highExtracted;  // the high side's key is the one extracted, else the low side's
    std::vector<int32_t> forward;
  };
  // The side covering more of the key is extracted, and the high one on a tie; in the fourth case
  // (40, "Name") sorts below record 40's (40, "Name4"), so even the inclusive high refuses 40.
  const std::vector<Case> cases = {
      {"one field each", {20, nullptr, 1, 0}, {40, nullptr, 1, 0}, true, {20, 30, 40}},
      {"more fields high", {20, nullptr, 1, 0}, {40, "Name4", 2, 0}, true, {20, 30, 40}},
      {"more fields low", {20, "Name2", 2, 0}, {40, nullptr, 1, 0}, false, {20, 30, 40}},
      {"the high's second field refuses", {20, nullptr, 1, 0}, {40, "Name", 2, 0}, true, {20, 30}},
      {"a cut last field low", {20, "Nam", 2, 3}, {40, "Name4", 2, 0}, true, {20, 30, 40}},
      {"a cut last field high", {20, "Name2", 2, 0}, {40, "Nam", 2, 3}, false, {20, 30, 40}},
      {"the shorter cut", {20, "Na", 2, 2}, {40, "Nam", 2, 3}, true, {20, 30, 40}},
      {"a whole key low", {20, "Name2", 0, 0}, {40, "Name4", 2, 3}, false, {20, 30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyedCursor& cursor = open(5, 2);
    const std::vector<uint8_t> low = KeyOf(c.low.id, c.low.name);
    const std::vector<uint8_t> high = KeyOf(c.high.id, c.high.name);
    cursor.SetRange(true, c.low.fieldCount, c.low.length, low.data(), true, c.high.fieldCount, c.high.length,
                    high.data(), true);
    // The extracted side's key is taken once per record and compared against both bounds.
    EXPECT_EQ(cursor.RangeKeySide(), c.highExtracted ? &cursor.HighRange() : &cursor.LowRange());
    cursor.Calls.clear();
    EXPECT_EQ(readAll(true).first, c.forward);
    // Worked: 20, 30 and 40 are accepted, plus 50, which is extracted before the high bound
    // refuses it, giving four.
    EXPECT_EQ(extracts(), static_cast<int>(c.forward.size()) + 1) << "one per record read, the refused one too";
  }
}

TEST_F(CursorRangeTest, ASingleBoundExtractsNoSharedKey) {
  KeyedCursor& cursor = open(5, 2);
  const std::vector<uint8_t> low = KeyOf(20);
  cursor.SetRange(true, 1, 0, low.data(), true, 0, 0, nullptr, false);
  // With one bound there is no shared side, yet each record is still extracted once: 20 to 50
  // gives four, and the table's end adds none because no bound has to refuse a record there.
  EXPECT_EQ(cursor.RangeKeySide(), nullptr);
  cursor.Calls.clear();
  EXPECT_EQ(readAll(true).first, (std::vector<int32_t>{20, 30, 40, 50}));
  EXPECT_EQ(extracts(), 4);
}

TEST_F(CursorRangeTest, ARangeOutlivesASwitchOfIndex) {
  KeyedCursor& cursor = open(5, 2);
  const std::vector<uint8_t> low = KeyOf(30);
  cursor.SetRange(true, 1, 0, low.data(), true, 0, 0, nullptr, false);
  // The bound survives the index switch, and reading still starts at 30.
  cursor.SwitchToIndex("1", "", 1, false);
  EXPECT_TRUE(cursor.LowRange().Active);
  EXPECT_EQ(readAll(true).first, (std::vector<int32_t>{30, 40, 50}));
}

}  // namespace
}  // namespace cursortest
