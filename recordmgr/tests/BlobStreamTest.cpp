// Blob streams of a table: the read cache a stream fills when it reads a blob in order, the
// checks made when a stream opens, and written bytes reaching the posted record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/ClassRegistry.h"
#include "framework/base/MemoryStream.h"
#include "framework/db/BlobField.h"
#include "framework/db/DatabaseError.h"
#include "framework/db/Field.h"
#include "recordmgr/BlobStream.h"
#include "recordmgr/FrameworkTable.h"
#include "recordmgr/Sessions.h"
#include "recordmgr/tests/BtrDictionaryFolder.h"
#include "recordmgr/tests/ClientsDatasetFixture.h"
#include "recordmgr/tests/EngineFiles.h"

namespace {

// The field number that GetBlobFieldData takes for Note; SetUp registers Id as field 1 and Note as
// field 2 of the MEMO table.
constexpr int kNoteField = 2;

// Counts every use of the engine, so a test sees whether a stream went to it at all.
class CountingBlobStream : public TttBlobStream {
 public:
  using TttBlobStream::TttBlobStream;
  // Counts each engine lookup before passing it on, so a test can compare engineCalls with zero to
  // tell whether bytes came from the engine or from the cache.
  TVirtEng* Engine() override {
    ++engineCalls;
    return TttBlobStream::Engine();
  }
  int engineCalls = 0;
};

// A table counting its uses of the engine.
class CountingTable : public bindingtest::TestTableDataset {
 public:
  using TestTableDataset::TestTableDataset;
  // Does the same counting on the table side, so a test can see whether GetBlobFieldData or
  // CloseBlob went to the engine.
  TVirtEng* Engine() override {
    ++engineCalls;
    return TestTableDataset::Engine();
  }
  int engineCalls = 0;
};

// Builds text that cycles through a to z. For example, length 28 gives the whole alphabet and then
// "ab", so a dropped or misplaced chunk changes the compared string.
std::string pattern(size_t length) {
  std::string text(length, ' ');
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

class BlobStreamTest : public datasettest::ClientsDatasetTest {
 protected:
  // After the base fixture, creates MEMO.DAT and registers the MEMO table with its Id and Note
  // fields and an index segment on field 1, so each test starts from an empty memo file.
  void SetUp() override {
    ClientsDatasetTest::SetUp();
    dictionary_ = std::make_unique<btrtest::DictionaryFolder>(false);
    btrtest::DictionaryFolder& dictionary = *dictionary_;
    recordingtest::createRecordFile(dictionary.path() + "/MEMO.DAT", 8, {{1, 4, 0, 1}}, 0x01);
    dictionary.addTable(1, "MEMO", "MEMO.DAT");
    dictionary.addField(1, 1, "Id", 1, 0, 4);
    dictionary.addField(2, 1, "Note", 0, 8, 1200);
    dictionary.addIndexSegment(1, 1);
  }
  // Each call opens a new table on the same file. The table is kept in the fixture's datasets list
  // and not freed here, so the returned pointer stays usable for the whole test.
  CountingTable* openMemos() {
    auto* memos = new CountingTable(nullptr, sessions);
    datasets.emplace_back(memos);
    memos->SetIndexName("0");
    memos->SetDatabaseName(dictionary_->path());
    memos->SetTableName("MEMO");
    memos->Open();
    return memos;
  }
  // A table of one record whose note is the text, written through a stream.
  CountingTable* memosWith(const std::string& text) {
    CountingTable* memos = openMemos();
    memos->Append();
    memos->FieldByName("Id")->SetAsInteger(1);
    {
      // The stream is destroyed at the end of this scope, before Post runs.
      std::unique_ptr<TStream> stream(memos->CreateBlobStream(note(*memos), bmWrite));
      stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
    }
    memos->Post();
    // First moves back onto the posted record so callers read the note at the cursor.
    memos->First();
    return memos;
  }
  static TField* note(TDataSet& memos) { return memos.FieldByName("Note"); }
  // Builds the counting stream directly rather than through CreateBlobStream, so its engineCalls
  // can be read. Open is called before any read.
  static std::unique_ptr<CountingBlobStream> reader(TDataSet& memos) {
    auto stream = std::make_unique<CountingBlobStream>(note(memos), bmRead);
    stream->Open();
    return stream;
  }
  // Reads chunk-sized pieces until Read returns zero or less. For example, 1000 bytes read in 300s
  // takes reads of 300, 300, 300 and 100, then a final 0.
  static std::string readAll(TStream& stream, int64_t chunk) {
    std::string text;
    std::vector<char> part(static_cast<size_t>(chunk));
    for (int64_t n; (n = stream.Read(part.data(), chunk)) > 0;) text.append(part.data(), static_cast<size_t>(n));
    return text;
  }

  // Made once the engine is loaded.
  std::unique_ptr<btrtest::DictionaryFolder> dictionary_;
};

// With 1000 bytes and 300-byte reads, the first three reads cover 900 bytes and leave the cache
// unfilled. The fourth returns the last 100 bytes and fills it. A second stream on the same record
// then gives the size and the text with no engine call.
TEST_F(BlobStreamTest, ReadingInOrderFillsTheCacheOnTheFourthChunkAndLaterStreamsNeedNoEngine) {
  const std::string text = pattern(1000);
  bindingtest::TestTableDataset* memos = memosWith(text);

  auto first = reader(*memos);
  std::vector<char> chunk(300);
  std::string read;
  for (int i = 1; i <= 3; ++i) {
    read.append(chunk.data(), static_cast<size_t>(first->Read(chunk.data(), 300)));
    EXPECT_FALSE(first->Cached()) << "after read " << i;
  }
  read.append(chunk.data(), static_cast<size_t>(first->Read(chunk.data(), 300)));
  EXPECT_TRUE(first->Cached());
  EXPECT_EQ(read, text);
  // The cache must outlive the stream that filled it, because the second stream checks it.
  first.reset();

  auto second = reader(*memos);
  EXPECT_TRUE(second->Cached());
  EXPECT_EQ(second->Size(), 1000);
  EXPECT_EQ(readAll(*second, 300), text);
  EXPECT_EQ(second->engineCalls, 0);
}

// GetBlobFieldData goes to the engine at first. After a full in-order read it needs no engine
// calls. Once a write stream replaces the note, the field data shows the new text before and after
// Post, not the stale cached bytes.
TEST_F(BlobStreamTest, TheFieldDataOfACachedBlobComesFromTheCacheUntilAStreamWritesIt) {
  const std::string text = pattern(1000);
  CountingTable* memos = memosWith(text);
  auto fieldData = [&] {
    std::vector<char> bytes;
    const int size = memos->GetBlobFieldData(kNoteField, bytes);
    return std::string(bytes.data(), static_cast<size_t>(size));
  };
  // Reset so that only the calls made by the next fieldData count.
  memos->engineCalls = 0;
  EXPECT_EQ(fieldData(), text);
  EXPECT_GT(memos->engineCalls, 0);

  EXPECT_EQ(readAll(*reader(*memos), 300), text);
  memos->engineCalls = 0;
  EXPECT_EQ(fieldData(), text);
  EXPECT_EQ(memos->engineCalls, 0);

  memos->Edit();
  {
    std::unique_ptr<TStream> stream(memos->CreateBlobStream(note(*memos), bmWrite));
    stream->WriteBuffer("rewritten", 9);
  }
  EXPECT_EQ(fieldData(), "rewritten");
  memos->Post();
  EXPECT_EQ(fieldData(), "rewritten");
}

// After 300 bytes are read, seeking 100 ahead skips bytes 300 to 399, so the rest read is the text
// from 400 on. The stream never saw the whole blob, so a later stream finds no cache and uses the
// engine.
TEST_F(BlobStreamTest, ASeekAheadStopsTheCollectingAndTheBlobStaysWithTheEngine) {
  const std::string text = pattern(1000);
  bindingtest::TestTableDataset* memos = memosWith(text);

  auto first = reader(*memos);
  std::vector<char> chunk(300);
  first->Read(chunk.data(), 300);
  first->Seek(100, soCurrent);
  EXPECT_EQ(readAll(*first, 300), text.substr(400));
  EXPECT_FALSE(first->Cached());
  first.reset();

  auto second = reader(*memos);
  EXPECT_FALSE(second->Cached());
  EXPECT_EQ(readAll(*second, 1000), text);
  EXPECT_GT(second->engineCalls, 0);
}

// Record 2 is posted with no note, so after Next a new stream must find no cache and read an empty
// blob, not the first record's note.
TEST_F(BlobStreamTest, MovingToAnotherRecordForgetsTheCache) {
  bindingtest::TestTableDataset* memos = memosWith("first note");
  memos->Append();
  memos->FieldByName("Id")->SetAsInteger(2);
  memos->Post();
  memos->First();
  EXPECT_EQ(readAll(*reader(*memos), 100), "first note");
  memos->Next();
  auto other = reader(*memos);
  EXPECT_FALSE(other->Cached());
  EXPECT_EQ(readAll(*other, 100), "");
}

// Each case sets the state and expects CreateBlobStream to throw with the given message. It then
// clears read-only and cancels the edit, so the next case starts in browse state. The final read
// shows that a refused stream left the note unchanged.
TEST_F(BlobStreamTest, AWriteStreamOpensOnlyOnAnEditedWritableField) {
  bindingtest::TestTableDataset* memos = memosWith("kept");
  struct Case {
    const char* name;
    bool edit;
    bool readOnly;
    TBlobStreamMode mode;
    const char* message;
  };
  const Case cases[] = {
      {"write in browse state", false, false, bmWrite, "Dataset not in edit or insert mode"},
      {"read-write in browse state", false, false, bmReadWrite, "Dataset not in edit or insert mode"},
      {"write on a read-only field", true, true, bmWrite, "Field 'Note' cannot be modified"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.edit) memos->Edit();
    // Set even when false, so a case never inherits the previous case's flag.
    note(*memos)->SetReadOnly(c.readOnly);
    try {
      std::unique_ptr<TStream> stream(memos->CreateBlobStream(note(*memos), c.mode));
      // Reached only when no exception was thrown.
      ADD_FAILURE() << "opened";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    note(*memos)->SetReadOnly(false);
    if (c.edit) memos->Cancel();
  }
  EXPECT_EQ(readAll(*reader(*memos), 100), "kept");
}

// The filter handler runs when First positions the filtered table. Opening a blob stream inside it
// is refused, and the message is kept for comparison.
TEST_F(BlobStreamTest, AFilterCannotReachTheBlob) {
  bindingtest::TestTableDataset* memos = memosWith("hidden");
  std::string message;
  memos->SetOnFilterRecord([&](TDataSet* dataSet, bool& accept) {
    accept = true;
    try {
      std::unique_ptr<TStream> stream(dataSet->CreateBlobStream(note(*dataSet), bmRead));
    } catch (const EDatabaseError& e) {
      message = e.Message();
    }
  });
  memos->SetFiltered(true);
  memos->First();
  EXPECT_EQ(message, "Cannot access field 'Note' in a filter");
}

// Unlike in memosWith, Post runs while the write stream is still alive. The 700 bytes must still
// reach the stored record, both through a second table opened on the file and through the first
// table after Refresh.
TEST_F(BlobStreamTest, AStreamStillOpenAtPostHasItsBytesInThePostedRecord) {
  bindingtest::TestTableDataset* memos = memosWith("old text");
  const std::string text = pattern(700);
  memos->Edit();
  auto stream = std::make_unique<TttBlobStream>(note(*memos), bmWrite);
  stream->Open();
  stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  memos->Post();
  stream.reset();

  bindingtest::TestTableDataset* again = openMemos();
  again->First();
  EXPECT_EQ(readAll(*reader(*again), 256), text);
  memos->Refresh();
  EXPECT_EQ(readAll(*reader(*memos), 256), text);
}

// Each case first posts a 700-byte note, then writes a shorter or empty one. It checks the field
// before the post, after it, and as read by another table, so no tail of the longer text may
// survive.
TEST_F(BlobStreamTest, AMemoWrittenShorterOrEmptyHoldsExactlyTheNewTextAfterThePostAndTheReread) {
  struct Case {
    const char* name;
    void (*write)(TBlobField& memo);
    std::string stored;
  };
  const Case cases[] = {
      {"cleared with an empty text", [](TBlobField& memo) { memo.SetAsString(""); }, ""},
      {"loaded from an empty stream",
       [](TBlobField& memo) {
         MemoryStream empty;
         memo.LoadFromStream(empty);
       },
       ""},
      {"a shorter text", [](TBlobField& memo) { memo.SetAsString("short"); }, "short"},
  };
  CountingTable* memos = openMemos();
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memos->Append();
    // Ids count up 1, 2, 3, so each case can find its own record in the reopened table.
    memos->FieldByName("Id")->SetAsInteger(++id);
    note(*memos)->SetAsString(pattern(700));
    memos->Post();

    memos->Edit();
    auto& memo = dynamic_cast<TBlobField&>(*note(*memos));
    // A freshly edited record starts unmodified, so Modified turning true shows that the write
    // registered, even for an empty write.
    EXPECT_FALSE(memo.Modified());
    c.write(memo);
    EXPECT_TRUE(memo.Modified());
    EXPECT_EQ(memo.AsString(), c.stored) << "before the post";
    memos->Post();
    EXPECT_EQ(memo.AsString(), c.stored) << "after the post";

    bindingtest::TestTableDataset* again = openMemos();
    // Walks from the first record until the Id matches; the assert stops the case if the record is
    // not found.
    for (again->First(); !again->Eof() && again->FieldByName("Id")->AsInteger() != id;) again->Next();
    ASSERT_FALSE(again->Eof());
    EXPECT_EQ(readAll(*reader(*again), 256), c.stored) << "read again";
  }
}

// The published table hands out streams whose engine is the process's session list's, on blob
// fields only.
// Closing a blob is the engine's to do, for the active record; without a cursor there is nothing
// to close it on.
TEST_F(BlobStreamTest, CloseBlobGoesToTheEngineForTheActiveRecord) {
  // memosWith leaves the cursor on a record, so CloseBlob has an active record to work on. After
  // Close the same call must throw.
  CountingTable* memos = memosWith(pattern(10));
  memos->engineCalls = 0;
  memos->CloseBlob(note(*memos));
  EXPECT_GT(memos->engineCalls, 0);
  memos->Close();
  EXPECT_THROW(memos->CloseBlob(note(*memos)), EDatabaseError);
}

// A write stream on the non-blob Id is refused with a message. The Note stream must be the
// published stream type on the session list's engine, and its bytes are read back after Post in
// 5-byte pieces.
TEST_F(BlobStreamTest, ThePublishedTableMakesItsStreamsOnBlobFieldsOnly) {
  TtbTable table(nullptr);
  table.SetDatabaseName(dictionary_->path());
  table.SetTableName("MEMO");
  table.Open();
  table.Append();
  table.FieldByName("Id")->SetAsInteger(1);
  AnsiString refusal;
  try {
    // delete runs only if a stream is returned; the expected path throws before reaching it.
    delete table.CreateBlobStream(table.FieldByName("Id"), bmWrite);
  } catch (const EDatabaseError& e) {
    refusal = e.Message();
  }
  EXPECT_EQ(refusal, "Field 'Id' is not a blob field");
  {
    std::unique_ptr<TStream> stream(table.CreateBlobStream(note(table), bmWrite));
    auto* published = dynamic_cast<TtbBlobStream*>(stream.get());
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->Engine(), BtrieveSessionList()->Engine());
    stream->WriteBuffer("on the record", 13);
  }
  table.Post();
  table.First();
  std::unique_ptr<TStream> back(table.CreateBlobStream(note(table), bmRead));
  EXPECT_EQ(readAll(*back, 5), "on the record");
}

// Creating by class name with a form as owner must give the published batch move on the session
// list's engine. The framework's table must name that class as its batch move class.
TEST(TbBatchMove, FormsMakeItByClassNameWithTheSessionListsEngine) {
  TComponent form(nullptr);
  auto* move = dynamic_cast<TtbBatchMove*>(CreateComponentByClassName("TtbBatchMove", &form));
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->Engine(), BtrieveSessionList()->Engine());
  TTable table(&form);
  EXPECT_EQ(table.GetBatchMoveClass(), TtbBatchMove::StaticClassInfo()) << "the framework's table is the published one";
}

}  // namespace
