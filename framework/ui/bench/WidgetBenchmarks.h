// The start and end every widget benchmark shares: an offscreen application painting at whole
// scale factors, all selected cases run, then the comparisons the benchmark asks for.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "framework/ui/kernel/DesktopPlatform.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/kernel/WidgetApplication.h"
#include "testing/Benchmarks.h"

namespace qn::ui {

inline int runWidgetBenchmarks(int argc, char** argv,
                               const std::function<void(const qn::testing::RatioReporter&)>& printRatios) {
  qn::testing::useHeadlessPlatform();
  useWholeScaleFactors();
  WidgetApplication app(argc, argv);
  qn::testing::BenchmarkRun run(argc, argv);
  printRatios(run.run());
  return 0;
}

// A benchmark's code has nothing to tell: a box would wait for an answer nobody gives, so one
// that comes ends the run loudly.
inline void abortOnAnyMessageBox() {
  setMessageBoxPresenter([](const MessageBoxRequest& request) -> TModalResult {
    std::fprintf(stderr, "unexpected message box: %s\n", request.text.c_str());
    std::abort();
  });
}

}  // namespace qn::ui
