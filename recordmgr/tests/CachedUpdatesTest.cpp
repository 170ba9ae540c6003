// Cached updates over a driver's cursor, and in-memory tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "recordmgr/engine/BaseCacheTable.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/MemTable.h"
#include "recordmgr/tests/CursorSuite.h"
#include "recordmgr/tests/KeyedCursor.h"

namespace cursortest {
namespace {

// Reads the Name field at offset 4 as zero-ended text, so it relies on the field keeping a zero
// byte before the record ends.
std::string nameOf(const void* record) { return std::string(static_cast<const char*>(record) + 4); }

// Clears all 12 bytes of Name before copying, because the copy stops at the name's length: writing
// "Ten" over "Name1" without the clear would read back as "Tene1". Names of up to 11 characters
// keep a closing zero.
void setName(std::vector<uint8_t>& record, const char* name) {
  std::memset(record.data() + 4, 0, 12);
  std::memcpy(record.data() + 4, name, std::strlen(name));
}

class CachedUpdatesTest : public ::testing::Test {
 protected:
  // The driver is opened before cached updates begin. BeginCachedUpdates hands back the cache
  // table that wraps it, which the fixture owns from then on. The record buffer takes the cache
  // table's buffer size rather than the driver's.
  void SetUp() override {
    driver_.reset(CreateCursor<KeyedCursor>(3, 1));
    driver_->Activate();
    TBaseTable* cache = nullptr;
    driver_->BeginCachedUpdates(cache);
    cache_.reset(static_cast<TBaseCacheTable*>(cache));
    record_.assign(cache_->GetRecordBufferSize(), 0);
  }
  // Id and name of every record the cache table shows, from the beginning.
  std::vector<std::string> shown() {
    std::vector<std::string> records;
    cache_->SetToBegin();
    // Any engine error from GetNextRecord ends the walk, the end of the table included.
    while (EngineCodeOf([&] { cache_->GetNextRecord(0, record_.data(), nullptr); }) == 0)
      records.push_back(std::to_string(IdOf(record_.data())) + " " + nameOf(record_.data()));
    return records;
  }
  // Puts the cache table on the record of that Id.
  void readTo(int32_t id) {
    // Reads forward from the beginning until the Id matches, leaving record_ holding that record;
    // callers pass only Ids the cache table shows.
    cache_->SetToBegin();
    do cache_->GetNextRecord(0, record_.data(), nullptr);
    while (IdOf(record_.data()) != id);
  }
  void rename(int32_t id, const char* name) {
    readTo(id);
    setName(record_, name);
    cache_->ModifyRecord(record_.data(), false);
  }
  // Entries of the cache's own memory table, which holds one entry per changed record rather than
  // a copy of every record.
  TMemTableRecord* cachedRecord(int index) { return cache_->Cache()->Record(index); }

  std::unique_ptr<KeyedCursor> driver_;
  std::unique_ptr<TBaseCacheTable> cache_;
  std::vector<uint8_t> record_;
};

TEST_F(CachedUpdatesTest, ReadsShowTheDriversRecordsUntilChanged) {
  EXPECT_EQ(cache_->Mask(), 11);
  EXPECT_EQ(shown(), (std::vector<std::string>{"10 Name1", "20 Name2", "30 Name3"}));
  TBaseTable* underlying = nullptr;
  // The cache table leaves cache_ first, so the fixture no longer owns it once its cached updates
  // end; EndCachedUpdates then hands back the driver it wrapped.
  TBaseCacheTable* ending = cache_.release();
  ending->EndCachedUpdates(underlying);
  EXPECT_EQ(underlying, driver_.get());
}

TEST_F(CachedUpdatesTest, ARecordModifiedTwiceKeepsOneEntryWithTheLatestData) {
  rename(20, "First");
  rename(20, "Second");
  // The second modification replaces the data of the first entry instead of adding another, and
  // the status stays modified.
  ASSERT_EQ(cache_->Cache()->RecordCount(), 1);
  EXPECT_EQ(Unpacked(cachedRecord(0)->Properties().UpdateStatus), rusModified);
  EXPECT_EQ(nameOf(cachedRecord(0)->Data()), "Second");
  EXPECT_EQ(shown(), (std::vector<std::string>{"10 Name1", "20 Second", "30 Name3"}));
  EXPECT_EQ(nameOf(driver_->Records[1].data()), "Name2");  // nothing written yet
}

TEST_F(CachedUpdatesTest, ADeletedRecordIsHiddenUntilTheMaskShowsDeletedOnes) {
  readTo(20);
  setName(record_, "Gone");
  // The data passed to DeleteRecord, with the name "Gone", is what the cache entry keeps, as the
  // later read with deleted records shown returns.
  cache_->DeleteRecord(record_.data());
  ASSERT_EQ(cache_->Cache()->RecordCount(), 1);
  EXPECT_EQ(Unpacked(cachedRecord(0)->Properties().UpdateStatus), rusDeleted);
  // The Deleted property reads as -1 for true.
  EXPECT_EQ(Unpacked(cachedRecord(0)->Properties().Deleted), -1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"10 Name1", "30 Name3"}));

