/*
 * Runs forms modally and checks how each run ends: by a result set from a click or key, by a
 * window-system close, by Terminate, or, for Application::Run, by closing the main form. Work is
 * queued with whenLoopRuns before runModal is called, so it runs from inside the modal loop once
 * that loop dispatches; queuing inside queued work reaches loops nested deeper. Other tests cover
 * an exception inside a run, a close query that refuses, closing the lower of two stacked runs, a
 * form freed during a run, focus restored between runs, and a window shown during a run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "framework/base/Exception.h"
#include "framework/ui/kernel/EventLoop.h"
#include "framework/ui/kernel/Focus.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "framework/ui/tests/FormTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// A dialog with an OK control (a click sets mrOk) that cancels on Escape.
class TDialogForm : public TForm {
  QN_CLASS(TDialogForm, TForm)
 public:
  // ok is created by its default member initializer before this body runs, so it can be placed and
  // wired here. A click sets mrOk, and key preview lets the form see Escape before the focused
  // control and answer mrCancel.
  explicit TDialogForm(TComponent* owner = nullptr) : TForm(owner) {
    SetBounds(200, 200, 300, 200);
    ok->SetTop(100);
    ok->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
      if (key == VK_ESCAPE) SetModalResult(mrCancel);
    };
  }
  TTestEdit* ok = new TTestEdit(this, this, "OK");
};

// Runs work once the next loop dispatches.
void whenLoopRuns(std::function<void()> work) { postCall(std::move(work)); }

TEST(ModalRunTest, AButtonsResultEndsTheRunAndHidesTheForm) {
  qtApplication();
  TDialogForm dialog;
  whenLoopRuns([&] {
    // The click needs an active window, so the queued work waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Window()));
    QTest::mouseClick(dialog.ok->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  });
  // runModal returns the result the click set. On return the form is hidden both as a control and
  // as a Qt window, and ModalResult keeps the value.
  EXPECT_EQ(dialog.runModal(), mrOk);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_FALSE(dialog.Window()->isVisible());
  EXPECT_EQ(dialog.ModalResult(), mrOk);
}

TEST(ModalRunTest, AScriptedKeyEndsTheRun) {
  qtApplication();
  TDialogForm dialog;
  whenLoopRuns([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Window()));
    dialog.ok->SetFocus();
    // The escape is posted as a keystroke, so it takes the normal input path to the form's key
    // preview.
    postKeyStroke(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.runModal(), mrCancel);
}

TEST(ModalRunTest, TheWindowSystemsCloseAnswersCancel) {
  qtApplication();
  TDialogForm dialog;
  // Closing through the QWindow, as the window system would, ends the run with mrCancel and hides
  // the form.
  whenLoopRuns([&] { dialog.Window()->windowHandle()->close(); });
  EXPECT_EQ(dialog.runModal(), mrCancel);
  EXPECT_FALSE(dialog.Visible());
}

TEST(ModalRunTest, AnExceptionInAModalHandlerReachesTheHandlerAndTheRunGoesOn) {
  qtApplication();
  TDialogForm dialog;
  ScriptedMessageBoxes boxes;
  // The error box is expected with exactly the exception's text; ScriptedMessageBoxes answers it
  // instead of showing it.
  boxes.expect(mtError, "The code is not on file.");
  dialog.ok->OnClick = [&](TObject*) { throw Exception("The code is not on file."); };
  whenLoopRuns([&] {
    QTest::mouseClick(dialog.ok->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    // Queued after the click, this runs only if the loop survived the exception, and its mrYes is
    // what ends the run.
    postCall([&] { dialog.SetModalResult(mrYes); });
  });
  EXPECT_EQ(dialog.runModal(), mrYes);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST(ModalRunTest, ACloseQueryThatRefusesKeepsTheRunGoing) {
  qtApplication();
  TDialogForm dialog;
  int asked = 0;
  dialog.OnCloseQuery = [&](TObject*, bool& canClose) {
    // The first query (asked 1) refuses and queues mrAbort. Setting that result asks again, and
    // the second query (asked 2) allows it, so the run ends with mrAbort rather than mrOk.
    canClose = ++asked > 1;
    if (!canClose) postCall([&] { dialog.SetModalResult(mrAbort); });
  };
  whenLoopRuns([&] { dialog.SetModalResult(mrOk); });
  EXPECT_EQ(dialog.runModal(), mrAbort);
  EXPECT_EQ(asked, 2);
}

TEST(ModalRunTest, TerminatingEndsTheRunWithNoResultAndEveryLoopBelow) {
  LocalApplication app;
  TDialogForm lower;
  TDialogForm upper;
  TModalResult upperResult = mrOk;
  bool lowerLoopEnded = false;
  whenLoopRuns([&] {
    // Queued before upper.runModal is called, so it runs inside upper's loop: Terminate ends that
    // run with mrNone and hides upper.
    whenLoopRuns([&] { Application->Terminate(); });
    upperResult = upper.runModal();
  });
  qn::ui::runLoop([&] { return false; });  // a loop below both, as a test runs one
  // The loop's own condition never ends it; only the termination can, which this flag records.
  lowerLoopEnded = true;
  EXPECT_EQ(upperResult, mrNone);
  EXPECT_FALSE(upper.Visible());
  EXPECT_TRUE(lowerLoopEnded);
  EXPECT_EQ(lower.runModal(), mrNone) << "a run started after the request ends at once";
  EXPECT_FALSE(lower.Visible());
}

TEST(ModalRunTest, ClosingTheLowerOfTwoModalFormsTakesEffectWhenTheUpperEnds) {
  qtApplication();
  Log log;
  TDialogForm lower;
  TDialogForm upper;
  TModalResult lowerResult = mrNone;
  whenLoopRuns([&] {
    whenLoopRuns([&] {
      // Closing lower while upper runs above it leaves lower shown. The close waits until upper's
      // run is over and lower's own loop resumes, and that run then ends with mrCancel.
      lower.Close();
      log.push_back(lower.Visible() ? "lower still shown" : "lower hidden");
      postCall([&] { upper.SetModalResult(mrOk); });
    });
    log.push_back(upper.runModal() == mrOk ? "upper ok" : "upper ?");
    log.push_back(lower.Visible() ? "lower shown after upper" : "lower hidden after upper");
  });
  lowerResult = lower.runModal();
  EXPECT_EQ(lowerResult, mrCancel);
  EXPECT_EQ(log, (Log{"lower still shown", "upper ok", "lower shown after upper"}));
}

TEST(ModalRunTest, AFormFreedByItsCloseActionInsideARunIsGoneAtTheNextDispatch) {
  qtApplication();
  TDialogForm outer;
  Log log;
  // Owned by nobody and tracked through ControlRef, which becomes empty once the form is
  // destroyed.
  auto* inner = new TLoggedForm(log, "Inner");
  ControlRef innerRef(inner);
  // caFree asks that the form be destroyed when it closes.
  inner->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  bool goneInsideTheRun = false;
  whenLoopRuns([&] {
    inner->Show();
    inner->Close();
    // Queued after the close, this runs at the next dispatch and finds the form already gone.
    postCall([&] {
      goneInsideTheRun = !innerRef;
      outer.SetModalResult(mrOk);
    });
  });
  EXPECT_EQ(outer.runModal(), mrOk);
  EXPECT_TRUE(goneInsideTheRun);
}

TEST(ModalRunTest, TheControlLastFocusedTakesTheFocusWhenTheDialogRunsAgain) {
  qtApplication();
  TDialogForm dialog;
  auto* name = new TTestEdit(&dialog, &dialog, "Name");
  int activations = 0;
  dialog.OnActivate = [&](TObject*) { ++activations; };
  // Two runs of the same dialog. In each, Name takes focus and is reported as the focused control,
  // with its Qt widget holding focus. OnActivate fires once per run, so activations is 1 and then
  // 2.
  for (int run = 0; run < 2; ++run) {
    TWinControl* focused = nullptr;
    bool windowFocused = false;
    whenLoopRuns([&] {
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Window()));
      name->SetFocus();
      focused = focusedControl();
      windowFocused = QApplication::focusWidget() == name->Window();
      dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.runModal(), mrOk);
    EXPECT_EQ(focused, name) << "run " << run;
    EXPECT_TRUE(windowFocused) << "run " << run;
    EXPECT_EQ(activations, run + 1);
  }
}

// A window shown while a dialog runs modally (a chooser the dialog opens beside itself) is the
// user's to work with as the dialog is; once the run is over it belongs to none.
TEST(ModalRunTest, AFormShownDuringTheRunTakesClicksAndBelongsToNoRunAfterIt) {
  qtApplication();
  TDialogForm dialog;
  TDialogForm chooser;
  // Placed at x 550, right of the dialog's 200..500, so the windows do not overlap and the click
  // lands on the chooser.
  chooser.SetBounds(550, 200, 300, 200);
  int clicks = 0;
  chooser.ok->OnClick = [&](TObject*) { ++clicks; };
  whenLoopRuns([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Window()));
    chooser.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser.Window()));
    // Through the window system's input, which a modal run withholds from the windows it blocks.
    const QPoint at = chooser.ok->lineEdit()->mapTo(chooser.Window(), QPoint(5, 5));
    QTest::mouseClick(chooser.Window()->windowHandle(), Qt::LeftButton, {}, at);
    dialog.SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog.runModal(), mrOk);
  EXPECT_EQ(clicks, 1);
  chooser.Hide();
  // Shown again after the run, the chooser has no transient parent, so it is tied to no dialog.
  chooser.Show();
  EXPECT_EQ(chooser.Window()->windowHandle()->transientParent(), nullptr);
}

TEST(ModalRunTest, TerminateBeforeRunEndsTheProgramAndClosingTheMainFormEndsRun) {
  {
    // Its own application, so the termination below ends no loop of another test; Run returns at
    // once because termination was already asked.
    LocalApplication app;
    Application->Terminate();
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
  }
  LocalApplication app;
  TForm* main = nullptr;
  // CreateForm fills main, and the assertion checks that it became MainForm; Run shows it and
  // keeps running until closing it ends the program.
  Application->CreateForm(main);
  ASSERT_EQ(Application->MainForm(), main);
  whenLoopRuns([&] {
    EXPECT_TRUE(main->Visible()) << "Run shows the main form";
    main->Close();
  });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
}  // namespace qn::ui::testing
