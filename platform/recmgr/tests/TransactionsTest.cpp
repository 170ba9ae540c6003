// Transactions of two clients in one process: isolation, commit and abort across files, locks
// inside a transaction, failed ends, and the limit on files written.
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <memory>
#include <tuple>

#include "platform/recmgr/BusyWait.h"
#include "platform/recmgr/RecordFile.h"
#include "platform/recmgr/tests/RecmgrFixture.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "platform/recmgr/tool/Hex.h"

namespace qn::recmgr::testing {
namespace {

// Operation codes passed to the record manager. Adding single to a read code takes a lock on the
// record read: another client's locked read of that record then gets 84, and after the lock is
// released it gets 0.
constexpr uint16_t getEqual = 5, getNext = 6, getFirst = 12, getLast = 13, single = 200;
// Handles built with the same identity share that client's transaction. The other identity sees
// those writes only once the transaction has ended.
const ClientId workstationA = {'A'};
const ClientId workstationB = {'B'};

// Every record of the file in physical order, as its position and bytes, read by a client of
// its own. (The header's counters are not compared: positions handed out stay taken.)
std::vector<std::pair<uint32_t, std::string>> physicalRecords(const std::string& path) {
  OpenFile f;
  EXPECT_EQ(f.open(path), 0);
  std::vector<std::pair<uint32_t, std::string>> out;
  // Starts with operation 33 and goes on with 24 until the first non-zero status, so end of file
  // and any error both end the list. The position is taken right after each successful read, so
  // each entry pairs a record with where it lies.
  for (auto r = f.read(33, 0); r.status == 0; r = f.read(24, 0)) out.emplace_back(f.position(), r.record);
  return out;
}

// Four-byte key in the layout putU32 writes, which getU32(record, 0) reads back. Used to look
// records up by the number in their first four bytes.
std::string number(uint32_t n) {
  std::string k(4, '\0');
  putU32(k, 0, n);
  return k;
}

// Each test starts with three files holding ann and bob, so every record count begins at 2.
class Transactions : public RecmgrFixture {
 protected:
  void SetUp() override {
    RecmgrFixture::SetUp();
    for (const char* name : {"one.qf", "two.qf", "three.qf"}) files_.push_back(makeSmallFile(name, {"ann", "bob"}));
  }
  // Aborts both clients' transactions after every test, so one left open by a failed assertion
  // cannot block the next test. When nothing is open, the call answers 39 and that answer is
  // ignored.
  void TearDown() override {
    transaction(21, workstationA);
    transaction(21, workstationB);
  }
  std::vector<std::string> files_;
};

TEST_F(Transactions, OthersSeeNothingUntilTheEndAndCannotWriteWhatTheTransactionWrote) {
  // The same checks run once for transactions begun with 19 and once for those begun with 1019.
  for (uint16_t begin : {uint16_t{19}, uint16_t{1019}}) {
    SCOPED_TRACE(begin);
    OpenFile a1{&workstationA}, b1{&workstationB}, b2{&workstationB}, b3{&workstationB};
    ASSERT_EQ(a1.open(files_[0]), 0);
    for (auto [f, path] : {std::pair{&b1, files_[0]}, {&b2, files_[1]}, {&b3, files_[2]}}) ASSERT_EQ(f->open(path), 0);
    std::string spare = smallRecord("spare");
    // Inserted before the transaction, so b2's file holds three records. a2 then removes one
    // inside the transaction, which is why the count after the commit is before2 - 1.
    ASSERT_EQ(b2.insert(spare), 0);
    const uint32_t before = recordCount(b1), before2 = recordCount(b2);

    ASSERT_EQ(transaction(begin, workstationA), 0);
    std::string r = smallRecord("carl");
    ASSERT_EQ(a1.insert(r), 0);
    OpenFile a2{&workstationA};  // opened inside the transaction: part of it
    ASSERT_EQ(a2.open(files_[1]), 0);
    ASSERT_EQ(a2.read(getFirst, 0).status, 0);
    ASSERT_EQ(a2.remove(), 0);
    OpenFile a3{&workstationA};
    ASSERT_EQ(a3.open(files_[2]), 0);
    ASSERT_EQ(a3.read(getFirst, 0).status, 0) << "only read: not part of the transaction's writes";

    OpenFile again{&workstationA};
    ASSERT_EQ(again.open(files_[0]), 0);
    EXPECT_EQ(recordCount(again), before + 1) << "the client sees its own changes through every handle";
    EXPECT_EQ(again.read(getEqual, 0, number(getU32(r, 0))).status, 0);

    EXPECT_EQ(recordCount(b1), before);
    // B looks up the number A just inserted and gets 4, the same answer the lookup of zed gets
    // after the abort further down: the uncommitted insert does not exist for B.
    EXPECT_EQ(b1.read(getEqual, 0, number(getU32(r, 0))).status, 4);
    const OpenFile::Read plain = b1.read(getFirst, 0);
    ASSERT_EQ(plain.status, 0) << "plain reads go on";
    // Every write by B to a file the transaction wrote is refused with 84, and so is a locked
    // read. The plain read just above still succeeds.
    EXPECT_EQ(b1.update(plain.record), 84);
    std::string other = smallRecord("dora");
    EXPECT_EQ(b1.insert(other), 84);
    EXPECT_EQ(b1.read(getFirst + single, 0).status, 84);
    // A single remove inside the transaction is enough to make files_[1] one of its written files.
    // B may still read it but may not remove from it.
    EXPECT_EQ(b2.read(getFirst, 0).status, 0);
    EXPECT_EQ(b2.remove(), 84);
    ASSERT_EQ(b3.read(getFirst, 0).status, 0);
    std::string free = smallRecord("eve");
    EXPECT_EQ(b3.insert(free), 0) << "a file the transaction only read stays writable";

    // The end (20) publishes the changes to B's handles, which stayed open throughout, and frees
    // both written files for B's writes.
    ASSERT_EQ(transaction(20, workstationA), 0);
    EXPECT_EQ(recordCount(b1), before + 1);
    EXPECT_EQ(recordCount(b2), before2 - 1);
    EXPECT_EQ(b1.insert(other), 0);
    EXPECT_EQ(b2.read(getFirst, 0).status, 0);
    EXPECT_EQ(b2.remove(), 0);
  }
}

// B's uncommitted insert holds files_[0]. A's own transaction must be refused there at once, keep
// working on other files, and get through once B has ended.
TEST_F(Transactions, AWriteInsideATransactionMeetsAnothersTransactionWith84AtOnceAndGoesOn) {
  OpenFile a0{&workstationA}, a1{&workstationA}, b0{&workstationB};
  ASSERT_EQ(a0.open(files_[0]), 0);
  ASSERT_EQ(a1.open(files_[1]), 0);
  ASSERT_EQ(b0.open(files_[0]), 0);
  ASSERT_EQ(transaction(19, workstationB), 0);
  std::string theirs = smallRecord("theirs");
  ASSERT_EQ(b0.insert(theirs), 0);

  ASSERT_EQ(transaction(19, workstationA), 0);
  const auto insert = [](OpenFile& f) {
    std::string ours = smallRecord("ours");
    return f.insert(ours);
  };
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(insert(a0), 84);
  // The refusal must come back in less than busyWaitMs, so the write did not wait for B before
  // answering.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(busyWaitMs)) << "not waited for";
  EXPECT_EQ(insert(a1), 0) << "the transaction goes on";
  EXPECT_EQ(insert(a0), 84) << "and is refused the file again";
  ASSERT_EQ(transaction(20, workstationB), 0);
  EXPECT_EQ(insert(a0), 0) << "once the other's transaction has ended";
  ASSERT_EQ(transaction(20, workstationA), 0);
  // files_[0]: ann and bob, plus B's "theirs", plus A's one successful "ours" makes 4. files_[1]:
  // the two plus one "ours" makes 3.
  EXPECT_EQ(recordCount(a0), 4u);
  EXPECT_EQ(recordCount(a1), 3u);
}

TEST_F(Transactions, AbortRestoresEveryFile) {
  OpenFile a[3] = {OpenFile{&workstationA}, OpenFile{&workstationA}, OpenFile{&workstationA}};
  OpenFile b[3] = {OpenFile{&workstationB}, OpenFile{&workstationB}, OpenFile{&workstationB}};
  std::vector<std::vector<std::pair<uint32_t, std::string>>> before;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(a[i].open(files_[i]), 0);
    ASSERT_EQ(b[i].open(files_[i]), 0);
    // Snapshots are taken while both clients' handles are open. The later comparison therefore
    // covers positions and bytes, not just counts.
    before.push_back(physicalRecords(files_[i]));
  }
  ASSERT_EQ(transaction(19, workstationA), 0);
  std::string r = smallRecord("carl");
  ASSERT_EQ(a[0].insert(r), 0);
  const OpenFile::Read first = a[1].read(getFirst, 0);
  ASSERT_EQ(first.status, 0);
  std::string changed = first.record;
  // Renaming the first record to zed changes its name key too. The lookup of zed after the abort
  // shows that the key entry was rolled back along with the record.
  changed.replace(4, 4, "zed\0", 4);
  ASSERT_EQ(a[1].update(changed), 0);
  ASSERT_EQ(a[2].read(getFirst, 0).status, 0);
  ASSERT_EQ(a[2].remove(), 0);
  // One abort must undo an insert, an update and a remove made in three different files.
  EXPECT_EQ(transaction(21, workstationA), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(physicalRecords(files_[i]), before[i]) << i;
    // All three files are back to ann and bob for A's handles as well as B's.
    EXPECT_EQ(recordCount(b[i]), 2u) << i;
    EXPECT_EQ(recordCount(a[i]), 2u) << i;
  }
  EXPECT_EQ(a[1].read(getEqual, 1, nameKey("zed")).status, 4);
  EXPECT_EQ(b[2].read(getFirst, 0).status, 0);
  EXPECT_EQ(b[2].remove(), 0) << "the abort let the file go";
}

// What a client sees of one write: its status, the number in the buffer, the position it made
// current and the record count afterwards.
struct Seen {
  // The write's status code.
  int16_t status;
  // The number read from the record's first four bytes after the write, so an insert shows the
  // number it was assigned.
  uint32_t number;
  uint32_t position;
  uint32_t count;
  // Defaulted equality compares all four fields, so two runs match only if every status, number,
  // position and count agree.
  bool operator==(const Seen&) const = default;
};

// Prints a Seen in failure messages, for example {status 5, number 2, position 0, count 3}.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{status " << s.status << ", number " << s.number << ", position " << s.position << ", count "
             << s.count << "}";
}

