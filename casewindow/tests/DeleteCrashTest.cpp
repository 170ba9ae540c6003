// A delete is whole or absent: a program deleting prepared matters one after another is killed at
// random instants. After each kill every matter is either all there (the matter, its address, its
// two lines and, for a receptor, its fee-split row, with no copy in the save files) or all gone
// with its copies in CaseSave.QF, AddrSave.QF and CDescSav.QF; the deletes done are the ones
// reported, or one more in flight; and the record manager finds the files sound. The seed is
// printed; QN_DELETE_CRASH_SEED repeats a run. The permanent delete is tested the same way.
#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "casewindow/tests/MatterPanelsFixture.h"
#include "casewindow/tests/OtherWorkstation.h"
#include "casewindow/tests/ReportingProgram.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "testing/TestFiles.h"

namespace casewindow_test {
namespace {

constexpr int kMatters = 80;
constexpr int kRounds = 20;

class ADeleteIsWholeOrAbsent : public MatterPanelsFixture {
 protected:
  std::unique_ptr<TdcTbTable> table(const char* fileAndLayout, const char* index = "1") const {
    auto t = std::make_unique<TdcTbTable>(nullptr);
    t->SetDatabaseName("QNWIN");
    t->SetTableName(DataDir + "\\" + fileAndLayout);
    t->SetIndexName(index);
    t->Open();
    return t;
  }
  // The client CRASH and its closed matters 1..kMatters, each a copy of ADAMS-2 with an address
  // and two lines; the even ones are receptors of BRIGHT-10 with a fee-split row.
  void prepare() const {
    auto clients = table("YClient.qf;RES:YCLIENT");
    ASSERT_TRUE(clients->FindKey({AnsiString("ADAMS  ")}));
    copyWith(*clients, {{"Client Code", "CRASH"}});
    auto cases = table("YCase.qf;RES:YCASE");
    auto addresses = table("caseaddr.qf;RES:CASEADDR");
    auto lines = table("cdesc.qf;RES:CASEDESC");
    auto splits = table("fsplit.qf;RES:FEESPLIT");
    for (int n = 1; n <= kMatters; ++n) {
      const AnsiString suffix = std::to_string(n);
      ASSERT_TRUE(cases->FindKey({AnsiString("ADAMS  "), AnsiString("      2")}));
      copyWith(*cases, {{"Client Code", "CRASH"},
                        {"Case Suffix", Format("%7s", {suffix})},
                        {"LeftJustCaseSuffix", suffix},
                        {"First 10 Client Last", "CRASH"},
                        {"Alternate ID", ""},
                        {"Case Status 2", n % 2 == 0 ? "R" : ""},
                        {"CaseClient", Format("%-7s", {suffix}) + "CRASH  "},
                        {"RJCaseClient", Format("%7s", {suffix}) + "CRASH  "}});
      addresses->Append();
      addresses->FieldByName("Client Code")->SetAsString("CRASH");
      addresses->FieldByName("Case Suffix")->SetAsString(Format("%7s", {suffix}));
      addresses->FieldByName("Address Type")->SetAsString("B");
      addresses->FieldByName("Name1")->SetAsString("Billing contact " + suffix);
      addresses->Post();
      for (const char* number : {"02", "03"}) {
        lines->Append();
        lines->FieldByName("ClientCode")->SetAsString("CRASH");
        lines->FieldByName("CaseSuffix")->SetAsString(Format("%7s", {suffix}));
        lines->FieldByName("DescNum")->SetAsString(number);
        lines->FieldByName("Descr")->SetAsString("Line " + AnsiString(number) + " of " + suffix);
        lines->Post();
      }
      if (n % 2 == 0) {
        splits->Append();
        splits->FieldByName("DummyClient")->SetAsString("BRIGHT");
        splits->FieldByName("DummyCase")->SetAsString("     10");
        splits->FieldByName("ReceptorClient")->SetAsString("CRASH");
        splits->FieldByName("ReceptorCase")->SetAsString(Format("%7s", {suffix}));
        splits->Post();
      }
    }
  }
  static void copyWith(TDataSet& table, const std::map<std::string, AnsiString>& changes) {
    std::map<std::string, Variant> values;
    for (int i = 0; i < table.FieldCount(); ++i) values[table.Fields()[i]->FieldName()] = table.Fields()[i]->AsVariant();
    table.Append();
    for (const auto& [name, value] : values) {
      if (name == "AutoIncrement" || name == "AutoIncr" || name == "autoincr") continue;
      const auto change = changes.find(name);
      table.FieldByName(name)->SetAsVariant(change == changes.end() ? value : Variant(change->second));
    }
    table.Post();
  }
  // How many records matter CRASH-n has in a count made by crashRecords.
  static int recordsOf(const std::map<int, int>& records, int n) {
    const auto it = records.find(n);
    return it == records.end() ? 0 : it->second;
  }

