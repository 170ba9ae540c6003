// The frame the dialogs' benchmarks share: a machine root of their own in a scratch folder, the
// units started and the record manager loaded around the run, and the folder gone afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "recordmgr/BtrieveEngine.h"
#include "testing/Benchmarks.h"

namespace qn::bench {

// Sets scratch to a fresh folder named after the benchmark and returns what run returns; run
// sees the units running and the record manager loaded (a failed load ends the benchmark).
inline int runInScratchMachine(const std::string& name, std::filesystem::path& scratch,
                               const std::function<int()>& run) {
  return qn::testing::runInScratchRoot("qn-" + name + "-", scratch, [&] {
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    if (status != 0 && status != 1016) std::abort();
    return run();
  });
}

}  // namespace qn::bench
