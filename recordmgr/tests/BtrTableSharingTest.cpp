// The record-manager cursor on a data folder made by qnseed, with qnrecmgr serve as a second
// workstation on the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "platform/recmgr/tests/RecordManagerApi.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "recordmgr/btrieve/BtrTable.h"
#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/BtrieveEngine.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/btrieve/TblResReader.h"
#include "recordmgr/engine/EngineCalls.h"
#include "recordmgr/tests/BtrTestTables.h"
#include "recordmgr/tests/RecordingLog.h"
#include "testing/TestDirs.h"

namespace {

using btrtest::textAt;
using qn::recmgr::testing::ServeChild;

// Record length of the clients file. The Client Code text sits at offset 4 for 7 bytes, which is
// where code() reads it.
constexpr uint32_t kClientRecord = 393;
const std::string kBright = "42524947485420";  // "BRIGHT " on key 1

class BtrTableSharingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Status 1016 is accepted alongside 0, so a load on an engine that is already running in this
    // process still passes.
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    ASSERT_TRUE(status == 0 || status == 1016) << status;
    const std::string root = qn::testing::makeScratchDir("btr-sharing");
    const std::string fixture = root + "/fixture";
    dataDir = root + "/data";
    // The single quotes keep a path containing spaces intact for the shell.
    ASSERT_EQ(std::system(("mkdir -p '" + fixture + "'").c_str()), 0);
    // Four clients, with blank lines separating the records. ADAMS to DAVIS is also their order on
    // key 1.
    std::ofstream(fixture + "/YClient.qf.seed") << "Client Code = ADAMS\n\nClient Code = BRIGHT\n\n"
                                                   "Client Code = CLARK\n\nClient Code = DAVIS\n";
    // qnseed builds the data folder from the fixture. Both this process's cursor and the child
    // then share the files it made.
    const std::string command = "'" + qn::recmgr::testing::programFolder() + "/qnseed' data '" + dataDir + "' '" +
                                fixture + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Opens this process's cursor on key 1; the child then opens the same file, which its later
    // commands address as 0.
    clients = open("1");
    ASSERT_EQ(other.status("open 0 " + clientsPath()), 0);
  }

  std::string clientsPath() const { return dataDir + "/YClient.qf"; }

  // The clients file with the fields of its compiled layout, in key path index.
  std::unique_ptr<TBtrTable> open(const char* index) {
    const std::string name = clientsPath() + ";RES:YCLIENT";
    // The layout name is part of the name used to create the cursor. The physical name is then
    // reset to the bare file path.
    std::unique_ptr<TBtrTable> table(CreateCursor<TBtrTable>(nullptr, 0u, 0u, "", name.c_str(), nullptr, nullptr));
    EXPECT_TRUE(table->HasLayoutResource());
    table->SetPhysicalName(clientsPath());
    // The fields come from the compiled layout read here, before the table is activated and
    // switched to the requested key path.
    TTblResReader reader(table.get());
    EXPECT_TRUE(reader.Read(table->LayoutName()));
    table->Activate();
    table->SwitchToIndex(index, nullptr, 0, false);
    return table;
  }

  std::string code(const void* record) { return textAt(record, 4, 7); }

  // BRIGHT's bookmark, read on key 1.
  std::vector<uint8_t> brightsBookmark() {
    // Two forward reads from the start reach BRIGHT, the second of the four seeded clients in key
    // order.
    clients->GetNextRecord(0, record.data(), nullptr);
    clients->GetNextRecord(0, record.data(), nullptr);
    EXPECT_EQ(code(record.data()), "BRIGHT ");
    std::vector<uint8_t> bookmark(clients->GetBookmarkSize());
    clients->GetBookmark(bookmark.data());
    return bookmark;
  }

  std::string dataDir;
  std::unique_ptr<TBtrTable> clients;
  ServeChild other;
  std::vector<uint8_t> record = std::vector<uint8_t>(kClientRecord);
};

