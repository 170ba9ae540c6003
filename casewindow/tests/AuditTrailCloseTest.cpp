// Closing the case screen on the demo: the session's audit trail and the description audit file
// printed through the demo's printing choices (a text file, or the printer), nothing printed for
// five lines or fewer, the file deleted as the window goes unless the printing failed (when the
// session's notes are kept beside it for the next close), and a matter with unsaved changes let
// go only on the user's word.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "casewindow/matter/AuditTrailMerge.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/matter/SessionAuditFile.h"
#include "casewindow/tests/AuditTrailLines.h"
#include "casewindow/tests/AuditedMatter.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "casewindow/tests/OtherWorkstation.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/PrintChoice.h"
#include "dialogs/PrntDefF.h"
#include "dialogs/ReportWriter.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/printing/InstalledPrinters.h"
#include "framework/ui/printing/Printer.h"
#include "framework/ui/controls/RadioButtonGroup.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/testing/FakePrinter.h"
#include "platform/os/Paths.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "testing/TestFiles.h"

namespace casewindow_test {
namespace {

namespace fs = std::filesystem;
using qn::recmgr::testing::ServeChild;

const std::string kFixtures = std::string(QN_SOURCE_DIR) + "/casewindow/tests/fixtures";
// The message after a failed print, saying why.
AnsiString notPrinted(const AnsiString& why) {
  return "The audit trail could not be printed.\r\r" + why +
         "\r\rIts entries are kept and will be printed the next time this screen is closed on this workstation.";
}
const AnsiString kUnsaved = "Changes to the current record have NOT been saved!\r\rClose this screen anyway?";

const AuditMatter Adams1{"ADAMS", "Adams, Harriet", "1", "Estate of Walter Adams - probate administration"};
const AuditMatter Adams2{"ADAMS", "Adams, Harriet", "2", "Adams v. Kestrel Insurance - water damage claim"};
const AuditMatter Bright10{"BRIGHT", "Bright Harbor Marine Ltd", "10",
                           "Joint harbour lease - fees split to both parties"};

// The time in each page's header, which no run repeats.
AnsiString masked(AnsiString line) {
  const std::size_t timeAt = AnsiString("Printed on mm/dd/yy at ").size();
  if (line.rfind("Printed on ", 0) == 0 && line.size() > timeAt + 32)
    line.replace(timeAt, 32, Format("%-32s", {"<time>"}));
  return line;
}

// Audit lines written as the print tests need them; the window shown on the demo with the
// printing choices the main block makes.
class AuditTrailPrintTest : public MatterPanelsFixture {
 protected:
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    previousPrinters = qn::ui::setInstalledPrinterSource(
        [] { return qn::ui::InstalledPrinters{{"Office Laser", "Front Desk"}, "Office Laser", {}}; });
    Application->CreateForm(PrntDefF);
    caseF->Show();
    ASSERT_NE(SessionAuditList, nullptr);
  }
  void TearDown() override {
    delete PrntDefF;
    PrntDefF = nullptr;
    qn::ui::setInstalledPrinterSource(previousPrinters);
    MatterPanelsFixture::TearDown();
  }

