/*
 * Names this workstation's description audit file in the data folder and reads it back whole, one
 * string per line, in file order.
 */
#include "casewindow/panels/DescriptionAuditFile.h"

#include "core/Globals.h"
#include "framework/base/StringList.h"
#include "platform/os/Paths.h"

AnsiString DescriptionAuditFileName() { return DataDir + "\\CDAUDIT." + WorkstationId; }

std::vector<AnsiString> ReadDescriptionAuditFile() {
  StringList file;
  file.LoadFromFile(qn::os::resolvePath(DescriptionAuditFileName()));
  std::vector<AnsiString> lines;
  lines.reserve(file.Count());
  for (int i = 0; i < file.Count(); ++i) lines.push_back(file.Strings(i));
  return lines;
}
