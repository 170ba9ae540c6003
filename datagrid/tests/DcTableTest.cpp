// The library's extended table on record files made with qnseed: its filter lines, its record
// filter with the Escape exit, the index choice by field lists and the key and incremental
// searches.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "datagrid/datasets/DcEngineHelpers.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/filter/FieldOperators.h"
#include "datagrid/filter/FilterIndexRange.h"
#include "datagrid/tests/SeededTableFixture.h"
#include "framework/base/StringUtils.h"
#include "framework/base/ClassRegistry.h"
#include "framework/db/DatabaseError.h"
#include "framework/db/MemoryDataSet.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using clientstable::Client;
using qn::ui::testing::ScriptedMessageBoxes;

constexpr const char* kCodeTables = "YTable.qf;RES:SIMPLECD";

// Eleven clients, seeded in this order. TAYLOR comes before SMYTHE, so seeding order and code
// order differ, and the record-number search depends on seeding order.
const std::vector<Client> kClients = {
    {"ADAMS", "Adams", "Boston"},   {"BRIGHT", "Bright", "Albany"},  {"CLARK", "Clark", "Boston"},
    {"DOYLE", "Doyle", "Chicago"},  {"EVANS", "Evans", "Boston"},    {"SMALL", "Small", "Albany"},
    {"SMITH", "Smith", "Chicago"},  {"SMOOT", "Smoot", "Boston"},    {"TAYLOR", "Taylor", "Albany"},
    {"SMYTHE", "Smythe", "Boston"}, {"WHITE", "White", "Chicago"}};

class DcTableTest : public clientstable::ClientsTableTest {
 protected:
  // Every table the fixture opens is built as a TdcTable unless a test replaces makeTable.
  void SetUp() override {
    ClientsTableTest::SetUp();
    makeTable = [] { return std::make_unique<TdcTable>(nullptr); };
  }
  // The static_cast relies on makeTable building a TdcTable or a class derived from it.
  TdcTable& openDcClients(const char* index = "1") { return static_cast<TdcTable&>(openClients(kClients, index)); }
  // Each code becomes one seed record with type code O and the description "office <code>", with
  // records separated by a blank line. The table opens on the index named " 5 - code+type code".
  TdcTable& openCodes(const std::vector<std::string>& codes) {
    std::string seed;
    for (const std::string& code : codes) seed += "type code = O\ncode = " + code + "\nDescription = office " + code + "\n\n";
    return static_cast<TdcTable&>(openSeeded("YTable.qf", kCodeTables, seed, " 5 - code+type code"));
  }
  std::string current(const char* field = clientstable::kCode) { return table->FieldByName(field)->AsString(); }
  // The codes a plain loop over the clients keeps.
  static std::vector<std::string> kept(const std::function<bool(const Client&)>& keep) {
    std::vector<std::string> codes;
    for (const Client& c : kClients)
      if (keep(c)) codes.push_back(c.code);
    std::sort(codes.begin(), codes.end());
    return codes;
  }
  static void setLines(StringList& list, std::initializer_list<const char*> texts) {
    list.Clear();
    for (const char* text : texts) list.Add(text);
  }
};

TEST_F(DcTableTest, ItIsMadeByClassNameAndAnswersTheFrameworkTableName) {
  TComponent form(nullptr);
  TComponent* made = CreateComponentByClassName("TdcTable", &form);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->InheritsFrom("TTable"));
  EXPECT_TRUE(ReadStringListProperty(made, "dcFilter").has_value());
}

TEST_F(DcTableTest, AnOpenTableOnAKeyedIndexIsIndexed) {
  TdcTable& clients = openDcClients("1");
  EXPECT_TRUE(IsIndexedTdcTable(&clients));
  EXPECT_FALSE(TdcTableHasQuery(&clients));
}

// A clients table whose file defines a picture of digits for the city.
class ClientsWithCityPicture : public TdcTable {
 public:
  using TdcTable::TdcTable;

 protected:
  // Adds a "###" picture for the city to the pictures the table's own file gives.
  void ReadOwnPictures(TStrings& Lines) override { Lines.Add(std::string(clientstable::kCity) + "\t###"); }
};

