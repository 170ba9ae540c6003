/*
 * Checks TSqlStmt. Its text is converted into the OEM character set when set. Its properties are
 * written into a caller's buffer, with the written length passed back. A subclass's Release runs
 * when a statement is deleted. notSupportedCode turns an engine error into its code, so each
 * refusal can be compared with the code expected.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "recordmgr/EngineError.h"
#include "recordmgr/engine/KorvoCollection.h"
#include "recordmgr/engine/SqlStmt.h"

namespace {

// Returns 0 when the action raises nothing; exceptions other than EKorvoEngineError pass through.
uint16_t notSupportedCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const EKorvoEngineError& error) {
    return error.ErrorCode();
  }
  return 0;
}

TEST(SqlStmtTest, TheTextIsKeptInTheOemCharacterSet) {
  TKorvoCollection list;
  // The constructor adds the statement to the collection, as the count of 1 below shows, and the
  // byte 0xE9 in the given text is stored as 0x82.
  auto* statement = new TSqlStmt(nullptr, 3, "SELECT * FROM Caf\xE9", &list);
  EXPECT_EQ(statement->Kind(), 3);
  EXPECT_STREQ(statement->Text(), "SELECT * FROM Caf\x82");
  // A null text stays null and an empty text stays empty; the two are kept apart.
  statement->SetText(nullptr);
  EXPECT_EQ(statement->Text(), nullptr);
  statement->SetText("");
  EXPECT_STREQ(statement->Text(), "");
  EXPECT_EQ(list.Count(), 1);
}

TEST(SqlStmtTest, PropertiesAnswerAsTheStatementDefinesThem) {
  TSqlStmt statement(nullptr, 0, nullptr, nullptr);
  uint8_t buffer[8];
  uint16_t length = 0;

  // Filling with 0xAA shows which bytes a property wrote: property 4 writes one byte and leaves
  // buffer[1] as it was.
  std::memset(buffer, 0xAA, sizeof buffer);
  statement.GetProperty(1, buffer, length, sizeof buffer);
  EXPECT_EQ(length, 2);
  uint16_t word = 0;
  std::memcpy(&word, buffer, 2);
  EXPECT_EQ(word, 32);

  std::memset(buffer, 0xAA, sizeof buffer);
  statement.GetProperty(4, buffer, length, sizeof buffer);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], 0xAA);

  statement.SetProperty(16, 0x12345678);
  statement.SetProperty(17, 99);
  statement.GetProperty(16, buffer, length, sizeof buffer);
  EXPECT_EQ(length, 4);
  uint32_t value = 0;
  std::memcpy(&value, buffer, 4);
  EXPECT_EQ(value, 0x12345678u);
  // Property 16 needs four bytes, so a two-byte buffer is refused with DBIERR_INVALIDPARAM.
  EXPECT_EQ(notSupportedCode([&] { statement.GetProperty(16, buffer, length, 2); }), DBIERR_INVALIDPARAM);

  EXPECT_EQ(notSupportedCode([&] { statement.GetProperty(2, buffer, length, sizeof buffer); }), DBIERR_NOTSUPPORTED);
}

// Properties 1 to 4 and 19 are refused only when the flag is true; 16 passes either way.
TEST(SqlStmtTest, CheckPropertyRefusesTheRestrictedPropertiesOnlyWithTheFlag) {
  TSqlStmt statement(nullptr, 0, nullptr, nullptr);
  for (uint32_t property : {1u, 2u, 3u, 4u, 19u}) {
    SCOPED_TRACE(property);
    EXPECT_EQ(notSupportedCode([&] { statement.CheckProperty(property, true); }), DBIERR_NOTSUPPORTED);
    EXPECT_EQ(notSupportedCode([&] { statement.CheckProperty(property, false); }), 0);
  }
  EXPECT_EQ(notSupportedCode([&] { statement.CheckProperty(16, true); }), 0);
}

// A driver's statement releases its interface cursor when freed.
TEST(SqlStmtTest, FreeingAStatementReleasesItThroughTheDriver) {
  struct DriverStatement : TSqlStmt {
    DriverStatement(int& releases) : TSqlStmt(nullptr, 0, "X", nullptr), releases(releases) {}
    void Release() override { ++releases; }
    int& releases;
  };
  int releases = 0;
  // The count of 1 shows the destructor calls the override exactly once.
  delete new DriverStatement(releases);
  EXPECT_EQ(releases, 1);
}

}  // namespace
