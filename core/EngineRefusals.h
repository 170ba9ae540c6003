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

// What a read that another workstation's commit kept from the file tells the user: the file by the
// name an office knows it ("client", "code table"), and that trying again will do.
AnsiString UnreadableFileMessage(const AnsiString& File);

// Whether the failure is an open or read another workstation's commit kept from its file: the
// dataset components' engine error or the record-file layer's own (ERecordFileUnread).
bool HeldFileFailure(const std::exception& Failure);

// Tells the user of a failure to open or read through File: a read another workstation's commit
// kept from it is passing (a warning with UnreadableFileMessage); any other failure shows
// Otherwise as an error.
void TellFileFailure(const std::exception& Failure, const AnsiString& File, const AnsiString& Otherwise);
