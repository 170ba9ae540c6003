// The filter dialog rewriting the statement of the library's query over an SQL database made with
// qnsqlif: the rows the rewritten statement reads, with and without regard to case, a quote that
// stays inside its literal, LIKE's wildcards typed as text, and a statement the database refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "datagrid/datasets/DcQuery.h"
#include "datagrid/tests/FilterDialogTestSupport.h"
#include "framework/db/DataSource.h"
#include "framework/db/DatabaseError.h"
#include "framework/db/Field.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "recordmgr/tests/SqlLoginName.h"

using filterdialogtest::runDialog;
using qn::ui::testing::ScriptedMessageBoxes;

namespace {

using Rows = std::vector<std::string>;

// Words holding LIKE's wildcards, its usual escape character and both quotes, beside the words
// those would match as wildcards.
const Rows kWords = {"10%",    "100",  "10%off", "a_b", "axb", "A_B", "\\", "\\x", "x\\",
                     "O'Brien", "OBrien", "x\"y",  "xy",  "x y", "a%b", "ab"};

// Starts from the shared test description and adds a WORDS table with one string column W of size
// 12, holding one row per entry of kWords. This lets the wildcard test read those words back
// through SQL from the same database as LEDGER.
nlohmann::json descriptionWithWords() {
  nlohmann::json description = sqldrivertest::testDescription();
  nlohmann::json rows = nlohmann::json::array();
  for (const std::string& word : kWords) rows.push_back({word});
  description["tables"].push_back(
      {{"name", "WORDS"}, {"columns", {{{"name", "W"}, {"type", "string"}, {"size", 12}}}}, {"rows", rows}});
  return description;
}

// Each test starts with the LEDGER statement open, bound through the data source to a dialog set
// to rewrite the query's statement. Tests that need another statement close and replace it
// themselves; every test builds its own database, query and dialog.
class FilterQueryPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    filterdialogtest::registerEditors();
    // The database is built from descriptionWithWords, so it holds both the LEDGER table the
    // fixture reads and the WORDS table the wildcard test switches to.
    query.SetDatabaseName(sqldrivertest::makeLoginDatabase("FILTERQUERYDB", descriptionWithWords()));
    // The alias L is what the rewritten clause uses to qualify columns, as L."A" in the first
    // test's expected text.
    query.SQL()->Add("SELECT A, B, AMOUNT FROM LEDGER L");
    // ORDER BY stays the statement's last line: the rewrite puts Where and the clause before it,
    // as the expected statement text in the first test shows.
    query.SQL()->Add("ORDER BY A");
    query.Open();
    source.SetDataSet(&query);
    dialog.SetDataSource(&source);
    dialog.SetFilterMethod(fdByQueryModify);
  }

  // Moves the query's cursor from First to Eof and collects the field's value as a string from
  // each row. Call it only on an open query, after any reopen.
  Rows rows(const char* field = "A") {
    Rows values;
    for (query.First(); !query.Eof(); query.Next()) values.push_back(query.FieldByName(field)->AsString());
    return values;
  }
  // When the label is not in the fields list, tab 0 of FieldTabSet is chosen so the list shows the
  // fields. Tab 0 of ValueRangeTabSet gives a single value rather than a range. As the tests use
  // them, matchItem 0 is an exact match, 1 a match at the start and 2 a match anywhere, so "t"
  // with 1 becomes like 't%'.
  static void search(TdcFilterDlg& form, const char* label, const char* value, int matchItem,
                     bool caseSensitive = true) {
    if (form.FieldsListBox->Items()->IndexOf(label) < 0) form.FieldTabSet->tabChosenByUser(0);
    form.SelectField(form.FieldsListBox->Items()->IndexOf(label));
    form.ValueRangeTabSet->tabChosenByUser(0);
    form.MatchTypeGroup->SetItemIndex(matchItem);
    form.CaseSensitive->SetChecked(caseSensitive);
    form.ValueControl()->SetText(value);
  }

  ScriptedMessageBoxes boxes;  // a box no test expects fails it
  TdcQuery query{nullptr};
  TDataSource source;
  TdcFilterDialog dialog{nullptr};
};

