/*
 * Drives the printer wrapper end to end: into real PDF files read back with pdftotext, into a
 * FakePrinter that records documents, pages and positioned texts, and through the system print
 * target's paper source. The fixture replaces the installed-printer source with a fixed list whose
 * default is "Front Desk", and restores the previous source in TearDown. Document calls must pair:
 * BeginDoc opens a document, Canvas and NewPage need one open, and EndDoc or Abort closes it. The
 * tests check the errors raised when that order is broken.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include "framework/base/Exception.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/printing/InstalledPrinters.h"
#include "framework/ui/printing/PrintTarget.h"
#include "framework/ui/printing/Printer.h"
#include "framework/ui/testing/FakePrinter.h"
#include "framework/ui/testing/QtTestApplication.h"

using qn::ui::testing::FakePrinter;

namespace {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    // The setter returns the source it replaces, which is kept for TearDown. The lambda reads
    // installed each time it is called.
    previousSource = qn::ui::setInstalledPrinterSource([this] { return installed; });
  }
  void TearDown() override { qn::ui::setInstalledPrinterSource(previousSource); }

  // Two pages of numbered lines in the monospace font.
  void printTwoPages() {
    printer.SetTitle("Docket");
    printer.BeginDoc();
    for (int page = 1; page <= 2; ++page) {
      // NewPage runs only between pages, so two loop passes give two pages, not three.
      if (page > 1) printer.NewPage();
      Canvas* canvas = printer.Canvas();
      canvas->Font()->SetName("Courier New");
      canvas->Font()->SetSize(10);
      // Each line sits one font height below the one before, so the lines stay apart and in order.
      for (int line = 1; line <= 3; ++line)
        canvas->drawText(0, line * canvas->fontHeight(), "Page " + std::to_string(page) + " line " + std::to_string(line));
    }
    printer.EndDoc();
  }

  qn::ui::InstalledPrinters installed{{"Office Laser", "Front Desk"}, "Front Desk", {}};
  qn::ui::InstalledPrinterSource previousSource;
  TPrinter printer;
};

// Runs pdftotext on the file with its text sent to standard output, waiting up to 30 seconds.
// Pages come back separated by form feeds.
QString pdfText(const QString& path) {
  QProcess process;
  process.start("pdftotext", {"-layout", path, "-"});
  EXPECT_TRUE(process.waitForFinished(30000));
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(PrinterTest, PdfFileHoldsThePagesLinesInOrder) {
  QTemporaryDir folder;
  const QString path = folder.filePath("docket.pdf");
  printer.SetOutputFile(path.toStdString());
  printTwoPages();

  // SkipEmptyParts drops the empty piece after the last form feed, so two pages give two parts.
  const QStringList pages = pdfText(path).split('\f', Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2);
  for (int page = 1; page <= 2; ++page) {
    QStringList lines = pages[page - 1].split('\n', Qt::SkipEmptyParts);
    // Trimming and removing empty lines make the check ignore the spacing that -layout adds.
    for (QString& line : lines) line = line.trimmed();
    lines.removeAll(QString());
    EXPECT_EQ(lines, QStringList({QString("Page %1 line 1").arg(page), QString("Page %1 line 2").arg(page),
                                  QString("Page %1 line 3").arg(page)}));
  }
}

// Where a PDF's first word lies, in points from the sheet's top left corner.
QPointF firstWordCorner(const QString& path) {
  // pdftotext -bbox writes one word element per word. The regex takes the first word's xMin and
  // yMin, and returns -1,-1 if there is none, which fails every bound below.
  QProcess process;
  process.start("pdftotext", {"-bbox", path, "-"});
  EXPECT_TRUE(process.waitForFinished(30000));
  const QRegularExpressionMatch word = QRegularExpression(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)")re")
                                           .match(QString::fromUtf8(process.readAllStandardOutput()));
  if (!word.hasMatch()) return {-1, -1};
  return {word.captured(1).toDouble(), word.captured(2).toDouble()};
}

// Text drawn at the page's corner lies half an inch inside the sheet, clear of any printer's
// unprintable edge when the PDF is printed; a document that asks for a narrower margin has it.
TEST_F(PrinterTest, APdfPageLiesHalfAnInchInsideTheSheetOrAsFarAsItsDocumentAsks) {
  // Margins are in points: 36 is half an inch, 18 a quarter inch and 72 an inch.
  for (const double margin : {36.0, 18.0, 72.0}) {
    QTemporaryDir folder;
    const QString path = folder.filePath("corner.pdf");
    // Resetting keeps the previous pass's margin from carrying over.
    printer.ResetSettings();
    if (margin != kDefaultPageMargin) printer.SetPageMargin(margin);
    printer.SetOutputFile(path.toStdString());
    printer.BeginDoc();
    printer.Canvas()->drawText(0, 0, "Corner");
    printer.EndDoc();
    const QPointF corner = firstWordCorner(path);
    // The word box's top lies a little below the drawing origin, so y is only bounded to within 6
    // points of the margin.
    EXPECT_NEAR(corner.x(), margin, 1.0) << margin;
    EXPECT_GE(corner.y(), margin) << margin;
    EXPECT_LT(corner.y(), margin + 6) << margin;
  }
}

TEST_F(PrinterTest, FakePrinterRecordsPagesAndTextsWithPositions) {
  // While the fake exists, the printer's output is recorded in it. Its number is the resolution,
  // as XResolution shows with 100 in the paper test.
  FakePrinter fake(300);
  printTwoPages();

  ASSERT_EQ(fake.documents().size(), 1u);
  const auto& document = fake.documents()[0];
  EXPECT_TRUE(document.finished);
  EXPECT_EQ(document.settings.title, "Docket");
  ASSERT_EQ(document.pages.size(), 2u);
  for (int page = 0; page < 2; ++page) {
    const auto& texts = document.pages[page].texts;
    ASSERT_EQ(texts.size(), 3u);
    for (int line = 0; line < 3; ++line) {
      EXPECT_EQ(texts[line].text, QString("Page %1 line %2").arg(page + 1).arg(line + 1));
      // Only the order of the y values is checked, not their exact values.
      EXPECT_EQ(texts[line].position.x(), 0);
      if (line > 0) {
        EXPECT_GT(texts[line].position.y(), texts[line - 1].position.y());
      }
    }
  }
}

TEST_F(PrinterTest, RichTextDrawnByQtIsRecorded) {
  FakePrinter fake(300);
  printer.BeginDoc();
  QTextDocument text;
  text.setHtml("<p>First paragraph</p><p>Second paragraph</p>");
  // Qt's own drawing through the page painter is recorded too. save and restore keep the
  // translation from reaching later drawing.
  QPainter* painter = printer.PagePainter();
  painter->save();
  painter->translate(100, 200);
  text.drawContents(painter);
  painter->restore();
  printer.EndDoc();

  ASSERT_EQ(fake.documents().size(), 1u);
  const auto& texts = fake.documents()[0].pages.at(0).texts;
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "First paragraph");
  EXPECT_EQ(texts[1].text, "Second paragraph");
  // The translation by (100, 200) must show in the recorded positions.
  EXPECT_GE(texts[0].position.x(), 100);
  EXPECT_GT(texts[0].position.y(), 200);
  EXPECT_GT(texts[1].position.y(), texts[0].position.y());
}

TEST_F(PrinterTest, PrinterNotInstalledPrintsOnTheDefault) {
  FakePrinter fake;
  printer.SetPrinterName("Removed Printer");
  // An unknown name is replaced at once by the installed default.
  EXPECT_EQ(printer.PrinterName(), "Front Desk");
  printer.BeginDoc();
  printer.EndDoc();
  printer.SetPrinterName("Office Laser");
  printer.BeginDoc();
  printer.EndDoc();
  ASSERT_EQ(fake.documents().size(), 2u);
  EXPECT_EQ(fake.documents()[0].settings.printerName, "Front Desk");
  EXPECT_EQ(fake.documents()[1].settings.printerName, "Office Laser");
}

TEST_F(PrinterTest, PrintersAreListedOnlyWhenAsked) {
  int asked = 0;
  // Counts the queries: constructing a printer asks nothing, and two calls to Printers ask only
  // once.
  qn::ui::setInstalledPrinterSource([&] {
    ++asked;
    return installed;
  });
  TPrinter fresh;
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(fresh.Printers(), (std::vector<AnsiString>{"Office Laser", "Front Desk"}));
  fresh.Printers();
  EXPECT_EQ(asked, 1);
}

TEST_F(PrinterTest, PaperNumbersChooseThePageSize) {
  FakePrinter fake(100);
  printer.SetPaperSize(9);
  EXPECT_EQ(printer.PaperSize(), 9);
  // With 9999 the paper stays 9, which the final check shows to be A4.
  printer.SetPaperSize(9999);  // unknown: the paper stays
  EXPECT_EQ(printer.PaperSize(), 9);
  printer.SetOrientation(TPrinterOrientation::poLandscape);
  printer.BeginDoc();
  // A4 is 210 x 297 mm: at 100 dots per inch 826 x 1169 whole pixels, turned, and the page 50
  // pixels (half an inch) inside it on every side.
  EXPECT_EQ(printer.PhysicalWidth(), 1169);
  EXPECT_EQ(printer.PhysicalHeight(), 826);
  EXPECT_EQ(printer.OffsetX(), 50);
  EXPECT_EQ(printer.OffsetY(), 50);
  // Page size is the sheet less the offset on each side: 1169 - 2 × 50 = 1069 and 826 - 2 × 50 =
  // 726.
  EXPECT_EQ(printer.PageWidth(), 1069);
  EXPECT_EQ(printer.PageHeight(), 726);
  EXPECT_EQ(printer.XResolution(), 100);
  EXPECT_EQ(printer.Canvas()->height(), 726);
  EXPECT_EQ(printer.Orientation(), TPrinterOrientation::poLandscape);
  printer.EndDoc();
  EXPECT_EQ(fake.documents()[0].settings.layout.pageSize().id(), QPageSize::A4);
}

// The bin a document asks for reaches the system's printer as its paper source; a number that
// names no bin leaves the printer's own choice. A PDF file has no bins: it is written whatever
// bin was asked for.
TEST_F(PrinterTest, TheBinChosenReachesThePrinterAndAPdfFileIsWrittenWhateverTheBin) {
  // A fresh QPrinter's own source is what a bin that names no source must leave unchanged.
  const QPrinter::PaperSource ownChoice = QPrinter(QPrinter::HighResolution).paperSource();
  const std::pair<int, QPrinter::PaperSource> cases[] = {
      {1, QPrinter::OnlyOne}, {4, QPrinter::Manual}, {5, QPrinter::Envelope}, {15, QPrinter::FormSource},
      {-1, ownChoice},        {12, ownChoice},       {257, ownChoice}};
  for (const auto& [bin, source] : cases) {
    qn::ui::PrintSettings settings;
    settings.bin = bin;
    const std::unique_ptr<qn::ui::PrintTarget> target = qn::ui::makeSystemPrintTarget(settings);
    auto* device = dynamic_cast<QPrinter*>(target->device());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->paperSource(), source) << bin;
  }
  QTemporaryDir folder;
  const QString path = folder.filePath("manual.pdf");
  printer.SetOutputFile(path.toStdString());
  // Bin 4 is Manual; the PDF is still written with both pages.
  printer.SetBin(4);
  printTwoPages();
  EXPECT_EQ(pdfText(path).split('\f', Qt::SkipEmptyParts).size(), 2);
}

TEST_F(PrinterTest, SecondBeginRaisesAndTheFirstDocumentCompletes) {
  FakePrinter fake;
  printer.SetTitle("First");
  printer.BeginDoc();
  printer.Canvas()->drawText(0, 0, "kept");
  printer.SetTitle("Second");
  try {
    // The second BeginDoc must throw and leave the first document open on page 1, keeping what was
    // drawn before it.
    printer.BeginDoc();
    FAIL() << "a second document began";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "A document is already being printed.");
  }
  EXPECT_TRUE(printer.Printing());
  EXPECT_EQ(printer.PageNumber(), 1);
  printer.EndDoc();
  ASSERT_EQ(fake.documents().size(), 1u);
  EXPECT_TRUE(fake.documents()[0].finished);
  EXPECT_EQ(fake.documents()[0].pages[0].texts.at(0).text, "kept");
}

TEST_F(PrinterTest, PageCallsWithoutADocumentRaise) {
  // Each of these calls needs an open document. ADD_FAILURE is used instead of FAIL so the loop
  // goes on to the next call.
  const std::vector<std::function<void()>> calls{[&] { printer.Canvas(); }, [&] { printer.NewPage(); },
                                                 [&] { printer.EndDoc(); }, [&] { printer.Abort(); }};
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), "No document is being printed.");
    }
  }
  EXPECT_FALSE(printer.Printing());
}

TEST_F(PrinterTest, UnwritablePdfRaisesNamingTheFileAndLeavesNothing) {
  QTemporaryDir folder;
  // The folder "missing" does not exist, so the file cannot be created. The error must name the
  // path, and no document may stay open.
  const QString path = folder.filePath("missing/report.pdf");
  printer.SetOutputFile(path.toStdString());
  try {
    printer.BeginDoc();
    FAIL() << "began";
  } catch (const EInOutError& e) {
    EXPECT_NE(e.Message().find(path.toStdString()), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(printer.Printing());
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrinterTest, AbortedPdfLeavesNoFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath("report.pdf");
  printer.SetOutputFile(path.toStdString());
  printer.BeginDoc();
  printer.Canvas()->drawText(0, 0, "half");
  // Abort ends printing, marks the document aborted and removes the partly written file, leaving
  // the folder empty.
  printer.Abort();
  EXPECT_FALSE(printer.Printing());
  EXPECT_TRUE(printer.Aborted());
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
