#pragma once
// Every write a screen makes rests on what that screen showed. The screen keeps the values it
// read; the write re-reads the record under its lock and hands, for each field, the value read,
// the value stored now and the value on the screen to MergeScreenEdits, which decides:
//   - a field only this user changed (typed differs from read) is written;
//   - a field this user did not change keeps what is stored now, whoever stored it;
//   - a field both changed (stored differs from read and from typed) is a conflict: the whole
//     write is refused, and nothing of it may be written.
// A field whose stored value another workstation changed to exactly what this user typed is no
// conflict and needs no write. Callers compare values in one normal form (trimmed, or padded as
// stored); the merge compares bytes.
// One mechanism for every screen that writes shared records (matter, descriptions, notes,
// addresses, fee split, calendar items).
#include <string>
#include <vector>

#include "framework/base/AnsiString.h"

struct ScreenFieldEdit {
  AnsiString Name;    // as the user knows the field: the conflict message names it
  AnsiString Read;    // what the screen read when it showed the record
  AnsiString Stored;  // what the record holds now, re-read under its lock
  AnsiString Typed;   // what the screen holds now
};

struct ScreenEditConflict {
  AnsiString Name;
  AnsiString Stored;
  AnsiString Typed;
  size_t Index = 0;  // the field's place among the edits handed to MergeScreenEdits
};

struct ScreenEditMerge {
  std::vector<size_t> ToWrite;  // indexes of the fields to write, with their typed values
  std::vector<ScreenEditConflict> Conflicts;
  bool Refused() const { return !Conflicts.empty(); }
  bool NothingToWrite() const { return ToWrite.empty(); }
};

ScreenEditMerge MergeScreenEdits(const std::vector<ScreenFieldEdit>& Fields);

// Whether this user and another workstation both changed the field, to different values: the
// fields a refused write names. Once the refusal has shown the stored value, a screen takes it as
// what it read, so that saving again stores the user's value.
bool BothChanged(const ScreenFieldEdit& Field);

// The one message a refused write shows: what was refused, then each field both changed with the
// value stored by the other workstation and the value typed here, and what the user can do.
// Values are shown trimmed; an empty one as (blank).
AnsiString ScreenEditConflictMessage(const AnsiString& What,
                                     const std::vector<ScreenEditConflict>& Conflicts);

// The message for a record another workstation deleted since the screen read it: the write is
// refused and the record is never brought back by it.
AnsiString RecordGoneMessage(const AnsiString& What);
// The same for a delete: there was nothing left to delete.
AnsiString RecordGoneBeforeDeleteMessage(const AnsiString& What);
// A delete refused because another workstation changed the record since the screen showed it:
// the screen shows it as stored now, and deleting again deletes that.
AnsiString RecordChangedBeforeDeleteMessage(const AnsiString& What);
