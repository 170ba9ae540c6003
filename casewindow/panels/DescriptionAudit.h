#pragma once
// The description editor's entry in the description audit file: the matter's heading and, for
// each of lines 2 to 20 the editor changed, its caption and the change, every line led by the
// matter's key. Written through the text-report writer's file, appended to what earlier saves of
// this run (or of a run that ended abnormally) left.
#include <vector>

#include "framework/base/AnsiString.h"

struct DescriptionEditState;

// The entry's lines for the editor's state.
std::vector<AnsiString> DescriptionAuditEntry(const DescriptionEditState& Edit);
// The writer's report file on the description audit file: appended to when it exists, else
// created; false when it cannot be opened.
bool OpenDescriptionAudit();
// The entry of the editor's last save written and the file closed. Nothing is raised: the
// descriptions are stored already, and a lost audit entry must not undo that.
void WriteDescriptionAudit();
