#pragma once
// A record of one table appended to another of the same layout: a matter's records moved to
// their undelete files and back, byte for byte.
class TDataSet;
class TField;

// The value of from put into to as stored: a null field stays null (zero bytes), and a text of
// blanks stays blanks.
void CopyFieldValue(const TField* from, TField* to);

// The current record of from appended to to and posted: every field of to, by name, but the
// record manager's number and the calculated fields.
void AppendRecordCopy(TDataSet* from, TDataSet* to);
