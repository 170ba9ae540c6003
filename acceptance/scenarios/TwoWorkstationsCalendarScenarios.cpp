// The same calendar item at two workstations, each a real qncases on the one data folder: opened at
// both, then edited or deleted at the first and edited at the second. Each walk checks what each
// screen says, what Cal.qf holds afterwards, and (the fixture's TearDown) that no box showed the
// record engine's own words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acceptance/scenarios/CalendarSteps.h"
#include "acceptance/scenarios/TwoWorkstations.h"
#include "app/programtests/DemoRecords.h"
#include "platform/recmgr/tests/CommitInProgress.h"

namespace acceptance {
namespace {

constexpr const char* kEdited = "The editing of this item was successful.";

// What the first workstation does to the item once both show it.
enum class FirstDoes { ChangePlace, Delete };

struct CalendarWalk {
  FirstDoes first;
  const char* secondField;  // the entry screen's edit the second retypes
  const char* secondValue;
  const char* secondSays;   // a part of the second's box after its save
  const char* storedPlace;  // the item as stored at the end; null: the item is gone
  const char* storedNote;
};

const CalendarWalk kDifferentFields{FirstDoes::ChangePlace, "EditItemNote", "Bring the survey",
                                    "its changes were kept: Place.", "Courtroom 4", "Bring the survey"};
const CalendarWalk kSameField{FirstDoes::ChangePlace, "EditPlace", "Courtroom 7",
                              "another workstation changed a field you changed too.", "Courtroom 4",
                              "Interpreter not needed"};
const CalendarWalk kDeletedAtTheFirst{FirstDoes::Delete, "EditItemNote", "Bring the survey",
                                      "another workstation deleted it after it was shown here.", nullptr, nullptr};

class TwoWorkstationsCalendar : public TwoWorkstationsScenario {
 protected:
  // The deposition's records in Cal.qf, read by another process.
  std::vector<std::string> depositionRecords() const {
    std::vector<std::string> out;
    for (const std::string& record : demoprograms::dumpedRecordTexts(dumped("Cal.qf")))
      if (record.size() > 680 && record.substr(4, 14) == "BRIGHT       1" && record.substr(32, 8) == "       2")
        out.push_back(record);
    return out;
  }
  static std::string storedText(const std::string& record, size_t offset) { return trimmed(record.substr(offset, 60)); }