// Writes that exercise every counter a file keeps: positions, stamps of records moving into a
// key value, the record count, and the greatest auto-increment number (given, assigned, refused
// as a duplicate, deleted, and raised by an insert).
std::vector<Seen> countedWrites(OpenFile& f) {
  std::vector<Seen> seen;
  auto note = [&](int16_t status, const std::string& record) {
    // The position is recorded only after a successful write. A refused write records 0, so the
    // comparison never depends on where a refusal leaves the handle.
    seen.push_back({status, getU32(record, 0), status == 0 ? f.position() : 0, recordCount(f)});
  };
  std::string r = RecmgrFixture::smallRecord("carl");
  note(f.insert(r), r);
  // Gives number 2 explicitly. The test asserts that this insert is refused with status 5, which
  // exercises the duplicate case.
  r = RecmgrFixture::smallRecord("dup", 2);
  note(f.insert(r), r);
  r = RecmgrFixture::smallRecord("dora");
  note(f.insert(r), r);
  // Deletes the last record by key 0 (dora, the most recent insert). The number eve is assigned
  // next then shows how a deleted greatest number is handled.
  const OpenFile::Read last = f.read(getLast, 0);
  note(last.status == 0 ? f.remove(0) : last.status, last.record);
  r = RecmgrFixture::smallRecord("eve");
  note(f.insert(r), r);
  const OpenFile::Read bob = f.read(getEqual, 1, RecmgrFixture::nameKey("bob"));
  // Rewrites bob under the name ann, keeping bob's number, so the record moves into a name that
  // already exists. If the lookup of bob fails, its status is noted instead.
  note(bob.status == 0 ? f.update(RecmgrFixture::smallRecord("ann", getU32(bob.record, 0)), 1) : bob.status,
       bob.record);
  // An explicit number 9 above the current greatest. gus, inserted without a number next, shows
  // whether the greatest number was raised.
  r = RecmgrFixture::smallRecord("fay", 9);
  note(f.insert(r), r);
  r = RecmgrFixture::smallRecord("gus");
  note(f.insert(r), r);
  return seen;
}

