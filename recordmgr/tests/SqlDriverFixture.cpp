/*
 * Builds SQL test databases with the interface's tool, registers them under "@" names, and wraps
 * the driver's session, database and statement calls for the tests. A test makes a folder, opens
 * it through newSession and openDatabase or openSqlDatabase, then runs text with runQuery and
 * reads fields through rowBuffer and integerField. The fixture owns two pieces of state: the
 * sessions collection every new session is created in, and the results list that runQuery fills.
 * TearDown deletes the results and then frees the sessions.
 */
#include "recordmgr/tests/SqlDriverFixture.h"

#include <cstring>

#include "platform/sqlif/tests/SqlFixture.h"
#include "recordmgr/engine/BaseSession.h"
#include "recordmgr/engine/CursorProperties.h"
#include "testing/TestDirs.h"

namespace sqldrivertest {

using qn::sqlif::testing::makeDatabase;
using qn::sqlif::testing::runTool;
using qn::sqlif::testing::standardDescription;

// Starts from the interface's standard description and appends one table and one procedure to it.
nlohmann::json testDescription() {
  nlohmann::json description = standardDescription();
  // Each row lists its values in column order A, B, AMOUNT, so the AMOUNT values sum to 60 and B
  // runs 1 to 3.
  description["tables"].push_back(
      {{"name", "LEDGER"},
       {"columns",
        {{{"name", "A"}, {"type", "string"}, {"size", 10}},
         {{"name", "B"}, {"type", "integer"}, {"size", 4}},
         {{"name", "AMOUNT"}, {"type", "decimal"}, {"size", 5}, {"decimals", 0}}}},
       {"rows", {{"one", 1, 10}, {"two", 2, 20}, {"three", 3, 30}}}});
  // The stored text is run later through "EXEC LEDGERROWS" and yields the three LEDGER rows.
  description["procedures"].push_back({{"name", "LEDGERROWS"}, {"text", "SELECT A FROM LEDGER"}});
  return description;
}

// A failing tool is only an EXPECT, so the test goes on and the folder path is still returned.
std::string makeSqlFolder(const std::string& name, const nlohmann::json& description) {
  const std::string folder = qn::testing::makeScratchDir("sql") + "/" + name;
  const auto made = makeDatabase(folder, description);
  EXPECT_EQ(made.exitCode, 0) << made.output;
  return folder;
}

void registerName(const std::string& name, const std::string& folder, bool remote) {
  std::vector<std::string> arguments{"register", name, folder};
  // The tool gets "--remote" only when asked; otherwise the name is registered as local.
  if (remote) arguments.push_back("--remote");
  const auto run = runTool(arguments);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Each pair becomes a Text descriptor numbered from 1, whose offset is the byte count of the
// values so far and whose length counts the terminating zero. For example, {"USER NAME", "ADMIN"}
// gives field 1 at offset 0 with length 6, and a second pair with the value "ab" would be field 2
// at offset 6 with length 3.
LoginParameters::LoginParameters(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  for (const auto& [name, value] : pairs) {
    FieldDescriptor descriptor{};
    descriptor.FieldNumber = static_cast<uint16_t>(descriptors.size() + 1);
    // The descriptor is value-initialised and at most NameSize - 1 bytes are copied, so the last
    // byte stays zero even when the name is cut short.
    std::strncpy(descriptor.FieldName, name, FieldDescriptor::NameSize - 1);
    descriptor.FieldType = LogicalFieldType::Text;
    descriptor.Offset = static_cast<uint16_t>(values.size());
    descriptor.FieldLength = static_cast<uint16_t>(std::strlen(value) + 1);
    // The copy includes the terminating zero, which matches the FieldLength set above.
    values.insert(values.end(), value, value + std::strlen(value) + 1);
    descriptors.push_back(descriptor);
  }
}

// Clearing the list keeps a second TearDown from deleting the same results again.
void SqlDriverFixture::TearDown() {
  for (TBaseTable* result : results) delete result;
  results.clear();
  sessions.FreeAll();
}

// Passing the fixture's collection is what lets TearDown free the session with FreeAll.
TBtrSqlSession* SqlDriverFixture::newSession() {
  return static_cast<TBtrSqlSession*>(CreateSession<TBtrSqlSession>(nullptr, nullptr, nullptr, &sessions));
}

TBaseDatabase* SqlDriverFixture::openDatabase(TBtrSqlSession& session, const std::string& name, const char* user,
                                              const char* password) {
  // The user travels in a one-field block named "USER NAME"; the password goes as its own
  // argument, and the count 1 matches the block's single descriptor.
  LoginParameters parameters{{"USER NAME", user}};
  TBaseDatabase* database = nullptr;
  session.OpenDatabase(name.c_str(), nullptr, 0, 0, password, 1, parameters.descriptors.data(),
                       parameters.values.data(), database);
  // Stays null if OpenDatabase does not set it.
  return database;
}

TBtrSqlDatabase* SqlDriverFixture::openSqlDatabase(const std::string& name) {
  TBaseDatabase* database = openDatabase(*newSession(), name);
  // Gives null when the folder opened as some other kind of database; callers assert on the result
  // before using it.
  auto* sql = dynamic_cast<TBtrSqlDatabase*>(database);
  EXPECT_NE(sql, nullptr) << name << " did not open as an SQL database";
  return sql;
}

// The statement object is not deleted here; only the result is recorded, so that TearDown can
// delete it.
TBtrSqlBaseTable* SqlDriverFixture::runQuery(TBtrSqlDatabase& database, const std::string& text, bool aggregate) {
  TSSQLSqlStmt* statement = nullptr;
  database.PrepareStatement(TBtrSqlDatabase::SqlLanguage, text.c_str(), statement, 0);
  // The property must be set before Execute, because it decides which kind of result is built.
  if (aggregate) statement->SetProperty(TSqlStmt::AggregateProperty, 1);
  TBaseTable* result = nullptr;
  statement->Execute(&result);
  results.push_back(result);
  result->SetToBegin();
  return static_cast<TBtrSqlBaseTable*>(result);
}

std::vector<uint8_t> SqlDriverFixture::rowBuffer(TBtrSqlBaseTable& result) {
  return std::vector<uint8_t>(result.GetRecordSize(), 0);
}

// The blank flag is ignored, and the value stays 0 if GetField writes nothing.
int32_t SqlDriverFixture::integerField(TBtrSqlBaseTable& result, uint16_t fieldNumber, std::vector<uint8_t>& row) {
  int32_t value = 0;
  bool blank = false;
  result.GetField(fieldNumber, row.data(), blank, &value);
  return value;
}

}  // namespace sqldrivertest
