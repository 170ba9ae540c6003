// The docket calendar's walks of the README, done as a person does them: keys and clicks into the
// real window, then what the screen shows and what the data folder holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "acceptance/scenarios/CalendarSteps.h"
#include "acceptance/scenarios/Scenario.h"
#include "acceptance/scenarios/TypingPace.h"
#include "app/programtests/DemoRecords.h"
#include "testing/TestFiles.h"

namespace acceptance {
namespace {

// A description no item of the demo has.
const char* const kDescription = "Hearing on the dock lease";

class Calendar : public Scenario {
 protected:
  // Tomorrow, a day the demo has no item on.
  static std::string tomorrowTyped() { return dayTyped(1); }
  // Tomorrow as the calendar file stores it: years since 1980, month, day.
  static std::string tomorrowStored() {
    const std::string typed = tomorrowTyped();
    return std::to_string(std::stoi(typed.substr(4)) - 1980) + typed.substr(0, 4);
  }

  void searchByAttorney(const std::string& code) { acceptance::searchByAttorney(program(), code); }

  // The item typed from the header on: ADAMS-1, tomorrow at the time typed, a hearing, the
  // matter's attorneys AMB and LPW, the description.
  void typeTheItem(const std::string& time, const std::string& description = kDescription) {
    ASSERT_NO_FATAL_FAILURE(typeTheItemOn(tomorrowTyped(), time, "", description));
  }
  // The same on the day typed, with the end time typed too unless empty.
  void typeTheItemOn(const std::string& day, const std::string& start, const std::string& end,
                     const std::string& description = kDescription) {
    ASSERT_NO_FATAL_FAILURE(typeAnItemOfAdamsOne(program(), day, start, end, description));
  }

  void saveClearingTheScreen() { ASSERT_NO_FATAL_FAILURE(acceptance::saveClearingTheScreen(program())); }

  // ADAMS-1's records in the calendar file, one per attorney, read by another process.
  std::vector<std::string> storedItemsOfAdamsOne(const std::string& description = kDescription) const {
    std::vector<std::string> out;
    for (const std::string& record : demoprograms::dumpedRecordTexts(dumped("Cal.qf")))
      if (record.size() > 40 && record.substr(4, 14) == "ADAMS        1" &&
          record.find(description) != std::string::npos)
        out.push_back(record);
    return out;
  }
};

// The item's description, a text of many lines, is not selected as it takes the keyboard: a click
// before its first letter puts the cursor there, and a Tab into it from the attorneys' list
// leaves the text as it was, so what is typed then adds to the text instead of replacing it.
TEST_F(Calendar, TheDescriptionKeepsItsTextWhenClickedOrTabbedInto) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  ASSERT_NO_FATAL_FAILURE(typeTheItem("0930A"));
  const auto descriptionIs = [this](const std::string& text) {
    return program().waitForControl("MemoF", "Description", [&](const ControlView& v) { return v.text == text; });
  };
  ASSERT_TRUE(descriptionIs(kDescription)) << program().describe();
  program().click("CaseF", "EditPlace");
  ASSERT_TRUE(program().waitForFocus("EditPlace")) << program().describe();
  // On the first line, before its first letter.
  const ControlView description = program().control("MemoF", "Description");
  program().clickAt(description.x + 6, description.y + 9);
  ASSERT_TRUE(program().waitForFocus("Description")) << program().describe();
  program().type("X");
  EXPECT_TRUE(descriptionIs(std::string("X") + kDescription)) << program().control("MemoF", "Description").text;

