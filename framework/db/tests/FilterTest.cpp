// Filter texts: the expression blocks they become and the records they keep.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/base/DateTime.h"
#include "framework/base/TextCase.h"
#include "framework/db/DataSetFilter.h"
#include "framework/db/FilterEvaluator.h"
#include "framework/db/FilterExpression.h"
#include "framework/db/FilterParser.h"
#include "framework/db/tests/DbTestSupport.h"

using namespace dbtest;
using namespace filterexpr;

namespace {

// Calendar items: CODE, "Case Status 1", Unassigned (text), AMOUNT, DUE (date).
class Filters : public ::testing::Test {
 protected:
  // "Case Status 1" contains spaces, so filters must bracket it; Unassigned is text, so it
  // compares in text order. Rows 3 and 5 write an empty string, which leaves a null (row 3's
  // Unassigned, row 5's status).
  void SetUp() override {
    ds.FieldDefs().Add("CODE", ftInteger);
    ds.FieldDefs().Add("Case Status 1", ftString, 1);
    ds.FieldDefs().Add("Unassigned", ftString, 4);
    ds.FieldDefs().Add("AMOUNT", ftFloat);
    ds.FieldDefs().Add("DUE", ftDate);
    ds.FieldDefs().Add("NAME", ftString, 10);
    ds.Open();
    const std::tuple<int, const char*, const char*, double, int, const char*> rows[] = {
        {1, "X", "7", 50, 1, "Smith"},  {2, "A", "9", 150, 2, "smithers"},
        {3, "B", "", 100, 3, "Jones"},  {4, "X", "10", 200, 4, "O'Hara"},
        {5, "", "8", 0, 5, "jones"}};
    for (auto [code, status, unassigned, amount, day, name] : rows) {
      ds.Append();
      ds.FieldByName("CODE")->SetAsInteger(code);
      ds.FieldByName("Case Status 1")->SetAsString(status);
      ds.FieldByName("Unassigned")->SetAsString(unassigned);
      ds.FieldByName("AMOUNT")->SetAsFloat(amount);
      ds.FieldByName("DUE")->SetAsDateTime(EncodeDate(2024, 1, day));
      ds.FieldByName("NAME")->SetAsString(name);
      ds.Post();
    }
  }
  // Walks from First to Eof and collects CODE, so it lists only the records the current filter
  // lets through; it leaves the cursor at Eof.
  std::vector<int> Kept() {
    std::vector<int> codes;
    for (ds.First(); !ds.Eof(); ds.Next()) codes.push_back(ds.FieldByName("CODE")->AsInteger());
    return codes;
  }

