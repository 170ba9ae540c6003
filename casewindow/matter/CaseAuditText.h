#pragma once
// The audit trail's entry for a matter just saved: a header naming the matter (and, for a change,
// the workstation), then one line per audited field whose value changed since the matter was
// loaded, or one line per field for a new matter. The save adds the lines to SessionAuditList
// once its transaction is committed, so a save that is rolled back leaves no entry.
#include <vector>

#include "casewindow/matter/CaseSaveMapping.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "framework/base/AnsiString.h"

// What the screen shows when the matter is saved (the packed codes as the save put them into the
// record), and the workstation saving, for a change's header.
struct CaseAuditValues : CaseScreenValues {
  AnsiString WorkstationId;
  AnsiString WorkstationName;
};

// The entry's lines for the matter whose values were Before when it was loaded or last saved and
// are Now; Created for a new matter (Before is then not read).
std::vector<AnsiString> CaseAuditLines(const CaseSnapshot& Before, const CaseAuditValues& Now, bool Created);

// The entry for the matter the main window shows: the values of its panels and of the case table
// against Before (the save hands the matter as stored before it wrote, so that the entry holds
// what this workstation wrote and nothing another one did). It only builds the lines; the caller
// adds them.
std::vector<AnsiString> BuildCaseAuditText(bool Created, const CaseSnapshot& Before = CurrentCaseSnapshot);
