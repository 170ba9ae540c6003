// The calendar export: the grid's times read back, the export file of the search's rows and of
// the entry screen's item compared byte for byte with the expected files, the day's names, the
// converter started on the file, and the exports that write nothing.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "casewindow/calendar/CalendarExport.h"
#include "casewindow/calendar/CalendarStore.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/tests/CalendarWindowFixture.h"
#include "casewindow/tests/DeleteItemAsStored.h"
#include "casewindow/tests/SiblingLog.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/DirBrowserForm.h"
#include "dialogs/NarrF.h"
#include "dialogs/NarrativeCodes.h"
#include "editors/DBRichEdit.h"
#include "framework/base/DateTime.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/FolderList.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ShapeControl.h"
#include "platform/os/Files.h"

namespace casewindow_test {
namespace {

namespace fs = std::filesystem;

// One parser case: the grid's time text and the four-character 24-hour start and end it must
// yield, with four spaces meaning no time.
struct GridTimes {
  const char* text;
  const char* start;
  const char* end;
};

// The cases trace the rules. A leading space is optional. 10:30 PM becomes 2230 (10 + 12). 12:15
// AM becomes 0015, while 12:15 PM stays 1215. A text holding only an end time leaves the start
// blank, and a midnight end gives 0000.
TEST(GridTimesToHHMM, ReadsTheStartAndTheEndOfTheTimeColumn) {
  const GridTimes rows[] = {
      {" 9:05 AM - 10:30 PM", "0905", "2230"},
      {"9:05 AM - 10:30 PM", "0905", "2230"},
      {"12:15 AM", "0015", "    "},
      {"12:15 PM", "1215", "    "},
      {"", "    ", "    "},
      {"   ", "    ", "    "},
      {"         - 3:00 PM", "    ", "1500"},
      {"11:59 PM - 12:00 AM", "2359", "0000"},
  };
  for (const GridTimes& row : rows) {
    // Both outputs start as "x", so a case that expects four spaces proves the parser wrote the
    // blank instead of leaving the old value.
    AnsiString start = "x", end = "x";
    EXPECT_TRUE(GridTimesToHHMM(row.text, start, end)) << row.text;
    EXPECT_EQ(start, row.start) << row.text;
    EXPECT_EQ(end, row.end) << row.text;
  }
  AnsiString start, end;
  // Text the parser cannot read, whether the whole value or only the part after the dash, returns
  // false.
  EXPECT_FALSE(GridTimesToHHMM("error", start, end)) << "a time the search could not read";
  EXPECT_FALSE(GridTimesToHHMM(" 9:05 AM - later", start, end));
}

// The name is the display date's month, day and two-digit year, then "A", the given letter and
// ".qcx": "12/07/26" with 'A' gives "120726AA.qcx".
TEST(CalendarExportName, TakesMonthDayAndYearOfTheDisplayDate) {
  EXPECT_EQ(CalendarExportName("12/07/26", 'A'), "120726AA.qcx");
  EXPECT_EQ(CalendarExportName("01/31/25", 'Z'), "013125AZ.qcx");
}

// A file whose name differs only in letter case still counts as existing, a folder takes the name
// as well, and a wildcard matches any existing file. FreeCalendarExportName therefore skips AA
// (the lower-case file) and AB (the folder) and returns AC.
TEST(FileExistsAnywhere, FindsFilesAndFoldersWhateverTheirLetterCase) {
  const std::string dir = qn::testing::makeScratchDir("exists-anywhere");
  EXPECT_FALSE(FileExistsAnywhere(dir + "/010125AA.qcx"));
  std::ofstream(dir + "/010125aa.QCX") << "";
  fs::create_directory(dir + "/010125AB.qcx");
  EXPECT_TRUE(FileExistsAnywhere(dir + "/010125AA.qcx"));
  EXPECT_TRUE(FileExistsAnywhere(dir + "/010125AB.qcx")) << "a folder takes the name too";
  EXPECT_TRUE(FileExistsAnywhere(dir + "/*.qcx"));
  EXPECT_FALSE(FileExistsAnywhere(dir + "/010125AC.qcx"));
  EXPECT_EQ(FreeCalendarExportName(dir, "01/01/25"), "010125AC.qcx");
}

std::string readFile(const std::string& path) {
  // Read in binary mode, so the "\r\n" line ends survive for the byte-for-byte comparison with the
  // expected files.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The expected export bytes live in the source tree under casewindow/tests/golden and are found
// through QN_SOURCE_DIR.
std::string golden(const std::string& name) {
  return readFile(std::string(QN_SOURCE_DIR) + "/casewindow/tests/golden/" + name);
}

std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // Sorted, so front() is the alphabetically first name and two listings compare equal regardless
  // of the directory's iteration order.
  std::sort(names.begin(), names.end());
  return names;
}

// Three items in May 2031 (record dates count years from 1980), away from the demo's: one without times, one whose description holds a
// narrative code, one whose place holds double quotes; the second may carry a time that cannot
// be read.
// The working date 250101 is 1 January 2005: the day's files are 010105A?.qcx.
class CalendarExportTest : public CalendarWindowFixture {
 protected:
  // The current directory is set to the demo folder so each test can check that the export
  // restores it. At first, the browser is expected to open in the data folder's Export folder.
  void SetUp() override {
    CalendarWindowFixture::SetUp();
    exportDir = demo + "/export";
    fs::create_directories(exportDir);
    startFolder = demo;
    browserFolder = std::string(dataDir()) + "/Export";
    ASSERT_TRUE(qn::os::setCurrentDirectory(startFolder));
  }
  // The log is dropped before the base teardown runs. NarrF and the narrative list are global, so
  // they are reset here; otherwise the next test would inherit what an earlier one built.
  void TearDown() override {
    log.reset();
    delete NarrF;
    NarrF = nullptr;
    NarrativeList.clear();
    NarrativeListBuilt = false;
    CalendarWindowFixture::TearDown();
  }

