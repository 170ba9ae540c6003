/*
 * Tests the dictionary-backed Btrieve cursors and database calls against folders built with
 * DictionaryFolder. They cover table lists with and without dictionary entries, a table's stored
 * fields with and without field extensions, and a compiled layout's field list. They also cover
 * opening tables by dictionary name or by file;layout name, and deleting or renaming dictionary
 * entries. Each test builds its own folder through the fixture's folder helper, and the database
 * helper points a TBtrDatabase at that folder. SetUp loads the recording engine library before any
 * cursor or database call is made.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "recordmgr/btrieve/BtrDatabase.h"
#include "recordmgr/btrieve/BtrDictionaryTables.h"
#include "recordmgr/btrieve/BtrTable.h"
#include "recordmgr/BtrieveEngine.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/TableDescription.h"
#include "recordmgr/tests/BtrDictionaryFolder.h"
#include "recordmgr/tests/BtrTestTables.h"
#include "recordmgr/tests/EngineFiles.h"
#include "testing/TestDirs.h"

namespace {

using btrtest::DictionaryFolder;
using btrtest::failureOf;

// Reads the list until the end-of-file error, collecting each entry's name into one reused
// description. When sizes is given, it also records RecordSize for extended lists and 0 for plain
// ones.
std::vector<std::string> tableNames(TBaseTable& list, bool extended, std::vector<uint16_t>* sizes = nullptr) {
  std::vector<std::string> names;
  ExtendedTableDescription description{};
  try {
    for (;;) {
      list.GetNextRecord(0, &description, nullptr);
      names.emplace_back(description.Base.Name);
      if (sizes) sizes->push_back(extended ? description.RecordSize : 0);
    }
  } catch (const EKorvoEOFError&) {
  }
  return names;
}

// Uses the same end-of-file loop as tableNames. Each descriptor is pushed by value, so later reads
// into the shared buffer don't change earlier entries.
std::vector<FieldDescriptor> fieldsOf(TBaseTable& list) {
  std::vector<FieldDescriptor> fields;
  FieldDescriptor field{};
  try {
    for (;;) {
      list.GetNextRecord(0, &field, nullptr);
      fields.push_back(field);
    }
  } catch (const EKorvoEOFError&) {
  }
  return fields;
}

// CASE and YCASE with their files, fields and index segments, and FILE.DDF describing itself.
class BtrDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    // Status 1016 is accepted alongside 0. A second start on an engine that is already running
    // returns 1016, as the session tests show.
    ASSERT_TRUE(status == 0 || status == 1016) << status;
  }

  // FILE is flagged DictionaryFile so plain lists skip it. EMPTY gets no data file, so opening it
  // fails. Unstored has size 0, and Amount starts at 8 after Code's 8 bytes, which gives CASE's
  // 12-byte file. YCASE's one 4-byte field matches its 4-byte file.
  std::unique_ptr<DictionaryFolder> folder(bool withExtensions) {
    auto made = std::make_unique<DictionaryFolder>(withExtensions);
    made->addTable(1, "CASE", "YCase.qf");
    made->addTable(2, "YCASE", "YCase2.qf");
    made->addTable(3, "FILE", "FILE.DDF", DictionaryTableRecord::DictionaryFile);
    made->addTable(4, "EMPTY", "Empty.qf");
    made->addField(1, 1, "Code", 0, 0, 8);
    made->addField(2, 1, "Unstored", 0, 8, 0);
    made->addField(3, 1, "Amount", 0, 8, 4);
    made->addField(4, 2, "Other", 0, 0, 4);
    made->addIndexSegment(1, 1);
    made->addIndexSegment(2, 4);
    recordingtest::createRecordFile(made->path() + "/YCase.qf", 12, {{1, 8, 0}});
    recordingtest::createRecordFile(made->path() + "/YCase2.qf", 4, {{1, 4, 0}});
    return made;
  }

  std::unique_ptr<TBtrDatabase> database(const DictionaryFolder& made) {
    DatabaseDescription description{};
    // The description is zero-initialised and strncpy writes at most size-1 bytes, so the last
    // byte stays a terminator. The trailing slash lets dictionary locations be appended directly.
    std::strncpy(description.Path, (made.path() + "/").c_str(), sizeof description.Path - 1);
    return std::make_unique<TBtrDatabase>(nullptr, "TEST", &description, nullptr, nullptr);
  }
};

TEST_F(BtrDictionaryTest, DictionaryEntriesAreListedOnlyWhenAsked) {
  auto made = folder(false);
  std::unique_ptr<TBtrTblListTable> plain(CreateCursor<TBtrTblListTable>(nullptr, nullptr, false, false, made->path()));
  // The plain list leaves out FILE, the entry flagged as a dictionary file, and keeps the order in
  // which the entries were added.
  EXPECT_EQ(tableNames(*plain, false), (std::vector<std::string>{"CASE", "YCASE", "EMPTY"}));
  std::unique_ptr<TBtrTblListTable> all(CreateCursor<TBtrTblListTable>(nullptr, nullptr, true, true, made->path()));
  std::vector<uint16_t> sizes;
  EXPECT_EQ(tableNames(*all, true, &sizes), (std::vector<std::string>{"CASE", "YCASE", "FILE", "EMPTY"}));
  EXPECT_EQ(sizes, (std::vector<uint16_t>{12, 4, 97, 0}));  // EMPTY has no file
  EXPECT_EQ(all->GetRecordSize(), 626);
  EXPECT_EQ(plain->GetRecordSize(), 574);
}

TEST_F(BtrDictionaryTest, FieldListsSkipUnstoredFieldsAndEndWithTheirTable) {
  // Runs once without and once with FIELDEXT.DDF, so the same folder contents are listed both
  // ways.
  for (bool withExtensions : {false, true}) {
    SCOPED_TRACE(withExtensions);
    auto made = folder(withExtensions);
    if (withExtensions) made->addFieldExtension(1, 3, 1);  // Amount is an integer
    std::unique_ptr<TBtrFieldListTable> fields(CreateCursor<TBtrFieldListTable>(nullptr, nullptr, 1, made->path()));
    const std::vector<FieldDescriptor> listed = fieldsOf(*fields);
    // Unstored (size 0) is skipped, so two fields come back and Amount is numbered 2 rather than
    // its dictionary id 3.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_STREQ(listed[0].FieldName, "Code");
    EXPECT_EQ(listed[0].FieldNumber, 1);
    EXPECT_STREQ(listed[1].FieldName, "Amount");
    EXPECT_EQ(listed[1].FieldNumber, 2);
    // Only the extension record turns Amount into local type 1 and an Int32 field. Without it,
    // dictionary type 0 lists as Text.
    EXPECT_EQ(listed[1].LocalType, withExtensions ? 1 : 0);
    EXPECT_EQ(listed[1].FieldType, withExtensions ? LogicalFieldType::Int32 : LogicalFieldType::Text);

    // EMPTY, table 4, has no fields. Its list is empty, and the exact count overwrites the preset
    // 9 with 0.
    std::unique_ptr<TBtrFieldListTable> none(CreateCursor<TBtrFieldListTable>(nullptr, nullptr, 4, made->path()));
    EXPECT_TRUE(fieldsOf(*none).empty());
    uint32_t count = 9;
    none->GetExactRecordCount(count);
    EXPECT_EQ(count, 0u);
  }
}

TEST_F(BtrDictionaryTest, ALayoutListYieldsTheLayoutsFieldsAndAMissingLayoutFails) {
  // Needs no dictionary folder, because the fields come from the program's compiled YCLIENT
  // layout. An unknown layout name makes cursor creation fail with a nonzero status.
  std::unique_ptr<TResFieldListTable> layout(CreateCursor<TResFieldListTable>(nullptr, "YClient.qf;RES:YCLIENT"));
  const std::vector<FieldDescriptor> fields = fieldsOf(*layout);
  ASSERT_FALSE(fields.empty());
  EXPECT_STREQ(fields[1].FieldName, "Client Code");
  EXPECT_NE(failureOf([] { delete CreateCursor<TResFieldListTable>(nullptr, "YClient.qf;RES:NOSUCH"); }).first, 0);
}

TEST_F(BtrDictionaryTest, TablesOpenFromTheDictionaryOrByLayout) {
  auto made = folder(false);
  auto db = database(*made);
  TBaseTable* cursor = nullptr;
  // The dictionary location YCase.qf resolves against the database folder. Two fields load, since
  // Unstored is left out, and Amount is numbered 2.
  db->OpenTable("CASE", nullptr, nullptr, nullptr, 0, 0, 0, 0, false, nullptr, cursor);
  auto* table = dynamic_cast<TBtrTable*>(cursor);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->PhysicalName(), AnsiString(made->path() + "/YCase.qf"));
  EXPECT_EQ(table->FieldCache()->Count(), 2);
  EXPECT_EQ(table->FieldCache()->FieldNumberByName("Amount"), 2);

  // A second cursor takes the fields of the first.
  TBaseTable* second = nullptr;
  // The lower-case name still finds CASE, and this open passes index "0".
  db->OpenTable("case", nullptr, "0", nullptr, 0, 0, 0, 0, false, nullptr, second);
  EXPECT_EQ(second->FieldCache()->Count(), 2);

  // A layout the program lacks: the dictionary by file name.
  TBaseTable* byFile = nullptr;
  // NOSUCH is not a layout, so the file part YCase.qf is looked up among the dictionary locations
  // instead.
  db->OpenTable("YCase.qf;RES:NOSUCH", nullptr, nullptr, nullptr, 0, 0, 0, 0, false, nullptr, byFile);
  EXPECT_EQ(dynamic_cast<TBtrTable*>(byFile)->PhysicalName(), AnsiString(made->path() + "/YCase.qf"));

  // The cursor count taken here checks that neither failed open below leaves a cursor behind.
  const int open = db->CursorList()->Count();
  EXPECT_EQ(failureOf([&] {
              TBaseTable* missing = nullptr;
              // Neither the layout nor the dictionary knows NoSuch.qf, so the open fails with 204
              // and carries the full requested name as its text.
              db->OpenTable("NoSuch.qf;RES:NOSUCH", nullptr, nullptr, nullptr, 0, 0, 0, 0, false, nullptr, missing);
            }),
            std::make_pair(204, std::string("NoSuch.qf;RES:NOSUCH")));
  // A table whose file is missing fails to open and is closed again.
  EXPECT_EQ(failureOf([&] {
              TBaseTable* missing = nullptr;
              // EMPTY is in the dictionary, but its file Empty.qf was never created.
              db->OpenTable("EMPTY", nullptr, nullptr, nullptr, 0, 0, 0, 0, false, nullptr, missing);
            }).first,
            12);
  EXPECT_EQ(db->CursorList()->Count(), open);
}

TEST_F(BtrDictionaryTest, DeletingATableRemovesOnlyItsDictionaryRecords) {
  // Both tables get an extension record, so FIELDEXT.DDF is checked for the deleted table and for
  // the kept one.
  auto made = folder(true);
  made->addFieldExtension(1, 3, 1);
  made->addFieldExtension(2, 4, 1);
  auto db = database(*made);
  // Afterwards every dictionary file has lost table 1's records and kept table 2's. Deletion
  // therefore goes by table id and doesn't touch YCASE, whose name also contains CASE.
  db->DeleteTableFromDictionary("case");
  EXPECT_EQ(made->recordsOf("FILE.DDF", 1), 0);
  EXPECT_EQ(made->recordsOf("FIELD.DDF", 1), 0);
  EXPECT_EQ(made->recordsOf("INDEX.DDF", 1), 0);
  EXPECT_EQ(made->recordsOf("FIELDEXT.DDF", 1), 0);
  EXPECT_EQ(made->recordsOf("FILE.DDF", 2), 1);
  EXPECT_EQ(made->recordsOf("FIELD.DDF", 2), 1);
  EXPECT_EQ(made->recordsOf("INDEX.DDF", 2), 1);
  EXPECT_EQ(made->recordsOf("FIELDEXT.DDF", 2), 1);
}

TEST_F(BtrDictionaryTest, AChangedNameMustNameOneEntry) {
  auto made = folder(false);
  // CASEX makes "ASE" a substring of three entry names.
  made->addTable(5, "CASEX", "CaseX.qf");
  auto db = database(*made);
  // A name no entry contains, and one contained by several entries, both fail with 204 and delete
  // nothing.
  EXPECT_EQ(failureOf([&] { db->DeleteTableFromDictionary("NOPE"); }), std::make_pair(204, std::string("NOPE")));
  EXPECT_EQ(failureOf([&] { db->DeleteTableFromDictionary("ASE"); }).first, 204);  // CASE, YCASE, CASEX
  EXPECT_EQ(made->recordsOf("FILE.DDF", 1), 1);

  // The new name is cut when stored; the list shows 19 of its 24 characters.
  db->RenameTableInDictionary("EMPT", "A-NAME-OF-TWENTY-FOUR-XX");  // contained by one entry only
  std::unique_ptr<TBtrTblListTable> list(CreateCursor<TBtrTblListTable>(nullptr, nullptr, false, false, made->path()));
  const std::vector<std::string> names = tableNames(*list, false);
  // EMPTY is third in the plain list, after CASE and YCASE.
  EXPECT_EQ(names[2], "A-NAME-OF-TWENTY-FO");
}

}  // namespace
