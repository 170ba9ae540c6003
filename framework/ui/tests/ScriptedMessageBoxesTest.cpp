/*
 * Checks ScriptedMessageBoxes, which answers MessageDlg, MessageDlgPos, ShowMessage and
 * Application->MessageBox from a script of expected boxes, each a kind, a text and an answer, and
 * records every box shown with its caption, buttons, default button and position. Boxes must come
 * in the script's order; a box out of order, of another kind or text, or with no script at all
 * ends the process with exit code 1 and a message, so those cases run as death tests. An expected
 * box that never comes, or an answer with no matching button, is reported as a nonfatal failure.
 * Scripts nest: an inner one answers while it lives, then the outer one answers again.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// Calls to expect chain; the second gives no answer, and the box still returns mrOk.
TEST(ScriptedMessageBoxesTest, ExpectedBoxGetsItsAnswer) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "Cancel changes to the current record?", mrNo)
      .expect(mtInformation, "You may not access Case at this time.\r");
  EXPECT_EQ(MessageDlg("Cancel changes to the current record?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
  EXPECT_EQ(MessageDlg("You may not access Case at this time.\r", mtInformation, {mbOK}, 0), mrOk);
  ASSERT_EQ(boxes.shown().size(), 2u);
  // The buttons compare equal though given in another order.
  EXPECT_EQ(boxes.shown()[0].buttons, (TMsgDlgButtons{mbNo, mbYes}));
}

// A box nobody expected ends the test at once, failed, naming it and the boxes before it: its
// answer would only lead the program on, into more boxes or a window nothing closes.
TEST(ScriptedMessageBoxesDeathTest, AnUnexpectedBoxEndsTheTestAtOnce) {
  // The threadsafe style runs the death test in a freshly started child process rather than a fork
  // of this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ScriptedMessageBoxes boxes;
        boxes.expect(mtConfirmation, "A record lock was encountered.  Retry?", mrYes);
        MessageDlg("A record lock was encountered.  Retry?", mtConfirmation, {mbYes, mbNo}, 0);
        MessageDlg("Unable to read Sysop.qc", mtError, {mbOK}, 0);
        std::fprintf(stderr, "went on after the box\n");
      },
      ::testing::ExitedWithCode(1),
      "an unexpected error box appeared: \"Unable to read Sysop.qc\"\nthe boxes shown before it:\n  "
      "confirmation: \"A record lock was encountered.  Retry\\?\"");
}

// A box of another text or kind than the one the script expects next ends the test at once: the
// program has left the script, and the answer meant for another box would lead it on further.
TEST(ScriptedMessageBoxesDeathTest, ABoxOtherThanTheNextExpectedEndsTheTestAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ScriptedMessageBoxes boxes;
        boxes.expect(mtConfirmation, "A record lock was encountered.  Retry?", mrYes)
            .expect(mtInformation, "Operation was successful.");
        for (int asked = 0; asked < 100; ++asked)
          MessageDlg("A record lock was encountered.  Retry?", mtConfirmation, {mbYes, mbNo}, 0);
        std::fprintf(stderr, "went on after the box\n");
      },
      ::testing::ExitedWithCode(1),
      "a confirmation box said \"A record lock was encountered.  Retry\\?\" where \"Operation was successful.\" was "
      "expected");
}

TEST(ScriptedMessageBoxesDeathTest, WrongKindEndsTheTestAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ScriptedMessageBoxes boxes;
        boxes.expect(mtWarning, "A valid entry is required.");
        MessageDlg("A valid entry is required.", mtError, {mbOK}, 0);
        std::fprintf(stderr, "went on after the box\n");
      },
      ::testing::ExitedWithCode(1), "a error box appeared where a warning box was expected");
}

TEST(ScriptedMessageBoxesDeathTest, WrongTextEndsTheTestAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ScriptedMessageBoxes boxes;
        boxes.expect(mtInformation, "Line one\rLine two");
        MessageDlg("Line one\nLine two", mtInformation, {mbOK}, 0);
        std::fprintf(stderr, "went on after the box\n");
      },
      ::testing::ExitedWithCode(1), "where \"Line one\rLine two\" was expected");
}

// Outside any script no box is shown in a test process: one would wait for a click no test gives.
TEST(ScriptedMessageBoxesDeathTest, ABoxWithoutAScriptEndsTheTestAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // With the application up, a box outside any script still ends the process instead of waiting
  // for a click.
  qn::ui::testing::qtApplication();
  EXPECT_EXIT(
      {
        MessageDlg("Save changes?", mtConfirmation, {mbYes, mbNo}, 0);
        std::fprintf(stderr, "went on after the box\n");
      },
      ::testing::ExitedWithCode(1), "a confirmation box appeared with no script to answer it: \"Save changes\\?\"");
}

TEST(ScriptedMessageBoxesTest, TheSameBoxAskedAgainAsTheScriptSaysIsAnsweredEachTime) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "A record lock was encountered.  Retry?", mrYes)
      .expect(mtConfirmation, "A record lock was encountered.  Retry?", mrNo);
  EXPECT_EQ(MessageDlg("A record lock was encountered.  Retry?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
  EXPECT_EQ(MessageDlg("A record lock was encountered.  Retry?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
}

TEST(ScriptedMessageBoxesTest, BoxThatNeverAppearsFailsTheTest) {
  // The script ends with its only box never shown; the failure is reported then, and it does not
  // stop the test.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedMessageBoxes boxes;
        boxes.expect(mtWarning, "A valid entry is required.");
      },
      "an expected warning box never appeared: \"A valid entry is required.\"");
}

// mrCancel cannot be given by a Yes/No box, so the script reports a nonfatal failure.
TEST(ScriptedMessageBoxesTest, AnswerWithoutItsButtonFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedMessageBoxes boxes;
        boxes.expect(mtConfirmation, "Do you wish to add this code now?", mrCancel);
        MessageDlg("Do you wish to add this code now?", mtConfirmation, {mbYes, mbNo}, 0);
      },
      "has no button for the answer");
}

// While inner lives it takes the "inner" box; once it ends, outer answers "outer", and no failure
// is reported for either.
TEST(ScriptedMessageBoxesTest, ScriptsNestAndRestore) {
  ScriptedMessageBoxes outer;
  outer.expect(mtInformation, "outer");
  {
    ScriptedMessageBoxes inner;
    inner.expect(mtInformation, "inner");
    MessageDlg("inner", mtInformation, {mbOK}, 0);
  }
  MessageDlg("outer", mtInformation, {mbOK}, 0);
}

TEST(MessageDialogsTest, CaptionsFollowTheKind) {
  // The caption comes from the kind; mtCustom takes the application title, here "Case".
  Application->SetTitle("Case");
  struct Case {
    TMsgDlgType kind;
    const char* caption;
  };
  const Case cases[] = {{mtWarning, "Warning"},       {mtError, "Error"}, {mtInformation, "Information"},
                        {mtConfirmation, "Confirm"}, {mtCustom, "Case"}};
  for (const Case& c : cases) {
    ScriptedMessageBoxes boxes;
    boxes.expect(c.kind, "text");
    MessageDlg("text", c.kind, {mbOK}, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, c.caption);
    // Without MessageDlgPos a box records no position, meaning it is centred.
    EXPECT_FALSE(boxes.shown()[0].position) << "centred";
  }
}

TEST(MessageDialogsTest, PlainMessageShowsTheTitleAndOk) {
  // ShowMessage shows an mtCustom box with the application title as caption and only OK, here the
  // title " ".
  Application->SetTitle(" ");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtCustom, "Unable to open Sysop.qc");
  ShowMessage("Unable to open Sysop.qc");
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].caption, " ");
  EXPECT_EQ(boxes.shown()[0].buttons, TMsgDlgButtons{mbOK});
}

TEST(MessageDialogsTest, PositionedDialogKeepsItsPlace) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "Sorry, you don't have access to this function.");
  // MessageDlgPos records the x and y it is given, here 130 and 60.
  MessageDlgPos("Sorry, you don't have access to this function.", mtInformation, {mbOK}, 0, 130, 60);
  ASSERT_EQ(boxes.shown().size(), 1u);
  ASSERT_TRUE(boxes.shown()[0].position);
  EXPECT_EQ(boxes.shown()[0].position->x, 130);
  EXPECT_EQ(boxes.shown()[0].position->y, 60);
}

// The flags choose the buttons, the icon chooses the kind (no icon gives mtCustom), and
// MB_DEFBUTTON2 or MB_DEFBUTTON3 makes the second or third button the default, else the first. The
// scripted answer comes back as the matching ID; for example, abort-retry-ignore with
// MB_DEFBUTTON3 has mbIgnore as default, and mrAbort returns IDABORT.
TEST(MessageDialogsTest, ApplicationMessageBoxReadsItsFlags) {
  struct Case {
    int flags;
    TMsgDlgType kind;
    TMsgDlgButtons buttons;
    TMsgDlgBtn defaultButton;
    TModalResult answer;
    int expected;
  };
  const Case cases[] = {
      {MB_OK | MB_ICONERROR, mtError, {mbOK}, mbOK, mrOk, IDOK},
      {MB_OKCANCEL | MB_ICONINFORMATION, mtInformation, mbOKCancel, mbOK, mrCancel, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONINFORMATION, mtInformation, {mbRetry, mbCancel}, mbRetry, mrRetry, IDRETRY},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, mtConfirmation, {mbYes, mbNo}, mbNo, mrNo, IDNO},
      {MB_YESNOCANCEL, mtCustom, mbYesNoCancel, mbYes, mrCancel, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON3, mtWarning, mbAbortRetryIgnore, mbIgnore, mrAbort,
       IDABORT},
  };
  for (const Case& c : cases) {
    ScriptedMessageBoxes boxes;
    boxes.expect(c.kind, "A record lock was encountered.  Retry?", c.answer);
    EXPECT_EQ(Application->MessageBox("A record lock was encountered.  Retry?", "Lock", c.flags), c.expected);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Lock");
    EXPECT_EQ(boxes.shown()[0].buttons, c.buttons) << std::hex << c.flags;
    EXPECT_EQ(boxes.shown()[0].defaultButton, c.defaultButton) << std::hex << c.flags;
  }
}

}  // namespace