  MemoryDataSet ds{nullptr};
};

// Each case is parsed into a block whose node count and root operator are checked, and is then
// applied to the fixture's rows.
struct FilterCase {
  const char* text;
  TFilterOptions options;
  int nodes;        // of the expression block
  uint32_t rootOp;  // the operator of its root node
  std::vector<int> kept;
};

// gtest calls this to name a failing parameter by its filter text.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.text; }

class FilterTexts : public Filters, public ::testing::WithParamInterface<FilterCase> {};

// The root node's operator sits 4 bytes after kHeaderSize, behind its node kind, and the block's
// total-size word must equal its real length. Once the filter is active, RecordCount counts only
// the kept records.
TEST_P(FilterTexts, KeepTheRecordsTheySay) {
  std::vector<uint8_t> block =
      ParseFilter(GetParam().text, GetParam().options, FilterFieldsOf(ds));
  EXPECT_EQ(ReadWord(block, kNodeCountAt), GetParam().nodes);
  EXPECT_EQ(ReadLong(block, kHeaderSize + 4), GetParam().rootOp);
  EXPECT_EQ(ReadWord(block, kTotalSizeAt), block.size());
  ds.SetFilterOptions(GetParam().options);
  ds.SetFilter(GetParam().text);
  ds.SetFiltered(true);
  EXPECT_EQ(Kept(), GetParam().kept);
  EXPECT_EQ(ds.RecordCount(), static_cast<int>(GetParam().kept.size()));
}

// Node counts: a comparison takes 3 (compare, field, constant), "is null" takes 2, "not" adds 1
// and each "and" or "or" adds 1; so two comparisons joined make 7 and three make 11. "NOT CODE = 1
// AND CODE < 4" has 8 nodes because not takes only the first comparison. 4294967297 is 2^32 + 1;
// cut to 32 bits it would match CODE 1, which the empty list rules out. "Smith*" matches by prefix
// unless foNoPartialCompare is set.
const FilterCase kFilterCases[] = {
    {"[Case Status 1] <> 'X'", 0, 3, opNotEqual, {2, 3, 5}},
    {"[Case Status 1] = 'X'", 0, 3, opEqual, {1, 4}},
    {"[Unassigned] < '8'", 0, 3, opLess, {1, 3, 4}},  // text order: "" < "10" < "7" < "8"
    {"CODE > 2", 0, 3, opGreater, {3, 4, 5}},
    // a number the field's type cannot hold is compared as text, never cut to fit
    {"CODE = 4294967297", 0, 3, opEqual, {}},
    {"CODE >= 2 and CODE <= 3", 0, 7, opAnd, {2, 3}},
    {"CODE < 2 or CODE > 4", 0, 7, opOr, {1, 5}},
    {"AMOUNT >= 100", 0, 3, opGreaterEqual, {2, 3, 4}},
    {"DUE > '1/3/2024'", 0, 3, opGreater, {4, 5}},
    {"not (CODE = 1)", 0, 4, opNot, {2, 3, 4, 5}},
    {"NOT CODE = 1 AND CODE < 4", 0, 8, opAnd, {2, 3}},
    // and binds tighter than or; parentheses change it
    {"CODE = 1 or CODE = 2 and AMOUNT > 100", 0, 11, opOr, {1, 2}},
    {"(CODE = 1 or CODE = 2) and AMOUNT > 100", 0, 11, opAnd, {2}},
    {"NAME = 'jones'", 0, 3, opEqual, {5}},
    {"NAME = 'jones'", foCaseInsensitive, 3, opEqual, {3, 5}},
    {"NAME = 'Smith*'", 0, 3, opEqual, {1}},
    {"NAME = 'smith*'", foCaseInsensitive, 3, opEqual, {1, 2}},
    {"NAME = 'Smith*'", foNoPartialCompare, 3, opEqual, {}},
    {"NAME = 'O''Hara'", 0, 3, opEqual, {4}},
    {"[Unassigned] is null", 0, 2, opIsBlank, {3}},
    {"[Unassigned] IS NOT NULL and CODE <> 4", 0, 6, opAnd, {1, 2, 5}},
    // a double-quoted name that names no field is compared as its text
    {"NAME = \"Jones\"", 0, 3, opEqual, {3}},
    {"\"X\" = [Case Status 1]", 0, 3, opEqual, {1, 4}},
};

// A filter prepared once answers every record as the walk of its block does; the comparisons of a
// field with a constant, alone or joined by "and", are read once and tested without the walk.
TEST_P(FilterTexts, APreparedFilterAnswersAsTheWalk) {
  const std::vector<uint8_t> block = ParseFilter(GetParam().text, GetParam().options, FilterFieldsOf(ds));
  const PreparedFilter prepared(block);
  const AnsiString words = UpperCase(GetParam().text);
  // A text counts as simple when it has no OR, NOT or NULL; " NULL" with its leading blank covers
  // both "is null" and "is not null".
  const bool simple = words.find(" OR ") == AnsiString::npos && words.find("NOT ") == AnsiString::npos &&
                      words.find(" NULL") == AnsiString::npos;
  EXPECT_TRUE(prepared.Sound());
  EXPECT_EQ(prepared.Simple(), simple);
  DataSetFilterRecord record(ds);
  int kept = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const bool walked = EvaluateFilter(block, record);
    // For every record the prepared filter must give the same answer as EvaluateFilter walking the
    // block, and the walk must keep as many records as the case lists.
    EXPECT_EQ(prepared.Accepts(record), walked) << "record " << ds.FieldByName("CODE")->AsInteger();
    kept += walked;
  }
  EXPECT_EQ(kept, static_cast<int>(GetParam().kept.size()));
}

// Every case in kFilterCases runs through both parameterized tests.
INSTANTIATE_TEST_SUITE_P(Table, FilterTexts, ::testing::ValuesIn(kFilterCases));

// A filter without case folds the code page's accented letters as the keys without case do.
TEST_F(Filters, WithoutCaseAccentedLettersMatchTheirCapitals) {
  // Record 1's name is changed to the lower-case form; the filter text uses the capital form.
  // Setting the options to 0 while the filter is on re-evaluates it, and then nothing matches.
  ds.First();
  ds.Edit();
  ds.FieldByName("NAME")->SetAsString("Kl\xE9" "ber");
  ds.Post();
  ds.SetFilterOptions(foCaseInsensitive);
  ds.SetFilter("NAME = 'KL\xC9" "BER'");
  ds.SetFiltered(true);
  EXPECT_EQ(Kept(), std::vector<int>{1});
  ds.SetFilterOptions(0);
  EXPECT_TRUE(Kept().empty());
}

