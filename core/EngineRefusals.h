#pragma once
// What a dataset's failure tells: another workstation holds the record or deleted it, or the
// record's key is taken.
#include <exception>

#include "framework/base/AnsiString.h"
#include "framework/base/Exception.h"

// Another workstation holds the record (or its file) the step needed.
bool RecordLockRefusal(const EDatabaseError& e);

// The engine found no record where the row was: another workstation deleted it.
bool RowGoneError(const EDatabaseError& e);

// The record manager refused the record: another record has its unique key. Any failure may be
// asked, as the steps that store records catch every kind.
bool DuplicateKeyError(const std::exception& e);

// A read another workstation's commit kept from the named file, told in an office's words: the
// user can simply try again.
AnsiString UnreadFileMessage(const char* file);
