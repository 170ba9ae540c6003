#pragma once
// The X display a scenario runs on: its own virtual X server with a window manager, on a display
// number the server chose free, both ended with the scenario. With QN_ACCEPTANCE_DISPLAY set
// (":0"), the scenario runs on that display instead, to be watched.
#include <memory>
#include <string>

#include "acceptance/SpawnedProcess.h"

namespace acceptance {

class VirtualDisplay {
 public:
  // The server and its window manager running and ready; a failed start is a test failure and
  // leaves name() empty.
  // The screen's size in pixels, and the desktop's density in dots per inch as a desktop sets it
  // for its programs (the X resource Xft.dpi).
  VirtualDisplay(const std::string& workFolder, int width = 1280, int height = 1024, int dotsPerInch = 96);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::unique_ptr<SpawnedProcess> server_;
  std::unique_ptr<SpawnedProcess> windowManager_;
};

}  // namespace acceptance