TEST_F(Filters, UnknownFieldAndBadSyntaxAreRefused) {
  // Positions count from 1: in "CODE = " the error is at 8, one past the end; in "CODE 1" it is at
  // the "1" (6); in "NAME = 'open" it is at the opening quote (8); in "CODE = 1 CODE" it is at the
  // second CODE (10).
  const std::pair<const char*, const char*> cases[] = {
      {"[Case Status 2] = 'X'", "Filter expression: field 'Case Status 2' not found"},
      {"CODE = ", "Filter expression: field or value expected at position 8"},
      {"CODE 1", "Filter expression: comparison expected at position 6"},
      {"(CODE = 1", "Filter expression: ')' expected at position 10"},
      {"NAME = 'open", "Filter expression: closing quote missing at position 8"},
      {"CODE = 1 CODE", "Filter expression: end of expression expected at position 10"},
  };
  for (auto [text, message] : cases) {
    try {
      ds.SetFilter(text);
      ADD_FAILURE() << text << " accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), message) << text;
    }
    // The filter stays empty across the loop, so a refused text must not replace it.
    EXPECT_EQ(ds.Filter(), "") << "a refused text is not kept";
  }
}

// Concatenates text times times; zero or fewer gives an empty string.
AnsiString Repeated(const AnsiString& text, int times) {
  AnsiString out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Each parenthesis and each "not" counts one level, so all three texts reach exactly kMaxNesting:
// n parentheses, n nots, and n/2 nots with n/2 parentheses. The nots come in even numbers, so CODE
// = 1 still keeps record 1.
TEST_F(Filters, NestingUpToTheLimitIsAccepted) {
  const int n = kMaxNesting;
  for (const AnsiString& text :
       {Repeated("(", n) + "CODE = 1" + Repeated(")", n), Repeated("not not ", n / 2) + "CODE = 1",
        Repeated("not (not (", n / 4) + "CODE = 1" + Repeated("))", n / 4)}) {
    ds.SetFilter(text);
    ds.SetFiltered(true);
    EXPECT_EQ(Kept(), std::vector<int>{1}) << text;
  }
}

// The error points at the first token past the limit: the (n+1)th parenthesis is at n+1, the
// (n+1)th "not " starts at 4n+1, and each 5-character "not (" adds two levels, so the limit is
// passed at 5*(n/2)+1. Long flat chains of "or" or "and" are refused for length, not depth.
TEST_F(Filters, DeeperNestingAndEndlessChainsAreRefused) {
  const int n = kMaxNesting;
  auto tooDeep = [](int position) {
    return "Filter expression: nesting too deep at position " + std::to_string(position);
  };
  const std::pair<AnsiString, AnsiString> cases[] = {
      {Repeated("(", n + 1) + "CODE = 1" + Repeated(")", n + 1), tooDeep(n + 1)},
      {Repeated("(", 100000), tooDeep(n + 1)},
      {Repeated("not ", 100000) + "CODE = 1", tooDeep(4 * n + 1)},
      {Repeated("not (", 100000), tooDeep(5 * (n / 2) + 1)},
      {Repeated("CODE = 1 or ", 100000) + "CODE = 1", "Filter expression: too long"},
      {Repeated("not CODE = 1 and ", 100000) + "CODE = 1", "Filter expression: too long"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseFilter(text, 0, FilterFieldsOf(ds));
      ADD_FAILURE() << text.substr(0, 40) << " accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), message) << text.substr(0, 40);
    }
  }
}

// Header: version 1, the total size word, 3 nodes starting at offset 10. The root compare node
// holds its kind, then its operator at +4, its case and partial flags at +8 and +10, and at +12
// and +14 the offsets of its operands relative to the node start. The field's name is a
// NUL-terminated string in the literal area.
TEST_F(Filters, TheBlockOfOneComparison) {
  std::vector<uint8_t> b = ParseFilter("CODE > 100", 0, FilterFieldsOf(ds));
  // Header.
  EXPECT_EQ(ReadWord(b, kVersionAt), 1);
  EXPECT_EQ(ReadWord(b, kTotalSizeAt), b.size());
  EXPECT_EQ(ReadWord(b, kNodeCountAt), 3);
  EXPECT_EQ(ReadWord(b, kNodeStartAt), 10);
  int literals = ReadWord(b, kLiteralStartAt);
  EXPECT_EQ(literals, 10 + 16 + 12 + 14);
  // Root: a compare node over a field node and a constant of the field's type.
  EXPECT_EQ(ReadLong(b, 10), nodeCompare);
  EXPECT_EQ(ReadLong(b, 14), opGreater);
  EXPECT_EQ(ReadWord(b, 18), 0);  // case-sensitive
  EXPECT_EQ(ReadWord(b, 20), 0);  // whole values
  int field = 10 + ReadWord(b, 22), constant = 10 + ReadWord(b, 24);
  EXPECT_EQ(ReadLong(b, field), nodeField);
  EXPECT_EQ(ReadLong(b, field + 4), opField);
  EXPECT_EQ(ReadWord(b, field + 8), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data()) + literals + ReadWord(b, field + 10),
               "CODE");
  EXPECT_EQ(ReadLong(b, constant), nodeConstant);
  EXPECT_EQ(ReadWord(b, constant + 8), ltLongInt);
  EXPECT_EQ(ReadWord(b, constant + 10), 4);
  // The constant is 4 bytes in the literal area; memcpy reads them as an int32_t in host byte
  // order and must get 100.
  int32_t value;
  std::memcpy(&value, b.data() + literals + ReadWord(b, constant + 12), 4);
  EXPECT_EQ(value, 100);
}

