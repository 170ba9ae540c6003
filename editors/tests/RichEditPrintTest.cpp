// Printing the rich edit inside its margins: the margins on the printer's page, the measures in
// inches and centimetres, the paper it asks for, the paragraph helper and the formatting rectangle
// that makes the screen's lines as wide as the printed ones.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "editors/tests/RichEditFixture.h"
#include "framework/ui/printing/Printer.h"
#include "framework/ui/testing/FakePrinter.h"
#include "framework/ui/testing/NumberedLines.h"

namespace richedittest {
namespace {

using qn::ui::testing::FakePrinter;
using qn::ui::testing::numberedLines;

TEST(PrintMarginsTest, MarginsLieInsideThePrintableAreaAndRightNeverLeftOfLeft) {
  // Letter at 100 dpi with a 25-pixel unprintable edge: 12240 x 15840 twips, edge 360.
  const PrinterPage page{850, 1100, 25, 25, 100, 100};
  struct Row {
    double left, top, right, bottom;
    TRect expected;
  };
  for (const Row& row : {
           // Page 850 x 1100 px at 100 dpi is 12240 x 15840 twips with a 360-twip edge, and the
           // rectangle is measured from the printable area's corner: a 1-inch left margin is 1440
           // - 360 = 1080, the right 12240 - 1440 - 360 = 10440, and the bottom 15840 - 1440 - 360
           // = 14040.
           Row{1, 1, 1, 1, Rect(1080, 1080, 10440, 14040)},
           Row{0, 0, 0, 0, Rect(0, 0, 11520, 15120)},          // inside the edge: clipped to the area
           Row{20, 1, 1, 1, Rect(11520, 1080, 11520, 14040)},  // left beyond the page, right meets it
           Row{1, 1, 8, 1, Rect(1080, 1080, 1080, 14040)},     // right left of left: at left
           Row{1, 12, 1, 1, Rect(1080, 15120, 10440, 15120)},  // top beyond the page, bottom meets it
       }) {
    TdcPrintMargins margins;
    margins.Left = row.left;
    margins.Top = row.top;
    margins.Right = row.right;
    margins.Bottom = row.bottom;
    // Margins are read in the given unit, here inches, and turned into twips against the page
    // before clipping.
    const TRect r = MarginRectOnPage(margins, muInches, page);
    EXPECT_EQ(r, row.expected) << row.left << " " << row.top << " " << row.right << " " << row.bottom << ": " << r.Left
                               << "," << r.Top << "," << r.Right << "," << r.Bottom;
    // Whatever the margins, the rectangle never turns inside out.
    EXPECT_GE(r.Right, r.Left);
    EXPECT_GE(r.Bottom, r.Top);
  }
}

TEST(PrintMarginsTest, UnitsConvertWith2537ToTheInchAndSnapToTheirSteps) {
  EXPECT_EQ(UnitsTextToTwips("1.27 cm", muCentimeters), 721) << "1.27 x 1440 / 2.537 = 720.85";
  EXPECT_EQ(UnitsTextToTwips("1.5''", muInches), 2160);
  // A bare number with a trailing space is read as inches when inches are the unit.
  EXPECT_EQ(UnitsTextToTwips("2 ", muInches), 2880);
  // 721 x 2.537 / 1440 is about 1.27026, so the result comes back rounded, here to hundredths.
  EXPECT_DOUBLE_EQ(TwipsToUnits(721, muCentimeters), 1.27);
  EXPECT_DOUBLE_EQ(TwipsToUnits(2160, muInches), 1.5);
  EXPECT_EQ(UnitsText(1.5, muInches), "1.5''");
  EXPECT_EQ(UnitsText(2.54, muCentimeters), "2.54 cm");
  // 1.2 x 8 = 9.6, taken to 10 eighths, which is 1.25.
  EXPECT_EQ(SnappedUnitsText(1.2, muInches, 8), "1.25''");
  EXPECT_EQ(SnappedUnitsText(1.2, muInches), "1.25''") << "eighths by default";
  // 1.02 x 20 = 20.4 goes to 21 twentieths, 1.05 cm, so the snap moves up rather than to the
  // nearest step.
  EXPECT_EQ(SnappedUnitsText(1.02, muCentimeters), "1.05 cm") << "twentieths of a centimetre";
}

TEST(PrintMarginsTest, AssigningCopiesOnlyFromMargins) {
  TdcPrintMargins a, b;
  b.Left = 2;
  b.Bottom = 0.5;
  a.Assign(&b);
  EXPECT_EQ(a.Left, 2);
  EXPECT_EQ(a.Bottom, 0.5);
  TPersistent other;
  // Assigning from anything that is not a margins object leaves the values as they were.
  a.Assign(&other);
  EXPECT_EQ(a.Left, 2);
}

class RichEditPrintTest : public RichEditTest {
 protected:
  void TearDown() override {
    // The printer is shared between tests, so a PDF output file or changed paper would otherwise
    // carry over into the next one.
    Printer()->SetOutputFile("");
    Printer()->ResetSettings();
    RichEditTest::TearDown();
  }
};

TEST_F(RichEditPrintTest, AnEmptyDocumentPrintsOnePage) {
  FakePrinter fake(300);
  auto* edit = place<TdcCustomRichEdit>();
  // Even with no text, one page is produced and the document is finished.
  edit->Print("Nothing");
  ASSERT_EQ(fake.documents().size(), 1u);
  EXPECT_EQ(fake.documents()[0].pages.size(), 1u);
  EXPECT_TRUE(fake.documents()[0].finished);
}

TEST_F(RichEditPrintTest, AThreePageTextInAPdfReadsBackInOrderInsideTheMargins) {
  auto* edit = place<TdcCustomRichEdit>();
  edit->PrintMargins()->Left = 1.5;
  edit->PrintMargins()->Top = 1.25;
  const int lines = 130;  // three pages of ten-point lines inside these margins
  edit->SetText(numberedLines(lines));
  QTemporaryDir folder;
  const QString path = folder.filePath("notes.pdf");
  Printer()->SetOutputFile(path.toStdString());
  const auto started = std::chrono::steady_clock::now();
  edit->Print("Notes");
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::printf("printed %d lines in %lld ms\n", lines, static_cast<long long>(took.count()));
  ASSERT_TRUE(QFile::exists(path));

  QProcess process;
  // -bbox makes pdftotext write each word with its box in points from the sheet's top-left corner,
  // and "-" sends it to standard output.
  process.start("pdftotext", {"-bbox", path, "-"});
  ASSERT_TRUE(process.waitForFinished(30000));
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_EQ(html.count("<page "), 3);
  // Only words made of digits match, so the "Line" words are skipped and each match is one line's
  // number with its left and top.
  const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">(\d+)</word>)re");
  int expected = 1;
  double leftmost = 1e9, topmost = 1e9;
  for (auto match = word.globalMatch(html); match.hasNext();) {
    const auto m = match.next();
    // The numbers must rise by one across all pages, so no line is lost, repeated or reordered at
    // a page break.
    EXPECT_EQ(m.captured(3).toInt(), expected) << "the lines in order";
    ++expected;
    leftmost = std::min(leftmost, m.captured(1).toDouble());
    topmost = std::min(topmost, m.captured(2).toDouble());
  }
  EXPECT_EQ(expected, lines + 1);
  // Points from the sheet's corner: the numbers follow "Line " inside the left margin of 108
  // points, every line below the top margin of 90.
  EXPECT_GT(leftmost, 108);
  // Two points of slack are allowed on the top edge of a word's box.
  EXPECT_GT(topmost, 90 - 2);
}

// Margins narrower than the printer's own half inch are the edit's to choose: its text starts a
// quarter inch in, and the next document has the half inch again.
TEST_F(RichEditPrintTest, AQuarterInchMarginIsHonouredForThatDocumentOnly) {
  auto* edit = place<TdcCustomRichEdit>();
  edit->PrintMargins()->Left = 0.25;
  edit->PrintMargins()->Top = 0.25;
  edit->SetText("Narrow");
  QTemporaryDir folder;
  const QString path = folder.filePath("narrow.pdf");
  Printer()->SetOutputFile(path.toStdString());
  edit->Print("Narrow");

  QProcess process;
  process.start("pdftotext", {"-bbox", path, "-"});
  ASSERT_TRUE(process.waitForFinished(30000));
  const QRegularExpressionMatch word =
      QRegularExpression(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)")re").match(QString::fromUtf8(process.readAllStandardOutput()));
  ASSERT_TRUE(word.hasMatch());
  // A quarter inch is 18 points, allowed two points either way.
  EXPECT_NEAR(word.captured(1).toDouble(), 18, 2);
  EXPECT_GE(word.captured(2).toDouble(), 18 - 2);
  // Below 36 points, the printer's half inch, so the narrower top margin was applied.
  EXPECT_LT(word.captured(2).toDouble(), 36);
  // The printer's own margin is back at its default once the document is done.
  EXPECT_EQ(Printer()->PageMargin(), kDefaultPageMargin);
}

