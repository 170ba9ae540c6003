/*
 * Runs the program under test and drives it with X input events sent through libxdo on the
 * scenario's display. Each query travels to the program's probe as one tab-separated line over a
 * Unix socket named in the environment, and one line comes back. fieldsOf splits that line into
 * fields, which become the view structs. Clicking methods first poll those views until the target
 * can be used, then bring the window forward and click its middle. Darkness checks read the screen
 * back with XGetImage, and every wait goes through waitUntil's 50 ms polling.
 */
#include "acceptance/ProgramWindow.h"

// Before the X headers, whose macros (None, Bool) its templates would meet.
#include <gtest/gtest.h>

extern "C" {
#include <xdo.h>
#include <X11/Xutil.h>
}
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>


#include "testing/TestFiles.h"

namespace acceptance {
namespace {

// Splits on tabs and undoes backslash escapes: a backslash followed by t, n or r stands for a tab,
// newline or return, and one followed by any other character stands for that character. A trailing
// backslash is kept. An empty line still yields one empty field, so callers check the field count
// and the first field's tag.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\t') {
      fields.push_back(field);
      field.clear();
    } else if (line[i] == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      field += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      field += line[i];
    }
  }
  fields.push_back(field);
  return fields;
}

// The process id plus an atomic counter keep socket paths distinct across test processes and
// across windows made on different threads of one process.
std::string newSocketPath() {
  static std::atomic<int> counter{0};
  return "/tmp/qnprobe-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".sock";
}

// A browser that only notes what it was asked to open.
std::string writeBrowserLogger(const std::string& workFolder) {
  const std::string path = workFolder + "/browser";
  // The script appends each call's arguments as one line to browser.log, which browserLog reads
  // back.
  std::ofstream(path) << "#!/bin/sh\necho \"$@\" >> '" << workFolder << "/browser.log'\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

}  // namespace

ProgramWindow::ProgramWindow(const ProgramStart& start)
    : workFolder_(start.workFolder),
      socket_(newSocketPath()),
      sharesTheDisplay_(start.sharesTheDisplay) {
  // argv[0] is the program path itself, as execv in SpawnedProcess takes it.
  std::vector<std::string> argv{start.program};
  // The virtual display has no desktop session. Given no message-bus address, the accessibility
  // bridge has the bus library fork a launcher while the program's other threads run; under the
  // address sanitizer such a child can hang before it starts, and the program with it. An address
  // that does not exist is what a desktop without a bus looks like, and is refused at once.
  const std::string noSessionBus = "unix:path=" + workFolder_ + "/no-session-bus";
  argv.insert(argv.end(), start.arguments.begin(), start.arguments.end());
  // The program's standard output and error go to qncases.log, which output and describe read.
  program_ = std::make_unique<SpawnedProcess>(argv,
                                              SpawnedProcess::Environment{{"DISPLAY", start.display},
                                                                          {"QT_QPA_PLATFORM", "xcb"},
                                                                          {"QN_ROOT", start.machineRoot},
                                                                          // The desktop session's own: each
                                                                          // workstation is a machine of its own.
                                                                          {"QN_RUNTIME_DIR", workFolder_ + "/runtime"},
                                                                          {"QN_TEST_PROBE", socket_},
                                                                          {"QN_SIBLING_LOG", workFolder_ + "/siblings.log"},
                                                                          {"BROWSER", writeBrowserLogger(workFolder_)},
                                                                          {"DBUS_SESSION_BUS_ADDRESS", noSessionBus}},
                                              workFolder_ + "/qncases.log");
  // A failed connection leaves xdo_ null. The input and screen methods then return without acting,
  // and the failure is only recorded.
  xdo_ = xdo_new(start.display.c_str());
  EXPECT_NE(xdo_, nullptr) << "no connection to the display " << start.display;
}

// Zero without a display connection, which makes darkIn's clipped rectangle empty.
int ProgramWindow::screenWidth() const { return xdo_ ? DisplayWidth(xdo_->xdpy, DefaultScreen(xdo_->xdpy)) : 0; }
int ProgramWindow::screenHeight() const { return xdo_ ? DisplayHeight(xdo_->xdpy, DefaultScreen(xdo_->xdpy)) : 0; }

