// The case screen's walks of the README, done as a person does them: keys and clicks into the real
// window, then what the screen shows and what the data folder holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "acceptance/PrintedPages.h"
#include "acceptance/SpawnedProcess.h"
#include "acceptance/scenarios/Scenario.h"
#include "acceptance/scenarios/TypingPace.h"
#include "testing/TestFiles.h"

namespace acceptance {
namespace {

using CaseScreen = Scenario;

const char* const kAdamsDescription = "Estate of Walter Adams - probate administration";

bool showsText(const ControlView& view, const std::string& text) { return view.showing && trimmed(view.text) == text; }

const char* const kAdamsTwo = "ADAMS        2";

// The text of every file in the folder, one after another.
std::string textsIn(const std::string& folder) {
  std::string texts;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    texts += qn::testing::readFileText(entry.path().string());
  return texts;
}

// Alt+X, up to the printing choices for the session's audit trail. A machine without printers is
// told so first; then the printing choices come.
void exitToThePrintingChoices(ProgramWindow& program) {
  program.press("alt+x");
  ASSERT_TRUE(program.waitUntil([&] {
    if (program.messageBox().shown) program.press("Return");
    return program.state().form == "PrntDefF";
  })) << program.describe();
}

// Alt+X, and the session's audit trail printed to a text file in the reports folder as the program
// ends.
void exitPrintingTheAuditTrail(ProgramWindow& program) {
  ASSERT_NO_FATAL_FAILURE(exitToThePrintingChoices(program));
  program.click("PrntDefF", "OK");
  ASSERT_TRUE(program.waitForExit(std::chrono::seconds(60)).has_value()) << program.describe();
}

TEST_F(CaseScreen, FindingAdamsOneShowsItsDescriptionAttorneyAndDepartment) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_TRUE(program().waitForControl("CaseDescriptionF", "CaseDescription",
                                       [](const ControlView& v) { return showsText(v, kAdamsDescription); }))
      << program().describe();
  EXPECT_EQ(trimmed(program().control("RA1F", "CCACode").text), "AMB");
  EXPECT_EQ(trimmed(program().control("DepartmentF", "TableCode").text), "PR");
  EXPECT_TRUE(program().control("CaseF", "SaveBitBtn").showing);
}

TEST_F(CaseScreen, AChangedDepartmentIsSavedAndShownWhenTheMatterIsFoundAgain) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ASSERT_TRUE(program().waitForControl("DepartmentF", "TableCode", [](const ControlView& v) { return showsText(v, "PR"); }))
      << program().describe();
  ASSERT_EQ(dumped("YCase.qf").find("LTES"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(retype("DepartmentF", "TableCode", "LT"));
  program().press("Tab");
  program().press("alt+s");
  // Read by another process: the department stands before case type ES in the matter's record.
  ASSERT_TRUE(program().waitUntil([&] { return dumped("YCase.qf").find("LTES") != std::string::npos; }))
      << program().describe();

  program().click("CaseF", "ClearBitBtn");
  ASSERT_TRUE(program().waitForFocus("ClientCode")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  EXPECT_TRUE(program().waitForControl("DepartmentF", "TableCode", [](const ControlView& v) { return showsText(v, "LT"); }))
      << program().describe();
}

TEST_F(CaseScreen, AnUnknownDepartmentCodeIsRefusedWithAMessageAndNothingIsStored) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ASSERT_TRUE(program().waitForControl("DepartmentF", "TableCode", [](const ControlView& v) { return showsText(v, "PR"); }))
      << program().describe();
  const std::string before = dumped("YCase.qf");
  ASSERT_NO_FATAL_FAILURE(retype("DepartmentF", "TableCode", "QQ"));
  program().press("Tab");
  // The wrong code keeps the focus, with a word why.
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) { return !box.text.empty(); })) << program().describe();
  const MessageBoxView box = program().messageBox();
  program().clickBoxButton("OK");
  ASSERT_TRUE(program().waitForNoBox()) << program().describe();
  EXPECT_TRUE(program().waitForFocus("TableCode")) << "after \"" << box.text << "\"\n" << program().describe();
  program().press("alt+s");
  EXPECT_TRUE(program().waitUntil([&] { return program().messageBox().shown || program().state().focused == "TableCode"; }));
  EXPECT_EQ(dumped("YCase.qf"), before);
}

