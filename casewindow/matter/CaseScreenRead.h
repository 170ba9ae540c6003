#pragma once
// The main window's panels read into the values the save stores and the audit trail notes, field by
// field as CaseFields.h names their panels and controls. A panel that is not there (a picker made
// on first need before a matter needed it) shows its field as the record holds it, for the save and
// for the trail alike.
#include "casewindow/matter/CaseSaveMapping.h"

class TDataSet;

// Case is the case record the screen shows; Client, when open, the client record whose
// coordinating attorney the matter takes (else the matter's own is kept).
CaseScreenValues ReadCaseScreen(const TDataSet& Case, const TDataSet* Client);