  // The save's own entries: ADAMS-1 with its department and fee budget changed, and ADAMS-2
  // saved as a new matter.
  static std::vector<AnsiString> twoMattersSaved() {
    const CaseSnapshot kept = keptMatter();
    CaseAuditValues changed = shownUnchanged(kept);
    pick(changed, "Department Code", "LT", "Litigation");
    changed["Fee Budget $"] = "15000";
    CaseAuditValues created;
    created["Client Code"] = "ADAMS";
    created["First 10 Client Last"] = "Adams, Harriet";
    created["Case Suffix"] = "      2";
    created["Alternate ID"] = "KESTREL";
    created["Alt Billing Format"] = "STD";
    created.DescriptionCaption = "Description:";
    created["Description Line 1"] = Adams2.description;
    pick(created, "Department Code", "LT", "Litigation");
    created["Billing Rate Code"] = "01";
    created["Date Opened"] = "01/01/05";
    created.WorkstationId = "01";
    std::vector<AnsiString> lines = CaseAuditLines(kept, changed, false);
    append(lines, CaseAuditLines(CaseSnapshot{}, created, true));
    return lines;
  }
  static std::vector<AnsiString> threeMattersDescribed() {
    std::vector<AnsiString> lines;
    append(lines, descriptionEntry(Adams1, {{"Description Line 2:", "", "Heirs notified 12/20"}}));
    append(lines, descriptionEntry(Bright10, {{"Description Caption 3:", "Lease of berth 4", "<Blank>"}}));
    append(lines, descriptionEntry(Adams2, {{"Description Line 2:", "Claim 2231", "Claim 2231 - adjuster Moss"},
                                            {"Description Line 3:", "", "Hearing set"}}));
    return lines;
  }
  static void fillSession(const std::vector<AnsiString>& lines) {
    for (const AnsiString& line : lines) SessionAuditList->Add(line);
  }
  std::string auditFile() const { return dataDir() + "/CDAUDIT.01"; }
  std::string sessionFile() const { return dataDir() + "/CSAUDIT.01"; }
  void writeAuditFile(const std::vector<AnsiString>& lines) {
    std::string text;
    for (const AnsiString& line : lines) text += line + "\r\n";
    qn::testing::writeFileText(auditFile(), text);
  }

  // The window closed as the user closes it, the printing choices answered by choose.
  void closeChoosing(const std::function<void(TPrntDefF&)>& choose) {
    qn::ui::postCall(PrntDefF, [choose] { choose(*PrntDefF); });
    // Whatever was left open is cancelled, so a failing test ends.
    qn::ui::postCall(PrntDefF, [] {
      if (PrntDefF->Modal()) PrntDefF->SetModalResult(mrCancel);
    });
    caseF->Close();
  }
  static void chooseTheFile(TPrntDefF& d) {
    EXPECT_EQ(d.PrintToRadioGroup->ItemIndex(), TPrntDefF::ptFile) << "the demo's choice for the audit trail";
    d.OKBtn->Click();
  }
  static std::string reportPath() { return qn::os::resolvePath(PrintChoice.Folder + "\\" + PrintChoice.FileName); }
  static std::vector<AnsiString> reportLines() {
    std::vector<AnsiString> lines = qn::testing::crLfLines(qn::testing::readFileText(reportPath()));
    for (AnsiString& line : lines) line = masked(line);
    return lines;
  }
  void destroyWindow() {
    delete caseF;
    caseF = nullptr;
  }
  // This run's end, the window closed without ending the test's application, while the report
  // file the printing choice made turns into a folder before the report begins: it cannot be
  // written. Answers the close action.
  TCloseAction closeWithTheReportUnwritable() {
    qn::ui::postCall(PrntDefF, [this] {
      PrntDefF->OKBtn->Click();
      fs::remove(reportPath());
      fs::create_directory(reportPath());
      boxes->expect(mtInformation, notPrinted("Cannot open the file " + PrintChoice.Folder + "\\" +
                                              PrintChoice.FileName + ": it is not a plain file"));
    });
    TCloseAction action = caHide;
    caseF->OnClose(caseF, action);
    return action;
  }