  program().click("CaseF", "EditOpposingAtty");
  ASSERT_TRUE(program().waitForFocus("EditOpposingAtty")) << program().describe();
  program().press("Tab");
  ASSERT_TRUE(program().waitForFocus("ListBoxAttys")) << program().describe();
  program().press("Tab");
  ASSERT_TRUE(program().waitForFocus("Description")) << program().describe();
  program().type("Y");
  EXPECT_TRUE(program().waitForControl("MemoF", "Description", [&](const ControlView& v) {
    return v.text.size() == std::string(kDescription).size() + 2 && v.text.find(kDescription) != std::string::npos;
  })) << program().control("MemoF", "Description").text;
}

// The calendar entry screen's parts, each with where it lies in the window, whether it shows and
// whether it takes input.
std::vector<std::string> calendarEntryScreen(ProgramWindow& program) {
  const std::pair<const char*, const char*> parts[] = {
      {"CaseDescriptionF", "CalDate"},   {"CaseDescriptionF", "CalTime"},      {"CaseDescriptionF", "CalTime2"},
      {"CaseDescriptionF", "Label2"},    {"CaseDescriptionF", "LabelCaseList"}, {"CaseDescriptionF", "Shape1"},
      {"CaseDescriptionF", "ComboBox1"}, {"CaseDescriptionF", "CalDate2"},      {"ClientCaseLookF1", "FileListBox1"},
      {"CaType1F", "TableCode"},         {"CaType2F", "TableCode"},             {"CaType3F", "TableCode"},
      {"CaseF", "PanelCalendar"},        {"CaseF", "PanelAttys"},               {"CaseF", "PanelPlace"},
      {"CaseF", "ListBoxAttys"},         {"CaseF", "Label1"},                   {"CaseF", "PanelButtons"},
      {"MemoF", "Description"},          {"MemoF", "SBDescFont"},               {"NarrF", "TableCode"},
      {"RA1F", "CCACode"},               {"DepartmentF", "TableCode"},          {"StMsgF", "TableCode"},
      {"BillingBoxF", "-"}};
  const ControlView window = program.control("CaseF", "-");
  std::vector<std::string> out;
  for (const auto& [form, name] : parts) {
    const ControlView v = program.control(form, name);
    out.push_back(std::string(form) + "." + name + (v.showing ? " shown" : " hidden") + (v.enabled ? " at " : " disabled at ") +
                  std::to_string(v.x - window.x) + "," + std::to_string(v.y - window.y) + " " +
                  std::to_string(v.width) + "x" + std::to_string(v.height));
  }
  return out;
}

TEST_F(Calendar, TheCalendarButtonShowsTheScreenTheCalendarStartsWith) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  const std::vector<std::string> started = calendarEntryScreen(program());
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  program().click("CaseF", "CalendarBitBtn");
  ASSERT_TRUE(program().waitForControl("CaseF", "PanelAttys", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  ASSERT_TRUE(program().waitForFocus("ClientCode")) << program().describe();
  const std::vector<std::string> switched = calendarEntryScreen(program());
  ASSERT_EQ(switched.size(), started.size());
  for (std::size_t i = 0; i < started.size(); ++i) EXPECT_EQ(switched[i], started[i]);
}

TEST_F(Calendar, AnItemAtHalfPastNineForTwoAttorneysIsSavedAndFoundByFindItems) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  ASSERT_NO_FATAL_FAILURE(typeTheItem("0930A"));
  EXPECT_EQ(program().control("CaseDescriptionF", "CalTime").text, "9:30 AM");
  ASSERT_NO_FATAL_FAILURE(saveClearingTheScreen());
  const std::vector<std::string> stored = storedItemsOfAdamsOne();
  ASSERT_EQ(stored.size(), 2u) << "one record per attorney";
  EXPECT_EQ(stored[0].substr(18, 4), "AMB ");
  EXPECT_EQ(stored[1].substr(18, 4), "LPW ");
  for (const std::string& record : stored) {
    EXPECT_EQ(record.substr(22, 6), tomorrowStored()) << "the date stored";
    EXPECT_EQ(record.substr(28, 4), "0930") << "the start time stored";
  }

  ASSERT_NO_FATAL_FAILURE(searchByAttorney("LPW"));
  program().clickLeftEnd("CaseDescriptionF", "CalDate");
  program().type(tomorrowTyped());
  program().clickLeftEnd("CaseDescriptionF", "CalDate2");
  program().type(tomorrowTyped());
  const std::string criteria = "attorney \"" + program().control("RA1F", "CCACode").text + "\", from \"" +
                               program().control("CaseDescriptionF", "CalDate").text + "\" to \"" +
                               program().control("CaseDescriptionF", "CalDate2").text + "\"";
  program().click("CaseF", "DoFindBitBtn");
  EXPECT_TRUE(program().waitForControl("CaseF", "StatusBar2",
                                       [](const ControlView& v) { return v.text == "1 calendar items found."; }))
      << criteria << "\n" << program().describe();
}

// BRIGHT-1's deposition is DCK's and LPW's; the matter's attorneys are DCK, LPW and RTS. Opened
// for editing from the search, the item shows its own two, and saving it writes two records.
TEST_F(Calendar, EditingAnItemKeepsExactlyItsAttorneys) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  ASSERT_NO_FATAL_FAILURE(openTheDeposition(program()));
  EXPECT_EQ(trimmed(program().control("CaseF", "Atty1").text), "DCK");
  EXPECT_EQ(trimmed(program().control("CaseF", "Atty2").text), "LPW");
  EXPECT_EQ(trimmed(program().control("CaseF", "Atty3").text), "") << "the matter's third attorney is no part of the item";
  program().press("alt+s");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text == "The editing of this item was successful.";
  })) << program().describe();
  program().clickBoxButton("OK");
  ASSERT_TRUE(program().waitForNoBox()) << program().describe();
  std::vector<std::string> attorneys;
  for (const std::string& record : demoprograms::dumpedRecordTexts(dumped("Cal.qf")))
    if (record.size() > 40 && record.substr(4, 14) == "BRIGHT       1" &&
        record.find("Deposition of the charterer") != std::string::npos)
      attorneys.push_back(record.substr(18, 4));
  EXPECT_EQ(attorneys, (std::vector<std::string>{"DCK ", "LPW "})) << "one record per attorney of the item";
}