// The record's city, Boston, does not fill "###". Posting therefore raises, and the table stays in
// edit until the city becomes "123".
TEST_F(DcTableTest, APostIsCheckedAgainstThePictureTheTablesFileDefines) {
  makeTable = [] { return std::make_unique<ClientsWithCityPicture>(nullptr); };
  TdcTable& clients = openDcClients("1");
  clients.Edit();
  clients.FieldByName(clientstable::kLastName)->SetAsString("Adamson");
  try {
    clients.Post();
    FAIL() << "a city that does not fill the table's picture was posted";
  } catch (const EDatabaseError& error) {
    EXPECT_EQ(error.Message(), std::string("Invalid characters. Field : ") + clientstable::kCity);
  }
  EXPECT_EQ(clients.State(), dsEdit);
  clients.FieldByName(clientstable::kCity)->SetAsString("123");
  clients.Post();
  EXPECT_EQ(clients.State(), dsBrowse);
}

// Blank lines are dropped and trailing blanks and tabs are trimmed. Each line after the first is
// joined as " AND (line)". In the third case the first line's OR is kept together before the AND,
// as the plain loop's keep function shows.
TEST_F(DcTableTest, FilterLinesJoinedWithAndKeepWhatAPlainLoopKeeps) {
  struct Case {
    std::vector<const char*> lines;
    std::string joined;
    std::function<bool(const Client&)> keep;
  };
  const std::vector<Case> cases = {
      {{"City = \"Boston\""}, "City = \"Boston\"", [](const Client& c) { return c.city == "Boston"; }},
      {{"City = \"Boston\"", "", "Client Code > \"CZ\"  \t"},
       "City = \"Boston\" AND (Client Code > \"CZ\")",
       [](const Client& c) { return c.city == "Boston" && c.code > "CZ"; }},
      {{"City = \"Albany\" OR City = \"Chicago\"", "Client Code < \"SMZ\""},
       "City = \"Albany\" OR City = \"Chicago\" AND (Client Code < \"SMZ\")",
       [](const Client& c) { return (c.city == "Albany" || c.city == "Chicago") && c.code < "SMZ"; }},
  };
  TdcTable& clients = openDcClients();
  for (const Case& c : cases) {
    StringList text;
    for (const char* line : c.lines) text.Add(line);
    // Setting the filter lines refilters at once, and a filtered table is not sequenced.
    clients.SetdcFilter(&text);
    EXPECT_EQ(clients.dcFilterText(), c.joined);
    EXPECT_EQ(codes(), kept(c.keep)) << c.joined;
    EXPECT_FALSE(clients.IsSequenced());
  }
  // Reopening prepares the cursor with the same filter.
  clients.Close();
  clients.Open();
  EXPECT_EQ(codes(), kept(cases.back().keep));
  StringList none;
  clients.SetdcFilter(&none);
  EXPECT_EQ(codes().size(), kClients.size());
}

TEST_F(DcTableTest, AFilterLineThatDoesNotCompileShowsItsMessageAndKeepsTheFilter) {
  TdcTable& clients = openDcClients();
  StringList good;
  setLines(good, {"City = \"Boston\""});
  clients.SetdcFilter(&good);
  const std::vector<std::string> before = codes();
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtCustom, "Fail to set filter");
    StringList bad;
    setLines(bad, {"City = \"Boston\"", "Client Code >"});
    // A line that does not compile shows "Fail to set filter", and the filter set before it goes
    // on choosing the same records.
    clients.SetdcFilter(&bad);
  }
  EXPECT_EQ(codes(), before);
}

TEST_F(DcTableTest, TheRecordFilterRejectsRecordsAndEscapeOnTheHundredthCallStopsIt) {
  std::vector<Client> many;
  // 150 records give the reopened filter enough records to reach its escape check before it runs
  // out.
  for (int i = 0; i < 150; ++i) many.push_back({"C" + std::to_string(1000 + i), "Name", "Boston"});
  auto& clients = static_cast<TdcTable&>(openClients(many));
  int calls = 0, escapes = 0;
  // Cancelling on Escape is added to the default options as one more bit.
  clients.Extension().SetFilterOptions(kDefaultFilterOptions | (1u << dfoCancelOnEscape));
  clients.Extension().OnFilterEscape = [&](TDataSet* dataSet) {
    EXPECT_EQ(dataSet, &clients);
    ++escapes;
  };
  clients.Extension().SetOnFilter([&](TDataSet* dataSet, bool& accept) {
    ++calls;
    accept = dataSet->FieldByName(clientstable::kCode)->AsString() == "C1120";
  });
  EXPECT_EQ(codes(), std::vector<std::string>{"C1120"});
  EXPECT_EQ(escapes, 0);

  // An Escape press and release are posted to a widget, so they wait in the event queue until the
  // filter looks for them during the next open.
  qn::ui::testing::qtApplication();
  QWidget target;
  QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b"));
  QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, "\x1b"));
  calls = 0;
  clients.Close();
  clients.Open();
  EXPECT_EQ(escapes, 1);
  // The handler has been asked EscapeCheckEvery times when the Escape stops the filter.
  // OnFilterEscape runs once and filtering is switched off.
  EXPECT_EQ(calls, DcDataSetExtension::EscapeCheckEvery);
  EXPECT_FALSE(clients.Extension().FilteringEnabled());
  // Filtering off: every record passes without asking the handler.
  EXPECT_EQ(codes().size(), many.size());
  // With filtering off, all 150 records come back and the handler's count does not grow.
  EXPECT_EQ(calls, DcDataSetExtension::EscapeCheckEvery);
}

