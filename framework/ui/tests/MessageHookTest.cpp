/*
 * Checks the application-wide message hook: which key and mouse messages reach it, in what order
 * relative to focus changes and control handlers, and what marking a message handled does.
 * HookedForm builds an active form with two edits and sends every handler and the hook into one
 * log. It removes the hook when it goes, so each test sees only its own entries.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/PendingInput.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/tests/FormTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// Names the messages the hook logs; any other message number is logged as a plain number.
std::string kindOf(unsigned message) {
  switch (message) {
    case WM_KEYDOWN: return "keydown";
    case WM_SYSKEYDOWN: return "syskeydown";
    case WM_CHAR: return "char";
    case WM_SYSCHAR: return "syschar";
    case WM_KEYUP: return "keyup";
    case WM_LBUTTONUP: return "lbuttonup";
    default: return std::to_string(message);
  }
}

// An active form with two edits logging what reaches them, and the hook installed for the test.
struct HookedForm {
  Log log;
  TForm form{nullptr};
  // Declared after form, so the form already exists when these edits are created with it as owner
  // and parent.
  TTestEdit* first = new TTestEdit(&form, &form, "First");
  TTestEdit* second = new TTestEdit(&form, &form, "Second");
  // Decides what the hook marks handled; it starts as false for everything, and tests replace it.
  std::function<bool(const TMsg&)> handles = [](const TMsg&) { return false; };

  HookedForm() {
    second->SetTop(40);
    // Key preview lets the form's OnKeyDown hear keys before the focused edit does.
    form.SetKeyPreview(true);
    form.OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
      if (key != VK_MENU) log.push_back("form keydown " + std::to_string(key));
    };
    for (TTestEdit* e : {first, second}) {
      const std::string n = e->Name();
      e->OnKeyDown = [this, n](TObject*, WORD& key, TShiftState) {
        if (key != VK_MENU) log.push_back(n + " keydown " + std::to_string(key));
      };
      e->OnKeyPress = [this, n](TObject*, char& c) { log.push_back(n + " keypress " + std::string(1, c)); };
      e->OnMouseUp = [this, n](TObject*, TMouseButton, TShiftState, int, int) { log.push_back(n + " mouseup"); };
    }
    EXPECT_TRUE(showActive(form));
    first->SetFocus();
    Application->setMessageHook([this](TMsg& msg, bool& handled) {
      const std::string target = msg.Control ? msg.Control->Name() : "none";
      const bool isKey = msg.Message != WM_LBUTTONUP;
      if (isKey && msg.WParam == VK_MENU) return;  // the Alt key itself
      // Each entry names the message, the key code for key messages, the target control, and
      // whether First had focus at that moment, which shows whether the hook ran before any focus
      // move.
      log.push_back("hook " + kindOf(msg.Message) + (isKey ? " " + std::to_string(msg.WParam) : "") + " to " + target +
                    (first->Focused() ? " (First focused)" : ""));
      handled = handles(msg);
    });
  }
  // The hook captures this, so it must be removed before the struct goes away.
  ~HookedForm() { Application->setMessageHook(nullptr); }
};

TEST(MessageHookTest, AltSMarkedHandledReachesNoControlAndComesAsASystemKey) {
  qtApplication();
  HookedForm f;
  f.handles = [](const TMsg& m) { return m.Message == WM_SYSKEYDOWN && m.WParam == 'S'; };
  // With the syskeydown of S (83) marked handled, only the hook logs anything: neither the edit
  // nor the form's preview hears it, and the key-up still passes the hook.
  QTest::keyClick(f.first->lineEdit(), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(f.log, (Log{"hook syskeydown 83 to First (First focused)", "hook keyup 83 to First (First focused)"}));

  f.log.clear();
  f.handles = [](const TMsg&) { return false; };
  // Unhandled, the same press goes on and produces a system character, logged as 115, the
  // lower-case s.
  QTest::keyClick(f.first->lineEdit(), Qt::Key_S, Qt::AltModifier);
  ASSERT_GE(f.log.size(), 2u);
  EXPECT_EQ(f.log[0], "hook syskeydown 83 to First (First focused)");
  EXPECT_NE(std::find(f.log.begin(), f.log.end(), "hook syschar 115 to First (First focused)"), f.log.end())
      << "unhandled, Alt+S goes on as a system character";
}

TEST(MessageHookTest, TabReachesTheHookBeforeTheFocusMoves) {
  qtApplication();
  HookedForm f;
  // The hook's first entry is still taken with First focused; only after it does Tab move the
  // focus to Second.
  QTest::keyClick(f.first->lineEdit(), Qt::Key_Tab);
  ASSERT_FALSE(f.log.empty());
  EXPECT_EQ(f.log[0], "hook keydown 9 to First (First focused)");
  EXPECT_TRUE(f.second->Focused());
}

TEST(MessageHookTest, PostedAndReplayedKeysPassThroughTheHookSentOnesDoNot) {
  qtApplication();
  HookedForm f;
  postKeyDown(VK_SPACE, {});
  // The posted key passes the hook once the queue is processed.
  Application->ProcessMessages();
  ASSERT_FALSE(f.log.empty());
  EXPECT_EQ(f.log[0], "hook keydown 32 to First (First focused)");

  f.log.clear();
  QCoreApplication::postEvent(f.first->lineEdit(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
  // The check holds the queued Tab back without delivering it; ProcessMessages replays it later,
  // and the replay passes the hook.
  EXPECT_FALSE(pendingEscapePressed());
  EXPECT_TRUE(f.log.empty()) << "held while the check runs";
  Application->ProcessMessages();
  ASSERT_FALSE(f.log.empty());
  EXPECT_EQ(f.log[0], "hook keydown 9 to First (First focused)");

  f.log.clear();
  // A sent key goes straight to Second's handlers: its keydown and keypress are logged, and the
  // hook logs nothing.
  sendKey(f.second, VK_RETURN, {});
  EXPECT_EQ(f.log, (Log{"Second keydown 13", "Second keypress \r"})) << "no hook";
}

TEST(MessageHookTest, ALeftReleaseReachesTheHookBeforeAnyControl) {
  qtApplication();
  HookedForm f;
  QTest::mouseClick(f.second->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_NE(std::find(f.log.begin(), f.log.end(), "hook lbuttonup to Second"), f.log.end());
  // The hook's entry for the release must come before Second's OnMouseUp entry.
  EXPECT_LT(std::find(f.log.begin(), f.log.end(), "hook lbuttonup to Second"),
            std::find(f.log.begin(), f.log.end(), "Second mouseup"));

  f.log.clear();
  // Once the hook marks the release handled, First's OnMouseUp never runs.
  f.handles = [](const TMsg& m) { return m.Message == WM_LBUTTONUP; };
  QTest::mouseClick(f.first->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "First mouseup"), 0);
}

}  // namespace
}  // namespace qn::ui::testing