// The value "t" at the start becomes one like with the alias, the escape clause and a Where line
// before ORDER BY. It keeps three and two, in A's order.
TEST_F(FilterQueryPathTest, TheRewrittenStatementReadsTheMatchingRows) {
  ASSERT_EQ(dialog.FilterMethod(), fdByQueryModify);
  EXPECT_TRUE(runDialog(dialog, [](TdcFilterDlg& form) {
    search(form, "A", "t", 1);
    form.OKButton->Click();
  }));
  EXPECT_EQ(query.SQL()->Text(), "SELECT A, B, AMOUNT FROM LEDGER L\r\nWhere\r\n(L.\"A\" like 't%' escape '\\')\r\nORDER BY A\r\n");
  EXPECT_EQ(rows(), (Rows{"three", "two"}));
  EXPECT_TRUE(runDialog(dialog, [](TdcFilterDlg& form) {
    // The word "or" splits "1 or 3" into two exact values joined by or.
    search(form, "B", "1 or 3", 0);
    form.OKButton->Click();
  }));
  EXPECT_EQ(rows(), (Rows{"three"}));
  // The query is opened again after ResetFilter before its rows are read, so all three LEDGER rows
  // come back.
  dialog.ResetFilter();
  query.Open();
  EXPECT_EQ(rows(), (Rows{"one", "three", "two"}));
}

// The whole typed text, quote and semicolons included, is one anywhere pattern, and no row holds
// it. Reopening after the reset still yields three rows, so the text after the quote did not run
// as statements of its own.
TEST_F(FilterQueryPathTest, AQuoteInTheValueStaysInsideItsLiteral) {
  EXPECT_TRUE(runDialog(dialog, [](TdcFilterDlg& form) {
    search(form, "A", "O'Brien'; drop table LEDGER; --", 2);
    form.OKButton->Click();
  }));
  EXPECT_EQ(rows(), Rows{});
  dialog.ResetFilter();
  query.Open();
  EXPECT_EQ(rows().size(), 3u);
}

// Ignoring case wraps the column in Upper and uppercases the value. "T" at the start thus finds
// three and two, while with case it finds nothing, because the values are lower case.
TEST_F(FilterQueryPathTest, TheSearchMindsLetterCaseExactlyWhenAskedTo) {
  const struct {
    const char* value;
    int matchItem;
    bool caseSensitive;
    Rows found;
  } cases[] = {
      {"T", 1, false, {"three", "two"}}, {"O", 2, false, {"one", "two"}}, {"ONE", 0, false, {"one"}},
      {"Tw", 1, false, {"two"}},         {"T", 1, true, {}},              {"O", 2, true, {}},
      {"t", 1, true, {"three", "two"}},
  };
  // Each case is reset and reopened at the end, so the next case rewrites the plain statement
  // rather than an already filtered one.
  for (const auto& c : cases) {
    const std::string what = std::string(c.value) + (c.caseSensitive ? " with case" : " without case");
    EXPECT_TRUE(runDialog(dialog, [&c](TdcFilterDlg& form) {
      search(form, "A", c.value, c.matchItem, c.caseSensitive);
      form.OKButton->Click();
    })) << what;
    const bool upper = query.SQL()->Text().find("Upper(L.\"A\")") != std::string::npos;
    EXPECT_EQ(upper, !c.caseSensitive) << query.SQL()->Text();
    EXPECT_EQ(rows(), c.found) << what;
    dialog.ResetFilter();
    query.Open();
  }
}

