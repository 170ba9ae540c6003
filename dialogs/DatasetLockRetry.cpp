/*
 * Wraps a step for retryWhileLocked. Success returns 0 and a lock refusal returns 84; any other
 * database error propagates.
 */
#include "dialogs/DatasetLockRetry.h"

#include "core/EngineRefusals.h"
#include "core/RecordFileCalls.h"

void RetryWhileRecordLocked(const std::function<void()>& step) {
  qn::core::recordfiles::retryWhileLocked([&step]() -> int16_t {
    try {
      step();
      return 0;
    } catch (const EDatabaseError& e) {
      if (RecordLockRefusal(e)) return 84;
      throw;
    }
  });
}
