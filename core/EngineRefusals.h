#pragma once
// What a dataset's failure tells of another workstation: the record is held by it, or gone.
#include "framework/base/Exception.h"

// Another workstation holds the record (or its file) the step needed.
bool RecordLockRefusal(const EDatabaseError& e);

// The engine found no record where the row was: another workstation deleted it.
bool RowGoneError(const EDatabaseError& e);
