// What the case screen shows as a user finds and clears it, and at the size its machine keeps,
// through the real window and its menus.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "acceptance/scenarios/Scenario.h"

namespace acceptance {
namespace {

using CaseScreen = Scenario;

ControlView windowOf(ProgramWindow& program) { return program.control("CaseF", "-"); }

bool within(const ControlView& inner, const ControlView& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The panels under the header, which show a matter's fields.
const char* const kMatterPanels[] = {"CaseDescriptionF", "RA1F",     "RA2F",   "RA3F",      "DepartmentF", "CaType1F",
                                     "CaType2F",         "CaType3F", "StMsgF", "CaseMiscF", "FCSalesTaxF", "BillingBoxF"};

TEST_F(CaseScreen, ClearLeavesNothingOfTheMatterOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ASSERT_TRUE(program().waitForControl("StMsgF", "Shape2", [](const ControlView& v) { return v.showing; }))
      << "the statement message's band closes the matter's group\n" << program().describe();
  program().click("CaseF", "ClearBitBtn");
  ASSERT_TRUE(program().waitForFocus("ClientCode")) << program().describe();
  for (const char* panel : kMatterPanels)
    EXPECT_EQ(program().ask(std::string("names ") + panel), "names") << panel << " still shows part of the matter";
}

bool apart(const ControlView& a, const ControlView& b) {
  return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

TEST_F(CaseScreen, AShownMattersNavigatorLiesInTheButtonBarBesideNotes) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ASSERT_TRUE(program().waitForControl("CaseF", "CaseNavigator", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  const ControlView navigator = program().control("CaseF", "CaseNavigator");
  EXPECT_TRUE(within(navigator, program().control("CaseF", "PanelSpeedBar"))) << program().describe();
  EXPECT_TRUE(apart(navigator, program().control("CaseF", "BitBtnNotes"))) << program().describe();
  // Its four arrows side by side.
  EXPECT_GE(navigator.width, 4 * navigator.height * 3 / 4) << program().describe();
}

// A toolbar button as it shows, and the text its caption asks for.
struct ToolbarCaption {
  const char* button;
  const char* caption;
};

void expectCaptions(ProgramWindow& program, std::initializer_list<ToolbarCaption> rows) {
  for (const ToolbarCaption& row : rows) {
    const ControlView button = program.control("CaseF", row.button);
    EXPECT_TRUE(button.showing) << row.button << "\n" << program.describe();
    EXPECT_EQ(button.text, row.caption) << row.button;
  }
}

TEST_F(CaseScreen, TheToolbarsButtonsCarryTheirCommandsNamesAndAltPressesTheUnderlinedOne) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  expectCaptions(program(), {{"GridViewBitBtn", "Search/Re&place"},
                             {"ClientScreenBitBtn", "&Client Screen"},
                             {"AccountStatusBitBtn", "Account Status"}});
  program().press("alt+p");
  EXPECT_TRUE(program().waitForActiveForm("CaseGridF")) << "Alt+P, underlined on Search/Replace\n" << program().describe();
  program().press("alt+c");  // the grid's Cancel
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  program().click("CaseF", "CalendarBitBtn");
  ASSERT_TRUE(program().waitForControl("CaseF", "ZOLTBitBtn", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  expectCaptions(program(), {{"ZOLTBitBtn", "Cal&endar Zolt"}, {"CaseBitBtn", "C&ase Screen"}});
}

// The size is the machine's setting (Options, Resize screen is off): a window whose machine keeps
// the larger size (10 % more) opens with its controls enlarged by 23/20 and the window with them.
TEST_F(CaseScreen, AWindowKeptLargerOpensWithItsControlsEnlarged) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  const ControlView design = windowOf(program());
  const ControlView save = program().control("CaseF", "SaveBitBtn");
  ASSERT_TRUE(design.showing && save.showing) << program().describe();

  ASSERT_NO_FATAL_FAILURE(startCaseScreenWithSetting("CaFormSize", "1"));
  const ControlView larger = windowOf(program());
  const ControlView largerSave = program().control("CaseF", "SaveBitBtn");
  ASSERT_TRUE(larger.showing && largerSave.showing) << program().describe();
  EXPECT_NEAR(largerSave.width, save.width * 23.0 / 20, 2);
  EXPECT_NEAR(largerSave.height, save.height * 23.0 / 20, 2);
  EXPECT_GT(larger.height, design.height * 21 / 20);
  EXPECT_TRUE(within(largerSave, larger)) << program().describe();
}

}  // namespace
}  // namespace acceptance
