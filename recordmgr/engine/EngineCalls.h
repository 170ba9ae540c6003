#pragma once
// Every call into the engine is counted as it starts: what one call leaves behind for the next is
// good only while no other call came in between.
#include <cstdint>

void CountEngineCall();
// The number of the call running now (the first is 1; 0 before any).
std::uint64_t CurrentEngineCall();