// Every record in the order of the name key, as position:number:name.
std::vector<std::string> byName(OpenFile& f) {
  std::vector<std::string> out;
  // Includes each record's position, so two files compare equal only if their records also sit at
  // the same places, not just in the same order.
  for (auto r = f.read(getFirst, 1); r.status == 0; r = f.read(getNext, 1))
    out.push_back(std::to_string(f.position()) + ":" + std::to_string(getU32(r.record, 0)) + ":" +
                  RecmgrFixture::nameOf(r.record));
  return out;
}

TEST_F(Transactions, WritesInsideATransactionCountAsTheSameWritesOutsideOne) {
  OpenFile plain{&workstationB}, inside{&workstationA}, aborted{&workstationA};
  ASSERT_EQ(plain.open(files_[0]), 0);
  ASSERT_EQ(inside.open(files_[1]), 0);
  ASSERT_EQ(aborted.open(files_[2]), 0);
  const auto abortedBefore = physicalRecords(files_[2]);

  // Plain writes by B with no transaction give the reference sequence. The committed and the
  // aborted transaction must both reproduce it exactly.
  const std::vector<Seen> expected = countedWrites(plain);
  // With ann and bob already present, carl is assigned number 3, lands at position 3 and brings
  // the count to 3.
  ASSERT_EQ(expected[0], (Seen{0, 3, 3, 3}));
  ASSERT_EQ(expected[1].status, 5);
  ASSERT_EQ(transaction(19, workstationA), 0);
  EXPECT_EQ(countedWrites(inside), expected);
  ASSERT_EQ(transaction(20, workstationA), 0);
  ASSERT_EQ(transaction(19, workstationA), 0);
  EXPECT_EQ(countedWrites(aborted), expected);
  ASSERT_EQ(transaction(21, workstationA), 0);

  EXPECT_EQ(byName(inside), byName(plain));
  // The aborted run left files_[2] exactly as it was, even though each write inside it answered
  // like a plain write.
  EXPECT_EQ(physicalRecords(files_[2]), abortedBefore);
  EXPECT_EQ(recordCount(aborted), 2u);
  // What the committed transaction left in the header carries on like the plain file's.
  std::string next = smallRecord("hal"), nextPlain = smallRecord("hal");
  ASSERT_EQ(inside.insert(next), 0);
  ASSERT_EQ(plain.insert(nextPlain), 0);
  EXPECT_EQ(getU32(next, 0), getU32(nextPlain, 0));
  EXPECT_EQ(inside.position(), plain.position());
  EXPECT_EQ(recordCount(inside), recordCount(plain));
  for (const std::string& file : {files_[1], files_[2]}) {
    std::unique_ptr<RecordFile> opened;
    ASSERT_EQ(RecordFile::open(file, opened), 0);
    // check() returning an empty list means it reported nothing wrong with the file.
    EXPECT_EQ(opened->check(), std::vector<std::string>{}) << file;
  }
}

