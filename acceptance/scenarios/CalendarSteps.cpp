#include "acceptance/scenarios/CalendarSteps.h"

#include <gtest/gtest.h>

#include <ctime>

namespace acceptance {

std::string dayTyped(int daysFromToday) {
  std::time_t day = std::time(nullptr) + daysFromToday * 24 * 60 * 60;
  std::tm local{};
  localtime_r(&day, &local);
  char digits[16];
  std::strftime(digits, sizeof digits, "%m%d%Y", &local);
  return digits;
}

void searchByAttorney(ProgramWindow& program, const std::string& code) {
  program.press("alt+i");
  ASSERT_TRUE(program.waitForControl("CaseF", "PanelCalSearch", [](const ControlView& v) { return v.showing; }))
      << program.describe();
  program.click("RA1F", "CCACode");
  program.type(code);
  program.press("Tab");
  // A click sent before the program has taken that Tab would land on the list still covering the
  // dates and choose another attorney, so the focus reaching the first date shows the list gone.
  ASSERT_TRUE(program.waitForFocus("CalDate")) << program.describe();
  ASSERT_EQ(program.control("RA1F", "CCACode").text, code) << program.describe();
}

void openTheDeposition(ProgramWindow& program) {
  ASSERT_NO_FATAL_FAILURE(searchByAttorney(program, "LPW"));
  program.clickLeftEnd("CaseDescriptionF", "CalDate");
  program.type(dayTyped(0));
  program.clickLeftEnd("CaseDescriptionF", "CalDate2");
  program.type(dayTyped(30));
  program.click("CaseF", "DoFindBitBtn");
  ASSERT_TRUE(program.waitForControl("CaseF", "StatusBar2",
                                     [](const ControlView& v) { return v.text == "2 calendar items found."; }))
      << program.describe();
  ASSERT_NO_FATAL_FAILURE(program.clickCell("CaseF", "CalGrid", 1, 1));
  program.press("Return");
  ASSERT_TRUE(program.waitForControl("MemoF", "Description", [](const ControlView& v) {
    return v.text.rfind("Deposition of the charterer's port captain.", 0) == 0;
  })) << program.describe();
  // The header reads the matter again as the focus passes its suffix on the way to the date.
  ASSERT_TRUE(program.waitForFocus("CalDate")) << program.describe();
}

}  // namespace acceptance