  qn::ui::InstalledPrinterSource previousPrinters;
};

TEST_F(AuditTrailPrintTest, TheReportFileHasEachMatterWithItsDescriptionChangesAndTheFileGoesWithTheWindow) {
  fillSession(twoMattersSaved());
  writeAuditFile(threeMattersDescribed());
  closeChoosing(chooseTheFile);
  ASSERT_EQ(PrintChoice.Destination, 100);
  EXPECT_EQ(reportLines(), qn::testing::crLfLines(qn::testing::readFileText(kFixtures + "/audit-trail-two-matters.txt")));
  EXPECT_FALSE(ReportPage.ReportFileOpen);
  EXPECT_TRUE(fs::exists(auditFile())) << "kept while the window is there";

  destroyWindow();
  EXPECT_FALSE(fs::exists(auditFile()));
  EXPECT_EQ(SessionAuditList, nullptr);
}

TEST_F(AuditTrailPrintTest, OnThePrinterTheSameLinesArePrintedAndTheDocumentEnds) {
  qn::ui::testing::FakePrinter printer;
  fillSession(twoMattersSaved());
  writeAuditFile(threeMattersDescribed());
  closeChoosing([](TPrntDefF& d) {
    d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptPrinter);
    d.PrinterComboBox->SetItemIndex(0);
    d.OKBtn->Click();
  });
  ASSERT_EQ(PrintChoice.Destination, 255);
  ASSERT_EQ(printer.documents().size(), 1u);
  const qn::ui::testing::PrintedDocument& document = printer.documents().front();
  EXPECT_TRUE(document.finished);
  EXPECT_FALSE(document.discarded);
  // Blank lines leave no ink: the lines with text, in the order drawn.
  std::vector<AnsiString> drawn;
  for (const auto& page : document.pages)
    for (const auto& text : page.texts)
      if (!Trim(text.text.toStdString()).empty()) drawn.push_back(masked(text.text.toStdString()));
  std::vector<AnsiString> expected;
  for (const AnsiString& line : qn::testing::crLfLines(qn::testing::readFileText(kFixtures + "/audit-trail-two-matters.txt")))
    if (!Trim(line).empty()) expected.push_back(line);
  EXPECT_EQ(drawn, expected);
}

TEST_F(AuditTrailPrintTest, FiveLinesOrFewerPrintNothingAndTheFileStillGoes) {
  writeAuditFile(descriptionEntry(Bright10, {}));
  closeChoosing(chooseTheFile);
  ASSERT_EQ(PrintChoice.Destination, 100);
  const std::vector<AnsiString> lines = reportLines();
  ASSERT_EQ(lines.size(), 2u) << "the page's header and its blank line only";
  EXPECT_NE(lines[0].find("QUILLON CASE AUDIT TRAIL"), AnsiString::npos);
  destroyWindow();
  EXPECT_FALSE(fs::exists(auditFile()));
}

TEST_F(AuditTrailPrintTest, ACancelledChoicePrintsNothingAndTheFileGoes) {
  fillSession(twoMattersSaved());
  writeAuditFile(threeMattersDescribed());
  closeChoosing([](TPrntDefF& d) { d.CancelBtn->Click(); });
  EXPECT_EQ(PrintChoice.Destination, 0);
  EXPECT_FALSE(ReportPage.Started);
  destroyWindow();
  EXPECT_FALSE(fs::exists(auditFile()));
}

TEST_F(AuditTrailPrintTest, AReportThatCannotBeWrittenKeepsTheTrailForTheNextRunWhichPrintsIt) {
  fillSession(twoMattersSaved());
  const std::vector<AnsiString> described = threeMattersDescribed();
  writeAuditFile(described);
  const std::string written = qn::testing::readFileText(auditFile());
  EXPECT_EQ(closeWithTheReportUnwritable(), caFree);
  EXPECT_FALSE(ReportPage.Started) << "the report never began";
  destroyWindow();
  ASSERT_TRUE(fs::exists(auditFile())) << "kept for the next run";
  EXPECT_EQ(qn::testing::readFileText(auditFile()), written);
  ASSERT_TRUE(fs::exists(sessionFile())) << "the session's notes kept beside it";
  fs::remove_all(reportPath());

  // The next run on this workstation, an hour later, saves nothing; its close prints the kept
  // trail whole: the session's notes with the description changes, as the first close would have.
  clock.setNow(clock.now() + 1.0 / 24);
  show();
  ASSERT_EQ(SessionAuditList->Count(), 0);
  closeChoosing(chooseTheFile);
  EXPECT_EQ(reportLines(), qn::testing::crLfLines(qn::testing::readFileText(kFixtures + "/audit-trail-two-matters.txt")));
  destroyWindow();
  EXPECT_FALSE(fs::exists(auditFile()));
  EXPECT_FALSE(fs::exists(sessionFile()));
}