  // The suffixes of CRASH's records in a file, counted.
  std::map<int, int> crashRecords(const char* fileAndLayout, const char* clientField, const char* suffixField,
                                  const char* index = "1") const {
    auto t = table(fileAndLayout, index);
    std::map<int, int> found;
    for (t->First(); !t->Eof(); t->Next())
      if (Trim(t->FieldByName(clientField)->AsString()) == "CRASH")
        ++found[std::stoi(Trim(t->FieldByName(suffixField)->AsString()))];
    return found;
  }
};

TEST_F(ADeleteIsWholeOrAbsent, WhereverTheDeletingProgramIsKilled) {
  const char* given = std::getenv("QN_DELETE_CRASH_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::cout << "delete crash seed " << seed << std::endl;
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> instant(0, 80);
  prepare();

  const std::string errors = demo + "/delete-child-errors.txt";
  int deleted = 0;  // CRASH-1 .. CRASH-deleted are gone
  int killedInFlight = 0;
  for (int round = 0; round < kRounds && deleted < kMatters; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    int lastReported = deleted;
    {
      ReportingProgram program("qn-casewindow-delete-child",
                               {demo, std::to_string(deleted + 1), std::to_string(kMatters)}, errors);
      ASSERT_TRUE(program.waitForReportAfter(deleted)) << qn::testing::readFileText(errors);
      program.readFor(instant(random));
      program.kill();
      lastReported = program.lastReported;
    }
    const std::map<int, int> matters = crashRecords("YCase.qf;RES:YCASE", "Client Code", "Case Suffix");
    const std::map<int, int> copies = crashRecords("casesave.qf;RES:YCASE", "Client Code", "Case Suffix");
    const std::map<int, int> addresses = crashRecords("caseaddr.qf;RES:CASEADDR", "Client Code", "Case Suffix");
    const std::map<int, int> addressCopies = crashRecords("addrsave.qf;RES:CASEADDR", "Client Code", "Case Suffix");
    const std::map<int, int> lines = crashRecords("cdesc.qf;RES:CASEDESC", "ClientCode", "CaseSuffix");
    const std::map<int, int> lineCopies = crashRecords("cdescsav.qf;RES:CASEDESC", "ClientCode", "CaseSuffix");
    const std::map<int, int> splits = crashRecords("fsplit.qf;RES:FEESPLIT", "ReceptorClient", "ReceptorCase", "2");
    int gone = 0;
    for (int n = 1; n <= kMatters; ++n) {
      SCOPED_TRACE("CRASH-" + std::to_string(n));
      const auto count = [n](const std::map<int, int>& records) { return recordsOf(records, n); };
      const bool present = count(matters) == 1;
      if (!present) ++gone;
      EXPECT_EQ(count(matters), present ? 1 : 0);
      EXPECT_EQ(count(copies), present ? 0 : 1);
      EXPECT_EQ(count(addresses), present ? 1 : 0);
      EXPECT_EQ(count(addressCopies), present ? 0 : 1);
      EXPECT_EQ(count(lines), present ? 2 : 0);
      EXPECT_EQ(count(lineCopies), present ? 0 : 2);
      EXPECT_EQ(count(splits), present && n % 2 == 0 ? 1 : 0);
      EXPECT_EQ(present, n > gone) << "deleted in order";
    }
    ASSERT_TRUE(gone == lastReported || gone == lastReported + 1)
        << "delete " << lastReported << " reported, " << gone << " matters gone";
    killedInFlight += gone == lastReported ? 0 : 1;
    deleted = gone;
    for (const char* file : {"YCase.qf", "casesave.qf", "caseaddr.qf", "addrsave.qf", "cdesc.qf", "cdescsav.qf",
                             "fsplit.qf"}) {
      std::string path = dataDir() + "/" + file;
      for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        std::string name = entry.path().filename().string();
        if (strcasecmp(name.c_str(), file) == 0) path = entry.path().string();
      }
      EXPECT_TRUE(recordFileChecks(path));
    }
  }
  EXPECT_EQ(qn::testing::readFileText(errors), "") << "no box but the questions";
  std::cout << "matters deleted " << deleted << ", kills after a commit not yet reported " << killedInFlight << std::endl;
}

// The permanent delete is whole or absent: a program removing prepared deleted matters for good, one
// after another, is killed at random instants. After each kill every deleted matter has its copy,
// its address copy and its two line copies in the save files, or none of them; the removals done
// are the ones reported, or one more in flight; and the record manager finds the files sound.
class APermanentDeleteIsWholeOrAbsent : public ADeleteIsWholeOrAbsent {
 protected:
  // CRASH-1 .. CRASH-kMatters deleted as the delete leaves them: a copy of ADAMS-2 in the case
  // save file, an address in the address save file, two lines in the line save file.
  void prepareDeleted() const {
    auto cases = table("YCase.qf;RES:YCASE");
    auto saved = table("casesave.qf;RES:YCASE");
    auto addresses = table("addrsave.qf;RES:CASEADDR");
    auto lines = table("cdescsav.qf;RES:CASEDESC");
    for (int n = 1; n <= kMatters; ++n) {
      const AnsiString suffix = std::to_string(n);
      ASSERT_TRUE(cases->FindKey({AnsiString("ADAMS  "), AnsiString("      2")}));
      std::map<std::string, Variant> values;
      for (int i = 0; i < cases->FieldCount(); ++i)
        values[cases->Fields()[i]->FieldName()] = cases->Fields()[i]->AsVariant();
      saved->Append();
      for (const auto& [name, value] : values)
        if (name != "AutoIncrement") saved->FieldByName(name)->SetAsVariant(value);
      saved->FieldByName("Client Code")->SetAsString("CRASH");
      saved->FieldByName("Case Suffix")->SetAsString(Format("%7s", {suffix}));
      saved->Post();
      addresses->Append();
      addresses->FieldByName("Client Code")->SetAsString("CRASH");
      addresses->FieldByName("Case Suffix")->SetAsString(Format("%7s", {suffix}));
      addresses->FieldByName("Address Type")->SetAsString("B");
      addresses->Post();
      for (const char* number : {"02", "03"}) {
        lines->Append();
        lines->FieldByName("ClientCode")->SetAsString("CRASH");
        lines->FieldByName("CaseSuffix")->SetAsString(Format("%7s", {suffix}));
        lines->FieldByName("DescNum")->SetAsString(number);
        lines->FieldByName("Descr")->SetAsString("Line " + AnsiString(number) + " of " + suffix);
        lines->Post();
      }
    }
  }
};

TEST_F(APermanentDeleteIsWholeOrAbsent, WhereverTheRemovingProgramIsKilled) {
  const char* given = std::getenv("QN_DELETE_CRASH_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::cout << "permanent delete crash seed " << seed << std::endl;
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> instant(0, 80);
  prepareDeleted();

  const std::string errors = demo + "/permanent-delete-child-errors.txt";
  int removed = 0;  // CRASH-1 .. CRASH-removed are gone for good
  for (int round = 0; round < kRounds && removed < kMatters; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    int lastReported = removed;
    {
      ReportingProgram program("qn-casewindow-delete-child",
                               {demo, std::to_string(removed + 1), std::to_string(kMatters), "permanent"}, errors);
      ASSERT_TRUE(program.waitForReportAfter(removed)) << qn::testing::readFileText(errors);
      program.readFor(instant(random));
      program.kill();
      lastReported = program.lastReported;
    }
    const std::map<int, int> copies = crashRecords("casesave.qf;RES:YCASE", "Client Code", "Case Suffix");
    const std::map<int, int> addressCopies = crashRecords("addrsave.qf;RES:CASEADDR", "Client Code", "Case Suffix");
    const std::map<int, int> lineCopies = crashRecords("cdescsav.qf;RES:CASEDESC", "ClientCode", "CaseSuffix");
    int gone = 0;
    for (int n = 1; n <= kMatters; ++n) {
      SCOPED_TRACE("CRASH-" + std::to_string(n));
      const auto count = [n](const std::map<int, int>& records) { return recordsOf(records, n); };
      const bool present = count(copies) == 1;
      if (!present) ++gone;
      EXPECT_EQ(count(copies), present ? 1 : 0);
      EXPECT_EQ(count(addressCopies), present ? 1 : 0);
      EXPECT_EQ(count(lineCopies), present ? 2 : 0);
      EXPECT_EQ(present, n > gone) << "removed in order";
    }
    ASSERT_TRUE(gone == lastReported || gone == lastReported + 1)
        << "removal " << lastReported << " reported, " << gone << " matters gone";
    removed = gone;
    for (const char* file : {"casesave.qf", "addrsave.qf", "cdescsav.qf"}) {
      std::string path = dataDir() + "/" + file;
      for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        std::string name = entry.path().filename().string();
        if (strcasecmp(name.c_str(), file) == 0) path = entry.path().string();
      }
      EXPECT_TRUE(recordFileChecks(path));
    }
  }
  EXPECT_EQ(qn::testing::readFileText(errors), "") << "no box";
  std::cout << "matters removed " << removed << std::endl;
}

}  // namespace
}  // namespace casewindow_test