TEST_F(Transactions, ALongTransactionDoesNotBlockOtherClientsPlainReads) {
  OpenFile a{&workstationA}, b{&workstationB};
  ASSERT_EQ(a.open(files_[0]), 0);
  ASSERT_EQ(b.open(files_[0]), 0);
  ASSERT_EQ(transaction(19, workstationA), 0);
  // Far more than SQLite's page cache holds by default.
  std::string r = smallRecord("bulk");
  r.resize(32);
  for (int i = 0; i < 50000; ++i) {
    // insert writes the assigned number back into r, so it is reset to 0 each time. Otherwise the
    // next insert would reuse that number and be refused as a duplicate.
    putU32(r, 0, 0);
    ASSERT_EQ(a.insert(r), 0) << i;
  }
  // B's reads with 12, 13 and 33 must all answer 0 while A's 50000 uncommitted inserts are
  // pending, and B still sees only ann and bob.
  for (uint16_t op : {getFirst, uint16_t{13}, uint16_t{33}}) EXPECT_EQ(b.read(op, 0).status, 0) << op;
  EXPECT_EQ(recordCount(b), 2u);
  std::string other = smallRecord("dora");
  EXPECT_EQ(b.insert(other), 84);
  ASSERT_EQ(transaction(20, workstationA), 0);
  // The commit brings in all 50000 inserts: 2 + 50000 = 50002.
  EXPECT_EQ(recordCount(b), 50002u);
}

TEST_F(Transactions, BeginEndAndAbortFollowTheirOwnRules) {
  // With no transaction open, both the end (20) and the abort (21) answer 39.
  EXPECT_EQ(transaction(20, workstationA), 39);
  EXPECT_EQ(transaction(21, workstationA), 39);
  ASSERT_EQ(transaction(19, workstationA), 0);
  // A second begin while one is open answers 37, whichever of the two begin codes is used.
  EXPECT_EQ(transaction(19, workstationA), 37);
  EXPECT_EQ(transaction(1019, workstationA), 37);
  EXPECT_EQ(transaction(19, workstationB), 0) << "each client has its own";
  EXPECT_EQ(transaction(20, workstationB), 0);
  EXPECT_EQ(transaction(20, workstationA), 0) << "through another fresh block than its begin";
  // Once A's transaction has ended, another end is back to 39.
  EXPECT_EQ(transaction(20, workstationA), 39);
}

TEST_F(Transactions, KeysChangeOnlyOutsideTransactionsAndNeverUnderAnothersTransaction) {
  OpenFile a{&workstationA}, b{&workstationB};
  ASSERT_EQ(a.open(files_[0]), 0);
  ASSERT_EQ(b.open(files_[0]), 0);
  // A 16-byte key segment written field by field: it starts at byte 13, is 4 bytes long and has
  // the flags shown.
  std::string segment(16, '\0');
  putU16(segment, 0, 13);
  putU16(segment, 2, 4);
  putU16(segment, 4, 0x100 | 0x01);
  segment[10] = 14;
  // Calls operation 31 directly through the API, with the handle's block and the client given.
  // This lets the same call be made as A and as B.
  const auto createIndex = [&](OpenFile& f, const ClientId& client) {
    std::string data = segment;
    uint16_t length = 16;
    return RecordManagerApi::instance().call(31, f.block(), data.data(), &length, nullptr, 0, &client);
  };
  ASSERT_EQ(transaction(19, workstationA), 0);
  // Inside its own transaction A cannot add a key and gets 41.
  EXPECT_EQ(createIndex(a, workstationA), 41);
  std::string r = smallRecord("carl");
  ASSERT_EQ(a.insert(r), 0);
  // B meets A's transaction on a file A has written and gets 84, not 41.
  EXPECT_EQ(createIndex(b, workstationB), 84);
  ASSERT_EQ(transaction(20, workstationA), 0);
  // After A's end, the same call by B succeeds.
  EXPECT_EQ(createIndex(b, workstationB), 0);
}

TEST_F(Transactions, AFileATransactionWroteIsNeverReplacedUnderIt) {
  {
    OpenFile a{&workstationA};
    ASSERT_EQ(a.open(files_[0]), 0);
    ASSERT_EQ(transaction(19, workstationA), 0);
    std::string r = smallRecord("carl");
    ASSERT_EQ(a.insert(r), 0);
  }
  const auto replacement = createSpec(smallRecordLength, {{{1, 4, 15}}});
  EXPECT_EQ(createFile(files_[0], replacement, 0), 85) << "its handles are closed, its transaction is not";
  ASSERT_EQ(transaction(20, workstationA), 0);
  OpenFile f;
  ASSERT_EQ(f.open(files_[0]), 0);
  // ann, bob and carl make 3.
  EXPECT_EQ(recordCount(f), 3u) << "the committed insert is in the file";
  ASSERT_EQ(f.close(), 0);
  EXPECT_EQ(createFile(files_[0], replacement, 0), 0) << "after the end nothing holds it";
}

TEST_F(Transactions, PositionsHandedOutInATransactionThatDidNotCommitAreNeverHandedOutAgain) {
  OpenFile a{&workstationA}, b{&workstationB};
  ASSERT_EQ(a.open(files_[0]), 0);
  ASSERT_EQ(b.open(files_[0]), 0);
  std::vector<uint32_t> bookmarks;
  for (uint16_t ending : {uint16_t{21}, uint16_t{25}}) {  // abort, and stop
    ASSERT_EQ(transaction(19, workstationA), 0);
    std::string r = smallRecord("carl");
    ASSERT_EQ(a.insert(r), 0);
    // Remembers the position of the insert that will be undone by the abort or the stop.
    bookmarks.push_back(a.position());
    ASSERT_EQ(transaction(ending, workstationA), 0);
    // After a stop, the test opens a again before the rounds that follow write through it.
    if (ending == 25) {
      ASSERT_EQ(a.open(files_[0]), 0);
    }
  }
  for (OpenFile* f : {&b, &a}) {
    std::string r = smallRecord("dora");
    ASSERT_EQ(f->insert(r), 0);
    // Neither client's new insert may land on a position handed out in a transaction that did not
    // commit.
    for (uint32_t p : bookmarks) EXPECT_NE(f->position(), p);
  }
  for (uint32_t p : bookmarks) EXPECT_EQ(a.direct(p).status, 43) << "a stale bookmark finds no other record";
  std::unique_ptr<RecordFile> opened;
  ASSERT_EQ(RecordFile::open(files_[0], opened), 0);
  EXPECT_EQ(opened->check(), std::vector<std::string>{});
}

