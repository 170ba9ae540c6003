// The three-way compare every screen's write rests on.
#include "core/ScreenEditMerge.h"

#include <gtest/gtest.h>

namespace {

// Field holds the name, the value this user read, the value now stored and the value this user
// typed, in that order.
struct MergeCase {
  const char* Story;
  ScreenFieldEdit Field;
  bool Written;
  bool Conflict;
};

class ScreenEditMergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(ScreenEditMergeCases, DecidesOneField) {
  const MergeCase& C = GetParam();
  // Written means the field's index is in ToWrite; Conflict means the whole merge is refused.
  const ScreenEditMerge M = MergeScreenEdits({C.Field});
  EXPECT_EQ(!M.ToWrite.empty(), C.Written) << C.Story;
  EXPECT_EQ(M.Refused(), C.Conflict) << C.Story;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ScreenEditMergeCases,
    ::testing::Values(
        MergeCase{"nobody changed it", {"Alt ID", "A", "A", "A"}, false, false},
        MergeCase{"only this user changed it", {"Alt ID", "A", "A", "B"}, true, false},
        MergeCase{"only the other workstation changed it", {"Alt ID", "A", "C", "A"}, false, false},
        MergeCase{"both changed it differently", {"Alt ID", "A", "C", "B"}, false, true},
        MergeCase{"both changed it the same way", {"Alt ID", "A", "B", "B"}, false, false},
        MergeCase{"this user blanked it", {"Alt ID", "A", "A", ""}, true, false},
        MergeCase{"the other blanked it, this user changed it", {"Alt ID", "A", "", "B"}, false,
                  true}),
    [](const auto& Info) { return "Case" + std::to_string(Info.index); });

// Opened and Closed were changed differently by both sides, so they conflict; Sales Tax changed
// only elsewhere and is left alone.
TEST(ScreenEditMerge, AConflictAnywhereRefusesTheWholeWriteButListsEveryField) {
  const ScreenEditMerge M = MergeScreenEdits({{"Alt ID", "A", "A", "B"},
                                              {"Sales Tax", "N", "Y", "N"},
                                              {"Opened", "01/01/21", "02/02/22", "03/03/23"},
                                              {"Closed", "", "04/04/24", "05/05/25"}});
  ASSERT_TRUE(M.Refused());
  ASSERT_EQ(M.Conflicts.size(), 2u);
  EXPECT_EQ(M.Conflicts[0].Name, "Opened");
  EXPECT_EQ(M.Conflicts[1].Name, "Closed");
  // Index is the field's place in the input list.
  EXPECT_EQ(M.Conflicts[0].Index, 2u);
  EXPECT_EQ(M.Conflicts[1].Index, 3u);
  ASSERT_EQ(M.ToWrite.size(), 1u);  // what would be written were it not refused
  // Alt ID, at index 0, is still listed for writing even though the write is refused.
  EXPECT_EQ(M.ToWrite[0], 0u);
}

TEST(ScreenEditMerge, TheMessageNamesEachFieldWithTheStoredAndTheTypedValue) {
  // Each conflict entry gives the name, the stored value and this user's value.
  const AnsiString Text = ScreenEditConflictMessage(
      "ADAMS-1", {{"Alternate ID", "ADAMS-NEW   ", "ADAMS-MINE"}, {"Closed", "   ", "12/01/26"}});
  EXPECT_NE(Text.find("ADAMS-1 was not saved"), AnsiString::npos) << Text;
  // The stored value shows without its trailing blanks, and a value of only blanks shows as
  // "(blank)".
  EXPECT_NE(Text.find("Alternate ID: stored \"ADAMS-NEW\", yours \"ADAMS-MINE\""),
            AnsiString::npos)
      << Text;
  EXPECT_NE(Text.find("Closed: stored (blank), yours \"12/01/26\""), AnsiString::npos) << Text;
}

}  // namespace