// A kept trail larger than any session writes (what runs that never printed piled up, or damage)
// is not read whole and printed without end: it is moved aside, the user told where, and this
// close prints its own trail as if there were none.
TEST_F(AuditTrailPrintTest, AKeptTrailTooLargeIsSetAsideWithAWordAndTheSessionPrintsWithoutIt) {
  std::string huge;
  while (huge.size() <= (std::size_t{4} << 20)) huge += "ADAMS        1Client Code:  ADAMS  a kept line of an old session\r\n";
  qn::testing::writeFileText(sessionFile(), huge);
  fillSession(twoMattersSaved());
  writeAuditFile(threeMattersDescribed());
  const AnsiString aside = DataDir + "\\CSAUDIT.01.too-large-1";
  boxes->expect(mtWarning, "The audit trail kept on this workstation in " + DataDir +
                               "\\CSAUDIT.01 is too large to print (more than 4 MB).\r\rIt was moved to " + aside +
                               " for your administrator to look at; this session's audit trail is printed without it.");
  closeChoosing(chooseTheFile);
  EXPECT_EQ(reportLines(), qn::testing::crLfLines(qn::testing::readFileText(kFixtures + "/audit-trail-two-matters.txt")));
  destroyWindow();
  EXPECT_FALSE(fs::exists(sessionFile()));
  EXPECT_EQ(qn::testing::readFileText(dataDir() + "/CSAUDIT.01.too-large-1"), huge);
}

// Keeps killed half-way left their files beside the kept trail (the temporary of the file's
// replacement, and the copy earlier versions wrote first); the next keep removes them, and
// leaves another workstation's alone.
TEST_F(AuditTrailPrintTest, KeepingTheTrailRemovesWhatKilledKeepsLeftBesideIt) {
  const std::vector<std::string> dead = {"CSAUDIT.01.new", "CSAUDIT.01.tmp-0f1e2d3c4b5a6978-3"};
  const std::string otherWorkstations = "CSAUDIT.02.tmp-0f1e2d3c4b5a6978-3";
  for (const std::string& name : dead) qn::testing::writeFileText(dataDir() + "/" + name, "half");
  qn::testing::writeFileText(dataDir() + "/" + otherWorkstations, "theirs");
  ASSERT_TRUE(KeepSessionAudit({"first", "second"}));
  EXPECT_EQ(qn::testing::readFileText(sessionFile()), "first\r\nsecond\r\n");
  for (const std::string& name : dead) EXPECT_FALSE(fs::exists(dataDir() + "/" + name)) << name;
  EXPECT_TRUE(fs::exists(dataDir() + "/" + otherWorkstations));
}

// A run that saved some matters fails to print at its close, with no description audit file: the
// session's notes are kept. The next runs save nothing and have no description file either: one
// fails to print again and keeps the notes as they were, the last prints them, and the notes' file
// goes only after that, with the window.
TEST_F(AuditTrailPrintTest, KeptSessionNotesArePrintedByALaterCloseWithNothingElseToPrint) {
  std::vector<AnsiString> notes;
  for (int i = 1; i <= 8; ++i) notes.push_back("  Line " + std::to_string(i) + " of the kept session");
  fillSession(notes);
  std::string kept;
  for (const char* run : {"the saving run", "a run that saved nothing"}) {
    SCOPED_TRACE(run);
    if (!caseF) show();
    ASSERT_FALSE(fs::exists(auditFile()));
    closeWithTheReportUnwritable();
    destroyWindow();
    fs::remove_all(reportPath());
    ASSERT_TRUE(fs::exists(sessionFile())) << "kept for the next run";
    if (kept.empty()) kept = qn::testing::readFileText(sessionFile());
    EXPECT_EQ(qn::testing::readFileText(sessionFile()), kept) << "kept as they were, not twice";
    EXPECT_EQ(qn::testing::crLfLines(kept).size(), notes.size());
    clock.setNow(clock.now() + 1.0 / 24);
  }

  show();
  ASSERT_EQ(SessionAuditList->Count(), 0) << "this run saves nothing";
  closeChoosing(chooseTheFile);
  const std::vector<AnsiString> report = reportLines();
  auto at = report.begin();
  for (const AnsiString& note : notes) {
    at = std::find(at, report.end(), note);
    EXPECT_NE(at, report.end()) << "printed in order: " << note;
  }
  EXPECT_TRUE(fs::exists(sessionFile())) << "kept while the window is there";
  destroyWindow();
  EXPECT_FALSE(fs::exists(sessionFile())) << "gone once printed";
  EXPECT_FALSE(fs::exists(auditFile()));
}

