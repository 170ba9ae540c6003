#pragma once
// The session's audit notes a failed print left behind: the field-by-field lines of the case
// audit trail, one file a workstation in the data folder beside the description audit file
// (CSAUDIT.<workstation>), text lines ended by CR LF. The next close of the case screen on the
// workstation prints them before its own session's lines and deletes the file once printed.
#include <vector>

#include "framework/base/AnsiString.h"

AnsiString SessionAuditFileName();
// Its lines as written; none when there is no file. An unreadable file raises. A file too large
// for any session is not read: it is moved aside, the user told where, and none are answered.
std::vector<AnsiString> ReadSessionAuditFile();
// The lines replace what the file held, whole or not at all, under the file's lock, the
// temporaries of keeps killed half-way removed; false when they could not be kept.
bool KeepSessionAudit(const std::vector<AnsiString>& Lines);
