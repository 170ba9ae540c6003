// The dataset core on the record manager's clients file: reading, writing, bookmarks, blocks and
// the database it holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/db/DatabaseError.h"
#include "recordmgr/BDEDataset.h"
#include "recordmgr/Database.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/VirtEng.h"
#include "recordmgr/tests/BtrDictionaryFolder.h"
#include "recordmgr/tests/ClientsDatasetFixture.h"
#include "recordmgr/tests/EngineFiles.h"

namespace {

using datasettest::ClientsDatasetTest;
using datasettest::kClientCode;
using datasettest::kFirstName;

// Runs the action and returns the message of the first EDatabaseError it raises, or a fixed marker
// text when it raises nothing, so a test can compare messages with EXPECT_EQ; exceptions of other
// types pass through uncaught.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EDatabaseError& error) {
    return error.Message();
  }
  return "(nothing raised)";
}

// Seeds four clients before every test, so each test can check that the file gives its records
// back sorted by client code.
class DatasetCoreTest : public ClientsDatasetTest {
 protected:
  void SetUp() override {
    ClientsDatasetTest::SetUp();
    // The codes are seeded out of key order on purpose; kSeeded below holds the same four in the
    // order a scan must return them.
    seed({"CLARK", "ADAMS", "DAVIS", "BRIGHT"});
  }
  // The clients as another dataset reads them now.
  std::vector<std::string> codesSeenAfresh() {
    // A second dataset on the same file sees only what has reached the file, not what sits in the
    // dataset under test. It is closed again, so it holds no cursor during later steps.
    bindingtest::TestTableDataset* fresh = openClients();
    std::vector<std::string> all = codes(*fresh);
    fresh->Close();
    return all;
  }
};

// The seeded codes in ascending key order, which is what every full scan from the first record is
// expected to produce.
const std::vector<std::string> kSeeded{"ADAMS", "BRIGHT", "CLARK", "DAVIS"};

TEST_F(DatasetCoreTest, OpensTheFileInKeyOrderWithFieldsOfItsLayout) {
  bindingtest::TestTableDataset* clients = openClients();
  TField* field = clients->FieldByName(kClientCode);
  EXPECT_EQ(field->DataType(), ftString);
  EXPECT_EQ(field->Size(), 7);
  // The layout's AutoIncrement field comes first, so it has field number 1 and the client code
  // follows it.
  EXPECT_EQ(clients->FieldByName("AutoIncrement")->FieldNo(), 1);
  EXPECT_EQ(codes(*clients), kSeeded);
  EXPECT_EQ(clients->RecordCount(), 4);
  EXPECT_TRUE(clients->CanModify());
}

TEST_F(DatasetCoreTest, FetchedRecordsHaveNoRecordNumberAndSetRecNoDoesNothing) {
  bindingtest::TestTableDataset* clients = openClients();
  // Records fetched from the file carry no sequence number, so RecNo reports -1 on each of them.
  for (clients->First(); !clients->Eof(); clients->Next()) EXPECT_EQ(clients->RecNo(), -1) << code(*clients);
  EXPECT_FALSE(clients->RecordNumbersSupported());
  EXPECT_FALSE(clients->IsSequenced());
  clients->First();
  // Record numbers are not supported, so SetRecNo(3) leaves the cursor on the first record, ADAMS,
  // instead of moving it to the third.
  clients->SetRecNo(3);
  EXPECT_EQ(code(*clients), "ADAMS");
}

TEST_F(DatasetCoreTest, ReadingPastEitherEndStopsThereWithoutAnError) {
  bindingtest::TestTableDataset* clients = openClients();
  clients->Last();
  EXPECT_EQ(code(*clients), "DAVIS");
  // Next on the last record sets Eof and keeps DAVIS current rather than raising.
  EXPECT_NO_THROW(clients->Next());
  EXPECT_TRUE(clients->Eof());
  clients->First();
  // From ADAMS only three moves are left before DAVIS, so MoveBy(10) returns the 3 moves it
  // actually made and sets Eof. MoveBy(-10) then comes back the same 3 and sets Bof.
  EXPECT_EQ(clients->MoveBy(10), 3);
  EXPECT_TRUE(clients->Eof());
  EXPECT_EQ(clients->MoveBy(-10), -3);
  EXPECT_TRUE(clients->Bof());
  EXPECT_EQ(code(*clients), "ADAMS");
}