TEST_F(Calendar, AStartTimeTypedWithoutItsHalfOfTheDayIsTheMorning) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  ASSERT_NO_FATAL_FAILURE(typeTheItem("0930"));
  EXPECT_EQ(program().control("CaseDescriptionF", "CalTime").text, "9:30 AM");
}

TEST_F(Calendar, ANewItemHasNoAttorneysUntilItsMatterIsChosen) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  for (const char* slot : {"Atty1", "Atty2"}) EXPECT_EQ(trimmed(program().control("CaseF", slot).text), "") << slot;
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_TRUE(program().waitForControl("CaseF", "Atty2", [](const ControlView& v) { return trimmed(v.text) == "LPW"; }))
      << program().describe();
  EXPECT_EQ(trimmed(program().control("CaseF", "Atty1").text), "AMB");
}

TEST_F(Calendar, MonthViewPutsTheChosenEntriesIntoTheGrid) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  // AMB's items: the demo's ADAMS-1 hearing the day after tomorrow and this one tomorrow, both
  // in this month's view.
  ASSERT_NO_FATAL_FAILURE(typeTheItem("0930A"));
  ASSERT_NO_FATAL_FAILURE(saveClearingTheScreen());

  ASSERT_NO_FATAL_FAILURE(searchByAttorney("AMB"));
  ASSERT_TRUE(program().waitForControl("CaseF", "SpeedButtonMonth", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  program().press("alt+m");
  // This month, as the month and year chooser offers it.
  ASSERT_TRUE(program().waitForActiveForm("MonthF")) << program().describe();
  program().press("Return");
  ASSERT_TRUE(program().waitForActiveForm("CalEmpF")) << program().describe();
  for (int daysFromToday : {1, 2}) {
    const auto [column, row] = firstEntryCell(monthViewDay(daysFromToday));
    ASSERT_NO_FATAL_FAILURE(program().clickCell("CalEmpF", "Grid", column, row));
  }
  program().click("CalEmpF", "SaveBitBtn");
  EXPECT_TRUE(program().waitForControl("CaseF", "StatusBar2",
                                       [](const ControlView& v) { return v.text == "2 calendar items found."; }))
      << program().describe();
  EXPECT_TRUE(program().control("CaseF", "CalGrid").showing) << program().describe();
  // The first row is tomorrow's item: Enter opens it.
  ASSERT_NO_FATAL_FAILURE(program().clickCell("CaseF", "CalGrid", 1, 1));
  program().press("Return");
  EXPECT_TRUE(program().waitForControl("MemoF", "Description",
                                       [](const ControlView& v) { return v.text == kDescription; }))
      << program().describe();
}

// A found item opened from the search shows its matter in the header as the header shows a
// matter typed into it: the client's name beside the code, the number right-aligned in its box.
TEST_F(Calendar, AFoundItemOpenedForEditingShowsItsMatterAsTheHeaderDoes) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  ASSERT_NO_FATAL_FAILURE(searchByAttorney("AMB"));
  program().click("CaseF", "DoFindBitBtn");
  ASSERT_TRUE(program().waitForControl("CaseF", "StatusBar2", [](const ControlView& v) {
    return v.text.find("calendar items found.") != std::string::npos && v.text.substr(0, 2) != "0 ";
  })) << program().describe();
  // The first item found is ADAMS-1's hearing.
  ASSERT_NO_FATAL_FAILURE(program().clickCell("CaseF", "CalGrid", 1, 1));
  program().press("Return");
  ASSERT_TRUE(program().waitForControl("ClientCaseLookF1", "ClientCode",
                                       [](const ControlView& v) { return trimmed(v.text) == "ADAMS"; }))
      << program().describe();
  EXPECT_EQ(program().control("ClientCaseLookF1", "ClientName").text, "Adams, Harriet") << program().describe();
  EXPECT_EQ(program().control("ClientCaseLookF1", "CaseSuffix").text, "      1") << program().describe();
}

