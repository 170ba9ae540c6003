/*
 * Answers message boxes from a queue of expectations filled by expect. The constructor installs
 * answer as the box presenter and keeps the one it replaced; the destructor puts that one back,
 * then fails the test for each expectation left over. Each box is recorded in shown_ and matched
 * against the front of the queue: a missing expectation or a differing text or kind ends the
 * process through failAtTheBox, while an answer the box has no button for only adds a failure and
 * is still returned.
 */
#include "framework/ui/testing/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include "framework/ui/testing/UnscriptedBoxes.h"

namespace qn::ui::testing {
namespace {

// True when one of the seven buttons checked is in the set and yields the answer: mrYes against
// {mbYes, mbNo} matches, mrCancel against the same set does not.
bool offers(const TMsgDlgButtons& buttons, TModalResult answer) {
  for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore})
    if (buttons.Contains(b) && ModalResultOf(b) == answer) return true;
  return false;
}

}  // namespace

ScriptedMessageBoxes::ScriptedMessageBoxes()
    : previous_(setMessageBoxPresenter([this](const MessageBoxRequest& r) { return answer(r); })) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
  setMessageBoxPresenter(std::move(previous_));
  for (const Expected& e : expected_)
    ADD_FAILURE() << "an expected " << boxKindName(e.kind) << " box never appeared: \"" << e.text << "\"";
}

ScriptedMessageBoxes& ScriptedMessageBoxes::expect(TMsgDlgType kind, const AnsiString& text, TModalResult answer) {
  expected_.push_back({kind, text, answer});
  return *this;
}

TModalResult ScriptedMessageBoxes::answer(const MessageBoxRequest& request) {
  // Copied before the push so that a failure lists only the boxes shown before this one.
  const std::vector<MessageBoxRequest> before = shown_;
  shown_.push_back(request);
  const std::string kind = boxKindName(request.kind);
  if (expected_.empty()) failAtTheBox("an unexpected " + kind + " box appeared: \"" + request.text + "\"", before);
  // failAtTheBox never returns, so the queue is not empty when front() is reached.
  const Expected e = expected_.front();
  expected_.pop_front();
  // The program has left the script: whatever it was answered, it would go on off the script.
  if (e.text != request.text)
    failAtTheBox("a " + kind + " box said \"" + request.text + "\" where \"" + e.text + "\" was expected", before);
  // The text is checked first, so a box wrong in both text and kind is reported by its text.
  if (e.kind != request.kind)
    failAtTheBox("a " + kind + " box appeared where a " + boxKindName(e.kind) + " box was expected: \"" +
                     request.text + "\"",
                 before);
  // A box with no buttons is taken to offer OK alone, which is what the default answer mrOk needs.
  TMsgDlgButtons buttons = request.buttons.Empty() ? TMsgDlgButtons{mbOK} : request.buttons;
  if (!offers(buttons, e.answer))
    ADD_FAILURE() << "the box \"" << request.text << "\" has no button for the answer " << e.answer;
  return e.answer;
}

}  // namespace qn::ui::testing
