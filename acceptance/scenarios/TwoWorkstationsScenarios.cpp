// Two workstations on one matter, as an office meets them: workstation 01 and 02 in their own real
// windows on one data folder, each typed into at a typist's pace, then what each screen says and
// what the case file holds. One table: each row a walk through both screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <thread>
#include <utility>

#include "acceptance/scenarios/TwoWorkstations.h"
#include "app/programtests/DemoRecords.h"
#include "testing/TestFiles.h"

namespace acceptance {
namespace {

const char* const kAdamsOne = "ADAMS        1";
const char* const kAdamsTwo = "ADAMS        2";
const char* const kLockQuestion = "A record lock was encountered.  Retry?";

// Where the case record keeps its budgets: packed decimals of six bytes with two decimals.
constexpr int kFeeBudgetOffset = 146;
constexpr int kCostBudgetOffset = 152;
// Where it keeps the date opened: a record date, six characters.
constexpr int kDateOpenedOffset = 162;

// The amount a box shows, its thousands separators left out, with two decimals ("13000" as
// "13000.00"); a text that is no amount as it is.
std::string amountText(std::string text) {
  text = trimmed(text);
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end) return text;
  char twoDecimals[32];
  std::snprintf(twoDecimals, sizeof twoDecimals, "%.2f", value);
  return twoDecimals;
}

// The stored record of the matter among a dump of the case file, as its hex; empty without one.
std::string matterHex(const std::string& dump, const std::string& key) {
  const std::vector<std::string> texts = demoprograms::dumpedRecordTexts(dump);
  std::size_t at = 0;
  for (const std::string& text : texts) {
    at = dump.find("\"hex\":\"", at) + 7;
    if (text.compare(4, key.size(), key) == 0) return dump.substr(at, dump.find('"', at) - at);
  }
  return {};
}

// A packed decimal of six bytes with two decimals, at its offset in the record's hex, as "1234.00";
// the last of its twelve digits is the sign, D for a negative amount.
std::string packedAmount(const std::string& hex, int offset) {
  if (hex.size() < static_cast<std::size_t>(offset + 6) * 2) return "(no record)";
  const std::string digits = hex.substr(static_cast<std::size_t>(offset) * 2, 12);
  const long long cents = std::stoll(digits.substr(0, 11));
  const bool negative = digits[11] == 'D' || digits[11] == 'd';
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", negative ? "-" : "", cents / 100, cents % 100);
  return text;
}

// The text of the record's bytes at their offset in its hex.
std::string recordText(const std::string& hex, int offset, int length) {
  if (hex.size() < static_cast<std::size_t>(offset + length) * 2) return "(no record)";
  std::string text;
  for (int i = 0; i < length; ++i)
    text += static_cast<char>(std::stoi(hex.substr(static_cast<std::size_t>(offset + i) * 2, 2), nullptr, 16));
  return text;
}

class TwoWorkstations;

// One walk of the table: its name, the screen both start in and the steps through both screens,
// asserting as they go.
struct CaseWalk {
  const char* name;
  void (*walk)(TwoWorkstations&);
  bool inTheCalendar = false;
};

void PrintTo(const CaseWalk& walk, std::ostream* out) { *out << walk.name; }

class TwoWorkstations : public TwoWorkstationsScenario, public ::testing::WithParamInterface<CaseWalk> {
 public:
  ProgramWindow& ws01() { return first(); }
  ProgramWindow& ws02() { return second(); }

  // The matter found at both workstations; ADAMS-1's notes closed as they come up.
  void showAtBoth(const std::string& suffix) {
    for (ProgramWindow* workstation : {&ws01(), &ws02()}) {
      SCOPED_TRACE(workstation == &ws01() ? "at workstation 01" : "at workstation 02");
      ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(*workstation, "ADAMS", suffix));
      if (suffix == "1") { ASSERT_NO_FATAL_FAILURE(acceptance::closeTheNotes(*workstation)); }
      ASSERT_TRUE(workstation->waitForControl("CaseMiscF", "FeeBudget", [](const ControlView& v) {
        return v.showing && !trimmed(v.text).empty();
      })) << workstation->describe();
    }
  }

