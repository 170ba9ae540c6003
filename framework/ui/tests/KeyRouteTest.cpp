/*
 * Checks how Qt key and input-method events reach the framework's controls as virtual keys, shift
 * states and characters in their KeyDown, KeyPress and KeyUp handlers. The fixture builds a shown,
 * active form with three edits and logs every handler call of the form, Edit1 and Edit2 into a
 * shared Log. Events are either handed straight to Edit1's line edit through QApplication::notify,
 * or sent through QTest and the posting helpers, which pass through the event queue. The tests
 * cover key preview, handlers that change or zero a key, the application message hook, sent,
 * posted and automatic keys, the state GetKeyState reads, lock keys and window shortcuts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include "framework/ui/Beep.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// A shown, active form with two edits; Edit1 has the focus.
class KeyRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    edit = new TTestEdit(form, form, "Edit1");
    neighbour = new TTestEdit(form, form, "Edit2");
    last = new TTestEdit(form, form, "Edit3");
    // Edit2 at 30 and Edit3 at 60 stack the edits vertically, so Down from Edit2 finds Edit3 below
    // it.
    neighbour->SetTop(30);
    last->SetTop(60);
    // Edit3 gets no handlers, so a key that moves the focus to it leaves no further log entries.
    for (TWinControl* c : std::initializer_list<TWinControl*>{form, edit, neighbour}) {
      std::string name = c == form ? "form" : c->Name();
      // Keys are logged as numbers and characters as unsigned values, so a typed q shows as "down
      // 81" and "press 113".
      c->OnKeyDown = [this, name](TObject*, WORD& key, TShiftState) { log.push_back(name + " down " + std::to_string(key)); };
      c->OnKeyPress = [this, name](TObject*, char& key) { log.push_back(name + " press " + std::to_string(static_cast<unsigned char>(key))); };
      c->OnKeyUp = [this, name](TObject*, WORD& key, TShiftState) { log.push_back(name + " up " + std::to_string(key)); };
    }
    form->Show();
    // Focus and window shortcuts depend on an active window, so SetUp fails early if activation
    // does not happen.
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    edit->SetFocus();
  }
  void TearDown() override { delete form; }

  // Delivers the event synchronously, by default to Edit1's inner line edit, bypassing the queue
  // and QTest, so modifiers, text and the auto-repeat flag arrive exactly as built.
  void send(QEvent& event, QWidget* to = nullptr) { QApplication::instance()->notify(to ? to : edit->lineEdit(), &event); }

  TTestForm* form;
  TTestEdit* edit;
  TTestEdit* neighbour;
  TTestEdit* last;
  Log log;
};

TEST_F(KeyRouteTest, KeyEventsBecomeVirtualKeysShiftStatesAndCharacters) {
  struct Row {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    QString text;
    WORD vk;
    TShiftState shift;
    int character;  // -1: none
  };
  // Keypad keys get their own codes (96 for 0, 101 for 5, 110 for the period), while the main-row
  // period is 190. Shift+Tab arrives as Backtab but is reported as VK_TAB with Shift and character
  // 9. Ctrl+letters give control characters 1 to 26 whatever the event text. F5 and Left give no
  // character, and é has no virtual key (0) but arrives as 0xE9.
  const std::vector<Row> rows{
      {Qt::Key_5, Qt::KeypadModifier, "5", 101, {}, '5'},
      {Qt::Key_0, Qt::KeypadModifier, "0", 96, {}, '0'},
      {Qt::Key_Period, Qt::KeypadModifier, ".", 110, {}, '.'},
      {Qt::Key_Minus, Qt::NoModifier, "-", 189, {}, '-'},
      {Qt::Key_Period, Qt::NoModifier, ".", 190, {}, '.'},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", VK_TAB, {ssShift}, 9},
      {Qt::Key_A, Qt::ControlModifier, "a", 'A', {ssCtrl}, 1},
      {Qt::Key_Z, Qt::ControlModifier, "\x1a", 'Z', {ssCtrl}, 26},
      {Qt::Key_A, Qt::ShiftModifier, "A", 'A', {ssShift}, 'A'},
      {Qt::Key_Exclam, Qt::ShiftModifier, "!", '1', {ssShift}, '!'},
      {Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN, {}, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", VK_RETURN, {}, 13},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", VK_BACK, {}, 8},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE, {}, 27},
      {Qt::Key_F5, Qt::NoModifier, "", 116, {}, -1},
      {Qt::Key_Left, Qt::NoModifier, "", VK_LEFT, {}, -1},
      {Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"), 0, {}, 0xE9},
  };
  // Edit1 wants arrows, Tab, Return and Escape, so these rows stay with it instead of moving the
  // focus or going to the form; the focus check confirms no row moved it.
  edit->wanted = {wkArrows, wkTab, wkReturn, wkEscape};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.qtKey);
    WORD seenKey = 0;
    TShiftState seenShift;
    int seenCharacter = -1;
    // The handlers are replaced for each row so the captured values start fresh, and seenCharacter
    // stays -1 when no KeyPress runs.
    edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
      seenKey = key;
      seenShift = shift;
    };
    edit->OnKeyPress = [&](TObject*, char& key) { seenCharacter = static_cast<unsigned char>(key); };
    QKeyEvent press(QEvent::KeyPress, row.qtKey, row.modifiers, row.text);
    send(press);
    EXPECT_EQ(seenKey, row.vk);
    EXPECT_EQ(seenShift, row.shift);
    EXPECT_EQ(seenCharacter, row.character);
    EXPECT_TRUE(edit->Focused());
  }
}

TEST_F(KeyRouteTest, CommittedCharactersArriveAsWindowsCharacters) {
  struct Row {
    const char* commit;
    int character;  // -1: refused
  };
  // é and € must arrive as the single-byte characters 0xE9 and 0x80, while ł has no single-byte
  // character here and is refused.
  for (const Row& row : {Row{"é", 0xE9}, Row{"€", 0x80}, Row{"ł", -1}}) {
    SCOPED_TRACE(row.commit);
    edit->SetText("ab");
    std::vector<int> pressed;
    edit->OnKeyPress = [&](TObject*, char& key) { pressed.push_back(static_cast<unsigned char>(key)); };
    // The count is read before the commit so the refused case can require exactly one more beep.
    const int beeps = beepCount();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(row.commit));
    send(commit);
    if (row.character < 0) {
      EXPECT_TRUE(pressed.empty());
      EXPECT_EQ(beepCount(), beeps + 1);
      EXPECT_EQ(edit->lineEdit()->text(), "ab");
    } else {
      EXPECT_EQ(pressed, std::vector<int>{row.character});
      // An accepted commit lands after the existing "ab".
      EXPECT_EQ(edit->lineEdit()->text(), QString::fromUtf8("ab") + QString::fromUtf8(row.commit));
    }
  }
  edit->SetText("ab");
  // A KeyPress handler that zeroes the character cancels the whole commit, and the text stays
  // "ab".
  edit->OnKeyPress = [](TObject*, char& key) { key = 0; };
  QInputMethodEvent zeroed;
  zeroed.setCommitString(QString::fromUtf8("é"));
  send(zeroed);
  EXPECT_EQ(edit->lineEdit()->text(), "ab");
}

TEST_F(KeyRouteTest, APreEditChangesNothingUntilCommitted) {
  edit->SetText("ab");
  int presses = 0;
  edit->OnKeyPress = [&](TObject*, char&) { ++presses; };
  // A pre-edit string without a commit string must neither run KeyPress nor change the text.
  QInputMethodEvent preedit("´", {});
  send(preedit);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(KeyRouteTest, AnAutoRepeatedPressAndReleasePairGivesOneKeyUp) {
  // This mimics auto-repeat: a first press, then a release and a press both flagged as repeated,
  // then the real release. The repeated release is swallowed, so two down/press pairs are logged
  // but only one up (88 is the key X, 120 the character x), and the text gets two x's.
  for (auto [type, repeat] : {std::pair{QEvent::KeyPress, false}, std::pair{QEvent::KeyRelease, true},
                              std::pair{QEvent::KeyPress, true}, std::pair{QEvent::KeyRelease, false}}) {
    QKeyEvent event(type, Qt::Key_X, Qt::NoModifier, "x", repeat);
    send(event);
  }
  EXPECT_EQ(log, (Log{"Edit1 down 88", "Edit1 press 120", "Edit1 down 88", "Edit1 press 120", "Edit1 up 88"}));
  EXPECT_EQ(edit->Text(), "xx");
}

TEST_F(KeyRouteTest, AShortcutDoesNotFireWhenTheControlTookItsKey) {
  QAction save(form->Window());
  save.setShortcut(QKeySequence("Ctrl+S"));
  form->Window()->addAction(&save);
  int saves = 0;
  QObject::connect(&save, &QAction::triggered, [&] { ++saves; });
  // Zeroing Ctrl+S in KeyDown means the control took the key, so the window's Ctrl+S action must
  // not trigger.
  edit->OnKeyDown = [](TObject*, WORD& key, TShiftState shift) {
    if (key == 'S' && shift.Contains(ssCtrl)) key = 0;
  };
  QTest::keyClick(edit->lineEdit(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 0);
}

TEST_F(KeyRouteTest, KeyPreviewShowsTheFormEveryKeyFirst) {
  // With key preview, the form's handlers run before the focused control's for down, press and up
  // alike.
  form->SetKeyPreview(true);
  QTest::keyClick(edit->lineEdit(), Qt::Key_Q);
  EXPECT_EQ(log, (Log{"form down 81", "Edit1 down 81", "form press 113", "Edit1 press 113", "form up 81", "Edit1 up 81"}));
  log.clear();
  // Once the form zeroes the key and the character, Edit1's KeyDown and KeyPress are skipped but
  // both KeyUps still run. The text keeps only the q of the first click.
  form->OnKeyDown = [](TObject*, WORD& key, TShiftState) { key = 0; };
  form->OnKeyPress = [](TObject*, char& key) { key = 0; };
  QTest::keyClick(edit->lineEdit(), Qt::Key_Q);
  EXPECT_EQ(log, (Log{"form up 81", "Edit1 up 81"})) << "the control saw no key and no character";
  EXPECT_EQ(edit->Text(), "q");
}

TEST_F(KeyRouteTest, ArrowsMoveTheFocusOnlyFromControlsThatDoNotWantThem) {
  // Edit1 wants arrows, so Down stays with it and reaches its handlers.
  edit->wanted = {wkArrows};
  QTest::keyClick(edit->lineEdit(), Qt::Key_Down);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(log, (Log{"Edit1 down 40", "Edit1 up 40"}));
  log.clear();
  neighbour->SetFocus();
  // Edit2 does not want arrows, so the press alone moves the focus to Edit3. The release goes to
  // the widget now focused, and since Edit3 has no handlers, only Edit2's KeyDown is logged.
  QTest::keyPress(neighbour->lineEdit(), Qt::Key_Down);
  EXPECT_TRUE(last->Focused());
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(log, (Log{"Edit2 down 40"}));
}

TEST_F(KeyRouteTest, EnterAndEscapeGoToTheFormUnlessTheControlWantsThem) {
  // Without wkReturn or wkEscape, the edit passes Return and Escape on to the form, which records
  // them as dialog keys 13 and 27. Once the edit wants Return, the third Return stays with it and
  // the count remains 2.
  QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
  QTest::keyClick(edit->lineEdit(), Qt::Key_Escape);
  EXPECT_EQ(form->dialogKeys, (std::vector<std::string>{"13", "27"}));
  edit->wanted = {wkReturn};
  QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(form->dialogKeys.size(), 2u);
}

TEST_F(KeyRouteTest, KeyPressChangesOrRemovesTheCharacterTheWidgetGets) {
  // KeyPress may rewrite the character (a becomes b) or drop it with 0, so typing "axa" leaves
  // "bb".
  edit->OnKeyPress = [](TObject*, char& key) {
    if (key == 'a') key = 'b';
    if (key == 'x') key = 0;
  };
  QTest::keyClicks(edit->lineEdit(), "axa");
  EXPECT_EQ(edit->Text(), "bb");
  // Backspace arrives as character 8; zeroing it leaves the text unchanged.
  edit->OnKeyPress = [](TObject*, char& key) {
    if (key == 8) key = 0;
  };
  QTest::keyClick(edit->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "bb");
}

TEST_F(KeyRouteTest, ASentKeySkipsPreviewAndThePostedOneTakesTheWholeRoute) {
  // sendKey and SendMessage deliver straight to Edit1, skipping the form's preview and the message
  // hook, so only Edit1 logs F2 (113), once for each call.
  form->SetKeyPreview(true);
  std::vector<std::string> hooked;
  // The hook captures the local vector by reference, so it is removed again before the test ends.
  setApplicationMessageHook([&](TMsg& msg, bool&) { hooked.push_back(std::to_string(msg.Message) + ":" + std::to_string(msg.WParam)); });
  sendKey(edit, VK_F2, {});
  SendMessage(edit, WM_KEYDOWN, VK_F2, 0);
  EXPECT_EQ(log, (Log{"Edit1 down 113", "Edit1 down 113"}));
  EXPECT_TRUE(hooked.empty());
  log.clear();
  // postKeyStroke queues a down and an up, and nothing runs until events are processed. Then the
  // whole route applies: the hook sees WM_KEYDOWN (256) and WM_KEYUP (257) with F2, and the
  // preview shows each key to the form first.
  postKeyStroke(VK_F2);
  EXPECT_TRUE(log.empty()) << "queued";
  QApplication::processEvents();
  setApplicationMessageHook({});
  EXPECT_EQ(log, (Log{"form down 113", "Edit1 down 113", "form up 113", "Edit1 up 113"}));
  EXPECT_EQ(hooked, (std::vector<std::string>{"256:113", "257:113"}));
  sendKey(edit, VK_TAB, {});
  EXPECT_TRUE(neighbour->Focused()) << "a sent Tab navigates like a typed one";
}

TEST_F(KeyRouteTest, TheHookMayTakeAKey) {
  // Only the key-down of K is marked handled, so K never reaches the edit and only "l" is typed.
  setApplicationMessageHook([](TMsg& msg, bool& handled) { handled = msg.Message == WM_KEYDOWN && msg.WParam == 'K'; });
  QTest::keyClick(edit->lineEdit(), Qt::Key_K);
  QTest::keyClick(edit->lineEdit(), Qt::Key_L);
  setApplicationMessageHook({});
  EXPECT_EQ(edit->Text(), "l");
}

TEST_F(KeyRouteTest, AReplayedKeyIsPressedWhileItIsDeliveredOnly) {
  bool pressedDuring = false;
  // GetKeyState reads negative for the replayed key and its Shift only inside the delivery;
  // afterwards both read as released.
  edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { pressedDuring = key == VK_F3 && GetKeyState(VK_F3) < 0 && GetKeyState(VK_SHIFT) < 0; };
  postKeyDown(VK_F3, {ssShift}, scanCodeOf(VK_F3));
  QApplication::processEvents();
  EXPECT_TRUE(pressedDuring);
  EXPECT_GE(GetKeyState(VK_F3), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

// A key posted without Shift (an automatic Tab after a full code) while the user still holds the
// Shift of the capital letter just typed is a plain key to whoever asks the keyboard; the Shift is
// held again once it is delivered.
TEST_F(KeyRouteTest, APostedKeyCarriesItsOwnModifiersNotTheOnesHeld) {
  // A real Shift press is sent first, so Shift reads as held before the posted key arrives.
  QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  send(shiftDown);
  ASSERT_LT(GetKeyState(VK_SHIFT), 0);
  bool shiftDuring = true;
  edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    if (key == VK_F3) shiftDuring = GetKeyState(VK_SHIFT) < 0;
  };
  postKeyStroke(VK_F3);
  QApplication::processEvents();
  EXPECT_FALSE(shiftDuring);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  // Shift is released at the end so the held state does not carry into later tests.
  QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  send(shiftUp);
}

// A box that fills moves on with an automatic Tab, and the typist types that Tab too: typed as
// the next key it is the one the program typed already. Typed before the automatic one arrives it
// moves in its place; after another key it is a Tab of its own.
TEST_F(KeyRouteTest, ATabTypedAfterAnAutomaticTabIsTheOneItStoodFor) {
  // Clicks Tab on whatever widget holds the focus at that moment, since the focus moves between
  // clicks.
  const auto typeTab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
  postAutomaticTab();
  QApplication::processEvents();
  ASSERT_TRUE(neighbour->Focused());
  typeTab();
  EXPECT_TRUE(neighbour->Focused()) << "the Tab typed after it is the automatic one's";
  typeTab();
  EXPECT_TRUE(last->Focused()) << "the next one moves";

  edit->SetFocus();
  postAutomaticTab();
  typeTab();
  QApplication::processEvents();
  EXPECT_TRUE(neighbour->Focused()) << "typed before the automatic Tab arrived, the typed one moves alone";

  edit->SetFocus();
  postAutomaticTab();
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
  typeTab();
  EXPECT_TRUE(last->Focused()) << "a key between makes the Tab the user's own";
}

TEST_F(KeyRouteTest, PostedKeysArriveInTheirOrder) {
  edit->wanted = {wkArrows};
  std::string seen;
  edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { seen += key == VK_LEFT ? 'L' : static_cast<char>(key); };
  postKeyStroke('A');
  // A run of 125 posted Left presses between A and B checks that a long queue keeps its order.
  for (int i = 0; i < 125; ++i) postKeyStroke(VK_LEFT);
  postKeyStroke('B');
  QApplication::processEvents();
  EXPECT_EQ(seen, "A" + std::string(125, 'L') + "B");
  // The posted keys carry no Shift, so A types "a". The Left presses move the caret to the start,
  // where B types "b" ahead of it, giving "ba".
  EXPECT_EQ(edit->Text(), "ba");
}

TEST_F(KeyRouteTest, TheKeyboardStateIsClearedWhenTheProgramLosesActivation) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  send(press);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  // The state change goes to the application instance, not to a widget, and it must reset the
  // state GetKeyState reads.
  QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
  QGuiApplication::sendEvent(QCoreApplication::instance(), &inactive);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(KeyRouteTest, LockKeysAreReadThroughOneReader) {
  // While a reader is installed, lockKeyOn and GetKeyState both consult it; GetKeyState reports a
  // lock key that is on in its low bit.
  setLockKeyReader([](LockKey key) { return key == LockKey::NumLock; });
  EXPECT_TRUE(lockKeyOn(LockKey::NumLock));
  EXPECT_FALSE(lockKeyOn(LockKey::CapsLock));
  EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
  setLockKeyReader({});
  EXPECT_FALSE(lockKeyOn(LockKey::NumLock)) << "no X server offscreen: off";
}

}  // namespace
}  // namespace qn::ui::testing
