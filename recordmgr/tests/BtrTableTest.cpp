/*
 * Exercises the record-manager table cursor TBtrTable against data files the tests build with
 * createRecordFile and fill through the cursor's own inserts. Each test opens a table with
 * openTable and drives key searches, partial-key finds, ranges, filters, sequence numbers,
 * bookmarks, blobs and index changes. It then checks the record bytes read back with int32At and
 * textAt, and the status each failing call raises through statusOf or EngineCodeOf. Several tests
 * clear the recording log first and then inspect it to see which operation, key bytes or open mode
 * the cursor actually sent. KeyFillTest reuses the fixture with a three-segment file it fills in
 * its own SetUp.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "recordmgr/btrieve/BtrTable.h"
#include "recordmgr/BtrieveEngine.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/convert/FieldConverters.h"
#include "recordmgr/FilterListItem.h"
#include "recordmgr/tests/BtrTestTables.h"
#include "recordmgr/tests/CursorSuite.h"
#include "recordmgr/tests/EngineFiles.h"
#include "recordmgr/tests/RecordingLog.h"
#include "testing/TestDirs.h"

namespace {

using namespace btrtest;
using recordingtest::createRecordFile;

// Key-segment types and flag bits handed to createRecordFile; the flags are OR-ed together, so
// kDuplicates | kCaseInsensitive gives 0x401.
constexpr uint16_t kInteger = 1;
constexpr uint16_t kDecimal = 5;
constexpr uint16_t kDuplicates = 0x01;
constexpr uint16_t kFollows = 0x10;
constexpr uint16_t kDescending = 0x40;
constexpr uint16_t kCaseInsensitive = 0x400;

using cursortest::EngineCodeOf;

class BtrTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine is loaded once per process, so every test after the first gets 1016, which the
    // engine tests also count as success beside 0.
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    ASSERT_TRUE(status == 0 || status == 1016) << status;
    dir_ = qn::testing::makeScratchDir("btrtable");
  }

  std::string path(const char* name) const { return dir_ + "/" + name; }

  // 16-byte records: Id (key 0, unique integer), Group (key 1, duplicates), Name; Ids 10, 20 ...
  // and groups as given.
  std::unique_ptr<TBtrTable> numbered(const std::vector<int32_t>& groups, const char* index = "0") {
    const std::string file = path("NUMBERED.DAT");
    // Segment positions are 1-based while field offsets are 0-based: position 5 is the Group field
    // at offset 4.
    createRecordFile(file, 16, {{1, 4, 0, kInteger}, {5, 4, kDuplicates, kInteger}});
    auto table = openTable(file, {{"Id", 0, 4, 1}, {"Group", 4, 4, 1}, {"Name", 8, 8, 0}}, index);
    std::vector<uint8_t> record(16);
    for (size_t i = 0; i < groups.size(); ++i) {
      // Ids go 10, 20, 30 and so on, so a test can search for a value between two keys, such as
      // 25, and expect an exact Id.
      place<int32_t>(record, 0, static_cast<int32_t>(10 * (i + 1)));
      place<int32_t>(record, 4, groups[i]);
      insert(*table, record);
    }
    // Leaves the cursor before the first record so each test starts from the same position.
    table->SetToBegin();
    return table;
  }

  // One record of `size` bytes per code, in order: Id 1, 2, ... at 0 and the code at 4.
  static void insertCodes(TBtrTable& table, size_t size, std::initializer_list<const char*> codes) {
    int32_t id = 1;
    for (const char* code : codes) {
      // Each code gets a fresh zeroed record, so a code shorter than its field is padded with NUL
      // bytes.
      std::vector<uint8_t> record(size);
      place<int32_t>(record, 0, id++);
      placeText(record, 4, code);
      insert(table, record);
    }
  }

  // One 512-byte scratch record, larger than the biggest record here (308 bytes), reused as the
  // read buffer in most tests.
  std::vector<uint8_t> record_ = std::vector<uint8_t>(512);
  std::string dir_;
};

TEST_F(BtrTableTest, EverySearchConditionOnUniqueAndDuplicateKeys) {
  // Groups 1, 2, 2, 3 give Ids 10, 20, 30, 40, with Ids 20 and 30 sharing group 2 on the duplicate
  // key 1.
  auto table = numbered({1, 2, 2, 3});
  struct Case {
    const char* index;
    uint16_t condition;
    int32_t key;
    int expectedStatus;
    int32_t expectedId;
  };
  // On key 1, duplicates keep insert order: equal and at-or-after 2 land on the first (20),
  // at-or-before 2 on the last (30), after 2 skips both to 40, and before 2 goes back to 10.
  // Searches past either end expect 9, the end-of-file status, and an equal search for a missing
  // 25 expects 4.
  const std::vector<Case> cases = {
      {"0", scEqual, 20, 0, 20},      {"0", scEqual, 25, 4, 0},        {"0", scAtOrAfter, 25, 0, 30},
      {"0", scAtOrAfter, 30, 0, 30},  {"0", scAfter, 30, 0, 40},       {"0", scAfter, 40, 9, 0},
      {"0", scBefore, 20, 0, 10},     {"0", scBefore, 10, 9, 0},       {"0", scAtOrBefore, 25, 0, 20},
      {"1", scEqual, 2, 0, 20},       {"1", scAtOrAfter, 2, 0, 20},    {"1", scAfter, 2, 0, 40},
      {"1", scBefore, 2, 0, 10},      {"1", scAtOrBefore, 2, 0, 30},   {"1", scAtOrBefore, 9, 0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " condition " + std::to_string(c.condition) + " key " + std::to_string(c.key));
    table->SwitchToIndex(c.index, nullptr, 0, false);
    // Clearing the log first lets the check below see only this case's calls.
    recordingtest::clearRecordedCalls();
    // Zeroing the buffer keeps an Id left from an earlier case from passing this one.
    std::fill(record_.begin(), record_.end(), 0);
    EXPECT_EQ(statusOf([&] { table->SearchKey(c.condition, true, record_.data(), &c.key, 0, 0); }), c.expectedStatus);
    if (c.expectedStatus == 0) {
      EXPECT_EQ(int32At(record_.data(), 0), c.expectedId);
    }
    // The log must hold the operation SearchOperation gives for this condition, which shows that
    // SearchKey itself sent that operation.
    ASSERT_FALSE(recordingtest::recordedOps(TBtrTable::SearchOperation(c.condition)).empty());
  }
}

TEST_F(BtrTableTest, SearchModesMapToTheirOperations) {
  EXPECT_EQ(TBtrTable::SearchOperation(scAtOrAfter), 9);
  EXPECT_EQ(TBtrTable::SearchOperation(scAfter), 8);
  EXPECT_EQ(TBtrTable::SearchOperation(scBefore), 10);
  EXPECT_EQ(TBtrTable::SearchOperation(scAtOrBefore), 11);
  EXPECT_EQ(TBtrTable::SearchOperation(scEqual), 5);
}

TEST_F(BtrTableTest, AFindOnPartOfTheKeyMustMatchThatPart) {
  const std::string file = path("THREE.DAT");
  // Three 4-byte segments chained by kFollows make one 12-byte key over A, B and C.
  createRecordFile(file, 12, {{1, 4, kFollows}, {5, 4, kFollows}, {9, 4, 0}});
  auto table = openTable(file, {{"A", 0, 4, 0}, {"B", 4, 4, 0}, {"C", 8, 4, 0}});
  for (const char* text : {"AAAABBBBCCCC", "AAAADDDDEEEE"}) {
    std::vector<uint8_t> record(12);
    placeText(record, 0, text);
    insert(*table, record);
  }
  const char* present = "AAAABBBB";
  // Two fields ask for the first 8 bytes, A and B, so the first record matches and its C is read.
  table->GetRecordForKey(true, 2, 0, present, record_.data());
  EXPECT_EQ(textAt(record_.data(), 8, 4), "CCCC");
  // "AAAADDDD" is greater, but the asked-for prefix is missing.
  const char* missing = "AAAACCCC";
  EXPECT_EQ(statusOf([&] { table->GetRecordForKey(true, 2, 0, missing, record_.data()); }), 4);
  // A length alone: the first bytes of the key.
  table->GetRecordForKey(true, 0, 6, "AAAADD", record_.data());
  // Only the second record begins with "AAAADD", so its C comes back; "AAAACC" begins no record
  // and fails like the missing prefix.
  EXPECT_EQ(textAt(record_.data(), 8, 4), "EEEE");
  EXPECT_EQ(statusOf([&] { table->GetRecordForKey(true, 0, 6, "AAAACC", record_.data()); }), 4);
  const char* whole = "AAAADDDDEEEE";
  // A field count and length of 0 compare all 12 key bytes, so a difference in the last byte alone
  // is enough to fail.
  table->GetRecordForKey(true, 0, 0, whole, record_.data());
  EXPECT_EQ(textAt(record_.data(), 4, 4), "DDDD");
  EXPECT_EQ(statusOf([&] { table->GetRecordForKey(true, 0, 0, "AAAADDDDEEEF", record_.data()); }), 4);
}

// The part of the key asked for is matched in the key's own order: without regard to case on a
// case-insensitive segment, translated on one under a collating sequence.
TEST_F(BtrTableTest, AFindOnPartOfTheKeyMatchesInTheKeysOwnOrder) {
  // The sequence buffer holds 0xAC at byte 0, an 8-byte name at bytes 1 to 8, and from byte 9 a
  // 256-entry table that maps a–z onto A–Z and leaves every other byte unchanged.
  recordingtest::CollatingSequence upper{};
  upper[0] = 0xAC;
  std::memcpy(upper.data() + 1, "UPPER   ", 8);
  for (int c = 0; c < 256; ++c) upper[9 + c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
  const std::string file = path("NOCASE.DAT");
  // Key 0: Code without case; key 1: Code under the collating sequence; key 2: Code with case;
  // key 3: Code without case, then Id.
  createRecordFile(file, 12,
                   {{5, 8, kDuplicates | kCaseInsensitive},
                    {5, 8, kDuplicates | 0x20},
                    {5, 8, kDuplicates},
                    {5, 8, kDuplicates | kCaseInsensitive | kFollows},
                    {1, 4, kDuplicates, kInteger}},
                   0, {upper});
  auto table = openTable(file, {{"Id", 0, 4, 1}, {"Code", 4, 8, 0}});
  // Ids 1 to 4 follow this order, so Kleiner is Id 2 and the code that begins with byte 0xE9 is Id
  // 4.
  insertCodes(*table, 12, {"Alder", "Kleiner", "Meyer", "\xe9" "clair"});
  struct Case {
    const char* index;
    uint16_t fieldCount;
    uint16_t length;
    std::string key;
    int expectedStatus;
    int32_t expectedId;
  };
  // Key 3 is the 8-byte Code followed by the 4-byte Id; this key is Kleiner's code with Id 1,
  // while Kleiner actually has Id 2.
  const std::string kleinerOne = std::string("KLEINER\0", 8) + std::string("\1\0\0\0", 4);
  // On the case-insensitive key 0, "kL" and "KL" both find Kleiner, and byte 0xC9 finds the record
  // that begins with 0xE9. On the collated key 1, "kLEi" matches through the table. On the
  // case-sensitive key 2, only "Kl", spelt as stored, matches. On key 3, length 9 reaches the
  // first Id byte, 1, against Kleiner's 2, so that find fails, while two fields with Id 2 succeed.
  const std::vector<Case> cases = {
      {"0", 1, 2, "KL", 0, 2},       {"0", 1, 2, "kL", 0, 2},        {"0", 1, 3, "KLA", 4, 0},
      {"0", 0, 3, "mey", 0, 3},      {"0", 1, 2, "\xc9" "C", 0, 4},    {"1", 1, 2, "KL", 0, 2},
      {"1", 1, 4, "kLEi", 0, 2},     {"1", 1, 2, "KM", 4, 0},        {"2", 1, 2, "KL", 4, 0},
      {"2", 1, 2, "Kl", 0, 2},       {"3", 1, 0, "kleiner", 0, 2},   {"3", 0, 9, kleinerOne, 4, 0},
      {"3", 2, 0, std::string("KLEINER\0\2\0\0\0", 12), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " fields " + std::to_string(c.fieldCount) + " length " +
                 std::to_string(c.length) + " key " + c.key);
    table->SwitchToIndex(c.index, nullptr, 0, false);
    // The key is padded with NUL bytes to 12, the length of key 3 and the longest key here.
    std::string key = c.key;
    key.resize(12, '\0');
    std::fill(record_.begin(), record_.end(), 0);
    EXPECT_EQ(statusOf([&] { table->GetRecordForKey(true, c.fieldCount, c.length, key.data(), record_.data()); }),
              c.expectedStatus);
    if (c.expectedStatus == 0) {
      EXPECT_EQ(int32At(record_.data(), 0), c.expectedId);
    }
  }
}

// A dataset's find reads into the cursor's own record buffer, not into a record it passes: the
// found record is matched there, whatever record the cursor was on before (here the last one).
TEST_F(BtrTableTest, AFindIntoTheCursorsRecordBufferMatchesTheRecordFound) {
  const std::string file = path("CODES.DAT");
  // Key 0: Code without case, then Kind (a code table's lookup key).
  createRecordFile(file, 9, {{5, 4, kDuplicates | kCaseInsensitive | kFollows}, {9, 1, kDuplicates}});
  auto table = openTable(file, {{"Id", 0, 4, 1}, {"Code", 4, 4, 0}, {"Kind", 8, 1, 0}});
  // Each 5-character text fills Code and then Kind: "D2  D" gives Code "D2  " and Kind 'D'. Ids 2
  // and 3 share a code once case is ignored, and finds for "D1  " and "d1  " both expect Id 2, the
  // one inserted first.
  insertCodes(*table, 9, {"D2  D", "D1  D", "d1  D", "OF1 O"});
  std::vector<uint8_t> buffer(table->GetRecordSize());
  // With a record buffer registered, a find given a null record writes the found record into this
  // buffer.
  table->SetRecordBuffer(buffer.data());
  struct Case {
    uint16_t fieldCount;
    std::string key;
    int expectedStatus;
    int32_t expectedId;
  };
  const std::vector<Case> cases = {
      {1, "D1  ", 0, 2}, {1, "d1  ", 0, 2}, {1, "d2  ", 0, 1}, {1, "of1 ", 0, 4},
      {1, "E1  ", 4, 0}, {2, "D1  D", 0, 2}, {2, "D1  O", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fieldCount) + " fields, key " + c.key);
    // Moving to the last record first leaves Id 4 in the buffer, so in every case but the one
    // expecting Id 4, a find that failed to write there would show up.
    table->MoveLast();
    EXPECT_EQ(int32At(buffer.data(), 0), 4);
    EXPECT_EQ(statusOf([&] { table->GetRecordForKey(true, c.fieldCount, 0, c.key.data(), nullptr); }),
              c.expectedStatus);
    if (c.expectedStatus == 0) {
      EXPECT_EQ(int32At(buffer.data(), 0), c.expectedId);
    }
  }
}

TEST_F(BtrTableTest, IndexNamesCountOnlyTheDigitsOfTheirFirstTwoCharacters) {
  // Only the digits among the first two characters count: "01" and "12" read as numbers, " 1 -
  // A+B" (the form GetIndexDesc gives) reads as 1, and "A", which has none, raises
  // DBIERR_INVALIDINDEXNAME as an engine error.
  EXPECT_EQ(TBtrTable::IndexNameToKeyNumber("1"), 1);
  EXPECT_EQ(TBtrTable::IndexNameToKeyNumber("01"), 1);
  EXPECT_EQ(TBtrTable::IndexNameToKeyNumber("12"), 12);
  EXPECT_EQ(TBtrTable::IndexNameToKeyNumber(" 1 - A+B"), 1);
  EXPECT_EQ(EngineCodeOf([] { TBtrTable::IndexNameToKeyNumber("A"); }), DBIERR_INVALIDINDEXNAME);

  auto table = numbered({1});
  // The numbered file has only keys 0 and 1, so key 12 fails with record-manager status 6, while
  // "A" fails as an engine error because no key number can be read from it.
  EXPECT_EQ(statusOf([&] { table->SwitchToIndex("12", nullptr, 0, false); }), 6);
  EXPECT_EQ(EngineCodeOf([&] { table->SwitchToIndex("A", nullptr, 0, false); }), DBIERR_INVALIDINDEXNAME);
  table->SwitchToIndex("01", nullptr, 0, false);
  EXPECT_EQ(table->Btr().KeyNumber, 1);
}

// Key: Code (string), Amount (packed, 2 decimals), Stamp (integer, descending).
class KeyFillTest : public BtrTableTest {
 protected:
  void SetUp() override {
    BtrTableTest::SetUp();
    const std::string file = path("FILL.DAT");
    // Three chained segments make a 12-byte key of Code, a decimal Amount and a descending integer
    // Stamp, all allowing duplicates.
    createRecordFile(file, 12,
                     {{1, 4, kFollows | kDuplicates}, {5, 4, kFollows | kDuplicates, kDecimal},
                      {9, 4, kDuplicates | kDescending, kInteger}});
    // Amount has stored type 5 with 2 decimals, matching the key's decimal segment.
    table = openTable(file, {{"Code", 0, 4, 0}, {"Amount", 4, 4, 5, 2}, {"Stamp", 8, 4, 1}});
    // Two ABCD records, with 3.00 and -5.00, and one ABCE; the stamp tells the records apart in
    // the checks.
    add("ABCD", 3.0, 1);
    add("ABCD", -5.0, 2);
    add("ABCE", -7.0, 3);
  }

  void add(const char* code, double amount, int32_t stamp) {
    std::vector<uint8_t> record(12);
    placeText(record, 0, code);
    // PutStoredField converts the double into the field's 4-byte stored decimal with 2 decimals,
    // at offset 4.
    PutStoredField(kDecimal, 4, 2, &amount, record.data() + 4, 4);
    place<int32_t>(record, 8, stamp);
    insert(*table, record);
  }

  // The key bytes of the last search with that operation.
  std::vector<uint8_t> searchedKey(uint16_t op) {
    // The first 12 bytes of keyHead are the whole key of the recorded call.
    const auto calls = recordingtest::recordedOps(op);
    // An empty result makes the caller's size check fail instead of reading a call that never
    // happened.
    if (calls.empty()) return {};
    return std::vector<uint8_t>(calls.back().keyHead, calls.back().keyHead + 12);
  }

  std::unique_ptr<TBtrTable> table;
};

TEST_F(KeyFillTest, UnspecifiedSegmentsAreFilledByConditionAndDirection) {
  struct Case {
    uint16_t condition;
    std::vector<uint8_t> amount;
    std::vector<uint8_t> stamp;
  };
  const std::vector<uint8_t> lowestAmount = {0x99, 0x99, 0x99, 0x9D};
  const std::vector<uint8_t> highestAmount = {0x99, 0x99, 0x99, 0x9F};
  const std::vector<uint8_t> lowestStamp = {0x01, 0x00, 0x00, 0x80};
  const std::vector<uint8_t> highestStamp = {0xFF, 0xFF, 0xFF, 0x7F};
  // With only Code given, the cursor fills Amount and Stamp itself. Forward conditions use the
  // lowest amount and the highest stamp, which comes first on the descending Stamp segment, so the
  // key lies before every ABCD record. Backward conditions and scEqual use the highest amount and
  // the lowest stamp, which places the key after them.
  const std::vector<Case> cases = {
      {scAtOrAfter, lowestAmount, highestStamp}, {scAfter, lowestAmount, highestStamp},
      {scBefore, highestAmount, lowestStamp},    {scAtOrBefore, highestAmount, lowestStamp},
      {scEqual, highestAmount, lowestStamp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    recordingtest::clearRecordedCalls();
    // Only the key sent matters here, so whether the search finds a record is not checked.
    statusOf([&] { table->SearchKey(c.condition, true, record_.data(), "ABCD", 0, 1); });
    const std::vector<uint8_t> key = searchedKey(TBtrTable::SearchOperation(c.condition));
    ASSERT_EQ(key.size(), 12u);
    EXPECT_EQ(std::string(key.begin(), key.begin() + 4), "ABCD");
    EXPECT_EQ(std::vector<uint8_t>(key.begin() + 4, key.begin() + 8), c.amount);
    EXPECT_EQ(std::vector<uint8_t>(key.begin() + 8, key.end()), c.stamp);
  }
}

TEST_F(KeyFillTest, ASearchFromTheCodeAloneFindsItsNegativeAmountsFirst) {
  table->SearchKey(scAtOrAfter, true, record_.data(), "ABCD", 0, 1);
  EXPECT_EQ(int32At(record_.data(), 8), 2);  // -5.00 sorts before 3.00
  // The filled key lies before every ABCD record, so scAfter also lands on their first one, stamp
  // 2.
  table->SearchKey(scAfter, true, record_.data(), "ABCD", 0, 1);
  EXPECT_EQ(int32At(record_.data(), 8), 2);
  // Here the filled key lies after every ABCD record, so the search steps back to the greatest of
  // them.
  table->SearchKey(scAtOrBefore, true, record_.data(), "ABCD", 0, 1);
  EXPECT_EQ(int32At(record_.data(), 8), 1);  // the greatest of ABCD: 3.00
}

// A damaged amount is no amount: in a key it compares as null, before every value (zero among
// them) and equal only to another damaged one.
TEST_F(KeyFillTest, ADamagedAmountComparesAsNullNotAsZero) {
  // Each key is the code ABCD followed by a 4-byte amount, the first two segments of the file's
  // key.
  auto key = [](const std::vector<uint8_t>& amount) {
    std::vector<uint8_t> bytes = {'A', 'B', 'C', 'D'};
    bytes.insert(bytes.end(), amount.begin(), amount.end());
    return bytes;
  };
  const std::vector<uint8_t> zero = {0x00, 0x00, 0x00, 0x0F};
  const std::vector<uint8_t> lowest = {0x99, 0x99, 0x99, 0x9D};
  const std::vector<uint8_t> damaged = {0x1A, 0x00, 0x00, 0x0F};
  const std::vector<uint8_t> otherDamage = {0xFF, 0xFF, 0xFF, 0xFF};
  struct Case {
    const char* name;
    std::vector<uint8_t> first, second;
    int expected;
  };
  const std::vector<Case> cases = {
      {"damaged before zero", damaged, zero, -1},
      {"zero after damaged", zero, damaged, 1},
      {"damaged before the lowest amount", damaged, lowest, -1},
      {"two damaged amounts are equal", damaged, otherDamage, 0},
      {"amounts still compare by value", lowest, zero, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 99 is none of the expected results, so a compare that left result unset fails.
    int result = 99;
    table->CompareKeys(key(c.first).data(), key(c.second).data(), result, 0, 2);
    EXPECT_EQ(result, c.expected);
  }
}

TEST_F(BtrTableTest, RangesStartAndEndAtTheirBounds) {
  // Five records, Ids 10 to 50, all in one group.
  auto table = numbered({1, 1, 1, 1, 1});
  // A range side bounded by its own copy of the one-field key.
  auto bound = [](RangeSide& side, int32_t key) -> RangeSide& {
    side.Active = true;
    side.KeyItself = true;
    side.FieldCount = 1;
    std::memcpy(side.KeyCopy, &key, sizeof key);
    // Key points into the side's own KeyCopy, so the bound does not depend on the lambda's local
    // key, which ends with the call.
    side.Key = side.KeyCopy;
    return side;
  };
  RangeSide& lowRange = bound(table->LowRange(), 20);
  RangeSide& highRange = bound(table->HighRange(), 40);
  for (bool inclusive : {true, false}) {
    SCOPED_TRACE(inclusive);
    // Inclusive bounds 20 and 40 give first and last records 20 and 40; exclusive ones leave only
    // 30 at both ends.
    lowRange.Inclusive = highRange.Inclusive = inclusive;
    // FirstInRange and LastInRange take no buffer, so the record they read lands in the registered
    // one.
    table->SetRecordBuffer(record_.data());
    table->FirstInRange();
    EXPECT_EQ(int32At(record_.data(), 0), inclusive ? 20 : 30);
    table->LastInRange();
    EXPECT_EQ(int32At(record_.data(), 0), inclusive ? 40 : 30);
  }
}

// Keeps records whose Id is not a multiple of 20.
int16_t skipsMultiplesOfTwenty(uintptr_t, void* record, int32_t) { return int32At(record, 0) % 20 != 0; }

TEST_F(BtrTableTest, ARangeAndAFilterBoundReadsAndCountsOnTheFile) {
  // Six records, Ids 10 to 60.
  auto table = numbered({1, 1, 1, 1, 1, 1});
  const int32_t low = 20;
  const int32_t high = 50;
  // With these arguments, the range from 20 to 50 reads 20, 30 and 40, leaving 50 itself out.
  table->SetRange(true, 1, 0, &low, true, 1, 0, &high, false);
  std::vector<int32_t> ids;
  table->SetToBegin();
  while (statusOf([&] { table->GetNextRecord(0, record_.data(), nullptr); }) == 0)
    ids.push_back(int32At(record_.data(), 0));
  EXPECT_EQ(ids, (std::vector<int32_t>{20, 30, 40}));
  uint32_t count = 0;
  table->GetExactRecordCount(count);
  EXPECT_EQ(count, 3u);  // counted by reading, inside the range

  TFilterListItem* filter = nullptr;
  // AddFilter returns the new filter through its last argument, and ActivateFilter then turns it
  // on by that handle.
  table->AddFilter(0, 0, false, nullptr, skipsMultiplesOfTwenty, filter);
  table->ActivateFilter(filter);
  // The range and the filter both apply: of 20, 30 and 40, only 30 is not a multiple of 20.
  table->GetExactRecordCount(count);
  EXPECT_EQ(count, 1u);  // 30
  table->ResetRange();
  table->GetExactRecordCount(count);
  EXPECT_EQ(count, 3u);  // 10, 30, 50
  table->DeactivateFilter(filter);
  table->GetExactRecordCount(count);
  EXPECT_EQ(count, 6u);  // the record manager's count
}

// A range checks its bounds in the order the record manager keeps the index: upper-cased
// (Windows-1252 letters too) on a segment without case, byte for byte on one with case.
TEST_F(BtrTableTest, RangesOnAKeyWithoutCaseKeepTheRecordsOfEitherCase) {
  const std::string file = path("RANGECASE.DAT");
  // Key 0: Code without case; key 1: Code with case.
  createRecordFile(file, 12, {{5, 8, kDuplicates | kCaseInsensitive}, {5, 8, kDuplicates}});
  auto table = openTable(file, {{"Id", 0, 4, 1}, {"Code", 4, 8, 0}});
  // Ids 1 to 6; "KLM" and "klx" share "KL" once case is ignored, and "Kab" then equals "kab".
  insertCodes(*table, 12, {"AAA", "Kab", "KLM", "klx", "LMN", "\xe9" "clat"});
  struct Case {
    const char* index;
    const char* low;
    const char* high;
    std::vector<std::string> expected;
  };
  // On key 0, bounds and codes compare upper-cased, so "KL".."KLzzz" and "kl".."klzzz" both keep
  // KLM and klx, and byte 0xC9 matches the code starting with 0xE9. On key 1, bytes compare as
  // they are, so each range keeps only the code of its own case, and 0xC9 matches nothing.
  const std::vector<Case> cases = {
      {"0", "KL", "KLzzz", {"KLM", "klx"}},   {"0", "kl", "klzzz", {"KLM", "klx"}},
      {"0", "\xc9", "\xc9zzz", {"\xe9" "clat"}}, {"0", "kab", "kab", {"Kab"}},
      {"1", "KL", "KLzzz", {"KLM"}},          {"1", "kl", "klzzz", {"klx"}},
      {"1", "\xc9", "\xc9zzz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " " + c.low + ".." + c.high);
    table->SwitchToIndex(c.index, nullptr, 0, false);
    // Zeroed 8-byte bounds, the length of the Code segment, so each bound is NUL-padded like the
    // stored codes.
    std::vector<uint8_t> low(8);
    std::vector<uint8_t> high(8);
    placeText(low, 0, c.low);
    placeText(high, 0, c.high);
    table->SetRange(true, 1, 0, low.data(), true, 1, 0, high.data(), true);
    std::vector<std::string> codes;
    table->SetToBegin();
    while (statusOf([&] { table->GetNextRecord(0, record_.data(), nullptr); }) == 0)
      codes.emplace_back(reinterpret_cast<const char*>(record_.data() + 4));
    EXPECT_EQ(codes, c.expected);
    // Resetting keeps this range from limiting the next case's reads.
    table->ResetRange();
  }
}

TEST_F(BtrTableTest, KeysUnderACollatingSequenceCompareTranslated) {
  recordingtest::CollatingSequence upper{};
  upper[0] = 0xAC;
  std::memcpy(upper.data() + 1, "UPPER   ", 8);
  for (int c = 0; c < 256; ++c) upper[9 + c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
  const std::string file = path("COLLATED.DAT");
  // Key 0 is the integer Id, and key 1 is the Code segment with flag 0x20; the UPPER sequence is
  // passed with the file.
  createRecordFile(file, 8, {{1, 4, 0, kInteger}, {5, 4, 0x20}}, 0, {upper});
  // The table opens on key 1, the key under the sequence.
  auto table = openTable(file, {{"Id", 0, 4, 1}, {"Code", 4, 4, 0}}, "1");
  EXPECT_TRUE(table->KeyHasAltCollation());
  int result = 0;
  table->CompareKeys("abc", "ABD", result, 0, 0);
  EXPECT_EQ(result, -1);  // ABC before ABD, although "abc" > "ABD" byte by byte
  table->CompareKeys("abd", "ABD", result, 0, 0);
  EXPECT_EQ(result, 0);
  // Key 0 has no sequence, so the answer changes with the switch.
  table->SwitchToIndex("0", nullptr, 0, false);
  EXPECT_FALSE(table->KeyHasAltCollation());
}

// A segment's collating sequence takes the place of its case-insensitive bit, as the record manager
// orders it: under a sequence that keeps case apart, "abc" and "ABC" differ although the bit is set.
TEST_F(BtrTableTest, ACollatingSequenceOverridesTheCaseInsensitiveBitInKeyCompares) {
  recordingtest::CollatingSequence identity{};
  identity[0] = 0xAC;
  std::memcpy(identity.data() + 1, "BYTES   ", 8);
  // Every byte maps to itself, so this sequence keeps case apart.
  for (int c = 0; c < 256; ++c) identity[9 + c] = static_cast<uint8_t>(c);
  const std::string file = path("CASEBITS.DAT");
  // Key 1 has the sequence flag and kCaseInsensitive, key 2 only kCaseInsensitive; both lie on the
  // Code field.
  createRecordFile(file, 8, {{1, 4, 0, kInteger}, {5, 4, kDuplicates | 0x20 | kCaseInsensitive}, {5, 4, kDuplicates | kCaseInsensitive}},
                   0, {identity});
  auto table = openTable(file, {{"Id", 0, 4, 1}, {"Code", 4, 4, 0}}, "0");
  struct Case {
    const char* index;
    const char* flags;
    bool equal;
  } cases[] = {{"1", "0x420", false}, {"2", "0x400", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    table->SwitchToIndex(c.index, nullptr, 0, false);
    int result = 0;
    table->CompareKeys("abc", "ABC", result, 0, 0);
    EXPECT_EQ(result == 0, c.equal) << result;
    // Identical keys compare equal under either key, so the unequal result above comes from case
    // alone.
    table->CompareKeys("ABC", "ABC", result, 0, 0);
    EXPECT_EQ(result, 0);
  }
}

TEST_F(BtrTableTest, GoingToASequenceNumberReadsItBack) {
  // Counts from 1 to 100 records check sequence numbers on tiny files and on a larger one.
  for (int records : {1, 2, 3, 4, 7, 100}) {
    SCOPED_TRACE(records);
    auto table = numbered(std::vector<int32_t>(static_cast<size_t>(records), 1));
    for (int s = 1; s <= records; ++s) {
      // Sequence numbers are 1-based: number 3 holds Id 30.
      table->SetToSequenceNumber(static_cast<uint32_t>(s));
      table->GetRecord(0, record_.data(), nullptr);
      ASSERT_EQ(int32At(record_.data(), 0), 10 * s) << s;
      uint32_t number = 0;
      table->GetSequenceNumber(number);
      ASSERT_EQ(number, static_cast<uint32_t>(s));
    }
    // Stepping back from the end reaches the last record, whose number must equal the record
    // count.
    table->SetToEnd();
    table->GetPriorRecord(0, record_.data(), nullptr);
    uint32_t last = 0;
    table->GetSequenceNumber(last);
    EXPECT_EQ(last, static_cast<uint32_t>(records));
  }
}

TEST_F(BtrTableTest, ALiveBookmarkLandsOnItsRecordAndSaysSo) {
  auto table = numbered({1, 1, 1});
  // Two reads leave the cursor on Id 20, the record the bookmark then captures.
  table->GetNextRecord(0, record_.data(), nullptr);
  table->GetNextRecord(0, record_.data(), nullptr);
  std::vector<uint8_t> bookmark(table->GetBookmarkSize());
  // Bookmarks are 260 bytes.
  ASSERT_EQ(bookmark.size(), 260u);
  table->GetBookmark(bookmark.data());
  // Moving on to Id 30 makes the return to the bookmark a real move.
  table->GetNextRecord(0, record_.data(), nullptr);
  table->SetToBookmark(bookmark.data());
  // BookmarkReached reports that the cursor stands on the bookmarked record itself.
  EXPECT_TRUE(table->BookmarkReached());
  table->GetRecord(0, record_.data(), nullptr);
  EXPECT_EQ(int32At(record_.data(), 0), 20);
}

TEST_F(BtrTableTest, WritesAreSeenThroughASecondCursor) {
  auto table = numbered({1, 2});
  // A second cursor on the same file, opened by the first one's physical name with the same
  // fields.
  auto other = openTable(table->PhysicalName(), {{"Id", 0, 4, 1}, {"Group", 4, 4, 1}, {"Name", 8, 8, 0}});
  std::vector<uint8_t> record(16);
  place<int32_t>(record, 0, 30);
  placeText(record, 8, "third");
  // numbered gave Ids 10 and 20; this adds Id 30, named "third", through the first cursor only.
  insert(*table, record);
  other->SearchKey(scEqual, true, record_.data(), "\x1e\0\0\0", 0, 0);
  EXPECT_EQ(textAt(record_.data(), 8, 8), "third");

  // The first cursor reads into its local record, edits Name and writes it back; the second cursor
  // then reads the new Name.
  table->SearchKey(scEqual, true, record.data(), "\x14\0\0\0", 0, 0);
  placeText(record, 8, "changed");
  table->ModifyRecord(record.data(), true);
  other->SearchKey(scEqual, true, record_.data(), "\x14\0\0\0", 0, 0);
  EXPECT_EQ(textAt(record_.data(), 8, 8), "changed");

  table->DeleteRecord(record.data());
  // After a delete, the cursor is left between records.
  EXPECT_EQ(table->State(), csBetween);
  EXPECT_EQ(statusOf([&] { other->SearchKey(scEqual, true, record_.data(), "\x14\0\0\0", 0, 0); }), 4);
  uint32_t count = 0;
  // Three records less the deleted one leaves 2, counted through the other cursor.
  other->GetExactRecordCount(count);
  EXPECT_EQ(count, 2u);
}

TEST_F(BtrTableTest, ClosingATableWhoseFileIsClosedRaisesNothing) {
  auto table = numbered({1});
  // Closing the file under the table makes Deactivate meet an already closed file; a second
  // Deactivate must also pass and leave the cursor closed.
  table->Btr().Close();
  EXPECT_NO_THROW(table->Deactivate());
  EXPECT_NO_THROW(table->Deactivate());
  EXPECT_EQ(table->State(), csClosed);
}

TEST_F(BtrTableTest, OpenModesFollowTheShareAndOpenModes) {
  const std::string file = path("MODES.DAT");
  createRecordFile(file, 16, {{1, 4, 0, kInteger}});
  struct Case {
    uint32_t shareMode;
    uint32_t openMode;
    int8_t expected;
  };
  // The recorded open carries the mode in its key number: share mode 1 gives -4 whatever the open
  // mode; otherwise open mode 1 gives -2 and 0 gives 0.
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {0, 1, -2}, {1, 0, -4}, {1, 1, -4}}) {
    // Clearing the log leaves exactly one open in it, this case's.
    recordingtest::clearRecordedCalls();
    auto table = openTable(file, {{"Id", 0, 4, 1}}, "0", c.shareMode, c.openMode);
    const auto opens = recordingtest::recordedOps(0);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].keyNumber, c.expected);
  }
}

TEST_F(BtrTableTest, AVariableTailIsWrittenAndReadBackAtItsRealLength) {
  const std::string file = path("MEMO.DAT");
  // An 8-byte fixed record created with file flag 0x01; Note lies past its end, at offset 8.
  createRecordFile(file, 8, {{1, 4, 0, kInteger}}, 0x01);
  // Note's 300 bytes after the 8 fixed ones make the cursor's record 308 bytes, as checked below.
  auto table = openTable(file, {{"Id", 0, 4, 1}, {"Note", 8, 300, 0}});
  ASSERT_TRUE(table->HasVariableTail());
  CursorProperties properties;
  table->GetCursorProps(properties);
  const auto recordSize = properties.RecordSize;  // EXPECT_EQ binds a reference; the struct is packed
  EXPECT_EQ(recordSize, 308);
  std::vector<uint8_t> record(table->GetRecordSize());
  place<int32_t>(record, 0, 1);
  const std::string text = "the variable part";
  // PutBlob writes field 2, Note, into the record buffer before the insert.
  table->PutBlob(record.data(), 2, 0, static_cast<uint32_t>(text.size()), text.data());
  recordingtest::clearRecordedCalls();
  table->InsertRecord(0, record.data());
  ASSERT_EQ(recordingtest::recordedOps(2).size(), 1u);
  // The insert sends only the used length, 8 fixed bytes plus the 17 characters of the text plus
  // one more byte, 26 in all, not 308.
  EXPECT_EQ(recordingtest::recordedOps(2)[0].dataLengthIn, 8 + text.size() + 1);

  // Filling with 0xEE exposes any byte the read does not write.
  std::vector<uint8_t> read(table->GetRecordSize(), 0xEE);
  table->GetRecord(0, read.data(), nullptr);  // the inserted record is the current one
  // DataLength matches the 26 bytes written.
  EXPECT_EQ(table->Btr().DataLength, 8 + text.size() + 1);
  uint32_t size = 0;
  table->GetBlobSize(read.data(), 2, size);
  EXPECT_EQ(size, text.size());
  std::string back(size, '\0');
  uint32_t delivered = 0;
  table->GetBlob(read.data(), 2, 0, size, back.data(), delivered);
  EXPECT_EQ(back, text);
  // Reading 100 bytes from offset 4 runs past the end: DBIERR_ENDOFBLOB is raised, yet the 13
  // remaining bytes are delivered.
  EXPECT_EQ(EngineCodeOf([&] { table->GetBlob(read.data(), 2, 4, 100, back.data(), delivered); }), DBIERR_ENDOFBLOB);
  EXPECT_EQ(delivered, text.size() - 4);
  // Offset 300 lies past the 17-byte value, and field 1, the integer Id, is no blob at all.
  EXPECT_EQ(EngineCodeOf([&] { table->GetBlob(read.data(), 2, 300, 1, back.data(), delivered); }),
            DBIERR_INVALIDBLOBOFFSET);
  EXPECT_EQ(EngineCodeOf([&] { table->OpenBlob(read.data(), 1, 0); }), DBIERR_NOTABLOB);
}

TEST_F(BtrTableTest, IndexDescriptionsNameTheKeyFields) {
  const std::string file = path("DESC.DAT");
  // Key 1 chains A (position 5) and a descending B (position 9); key 2 starts at position 7,
  // inside A, and allows duplicates; key 3 at position 13 lies past every field.
  createRecordFile(file, 16,
                   {{1, 4, 0, kInteger}, {5, 4, kFollows}, {9, 4, kDescending}, {7, 2, kDuplicates}, {13, 4, 0}});
  auto table = openTable(file, {{"Id", 0, 4, 1}, {"A", 4, 4, 0}, {"B", 8, 4, 0}});
  IndexDescriptor descriptor;
  // Fields are numbered from 1, so A is 2 and B is 3; key 1 has no duplicates flag and so is
  // unique.
  table->GetIndexDesc(1, descriptor);
  EXPECT_STREQ(descriptor.Name, " 1 - A+B");
  // EXPECT_EQ binds references, and the struct is packed: each field is read as a value (+).
  EXPECT_EQ(+descriptor.KeyFieldCount, 2);
  EXPECT_EQ(+descriptor.KeyFields[0], 2);
  EXPECT_EQ(+descriptor.KeyFields[1], 3);
  EXPECT_EQ(+descriptor.FieldDescending[0], 0);
  EXPECT_NE(+descriptor.FieldDescending[1], 0);
  EXPECT_EQ(+descriptor.KeyLength, 8);
  EXPECT_NE(+descriptor.Unique, 0);
  table->GetIndexDesc(2, descriptor);
  EXPECT_STREQ(descriptor.Name, " 2 - >A");  // starts inside A
  EXPECT_EQ(+descriptor.Unique, 0);
  // Key 3 covers no field and so has no description; key 4 does not exist.
  EXPECT_EQ(EngineCodeOf([&] { table->GetIndexDesc(3, descriptor); }), DBIERR_INVALIDIDXDESC);
  EXPECT_EQ(EngineCodeOf([&] { table->GetIndexDesc(4, descriptor); }), DBIERR_NOSUCHINDEX);
}

TEST_F(BtrTableTest, IndexesAreAddedAndDroppedButNotInsideATransaction) {
  // The table starts with two keys, Id and Group.
  auto table = numbered({3, 1, 2});
  IndexDescriptor descriptor{};
  // The braces zero every other field; a single field, Name (field 3), makes a key that allows
  // duplicates.
  descriptor.KeyFieldCount = 1;
  descriptor.KeyFields[0] = 3;  // Name
  descriptor.Unique = 0;
  table->AddIndex(descriptor, nullptr);
  // The new key becomes number 2 and takes its name from its field.
  EXPECT_EQ(table->Btr().KeyCountSafe(), 3);
  table->GetIndexDesc(2, descriptor);
  EXPECT_STREQ(descriptor.Name, " 2 - Name");

  table->BeginTransaction();
  // Inside a transaction, a second begin fails with 85, and adding or dropping an index fails with
  // 41, leaving the keys unchanged.
  EXPECT_EQ(statusOf([&] { table->BeginTransaction(); }), 85);
  EXPECT_EQ(statusOf([&] { table->AddIndex(descriptor, nullptr); }), 41);
  EXPECT_EQ(statusOf([&] { table->DeleteIndex("2", nullptr, 0); }), 41);
  table->EndTransaction(false);
  EXPECT_FALSE(table->InTransaction());

  // The cursor is put on key 2 before key 1 is dropped, so the check below sees whether its
  // current key number follows the drop.
  table->SwitchToIndex("2", nullptr, 0, false);
  table->DeleteIndex("1", nullptr, 0);
  EXPECT_EQ(table->Btr().KeyCountSafe(), 2);
  EXPECT_EQ(table->Btr().KeyNumber, 1);  // the Name key moved down
}

}  // namespace
