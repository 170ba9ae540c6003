// The calendar export: the item the entry screen saved last or the rows of the result grid written
// to the day's export file in a folder the user picks, and the converter started on it to make the
// organiser's file beside it.
#include <memory>

#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarExport.h"
#include "casewindow/calendar/CalendarExportCommand.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/calendar/CalendarTexts.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "core/CompanionPrograms.h"
#include "core/DM.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "dialogs/DirBrowserForm.h"
#include "dialogs/NarrativeCodes.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/ShapeControl.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"

namespace {

// Beside the data files, so a workstation finds the office's exports where it keeps its work.
const AnsiString kExportFolderName = "Export";

// The process's current folder, set back however the export ends.
class CurrentFolderKept {
 public:
  // Captures the current folder at construction; the destructor sets it back on every return of
  // Run.
  CurrentFolderKept() : folder_(qn::os::currentDirectory()) {}
  ~CurrentFolderKept() { qn::os::setCurrentDirectory(folder_); }
  CurrentFolderKept(const CurrentFolderKept&) = delete;
  CurrentFolderKept& operator=(const CurrentFolderKept&) = delete;

 private:
  std::string folder_;
};

}  // namespace

CalendarExportCommand::CalendarExportCommand(Window TheWindow) : window_(TheWindow) {}

// Created on first use and then kept, so exportFolder_ carries from one export of this window to
// the next.
CalendarExportCommand& TCaseF::calendarExport() {
  if (!calendarExport_)
    calendarExport_ = std::make_unique<CalendarExportCommand>(
        CalendarExportCommand::Window{*this, calendarEntry(), calendarSearch(), description()});
  return *calendarExport_;
}

void CalendarExportCommand::Run(bool SingleItem) {
  const CurrentFolderKept kept;
  AnsiString folder;
  if (!chooseExportFolder(folder)) return;
  exportFolder_ = folder;
  // The chosen folder stays current until kept restores the old one when Run returns.
  qn::os::setCurrentDirectory(folder);
  // Checked before any row is gathered, so row errors are never shown for an export that cannot be
  // named. The write checks again.
  if (FreeCalendarExportName(folder, SystemDateDisplay).empty()) {
    ShowErrorBox("All 26 export file names for today are in use in " + folder + ".");
    return;
  }
  // RowsAsStoredNow sets this to the number of result rows whose items are gone; a single-item
  // export leaves it at 0.
  int deleted = 0;
  const std::vector<AnsiString> lines =
      calendarExportLines(SingleItem ? std::vector<CalendarRow>{window_.entry.SavedRow()}
                                     : window_.search.RowsAsStoredNow(deleted));
  // With no deleted rows, either there were no rows or calendarExportLines has already reported
  // the first unreadable one.
  if (lines.empty()) {
    if (deleted > 0) ShowInformationBox("Nothing was exported: the items found have been deleted since the search.");
    return;
  }
  AnsiString path;
  try {
    const HourglassCursor busy;
    path = WriteCalendarExport(folder, SystemDateDisplay, lines);
  } catch (const std::exception& e) {
    ShowErrorBox("Unable to write the Calendar export file in " + folder + ":\r\r" + e.what());
    return;
  }
  // Another export may have taken the last free name since it was looked for.
  if (path.empty()) {
    ShowErrorBox("All 26 export file names for today are in use in " + folder + ".");
    return;
  }
  startCalendarConverter(path, deleted);
}

