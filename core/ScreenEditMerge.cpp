/*
 * Sorts each field's read, stored and typed values into fields to write and conflicts, and builds
 * the texts a screen shows when a save or delete is refused. MergeScreenEdits reports conflicts by
 * field index so callers can map them back to their own edits.
 */
#include "core/ScreenEditMerge.h"

namespace {

// Trims spaces only, at both ends, and quotes the rest; an empty or all-space value shows as
// (blank). Example: "  ab " shows as "ab" in quotes.
AnsiString shown(const AnsiString& Value) {
  const auto first = Value.find_first_not_of(' ');
  if (first == AnsiString::npos) return "(blank)";
  const auto last = Value.find_last_not_of(' ');
  return "\"" + Value.substr(first, last - first + 1) + "\"";
}

}  // namespace

// The checks run in this order so that a field this user left alone never conflicts. Example: read
// A, stored B, typed A is skipped; read A, stored B, typed C is a conflict; read A, stored A,
// typed C is written.
ScreenEditMerge MergeScreenEdits(const std::vector<ScreenFieldEdit>& Fields) {
  ScreenEditMerge Result;
  for (size_t i = 0; i < Fields.size(); ++i) {
    const ScreenFieldEdit& F = Fields[i];
    if (F.Typed == F.Read) continue;    // not this user's change: what is stored stays
    if (F.Stored == F.Typed) continue;  // already stored as typed: nothing to write
    if (F.Stored != F.Read) {
      Result.Conflicts.push_back({F.Name, F.Stored, F.Typed, i});
      continue;
    }
    Result.ToWrite.push_back(i);
  }
  return Result;
}

AnsiString ScreenEditConflictMessage(const AnsiString& What,
                                     const std::vector<ScreenEditConflict>& Conflicts) {
  AnsiString Text = What + " was not saved: another workstation changed ";
  // The wording follows the number of conflicts: one gives "a field", more give "fields".
  Text += Conflicts.size() == 1 ? "a field you changed too." : "fields you changed too.";
  Text += "\n";
  for (const ScreenEditConflict& C : Conflicts)
    Text += "\n" + C.Name + ": stored " + shown(C.Stored) + ", yours " + shown(C.Typed);
  Text += "\n\nYour changes are still on the screen. Compare them with the stored values and "
          "save again to store yours.";
  return Text;
}

AnsiString RecordGoneMessage(const AnsiString& What) {
  return What + " was not saved: another workstation deleted it after it was shown here.";
}

AnsiString RecordGoneBeforeDeleteMessage(const AnsiString& What) {
  return What + " was not deleted: another workstation deleted it after it was shown here.";
}

AnsiString RecordChangedBeforeDeleteMessage(const AnsiString& What) {
  return What + " was not deleted: another workstation changed it after it was shown here.\n\n"
                "It now shows as stored; delete it again if you still mean to.";
}

// The same three conditions under which MergeScreenEdits records a conflict.
bool BothChanged(const ScreenFieldEdit& Field) {
  return Field.Typed != Field.Read && Field.Stored != Field.Read && Field.Stored != Field.Typed;
}