TEST_F(Calendar, ExportWritesTheShownItemWithEveryField) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  ASSERT_NO_FATAL_FAILURE(typeTheItem("0930A"));
  program().click("CaseF", "ExportBitBtn");
  // The folder chooser, then the word that the export was written.
  ASSERT_TRUE(program().waitForActiveForm("DirBrowserForm")) << program().describe();
  program().click("DirBrowserForm", "OK");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text == "The Calendar export was successful.";
  })) << program().describe();
  std::string exported;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(demo()))
    if (entry.path().extension() == ".qcx") exported += qn::testing::readFileText(entry.path().string());
  EXPECT_NE(exported.find("ADAMS"), std::string::npos) << exported;
  EXPECT_NE(exported.find("0930"), std::string::npos) << exported;
  EXPECT_NE(exported.find("AMB"), std::string::npos) << exported;
  EXPECT_NE(exported.find(kDescription), std::string::npos) << exported;
}

// The spell check's suggestion list, watched from the moment the dialog stops on the word until
// the check waits for the user and a while after: it appears once, whole and in its final order,
// so a click never lands on a word that moved, and never while the title says the check is working.
TEST_F(Calendar, SpellCheckShowsItsSuggestionListOnceInItsFinalOrder) {
  runFromAProgramFolderOfItsOwn();
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  ASSERT_NO_FATAL_FAILURE(typeTheItem("0930A", "Hearing on the recieving order"));
  program().click("CaseF", "SBSpellCheck");
  ASSERT_TRUE(program().waitForControl("TVorlexSpellDialog", "NotFound",
                                       [](const ControlView& v) { return v.showing && v.text == "recieving"; }))
      << program().describe();
  std::vector<std::string> lists;
  bool listedWhileWorking = false;
  const auto sample = [&] {
    const std::string list = program().control("TVorlexSpellDialog", "SuggestBox").text;
    const bool working = program().control("TVorlexSpellDialog", "-").text.find("(Working...)") != std::string::npos;
    if (list.empty()) return false;
    if (lists.empty() || lists.back() != list) lists.push_back(list);
    listedWhileWorking = listedWhileWorking || working;
    return !working;
  };
  ASSERT_TRUE(program().waitUntil(sample)) << program().describe();
  for (int more = 0; more < 20; ++more) sample();
  EXPECT_EQ(lists.size(), 1u) << "the list changed under the mouse";
  EXPECT_FALSE(listedWhileWorking) << "a list was there to click while the title said the check was working";
  EXPECT_NE(("\n" + lists.back() + "\n").find("\nreceiving\n"), std::string::npos) << lists.back();
  program().click("TVorlexSpellDialog", "Cancel");
}

