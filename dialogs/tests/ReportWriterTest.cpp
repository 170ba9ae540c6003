// The text-report writer on a file (byte for byte against a kept report), on the test printer
// (pitch, font fitting, margin, the printer chosen), into a PDF file read back as text, and its
// text file used by another unit for a file of its own.
#include <gtest/gtest.h>

#include <QProcess>
#include <csignal>
#include <filesystem>
#include <memory>
#include <set>

#include <sys/resource.h>

#include "core/Globals.h"
#include "dialogs/PrintChoice.h"
#include "dialogs/ReportWriter.h"
#include "framework/base/Clock.h"
#include "framework/base/DateTime.h"
#include "framework/base/Exception.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/printing/InstalledPrinters.h"
#include "framework/ui/printing/Printer.h"
#include "framework/ui/testing/FakePrinter.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace dialogs_test {
namespace {

using qn::ui::testing::FakePrinter;

const std::string kFixtures = QN_DIALOGS_FIXTURES;

// "Line 001" ... as wide as a report line, so a cut or a wrap would show.
AnsiString reportLine(int n) {
  AnsiString text = "Line " + std::to_string(1000 + n).substr(1);
  text.resize(TReportPage::LineWidth, '.');
  return text;
}

class ReportWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    folder = qn::testing::makeScratchDir("reports");
    saved = ReportPage.PageNumber;
    ReportPage.PageNumber = 1;
    ReportPage.Started = false;
    ReportPage.ToPrinter = false;
    ReportPage.OrientationCode = 'R';
    ReportPage.LinesPerPage = 64;
    ReportPage.PageHeight = 64;
    ReportPage.HeaderKind = hkCaseAudit;
    SystemDateDisplay = "05/26/26";
    clock.setNow(EncodeDate(2026, 5, 26) + EncodeTime(14, 5, 9, 0));
    qn::setClock(&clock);
    PrintChoice = {};
    PrintChoice.Folder = folder;
    PrintChoice.FileName = "AUDIT.TXT";
    previousPrinters = qn::ui::setInstalledPrinterSource([this] { return installed; });
  }
  void TearDown() override {
    if (ReportPage.ReportFileOpen) ReportPage.ReportFile.Close();
    ReportPage.ReportFileOpen = false;
    if (Printer()->Printing()) Printer()->Abort();
    Printer()->SetOutputFile("");
    qn::ui::setInstalledPrinterSource(previousPrinters);
    qn::setClock(nullptr);
    ReportPage.PageNumber = saved;
  }

  // As the audit trail writes: a page-break check before every block of four lines.
  static void writeLines(int count) {
    for (int i = 0; i < count; ++i) {
      if (i % 4 == 0) CheckReportPageBreak(ReportPage, 4);
      if (ReportPage.ToPrinter) PrintReportLine(reportLine(i + 1), ReportPage.Position, ReportPage.LeftMargin, 0);
      else WriteReportFileLine(reportLine(i + 1), ReportPage, false);
    }
  }
  static void endReport() {
    if (ReportPage.ToPrinter && Printer()->Printing()) Printer()->EndDoc();
    if (ReportPage.ReportFileOpen) {
      ReportPage.ReportFile.Close();
      ReportPage.ReportFileOpen = false;
    }
  }
  // A printed report: the test printer at this resolution, portrait unless told.
  void printReport(int lines) {
    ReportPage.ToPrinter = true;
    ASSERT_TRUE(StartReport());
    writeLines(lines);
    endReport();
  }

  std::string folder;
  int saved = 1;
  qn::ManualClock clock;
  qn::ui::InstalledPrinters installed{{"Office Laser", "Front Desk"}, "Front Desk", {}};
  qn::ui::InstalledPrinterSource previousPrinters;
};

TEST_F(ReportWriterTest, FileReportMatchesTheKeptReportByteForByte) {
  ASSERT_TRUE(StartReport());
  writeLines(130);
  endReport();
  EXPECT_EQ(qn::testing::readFileText(folder + "/AUDIT.TXT"), qn::testing::readFileText(kFixtures + "/report130.txt"));
  EXPECT_EQ(ReportPage.PageNumber, 3);
  EXPECT_TRUE(ReportPage.Started);
}