TEST_F(CaseScreen, ANewMatterIsRefusedWithoutADescriptionAndStoredWithOne) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_FALSE(holdsMatter(dumped("YCase.qf"), "ADAMS        9"));
  // A suffix the client has not used starts a new matter.
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "9"));
  ASSERT_TRUE(program().waitForFocus("AlternateID")) << program().describe();
  program().type("ADAMS-NEW");
  program().press("alt+s");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) { return box.text == "A case description is required."; }))
      << program().describe();
  // A click, not Return: on a busy machine a key can reach the box before it has the focus.
  program().clickBoxButton("OK");
  ASSERT_TRUE(program().waitForNoBox()) << program().describe();
  ASSERT_TRUE(program().waitForFocus("CaseDescription")) << program().describe();
  EXPECT_FALSE(holdsMatter(dumped("YCase.qf"), "ADAMS        9"));
  program().type("Adams new matter");
  program().press("alt+s");
  EXPECT_TRUE(program().waitUntil([&] {
    return holdsMatter(dumped("YCase.qf"), "ADAMS        9ADAMS-NEW           STDAdams new matter");
  })) << program().describe();
}

// ADAMS-1 closed with its notes up, then deleted: no matter is left to take notes for, and the
// notes window goes with it rather than staying up empty.
TEST_F(CaseScreen, DeletingAMatterWhoseNotesAreUpTakesTheNotesWindowAway) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_TRUE(program().waitForActiveForm("NotesF")) << program().describe();
  program().click("BillingBoxF", "BillingStatus1");
  program().type("X");
  program().press("alt+s");
  ASSERT_TRUE(program().waitUntil([&] { return matterText(dumped("YCase.qf"), "ADAMS        1").find("X") != std::string::npos; }))
      << program().describe();
  // The notes window covers the Delete button: its key.
  program().press("alt+l");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text == "Are you sure you want to delete this record?";
  })) << program().describe();
  program().clickBoxButton("Yes");
  ASSERT_TRUE(program().waitUntil([&] { return !holdsMatter(dumped("YCase.qf"), "ADAMS        1"); }))
      << program().describe();
  EXPECT_TRUE(program().waitUntil([&] { return !program().control("NotesF", "-").showing; })) << program().describe();
  EXPECT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
}

TEST_F(CaseScreen, AClosedMatterIsDeletedAndBroughtBackByUndelete) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  const std::string asDeleted = matterText(dumped("YCase.qf"), kAdamsTwo);
  ASSERT_FALSE(asDeleted.empty());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "2"));
  program().click("CaseF", "DeleteBitBtn");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text == "Are you sure you want to delete this record?";
  })) << program().describe();
  program().clickBoxButton("Yes");
  ASSERT_TRUE(program().waitUntil([&] { return !holdsMatter(dumped("YCase.qf"), kAdamsTwo); })) << program().describe();

  // Escape leaves the list as its Cancel does, bringing nothing back.
  ASSERT_NO_FATAL_FAILURE(chooseTheOnlyDeletedMatter(program()));
  program().press("Escape");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_FALSE(program().messageBox().shown) << program().describe();
  EXPECT_FALSE(holdsMatter(dumped("YCase.qf"), kAdamsTwo));

  ASSERT_NO_FATAL_FAILURE(chooseTheOnlyDeletedMatter(program()));
  ASSERT_NO_FATAL_FAILURE(undeleteTheChosen(program()));
  ASSERT_TRUE(program().waitUntil([&] { return holdsMatter(dumped("YCase.qf"), kAdamsTwo); })) << program().describe();
  // As it was deleted, blanks and all, but the record number the record manager gave it again.
  EXPECT_EQ(matterText(dumped("YCase.qf"), kAdamsTwo).substr(4), asDeleted.substr(4));
}

TEST_F(CaseScreen, ExitPrintsTheSessionsAuditTrailWithTheChangeIntoTheReportsFolder) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(changeAdamsOnesDepartment());
  const std::string reports = demo() + "/reports";
  ASSERT_EQ(textsIn(reports), "");

  ASSERT_NO_FATAL_FAILURE(exitPrintingTheAuditTrail(program()));
  const std::string printed = textsIn(reports);
  EXPECT_NE(printed.find("ADAMS"), std::string::npos) << printed;
  EXPECT_NE(printed.find("LT"), std::string::npos) << printed;
  EXPECT_NE(printed.find("PR"), std::string::npos) << printed;
}