TEST_F(Transactions, StopAbortsTheClientsTransaction) {
  OpenFile a{&workstationA}, b{&workstationB};
  ASSERT_EQ(a.open(files_[0]), 0);
  ASSERT_EQ(b.open(files_[0]), 0);
  ASSERT_EQ(transaction(19, workstationA), 0);
  std::string r = smallRecord("carl");
  ASSERT_EQ(a.insert(r), 0);
  // A stop (25) with the transaction open ends it like an abort.
  ASSERT_EQ(transaction(25, workstationA), 0);
  EXPECT_EQ(recordCount(b), 2u);
  // The same buffer r, the one A inserted before the stop, goes into B's file without trouble, so
  // nothing of A's insert holds the file.
  EXPECT_EQ(b.insert(r), 0) << "the file is free again";
  // The stop left no transaction behind, so an end answers 39.
  EXPECT_EQ(transaction(20, workstationA), 39);
}

TEST_F(Transactions, ALockTakenBeforeTheTransactionFollowsTheRulesOutsideIt) {
  OpenFile a{&workstationA}, b{&workstationB};
  ASSERT_EQ(a.open(files_[0]), 0);
  ASSERT_EQ(b.open(files_[1]), 0);
  // A fresh probe is made on each call. A's later locked read of number 1 succeeds, so the probe's
  // lock does not outlive the call.
  const auto bLocks = [&](uint32_t n) {
    OpenFile probe{&workstationB};
    probe.open(files_[0]);
    return probe.read(getEqual + single, 0, number(n)).status;
  };
  // A locks number 1 before the transaction begins.
  ASSERT_EQ(a.read(getEqual + single, 0, number(1)).status, 0);
  ASSERT_EQ(transaction(19, workstationA), 0);
  ASSERT_EQ(a.read(getEqual + single, 0, number(2)).status, 0);
  EXPECT_EQ(bLocks(1), 0) << "the next locked read released the lock taken before the transaction";
  const OpenFile::Read second = a.read(getEqual, 0, number(2));
  ASSERT_EQ(a.update(second.record), 0);
  // unlock(-1) inside the transaction is answered with 0. A's locked read right after it is what
  // the test goes on to check.
  EXPECT_EQ(a.unlock(-1), 0);
  EXPECT_EQ(a.read(getEqual + single, 0, number(1)).status, 0);
  ASSERT_EQ(transaction(20, workstationA), 0);
  // After the commit, B can lock both numbers A locked.
  EXPECT_EQ(bLocks(1), 0);
  EXPECT_EQ(bLocks(2), 0);
}

TEST_F(Transactions, LocksInsideATransactionSurviveUpdateUnlockAndTheNextLockedRead) {
  OpenFile a{&workstationA};
  ASSERT_EQ(a.open(files_[0]), 0);
  const auto bLocks = [&](uint32_t n) {
    OpenFile probe{&workstationB};
    probe.open(files_[0]);
    return probe.read(getEqual + single, 0, number(n)).status;
  };
  ASSERT_EQ(transaction(19, workstationA), 0);
  // Locks number 1, updates it, unlocks everything and then locks number 2: none of these steps
  // may free number 1 inside a transaction.
  const OpenFile::Read first = a.read(getEqual + single, 0, number(1));
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(a.update(first.record), 0);
  EXPECT_EQ(a.unlock(-1), 0);
  ASSERT_EQ(a.read(getEqual + single, 0, number(2)).status, 0);
  ASSERT_EQ(transaction(21, workstationA), 0);
  // The transaction wrote file one: until its end nobody else could lock anything there. Now:
  EXPECT_EQ(bLocks(1), 0);
  EXPECT_EQ(bLocks(2), 0);

  // files_[1] is only locked, never written, in this second transaction. Any refusal B meets there
  // comes from the kept locks alone.
  OpenFile other{&workstationA};
  ASSERT_EQ(other.open(files_[1]), 0);
  ASSERT_EQ(transaction(19, workstationA), 0);
  ASSERT_EQ(other.read(getEqual + single, 0, number(1)).status, 0);
  ASSERT_EQ(other.unlock(-1), 0);
  ASSERT_EQ(other.read(getEqual + single, 0, number(2)).status, 0);
  OpenFile probe{&workstationB};
  ASSERT_EQ(probe.open(files_[1]), 0);
  EXPECT_EQ(probe.read(getEqual + single, 0, number(1)).status, 84) << "kept for the transaction";
  EXPECT_EQ(probe.read(getEqual + single, 0, number(2)).status, 84);
  // The end releases the kept locks, so B's probe can lock both records.
  ASSERT_EQ(transaction(20, workstationA), 0);
  EXPECT_EQ(probe.read(getEqual + single, 0, number(1)).status, 0);
  EXPECT_EQ(probe.read(getEqual + single, 0, number(2)).status, 0);
}