// The expected rows come from std::string::find over kWords, so %, _, backslash and both quotes
// must match only as the characters they are. For example, "10%" at the start with case keeps 10%
// and 10%off but not 100.
TEST_F(FilterQueryPathTest, WildcardsEscapeCharactersAndQuotesInAValueMatchOnlyThemselves) {
  query.Close();
  query.SQL()->Clear();
  query.SQL()->Add("SELECT W FROM WORDS");
  query.SQL()->Add("ORDER BY W");
  query.Open();
  const auto upper = [](std::string text) {
    // The cast to unsigned char keeps std::toupper defined for characters with the high bit set.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
  };
  const char* const values[] = {"10%", "a_b", "\\", "O'Brien", "x\"y", "%", "_"};
  for (const char* value : values) {
    for (const int matchItem : {1, 2}) {
      for (const bool caseSensitive : {true, false}) {
        const std::string what = std::string(value) + (matchItem == 1 ? " at the start" : " anywhere") +
                                 (caseSensitive ? " with case" : " without case");
        Rows expected;
        for (const std::string& word : kWords) {
          const std::string in = caseSensitive ? word : upper(word);
          const std::string sought = caseSensitive ? value : upper(value);
          const size_t at = in.find(sought);
          if (matchItem == 1 ? at == 0 : at != std::string::npos) expected.push_back(word);
        }
        // Both lists are sorted with std::sort, so the comparison does not depend on how the
        // database's ORDER BY collates backslashes, quotes and case.
        std::sort(expected.begin(), expected.end());
        EXPECT_TRUE(runDialog(dialog, [&](TdcFilterDlg& form) {
          search(form, "W", value, matchItem, caseSensitive);
          form.OKButton->Click();
        })) << what;
        Rows found = rows("W");
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << what << "\n" << query.SQL()->Text();
        dialog.ResetFilter();
        query.Open();
      }
    }
  }
}

TEST_F(FilterQueryPathTest, AStatementTheDatabaseRefusesIsShownAndRaisedAgain) {
  // A stored procedure's rows cannot be narrowed by rewriting its call: the database refuses the
  // text that follows it.
  query.Close();
  query.SQL()->Clear();
  query.SQL()->Add("EXEC LEDGERROWS");
  query.Open();
  // The warning shows the rewritten statement with its lines joined by \r. The column carries no
  // alias because the statement names none.
  boxes.expect(mtWarning, "Unable to Execute SQL:\rEXEC LEDGERROWS\rWhere\r(\"A\" like 't%' escape '\\')\r");
  EXPECT_THROW(runDialog(dialog, [](TdcFilterDlg& form) {
                 search(form, "A", "t", 1);
                 form.OKButton->Click();
               }),
               EDatabaseError);
  // After the refused statement the exception reaches the caller and the query is left closed.
  EXPECT_FALSE(query.Active());
}

// In the parameter mode the list holds Low and High in the order they appear. The text ':Quoted'
// sits inside a literal and is not listed as a parameter. Cancel leaves the statement's text as it
// was.
TEST_F(FilterQueryPathTest, InTheParameterModeTheListOffersTheQuerysParametersAndNothingIsApplied) {
  query.Close();
  query.SQL()->Clear();
  query.SQL()->Add("SELECT A, B FROM LEDGER WHERE B >= :Low");
  query.SQL()->Add("AND B <= :High AND A <> ':Quoted'");
  const AnsiString statement = query.SQL()->Text();
  dialog.SetFilterMethod(fdByQueryParams);
  AnsiString listed;
  runDialog(dialog, [&listed](TdcFilterDlg& form) {
    listed = form.FieldsListBox->Items()->Text();
    form.CancelButton->Click();
  });
  EXPECT_EQ(listed, "Low\r\nHigh\r\n");
  EXPECT_EQ(query.SQL()->Text(), statement);

  dialog.SetFilterMethod(fdByQueryModify);  // the other modes list the fields
  runDialog(dialog, [&listed](TdcFilterDlg& form) {
    listed = form.FieldsListBox->Items()->Text();
    form.CancelButton->Click();
  });
  // The list is only checked to contain the field A, not its full contents.
  EXPECT_NE(listed.find("A\r\n"), AnsiString::npos) << listed;
}

}  // namespace
