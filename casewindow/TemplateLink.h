#pragma once
// The workstations' links to the case manager's templates: CLCA.IDX in the case-manager folder,
// one line a workstation: positions 1-2 the workstation id, 3-5 kept as they are, 6-8 the
// template number ("%3s"), 9 "*" once the template's files were converted for the link.
//
// The file is read and written whole, in Windows-1252 with CRLF lines, and replaced in one step,
// so a workstation reading it meanwhile sees the old file or the new one, never half of one.
// Writers hold the lock file beside it from their read to their write, so two workstations
// linking at once both keep their lines. A file in another encoding (a UTF-8 or UTF-16
// byte-order mark) or with LF lines is read line by line all the same, and the next write stores
// it in Windows-1252 with CRLF lines. File errors are raised (qn::os::FileError, qn::os::PathError).
#include <vector>

#include "framework/base/AnsiString.h"

// CaseManagerDir + "\CLCA.IDX".
AnsiString TemplateLinkFileName();
bool TemplateLinkFileExists();

// The file's lines; none when there is no file.
std::vector<AnsiString> LoadTemplateLinkLines();

// Links this workstation to the template NumberText ("%3s" of the number; a fourth character "*"
// marks the link converted). Every line of this workstation whose characters 6-8 differ becomes
// the workstation id, its own characters 3-5 and NumberText; without a line of this workstation
// one is added with three blanks at 3-5. One-character lines, left by hand, go whenever the file
// is written. The file is written only when a line changed. Always true; failures raise.
bool SetTemplateLink(const AnsiString& NumberText);

// Replaces CLCA.IDX by the one line.
void WriteTemplateLinkFile(const AnsiString& Line);

// This workstation's line, the first whose first two characters are its id: Prefix from 3-5 and
// Number from 6-8 (-1 where they are no numbers), NotConverted when Number is one and the line,
// trimmed, is 8 characters long (no "*"). False, the outputs untouched, without such a line or
// file.
bool ReadTemplateLink(int& Prefix, int& Number, bool& NotConverted);
