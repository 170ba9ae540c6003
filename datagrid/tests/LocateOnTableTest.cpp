// Locating records of a record file through the framework's table, reading record by record:
// first and next matches, the last match, and a field the table lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagrid/datasets/LocateRecord.h"
#include "datagrid/tests/SeededTableFixture.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using clientstable::kCode;
using clientstable::kLastName;
using qn::ui::testing::ScriptedMessageBoxes;

// Tests run on the shared clients table fixture; open() seeds five clients and returns the opened
// table.
class LocateOnTableTest : public clientstable::ClientsTableTest {
 protected:
  TTable& open() {
    // Each row gives a code, a last name and a third value. Only the code (read back) and the last
    // name (searched) matter here.
    return openClients({{"ADAMS", "Adams", "Paris"},
                        {"BRIGHT", "Bright", "Rome"},
                        {"JONES", "Smithers", "Oslo"},
                        {"KING", "Kingsmith", "Rome"},
                        {"SMITH", "Smith", "Paris"}});
  }
  std::string code() { return table->FieldByName(kCode)->AsString(); }
};

TEST_F(LocateOnTableTest, FirstAndNextFindTheMatchesInTableOrderAndTheLastStays) {
  TTable& clients = open();
  // In table order Smithers (JONES) comes before Smith (SMITH), and Kingsmith does not start with
  // "smi".
  ASSERT_TRUE(LocateRecord(true, &clients, kLastName, false, mtPartialMatchStart, "smi"));
  EXPECT_EQ(code(), "JONES");
  ASSERT_TRUE(LocateRecord(false, &clients, kLastName, false, mtPartialMatchStart, "smi"));
  EXPECT_EQ(code(), "SMITH");
  // No record after SMITH matches, so the search answers false and the cursor stays on SMITH.
  EXPECT_FALSE(LocateRecord(false, &clients, kLastName, false, mtPartialMatchStart, "smi"));
  EXPECT_EQ(code(), "SMITH");
}

TEST_F(LocateOnTableTest, MatchTypesAndCaseOnAFieldTheIndexDoesNotLeadWith) {
  struct Case {
    int matchType;
    bool caseSensitive;
    const char* value;
    const char* found;  // nullptr: none
  };
  // Case-sensitive "SMITH" misses Smith exactly. "smith" anywhere finds Smithers first without
  // case, but only Kingsmith with case. Case-sensitive "smi" starts no name, and an empty value
  // finds nothing.
  const Case cases[] = {
      {mtExactMatch, false, "SMITH", "SMITH"},   {mtExactMatch, true, "SMITH", nullptr},
      {mtExactMatch, true, "Smith", "SMITH"},    {mtPartialMatchAny, false, "smith", "JONES"},
      {mtPartialMatchAny, true, "smith", "KING"}, {mtPartialMatchStart, true, "smi", nullptr},
      {mtPartialMatchAny, false, "", nullptr},
  };
  TTable& clients = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " match " + std::to_string(c.matchType) + " case " +
                 std::to_string(c.caseSensitive));
    // Every case starts at the first record, so a miss must leave the cursor on ADAMS.
    clients.First();
    EXPECT_EQ(LocateRecord(true, &clients, kLastName, c.caseSensitive, c.matchType, c.value), c.found != nullptr);
    EXPECT_EQ(code(), c.found ? c.found : "ADAMS");
  }
}

TEST_F(LocateOnTableTest, AFieldTheTableLacksIsToldAndNothingMoves) {
  TTable& clients = open();
  // The cursor is put on SMITH to show that the warning leaves it there.
  clients.Last();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "Field Nickname not found.");
  EXPECT_FALSE(LocateRecord(true, &clients, "Nickname", false, mtExactMatch, "x"));
  EXPECT_EQ(code(), "SMITH");
}

}  // namespace
