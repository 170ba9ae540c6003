/*
 * Keeps, for a data set's current row, its data fields other than the key fields, with two
 * snapshots of their text: as read before the row is locked, and as stored once Edit succeeds.
 * EditShown and DeleteShown both go through readAgainLocked. MergeBeforePost needs a successful
 * EditShown first, since fields_, shown_ and stored_ must line up index by index.
 */
#include "dialogs/ShownRow.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/ScreenEditMerge.h"
#include "framework/base/Exception.h"
#include "framework/base/StringUtils.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"

void ShownRow::take(TDataSet* Rows) {
  fields_.clear();
  for (int i = 0; i < Rows->FieldCount(); ++i) {
    TField* field = Rows->Fields()[i];
    if (field->FieldKind() != fkData ||
        std::find(keyFields_.begin(), keyFields_.end(), field->FieldName()) != keyFields_.end())
      continue;
    fields_.push_back(field);
  }
}

std::vector<AnsiString> ShownRow::values() const {
  std::vector<AnsiString> result;
  for (TField* field : fields_) result.push_back(field->AsString());
  return result;
}

bool ShownRow::readAgainLocked(TDataSet* Rows, const AnsiString& GoneText) {
  // Cleared first, so that a failed or thrown read leaves MergeBeforePost doing nothing.
  editing_ = false;
  take(Rows);
  shown_ = values();
  try {
    Rows->Edit();
  } catch (const EDatabaseError& e) {
    // Only a deleted-row error is answered here; any other database error reaches the caller.
    if (!RowGoneError(e)) throw;
    Rows->Refresh();
    ShowWarningBox(GoneText);
    return false;
  }
  stored_ = values();
  return true;
}

bool ShownRow::EditShown(TDataSet* Rows, const AnsiString& What) {
  editing_ = readAgainLocked(Rows, RecordGoneMessage(What));
  // The dialog shows the row as read again: another workstation's change the grid had not shown
  // yet is before the user's eyes now, and typing the grid's old value back is a change.
  if (editing_) shown_ = stored_;
  return editing_;
}

void ShownRow::MergeBeforePost(TDataSet* Rows, const AnsiString& What) {
  if (!editing_ || Rows->State() != dsEdit) return;
  std::vector<ScreenFieldEdit> edits;
  for (std::size_t i = 0; i < fields_.size(); ++i)
    edits.push_back({fields_[i]->DisplayLabel(), Trim(shown_[i]), Trim(stored_[i]), Trim(fields_[i]->AsString())});
  const ScreenEditMerge merge = MergeScreenEdits(edits);
  if (merge.Refused()) {
    for (std::size_t i = 0; i < edits.size(); ++i)
      if (BothChanged(edits[i])) shown_[i] = stored_[i];
    ShowWarningBox(ScreenEditConflictMessage(What, merge.Conflicts));
    throw EAbort("");
  }
  // Fields the merge did not pick get their stored value back, so the post overwrites only this
  // user's changes; with three fields and ToWrite {1}, fields 0 and 2 take stored_[0] and
  // stored_[2].
  std::vector<bool> written(fields_.size(), false);
  for (const std::size_t i : merge.ToWrite) written[i] = true;
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (!written[i]) fields_[i]->SetAsString(stored_[i]);
}

bool ShownRow::DeleteShown(TDataSet* Rows, const AnsiString& What) {
  if (!readAgainLocked(Rows, RecordGoneBeforeDeleteMessage(What))) return false;
  bool same = true;
  // Trimmed on both sides, so differences in padding alone never block a delete.
  for (std::size_t i = 0; i < shown_.size(); ++i) same = same && Trim(shown_[i]) == Trim(stored_[i]);
  if (!same) {
    // Leaving the edit shows the row as stored.
    Rows->Cancel();
    ShowWarningBox(RecordChangedBeforeDeleteMessage(What));
    return false;
  }
  Rows->Delete();
  return true;
}
