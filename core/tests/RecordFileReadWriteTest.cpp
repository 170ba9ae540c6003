/*
 * Checks the record-file layer against a seeded data folder. Each test starts with YClient.qf open
 * in slot kClients on key path 1. It reads into 393-byte buffers whose first four bytes are the
 * record's own key and whose next seven are the blank-padded client code. Results are checked in
 * the buffer, in the eof flag and in the slot that RecordFileTable returns; failures are checked
 * through the message that raised() captures. CommitInProgress holds a file the way another
 * workstation's commit would, to show that a held file raises an error instead of reading as
 * empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "core/RecordFiles.h"
#include "core/tests/RecordRaised.h"
#include "core/tests/SeededDataFolder.h"
#include "platform/recmgr/tests/CommitInProgress.h"
#include "recordmgr/WinBtr.h"

namespace {

using qn::core::testing::raised;
using qn::core::testing::SeededDataFolder;
using qn::recmgr::testing::CommitInProgress;

// Slot number that SetUp opens YClient.qf in; every read and write in the fixture names the file
// by this slot.
constexpr uint8_t kClients = 1;
// Full length of a YClient.qf record, 4 key bytes plus 389 data bytes, as GetRecordLength reports
// it.
constexpr int kClientLength = 393;

class RecordFileReadWriteTest : public SeededDataFolder {
 protected:
  void SetUp() override {
    SeededDataFolder::SetUp();
    // The ";CL" part of the entry is passed as given; path() places the file in the seeded folder.
    OpenRecordFile(kClients, path("YClient.qf;CL"), 0);
    // Key path 1 orders records by client code, which is the order codes() expects: ADAMS, BRIGHT,
    // CLARK, DAVIS.
    SetKeyPath(kClients, 1);
  }

  // A blank buffer of full record length, so a read can fill every byte.
  AnsiString record() { return AnsiString(kClientLength, ' '); }
  // Bytes 4 to 10 hold the seven-character client code, e.g. "CLARK  " with two trailing blanks.
  static AnsiString code(const AnsiString& buffer) { return buffer.substr(4, 7); }

  // The client codes in key order, read with GetFirstRecord and GetNextRecord.
  std::vector<AnsiString> codes() {
    std::vector<AnsiString> out;
    AnsiString buffer = record();
    bool eof = false;
    // The read that runs past the last record sets eof and ends the loop before its buffer would
    // be added, so only real records are listed.
    for (GetFirstRecord(kClients, buffer, eof, 0); !eof; GetNextRecord(kClients, buffer, eof, 0))
      out.push_back(code(buffer));
    return out;
  }

  // A client record's data behind its 4-byte key.
  static AnsiString clientData(const AnsiString& clientCode) {
    // InsertRecord and UpdateRecord take the data without the 4-byte key, so this is 389 bytes;
    // "CLARKE" is padded to read back as "CLARKE ".
    AnsiString data(kClientLength - 4, ' ');
    data.replace(0, clientCode.size(), clientCode);
    return data;
  }
};

TEST_F(RecordFileReadWriteTest, FirstAndNextReadInKeyOrderUpToTheEnd) {
  EXPECT_EQ(codes(), (std::vector<AnsiString>{"ADAMS  ", "BRIGHT ", "CLARK  ", "DAVIS  "}));
  EXPECT_EQ(GetRecordCount(kClients), 4u);
  uint16_t length = 0;
  GetRecordLength(kClients, length);
  EXPECT_EQ(length, kClientLength);
}

TEST_F(RecordFileReadWriteTest, AShortBufferGetsTheStartOfTheRecordAndNothingMore) {
  // A 9-byte buffer holds the 4 key bytes and only "ADAMS", the first five of the seven code
  // characters; the read does not grow it.
  AnsiString shortBuffer(9, '#');
  bool eof = false;
  GetFirstRecord(kClients, shortBuffer, eof, 0);
  EXPECT_EQ(shortBuffer.size(), 9u);
  EXPECT_EQ(shortBuffer.substr(4), "ADAMS");
  EXPECT_NE(shortBuffer.substr(0, 4), AnsiString(4, '\0'));  // the record's own key
}

TEST_F(RecordFileReadWriteTest, EqualAndFindLocateByTheCurrentKey) {
  AnsiString buffer = record();
  EXPECT_TRUE(GetEqualRecord(kClients, "BRIGHT ", buffer, false));
  EXPECT_EQ(code(buffer), "BRIGHT ");
  buffer = record();
  // GetEqualRecord on a code that is not stored returns false and leaves the buffer exactly as it
  // was.
  EXPECT_FALSE(GetEqualRecord(kClients, "BROWN  ", buffer, false));
  EXPECT_EQ(buffer, record());

  struct FindCase {
    const char* key;
    int comparison;
    bool found;
    const char* code;
    bool eof;
  };
  // Comparison codes as these rows show: 0 is equal, 1 the next greater (BRIGHT to CLARK), 2 the
  // next smaller (BRIGHT to ADAMS), 3 greater or equal (BROWN to CLARK) and 4 less or equal (BROWN
  // to BRIGHT). Stepping past either end sets eof; 5 and -1 find nothing and leave eof false.
  const std::vector<FindCase> cases = {
      {"BRIGHT ", 0, true, "BRIGHT ", false}, {"BRIGHT ", 1, true, "CLARK  ", false},
      {"BRIGHT ", 2, true, "ADAMS  ", false}, {"BROWN  ", 3, true, "CLARK  ", false},
      {"BROWN  ", 4, true, "BRIGHT ", false}, {"BROWN  ", 0, false, "", false},
      {"DAVIS  ", 1, false, "", true},        {"ADAMS  ", 2, false, "", true},
      {"ADAMS  ", 5, false, "", false},       {"ADAMS  ", -1, false, "", false},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.comparison));
    buffer = record();
    bool eof = false;
    EXPECT_EQ(FindRecord(kClients, c.key, buffer, eof, c.comparison), c.found);
    EXPECT_EQ(eof, c.eof);
    // When nothing is found, the buffer keeps its blanks.
    EXPECT_EQ(code(buffer), c.found ? AnsiString(c.code) : AnsiString(7, ' '));
  }
}

// A walk that took the held file for a missing record would skip it and report success; a check
// would call the client gone.
TEST_F(RecordFileReadWriteTest, FindInAFileHeldByAnotherWorkstationsCommitRaisesInsteadOfFindingNothing) {
  CommitInProgress commit(linuxPath("YClient.qf"));
  ASSERT_TRUE(commit.holding());
  for (const int comparison : {0, 3}) {
    SCOPED_TRACE(comparison);
    AnsiString buffer = record();
    bool eof = false;
    // Only the prefix is compared, since text may follow the status line; both the equal and the
    // greater-or-equal find raise instead of returning false.
    const AnsiString message = raised([&] { FindRecord(kClients, "BRIGHT ", buffer, eof, comparison); });
    const AnsiString told = "A record could not be read from the file.\r\rBtrieve status 84.";
    EXPECT_EQ(message.substr(0, told.size()), told);
    EXPECT_FALSE(eof);
    // Known as such, so the caller can tell it in plain words.
    EXPECT_THROW(FindRecord(kClients, "BRIGHT ", buffer, eof, comparison), ERecordFileUnread);
  }
  // Once the commit ends, the same find succeeds, so the failure came only from the hold.
  commit.end();
  AnsiString buffer = record();
  bool eof = false;
  EXPECT_TRUE(FindRecord(kClients, "BRIGHT ", buffer, eof, 0));
}

TEST_F(RecordFileReadWriteTest, KeyPathsUpToTheKeyCountAreAccepted) {
  // YClient.qf has four keys (0 to 3); four itself is let through and fails at the read.
  SetKeyPath(kClients, 3);
  // Key path 4 is accepted by SetKeyPath even though it is out of range, and then every read on
  // that path fails with status 6; read failures put a blank line ("\r\r") before the status.
  SetKeyPath(kClients, 4);
  AnsiString buffer = record();
  bool eof = false;
  EXPECT_EQ(raised([&] { GetFirstRecord(kClients, buffer, eof, 0); }),
            "A record could not be read from the file.\r\rBtrieve status 6.\rThe key number is not valid for the file");
  EXPECT_EQ(raised([&] { GetEqualRecord(kClients, "ADAMS", buffer, false); }),
            "A record could not be located in the file.\r\rBtrieve status 6.\r"
            "The key number is not valid for the file");
  // Path 5 is refused by SetKeyPath itself, and the slot's engine object keeps status 6
  // afterwards.
  EXPECT_EQ(raised([&] { SetKeyPath(kClients, 5); }),
            "Unable to set an index for file #1.\r\rBtrieve status 6.\rThe key number is not valid for the file");
  EXPECT_EQ(RecordFileTable(kClients).CallObject->Status, 6);
}

TEST_F(RecordFileReadWriteTest, InsertWritesFourZeroBytesBeforeTheDataAndGetsItsKey) {
  // Cdesc.qf records are 66 data bytes behind the 4-byte key, which makes 70 bytes in all.
  OpenRecordFile(5, path("Cdesc.qf;CD"), 0);
  AnsiString data(66, ' ');
  data.replace(0, 14, "ADAMS        1");
  InsertRecord(5, data);
  AnsiString buffer(70, '#');
  bool eof = false;
  GetFirstRecord(5, buffer, eof, 0);
  ASSERT_FALSE(eof);
  EXPECT_EQ(buffer.substr(4), data);
  uint32_t key = 0;
  std::memcpy(&key, buffer.data(), 4);
  // InsertRecord wrote four zero bytes in front of the data, and the record read back carries key
  // 1.
  EXPECT_EQ(key, 1u);

  // A raw record carries its own first four bytes.
  AnsiString raw = AnsiString("\x09\x00\x00\x00", 4) + data;
  raw.replace(4, 7, "BRIGHT ");
  // InsertRawRecord keeps the caller's first four bytes, here key 9, which key path 0 then finds.
  InsertRawRecord(5, raw);
  SetKeyPath(5, 0);
  EXPECT_TRUE(GetEqualRecord(5, AnsiString("\x09\x00\x00\x00", 4), buffer, false));
  EXPECT_EQ(buffer, raw);
}

TEST_F(RecordFileReadWriteTest, UpdateKeepsTheRecordsKeyAndDeleteRemovesIt) {
  AnsiString buffer = record();
  ASSERT_TRUE(GetEqualRecord(kClients, "CLARK  ", buffer, false));
  const AnsiString key = buffer.substr(0, 4);
  AnsiString data = clientData("CLARKE");
  // UpdateRecord writes the new data behind the current record's key; the changed code moves the
  // record in key-path order but keeps its 4-byte key.
  UpdateRecord(kClients, data, buffer);
  EXPECT_EQ(codes(), (std::vector<AnsiString>{"ADAMS  ", "BRIGHT ", "CLARKE ", "DAVIS  "}));
  ASSERT_TRUE(GetEqualRecord(kClients, "CLARKE ", buffer, false));
  EXPECT_EQ(buffer.substr(0, 4), key);

  // DeleteRecord removes the current record, the one just read back as CLARKE.
  DeleteRecord(kClients);
  EXPECT_EQ(codes(), (std::vector<AnsiString>{"ADAMS  ", "BRIGHT ", "DAVIS  "}));
}

TEST_F(RecordFileReadWriteTest, WritesTheRecordManagerRefusesSayWhy) {
  // Write failures put a single "\r" before the status line, unlike read failures.
  EXPECT_EQ(raised([&] { InsertRecord(kClients, clientData("ADAMS")); }),
            "This record could not be written.\rBtrieve status 5.\r"
            "The record has a key field containing a duplicate key value");
  EXPECT_EQ(raised([&] { InsertRawRecord(kClients, "short"); }),
            "This record could not be written.\rBtrieve status 22.\rThe data buffer parameter is too short");
  AnsiString buffer = record();
  ASSERT_TRUE(GetEqualRecord(kClients, "ADAMS  ", buffer, false));
  EXPECT_EQ(raised([&] { UpdateRecord(kClients, clientData("BRIGHT"), buffer); }),
            "This record could not be updated.\rBtrieve status 5.\r"
            "The record has a key field containing a duplicate key value");
  // After this delete there is no current record, so the next delete and update both fail with
  // status 8.
  DeleteRecord(kClients);
  EXPECT_EQ(raised([&] { DeleteRecord(kClients); }),
            "This record could not be deleted.\rBtrieve status 8.\r"
            "The operation needs a current record and there is none");
  EXPECT_EQ(raised([&] { UpdateRecord(kClients, clientData("ADAMS"), buffer); }),
            "This record could not be updated.\rBtrieve status 8.\r"
            "The operation needs a current record and there is none");
  AnsiString tooShort(3, ' ');
  // A 3-byte buffer, shorter than the 4-byte key, is refused with a message that carries no
  // status.
  EXPECT_EQ(raised([&] { UpdateRecord(kClients, clientData("ADAMS"), tooShort); }), "Databuffer is invalid!");
}

// A record's length travels in 16 bits; one 65536 bytes longer than the file's records would
// arrive as a record of exactly the right length, cut short.
TEST_F(RecordFileReadWriteTest, RecordsLongerThanALengthCanSayAreRefusedUnwritten) {
  const AnsiString invalidLength = "Btrieve status 28.\rThe record length is not valid";
  // 389 data bytes plus 65536 makes 65925; with the key that is 65929, which is 393 mod 65536 and
  // would pass as a correct length if it were cut to 16 bits.
  const AnsiString tooLong = clientData("ZED") + AnsiString(65536, ' ');
  EXPECT_EQ(raised([&] { InsertRecord(kClients, tooLong); }), "This record could not be written.\r" + invalidLength);
  EXPECT_EQ(raised([&] { InsertRawRecord(kClients, AnsiString(4, '\0') + tooLong); }),
            "This record could not be written.\r" + invalidLength);
  AnsiString buffer = record();
  ASSERT_TRUE(GetEqualRecord(kClients, "CLARK  ", buffer, false));
  EXPECT_EQ(raised([&] { UpdateRecord(kClients, clientData("CLARKE") + AnsiString(65536, ' '), buffer); }),
            "This record could not be updated.\r" + invalidLength);
  // The order is unchanged, so none of the three oversized writes stored anything.
  EXPECT_EQ(codes(), (std::vector<AnsiString>{"ADAMS  ", "BRIGHT ", "CLARK  ", "DAVIS  "}));
}

TEST_F(RecordFileReadWriteTest, BookmarksReturnToTheirRecordUntilItIsDeleted) {
  AnsiString buffer = record();
  AnsiString none = record();
  // GotoBookmark before any SaveBookmark fails with this message and no status.
  EXPECT_EQ(raised([&] { GotoBookmark(kClients, none); }), "No bookmark was set for this file.");

  ASSERT_TRUE(GetEqualRecord(kClients, "BRIGHT ", buffer, false));
  const AnsiString bright = buffer;
  // SaveBookmark leaves the buffer untouched and records its nonzero value in the slot's Bookmark.
  const int bookmark = SaveBookmark(kClients, buffer);
  EXPECT_NE(bookmark, 0);
  EXPECT_EQ(buffer, bright);
  EXPECT_EQ(RecordFileTable(kClients).Bookmark, static_cast<uint32_t>(bookmark));

  ASSERT_TRUE(GetEqualRecord(kClients, "DAVIS  ", buffer, false));
  const int davis = SaveBookmark(kClients, buffer);
  // GotoPosition goes to the given position without replacing the slot's bookmark, so GotoBookmark
  // below still returns to DAVIS, the last one saved; the next record after BRIGHT is then CLARK.
  GotoPosition(kClients, buffer, static_cast<uint32_t>(bookmark));
  EXPECT_EQ(buffer, bright);
  bool eof = false;
  GetNextRecord(kClients, buffer, eof, 0);
  EXPECT_EQ(code(buffer), "CLARK  ");
  GotoBookmark(kClients, buffer);
  EXPECT_EQ(code(buffer), "DAVIS  ");

  DeleteRecord(kClients);
  // Once DAVIS is deleted, both its saved bookmark and its position fail with status 43, while
  // BRIGHT's position still works.
  EXPECT_EQ(raised([&] { GotoBookmark(kClients, buffer); }),
            "Unable to return to bookmark.\rBtrieve status 43.\rThe record address is not valid");
  EXPECT_EQ(raised([&] { GotoPosition(kClients, buffer, static_cast<uint32_t>(davis)); }),
            "Physical location invalid.\rBtrieve status 43.\rThe record address is not valid");
  GotoPosition(kClients, buffer, static_cast<uint32_t>(bookmark));
  EXPECT_EQ(buffer, bright);
}

// Nothing of a closed file stays in its slot for the next file opened there to find.
TEST_F(RecordFileReadWriteTest, ClosingEmptiesTheSlotAndTheNextOpenReplacesItsStructure) {
  const std::vector<std::pair<const char*, std::function<void()>>> closes = {
      {"CloseRecordFile", [] { CloseRecordFile(kClients); }}, {"CloseAllRecordFiles", [] { CloseAllRecordFiles(); }}};
  for (const auto& [name, close] : closes) {
    SCOPED_TRACE(name);
    // The previous pass ended with CloseRecordFile, so the second pass opens the file again first.
    if (!IsRecordFileOpen(kClients)) OpenRecordFile(kClients, path("YClient.qf;CL"), 0);
    AnsiString buffer = record();
    bool eof = false;
    GetFirstRecord(kClients, buffer, eof, 0);
    ASSERT_NE(SaveBookmark(kClients, buffer), 0);
    const TQNFileStructure* structure = RecordFileStructure(kClients);
    close();
    const RecordFileSlot& slot = RecordFileTable(kClients);
    EXPECT_EQ(slot.FileName, "");
    EXPECT_EQ(slot.Bookmark, 0u);
    EXPECT_EQ(slot.CallObject, nullptr);
    // Only CloseRecordFile keeps the file structure; CloseAllRecordFiles drops it.
    if (std::string(name) == "CloseRecordFile") {
      EXPECT_EQ(slot.Structure.get(), structure) << "the last record stays readable until the next open";
    } else {
      EXPECT_EQ(slot.Structure.get(), nullptr);
    }

    // Even a failed open clears the bookmark and the structure left by the earlier file.
    EXPECT_NE(raised([&] { OpenRecordFile(kClients, path("Nothing.qf;CL"), 0); }), "");
    EXPECT_EQ(slot.Bookmark, 0u);
    EXPECT_EQ(slot.Structure.get(), nullptr);
    // Opened without a ";" suffix, Fee.qf gets no structure and starts with no bookmark.
    OpenRecordFile(kClients, path("Fee.qf"), 0);
    EXPECT_EQ(slot.FileName, path("Fee.qf"));
    EXPECT_EQ(slot.Structure.get(), nullptr);
    AnsiString fee(80, ' ');
    EXPECT_EQ(raised([&] { GotoBookmark(kClients, fee); }), "No bookmark was set for this file.");
    CloseRecordFile(kClients);
  }
}

}  // namespace

namespace {

TEST_F(RecordFileReadWriteTest, ASlotWhoseFileWasClosedUnderneathReportsStatusThree) {
  // Closing the engine object directly leaves CallObject set in a slot whose file is closed.
  RecordFileTable(kClients).CallObject->Close();
  EXPECT_FALSE(IsRecordFileOpen(kClients));
  // In that state the record count is 0, and reads fail with status 3.
  EXPECT_EQ(GetRecordCount(kClients), 0u);
  AnsiString buffer = record();
  bool eof = false;
  const AnsiString notOpen = "A record could not be located in the file.\r\rBtrieve status 3.\rThe file is not open";
  EXPECT_EQ(raised([&] { GetEqualRecord(kClients, "ADAMS  ", buffer, false); }), notOpen);
  EXPECT_EQ(raised([&] { FindRecord(kClients, "ADAMS  ", buffer, eof, 3); }), notOpen);
  // Closing leaves such a slot as it is.
  CloseRecordFile(kClients);
  // CloseRecordFile leaves such a slot as it is, so CallObject is still set.
  EXPECT_NE(RecordFileTable(kClients).CallObject, nullptr);
}

TEST(StandardFileEntryTest, NamesOnlyEntriesAndEmptyNumbers) {
  // Numbers 16 and 22 have no standard entry and give an empty name.
  EXPECT_EQ(StandardFileEntry(1), "YClient.qf;CL");
  EXPECT_EQ(StandardFileEntry(12), "HFee.qf");
  EXPECT_EQ(StandardFileEntry(13), "HBill.qf");
  EXPECT_EQ(StandardFileEntry(16), "");
  EXPECT_EQ(StandardFileEntry(21), "Conflict.qc;CF");
  EXPECT_EQ(StandardFileEntry(22), "");
}

}  // namespace
