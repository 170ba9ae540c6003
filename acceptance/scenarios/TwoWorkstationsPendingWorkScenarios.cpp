// Work one workstation has typed but not yet stored while the other goes on with the same matter
// or item: the program is closed, or a series of matters is added over a suffix the other has just
// taken. Nothing typed goes without the typist's word, and the audit trail says only what was
// done. Workstation 01 and 02 are two real qncases on one data folder, typed into at a steady and a
// quick typist's pace.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "acceptance/scenarios/CalendarSteps.h"
#include "acceptance/scenarios/TwoWorkstations.h"
#include "acceptance/scenarios/TypingPace.h"
#include "testing/TestFiles.h"

namespace acceptance {
namespace {

const char* const kNote = "Called the probate clerk";

class TwoWorkstationsPendingWork : public TwoWorkstationsScenario, public ::testing::WithParamInterface<int> {
 protected:
  void startBothAtThePace(bool calendar) {
    if (calendar)
      ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
    else
      ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
    for (ProgramWindow* workstation : {&first(), &second()})
      workstation->setKeyPace(std::chrono::milliseconds(GetParam()));
  }

  // ADAMS-1 shown at 01 with its notes up, and a note typed at their end, not saved.
  void noteTypedAtTheFirst() {
    ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(first(), "ADAMS", "1"));
    ASSERT_TRUE(first().waitForActiveForm("NotesF")) << first().describe();
    first().click("NotesF", "TMemo#1");
    first().press("ctrl+End");
    first().type(std::string(" ") + kNote);
    ASSERT_TRUE(first().waitForControl("NotesF", "TMemo#1", [](const ControlView& v) {
      return v.text.find(kNote) != std::string::npos;
    })) << first().describe();
  }

  // Exit at the workstation, past the printing choices when the session has a trail to print;
  // the program has ended.
  void exitPrinting(ProgramWindow& workstation) {
    workstation.press("alt+x");
    ASSERT_TRUE(workstation.waitUntil([&] {
      if (!workstation.running()) return true;
      if (workstation.messageBox().shown) workstation.press("Return");
      return workstation.state().form == "PrntDefF";
    })) << workstation.describe();
    if (workstation.running()) workstation.click("PrntDefF", "OK");
    ASSERT_TRUE(workstation.waitForExit(std::chrono::seconds(60)).has_value()) << workstation.describe();
  }

  std::string printedReports() const {
    std::string printed;
    if (std::filesystem::exists(demo() + "/reports"))
      for (const auto& entry : std::filesystem::directory_iterator(demo() + "/reports"))
        printed += qn::testing::readFileText(entry.path().string());
    return printed;
  }
};

INSTANTIATE_TEST_SUITE_P(Pace, TwoWorkstationsPendingWork, kTypingPaces, typingPaceName);

// 01 types a note into ADAMS-1's notes as they come up, and does not save it; 02 saves a change of
// the same matter. 01's Exit asks about the notes first: Cancel stays with the typing, Yes stores
// the note (beside 02's change) and then closes.
TEST_P(TwoWorkstationsPendingWork, NotesTypedButNotSavedAreAskedAboutAtExit) {
  ASSERT_NO_FATAL_FAILURE(startBothAtThePace(false));
  ASSERT_NO_FATAL_FAILURE(noteTypedAtTheFirst());
  ASSERT_NO_FATAL_FAILURE(changeAdamsOnesDepartment(second()));

  first().click("CaseF", "ExitBitBtn");
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "The notes of ADAMS-1 have NOT been saved!", "Cancel"));
  EXPECT_TRUE(first().running()) << "Cancel keeps the program";
  EXPECT_NE(first().control("NotesF", "TMemo#1").text.find(kNote), std::string::npos) << "the typing stays";

  first().click("CaseF", "ExitBitBtn");
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "The notes of ADAMS-1 have NOT been saved!", "Yes"));
  ASSERT_TRUE(first().waitForExit(std::chrono::seconds(60)).has_value()) << first().describe();
  EXPECT_NE(storedNotesOfAdamsOne(dumped("Cdesc.qf")).find(kNote), std::string::npos)
      << storedNotesOfAdamsOne(dumped("Cdesc.qf"));
  EXPECT_NE(dumped("YCase.qf").find("LTES"), std::string::npos) << "the other workstation's change stays";
}