// The audit trail chosen as PDF at Exit: a PDF file a reader opens (pdftotext reads it back),
// titled as the report, its pages numbered from 1, holding the session's change, its text well
// inside the sheet (a printer cuts what lies within a quarter inch or so of the edge). A machine
// without printers still writes it, and the PDF server's registration the program writes on the
// way is answered as it comes.
TEST_F(CaseScreen, ExitWritesTheAuditTrailAsAPdfAReaderOpensPagedFromOneInsideItsMargins) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(changeAdamsOnesDepartment());
  const std::string reports = demo() + "/reports";

  ASSERT_NO_FATAL_FAILURE(exitToThePrintingChoices(program()));
  // The format's click gives the file name its ".PDF" before OK reads it.
  program().click("PrntDefF", "PDF");
  program().click("PrntDefF", "OK");
  ASSERT_TRUE(program().waitUntil([&] {
    if (program().messageBox().shown) program().clickBoxButton("OK");
    return !program().running();
  })) << program().describe();

  std::string pdf;
  for (const auto& entry : std::filesystem::directory_iterator(reports))
    if (entry.path().extension() == ".PDF") pdf = entry.path().string();
  ASSERT_FALSE(pdf.empty()) << textsIn(reports);
  EXPECT_EQ(qn::testing::readFileText(pdf).substr(0, 5), "%PDF-");
  SpawnedProcess reader({"/usr/bin/pdftotext", "-layout", pdf, work() + "/audit.txt"}, {}, work() + "/pdftotext.out");
  ASSERT_EQ(reader.waitForExit(std::chrono::seconds(60)), std::optional<int>(0));
  const std::string text = qn::testing::readFileText(work() + "/audit.txt");
  EXPECT_NE(text.find("QUILLON CASE AUDIT TRAIL"), std::string::npos) << text;
  EXPECT_NE(text.find("page 1"), std::string::npos) << text;
  EXPECT_EQ(text.find("page 2"), std::string::npos) << text;
  EXPECT_NE(text.find("ADAMS"), std::string::npos) << text;
  EXPECT_NE(text.find("Department: \"PR\" has been changed to"), std::string::npos) << text;

  SpawnedProcess facts({"/usr/bin/pdfinfo", pdf}, {}, work() + "/pdfinfo.out");
  ASSERT_EQ(facts.waitForExit(std::chrono::seconds(60)), std::optional<int>(0));
  const std::string info = qn::testing::readFileText(work() + "/pdfinfo.out");
  EXPECT_NE(info.find("Title:           QUILLON CASE AUDIT TRAIL\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;

  const std::vector<PrintedPage> pages = printedPages(pdf, work() + "/pages");
  ASSERT_EQ(pages.size(), 1u);
  // Letter at 100 dots per inch, its ink at least 0.4 inch from every edge.
  EXPECT_EQ(pages[0].width, 850);
  EXPECT_EQ(pages[0].height, 1100);
  EXPECT_TRUE(pages[0].inked);
  EXPECT_GE(pages[0].clearance(), 40) << pages[0].left << "," << pages[0].top << " to " << pages[0].right << ","
                                      << pages[0].bottom;
}

// A link planted at the PDF's name in the shared reports folder: the audit trail is not written
// through it, and the message says it could not be printed and why; the trail is kept for the next
// close.
TEST_F(CaseScreen, AnAuditTrailPdfThatCannotBeWrittenIsToldWithItsReasonAndKept) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(changeAdamsOnesDepartment());
  const std::string reports = demo() + "/reports";

  ASSERT_NO_FATAL_FAILURE(exitToThePrintingChoices(program()));
  program().click("PrntDefF", "PDF");
  std::string name;
  ASSERT_TRUE(program().waitForControl("PrntDefF", "TEdit#1", [&](const ControlView& v) {
    name = trimmed(v.text);
    return name.size() > 4 && name.substr(name.size() - 4) == ".PDF";
  })) << program().describe();
  std::filesystem::create_symlink(reports + "/elsewhere.PDF", reports + "/" + name);
  program().click("PrntDefF", "OK");
  // The PDF server's registration, written on the way, is answered as it comes.
  std::string told;
  ASSERT_TRUE(program().waitUntil([&] {
    const MessageBoxView box = program().messageBox();
    if (!box.shown) return false;
    told = box.text;
    if (told.find("could not be printed") != std::string::npos) return true;
    program().clickBoxButton("OK");
    return false;
  })) << program().describe();
  EXPECT_NE(told.find(name + ": it is a link to another file"), std::string::npos) << told;
  EXPECT_NE(told.find("Its entries are kept"), std::string::npos) << told;
  program().clickBoxButton("OK");
  ASSERT_TRUE(program().waitUntil([&] { return !program().running(); })) << program().describe();
  EXPECT_FALSE(std::filesystem::exists(reports + "/elsewhere.PDF")) << "never written through the link";
  EXPECT_NE(qn::testing::readFileText(dataFolder() + "/CSAUDIT.01").find("ADAMS"), std::string::npos);
}