TEST_F(BtrTableSharingTest, ABookmarkOfARecordDeletedElsewhereLandsOnTheNextKey) {
  const std::vector<uint8_t> bookmark = brightsBookmark();
  // The child finds BRIGHT by key and deletes it, so the bookmark now names a record that is gone.
  ASSERT_EQ(other.status("read 0 5 1 " + kBright), 0);
  ASSERT_EQ(other.status("delete 0 1"), 0);

  clients->SetToBookmark(bookmark.data());
  // The bookmark is not reached, and the cursor lands on the next key, CLARK.
  EXPECT_FALSE(clients->BookmarkReached());
  clients->GetRecord(0, record.data(), nullptr);
  EXPECT_EQ(code(record.data()), "CLARK  ");
}

TEST_F(BtrTableSharingTest, ABookmarkOfTheLastRecordDeletedElsewhereLandsOnTheLastSmaller) {
  clients->SetToEnd();
  clients->GetPriorRecord(0, record.data(), nullptr);
  ASSERT_EQ(code(record.data()), "DAVIS  ");
  std::vector<uint8_t> bookmark(clients->GetBookmarkSize());
  clients->GetBookmark(bookmark.data());
  // The child deletes DAVIS, the last record. With nothing after it, the bookmark falls back to
  // CLARK.
  ASSERT_EQ(other.status("read 0 13 1"), 0);
  ASSERT_EQ(other.status("delete 0 1"), 0);

  clients->SetToBookmark(bookmark.data());
  EXPECT_FALSE(clients->BookmarkReached());
  clients->GetRecord(0, record.data(), nullptr);
  EXPECT_EQ(code(record.data()), "CLARK  ");
}

// A positioning at a bookmark reads the record. The read of the current record that comes as the
// engine's very next call takes that record; one after any other call reads the record again and
// sees what the other workstation did meanwhile.
TEST_F(BtrTableSharingTest, TheRecordAPositioningReadServesOnlyTheEnginesNextCall) {
  const std::vector<uint8_t> bookmark = brightsBookmark();
  clients->SetToBegin();

  // CountEngineCall is called once before each engine call, including the one the other cursor
  // makes further down. This lets the cursor tell whether its positioning read was the engine's
  // latest call.
  CountEngineCall();
  clients->SetToBookmark(bookmark.data());
  // The log is cleared after positioning, so only GetRecord's calls remain. If no GetDirect
  // appears, the record read while positioning was reused.
  recordingtest::clearRecordedCalls();
  CountEngineCall();
  clients->GetRecord(0, record.data(), nullptr);
  EXPECT_EQ(code(record.data()), "BRIGHT ");
  EXPECT_TRUE(recordingtest::recordedOps(BtrieveOperationCodes::GetDirect).empty()) << "read again";

  CountEngineCall();
  clients->SetToBookmark(bookmark.data());
  ASSERT_EQ(other.status("read 0 5 1 " + kBright), 0);
  ASSERT_EQ(other.status("delete 0 1"), 0);
  // Two counted calls now sit between the positioning and GetRecord. The stored record is not
  // reused, and the reread after the child's delete gives CLARK.
  CountEngineCall();  // another cursor's
  CountEngineCall();
  clients->GetRecord(0, record.data(), nullptr);
  EXPECT_EQ(code(record.data()), "CLARK  ") << "the record deleted meanwhile was handed back";
}