// 01 types a note into ADAMS-1's notes and then shows ADAMS-3 without saving them: it is asked
// first, and Yes stores the note before the other matter's notes take the window.
TEST_P(TwoWorkstationsPendingWork, NotesTypedButNotSavedAreAskedAboutWhenAnotherMatterIsShown) {
  ASSERT_NO_FATAL_FAILURE(startBothAtThePace(false));
  ASSERT_NO_FATAL_FAILURE(changeAdamsOnesDepartment(second()));
  ASSERT_NO_FATAL_FAILURE(noteTypedAtTheFirst());

  // The case navigator's next button: the client's next matter.
  first().click("CaseF", "CaseNavigatorNext");
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "The notes of ADAMS-1 have NOT been saved!", "Yes"));
  EXPECT_TRUE(first().waitUntil([&] { return storedNotesOfAdamsOne(dumped("Cdesc.qf")).find(kNote) != std::string::npos; }))
      << storedNotesOfAdamsOne(dumped("Cdesc.qf")) << "\n" << first().describe();
}

// Both open the BRIGHT-1 deposition; 01 changes its place and saves. 02 types an item note and
// presses Exit before saving: asked first, No keeps the typing, and its save then keeps both.
TEST_P(TwoWorkstationsPendingWork, ACalendarItemEditedButNotSavedIsAskedAboutAtExit) {
  ASSERT_NO_FATAL_FAILURE(startBothAtThePace(true));
  ASSERT_NO_FATAL_FAILURE(openTheDeposition(first()));
  ASSERT_NO_FATAL_FAILURE(openTheDeposition(second()));
  ASSERT_NO_FATAL_FAILURE(acceptance::retype(first(), "CaseF", "EditPlace", "Courtroom 4"));
  first().press("alt+s");
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "The editing of this item was successful.", "OK"));

  ASSERT_NO_FATAL_FAILURE(acceptance::retype(second(), "CaseF", "EditItemNote", "Bring the survey"));
  second().click("CaseF", "ExitBitBtn");
  ASSERT_NO_FATAL_FAILURE(answerBox(second(), "The calendar item being edited has NOT been saved!", "No"));
  EXPECT_TRUE(second().running());
  EXPECT_EQ(second().control("CaseF", "EditItemNote").text, "Bring the survey") << "the typing stays";
  second().press("alt+s");
  ASSERT_NO_FATAL_FAILURE(answerBox(second(), "its changes were kept: Place.", "OK"));
  const std::string calendar = dumped("Cal.qf");
  EXPECT_NE(calendar.find("Courtroom 4"), std::string::npos);
  EXPECT_NE(calendar.find("Bring the survey"), std::string::npos);
}

// 02 adds ADAMS-6 while 01 begins ADAMS-5 and adds the series 5 to 7 from it: 6 is told as taken,
// the series goes on to 7, and 01's audit trail names only the matters it created.
TEST_P(TwoWorkstationsPendingWork, ASeriesOverASuffixTheOtherHasJustAddedIsAuditedAsCreated) {
  ASSERT_NO_FATAL_FAILURE(startBothAtThePace(false));
  ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(second(), "ADAMS", "6"));
  ASSERT_TRUE(second().waitForFocus("AlternateID")) << second().describe();
  second().type("NEW-AT-02");
  ASSERT_NO_FATAL_FAILURE(acceptance::retype(second(), "CaseDescriptionF", "CaseDescription", "Adams matter of 02"));
  second().press("alt+s");
  ASSERT_TRUE(second().waitUntil([&] { return holdsMatter(dumped("YCase.qf"), "ADAMS        6NEW-AT-02"); }))
      << second().describe();

  ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(first(), "ADAMS", "5"));
  ASSERT_TRUE(first().waitForFocus("AlternateID")) << first().describe();
  ASSERT_NO_FATAL_FAILURE(acceptance::retype(first(), "CaseDescriptionF", "CaseDescription", "Adams series matter"));
  first().press("alt+o");
  first().press("a");
  ASSERT_TRUE(first().waitForActiveForm("MultInF")) << first().describe();
  // The ending number's box, then OK (the dialog's default button).
  ASSERT_TRUE(first().waitForFocus("TEdit#2")) << first().describe();
  first().type("7");
  first().press("Return");
  // ADAMS-6 is told as existing, and the series goes on; a question on the way (whether to clear
  // the screen after the first matter's save) is answered No.
  bool toldTaken = false;
  ASSERT_TRUE(first().waitUntil([&] {
    const MessageBoxView box = first().messageBox();
    if (box.shown) {
      const bool taken = box.text.find("Could not create case ADAMS - 6 because it already exists.") != std::string::npos;
      toldTaken = toldTaken || taken;
      first().clickBoxButton(taken ? "Yes" : "No");
      return false;
    }
    return holdsMatter(dumped("YCase.qf"), "ADAMS        7");
  })) << first().describe();
  EXPECT_TRUE(toldTaken) << "ADAMS-6 was not told as existing";
  const std::string cases = dumped("YCase.qf");
  EXPECT_NE(matterText(cases, "ADAMS        6").find("Adams matter of 02"), std::string::npos) << "02's matter stays";
  EXPECT_NE(matterText(cases, "ADAMS        5").find("Adams series matter"), std::string::npos);

  ASSERT_NO_FATAL_FAILURE(exitPrinting(first()));
  const std::string printed = printedReports();
  EXPECT_EQ(printed.find("suffixes 6 through 7"), std::string::npos) << "ADAMS-6 told as created:\n" << printed;
  EXPECT_NE(printed.find("MULTIPLE CASES created with suffix 7."), std::string::npos) << printed;
}

