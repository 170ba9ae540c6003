// The main block's start list names classes in the program's start order, the hosted panels among
// its data modules and dialogs; the panel table says which panels the window makes itself. The two
// agree: the start makes every panel but those made on first need, and none of those.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/StartupForms.h"
#include "casewindow/panels/HostedPanels.h"

namespace {

TEST(StartupPanels, TheStartMakesEveryHostedPanelButThoseTheWindowMakesOnFirstNeed) {
  const std::vector<AnsiString>& started = StartupFormClassNames();
  for (const HostedPanelFacts& row : kHostedPanels) {
    const bool madeAtStart = std::find(started.begin(), started.end(), row.className) != started.end();
    EXPECT_NE(madeAtStart, row.madeOnFirstNeed) << row.name;
  }
}

}  // namespace