TEST_F(ReportWriterTest, FilePagesBreakBeforeLine60AndArePaddedTo64) {
  ASSERT_TRUE(StartReport());
  writeLines(130);
  endReport();
  const std::string text = qn::testing::readFileText(folder + "/AUDIT.TXT");
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 64u + 64u + 2u + 18u);
  for (int page = 0; page < 3; ++page) {
    const std::string& header = lines[64 * page];
    EXPECT_EQ(header.substr(0, 23), "Printed on 05/26/26 at ");
    EXPECT_EQ(header.substr(55, 24), "QUILLON CASE AUDIT TRAIL");
    EXPECT_NE(header.find(std::string(32, ' ') + "page " + std::to_string(page + 1)), std::string::npos) << header;
    EXPECT_EQ(lines[64 * page + 1], "");
  }
  // 56 lines fit below the header: blocks of four start at 2, 6 ... 54; one at 58 would pass 60.
  EXPECT_EQ(lines[2], reportLine(1));
  EXPECT_EQ(lines[57], reportLine(56));
  for (int i = 58; i < 64; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[66], reportLine(57));
}

// A second report in the run (the audit trail at Exit after a reallocation's log) is a file of its
// own: its first page is page 1, not the page after the other report's last.
TEST_F(ReportWriterTest, SecondReportInTheRunStartsAtPageOne) {
  ASSERT_TRUE(StartReport());
  writeLines(70);
  endReport();
  ASSERT_EQ(ReportPage.PageNumber, 2);
  PrintChoice.FileName = "SECOND.TXT";
  ASSERT_TRUE(StartReport());
  writeLines(1);
  endReport();
  const std::string text = qn::testing::readFileText(folder + "/SECOND.TXT");
  EXPECT_NE(text.substr(0, text.find("\r\n")).find("page 1 "), std::string::npos) << text;
}

TEST_F(ReportWriterTest, MissingFolderMakesStartReportAnswerFalse) {
  PrintChoice.Folder = folder + "/not/there";
  EXPECT_FALSE(StartReport());
  EXPECT_FALSE(ReportPage.Started);
  EXPECT_FALSE(ReportPage.ReportFileOpen);
}

TEST_F(ReportWriterTest, HeaderTitleFollowsTheMainFormsName) {
  struct Case {
    const char* formName;
    const char* title;
  };
  for (const Case& c : {Case{"ClientF", "QUILLON CLIENT AUDIT TRAIL"}, Case{"CaseF", "QUILLON CASE AUDIT TRAIL"}}) {
    TForm form(nullptr);
    form.SetName(c.formName);
    TComponent* previous = Application->MainForm();
    Application->SetMainForm(&form);
    ASSERT_TRUE(StartReport());
    endReport();
    Application->SetMainForm(previous);
    const std::string text = qn::testing::readFileText(folder + "/AUDIT.TXT");
    EXPECT_EQ(text.substr(55, std::string(c.title).size()), c.title) << c.formName;
  }
  // The reallocation dialog showing wins over the main form.
  auto* reallocation = new TForm(Application);
  reallocation->SetName("ReAllocF");
  reallocation->SetVisible(true);
  ASSERT_TRUE(StartReport());
  endReport();
  delete reallocation;
  EXPECT_EQ(qn::testing::readFileText(folder + "/AUDIT.TXT").substr(55, 27), "DUMMY-RECEPTOR REALLOCATION");
}

TEST_F(ReportWriterTest, PrinterPitchIsTheHeightOverSixtyFour) {
  // Letter paper's page inside its half-inch margins is 10 inches high: 6400 pixels at 640 dots per inch.
  FakePrinter fake(640);
  printReport(3);
  EXPECT_EQ(ReportPage.LinePitch, 100);
  EXPECT_EQ(ReportPage.PageHeight, 6400);
  ASSERT_EQ(fake.documents().size(), 1u);
  const auto& texts = fake.documents()[0].pages[0].texts;
  ASSERT_GE(texts.size(), 4u);
  // The header, its blank line, then the lines, one pitch apart.
  EXPECT_EQ(texts.back().position.y() - texts[texts.size() - 2].position.y(), 100);
}

