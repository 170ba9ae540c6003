#pragma once
// Keys as the keyboard delivers them to the program on the demo: to whatever widget has the
// focus, the program's messages handled after each. Test code only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "casewindow/CaseF.h"
#include "framework/ui/kernel/Application.h"

namespace demoprograms {

inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), k, modifiers);
  Application->ProcessMessages();
}
inline void type(const char* text) {
  QTest::keyClicks(QApplication::focusWidget(), text);
  Application->ProcessMessages();
}
inline void tab() { key(Qt::Key_Tab); }

// The main window made the active one, as a user's first click makes it.
inline ::testing::AssertionResult activateCaseWindow() {
  CaseF->Window()->activateWindow();
  if (!QTest::qWaitForWindowActive(CaseF->Window())) return ::testing::AssertionFailure() << "the window never became active";
  Application->ProcessMessages();
  return ::testing::AssertionSuccess();
}

}  // namespace demoprograms
