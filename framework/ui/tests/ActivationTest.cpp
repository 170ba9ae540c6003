/*
 * Tests how forms hear of activation. A form that logs its events is shown, and focus, showing,
 * clicks or application state events are driven through Qt; the expected log is then compared.
 * DockedForms builds a main form holding two side-by-side panel forms and clears the log once set
 * up, so each test sees only its own events. Short qWait calls let Qt deliver queued activation
 * events before the log is checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/ui/kernel/ActiveForm.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "framework/ui/tests/FormTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// A scripted box still takes the activation for the time it is shown: the form hears one
// deactivation and one activation, and is active again afterwards.
TEST(ActivationTest, AFormShowingAScriptedBoxIsDeactivatedAndActivatedAgainOnceEach) {
  qtApplication();
  Log log;
  TLoggedForm form(log, "F");
  ASSERT_TRUE(showActive(form));
  QTest::qWait(10);
  EXPECT_EQ(Screen->activeForm(), &form);
  log.clear();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "Save the changes?", mrYes);
  EXPECT_EQ(MessageDlg("Save the changes?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
  QTest::qWait(10);
  EXPECT_EQ(log, (Log{"deactivate F", "activate F"}));
  EXPECT_EQ(Screen->activeForm(), &form);
}

TEST(ActivationTest, ASecondFormTakesTheActivationAndGivesItBack) {
  qtApplication();
  Log log;
  TLoggedForm first(log, "A");
  TLoggedForm second(log, "B");
  ASSERT_TRUE(showActive(first));
  log.clear();
  ASSERT_TRUE(showActive(second));
  QTest::qWait(10);
  EXPECT_EQ(log, (Log{"show B", "deactivate A", "activate B"}));
  log.clear();
  // Hiding the second form gives the activation back to the first; the wait lets the window system
  // make it active before the log is read.
  second.Hide();
  EXPECT_TRUE(QTest::qWaitForWindowActive(first.Window()));
  QTest::qWait(10);
  EXPECT_EQ(log, (Log{"deactivate B", "activate A"}));
}

// A main form with two docked panel forms, each holding edits.
struct DockedForms {
  Log log;
  TLoggedForm main{log, "Main"};
  TLoggedForm* left = new TLoggedForm(log, "Left", &main);
  TLoggedForm* right = new TLoggedForm(log, "Right", &main);
  TTestEdit* leftEdit = new TTestEdit(left, left, "LeftEdit");
  TTestEdit* leftOther = new TTestEdit(left, left, "LeftOther");
  TTestEdit* rightEdit = new TTestEdit(right, right, "RightEdit");

  DockedForms() {
    // The panels are made children of the main window, 150 pixels wide each, so they sit side by
    // side in one window.
    left->SetParent(&main);
    right->SetParent(&main);
    left->SetBounds(0, 0, 150, 150);
    right->SetBounds(150, 0, 150, 150);
    // Moved down 40 pixels so it does not cover leftEdit.
    leftOther->SetTop(40);
    left->Show();
    right->Show();
    EXPECT_TRUE(showActive(main));
    leftEdit->SetFocus();
    log.clear();
  }
};

TEST(ActivationTest, FocusMovingToAnotherDockedFormDeactivatesOneAndActivatesTheOther) {
  qtApplication();
  DockedForms f;
  EXPECT_EQ(activeDockedForm(), f.left);
  // Focus moving between two edits of the same docked form must log nothing.
  f.leftOther->SetFocus();
  EXPECT_EQ(f.log, Log{}) << "a move inside one docked form changes nothing";
  f.rightEdit->SetFocus();
  EXPECT_EQ(f.log, (Log{"deactivate Left", "activate Right"}));
  EXPECT_EQ(f.left->ActiveControl(), f.leftOther) << "the left form keeps its active control";
  f.log.clear();
  // Focusing the left form itself hands the focus to leftOther, the control it kept.
  f.left->SetFocus();
  EXPECT_TRUE(f.leftOther->Focused()) << "coming back, the focus goes to the control it kept";
  EXPECT_EQ(f.log, (Log{"deactivate Right", "activate Left"}));
}

// A docked form that logs the messages its window gets.
class TMessageLoggingForm : public TForm {
  QN_CLASS(TMessageLoggingForm, TForm)
 public:
  TMessageLoggingForm(Log& log, TComponent* owner) : TForm(owner), log_(log) {}

 protected:
  // Messages are logged before TForm::WndProc handles them, so the log shows the order in which
  // they arrived.
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_MOUSEACTIVATE) log_.push_back("mouse activate");
    // LParam carries the sending control and the high word of WParam the notification code, so
    // EN_CHANGE, checked last below, is logged as 768.
    if (Message.Msg == WM_COMMAND) {
      auto* control = reinterpret_cast<TControl*>(Message.LParam);
      log_.push_back("command " + std::to_string(Message.WParam >> 16) + " from " + control->Name());
    }
    TForm::WndProc(Message);
  }

 private:
  Log& log_;
};

TEST(ActivationTest, AFormShownWithoutActivationLeavesTheActiveFormAndItsFocusAlone) {
  qtApplication();
  DockedForms f;
  TLoggedForm notes(f.log, "Notes");
  new TTestEdit(&notes, &notes, "NotesEdit");
  ASSERT_EQ(QApplication::focusWidget(), f.leftEdit->Window());
  // Shown twice: once when hidden and once while already visible; both times nothing may take the
  // activation or the focus from the left edit of the main form.
  for (const char* showing : {"first showing", "raised while shown"}) {
    SCOPED_TRACE(showing);
    notes.ShowWithoutActivating();
    QTest::qWait(20);
    EXPECT_TRUE(notes.Visible());
    EXPECT_EQ(Screen->activeForm(), &f.main);
    EXPECT_EQ(activeDockedForm(), f.left);
    EXPECT_EQ(Screen->ActiveControl(), f.leftEdit);
    EXPECT_EQ(QApplication::activeWindow(), f.main.Window());
    EXPECT_EQ(QApplication::focusWidget(), f.leftEdit->Window());
  }
  // The second showing logs no show at all, since the form was already visible.
  EXPECT_EQ(f.log, (Log{"show Notes"})) << "no form heard of an activation";
  f.log.clear();
  // The form's own activation afterwards is heard as any other.
  notes.SetFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(notes.Window()));
  QTest::qWait(10);
  EXPECT_EQ(f.log, (Log{"deactivate Left", "deactivate Main", "activate Notes"}));
}

TEST(ActivationTest, ADockedFormHearsOfAPressBeforeItsControlAndOfItsEditsFocus) {
  qtApplication();
  Log log;
  TForm main(nullptr);
  auto* panel = new TMessageLoggingForm(log, &main);
  panel->SetParent(&main);
  panel->SetBounds(0, 0, 200, 100);
  auto* edit = new TTestEdit(panel, panel, "Code");
  auto* other = new TTestEdit(&main, &main, "Outside");
  other->SetTop(150);
  edit->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("edit pressed"); };
  panel->Show();
  ASSERT_TRUE(showActive(main));
  // The focus starts outside the panel, so the click below moves it into the panel's edit.
  other->SetFocus();
  log.clear();
  QTest::mouseClick(edit->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
  // The panel hears of the press before the edit's own mouse handler runs, and in between hears of
  // its edit taking the focus.
  EXPECT_EQ(log, (Log{"mouse activate", "command 256 from Code", "edit pressed"}));
  log.clear();
  notifyDockedForm(edit, EN_CHANGE);
  EXPECT_EQ(log, Log{"command 768 from Code"});
}

}  // namespace
}  // namespace qn::ui::testing

namespace qn::ui::testing {
namespace {

TEST(ActivationTest, TheProgramsActivationHooksFollowItsWindowsAsAWhole) {
  qtApplication();
  Log log;
  // The hooks capture the local log and are cleared before the checks, so no later event writes
  // into it once the test has ended.
  Application->OnActivate = [&](TObject*) { log.push_back("program active"); };
  Application->OnDeactivate = [&](TObject*) { log.push_back("program inactive"); };
  // State change events sent straight to the application object stand in for the whole program
  // losing and regaining the activation.
  QApplicationStateChangeEvent away(Qt::ApplicationInactive);
  QApplication::sendEvent(QApplication::instance(), &away);
  QApplicationStateChangeEvent back(Qt::ApplicationActive);
  QApplication::sendEvent(QApplication::instance(), &back);
  Application->OnActivate = nullptr;
  Application->OnDeactivate = nullptr;
  EXPECT_EQ(log, (Log{"program inactive", "program active"}));
}

TEST(ActivationTest, TheCommandHookIsOfferedEveryActionFirst) {
  TComponent save(nullptr);
  save.SetName("SaveAction");
  std::vector<AnsiString> offered;
  Application->OnActionExecute = [&](TComponent* action, bool& handled) {
    offered.push_back(action->Name());
    handled = true;
  };
  // The hook sets handled, so ExecuteAction reports the action as handled.
  EXPECT_TRUE(Application->ExecuteAction(&save));
  Application->OnActionExecute = nullptr;
  EXPECT_FALSE(Application->ExecuteAction(&save)) << "without a hook nothing handles it";
  EXPECT_EQ(offered, std::vector<AnsiString>{"SaveAction"});
}

}  // namespace
}  // namespace qn::ui::testing
