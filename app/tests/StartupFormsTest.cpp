// The main block's creation of its forms by class name, on test classes registered under the
// program's names (this test program links none of the real forms).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/MainBlock.h"
#include "app/SingleInstance.h"
#include "app/StartupForms.h"
#include "app/tests/StartupStandIns.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Exception.h"
#include "framework/base/FormVariables.h"
#include "framework/base/IntegerText.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/tests/ChildProgram.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/engine/EngineErrorTexts.h"

namespace {

// The log every test form writes its class name to once it is built. A function-local static is
// created on first use, so it exists before any form needs it. SetUp empties it, so each test sees
// only its own creations.
std::vector<AnsiString>& creations() {
  static std::vector<AnsiString> log;
  return log;
}

// Base of every test form. AfterConstruction runs the form's own handling first and then logs the
// class name. The log's order is therefore the order in which forms finished being built, and a
// form whose construction throws is never logged.
class TStartupTestForm : public TForm {
  QN_CLASS(TStartupTestForm, TForm)
 public:
  explicit TStartupTestForm(TComponent* AOwner) : TForm(AOwner) {}
  void AfterConstruction() override {
    TForm::AfterConstruction();
    creations().push_back(ClassName());
  }
};

// Registered under the program's main window name, which comes first in the program's list, so the
// tests expect it to become the main form.
class TCaseF : public TStartupTestForm {
  QN_CLASS(TCaseF, TStartupTestForm)
 public:
  explicit TCaseF(TComponent* AOwner) : TStartupTestForm(AOwner) {}
};
// Declares the 28 other forms of the program's list on this base, together with
// RegisterStartupStandIns. Their creations are logged too.
QN_STARTUP_STAND_INS(TStartupTestForm)

// Its creation handler fails, as a form whose tables cannot open does.
class TFailingStartupF : public TStartupTestForm {
  QN_CLASS(TFailingStartupF, TStartupTestForm)
 public:
  explicit TFailingStartupF(TComponent* AOwner) : TStartupTestForm(AOwner) {}
  // Throws before the base's AfterConstruction, so this form never reaches the log; the tests then
  // expect nothing after it in the list to be created.
  void AfterConstruction() override { throw Exception("The case file cannot be opened."); }
};

// Registered as a form variable in one test: creating TCaseF must set it to the new form.
TCaseF* CaseF = nullptr;

void registerAllNames() {
  RegisterClass<TCaseF>();
  RegisterStartupStandIns();
}

class StartupFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    registerAllNames();
    // Registered apart from the program's names, so it is created only by the lists that name it.
    RegisterClass<TFailingStartupF>();
    creations().clear();
  }
  void TearDown() override {
    // Only the forms a test put into made are deleted; tests that start the main block put just
    // the main form there. The mutex is dropped so no test's mutex outlives that test.
    for (TComponent* form : made) delete form;
    SingleInstanceProgramHMutex.reset();
  }
  std::vector<TComponent*> made;
};

TEST_F(StartupFormsTest, FormsAreCreatedInTheProgramsOrderWithTheMainWindowFirst) {
  ASSERT_EQ(StartupFormClassNames().size(), 29u);
  made = CreateStartupForms(*Application, StartupFormClassNames());
  // The log equals the list: each name was created once, in the list's order, and its
  // AfterConstruction ran.
  EXPECT_EQ(creations(), StartupFormClassNames());
  ASSERT_EQ(made.size(), 29u);
  EXPECT_EQ(Application->MainForm(), made.front());
  EXPECT_EQ(made.front()->ClassName(), "TCaseF");
  for (TComponent* form : made) EXPECT_EQ(form->Owner(), Application);
}

TEST_F(StartupFormsTest, FormVariableIsSetBeforeTheCreationHandlersRun) {
  AnsiString seenInHandler = "not run";
  RegisterFormVariable("TCaseMiscF", [&](TComponent*) {
    // The handler reads the log. If TCaseMiscF is not yet its last entry, the variable was set
    // before that form's AfterConstruction logged it.
    seenInHandler = creations().empty() || creations().back() != "TCaseMiscF" ? "before" : "after";
  });
  RegisterFormVariable(CaseF);
  made = CreateStartupForms(*Application, {"TCaseF", "TCaseMiscF"});
  EXPECT_EQ(CaseF, made.front());
  EXPECT_EQ(seenInHandler, "before");
  // Replaces the handler with an empty one so no later creation calls a lambda that holds a
  // reference to this test's ended local.
  RegisterFormVariable("TCaseMiscF", [](TComponent*) {});
}