// The printer stops at the second page: the document is given up, not printed in part, and the
// description file is kept for the next run when there is one.
TEST_F(AuditTrailPrintTest, APrinterFailingMidwayPrintsNothingAndKeepsTheDescriptionFile) {
  const struct {
    const char* name;
    bool withFile;
    AnsiString message;
  } rows[] = {{"without the file", false, notPrinted("The printer stopped before page 2.")},
              {"with the file", true, notPrinted("The printer stopped before page 2.")}};
  int keptLines = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (!caseF) show();
    qn::ui::testing::FakePrinter printer;
    printer.failAtPage(2);
    // More than a page of lines.
    for (int i = 0; i < 80; ++i) SessionAuditList->Add("  Line " + std::to_string(i + 1));
    if (row.withFile) writeAuditFile(threeMattersDescribed());
    boxes->expect(mtInformation, row.message);
    qn::ui::postCall(PrntDefF, [] {
      PrntDefF->PrintToRadioGroup->SetItemIndex(TPrntDefF::ptPrinter);
      PrntDefF->PrinterComboBox->SetItemIndex(0);
      PrntDefF->OKBtn->Click();
    });
    // Each run's end closes the window without ending the test's application.
    TCloseAction action = caHide;
    caseF->OnClose(caseF, action);
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents().front().discarded) << "the half trail is not printed";
    EXPECT_FALSE(printer.documents().front().finished);
    EXPECT_FALSE(Printer()->Printing());
    destroyWindow();
    EXPECT_EQ(fs::exists(auditFile()), row.withFile);
    // The session's lines are kept whatever else is, with those an earlier failure kept.
    keptLines += 80;
    EXPECT_EQ(qn::testing::crLfLines(qn::testing::readFileText(sessionFile())).size(), static_cast<std::size_t>(keptLines));
  }
}

// A matter being edited or added when the window is asked to close.
class CloseWithChangesTest : public MatterPanelsFixture {
 protected:
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    box = new TBillingBoxF(Application);
    caseF->Show();
    box->Show();
    ASSERT_TRUE(dm->OpenCaseTables());
    dm->Case1_->SetIndexName("1");
    ASSERT_TRUE(dm->Case1_->FindKey({AnsiString("ADAMS  "), AnsiString("      1")}));
  }
  void TearDown() override {
    if (dm->Case1_->Active() && dm->Case1_->State() != dsBrowse) dm->Case1_->Cancel();
    delete box;
    ReceptorMarkPending = false;
    DummyMarkPending = false;
    MatterPanelsFixture::TearDown();
  }

  // How many records of the file, read by another process, hold the text.
  int recordsHolding(const char* file, const std::string& text) {
    const std::string command = "'" + testProgramFolder() + "/qnrecmgr' dump '" +
                                qn::os::resolvePath(DataDir + "\\" + file) + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    int count = 0;
    for (std::size_t at = 0; (at = out.find(text, at)) != std::string::npos; ++at) ++count;
    return count;
  }

  static std::string bytesOfHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
  }

  TBillingBoxF* box = nullptr;
};

TEST_F(CloseWithChangesTest, NoKeepsTheWindowAndTheMatterBeingEdited) {
  dm->Case1_->Edit();
  dm->Case1_->FieldByName("Alternate ID")->SetAsString("CHANGED");
  ASSERT_EQ(caseF->RecordStateText, "Editing Current Record");
  boxes->expect(mtWarning, kUnsaved, mrNo);
  caseF->Close();
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(caseF->Visible());
  EXPECT_EQ(dm->Case1_->State(), dsEdit);
  EXPECT_EQ(dm->Case1_->FieldByName("Alternate ID")->AsString(), "CHANGED");
  EXPECT_EQ(caseF->RecordStateText, "Editing Current Record");
}

