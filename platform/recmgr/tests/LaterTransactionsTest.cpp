// A client's later transactions on the files its transaction connection keeps: each file's write
// lock comes with its first write, before anything of it is read, and what the client's last
// commit left of the header's counters and the auto-increment maxima is trusted only while no one
// else has committed to the file since, here or in another process, and never after a
// transaction that did not commit.
#include <sqlite3.h>

#include <array>
#include <memory>
#include <tuple>

#include "platform/recmgr/FileLocks.h"
#include "platform/recmgr/RecordFile.h"
#include "platform/recmgr/Transaction.h"
#include "platform/recmgr/tests/RecmgrFixture.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "platform/recmgr/tool/Hex.h"

namespace qn::recmgr::testing {
namespace {

constexpr uint16_t getEqual = 5, getLast = 13;
const ClientId workstationA = {'A'};
const ClientId workstationB = {'B'};

// Whether a plain SQLite connection is refused the write lock of the file at `path` at once.
bool writeLockedByOther(const std::string& path) {
  Database other;
  if (other.open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK) return false;
  const int rc = other.exec("BEGIN IMMEDIATE");
  other.exec("ROLLBACK");
  return rc == SQLITE_BUSY;
}

bool fileChecksClean(const std::string& path) {
  std::unique_ptr<RecordFile> file;
  return RecordFile::open(path, file) == status::ok && file->check().empty();
}

class LaterTransactions : public RecmgrFixture {
 protected:
  void SetUp() override {
    RecmgrFixture::SetUp();
    for (const char* name : {"one.qf", "two.qf"}) {
      files_.push_back(makeSmallFile(name, {"ann", "bob"}));  // numbers 1 and 2
      ASSERT_EQ(ours_[files_.size() - 1].open(files_.back()), 0);
    }
  }
  void TearDown() override { transaction(21, workstationA); }

  // One transaction of ours inserting `name` into both files; the records as inserted.
  std::array<std::string, 2> insertIntoBoth(const std::string& name, uint16_t ending = 20) {
    std::array<std::string, 2> records{smallRecord(name), smallRecord(name)};
    EXPECT_EQ(transaction(19, workstationA), 0);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(ours_[i].insert(records[i]), 0) << name << " into " << files_[i];
    EXPECT_EQ(transaction(ending, workstationA), 0);
    return records;
  }

  std::vector<std::string> files_;
  std::array<OpenFile, 2> ours_{OpenFile{&workstationA}, OpenFile{&workstationA}};
};

// Straight through the engine's own parts, so the moment between the lock and the first read
// can be looked at: in the first transaction (the counters read from the header) and in a later
// one (the counters its last commit left), on the connection's own file and on an attached one.
TEST_F(LaterTransactions, AFilesFirstWriteTakesItsWriteLockBeforeAnythingOfItIsRead) {
  std::array<std::shared_ptr<RecordFile>, 2> files;
  std::array<std::shared_ptr<FileLocks>, 2> locks;
  for (size_t i = 0; i < 2; ++i) {
    std::unique_ptr<RecordFile> file;
    ASSERT_EQ(RecordFile::open(files_[i], file), 0);
    files[i] = std::move(file);
    std::unique_ptr<FileLocks> fileLocks;
    ASSERT_EQ(FileLocks::open(files_[i], fileLocks), 0);
    ASSERT_EQ(fileLocks->addHandle(false), 0);
    locks[i] = std::move(fileLocks);
  }
  Transaction transaction;
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(transaction.begin(), 0);
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE("round " + std::to_string(round) + ", file " + std::to_string(i));
      EXPECT_FALSE(writeLockedByOther(files_[i]));
      ASSERT_EQ(transaction.join(files[i], locks[i]), 0);
      EXPECT_TRUE(writeLockedByOther(files_[i])) << "joined, nothing read yet";
      std::string record = smallRecord("r" + std::to_string(round));
      WrittenRecord written;
      ASSERT_EQ(files[i]->insert(record, written), 0);
      EXPECT_EQ(getU32(record, 0), 3u + round);
    }
    ASSERT_EQ(transaction.end(), 0);
    for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(writeLockedByOther(files_[i])) << "after the end";
  }
  for (size_t i = 0; i < 2; ++i) locks[i]->removeHandle(false);
  for (const std::string& path : files_) EXPECT_TRUE(fileChecksClean(path)) << path;
}