bool CalendarExportCommand::chooseExportFolder(AnsiString& Folder) {
  // Never the program's own folder, where a run started from its build would put the files.
  AnsiString start = exportFolder_;
  // Starts in the last export folder while it still exists. Otherwise it uses the data folder's
  // Export folder, created if needed, and falls back to the data folder itself.
  if (start.empty() || !qn::os::directoryExists(start)) {
    start = DataDir + "/" + kExportFolderName;
    qn::os::forceDirectories(start);
  }
  if (!qn::os::directoryExists(start)) start = DataDir;
  auto browser = std::make_unique<TDirBrowserForm>(&window_.form);
  browser->Shape1->SetVisible(true);
  browser->LabelCutDate->SetVisible(false);
  browser->ExportCutDate->SetVisible(false);
  browser->SetPosition(poDesigned);
  browser->SetTop(window_.form.Top() + 130);
  browser->SetLeft(window_.form.Left() + 56);
  browser->DirectoryListBox1->SetDirectory(start);
  browser->SetCaption("Select the folder to which you wish to export Calendar items:");
  browser->runModal();
  // A browser Result other than 1 counts as cancelled.
  if (browser->Result != 1) return false;
  Folder = browser->DirectoryListBox1->Directory();
  browser.reset();
  // A picked folder that is missing is created once; if it still does not exist, the user is told.
  if (!qn::os::directoryExists(Folder)) qn::os::forceDirectories(Folder);
  if (!qn::os::directoryExists(Folder)) {
    ShowErrorBox("Unable to access the folder you have selected: \r\r" + Folder);
    return false;
  }
  return true;
}

AnsiString CalendarExportCommand::expandedNarrative(const AnsiString& Text) {
  // The narrative list is loaded first, since the expansion below reads NarrativeList.
  window_.description.EnsureNarrativeList();
  AnsiString expanded;
  DM->ExpandNarrativeCodes(Text, NarrativeList, expanded);
  return expanded;
}

std::vector<AnsiString> CalendarExportCommand::calendarExportLines(const std::vector<CalendarRow>& Rows) {
  std::vector<AnsiString> lines;
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    const CalendarRow& row = Rows[i];
    AnsiString date, start, end;
    DisplayToFileDate(row[calcol::Date], true, date);
    // A date that does not come out as six characters (yymmdd) marks the row unreadable, like a
    // time column GridTimesToHHMM rejects.
    const bool dated = Trim(date).size() == 6;
    if (!dated || !GridTimesToHHMM(row[calcol::Time], start, end)) {
      const AnsiString written =
          lines.empty() ? AnsiString("Nothing was exported.") : AnsiString("Only the items before it are exported.");
      // i + 1 is the item's one-based position. The message says whether earlier rows were
      // exported.
      ShowErrorBox("Item " + IntToStr(static_cast<int64_t>(i + 1)) + " (" + Trim(row[calcol::Matter]) + " " +
                   row[calcol::Date] + " " + row[calcol::Time] + ") cannot be read and was not exported.\r\r" + written);
      // Ends the gathering, so later rows are not written even when they could be read.
      break;
    }
    const AnsiString summary =
        CalendarExportSummary(row[calcol::Matter], row[calcol::Attorneys], expandedNarrative(row[calcol::Description]));
    lines.push_back(CalendarExportLine(date, start, end, row[calcol::PlaceName], summary));
  }
  return lines;
}

void CalendarExportCommand::startCalendarConverter(const AnsiString& ExportPath, int Deleted) {
  const AnsiString program = CompanionProgramPath("CalendarExport");
  // Cuts the four characters of ".qcx" and adds ".vcs", e.g. "120726AA.qcx" gives "120726AA.vcs".
  const AnsiString calendarPath = ExportPath.substr(0, ExportPath.size() - 4) + ".vcs";
  // Not waited for: the converter shows its own window and ends by itself.
  const std::unique_ptr<qn::os::ChildProcess> converter =
      program.empty() ? nullptr : qn::os::startProcess(program, {ExportPath, calendarPath}, {{}, {}, qn::os::SW_SHOW});
  if (!converter) {
    ShowErrorBox("Unable to execute Quillon Calendar Export Program. \r\rPlease contact Vantor, Inc. for assistance.");
    return;
  }
  AnsiString done = "The Calendar export was successful.";
  // The deleted count is told only with the success, and the wording differs for one row and for
  // several.
  if (Deleted == 1) done += "\r\rOne item found by the search has been deleted since and was not exported.";
  if (Deleted > 1)
    done += "\r\r" + IntToStr(Deleted) + " items found by the search have been deleted since and were not exported.";
  MessageDlg(done, mtConfirmation, {mbOK}, 0);
}