TEST_F(ReportWriterTest, NarrowPageShrinksTheFontUntil134CharactersFit) {
  FakePrinter fake(300);
  ReportPage.ToPrinter = true;
  ASSERT_TRUE(StartReport());
  Canvas* canvas = Printer()->Canvas();
  const int width = Printer()->PageWidth();
  const int fitted = canvas->Font()->Height();
  EXPECT_LT(fitted, 300 * 12 / 72) << "portrait Letter cannot hold 134 characters at 12 points";
  EXPECT_LE(canvas->textWidth("A") * 134, width);
  canvas->Font()->SetHeight(fitted + 1);
  EXPECT_GT(canvas->textWidth("A") * 134, width) << "the font shrank more than it had to";
  canvas->Font()->SetHeight(fitted);
  const int margin = 2 * canvas->textWidth("A");
  EXPECT_EQ(ReportPage.LeftMargin, margin);
  writeLines(2);
  endReport();
  const auto& texts = fake.documents()[0].pages[0].texts;
  std::vector<QString> drawn;
  for (const auto& t : texts) {
    if (t.text.trimmed().isEmpty()) continue;
    EXPECT_EQ(t.position.x(), margin) << t.text.toStdString();
    drawn.push_back(t.text);
  }
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_TRUE(drawn[0].startsWith("Printed on 05/26/26 at "));
  EXPECT_EQ(drawn[1].toStdString(), reportLine(1));
  EXPECT_EQ(drawn[2].toStdString(), reportLine(2));
}

TEST_F(ReportWriterTest, PrinterNotInstalledPrintsOnTheDefaultWithoutAWord) {
  qn::ui::testing::ScriptedMessageBoxes boxes;
  FakePrinter fake(300);
  PrintChoice.PrinterName = "Gone Printer";
  printReport(1);
  ASSERT_EQ(fake.documents().size(), 1u);
  EXPECT_EQ(fake.documents()[0].settings.printerName, "Front Desk");
  EXPECT_TRUE(fake.documents()[0].finished);

  PrintChoice.PrinterName = "Office Laser";
  printReport(1);
  EXPECT_EQ(fake.documents()[1].settings.printerName, "Office Laser");
}

TEST_F(ReportWriterTest, LandscapeUnlessTheOrientationCodeIsR) {
  FakePrinter fake(300);
  ReportPage.OrientationCode = 'C';
  printReport(1);
  EXPECT_EQ(fake.documents()[0].settings.layout.orientation(), QPageLayout::Landscape);
  ReportPage.OrientationCode = 'R';
  printReport(1);
  EXPECT_EQ(fake.documents()[1].settings.layout.orientation(), QPageLayout::Portrait);
}

TEST_F(ReportWriterTest, PdfFileReadsBackLineForLine) {
  const std::string pdf = folder + "/report.pdf";
  Printer()->SetOutputFile(pdf);
  printReport(130);
  QProcess process;
  process.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(process.waitForFinished(30000));
  const QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 3);
  std::vector<std::string> body;
  for (int page = 0; page < 3; ++page) {
    QStringList lines = pages[page].split('\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].trimmed().startsWith("Printed on 05/26/26 at ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].trimmed().endsWith("page " + QString::number(page + 1))) << lines[0].toStdString();
    for (int i = 1; i < lines.size(); ++i) body.push_back(lines[i].trimmed().toStdString());
  }
  ASSERT_EQ(body.size(), 130u);
  for (int i = 0; i < 130; ++i) EXPECT_EQ(body[i], reportLine(i + 1)) << i;
}

// A client's name is Windows-1252 text: the PDF shows its letters outside ASCII as they are, and
// the text file keeps them as the program's other files hold them, one byte each.
TEST_F(ReportWriterTest, LettersOutsideAsciiAreThemselvesInThePdfAndInTheTextFile) {
  const AnsiString line = "Client Name:  M\xFCller & Aim\xE9" "e \x96 fee \x80" "5";
  const std::string pdf = folder + "/names.pdf";
  Printer()->SetOutputFile(pdf);
  ReportPage.ToPrinter = true;
  ASSERT_TRUE(StartReport());
  ReportLine(line);
  endReport();
  QProcess process;
  process.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(process.waitForFinished(30000));
  // The reader spaces a line's words as it measures them: the words are what count.
  const QString shown = QString::fromUtf8(process.readAllStandardOutput()).simplified();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Client Name: Müller & Aimée – fee €5"))) << shown.toStdString();

  Printer()->SetOutputFile("");
  ReportPage.ToPrinter = false;
  ASSERT_TRUE(StartReport());
  ReportLine(line);
  endReport();
  EXPECT_NE(qn::testing::readFileText(folder + "/AUDIT.TXT").find(line + "\r\n"), std::string::npos);
}

// The text of a PDF file's pages, as a reader shows it.
QStringList pdfPages(const std::string& pdf) {
  QProcess process;
  process.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
}