class TwoWorkstationsCalendarSearch : public TwoWorkstationsScenario {};

// Both search the calendar by attorney, the second's result still on its screen as the first
// types its attorney: neither is asked about a lock (the attorney typed into the search edits no
// matter, so holds none), both find LPW's items, and no matter's record changed.
TEST_F(TwoWorkstationsCalendarSearch, BothSearchByAttorneyAndNoMatterIsHeldOrChanged) {
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  const std::string cases = dumped("YCase.qf");
  ASSERT_NO_FATAL_FAILURE(findLpwsNextThirtyDays(second()));
  ASSERT_NO_FATAL_FAILURE(findLpwsNextThirtyDays(first()));
  for (ProgramWindow* workstation : {&first(), &second()})
    for (const std::string& text : workstation->boxesSeen())
      EXPECT_EQ(text.find("A record lock was encountered."), std::string::npos) << text;
  EXPECT_EQ(dumped("YCase.qf"), cases) << "a matter's record changed";
}

// What the first workstation does to the BRIGHT-1 deposition after the second's search found it.
struct ExportWalk {
  const char* name;
  bool deletes;                // else its place becomes "Courtroom 4"
  const char* exportedPlace;   // in the export; null: the deposition is not exported
};

void PrintTo(const ExportWalk& walk, std::ostream* out) { *out << walk.name; }

class TwoWorkstationsCalendarExport : public TwoWorkstationsScenario, public ::testing::WithParamInterface<ExportWalk> {};

// 02 finds LPW's items (the deposition and DELTA-1's trial); 01 then changes or deletes the
// deposition. 02 exports its grid's rows: the export holds the items as stored now, not as the
// search found them, and an item deleted meanwhile is not exported (the word after says so).
TEST_P(TwoWorkstationsCalendarExport, TheGridsRowsAreExportedAsStoredNow) {
  const ExportWalk& walk = GetParam();
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  ASSERT_NO_FATAL_FAILURE(findLpwsNextThirtyDays(second()));
  ASSERT_NO_FATAL_FAILURE(openTheDeposition(first()));
  if (walk.deletes) {
    first().click("CaseF", "DeleteBitBtn");
    boxSaying(first(), "Are you sure you want to delete this calendar item?");
    first().clickBoxButton("Yes");
    ASSERT_NO_FATAL_FAILURE(answerBox(first(), "The item was successfully deleted.", "OK"));
  } else {
    ASSERT_NO_FATAL_FAILURE(acceptance::retype(first(), "CaseF", "EditPlace", "Courtroom 4"));
    first().press("alt+s");
    ASSERT_NO_FATAL_FAILURE(answerBox(first(), "The editing of this item was successful.", "OK"));
  }

  second().click("CaseF", "ExportBitBtn");
  ASSERT_TRUE(second().waitForActiveForm("DirBrowserForm")) << second().describe();
  second().click("DirBrowserForm", "OK");
  const std::string said = boxSaying(second(), "The Calendar export was successful.");
  EXPECT_EQ(said.find("deleted") != std::string::npos, walk.deletes) << said;
  second().clickBoxButton("OK");
  std::string exported;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(demo()))
    if (entry.path().extension() == ".qcx") exported += qn::testing::readFileText(entry.path().string());
  EXPECT_NE(exported.find("DELTA"), std::string::npos) << exported;
  if (walk.exportedPlace)
    EXPECT_NE(exported.find(walk.exportedPlace), std::string::npos) << exported;
  else
    EXPECT_EQ(exported.find("BRIGHT"), std::string::npos) << "the deleted deposition was exported:\n" << exported;
}

const ExportWalk kExportWalks[] = {
    {"ChangedAtTheOther", false, "Courtroom 4"},
    {"DeletedAtTheOther", true, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Items, TwoWorkstationsCalendarExport, ::testing::ValuesIn(kExportWalks),
                         [](const ::testing::TestParamInfo<ExportWalk>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace acceptance
