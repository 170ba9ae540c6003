/*
 * Checks that an exception raised in UI code is caught at the framework's boundaries and handed to
 * Application->OnException exactly once, with the event loop still running afterwards. The ways in
 * are key, mouse, paint, timer, posted call, message, signal and nested loop. The fixture installs
 * a fresh TApplication and records each report's message together with whether a paint was under
 * way at that moment. TFailingEdit raises on demand from its paint and its message handling. A
 * global environment checks at the end of the run that the widget application's escaped-exception
 * count equals the escapes the backstop test provoked on purpose.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/base/Exception.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/MouseCapture.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/WidgetApplication.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// Exceptions this test process lets reach notify() on purpose; any other one is a fault.
int deliberateEscapes = 0;

// Every exception of a UI test must be caught at our boundaries: none reaches the backstop.
class BackstopStaysUnused : public ::testing::Environment {
 public:
  // Runs once after all tests, and compares only when the application is a WidgetApplication.
  void TearDown() override {
    if (auto* app = dynamic_cast<WidgetApplication*>(QCoreApplication::instance())) {
      EXPECT_EQ(app->escapedExceptions(), deliberateEscapes) << "an exception got past our boundaries";
    }
  }
};
// The pointer is kept only so that the registration runs during static initialisation; gtest takes
// ownership of the environment.
const auto* const backstopCheck = ::testing::AddGlobalTestEnvironment(new BackstopStaysUnused);

// A number above WM_USER, so it cannot clash with system messages; WndProc raises on it.
constexpr unsigned WM_FAIL = WM_USER + 7;

class TFailingEdit : public TTestEdit {
  QN_CLASS(TFailingEdit, TTestEdit)
 public:
  using TTestEdit::TTestEdit;
  // One-shot: it is cleared before the throw, so the repaint that follows the exception paints
  // normally. painting must point to a bool before this is set.
  bool failPaint = false;
  bool* painting = nullptr;
  void PaintWindow(QPainter&) override {
    if (!failPaint) return;
    *painting = true;
    failPaint = false;
    // Done clears *painting while the stack unwinds, so the flag is true only inside PaintWindow.
    // A report recorded with duringPaint false therefore proves it was made after the paint had
    // unwound.
    struct Done {
      bool* flag;
      ~Done() { *flag = false; }
    } done{painting};
    throw Exception("paint");
  }

 protected:
  void WndProc(TMessage& Message) override {
    // Raises before the base handling, so WM_FAIL never reaches TTestEdit.
    if (Message.Msg == WM_FAIL) throw Exception("message");
    TTestEdit::WndProc(Message);
  }
};

class ExceptionBoundaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    // A fresh application object: a termination another test asked for would end every loop.
    program = std::exchange(Application, &application);
    form = new TTestForm;
    edit = new TFailingEdit(form, form, "Edit1");
    form->Show();
    form->Window()->activateWindow();
    // Key and mouse cases need an active window, so the test stops here if activation never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    edit->SetFocus();
    // Records the message and the painting flag at the moment the report is made.
    Application->OnException = [this](TObject*, const Exception& E) { handled.push_back({E.Message(), painting}); };
  }
  void TearDown() override {
    delete form;
    // Restored only after the form is deleted, so the form is torn down while the test's
    // application is still current.
    Application = program;
  }

 public:
  struct Handled {
    AnsiString message;
    bool duringPaint;
    bool operator==(const Handled&) const = default;
  };
  TApplication application{nullptr};
  TApplication* program = nullptr;
  TTestForm* form;
  TFailingEdit* edit;
  std::vector<Handled> handled;
  bool painting = false;
};

TEST_F(ExceptionBoundaryTest, EveryWayInHandsItsExceptionOverOnceAndTheLoopGoesOn) {
  struct Case {
    const char* message;
    std::function<void(ExceptionBoundaryTest&)> raise;
  };
  // Each case raises one exception through a different way in; the loop below expects exactly one
  // report carrying that message, made outside any paint.
  const std::vector<Case> cases{
      {"key",
       [](ExceptionBoundaryTest& t) {
         t.edit->OnKeyDown = [](TObject*, WORD&, TShiftState) { throw Exception("key"); };
         QTest::keyClick(t.edit->lineEdit(), Qt::Key_A);
         // Cleared so that the key click of the signal case does not raise "key" again.
         t.edit->OnKeyDown = nullptr;
       }},
      {"mouse",
       [](ExceptionBoundaryTest& t) {
         t.edit->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("mouse"); };
         QTest::mouseClick(t.edit->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
         t.edit->OnMouseDown = nullptr;
       }},
      {"paint",
       [](ExceptionBoundaryTest& t) {
         t.edit->painting = &t.painting;
         t.edit->failPaint = true;
         t.edit->lineEdit()->repaint();
         // Checked right after the synchronous repaint: no report has been made yet, so no box can
         // appear inside the paint; the report only comes once events are processed below.
         EXPECT_TRUE(t.handled.empty()) << "no box inside a paint";
       }},
      {"timer", [](ExceptionBoundaryTest&) { QTimer::singleShot(0, [] { guarded(nullptr, [] { throw Exception("timer"); }); }); }},
      {"posted call", [](ExceptionBoundaryTest&) { postCall([] { throw Exception("posted call"); }); }},
      {"message", [](ExceptionBoundaryTest& t) { PostMessage(t.edit, WM_FAIL, 0, 0); }},
      {"signal",
       [](ExceptionBoundaryTest& t) {
         t.edit->OnChange = [](TObject*) { throw Exception("signal"); };
         QTest::keyClick(t.edit->lineEdit(), Qt::Key_B);
         t.edit->OnChange = nullptr;
       }},
      {"nested loop",
       [](ExceptionBoundaryTest& t) {
         SetCaptureControl(t.edit);
         // Posted in this order, so the raise is handled inside the nested loop and the release
         // then ends runCaptureLoop.
         postCall([] { throw Exception("nested loop"); });
         postCall([] { ReleaseCapture(); });
         runCaptureLoop(t.edit);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    handled.clear();
    c.raise(*this);
    bool loopWentOn = false;
    // Posted after the raise; if it runs, the loop survived the exception.
    postCall([&] { loopWentOn = true; });
    // Several passes let work posted during handling run as well, such as the report that follows
    // a failed paint.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // Exactly one entry: each exception is reported once and is not reported again by an outer
    // boundary.
    EXPECT_EQ(handled, (std::vector<Handled>{{c.message, false}}));
    EXPECT_TRUE(loopWentOn);
  }
}

TEST_F(ExceptionBoundaryTest, AChangeHandlerFiredBySettingTheTextRaisesToTheSetter) {
  Application->OnException = nullptr;
  ScriptedMessageBoxes boxes;  // none expected
  edit->OnChange = [](TObject*) { throw EDatabaseError("Field 'Code' must have a value"); };
  // With no OnException set, the change handler's exception passes out of SetText to its caller,
  // and the new text stays set.
  EXPECT_THROW(edit->SetText("x"), EDatabaseError);
  EXPECT_EQ(edit->Text(), "x");
}

TEST_F(ExceptionBoundaryTest, ARaisingDestroyHandlerIsReportedAndTheFreeCompletes) {
  struct TRaisingForm : TTestForm {
    void DoDestroy() override { throw Exception("destroy"); }
  };
  auto* doomed = new TRaisingForm;
  auto* child = new TTestEdit(doomed, doomed);
  // ControlRef turns false once its control is freed, which shows that deleting the form freed its
  // child despite the raise.
  ControlRef childRef(child);
  delete doomed;
  EXPECT_FALSE(childRef);
  EXPECT_EQ(handled, (std::vector<Handled>{{"destroy", false}}));
}

TEST_F(ExceptionBoundaryTest, TheBackstopCatchesWhatEscapedAndCountsIt) {
  struct Leaky : QObject {
    // A plain QObject whose event() throws is covered by no framework boundary, so only the
    // application's notify backstop catches it.
    bool event(QEvent*) override { throw Exception("escaped"); }
  } leaky;
  auto& app = widgetApplication();
  const int before = app.escapedExceptions();
  QEvent event(QEvent::User);
  // Raised before the send, so the global count check at the end of the run matches.
  ++deliberateEscapes;
  QCoreApplication::sendEvent(&leaky, &event);
  // The count rises during sendEvent itself.
  EXPECT_EQ(app.escapedExceptions(), before + 1);
  // Events are processed before the report is checked.
  QApplication::processEvents();
  EXPECT_EQ(handled, (std::vector<Handled>{{"escaped", false}}));
}

}  // namespace
}  // namespace qn::ui::testing
