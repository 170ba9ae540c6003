/*
 * Sends each help request to a replaceable presenter, or, when none is set, to the desktop opener
 * started as a child process. The opener is then polled on the Qt event loop until it ends or the
 * polls run out. A missing file, a failed start or a non-zero exit is reported in a message naming
 * the file.
 */
#include "framework/ui/HelpService.h"

#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Control.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/WinControl.h"
#include "platform/os/Process.h"

namespace qn::ui {

namespace {

// One presenter for the whole process, empty until one is set.
HelpPresenter& presenter() {
  static HelpPresenter current;
  return current;
}

// How long the viewer's opener is followed for an answer: it hands the file on and ends.
constexpr int kOpenerPollMs = 100;
// 600 polls of 100 ms follow the opener for at most a minute.
constexpr int kOpenerPolls = 600;

void reportUnopened(const AnsiString& helpFile) {
  MessageDlg("Help could not be opened: no program here shows the help file\r" + helpFile, mtWarning, {mbOK}, 0);
}

// Follows the opener without blocking the window; an opener that fails reports the file.
void followOpener(std::shared_ptr<qn::os::ChildProcess> opener, AnsiString helpFile, int pollsLeft) {
  const std::optional<std::uint32_t> code = opener->exitCode();
  // Still running: check again later with one poll fewer. When the polls run out, following stops
  // without a report.
  if (code && *code == qn::os::STILL_ACTIVE) {
    if (pollsLeft > 0)
      QTimer::singleShot(kOpenerPollMs, [opener, helpFile, pollsLeft] { followOpener(opener, helpFile, pollsLeft - 1); });
    return;
  }
  // Only a known non-zero exit is reported; an unknown code is not.
  if (code && *code != 0) reportUnopened(helpFile);
}

void openInViewer(const HelpRequest& request) {
  if (request.helpFile.empty()) return;
  std::error_code error;
  if (!std::filesystem::is_regular_file(request.helpFile, error)) {
    reportUnopened(request.helpFile);
    return;
  }
  std::string address = request.helpFile;
  if (request.context != 0) address = "file://" + address + "#" + std::to_string(request.context);
  std::shared_ptr<qn::os::ChildProcess> opener = qn::os::startProcess("xdg-open", {address});
  if (!opener) {
    reportUnopened(request.helpFile);
    return;
  }
  followOpener(std::move(opener), request.helpFile, kOpenerPolls);
}

}  // namespace

void showHelp(const HelpRequest& request) {
  // Called through a copy, so a presenter that replaces itself during the call is not destroyed
  // while it runs.
  HelpPresenter show = presenter();
  if (show) show(request);
  else openInViewer(request);
}

HelpPresenter setHelpPresenter(HelpPresenter next) { return std::exchange(presenter(), std::move(next)); }

bool helpRequestedFor(TControl* control) {
  for (TControl* c = control; c; c = c->Parent()) {
    // A control with context 0 defers to its parent. The first non-zero context answers true even
    // when there is no Application to show it.
    if (c->HelpContext() == 0) continue;
    if (Application) Application->showHelpContext(c->HelpContext());
    return true;
  }
  return false;
}

}  // namespace qn::ui
