#pragma once
// Another workstation's commit caught in the middle, for as long as the object lives: the record
// file is held as a commit holds it while it writes, so every other client's read of it waits and
// then fails, as a commit slowed down by a busy disk makes them. Test code only.
#include <string>

struct sqlite3;

namespace qn::recmgr::testing {

class CommitInProgress {
 public:
  explicit CommitInProgress(const std::string& recordFile);
  ~CommitInProgress();
  CommitInProgress(const CommitInProgress&) = delete;
  CommitInProgress& operator=(const CommitInProgress&) = delete;

  // Whether the file is held.
  bool holding() const { return holding_; }
  // The commit ends: the file is free again.
  void end();

 private:
  sqlite3* db_ = nullptr;
  bool holding_ = false;
};

}  // namespace qn::recmgr::testing