  void walk(const CalendarWalk& w) {
    ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
    ASSERT_NO_FATAL_FAILURE(openTheDeposition(first()));
    ASSERT_NO_FATAL_FAILURE(openTheDeposition(second()));

    if (w.first == FirstDoes::ChangePlace) {
      ASSERT_NO_FATAL_FAILURE(acceptance::retype(first(), "CaseF", "EditPlace", "Courtroom 4"));
      first().press("alt+s");
      ASSERT_NO_FATAL_FAILURE(answerBox(first(), kEdited, "OK"));
    } else {
      first().click("CaseF", "DeleteBitBtn");
      // The word that it is deleted follows the question at once.
      boxSaying(first(), "Are you sure you want to delete this calendar item?");
      first().clickBoxButton("Yes");
      ASSERT_NO_FATAL_FAILURE(answerBox(first(), "The item was successfully deleted.", "OK"));
    }
    ASSERT_TRUE(first().waitForControl("CaseF", "EditPlace", [](const ControlView& v) { return v.text.empty(); }))
        << "the first's entry screen emptied after its save\n" << first().describe();

    ASSERT_NO_FATAL_FAILURE(acceptance::retype(second(), "CaseF", w.secondField, w.secondValue));
    second().press("alt+s");
    const std::string said = boxSaying(second(), w.secondSays);
    EXPECT_EQ(said.find("Courtroom") != std::string::npos, w.secondField == std::string("EditPlace"))
        << "the refusal names the values: " << said;
    ASSERT_NO_FATAL_FAILURE(answerBox(second(), w.secondSays, "OK"));

    const std::vector<std::string> records = depositionRecords();
    if (!w.storedPlace) {
      EXPECT_TRUE(records.empty()) << "the deleted item is not brought back";
      EXPECT_EQ(second().control("CaseF", w.secondField).text, w.secondValue) << "the typing stays on the screen";
      return;
    }
    ASSERT_EQ(records.size(), 2u) << "one record per attorney, DCK and LPW";
    for (const std::string& record : records) {
      EXPECT_EQ(storedText(record, 549), w.storedPlace);
      EXPECT_EQ(storedText(record, 609), w.storedNote);
    }
  }
};

TEST_F(TwoWorkstationsCalendar, AnItemEditedAtBothInDifferentFieldsKeepsBoth) { walk(kDifferentFields); }

TEST_F(TwoWorkstationsCalendar, AnItemEditedAtBothInTheSameFieldIsRefusedAtTheSecondUntilSavedAgain) {
  ASSERT_NO_FATAL_FAILURE(walk(kSameField));
  EXPECT_EQ(second().control("CaseF", "EditPlace").text, "Courtroom 7") << "the typing stays on the screen";
  second().press("alt+s");
  ASSERT_NO_FATAL_FAILURE(answerBox(second(), kEdited, "OK"));
  for (const std::string& record : depositionRecords()) EXPECT_EQ(storedText(record, 549), "Courtroom 7");
}

TEST_F(TwoWorkstationsCalendar, AnItemDeletedAtOneWhileTheOtherEditsIsToldAsDeleted) { walk(kDeletedAtTheFirst); }

// 02 shows the deposition too. 01's save of its edit of the deposition meets another
// workstation's commit that holds the calendar file longer than a read waits: told in words that
// another workstation is writing to it, never the engine's (the fixture's TearDown); nothing
// written and the typing kept; once the commit is done the same save stores it.
TEST_F(TwoWorkstationsCalendar, AnEditSavedWhileACommitHoldsTheCalendarIsToldInWordsAndSavesOnceFree) {
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  ASSERT_NO_FATAL_FAILURE(openTheDeposition(first()));
  ASSERT_NO_FATAL_FAILURE(openTheDeposition(second()));
  const std::vector<std::string> before = depositionRecords();
  ASSERT_NO_FATAL_FAILURE(acceptance::retype(first(), "CaseF", "EditPlace", "Courtroom 4"));
  const std::string said = boxDuringACommit("Cal.qf", first(), [&] { first().press("alt+s"); });
  EXPECT_NE(said.find("another workstation is writing to it"), std::string::npos) << said;
  first().press("Return");
  ASSERT_TRUE(first().waitForNoBox()) << first().describe();
  EXPECT_EQ(depositionRecords(), before) << "nothing written";
  EXPECT_EQ(first().control("CaseF", "EditPlace").text, "Courtroom 4") << "the typing stays";
  first().press("alt+s");
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), kEdited, "OK"));
  const std::vector<std::string> records = depositionRecords();
  ASSERT_EQ(records.size(), 2u);
  for (const std::string& record : records) EXPECT_EQ(storedText(record, 549), "Courtroom 4");
}

// 01 has LPW's next thirty days in its search grid, the deposition in its first row, when 02 does
// something to the deposition; 01 then deletes that row from its grid.
struct GridDeleteWalk {
  FirstDoes second;         // what 02 does to the item first (the roles the other way round)
  const char* firstSays;    // a part of 01's box after its Yes
  const char* storedPlace;  // the item as stored at the end; null: the item is gone
};

// 02 moved the deposition to another courtroom: 01's delete of the row it showed before is refused,
// the item kept as 02 stored it; a second delete, the change now before 01's eyes, goes through.
const GridDeleteWalk kChangedElsewhere{FirstDoes::ChangePlace,
                                       "This calendar item was not deleted: another workstation changed it after it was shown here.",
                                       "Courtroom 4"};
// 02 deleted it: 01 is told so, never that its own delete succeeded.
const GridDeleteWalk kDeletedElsewhere{FirstDoes::Delete,
                                       "This calendar item was not deleted: another workstation deleted it after it was shown here.",
                                       nullptr};

class TwoWorkstationsCalendarGrid : public TwoWorkstationsCalendar {
 protected:
  // Delete on the grid's first row at 01, and Yes to the question.
  void deleteTheFirstRow() {
    ASSERT_NO_FATAL_FAILURE(first().clickCell("CaseF", "CalGrid", 1, 1));
    first().press("Delete");
    ASSERT_NO_FATAL_FAILURE(answerBox(first(), "Are you sure you want to delete this calendar item?", "Yes"));
  }

