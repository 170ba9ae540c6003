/*
 * Checks how TEnhancedINI reads and writes numbered lists, where the entries of a base such as
 * U_DCT are the keys U_DCT_0, U_DCT_1 and on, matched without regard to case, and writing puts a
 * count key before the entries. The tests cover empty entries, entries past the count, a count far
 * past the entries, keys that are not plain numbers, a number given twice, and a rewrite that
 * keeps another list with a longer base.
 */
#include <gtest/gtest.h>

#include "framework/base/StringList.h"
#include "spell/EnhancedINI.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {

TEST(EnhancedINITest, ListsReadEveryNumberedKeyWhateverTheCountAndSkipEmptyEntries) {
  const std::string path = qn::testing::makeScratchDir("enhanced-ini") + "/VORLEX.CFG";
  qn::testing::writeFileText(path,
                             "[vorlex]\n"
                             "ID=1\n"
                             "U_DCT_ListCount=3\n"
                             "U_DCT_0=Tdefault.udt\n"
                             "U_DCT_1=\n"
                             "u_dct_2=Ffirm.udt\n"
                             "U_DCT_3=beyond the count\n"
                             "U_MU_DCT_ListCount=1\n"
                             "U_MU_DCT_0=Tenglish.dct\n");
  TEnhancedINI ini(path);
  StringList list;
  // The stale entry must be gone after the read, so ReadList replaces the list's contents rather
  // than adding to them.
  list.Add("replaced");
  // Section and base differ in case from the file; the empty U_DCT_1 is dropped, so the later
  // entries move up one place each.
  ini.ReadList("VORLEX", "U_DCT", list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], "Tdefault.udt");
  EXPECT_EQ(list[1], "Ffirm.udt");
  EXPECT_EQ(list[2], "beyond the count") << "an entry the count leaves out is read all the same";
  EXPECT_TRUE(ini.SectionExists("vorlex"));
  EXPECT_FALSE(ini.SectionExists("other"));

  StringList written;
  written.Add("Tlegal.udt");
  ini.WriteList("vorlex", "U_DCT", written);
  // The new list is written at the section's end, after the keys that were kept.
  EXPECT_EQ(qn::testing::readFileText(path),
            "[vorlex]\n"
            "ID=1\n"
            "U_MU_DCT_ListCount=1\n"
            "U_MU_DCT_0=Tenglish.dct\n"
            "U_DCT_ListCount=1\n"
            "U_DCT_0=Tlegal.udt\n")
      << "the old list's keys go, another list with a longer base stays";
  // A base with no keys at all empties the list, here dropping the three entries read above.
  ini.ReadList("vorlex", "Missing", list);
  EXPECT_EQ(list.Count(), 0);
}

// A damaged count names more entries than a section can hold: the list is the entries there are.
TEST(EnhancedINITest, ACountPastTheEntriesReadsTheEntriesThereAreInNumberOrder) {
  const std::string path = qn::testing::makeScratchDir("enhanced-ini") + "/VORLEX.CFG";
  qn::testing::writeFileText(path,
                             "[vorlex]\n"
                             "U_DCT_ListCount=2147483647\n"
                             "U_DCT_7=Tseventh.udt\n"
                             "U_DCT_01=Fnot an entry.udt\n"
                             "U_DCT_-1=Fnot an entry either.udt\n"
                             "U_DCT_0=Tdefault.udt\n"
                             "U_DCT_7=Fsecond seventh.udt\n"
                             "U_DCT_ListCount=1\n");
  StringList list;
  TEnhancedINI(path).ReadList("vorlex", "U_DCT", list);
  // Only 0 and 7 are entry numbers here, since 01 and -1 are not read as plain numbers, and
  // neither count limits the list.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], "Tdefault.udt");
  EXPECT_EQ(list[1], "Tseventh.udt") << "the first of two entries of one number";
}

}  // namespace
