// The case screen's header at workstation 01 while another workstation's commit holds the case
// file longer than a read waits (as on a loaded disk): whatever the header could not read is told
// in words and not the engine's (the fixture's TearDown), the typing stays, and once the commit
// is done the same keys find the matter.
#include <gtest/gtest.h>

#include <string>

#include "acceptance/scenarios/TwoWorkstations.h"
#include "platform/recmgr/tests/CommitInProgress.h"

namespace acceptance {
namespace {

constexpr const char* kCaseUnread = "The case file could not be read: another workstation is writing to it.";

// How long the commit lasts: over the client code's Tab only, or over the suffix's Tab too.
enum class CommitLasts { OverTheClientsTab, OverTheSuffixsTabToo };

class TwoWorkstationsHeldFile : public TwoWorkstationsScenario {
 protected:
  void told(ProgramWindow& workstation) {
    boxSaying(workstation, kCaseUnread);
    workstation.clickBoxButton("OK");
    ASSERT_TRUE(workstation.waitForNoBox()) << workstation.describe();
  }

  void walk(CommitLasts lasts) {
    ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
    ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(second(), "ADAMS", "1"));
    ASSERT_NO_FATAL_FAILURE(acceptance::closeTheNotes(second()));

    first().type("ADAMS");
    ASSERT_TRUE(first().waitForControl("ClientCaseLookF1", "ClientCode", [](const ControlView& v) {
      return trimmed(v.text) == "ADAMS";
    })) << first().describe();
    {
      qn::recmgr::testing::CommitInProgress commit(dataFolder() + "/YCase.qf");
      ASSERT_TRUE(commit.holding());
      // Leaving the client code enters the suffix, whose list is the case file's.
      first().press("Tab");
      ASSERT_NO_FATAL_FAILURE(told(first()));
      ASSERT_TRUE(first().waitForFocus("CaseSuffix")) << first().describe();
      first().type("1");
      if (lasts == CommitLasts::OverTheSuffixsTabToo) {
        first().press("Tab");
        ASSERT_NO_FATAL_FAILURE(told(first()));
        ASSERT_TRUE(first().waitForFocus("CaseSuffix")) << "the suffix keeps the focus\n" << first().describe();
      }
    }
    EXPECT_EQ(trimmed(first().control("ClientCaseLookF1", "ClientCode").text), "ADAMS") << "the typing stays";
    EXPECT_EQ(trimmed(first().control("ClientCaseLookF1", "CaseSuffix").text), "1") << "the typing stays";
    first().press("Tab");
    ASSERT_NO_FATAL_FAILURE(acceptance::closeTheNotes(first()));
    EXPECT_TRUE(first().waitForControl("DepartmentF", "TableCode", [](const ControlView& v) {
      return v.showing && trimmed(v.text) == "PR";
    })) << "ADAMS-1 shown\n" << first().describe();
  }
};

TEST_F(TwoWorkstationsHeldFile, ASuffixEnteredWhileTheCaseFileIsHeldIsToldAndTakesTheMatterOnceFree) {
  walk(CommitLasts::OverTheClientsTab);
}

TEST_F(TwoWorkstationsHeldFile, ASuffixLeftWhileTheCaseFileIsStillHeldIsToldAgainAndKeepsTheFocus) {
  walk(CommitLasts::OverTheSuffixsTabToo);
}

}  // namespace
}  // namespace acceptance