  // 02 opens the deposition and moves it to Courtroom 4, or deletes it; the file holds that.
  void secondDoes(FirstDoes what) {
    ASSERT_NO_FATAL_FAILURE(openTheDeposition(second()));
    if (what == FirstDoes::ChangePlace) {
      ASSERT_NO_FATAL_FAILURE(acceptance::retype(second(), "CaseF", "EditPlace", "Courtroom 4"));
      second().press("alt+s");
      ASSERT_NO_FATAL_FAILURE(answerBox(second(), kEdited, "OK"));
    } else {
      second().click("CaseF", "DeleteBitBtn");
      ASSERT_NO_FATAL_FAILURE(answerBox(second(), "Are you sure you want to delete this calendar item?", "Yes"));
      ASSERT_NO_FATAL_FAILURE(answerBox(second(), "The item was successfully deleted.", "OK"));
    }
    ASSERT_TRUE(second().waitUntil([&] {
      const std::vector<std::string> records = depositionRecords();
      return what == FirstDoes::ChangePlace ? !records.empty() && storedText(records[0], 549) == "Courtroom 4"
                                            : records.empty();
    })) << second().describe();
  }

  void walk(const GridDeleteWalk& w) {
    ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
    ASSERT_NO_FATAL_FAILURE(findLpwsNextThirtyDays(first()));
    ASSERT_NO_FATAL_FAILURE(secondDoes(w.second));

    ASSERT_NO_FATAL_FAILURE(deleteTheFirstRow());
    ASSERT_NO_FATAL_FAILURE(answerBox(first(), w.firstSays, "OK"));
    for (const std::string& text : first().boxesSeen())
      EXPECT_EQ(text.find("successfully deleted"), std::string::npos) << "told as its own delete: " << text;
    const std::vector<std::string> records = depositionRecords();
    if (!w.storedPlace) {
      EXPECT_TRUE(records.empty());
      return;
    }
    ASSERT_EQ(records.size(), 2u) << "the item 02 moved is kept whole";
    for (const std::string& record : records) EXPECT_EQ(storedText(record, 549), w.storedPlace);
  }
};

TEST_F(TwoWorkstationsCalendarGrid, ARowChangedElsewhereIsNotDeletedUnseen) {
  ASSERT_NO_FATAL_FAILURE(walk(kChangedElsewhere));
  ASSERT_NO_FATAL_FAILURE(deleteTheFirstRow());
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "The item was successfully deleted.", "OK"));
  EXPECT_TRUE(depositionRecords().empty()) << "deleted once the change was shown";
}

TEST_F(TwoWorkstationsCalendarGrid, ARowDeletedElsewhereIsToldAsDeletedElsewhere) { walk(kDeletedElsewhere); }

// The same from the entry screen: 01 has the deposition open when 02 moves it. 01's Delete is
// refused, and its entry screen then shows the item as 02 stored it.
TEST_F(TwoWorkstationsCalendarGrid, AnItemOpenHereAndChangedElsewhereIsNotDeletedUnseen) {
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  ASSERT_NO_FATAL_FAILURE(openTheDeposition(first()));
  ASSERT_NO_FATAL_FAILURE(secondDoes(FirstDoes::ChangePlace));
  first().click("CaseF", "DeleteBitBtn");
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "Are you sure you want to delete this calendar item?", "Yes"));
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), kChangedElsewhere.firstSays, "OK"));
  EXPECT_TRUE(first().waitForControl("CaseF", "EditPlace", [](const ControlView& v) { return v.text == "Courtroom 4"; }))
      << first().describe();
  EXPECT_EQ(depositionRecords().size(), 2u) << "the item 02 moved is kept whole";
  first().click("CaseF", "DeleteBitBtn");
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "Are you sure you want to delete this calendar item?", "Yes"));
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "The item was successfully deleted.", "OK"));
  EXPECT_TRUE(depositionRecords().empty()) << "deleted once the change was shown";
}

