/*
 * Tests hints and help. A resting mouse shows a control's short hint after a fixed pause on a
 * manual clock, and the long hint is reported at once through hintChanged. Other tests cover how
 * hint text splits at the bar and where F1 takes its help context. A final test shows that help
 * which cannot be opened raises a warning naming the file, using a fake opener that always fails.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <QTest>

#include "framework/base/Clock.h"
#include "framework/ui/HintService.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "testing/TestFiles.h"
#include "framework/ui/testing/ScriptedServices.h"
#include "framework/ui/tests/FormTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// Shared setup for the hint tests. It installs a manual clock, shows a form with one hinted edit
// and one plain edit, and records every current hint that hintChanged reports.
struct HintForm {
  ManualClock clock{1000};
  TForm form{nullptr};
  TTestEdit* hinted = new TTestEdit(&form, &form, "Hinted");
  TTestEdit* plain = new TTestEdit(&form, &form, "Plain");
  Log changes;

  HintForm() {
    setClock(&clock);
    plain->SetTop(60);
    // The text before the bar is the short hint shown as a tooltip; the text after it is the long
    // hint passed to hintChanged.
    hinted->SetHint("Client code|Enter the client's code or press F2 to look it up");
    hinted->SetShowHint(true);
    EXPECT_TRUE(showActive(form));
    Application->hintChanged = [this](TObject*) { changes.push_back(Application->currentHint()); };
  }
  // Undoes the hook, the mouse-over state and the clock in that order, so no later test inherits a
  // hovered control or the manual time.
  ~HintForm() {
    Application->hintChanged = nullptr;
    mouseIsOver(nullptr, {});
    setClock(nullptr);
  }
  void moveOver(TTestEdit* edit) { QTest::mouseMove(edit->lineEdit(), QPoint(10, 5)); }
};

TEST(HintAndHelpTest, RestingOverAControlShowsItsShortHintAfterThePause) {
  qtApplication();
  HintForm f;
  RecordedTooltips tooltips;
  f.moveOver(f.hinted);
  EXPECT_EQ(f.changes, Log{"Enter the client's code or press F2 to look it up"});
  // One millisecond short of the pause shows nothing; the last millisecond shows the short hint,
  // and further time never shows it again during the same rest.
  f.clock.advance(kHintPauseMs - 1);
  Application->ProcessMessages();
  EXPECT_TRUE(tooltips.shown().empty()) << "the pause has not passed";
  f.clock.advance(1);
  Application->ProcessMessages();
  EXPECT_EQ(tooltips.shown(), std::vector<AnsiString>{"Client code"});
  f.clock.advance(5 * kHintPauseMs);
  Application->ProcessMessages();
  EXPECT_EQ(tooltips.shown().size(), 1u) << "shown once per rest";
}

TEST(HintAndHelpTest, MovingToAControlWithoutHintClearsTheCurrentHint) {
  qtApplication();
  HintForm f;
  RecordedTooltips tooltips;
  f.moveOver(f.hinted);
  // Moving onto a control with no hint reports an empty hint and cancels the pending tooltip.
  f.moveOver(f.plain);
  EXPECT_EQ(Application->currentHint(), "");
  EXPECT_EQ(f.changes, (Log{"Enter the client's code or press F2 to look it up", ""}));
  f.clock.advance(kHintPauseMs);
  Application->ProcessMessages();
  EXPECT_TRUE(tooltips.shown().empty());
}

TEST(HintAndHelpTest, AHintWithoutBarIsBothShortAndLong) {
  EXPECT_EQ(GetShortHint("Save"), "Save");
  EXPECT_EQ(GetLongHint("Save"), "Save");
  EXPECT_EQ(GetShortHint("Save|Saves the matter"), "Save");
  EXPECT_EQ(GetLongHint("Save|Saves the matter"), "Saves the matter");
}

TEST(HintAndHelpTest, F1AsksForTheFocusedControlsContextElseItsForms) {
  qtApplication();
  RecordedHelp help;
  Application->SetHelpFile("/opt/help/cases.html");
  TForm form(nullptr);
  auto* withContext = new TTestEdit(&form, &form, "WithContext");
  auto* without = new TTestEdit(&form, &form, "Without");
  without->SetTop(40);
  withContext->SetHelpContext(42);
  form.SetHelpContext(7);
  ASSERT_TRUE(showActive(form));
  withContext->SetFocus();
  // F1 on the edit with context 42 uses that context; on the edit without one, it falls back to
  // the form's 7; the explicit call passes 900. All three use the application's help file.
  QTest::keyClick(withContext->lineEdit(), Qt::Key_F1);
  without->SetFocus();
  QTest::keyClick(without->lineEdit(), Qt::Key_F1);
  Application->showHelpContext(900);
  ASSERT_EQ(help.requests().size(), 3u);
  EXPECT_EQ(help.requests()[0].context, 42);
  EXPECT_EQ(help.requests()[0].helpFile, "/opt/help/cases.html");
  EXPECT_EQ(help.requests()[1].context, 7);
  EXPECT_EQ(help.requests()[2].context, 900);
}

// The desktop's opener stands in a folder put first on PATH: it fails as one does where no
// program shows the file.
class FailingOpener {
 public:
  // Writes a script named xdg-open that exits with 3, makes it runnable by its owner, and puts its
  // folder first on PATH; the destructor restores the saved PATH.
  FailingOpener() : path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const std::string opener = folder.path().toStdString() + "/xdg-open";
    qn::testing::writeFileText(opener, "#!/bin/sh\nexit 3\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("PATH", (folder.path().toStdString() + ":" + path_).c_str(), 1);
  }
  ~FailingOpener() { setenv("PATH", path_.c_str(), 1); }
  QTemporaryDir folder;

 private:
  std::string path_;
};

TEST(HintAndHelpTest, HelpThatCannotOpenSaysSoNamingTheFile) {
  qtApplication();
  FailingOpener opener;
  const std::string page = opener.folder.path().toStdString() + "/cases.html";
  qn::testing::writeFileText(page, "<html></html>");
  const std::string missing = opener.folder.path().toStdString() + "/missing.html";
  // Each expected warning is this text followed by the file's path.
  const AnsiString unopened = "Help could not be opened: no program here shows the help file\r";
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, unopened + missing).expect(mtWarning, unopened + page);
  // A missing file is reported before showHelp returns. The existing page is reported only after
  // the opener fails, so the test waits up to 30 seconds for the second box.
  showHelp({missing, 0});
  EXPECT_EQ(boxes.shown().size(), 1u) << "a file that is not there is reported at once";
  showHelp({page, 12});
  EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.shown().size() == 2; }, 30000)) << "the opener failed unreported";
}

}  // namespace
}  // namespace qn::ui::testing