// A code of a table the save does not check, typed into Case Type 3 and kept when the program
// offers to add it (once, as the code is left), is printed in the audit trail as stored, not as
// the picker's "NOT FOUND".
TEST_F(CaseScreen, TheAuditTrailPrintsAnUncheckedCaseTypeAsItsStoredCode) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ASSERT_TRUE(program().waitForControl("CaType3F", "TableCode", [](const ControlView& v) { return showsText(v, ""); }))
      << program().describe();
  const auto declineToAddTheCode = [&] {
    ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) { return box.text == "Do you wish to add this code now?"; }))
        << program().describe();
    program().clickBoxButton("No");
    ASSERT_TRUE(program().waitForNoBox()) << program().describe();
  };
  ASSERT_NO_FATAL_FAILURE(retype("CaType3F", "TableCode", "ZZ"));
  program().press("Tab");
  ASSERT_NO_FATAL_FAILURE(declineToAddTheCode());
  // The save checks the code again without asking a second time: a question would hold it.
  program().press("alt+s");
  ASSERT_TRUE(program().waitUntil([&] {
    return matterText(dumped("YCase.qf"), "ADAMS        1").find("ZZ") != std::string::npos;
  })) << program().describe();
  ASSERT_NO_FATAL_FAILURE(exitPrintingTheAuditTrail(program()));
  const std::string printed = textsIn(demo() + "/reports");
  EXPECT_NE(printed.find("Case Type 3: \"\" has been changed to \"ZZ\""), std::string::npos) << printed;
  EXPECT_EQ(printed.find("NOT FOUND"), std::string::npos) << printed;
}

// The navigator keeps to the client shown; with Options, Step Through All Matters its Next goes
// on from ADAMS's last matter to BRIGHT's first, and the header names the new client.
TEST_F(CaseScreen, TheAllCasesSwitchLetsTheNavigatorGoOnToTheNextClientsMatters) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  const auto shows = [this](const char* client, const char* suffix) {
    return program().waitForControl("ClientCaseLookF1", "ClientCode",
                                    [&](const ControlView& v) { return showsText(v, client); }) &&
           program().waitForControl("ClientCaseLookF1", "CaseSuffix",
                                    [&](const ControlView& v) { return v.showing && trimmed(v.text) == suffix; });
  };
  program().click("CaseF", "CaseNavigatorNext");
  ASSERT_TRUE(shows("ADAMS", "2")) << program().describe();
  // Refused at the client's last matter: ADAMS-2 stays.
  program().click("CaseF", "CaseNavigatorNext");
  EXPECT_TRUE(shows("ADAMS", "2")) << program().describe();
  program().press("alt+o");
  program().press("m");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  program().click("CaseF", "CaseNavigatorNext");
  EXPECT_TRUE(shows("BRIGHT", "1")) << program().describe();
  program().click("CaseF", "CaseNavigatorPrior");
  EXPECT_TRUE(shows("ADAMS", "2")) << program().describe();
}

