// Help and About of both menus. The office may keep its own help file in c:\qnwhelp; without it
// the help page shipped in the program folder opens. F1 where no control answers it opens the same
// file; a file no viewer opens is reported by the help service.
#include <ctime>
#include <filesystem>
#include <optional>

#include "casewindow/CaseF.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "framework/base/DateFormat.h"
#include "framework/base/DateTime.h"
#include "framework/base/TextCase.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/HelpService.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace {

const char* const kOfficeHelpFile = "c:\\qnwhelp\\qnwhelp.chm";
// The topic F1 asks for over the case screen: the help file's first.
constexpr int kCaseScreenHelpTopic = 1;

// The office's help file as a path the viewer opens; nothing when the drive map has no C: or the
// file is not there.
std::optional<std::string> officeHelpFile() {
  try {
    if (qn::os::fileExists(kOfficeHelpFile)) return qn::os::resolvePath(kOfficeHelpFile);
  } catch (const qn::os::PathError&) {
  }
  return std::nullopt;
}

AnsiString programFileName() { return std::filesystem::path(qn::os::executablePath()).filename().string(); }

// The day the program file was last written, as the locale writes dates; empty when it is gone.
AnsiString programFileDate() {
  const std::optional<std::time_t> written = qn::os::fileModificationTime(ProgramDir + "\\" + programFileName());
  if (!written) return "";
  std::tm local{};
  localtime_r(&*written, &local);
  return DateToStr(EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

// The office's help file where it keeps one, else the program's page.
AnsiString helpFileShown() {
  const std::optional<std::string> office = officeHelpFile();
  return office ? AnsiString(*office) : ProgramDir + "/help/index.html";
}

}  // namespace

void TCaseF::HelpBitBtnClick(TObject*) { qn::ui::showHelp(HelpRequest{helpFileShown(), 0}); }

void TCaseF::useHelpFileForF1() {
  Application->SetHelpFile(helpFileShown());
  SetHelpContext(kCaseScreenHelpTopic);
}

void TCaseF::About1Click(TObject*) {
  ShowInformationBox(UpperCase(programFileName()) + "   compiled " + programFileDate());
}

void TCaseF::About2Click(TObject*) { ShowInformationBox("Calendar program compiled " + programFileDate()); }