  // A budget box of the matter shown retyped and left: the whole value typed at once.
  void change(ProgramWindow& workstation, const char* box, const std::string& value) {
    ASSERT_NO_FATAL_FAILURE(acceptance::retype(workstation, "CaseMiscF", box, value));
    workstation.press("Tab");
  }

  // The same, at a workstation whose first key meets the other workstation's hold on the matter:
  // the program waits a moment and asks; the typist answers No and goes on, and nothing typed is
  // lost.
  void changeHeldElsewhere(ProgramWindow& workstation, const char* box, const std::string& value) {
    ASSERT_NO_FATAL_FAILURE(acceptance::retype(workstation, "CaseMiscF", box, value.substr(0, 1)));
    ASSERT_NO_FATAL_FAILURE(answerBox(workstation, kLockQuestion, "No"));
    EXPECT_TRUE(shows(workstation, box, value.substr(0, 1))) << "the first key is kept";
    // Back in the box once the question has gone, the typist goes on after what was typed.
    workstation.press("End");
    workstation.type(value.substr(1));
    workstation.press("Tab");
    EXPECT_TRUE(shows(workstation, box, value)) << workstation.describe();
  }

  // The matter's opening date typed as month and day, the picker then left.
  void changeOpeningDate(ProgramWindow& workstation, const std::string& monthAndDay) {
    workstation.click("BillingBoxF", "DateOpened");
    // The click lands in some part of the date; Left steps back to the month.
    for (int step = 0; step < 3; ++step) workstation.press("Left");
    workstation.type(monthAndDay);
    workstation.press("Tab");
  }
  std::string openingDateShown(ProgramWindow& workstation) {
    return workstation.control("BillingBoxF", "DateOpened").text;
  }

  void save(ProgramWindow& workstation) { workstation.press("alt+s"); }

  // The workstation has saved: its screen views the matter again.
  bool saved(ProgramWindow& workstation) {
    return workstation.waitUntil([&] {
      return !workstation.messageBox().shown && workstation.control("CaseF", "CaseNavigatorNext").enabled;
    });
  }

