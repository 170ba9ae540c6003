// The narrative code chooser beside the description editor: made by class name into its variable,
// its searches by code and by text, the token its Insert button picks, and the request for a new
// code heard by the suite's main program.
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cstdlib>

#include "casewindow/panels/NarrDscF.h"
#include "casewindow/tests/DemoStartFixture.h"
#include "casewindow/tests/SiblingMessages.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/controls/Memo.h"
#include "testing/TestDirs.h"

namespace casewindow_test {
namespace {

using json = nlohmann::json;

// Each entry is a code, padding to a six-character column, then its text; "HR" and "HRG" share a
// prefix, so the searches must choose the first entry that begins with what is typed.
const std::vector<AnsiString> kCodes = {
    "ABC   about the contract",
    "HR    hearing preparation",
    "HRG   hearing attended",
    "LTR   letter to client",
};

// Each test gets a new chooser that the fixture owns and destroys, with the four codes loaded
// before it is shown.
class NarrativeChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget is built, so this call comes before the
    // chooser is made.
    qn::ui::testing::qtApplication();
    chooser = std::make_unique<TNarrDscF>(nullptr);
    chooser->SetCodes(kCodes);
    chooser->Show();
    // The key and mouse events sent later need a mapped window, so the test waits until the window
    // is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser->Window()));
  }
  // Focus goes to the edit and the queue is drained before the keys are sent, so the keys reach
  // this edit; draining again lets the chooser's handlers finish before the test reads the list.
  void type(TEdit* search, const char* text) {
    search->SetFocus();
    Application->ProcessMessages();
    QTest::keyClicks(search->Window(), text);
    Application->ProcessMessages();
  }
  std::unique_ptr<TNarrDscF> chooser;
};

TEST_F(NarrativeChooserTest, IsMadeByClassNameIntoItsVariableAndShowsTheFirstCode) {
  // StoreFormVariable sets the global NarrDscF by class name; the global is reset so that nothing
  // later holds a pointer to a chooser the fixture destroys.
  ASSERT_TRUE(FindRegisteredClass("TNarrDscF"));
  EXPECT_TRUE(StoreFormVariable("TNarrDscF", chooser.get()));
  EXPECT_EQ(NarrDscF, chooser.get());
  NarrDscF = nullptr;
  EXPECT_EQ(chooser->Caption(), "Quillon Narrative Codes");
  EXPECT_EQ(chooser->FormStyle(), fsStayOnTop);
  // Shown, it gives the keyboard to the code search, whose entry clears the placeholder there.
  ASSERT_TRUE(QTest::qWaitForWindowActive(chooser->Window()));
  EXPECT_EQ(chooser->ActiveControl(), chooser->Edit1);
  EXPECT_EQ(chooser->Edit1->Text(), "");
  // Only the focused code search lost its placeholder; the description search still holds its own.
  EXPECT_EQ(chooser->Edit2->Text(), "<description search>");
  EXPECT_EQ(chooser->AddNarrBitBtn->Caption(), "&Add new narrative code");
  EXPECT_EQ(chooser->ExitBitBtn->Caption(), "E&xit");
  EXPECT_EQ(chooser->ListBox1->ItemIndex(), 0);
  EXPECT_EQ(chooser->Memo1->Text(), "about the contract");
  // The list fills the form's width less 18, and the Exit button's right edge lines up with the
  // list's right edge.
  EXPECT_EQ(chooser->ListBox1->Width(), chooser->Width() - 18);
  EXPECT_EQ(chooser->ExitBitBtn->Left() + chooser->ExitBitBtn->Width(),
            chooser->ListBox1->Left() + chooser->ListBox1->Width());
  // The screenshot goes to imagePath for inspection by eye; nothing is asserted about it.
  chooser->Window()->grab().toImage().save(QString::fromStdString(imagePath("narrative-chooser.png")));
}

// The main window's entries pad the text to its full length and carry the transaction type past
// it: a row shows the code and the text, and nothing runs past the list's edge.
TEST_F(NarrativeChooserTest, ARowIsTheCodeAndItsTextWithoutThePaddingAndTypeThatFollowIt) {
  chooser->Hide();
  chooser->SetCodes({"TCC   Telephone conference with client" + AnsiString(88, ' ') + "F"});
  chooser->Show();
  ASSERT_EQ(chooser->ListBox1->Items()->Count(), 1);
  // The 88 spaces and the F are cut from the row, and the memo drops the six-character code column
  // as well.
  EXPECT_EQ(chooser->ListBox1->Items()->Strings(0), "TCC   Telephone conference with client");
  EXPECT_EQ(chooser->Memo1->Text(), "Telephone conference with client");
}