// Every report the program writes, on every output the printing choices offer it, in a run of the
// case screen (its main form "CaseF"): the reallocation log made by the case window itself, the
// audit trail, one after another in the run. Each carries its own title and its pages are
// numbered from 1; a PDF is a PDF file a reader opens, not text under the PDF's name.
TEST_F(ReportWriterTest, EachReportCarriesItsOwnTitleOnEveryOutputFromPageOne) {
  enum class Output { Text, Pdf, Printer };
  struct Row {
    const char* report;
    bool reallocation;
    Output output;
    const char* title;
  };
  const Row rows[] = {
      {"audit trail", false, Output::Text, "QUILLON CASE AUDIT TRAIL"},
      {"audit trail", false, Output::Pdf, "QUILLON CASE AUDIT TRAIL"},
      {"audit trail", false, Output::Printer, "QUILLON CASE AUDIT TRAIL"},
      {"reallocation log", true, Output::Text, "DUMMY-RECEPTOR REALLOCATION"},
      {"reallocation log", true, Output::Pdf, "DUMMY-RECEPTOR REALLOCATION"},
      {"reallocation log", true, Output::Printer, "DUMMY-RECEPTOR REALLOCATION"},
  };
  // The main block makes the case screen as the application's; the screen makes its own dialog.
  auto* caseScreen = new TForm(Application);
  caseScreen->SetName("CaseF");
  TComponent* previous = Application->MainForm();
  Application->SetMainForm(caseScreen);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.report) + (row.output == Output::Text ? " as text" : row.output == Output::Pdf ? " as PDF" : " printed"));
    PrintChoice.PdfWanted = row.output == Output::Pdf;
    PrintChoice.FileName = row.output == Output::Pdf ? "REPORT.PDF" : "REPORT.TXT";
    PrintChoice.FullName = PrintChoice.Folder + "\\" + PrintChoice.FileName;
    // The audit trail's and the log's callers: a PDF is the printer's destination, as the printing
    // choices leave it.
    ReportPage.ToPrinter = row.output != Output::Text;
    ReportPage.PageHeight = 64;
    std::unique_ptr<TForm> reallocation;
    if (row.reallocation) {
      reallocation = std::make_unique<TForm>(caseScreen);
      reallocation->SetName("ReAllocF");
      reallocation->SetVisible(true);
    }
    FakePrinter fake(300);
    ASSERT_TRUE(StartReport());
    writeLines(70);
    EndReport();
    std::vector<std::string> headers;
    if (row.output == Output::Printer) {
      ASSERT_EQ(fake.documents().size(), 1u);
      for (const auto& page : fake.documents()[0].pages) headers.push_back(page.texts.at(0).text.toStdString());
    } else if (row.output == Output::Pdf) {
      const std::string pdf = folder + "/REPORT.PDF";
      EXPECT_EQ(qn::testing::readFileText(pdf).substr(0, 5), "%PDF-");
      for (const QString& page : pdfPages(pdf)) headers.push_back(page.trimmed().split('\n').at(0).trimmed().toStdString());
      EXPECT_TRUE(fake.documents().empty()) << "nothing went to the printer";
      EXPECT_EQ(Printer()->OutputFile(), "") << "the next printed report goes to paper again";
    } else {
      const std::string text = qn::testing::readFileText(folder + "/REPORT.TXT");
      headers.push_back(text.substr(0, text.find("\r\n")));
      const size_t second = text.find("Printed on ", 1);
      ASSERT_NE(second, std::string::npos);
      headers.push_back(text.substr(second, text.find("\r\n", second) - second));
    }
    ASSERT_EQ(headers.size(), 2u);
    for (size_t page = 0; page < headers.size(); ++page) {
      EXPECT_NE(headers[page].find(row.title), std::string::npos) << headers[page];
      EXPECT_NE(headers[page].find("page " + std::to_string(page + 1)), std::string::npos) << headers[page];
    }
    for (const char* name : {"/REPORT.PDF", "/REPORT.TXT"}) std::filesystem::remove(folder + name);
  }
  Application->SetMainForm(previous);
  delete caseScreen;
}

TEST_F(ReportWriterTest, AnotherUnitAppendsToAFileOfItsOwn) {
  const std::string path = folder + "/CDAUDIT.W1";
  qn::testing::writeFileText(path, "old one\r\nold two\r\n");
  ReportPage.ReportFile.Assign(path);
  ReportPage.ReportFile.Append();
  ReportPage.ReportFileOpen = true;
  ReportPage.LinePitch = 1;
  WriteReportFileLine("first", ReportPage, false);
  WriteReportFileLine("second \xE9", ReportPage, false);
  ReportPage.ReportFile.Close();
  ReportPage.ReportFileOpen = false;
  EXPECT_EQ(qn::testing::readFileText(path), "old one\r\nold two\r\nfirst\r\nsecond \xE9\r\n");
  EXPECT_FALSE(ReportPage.ReportFile.IsOpen());
}