// Which of the screen's pixels in the part of the rectangle on the screen are darker than a
// bevel's grey, by row; the part's place on the screen in origin.
std::vector<std::vector<bool>> ProgramWindow::darkIn(const ControlView& where, ControlView& origin) const {
  // The rectangle is clipped to the screen: x -10 with width 50 keeps columns 0 to 39. When
  // nothing of it remains, origin is left as the caller passed it.
  std::vector<std::vector<bool>> dark;
  if (!xdo_) return dark;
  const int left = std::max(0, where.x), top = std::max(0, where.y);
  const int right = std::min(screenWidth(), where.x + where.width);
  const int bottom = std::min(screenHeight(), where.y + where.height);
  if (right <= left || bottom <= top) return dark;
  origin.x = left;
  origin.y = top;
  Display* display = xdo_->xdpy;
  XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(right - left),
                            static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  if (!image) return dark;
  // Indexed [y][x], relative to origin.
  dark.assign(static_cast<std::size_t>(image->height), std::vector<bool>(static_cast<std::size_t>(image->width)));
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Red, green and blue are taken from bits 16 to 23, 8 to 15 and 0 to 7 of the pixel value.
      const int red = static_cast<int>((pixel >> 16) & 0xff), green = static_cast<int>((pixel >> 8) & 0xff),
                blue = static_cast<int>(pixel & 0xff);
      // A weighted grey with weights 11, 16 and 5 out of 32, dark below 100: (128, 128, 128) gives
      // 128 and is not dark, (80, 80, 80) gives 80 and is.
      dark[y][x] = (red * 11 + green * 16 + blue * 5) / 32 < 100;
    }
  XDestroyImage(image);
  return dark;
}

// Returns 0 when nothing of where lies on the screen or the image cannot be read.
int ProgramWindow::darkPixelsIn(const ControlView& where) const {
  ControlView origin;
  int count = 0;
  for (const std::vector<bool>& row : darkIn(where, origin)) count += static_cast<int>(std::count(row.begin(), row.end(), true));
  return count;
}

ControlView ProgramWindow::lastMarkIn(const ControlView& where) const {
  ControlView mark;
  // mark starts as origin, the clipped rectangle's screen corner, so the column and row offsets
  // found below are added to it.
  const std::vector<std::vector<bool>> dark = darkIn(where, mark);
  if (dark.empty()) return {};
  // True when any row is dark at column x.
  const auto columnInked = [&](std::size_t x) {
    return std::any_of(dark.begin(), dark.end(), [x](const std::vector<bool>& row) { return row[x]; });
  };
  // From the right: the last inked column, then left to where three clear columns part it.
  int right = static_cast<int>(dark[0].size()) - 1;
  while (right >= 0 && !columnInked(static_cast<std::size_t>(right))) --right;
  // A rectangle with no dark column gives a not-found view.
  if (right < 0) return {};
  // Each inked column moves left and resets the clear run, and the walk stops after three clear
  // columns in a row. With column 10 inked, 9 clear, 8 inked and 7 to 5 clear, left ends at 8.
  int left = right, clear = 0;
  for (int x = right - 1; x >= 0 && clear < 3; --x) {
    if (columnInked(static_cast<std::size_t>(x))) {
      left = x;
      clear = 0;
    } else {
      ++clear;
    }
  }
  // Only the mark's own columns are scanned, so dark pixels elsewhere in where do not stretch its
  // height. Because column right is inked, top is always set.
  int top = -1, bottom = -1;
  for (std::size_t y = 0; y < dark.size(); ++y)
    if (std::any_of(dark[y].begin() + left, dark[y].begin() + right + 1, [](bool d) { return d; })) {
      if (top < 0) top = static_cast<int>(y);
      bottom = static_cast<int>(y);
    }
  mark.found = true;
  // Adds the offsets within the image to the origin, giving screen coordinates.
  mark.x += left;
  mark.y += top;
  mark.width = right - left + 1;
  mark.height = bottom - top + 1;
  return mark;
}

// Stops the program and its process group before dropping the display connection and the socket
// path handed to the probe.
ProgramWindow::~ProgramWindow() {
  program_->end();
  if (xdo_) xdo_free(xdo_);
  ::unlink(socket_.c_str());
}