TEST_F(DcTableTest, SwitchingFilteringOffFetchesTheRecordsAgain) {
  TdcTable& clients = openDcClients();
  clients.Extension().SetOnFilter([](TDataSet* d, bool& accept) {
    accept = d->FieldByName(clientstable::kCity)->AsString() == "Albany";
  });
  EXPECT_EQ(codes(), kept([](const Client& c) { return c.city == "Albany"; }));
  // Writing an option set that holds only dfoShowHourglass switches filtering off, and the table
  // fetches all clients again.
  ASSERT_TRUE(WriteSetProperty(&clients, "OnFilterOptions", 1u << dfoShowHourglass));
  EXPECT_EQ(codes().size(), kClients.size());
}

TEST_F(DcTableTest, IndexNamesForFieldsTryExactBeforePrefixAndCaseInsensitiveFirst) {
  TdcTable& codes = openCodes({"AAA", "Klm"});
  auto key = [&](const char* fields) {
    const AnsiString name = codes.IndexNameForFields(fields);
    // Reduces an index name to its character at position 1, which is the key number in names such
    // as " 5 - code+type code", or "?" when no index fits.
    return name == "?" ? std::string("?") : std::string(1, name[1]);
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"code;type code", "5"},        // case-insensitive, exact
      {"TYPE CODE;CODE", "2"},        // case-sensitive, exact (names compared without case)
      {"code", "5"},                  // case-insensitive, prefix
      {"type code", "1"},             // case-sensitive, prefix: the first index that begins so
      {"Description", "4"},           // case-sensitive, exact
      {"type code;Descr", "?"},       // a field name cut short fits no index
      {"Nickname", "?"},
  };
  for (const auto& [fields, expected] : cases) EXPECT_EQ(key(fields), expected) << fields;
  AnsiString name;
  // With the second argument true, only case-sensitive indexes count. "type code" is found only
  // when the last argument is false, just as the prefix match picks index 1 in the cases above.
  EXPECT_FALSE(codes.IndexForFields("code", true, name, false)) << "no case-sensitive index begins with code";
  EXPECT_TRUE(codes.IndexForFields("type code", true, name, false));
  EXPECT_FALSE(codes.IndexForFields("type code", true, name, true));
}

TEST_F(DcTableTest, FindKeyValuesWarnsOfTooManyValuesAndFindsByKey) {
  TdcTable& clients = openDcClients();
  clients.SetName("Clients");
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, "Table Clients: FindKey has too many lookup values for index 1");
    // Two values are more than index 1 takes, so the search only warns, naming the table and the
    // index.
    EXPECT_FALSE(FindKeyValues(&clients, {"CLARK", "x"}));
  }
  EXPECT_TRUE(FindKeyValues(&clients, {"SMITH"}));
  EXPECT_EQ(current(), "SMITH");
  EXPECT_FALSE(FindKeyValues(&clients, {"NOBODY"}));
  EXPECT_EQ(current(), "SMITH");
  // A case-sensitive search finds only the very spelling, also when it stands on the record.
  EXPECT_TRUE(FindKeyValues(&clients, {"smith"}));
  // The index ignores case, so "smith" finds SMITH without case. With case it answers false, even
  // while the table already stands on SMITH.
  EXPECT_FALSE(FindKeyValues(&clients, {"smith"}, true));
  EXPECT_TRUE(FindKeyValues(&clients, {"SMOOT"}, true));
  EXPECT_EQ(current(), "SMOOT");
  EXPECT_TRUE(FindKeyValues(&clients, {"SMITH"}, true));
  // Index "0" takes a number, and "abc" is none, so no search is made and the table stays on
  // SMITH.
  clients.SetIndexName("0");
  EXPECT_FALSE(FindKeyValues(&clients, {"abc"})) << "no number: nothing searched";
  EXPECT_EQ(current(), "SMITH");
}