  // Property 3 is the mask; adding ShowDeleted to the current mask brings the deleted entry back
  // in its key place.
  cache_->SetProperty(3, cache_->Mask() | TBaseCacheTable::ShowDeleted);
  EXPECT_EQ(shown(), (std::vector<std::string>{"10 Name1", "20 Gone", "30 Name3"}));
  RecordProperties properties{};
  readTo(20);
  cache_->GetRecord(0, record_.data(), &properties);
  EXPECT_EQ(Unpacked(properties.UpdateStatus), rusDeleted);

  cache_->SetProperty(4, 1);  // ignore cached data: the driver's record shows
  EXPECT_EQ(shown(), (std::vector<std::string>{"10 Name1", "20 Name2", "30 Name3"}));
  // The mask now shows unmodified records alone. Record 10 reads normally, but once the driver
  // itself is moved to record 20, GetRecord on the cache table reports no current record.
  cache_->SetProperty(3, TBaseCacheTable::ShowUnmodified);
  readTo(10);
  EXPECT_EQ(EngineCodeOf([&] { cache_->GetRecord(0, record_.data(), nullptr); }), 0);
  driver_->SetToBookmark(KeyOf(20).data());
  EXPECT_EQ(EngineCodeOf([&] { cache_->GetRecord(0, record_.data(), nullptr); }), DBIERR_NOCURRREC);
}

TEST_F(CachedUpdatesTest, ApplyingRunsFromTheLastRecordAndLeavesFailuresUnapplied) {
  rename(10, "Ten");
  rename(30, "Thirty");
  readTo(20);
  // A null buffer deletes the cache table's current record, here 20.
  cache_->DeleteRecord(nullptr);
  std::vector<uint8_t> added = KeyOf(5, "Five");
  cache_->InsertRecord(0, added.data());
  // Writes of record 30 fail in the driver, and its call log is cleared so only the writes of
  // applying are checked.
  driver_->FailWritesOf = {30};
  driver_->Calls.clear();

  cache_->ApplyCachedUpdates(3);
  // Keeps the driver's calls except bare "delete" entries, leaving those that name their record
  // plus "insert"; the expected order runs from the last cache entry back to the first.
  const std::vector<std::string> writes = [&] {
    std::vector<std::string> calls;
    std::copy_if(driver_->Calls.begin(), driver_->Calls.end(), std::back_inserter(calls),
                 [](const std::string& call) { return call != "delete"; });
    return calls;
  }();
  // The insertion went in before the cache's current record (20).
  EXPECT_EQ(writes, (std::vector<std::string>{"modify:30", "delete:20", "insert", "modify:10"}));
  ASSERT_EQ(cache_->Cache()->RecordCount(), 4);
  for (int i = 0; i < 4; ++i) {
    TMemTableRecord* record = cachedRecord(i);
    SCOPED_TRACE(IdOf(record->Data()));
    // Every entry is marked Applied except 30's, whose failed write leaves it in the cache
    // unapplied.
    EXPECT_EQ(record->Applied, IdOf(record->Data()) != 30);
  }
  EXPECT_EQ(nameOf(driver_->Records[0].data()), "Ten");
  EXPECT_EQ(driver_->Records.size(), 3u);  // 20 deleted, 5 appended

  // Applying with 0 afterwards empties the cache, the unapplied entry included.
  cache_->ApplyCachedUpdates(0);
  EXPECT_EQ(cache_->Cache()->RecordCount(), 0);
}

