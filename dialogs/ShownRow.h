#pragma once
// A record-file row a dialog lists in its grid and lets the user edit or delete. An edit reads the
// row again with its lock, and the dialog shows it as read: what the edit writes rests on that
// (core/ScreenEditMerge.h), the fields this user changed from what the dialog showed, over
// whatever is stored when it posts; a field both changed refuses the post and the dialog keeps the
// typing. The values the grid showed, kept from before the row is read again, decide a delete: a
// row another workstation changed since it was shown is not deleted unseen, and a row it deleted
// is never brought back by an edit.
#include <utility>
#include <vector>

#include "core/EngineRefusals.h"
#include "framework/base/AnsiString.h"
#include "framework/base/Exception.h"

class TDataSet;
class TField;

class ShownRow {
 public:
  // KeyFields: the fields the dialog fills itself, never the user.
  explicit ShownRow(std::vector<AnsiString> KeyFields) : keyFields_(std::move(KeyFields)) {}

  // Takes the current row as the grid showed it and puts it in edit, read again with its lock.
  // False, after telling the user with What's name, when another workstation deleted it since:
  // the rows are then read again.
  bool EditShown(TDataSet* Rows, const AnsiString& What);
  // The BeforePost of an edit EditShown began: keeps what this user did not change as stored
  // now; raises EAbort after showing the conflict message when a field both changed, taking the
  // stored value as shown so that posting again stores the user's.
  void MergeBeforePost(TDataSet* Rows, const AnsiString& What);
  // Deletes the current row when it is still as the grid showed it. False, after telling the
  // user, when another workstation changed or deleted it since; the rows are then read again.
  bool DeleteShown(TDataSet* Rows, const AnsiString& What);
  // The edit is over, posted or not.
  void Forget() { editing_ = false; }

 private:
  void take(TDataSet* Rows);
  std::vector<AnsiString> values() const;
  bool readAgainLocked(TDataSet* Rows, const AnsiString& GoneText);

  std::vector<AnsiString> keyFields_;
  std::vector<TField*> fields_;
  std::vector<AnsiString> shown_, stored_;
  bool editing_ = false;
};
