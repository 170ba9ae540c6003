// Searching a table: text and callback filters kept by the cursor, FindFirst and its kin, Locate
// and Lookup on the active index and past it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/Exception.h"
#include "framework/db/Field.h"
#include "platform/recmgr/tests/CommitInProgress.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/tests/ClientsDatasetFixture.h"

namespace {

// The part after ;RES: names the layout resource, as TableNameOptions parses it.
constexpr const char* kCasesTable = "YCase.qf;RES:YCASE";

struct Matter {
  std::string client;
  std::string suffix;
  std::string status;
  std::string budget;  // a packed decimal with two places in the file
};

class TableSearchTest : public datasettest::ClientsDatasetTest {
 protected:
  void SetUp() override {
    ClientsDatasetTest::SetUp();
    std::string text;
    // Builds one "Field = value" line per field, with a blank line after each record. The suffix
    // is given twice so that LeftJustCaseSuffix, which Locate searches below, holds it too.
    for (const Matter& m : matters_)
      text += "Client Code = " + m.client + "\nCase Suffix = " + m.suffix + "\nLeftJustCaseSuffix = " + m.suffix +
              "\nCase Status 1 = " + m.status + "\nFee Budget $ = " + m.budget + "\n\n";
    seed({"ADAMS"}, {}, text);
  }
  bindingtest::TestTableDataset* openCases(const char* index = "4") { return openClients(index, kCasesTable); }
  // Identifies the current record by client and suffix, such as "BRIGHT/22".
  static std::string matter(TDataSet& cases) {
    return cases.FieldByName("Client Code")->AsString() + "/" + cases.FieldByName("Case Suffix")->AsString();
  }
  // Walks from First to Eof, so the cursor ends past the last record and any filter in force
  // decides what is seen.
  static std::vector<std::string> all(TDataSet& cases) {
    std::vector<std::string> seen;
    for (cases.First(); !cases.Eof(); cases.Next()) seen.push_back(matter(cases));
    return seen;
  }
  // What a plain loop over every record keeps.
  static std::vector<std::string> kept(TDataSet& cases, const std::function<bool(TDataSet&)>& test) {
    std::vector<std::string> seen;
    for (cases.First(); !cases.Eof(); cases.Next())
      if (test(cases)) seen.push_back(matter(cases));
    return seen;
  }
  // Returns the message of a framework Exception, or "no error" when the action raises nothing;
  // other exceptions pass through.
  static std::string errorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const Exception& e) {
      return e.Message();
    }
    return "no error";
  }

  // Two statuses are X and one is empty. The budgets lie on both sides of 100, with 99.99 and
  // 150.5 among them, so every filter below keeps some records and drops others.
  const std::vector<Matter> matters_ = {{"ADAMS", "1", "A", "50.00"},
                                        {"ADAMS", "2", "X", "150.50"},
                                        {"BRIGHT", "1", "", "100.00"},
                                        {"BRIGHT", "22", "X", "99.99"},
                                        {"CLARK", "7", "C", "1250.00"}};
};

TEST_F(TableSearchTest, ATextFilterKeepsWhatAPlainLoopKeeps) {
  bindingtest::TestTableDataset* cases = openCases();
  const std::vector<std::string> expected =
      kept(*cases, [](TDataSet& d) { return d.FieldByName("Case Status 1")->AsString() != "X"; });
  // ADAMS/1, BRIGHT/1 and CLARK/7 pass: the empty status counts as not X.
  ASSERT_EQ(expected.size(), 3u);
  cases->SetFilter("[Case Status 1] <> 'X'");
  cases->SetFiltered(true);
  // The filtered cursor shows the same records in the same order as the loop.
  EXPECT_EQ(all(*cases), expected);
  cases->SetFiltered(false);
  EXPECT_EQ(all(*cases).size(), matters_.size());
}

// The program's amounts are packed decimals of a few bytes; a filter compares their values.
TEST_F(TableSearchTest, AFilterOnAnAmountComparesTheAmounts) {
  struct Case {
    const char* text;
    std::function<bool(double)> keep;
  };
  // Each text is paired with the same test done on the field's AsFloat, so the expected records
  // come from the values the cursor itself reads.
  const Case cases[] = {
      {"[Fee Budget $] > 100", [](double budget) { return budget > 100; }},
      {"[Fee Budget $] <= 99.99", [](double budget) { return budget <= 99.99; }},
      {"[Fee Budget $] = 150.5", [](double budget) { return budget == 150.5; }},
  };
  bindingtest::TestTableDataset* table = openCases();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> expected =
        kept(*table, [&](TDataSet& d) { return c.keep(d.FieldByName("Fee Budget $")->AsFloat()); });
    // Without this check, a filter that keeps nothing would pass against an empty list.
    ASSERT_FALSE(expected.empty());
    table->SetFilter(c.text);
    table->SetFiltered(true);
    EXPECT_EQ(all(*table), expected);
    // Cleared before the next case so that kept() walks every record.
    table->SetFiltered(false);
  }
}

TEST_F(TableSearchTest, ACallbackFilterSeesTheRecordUnderTest) {
  bindingtest::TestTableDataset* cases = openCases();
  cases->SetOnFilterRecord([](TDataSet* d, bool& accept) {
    accept = d->FieldByName("Client Code")->AsString() == "BRIGHT";
  });
  cases->SetFiltered(true);
  // Only the two BRIGHT cases are accepted.
  EXPECT_EQ(all(*cases), (std::vector<std::string>{"BRIGHT/1", "BRIGHT/22"}));
}

