#pragma once
// A record of one table appended to another of the same layout: a matter's records moved to
// their undelete files and back, byte for byte.
class TDataSet;
class TField;

// The value of from put into to as stored: a null field stays null (zero bytes), and a text of
// blanks stays blanks.
void CopyFieldValue(const TField* from, TField* to);

// Every field of to, by name, from the current record of from, but the record manager's number
// (a new record is numbered anew) and the calculated fields.
void CopyRecordFields(TDataSet* from, TDataSet* to);

// The current record of from appended to to, as CopyRecordFields copies it, and posted.
void AppendRecordCopy(TDataSet* from, TDataSet* to);
