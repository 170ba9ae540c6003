/*
 * Tests how focus moves between controls and which enter and exit handling each move runs.
 * FocusForm builds a form of nested panels and edits whose handlers all append to one log, then
 * focuses Current and clears the log. runMove makes one move of a given kind toward a target,
 * leaving only Current and the target as tab stops so Tab lands straight on it. The main test
 * crosses every move kind with four targets and four exit handlers (accept, abort, raise an error,
 * send focus elsewhere) and checks the log, Qt's focus widget and the screen's active-control
 * notices. Other tests cover the wheel, activation, popups, a form's first focus, losing the
 * focused control, presses on unfocusable controls and SetFocus where it cannot take effect.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "framework/base/Exception.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// A fatal assertion in a void helper returns only from the helper; the caller goes on.
void showActive(FormBase& form) {
  form.Show();
  form.Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
}

// A form whose controls log their enter and exit handling:
//   PanelA > InnerA > Current (> Child), Sibling;  PanelB > Other, InnerB > Deep;  Third.
struct FocusForm {
  // Members are built in declaration order, so each parent exists before the controls placed in
  // it.
  TTestForm* form = new TTestForm;
  Log log;
  TTestPanel* panelA = new TTestPanel(form, form, "PanelA");
  TTestPanel* innerA = new TTestPanel(form, panelA, "InnerA");
  TTestEdit* current = new TTestEdit(form, innerA, "Current");
  // Child is placed inside Current itself, so moving to it exits nothing: the log holds only
  // "enter Child".
  TTestEdit* child = new TTestEdit(form, current, "Child");
  TTestEdit* sibling = new TTestEdit(form, innerA, "Sibling");
  TTestPanel* panelB = new TTestPanel(form, form, "PanelB");
  TTestEdit* other = new TTestEdit(form, panelB, "Other");
  TTestPanel* innerB = new TTestPanel(form, panelB, "InnerB");
  TTestEdit* deep = new TTestEdit(form, innerB, "Deep");
  TTestEdit* third = new TTestEdit(form, form, "Third");

  FocusForm() {
    panelB->SetTop(100);
    third->SetTop(250);
    sibling->SetTop(30);
    innerB->SetBounds(0, 30, 150, 60);
    child->SetBounds(40, 2, 30, 16);
    // Every control logs its enter, exit, mouse-down and click handling under its own name.
    for (TWinControl* c : std::initializer_list<TWinControl*>{panelA, innerA, current, child, sibling, panelB, other, innerB, deep, third}) {
      std::string name = c->Name();
      c->OnEnter = [this, name](TObject*) { log.push_back("enter " + name); };
      c->OnExit = [this, name](TObject*) { log.push_back("exit " + name); };
      c->OnMouseDown = [this, name](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down " + name); };
      c->OnClick = [this, name](TObject*) { log.push_back("click " + name); };
    }
    showActive(*form);
    current->SetFocus();
    // Cleared after the first focus, so each test sees only its own moves.
    log.clear();
  }
  ~FocusForm() { delete form; }
  // Only these two are tab stops, so Tab and Shift+Tab both go from one to the other.
  void onlyTabStops(TWinControl* a, TWinControl* b) {
    // Panels are left out of this list and keep their own tab-stop setting.
    for (TWinControl* c : std::initializer_list<TWinControl*>{current, child, sibling, other, deep, third}) c->SetTabStop(c == a || c == b);
  }
};

enum class MoveKind { Tab, ShiftTab, EnterAsTab, Press, SetFocus, LabelAccelerator };
enum class ExitHandler { RaisesAbort, RaisesError, Accepts, FocusesThird };

const char* nameOf(MoveKind kind) {
  switch (kind) {
    case MoveKind::Tab: return "Tab";
    case MoveKind::ShiftTab: return "Shift+Tab";
    case MoveKind::EnterAsTab: return "Enter as Tab";
    case MoveKind::Press: return "press";
    case MoveKind::LabelAccelerator: return "label accelerator";
    // The default covers SetFocus.
    default: return "SetFocus";
  }
}

void runMove(FocusForm& f, MoveKind kind, TTestEdit* target) {
  f.onlyTabStops(f.current, target);
  QLineEdit* from = f.current->lineEdit();
  switch (kind) {
    case MoveKind::Tab: QTest::keyClick(from, Qt::Key_Tab); break;
    case MoveKind::ShiftTab: QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier); break;
    case MoveKind::EnterAsTab:
      // KeyPreview lets the form's OnKeyDown see Return first and turn it into Tab, so the key
      // then moves like Tab.
      f.form->SetKeyPreview(true);
      f.form->OnKeyDown = [](TObject*, WORD& key, TShiftState) {
        if (key == VK_RETURN) key = VK_TAB;
      };
      QTest::keyClick(from, Qt::Key_Return);
      break;
    case MoveKind::Press: QTest::mouseClick(target->lineEdit(), Qt::LeftButton, {}, QPoint(10, 8)); break;
    case MoveKind::SetFocus: target->SetFocus(); break;
    case MoveKind::LabelAccelerator: {
      // The label's "&Go to" caption makes Alt+G its accelerator, which hands focus to its
      // FocusControl.
      auto* label = new TextLabel(f.form);
      label->SetParent(f.form);
      label->SetBounds(300, 280, 60, 13);
      label->SetCaption("&Go to");
      label->SetFocusControl(target);
      QTest::keyClick(from, Qt::Key_G, Qt::AltModifier);
      break;
    }
  }
}

TEST(FocusTest, MovesRunExitAndEnterHandlingAndRefusalsKeepTheFocus) {
  qtApplication();
  struct Target {
    // A pointer to member, so each fresh FocusForm supplies its own control.
    TTestEdit* FocusForm::*member;
    Log accepted;  // the handling a completed move runs
  };
  // Sibling shares InnerA with Current, so only Current is exited. Other also exits InnerA and
  // PanelA and enters PanelB. Deep adds InnerB. Child lies inside Current, so Current is not
  // exited.
  const std::vector<Target> targets{
      {&FocusForm::sibling, {"exit Current", "enter Sibling"}},
      {&FocusForm::other, {"exit Current", "exit InnerA", "exit PanelA", "enter PanelB", "enter Other"}},
      {&FocusForm::deep, {"exit Current", "exit InnerA", "exit PanelA", "enter PanelB", "enter InnerB", "enter Deep"}},
      {&FocusForm::child, {"enter Child"}},
  };
  // Six kinds, four targets and four handlers: 96 runs, each on a fresh form.
  for (MoveKind kind : {MoveKind::Tab, MoveKind::ShiftTab, MoveKind::EnterAsTab, MoveKind::Press, MoveKind::SetFocus, MoveKind::LabelAccelerator}) {
    for (const Target& t : targets) {
      for (ExitHandler handler : {ExitHandler::RaisesAbort, ExitHandler::RaisesError, ExitHandler::Accepts, ExitHandler::FocusesThird}) {
        FocusForm f;
        TTestEdit* target = f.*t.member;
        SCOPED_TRACE(std::string(nameOf(kind)) + " to " + target->Name() + ", handler " + std::to_string(static_cast<int>(handler)));
        ScriptedMessageBoxes boxes;
        const bool toChild = target == f.child;
        // This replaces Current's logging OnExit but still logs "exit Current" first.
        f.current->OnExit = [&f, handler](TObject*) {
          f.log.push_back("exit Current");
          if (handler == ExitHandler::RaisesAbort) Abort();
          if (handler == ExitHandler::RaisesError) throw Exception("The code is not valid.");
          if (handler == ExitHandler::FocusesThird) f.third->SetFocus();
        };
        // A box is expected only when the exit runs: moving to Child never exits Current, and
        // Abort raises without a box.
        if (handler == ExitHandler::RaisesError && !toChild) boxes.expect(mtError, "The code is not valid.");
        int screenChanges = 0;
        Screen->activeControlChanged = [&](TObject*) { ++screenChanges; };
        runMove(f, kind, target);
        Screen->activeControlChanged = nullptr;

        // For Child no exit handler runs, so every handler ends as an accepted move.
        if (toChild || handler == ExitHandler::Accepts) {
          EXPECT_TRUE(target->Focused());
          // Only the first accepted.size() entries are compared, because a press adds down and
          // click entries after them; a shorter log is compared whole so the mismatch shows.
          EXPECT_EQ(f.log.size() >= t.accepted.size() ? Log(f.log.begin(), f.log.begin() + static_cast<long>(t.accepted.size())) : f.log, t.accepted);
          EXPECT_EQ(QApplication::focusWidget(), target->lineEdit());
          // Exactly one notice, however many containers the move crosses.
          EXPECT_EQ(screenChanges, 1);
          if (kind == MoveKind::Press) {
            EXPECT_EQ(f.log.back(), "click " + target->Name());
          }
        } else if (handler == ExitHandler::FocusesThird) {
          EXPECT_TRUE(f.third->Focused());
          EXPECT_EQ(f.log, (Log{"exit Current", "exit InnerA", "exit PanelA", "enter Third"}));
          EXPECT_EQ(QApplication::focusWidget(), f.third->lineEdit());
        } else {
          EXPECT_TRUE(f.current->Focused());
          EXPECT_EQ(f.log, Log{"exit Current"}) << "a refused press never reaches its control";
          EXPECT_EQ(QApplication::focusWidget(), f.current->lineEdit());
          EXPECT_EQ(screenChanges, 0);
        }
      }
    }
  }
}

TEST(FocusTest, TheWheelGoesToTheFocusedControlAndMovesNoFocus) {
  qtApplication();
  FocusForm f;
  auto* combo = new TTestCombo(f.form, f.panelB);
  combo->SetTop(70);
  combo->OnEnter = [&](TObject*) { f.log.push_back("enter combo"); };
  QComboBox* box = combo->combo();
  box->setCurrentIndex(1);
  // The combo's focus policy stays at or below StrongFocus, so it lacks Qt's WheelFocus and the
  // wheel cannot take focus.
  EXPECT_LE(box->focusPolicy(), Qt::StrongFocus);
  // Two deltas of -60 are sent to the combo; the wheel goes to the focused Current instead.
  // Together they make -120, one whole step, so wheelSteps reads -1 and the combo's index stays 1.
  for (int delta : {-60, -60}) {
    QPointF at(10, 10);
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
  }
  EXPECT_TRUE(f.current->Focused());
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(box->currentIndex(), 1);
  EXPECT_EQ(f.current->wheelSteps, -1) << "two half steps make one";
}

TEST(FocusTest, ActivationAndPopupsAreNoMoves) {
  qtApplication();
  FocusForm f;
  auto* combo = new TTestCombo(f.form, f.panelB);
  TTestForm second;
  // Another form takes activation: Current loses Qt focus, but its form keeps it as ActiveControl.
  showActive(second);
  EXPECT_FALSE(f.current->Focused());
  EXPECT_EQ(f.form->ActiveControl(), f.current);
  int screenChanges = 0;
  Screen->activeControlChanged = [&](TObject*) { ++screenChanges; };
  // Activating the form again restores focus to its ActiveControl with one notice and no enter or
  // exit handling.
  showActive(*f.form);
  Screen->activeControlChanged = nullptr;
  EXPECT_TRUE(f.current->Focused());
  EXPECT_EQ(screenChanges, 1);
  // Opening and closing the popup must log no enter or exit either.
  combo->combo()->showPopup();
  QApplication::processEvents();
  combo->combo()->hidePopup();
  QApplication::processEvents();
  EXPECT_TRUE(f.log.empty()) << ::testing::PrintToString(f.log);
  EXPECT_TRUE(f.current->Focused());
}

// Keys typed into a form just shown land in a control: the one it names, else its first in tab
// order, which is entered as a move would enter it.
TEST(FocusTest, AFormShownWithoutAnActiveControlFocusesItsFirstInTabOrder) {
  qtApplication();
  for (bool named : {false, true}) {
    SCOPED_TRACE(named);
    TTestForm form;
    // The graphic control is first on the form but takes no focus, and Skipped is not a tab stop.
    // Later is created before First, but SetTabOrder(0) puts First ahead of it.
    auto* label = new TTestGraphic(&form, &form);
    auto* skipped = new TTestEdit(&form, &form, "Skipped");
    auto* later = new TTestEdit(&form, &form, "Later");
    auto* first = new TTestEdit(&form, &form, "First");
    label->SetBounds(0, 0, 40, 20);
    skipped->SetTabStop(false);
    later->SetTop(30);
    first->SetTop(60);
    first->SetTabOrder(0);
    Log log;
    for (TTestEdit* e : {skipped, later, first}) {
      std::string name = e->Name();
      e->OnEnter = [&log, name](TObject*) { log.push_back("enter " + name); };
    }
    // A named control is focused instead of the first in tab order; its enter log is not checked.
    if (named) form.SetActiveControl(later);
    showActive(form);
    TTestEdit* expected = named ? later : first;
    EXPECT_EQ(form.ActiveControl(), expected);
    if (!named) {
      EXPECT_EQ(log, Log{"enter First"});
    }
    // Keys go to whatever holds Qt focus, which must be the expected control's line edit.
    QTest::keyClicks(QApplication::focusWidget(), "9:30a");
    EXPECT_EQ(expected->lineEdit()->text(), "9:30a");
  }
}

TEST(FocusTest, HiddenDisabledOrFreedFocusedControlsGiveTheFocusToTheNextOne) {
  qtApplication();
  // The three ways are hiding, disabling and deleting Current; Other is the only other tab stop,
  // so focus goes there.
  for (int way = 0; way < 3; ++way) {
    FocusForm f;
    f.onlyTabStops(f.current, f.other);
    SCOPED_TRACE(way);
    if (way == 0) f.current->Hide();
    if (way == 1) f.current->SetEnabled(false);
    if (way == 2) delete f.current;
    EXPECT_TRUE(f.other->Focused());
    EXPECT_EQ(f.log, Log{"enter Other"}) << "no exit handling: the control left is no longer usable";
    EXPECT_EQ(QApplication::focusWidget(), f.other->lineEdit());
  }
}

TEST(FocusTest, APressOnAControlThatTakesNoFocusRunsNoExitHandling) {
  qtApplication();
  FocusForm f;
  // The click below at (310, 15) in form coordinates falls inside this graphic, placed at (300,
  // 10) with a size of 40 by 20.
  auto* graphic = new TTestGraphic(f.form, f.form);
  graphic->SetBounds(300, 10, 40, 20);
  // Any exit handling would abort the press, so the click counts below show none runs.
  f.current->OnExit = [](TObject*) { Abort(); };
  int clicks = 0;
  graphic->OnClick = [&](TObject*) { ++clicks; };
  QTest::mouseClick(f.form->Window(), Qt::LeftButton, {}, QPoint(310, 15));
  EXPECT_EQ(clicks, 1);
  // A press on the panel's empty area reaches the panel's down and click handlers while focus
  // stays on Current.
  QTest::mouseClick(f.panelA->Window(), Qt::LeftButton, {}, QPoint(150, 80));
  EXPECT_EQ(f.log, (Log{"down PanelA", "click PanelA"})) << "delivered, with no exit handling";
  EXPECT_TRUE(f.current->Focused());
}

TEST(FocusTest, SetFocusOnAHiddenControlOrAnInactiveForm) {
  qtApplication();
  FocusForm f;
  f.other->Hide();
  // SetFocus on a hidden control raises EInvalidOperation whose message names the control.
  try {
    f.other->SetFocus();
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.Message()).find("Other"), std::string::npos) << e.Message();
  }
  TTestForm inactive;
  auto* edit = new TTestEdit(&inactive, &inactive, "Away");
  inactive.Show();
  QApplication::processEvents();
  f.form->Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form->Window()));
  // The other form is active, so SetFocus only records the edit as that form's ActiveControl and
  // takes no focus.
  edit->SetFocus();
  EXPECT_EQ(inactive.ActiveControl(), edit);
  EXPECT_FALSE(edit->Focused());
  EXPECT_TRUE(f.current->Focused());
}

}  // namespace
}  // namespace qn::ui::testing