TEST_F(TableSearchTest, FindNextHonoursTheFilterTextWhileNotFiltered) {
  bindingtest::TestTableDataset* cases = openCases();
  cases->SetFilter("[Case Status 1] = 'X'");
  // The text is set but not in force, so FindFirst and its kin apply it on their own.
  ASSERT_FALSE(cases->Filtered());
  ASSERT_TRUE(cases->FindFirst());
  EXPECT_EQ(matter(*cases), "ADAMS/2");
  ASSERT_TRUE(cases->FindNext());
  EXPECT_EQ(matter(*cases), "BRIGHT/22");
  // A FindNext past the last match answers false and leaves the cursor where it was.
  EXPECT_FALSE(cases->FindNext());
  EXPECT_EQ(matter(*cases), "BRIGHT/22");
  ASSERT_TRUE(cases->FindPrior());
  EXPECT_EQ(matter(*cases), "ADAMS/2");
  // The filter was only borrowed: every record is still there.
  EXPECT_EQ(all(*cases).size(), matters_.size());
}

TEST_F(TableSearchTest, AFilterNamingNoFieldRaisesTheParsersError) {
  bindingtest::TestTableDataset* cases = openCases();
  const std::string message = errorOf([&] { cases->SetFilter("[Nowhere] = 'X'"); });
  EXPECT_NE(message.find("Nowhere"), std::string::npos) << message;
  // The rejected text is not kept.
  EXPECT_EQ(cases->Filter(), "");
}

TEST_F(TableSearchTest, LocateComparesAPartialStringKeyByItsTypedLength) {
  bindingtest::TestTableDataset* cases = openCases();
  // With loPartialKey, "2" matches the start of the suffix "22". Without options the same values
  // must match in full, so the search fails and leaves the cursor on BRIGHT/22.
  ASSERT_TRUE(cases->Locate("Client Code;LeftJustCaseSuffix", {Variant("BRIGHT"), Variant("2")}, loPartialKey));
  EXPECT_EQ(matter(*cases), "BRIGHT/22");
  EXPECT_FALSE(cases->Locate("Client Code;LeftJustCaseSuffix", {Variant("BRIGHT"), Variant("2")}, 0));
  EXPECT_EQ(matter(*cases), "BRIGHT/22");
  ASSERT_TRUE(cases->Locate("Client Code", {Variant("CLARK")}, 0));
  EXPECT_EQ(matter(*cases), "CLARK/7");
}

TEST_F(TableSearchTest, LocateOnFieldsNoIndexServesFallsBackToAFilter) {
  bindingtest::TestTableDataset* cases = openCases();
  // The index cannot serve Case Status 1, so this search runs through a filter; a miss leaves the
  // cursor on the last record found.
  ASSERT_TRUE(cases->Locate("Case Status 1", {Variant("C")}, 0));
  EXPECT_EQ(matter(*cases), "CLARK/7");
  EXPECT_FALSE(cases->Locate("Case Status 1", {Variant("Q")}, 0));
  EXPECT_EQ(matter(*cases), "CLARK/7");
  // Lookup answers the named field of the match without moving the cursor, and Null when nothing
  // matches.
  EXPECT_EQ(cases->Lookup("Case Status 1", {Variant("A")}, "Client Code").AsString(), "ADAMS");
  EXPECT_TRUE(cases->Lookup("Case Status 1", {Variant("Q")}, "Client Code").IsNull());
  EXPECT_EQ(matter(*cases), "CLARK/7");
  // The lookup filter is gone again.
  EXPECT_EQ(all(*cases).size(), matters_.size());
}

// A search that could not read is no search that found nothing: its caller would tell a record
// that is there as missing, or add it a second time.
TEST_F(TableSearchTest, SearchesInAFileHeldByAnotherWorkstationsCommitRaiseInsteadOfFindingNothing) {
  // The filter text gives FindFirst something to search for.
  bindingtest::TestTableDataset* cases = openCases();
  cases->SetFilter("[Case Status 1] = 'C'");
  const std::vector<std::pair<const char*, std::function<void()>>> searches = {
      {"Locate on the index", [&] { cases->Locate("Client Code", {Variant("CLARK")}, 0); }},
      {"Locate past the index", [&] { cases->Locate("Case Status 1", {Variant("C")}, 0); }},
      {"Lookup", [&] { cases->Lookup("Client Code", {Variant("CLARK")}, "Case Status 1"); }},
      {"FindFirst", [&] { cases->FindFirst(); }},
  };
  // Holds the case file as another workstation's commit would, until end() is called.
  qn::recmgr::testing::CommitInProgress commit(dataDir + "/YCase.qf");
  ASSERT_TRUE(commit.holding());
  for (const auto& [what, search] : searches) {
    SCOPED_TRACE(what);
    try {
      search();
      ADD_FAILURE() << "answered as if nothing were there";
    } catch (const std::exception& error) {
      // Each search must raise an error that IsFailedRead accepts, whether it goes through the
      // index, a filter, a lookup or FindFirst.
      EXPECT_TRUE(IsFailedRead(error)) << error.what();
    }
  }
  commit.end();
  // Once the commit ends, the same cursor finds CLARK again, so the failed reads left it usable.
  ASSERT_TRUE(cases->Locate("Client Code", {Variant("CLARK")}, 0));
  EXPECT_EQ(matter(*cases), "CLARK/7");
}

}  // namespace
