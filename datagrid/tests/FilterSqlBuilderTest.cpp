// The filter dialog's statement rewrite, compared line by line.
#include <gtest/gtest.h>

#include <vector>

#include "datagrid/filter/FieldOperators.h"
#include "datagrid/filter/FilterSqlBuilder.h"
#include "datagrid/tests/FilterCriterionCases.h"
#include "framework/base/DateTime.h"
#include "framework/base/StringList.h"

namespace {

using filtertest::criterion;
using filtertest::range;

using Lines = std::vector<AnsiString>;

// build hands the criteria, the descriptions and settings made from the operators, 'z' as the
// padding character, the date mode and the encode event to BuildFilterClause. Tests change
// dateMode and onEncode between calls.
class FilterSqlBuilderTest : public ::testing::Test {
 protected:
  FilterClause build(const std::vector<TdcFieldInfo>& criteria) {
    return BuildFilterClause(criteria, descriptions, FilterSqlSettings{operators, 'z', dateMode, onEncode});
  }
  // Returns the clause lines and fails the test when the build reports an error.
  Lines clause(const std::vector<TdcFieldInfo>& criteria) {
    FilterClause built = build(criteria);
    EXPECT_EQ(built.Error, "");
    return built.Lines;
  }
  // Copies the statement into a StringList, inserts the clause and reads the lines back, so a
  // split of one line shows as several.
  static Lines rewrite(const Lines& statement, const Lines& added) {
    StringList sql;
    for (const AnsiString& line : statement) sql.Add(line);
    InsertFilterClause(sql, added);
    Lines result;
    for (int i = 0; i < sql.Count(); ++i) result.push_back(sql[i]);
    return result;
  }