// The codes' index ignores case and keeps duplicates: a case-sensitive search lands on the first
// spelling the index finds and walks on among the spellings of that key to the one asked for; past
// them it answers false, also when the next key follows at once.
TEST_F(DcTableTest, ACaseSensitiveKeySearchOnAnIndexWithoutCaseWalksOnToItsSpelling) {
  TdcTable& codes = openCodes({"Klm", "kLm", "KLM", "KLN"});
  const std::pair<const char*, bool> rows[] = {{"KLM", true},  {"Klm", true},  {"kLm", true},
                                               {"klm", false}, {"KLm", false}, {"KLN", true}};
  for (const auto& [asked, found] : rows) {
    SCOPED_TRACE(asked);
    EXPECT_EQ(FindKeyValues(&codes, {asked}, true), found);
    if (found) { EXPECT_EQ(current("code"), asked) << "on the very spelling"; }
  }
  // Searching without case stops on Klm, the first of the spellings in the index.
  EXPECT_TRUE(FindKeyValues(&codes, {"klm"})) << "without case the first spelling answers";
  EXPECT_EQ(current("code"), "Klm");
}

TEST_F(DcTableTest, IncrementalFindAnswersAMatchByTheFieldsType) {
  TdcTable& clients = openDcClients("0");
  clients.First();
  struct Case {
    const char* value;
    bool found;
    std::string code;  // where the table stands afterwards
  };
  // Key 0 is the record number the record manager gave each client in seeding order.
  const std::vector<Case> cases = {{"3", true, "CLARK"}, {"7", true, "SMITH"}, {"abc", false, "SMITH"},
                                   {"1.5", false, "SMITH"}};
  for (const Case& c : cases) {
    // Under key 0, "3" finds the third seeded client, CLARK, and "7" finds SMITH. "abc" and "1.5"
    // are not whole numbers, so the search fails and the table stays where it was.
    EXPECT_EQ(IncrementalFind(&clients, c.value, 0), c.found) << c.value;
    EXPECT_EQ(current(), c.code) << c.value;
  }
}

TEST_F(DcTableTest, IncrementalFindOnACaseInsensitiveIndexMatchesAStartWithoutCase) {
  TdcTable& codes = openCodes({"AAA", "ABC", "Klm", "LMN"});
  EXPECT_TRUE(IncrementalFind(&codes, "kl", 0));
  EXPECT_EQ(current("code"), "Klm");
  EXPECT_FALSE(IncrementalFind(&codes, "KX", 0));
  // After the empty text the table stands on AAA, the first code.
  EXPECT_FALSE(IncrementalFind(&codes, "", 0)) << "an empty text matches only an empty field";
  EXPECT_EQ(current("code"), "AAA");
}

// The program opens its tables by key number. A start match without case on the active index
// becomes a key range only when the index is without case, so the filter must find the active
// index however it was named.
TEST_F(DcTableTest, AFilterWithoutCaseUsesTheActiveIndexWhetherChosenByNumberOrFullName) {
  // The active index is named once by its number and once by its full name. Both must keep only
  // KLM and KLX for the start "KL".
  for (const char* index : {"5", " 5 - code+type code"}) {
    SCOPED_TRACE(index);
    TdcTable& codeTable = openCodes({"AAA", "KAB", "KLM", "KLX", "LMN"});
    codeTable.SetIndexName(index);
    TdcFieldInfo start;
    start.FieldName = "code";
    start.MatchType = fdMatchStart;
    start.FilterValue = "KL";
    start.CaseSensitive = false;
    ASSERT_TRUE(ApplyFilterIndexRange(codeTable, {start}, TdcFieldOperators(), fdUseActiveIndex, 'z'));
    std::vector<std::string> shown;
    for (codeTable.First(); !codeTable.Eof(); codeTable.Next()) shown.push_back(current("code"));
    EXPECT_EQ(shown, (std::vector<std::string>{"KLM", "KLX"}));
  }
}