TEST_F(CloseWithChangesTest, YesOnANewMatterRemovesWhatItWroteBeforeItWasSaved) {
  dm->Case1_->Append();
  for (const auto& [field, value] : {std::pair{"Client Code", "ADAMS"}, std::pair{"Case Suffix", "     77"},
                                     std::pair{"LeftJustCaseSuffix", "77"}, std::pair{"Case Status 2", "R"}})
    dm->Case1_->FieldByName(field)->SetAsString(value);
  add("caseaddr.qf;RES:CASEADDR",
      {{"Client Code", "ADAMS"}, {"Case Suffix", "     77"}, {"Address Type", "B"}, {"Name1", "Harriet Adams"}},
      NewMatterFile::Addresses);
  for (const char* line : {"02", "03"})
    add("cdesc.qf;RES:CASEDESC",
        {{"ClientCode", "ADAMS"}, {"CaseSuffix", "     77"}, {"DescNum", line}, {"Descr", "Not saved yet"}},
        NewMatterFile::DescriptionLines);
  add("fsplit.qf;RES:FEESPLIT", {{"DummyClient", "BRIGHT"}, {"DummyCase", "     10"}, {"ReceptorClient", "ADAMS"},
                                 {"ReceptorCase", "     77"}, {"FeePerCent", "10"}, {"CostPerCent", "10"}});
  // The row as the fee split form leaves it when it closes.
  box->KeepSplitRowsLeft();
  // The new matter's records, and those of matters that stay: ADAMS-1's description lines and
  // the other receptors of BRIGHT-10.
  const std::string newMatter = "ADAMS       77", adams1 = "ADAMS        1", delta2 = "DELTA        2";
  ASSERT_EQ(recordsHolding("caseaddr.qf", newMatter), 1);
  ASSERT_EQ(recordsHolding("cdesc.qf", newMatter), 2);
  ASSERT_EQ(recordsHolding("fsplit.qf", newMatter), 1);
  const int adams1Lines = recordsHolding("cdesc.qf", adams1);
  ASSERT_GT(adams1Lines, 0);
  ASSERT_EQ(recordsHolding("fsplit.qf", delta2), 1);

  boxes->expect(mtWarning, kUnsaved, mrYes);
  caseF->Close();
  EXPECT_TRUE(Application->Terminated()) << "the main window closed";
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  EXPECT_EQ(recordsHolding("caseaddr.qf", newMatter), 0);
  EXPECT_EQ(recordsHolding("cdesc.qf", newMatter), 0);
  EXPECT_EQ(recordsHolding("fsplit.qf", newMatter), 0);
  EXPECT_EQ(recordsHolding("cdesc.qf", adams1), adams1Lines);
  EXPECT_EQ(recordsHolding("fsplit.qf", delta2), 1);
}

// Clear gives a new matter up as Exit does: what it wrote before it was saved does not wait under
// its key for the next new matter given the same suffix.
TEST_F(CloseWithChangesTest, ClearOnANewMatterRemovesWhatItWroteBeforeItWasSaved) {
  dm->Case1_->Append();
  for (const auto& [field, value] : {std::pair{"Client Code", "ADAMS"}, std::pair{"Case Suffix", "     77"},
                                     std::pair{"LeftJustCaseSuffix", "77"}})
    dm->Case1_->FieldByName(field)->SetAsString(value);
  add("caseaddr.qf;RES:CASEADDR",
      {{"Client Code", "ADAMS"}, {"Case Suffix", "     77"}, {"Address Type", "B"}, {"Name1", "Harriet Adams"}},
      NewMatterFile::Addresses);
  add("cdesc.qf;RES:CASEDESC",
      {{"ClientCode", "ADAMS"}, {"CaseSuffix", "     77"}, {"DescNum", "02"}, {"Descr", "Not saved yet"}},
      NewMatterFile::DescriptionLines);
  const std::string newMatter = "ADAMS       77", adams1 = "ADAMS        1";
  ASSERT_EQ(recordsHolding("caseaddr.qf", newMatter), 1);
  ASSERT_EQ(recordsHolding("cdesc.qf", newMatter), 1);
  const int adams1Lines = recordsHolding("cdesc.qf", adams1);

  caseF->ClearBitBtnClick(nullptr);
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  EXPECT_EQ(recordsHolding("caseaddr.qf", newMatter), 0);
  EXPECT_EQ(recordsHolding("cdesc.qf", newMatter), 0);
  EXPECT_EQ(recordsHolding("cdesc.qf", adams1), adams1Lines);
}