// Makes a fresh connection for each query and reads until a newline arrives. A missing socket, a
// refused connect (the program starting or gone), a short send, ten silent seconds or a closed
// peer each end the exchange. Whatever has arrived is then returned, cut at the first newline, and
// is often empty.
std::string ProgramWindow::ask(const std::string& query) const {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying at most size - 1 bytes into the zeroed address keeps sun_path terminated.
  std::strncpy(address.sun_path, socket_.c_str(), sizeof address.sun_path - 1);
  std::string answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string line = query + "\n";
    // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE in the test process; the send then
    // falls short and the answer stays empty.
    if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
      char buffer[4096];
      while (answer.find('\n') == std::string::npos) {
        pollfd waiting{fd, POLLIN, 0};
        // The program answers from its event loop: a busy moment delays it, a long one is a fault
        // the waiting caller reports.
        if (::poll(&waiting, 1, 10000) <= 0) break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  ::close(fd);
  return answer.substr(0, answer.find('\n'));
}

namespace {

// A "control" answer of the probe: a control's or a grid cell's rectangle (a cell's without text).
ControlView controlViewOf(const std::vector<std::string>& f) {
  ControlView view;
  // A short or differently tagged answer, including an empty one from a silent program, gives
  // found false; std::stoi throws on a coordinate that is not a number.
  if (f.size() < 7 || f[0] != "control") return view;
  view.found = true;
  view.showing = f[1] == "1";
  view.enabled = f[2] == "1";
  view.x = std::stoi(f[3]);
  view.y = std::stoi(f[4]);
  view.width = std::stoi(f[5]);
  view.height = std::stoi(f[6]);
  if (f.size() > 7) view.text = f[7];
  return view;
}

}  // namespace

ControlView ProgramWindow::control(const std::string& form, const std::string& name) const {
  return controlViewOf(fieldsOf(ask("control\t" + form + "\t" + name)));
}

ControlView ProgramWindow::cell(const std::string& form, const std::string& grid, int column, int row) const {
  return controlViewOf(
      fieldsOf(ask("cell\t" + form + "\t" + grid + "\t" + std::to_string(column) + "\t" + std::to_string(row))));
}

MessageBoxView ProgramWindow::messageBox() const {
  const std::vector<std::string> f = fieldsOf(ask("box"));
  MessageBoxView view;
  if (f.size() < 4 || f[0] != "box") return view;
  view.shown = true;
  view.caption = f[1];
  view.text = f[2];
  view.buttons = f[3];
  // boxesSeen_ is mutable, so this const query can record each distinct text once, in first-seen
  // order. The looks taken by waitForBox and describe count too.
  if (std::find(boxesSeen_.begin(), boxesSeen_.end(), view.text) == boxesSeen_.end()) boxesSeen_.push_back(view.text);
  return view;
}

std::vector<std::pair<std::string, char>> ProgramWindow::underlined(const std::string& form) const {
  const std::vector<std::string> f = fieldsOf(ask("underlined\t" + form));
  std::vector<std::pair<std::string, char>> letters;
  // Reads name and letter pairs after the tag: "underlined", "ok", "O", "cancel", "C" gives (ok,
  // 'O') and (cancel, 'C'). A pair whose letter field is not exactly one character is dropped, and
  // a trailing name without a letter is ignored.
  for (std::size_t i = 1; i + 1 < f.size() && f[0] == "underlined"; i += 2)
    if (f[i + 1].size() == 1) letters.emplace_back(f[i], f[i + 1][0]);
  return letters;
}

WindowState ProgramWindow::state() const {
  const std::vector<std::string> f = fieldsOf(ask("state"));
  WindowState s;
  // Fewer than five fields or another tag leaves every string empty.
  if (f.size() < 5 || f[0] != "state") return s;
  s.form = f[1];
  s.formClass = f[2];
  s.focused = f[3];
  s.caption = f[4];
  return s;
}

unsigned long ProgramWindow::inputWindow(const std::string& awaitedForm) const {
  const std::vector<std::string> f = fieldsOf(ask(awaitedForm.empty() ? "window" : "window\t" + awaitedForm));
  // The window id comes as a decimal number; any other tag or a missing field gives 0.
  return f.size() >= 2 && f[0] == "window" ? std::stoul(f[1]) : 0;
}

void ProgramWindow::toTheFront(const std::string& awaitedForm) {
  // Without a shared display nothing is raised or activated.
  if (!sharesTheDisplay_ || !xdo_) return;
  const Window wanted = inputWindow(awaitedForm);
  if (!wanted) return;
  // Raised too: the other program's dialogs may lie over this one's.
  xdo_raise_window(xdo_, wanted);
  Window active = 0;
  // If the window is already active, no activation request is sent.
  if (xdo_get_active_window(xdo_, &active) == XDO_SUCCESS && active == wanted) return;
  xdo_activate_window(xdo_, wanted);
  // The window manager may refuse or delay a request while it maps another window: asked again
  // until the window is active.
  waitUntil([&] {
    if (xdo_get_active_window(xdo_, &active) == XDO_SUCCESS && active == wanted) return true;
    xdo_activate_window(xdo_, wanted);
    xdo_wait_for_window_active(xdo_, wanted, 1);
    return false;
  }, std::chrono::seconds(20));
}

void ProgramWindow::placeAt(int x, int y) {
  if (!xdo_) return;
  Window window = 0;
  // On failure, ASSERT_TRUE returns from this function, so no move is attempted without a window.
  ASSERT_TRUE(waitUntil([&] { return (window = inputWindow()) != 0; })) << "no window to place\n" << describe();
  xdo_move_window(xdo_, window, x, y);
  // Moved once the probe finds the window's client area where the frame was put.
  EXPECT_TRUE(waitUntil([&] {
    int atX = 0, atY = 0;
    Screen* screen = nullptr;
    if (xdo_get_window_location(xdo_, window, &atX, &atY, &screen) != XDO_SUCCESS) return false;
    // Within 32 pixels across and 64 down counts as placed; otherwise the move is sent again and
    // polling goes on.
    if (std::abs(atX - x) <= 32 && std::abs(atY - y) <= 64) return true;
    xdo_move_window(xdo_, window, x, y);
    return false;
  }, std::chrono::seconds(20))) << "the window was not moved to " << x << ", " << y;
}

void ProgramWindow::press(const std::string& keys) {
  // Keys go to whichever window holds focus (CURRENTWINDOW), keyPace_ microseconds apart, so the
  // window is brought forward first.
  toTheFront();
  if (xdo_) xdo_send_keysequence_window(xdo_, CURRENTWINDOW, keys.c_str(), keyPace_);
}

void ProgramWindow::type(const std::string& text) {
  toTheFront();
  if (xdo_) xdo_enter_text_window(xdo_, CURRENTWINDOW, text.c_str(), keyPace_);
}

void ProgramWindow::clickAt(int x, int y, int count, const std::string& holding) {
  if (!xdo_) return;
  toTheFront();
  xdo_move_mouse(xdo_, x, y, 0);
  // Waits for the pointer to arrive, so the click is not sent to where it was before.
  xdo_wait_for_mouse_move_to(xdo_, x, y);
  // The named keys go down before the click and up after it, so holding "ctrl" gives a ctrl-click.
  if (!holding.empty()) xdo_send_keysequence_window_down(xdo_, CURRENTWINDOW, holding.c_str(), keyPace_);
  // Button 1, clicked count times 80,000 microseconds apart; a count of 2 makes a double click.
  xdo_click_window_multiple(xdo_, CURRENTWINDOW, 1, count, 80000);
  if (!holding.empty()) xdo_send_keysequence_window_up(xdo_, CURRENTWINDOW, holding.c_str(), keyPace_);
}

ControlView ProgramWindow::usableControl(const std::string& form, const std::string& name) {
  ControlView view;
  const bool ready = waitUntil([&] {
    view = control(form, name);
    // A zero-sized rectangle keeps the wait going.
    return view.found && view.showing && view.enabled && view.width > 0 && view.height > 0;
  });
  EXPECT_TRUE(ready) << form << "." << name << " never shown and enabled (found " << view.found << ", shown "
                     << view.showing << ", enabled " << view.enabled << ")\n"
                     << describe();
  return view;
}

void ProgramWindow::click(const std::string& form, const std::string& name) {
  const ControlView view = usableControl(form, name);
  // After a failed wait the last view is still returned, and found alone decides whether a click
  // goes out; x 100 with width 80 clicks at 140.
  if (view.found) clickAt(view.x + view.width / 2, view.y + view.height / 2);
}

void ProgramWindow::doubleClick(const std::string& form, const std::string& name) {
  const ControlView view = usableControl(form, name);
  if (view.found) clickAt(view.x + view.width / 2, view.y + view.height / 2, 2);
}

void ProgramWindow::clickLeftEnd(const std::string& form, const std::string& name) {
  const ControlView view = usableControl(form, name);
  // Five pixels inside the left edge, at half height.
  if (view.found) clickAt(view.x + 5, view.y + view.height / 2);
}

void ProgramWindow::clickCell(const std::string& form, const std::string& grid, int column, int row,
                              const std::string& holding) {
  ControlView at;
  const bool ready = waitUntil([&] {
    at = cell(form, grid, column, row);
    // Only showing is tested, not enabled.
    return at.showing;
  });
  // Stops the test when the cell never shows.
  ASSERT_TRUE(ready) << form << "." << grid << " never showed the cell " << column << ", " << row << "\n" << describe();
  clickAt(at.x + at.width / 2, at.y + at.height / 2, 1, holding);
}

void ProgramWindow::clickBoxButton(const std::string& text) {
  // The window manager may still be placing a box that has just come up: the click waits until
  // two looks a moment apart find the button at the same place.
  std::vector<std::string> f, before;
  const bool ready = waitUntil([&] {
    before = f;
    f = fieldsOf(ask("boxbutton\t" + text));
    // Each answer is compared with the one before it, and the first is compared with an empty
    // list, so a steady button needs at least two polls 50 ms apart.
    return f.size() >= 8 && f[0] == "control" && before == f;
  });
  ASSERT_TRUE(ready) << "no message box with the button " << text << "\n" << describe();
  // The button's middle comes from fields 3 to 6: x 200 with width 75 gives 237.
  clickAt(std::stoi(f[3]) + std::stoi(f[5]) / 2, std::stoi(f[4]) + std::stoi(f[6]) / 2);
}

// The deadline is checked only after a false answer, so done runs at least once, even with within
// at zero.
bool ProgramWindow::waitUntil(const std::function<bool()>& done, std::chrono::seconds within) const {
  const auto end = std::chrono::steady_clock::now() + within;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

bool ProgramWindow::waitForControl(const std::string& form, const std::string& name,
                                   const std::function<bool(const ControlView&)>& done) {
  // While the control is absent, done receives a view with found false.
  return waitUntil([&] { return done(control(form, name)); });
}

bool ProgramWindow::waitForBox(const std::function<bool(const MessageBoxView&)>& done) {
  return waitUntil([&] {
    const MessageBoxView box = messageBox();
    // done sees only a shown box.
    return box.shown && done(box);
  });
}

bool ProgramWindow::waitForNoBox() {
  // Requiring a non-empty answer to "box" means a silent program does not count as showing no box.
  return waitUntil([&] { return !messageBox().shown && !ask("box").empty(); });
}

bool ProgramWindow::waitForActiveForm(const std::string& form) {
  return waitUntil([&] {
    // A form is active only in the display's active window.
    toTheFront(form);
    const WindowState s = state();
    // Either the form's name or its class satisfies the wait.
    return s.form == form || s.formClass == form;
  });
}

bool ProgramWindow::waitForFocus(const std::string& control) {
  return waitUntil([&] {
    toTheFront();
    return state().focused == control;
  });
}

std::string ProgramWindow::output() const { return qn::testing::readFileText(workFolder_ + "/qncases.log"); }

std::string ProgramWindow::browserLog() const { return qn::testing::readFileText(workFolder_ + "/browser.log"); }

std::string ProgramWindow::describe() const {
  // Each query gives empty values when the program does not answer, so this still builds a message
  // after the program has ended.
  const WindowState s = state();
  const MessageBoxView box = messageBox();
  std::ostringstream out;
  out << "active form " << s.form << " (" << s.formClass << ", \"" << s.caption << "\"), focus on " << s.focused;
  if (box.shown) out << "; message box \"" << box.caption << "\": \"" << box.text << "\" [" << box.buttons << "]";
  // What a scenario may click on the active form, by the names the probe knows.
  out << "\nits shown controls: " << ask("names\t" + (s.form.empty() || s.form == "-" ? s.formClass : s.form));
  out << "\nprogram output:\n" << output();
  return out.str();
}

}  // namespace acceptance
