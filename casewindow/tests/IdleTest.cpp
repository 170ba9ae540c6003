// The main window's idle handler: the code panels open one per idle cycle in a fixed order, and
// the warning flash swaps the colours of the lines and the button panel every 500 ms.
#include "casewindow/tests/DemoStartFixture.h"
#include "casewindow/tests/TestPanels.h"
#include "framework/ui/controls/Panel.h"

namespace casewindow_test {
namespace {

// opened is filled with each test panel's name, in the order the idle handler opens the panels.
class IdleTest : public DemoStartFixture {
 protected:
  // Runs idle cycles until nothing more opens (at most a few more than there are stages).
  void runIdleCycles(int cycles) {
    // Each call to runUntilIdle is one idle cycle.
    for (int i = 0; i < cycles; ++i) ASSERT_TRUE(Application->runUntilIdle());
  }

  std::vector<std::string> opened;
};

TEST_F(IdleTest, OnePanelOpensPerIdleCycleInOrderAndAnAbsentOneIsSkipped) {
  // The panels are created in a different order from the expected one, so the order checked below
  // comes from the handler. RA3F is never created, so its stage is skipped.
  createTestPanels({"CaType3F", "StMsgF", "DepartmentF", "CaType2F", "CaType1F", "RA2F", "RA1F"}, opened);
  startWith({"250101"});
  show();
  const std::vector<std::string> order = {"RA1F", "RA2F", "CaType1F", "CaType2F", "DepartmentF", "StMsgF", "CaType3F"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    runIdleCycles(1);
    ASSERT_EQ(opened.size(), i + 1) << "one per cycle";
    EXPECT_EQ(opened.back(), order[i]);
  }
  // After the seven panels the step stands at 8. RA3F's stage, which comes between DepartmentF and
  // StMsgF, is passed over without taking a cycle of its own.
  EXPECT_EQ(PanelInitStep, 8);
  runIdleCycles(3);
  EXPECT_EQ(opened, order) << "nothing opens after the last stage";
}

TEST_F(IdleTest, TheCalendarOpensNothingAfterTheDepartment) {
  createTestPanels({"RA1F", "RA2F", "CaType1F", "CaType2F", "DepartmentF", "RA3F", "StMsgF", "CaType3F"}, opened);
  // The trailing "d" on the date starts calendar mode. There the handler opens nothing after
  // DepartmentF, yet the step still reaches 8.
  startWith({"250101d"});
  show();
  runIdleCycles(10);
  EXPECT_EQ(opened, (std::vector<std::string>{"RA1F", "RA2F", "CaType1F", "CaType2F", "DepartmentF"}));
  EXPECT_EQ(PanelInitStep, 8);
}

TEST_F(IdleTest, NothingHappensOnceTheCodeTablesFailed) {
  createTestPanels({"RA1F", "RA2F"}, opened);
  startWith({"250101"});
  show();
  // After the code tables have failed, idle cycles open no panel, leave the step at 0 and leave
  // the flash colours alone. They do not advance the clock either.
  CodeTablesOpenFailed = true;
  caseF->WarningFlash = true;
  const TColor top = caseF->PanelTopLine->Color();
  const std::uint64_t before = clock.milliseconds();
  runIdleCycles(3);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(PanelInitStep, 0);
  EXPECT_EQ(caseF->PanelTopLine->Color(), top);
  EXPECT_EQ(clock.milliseconds(), before);
}

TEST_F(IdleTest, TheWarningFlashSwapsTheColoursEvery500Milliseconds) {
  startWith({"250101"});
  show();
  caseF->WarningFlash = true;
  std::uint64_t before = clock.milliseconds();
  runIdleCycles(1);
  // The handler sleeps on the framework clock that the fixture controls, so the 500 ms shows up as
  // a clock advance, with no real wait.
  EXPECT_EQ(clock.milliseconds() - before, 500u) << "slept on the framework's clock";
  EXPECT_EQ(caseF->PanelTopLine->Color(), clRed);
  EXPECT_EQ(caseF->PanelBottomLine->Color(), clBlue);
  EXPECT_EQ(caseF->PanelButtons->Color(), clBlue);
  before = clock.milliseconds();
  runIdleCycles(1);
  EXPECT_EQ(clock.milliseconds() - before, 500u);
  EXPECT_EQ(caseF->PanelTopLine->Color(), clBlue);
  EXPECT_EQ(caseF->PanelBottomLine->Color(), clRed);
  EXPECT_EQ(caseF->PanelButtons->Color(), clRed);
}

TEST_F(IdleTest, NearTheTickCountsWrapTheFlashDoesNotWait) {
  // The clock is set 100 ms below the 32-bit wrap, so a 500 ms wait would cross it. The handler
  // skips the sleep but still swaps the colours.
  clock.setMilliseconds(0xFFFFFFFFull - 100);
  startWith({"250101"});
  show();
  caseF->WarningFlash = true;
  const std::uint64_t before = clock.milliseconds();
  runIdleCycles(1);
  EXPECT_EQ(clock.milliseconds(), before);
  EXPECT_EQ(caseF->PanelTopLine->Color(), clRed);
}

}  // namespace
}  // namespace casewindow_test
