/*
 * Implements the program's one printer. Settings are kept in a PrintSettings until BeginDoc, which
 * resolves the printer name into them, asks makeSystemPrintTarget for a target, opens a painter on
 * its device and wraps that painter in a Canvas. NewPage, EndDoc and Abort need that document and
 * raise EInvalidOperation without it. While a document is open, page sizes, margins and resolution
 * are read back from its target, so they show the margins the target settled on; before that they
 * are worked out from the settings. The list of installed printers is asked of the system once and
 * then kept.
 */
#include "framework/ui/printing/Printer.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "framework/base/Exception.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/printing/InstalledPrinters.h"
#include "framework/ui/printing/PaperSizes.h"

namespace {

// Both conversions go through UTF-8: the program's ANSI text on one side, Qt's strings on the
// other.
QString qtText(const AnsiString& text) { return QString::fromStdString(qn::ansiToUtf8(text)); }
AnsiString ansiText(const QString& text) { return qn::utf8ToAnsi(text.toStdString()); }

// The same value on all four sides, in whatever units the layout is set to; every caller here uses
// points.
QMarginsF onEverySide(double points) { return QMarginsF(points, points, points, points); }

// Letter, portrait, kDefaultPageMargin (36 points) on every side; ResetSettings starts each set of
// settings from this.
QPageLayout defaultLayout() {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, onEverySide(kDefaultPageMargin),
                     QPageLayout::Point);
}

}  // namespace

// Lives from BeginDoc to EndDoc or Abort. Members are destroyed in reverse order, so the canvas
// goes before the painter it was made with, and the painter before the target whose device it drew
// on.
struct TPrinter::Document {
  std::unique_ptr<qn::ui::PrintTarget> target;
  QPainter painter;
  std::unique_ptr<::Canvas> canvas;
  int pageNumber = 1;
};

TPrinter::TPrinter() { ResetSettings(); }
// A document still open when the printer dies is given up through its target's discard rather than
// finished.
TPrinter::~TPrinter() {
  if (document_) Abort();
}

// The default is the system's default printer, else the first one installed; with nothing
// installed both stay empty. listed_ keeps the system from being asked again.
const std::vector<AnsiString>& TPrinter::Printers() {
  if (!listed_) {
    const qn::ui::InstalledPrinters installed = qn::ui::installedPrinters();
    for (const QString& name : installed.names) printers_.push_back(ansiText(name));
    defaultPrinter_ = installed.defaultName;
    if (defaultPrinter_.isEmpty() && !installed.names.isEmpty()) defaultPrinter_ = installed.names.front();
    listed_ = true;
  }
  return printers_;
}

AnsiString TPrinter::PrinterName() {
  // Called only so that defaultPrinter_ is filled in.
  Printers();
  return ansiText(printerName_.isEmpty() ? defaultPrinter_ : printerName_);
}

// Matching is by exact name. For example, "Old" that is no longer installed clears printerName_,
// so PrinterName answers the default printer.
void TPrinter::SetPrinterName(const AnsiString& name) {
  const std::vector<AnsiString>& installed = Printers();
  const bool known = std::find(installed.begin(), installed.end(), name) != installed.end();
  printerName_ = known ? qtText(name) : QString();
}

// printerName_ is kept outside settings_, which is why the chosen printer survives this reset.
void TPrinter::ResetSettings() {
  settings_ = {};
  settings_.layout = defaultLayout();
}

