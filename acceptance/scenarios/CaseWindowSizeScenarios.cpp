// The case screen's size as a user changes it: Options, Resize screen, through the real menus.
#include <gtest/gtest.h>

#include "acceptance/scenarios/Scenario.h"

namespace acceptance {
namespace {

using CaseScreen = Scenario;

ControlView windowOf(ProgramWindow& program) { return program.control("CaseF", "-"); }

// Options, Resize screen, then the entry so many places down its list.
void chooseResizeEntry(ProgramWindow& program, int below) {
  program.press("alt+o");
  program.type("r");
  for (int i = 0; i < below; ++i) program.press("Down");
  program.press("Return");
}

bool within(const ControlView& inner, const ControlView& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST_F(CaseScreen, ResizeEnlargesTheWindowWithItsControlsAndResetAsksForAReopening) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  const ControlView design = windowOf(program());
  const ControlView save = program().control("CaseF", "SaveBitBtn");
  ASSERT_TRUE(design.showing && save.showing) << program().describe();

  chooseResizeEntry(program(), 0);  // Increase 10%
  ASSERT_TRUE(program().waitForControl("CaseF", "-", [&](const ControlView& v) { return v.width > design.width; }))
      << "Increase 10% left the window as it was\n" << program().describe();
  const ControlView larger = windowOf(program());
  const ControlView largerSave = program().control("CaseF", "SaveBitBtn");
  // The controls grow by 23/20 and the window with them, less a twentieth of its width.
  EXPECT_NEAR(largerSave.width, save.width * 23.0 / 20, 2);
  EXPECT_NEAR(largerSave.height, save.height * 23.0 / 20, 2);
  EXPECT_GT(larger.height, design.height * 21 / 20);
  EXPECT_TRUE(within(largerSave, larger)) << program().describe();

  chooseResizeEntry(program(), 0);
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) { return box.text == "Nothing to do!"; }))
      << "the size chosen again\n" << program().describe();
  program().press("Return");
  ASSERT_TRUE(program().waitForNoBox());

  chooseResizeEntry(program(), 1);  // Increase 25%
  ASSERT_TRUE(program().waitForControl("CaseF", "SaveBitBtn",
                                       [&](const ControlView& v) { return v.width > largerSave.width; }))
      << "Increase 25% left the window as it was\n" << program().describe();
  const ControlView largest = windowOf(program());
  const ControlView largestSave = program().control("CaseF", "SaveBitBtn");
  EXPECT_NEAR(largestSave.width, save.width * 5.0 / 4, 2);
  EXPECT_GT(largest.width, larger.width);
  EXPECT_TRUE(within(largestSave, largest)) << program().describe();

  // The design size comes back with the next opening, once the user agrees.
  chooseResizeEntry(program(), 2);  // Reset to default
  EXPECT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text == "Please close and re-open the case screen in order for this change to take effect.";
  })) << program().describe();
}

}  // namespace
}  // namespace acceptance
