#pragma once
// The main window on the demo with its data modules made as the main block makes them, so the
// matter panels bind to the demo's matters. Test code only.
#include <QTest>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "casewindow/tests/DemoStartFixture.h"
#include "casewindow/tests/HeaderTyping.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/NewMatterRows.h"
#include "core/DM2.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/WinControl.h"
#include "recordmgr/BtrieveEngine.h"

namespace casewindow_test {

class MatterPanelsFixture : public DemoStartFixture {
 protected:
  void SetUp() override {
    DemoStartFixture::SetUp();
    startWith({"250101"});
    create();
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    ASSERT_TRUE(status == 0 || status == 1016) << status;
    dm2 = std::make_unique<TDM2>(nullptr);
    dm2->AfterConstruction();
    dm = std::make_unique<TDM>(nullptr);
    dm->AfterConstruction();
  }
  void TearDown() override {
    MatterLoaded = false;
    NewMatterWrites.Forget();
    dm.reset();
    dm2.reset();
    DemoStartFixture::TearDown();
  }
  // A record added to a file of the demo as another program of this workstation adds it; with
  // WrittenFor, as the screen's dialogs write it for the new matter shown.
  static void add(const char* file, const std::vector<std::pair<const char*, const char*>>& values,
                  std::optional<NewMatterFile> WrittenFor = std::nullopt) {
    TdcTbTable t(nullptr);
    t.SetDatabaseName("QNWIN");
    t.SetTableName(DataDir + "\\" + file);
    t.Open();
    t.Append();
    for (const auto& [field, value] : values) t.FieldByName(field)->SetAsString(value);
    t.Post();
    if (WrittenFor) NewMatterWrites.Written(*WrittenFor, t);
  }

  std::unique_ptr<TDM2> dm2;
  std::unique_ptr<TDM> dm;
};

}  // namespace casewindow_test
