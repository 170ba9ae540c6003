/*
 * Wraps the base write and the BeforeCommit check in one transaction, which it starts only when
 * none is already running; a throw or a refusal copies the typed bytes back and rolls back only a
 * transaction this post started.
 */
#include "core/CommitCheckedTable.h"

#include <cstring>
#include <string>

#include "framework/base/Exception.h"
#include "recordmgr/Database.h"

void TCommitCheckedTable::InternalPost() {
  if (!BeforeCommit) {
    TdcTbTable::InternalPost();
    return;
  }
  TttDatabase& database = *Database();
  const bool ours = !database.InTransaction();
  // The record as the user left it: an insert's written-back number goes with a write rolled back.
  const std::string typed(ActiveBuffer(), static_cast<std::size_t>(RecordSize()));
  const auto rollBack = [&] {
    std::memcpy(ActiveBuffer(), typed.data(), typed.size());
    if (ours && database.InTransaction()) database.Rollback();
  };
  TellRefusal refusal;
  if (ours) database.StartTransaction();
  try {
    TdcTbTable::InternalPost();
    refusal = BeforeCommit(this);
    if (!refusal && ours) database.Commit();
  } catch (...) {
    rollBack();
    throw;
  }
  if (!refusal) return;
  rollBack();
  // The user is told only after the rollback, so nothing is still held while the message is shown.
  refusal();
  Abort();
}