  // Saves three items through a store of its own on the same database, all with attorney AMB, code
  // HR and last entry 250101. The dates 510505 to 510507 are 5 to 7 May 2031, since 51 + 1980 =
  // 2031. The two parameters let a test give BRIGHT's or ADAMS's item an unreadable start time
  // such as "9x05".
  void storeItems(const char* secondStart = "0905", const char* firstStart = "    ") {
    TdcTbTable table(nullptr);
    table.SetDatabaseName("QNWIN");
    CalendarStore store(table, *dm2->QNDatabase, AnsiString(dataDir()));
    ASSERT_TRUE(store.Open());
    const auto save = [&](const char* client, const char* date, const char* start, const char* end,
                          const char* place, const char* description) {
      CalendarItem item;
      item.Client = client;
      item.CaseSuffix = "1";
      item.Date = date;
      item.StartTime = start;
      item.EndTime = end;
      item.Attorneys[0] = "AMB";
      item.ItemCode1 = "HR";
      item.PlaceName = place;
      item.Description = description;
      item.LastEntry = "250101";
      AnsiString prefix;
      ASSERT_TRUE(store.SaveItem(item, prefix));
    };
    save("ADAMS", "510505", firstStart, "    ", "Bristol County Probate Court", "Status hearing");
    save("BRIGHT", "510506", secondStart, "2230", "Office", "+TCC the charter");
    save("DELTA", "510507", "1215", "    ", "Room \"B\", 2nd floor", "Deposition at the Caf\xe9");
    store.Close();
  }
  // Opens the calendar search, empties the client, suffix and CCACode fields so only the date
  // range filters, sets 1 to 31 May 2031 and runs it. The three stored items must be the only rows
  // found.
  void searchMay2031() {
    caseF->CalSearchBitBtnClick(caseF->CalSearchBitBtn);
    ClientCaseLookF1->ClientCode->SetText("");
    ClientCaseLookF1->CaseSuffix->SetText("");
    RA1F->CCACode->SetText("");
    CaseDescriptionF->CalDate->SetDate(EncodeDate(2031, 5, 1));
    CaseDescriptionF->CalDate2->SetDate(EncodeDate(2031, 5, 31));
    caseF->DoFindBitBtn->Click();
    ASSERT_EQ(caseF->calendarSearch().CalendarRows().size(), 3u);
  }
  // The browser, once it is up, checked and pointed at the export folder, then confirmed (or
  // cancelled).
  void answerBrowser(bool Confirm = true) {
    // The checks are queued on a zero-delay timer before the export starts, so they run from the
    // event loop after the export has put the browser up. The browser is found by its component
    // name on caseF.
    QTimer::singleShot(0, [this, Confirm] {
      auto* browser = dynamic_cast<TDirBrowserForm*>(caseF->FindComponent("DirBrowserForm"));
      ASSERT_NE(browser, nullptr);
      ++browsersShown;
      EXPECT_EQ(browser->Caption(), "Select the folder to which you wish to export Calendar items:");
      // The browser is expected 130 pixels below and 56 to the right of the window's top-left
      // corner.
      EXPECT_EQ(browser->Top(), caseF->Top() + 130);
      EXPECT_EQ(browser->Left(), caseF->Left() + 56);
      EXPECT_TRUE(browser->Shape1->Visible());
      EXPECT_FALSE(browser->LabelCutDate->Visible());
      EXPECT_FALSE(browser->ExportCutDate->Visible());
      EXPECT_TRUE(fs::equivalent(browser->DirectoryListBox1->Directory(), browserFolder))
          << "it starts in the folder last exported to, else in the data folder's export folder, never in the current one";
      browser->DirectoryListBox1->SetDirectory(exportDir);
      // The folder is recorded as the browser reports it, so later expectations build paths in the
      // same form. onChosen runs after this so its expected message can name chosenFolder.
      chosenFolder = browser->DirectoryListBox1->Directory();
      if (onChosen) onChosen();
      (Confirm ? browser->BitBtn1 : browser->CancelBitBtn)->Click();
    });
  }
  // Queues a confirming answer, then runs the Save handler with the export button as sender, as
  // the export button does.
  void exportGrid() {
    answerBrowser();
    caseF->SaveBitBtnClick(caseF->ExportBitBtn);
    EXPECT_TRUE(fs::equivalent(qn::os::currentDirectory(), startFolder)) << "the current folder is kept";
  }

