#pragma once
// A file's name held, in a folder several workstations write into, for a file still being written.
// The name is taken when it is chosen, so that whoever chooses it next finds it taken, and the
// finished file later replaces only the entry that was held: one another writer removed and made
// again, or one written into meanwhile, is left as it is. The held entry is known by its identity
// (kept open, so that its number cannot pass to another file meanwhile), its size and its time.
// A claim holds a lock on its entry while its process lives, so that an empty entry whose claimer
// died before writing anything is told from one a live workstation still holds. In a folder that
// keeps no locks the name is still taken, and an empty entry never taken for abandoned.
#include <ctime>
#include <memory>
#include <string>

namespace qn::os {

class NameClaim {
 public:
  // An empty file made at path in the step that finds the name free, or the empty file a claimer
  // that has ended left there (taken over by one workstation only); nothing when anything else
  // stands there or the folder refuses it.
  static std::unique_ptr<NameClaim> makeNew(const std::string& path);
  // The plain file standing at path now, held to be replaced; nothing when none stands there
  // (a link or a folder is never held).
  static std::unique_ptr<NameClaim> holdExisting(const std::string& path);
  // An empty file this claim made and that still stands at its name goes with the claim: a
  // report given up leaves nothing under the name. A held existing file stays.
  ~NameClaim();
  NameClaim(const NameClaim&) = delete;
  NameClaim& operator=(const NameClaim&) = delete;

  const std::string& path() const { return path_; }
  // Whether the entry at `where` is the one held, as it was when it was taken.
  bool isAt(const std::string& where) const;

 private:
  NameClaim(std::string path, int fd, bool made);
  // The empty entry at path whose claimer has ended, locked for this claim; nothing when a live
  // claim holds it, or it is no empty plain file.
  static std::unique_ptr<NameClaim> takeAbandoned(const std::string& path);
  std::string path_;
  int fd_;
  bool made_;
  unsigned long long device_ = 0, inode_ = 0;
  long long size_ = -1;
  timespec modified_{};
};

}  // namespace qn::os