TEST_F(Calendar, SpellCheckChangesAWordAndAddsAnotherToTheUserDictionary) {
  const std::string programFolder = runFromAProgramFolderOfItsOwn();
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  ASSERT_NO_FATAL_FAILURE(typeTheItem("0930A", "Hearing on the dock leese for Quillonby"));
  program().click("CaseF", "SBSpellCheck");
  // The first unknown word: the right one typed over whatever the dialog suggests, then Change.
  ASSERT_TRUE(program().waitForControl("TVorlexSpellDialog", "NotFound",
                                       [](const ControlView& v) { return v.showing && v.text == "leese"; }))
      << program().describe();
  ASSERT_NO_FATAL_FAILURE(retype("TVorlexSpellDialog", "WordEdit", "lease"));
  program().click("TVorlexSpellDialog", "Change");
  // The second: a name, added to the user's dictionary.
  ASSERT_TRUE(program().waitForControl("TVorlexSpellDialog", "NotFound",
                                       [](const ControlView& v) { return v.showing && v.text == "Quillonby"; }))
      << program().describe();
  program().click("TVorlexSpellDialog", "Add");
  // The check ends, with a word that it is complete where the options ask for one.
  ASSERT_TRUE(program().waitUntil([&] {
    return program().messageBox().shown || !program().control("TVorlexSpellDialog", "NotFound").showing;
  })) << program().describe();
  if (program().messageBox().shown) {
    program().clickBoxButton("OK");
    ASSERT_TRUE(program().waitForNoBox()) << program().describe();
  }
  const std::string corrected = "Hearing on the dock lease for Quillonby";
  EXPECT_TRUE(program().waitForControl("MemoF", "Description", [&](const ControlView& v) { return v.text == corrected; }))
      << program().describe();
  EXPECT_TRUE(program().waitUntil([&] {
    return qn::testing::readFileText(programFolder + "/userdic.tlx").find("Quillonby") != std::string::npos;
  })) << program().describe();

  program().press("alt+s");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text == "This item was successfully saved.  Clear the screen?";
  })) << program().describe();
  program().clickBoxButton("Yes");
  EXPECT_EQ(storedItemsOfAdamsOne(corrected).size(), 2u) << "one record per attorney, with the corrected description";
}

// ---- Keys at a typist's pace ----

using CalendarTyping = AtTypingPace<Calendar>;
INSTANTIATE_TEST_SUITE_P(Pace, CalendarTyping, kTypingPaces, typingPaceName);

// A start time typed as it is written, the colon after an hour the picker completed by itself
// and the half of the day after the minutes, is stored with its minutes.
TEST_P(CalendarTyping, AStartTimeTypedAsWrittenIsStoredWithItsMinutes) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  typeAtThePace();
  ASSERT_NO_FATAL_FAILURE(typeTheItem("2:45p"));
  EXPECT_EQ(program().control("CaseDescriptionF", "CalTime").text, "2:45 PM");
  ASSERT_NO_FATAL_FAILURE(saveClearingTheScreen());
  const std::vector<std::string> stored = storedItemsOfAdamsOne();
  ASSERT_EQ(stored.size(), 2u) << "one record per attorney";
  for (const std::string& record : stored) EXPECT_EQ(record.substr(28, 4), "1445") << "the start time stored";
}

// A date and times typed as they are written, separators and all: "12/31" is the last of December
// (the slash after the month that completed itself moves no further), "1:5p" five past one in the
// afternoon, and an end time without A or P takes the start's half of the day.
TEST_P(CalendarTyping, ADateAndTimesTypedAsWrittenAreStoredAsMeant) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  typeAtThePace();
  ASSERT_NO_FATAL_FAILURE(typeTheItemOn("12/31", "1:5p", "2:45"));
  EXPECT_EQ(program().control("CaseDescriptionF", "CalTime").text, "1:05 PM");
  ASSERT_NO_FATAL_FAILURE(saveClearingTheScreen());
  const std::vector<std::string> stored = storedItemsOfAdamsOne();
  ASSERT_EQ(stored.size(), 2u) << "one record per attorney";
  for (const std::string& record : stored) {
    EXPECT_EQ(record.substr(24, 4), "1231") << "the date's month and day";
    EXPECT_EQ(record.substr(28, 4), "1305") << "the start time";
    EXPECT_EQ(record.substr(729, 4), "1445") << "the end time";
    EXPECT_EQ(record.substr(45, 2), "HR") << "Item 1";
  }
}

// Space in the emptied start time gives the clock's time; digits typed after it edit that time.
TEST_P(CalendarTyping, SpaceInAnEmptyStartTimeGivesTheTimeNow) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  typeAtThePace();
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  program().click("CaseDescriptionF", "CalTime");
  ASSERT_TRUE(program().waitForFocus("CalTime")) << program().describe();
  program().press("Escape");
  ASSERT_TRUE(program().waitForControl("CaseDescriptionF", "CalTime", [](const ControlView& v) { return v.text.empty(); }))
      << program().describe();
  const auto clockShows = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char shown[16];
    std::strftime(shown, sizeof shown, "%I:%M %p", &local);
    return std::string(shown[0] == '0' ? shown + 1 : shown);
  };
  const std::string before = clockShows();
  program().press("space");
  std::string shown;
  ASSERT_TRUE(program().waitForControl("CaseDescriptionF", "CalTime", [&](const ControlView& v) {
    shown = v.text;
    return !v.text.empty();
  })) << program().describe();
  // The minute may turn while the key travels.
  EXPECT_TRUE(shown == before || shown == clockShows()) << shown << ", the clock " << before;
}