TPrinterOrientation TPrinter::Orientation() const {
  return currentLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                  : TPrinterOrientation::poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation value) {
  settings_.layout.setOrientation(value == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
}

// Read from the open document's layout when there is one, so this answers what the device
// accepted.
int TPrinter::PaperSize() const { return qn::ui::paperNumberForPageSize(currentLayout().pageSize().id()); }

// An unknown number gives an empty optional, and the layout is left as it was.
void TPrinter::SetPaperSize(int paper) {
  if (const auto size = qn::ui::pageSizeForPaperNumber(paper)) settings_.layout.setPageSize(QPageSize(*size));
}

// Only the left margin is read, because SetPageMargin always sets all four sides to one value.
double TPrinter::PageMargin() const { return settings_.layout.margins(QPageLayout::Point).left(); }

void TPrinter::SetPageMargin(double points) {
  // The units are switched first because setMargins takes its values in the layout's current
  // units.
  settings_.layout.setUnits(QPageLayout::Point);
  settings_.layout.setMargins(onEverySide(points));
}

AnsiString TPrinter::Title() const { return ansiText(settings_.title); }
void TPrinter::SetTitle(const AnsiString& title) { settings_.title = qtText(title); }
AnsiString TPrinter::OutputFile() const { return ansiText(settings_.outputFile); }
void TPrinter::SetOutputFile(const AnsiString& path) { settings_.outputFile = qtText(path); }

void TPrinter::BeginDoc() {
  if (document_) throw EInvalidOperation("A document is already being printed.");
  // The name is fixed into the settings only for printer output. A PDF file ignores it.
  if (settings_.outputFile.isEmpty()) settings_.printerName = qtText(PrinterName());
  // The document is built in a local and moved into document_ only once the painter has begun. If
  // makeSystemPrintTarget throws or the painter refuses, document_ stays null.
  auto document = std::make_unique<Document>();
  document->target = qn::ui::makeSystemPrintTarget(settings_);
  if (!document->painter.begin(document->target->device())) {
    // The target is dropped so that no partial output is kept.
    document->target->discard();
    throw EInOutError("The document \"" + Title() + "\" could not be started.", 0);
  }
  document->canvas = std::make_unique<::Canvas>(&document->painter, document->target->resolution());
  document_ = std::move(document);
  aborted_ = false;
}

TPrinter::Document& TPrinter::printing() const {
  if (!document_) throw EInvalidOperation("No document is being printed.");
  return *document_;
}

void TPrinter::NewPage() {
  Document& document = printing();
  document.target->newPage();
  // Counts NewPage calls, starting from the 1 set when the document was made.
  ++document.pageNumber;
}

void TPrinter::EndDoc() {
  Document& document = printing();
  // The painter is ended before finish or discard, as PrintTarget requires. document_ is moved out
  // before finish runs, so a finish that throws still leaves the printer with no open document.
  document.painter.end();
  std::unique_ptr<Document> done = std::move(document_);
  done->target->finish();
}

void TPrinter::Abort() {
  Document& document = printing();
  document.painter.end();
  std::unique_ptr<Document> done = std::move(document_);
  done->target->discard();
  aborted_ = true;
}

void TPrinter::PrintDocument(const AnsiString& title, const std::function<void()>& drawPages) {
  SetTitle(title);
  BeginDoc();
  try {
    drawPages();
    EndDoc();
  } catch (...) {
    // EndDoc may already have cleared the document before its finish threw; this check keeps Abort
    // from raising EInvalidOperation on top of that failure.
    if (Printing()) Abort();
    throw;
  }
}

int TPrinter::PageNumber() const { return document_ ? document_->pageNumber : 0; }

::Canvas* TPrinter::Canvas() { return printing().canvas.get(); }
QPainter* TPrinter::PagePainter() { return &printing().painter; }

QPageLayout TPrinter::currentLayout() const { return document_ ? document_->target->layout() : settings_.layout; }

// Without a document, PDF output is assumed to use pdfResolution, and a printer to use whatever a
// temporary high-resolution QPrinter reports.
int TPrinter::currentResolution() const {
  if (document_) return document_->target->resolution();
  if (!settings_.outputFile.isEmpty()) return qn::ui::pdfResolution;
  return QPrinter(QPrinter::HighResolution).resolution();
}

// Example: Letter at 600 dpi is 5100 × 6600 pixels in full. With 36-point (half-inch) margins, 300
// pixels come off each side, leaving a 4500 × 6000 printable area.
int TPrinter::PageHeight() const { return currentLayout().paintRectPixels(currentResolution()).height(); }
int TPrinter::PageWidth() const { return currentLayout().paintRectPixels(currentResolution()).width(); }
int TPrinter::XResolution() const { return currentResolution(); }
int TPrinter::YResolution() const { return currentResolution(); }
int TPrinter::PhysicalWidth() const { return currentLayout().fullRectPixels(currentResolution()).width(); }
int TPrinter::PhysicalHeight() const { return currentLayout().fullRectPixels(currentResolution()).height(); }
// With the example above the offsets are 300, 300: the margin measured in device pixels.
int TPrinter::OffsetX() const { return currentLayout().paintRectPixels(currentResolution()).left(); }
int TPrinter::OffsetY() const { return currentLayout().paintRectPixels(currentResolution()).top(); }

// A function-local static, so it is created on the first call and shared by all callers.
TPrinter* Printer() {
  static TPrinter printer;
  return &printer;
}
