#pragma once
// Audit lines as their writers make them, for the audit trail's tests: the save's entries in the
// session's list and the description editor's entries in the description audit file. Test code
// only.
#include <vector>

#include "framework/base/AnsiString.h"
#include "framework/base/FormatText.h"

namespace casewindow_test {

struct AuditMatter {
  const char* client;
  const char* name;
  const char* suffix;
  const char* description;
};

// The save's entry: a modified matter (with the workstation line) or a new one, then its lines.
inline std::vector<AnsiString> sessionEntry(const AuditMatter& m, bool created, const std::vector<AnsiString>& fields,
                                            const char* caption = "Description Line 1:") {
  std::vector<AnsiString> lines = {" ", "", AnsiString("Client Code: ") + m.client + "   Client Name:  " + m.name};
  if (created) {
    lines.push_back(AnsiString("Case Suffix: ") + m.suffix + "   Description Line 1:  " + m.description +
                    "      has been created.");
  } else {
    lines.push_back(AnsiString("Case Suffix: ") + m.suffix + "   " + caption + "  " + m.description +
                    "      has been modified.");
    lines.push_back("       WSID: 01  Front desk");
  }
  lines.push_back("");
  lines.insert(lines.end(), fields.begin(), fields.end());
  return lines;
}

struct DescriptionChange {
  const char* caption;
  const char* before;
  const char* after;
};

// The description editor's entry: every line keyed by the matter.
inline std::vector<AnsiString> descriptionEntry(const AuditMatter& m, const std::vector<DescriptionChange>& changes) {
  const AnsiString key = Format("%-7s%7s", {m.client, m.suffix});
  std::vector<AnsiString> lines = {key + "   ", key + "   ",
                                   key + "Client Code:  " + m.client + "  Client Name:  " + m.name,
                                   key + "Case Suffix:  " + m.suffix + "  Case Description:  " + m.description,
                                   key + "   "};
  for (const DescriptionChange& c : changes) {
    lines.push_back(key + "  " + c.caption);
    lines.push_back(key + "    \"" + c.before + "\" changed to \"" + c.after + "\"");
  }
  return lines;
}

inline void append(std::vector<AnsiString>& to, const std::vector<AnsiString>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace casewindow_test
