#include "framework/ui/testing/QtTestApplication.h"

#include "framework/ui/kernel/DesktopPlatform.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/kernel/WidgetApplication.h"
#include "framework/ui/testing/UnscriptedBoxes.h"

namespace qn::ui::testing {
namespace {

// In place as the process loads, before any test runs: a box no script answers would wait for a
// click no test gives, so it fails the test instead. A child program's main puts its own after.
const bool unscriptedBoxesFail = (setMessageBoxPresenter(unscriptedBox), true);

}  // namespace

QApplication& qtApplication() {
  static int argc = 1;
  static char name[] = "qn-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qn::ui::useWholeScaleFactors();
    return new qn::ui::WidgetApplication(argc, argv);
  }();  // never deleted: lives as long as the process
  return *app;
}

}  // namespace qn::ui::testing