TEST_F(DatasetCoreTest, EditPostAndCancelChangeOnlyWhatWasPosted) {
  bindingtest::TestTableDataset* clients = openClients();
  // MoveBy(1) from the first record lands on BRIGHT, the second record in key order.
  clients->MoveBy(1);
  clients->Edit();
  clients->FieldByName(kFirstName)->SetAsString("Beatrice");
  clients->Post();
  EXPECT_EQ(code(*clients), "BRIGHT");

  clients->Edit();
  clients->FieldByName(kFirstName)->SetAsString("Nobody");
  // Cancel goes back to the last posted value, "Beatrice", not to the value the record had before
  // the first edit.
  clients->Cancel();
  EXPECT_EQ(clients->FieldByName(kFirstName)->AsString(), "Beatrice");

  // A fresh dataset shows that the post reached the file. The next record, CLARK, still reads an
  // empty first name, so the edit touched only one record.
  bindingtest::TestTableDataset* fresh = openClients();
  fresh->MoveBy(1);
  EXPECT_EQ(fresh->FieldByName(kFirstName)->AsString(), "Beatrice");
  fresh->Next();
  EXPECT_EQ(fresh->FieldByName(kFirstName)->AsString(), "");
}

TEST_F(DatasetCoreTest, InsertAndDeleteReachTheFile) {
  bindingtest::TestTableDataset* clients = openClients();
  clients->Insert();
  clients->FieldByName(kClientCode)->SetAsString("EVANS");
  // The posted insert stays current, and the file places it in key order after DAVIS.
  clients->Post();
  EXPECT_EQ(code(*clients), "EVANS");
  EXPECT_EQ(codesSeenAfresh(), (std::vector<std::string>{"ADAMS", "BRIGHT", "CLARK", "DAVIS", "EVANS"}));

  clients->First();
  clients->MoveBy(2);
  ASSERT_EQ(code(*clients), "CLARK");
  // After Delete the following record, DAVIS, is current, and RecordCount is back to 4 after the
  // earlier insert of EVANS.
  clients->Delete();
  EXPECT_EQ(code(*clients), "DAVIS");
  EXPECT_EQ(codesSeenAfresh(), (std::vector<std::string>{"ADAMS", "BRIGHT", "DAVIS", "EVANS"}));
  EXPECT_EQ(clients->RecordCount(), 4);

  // An appended record takes its place in key order and stays the current one.
  clients->Append();
  // AARON sorts before ADAMS, so Next after the post must land on ADAMS.
  clients->FieldByName(kClientCode)->SetAsString("AARON");
  clients->Post();
  EXPECT_EQ(code(*clients), "AARON");
  clients->Next();
  EXPECT_EQ(code(*clients), "ADAMS");
}

TEST_F(DatasetCoreTest, ADuplicateKeyReachesOnPostErrorAndTheRecordStaysBeingInserted) {
  bindingtest::TestTableDataset* clients = openClients();
  std::string seen;
  // The handler records the message and answers daFail, so Post rethrows the engine error instead
  // of retrying.
  clients->OnPostError = [&](TDataSet*, EDatabaseError& error, TDataAction& action) {
    seen = error.Message();
    action = daFail;
  };
  clients->Insert();
  // CLARK is already stored under this key, so the post fails. The message starts with the
  // engine's status text, and only that prefix is compared.
  clients->FieldByName(kClientCode)->SetAsString("CLARK");
  EXPECT_THROW(clients->Post(), ETDBEngineError);
  EXPECT_EQ(seen.substr(0, 17), "Btrieve Status 5 ");
  // After the failure the dataset is still inserting, so the caller can correct the record or
  // cancel it. Cancel leaves the file as it was seeded.
  EXPECT_EQ(clients->State(), dsInsert);
  clients->Cancel();
  EXPECT_EQ(codesSeenAfresh(), kSeeded);
}

