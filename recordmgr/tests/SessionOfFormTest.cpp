// What a session does for the components around it: the datasets and databases of a form follow
// the form's self-naming session, and starting the engine shows the hourglass.
#include <gtest/gtest.h>

#include <thread>

#include "framework/ui/kernel/Screen.h"
#include "recordmgr/tests/TestBinding.h"
#include "recordmgr/tests/TestDataset.h"
#include "recordmgr/tests/TestSession.h"

namespace {

using bindingtest::TestDatabaseComponent;
using bindingtest::TestSessionComponent;
using bindingtest::TestTableDataset;

// The screen cursor as the engine's first session saw it while starting.
TCursor cursorAtStart = crDefault;

// The engine session that the fixture installs; its start records the screen cursor into the
// shared cursorAtStart.
class CursorSeeingSession : public sessiontest::TestSession {
 public:
  using TestSession::TestSession;
  void DoStart() override { cursorAtStart = Screen->Cursor(); }
};

class SessionOfFormTest : public ::testing::Test {
 protected:
  // The engine's first session is built as a CursorSeeingSession, and the standard session is
  // named "Btrieve" and has no owner form. cursorAtStart is a shared global, so it is reset for
  // each test.
  SessionOfFormTest() {
    sessions.engineClass = &CreateSession<CursorSeeingSession>;
    standard = new TestSessionComponent(nullptr, sessions);
    standard->SetSessionName("Btrieve");
    cursorAtStart = crDefault;
  }
  // Puts the cursor back so that a cursor set in one test does not reach the next.
  ~SessionOfFormTest() override { Screen->SetCursor(crDefault); }

  bindingtest::TestSessionList sessions;
  TestSessionComponent* standard;
};

TEST_F(SessionOfFormTest, TheFormsDatasetsAndDatabasesFollowItsSelfNamingSession) {
  TComponent form(nullptr);
  auto* early = new TestTableDataset(&form, sessions);
  auto* session = new TestSessionComponent(&form, sessions);
  session->SetName("Session1");
  session->SetAutoSessionName(true);
  // A dataset made before the session still takes the session's generated name, which is the
  // component name followed by "_1", once AutoSessionName is set.
  EXPECT_EQ(early->SessionName(), "Session1_1");

  auto* later = new TestTableDataset(&form, sessions);
  auto* database = new TestDatabaseComponent(&form, sessions);
  // Datasets and databases added to the form later pick up the same session.
  EXPECT_EQ(later->SessionName(), "Session1_1");
  EXPECT_EQ(database->Session(), session);
  EXPECT_EQ(database->SessionName(), "Session1_1");

  session->SetName("Renamed");
  // Renaming the session renames the generated session name on every component of the form.
  EXPECT_EQ(early->SessionName(), "Renamed_1");
  EXPECT_EQ(later->SessionName(), "Renamed_1");
  EXPECT_EQ(database->SessionName(), "Renamed_1");

  // Elsewhere nothing changes.
  TComponent otherForm(nullptr);
  auto* elsewhere = new TestTableDataset(&otherForm, sessions);
  auto* otherDatabase = new TestDatabaseComponent(&otherForm, sessions);
  // On a form with no session, a dataset keeps an empty session name and a database falls back to
  // the standard session.
  EXPECT_EQ(elsewhere->SessionName(), "");
  EXPECT_EQ(otherDatabase->Session(), standard);
}

TEST_F(SessionOfFormTest, StartingTheEngineShowsTheHourglassAndPutsBackTheCursor) {
  standard->SetActive(true);
  // While the engine starts, the screen shows the hourglass; afterwards the default cursor is
  // back.
  EXPECT_EQ(cursorAtStart, crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(SessionOfFormTest, ACursorAlreadyChosenStaysWhileTheEngineStarts) {
  Screen->SetCursor(crCross);
  standard->SetActive(true);
  // A cursor that is already not the default is left in place while the engine starts, and it is
  // still there afterwards.
  EXPECT_EQ(cursorAtStart, crCross);
  EXPECT_EQ(Screen->Cursor(), crCross);
}

TEST_F(SessionOfFormTest, AnotherThreadStartsTheEngineWithoutTouchingTheCursor) {
  std::thread starter([&] { standard->SetActive(true); });
  starter.join();
  EXPECT_TRUE(standard->Active());
  // Started from another thread, the engine still runs its start, but the cursor stays at the
  // default both during and after it.
  EXPECT_EQ(cursorAtStart, crDefault);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

}  // namespace
