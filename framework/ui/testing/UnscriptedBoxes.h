#pragma once
// A test process shows no message box a script does not answer: a box would wait for a click no
// test gives, and answering one nobody expected would only lead the program on, into more boxes or
// a modal window nothing closes. Such a box fails the test at once and ends it, naming the box and
// those shown before it: one shown while no script is in place, one past the end of a script
// (ScriptedMessageBoxes), and one of another text or kind than the box the script expects next. The test application (QtTestApplication.h) puts unscriptedBox in charge
// as the process starts; a test that means to show the real box says so with QtMessageBoxesShown.
#include <string>
#include <vector>

#include "framework/ui/kernel/MessageBoxService.h"

namespace qn::ui::testing {

// Fails the test with what, the boxes shown before it listed, and ends the test process.
[[noreturn]] void failAtTheBox(const std::string& what, const std::vector<MessageBoxRequest>& before);

// The test process's answer to a box while no script is in place.
TModalResult unscriptedBox(const MessageBoxRequest& request);

// The box's kind as a test names it: "warning", "error", "information", "confirmation", "plain".
const char* boxKindName(TMsgDlgType kind);

// Puts the program's own (Qt) box in charge while it lives, for a test that answers it on the
// screen.
class QtMessageBoxesShown {
 public:
  QtMessageBoxesShown() : previous_(setMessageBoxPresenter({})) {}
  ~QtMessageBoxesShown() { setMessageBoxPresenter(std::move(previous_)); }
  QtMessageBoxesShown(const QtMessageBoxesShown&) = delete;
  QtMessageBoxesShown& operator=(const QtMessageBoxesShown&) = delete;

 private:
  MessageBoxPresenter previous_;
};

}  // namespace qn::ui::testing