// Another reader holds the file for longer than an end waits: the commit fails.
class LingeringReader {
 public:
  // Opens the file read-only through SQLite directly and leaves a read transaction open on the
  // records table until the destructor commits it. The return values are not checked.
  explicit LingeringReader(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM records;", nullptr, nullptr, nullptr);
  }
  ~LingeringReader() {
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(Transactions, AnEndThatCannotCommitRollsBackAndLeavesTheClientOutside) {
  OpenFile a{&workstationA};
  ASSERT_EQ(a.open(files_[0]), 0);
  for (bool abortAfter : {true, false}) {
    SCOPED_TRACE(abortAfter);
    ASSERT_EQ(transaction(19, workstationA), 0);
    std::string r = smallRecord("carl");
    ASSERT_EQ(a.insert(r), 0);
    {
      LingeringReader reader(files_[0]);
      // The end is refused with 84 while the reader is open. The reader is closed at the end of
      // this block, before the checks that follow.
      EXPECT_EQ(transaction(20, workstationA), 84);
    }
    // A failed end rolls back: the count is back to ann and bob.
    EXPECT_EQ(recordCount(a), 2u) << "rolled back";
    if (abortAfter) {
      EXPECT_EQ(transaction(21, workstationA), 0) << "the caller's abort after a failed end";
      // After one abort, nothing is open any more, so a second abort answers 39.
      EXPECT_EQ(transaction(21, workstationA), 39);
    } else {
      // Without an abort, the client can begin again at once, and the same insert now commits: 2 +
      // 1 = 3.
      EXPECT_EQ(transaction(19, workstationA), 0);
      ASSERT_EQ(a.insert(r), 0);
      EXPECT_EQ(transaction(20, workstationA), 0);
      EXPECT_EQ(recordCount(a), 3u);
    }
  }
}

TEST_F(Transactions, ATransactionSQLiteEndsItselfAnswers41UntilItsAbort) {
  // A workstation that may write no file beyond 32 KB: its transaction's journal outgrows that
  // while it deletes, and SQLite ends the transaction itself.
  const std::string file = makeSmallFile("big.qf", {});
  {
    // B fills the file with 1500 records and commits them before the child process starts.
    OpenFile filling{&workstationB};
    ASSERT_EQ(filling.open(file), 0);
    ASSERT_EQ(transaction(19, workstationB), 0);
    for (int i = 0; i < 1500; ++i) {
      std::string r = smallRecord("n" + std::to_string(i));
      ASSERT_EQ(filling.insert(r), 0);
    }
    ASSERT_EQ(transaction(20, workstationB), 0);
  }
  // The child runs as the other workstation, with the 32 KB limit on the files it writes.
  ServeChild child(32L * 1024);
  ASSERT_EQ(child.status("open 0 " + file), 0);
  ASSERT_EQ(child.status("begin"), 0);
  int failed = 0, deleted = 0;
  // Read the first record and delete it until a delete fails, or until all 1500 are deleted, which
  // the next assertion treats as a failure.
  while (failed == 0 && deleted < 1500) {
    ASSERT_EQ(child.status("read 0 12 0"), 0);
    failed = child.status("delete 0");
    if (failed == 0) ++deleted;
  }
  ASSERT_NE(failed, 0) << "the journal never outgrew the limit";
  EXPECT_NE(failed, 41) << "the failing write answers why it failed";
  // After the failed write, reads and inserts alike answer 41 until the child aborts.
  EXPECT_EQ(child.status("read 0 12 0"), 41);
  EXPECT_EQ(child.status("insert 0 " + toHex(smallRecord("late"))), 41);
  EXPECT_EQ(child.status("read 0 12 0"), 41);
  EXPECT_EQ(child.status("abort"), 0);
  // After the abort, plain reads work again and the count shows every delete was undone.
  EXPECT_EQ(child.status("read 0 12 0"), 0);
  OpenFile f;
  ASSERT_EQ(f.open(file), 0);
  EXPECT_EQ(recordCount(f), 1500u) << "nothing of the dead transaction stays";
}

TEST_F(Transactions, ATransactionWritesAtMostElevenFiles) {
  std::vector<std::unique_ptr<OpenFile>> handles;
  for (int i = 0; i < 12; ++i) {
    handles.push_back(std::make_unique<OpenFile>(&workstationA));
    ASSERT_EQ(handles.back()->open(makeSmallFile("many" + std::to_string(i) + ".qf", {})), 0);
  }
  ASSERT_EQ(transaction(19, workstationA), 0);
  for (int i = 0; i < 12; ++i) {
    std::string r = smallRecord("x");
    // The first 11 inserts succeed and the twelfth file is refused with 41, without ending the
    // transaction.
    EXPECT_EQ(handles[i]->insert(r), i < 11 ? 0 : 41) << i;
  }
  EXPECT_EQ(handles[0]->read(getFirst, 0).status, 0) << "the transaction goes on";
  EXPECT_EQ(transaction(21, workstationA), 0);
  // The abort undoes all eleven inserts, so every file is empty again, as it was made.
  for (auto& h : handles) EXPECT_EQ(recordCount(*h), 0u);
}

// A client's transaction connection keeps the files it attached for its later transactions; none
// of that may stand in another client's way once the client has closed the file, nor write a file
// that was replaced meanwhile.
class KeptAttachments : public Transactions, public ::testing::WithParamInterface<size_t> {};

TEST_P(KeptAttachments, AFileClosedAfterTheEndIsFreeToOpenExclusivelyReplaceAndWrite) {
  const std::string& freed = files_[GetParam()];  // 0: the connection's own file; 1: attached
  auto first = std::make_unique<OpenFile>(&workstationA), second = std::make_unique<OpenFile>(&workstationA);
  ASSERT_EQ(first->open(files_[0]), 0);
  ASSERT_EQ(second->open(files_[1]), 0);
  // Two committed rounds, so the client's transaction connection has kept both files by the time
  // one is closed.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(transaction(19, workstationA), 0);
    std::string a = smallRecord("a" + std::to_string(round)), b = smallRecord("b" + std::to_string(round));
    ASSERT_EQ(first->insert(a), 0);
    ASSERT_EQ(second->insert(b), 0);
    ASSERT_EQ(transaction(20, workstationA), 0);
  }
  (GetParam() == 0 ? first : second).reset();

  {
    OpenFile exclusive{&workstationB};
    // Open mode -4, the exclusive open, must succeed even though A's connection once kept this
    // file.
    ASSERT_EQ(exclusive.open(freed, -4), 0) << "the attachment holds nothing once the file is closed";
  }
  // Replaces the freed file with a new, empty one. B then commits one record into it.
  ASSERT_EQ(createFile(freed, createSpec(smallRecordLength, {{{1, 4, 15}}, {{5, 8, 0, 0x01 | 0x02}}}), 0), 0);
  OpenFile b{&workstationB};
  ASSERT_EQ(b.open(freed), 0);
  ASSERT_EQ(transaction(19, workstationB), 0);
  std::string fromB = smallRecord("fromb");
  ASSERT_EQ(b.insert(fromB), 0);
  ASSERT_EQ(transaction(20, workstationB), 0);

  // The client opens the new file and writes both again: into the file now at the path.
  OpenFile reopened{&workstationA};
  ASSERT_EQ(reopened.open(freed), 0);
  OpenFile& other = GetParam() == 0 ? *second : *first;
  ASSERT_EQ(transaction(19, workstationA), 0);
  std::string c = smallRecord("c"), d = smallRecord("d");
  ASSERT_EQ((GetParam() == 0 ? reopened : other).insert(c), 0);
  ASSERT_EQ((GetParam() == 0 ? other : reopened).insert(d), 0);
  ASSERT_EQ(transaction(20, workstationA), 0);
  // The replacement holds B's fromb and A's new insert, 2 in all. Nothing from the file it
  // replaced is in it.
  EXPECT_EQ(physicalRecords(freed).size(), 2u) << "the replacement's record and the new one";
  // The untouched file: ann, bob, two rounds of inserts and the last one make 5.
  EXPECT_EQ(physicalRecords(files_[1 - GetParam()]).size(), 5u);
  std::unique_ptr<RecordFile> check;
  ASSERT_EQ(RecordFile::open(freed, check), 0);
  EXPECT_TRUE(check->check().empty());
}

TEST_P(KeptAttachments, ALaterTransactionSeesWhatOthersCommittedMeanwhile) {
  OpenFile a0{&workstationA}, a1{&workstationA}, b{&workstationB};
  ASSERT_EQ(a0.open(files_[0]), 0);
  ASSERT_EQ(a1.open(files_[1]), 0);
  ASSERT_EQ(b.open(files_[GetParam()]), 0);
  ASSERT_EQ(transaction(19, workstationA), 0);
  std::string x = smallRecord("x"), y = smallRecord("y");
  ASSERT_EQ(a0.insert(x), 0);
  ASSERT_EQ(a1.insert(y), 0);
  ASSERT_EQ(transaction(20, workstationA), 0);

  // Between A's transactions, B changes the first record and adds z, and both changes are
  // committed because B is outside any transaction.
  const OpenFile::Read changed = b.read(getFirst, 0);
  ASSERT_EQ(changed.status, 0);
  std::string newer = changed.record;
  newer[20] = '!';
  ASSERT_EQ(b.update(newer), 0);
  std::string z = smallRecord("z");
  ASSERT_EQ(b.insert(z), 0);

  ASSERT_EQ(transaction(19, workstationA), 0);
  std::string u = smallRecord("u"), v = smallRecord("v");
  ASSERT_EQ(a0.insert(u), 0);
  ASSERT_EQ(a1.insert(v), 0);
  OpenFile& seen = GetParam() == 0 ? a0 : a1;
  EXPECT_EQ(recordCount(seen), 5u) << "ann, bob, the first round's, z, and this one's";
  // A's next transaction must see B's changed bytes, not a copy kept from its first transaction.
  EXPECT_EQ(seen.read(getFirst, 0).record, newer);
  EXPECT_EQ(seen.read(getEqual, 0, number(getU32(z, 0))).status, 0);
  ASSERT_EQ(transaction(20, workstationA), 0);
  EXPECT_EQ(physicalRecords(files_[GetParam()]).size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(OwnOrAttached, KeptAttachments, ::testing::Values(0u, 1u));

// What a transaction's connection prepared for a file stays for the client's later transactions:
// it must go with the connection, whichever file the next one is opened on.
TEST_F(Transactions, AFileWrittenFirstOnAFreshConnectionCommitsAndRollsBackWithTheRest) {
  OpenFile a{&workstationA}, b{&workstationA};
  ASSERT_EQ(a.open(files_[0]), 0);
  ASSERT_EQ(b.open(files_[1]), 0);
  const auto round = [&](const std::vector<OpenFile*>& written, uint16_t end) {
    ASSERT_EQ(transaction(19, workstationA), 0);
    for (OpenFile* f : written) {
      std::string r = smallRecord("x");
      ASSERT_EQ(f->insert(r), 0);
    }
    ASSERT_EQ(transaction(end, workstationA), 0);
  };
  // The connection's first transaction writes both files.
  round({&a, &b}, 20);  // the connection is opened on the first file
  round({&b}, 20);      // and again on the second
  round({&a, &b}, 21);  // and again on the first: its abort takes back both inserts
  // files_[0]: 2 + first round = 3, as the aborted round's insert is gone. files_[1]: 2 + 1 + 1 =
  // 4, also without the aborted insert.
  EXPECT_EQ(physicalRecords(files_[0]).size(), 3u);
  EXPECT_EQ(physicalRecords(files_[1]).size(), 4u);
  round({&a, &b}, 20);
  // The next committed round adds one to each: 4 and 5.
  EXPECT_EQ(physicalRecords(files_[0]).size(), 4u);
  EXPECT_EQ(physicalRecords(files_[1]).size(), 5u);
}

// Another client changes the keys of a file between two transactions of a client that keeps it
// attached; the second transaction's inserts write the keys as they are now. Parameters: a key
// added (else key 1 dropped); whether the client reads the file before its transaction; which
// file changes (0: the connection's own, 1: attached).
class KeysChangedBetweenTransactions : public Transactions,
                                       public ::testing::WithParamInterface<std::tuple<bool, bool, size_t>> {};

TEST_P(KeysChangedBetweenTransactions, TheNextTransactionWritesTheKeysAsTheyAreNow) {
  const auto [added, readFirst, changedFile] = GetParam();
  std::array<OpenFile, 2> a{OpenFile{&workstationA}, OpenFile{&workstationA}};
  OpenFile b{&workstationB};
  ASSERT_EQ(a[0].open(files_[0]), 0);
  ASSERT_EQ(a[1].open(files_[1]), 0);
  ASSERT_EQ(b.open(files_[changedFile]), 0);
  for (const std::string name : {"first", "later"}) {
    if (name == "later") {
      // A key segment starting at byte 5 and 8 bytes long, used only when a key is added.
      std::string segment(16, '\0');
      putU16(segment, 0, 5);
      putU16(segment, 2, 8);
      putU16(segment, 4, 0x100 | 0x01);
      // Operation 31 adds the segment as key 2. Operation 32 is passed length 0 and key number 1,
      // which drops the name key.
      uint16_t length = added ? 16 : 0;
      ASSERT_EQ(RecordManagerApi::instance().call(added ? 31 : 32, b.block(), segment.data(), &length, nullptr,
                                                  added ? 0 : 1, &workstationB),
                0);
      // The optional read makes A's handle see the file after the change and before its next
      // transaction begins.
      if (readFirst) ASSERT_EQ(a[changedFile].read(getFirst, 0).status, 0);
    }
    ASSERT_EQ(transaction(19, workstationA), 0);
    for (OpenFile& f : a) {
      std::string r = smallRecord(name);
      ASSERT_EQ(f.insert(r), 0) << name;
    }
    ASSERT_EQ(transaction(20, workstationA), 0);
  }
  // The added key is key 2, and the later insert is found in it by name.
  if (added) EXPECT_EQ(b.read(getEqual, 2, nameKey("later")).status, 0) << "the new key holds the later insert";
  for (const std::string& f : {files_[0], files_[1]}) {
    // Each file holds ann, bob, first and later, 4 records. check() must report nothing for both,
    // whichever keys the file has now.
    EXPECT_EQ(physicalRecords(f).size(), 4u) << f;
    std::unique_ptr<RecordFile> check;
    ASSERT_EQ(RecordFile::open(f, check), 0);
    EXPECT_TRUE(check->check().empty()) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(AddedOrDropped, KeysChangedBetweenTransactions,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Values(0u, 1u)));

TEST_F(Transactions, TheTwelfthFileAnswers41WhateverEarlierTransactionsAttached) {
  std::vector<std::unique_ptr<OpenFile>> handles;
  for (int i = 0; i < 24; ++i) {
    handles.push_back(std::make_unique<OpenFile>(&workstationA));
    ASSERT_EQ(handles.back()->open(makeSmallFile("many" + std::to_string(i) + ".qf", {})), 0);
  }
  // Files 0..10 attached by the first; the second starts on the same file and writes 11 others
  // after it; the third starts on another file.
  const std::vector<std::vector<int>> rounds = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                                {0, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 1},
                                                {23, 22, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  for (const std::vector<int>& round : rounds) {
    ASSERT_EQ(transaction(19, workstationA), 0);
    for (size_t i = 0; i < round.size(); ++i) {
      std::string r = smallRecord("x");
      // Writes 1 to 11 of each round succeed, and the twelfth answers 41.
      EXPECT_EQ(handles[round[i]]->insert(r), i < 11 ? 0 : 41) << round[i];
    }
    ASSERT_EQ(transaction(20, workstationA), 0);
    // A file written in an earlier round keeps its record, so only the eleven accepted writes are
    // checked for at least one record.
    for (size_t i = 0; i < round.size(); ++i) EXPECT_GE(recordCount(*handles[round[i]]), i < 11 ? 1u : 0u);
  }
  uint32_t total = 0;
  for (auto& h : handles) total += recordCount(*h);
  // Three rounds of eleven committed inserts make 33.
  EXPECT_EQ(total, 33u) << "eleven records a round";
}

}  // namespace
}  // namespace qn::recmgr::testing
