#pragma once
// The name an office gave a workstation, for the audit trail's header lines.
#include "framework/base/AnsiString.h"

// The name of the workstation WSID in the program folder's WSName.QC (the office's workstations
// run the program from one folder, so they share the table). "No name associated with this
// workstation ID" when the table does not name it or cannot be read.
AnsiString ReadWorkstationName(const AnsiString& WSID);
