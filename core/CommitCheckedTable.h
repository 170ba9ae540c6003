#pragma once
// A table whose post is one transaction with a check of what the record rests on: the record is
// written, the check runs after the write and before the commit, and a refusal rolls the write
// back. What the write rests on elsewhere (the matter a line is kept under) is so read as
// committed after this write: a change committed before it is seen, and one that comes after it
// meets the write. A refused post leaves the record in editing as the user left it, to be saved
// again or cancelled; the user is told once nothing is held any more.
#include <functional>

#include "datagrid/datasets/DcTbTable.h"

class TCommitCheckedTable : public TdcTbTable {
  QN_CLASS(TCommitCheckedTable, TdcTbTable)
 public:
  explicit TCommitCheckedTable(TComponent* owner) : TdcTbTable(owner) {}

  // What tells the user why a post was refused.
  using TellRefusal = std::function<void()>;
  // Runs inside each post's transaction after its write: nothing, and the post commits; or the
  // telling, shown once the write is rolled back, and the post raises EAbort. A failure it raises
  // rolls the write back and goes on. None set: a post is a plain write. A post inside a
  // transaction already running is checked within that one, which its owner ends.
  std::function<TellRefusal(TDataSet*)> BeforeCommit;

 protected:
  void InternalPost() override;
};
