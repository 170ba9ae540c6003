/*
 * Tests how buttons on a form respond to the keyboard and mouse. Enter and Escape press a modal
 * dialog's default and cancel buttons, Space and clicks press a button, and Alt with an underlined
 * caption letter presses push, speed, check and radio buttons. Modal tests use postCall to queue
 * work that runs once runModal's event loop is going: wait for the window to be active, set the
 * focus, post a key. runModal's return value then carries the pressed button's modal result. Other
 * tests show the form with showActive and send Qt events directly, checking the clicks recorded by
 * each OnClick.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/RadioButton.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/UnderlinedLetter.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/tests/ButtonTestSupport.h"
#include "framework/ui/tests/FormTestSupport.h"

namespace qn::ui::testing {
namespace {

// A dialog with an edit that has the focus, an OK (default) and a Cancel (cancel) button.
class ButtonDialog : public TForm {
  QN_CLASS(ButtonDialog, TForm)
 public:
  // The controls are created by member initialisers before this body runs, so they can be parented
  // and placed here. Only ok and cancel record clicks; other has a modal result but no handler.
  ButtonDialog() : TForm(nullptr) {
    SetBounds(100, 100, 300, 200);
    edit->SetParent(this);
    for (TButton* b : {ok, cancel, other}) b->SetParent(this);
    // SetDefault makes ok the button for Enter and SetCancel makes cancel the button for Escape.
    // Each modal result set here is what runModal returns when that button is pressed.
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    other->SetModalResult(mrRetry);
    ok->SetTop(40);
    cancel->SetTop(80);
    other->SetTop(120);
    ok->OnClick = [this](TObject*) { clicks.push_back("ok"); };
    cancel->OnClick = [this](TObject*) { clicks.push_back("cancel"); };
    ActiveControlOnShow = edit;
  }
  TEdit* edit = new TEdit(this);
  TButton* ok = new TButton(this);
  TButton* cancel = new TButton(this);
  TButton* other = new TButton(this);
  TWinControl* ActiveControlOnShow;
  std::vector<std::string> clicks;
};

// Runs the dialog modally, pressing the key once it is active with the focus on focusTarget.
TModalResult runWithKey(ButtonDialog& dialog, TWinControl* focusTarget, WORD key) {
  // The lambda runs later, from the event loop that runModal starts, so it first waits for the
  // dialog to be active. The dialog stays alive because runModal has not returned while the lambda
  // runs.
  postCall([&dialog, focusTarget, key] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Window()));
    focusTarget->SetFocus();
    postKeyStroke(key);
  });
  return dialog.runModal();
}

TEST(ButtonTest, EnterAndEscapePressTheDefaultAndCancelButtonsOfAModalForm) {
  qtApplication();
  struct Row {
    WORD key;
    TModalResult result;
    const char* clicked;
  };
  for (const Row& row : {Row{VK_RETURN, mrOk, "ok"}, Row{VK_ESCAPE, mrCancel, "cancel"}}) {
    ButtonDialog dialog;
    // With the focus in the edit, Enter goes to ok and Escape to cancel. Each records its click
    // and ends the modal loop with its result.
    EXPECT_EQ(runWithKey(dialog, dialog.edit, row.key), row.result);
    EXPECT_EQ(dialog.clicks, std::vector<std::string>{row.clicked});
  }
}

TEST(ButtonTest, EnterPressesTheFocusedButtonRatherThanTheDefault) {
  qtApplication();
  ButtonDialog dialog;
  // The focused button takes Enter instead of the default, so the result is mrRetry. No click is
  // recorded because other has no OnClick.
  EXPECT_EQ(runWithKey(dialog, dialog.other, VK_RETURN), mrRetry);
  EXPECT_TRUE(dialog.clicks.empty());
}

TEST(ButtonTest, ADisabledDefaultButtonIsNotPressed) {
  qtApplication();
  ButtonDialog dialog;
  dialog.ok->SetEnabled(false);
  postCall([&dialog] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Window()));
    dialog.edit->SetFocus();
    postKeyStroke(VK_RETURN);
    // Queued behind the keystroke, this ends the modal loop with mrAbort, since an ignored Enter
    // leaves nothing else to close the dialog.
    postCall([&dialog] { dialog.SetModalResult(mrAbort); });
  });
  EXPECT_EQ(dialog.runModal(), mrAbort);
  EXPECT_TRUE(dialog.clicks.empty());
}

TEST(ButtonTest, SpaceAndAMouseClickEachClickTheFocusedButtonOnce) {
  qtApplication();
  ButtonDialog dialog;
  ASSERT_TRUE(showActive(dialog));
  dialog.ok->SetFocus();
  // Space clicks the focused ok once. The mouse click then goes straight to cancel's window at (5,
  // 5).
  QTest::keyClick(dialog.ok->Window(), Qt::Key_Space);
  EXPECT_EQ(dialog.clicks, std::vector<std::string>{"ok"});
  QTest::mouseClick(dialog.cancel->Window(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(dialog.clicks, (std::vector<std::string>{"ok", "cancel"}));
  // The form is not modal, yet pressing cancel still sets the form's ModalResult to cancel's
  // mrCancel.
  EXPECT_EQ(dialog.ModalResult(), mrCancel);
}

// A button pressed again soon after its click (the window system reports the second press as a
// double click) is clicked again.
TEST(ButtonTest, TwoQuickClicksClickTheButtonTwice) {
  qtApplication();
  ButtonDialog dialog;
  ASSERT_TRUE(showActive(dialog));
  // The events are press, release, double-click, release; the double-click event must count as the
  // second press.
  doubleClickAt(dialog.cancel->Window(), QPoint(5, 5));
  EXPECT_EQ(dialog.clicks, (std::vector<std::string>{"cancel", "cancel"}));
}

TEST(ButtonTest, AltAndTheUnderlinedLetterPressTheShownEnabledButton) {
  qtApplication();
  ButtonDialog dialog;
  dialog.ok->SetCaption("&Save");
  dialog.cancel->SetCaption("E&xit");
  dialog.other->SetCaption("Sa&ve as");
  dialog.other->OnClick = [&dialog](TObject*) { dialog.clicks.push_back("other"); };
  ASSERT_TRUE(showActive(dialog));
  dialog.edit->SetFocus();
  struct Row {
    Qt::Key key;
    const char* clicked;  // nullptr: nothing pressed
  };
  // Alt+S, X and V hit the letters after the ampersands. Q is in no caption, and A appears in
  // "Save" and "Save as" but is not underlined, so neither presses anything.
  const Row rows[] = {{Qt::Key_S, "ok"}, {Qt::Key_X, "cancel"}, {Qt::Key_V, "other"}, {Qt::Key_Q, nullptr}, {Qt::Key_A, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    dialog.clicks.clear();
    // The key is sent to the focused widget, the edit here, so the form must route the letter to
    // the button.
    QTest::keyClick(QApplication::focusWidget(), row.key, Qt::AltModifier);
    EXPECT_EQ(dialog.clicks, row.clicked ? std::vector<std::string>{row.clicked} : std::vector<std::string>{});
    // A letter that pressed a button must not also be typed into the edit.
    if (row.clicked) { EXPECT_TRUE(dialog.edit->Text().empty()) << "the letter is the button's, not the edit's"; }
  }
  // A disabled or hidden button is not pressed.
  dialog.clicks.clear();
  dialog.ok->SetEnabled(false);
  dialog.cancel->SetVisible(false);
  dialog.edit->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
  // Both letters are ignored: S belongs to the disabled ok and X to the hidden cancel.
  EXPECT_TRUE(dialog.clicks.empty());
  // Nor is an enabled button inside a disabled panel: it is drawn grey and takes no click.
  auto* panel = new TPanel(&dialog);
  panel->SetParent(&dialog);
  panel->SetBounds(150, 40, 120, 60);
  auto* print = new TButton(&dialog);
  print->SetParent(panel);
  print->SetCaption("&Print");
  print->OnClick = [&dialog](TObject*) { dialog.clicks.push_back("print"); };
  // print itself stays enabled; only its parent panel is disabled.
  panel->SetEnabled(false);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(dialog.clicks.empty());
  panel->SetEnabled(true);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(dialog.clicks, std::vector<std::string>{"print"});
}

// A speed button (a navigator's among them), a check box and a radio button underline their
// letters as a push button does, and take them: the letter a control shows underlined acts.
TEST(ButtonTest, AltAndTheUnderlinedLetterPressSpeedButtonsAndCheckTheBoxes) {
  qtApplication();
  ButtonDialog dialog;
  auto* add = new TSpeedButton(&dialog);
  add->SetParent(&dialog);
  add->SetBounds(100, 40, 120, 25);
  add->SetCaption("&Add New Address");
  add->OnClick = [&dialog](TObject*) { dialog.clicks.push_back("add"); };
  auto* box = new CheckBox(&dialog);
  box->SetParent(&dialog);
  box->SetBounds(100, 80, 120, 20);
  box->SetCaption("&Hidden");
  auto* radio = new RadioButton(&dialog);
  radio->SetParent(&dialog);
  radio->SetBounds(100, 110, 120, 20);
  radio->SetCaption("&Morning");
  ASSERT_TRUE(showActive(dialog));
  dialog.edit->SetFocus();
  // underlinedLetter gives the character after the ampersand, and 0 for an edit.
  EXPECT_EQ(underlinedLetter(*add), 'A');
  EXPECT_EQ(underlinedLetter(*box), 'H');
  EXPECT_EQ(underlinedLetter(*dialog.edit), 0) << "an edit's text underlines nothing";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(dialog.clicks, std::vector<std::string>{"add"});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
  // The box's letter checks it and moves the focus to it, so the next Alt letter is sent from the
  // box rather than the edit.
  EXPECT_EQ(box->State(), cbChecked);
  EXPECT_TRUE(box->Focused()) << "the box takes the focus with its letter";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
  EXPECT_TRUE(radio->Checked());
  // None of the letters reached the edit, which held the focus until Alt+H.
  EXPECT_TRUE(dialog.edit->Text().empty());
}

TEST(ButtonTest, TheCaptionIsShownAndPublished) {
  qtApplication();
  ButtonDialog dialog;
  // Writing the published Caption by name reaches the Qt button, whose text keeps the ampersand.
  // ModalResult reads back through the integer-property reader.
  ASSERT_TRUE(WriteStringProperty(dialog.ok, "Caption", "&Save"));
  EXPECT_EQ(static_cast<QPushButton*>(dialog.ok->Window())->text(), "&Save");
  EXPECT_EQ(ReadIntegerProperty(dialog.cancel, "ModalResult"), mrCancel);
}

}  // namespace
}  // namespace qn::ui::testing
