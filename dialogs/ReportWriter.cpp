#include "dialogs/ReportWriter.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "dialogs/PrintChoice.h"
#include "framework/base/Clock.h"
#include "framework/base/DateFormat.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/kernel/Control.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/printing/Printer.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/FileNames.h"
#include "platform/os/NameClaim.h"
#include "platform/os/OsError.h"
#include "platform/os/Paths.h"
#include "platform/os/ShownPath.h"

TReportPage ReportPage;

ReportTextFile::ReportTextFile() = default;
ReportTextFile::~ReportTextFile() = default;

void ReportTextFile::Assign(const AnsiString& path) {
  Close();
  path_ = path;
}

namespace {

// Why the entry at path cannot be taken for a report's file: a link would have the report
// written into whatever it names, and a folder or a device is no report; nothing when it can.
const char* unfitForAReport(const std::string& path) {
  struct stat entry;
  if (::lstat(path.c_str(), &entry) != 0) return nullptr;
  if (S_ISLNK(entry.st_mode)) return "it is a link to another file, which a report is never written through";
  if (!S_ISREG(entry.st_mode)) return "it is not a plain file";
  return nullptr;
}

// A report's file begun beside its name (path resolved, shownPath as the user knows it).
std::unique_ptr<qn::os::PlacedFile> beginReportFile(const std::string& path, const AnsiString& shownPath) {
  try {
    if (const char* why = unfitForAReport(path)) throw qn::os::FileError(why);
    return std::make_unique<qn::os::PlacedFile>(path);
  } catch (const std::exception& e) {
    throw EInOutError("Cannot open the file " + shownPath + ": " + e.what(), ENOENT);
  }
}

void placeReport(qn::os::PlacedFile& file, const AnsiString& shownPath) {
  try {
    file.place(true, true);
  } catch (const std::exception& e) {
    throw EInOutError("Cannot write the file " + shownPath + ": " + e.what(), EIO);
  }
}

}  // namespace

void ReportTextFile::Rewrite() { open(true); }
void ReportTextFile::Append() { open(false); }

void ReportTextFile::open(bool empty) {
  Close();
  const std::string path = qn::os::resolvePath(path_);
  file_ = beginReportFile(path, path_);
  try {
    if (!empty) {
      const std::optional<std::string> kept = qn::os::readWholeFile(path);
      if (!kept) throw qn::os::FileError("it does not exist");
      qn::os::writeAll(file_->fd(), *kept, path);
    }
  } catch (const std::exception& e) {
    file_.reset();
    throw EInOutError("Cannot open the file " + path_ + ": " + e.what(), ENOENT);
  }
}

void ReportTextFile::WriteLine(const AnsiString& text) {
  if (!file_) throw EInOutError("The file " + path_ + " is not open", EBADF);
  try {
    qn::os::writeAll(file_->fd(), text + "\r\n", path_);
  } catch (const std::exception& e) {
    throw EInOutError("Cannot write the file " + path_ + ": " + e.what(), EIO);
  }
}

void ReportTextFile::Close() {
  if (!file_) return;
  const std::unique_ptr<qn::os::PlacedFile> file = std::move(file_);
  placeReport(*file, path_);
}

void ReportTextFile::Discard() { file_.reset(); }

