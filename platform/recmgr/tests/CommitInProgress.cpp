/*
 * Takes SQLite's exclusive lock on the record file, waiting up to ten seconds for it, and keeps it
 * until end() rolls back or the destructor runs; a failed open or BEGIN EXCLUSIVE leaves holding()
 * false.
 */
#include "platform/recmgr/tests/CommitInProgress.h"

#include <sqlite3.h>

namespace qn::recmgr::testing {

CommitInProgress::CommitInProgress(const std::string& recordFile) {
  if (sqlite3_open_v2(recordFile.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
  sqlite3_busy_timeout(db_, 10000);
  holding_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

CommitInProgress::~CommitInProgress() {
  end();
  sqlite3_close_v2(db_);
}

void CommitInProgress::end() {
  if (holding_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  holding_ = false;
}

}  // namespace qn::recmgr::testing
