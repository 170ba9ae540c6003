/*
 * Tests IntervalTimer with a manual clock. It fires each time a full interval has passed, never
 * while disabled, and restarts its interval when enabled again. Exceptions raised by its handler
 * go to the application's error boxes while the timer keeps running. A final test uses the real
 * clock to show that a Qt timer drives it in the running program.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "framework/base/Clock.h"
#include "framework/base/Exception.h"
#include "framework/base/Tick.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

// Five minutes is 300000 milliseconds.
constexpr std::uint32_t kFiveMinutes = 5 * 60 * 1000;

// Installs a manual clock starting at 50000 ms. pass advances it and then processes messages so a
// due timer can fire; the destructor removes the clock.
struct ManualTime {
  qn::ManualClock clock{50000};
  ManualTime() {
    qn::ui::testing::qtApplication();
    qn::setClock(&clock);
  }
  ~ManualTime() { qn::setClock(nullptr); }
  void pass(std::uint64_t ms) {
    clock.advance(ms);
    Application->ProcessMessages();
  }
};

TEST(IntervalTimerTest, FiresOnceWhenTheIntervalHasPassedAndNotBefore) {
  ManualTime time;
  IntervalTimer timer;
  int fired = 0;
  timer.OnTimer = [&](TObject*) { ++fired; };
  timer.SetInterval(kFiveMinutes);
  time.pass(kFiveMinutes - 1);
  EXPECT_EQ(fired, 0);
  time.pass(1);
  EXPECT_EQ(fired, 1);
  // The second firing comes a full interval after the first, not earlier.
  time.pass(kFiveMinutes - 1);
  EXPECT_EQ(fired, 1);
  time.pass(1);
  EXPECT_EQ(fired, 2) << "and again after each interval";
}

TEST(IntervalTimerTest, ADisabledTimerNeverFires) {
  ManualTime time;
  IntervalTimer timer;
  int fired = 0;
  timer.OnTimer = [&](TObject*) { ++fired; };
  timer.SetInterval(kFiveMinutes);
  timer.SetEnabled(false);
  time.pass(3 * kFiveMinutes);
  EXPECT_EQ(fired, 0);
}

TEST(IntervalTimerTest, EnablingAgainStartsTheIntervalAnew) {
  ManualTime time;
  IntervalTimer timer;
  int fired = 0;
  timer.OnTimer = [&](TObject*) { ++fired; };
  timer.SetInterval(kFiveMinutes);
  time.pass(kFiveMinutes - 10);
  // Enabling an already enabled timer restarts its interval: enabled at 299990 ms in, it stays
  // silent until 599990 ms in, not 300000.
  timer.SetEnabled(true);
  time.pass(kFiveMinutes - 1);
  EXPECT_EQ(fired, 0);
  time.pass(1);
  EXPECT_EQ(fired, 1);
}

TEST(IntervalTimerTest, WhatAHandlerRaisesGoesToTheApplicationAndTheTimerGoesOn) {
  ManualTime time;
  qn::ui::testing::ScriptedMessageBoxes boxes;
  // Both firings raise, and each must produce its own error box with the handler's message, which
  // shows the timer kept running after the first.
  boxes.expect(mtError, "The stay-alive file cannot be read.").expect(mtError, "The stay-alive file cannot be read.");
  IntervalTimer timer;
  timer.SetInterval(1000);
  timer.OnTimer = [](TObject*) { throw Exception("The stay-alive file cannot be read."); };
  time.pass(1000);
  time.pass(1000);
}

TEST(IntervalTimerTest, InTheProgramAQtTimerWakesTheLoopOnTheRealClock) {
  qn::ui::testing::qtApplication();
  IntervalTimer timer;
  timer.SetInterval(30);
  int fired = 0;
  timer.OnTimer = [&](TObject*) {
    // The handler disables the timer on its second firing; the loop waits for events up to 5
    // seconds of real time.
    if (++fired == 2) timer.SetEnabled(false);
  };
  const std::uint32_t start = GetTickCount();
  while (fired < 2 && GetTickCount() - start < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_EQ(fired, 2);
}

}  // namespace