// Every form of the list is built: a name without a class is a start that cannot go on, reported
// like a creation that fails.
TEST_F(StartupFormsTest, ANameWithoutARegisteredClassFailsTheStart) {
  std::ostringstream errors;
  {
    qn::ui::testing::ScriptedMessageBoxes boxes;
    boxes.expect(mtError, "Class TNotBuiltF is not registered");
    // The missing name sits between two registered ones: TCaseF is built, TNotBuiltF fails, and
    // TDM must not be built.
    EXPECT_FALSE(StartMainBlock(errors, {"TCaseF", "TNotBuiltF", "TDM"}));
  }
  EXPECT_NE(errors.str().find("TNotBuiltF"), std::string::npos);
  EXPECT_EQ(creations(), (std::vector<AnsiString>{"TCaseF"})) << "nothing after the missing form is created";
  made = {Application->MainForm()};
}

TEST_F(StartupFormsTest, AFailingCreationIsReportedAndTheMutexIsReleasedForTheNextStart) {
  SingleInstanceProgramHMutex = std::make_unique<qn::os::NamedMutex>("StartupFormsTestMutex");
  // A zero wait on a free mutex is acquired at once, so this process holds it when the start
  // fails.
  ASSERT_EQ(SingleInstanceProgramHMutex->wait(0), qn::os::WaitResult::Acquired);
  std::ostringstream errors;
  {
    qn::ui::testing::ScriptedMessageBoxes boxes;
    boxes.expect(mtError, "The case file cannot be opened.");
    EXPECT_FALSE(StartMainBlock(errors, {"TCaseF", "TFailingStartupF", "TDM"}));
  }
  EXPECT_NE(errors.str().find("The case file cannot be opened."), std::string::npos);
  EXPECT_EQ(creations(), (std::vector<AnsiString>{"TCaseF"})) << "nothing after the failure is created";
  EXPECT_EQ(SingleInstanceProgramHMutex, nullptr);
  // Another process waiting for the mutex gets it at once.
  auto child = qn::os::testing::startChild({"mutex-try", "StartupFormsTestMutex", "0"});
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(qn::os::testing::waitForExit(*child), 0u);
  made = {Application->MainForm()};
}

TEST_F(StartupFormsTest, StartingSetsTheApplicationTitleAndHelpFile) {
  std::ostringstream errors;
  ASSERT_TRUE(StartMainBlock(errors, {"TCaseF"}));
  EXPECT_EQ(Application->Title(), " ");
  EXPECT_EQ(Application->HelpFile(), "QNW.hlp");
  auto* main = dynamic_cast<TForm*>(Application->MainForm());
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->hasWindow()) << "the next start-up's search needs the main window's window";
  made = {main};
}

// The engine facade's answer for one failure: its code, and one stack entry with the record
// manager's status and text.
class OneEngineError : public EngineErrorTexts {
 public:
  OneEngineError(uint16_t code, int32_t status) : code_(code), status_(status) {}
  AnsiString GetErrorText(uint16_t) override { return "Engine code " + IntToStr(code_) + "."; }
  uint16_t GetErrorEntry(uint16_t index, int32_t& nativeStatus, AnsiString& text) override {
    // Only index 1 has an entry. Any other index answers 0 and leaves both outputs untouched.
    if (index != 1) return 0;
    nativeStatus = status_;
    text = "Btrieve Status " + IntToStr(status_) + ".";
    return code_;
  }

 private:
  uint16_t code_;
  int32_t status_;
};

// An engine failure no step caught reaches the program's own handler: told in words, never with
// the engine's status and codes.
TEST_F(StartupFormsTest, AnEngineFailureNoStepCaughtIsToldInWords) {
  std::ostringstream errors;
  ASSERT_TRUE(StartMainBlock(errors, {"TCaseF"}));
  made = {Application->MainForm()};
  struct Case {
    uint16_t code;
    int32_t status;
    const char* told;
  };
  // Each case throws an engine error with its code and one status, then checks the exact words the
  // handler shows. The codes and statuses are passed through as given.
  for (const Case& c : {Case{0x2801, 84, "A record could not be read: another workstation is writing to its file.\r\r"
                                           "Please try again."},
                        Case{0x2503, 18, "The disk of the data folder is full."}}) {
    SCOPED_TRACE(c.status);
    qn::ui::testing::ScriptedMessageBoxes boxes;
    boxes.expect(mtError, c.told);
    OneEngineError engine(c.code, c.status);
    try {
      // Thrown and caught here so that HandleException runs while this exception is the one being
      // handled; the sender passed is null.
      throw ETDBEngineError(engine, c.code);
    } catch (...) {
      Application->HandleException(nullptr);
    }
  }
}

}  // namespace
