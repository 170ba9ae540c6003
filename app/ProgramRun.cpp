#include "app/ProgramRun.h"

#include <QFontDatabase>
#include <exception>
#include <iostream>
#include <optional>
#include <thread>

#include "app/MainBlock.h"
#include "app/ShutdownSignals.h"
#include "app/SingleInstance.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/DesktopPlatform.h"
#include "framework/ui/kernel/WidgetApplication.h"

namespace {

// Loading the font database (reading the font configuration, listing the fonts) is a fifth of a
// start, and the first text measured waits for it. On a thread of its own it loads while the forms
// are made; the database's functions may be called from any thread, and one that needs it first
// waits for it. Joined before the application object goes, which the database belongs to.
class FontDatabaseLoad {
 public:
  FontDatabaseLoad() : thread_([] { QFontDatabase::families(); }) {}
  ~FontDatabaseLoad() { thread_.join(); }
  FontDatabaseLoad(const FontDatabaseLoad&) = delete;
  FontDatabaseLoad& operator=(const FontDatabaseLoad&) = delete;

 private:
  std::thread thread_;
};

}  // namespace

int RunProgram(int argc, char** argv) {
  qn::ui::prepareDesktopPlatform();
  // Lives until the program ends, after the application object and its own connection.
  const qn::ui::DesktopCheck desktop;
  if (!desktop.reachable()) {
    std::cerr << qn::ui::noDesktopMessage() << '\n';
    return 1;
  }
  qn::ui::WidgetApplication qtApplication(argc, argv);
  // Before the units start: a unit's start-up refusal already waits on a box.
  CloseMainWindowOnTerminationSignals();
  std::optional<RunningUnits> units;
  try {
    units.emplace();
  } catch (const std::exception& e) {
    std::cerr << "qncases: the program cannot start: " << e.what() << '\n';
    return 1;
  }
  ActivateRunningInstance(argc > 1 ? argv[1] : "");
  // Not before: a second start that hands over to the running program ends in the call above.
  FontDatabaseLoad fontDatabase;
  return RunMainBlock(std::cerr);
}
