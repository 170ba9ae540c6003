#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "framework/ui/TestProbe.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/tests/FormTestSupport.h"

namespace qn::ui::testing {
namespace {

std::string windowAnswer(FormBase& form) { return "window\t" + std::to_string(form.Window()->winId()); }

// A test driving two programs on one display turns the display to the window the probe names. A
// form shown without activation is not among the activated ones yet, while the window manager
// may be activating it: waiting for it, the test is told its window, not the one before it.
TEST(TestProbeWindowTest, AnAwaitedFormShownWithoutActivationIsTheWindowToTurnTo) {
  qtApplication();
  Log log;
  TLoggedForm main(log, "Main");
  TLoggedForm notes(log, "Notes");
  ASSERT_TRUE(showActive(main));
  QTest::qWait(10);
  EXPECT_EQ(answerTestProbe("window\tNotes"), windowAnswer(main)) << "not shown: the form active last";
  notes.ShowWithoutActivating();
  QTest::qWait(20);
  ASSERT_EQ(Screen->activeForm(), &main);
  EXPECT_EQ(answerTestProbe("window"), windowAnswer(main));
  EXPECT_EQ(answerTestProbe("window\tNotes"), windowAnswer(notes));
  EXPECT_EQ(answerTestProbe("window\tMain"), windowAnswer(main));
  notes.Hide();
  EXPECT_EQ(answerTestProbe("window\tNotes"), windowAnswer(main)) << "hidden again: the form active last";
}

}  // namespace
}  // namespace qn::ui::testing