TEST_F(DatasetCoreTest, BookmarksFindTheirRecordAndCompareInKeyOrder) {
  bindingtest::TestTableDataset* clients = openClients();
  clients->MoveBy(1);
  // One bookmark is taken on BRIGHT, and a second one two moves later on DAVIS.
  TBookmark bright = clients->GetBookmark();
  clients->MoveBy(2);
  TBookmark davis = clients->GetBookmark();
  clients->First();
  clients->GotoBookmark(bright);
  EXPECT_EQ(code(*clients), "BRIGHT");
  // Comparisons follow key order: BRIGHT before DAVIS gives a negative result, and the reverse
  // gives a positive one.
  EXPECT_LT(clients->CompareBookmarks(bright, davis), 0);
  EXPECT_GT(clients->CompareBookmarks(davis, bright), 0);
  EXPECT_EQ(clients->CompareBookmarks(bright, bright), 0);
  // A missing bookmark sorts after a set one.
  EXPECT_EQ(clients->CompareBookmarks(nullptr, nullptr), 0);
  EXPECT_EQ(clients->CompareBookmarks(nullptr, bright), 1);
  EXPECT_EQ(clients->CompareBookmarks(bright, nullptr), -1);
  EXPECT_TRUE(clients->BookmarkValid(davis));
  EXPECT_FALSE(clients->BookmarkValid(nullptr));
  // Every bookmark from GetBookmark is freed through the dataset that made it.
  clients->FreeBookmark(bright);
  clients->FreeBookmark(davis);
}

// Another dataset (as another workstation) deletes a record: its bookmark finds the place it had,
// on a neighbour, and is valid no longer; the neighbour's own stays valid.
TEST_F(DatasetCoreTest, TheBookmarkOfARecordDeletedElsewhereIsNoLongerValid) {
  bindingtest::TestTableDataset* clients = openClients();
  clients->First();
  clients->Next();
  TBookmark bright = clients->GetBookmark();
  clients->Next();
  TBookmark clark = clients->GetBookmark();
  bindingtest::TestTableDataset* elsewhere = openClients();
  elsewhere->First();
  elsewhere->Next();
  ASSERT_EQ(code(*elsewhere), "BRIGHT");
  elsewhere->Delete();
  // The bookmark on BRIGHT becomes invalid although this dataset never moved or refreshed. The
  // bookmark on the neighbouring CLARK stays valid.
  EXPECT_FALSE(clients->BookmarkValid(bright));
  EXPECT_TRUE(clients->BookmarkValid(clark));
  clients->FreeBookmark(bright);
  clients->FreeBookmark(clark);
}

TEST_F(DatasetCoreTest, FieldsAreWrittenOnlyWhileEditing) {
  bindingtest::TestTableDataset* clients = openClients();
  // Outside edit or insert state, writing a field raises the state error and writes nothing.
  EXPECT_EQ(messageOf([&] { clients->FieldByName(kFirstName)->SetAsString("X"); }),
            "Dataset not in edit or insert mode");
  // A read-only field refuses the write even in edit state, and the message names the field.
  clients->FieldByName(kFirstName)->SetReadOnly(true);
  clients->Edit();
  EXPECT_EQ(messageOf([&] { clients->FieldByName(kFirstName)->SetAsString("X"); }),
            "Field 'Client First Name' cannot be modified");
  clients->Cancel();
}

TEST_F(DatasetCoreTest, AMissingFileRaisesTheEngineErrorNamingItAndGivesTheDatabaseBack) {
  bindingtest::TestTableDataset* missing = newClients();
  // The error message must contain the file part of this table name, the text before the
  // semicolon.
  missing->SetTableName("YNowhere.qf;RES:YCLIENT");
  try {
    missing->Open();
    FAIL() << "a missing file opened";
  } catch (const ETDBEngineError& error) {
    EXPECT_NE(error.Message().find("YNowhere.qf"), std::string::npos) << error.Message();
  }
  // After the failed open the dataset is inactive and has let go of its database. The session
  // still lists one database, and no dataset remains attached to it.
  EXPECT_FALSE(missing->Active());
  EXPECT_EQ(missing->Database(), nullptr);
  ASSERT_EQ(standard->DatabaseCount(), 1);
  EXPECT_EQ(standard->Databases(0)->DataSetCount(), 0);
}

