#pragma once
// Whole-file reads and replacements for files several processes share. A new content is written
// to a temporary file beside the target and renamed over it, so a reader sees the old content or
// the new, never a mix, and a failure half-way leaves the old file and no temporary behind.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qn::os {

class NameClaim;

// The file's bytes; nothing when it does not exist. FileError when it exists but cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);
// The same, but no more than its first limit bytes: for a file whose format bounds its size, so
// that a file far larger is refused without being read whole.
std::optional<std::string> readFileStart(const std::string& path, std::size_t limit);

// A file being written to a temporary beside its path, moved into place by place(); one that goes
// unplaced (a failure, an aborted report) takes its temporary with it, so no part of it is seen.
class PlacedFile {
 public:
  // Creates the temporary; FileError when the folder cannot take it.
  explicit PlacedFile(std::string path);
  ~PlacedFile();
  PlacedFile(const PlacedFile&) = delete;
  PlacedFile& operator=(const PlacedFile&) = delete;

  // The temporary's descriptor, for writing.
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // For a writer that opens files by name (a PDF printer): what it writes here is what place() moves.
  const std::string& temporaryPath() const { return temporary_; }
  // Moves the temporary to the path. With replace false an existing file stays as it is and the
  // answer is false. With refuseLink an entry at the path that is a symbolic link is left as it
  // is and refused with FileError: a link there is somebody's way into another file. FileError
  // when the rename fails; the temporary is gone either way.
  bool place(bool replace, bool refuseLink = false);
  // Moves the temporary to the path in place of the entry the claim holds there, in a step that
  // never removes another: false, the temporary kept, when another entry took the claim's place
  // (an empty place is taken). FileError when the rename fails.
  bool placeOver(const NameClaim& claim);
  // Moves the temporary to another path of the same folder where nothing stands; false, the
  // temporary kept, when something does.
  bool placeAs(const std::string& path);

 private:
  std::string path_;
  std::string temporary_;
  int fd_;
  bool placed_ = false;
};

// Writes a file through write (given the temporary's descriptor) and moves it into place. With
// replace false an existing file stays as it is and the answer is false. beforeRename runs once
// the temporary is complete and lets a test fail the operation at its most delicate point.
// FileError on failure; whatever write or beforeRename throw passes through.
bool placeFile(const std::string& path, const std::function<void(int fd)>& write, bool replace,
               const std::function<void()>& beforeRename = {});

// Replaces the file's content (creating it when missing), flushed to disk before the rename (a
// failed flush, or Fault::TemporaryFlush, raises FileError and leaves the old content).
// FileError, the file untouched, when it is read-only.
void replaceFileContent(const std::string& path, std::string_view content,
                        const std::function<void()>& beforeRename = {});

// The same for a file of the runtime folder, which lives only as long as the desktop session (the
// window entries, the registered message names): readers still see the old content or the new,
// but nothing is flushed. A crash of the machine ends the session the file describes, so a flush
// would only keep what no one reads again, and each costs a start-up a disk write it waits for.
void replaceSessionFileContent(const std::string& path, std::string_view content);

// Removes the temporaries that writers of path killed half-way left beside it. Only for a caller
// holding the file's write lock: no other writer of the file can be half-way then.
void removeStaleTemporaries(const std::string& path);

// Whether the entry at path (not what it may point to) is a symbolic link.
bool isSymbolicLink(const std::string& path);

// Writes all of data to the descriptor; FileError naming path otherwise.
void writeAll(int fd, std::string_view data, const std::string& path);

}  // namespace qn::os
