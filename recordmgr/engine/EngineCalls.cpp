#include "recordmgr/engine/EngineCalls.h"

#include <atomic>

namespace {

// Calls may come from more than one thread: each is counted, and one thread's call between
// another's two is a call in between.
std::atomic<std::uint64_t> calls{0};

}  // namespace

void CountEngineCall() { calls.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t CurrentEngineCall() { return calls.load(std::memory_order_relaxed); }