TEST_F(DatasetCoreTest, ADatasetWithoutACursorRaisesNoResultSet) {
  // This dataset overrides only the engine and the default session, so Open gets as far as making
  // a cursor and has none to make.
  class Cursorless : public TttDBDataset {
   public:
    Cursorless(bindingtest::TestSessionList& list) : TttDBDataset(nullptr, list), list_(list) {}
    // Closing here keeps this class's overrides callable. Inside the base destructor, virtual
    // calls would no longer reach them.
    ~Cursorless() override { CloseForDestruction(); }
    TVirtEng* Engine() override { return list_.engine; }
    TttSession* DefaultSession() override { return list_.DefaultSession(); }

   private:
    bindingtest::TestSessionList& list_;
  } cursorless(sessions);
  cursorless.SetDatabaseName(dataDir);
  try {
    cursorless.Open();
    FAIL() << "a dataset without a cursor opened";
  } catch (const ENoResultSet& error) {
    EXPECT_EQ(error.Message(), "Error creating cursor handle");
  }
  EXPECT_FALSE(cursorless.Active());
  EXPECT_EQ(cursorless.Database(), nullptr);
}

TEST_F(DatasetCoreTest, DatasetsShareTheirDatabaseAndClosingItDisconnectsThem) {
  bindingtest::TestTableDataset* first = openClients();
  // Both datasets open the same directory, so they share one temporary database that counts two
  // references and two datasets.
  bindingtest::TestTableDataset* second = openClients("0");
  ASSERT_EQ(first->Database(), second->Database());
  TttDatabase* database = first->Database();
  EXPECT_TRUE(database->Temporary());
  EXPECT_EQ(database->ReferenceCount(), 2);
  EXPECT_EQ(database->DataSetCount(), 2);
  // A dataset's database name cannot change while it is open.
  EXPECT_EQ(messageOf([&] { first->SetDatabaseName("elsewhere"); }),
            "Cannot perform this operation on an open dataset");

  // Closing the database closes and detaches every dataset on it. Reopening the first dataset
  // attaches it again, and the file reads unchanged.
  database->Close();
  EXPECT_FALSE(first->Active());
  EXPECT_FALSE(second->Active());
  EXPECT_EQ(database->DataSetCount(), 0);
  EXPECT_EQ(first->Database(), nullptr);
  first->Open();
  EXPECT_EQ(codes(*first), kSeeded);
}

TEST_F(DatasetCoreTest, ABlockReadGoesThroughEveryRecordOnceFromTheActiveOne) {
  bindingtest::TestTableDataset* clients = openClients();
  // Turns block reading on at the given size, collects codes until Eof, then turns it off and
  // expects browse state again.
  auto readBlocks = [&](int size) {
    clients->SetBlockReadSize(size);
    EXPECT_EQ(clients->State(), dsBlockRead);
    std::vector<std::string> read;
    while (!clients->Eof()) {
      read.push_back(code(*clients));
      clients->Next();
    }
    clients->SetBlockReadSize(0);
    EXPECT_EQ(clients->State(), dsBrowse);
    return read;
  };
  // Four records in blocks of 3 come back as 3 records and then 1.
  EXPECT_EQ(readBlocks(3), kSeeded);  // the second block comes back short
  // When the block read ends, the cursor stays on the last record it read.
  EXPECT_EQ(code(*clients), "DAVIS");
  clients->First();
  EXPECT_EQ(readBlocks(2), kSeeded);  // two full blocks, then an empty one
  clients->First();
  clients->Next();
  // Starting from BRIGHT shows that a block read begins at the active record, not at the start of
  // the file.
  EXPECT_EQ(readBlocks(100), (std::vector<std::string>{"BRIGHT", "CLARK", "DAVIS"}));
}

TEST_F(DatasetCoreTest, AParentScrollBringsTheFirstRecord) {
  bindingtest::TestTableDataset* clients = openClients();
  clients->MoveBy(2);
  // A parent-scroll event puts the dataset back on its first record and sets Bof, wherever the
  // cursor was.
  clients->DataEvent(deParentScroll, 0);
  EXPECT_EQ(code(*clients), "ADAMS");
  EXPECT_TRUE(clients->Bof());
}