TEST_F(BtrTableSharingTest, ARecordLockedElsewhereIsRefusedWithTheTableName) {
  // The child reads BRIGHT under its own lock and keeps holding it for the rest of the test.
  ASSERT_EQ(other.status("read 0 205 1 " + kBright), 0);
  clients->GetNextRecord(0, record.data(), nullptr);
  try {
    // The locked read moves on to BRIGHT and is refused with 84. The error text is the file's
    // physical path, not the name with its layout.
    clients->GetNextRecord(1, record.data(), nullptr);
    FAIL() << "the locked record was read under a lock";
  } catch (const EBtrieveEngineError& error) {
    EXPECT_EQ(error.BtrieveStatus(), 84);
    EXPECT_EQ(error.KeyText(), AnsiString(clientsPath()));
  }
  // Unlocked reads still see it; a write of it is refused.
  clients->SetToBegin();
  // Unlocked reads from the start still reach BRIGHT, but modifying it is refused with the same
  // status.
  clients->GetNextRecord(0, record.data(), nullptr);
  clients->GetNextRecord(0, record.data(), nullptr);
  EXPECT_EQ(code(record.data()), "BRIGHT ");
  try {
    clients->ModifyRecord(record.data(), true);
    FAIL() << "the locked record was written";
  } catch (const EBtrieveEngineError& error) {
    EXPECT_EQ(error.BtrieveStatus(), 84);
  }
}

// A refresh forces the next read of the current record; that read under a lock meets the other
// workstation's lock and says so, rather than locking and handing back another record.
TEST_F(BtrTableSharingTest, ARefreshedRecordLockedElsewhereRefusesTheLockAndStaysCurrent) {
  clients->GetNextRecord(0, record.data(), nullptr);
  clients->GetNextRecord(0, record.data(), nullptr);
  ASSERT_EQ(code(record.data()), "BRIGHT ");
  ASSERT_EQ(other.status("read 0 205 1 " + kBright), 0);
  // ForceReread makes the next GetRecord go to the engine. Under a lock it is refused rather than
  // landing elsewhere, and the cursor stays on BRIGHT for the read after the child unlocks.
  clients->ForceReread();
  try {
    clients->GetRecord(1, record.data(), nullptr);
    FAIL() << "the refreshed record was read under a lock another workstation holds";
  } catch (const EBtrieveEngineError& error) {
    EXPECT_EQ(error.BtrieveStatus(), 84);
  }
  // The child drops its lock, so the same locked read now succeeds.
  ASSERT_EQ(other.status("unlock 0 -1"), 0);
  clients->GetRecord(1, record.data(), nullptr);
  EXPECT_EQ(code(record.data()), "BRIGHT ");
}

TEST_F(BtrTableSharingTest, WritesReachTheOtherWorkstation) {
  // The new record has four zero bytes, then EVANS padded to 7 at offset 4, then spaces elsewhere.
  std::vector<uint8_t> added(kClientRecord, ' ');
  std::fill(added.begin(), added.begin() + 4, 0);
  std::memcpy(added.data() + 4, "EVANS  ", 7);
  clients->InsertRecord(0, added.data());
  // The child finds the inserted record by key, answering status 0.
  EXPECT_EQ(other.status("read 0 5 1 4556414E532020"), 0);

  // SearchKey places the cursor on ADAMS for the delete. The child's lookup afterwards answers 4
  // instead of 0.
  clients->SearchKey(scEqual, true, record.data(), "ADAMS  ", 0, 0);
  clients->DeleteRecord(record.data());
  EXPECT_EQ(other.status("read 0 5 1 4144414D532020"), 4);
}

TEST_F(BtrTableSharingTest, AnAddedIndexServesTheOtherWorkstation) {
  // The new index takes number keys, the count before adding. The child then uses that number as
  // its key path.
  const uint16_t keys = clients->Btr().KeyCountSafe();
  IndexDescriptor descriptor{};
  descriptor.KeyFieldCount = 1;
  descriptor.KeyFields[0] = 2;  // Client Code
  descriptor.Unique = 0;
  clients->AddIndex(descriptor, nullptr);
  ASSERT_EQ(clients->Btr().KeyCountSafe(), keys + 1);
  const std::string answer = other.ask("read 0 12 " + std::to_string(keys));
  // The child's answer starts with status 0, followed by its data.
  EXPECT_EQ(answer.substr(0, 2), "0 ");

  // Deleting that index makes the child's read on it fail with 6.
  clients->DeleteIndex(std::to_string(keys).c_str(), nullptr, 0);
  EXPECT_EQ(other.status("read 0 12 " + std::to_string(keys)), 6);
}

}  // namespace
