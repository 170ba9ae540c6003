#pragma once
// The description audit file: the description editor's record of changed description lines, one
// file a workstation in the data folder (CDAUDIT.<workstation>), text lines ended by CR LF. It is
// printed with the case audit trail and deleted when the case screen goes.
#include <vector>

#include "framework/base/AnsiString.h"

AnsiString DescriptionAuditFileName();
// Its lines as written; an unreadable file raises.
std::vector<AnsiString> ReadDescriptionAuditFile();