// 8 nodes: "or" and "not" one each, plus two comparisons of 3. Offsets within each node match
// those in the block above: the first operand of a binary or unary node is at +8, and a compare
// node's constant offset is at +14.
TEST_F(Filters, TheBlockOfLogicalOperatorsAndOptions) {
  std::vector<uint8_t> b =
      ParseFilter("not NAME = 'ab*' or CODE = 1", foCaseInsensitive, FilterFieldsOf(ds));
  EXPECT_EQ(ReadWord(b, kNodeCountAt), 8);
  EXPECT_EQ(ReadLong(b, 10), nodeBinary);
  EXPECT_EQ(ReadLong(b, 14), opOr);
  int notNode = 10 + ReadWord(b, 18);
  EXPECT_EQ(ReadLong(b, notNode), nodeUnary);
  EXPECT_EQ(ReadLong(b, notNode + 4), opNot);
  int compare = 10 + ReadWord(b, notNode + 8);
  EXPECT_EQ(ReadLong(b, compare), nodeCompare);
  EXPECT_EQ(ReadWord(b, compare + 8), 1);  // case-insensitive
  EXPECT_EQ(ReadWord(b, compare + 10), 2);  // partial: "ab"
  int constant = 10 + ReadWord(b, compare + 14);
  EXPECT_EQ(ReadWord(b, constant + 8), ltText);
  EXPECT_EQ(ReadWord(b, constant + 10), 3);  // "ab" and its NUL
}

// OnFilterRecord and the filter text both apply: CODE < 4 keeps 1 to 3 and AMOUNT > 60 removes
// record 1 (50). Once Filtered is false, neither applies.
TEST_F(Filters, ARecordEventFiltersToo) {
  ds.SetOnFilterRecord([](TDataSet* d, bool& accept) {
    accept = d->FieldByName("AMOUNT")->AsFloat() > 60;
  });
  ds.SetFilter("CODE < 4");
  ds.SetFiltered(true);
  EXPECT_EQ(Kept(), (std::vector<int>{2, 3}));
  ds.SetFiltered(false);
  EXPECT_EQ(Kept(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// Find* use the filter text even though Filtered is off. A failed FindNext leaves the cursor on
// record 4 and Found false, and RecordCount still counts all five.
TEST_F(Filters, FindFirstAndNextHonourTheFilterWhileNotFiltered) {
  ds.SetFilter("[Case Status 1] = 'X'");
  EXPECT_TRUE(ds.FindFirst());
  EXPECT_EQ(ds.FieldByName("CODE")->AsInteger(), 1);
  EXPECT_TRUE(ds.FindNext());
  EXPECT_EQ(ds.FieldByName("CODE")->AsInteger(), 4);
  EXPECT_FALSE(ds.FindNext());
  EXPECT_FALSE(ds.Found());
  EXPECT_EQ(ds.FieldByName("CODE")->AsInteger(), 4);
  EXPECT_TRUE(ds.FindPrior());
  EXPECT_EQ(ds.FieldByName("CODE")->AsInteger(), 1);
  EXPECT_TRUE(ds.FindLast());
  EXPECT_EQ(ds.FieldByName("CODE")->AsInteger(), 4);
  EXPECT_EQ(ds.RecordCount(), 5);
}

TEST_F(Filters, AnEvaluationThatFailsRejectsTheRecord) {
  std::vector<uint8_t> b = ParseFilter("CODE = 1", 0, FilterFieldsOf(ds));
  // FieldValue throws a plain int, so every evaluation that reads a field fails.
  struct Broken : FilterRecord {
    bool FieldValue(const AnsiString&, TypedValue&) override { throw 1; }
  } broken;
  // The walk and the prepared filter both turn the exception into a rejection, and an empty block
  // also rejects.
  EXPECT_FALSE(EvaluateFilter(b, broken));
  EXPECT_FALSE(EvaluateFilter({}, broken));
  EXPECT_FALSE(PreparedFilter(b).Accepts(broken));
  EXPECT_FALSE(PreparedFilter(std::vector<uint8_t>()).Accepts(broken));
}

}  // namespace
