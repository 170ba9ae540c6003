// The locate engine over a dataset's records: exact, start and anywhere, numeric equality on
// number fields, from the start or from the next record, and where it leaves the cursor.
#include <gtest/gtest.h>

#include "datagrid/datasets/LocateRecord.h"
#include "framework/db/DataLink.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/db/MemoryDataSet.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

using qn::ui::testing::ScriptedMessageBoxes;

namespace {

// Amount is a number field while Price holds the same amounts as text. Smith and smithers share
// Amount 12.5, and Jones' Price "12.50" differs from Smith's "12.5" only in its text.
class LocateRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    people.FieldDefs().Add("Name", ftString, 20);
    people.FieldDefs().Add("Amount", ftFloat);
    people.FieldDefs().Add("Price", ftString, 10);
    people.FieldDefs().Add("Notes", ftMemo);
    people.Open();
    struct Row { const char* name; double amount; const char* price; const char* notes; };
    const Row rows[] = {{"Adams", 3, "3", "first call"},
                        {"Smith", 12.5, "12.5", "sent the Brief"},
                        {"Jones", 20, "12.50", ""},
                        {"smithers", 12.5, "7", "brief again"},
                        {"Baker", 4, "4", "none"}};
    for (const Row& r : rows) {
      people.Append();
      people.FieldByName("Name")->SetAsString(r.name);
      people.FieldByName("Amount")->SetAsFloat(r.amount);
      people.FieldByName("Price")->SetAsString(r.price);
      people.FieldByName("Notes")->SetAsString(r.notes);
      people.Post();
    }
    people.First();
  }
  AnsiString Name() { return people.FieldByName("Name")->AsString(); }
  void GoTo(const char* name) {
    // Walks from the first record to the named one. If the name is absent, the ASSERT records a
    // fatal failure and returns from this helper only.
    for (people.First(); !people.Eof() && Name() != name; people.Next()) {}
    ASSERT_EQ(Name(), name);
  }

  MemoryDataSet people{nullptr};
};

TEST_F(LocateRecordTest, AnExactNumberIsFoundByValueOnANumberFieldAndByTextOnAString) {
  // On the number field "12.50" equals 12.5, first met at Smith. On the text field "12.50" matches
  // only Jones' text and "12.5" only Smith's.
  EXPECT_TRUE(LocateRecord(true, &people, "Amount", false, mtExactMatch, "12.50"));
  EXPECT_EQ(Name(), "Smith");
  EXPECT_TRUE(LocateRecord(true, &people, "Price", false, mtExactMatch, "12.50"));
  EXPECT_EQ(Name(), "Jones");
  EXPECT_TRUE(LocateRecord(true, &people, "Price", false, mtExactMatch, "12.5"));
  EXPECT_EQ(Name(), "Smith");
  // Text that is no number matches no number, and nothing fails.
  EXPECT_FALSE(LocateRecord(true, &people, "Amount", false, mtExactMatch, "twelve"));
  // The cursor is still on Smith from the previous search.
  EXPECT_EQ(Name(), "Smith");
}

TEST_F(LocateRecordTest, AStartSearchIgnoresCaseUnlessAskedFor) {
  GoTo("Baker");
  // Although Baker is current, a first search runs from the first record, so Smith is found
  // without case.
  EXPECT_TRUE(LocateRecord(true, &people, "Name", false, mtPartialMatchStart, "smi"));
  EXPECT_EQ(Name(), "Smith");
  // With case, "smi" skips Smith and finds smithers; "SMI" then starts no name and the cursor
  // stays put.
  EXPECT_TRUE(LocateRecord(true, &people, "Name", true, mtPartialMatchStart, "smi"));
  EXPECT_EQ(Name(), "smithers");
  EXPECT_FALSE(LocateRecord(true, &people, "Name", true, mtPartialMatchStart, "SMI"));
  EXPECT_EQ(Name(), "smithers");
}