TEST_F(RichEditPrintTest, PaperCodeNineReachesThePrinterAsA4AndAnUnknownCodeKeepsThePaper) {
  FakePrinter fake(300);
  auto* edit = place<TdcCustomRichEdit>();
  ASSERT_TRUE(show());
  // Paper code 1 is Letter, the starting paper against which the change is seen.
  Printer()->SetPaperSize(1);
  edit->SetPaperSize(9);
  EXPECT_EQ(Printer()->PaperSize(), 1) << "window-width mode leaves the printer alone";
  edit->SetEditWidth(rewPrinterSize);
  edit->SetPaperSize(9);
  EXPECT_EQ(Printer()->PaperSize(), 9);
  edit->Print("A4");
  ASSERT_EQ(fake.documents().size(), 1u);
  EXPECT_EQ(fake.documents()[0].settings.layout.pageSize().id(), QPageSize::A4);
  // The edit stores any code, but the printer takes only codes it knows and keeps A4.
  edit->SetPaperSize(2);
  EXPECT_EQ(edit->PaperSize(), 2);
  EXPECT_EQ(Printer()->PaperSize(), 9) << "not one of the eight papers";
}

TEST_F(RichEditPrintTest, ThePrinterWidthRectangleFollowsThePageAndTheMargins) {
  FakePrinter fake(300);
  Printer()->SetPaperSize(1);  // Letter: 2550 x 3300 pixels at 300 dpi
  auto* edit = place<TdcCustomRichEdit>();
  ASSERT_TRUE(show());
  edit->PrintMargins()->Left = 1.25;
  edit->PrintMargins()->Right = 0.75;
  edit->SetEditWidth(rewPrinterSize);
  // (8.5 - 2) inches at 96 pixels, after the 3-pixel inset and 4 more.
  EXPECT_EQ(edit->FormattingRect(), Rect(3, 0, 624 + 3 + 4, 1056));
  // 2.537 cm is one inch by the 2.537-to-the-inch conversion, so both margins again total two
  // inches and the rectangle stays the same; 1056 is Letter's 11 inches at 96 pixels.
  edit->MeasurementUnits = muCentimeters;
  edit->PrintMargins()->Left = 2.537;
  edit->PrintMargins()->Right = 2.537;
  EXPECT_EQ(edit->FormattingRect(), Rect(3, 0, 624 + 3 + 4, 1056));
  edit->SetEditWidth(rewWindowSize);
  // In window-width mode the rectangle follows the control's own size.
  EXPECT_EQ(edit->FormattingRect(), Rect(3, 2, edit->Width() - 4, edit->Height()));
}