TEST_F(CaseScreen, TheCalendarButtonSwitchesToTheCalendarAndTheCaseButtonBack) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  program().click("CaseF", "CalendarBitBtn");
  ASSERT_TRUE(program().waitForControl("CaseF", "CaseBitBtn", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  EXPECT_TRUE(program().control("CaseF", "PanelAttys").showing);
  EXPECT_TRUE(program().control("CaseF", "PanelPlace").showing);
  EXPECT_FALSE(program().control("CaseF", "CalendarBitBtn").showing);
  program().click("CaseF", "CaseBitBtn");
  ASSERT_TRUE(program().waitForControl("CaseF", "CalendarBitBtn", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  EXPECT_FALSE(program().control("CaseF", "PanelAttys").showing);
  EXPECT_TRUE(program().waitForFocus("ClientCode")) << program().describe();
}

TEST_F(CaseScreen, AnImpossibleOpeningDateIsRefusedAtTheControl) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ASSERT_TRUE(program().waitForControl("BillingBoxF", "DateOpened", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  const std::string before = program().control("BillingBoxF", "DateOpened").text;
  program().click("BillingBoxF", "DateOpened");
  // The click lands in some part of the date; Left steps back to the month (Home would set the
  // part clicked to its lowest value).
  for (int step = 0; step < 3; ++step) program().press("Left");
  program().type("0230");
  program().press("Tab");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) { return !box.text.empty(); }))
      << "no word on the 30th of February\n" << program().describe();
  program().clickBoxButton("OK");
  EXPECT_TRUE(program().waitForNoBox());
  EXPECT_EQ(program().control("BillingBoxF", "DateOpened").text, before);
}

// ADAMS-1 is open: its closing date is empty. Its calendar opened by the button and cancelled with
// Escape leaves the date empty and the matter unchanged: the case grid, which a matter being
// edited keeps shut, opens, and the case file is as it was.
TEST_F(CaseScreen, AnEmptyClosingDateOpenedAndCancelledLeavesTheMatterUnchanged) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ASSERT_TRUE(program().waitForControl("BillingBoxF", "DateOpened", [](const ControlView& v) {
    return v.showing && !trimmed(v.text).empty();
  })) << program().describe();
  const ControlView closed = program().control("BillingBoxF", "DateClosed");
  ASSERT_TRUE(closed.showing && trimmed(closed.text).empty()) << program().describe();
  const std::string before = dumped("YCase.qf");
  // The drop-down button fills the picker's right end.
  program().clickAt(closed.x + closed.width - 8, closed.y + closed.height / 2);
  ASSERT_TRUE(program().waitForControl("BillingBoxF", "DateClosed", [](const ControlView& v) {
    return !trimmed(v.text).empty();
  })) << "the open calendar offers today\n" << program().describe();
  program().press("Escape");
  ASSERT_TRUE(program().waitForControl("BillingBoxF", "DateClosed", [](const ControlView& v) {
    return trimmed(v.text).empty();
  })) << program().describe();
  program().press("alt+p");
  EXPECT_TRUE(program().waitForActiveForm("CaseGridF")) << "the matter counts as edited\n" << program().describe();
  EXPECT_TRUE(program().boxesSeen().empty()) << program().boxesSeen().front();
  EXPECT_EQ(dumped("YCase.qf"), before);
}

TEST_F(CaseScreen, AltLettersPressTheButtonsTheyUnderline) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "2"));
  ASSERT_TRUE(program().waitForControl("CaseF", "DeleteBitBtn", [](const ControlView& v) { return v.enabled; }))
      << program().describe();
  // Alt+L, underlined on Delete, asks to delete; No keeps the matter.
  program().press("alt+l");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text.find("Are you sure you want to delete this record?") != std::string::npos;
  })) << program().describe();
  // A click, not N: on a busy machine a key can reach the box before it has the focus.
  program().clickBoxButton("No");
  EXPECT_TRUE(program().waitForNoBox());
  // Alt+R, underlined on Clear, empties the screen and puts the focus back in the client code.
  program().press("alt+r");
  EXPECT_TRUE(program().waitForFocus("ClientCode")) << program().describe();
  EXPECT_FALSE(program().messageBox().shown) << program().describe();
  EXPECT_TRUE(holdsMatter(dumped("YCase.qf"), kAdamsTwo));
}

TEST_F(CaseScreen, TheHelpButtonOpensTheProgramsHelpPage) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_EQ(program().browserLog(), "");
  program().click("CaseF", "HelpBitBtn");
  // xdg-open hands the page to the browser the environment names: the scenario's own logger.
  EXPECT_TRUE(program().waitUntil([&] { return program().browserLog().find("help/index.html") != std::string::npos; }))
      << program().describe();
}

TEST_F(CaseScreen, F1OpensTheProgramsHelpPage) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  program().press("F1");
  EXPECT_TRUE(program().waitUntil([&] { return program().browserLog().find("help/index.html") != std::string::npos; }))
      << program().describe();
}

// ---- Keys at a typist's pace ----

using CaseScreenTyping = AtTypingPace<CaseScreen>;
INSTANTIATE_TEST_SUITE_P(Pace, CaseScreenTyping, kTypingPaces, typingPaceName);

