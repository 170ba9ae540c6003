#include "acceptance/VirtualDisplay.h"

// Before the X headers, whose macros (None, Bool) its templates would meet.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>


namespace acceptance {
namespace {

// The server writes its display number to the descriptor once it takes connections.
std::string displayNumberFrom(int fd) {
  std::string number;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 500) <= 0) continue;
    char buffer[32];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  if (number.find('\n') == std::string::npos) return "";
  return number.substr(0, number.find('\n'));
}

// A window manager holds the selection WM_S0 of screen 0 once it manages the screen.
bool windowManagerReady(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return false;
  const bool ready = XGetSelectionOwner(connection, XInternAtom(connection, "WM_S0", False)) != None;
  XCloseDisplay(connection);
  return ready;
}

// The desktop's density as the programs started on it read it: the resource Xft.dpi in the root
// window's resource database, where a desktop's settings put it.
bool setDensity(const std::string& display, int dotsPerInch) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return false;
  const std::string resources = "Xft.dpi:\t" + std::to_string(dotsPerInch) + "\n";
  XChangeProperty(connection, DefaultRootWindow(connection), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  XSync(connection, False);
  XCloseDisplay(connection);
  return true;
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& workFolder, int width, int height, int dotsPerInch) {
  if (const char* watched = std::getenv("QN_ACCEPTANCE_DISPLAY"); watched && *watched) {
    name_ = watched;
    return;
  }
  // -noreset: a server whose last client leaves would otherwise reset itself, refusing for that
  // moment a program starting then.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    ADD_FAILURE() << "no pipe for the X server's display number";
    return;
  }
  server_ = std::make_unique<SpawnedProcess>(
      std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                               std::to_string(width) + "x" + std::to_string(height) + "x24", "-dpi", std::to_string(dotsPerInch), "-nolisten", "tcp", "-noreset"},
      SpawnedProcess::Environment{}, workFolder + "/xvfb.log", pipeFds[1]);
  ::close(pipeFds[1]);
  const std::string number = displayNumberFrom(pipeFds[0]);
  ::close(pipeFds[0]);
  if (number.empty()) {
    ADD_FAILURE() << "the virtual X server did not start (see " << workFolder << "/xvfb.log)";
    return;
  }
  const std::string display = ":" + number;
  if (!setDensity(display, dotsPerInch)) {
    ADD_FAILURE() << "the virtual X server on " << display << " took no settings";
    return;
  }
  windowManager_ = std::make_unique<SpawnedProcess>(std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"},
                                                    SpawnedProcess::Environment{{"DISPLAY", display}},
                                                    workFolder + "/openbox.log");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!windowManagerReady(display)) {
    if (std::chrono::steady_clock::now() > end || !windowManager_->running()) {
      ADD_FAILURE() << "the window manager did not start on " << display << " (see " << workFolder << "/openbox.log)";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  name_ = display;
}

}  // namespace acceptance
