/*
 * Sets up the process environment Qt reads at start-up and checks that the chosen platform can
 * show windows. DesktopCheck reads QT_QPA_PLATFORM, so it reflects what preferX11 set only if it
 * is built after prepareDesktopPlatform ran.
 */
#include "framework/ui/kernel/DesktopPlatform.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace qn::ui {

void prepareDesktopPlatform() {
  preferX11();
  useWholeScaleFactors();
}

void preferX11() {
  const char* display = std::getenv("DISPLAY");
  // Overwrite flag 0 keeps any value set in between.
  if (!std::getenv("QT_QPA_PLATFORM") && display && *display) setenv("QT_QPA_PLATFORM", "xcb", 0);
}

void useWholeScaleFactors() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

DesktopCheck::DesktopCheck() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || !*platform) return;
  // Only the first three characters are compared, so "xcb" followed by options is still probed;
  // any other named platform is taken as able to show windows without a probe.
  if (std::strncmp(platform, "xcb", 3) != 0) {
    reachable_ = true;
    return;
  }
  connection_ = xcb_connect(nullptr, nullptr);
  reachable_ = xcb_connection_has_error(connection_) == 0;
}

DesktopCheck::~DesktopCheck() {
  if (connection_) xcb_disconnect(connection_);
}

const char* noDesktopMessage() {
  return "The program needs a desktop session to show its windows: set DISPLAY to a running X server "
         "(or QT_QPA_PLATFORM=offscreen to run without a screen).";
}

}  // namespace qn::ui
