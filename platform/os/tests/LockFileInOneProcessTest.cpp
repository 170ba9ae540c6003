// The lock file's promises inside one process: two lock objects on one file exclude each other,
// and closing some other descriptor of the file leaves a held lock held.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>

#include "platform/os/LockFile.h"
#include "testing/TestDirs.h"

namespace {

using qn::os::LockFile;

std::string lockPath() { return qn::testing::makeScratchDir("lockfile") + "/table.lock"; }

TEST(LockFileInOneProcess, TwoLockObjectsOfOneProcessOnOneFileExcludeEachOther) {
  const std::string path = lockPath();
  LockFile first(path), second(path);
  ASSERT_TRUE(first.try_lock());
  EXPECT_FALSE(second.try_lock()) << "the first object holds it";
  first.unlock();
  ASSERT_TRUE(second.try_lock());
  EXPECT_FALSE(first.try_lock()) << "and now the second";
  second.unlock();
  {
    const std::lock_guard held(first);
    EXPECT_FALSE(second.try_lock());
  }
  EXPECT_TRUE(second.try_lock()) << "the guard let go";
  second.unlock();
}

TEST(LockFileInOneProcess, ClosingAnotherDescriptorOfTheFileKeepsTheLockHeld) {
  const std::string path = lockPath();
  LockFile holder(path);
  ASSERT_TRUE(holder.try_lock());
  {
    // A reader of the lock file's notes opens and closes it while the lock is held.
    const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ::close(other);
  }
  {
    // So does another lock object that comes and goes.
    LockFile passing(path);
    EXPECT_FALSE(passing.try_lock());
  }
  LockFile later(path);
  EXPECT_FALSE(later.try_lock()) << "the holder still holds it";
  holder.unlock();
  EXPECT_TRUE(later.try_lock());
  later.unlock();
}

}  // namespace