// Another workstation, a process of its own, saves a matter ADAMS-77 with an address and a line
// while this screen holds its own new ADAMS-77 unsaved: giving that up leaves the other's records.
TEST_F(CloseWithChangesTest, YesOnANewMatterLeavesWhatAnotherWorkstationSavedUnderItsKey) {
  dm->Case1_->Append();
  for (const auto& [field, value] : {std::pair{"Client Code", "ADAMS"}, std::pair{"Case Suffix", "     77"},
                                     std::pair{"LeftJustCaseSuffix", "77"}})
    dm->Case1_->FieldByName(field)->SetAsString(value);
  {
    ServeChild other;
    const auto path = [](const char* file) { return qn::os::resolvePath(DataDir + "\\" + file); };
    ASSERT_EQ(other.status("open 0 " + path("YCase.qf")), 0);
    const std::string adams1 = other.ask("read 0 5 1 " + keyHex("ADAMS        1"));
    ASSERT_EQ(adams1.rfind("0 ", 0), 0u) << adams1;
    std::string matter = bytesOfHex(adams1.substr(2, adams1.find(' ', 2) - 2));
    ASSERT_EQ(matter.size(), 439u);
    matter.replace(0, 4, std::string(4, '\0'));
    matter.replace(11, 7, "     77");
    matter.replace(122, 7, "77     ");
    matter.replace(411, 28, "77     ADAMS       77ADAMS  ");
    ASSERT_EQ(other.status("insert 0 " + keyHex(matter)), 0);
    ASSERT_EQ(other.status("open 1 " + path("caseaddr.qf")), 0);
    std::string address(359, ' ');
    address.replace(0, 19, std::string(4, '\0') + "ADAMS       77B");
    address.replace(19, 13, "Harriet Adams");
    ASSERT_EQ(other.status("insert 1 " + keyHex(address)), 0);
    ASSERT_EQ(other.status("open 2 " + path("cdesc.qf")), 0);
    const std::string line = std::string(4, '\0') + "ADAMS       7702" + "Saved at the other workstation";
    ASSERT_EQ(other.status("insert 2 " + keyHex(line + std::string(70 - line.size(), ' '))), 0);
  }
  const std::string saved = "ADAMS       77";
  // The matter record holds its key more than once (its key fields stand side by side).
  const int matter = recordsHolding("YCase.qf", saved);
  ASSERT_GT(matter, 0);
  boxes->expect(mtWarning, kUnsaved, mrYes);
  caseF->Close();
  EXPECT_TRUE(Application->Terminated()) << "the main window closed";
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  EXPECT_EQ(recordsHolding("YCase.qf", saved), matter);
  EXPECT_EQ(recordsHolding("caseaddr.qf", saved), 1);
  EXPECT_EQ(recordsHolding("cdesc.qf", saved), 1);
}

TEST_F(CloseWithChangesTest, APendingMarkClearsTheScreenBeforeTheQuestion) {
  dm->Case1_->Append();
  dm->Case1_->FieldByName("Client Code")->SetAsString("ADAMS");
  dm->Case1_->FieldByName("Case Suffix")->SetAsString("     77");
  ReceptorMarkPending = true;
  boxes->expect(mtWarning, kUnsaved, mrNo);
  caseF->Close();
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(dm->Case1_->State(), dsBrowse) << "the new matter was given up by the clear";
  EXPECT_FALSE(ReceptorMarkPending);
}

}  // namespace
}  // namespace casewindow_test
