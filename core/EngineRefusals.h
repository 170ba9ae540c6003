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

// Whether another workstation held what the step needed: its commit kept the file from the read
// or open (HeldFileFailure), or its lock held the record or the file. Passing: nothing was wrong
// with the work, and trying again will do.
bool HeldElsewhere(const std::exception& Failure);

// Why a step failed, in an office's words, for the messages that add the reason to their own
// sentence: never the engine's status, text or key. A failure that is not the engine's was raised
// in our own words and keeps them.
AnsiString PlainFailureReason(const std::exception& Failure);

// What a change that another workstation kept from its file tells the user: File by the name an
// office knows it, that nothing was changed, and that trying again will do.
AnsiString UnwritableFileMessage(const AnsiString& File);

// Tells the user of a failure to change File: one another workstation held is passing (a warning
// with UnwritableFileMessage); any other shows Otherwise as an error.
void TellWriteFailure(const std::exception& Failure, const AnsiString& File, const AnsiString& Otherwise);
