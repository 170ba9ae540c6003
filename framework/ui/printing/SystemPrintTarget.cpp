/*
 * Makes the targets documents are printed to. A PdfFileTarget is used when the settings name an
 * output file. Otherwise the maker a test installed is used, and without one a PrinterTarget on a
 * high-resolution QPrinter. Each constructor copies the title and page layout into its device, and
 * the printer target also copies the copy count and paper bin. finish completes the output and
 * discard drops it.
 */
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

#include "framework/base/AnsiString.h"
#include "framework/base/Exception.h"
#include "framework/ui/printing/PaperBins.h"
#include "framework/ui/printing/PrintTarget.h"

namespace qn::ui {
namespace {

// Written to a file beside the named one that takes its place only when the document is
// complete, so a document given up or cut short leaves no half-written file.
class PdfFileTarget : public PrintTarget {
 public:
  explicit PdfFileTarget(const PrintSettings& settings) : file_(settings.outputFile) {
    // Nothing is created if the file cannot be opened: EInOutError carries the QSaveFile's error
    // code, and no writer exists yet.
    if (!file_.open(QIODevice::WriteOnly))
      throw EInOutError(utf8ToAnsi(QStringLiteral("Cannot create file \"%1\". %2")
                                       .arg(settings.outputFile, file_.errorString())
                                       .toStdString()),
                        static_cast<int>(file_.error()));
    // The writer writes into the QSaveFile, so every page stays out of the named file until
    // commit.
    writer_ = std::make_unique<QPdfWriter>(&file_);
    // Set to pdfResolution, the same value TPrinter assumes for PDF output before a document
    // begins.
    writer_->setResolution(pdfResolution);
    writer_->setTitle(settings.title);
    writer_->setCreator(settings.title);
    writer_->setPageLayout(settings.layout);
  }
  QPaintDevice* device() override { return writer_.get(); }
  QPageLayout layout() const override { return writer_->pageLayout(); }
  int resolution() const override { return writer_->resolution(); }
  bool newPage() override { return writer_->newPage(); }
  void finish() override {
    // Commit puts the written file in the named one's place. Failure raises EInOutError after
    // TPrinter has already let the document go.
    if (!file_.commit())
      throw EInOutError(utf8ToAnsi(QStringLiteral("Cannot write file \"%1\". %2")
                                       .arg(file_.fileName(), file_.errorString())
                                       .toStdString()),
                        static_cast<int>(file_.error()));
  }
  // The write is cancelled, so the named file is left as it was.
  void discard() override { file_.cancelWriting(); }

 private:
  QSaveFile file_;
  std::unique_ptr<QPdfWriter> writer_;
};

class PrinterTarget : public PrintTarget {
 public:
  explicit PrinterTarget(const PrintSettings& settings) : printer_(QPrinter::HighResolution) {
    // An empty name leaves the QPrinter on its default printer.
    if (!settings.printerName.isEmpty()) printer_.setPrinterName(settings.printerName);
    printer_.setDocName(settings.title);
    printer_.setPageLayout(settings.layout);
    // What the printer cannot reach stays outside the page its painter sees, however narrow the
    // margin asked for.
    const QMarginsF wanted = settings.layout.margins(QPageLayout::Point);
    // The printer's reach is read in points through a copy of its layout, so it can be compared
    // with the margins asked for.
    QPageLayout inPoints = printer_.pageLayout();
    inPoints.setUnits(QPageLayout::Point);
    const QMarginsF reach = inPoints.minimumMargins();
    // Side by side, the larger value wins. Example: if the printer reaches no closer than 12
    // points on the left, an asked 36 stays 36, while an asked 5 becomes 12.
    printer_.setPageMargins(QMarginsF(std::max(wanted.left(), reach.left()), std::max(wanted.top(), reach.top()),
                                      std::max(wanted.right(), reach.right()),
                                      std::max(wanted.bottom(), reach.bottom())),
                            QPageLayout::Point);
    printer_.setCopyCount(settings.copies);
    // A bin with no paper source leaves the source to the printer.
    if (const auto source = paperSourceOfBin(settings.bin)) printer_.setPaperSource(*source);
  }
  QPaintDevice* device() override { return &printer_; }
  QPageLayout layout() const override { return printer_.pageLayout(); }
  int resolution() const override { return printer_.resolution(); }
  bool newPage() override { return printer_.newPage(); }
  // Nothing is left to do: the painter has already ended on the printer before this is called.
  void finish() override {}
  // Cancels the print job.
  void discard() override { printer_.abort(); }

 private:
  QPrinter printer_;
};

// Holds the maker a test installed; it is empty until setPrinterTargetMaker fills it.
PrintTargetMaker& testMaker() {
  static PrintTargetMaker maker;
  return maker;
}

}  // namespace

std::unique_ptr<PrintTarget> makeSystemPrintTarget(const PrintSettings& settings) {
  // Tested first, so a test's maker never takes the place of PDF output.
  if (!settings.outputFile.isEmpty()) return std::make_unique<PdfFileTarget>(settings);
  if (testMaker()) return testMaker()(settings);
  return std::make_unique<PrinterTarget>(settings);
}

PrintTargetMaker setPrinterTargetMaker(PrintTargetMaker maker) {
  // The old maker is handed back so a test can put it back when it is done.
  PrintTargetMaker previous = std::move(testMaker());
  testMaker() = std::move(maker);
  return previous;
}

}  // namespace qn::ui
