// The alias lists of a session: the databases configured at run time, then the registry's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/os/RegistryKey.h"
#include "recordmgr/engine/DBListTable.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/tests/TestSession.h"

namespace sessiontest {
namespace {

using qn::os::HKEY_LOCAL_MACHINE;
using qn::os::RegistryKey;

// The registry is shared by every test, so SetUp deletes the aliases key first and each test
// starts with no registry aliases.
class DBListTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistryKey registry(HKEY_LOCAL_MACHINE);
    registry.DeleteKey(AliasesKey);
  }

  static void writeRegistryAlias(const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& values) {
    RegistryKey registry(HKEY_LOCAL_MACHINE);
    // An ASSERT here ends only this helper; the calling test goes on and fails later on the
    // missing alias.
    ASSERT_TRUE(registry.OpenKey(std::string(AliasesKey) + "\\" + name, true));
    for (const auto& [valueName, value] : values) registry.WriteString(valueName, value);
  }

  // Every record of a list, "name|text|path|driver type", up to its end of file.
  static std::vector<std::string> readAll(TBaseTable& list) {
    // One DatabaseDescription is reused for every record; only the end-of-file error ends the
    // loop, and any other error leaves the helper.
    std::vector<std::string> rows;
    DatabaseDescription description{};
    while (true) {
      try {
        list.GetNextRecord(0, &description, nullptr);
      } catch (const EKorvoEOFError&) {
        return rows;
      }
      rows.push_back(std::string(description.Name) + "|" + description.Description + "|" + description.Path + "|" +
                     description.DriverType);
    }
  }

  std::vector<std::string> aliases() {
    TBaseTable* list = nullptr;
    session.OpenAliasList(list);
    std::vector<std::string> rows = readAll(*list);
    // CloseList takes the list away and sets the caller's pointer to null.
    session.CloseList(list);
    EXPECT_EQ(list, nullptr);
    return rows;
  }

  TestSession session{nullptr, nullptr, "Lists", nullptr};
};

TEST_F(DBListTableTest, AnAliasDefinedAtRunTimeAndInTheRegistryAppearsTwiceTheRunTimeOneFirst) {
  writeRegistryAlias("QNWIN", {{"PhysicalName", "/srv/registry"}, {"Description", "Registry"}});
  writeRegistryAlias("ARCHIVE", {{"PhysicalName", "C:\\ARCHIVE"}});
  session.AddAlias("QNWIN", "", "PATH:\"/srv/runtime\"", false);
  // The run-time QNWIN comes first, with its path as given and no description; the registry
  // entries follow, QNWIN among them again, and each registry path gains a trailing backslash.
  EXPECT_EQ(aliases(), (std::vector<std::string>{"QNWIN||/srv/runtime|KORVO", "ARCHIVE||C:\\ARCHIVE\\|KORVO",
                                                 "QNWIN|Registry|/srv/registry\\|KORVO"}));
}

TEST_F(DBListTableTest, RegistryPathsEndInASeparatorUnlessKeptAndEmptyPathsStayEmpty) {
  writeRegistryAlias("A_NONE", {{"Description", "no path"}});
  writeRegistryAlias("B_EMPTY", {{"PhysicalName", ""}});
  writeRegistryAlias("C_SLASH", {{"PhysicalName", "/srv/c/"}});
  writeRegistryAlias("D_PLAIN", {{"PhysicalName", "/srv/d"}});
  // A missing PhysicalName and an empty one both leave the path empty; "/srv/c/" already ends in a
  // separator and is kept as is, while "/srv/d" gains a backslash.
  EXPECT_EQ(aliases(), (std::vector<std::string>{"A_NONE|no path||KORVO", "B_EMPTY|||KORVO", "C_SLASH||/srv/c/|KORVO",
                                                 "D_PLAIN||/srv/d\\|KORVO"}));
  // With paths kept, D_PLAIN, the fourth record, shows "/srv/d" unchanged.
  session.SetKeepPaths(true);
  EXPECT_EQ(aliases()[3], "D_PLAIN||/srv/d|KORVO");
}

TEST_F(DBListTableTest, DescriptionsAreCutTo31AndValuesOfAnotherTypeReadAsEmpty) {
  writeRegistryAlias("QNWIN", {{"Description", std::string(40, 'd')}});
  {
    RegistryKey registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(std::string(AliasesKey) + "\\QNWIN", false));
    registry.WriteInteger("PhysicalName", 7);
  }
  // The integer written over the path reads as an empty path, and the 40-character description
  // comes back as its first 31.
  EXPECT_EQ(aliases(), (std::vector<std::string>{"QNWIN|" + std::string(31, 'd') + "||KORVO"}));
}

TEST_F(DBListTableTest, TheConfiguredListTakesThePathOrPhysicalNameOfDbInfoRecordsOnly) {
  const std::vector<std::pair<std::string, std::string>> aliasesAdded = {
      {"FIRST", "PhysicalName:\"/srv/first\";PATH:\"/srv/path\""},
      {"SECOND", "path:\"/srv/lower\""},  // the names are compared with case
      {"THIRD", "OTHER:\"x\""},
  };
  for (const auto& [name, params] : aliasesAdded) session.AddAlias(name.c_str(), "", params.c_str(), false);
  // FOURTH is written only as a "DB OPEN" entry, not through AddAlias, and does not show in the
  // list.
  session.WriteConfig("\\DATABASES\\FOURTH\\DB OPEN", nullptr, nullptr, 0);

  TKorvoCollection list;
  auto* table = CreateCursor<TBaseDBListTable>(&session, HKEY_LOCAL_MACHINE, KorvoRegistryPath, "STANDARD",
                                               session.ConfigRecords(), &list);
  EXPECT_EQ(table->ShareMode(), 1u);
  EXPECT_EQ(table->OpenMode(), 1u);
  EXPECT_STREQ(table->GetTableName(), "STANDARD");
  // FIRST carries both names and shows its PhysicalName path; SECOND's lowercase "path" and
  // THIRD's unknown name give an empty path, and the driver type column shows "STANDARD", the type
  // the list was created with.
  EXPECT_EQ(readAll(*table),
            (std::vector<std::string>{"FIRST||/srv/first|STANDARD", "SECOND|||STANDARD", "THIRD|||STANDARD"}));
}

TEST_F(DBListTableTest, AnAliasListStartsOverOnlyWhenActivatedAgain) {
  writeRegistryAlias("QNWIN", {{"PhysicalName", "/srv/qn"}});
  session.AddAlias("RUN", "", "PATH:\"/srv/run\"", false);
  TBaseTable* list = nullptr;
  session.OpenAliasList(list);
  // Reading to the end leaves the list there: a second read finds nothing, and so does a read
  // after Deactivate; only Activate starts it over at the two aliases.
  EXPECT_EQ(readAll(*list).size(), 2u);
  EXPECT_TRUE(readAll(*list).empty());
  list->Deactivate();
  EXPECT_EQ(list->State(), csClosed);
  EXPECT_TRUE(readAll(*list).empty());
  list->Activate();
  EXPECT_EQ(readAll(*list).size(), 2u);
  session.CloseList(list);
  // Closing the list also removes it from the session's objects.
  EXPECT_EQ(session.Objects()->Count(), 0);
}

}  // namespace
}  // namespace sessiontest