TEST_F(RichEditPrintTest, SetParagraphMapsItsMaskAndAlignmentTexts) {
  auto* edit = place<TdcCustomRichEdit>();
  ASSERT_TRUE(show());
  edit->SetText("a paragraph");
  std::vector<int> tabs;
  for (int i = 1; i <= 40; ++i) tabs.push_back(i * 100);
  struct Row {
    const char* text;
    qn::ui::ParagraphAlignment expected;
  };
  for (const Row& row : {Row{"Right", qn::ui::ParagraphAlignment::Right}, Row{"Left", qn::ui::ParagraphAlignment::Left},
                         Row{"Center", qn::ui::ParagraphAlignment::Centre},
                         Row{"anything", qn::ui::ParagraphAlignment::Centre}}) {
    // Mask bit 0x01 applies only the alignment text and ignores the other values.
    edit->SetParagraph(0x01, row.text, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, false);
    EXPECT_EQ(edit->paragraphAttributes().alignment, row.expected) << row.text;
  }
  // Bit 0x20 carries the tabs and 0x04, 0x08 and 0x10 the three indents; 40 stops are passed, and
  // the 32 kept end at 32 x 100 = 3200.
  edit->SetParagraph(0x20 | 0x10 | 0x08 | 0x04, "", 0, 0, 0, 0, tabs.data(), 40, 1440, 360, 720, false);
  const qn::ui::ParagraphAttributes p = edit->paragraphAttributes();
  ASSERT_EQ(p.tabs.size(), 32u) << "at most 32 tab stops";
  EXPECT_EQ(p.tabs.back(), 3200);
  int start, right, offset;
  edit->GetParagraphIndents(start, right, offset);
  EXPECT_EQ(start, 1440);
  EXPECT_EQ(right, 360);
  EXPECT_EQ(offset, 720);
  EXPECT_EQ(p.alignment, qn::ui::ParagraphAlignment::Centre) << "alignment not in the mask";

  // Version 1 drops the spacing bits 0x40, 0x80 and 0x100; version 2 applies the same call in
  // full.
  edit->SetRichEditVersion(1);
  edit->SetParagraph(0x40 | 0x80 | 0x100, "", 4, 240, 120, 300, nullptr, 0, 0, 0, 0, false);
  EXPECT_EQ(edit->paragraphAttributes().spaceBefore, 0) << "the classic control has no spacing";
  EXPECT_EQ(edit->paragraphAttributes().lineSpacingRule, 0);
  edit->SetRichEditVersion(2);
  edit->SetParagraph(0x40 | 0x80 | 0x100, "", 4, 240, 120, 300, nullptr, 0, 0, 0, 0, false);
  EXPECT_EQ(edit->paragraphAttributes().spaceBefore, 240);
  EXPECT_EQ(edit->paragraphAttributes().spaceAfter, 120);
  EXPECT_EQ(edit->paragraphAttributes().lineSpacingRule, 4);
  EXPECT_EQ(edit->paragraphAttributes().lineSpacing, 300);
}

}  // namespace
}  // namespace richedittest