// After a saved item's screen is cleared, the next matter is typed into the header as the first
// was: its client, Tab, its suffix, Tab; the list of the client's matters closes and the matter is
// taken.
TEST_P(CalendarTyping, TheNextMatterIsTakenAfterTheSavedItemsScreenIsCleared) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  typeAtThePace();
  ASSERT_NO_FATAL_FAILURE(typeTheItem("0930A"));
  ASSERT_NO_FATAL_FAILURE(saveClearingTheScreen());
  ASSERT_TRUE(program().waitForFocus("ClientCode")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(findMatter("CARVER", "1"));
  // CARVER-1's attorney comes with the matter.
  EXPECT_TRUE(program().waitForControl("CaseF", "Atty1", [](const ControlView& v) { return trimmed(v.text) == "LPW"; }))
      << program().describe();
  EXPECT_EQ(trimmed(program().control("ClientCaseLookF1", "CaseSuffix").text), "1");
}

// A whole item typed from the client code on, Tab after each value and no pause for the matter's
// lookup: the Tab after the suffix moves on to the date, so the date, the times and the item code
// each land in their own box and the item is stored on the day typed.
TEST_P(CalendarTyping, AnItemTypedWithATabAfterEachValuePutsEachIntoItsBox) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  typeAtThePace();
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  program().type(tomorrowTyped());
  program().press("Tab");
  program().type("930a");
  program().press("Tab");
  program().type("1030a");
  program().press("Tab");
  program().type("HR");
  program().press("Tab");
  ASSERT_TRUE(program().waitForFocus("TableCode")) << program().describe();
  const std::string typed = tomorrowTyped();
  EXPECT_EQ(program().control("CaseDescriptionF", "CalDate").text,
            std::to_string(std::stoi(typed.substr(0, 2))) + "/" + std::to_string(std::stoi(typed.substr(2, 2))) + "/" +
                typed.substr(4));
  EXPECT_EQ(program().control("CaseDescriptionF", "CalTime").text, "9:30 AM");
  EXPECT_EQ(program().control("CaseDescriptionF", "CalTime2").text, "10:30 AM");
  EXPECT_EQ(trimmed(program().control("CaType1F", "TableCode").text), "HR");
  program().click("MemoF", "Description");
  program().type(kDescription);
  ASSERT_NO_FATAL_FAILURE(saveClearingTheScreen());
  const std::vector<std::string> stored = storedItemsOfAdamsOne();
  ASSERT_EQ(stored.size(), 2u) << "one record per attorney";
  for (const std::string& record : stored) {
    EXPECT_EQ(record.substr(22, 6), tomorrowStored()) << "the date typed";
    EXPECT_EQ(record.substr(28, 4), "0930") << "the start time";
    EXPECT_EQ(record.substr(729, 4), "1030") << "the end time";
    EXPECT_EQ(record.substr(45, 2), "HR") << "Item 1";
  }
}

// The attorney's code typed into the search screen, then one click on Do Search: it searches.
TEST_P(CalendarTyping, TheFirstClickOnDoSearchAfterAnAttorneysCodeSearches) {
  ASSERT_NO_FATAL_FAILURE(startCalendar());
  typeAtThePace();
  program().press("alt+i");
  ASSERT_TRUE(program().waitForControl("CaseF", "PanelCalSearch", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  program().click("RA1F", "CCACode");
  ASSERT_TRUE(program().waitForFocus("CCACode")) << program().describe();
  program().type("AMB");
  ASSERT_TRUE(program().waitForControl("RA1F", "CCACode", [](const ControlView& v) { return v.text == "AMB"; }))
      << program().describe();
  program().click("CaseF", "DoFindBitBtn");
  EXPECT_TRUE(program().waitForControl("CaseF", "StatusBar2", [](const ControlView& v) {
    return v.text.find("calendar items found.") != std::string::npos;
  })) << program().describe();
}

}  // namespace
}  // namespace acceptance
