// What the screens show where a person looks, through the real window under its window manager:
// windows wholly on the screen, a status line that draws its text. The form check
// (acceptance/formcheck) measures every form in the program's own process; these look at the
// pixels and frames only the real desktop gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "acceptance/scenarios/Scenario.h"

namespace acceptance {
namespace {

using ScreenFit = Scenario;

bool onTheScreen(ProgramWindow& program, const ControlView& area) {
  return area.x >= 0 && area.y >= 0 && area.x + area.width <= program.screenWidth() &&
         area.y + area.height <= program.screenHeight();
}

TEST_F(ScreenFit, TheCalendarSearchsStatusLineShowsHowManyItemsWereFound) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  program().press("alt+i");
  ASSERT_TRUE(program().waitForControl("CaseF", "PanelCalSearch", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  program().click("RA1F", "CCACode");
  program().type("AMB");
  program().press("Tab");
  ASSERT_TRUE(program().waitForFocus("CalDate")) << program().describe();
  program().click("CaseF", "DoFindBitBtn");
  ASSERT_TRUE(program().waitForControl("CaseF", "StatusBar2", [](const ControlView& v) {
    return v.text.find("calendar items found.") != std::string::npos && v.text.substr(0, 2) != "0 ";
  })) << program().describe();
  const ControlView status = program().control("CaseF", "StatusBar2");
  const ControlView window = program().control("CaseF", "-");
  EXPECT_LE(status.y + status.height, window.y + window.height) << "the status line below the window's bottom edge\n"
                                                                << program().describe();
  EXPECT_TRUE(onTheScreen(program(), status)) << program().describe();
  // Its text is drawn: the found count's letters darken the line.
  ControlView shownPart = status;
  shownPart.height = std::min(status.height, window.y + window.height - status.y);
  EXPECT_GT(program().darkPixelsIn(shownPart), 40)
      << "nothing drawn in the status line at " << status.x << "," << status.y << " " << status.width << "x"
      << status.height << " of the window's " << window.x << "," << window.y << " " << window.width << "x"
      << window.height << "\n"
      << program().describe();
}

// A desktop's density and screen size.
struct Desktop {
  int dotsPerInch, width, height;
};

void PrintTo(const Desktop& desktop, std::ostream* out) {
  *out << desktop.dotsPerInch << " dpi on " << desktop.width << "x" << desktop.height;
}

class ScreenFitOnDesktops : public Scenario, public ::testing::WithParamInterface<Desktop> {
 protected:
  void SetUp() override {
    setScreenDensity(GetParam().dotsPerInch);
    setScreenSize(GetParam().width, GetParam().height);
  }
};

// The search screen's tool bar: the description's tools, Month View, and the way back. Each is
// drawn where the program says it is (its caption darkens its face), inside the bar and clear of
// the next one.
TEST_P(ScreenFitOnDesktops, TheCalendarSearchsToolBarDrawsEveryButton) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  program().press("alt+i");
  ASSERT_TRUE(program().waitForControl("CaseF", "SpeedButtonMonth", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  const ControlView bar = program().control("CaseF", "PanelCalendar");
  int rightOfTheLast = bar.x;
  for (const char* name : {"SBNarrativeCodes", "SBExpandNarrative", "SBSpellCheck", "SBCopyDescription",
                           "SpeedButtonMonth", "ClientBitBtn", "CaseBitBtn"}) {
    const ControlView button = program().control("CaseF", name);
    ASSERT_TRUE(button.showing) << name << "\n" << program().describe();
    EXPECT_GE(button.x, rightOfTheLast) << name << " over the button before it";
    EXPECT_LE(button.x + button.width, bar.x + bar.width) << name << " past the bar's end";
    EXPECT_TRUE(onTheScreen(program(), button)) << name;
    EXPECT_GT(program().darkPixelsIn(button), 20) << name << " not drawn at " << button.x << "," << button.y << " "
                                                  << button.width << "x" << button.height << "\n"
                                                  << program().describe();
    rightOfTheLast = button.x + button.width;
  }
}

bool overlap(const ControlView& a, const ControlView& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The notes come up with the matter: whole on the screen, and where the screen leaves room, clear
// of the main window's Save, Clear and Exit and of the matter's client and suffix (at 120 dots per
// inch a 1024x768 screen leaves no place clear of both: the buttons come first).
TEST_P(ScreenFitOnDesktops, TheMattersNotesComeUpWhollyOnTheScreenClearOfTheButtonsAndTheMattersKey) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_TRUE(program().waitForActiveForm("NotesF")) << program().describe();
  const ControlView notes = program().control("NotesF", "-");
  const std::string where = "the notes' client area at " + std::to_string(notes.x) + "," + std::to_string(notes.y) +
                            " " + std::to_string(notes.width) + "x" + std::to_string(notes.height);
  EXPECT_TRUE(onTheScreen(program(), notes)) << where;
  EXPECT_TRUE(onTheScreen(program(), program().control("NotesF", "Close"))) << program().describe();
  const ControlView buttons = program().control("CaseF", "PanelButtons");
  ASSERT_TRUE(buttons.showing) << program().describe();
  EXPECT_FALSE(overlap(notes, buttons)) << where << " covers the main window's buttons at " << buttons.x << ","
                                        << buttons.y << " " << buttons.width << "x" << buttons.height;
  if (GetParam().dotsPerInch == 120 && GetParam().width == 1024) return;
  for (const char* key : {"ClientCode", "CaseSuffix"}) {
    const ControlView part = program().control("ClientCaseLookF1", key);
    ASSERT_TRUE(part.showing) << key << "\n" << program().describe();
    EXPECT_FALSE(overlap(notes, part)) << where << " covers the matter's " << key << " at " << part.x << "," << part.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScreenFitOnDesktops,
                         ::testing::Values(Desktop{96, 1280, 1024}, Desktop{120, 1280, 1024}, Desktop{96, 1024, 768},
                                           Desktop{120, 1024, 768}),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return "At" + std::to_string(info.param.dotsPerInch) + "On" +
                                  std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace acceptance