TEST_F(DatasetCoreTest, TheBlobOfTheActiveRecordIsReadWholeIntoAGrowingBuffer) {
  // A separate dictionary with one table whose second field, Note, is a blob. The record is
  // written through the engine directly, so the blob is stored before the dataset reads it.
  btrtest::DictionaryFolder dictionary(false);
  recordingtest::createRecordFile(dictionary.path() + "/MEMO.DAT", 8, {{1, 4, 0, 1}}, 0x01);
  dictionary.addTable(1, "MEMO", "MEMO.DAT");
  dictionary.addField(1, 1, "Id", 1, 0, 4);
  dictionary.addField(2, 1, "Note", 0, 8, 300);
  dictionary.addIndexSegment(1, 1);
  bindingtest::TestTableDataset* memos = newClients("0");
  memos->SetDatabaseName(dictionary.path());
  memos->SetTableName("MEMO");
  memos->Open();
  const std::string text(120, 'n');
  std::vector<char> record(static_cast<size_t>(memos->RecordSize()));
  TVirtEng* engine = memos->Engine();
  // InitRecord prepares the buffer, PutBlob attaches 120 bytes to field 2, and InsertRecord stores
  // the record. First then loads it into the dataset.
  ASSERT_EQ(engine->InitRecord(memos->Handle(), record.data()), 0);
  ASSERT_EQ(engine->PutBlob(memos->Handle(), record.data(), 2, 0, static_cast<uint32_t>(text.size()), text.data()), 0);
  ASSERT_EQ(engine->InsertRecord(memos->Handle(), 0, record.data()), 0);
  memos->First();

  // The buffer starts at 10 bytes, less than the 120-byte blob, so GetBlobFieldData has to grow
  // it. It returns the blob length, and the buffer ends at 120 + 120/4 = 150 bytes, a quarter more
  // than the blob.
  std::vector<char> blob(10);
  ASSERT_EQ(memos->GetBlobFieldData(2, blob), static_cast<int>(text.size()));
  EXPECT_EQ(std::string(blob.data(), text.size()), text);
  EXPECT_EQ(blob.size(), text.size() + text.size() / 4);
  // Field 1 is the integer Id, so asking it for blob data raises the engine error.
  EXPECT_THROW(memos->GetBlobFieldData(1, blob), ETDBEngineError);  // not a blob
}

TEST_F(DatasetCoreTest, ADatasetOfAnotherSessionTakesOverTheDefaultSessionsDatabaseOfItsName) {
  auto* other = new bindingtest::TestSessionComponent(nullptr, sessions);
  other->SetSessionName("Other");
  // A database component named after the data directory is created in the default session; the
  // next line confirms which session that is.
  bindingtest::TestDatabaseComponent database(nullptr, sessions);
  database.SetDatabaseName(dataDir);
  ASSERT_EQ(database.Session(), standard);
  bindingtest::TestTableDataset* clients = newClients();
  // Opening by that database name from session "Other" reuses the existing component and moves it
  // into "Other" instead of making a new temporary database.
  clients->SetSessionName("Other");
  clients->Open();
  EXPECT_EQ(clients->Database(), &database);
  EXPECT_EQ(database.Session(), other);
  EXPECT_EQ(database.SessionName(), "Other");
  EXPECT_EQ(clients->DBSession(), other);
  EXPECT_EQ(codes(*clients), kSeeded);
  clients->Close();
}

TEST_F(DatasetCoreTest, TheCurrentRecordIsCopiedOnlyForAStoredRecord) {
  bindingtest::TestTableDataset* clients = openClients();
  clients->MoveBy(2);
  std::vector<char> record(static_cast<size_t>(clients->RecordSize()));
  ASSERT_TRUE(clients->GetCurrentRecord(record.data()));
  // MoveBy(2) made CLARK current, and the copied record buffer holds its client code from byte 4
  // on.
  EXPECT_EQ(std::string(record.data() + 4, 5), "CLARK");
  clients->Insert();
  // A record being inserted is not stored yet, so GetCurrentRecord returns false for it.
  EXPECT_FALSE(clients->GetCurrentRecord(record.data()));
  clients->Cancel();
}

}  // namespace
