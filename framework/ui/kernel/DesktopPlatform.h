#pragma once
// What the program's main sets before its Qt application exists. The program runs on X11
// (natively or through XWayland): it places windows, reads the pointer's position anywhere, finds
// the window under a point and brings another program's window to the front, none of which
// Wayland grants to programs. And Qt scales by whole factors only, so a 120-dpi desktop reports
// 120 dots per inch at a device pixel ratio of 1, as the system's own scaling expects.
struct xcb_connection_t;

namespace qn::ui {

// Both of the below.
void prepareDesktopPlatform();
// QT_QPA_PLATFORM=xcb when it is unset and an X display is there.
void preferX11();
// Qt's scale factor rounding policy Round.
void useWholeScaleFactors();

// Whether the platform Qt is about to use can show windows: an X display that answers when the
// platform is X11, any other platform a program chose explicitly (offscreen among them). Qt itself
// aborts without a word a user could act on when the display is missing. The check's connection
// to the X server is held as long as the check lives, which is until the program's application
// object has its own: an X server whose last client leaves resets itself, and a connection made
// in that moment is refused - Qt would then abort after all.
class DesktopCheck {
 public:
  DesktopCheck();
  ~DesktopCheck();
  DesktopCheck(const DesktopCheck&) = delete;
  DesktopCheck& operator=(const DesktopCheck&) = delete;

  bool reachable() const { return reachable_; }

 private:
  xcb_connection_t* connection_ = nullptr;
  bool reachable_ = false;
};

// The one line a program prints instead of starting without a desktop.
const char* noDesktopMessage();

}  // namespace qn::ui
