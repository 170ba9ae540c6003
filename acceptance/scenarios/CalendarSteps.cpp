/*
 * Drives the calendar window as a person would, and computes the dates and month-view grid cells
 * those steps need from the local clock. Each step asserts the screen it leaves behind before
 * returning, so callers wrap it in ASSERT_NO_FATAL_FAILURE and the next step starts on a settled
 * screen. The search steps stack: openTheDeposition calls findLpwsNextThirtyDays, which calls
 * askForLpwsNextThirtyDays, which calls searchByAttorney.
 */
#include "acceptance/scenarios/CalendarSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "acceptance/scenarios/Scenario.h"

namespace acceptance {

std::string dayTyped(int daysFromToday) {
  // Whole days are added as seconds to the current instant; %m%d%Y then gives eight digits with no
  // separators.
  std::time_t day = std::time(nullptr) + daysFromToday * 24 * 60 * 60;
  std::tm local{};
  localtime_r(&day, &local);
  char digits[16];
  std::strftime(digits, sizeof digits, "%m%d%Y", &local);
  return digits;
}

int monthViewDay(int daysFromToday) {
  std::time_t now = std::time(nullptr);
  std::tm day{};
  localtime_r(&now, &day);
  // mktime later normalizes a day past the month's end into the next month; noon and tm_isdst -1
  // keep a daylight-saving shift from pulling lround off the whole day count.
  day.tm_mday += daysFromToday;
  day.tm_hour = 12;
  day.tm_min = day.tm_sec = 0;
  day.tm_isdst = -1;
  std::tm first{};
  localtime_r(&now, &first);
  first.tm_mday = 1;
  first.tm_hour = 12;
  first.tm_min = first.tm_sec = 0;
  first.tm_isdst = -1;
  const std::time_t firstNoon = std::mktime(&first);
  // For a first that falls on a Wednesday (wday 3), the 11th lies 10 days after it, so its place
  // is 3 + 10 = 13; a Sunday first counts as 7, so the view opens a whole week early.
  const int before = first.tm_wday == 0 ? 7 : first.tm_wday;
  return before + static_cast<int>(std::lround(std::difftime(std::mktime(&day), firstNoon) / (24 * 60 * 60)));
}

// Day 13 gives column 13 % 7 = 6 and row 1 + 1*6 + 1 = 8: past the title row, past one six-row
// week, and just under the day's number.
std::pair<int, int> firstEntryCell(int day) { return {day % 7, 1 + day / 7 * 6 + 1}; }

void typeAnItemOfAdamsOne(ProgramWindow& program, const std::string& day, const std::string& start,
                          const std::string& end, const std::string& description) {
  ASSERT_NO_FATAL_FAILURE(findMatter(program, "ADAMS", "1"));
  // The second attorney showing means the matter's lookup is done before the date is typed.
  ASSERT_TRUE(program.waitForControl("CaseF", "Atty2", [](const ControlView& v) { return trimmed(v.text) == "LPW"; }))
      << program.describe();
  EXPECT_EQ(trimmed(program.control("CaseF", "Atty1").text), "AMB");
  program.clickLeftEnd("CaseDescriptionF", "CalDate");
  program.type(day);
  program.press("Tab");
  program.type(start);
  program.press("Tab");
  // The Tab after this is pressed even when the end is empty, so the focus still reaches Item 1.
  if (!end.empty()) program.type(end);
  // On to Item 1.
  program.press("Tab");
  program.type("HR");
  program.click("MemoF", "Description");
  program.type(description);
}

void saveClearingTheScreen(ProgramWindow& program) {
  program.press("alt+s");
  ASSERT_TRUE(program.waitForBox([](const MessageBoxView& box) {
    return box.text == "This item was successfully saved.  Clear the screen?";
  })) << program.describe();
  program.clickBoxButton("Yes");
  // Returning only once the box is gone keeps later keys from reaching it.
  ASSERT_TRUE(program.waitForNoBox());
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

void askForLpwsNextThirtyDays(ProgramWindow& program) {
  ASSERT_NO_FATAL_FAILURE(searchByAttorney(program, "LPW"));
  program.clickLeftEnd("CaseDescriptionF", "CalDate");
  program.type(dayTyped(0));
  program.clickLeftEnd("CaseDescriptionF", "CalDate2");
  program.type(dayTyped(30));
}

void findLpwsNextThirtyDays(ProgramWindow& program) {
  ASSERT_NO_FATAL_FAILURE(askForLpwsNextThirtyDays(program));
  program.click("CaseF", "DoFindBitBtn");
  ASSERT_TRUE(program.waitForControl("CaseF", "StatusBar2",
                                     [](const ControlView& v) { return v.text == "2 calendar items found."; }))
      << program.describe();
}

void openTheDeposition(ProgramWindow& program) {
  ASSERT_NO_FATAL_FAILURE(findLpwsNextThirtyDays(program));
  // The first row is the deposition, the earlier of the two items found.
  ASSERT_NO_FATAL_FAILURE(program.clickCell("CaseF", "CalGrid", 1, 1));
  program.press("Return");
  ASSERT_TRUE(program.waitForControl("MemoF", "Description", [](const ControlView& v) {
    return v.text.rfind("Deposition of the charterer's port captain.", 0) == 0;
  })) << program.describe();
  // The header reads the matter again as the focus passes its suffix on the way to the date.
  ASSERT_TRUE(program.waitForFocus("CalDate")) << program.describe();
}

}  // namespace acceptance