// A new matter typed by keyboard alone, a code and Tab in every picker of the case screen, as a
// typist types without watching the screen: a two-letter code moves on by itself, and the Tab typed
// after it is the one the picker typed already. Every code is stored where it was typed.
TEST_P(CaseScreenTyping, EveryCodePickerTakesItsCodeTypedWithTabOnANewMatter) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  typeAtThePace();
  ASSERT_FALSE(holdsMatter(dumped("YCase.qf"), "ADAMS        9"));
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "9"));
  ASSERT_TRUE(program().waitForFocus("AlternateID")) << program().describe();
  // The identifier, the billing format, then the description.
  program().type("ADAMS-TYPED");
  program().press("Tab");
  program().press("Tab");
  ASSERT_TRUE(program().waitForFocus("CaseDescription")) << program().describe();
  program().type("Typed by keys alone");
  program().press("Tab");
  struct Picker {
    const char* panel;
    const char* code;
    std::size_t offset, width;  // the field in the matter's record
  } const pickers[] = {
      {"RA1F", "AMB", 91, 4},     {"RA2F", "LPW", 95, 4},     {"RA3F", "DCK", 99, 4},     {"DepartmentF", "LT", 103, 2},
      {"CaType1F", "ES", 105, 2}, {"CaType2F", "CT", 107, 2}, {"CaType3F", "WR", 109, 2},
  };
  // Typed on without looking, as the typist reads them from paper.
  ASSERT_TRUE(program().waitForFocus("CCACode")) << program().describe();
  for (const Picker& picker : pickers) {
    program().type(picker.code);
    program().press("Tab");
  }
  ASSERT_TRUE(program().waitForFocus("BillingStatus1")) << program().describe();
  // On through the billing box to the statement message.
  for (const char* next : {"BillingStatus2", "FBCC", "CBBC", "BillingRate", "Threshhold", "DateOpened", "DateClosed",
                           "TableCode"}) {
    program().press("Tab");
    ASSERT_TRUE(program().waitForFocus(next)) << program().describe();
  }
  program().type("02");
  program().press("Tab");
  ASSERT_TRUE(program().waitForFocus("FeeBudget")) << program().describe();
  program().press("alt+s");
  std::string stored;
  ASSERT_TRUE(program().waitUntil([&] {
    stored = matterText(dumped("YCase.qf"), "ADAMS        9");
    return !stored.empty();
  })) << program().describe();
  for (const Picker& picker : pickers)
    EXPECT_EQ(trimmed(stored.substr(picker.offset, picker.width)), picker.code) << picker.panel;
  EXPECT_EQ(stored.substr(113, 2), "02") << "the statement message";
}

// The billing box of a stored matter typed by keyboard alone, each value and Tab: a status code
// and a full rate code move on by themselves, and the Tab typed after them is the one they moved
// with, so that the threshold and the opening date typed next land in their own boxes.
TEST_P(CaseScreenTyping, EveryBillingBoxEditTakesItsValueTypedWithTab) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  typeAtThePace();
  program().click("BillingBoxF", "BillingStatus2");
  ASSERT_TRUE(program().waitForFocus("BillingStatus2")) << program().describe();
  for (const char* value : {"C", "M", "Q", "02", "25"}) {
    program().type(value);
    program().press("Tab");
  }
  ASSERT_TRUE(program().waitForFocus("DateOpened")) << program().describe();
  program().type("052024");
  program().press("Tab");
  ASSERT_TRUE(program().waitForFocus("DateClosed")) << program().describe();
  EXPECT_EQ(trimmed(program().control("BillingBoxF", "Threshhold").text), "25");
  EXPECT_EQ(program().control("BillingBoxF", "DateOpened").text, "05/20/24");
  EXPECT_EQ(program().control("BillingBoxF", "DateClosed").text, "");
  program().press("alt+s");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text.find("You have changed the OPEN date for this matter from 04/12/23 to 05/20/24.") != std::string::npos;
  })) << program().describe();
  program().clickBoxButton("Yes");
  std::string stored;
  ASSERT_TRUE(program().waitUntil([&] {
    stored = matterText(dumped("YCase.qf"), "ADAMS        1");
    return stored.substr(119, 2) == "02";
  })) << program().describe() << stored;
  // Status 2, the fee and cost billing cycle codes and the rate; the opening and closing dates.
  EXPECT_EQ(stored.substr(118, 1), "C");
  EXPECT_EQ(stored.substr(115, 2), "MQ");
  EXPECT_EQ(stored.substr(162, 6), "440520");
  EXPECT_EQ(trimmed(stored.substr(180, 6)), "");
}

}  // namespace
}  // namespace acceptance
