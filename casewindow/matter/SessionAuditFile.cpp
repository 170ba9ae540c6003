#include "casewindow/matter/SessionAuditFile.h"

#include <mutex>
#include <optional>
#include <string>

#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "framework/base/StringList.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Paths.h"

namespace {

// No session notes this much (it is thousands of pages); a file larger is damage or the sum of
// runs that never printed, and reading it whole would hold the workstation's memory and print
// without end.
constexpr std::size_t kMaxKeptBytes = std::size_t{4} << 20;

// Moves the oversized file out of the way, to the first free name of its own with a number, so
// the next close prints again and nothing of it is lost; the name it went to, empty when none.
AnsiString setAside(const AnsiString& name) {
  for (int n = 1; n <= 99; ++n) {
    const AnsiString aside = name + ".too-large-" + std::to_string(n);
    if (qn::os::renameFile(name, aside)) return aside;
    if (!qn::os::fileExists(aside)) return "";
  }
  return "";
}

void tellTooLarge(const AnsiString& name, const AnsiString& aside) {
  AnsiString text = "The audit trail kept on this workstation in " + name + " is too large to print (more than " +
                    std::to_string(kMaxKeptBytes >> 20) + " MB).";
  text += aside.empty() ? AnsiString("\r\rIt stays where it is and is not printed; ask your administrator to look at it.")
                        : "\r\rIt was moved to " + aside +
                              " for your administrator to look at; this session's audit trail is printed without it.";
  ShowWarningBox(text);
}

}  // namespace

AnsiString SessionAuditFileName() { return DataDir + "\\CSAUDIT." + WorkstationId; }

std::vector<AnsiString> ReadSessionAuditFile() {
  const AnsiString name = SessionAuditFileName();
  const std::optional<std::string> text = qn::os::readFileStart(qn::os::resolvePath(name), kMaxKeptBytes + 1);
  if (!text) return {};
  if (text->size() > kMaxKeptBytes) {
    tellTooLarge(name, setAside(name));
    return {};
  }
  StringList file;
  file.SetText(*text);
  std::vector<AnsiString> lines;
  lines.reserve(file.Count());
  for (int i = 0; i < file.Count(); ++i) lines.push_back(file.Strings(i));
  return lines;
}

bool KeepSessionAudit(const std::vector<AnsiString>& Lines) {
  try {
    const std::string path = qn::os::resolvePath(SessionAuditFileName());
    // Under the file's lock no other keep of this workstation is half-way: the temporaries beside
    // the file are those of keeps killed before they ended, and go (with the file the keep of
    // earlier versions wrote first).
    qn::os::LockFile lockFile(path + ".lock");
    std::lock_guard held(lockFile);
    qn::os::removeStaleTemporaries(path);
    qn::os::deleteFile(path + ".new");
    StringList file;
    for (const AnsiString& line : Lines) file.Add(line);
    // Replaced whole: a failure or a crash while writing leaves the kept lines as they were.
    qn::os::replaceFileContent(path, file.Text());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