  ::testing::AssertionResult shows(ProgramWindow& workstation, const char* box, const std::string& value) {
    std::string shown;
    if (workstation.waitForControl("CaseMiscF", box, [&](const ControlView& v) { return (shown = amountText(v.text)) == amountText(value); }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << box << " shows " << shown << ", not " << value;
  }

  std::string stored(const char* key, int offset) { return packedAmount(matterHex(dumped("YCase.qf"), key), offset); }
  ::testing::AssertionResult holds(const char* key, int offset, const std::string& value) {
    std::string now;
    if (ws01().waitUntil([&] { return (now = stored(key, offset)) == value; }, std::chrono::seconds(30)))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the file holds " << now << ", not " << value;
  }
  bool holdsMatter(const char* key) { return !matterHex(dumped("YCase.qf"), key).empty(); }
  std::string storedText(const char* key, int offset, int length) {
    return recordText(matterHex(dumped("YCase.qf"), key), offset, length);
  }

  // The program folder both run from, when they share one.
  std::string sharedProgramFolder;
};

TEST_P(TwoWorkstations, Walk) {
  if (GetParam().inTheCalendar) {
    // Both run from one program folder, as from an office's shared installation.
    sharedProgramFolder = runFromAProgramFolderOfItsOwn();
    ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  } else {
    ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
  }
  GetParam().walk(*this);
}

// Both change a different budget of ADAMS-1 (fee 12000, cost 1500): the one to begin first changes
// the fee and saves first; the other, held off at its first key, changes the cost and saves after
// the pause. Its save keeps the first one's change and shows it.
void differentFields(TwoWorkstations& t, ProgramWindow& begins, ProgramWindow& follows, std::chrono::seconds pause) {
  ASSERT_NO_FATAL_FAILURE(t.showAtBoth("1"));
  ASSERT_NO_FATAL_FAILURE(t.change(begins, "FeeBudget", "13000.00"));
  ASSERT_NO_FATAL_FAILURE(t.changeHeldElsewhere(follows, "CostBudget", "1600.00"));
  t.save(begins);
  ASSERT_TRUE(t.saved(begins)) << begins.describe();
  EXPECT_TRUE(t.holds(kAdamsOne, kFeeBudgetOffset, "13000.00"));
  std::this_thread::sleep_for(pause);
  t.save(follows);
  ASSERT_TRUE(t.saved(follows)) << follows.describe();
  EXPECT_TRUE(t.holds(kAdamsOne, kCostBudgetOffset, "1600.00"));
  EXPECT_EQ(t.stored(kAdamsOne, kFeeBudgetOffset), "13000.00");
  EXPECT_TRUE(t.shows(follows, "FeeBudget", "13000.00")) << follows.describe();
  EXPECT_TRUE(t.shows(follows, "CostBudget", "1600.00")) << follows.describe();
  EXPECT_TRUE(t.shows(begins, "FeeBudget", "13000.00")) << begins.describe();
}

void differentFieldsTheFirstToBeginSavesFirst(TwoWorkstations& t) {
  differentFields(t, t.ws01(), t.ws02(), std::chrono::seconds(0));
}

// The roles the other way round: workstation 02 begins and saves first.
void differentFieldsTheSecondWorkstationSavesFirst(TwoWorkstations& t) {
  differentFields(t, t.ws02(), t.ws01(), std::chrono::seconds(0));
}

void differentFieldsFiveSecondsApart(TwoWorkstations& t) {
  differentFields(t, t.ws01(), t.ws02(), std::chrono::seconds(5));
}

// Both change the fee budget: the second save is refused with one message naming the stored value
// and the typed one, its typing stays, and saving again stores it.
void theSameField(TwoWorkstations& t) {
  ASSERT_NO_FATAL_FAILURE(t.showAtBoth("1"));
  ASSERT_NO_FATAL_FAILURE(t.change(t.ws01(), "FeeBudget", "13000.00"));
  ASSERT_NO_FATAL_FAILURE(t.changeHeldElsewhere(t.ws02(), "FeeBudget", "14000.00"));
  t.save(t.ws01());
  ASSERT_TRUE(t.saved(t.ws01())) << t.ws01().describe();
  t.save(t.ws02());
  const std::string refusal = t.boxSaying(t.ws02(), "another workstation changed a field you changed too");
  EXPECT_NE(refusal.find("Fee Budget $: stored \"13000\", yours \"14000\""), std::string::npos) << refusal;
  t.ws02().clickBoxButton("OK");
  ASSERT_TRUE(t.ws02().waitForNoBox()) << t.ws02().describe();
  EXPECT_EQ(t.stored(kAdamsOne, kFeeBudgetOffset), "13000.00");
  EXPECT_TRUE(t.shows(t.ws02(), "FeeBudget", "14000.00")) << t.ws02().describe();
  t.save(t.ws02());
  ASSERT_TRUE(t.saved(t.ws02())) << t.ws02().describe();
  EXPECT_TRUE(t.holds(kAdamsOne, kFeeBudgetOffset, "14000.00"));
}

// Workstation 02 saves while 01 is still editing: the program waits for the matter, then asks; No
// writes nothing and keeps the typing; once 01 has saved, 02's save goes through.
void aSaveWhileTheOtherIsStillEditing(TwoWorkstations& t) {
  ASSERT_NO_FATAL_FAILURE(t.showAtBoth("1"));
  ASSERT_NO_FATAL_FAILURE(t.change(t.ws01(), "FeeBudget", "13000.00"));
  ASSERT_NO_FATAL_FAILURE(t.changeHeldElsewhere(t.ws02(), "CostBudget", "1600.00"));
  t.save(t.ws02());
  ASSERT_NO_FATAL_FAILURE(t.answerBox(t.ws02(), kLockQuestion, "No"));
  ASSERT_NO_FATAL_FAILURE(t.answerBox(t.ws02(), "This matter could not be saved.", "OK"));
  EXPECT_EQ(t.stored(kAdamsOne, kCostBudgetOffset), "1500.00");
  EXPECT_TRUE(t.shows(t.ws02(), "CostBudget", "1600.00")) << t.ws02().describe();
  t.save(t.ws01());
  ASSERT_TRUE(t.saved(t.ws01())) << t.ws01().describe();
  t.save(t.ws02());
  ASSERT_TRUE(t.saved(t.ws02())) << t.ws02().describe();
  EXPECT_TRUE(t.holds(kAdamsOne, kCostBudgetOffset, "1600.00"));
  EXPECT_EQ(t.stored(kAdamsOne, kFeeBudgetOffset), "13000.00");
  EXPECT_TRUE(t.shows(t.ws02(), "FeeBudget", "13000.00")) << t.ws02().describe();
}

// Workstation 01 deletes the closed ADAMS-2 while 02 edits it: told that another workstation holds
// it, with Retry; once 02 has saved, the delete goes through, and 02's next save is told the matter
// was deleted and writes nothing.
void aDeleteWhileTheOtherEdits(TwoWorkstations& t) {
  ASSERT_NO_FATAL_FAILURE(t.showAtBoth("2"));
  ASSERT_NO_FATAL_FAILURE(t.change(t.ws02(), "FeeBudget", "9000.00"));
  ASSERT_NO_FATAL_FAILURE(t.deleteShownMatter(t.ws01()));
  const std::string held = t.boxSaying(t.ws01(), "another workstation");
  EXPECT_NE(held.find("was not deleted"), std::string::npos) << held;
  t.ws01().clickBoxButton("Cancel");
  ASSERT_TRUE(t.ws01().waitForNoBox()) << t.ws01().describe();
  EXPECT_TRUE(t.holdsMatter(kAdamsTwo));

  t.save(t.ws02());
  ASSERT_TRUE(t.saved(t.ws02())) << t.ws02().describe();
  EXPECT_TRUE(t.holds(kAdamsTwo, kFeeBudgetOffset, "9000.00"));

  ASSERT_NO_FATAL_FAILURE(t.deleteShownMatter(t.ws01()));
  ASSERT_TRUE(t.ws01().waitUntil([&] { return !t.holdsMatter(kAdamsTwo); })) << t.ws01().describe();
  EXPECT_TRUE(t.ws01().waitForFocus("ClientCode")) << "the screen goes back to the header\n" << t.ws01().describe();
  for (const std::string& text : t.ws01().boxesSeen())
    EXPECT_EQ(text.find("Please select a case first."), std::string::npos) << "the delete was told as not done";

  ASSERT_NO_FATAL_FAILURE(t.change(t.ws02(), "CostBudget", "800.00"));
  t.save(t.ws02());
  t.answerBox(t.ws02(), "This matter was not saved: another workstation deleted it after it was shown here.", "OK");
  EXPECT_FALSE(t.holdsMatter(kAdamsTwo)) << "a save brought the deleted matter back";
  EXPECT_TRUE(t.shows(t.ws02(), "CostBudget", "800.00")) << t.ws02().describe();
}

// Both begin a new matter ADAMS-9: the first save stores it, the second is told another workstation
// has just added it and keeps its typing.
void aNewMatterUnderOneKeyAtBoth(TwoWorkstations& t) {
  for (ProgramWindow* workstation : {&t.ws01(), &t.ws02()}) {
    ASSERT_NO_FATAL_FAILURE(findMatter(*workstation, "ADAMS", "9"));
    ASSERT_TRUE(workstation->waitForFocus("AlternateID")) << workstation->describe();
    workstation->type(workstation == &t.ws01() ? "NEW-AT-01" : "NEW-AT-02");
    ASSERT_NO_FATAL_FAILURE(retype(*workstation, "CaseDescriptionF", "CaseDescription", "Adams new matter"));
  }
  t.save(t.ws01());
  ASSERT_TRUE(t.ws01().waitUntil([&] { return t.holdsMatter("ADAMS        9NEW-AT-01"); })) << t.ws01().describe();
  t.save(t.ws02());
  // No to the suffix offered: nothing is saved and the entries stay.
  t.answerBox(t.ws02(), "another workstation has just added the matter ADAMS-9", "No");
  EXPECT_TRUE(t.holdsMatter("ADAMS        9NEW-AT-01"));
  EXPECT_EQ(trimmed(t.ws02().control("ClientCaseLookF1", "AlternateID").text), "NEW-AT-02") << t.ws02().describe();
}

// Both check the spelling of a calendar item's description for ADAMS-1 and each adds a word of its
// own to the user dictionary while the other's check is open: the dictionary of the program folder
// both use keeps both words.
void addInTheSpellCheckAtBoth(TwoWorkstations& t) {
  const std::pair<ProgramWindow*, std::string> checks[] = {{&t.ws01(), "Quillonby"}, {&t.ws02(), "Zarnowitz"}};
  for (const auto& [workstation, word] : checks) {
    ASSERT_NO_FATAL_FAILURE(findMatter(*workstation, "ADAMS", "1"));
    ASSERT_TRUE(workstation->waitForControl("CaseF", "Atty2", [](const ControlView& v) { return trimmed(v.text) == "LPW"; }))
        << workstation->describe();
    workstation->click("MemoF", "Description");
    workstation->type("Hearing for " + word);
    workstation->click("CaseF", "SBSpellCheck");
    const std::string& unknown = word;
    ASSERT_TRUE(workstation->waitForControl("TVorlexSpellDialog", "NotFound", [&](const ControlView& v) {
      return v.showing && v.text == unknown;
    })) << workstation->describe();
  }
  for (const auto& [workstation, word] : checks) {
    workstation->click("TVorlexSpellDialog", "Add");
    // The check ends, with a word that it is complete where the options ask for one.
    ASSERT_TRUE(workstation->waitUntil([&] {
      return workstation->messageBox().shown || !workstation->control("TVorlexSpellDialog", "NotFound").showing;
    })) << workstation->describe();
    if (workstation->messageBox().shown) {
      // Its own window brought to the front first: the keyboard's, not the mouse's, so that a
      // dialog of the other workstation lying over it takes nothing.
      workstation->press("Return");
      ASSERT_TRUE(workstation->waitForNoBox()) << workstation->describe();
    }
  }
  const std::string dictionary = t.sharedProgramFolder + "/userdic.tlx";
  EXPECT_TRUE(t.ws01().waitUntil([&] {
    const std::string words = qn::testing::readFileText(dictionary);
    return words.find("Quillonby") != std::string::npos && words.find("Zarnowitz") != std::string::npos;
  })) << qn::testing::readFileText(dictionary);
}

// Workstation 01 changes the fee budget of ADAMS-1 to 13000 and saves while 02 shows the matter.
void feeBudgetSavedAtTheFirstWhileBothShowAdamsOne(TwoWorkstations& t) {
  ASSERT_NO_FATAL_FAILURE(t.showAtBoth("1"));
  ASSERT_NO_FATAL_FAILURE(t.change(t.ws01(), "FeeBudget", "13000.00"));
  t.save(t.ws01());
  ASSERT_TRUE(t.saved(t.ws01())) << t.ws01().describe();
  ASSERT_TRUE(t.holds(kAdamsOne, kFeeBudgetOffset, "13000.00"));
}

// Workstation 01 changes the fee budget of ADAMS-1 and saves while 02 shows the matter. 02 begins
// its edit in the cost budget: the edit reads the matter again and 02's fee budget shows 01's
// value. The typist puts the old value back: that is 02's change, and its save stores it beside
// the cost budget.
void theOldValueTypedBackAfterTheEditShowedTheirs(TwoWorkstations& t) {
  ASSERT_NO_FATAL_FAILURE(feeBudgetSavedAtTheFirstWhileBothShowAdamsOne(t));
  ASSERT_NO_FATAL_FAILURE(t.change(t.ws02(), "CostBudget", "1600.00"));
  EXPECT_TRUE(t.shows(t.ws02(), "FeeBudget", "13000.00")) << "the edit shows the matter as stored now";
  ASSERT_NO_FATAL_FAILURE(t.change(t.ws02(), "FeeBudget", "12000.00"));
  t.save(t.ws02());
  ASSERT_TRUE(t.saved(t.ws02())) << t.ws02().describe();
  EXPECT_TRUE(t.holds(kAdamsOne, kFeeBudgetOffset, "12000.00")) << "the old value typed back is kept";
  EXPECT_EQ(t.stored(kAdamsOne, kCostBudgetOffset), "1600.00");
}

// The same, the typist at 02 typing a third fee budget straight away: the first key begins the
// edit, which shows 01's value, and the key and the rest of the typing replace it. Stored without
// a word of a clash: 02 changed what its screen showed.
void aThirdValueTypedOverTheirs(TwoWorkstations& t) {
  ASSERT_NO_FATAL_FAILURE(feeBudgetSavedAtTheFirstWhileBothShowAdamsOne(t));
  ASSERT_NO_FATAL_FAILURE(t.change(t.ws02(), "FeeBudget", "14000.00"));
  EXPECT_TRUE(t.shows(t.ws02(), "FeeBudget", "14000.00")) << "nothing typed is lost";
  t.save(t.ws02());
  ASSERT_TRUE(t.saved(t.ws02())) << t.ws02().describe();
  EXPECT_TRUE(t.holds(kAdamsOne, kFeeBudgetOffset, "14000.00"));
  for (const std::string& text : t.ws02().boxesSeen())
    EXPECT_EQ(text.find("changed a field you changed too"), std::string::npos) << text;
}

// A box not bound to the case record: 01 changes the opening date of ADAMS-1 and saves. 02 begins
// its edit in the cost budget, and its opening date shows 01's; 02 then changes the date to a third
// one, is asked about the change from the date it shows, and its save stores both.
void anOpeningDateChangedAtBoth(TwoWorkstations& t) {
  ASSERT_NO_FATAL_FAILURE(t.showAtBoth("1"));
  const std::string shownFirst = t.openingDateShown(t.ws02());
  ASSERT_NO_FATAL_FAILURE(t.changeOpeningDate(t.ws01(), "0315"));
  const std::string theirs = t.openingDateShown(t.ws01());
  ASSERT_NE(theirs, shownFirst) << t.ws01().describe();
  t.save(t.ws01());
  ASSERT_NO_FATAL_FAILURE(t.answerBox(t.ws01(), "You have changed the OPEN date", "Yes"));
  ASSERT_TRUE(t.saved(t.ws01())) << t.ws01().describe();
  ASSERT_TRUE(t.ws01().waitUntil([&] { return t.storedText(kAdamsOne, kDateOpenedOffset, 6) == "430315"; }))
      << t.storedText(kAdamsOne, kDateOpenedOffset, 6);

  ASSERT_NO_FATAL_FAILURE(t.change(t.ws02(), "CostBudget", "1600.00"));
  EXPECT_TRUE(t.ws02().waitForControl("BillingBoxF", "DateOpened", [&](const ControlView& v) { return v.text == theirs; }))
      << "the edit shows the other workstation's opening date\n" << t.ws02().describe();
  ASSERT_NO_FATAL_FAILURE(t.changeOpeningDate(t.ws02(), "0520"));
  t.save(t.ws02());
  const std::string question = t.boxSaying(t.ws02(), "You have changed the OPEN date");
  EXPECT_NE(question.find("from " + theirs + " to "), std::string::npos) << question;
  t.ws02().clickBoxButton("Yes");
  ASSERT_TRUE(t.saved(t.ws02())) << t.ws02().describe();
  EXPECT_TRUE(t.ws02().waitUntil([&] { return t.storedText(kAdamsOne, kDateOpenedOffset, 6) == "430520"; }))
      << t.storedText(kAdamsOne, kDateOpenedOffset, 6);
  EXPECT_EQ(t.stored(kAdamsOne, kCostBudgetOffset), "1600.00");
  for (const std::string& text : t.ws02().boxesSeen())
    EXPECT_EQ(text.find("changed a field you changed too"), std::string::npos) << text;
}

const CaseWalk kWalks[] = {
    {"DifferentFieldsTheFirstToBeginSavesFirst", differentFieldsTheFirstToBeginSavesFirst},
    {"DifferentFieldsTheSecondWorkstationSavesFirst", differentFieldsTheSecondWorkstationSavesFirst},
    {"DifferentFieldsFiveSecondsApart", differentFieldsFiveSecondsApart},
    {"TheSameField", theSameField},
    {"ASaveWhileTheOtherIsStillEditing", aSaveWhileTheOtherIsStillEditing},
    {"ADeleteWhileTheOtherEdits", aDeleteWhileTheOtherEdits},
    {"ANewMatterUnderOneKeyAtBoth", aNewMatterUnderOneKeyAtBoth},
    {"AddInTheSpellCheckAtBoth", addInTheSpellCheckAtBoth, true},
    {"TheOldValueTypedBackAfterTheEditShowedTheirs", theOldValueTypedBackAfterTheEditShowedTheirs},
    {"AThirdValueTypedOverTheirs", aThirdValueTypedOverTheirs},
    {"AnOpeningDateChangedAtBoth", anOpeningDateChangedAtBoth},
};

INSTANTIATE_TEST_SUITE_P(Matters, TwoWorkstations, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<CaseWalk>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace acceptance