TEST_F(ReportWriterTest, FileInAMissingFolderRaisesInOutErrorNamingIt) {
  const std::string path = folder + "/missing/CDAUDIT.W1";
  for (bool append : {false, true}) {
    ReportTextFile file;
    file.Assign(path);
    try {
      append ? file.Append() : file.Rewrite();
      FAIL() << "opened a file in a missing folder";
    } catch (const EInOutError& e) {
      EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(file.IsOpen());
  }
}

// Everything in the folder but the given names: what a report left behind.
std::vector<std::string> entriesBesides(const std::string& folder, const std::set<std::string>& known) {
  std::vector<std::string> others;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (!known.count(entry.path().filename().string())) others.push_back(entry.path().filename().string());
  return others;
}

// A link planted at the report's name, to a colleague's file or to a name not yet taken: the
// report is refused before a line is written, the link and what it names left alone.
TEST_F(ReportWriterTest, ALinkAtTheReportsNameIsRefusedNeverWrittenThrough) {
  for (const bool pdf : {false, true})
    for (const bool dangling : {false, true}) {
      SCOPED_TRACE(std::string(pdf ? "PDF, " : "text, ") + (dangling ? "dangling link" : "link to another file"));
      const std::string name = pdf ? "AUDIT.PDF" : "AUDIT.TXT";
      PrintChoice.PdfWanted = pdf;
      PrintChoice.FileName = name;
      PrintChoice.FullName = PrintChoice.Folder + "\\" + name;
      ReportPage.ToPrinter = pdf;
      const std::string target = folder + (dangling ? "/made-by-link.txt" : "/victim-report.txt");
      std::filesystem::remove(target);
      if (!dangling) qn::testing::writeFileText(target, "a colleague's report\r\n");
      std::filesystem::remove(folder + "/" + name);
      std::filesystem::create_symlink(target, folder + "/" + name);
      FakePrinter fake(300);
      EXPECT_FALSE(StartReport());
      EXPECT_FALSE(ReportPage.ReportFileOpen);
      EXPECT_FALSE(Printer()->Printing());
      EXPECT_TRUE(std::filesystem::is_symlink(folder + "/" + name));
      if (dangling) EXPECT_FALSE(std::filesystem::exists(target));
      else EXPECT_EQ(qn::testing::readFileText(target), "a colleague's report\r\n");
      EXPECT_EQ(entriesBesides(folder, {name, "victim-report.txt"}), std::vector<std::string>{});
      std::filesystem::remove(folder + "/" + name);
    }
}

// A file system that fills up part way (a file size limit stands in for it): the write raises,
// the report is given up, and the report file of before stays whole with nothing beside it.
TEST_F(ReportWriterTest, AReportCutShortByAFullDiskLeavesTheOldFileAndNoPartOfItself) {
  qn::testing::writeFileText(folder + "/AUDIT.TXT", "yesterday's report\r\n");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 16 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool raised = false;
  ASSERT_TRUE(StartReport());
  try {
    writeLines(2000);
  } catch (const EInOutError& e) {
    raised = true;
    EXPECT_NE(e.Message().find("AUDIT.TXT"), std::string::npos) << e.Message();
    AbortReport();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_TRUE(raised);
  EXPECT_FALSE(ReportPage.ReportFileOpen);
  EXPECT_EQ(qn::testing::readFileText(folder + "/AUDIT.TXT"), "yesterday's report\r\n");
  EXPECT_EQ(entriesBesides(folder, {"AUDIT.TXT"}), std::vector<std::string>{});
}

// Until the report ends, the file of before is what a reader finds; the end puts the new one in
// its place and leaves nothing beside it.
TEST_F(ReportWriterTest, TheOldReportStaysUntilTheNewOneEnds) {
  qn::testing::writeFileText(folder + "/AUDIT.TXT", "yesterday's report\r\n");
  ASSERT_TRUE(StartReport());
  writeLines(10);
  EXPECT_EQ(qn::testing::readFileText(folder + "/AUDIT.TXT"), "yesterday's report\r\n");
  EndReport();
  EXPECT_EQ(qn::testing::readFileText(folder + "/AUDIT.TXT").substr(0, 11), "Printed on ");
  EXPECT_EQ(entriesBesides(folder, {"AUDIT.TXT"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace dialogs_test
