/*
 * Tests the login and password dialogs in two modes. While a ScriptedLoginDialogs object is alive,
 * calls are answered in order from its queued expectations, where nullopt stands for Cancel, and
 * it records the requests it answered, including the default user name passed in. Without it, the
 * program's real modal dialog opens and a timer fills it in. The form underneath must be
 * deactivated and reactivated around the dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "framework/ui/dialogs/LoginDialogs.h"
#include "framework/ui/testing/ScriptedServices.h"
#include "framework/ui/tests/FormTestSupport.h"

namespace qn::ui::testing {
namespace {

TEST(LoginDialogTest, TheScriptAnswersUserAndPasswordAndCancel) {
  qtApplication();
  ScriptedLoginDialogs dialogs;
  dialogs.expectLogin("CASES", LoginAnswer{"jsmith", "s3cret"}).expectLogin("CASES", std::nullopt);
  dialogs.expectPassword("YCase.QF", AnsiString("owner")).expectPassword("YCase.QF", std::nullopt);

  auto first = showLoginDialog({"CASES", "admin"});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->userName, "jsmith");
  EXPECT_EQ(first->password, "s3cret");
  EXPECT_FALSE(showLoginDialog({"CASES", "admin"})) << "Cancel";
  EXPECT_EQ(dialogs.loginsShown().at(0).userName, "admin");
  EXPECT_EQ(showPasswordDialog("YCase.QF"), AnsiString("owner"));
  EXPECT_FALSE(showPasswordDialog("YCase.QF"));
}

TEST(LoginDialogTest, TheFormUnderTheDialogIsDeactivatedWhileItIsOpen) {
  qtApplication();
  ScriptedLoginDialogs dialogs;
  dialogs.expectPassword("YCase.QF", AnsiString("owner"));
  EXPECT_EQ(activationLogAround([] { showPasswordDialog("YCase.QF"); }), (Log{"deactivate F", "activate F"}));
}

TEST(LoginDialogTest, TheProgramsDialogAnswersWhatWasTyped) {
  qtApplication();
  // showLoginDialog blocks in the modal dialog, so a 20 ms timer polls until the dialog is active,
  // fills its two line edits and accepts it.
  QTimer typist;
  QObject::connect(&typist, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    typist.stop();
    const auto edits = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    edits[0]->setText("jsmith");
    edits[1]->setText("s3cret");
    dialog->accept();
  });
  typist.start(20);
  auto answer = showLoginDialog({"CASES", "admin"});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->userName, "jsmith");
  EXPECT_EQ(answer->password, "s3cret");
}

}  // namespace
}  // namespace qn::ui::testing