TEST_F(LocateRecordTest, NextStartsAfterTheCurrentRecordAndStaysOnTheLastMatch) {
  ASSERT_TRUE(LocateRecord(true, &people, "Name", false, mtPartialMatchAny, "ITH"));
  EXPECT_EQ(Name(), "Smith");
  ASSERT_TRUE(LocateRecord(false, &people, "Name", false, mtPartialMatchAny, "ITH"));
  EXPECT_EQ(Name(), "smithers");
  EXPECT_FALSE(LocateRecord(false, &people, "Name", false, mtPartialMatchAny, "ITH"));
  EXPECT_EQ(Name(), "smithers");
  // After the failed Next the cursor sits on the last match, not past the end, and the dataset's
  // controls are enabled again.
  EXPECT_FALSE(people.Eof());
  EXPECT_FALSE(people.ControlsDisabled());
}

TEST_F(LocateRecordTest, AMemoIsSearchedByItsText) {
  // Without case, "brief" first appears in Smith's "sent the Brief". With case and at the start,
  // only smithers' "brief again" matches.
  EXPECT_TRUE(LocateRecord(true, &people, "Notes", false, mtPartialMatchAny, "brief"));
  EXPECT_EQ(Name(), "Smith");
  EXPECT_TRUE(LocateRecord(true, &people, "Notes", true, mtPartialMatchStart, "brief"));
  EXPECT_EQ(Name(), "smithers");
  // An exact empty value matches only an empty text, which is Jones' note.
  EXPECT_TRUE(LocateRecord(true, &people, "Notes", false, mtExactMatch, ""));
  EXPECT_EQ(Name(), "Jones");
}

TEST_F(LocateRecordTest, AMissingFieldIsToldAndNothingMoves) {
  GoTo("Jones");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "Field Phone not found.");
  EXPECT_FALSE(LocateRecord(true, &people, "Phone", false, mtExactMatch, "5"));
  // The warning leaves the cursor on Jones, where GoTo put it.
  EXPECT_EQ(Name(), "Jones");
}

TEST_F(LocateRecordTest, APendingEditIsPostedFirstAndSearched) {
  GoTo("Baker");
  people.Edit();
  people.FieldByName("Name")->SetAsString("Bakersmith");
  // The search must post the pending edit first. "RSMI" occurs only in the new text "Bakersmith",
  // so the match proves the edit was searched, and the state is back to browsing.
  EXPECT_TRUE(LocateRecord(true, &people, "Name", false, mtPartialMatchAny, "RSMI"));
  EXPECT_EQ(people.State(), dsBrowse);
  EXPECT_EQ(Name(), "Bakersmith");
}

TEST_F(LocateRecordTest, AnEmptyDatasetFindsNothing) {
  MemoryDataSet empty{nullptr};
  empty.FieldDefs().Add("Name", ftString, 20);
  empty.Open();
  // Both a first and a next search answer false on a dataset with no records, and the cursor stays
  // at the end.
  EXPECT_FALSE(LocateRecord(true, &empty, "Name", false, mtExactMatch, ""));
  EXPECT_FALSE(LocateRecord(false, &empty, "Name", false, mtPartialMatchAny, "x"));
  EXPECT_TRUE(empty.Eof());
}

TEST_F(LocateRecordTest, AFoundRecordStaysTheCurrentOneWhenAControlShowsSeveralRecords) {
  // A grid's rows: moving inside the records it holds does not move the cursor with it.
  TDataSource source{nullptr};
  source.SetDataSet(&people);
  TDataLink rows;
  rows.SetDataSource(&source);
  // The link holds four record buffers of the five records, as a grid showing several rows would.
  rows.SetBufferCount(4);
  people.First();
  for (const char* name : {"Jones", "Smith", "Baker", "Adams"}) {
    // The order Jones, Smith, Baker, Adams moves the cursor both ways, and each found record must
    // be the current one afterwards.
    EXPECT_TRUE(LocateRecord(true, &people, "Name", false, mtExactMatch, name));
    EXPECT_EQ(Name(), name);
  }
  // The link is detached from the source before the locals go out of scope.
  rows.SetDataSource(nullptr);
}

}  // namespace
