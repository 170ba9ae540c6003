#pragma once
// The text-report writer: fixed-pitch reports of at most 64 lines of 132 characters a page, each
// page headed by the date, the time, the report's title and the page number, printed on the
// printer the printing choices named, into their PDF file, or into their text file. One report
// at a time; its state (ReportPage) lives for the whole run, and each report's pages are numbered
// from 1.
//
// Callers: GetPrinterInfo(0, 63); stop when PrintChoice.Destination is 0; ToPrinter :=
// Destination = 255; LinesPerPage := 64 and, for a file, PageHeight := LinesPerPage;
// StartReport (stop on false); each block of lines after CheckReportPageBreak; at the end
// EndReport, or AbortReport when the printing failed.
#include <memory>

#include "framework/base/AnsiString.h"

namespace qn::os {
class PlacedFile;
}

// A text file of lines as the program holds its text (Windows-1252 bytes), each line ended by
// CR LF. The lines go to a temporary beside the file, which takes the file's place only at Close:
// until then the old file stays as it was, and a report given up (Discard, or a failure) leaves
// no part of itself. A symbolic link at the file's name is refused, never written through: the
// reports folder is shared, and a link there would aim one user's report at another's file. A
// file that cannot be created, read, written or put in place raises EInOutError naming it.
class ReportTextFile {
 public:
  ReportTextFile();
  ~ReportTextFile();
  ReportTextFile(const ReportTextFile&) = delete;
  ReportTextFile& operator=(const ReportTextFile&) = delete;

  // The program path the next Rewrite or Append opens; an open file is closed first.
  void Assign(const AnsiString& path);
  const AnsiString& Path() const { return path_; }
  // Begins the file anew.
  void Rewrite();
  // Begins the file with the lines it holds now, the new ones after them.
  void Append();
  void WriteLine(const AnsiString& text);
  // Puts the file written in place.
  void Close();
  // Drops what was written: the file stays as it was.
  void Discard();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  void open(bool empty);
  AnsiString path_;
  std::unique_ptr<qn::os::PlacedFile> file_;
};

// Which title the header carries.
enum { hkReallocation = 0, hkClientAudit = 1, hkCaseAudit = 2 };

struct TReportPage {
  // The next line's place: device pixels from the top when printing, a line count in a file.
  int Position = 0;
  // 1 as a report starts, counted on at every page break.
  int PageNumber = 1;
  int LinePitch = 1;
  int PageHeight = 64;
  // Set by the caller; at most 64 on the printer.
  int LinesPerPage = 64;
  static constexpr int LineWidth = 132;
  // Twice the width of "A" in the printer font.
  int LeftMargin = 0;
  int HeaderKind = hkReallocation;
  // Set by the caller: PrintChoice.Destination = 255.
  bool ToPrinter = false;
  // Set by StartReport from PrintChoice.PdfWanted: the printed pages go into the PDF file named
  // by PrintChoice.FullName (ToPrinter is then set too) until the report ends.
  bool ToPdf = false;
  // Other units open it on a file of their own and write through WriteReportFileLine too; the
  // flag is set when it is opened and cleared by whoever closes it.
  ReportTextFile ReportFile;
  bool ReportFileOpen = false;
  // 'R' portrait, anything else landscape; set by the caller before StartReport.
  char OrientationCode = 'R';
  bool Started = false;
  // Why StartReport last answered false, to tell the user.
  AnsiString Failure;
};

extern TReportPage ReportPage;

// Picks the header kind and begins the printer document, the PDF file or the report file, then
// prints the header; false when none can be begun, with the reason in ReportPage.Failure.
bool StartReport();
// Selects PrintChoice.PrinterName (the default printer when it is not installed) with fresh
// settings, begins the document and fits the Courier font to 132 characters a line.
void BeginPrinterReport(TReportPage& Page);
// Creates or empties PrintChoice.Folder + "\" + PrintChoice.FileName.
void OpenReportFile(TReportPage& Page);
void PrintReportHeader(TReportPage& Page);
// True when the n lines would run into the four free lines at the bottom and a new page was
// begun (a file page is first padded with empty lines to its full height).
bool CheckReportPageBreak(TReportPage& Page, int LinesNeeded);
// Draws the text at (X, Y) on the printer's page and moves Y down by ExtraLines + 1 pitches.
void PrintReportLine(const AnsiString& Text, int& Y, int X, int ExtraLines);
// One line into the report file, counted; with BlankAfter an empty line follows, counted too.
void WriteReportFileLine(const AnsiString& Text, TReportPage& Page, bool BlankAfter);
void WriteReportBlankLine(TReportPage& Page);
void NewReportPage(TReportPage& Page);
// One line of the report where it goes: at the left margin of the printer's page, or into the
// report file.
void ReportLine(const AnsiString& Text);
// The report's end: the printer's document ended (aborted when it cannot be) and an open report
// file put in place (EInOutError when it cannot be: the file then stays as it was). A PDF takes
// the place of the entry its name's claim (PrintChoice.PdfClaim) holds; when another file took
// that place meanwhile, it stays, and the PDF is written under the next free numbered name beside
// it, which the user is told.
void EndReport();
// The report given up after a failure: the printer's document aborted, so no part of it prints,
// and an open report file dropped, the file left as it was; a PDF's name taken empty for it is
// given back.
void AbortReport();
