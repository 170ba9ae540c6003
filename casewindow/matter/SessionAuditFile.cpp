#include "casewindow/matter/SessionAuditFile.h"

#include "core/Globals.h"
#include "framework/base/StringList.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

AnsiString SessionAuditFileName() { return DataDir + "\\CSAUDIT." + WorkstationId; }

std::vector<AnsiString> ReadSessionAuditFile() {
  if (!qn::os::fileExists(SessionAuditFileName())) return {};
  StringList file;
  file.LoadFromFile(qn::os::resolvePath(SessionAuditFileName()));
  std::vector<AnsiString> lines;
  lines.reserve(file.Count());
  for (int i = 0; i < file.Count(); ++i) lines.push_back(file.Strings(i));
  return lines;
}

bool KeepSessionAudit(const std::vector<AnsiString>& Lines) {
  // Written beside the file first: a failure or a crash while writing leaves the kept lines as
  // they were, never half of them.
  const AnsiString written = SessionAuditFileName() + ".new";
  try {
    StringList file;
    for (const AnsiString& line : Lines) file.Add(line);
    file.SaveToFile(qn::os::resolvePath(written));
  } catch (const std::exception&) {
    qn::os::deleteFile(written);
    return false;
  }
  const bool kept = qn::os::copyFile(written, SessionAuditFileName(), false);
  qn::os::deleteFile(written);
  return kept;
}