// 01 shows LPW's month when 02 deletes the deposition. 01's double click on the deposition's entry
// is told that it was deleted and opens no item to edit that no save could keep. The box takes its
// first click: one click on its OK closes it.
TEST_F(TwoWorkstationsCalendarGrid, AnEntryOfTheMonthViewDeletedElsewhereIsToldAsDeletedAndNotOpened) {
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  ASSERT_NO_FATAL_FAILURE(searchByAttorney(first(), "LPW"));
  first().press("alt+m");
  ASSERT_TRUE(first().waitForActiveForm("MonthF")) << first().describe();
  first().press("Return");
  ASSERT_TRUE(first().waitForActiveForm("CalEmpF")) << first().describe();
  ASSERT_NO_FATAL_FAILURE(secondDoes(FirstDoes::Delete));
  const auto [column, row] = firstEntryCell(monthViewDay(5));
  const ControlView entry = first().cell("CalEmpF", "Grid", column, row);
  ASSERT_TRUE(entry.found) << first().describe();
  first().clickAt(entry.x + entry.width / 2, entry.y + entry.height / 2, 2);
  boxSaying(first(), "This calendar item was not saved: another workstation deleted it after it was shown here.");
  first().clickBoxButton("OK");
  ASSERT_TRUE(first().waitForNoBox()) << "the box ignored its first click\n" << first().describe();
  EXPECT_EQ(first().control("MemoF", "Description").text.find("Deposition"), std::string::npos)
      << "the deleted item was put up for editing\n" << first().describe();
  EXPECT_TRUE(depositionRecords().empty());
}

// 01 has found LPW's items when 02 deletes the deposition, the first row. 01's double click on that
// row is told at once, inside the double click, that the item was deleted. The box takes its first
// click: one click on its OK closes it, and no item is put up for editing.
TEST_F(TwoWorkstationsCalendarGrid, ABoxRaisedByADoubleClickOnARowDeletedElsewhereTakesItsFirstClick) {
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  ASSERT_NO_FATAL_FAILURE(findLpwsNextThirtyDays(first()));
  ASSERT_NO_FATAL_FAILURE(secondDoes(FirstDoes::Delete));
  const ControlView row = first().cell("CaseF", "CalGrid", 1, 1);
  ASSERT_TRUE(row.showing) << first().describe();
  first().clickAt(row.x + row.width / 2, row.y + row.height / 2, 2);
  boxSaying(first(), "This calendar item was not saved: another workstation deleted it after it was shown here.");
  first().clickBoxButton("OK");
  ASSERT_TRUE(first().waitForNoBox()) << "the box ignored its first click\n" << first().describe();
  EXPECT_EQ(first().control("MemoF", "Description").text.find("Deposition"), std::string::npos)
      << "the deleted item was put up for editing\n" << first().describe();
  EXPECT_TRUE(depositionRecords().empty());
}

// 02 shows ADAMS-1 in its calendar header. 01 has typed ADAMS into its header when another
// workstation's commit holds the client file longer than a read waits (as on a loaded disk): 01's
// Tab is told that it could not be read, in words and not the engine's, never that ADAMS is no
// client with an offer to add it, and the typing stays; once the commit is done, Tab again finds
// ADAMS.
TEST_F(TwoWorkstationsCalendar, AClientCheckThatMeetsACommitInFlightIsNeverToldAsNoSuchClient) {
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(second(), "ADAMS", "1"));
  ASSERT_TRUE(second().waitForControl("CaseF", "Atty2", [](const ControlView& v) { return trimmed(v.text) == "LPW"; }))
      << second().describe();
  const std::string adamsName = second().control("ClientCaseLookF1", "ClientName").text;
  ASSERT_FALSE(trimmed(adamsName).empty()) << second().describe();

  first().type("ADAMS");
  ASSERT_TRUE(first().waitForControl("ClientCaseLookF1", "ClientCode", [](const ControlView& v) {
    return trimmed(v.text) == "ADAMS";
  })) << first().describe();
  {
    qn::recmgr::testing::CommitInProgress commit(dataFolder() + "/YClient.qf");
    ASSERT_TRUE(commit.holding());
    first().press("Tab");
    boxSaying(first(), "could not be read");
    commit.end();
  }
  first().clickBoxButton("OK");
  ASSERT_TRUE(first().waitForNoBox()) << first().describe();
  ASSERT_TRUE(first().waitForFocus("ClientCode")) << first().describe();
  EXPECT_EQ(trimmed(first().control("ClientCaseLookF1", "ClientCode").text), "ADAMS") << "the typing stays";
  first().press("Tab");
  EXPECT_TRUE(first().waitForControl("ClientCaseLookF1", "ClientName", [&](const ControlView& v) { return v.text == adamsName; }))
      << first().describe();
  for (const std::string& text : first().boxesSeen())
    EXPECT_EQ(text.find("No such client"), std::string::npos) << "an existing client told as missing: " << text;
}

}  // namespace
}  // namespace acceptance
