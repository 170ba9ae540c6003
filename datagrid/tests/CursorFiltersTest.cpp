// Filters on a record-manager table's cursor: filter texts against a plain loop over the same
// records, removing, a filter no record passes, record callbacks and an inactive table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datagrid/datasets/CursorFilters.h"
#include "datagrid/tests/SeededTableFixture.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using clientstable::Client;
using qn::ui::testing::ScriptedMessageBoxes;

// Eight clients in code order: four in Paris, two in Rome, one each in Oslo and Madrid, so each
// case below keeps a different subset.
const std::vector<Client> kClients = {
    {"ADAMS", "Adams", "Paris"}, {"BRIGHT", "Bright", "Rome"},  {"CLARK", "Clark", "Paris"},
    {"DUNN", "Dunn", "Oslo"},    {"EVANS", "Evans", "Paris"},   {"MOORE", "Moore", "Rome"},
    {"NOLAN", "Nolan", "Paris"}, {"PRICE", "Price", "Madrid"}};

// The codes of the clients keep accepts, in the order of kClients.
std::vector<std::string> CodesWhere(const std::function<bool(const Client&)>& keep) {
  std::vector<std::string> codes;
  for (const Client& c : kClients)
    if (keep(c)) codes.push_back(c.code);
  return codes;
}

class CursorFiltersTest : public clientstable::ClientsTableTest {
 protected:
  // Each test reuses one handle; in the first test every new text replaces the filter it names,
  // since each case expects only its own records.
  TFilterListItem* handle = nullptr;
};

struct FilterCase {
  const char* text;
  std::function<bool(const Client&)> keep;
};

TEST_F(CursorFiltersTest, TheRecordsKeptAreThoseAPlainLoopSelects) {
  // Each text is paired with the same test written in C++, and comparisons are on strings: City >=
  // Oslo keeps Oslo, Paris and Rome and drops only PRICE, and the bracketed OR keeps BRIGHT and
  // MOORE for Rome plus ADAMS and CLARK for names up to Clark.
  const FilterCase cases[] = {
      {"City = Paris", [](const Client& c) { return c.city == "Paris"; }},
      {"City <> Paris", [](const Client& c) { return c.city != "Paris"; }},
      {"City = \"Paris\" OR City = \"Rome\"", [](const Client& c) { return c.city == "Paris" || c.city == "Rome"; }},
      // Unquoted, the constant runs on over the rest of the text: no city is called that.
      {"City = Paris OR City = Rome", [](const Client&) { return false; }},
      {"City = \"Paris\" AND Client Last Name > \"M\"",
       [](const Client& c) { return c.city == "Paris" && c.lastName > "M"; }},
      {"(City = Rome) OR (Client Last Name <= \"Clark\")",
       [](const Client& c) { return c.city == "Rome" || c.lastName <= "Clark"; }},
      {"City >= Oslo", [](const Client& c) { return c.city >= "Oslo"; }},
  };
  TTable& clients = openClients(kClients);
  for (const FilterCase& filter : cases) {
    SCOPED_TRACE(filter.text);
    ASSERT_TRUE(ApplyFilterExpression(filter.text, &clients, handle, false));
    EXPECT_NE(handle, nullptr);
    EXPECT_EQ(codes(), CodesWhere(filter.keep));
  }
}

TEST_F(CursorFiltersTest, AnEmptyTextRemovesTheFilter) {
  TTable& clients = openClients(kClients);
  ASSERT_TRUE(ApplyFilterExpression("City = Oslo", &clients, handle, false));
  EXPECT_EQ(codes(), std::vector<std::string>{"DUNN"});
  // The empty text both removes the installed filter and sets handle back to nullptr, after which
  // all eight clients show again.
  ASSERT_TRUE(ApplyFilterExpression("", &clients, handle, false));
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(codes(), CodesWhere([](const Client&) { return true; }));
}

TEST_F(CursorFiltersTest, AFilterWithArithmeticKeepsNoRecord) {
  TTable& clients = openClients(kClients);
  // Arithmetic on the text field still compiles and installs a filter, since handle is set, but
  // the filter keeps no record.
  ASSERT_TRUE(ApplyFilterExpression("City * (2) = Paris", &clients, handle, false));
  EXPECT_NE(handle, nullptr);
  EXPECT_TRUE(codes().empty());
}

TEST_F(CursorFiltersTest, ATextThatDoesNotParseLeavesTheInstalledFilterInPlace) {
  TTable& clients = openClients(kClients);
  ASSERT_TRUE(ApplyFilterExpression("City = Rome", &clients, handle, false));
  TFilterListItem* installed = handle;
  // A failed parse answers false and leaves both the handle and the Rome filter as they were; only
  // DropFilter removes it.
  EXPECT_FALSE(ApplyFilterExpression("City =", &clients, handle, false));
  EXPECT_EQ(handle, installed);
  EXPECT_EQ(codes(), (std::vector<std::string>{"BRIGHT", "MOORE"}));
  DropFilter(&clients, handle);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(codes().size(), kClients.size());
}

// Keeps clients whose code starts with a letter after 'L'; the record is the cursor's raw record.
int16_t LateInTheAlphabet(uintptr_t clientData, void* record, int32_t) {
  auto* table = reinterpret_cast<TTable*>(clientData);
  // The offset comes from the code field's descriptor in the cursor's record, so the byte read is
  // the first letter of the code; nonzero keeps the record, so MOORE, NOLAN and PRICE pass.
  const int codeOffset = table->Descriptor(table->FieldByName(clientstable::kCode)->FieldNo())->Offset;
  return static_cast<const char*>(record)[codeOffset] > 'L';
}

TEST_F(CursorFiltersTest, ACallbackFilterDecidesUntilItIsDropped) {
  TTable& clients = openClients(kClients);
  ASSERT_TRUE(ApplyFilterExpression("City = Paris", &clients, handle, false));
  ASSERT_TRUE(InstallCallbackFilter(&LateInTheAlphabet, &clients, handle));
  ASSERT_NE(handle, nullptr);
  // The callback replaced the text filter: Rome and Madrid are back.
  EXPECT_EQ(codes(), CodesWhere([](const Client& c) { return c.code[0] > 'L'; }));
  DropFilter(&clients, handle);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(codes().size(), kClients.size());
}

TEST_F(CursorFiltersTest, AnInactiveTableWithoutForceInstallsNothing) {
  TTable& clients = openClients(kClients);
  clients.Close();
  // With the last argument false, a closed table makes the call answer true and install nothing,
  // so reopening shows every record.
  EXPECT_TRUE(ApplyFilterExpression("City = Oslo", &clients, handle, false));
  EXPECT_EQ(handle, nullptr);
  clients.Open();
  EXPECT_EQ(codes().size(), kClients.size());
}

TEST_F(CursorFiltersTest, WithoutACursorNeitherFilterIsInstalled) {
  TTable& clients = openClients(kClients);
  clients.Close();
  // A closed table has no fields to compile the text against.
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "City\rField not found in Table. ");
  // With the last argument true the text is compiled against the closed table, which shows the
  // scripted warning and answers false.
  EXPECT_FALSE(ApplyFilterExpression("City = Oslo", &clients, handle, true));
  EXPECT_EQ(handle, nullptr);
  // A callback filter needs a cursor as well: it answers false and the handle stays null.
  EXPECT_FALSE(InstallCallbackFilter(&LateInTheAlphabet, &clients, handle));
  EXPECT_EQ(handle, nullptr);
}

}  // namespace