TEST_F(NarrativeChooserTest, TheSearchesSelectTheFirstCodeOrTextThatBeginsWithWhatIsTyped) {
  // "H" selects index 1, HR, the first entry beginning with H; adding "RG" makes "HRG", which HR
  // does not begin with, so index 2 follows.
  type(chooser->Edit1, "H");
  EXPECT_EQ(chooser->ListBox1->ItemIndex(), 1);
  type(chooser->Edit1, "RG");
  EXPECT_EQ(chooser->ListBox1->ItemIndex(), 2);
  EXPECT_EQ(chooser->Memo1->Text(), "hearing attended");
  // The edit is emptied so that the next keys give "HR" alone rather than "HRGHR".
  chooser->Edit1->SetText("");
  type(chooser->Edit1, "HR");
  EXPECT_EQ(chooser->ListBox1->ItemIndex(), 1) << "the first item starting HR";
  // The description search matches the text after the code column, so "letter" selects LTR at
  // index 3.
  type(chooser->Edit2, "letter");
  EXPECT_EQ(chooser->Edit2->Text(), "letter") << "the placeholder went as the search was entered";
  EXPECT_EQ(chooser->ListBox1->ItemIndex(), 3);
  EXPECT_EQ(chooser->Memo1->Text(), "letter to client");
}

TEST_F(NarrativeChooserTest, InsertPicksThePlusAndTheSelectedCodeOnce) {
  type(chooser->Edit1, "HR");
  // NarrativeInsertText is global, so it is emptied before the press and again at the end for the
  // tests that follow.
  NarrativeInsertText.clear();
  QTest::mousePress(chooser->InsertBitBtn->Window(), Qt::LeftButton);
  // The token is set on the press, before any release: a plus, the code and a space.
  EXPECT_EQ(NarrativeInsertText, "+HR ");
  // LTR is selected while the button is still down, so the second press would pick it if a pending
  // token were overwritten.
  chooser->ListBox1->SetItemIndex(3);
  QTest::mouseRelease(chooser->InsertBitBtn->Window(), Qt::LeftButton);
  QTest::mousePress(chooser->InsertBitBtn->Window(), Qt::LeftButton);
  EXPECT_EQ(NarrativeInsertText, "+HR ") << "a token not yet inserted stays";
  QTest::mouseRelease(chooser->InsertBitBtn->Window(), Qt::LeftButton);
  NarrativeInsertText.clear();
}

TEST_F(NarrativeChooserTest, AddNewNarrativeCodeReachesTheMainProgramWithItsText) {
  const std::string scratch = qn::testing::makeScratchDir("narrative-chooser");
  const std::string log = scratch + "/sibling.jsonl";
  // The log path is placed in the environment before the process starts, and the started program
  // inherits it.
  setenv("QN_SIBLING_LOG", log.c_str(), 1);
  auto main = qn::os::startProcess(testProgramFolder() + "/qnsibling", {"--role", "main-program"});
  ASSERT_TRUE(main);
  // The main program must be ready for input before the click sends it the message.
  ASSERT_TRUE(main->waitForInputIdle(10000));
  chooser->AddNarrBitBtn->Click();
  EXPECT_FALSE(chooser->Visible());
  EXPECT_TRUE(chooser->AddRequested);
  // The message reaches another process, so the log is polled until an event appears rather than
  // read at once.
  ASSERT_TRUE(becomesTrue([&] { return !siblingEvents(log, "message", "main-program").empty(); }));
  const json heard = siblingEvents(log, "message", "main-program").front();
  EXPECT_EQ(heard["name"], "QN_Message_AddNarrCode");
  EXPECT_EQ(heard["text"], "Sending message to QnlMain: Add Narrative code");
  // The helper is stopped and the variable removed, so later tests start with neither.
  main->terminate();
  unsetenv("QN_SIBLING_LOG");
}

}  // namespace
}  // namespace casewindow_test
