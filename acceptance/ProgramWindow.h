#pragma once
// The program qncases on a seeded demo, on a scenario's display, driven only as a person drives
// it: key presses and clicks sent as X input events. Where to click and what the window shows
// come from the program's test probe (framework/ui/TestProbe.h).
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "acceptance/SpawnedProcess.h"

struct xdo;

namespace acceptance {

// What the probe tells of one control.
struct ControlView {
  bool found = false;
  bool showing = false;
  bool enabled = false;
  int x = 0, y = 0, width = 0, height = 0;
  std::string text;
};

// The message box on the screen, if any.
struct MessageBoxView {
  bool shown = false;
  std::string caption, text, buttons;
};

// The active form and the focused control.
struct WindowState {
  std::string form, formClass, focused, caption;
};

// How a program is started and driven.
struct ProgramStart {
  std::string program;      // the program file: build/bin/qncases or a copy
  std::string display;
  std::string machineRoot;  // the workstation's machine root (QN_ROOT)
  std::vector<std::string> arguments;  // the working date first
  std::string workFolder;   // the program's output, its log of siblings and browser, its own
  // Another program shares the display: every key and click first brings this one's window to
  // the front, as a person turns to the other machine's screen.
  bool sharesTheDisplay = false;
};

class ProgramWindow {
 public:
  explicit ProgramWindow(const ProgramStart& start);
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  // The probe's raw answer; empty while the program does not answer.
  std::string ask(const std::string& query) const;
  ControlView control(const std::string& form, const std::string& name) const;
  // The screen rectangle of a grid's cell (column, row) as the grid shows it; not found when off the grid.
  ControlView cell(const std::string& form, const std::string& grid, int column, int row) const;
  MessageBoxView messageBox() const;
  // The shown controls of the form that underline a letter, each by its name with its letter.
  std::vector<std::pair<std::string, char>> underlined(const std::string& form) const;
  WindowState state() const;

  // The pause between two keys that press and type send from here on: a quick typist's 30 ms
  // unless set (a steady typist's is nearer 150 ms).
  void setKeyPace(std::chrono::milliseconds pace) { keyPace_ = static_cast<useconds_t>(pace.count() * 1000); }
  // Keys as xdotool names them, one press each: "Tab", "alt+s", "Return", "F1".
  void press(const std::string& keys);
  // Text typed key by key.
  void type(const std::string& text);
  // A left click in the middle of the control, once it is shown and enabled (a failure after a
  // generous wait).
  void click(const std::string& form, const std::string& name);
  void doubleClick(const std::string& form, const std::string& name);
  // A click just inside the control's left end: a date picker's first part (the month).
  void clickLeftEnd(const std::string& form, const std::string& name);
  // A click in the middle of a grid's cell (column, row), once the grid shows it, with the keys
  // named held down meanwhile ("ctrl").
  void clickCell(const std::string& form, const std::string& grid, int column, int row, const std::string& holding = "");
  // A click at a point of the screen, with the keys named held down meanwhile.
  void clickAt(int x, int y, int count = 1, const std::string& holding = "");
  // A click on the message box's button with that text (accelerator left out).
  void clickBoxButton(const std::string& text);

  // The screen's pixels darker than a bevel's grey within the part of the rectangle that lies on
  // the screen: text or lines drawn there, as a person sees them.
  int darkPixelsIn(const ControlView& where) const;
  // The box round the last of those dark marks from the left, parted from the ones before it by
  // three clear columns at least: a button's caption beside its picture. Empty (found false) when
  // nothing dark shows there.
  ControlView lastMarkIn(const ControlView& where) const;
  // The screen's size.
  int screenWidth() const;
  int screenHeight() const;
  // The program's window that takes input next (its modal box or dialog, else the awaited form when
  // it is shown, else the form active last) made the display's active window, once the program
  // shows one.
  void toTheFront(const std::string& awaitedForm = "");
  // From now on another program shares the display (see ProgramStart).
  void shareTheDisplay() { sharesTheDisplay_ = true; }
  // Its main window moved so that its frame's top left corner is at the point.
  void placeAt(int x, int y);
  // Every message box text the probe has told of so far, in the order first seen.
  const std::vector<std::string>& boxesSeen() const { return boxesSeen_; }

  // Waits, polling, until done answers true; false after the wait (generous: a loaded machine).
  bool waitUntil(const std::function<bool()>& done, std::chrono::seconds within = std::chrono::seconds(60)) const;
  bool waitForControl(const std::string& form, const std::string& name,
                      const std::function<bool(const ControlView&)>& done);
  bool waitForBox(const std::function<bool(const MessageBoxView&)>& done);
  bool waitForNoBox();
  bool waitForActiveForm(const std::string& form);
  bool waitForFocus(const std::string& control);

  // Whether the program still runs; its exit code once it ended within the time.
  bool running() { return program_->running(); }
  std::optional<int> waitForExit(std::chrono::seconds within) { return program_->waitForExit(within); }
  // What the program handed the desktop's browser (xdg-open's BROWSER is the scenario's logger).
  std::string browserLog() const;
  // The program's standard output and error so far, for a failure's message.
  std::string output() const;
  // A description of what the screen shows now, for a failure's message.
  std::string describe() const;

 private:
  std::vector<std::vector<bool>> darkIn(const ControlView& where, ControlView& origin) const;
  // The control once it is shown and enabled (a failure after a generous wait).
  ControlView usableControl(const std::string& form, const std::string& name);

  // The X window the probe names as taking input next; 0 without one.
  unsigned long inputWindow(const std::string& awaitedForm = "") const;

  std::string workFolder_;
  std::string socket_;
  useconds_t keyPace_ = 30000;
  bool sharesTheDisplay_;
  mutable std::vector<std::string> boxesSeen_;
  std::unique_ptr<SpawnedProcess> program_;
  xdo* xdo_ = nullptr;
};

}  // namespace acceptance