  std::string exportDir, startFolder, browserFolder;
  AnsiString chosenFolder;
  std::function<void()> onChosen;
  int browsersShown = 0;
  // The tests read this log's "start" and "convert" events to learn whether the converter was run,
  // with which arguments, and how many events it converted.
  std::unique_ptr<SiblingLog> log = std::make_unique<SiblingLog>(qn::testing::makeScratchDir("export-log") + "/siblings.log");
};

// The working date gives 010105, so the first free name is 010105AA.qcx. The converter is started
// on that file with a .vcs of the same name in the chosen folder, and it converts three events.
TEST_F(CalendarExportTest, TheSearchsRowsAreWrittenAsExpectedAndHandedToTheConverter) {
  storeItems();
  searchMay2031();
  boxes->expect(mtConfirmation, "The Calendar export was successful.");
  exportGrid();
  EXPECT_EQ(browsersShown, 1);
  ASSERT_EQ(filesIn(exportDir).front(), "010105AA.qcx");
  const std::string exported = exportDir + "/010105AA.qcx";
  EXPECT_EQ(readFile(exported), golden("calendar-export-grid.qcx"));

  ASSERT_TRUE(log->waitFor("convert", 1));
  const nlohmann::json start = log->events("start").at(0);
  EXPECT_EQ(start["role"], "calendar-export");
  EXPECT_EQ(start["args"], nlohmann::json({chosenFolder + "/010105AA.qcx", chosenFolder + "/010105AA.vcs"}));
  EXPECT_EQ(log->events("convert").at(0)["events"], 3);
  const std::string calendar = readFile(exportDir + "/010105AA.vcs");
  std::size_t events = 0;
  // Only the first search requires "\r\n" after the tag; each later search looks just for the tag,
  // starting one character past the previous match.
  for (std::size_t at = calendar.find("BEGIN:VEVENT\r\n"); at != std::string::npos; at = calendar.find("BEGIN:VEVENT", at + 1))
    ++events;
  EXPECT_EQ(events, 3u);
  // BRIGHT's times 0905 and 2230 on 510506 must come out as 20310506T090500 and 20310506T223000.
  // DELTA's place must keep its double quotes as they are.
  EXPECT_NE(calendar.find("DTSTART:20310506T090500\r\nDTEND:20310506T223000\r\nLOCATION:Office\r\n"), std::string::npos)
      << calendar;
  EXPECT_NE(calendar.find("LOCATION:Room \"B\", 2nd floor\r\n"), std::string::npos) << calendar;

  // The day's second export takes the next letter and leaves the first as it was; the browser
  // opens where the first went.
  browserFolder = exportDir;
  // AA is now taken, so the second export must take AB, and the browser must open in exportDir,
  // the folder of the last export.
  boxes->expect(mtConfirmation, "The Calendar export was successful.");
  exportGrid();
  EXPECT_EQ(readFile(exportDir + "/010105AB.qcx"), golden("calendar-export-grid.qcx"));
  EXPECT_EQ(readFile(exported), golden("calendar-export-grid.qcx"));
  ASSERT_TRUE(log->waitFor("convert", 2));
  EXPECT_EQ(log->events("start").at(1)["args"].at(0), chosenFolder + "/010105AB.qcx");
}

// Another workstation changes one item the search found and deletes another before the export:
// the file holds the changed item as stored now and not the deleted one, and the word after the
// export says one was left out.
TEST_F(CalendarExportTest, TheRowsAreWrittenAsStoredNowWithoutAnItemDeletedSinceTheSearch) {
  // A second store deletes BRIGHT (rows[1]) and changes DELTA's place (rows[2]), each found by its
  // Group column. The export must then hold ADAMS, leave out BRIGHT and carry DELTA's new place,
  // not the one shown in the grid.
  storeItems();
  searchMay2031();
  const std::vector<CalendarRow> rows = caseF->calendarSearch().CalendarRows();
  {
    TdcTbTable table(nullptr);
    table.SetDatabaseName("QNWIN");
    CalendarStore elsewhere(table, *dm2->QNDatabase, AnsiString(dataDir()));
    ASSERT_TRUE(elsewhere.Open());
    deleteItemAsStored(elsewhere, rows[1][calcol::Group]);
    CalendarItem shown, saved;
    ASSERT_TRUE(elsewhere.ReadItem(rows[2][calcol::Group], shown));
    CalendarItem typed = shown;
    typed.PlaceName = "Room C, 3rd floor";
    // ReplaceItem takes both the item as read and the item as edited, and fills saved with what it
    // stored.
    ASSERT_TRUE(elsewhere.ReplaceItem(shown, typed, rows[2][calcol::Group], saved));
    elsewhere.Close();
  }
  boxes->expect(mtConfirmation,
                "The Calendar export was successful.\r\rOne item found by the search has been deleted since and was not "
                "exported.");
  exportGrid();
  const std::string exported = readFile(exportDir + "/010105AA.qcx");
  EXPECT_NE(exported.find("ADAMS"), std::string::npos) << exported;
  EXPECT_EQ(exported.find("BRIGHT"), std::string::npos) << exported;
  EXPECT_NE(exported.find("Room C, 3rd floor"), std::string::npos) << exported;
  EXPECT_EQ(exported.find("2nd floor"), std::string::npos) << "the place as the search found it:\n" << exported;
}

TEST_F(CalendarExportTest, TheEntryScreensItemIsSavedAndWrittenAsExpected) {
  ClientCaseLookF1->ClientCode->SetText("ADAMS");
  ClientCaseLookF1->CaseSuffix->SetText("1");
  CaseDescriptionF->CalDate->SetDate(EncodeDate(2031, 5, 6));
  // Times are set as fractions of a day: (9 + 5/60) / 24 is 09:05 and (22 + 30/60) / 24 is 22:30.
  // The end time field is enabled before it is set.
  CaseDescriptionF->CalTime->SetTime((9 + 5.0 / 60) / 24);
  CaseDescriptionF->CalTime2->SetEnabled(true);
  CaseDescriptionF->CalTime2->SetTime((22 + 30.0 / 60) / 24);
  CaType1F->TableCode->SetText("HR");
  // The header's text alone chooses no matter: the attorney is picked from the list.
  pick("AMB");
  MemoF->Description->SetText("+TCC the charter");
  caseF->EditPlace->SetText("Room \"B\"");
  answerBrowser();
  boxes->expect(mtConfirmation, "The Calendar export was successful.");
  // No search was run, so the export writes the entry screen's single item, and the converter
  // reports one event.
  caseF->SaveBitBtnClick(caseF->ExportBitBtn);
  EXPECT_TRUE(fs::equivalent(qn::os::currentDirectory(), startFolder));
  EXPECT_EQ(browsersShown, 1);
  EXPECT_EQ(readFile(exportDir + "/010105AA.qcx"), golden("calendar-export-item.qcx"));
  ASSERT_TRUE(log->waitFor("convert", 1));
  EXPECT_EQ(log->events("convert").at(0)["events"], 1);
}

TEST_F(CalendarExportTest, ARowThatCannotBeReadIsReportedAndTheRowsBeforeItAreStillWritten) {
  // With "9x05" as BRIGHT's start, the search shows "error" in place of that time, and reports the
  // failure while it runs.
  storeItems("9x05");
  boxes->expect(mtError, "Unable to translate time value.\r\rPlease contact Vantor, Inc. for assistance.");
  searchMay2031();
  const CalendarRow bad = caseF->calendarSearch().CalendarRows()[1];
  ASSERT_EQ(bad[calcol::Time], "error - 10:30 PM");
  boxes->expect(mtError, "Item 2 (BRIGHT-1 " + bad[calcol::Date] +
                             " error - 10:30 PM) cannot be read and was not exported.\r\rOnly the items before it are exported.");
  boxes->expect(mtConfirmation, "The Calendar export was successful.");
  exportGrid();
  const std::string grid = golden("calendar-export-grid.qcx");
  // Keeps the expected file up to and including its first "\r\n", which is ADAMS's row alone.
  EXPECT_EQ(readFile(exportDir + "/010105AA.qcx"), grid.substr(0, grid.find("\r\n") + 2)) << "the first row alone";
  ASSERT_TRUE(log->waitFor("convert", 1));
  EXPECT_EQ(log->events("convert").at(0)["events"], 1);
}

TEST_F(CalendarExportTest, WhenTheFirstRowCannotBeReadNothingIsWrittenNorToldExported) {
  storeItems("0905", "9x05");
  boxes->expect(mtError, "Unable to translate time value.\r\rPlease contact Vantor, Inc. for assistance.");
  searchMay2031();
  // ADAMS has no end time, so its unreadable time shows as "error" alone. With the first row
  // unreadable, no file, no success message and no converter run are expected.
  ASSERT_EQ(caseF->calendarSearch().CalendarRows()[0][calcol::Time], "error");
  boxes->expect(mtError, "Item 1 (ADAMS-1 " + caseF->calendarSearch().CalendarRows()[0][calcol::Date] +
                             " error) cannot be read and was not exported.\r\rNothing was exported.");
  exportGrid();
  EXPECT_TRUE(filesIn(exportDir).empty());
  EXPECT_TRUE(log->events("start").empty()) << "no converter";
}

TEST_F(CalendarExportTest, WithAllTheDaysNamesTakenNothingIsWritten) {
  storeItems();
  searchMay2031();
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    std::ofstream(exportDir + "/010105A" + letter + (letter == 'Q' ? ".QCX" : ".qcx")) << "kept";
  const std::vector<std::string> before = filesIn(exportDir);
  // The expected error names the chosen folder, which is known only once the browser has been
  // answered, so it is registered from onChosen.
  onChosen = [this] { boxes->expect(mtError, "All 26 export file names for today are in use in " + chosenFolder + "."); };
  answerBrowser();
  caseF->SaveBitBtnClick(caseF->ExportBitBtn);
  // The refused export must add no file, change no file's content, keep the current folder and
  // start no converter.
  EXPECT_EQ(filesIn(exportDir), before);
  for (const std::string& name : before) EXPECT_EQ(readFile(exportDir + "/" + name), "kept");
  EXPECT_TRUE(fs::equivalent(qn::os::currentDirectory(), startFolder));
  EXPECT_TRUE(log->events("start").empty());
}

TEST_F(CalendarExportTest, ACancelledBrowserWritesNothing) {
  storeItems();
  searchMay2031();
  // Cancelling: the browser is shown once, and then nothing is written and no converter is
  // started.
  answerBrowser(false);
  caseF->SaveBitBtnClick(caseF->ExportBitBtn);
  EXPECT_EQ(browsersShown, 1);
  EXPECT_TRUE(filesIn(exportDir).empty());
  EXPECT_TRUE(fs::equivalent(qn::os::currentDirectory(), startFolder));
  EXPECT_TRUE(log->events("start").empty());
}

}  // namespace
}  // namespace casewindow_test