// Index 5 is without case, index 2 (type code, then code) with case.
TEST_F(DcTableTest, ANarrowedSearchKeepsTheCodesOfEitherCaseOnlyOnAnIndexWithoutCase) {
  struct Case {
    const char* index;
    int keyIndex;
    const char* value;
    std::vector<std::string> expected;
  };
  // On index 5, which ignores case, "KL" and "kl" both keep KLM and klx. On index 2, which keeps
  // case, code is the second key field (key index 1), so each spelling keeps only its own code.
  const std::vector<Case> cases = {
      {"5", 0, "KL", {"KLM", "klx"}}, {"5", 0, "kl", {"KLM", "klx"}}, {"5", 0, "ka", {"Kab"}},
      {"2", 1, "KL", {"KLM"}},        {"2", 1, "kl", {"klx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " " + c.value);
    TdcTable& codeTable = openCodes({"AAA", "Kab", "KLM", "klx", "LMN"});
    codeTable.SetIndexName(c.index);
    codeTable.NarrowSearch = true;
    EXPECT_TRUE(IncrementalFind(&codeTable, c.value, c.keyIndex));
    std::vector<std::string> shown;
    for (codeTable.First(); !codeTable.Eof(); codeTable.Next()) shown.push_back(current("code"));
    EXPECT_EQ(shown, c.expected);
  }
}

TEST_F(DcTableTest, AFilterWithoutCaseOnAnIndexWithoutCaseKeepsTheCodesOfEitherCase) {
  for (const char* value : {"KL", "kl"}) {
    SCOPED_TRACE(value);
    TdcTable& codeTable = openCodes({"AAA", "Kab", "KLM", "klx", "LMN"});
    codeTable.SetIndexName("5");
    TdcFieldInfo start;
    start.FieldName = "code";
    start.MatchType = fdMatchStart;
    start.FilterValue = value;
    start.CaseSensitive = false;
    ASSERT_TRUE(ApplyFilterIndexRange(codeTable, {start}, TdcFieldOperators(), fdUseActiveIndex, 'z'));
    std::vector<std::string> shown;
    for (codeTable.First(); !codeTable.Eof(); codeTable.Next()) shown.push_back(current("code"));
    EXPECT_EQ(shown, (std::vector<std::string>{"KLM", "klx"}));
  }
}

TEST(IncrementalMatch, NumbersCompareByValueAndTextsByTheirStart) {
  MemoryDataSet values(nullptr);
  values.FieldDefs().Add("Number", ftInteger);
  values.FieldDefs().Add("Amount", ftFloat);
  values.FieldDefs().Add("Name", ftString, 20);
  values.Open();
  values.AppendRecord({Variant(42), Variant(1.5), Variant(AnsiString("Smithers"))});
  struct Case {
    const char* field;
    const char* value;
    bool matches;
  };
  // 42 matches "42" but neither "4" nor "042". 1.5 matches "1.50" and "1.5" but not "1".
  // "Smithers" matches "smi" and "SMITHERS" as starts without case, but not "mith" and not the
  // empty text.
  const std::vector<Case> cases = {{"Number", "42", true},   {"Number", "4", false},  {"Number", "042", false},
                                   {"Amount", "1.50", true}, {"Amount", "1.5", true}, {"Amount", "1", false},
                                   {"Name", "smi", true},    {"Name", "SMITHERS", true}, {"Name", "mith", false},
                                   {"Name", "", false}};
  for (const Case& c : cases)
    EXPECT_EQ(IncrementalMatch(*values.FieldByName(c.field), c.value), c.matches) << c.field << " " << c.value;
}

TEST_F(DcTableTest, NarrowSearchKeepsTheRangeFromTheValueToItsPaddedEnd) {
  TdcTable& clients = openDcClients();
  clients.NarrowSearch = true;
  EXPECT_TRUE(IncrementalFind(&clients, "SM", 0));
  EXPECT_EQ(codes(), (std::vector<std::string>{"SMALL", "SMITH", "SMOOT", "SMYTHE"}));
  clients.NarrowSearchUpperChar = 'M';
  EXPECT_TRUE(IncrementalFind(&clients, "SM", 0));
  // The range runs from "SM" to "SM" padded with the upper character. With 'M' that bound is
  // "SMMMMMM", so SMALL and SMITH stay inside while SMOOT and SMYTHE fall outside.
  EXPECT_EQ(codes(), (std::vector<std::string>{"SMALL", "SMITH"})) << "SMOOT sorts after SMMMMMM";
  EXPECT_FALSE(IncrementalFind(&clients, "X", 0));
  EXPECT_TRUE(codes().empty());
  // An empty text removes the narrowed range, so all eleven clients show again.
  IncrementalFind(&clients, "", 0);
  EXPECT_EQ(codes().size(), kClients.size());
}

// The codes' index ignores case: its keys hold folded capitals, and the bound's padding must fold
// above the accented ones too.
TEST_F(DcTableTest, NarrowSearchOnAnIndexWithoutCaseKeepsAccentedCodes) {
  TdcTable& offices = openCodes({"KLA", "KL\u00c9", "KL\u00e8S", "KM"});
  offices.NarrowSearch = true;
  // Typed in either case, "KL" keeps the three KL codes, accented or not, and drops KM.
  for (const char* typed : {"KL", "kl"}) {
    SCOPED_TRACE(typed);
    EXPECT_TRUE(IncrementalFind(&offices, typed, 0));
    std::vector<std::string> kept;
    // Code values come padded, so they are trimmed before being compared.
    for (offices.First(); !offices.Eof(); offices.Next()) kept.push_back(Trim(offices.FieldByName("code")->AsString()));
    // In folded order: È (0xC8) before É (0xC9).
    EXPECT_EQ(kept, (std::vector<std::string>{"KLA", "KL\xE8S", "KL\xC9"}));
  }
}

TEST_F(DcTableTest, SwitchingTheIndexKeepsTheRecord) {
  TdcTable& clients = openDcClients();
  ASSERT_TRUE(clients.FindKey({Variant(AnsiString("DOYLE"))}));
  clients.UpdateIndexDefs();
  const int byName = clients.IndexDefs().IndexOf(clients.IndexNameForFields(clientstable::kLastName));
  ASSERT_GE(byName, 0);
  // The switch to the last-name index keeps DOYLE as the current record, and Next then moves by
  // name to Evans.
  SwitchIndexKeepingPosition(&clients, clients.IndexDefs().Items(byName));
  EXPECT_EQ(current(), "DOYLE");
  EXPECT_EQ(clients.FirstIndexField(), clientstable::kLastName);
  clients.Next();
  EXPECT_EQ(current(), "EVANS");
  EXPECT_TRUE(clients.SelectIndexForFields(clientstable::kCode));
  EXPECT_EQ(current(), "EVANS");
  EXPECT_EQ(clients.FirstIndexField(), clientstable::kCode);
}

TEST_F(DcTableTest, KeyRangesComeFromValuesOrFromAnotherTablesRecord) {
  TdcTable& clients = openDcClients();
  // Index 1 keys on the code alone, so only "SMITH" bounds the range.
  clients.SetKeyRange({Variant(AnsiString("SMITH")), Variant(AnsiString("ignored"))}, 0);
  EXPECT_EQ(codes(), std::vector<std::string>{"SMITH"});
  MemoryDataSet other(nullptr);
  other.FieldDefs().Add(clientstable::kCode, ftString, 7);
  other.Open();
  other.AppendRecord({Variant(AnsiString("CLARK"))});
  // The range is set from the code of the other dataset's current record, CLARK.
  clients.RangeToRecordOf(&other);
  EXPECT_EQ(codes(), std::vector<std::string>{"CLARK"});
  clients.CancelSearchRange();
  EXPECT_EQ(codes().size(), kClients.size());
  EXPECT_TRUE(clients.FindNearestIncremental("DO", 0));
  EXPECT_EQ(current(), "DOYLE");
  // The nearest search by the start "DO" lands on DOYLE and leaves LookupSearchCount at 0.
  EXPECT_EQ(clients.LookupSearchCount, 0);
}

TEST_F(DcTableTest, TheFirstSelectedLineChoosesTheIndex) {
  TdcTable& clients = openDcClients();
  StringList selected;
  // Only the first tab-separated line, the last name, decides the index.
  selected.Add(std::string(clientstable::kLastName) + "\t20\tName");
  selected.Add(std::string(clientstable::kCode) + "\t7\tCode");
  clients.SetIndexFromSelected(&selected);
  EXPECT_EQ(clients.FirstIndexField(), clientstable::kLastName);
}

TEST(ScanFilterToken, QuotedTextsAndRunsOfNameCharacters) {
  const AnsiString text = "  \tCLIENT_NO.2 'a b' \"x\" $A9 lower";
  int pos = 1;
  std::vector<std::string> tokens;
  for (AnsiString token = ScanFilterToken(text, pos); !token.empty(); token = ScanFilterToken(text, pos))
    tokens.push_back(token);
  // Leading blanks and tabs are skipped. Quoted texts come back with their quotes. Capitals,
  // digits, '_', '.' and '$' form one run, while each lowercase letter comes back as a token of
  // its own. The loop ends at the first empty token.
  EXPECT_EQ(tokens, (std::vector<std::string>{"CLIENT_NO.2", "'a b'", "\"x\"", "$A9", "l", "o", "w", "e", "r"}));
}

}  // namespace