namespace {

const char* const kTitles[] = {"DUMMY-RECEPTOR REALLOCATION", "QUILLON CLIENT AUDIT TRAIL", "QUILLON CASE AUDIT TRAIL"};

// A form of that name shown, among the forms the application owns at any depth: the main block
// makes the reallocation dialog and the case window may make one of its own. Reached by its name,
// as the writer lies below the dialogs that use it.
bool formShown(const TComponent* Owner, const AnsiString& Name) {
  for (int i = 0; i < Owner->ComponentCount(); ++i) {
    const auto* form = dynamic_cast<const TForm*>(Owner->Components(i));
    if (form && ((form->Name() == Name && form->Visible()) || formShown(form, Name))) return true;
  }
  return false;
}

bool reallocationShown() { return Application && formShown(Application, "ReAllocF"); }

int pickHeaderKind() {
  if (reallocationShown()) return hkReallocation;
  const TComponent* main = Application ? Application->MainForm() : nullptr;
  if (main && main->Name() == "ClientF") return hkClientAudit;
  if (main && main->Name() == "CaseF") return hkCaseAudit;
  return ReportPage.HeaderKind;
}

// The PDF being written: the printer writes into its temporary, which takes the file's name only
// once the report ends, as a text report's does (no link followed, no part of a failed report left).
std::unique_ptr<qn::os::PlacedFile> pdfFile;

void beginPdfOutput() {
  pdfFile = beginReportFile(qn::os::resolvePath(PrintChoice.FullName), PrintChoice.FullName);
  Printer()->SetOutputFile(pdfFile->temporaryPath());
}

// How many names beside a PDF's own are tried when another file took its own.
constexpr int kMostNamesBeside = 99;

// The name with a number before its extension: REPORT.PDF, number 2: REPORT-2.PDF.
AnsiString numberedName(const AnsiString& name, int number) {
  return qn::os::changeFileExt(name, "-" + std::to_string(number) + qn::os::extractFileExt(name));
}

// The PDF put in the place its name's claim holds (a fresh name where there is none). A file
// that took the name meanwhile - another report's, written after removing this one's claim - is
// left as it is: the report goes under the next free name beside it, and the user is told where.
void placePdf(qn::os::PlacedFile& file, const qn::os::NameClaim* claim) {
  const AnsiString& chosen = PrintChoice.FullName;
  try {
    if (claim ? file.placeOver(*claim) : file.place(false, true)) return;
    for (int number = 2; number <= kMostNamesBeside; ++number) {
      const AnsiString beside = numberedName(chosen, number);
      if (!file.placeAs(qn::os::resolvePath(beside))) continue;
      ShowInformationBox("Another file took the name " + qn::os::shownPath(chosen) +
                         " while this report was being written. That file was left as it is, and this report was "
                         "written to " + qn::os::shownPath(beside) + ".");
      return;
    }
  } catch (const std::exception& e) {
    throw EInOutError("Cannot write the file " + chosen + ": " + e.what(), EIO);
  }
  throw EInOutError("Cannot write the file " + chosen + ": other files took its name and the names beside it", EEXIST);
}

// The printer prints on paper again once a PDF report has been written (kept) or given up.
void endPdfOutput(bool keep) {
  if (!ReportPage.ToPdf) return;
  Printer()->SetOutputFile("");
  ReportPage.ToPdf = false;
  const std::unique_ptr<qn::os::PlacedFile> file = std::move(pdfFile);
  // Let go once the report is in place or given up: a name it took and never wrote goes with it.
  const std::shared_ptr<qn::os::NameClaim> claim = std::move(PrintChoice.PdfClaim);
  if (keep && file) placePdf(*file, claim.get());
}

int mulDiv(int number, int numerator, int denominator) {
  return static_cast<int>((static_cast<long long>(number) * numerator + denominator / 2) / denominator);
}

}  // namespace

bool StartReport() {
  TReportPage& page = ReportPage;
  page.HeaderKind = pickHeaderKind();
  // Each report is a document or a file of its own, read on its own: its first page is page 1,
  // whatever this run printed before it.
  page.PageNumber = 1;
  // A PDF is the printed report, its pages written into the file the printing choices named.
  page.ToPdf = PrintChoice.PdfWanted;
  if (page.ToPdf) page.ToPrinter = true;
  try {
    if (page.ToPdf) beginPdfOutput();
    if (page.ToPrinter) {
      if (!Printer()->Printing()) BeginPrinterReport(page);
    } else if (!page.ReportFileOpen) {
      OpenReportFile(page);
    }
  } catch (const std::exception& e) {
    endPdfOutput(false);
    page.Failure = e.what();
    return false;
  }
  page.Started = true;
  return true;
}

