/*
 * Drives MessageDlg against real Qt message boxes. Each test first makes sure a Qt application
 * exists and keeps a QtMessageBoxesShown alive for its whole body. It then arms clickWhenShown
 * before calling MessageDlg, because MessageDlg blocks in a modal loop until its box closes. That
 * loop runs the queued timer, which reads the open box into a SeenBox and presses a button. The
 * test then checks both the modal result MessageDlg returned and what the box displayed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/dialogs/QtMessageBox.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/UnscriptedBoxes.h"

namespace {

// What the box on the screen showed, read while it was open.
struct SeenBox {
  // The text as QMessageBox::text reports it, after whatever line-break and code-page conversion
  // MessageDlg applied.
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // Stays NoButton both when the box has no default button and when the box was never read.
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the next box that opens by clicking the button `click`.
void clickWhenShown(QMessageBox::StandardButton click, SeenBox& seen) {
  // The shot can only fire once an event loop runs, and here that is MessageDlg's modal loop. So
  // the answer must be armed before the call. `seen` is captured by reference, so the caller's
  // SeenBox must outlive the blocking MessageDlg call.
  QTimer::singleShot(10, [click, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      // No modal box yet: arm another 10 ms shot and try again, with no limit on the retries.
      clickWhenShown(click, seen);
      return;
    }
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    // defaultButton yields the push button itself; standardButton maps it back to the enum value
    // the test tables compare against.
    seen.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
    // QMessageBox::button answers null for a button the box lacks, so passing NoButton always
    // closes the box through reject() rather than through a button.
    if (QAbstractButton* b = box->button(click)) b->click();
    else box->reject();
  });
}

TEST(QtMessageBoxTest, ShowsTextWithLineBreaksAndCodePage) {
  qn::ui::testing::qtApplication();
  const qn::ui::testing::QtMessageBoxesShown onTheScreen;
  SeenBox seen;
  clickWhenShown(QMessageBox::Ok, seen);
  // The two "\r" become two newlines and "\r\n" becomes one, and the single escaped byte arrives
  // as the character the expected string spells out.
  EXPECT_EQ(MessageDlg("Caf\xE9 closed.\r\rPlease contact us.\r\nBye", mtWarning, {mbOK}, 0), mrOk);
  EXPECT_EQ(seen.text, QString::fromUtf8("Caf\u00e9 closed.\n\nPlease contact us.\nBye"));
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

// Each case fixes the dialog kind, the offered buttons and the one clicked. It expects the modal
// result, the icon chosen by the kind and the default button listed for that case.
TEST(QtMessageBoxTest, EveryButtonGivesItsAnswer) {
  qn::ui::testing::qtApplication();
  const qn::ui::testing::QtMessageBoxesShown onTheScreen;
  struct Case {
    TMsgDlgType kind;
    TMsgDlgButtons buttons;
    QMessageBox::StandardButton click;
    TModalResult expected;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
  };
  using Q = QMessageBox;
  const Case cases[] = {
      {mtInformation, {mbOK}, Q::Ok, mrOk, Q::Information, Q::Ok},
      {mtInformation, mbOKCancel, Q::Cancel, mrCancel, Q::Information, Q::Ok},
      {mtConfirmation, {mbYes, mbNo}, Q::Yes, mrYes, Q::Question, Q::Yes},
      {mtConfirmation, {mbYes, mbNo}, Q::No, mrNo, Q::Question, Q::Yes},
      {mtConfirmation, mbYesNoCancel, Q::Cancel, mrCancel, Q::Question, Q::Yes},
      {mtError, {mbRetry, mbCancel}, Q::Retry, mrRetry, Q::Critical, Q::Retry},
      {mtWarning, mbAbortRetryIgnore, Q::Abort, mrAbort, Q::Warning, Q::Abort},
      {mtWarning, mbAbortRetryIgnore, Q::Ignore, mrIgnore, Q::Warning, Q::Abort},
      {mtCustom, {mbOK}, Q::Ok, mrOk, Q::NoIcon, Q::Ok},
  };
  for (const Case& c : cases) {
    SeenBox seen;
    clickWhenShown(c.click, seen);
    // Streaming the clicked button into the failure message names which case failed.
    EXPECT_EQ(MessageDlg("Question", c.kind, c.buttons, 0), c.expected) << c.click;
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    QMessageBox::StandardButtons expectedButtons;
    // Builds the expected button set from the offered TMsgDlgButtons through a fixed mapping, so
    // the box must show every offered button and no other.
    for (auto [b, q] : {std::pair{mbYes, Q::Yes}, {mbNo, Q::No}, {mbOK, Q::Ok}, {mbCancel, Q::Cancel},
                        {mbAbort, Q::Abort}, {mbRetry, Q::Retry}, {mbIgnore, Q::Ignore}})
      if (c.buttons.Contains(b)) expectedButtons |= q;
    EXPECT_EQ(seen.buttons, expectedButtons);
  }
}

TEST(QtMessageBoxTest, ClosedWithoutAButtonAnswersCancelWhenOffered) {
  qn::ui::testing::qtApplication();
  const qn::ui::testing::QtMessageBoxesShown onTheScreen;
  SeenBox seen;
  clickWhenShown(QMessageBox::NoButton, seen);  // closed by the window, not a button
  // A box offering Cancel and closed by reject() answers mrCancel, not mrNo or mrYes.
  EXPECT_EQ(MessageDlg("Leave?", mtConfirmation, mbYesNoCancel, 0), mrCancel);
}

TEST(QtMessageBoxTest, BoxAfterTerminationRequestStillWaitsForItsAnswer) {
  // A start-up that asks for its end goes on until the loop ends, and its later boxes are read.
  qn::ui::testing::qtApplication();
  const qn::ui::testing::QtMessageBoxesShown onTheScreen;
  // Termination is requested before the box is shown. The box must still appear and wait, and
  // seen.text proves it was really opened and read rather than answered unseen.
  Application->Terminate();
  SeenBox seen;
  clickWhenShown(QMessageBox::No, seen);
  EXPECT_EQ(MessageDlg("Second message", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
  EXPECT_EQ(seen.text, "Second message");
}

}  // namespace
