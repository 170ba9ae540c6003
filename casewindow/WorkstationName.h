#pragma once
// The name an office gave a workstation, for the audit trail's header lines.
#include "framework/base/AnsiString.h"

// The name of the workstation WSID in WSName.QC: the program folder's table, else the data
// folder's (one table shared by every workstation of the office). "No name associated with this
// workstation ID" when neither names it or neither can be read.
AnsiString ReadWorkstationName(const AnsiString& WSID);
