/*
 * Checks how posted and sent messages, mouse capture and its capture loop, the pending-escape
 * check, message boxes, popup menus, cursors and widget names behave when driven through real Qt
 * input. A fixture builds one active form holding a validating edit, a second edit below it and a
 * panel. For each test it installs its own TApplication as the global Application, so a
 * termination requested by one test cannot end the loops of the next. Several tests queue work
 * with postCall and then pump the Qt queue, so that the work runs from inside an event dispatch,
 * as a message handler would.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/menus/ContextMenu.h"
#include "framework/ui/kernel/MouseCapture.h"
#include "framework/ui/kernel/PendingInput.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// A private message number kept above WM_USER, the range left to applications; only
// TValidatingEdit answers it.
constexpr unsigned WM_VALIDATE = WM_USER + 100;

// An edit that answers the validation message: 1 when its entry is valid.
class TValidatingEdit : public TTestEdit {
  QN_CLASS(TValidatingEdit, TTestEdit)
 public:
  using TTestEdit::TTestEdit;
  // Counts WM_VALIDATE deliveries; tests read it to tell whether a posted message has arrived yet.
  int received = 0;
  // Chooses the Result that the next WM_VALIDATE answers.
  bool valid = true;
  // Runs after the result is set, so a test can act from inside the delivery, for example to end a
  // capture loop.
  std::function<void()> onMessage;

 protected:
  void WndProc(TMessage& Message) override {
    // Every other message goes on to the base edit unchanged, so the edit keeps its normal
    // behaviour.
    if (Message.Msg != WM_VALIDATE) return TTestEdit::WndProc(Message);
    ++received;
    Message.Result = valid ? 1 : 0;
    if (onMessage) onMessage();
  }
};

class MessageAndCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes sure the shared QApplication exists before any widget is built.
    qtApplication();
    // A fresh application object: a termination another test asked for would end every loop.
    program = std::exchange(Application, &application);
    // The form owns all three controls and is deleted in TearDown. Edit2 sits 40 pixels down and
    // the panel spans y 100..200, so a point inside each lands on that control only.
    form = new TTestForm;
    edit = new TValidatingEdit(form, form, "Edit1");
    other = new TTestEdit(form, form, "Edit2");
    other->SetTop(40);
    panel = new TTestPanel(form, form, "Panel1");
    panel->SetBounds(0, 100, 200, 100);
    form->Show();
    // Keyboard focus and the capture tests need an active window; a fatal failure here in SetUp
    // keeps the test body from running on a half-ready form.
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    edit->SetFocus();
  }
  void TearDown() override {
    delete form;
    Application = program;
  }

  // Built with no owner and alive exactly as long as the fixture; SetUp points the global
  // Application at it.
  TApplication application{nullptr};
  // The Application that was current before SetUp, put back in TearDown.
  TApplication* program = nullptr;
  TTestForm* form;
  TValidatingEdit* edit;
  TTestEdit* other;
  TTestPanel* panel;
};

TEST_F(MessageAndCaptureTest, APostedMessageArrivesOnceAfterTheHandlerReturns) {
  // Starts at -1, so a handler that never ran is told apart from one that saw zero deliveries.
  int seenInHandler = -1;
  postCall([&] {
    PostMessage(edit, WM_VALIDATE, 0, 0);
    seenInHandler = edit->received;
  });
  // The first pass runs the queued call, which posts WM_VALIDATE; the second gives that posted
  // message its turn. So received reaches 1 only after the handler has returned.
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(seenInHandler, 0);
  EXPECT_EQ(edit->received, 1);
}

TEST_F(MessageAndCaptureTest, ASentMessageAnswersItsResult) {
  // SendMessage delivers at once and hands back Message.Result: 1 while valid is true, 0 after it
  // is cleared. Both sends are counted, hence 2.
  EXPECT_EQ(SendMessage(edit, WM_VALIDATE, 0, 0), 1);
  edit->valid = false;
  EXPECT_EQ(SendMessage(edit, WM_VALIDATE, 0, 0), 0);
  EXPECT_EQ(edit->received, 2);
}

TEST_F(MessageAndCaptureTest, AMessagePostedBeforeANestedLoopArrivesInsideIt) {
  int receivedInLoop = -1;
  // Releasing the capture from inside the delivery is the only way this capture loop can end. If
  // the loop returns at all, the message posted before it was dispatched within it.
  edit->onMessage = [&] { ReleaseCapture(); };
  postCall([&] {
    PostMessage(edit, WM_VALIDATE, 0, 0);
    SetCaptureControl(edit);
    runCaptureLoop(edit);
    receivedInLoop = edit->received;
  });
  QApplication::processEvents();
  EXPECT_EQ(receivedInLoop, 1);
}

TEST_F(MessageAndCaptureTest, ACaptureLoopEndsWhenTheCaptureGoes) {
  SetCaptureControl(panel);
  // Queued before the loop starts, so it runs from inside runCaptureLoop and ends it by taking the
  // capture away.
  postCall([] { ReleaseCapture(); });
  runCaptureLoop(panel);
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(MessageAndCaptureTest, TerminatingEndsACaptureLoopAndStaysRequested) {
  SetCaptureControl(panel);
  // Terminate is asked from inside the loop. The checks show that it ends the loop yet leaves the
  // capture in place, so the test gives the capture up itself afterwards.
  postCall([] { Application->Terminate(); });
  runCaptureLoop(panel);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(GetCaptureControl(), panel);
  ReleaseCapture();
}

TEST_F(MessageAndCaptureTest, DuringCaptureMovesOverAnotherControlGoToTheCapturingOne) {
  Log log;
  // ssLeft in the shift state tells whether the move was reported as a drag with the left button
  // held.
  edit->OnMouseMove = [&](TObject*, TShiftState shift, int, int) { log.push_back(shift.Contains(ssLeft) ? "edit moved, left down" : "edit moved"); };
  other->OnMouseMove = [&](TObject*, TShiftState, int, int) { log.push_back("other moved"); };
  // A left press on the edit gives it the capture and sets csLButtonDown until the release.
  QTest::mousePress(edit->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(GetCaptureControl(), edit);
  EXPECT_TRUE(edit->ControlState().Contains(csLButtonDown));
  // Built by hand and passed straight to notify, so the move targets the other edit's widget while
  // reporting the left button as held. With the capture on the edit, only the edit's handler logs
  // it.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), other->lineEdit()->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::instance()->notify(other->lineEdit(), &move);
  // The release ends the capture and clears csLButtonDown, as the last two checks show.
  QTest::mouseRelease(edit->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(log, Log{"edit moved, left down"});
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_FALSE(edit->ControlState().Contains(csLButtonDown));
}

// A double click whose handler raises a box: the box's window takes the input, so the press the
// panel held ends when the box comes up. Its release never reaches the panel (it is the box's),
// and the next press goes where it is made, not to the panel.
TEST_F(MessageAndCaptureTest, ABoxRaisedByADoubleClickEndsThePressItCameFrom) {
  std::vector<TControl*> heldWhileShown;
  // The presenter replaces the visible box, records which control held the mouse when the box
  // would show, and answers mrOk; the previous presenter is kept to be put back.
  const MessageBoxPresenter previous = setMessageBoxPresenter([&](const MessageBoxRequest&) {
    heldWhileShown.push_back(GetCaptureControl());
    return mrOk;
  });
  Log log;
  panel->OnDblClick = [](TObject*) { ShowMessage("This record was deleted at another workstation."); };
  panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int, int) {
    log.push_back(shift.Contains(ssDouble) ? "panel double press" : "panel press");
  };
  other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("other press"); };
  QWidget* window = panel->Window();
  // A plain press and release come first, then a double-click event sent directly to the panel's
  // window, whose OnDblClick raises the box.
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(5, 5));
  QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::instance()->notify(window, &second);
  setMessageBoxPresenter(previous);
  EXPECT_EQ(heldWhileShown, std::vector<TControl*>{nullptr}) << "no control held the mouse while the box showed";
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_FALSE(panel->ControlState().Contains(csLButtonDown));
  // A fresh click on the other edit must be reported to that edit; the log then holds that press
  // and no double-press entry from the panel.
  QTest::mouseClick(other->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(log, (Log{"panel press", "other press"}));
}

TEST_F(MessageAndCaptureTest, APostedLeftButtonReleaseEndsThePress) {
  int clicks = 0;
  panel->OnClick = [&](TObject*) { ++clicks; };
  QTest::mousePress(panel->Window(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(GetCaptureControl(), panel);
  // The release arrives as a posted framework message, not as Qt input, with the point packed by
  // MakeLParam. Processing it ends the capture and completes one click.
  PostMessage(panel, WM_LBUTTONUP, 0, MakeLParam(5, 5));
  QApplication::processEvents();
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST_F(MessageAndCaptureTest, TheControlUnderAPointIsFoundByItsName) {
  // Points are turned into screen coordinates first, because windowedControlAt searches by screen
  // position: 10,10 falls inside Edit2 and 50,50 inside the panel.
  TWinControl* found = windowedControlAt(other->ClientToScreen({10, 10}));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Name(), "Edit2");
  EXPECT_EQ(windowedControlAt(panel->ClientToScreen({50, 50}))->Name(), "Panel1");
}

TEST_F(MessageAndCaptureTest, APendingEscapeIsAnsweredAndTakenWithItsRelease) {
  Log log;
  edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { log.push_back("down " + std::to_string(key)); };
  edit->OnKeyUp = [&](TObject*, WORD& key, TShiftState) { log.push_back("up " + std::to_string(key)); };
  // Both events are posted and left undelivered, so they are still in the Qt queue when
  // pendingEscapePressed looks.
  QCoreApplication::postEvent(edit->lineEdit(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b"));
  QCoreApplication::postEvent(edit->lineEdit(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, "\x1b"));
  // The first check finds the queued escape and removes both its press and its release. The second
  // check finds nothing, and pumping the queue afterwards delivers neither key to the edit's
  // handlers.
  EXPECT_TRUE(pendingEscapePressed());
  EXPECT_FALSE(pendingEscapePressed()) << "taken by the first check";
  QApplication::processEvents();
  EXPECT_TRUE(log.empty());
}

TEST_F(MessageAndCaptureTest, InputHeldDuringTheCheckIsDeliveredAfterTheOperationInOrder) {
  Log log;
  edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { log.push_back("key " + std::to_string(key)); };
  panel->OnClick = [&](TObject*) { log.push_back("click"); };
  int receivedDuringCheck = -1;
  // The queued call acts as a long operation run from a handler: input and a timer arrive while it
  // runs, and it calls pendingEscapePressed twice.
  postCall([&] {
    // The long operation: input arrives while it runs, and a message is posted meanwhile.
    QCoreApplication::postEvent(edit->lineEdit(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QCoreApplication::postEvent(edit->lineEdit(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
    QWidget* target = panel->Window();
    const QPointF at(5, 5);
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
    // The timer posts WM_VALIDATE only when a loop next fires timers; the checks do not dispatch
    // it, so received stays 0 during the operation.
    QTimer::singleShot(0, [&] { PostMessage(edit, WM_VALIDATE, 0, 0); });
    // No escape is queued, so each check answers false. The held key and mouse events reach no
    // handler while the operation runs, as the empty log shows.
    EXPECT_FALSE(pendingEscapePressed());
    EXPECT_FALSE(pendingEscapePressed());
    receivedDuringCheck = edit->received;
    EXPECT_TRUE(log.empty());
  });
  // One pass runs the queued operation and the second lets everything it held come through. The
  // log shows the key (65, the virtual-key code of A) before the click, in posted order, and the
  // edit has taken the typed a.
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(receivedDuringCheck, 0);
  EXPECT_EQ(edit->received, 1);
  EXPECT_EQ(log, (Log{"key 65", "click"}));
  EXPECT_EQ(edit->Text(), "a");
}

}  // namespace
}  // namespace qn::ui::testing

namespace qn::ui::testing {
namespace {

// Records the mouse presses that reach a widget past the framework.
struct PressRecorder : QObject {
  std::vector<Qt::MouseButton> presses;
  bool eventFilter(QObject*, QEvent* event) override {
    // Only presses are recorded, with their button; returning false passes every event on, so the
    // filter changes nothing.
    if (event->type() == QEvent::MouseButtonPress) presses.push_back(static_cast<QMouseEvent*>(event)->button());
    return false;
  }
};

TEST_F(MessageAndCaptureTest, AMiddlePressNeverReachesAnEdit) {
  PressRecorder recorder;
  // The filter sits on the QLineEdit itself, so it sees only what the framework lets through to
  // the Qt widget.
  edit->lineEdit()->installEventFilter(&recorder);
  std::vector<TMouseButton> seen;
  edit->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int, int) { seen.push_back(button); };
  QTest::mouseClick(edit->lineEdit(), Qt::MiddleButton, {}, QPoint(5, 5));
  QTest::mouseClick(edit->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  // OnMouseDown hears both presses, but only the left one goes on to the line edit; the middle
  // press stops in the framework.
  EXPECT_EQ(seen, (std::vector<TMouseButton>{mbMiddle, mbLeft}));
  EXPECT_EQ(recorder.presses, std::vector<Qt::MouseButton>{Qt::LeftButton});
}

TEST_F(MessageAndCaptureTest, TheRightPressAndTheMenuKeyOpenThePopupMenu) {
  // Any TComponent can be set as the popup menu. The opener installed below only checks that it is
  // this one and records the control's name, so nothing opens on screen.
  TComponent menu(form);
  panel->SetPopupMenu(&menu);
  edit->SetPopupMenu(&menu);
  std::vector<std::string> opened;
  // The opener in place before is kept and put back once both triggers have run.
  auto previous = setPopupMenuOpener([&](TControl* control, TComponent* popup, TPoint) {
    EXPECT_EQ(popup, &menu);
    opened.push_back(control->Name());
  });
  // A right click on the panel and the menu key on the edit each call the opener once, in that
  // order.
  QTest::mouseClick(panel->Window(), Qt::RightButton, {}, QPoint(5, 5));
  QTest::keyClick(edit->lineEdit(), Qt::Key_Menu);
  setPopupMenuOpener(previous);
  EXPECT_EQ(opened, (std::vector<std::string>{"Panel1", "Edit1"}));
}

TEST_F(MessageAndCaptureTest, AWindowlessControlShowsItsCursorOverItsParent) {
  // A windowless control covering x 50..90 and y 10..30 of the panel, so its cursor can only be
  // shown on the panel's window.
  auto* graphic = new TTestGraphic(form, panel);
  graphic->SetBounds(50, 10, 40, 20);
  graphic->SetCursor(crHSplit);
  // 60,15 lies inside the graphic, so the split cursor shows; 5,80 lies in the panel but outside
  // the graphic, so the arrow returns.
  QTest::mouseMove(panel->Window(), QPoint(60, 15));
  EXPECT_EQ(panel->Window()->cursor().shape(), Qt::SplitHCursor);
  QTest::mouseMove(panel->Window(), QPoint(5, 80));
  EXPECT_EQ(panel->Window()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MessageAndCaptureTest, TheWindowIsNamedAfterItsControl) {
  // Renaming the control renames its Qt widget too, as objectName shows.
  other->SetName("ClientCode");
  EXPECT_EQ(other->Window()->objectName(), "ClientCode");
}

}  // namespace
}  // namespace qn::ui::testing