TEST_F(CachedUpdatesTest, CancellingForgetsTheCurrentRecordsChangeOrAll) {
  rename(10, "Ten");
  rename(20, "Twenty");
  readTo(20);
  // With record 20 current, mode 2 drops only that record's change; mode 1 then drops all changes
  // that remain.
  cache_->ApplyCachedUpdates(2);
  EXPECT_EQ(shown(), (std::vector<std::string>{"10 Ten", "20 Name2", "30 Name3"}));
  cache_->ApplyCachedUpdates(1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"10 Name1", "20 Name2", "30 Name3"}));

  uint8_t count[4] = {};
  uint16_t length = 0;
  rename(30, "Thirty");
  // Property 5 comes back as four bytes; after the single rename of 30 the first byte is 1,
  // matching the one entry the cache holds.
  cache_->GetProperty(5, count, length, sizeof count);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(count[0], 1);
  // Index switching is refused on the cache table, as is a second BeginCachedUpdates on it.
  EXPECT_EQ(EngineCodeOf([&] { cache_->SwitchToIndex("1", "", 1, false); }), DBIERR_NOSUCHINDEX);
  TBaseTable* again = nullptr;
  EXPECT_EQ(EngineCodeOf([&] { cache_->BeginCachedUpdates(again); }), DBIERR_NOTSUPPORTED);
}

// --- In-memory tables ---

std::unique_ptr<TMemTable> memTable() {
  // Id is a 32-bit integer and Name a text of FieldUnits1 11; no offsets are given, so the table
  // lays the fields out itself.
  FieldDescriptor fields[2] = {};
  fields[0].FieldType = LogicalFieldType::Int32;
  std::strcpy(fields[0].FieldName, "Id");
  fields[1].FieldType = LogicalFieldType::Text;
  fields[1].FieldUnits1 = 11;
  std::strcpy(fields[1].FieldName, "Name");
  return std::unique_ptr<TMemTable>(CreateCursor<TMemTable>(nullptr, nullptr, fields, 0, 2, "MEMORY", nullptr));
}

TEST(MemTableTest, FieldsFollowOneAnotherWithTheLengthsOfTheirTypes) {
  std::unique_ptr<TMemTable> table = memTable();
  // Name starts right after Id at offset 4 and takes 12 bytes for its 11 units, so a record is 4 +
  // 12 = 16 bytes.
  EXPECT_EQ(table->GetRecordSize(), 16);
  EXPECT_EQ(Unpacked(table->FieldCache()->GetFieldItem(2)->Descriptor().Offset), 4);
  EXPECT_EQ(table->FieldCache()->GetFieldItem(2)->FieldLength(), 12);
  EXPECT_EQ(table->GetBookmarkSize(), 4);
  std::vector<uint8_t> record(16);
  // An empty table raises EOF going forward and BOF going back.
  EXPECT_EQ(EngineCodeOf([&] { table->GetNextRecord(0, record.data(), nullptr); }), DBIERR_EOF);
  EXPECT_EQ(EngineCodeOf([&] { table->GetPriorRecord(0, record.data(), nullptr); }), DBIERR_BOF);
}

TEST(MemTableTest, InsertedRecordsAreNumberedInTurnAndPassedOverByBookmarks) {
  std::unique_ptr<TMemTable> table = memTable();
  for (int32_t id : {10, 20, 30}) {
    std::vector<uint8_t> record = KeyOf(id, "x");
    table->InsertRecord(0, record.data());
  }
  std::vector<int32_t> numbers;
  for (int i = 0; i < table->RecordCount(); ++i) {
    EXPECT_EQ(Unpacked(table->Record(i)->Properties().UpdateStatus), rusInserted);
    // The bookmark's first four bytes are read as an integer; the numbers are sorted because the
    // table's order of inserted records is not checked here.
    numbers.push_back(IdOf(table->Record(i)->Bookmark()));
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3}));
  // No inserted record is found by its bookmark: each number moves the table to EOF.
  for (int32_t number : numbers)
    EXPECT_EQ(EngineCodeOf([&] { table->SetToBookmark(&number); }), DBIERR_EOF) << number;

  std::vector<uint8_t> appended = KeyOf(40, "y");
  // An appended record gets the next number, 4, and its bookmark leads to it; the exact count
  // includes the three inserted records.
  table->AppendRecord(appended.data());
  const int32_t fourth = 4;
  table->SetToBookmark(&fourth);
  EXPECT_EQ(IdOf(table->CurrentRecord()->Data()), 40);
  uint32_t count = 0;
  table->GetExactRecordCount(count);
  EXPECT_EQ(count, 4u);
}

}  // namespace
}  // namespace cursortest