void BeginPrinterReport(TReportPage& Page) {
  TPrinter* printer = Printer();
  Page.Position = 0;
  printer->SetPrinterName(PrintChoice.PrinterName);
  // Fresh settings start from the defaults; a PDF file chosen as the destination stays, as the
  // printer chosen does.
  const AnsiString outputFile = printer->OutputFile();
  printer->ResetSettings();
  printer->SetOutputFile(outputFile);
  // The printer's queue and a PDF reader name the document by it.
  printer->SetTitle(kTitles[Page.HeaderKind]);
  const bool portrait = Page.OrientationCode == 'R';
  printer->SetOrientation(portrait ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape);
  printer->BeginDoc();
  Canvas* canvas = printer->Canvas();
  TFont* font = canvas->Font();
  font->SetName("Courier New");
  font->SetStyle({});
  font->SetCharset(255);

  Page.LinePitch = printer->PageHeight() / 64;
  if (Page.LinesPerPage > 64) Page.LinesPerPage = 64;
  Page.PageHeight = Page.LinesPerPage * Page.LinePitch;
  if (printer->PageHeight() < Page.PageHeight) Page.PageHeight = printer->PageHeight();

  int height = mulDiv(printer->YResolution(), portrait ? 12 : 10, 72);
  if (height > Page.LinePitch + 9) height = Page.LinePitch;
  font->SetHeight(height);
  while (height > 1 && printer->PageWidth() < canvas->textWidth("A") * (TReportPage::LineWidth + 2))
    font->SetHeight(--height);
  Page.LeftMargin = 2 * canvas->textWidth("A");
  PrintReportHeader(Page);
}

void OpenReportFile(TReportPage& Page) {
  Page.Position = 0;
  Page.ReportFileOpen = true;
  Page.ReportFile.Assign(PrintChoice.Folder + "\\" + PrintChoice.FileName);
  try {
    Page.ReportFile.Rewrite();
  } catch (...) {
    Page.ReportFileOpen = false;
    throw;
  }
  Page.LinePitch = 1;
  PrintReportHeader(Page);
}

void PrintReportHeader(TReportPage& Page) {
  const AnsiString header = Format(AnsiString("Printed on %-8s at %-32s") + kTitles[Page.HeaderKind] + "%-32spage %-10s",
                                   {SystemDateDisplay, TimeToStr(qn::clock().now()), "", std::to_string(Page.PageNumber)});
  if (Page.ToPrinter) PrintReportLine(header, Page.Position, Page.LeftMargin, 0);
  else WriteReportFileLine(header, Page, false);
  WriteReportBlankLine(Page);
}

bool CheckReportPageBreak(TReportPage& Page, int LinesNeeded) {
  if (Page.PageHeight - 4 * Page.LinePitch >= Page.Position + LinesNeeded * Page.LinePitch) return false;
  if (!Page.ToPrinter)
    while (Page.Position < Page.PageHeight) WriteReportFileLine("", Page, false);
  ++Page.PageNumber;
  NewReportPage(Page);
  return true;
}

void PrintReportLine(const AnsiString& Text, int& Y, int X, int ExtraLines) {
  Printer()->Canvas()->drawText(X, Y, Text);
  Y += (ExtraLines + 1) * ReportPage.LinePitch;
}

void WriteReportFileLine(const AnsiString& Text, TReportPage& Page, bool BlankAfter) {
  Page.ReportFile.WriteLine(Text);
  ++Page.Position;
  if (BlankAfter) {
    Page.ReportFile.WriteLine("");
    ++Page.Position;
  }
}

void WriteReportBlankLine(TReportPage& Page) {
  if (Page.ToPrinter) PrintReportLine("", Page.Position, Page.LeftMargin, 0);
  else WriteReportFileLine("", Page, false);
}

void NewReportPage(TReportPage& Page) {
  Page.Position = 0;
  if (Page.ToPrinter) Printer()->NewPage();
  PrintReportHeader(Page);
}

void ReportLine(const AnsiString& Text) {
  if (ReportPage.ToPrinter) PrintReportLine(Text, ReportPage.Position, ReportPage.LeftMargin, 0);
  else WriteReportFileLine(Text, ReportPage, false);
}

namespace {

void closeReportFile(bool keep) {
  if (!ReportPage.ReportFileOpen) return;
  ReportPage.ReportFileOpen = false;
  if (keep) ReportPage.ReportFile.Close();
  else ReportPage.ReportFile.Discard();
}

}  // namespace

void EndReport() {
  TPrinter* printer = Printer();
  bool written = true;
  if (printer->Printing()) {
    try {
      printer->EndDoc();
    } catch (const std::exception&) {
      printer->Abort();
      written = false;
    }
  }
  endPdfOutput(written);
  closeReportFile(true);
}

void AbortReport() {
  TPrinter* printer = Printer();
  if (printer->Printing()) printer->Abort();
  endPdfOutput(false);
  closeReportFile(false);
}
