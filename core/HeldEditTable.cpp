/*
 * Edits a record while keeping the screen's copy of it. The lock is taken by re-reading the record
 * under the base table's edit. keepingTheShownRecord saves the record buffer around that re-read.
 * lockHeld_ goes true only after a locked read succeeds, and goes false on entering edit, on post
 * and on cancel. lockDeclined_ records whether the user answered No.
 */
#include "core/HeldEditTable.h"

#include <cstring>
#include <string>

#include "core/EngineRefusals.h"
#include "core/RecordFileCalls.h"
#include "core/RecordFiles.h"
#include "framework/base/Tick.h"

int16_t THeldEditTable::lockedRead() {
  try {
    TdcTbTable::InternalEdit();
    return 0;
  } catch (const EDatabaseError& e) {
    // Turns a lock refusal into 84 so that retryWhileLocked can wait and ask again. Any other
    // engine error passes on unchanged.
    if (RecordLockRefusal(e)) return 84;
    throw;
  }
}

void THeldEditTable::readLocked() {
  lockDeclined_ = false;
  try {
    qn::core::recordfiles::retryWhileLocked([this] { return lockedRead(); });
  } catch (const EAbort&) {
    lockDeclined_ = true;
    throw;
  }
  lockHeld_ = true;
}

void THeldEditTable::keepingTheShownRecord(const std::function<void()>& step) {
  // The re-read overwrites the buffer. The RecordSize bytes copied here are written back whether
  // the step succeeds or raises, so the user's typing survives.
  const std::string shown(ActiveBuffer(), static_cast<std::size_t>(RecordSize()));
  try {
    step();
  } catch (...) {
    std::memcpy(ActiveBuffer(), shown.data(), shown.size());
    throw;
  }
  std::memcpy(ActiveBuffer(), shown.data(), shown.size());
}

void THeldEditTable::InternalEdit() {
  lockHeld_ = false;
  try {
    readLocked();
  } catch (const EAbort&) {
    // The user goes on without the lock; the save asks for it again.
  } catch (const EDatabaseError& e) {
    // Deleted elsewhere: the save tells so, and writes nothing.
    if (!RowGoneError(e)) throw;
  }
}

void THeldEditTable::LockShownRecord() {
  if (!lockHeld_) keepingTheShownRecord([this] { readLocked(); });
}

bool THeldEditTable::TryLockShownRecord() {
  int16_t status = 84;
  keepingTheShownRecord([&] {
    const std::uint32_t start = GetTickCount();
    // The tick difference is unsigned, so it stays correct when the counter wraps. The loop stops
    // at the first read that returns 0.
    while ((status = lockedRead()) != 0 && GetTickCount() - start < LockRetryInterval)
      qn::core::recordfiles::pauseBeforeRetry();
  });
  return status == 0;
}

void THeldEditTable::InternalPost() {
  TdcTbTable::InternalPost();
  lockHeld_ = false;
}

void THeldEditTable::InternalCancel() {
  TdcTbTable::InternalCancel();
  lockHeld_ = false;
}