// Between two transactions of ours another workstation inserts a record into one of the files,
// or deletes the one with the greatest number. Parameters: the other is another process (else a
// client in this one); it deletes (else inserts); the file it writes (0: the connection's own,
// 1: attached).
class OthersCommitBetweenTransactions : public LaterTransactions,
                                        public ::testing::WithParamInterface<std::tuple<bool, bool, size_t>> {};

TEST_P(OthersCommitBetweenTransactions, TheNextTransactionCountsAndNumbersFromWhatTheOtherLeft) {
  const auto [anotherProcess, deletes, changed] = GetParam();
  insertIntoBoth("first");  // number 3 in both

  std::unique_ptr<ServeChild> child;
  OpenFile client{&workstationB};
  if (anotherProcess) {
    child = std::make_unique<ServeChild>();
    ASSERT_EQ(child->status("open 0 " + files_[changed]), 0);
  } else {
    ASSERT_EQ(client.open(files_[changed]), 0);
  }
  if (deletes) {
    ASSERT_EQ(anotherProcess ? child->status("read 0 13 0") : client.read(getLast, 0).status, 0);
    ASSERT_EQ(anotherProcess ? child->status("delete 0") : client.remove(), 0);
  } else {
    std::string other = smallRecord("other");
    ASSERT_EQ(anotherProcess ? child->status("insert 0 " + toHex(other)) : client.insert(other), 0);  // number 4
  }

  ASSERT_EQ(transaction(19, workstationA), 0);
  std::array<std::string, 2> later{smallRecord("later"), smallRecord("later")};
  for (size_t i = 0; i < 2; ++i) ASSERT_EQ(ours_[i].insert(later[i]), 0) << "never a position taken already";
  const uint32_t changedCount = deletes ? 3u : 5u;
  EXPECT_EQ(recordCount(ours_[changed]), changedCount) << "inside the transaction";
  ASSERT_EQ(transaction(20, workstationA), 0);

  EXPECT_EQ(getU32(later[changed], 0), deletes ? 3u : 5u) << "the greatest number as the file stands, + 1";
  EXPECT_EQ(getU32(later[1 - changed], 0), 4u);
  EXPECT_EQ(recordCount(ours_[changed]), changedCount);
  EXPECT_EQ(recordCount(ours_[1 - changed]), 4u);
  for (const std::string& path : files_) EXPECT_TRUE(fileChecksClean(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(ClientOrProcess, OthersCommitBetweenTransactions,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Values(0u, 1u)));

// A transaction of ours that does not commit, after one that did: the next one counts and
// numbers from the files as they stand, not from what the aborted one held. Parameter: the
// aborted one deletes the record with the greatest number (else inserts one).
class AfterAnAbort : public LaterTransactions, public ::testing::WithParamInterface<bool> {};

TEST_P(AfterAnAbort, TheNextTransactionCountsAndNumbersFromTheFilesAsTheyStand) {
  const bool deletes = GetParam();
  insertIntoBoth("first");  // number 3 in both
  std::array<uint32_t, 2> bookmarks{};
  ASSERT_EQ(transaction(19, workstationA), 0);
  for (size_t i = 0; i < 2; ++i) {
    if (deletes) {
      ASSERT_EQ(ours_[i].read(getLast, 0).status, 0);
      ASSERT_EQ(ours_[i].remove(), 0);
    } else {
      std::string gone = smallRecord("gone");
      ASSERT_EQ(ours_[i].insert(gone), 0);
      bookmarks[i] = ours_[i].position();
    }
  }
  ASSERT_EQ(transaction(21, workstationA), 0);

  const std::array<std::string, 2> later = insertIntoBoth("later");
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(getU32(later[i], 0), 4u) << files_[i];
    EXPECT_EQ(recordCount(ours_[i]), 4u) << files_[i];
    EXPECT_NE(ours_[i].position(), bookmarks[i]) << "a position handed out stays taken";
    EXPECT_TRUE(fileChecksClean(files_[i])) << files_[i];
  }
}

INSTANTIATE_TEST_SUITE_P(InsertOrDelete, AfterAnAbort, ::testing::Bool());

// A transaction whose writes leave the record count as it was: one that inserts a record and
// deletes it again (positions and stamps move), one that moves a record into another key value
// (a stamp moves), one that rewrites a record in place (nothing moves). Its commit writes the
// header only when a counter moved, so another process then goes on from what the transaction
// handed out: it never gets a position handed out already, and a record it moves into a key value
// comes after the transaction's. On the connection's own file and on an attached one alike.
enum class Unmoved { insertAndDelete, moveIntoKeyValue, rewriteInPlace };

class CountUnmovedByTheTransaction : public LaterTransactions, public ::testing::WithParamInterface<Unmoved> {};

TEST_P(CountUnmovedByTheTransaction, AnotherProcessGoesOnFromWhatItHandedOut) {
  const Unmoved writes = GetParam();
  insertIntoBoth("first");  // number 3 in both
  ASSERT_EQ(transaction(19, workstationA), 0);
  for (OpenFile& ours : ours_) {
    if (writes == Unmoved::insertAndDelete) {
      std::string gone = smallRecord("gone");
      ASSERT_EQ(ours.insert(gone), 0);
      ASSERT_EQ(ours.position(), 4u);
      ASSERT_EQ(ours.remove(), 0);
    } else {
      const OpenFile::Read bob = ours.read(getEqual, 1, nameKey("bob"));
      ASSERT_EQ(bob.status, 0);
      std::string rewritten = writes == Unmoved::moveIntoKeyValue ? smallRecord("zed", 2) : bob.record;
      rewritten[20] = 'x';
      ASSERT_EQ(ours.update(rewritten), 0);
    }
  }
  ASSERT_EQ(transaction(20, workstationA), 0);

  ServeChild other;
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(files_[i]);
    ASSERT_EQ(other.status("open 0 " + files_[i]), 0);
    ASSERT_EQ(other.status("read 0 " + std::to_string(getEqual) + " 1 " + toHex(nameKey("ann"))), 0);
    ASSERT_EQ(other.status("update 0 " + toHex(smallRecord("zed", 1)) + " 1"), 0);
    const std::string firstZed = other.ask("read 0 " + std::to_string(getEqual) + " 1 " + toHex(nameKey("zed")));
    ASSERT_EQ(firstZed.substr(0, 2), "0 ");
    const std::string record = fromHex(firstZed.substr(2, firstZed.find(' ', 2) - 2)).value_or("");
    EXPECT_EQ(getU32(record, 0), writes == Unmoved::moveIntoKeyValue ? 2u : 1u) << "the first to move in comes first";
    ASSERT_EQ(other.status("insert 0 " + toHex(smallRecord("other"))), 0);
    const std::string position = other.ask("position 0");
    EXPECT_EQ(position, writes == Unmoved::insertAndDelete ? "0 5" : "0 4") << "never a position handed out";
    EXPECT_EQ(recordCount(ours_[i]), 4u);
    EXPECT_EQ(other.status("close 0"), 0);
  }
  for (const std::string& path : files_) EXPECT_TRUE(fileChecksClean(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Writes, CountUnmovedByTheTransaction,
                         ::testing::Values(Unmoved::insertAndDelete, Unmoved::moveIntoKeyValue,
                                           Unmoved::rewriteInPlace));

}  // namespace
}  // namespace qn::recmgr::testing
