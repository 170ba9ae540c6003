#pragma once
// The calendar store on a copy of the demo qnseed makes: TDM2's database connected, the calendar
// table on it, message boxes scripted per test, and Cal.qf read back byte by byte as the record
// manager keeps it. Test code only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "casewindow/calendar/CalendarStore.h"
#include "casewindow/tests/DemoStartFixture.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/recmgr/tests/RecordManagerApi.h"
#include "recordmgr/BtrieveEngine.h"
#include "testing/TestDirs.h"

namespace casewindow_test {

class CalendarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    demo = qn::testing::makeScratchDir("calendar-demo");
    const std::string command = "'" + testProgramFolder() + "/qnseed' demo '" + demo + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    setenv("QN_ROOT", (demo + "/root").c_str(), 1);
    DataDir = dataDir();
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    ASSERT_TRUE(status == 0 || status == 1016) << status;
    dm2 = std::make_unique<TDM2>(nullptr);
    dm2->AfterConstruction();
    table = std::make_unique<TdcTbTable>(nullptr);
    table->SetDatabaseName("QNWIN");
    store = std::make_unique<CalendarStore>(*table, *dm2->QNDatabase, AnsiString(dataDir()));
    qn::ui::testing::ScriptedMessageBoxes quiet;
    ASSERT_TRUE(store->Open());
  }
  void TearDown() override {
    store.reset();
    table.reset();
    dm2.reset();
  }

  std::string dataDir() const { return demo + "/data"; }
  std::string calendarPath() const { return dataDir() + "/Cal.qf"; }

  // Every record of Cal.qf in the order it was inserted, without its auto-increment number.
  std::vector<std::string> records() const {
    qn::recmgr::testing::OpenFile file;
    EXPECT_EQ(file.open(calendarPath()), 0);
    std::vector<std::string> out;
    for (auto read = file.read(12, 0); read.status == 0; read = file.read(6, 0)) out.push_back(read.record.substr(4));
    return out;
  }
  // The records of one group, by the group number's text as stored ("%8s").
  std::vector<std::string> group(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& record : records())
      if (record.substr(28, 8) == prefix) out.push_back(record);
    return out;
  }
  // The header's counter: its four 2-character pieces.
  std::string counter() const {
    for (const std::string& record : records())
      if (record.substr(18, 6) == "++++++") return record.substr(41, 6) + record.substr(47, 2);
    return "(no header)";
  }

  static CalendarItem item(const char* client, const char* suffix, const char* date,
                           std::vector<AnsiString> attorneys = {}) {
    CalendarItem item;
    item.Client = client;
    item.CaseSuffix = suffix;
    item.Date = date;
    item.StartTime = "0930";
    item.EndTime = "    ";
    for (size_t i = 0; i < attorneys.size(); ++i) item.Attorneys[i] = attorneys[i];
    item.ItemCode1 = "HR";
    item.Description = "Hearing";
    item.LastEntry = "450101";
    return item;
  }
  // Saves with no message expected; the group number drawn.
  AnsiString save(const CalendarItem& item) {
    qn::ui::testing::ScriptedMessageBoxes quiet;
    AnsiString prefix;
    EXPECT_TRUE(store->SaveItem(item, prefix));
    return prefix;
  }

  std::string demo;
  std::unique_ptr<TDM2> dm2;
  std::unique_ptr<TdcTbTable> table;
  std::unique_ptr<CalendarStore> store;
};

}  // namespace casewindow_test
