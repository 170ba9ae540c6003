#pragma once
// The session's audit list, empty, with the audit trail on while an AuditedSession lives; the
// list and the switch are put back as they were when it goes. Test code only.
#include <string>
#include <vector>

#include "core/Globals.h"
#include "framework/base/StringList.h"

namespace casewindow_test {

struct AuditedSession {
  AuditedSession() {
    SessionAuditList = &list;
    AuditTrailOn = true;
  }
  ~AuditedSession() {
    SessionAuditList = savedList;
    AuditTrailOn = savedOn;
  }
  AuditedSession(const AuditedSession&) = delete;
  AuditedSession& operator=(const AuditedSession&) = delete;

  bool mentions(const std::string& text) const {
    for (int i = 0; i < list.Count(); ++i)
      if (list[i].find(text) != AnsiString::npos) return true;
    return false;
  }

  // The lines of the changed fields, without the headers.
  std::vector<AnsiString> fieldLines() const {
    std::vector<AnsiString> lines;
    for (int i = 0; i < list.Count(); ++i)
      if (list[i].rfind("  ", 0) == 0 && list[i].rfind("   ", 0) != 0) lines.push_back(list[i]);
    return lines;
  }

  StringList list;
  StringList* const savedList = SessionAuditList;
  const bool savedOn = AuditTrailOn;
};

}  // namespace casewindow_test
