/*
 * NextFreeSuffix counts up the number at the end of a suffix past every suffix the callback
 * reports taken. Zero-padding is kept, so "A09" becomes "A10". A suffix with no number gets "1"
 * appended, and leading spaces are dropped. An empty result means the next number will not fit in
 * seven characters, or a thousand candidates were taken.
 */
#include "core/NextFreeSuffix.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Case {
  const char* suffix;
  std::set<std::string> taken;
  const char* offered;
};

TEST(NextFreeSuffix, CountsOnTheNumberAtTheEndPastTheTakenOnes) {
  const Case cases[] = {
      {"9", {}, "10"},
      {"9", {"10", "11"}, "12"},
      {"  12", {}, "13"},
      {"A09", {}, "A10"},
      {"A099", {"A100"}, "A101"},
      {"B", {}, "B1"},
      {"2024-1", {"2024-2"}, "2024-3"},
      // No room left in seven characters: nothing is offered.
      {"9999999", {}, ""},
      {"ABCDEF9", {}, ""},
      {"ABCDEF8", {"ABCDEF9"}, ""},
  };
  for (const Case& c : cases) {
    const AnsiString offered =
        NextFreeSuffix(c.suffix, [&](const AnsiString& s) { return c.taken.count(std::string(s)) > 0; });
    EXPECT_EQ(std::string(offered), c.offered) << c.suffix;
  }
}

TEST(NextFreeSuffix, GivesUpAfterAThousandTakenSuffixes) {
  int asked = 0;
  // A callback that reports every candidate as taken is asked exactly 1000 times before "" is
  // returned.
  EXPECT_EQ(std::string(NextFreeSuffix("1", [&](const AnsiString&) { return ++asked > 0; })), "");
  EXPECT_EQ(asked, 1000);
}

}  // namespace
