/*
 * Tests the find and replace dialog in two ways: with ScriptedDialogs handling the window, and
 * with the real Qt window driven by its widgets. Heard turns each OnFind, OnReplace and OnClose
 * into a log line built from the dialog's fields at the moment of the notice, so a test can
 * compare what the owner was told, and in what order.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "framework/ui/dialogs/FindReplaceDialog.h"
#include "framework/ui/testing/ScriptedDialogs.h"
#include "framework/ui/tests/FormTestSupport.h"

namespace qn::ui::testing {
namespace {

// What the dialog told its owner, with the fields as they were then.
struct Heard {
  Log log;
  void listen(FindReplaceDialog& dialog) {
    dialog.OnFind = [this](TObject* sender) {
      auto* d = static_cast<FindReplaceDialog*>(sender);
      // For example "find hearing case" for FindText "hearing" with MatchCase set and WholeWord
      // clear.
      log.push_back("find " + d->FindText + (d->MatchCase ? " case" : "") + (d->WholeWord ? " word" : ""));
    };
    dialog.OnReplace = [this](TObject* sender) {
      auto* d = static_cast<FindReplaceDialog*>(sender);
      // LastAction tells Replace and ReplaceAll apart within the single OnReplace handler.
      const char* what = d->LastAction == FindReplaceAction::replaceAll ? "replace all " : "replace ";
      log.push_back(what + d->FindText + " by " + d->ReplaceText);
    };
    dialog.OnClose = [this](TObject*) { log.push_back("close"); };
  }
};

TEST(FindReplaceDialogTest, AScriptedWindowStaysOpenAndItsButtonsTellTheOwner) {
  qtApplication();
  ScriptedDialogs dialogs;
  // A replace dialog is scripted, so Execute opens a window that stays showing until it is closed.
  dialogs.expectFindReplace(FindReplaceKind::replace);
  FindReplaceDialog replace(nullptr, FindReplaceKind::replace);
  Heard heard;
  heard.listen(replace);
  replace.FindText = "Smith";
  replace.Execute();
  ASSERT_TRUE(replace.Showing());
  EXPECT_EQ(dialogs.openFindReplaceDialogs(), std::vector<FindReplaceDialog*>{&replace});

  replace.ReplaceText = "Smyth";
  // Each call fires its notice straight away with the current fields, giving the first three log
  // lines in order.
  replace.FindNext();
  replace.Replace();
  replace.ReplaceAll();
  replace.Execute();  // open already: no second window
  replace.CloseDialog();
  // The second close is ignored, so only one "close" is logged.
  replace.CloseDialog();
  EXPECT_FALSE(replace.Showing());
  EXPECT_TRUE(dialogs.openFindReplaceDialogs().empty());
  EXPECT_EQ(heard.log, (Log{"find Smith", "replace Smith by Smyth", "replace all Smith by Smyth", "close"}));
}

// Returns the first visible top-level QDialog, or null if none is open.
QDialog* openQtDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// Captions are matched exactly, including the & that marks the mnemonic.
QPushButton* buttonOf(QDialog* dialog, const QString& caption) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}

TEST(FindReplaceDialogTest, TheProgramsWindowIsModelessAndPassesWhatWasTyped) {
  qtApplication();
  Log log;
  TLoggedForm form(log, "F");
  ASSERT_TRUE(showActive(form));
  FindReplaceDialog find(&form, FindReplaceKind::find);
  find.HideDirection = true;
  find.FindText = "docket";
  Heard heard;
  heard.listen(find);
  // The window is modeless, so the test goes on while it stays open.
  find.Execute();  // returns at once
  QDialog* window = openQtDialog();
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->isModal());
  const auto edits = window->findChildren<QLineEdit*>();
  ASSERT_EQ(edits.size(), 1) << "a find dialog has no replacement field";
  EXPECT_EQ(edits[0]->text(), "docket");
  // HideDirection hides every direction radio button.
  for (QRadioButton* r : window->findChildren<QRadioButton*>()) EXPECT_FALSE(r->isVisible()) << "direction hidden";

  edits[0]->setText("hearing");
  for (QCheckBox* box : window->findChildren<QCheckBox*>())
    if (box->text() == "Match &case") box->setChecked(true);
  ASSERT_TRUE(buttonOf(window, "&Find Next"));
  buttonOf(window, "&Find Next")->click();
  ASSERT_TRUE(buttonOf(window, "Cancel"));
  // Cancel closes the window and sends OnClose, so the dialog no longer reports Showing.
  buttonOf(window, "Cancel")->click();
  EXPECT_FALSE(find.Showing());
  EXPECT_EQ(heard.log, (Log{"find hearing case", "close"}));
}

TEST(FindReplaceDialogTest, TheProgramsReplaceWindowOffersReplaceAll) {
  qtApplication();
  FindReplaceDialog replace(nullptr, FindReplaceKind::replace);
  replace.ReplaceText = "Jones";
  Heard heard;
  heard.listen(replace);
  replace.Execute();
  QDialog* window = openQtDialog();
  ASSERT_TRUE(window);
  const auto edits = window->findChildren<QLineEdit*>();
  // A replace window has two line edits: the find text first, then the replacement.
  ASSERT_EQ(edits.size(), 2);
  EXPECT_EQ(edits[1]->text(), "Jones");
  edits[0]->setText("Smith");
  ASSERT_TRUE(buttonOf(window, "Replace &All"));
  buttonOf(window, "Replace &All")->click();
  EXPECT_EQ(heard.log, (Log{"replace all Smith by Jones"}));
  // The program closes it: the window goes without a second close notice.
  replace.CloseDialog();
  // Pending deferred deletions are run so a window scheduled for deletion is gone before
  // openQtDialog looks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(openQtDialog(), nullptr);
  EXPECT_EQ(heard.log, (Log{"replace all Smith by Jones", "close"}));
}

}  // namespace
}  // namespace qn::ui::testing