  TdcFieldOperators operators;
  TdcQueryFormatDateMode dateMode = qfdMonthDayYear;
  TdcEncodeDateTimeEvent onEncode;
  // The second entry is the name written into SQL and the third a qualifier, as C."Client Code"
  // and "Say ""Hi""" show. The last is the size a range's upper bound is padded to: for Name, O'C
  // becomes O'Czzzzzzz, ten characters.
  std::vector<TdcDBFieldInfo> descriptions{
      {"Name", "Name", "", ftString, "Name", 10},     {"Count", "Count", "", ftInteger, "Count", 0},
      {"Amount", "Amount", "", ftFloat, "Amount", 0}, {"Opened", "Opened", "", ftDate, "Opened", 0},
      {"At", "At", "", ftTime, "At", 0},              {"Stamp", "Stamp", "", ftDateTime, "Stamp", 0},
      {"Paid", "Paid", "", ftBoolean, "Paid", 0},     {"Client", "Client Code", "C", ftString, "Client", 7},
      {"Quoted", "Say \"Hi\"", "", ftString, "Quoted", 10}};
};

TEST_F(FilterSqlBuilderTest, TextValuesByMatchTypeAndCase) {
  // Without case, both the column and the value are uppercased.
  EXPECT_EQ(clause({criterion("Name", fdMatchStart, "smith")}), (Lines{"(Upper(\"Name\") like 'SMITH%' escape '\\')"}));
  EXPECT_EQ(clause({criterion("Name", fdMatchAny, "mit")}), (Lines{"(Upper(\"Name\") like '%MIT%' escape '\\')"}));
  // An exact match with case is written as = rather than like.
  EXPECT_EQ(clause({criterion("Name", fdMatchExact, "Smith", true)}), (Lines{"(\"Name\"='Smith')"}));
  EXPECT_EQ(clause({criterion("Name", fdMatchStart, "smith or jones")}),
            (Lines{"(Upper(\"Name\") like 'SMITH%' escape '\\' or Upper(\"Name\") like 'JONES%' escape '\\')"}));
  EXPECT_EQ(clause({criterion("Name", fdMatchAny, "a and b", true)}), (Lines{"(\"Name\" like '%a%' escape '\\' and \"Name\" like '%b%' escape '\\')"}));
  // A null token becomes is NULL, joined by or with the like of the next token.
  EXPECT_EQ(clause({criterion("Name", fdMatchStart, "null or x")}),
            (Lines{"(Upper(\"Name\") is NULL or Upper(\"Name\") like 'X%' escape '\\')"}));
  EXPECT_EQ(clause({criterion("Client", fdMatchExact, "ab", true)}), (Lines{"(C.\"Client Code\"='ab')"}));
}

TEST_F(FilterSqlBuilderTest, LikeWildcardsAndTheEscapeCharacterInAValueAreEscaped) {
  // Under like, %, _ and the backslash each gain a backslash, so "10%" at the start gives '10\%%'.
  EXPECT_EQ(clause({criterion("Name", fdMatchStart, "10%", true)}), (Lines{"(\"Name\" like '10\\%%' escape '\\')"}));
  EXPECT_EQ(clause({criterion("Name", fdMatchAny, "a_b", true)}), (Lines{"(\"Name\" like '%a\\_b%' escape '\\')"}));
  EXPECT_EQ(clause({criterion("Name", fdMatchStart, "\\")}), (Lines{"(Upper(\"Name\") like '\\\\%' escape '\\')"}));
  // An exact match uses =, where these characters are plain, so nothing is escaped.
  EXPECT_EQ(clause({criterion("Name", fdMatchExact, "10%_\\", true)}), (Lines{"(\"Name\"='10%_\\')"}));
}

TEST_F(FilterSqlBuilderTest, ADoubleQuoteInAColumnNameIsDoubled) {
  EXPECT_EQ(clause({criterion("Quoted", fdMatchExact, "x", true)}), (Lines{"(\"Say \"\"Hi\"\"\"='x')"}));
}

TEST_F(FilterSqlBuilderTest, AQuoteInAValueNeverEndsTheLiteral) {
  // Each single quote in the value is doubled, so the literal runs to the last quote and holds the
  // whole text.
  EXPECT_EQ(clause({criterion("Name", fdMatchExact, "O'Brien'; drop table x; --", true)}),
            (Lines{"(\"Name\"='O''Brien''; drop table x; --')"}));
  EXPECT_EQ(clause({range("Name", "O'B", "O'C", true)}),
            (Lines{"   \"Name\" >= 'O''B'", " and", "   \"Name\" <= 'O''Czzzzzzz'"}));
}

TEST_F(FilterSqlBuilderTest, NumbersAreWrittenAsTheNumbersTheyRead) {
  EXPECT_EQ(clause({criterion("Count", fdMatchExact, "3 or 12")}), (Lines{"(\"Count\"=3 or \"Count\"=12)"}));
  EXPECT_EQ(clause({criterion("Amount", fdMatchExact, "12.5")}), (Lines{"(\"Amount\"=12.5)"}));
  EXPECT_EQ(clause({criterion("Paid", fdMatchExact, "true")}), (Lines{"(\"Paid\"=TRUE)"}));
  EXPECT_EQ(clause({range("Count", "10", "")}), (Lines{"   \"Count\" >= 10"}));
  // The error names the first token that does not read.
  const std::vector<std::pair<const char*, const char*>> refused{
      {"12x", "12x"}, {"1; drop table x", "1; drop table x"}, {"3' or '1'='1", "3'"}};
  // The value is split on its operator words before each token is read. "3' or '1'='1" therefore
  // fails on "3'", while the other two values hold no operator word and fail whole.
  for (const auto& [typed, bad] : refused)
    EXPECT_EQ(build({criterion("Count", fdMatchExact, typed)}).Error, AnsiString("TdcFilterDialog: Invalid value (") + bad + ")");
  EXPECT_EQ(build({range("Amount", "", "9,x")}).Error, "TdcFilterDialog: Invalid value (9,x)");
}

TEST_F(FilterSqlBuilderTest, DatesFollowTheDateModeAndTheEncodeEvent) {
  // In month-day-year mode the date is written back as typed, and a range adds one line per bound.
  const std::vector<TdcFieldInfo> criteria{criterion("Opened", fdMatchExact, "3/4/2001"), range("Opened", "1/2/2001", "")};
  EXPECT_EQ(clause(criteria), (Lines{"(\"Opened\"='3/4/2001')", " and", "   \"Opened\" >= '1/2/2001'"}));
  dateMode = qfdDayMonthYear;
  EXPECT_EQ(clause({criterion("Opened", fdMatchExact, "3/4/2001")}), (Lines{"(\"Opened\"='4/3/2001')"}));
  dateMode = qfdYearMonthDay;
  // In year-month-day mode 03/04/2001 is written as 2001/3/4, without leading zeros.
  EXPECT_EQ(clause({criterion("Opened", fdMatchExact, "03/04/2001")}), (Lines{"(\"Opened\"='2001/3/4')"}));
  EXPECT_EQ(clause({criterion("Stamp", fdMatchExact, "3/4/2001 1:05:09 PM")}),
            (Lines{"(   \"Stamp\"='2001/3/4 13:05:09')"}));
  EXPECT_EQ(clause({criterion("At", fdMatchExact, "1:05:09 PM")}), (Lines{"(   \"At\"='13:05:09')"}));
  // The event receives the field type and name and may replace the formatted text, which is then
  // quoted as usual.
  onEncode = [](TDateTime, TFieldType type, const AnsiString& name, AnsiString& text) {
    text = name + (type == ftDate ? ":date:" : ":other:") + text;
  };
  EXPECT_EQ(clause({criterion("Opened", fdMatchExact, "3/4/2001")}), (Lines{"(\"Opened\"='Opened:date:2001/3/4')"}));
  // February 30 does not read as a date, so the build reports it.
  EXPECT_EQ(build({criterion("Opened", fdMatchExact, "2/30/2001")}).Error, "TdcFilterDialog: Invalid value (2/30/2001)");
}

TEST_F(FilterSqlBuilderTest, ConnectivesJoinTheCriteria) {
  // NonMatching puts "  not" before the first criterion and "  and not" before later ones. A range
  // adds its two bounds as separate lines, and the end match on Name adds no line.
  EXPECT_EQ(clause({criterion("Name", fdMatchStart, "a", true, true), criterion("Count", fdMatchExact, "1"),
                    criterion("Name", fdMatchAny, "b", true, true), range("Count", "1", "2"),
                    criterion("Name", fdMatchEnd, "zz")}),
            (Lines{"  not", "(\"Name\" like 'a%' escape '\\')", " and", "(\"Count\"=1)", "  and not", "(\"Name\" like '%b%' escape '\\')",
                   " and", "   \"Count\" >= 1", " and", "   \"Count\" <= 2"}));
}

TEST_F(FilterSqlBuilderTest, ACriterionWithoutDescriptionStopsTheBuild) {
  // The build stops at the first criterion without a description and names its field.
  EXPECT_EQ(build({criterion("Name", fdMatchStart, "a"), criterion("Gone", fdMatchStart, "b")}).Error,
            "TdcFilterDialog: Field not found (Gone)");
}

TEST_F(FilterSqlBuilderTest, AStatementWithWhereGainsAnAndLine) {
  // An existing where condition is wrapped in parentheses and And is added before the clause
  // lines. A tail such as order by stays after them, split onto its own line when needed.
  EXPECT_EQ(rewrite({"select * from Cases", "where Open = 1 or Closed = 0", "order by Name"}, {"(x)"}),
            (Lines{"select * from Cases", "where ( Open = 1 or Closed = 0", ")", "And", "(x)", "order by Name"}));
  EXPECT_EQ(rewrite({"select * from Cases where Open = 1 order by Name"}, {"(x)", " and", "(y)"}),
            (Lines{"select * from Cases where ( Open = 1", ")", "And", "(x)", " and", "(y)", "order by Name"}));
}

TEST_F(FilterSqlBuilderTest, AStatementWithoutWhereGainsWhereBeforeItsTail) {
  // With no where, a Where line and the clause go before the group by or order by tail, or at the
  // end when there is none.
  EXPECT_EQ(rewrite({"select * from Cases", "order by Name"}, {"(x)"}),
            (Lines{"select * from Cases", "Where", "(x)", "order by Name"}));
  EXPECT_EQ(rewrite({"select Kind, count(*) from Cases group by Kind"}, {"(x)"}),
            (Lines{"select Kind, count(*) from Cases", "Where", "(x)", "group by Kind"}));
  EXPECT_EQ(rewrite({"select * from Cases"}, {"(x)"}), (Lines{"select * from Cases", "Where", "(x)"}));
}

TEST_F(FilterSqlBuilderTest, KeywordsInsideQuotesAndSubqueriesAreNotTheStatements) {
  // A where inside a subquery or a comment, and a quoted "Order", are not taken as the statement's
  // keywords.
  EXPECT_EQ(rewrite({"select * from (select * from T where a = 1) s", "-- where order", "order by \"Order\""},
                    {"(x)"}),
            (Lines{"select * from (select * from T where a = 1) s", "-- where order", "Where", "(x)",
                   "order by \"Order\""}));
  // group by inside a literal is skipped, and for update counts as a tail that stays after the
  // clause.
  EXPECT_EQ(rewrite({"select * from T where Note = 'group by' for update"}, {"(x)"}),
            (Lines{"select * from T where ( Note = 'group by'", ")", "And", "(x)", "for update"}));
}

}  // namespace
