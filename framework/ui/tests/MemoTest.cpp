/*
 * Drives a memo control, whose window is a QPlainTextEdit, through real key, mouse and paint
 * events on a shown form. The tests pin down line breaks stored as CR LF and counted as two
 * characters, the arithmetic between characters, lines and caret positions, and Backspace removing
 * a whole break both with and without a window. They also cover word wrap, line scrolling, the
 * Lines list, published properties, and a window rebuilt when ScrollBars changes. Further cases
 * cover paint handlers, mouse presses, caret visibility and the formatting rectangle, which insets
 * the text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include "framework/base/Exception.h"
#include "framework/base/PublishedProperties.h"
#include "framework/base/StringList.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/CaretSwitchable.h"
#include "framework/ui/tests/FormTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// A shown, active form with a focused memo (wide enough that short lines do not wrap) and an
// edit after it, driven by real key events.
class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    memo = new TMemo(form);
    memo->SetParent(form);
    memo->SetBounds(10, 10, 300, 120);
    next = new TEdit(form);
    next->SetParent(form);
    // The memo spans y 10 to 130, so the edit at 200 comes after it and receives the focus when
    // Tab leaves the memo.
    next->SetTop(200);
    ASSERT_TRUE(showActive(*form));
    memo->SetFocus();
  }
  void TearDown() override { delete form; }

  QWidget* widget() { return memo->Window(); }
  void type(const char* text) { QTest::keyClicks(widget(), text); }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(widget(), k, m); }

  TTestForm* form;
  TMemo* memo;
  TEdit* next;
};

TEST_F(MemoTest, EnterInsertsALineWithWantReturnsAndGoesToTheFormWithout) {
  type("ab");
  key(Qt::Key_Return);
  type("c");
  // The text is a, b, CR, LF, c, so the caret after c is at index 5.
  EXPECT_EQ(memo->Text(), "ab\r\nc");
  EXPECT_EQ(memo->SelStart(), 5);
  EXPECT_TRUE(form->dialogKeys.empty());

  // Without WantReturns, Return inserts nothing and reaches the form as VK_RETURN.
  memo->SetWantReturns(false);
  key(Qt::Key_Return);
  EXPECT_EQ(memo->Text(), "ab\r\nc");
  EXPECT_EQ(form->dialogKeys, std::vector<std::string>{std::to_string(VK_RETURN)});
}

TEST_F(MemoTest, TabInsertsATabOnlyWithWantTabs) {
  memo->SetWantTabs(true);
  type("a");
  key(Qt::Key_Tab);
  EXPECT_EQ(memo->Text(), "a\t");
  // With WantTabs set, Tab is inserted and the focus stays in the memo.
  EXPECT_TRUE(memo->Focused());
  memo->SetWantTabs(false);
  key(Qt::Key_Tab);
  EXPECT_EQ(memo->Text(), "a\t");
  // Once WantTabs is cleared, Tab moves the focus to the next control.
  EXPECT_TRUE(next->Focused());
}

TEST_F(MemoTest, LinesAndCharacterPositionsOfAThreeLineMemo) {
  memo->SetText("first line\r\nsecond\r\nthird");
  EXPECT_EQ(memo->LineCount(), 3);
  struct Row {
    int index;
    int line;
  };
  for (Row row : {Row{0, 0}, Row{10, 0}, Row{12, 1}, Row{19, 1}, Row{20, 2}, Row{25, 2}}) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(memo->LineOfChar(row.index), row.line);
  }
  EXPECT_EQ(memo->LineStart(0), 0);
  EXPECT_EQ(memo->LineStart(1), 12);
  EXPECT_EQ(memo->LineStart(2), 20);
  // Asking for the start of a line past the last one gives -1.
  EXPECT_EQ(memo->LineStart(3), -1);
  // Each line lies below the one before, each character right of the one before.
  EXPECT_LT(memo->PositionOfChar(0).Y, memo->PositionOfChar(12).Y);
  EXPECT_LT(memo->PositionOfChar(12).Y, memo->PositionOfChar(20).Y);
  EXPECT_EQ(memo->PositionOfChar(20).X, memo->PositionOfChar(0).X);
  EXPECT_LT(memo->PositionOfChar(20).X, memo->PositionOfChar(21).X);

  memo->SetCaretPos({3, 1});
  EXPECT_EQ(memo->SelStart(), 15);
  EXPECT_EQ(memo->CaretPos().X, 3);
  EXPECT_EQ(memo->CaretPos().Y, 1);
  // A column beyond the line's end is clamped to that end.
  memo->SetCaretPos({99, 0});
  EXPECT_EQ(memo->SelStart(), 10) << "the end of the first line, before its break";
}

TEST_F(MemoTest, TheCaretMovesBetweenLinesAndBackspaceTakesALineBreakWhole) {
  memo->SetText("abc\r\ndef");
  memo->SetSelStart(1);
  // Down keeps column 1, moving to index 5 + 1 = 6. Home then goes to 5, and Backspace removes
  // both CR and LF, leaving the caret at 3.
  key(Qt::Key_Down);
  EXPECT_EQ(memo->SelStart(), 6);
  key(Qt::Key_Home);
  EXPECT_EQ(memo->SelStart(), 5);
  key(Qt::Key_Backspace);
  EXPECT_EQ(memo->Text(), "abcdef");
  EXPECT_EQ(memo->SelStart(), 3);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(memo->Text(), "abc\r\ndef");
}

TEST_F(MemoTest, BackspaceJustAfterALineBreakRemovesTheWholeBreak) {
  struct Case {
    const char* text;
    int caret;
    const char* left;
    int caretAfter;
  };
  const Case cases[] = {
      {"ab\r\ncd", 4, "abcd", 2},
      {"\r\ncd", 2, "cd", 0},
      {"ab\r\n\r\ncd", 6, "ab\r\ncd", 4},
      {"ab\r\ncd", 5, "ab\r\nd", 4},  // after the break a character goes alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    memo->SetText(c.text);
    memo->SetSelStart(c.caret);
    // Confirms the caret was placed where the case asks before Backspace is sent.
    ASSERT_EQ(memo->SelStart(), c.caret);
    key(Qt::Key_Backspace);
    EXPECT_EQ(memo->Text(), c.left);
    EXPECT_EQ(memo->SelStart(), c.caretAfter);
  }
  // The same in a memo without a window, where no window keeps the selection on whole breaks.
  TMemo bare(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("without a window: ") + c.text);
    bare.SetText(c.text);
    bare.SetSelStart(c.caret);
    char backspace = '\b';
    // Backspace is fed directly as the character '\b' through KeyPress, because there is no window
    // to receive a key event.
    bare.KeyPress(backspace);
    EXPECT_EQ(bare.Text(), c.left);
    EXPECT_EQ(bare.SelStart(), c.caretAfter);
  }
  // Confirms that the loop above really ran without a window.
  EXPECT_FALSE(bare.hasWindow());
}

TEST_F(MemoTest, WordWrapSwitchedOnKeepsTextAndSelectionAndWrapsTheLongLine) {
  memo->SetWordWrap(false);
  // The first line is far wider than the 300 pixel memo, so it can wrap only once word wrap is on.
  const AnsiString text = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen\r\nend";
  memo->SetText(text);
  memo->SetSelStart(8);
  memo->SetSelLength(5);
  EXPECT_EQ(memo->LineCount(), 2);
  memo->SetWordWrap(true);
  EXPECT_EQ(memo->Text(), text);
  EXPECT_EQ(memo->SelStart(), 8);
  EXPECT_EQ(memo->SelLength(), 5);
  // "one two " is 8 characters long, so the selection from 8 with length 5 is "three".
  EXPECT_EQ(static_cast<QPlainTextEdit*>(widget())->textCursor().selectedText(), "three");
  EXPECT_GT(memo->LineCount(), 2);
  EXPECT_EQ(memo->LineOfChar(static_cast<int>(text.size())), memo->LineCount() - 1);
  // The last line starts 3 characters before the end, at "end", so wrapping inserts no characters
  // into the text.
  EXPECT_EQ(memo->LineStart(memo->LineCount() - 1), static_cast<int>(text.size()) - 3);
}

TEST_F(MemoTest, ScrollingByLinesMovesTheFirstVisibleLine) {
  memo->SetWordWrap(false);
  memo->SetScrollBars(ssVertical);
  AnsiString text;
  // Produces 40 lines, each ending in CR LF.
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r\n";
  memo->SetText(text);
  EXPECT_EQ(memo->FirstVisibleLine(), 0);
  memo->ScrollLines(5);
  EXPECT_EQ(memo->FirstVisibleLine(), 5);
  const int top = memo->PositionOfChar(memo->LineStart(5)).Y;
  EXPECT_LT(top, memo->PositionOfChar(memo->LineStart(6)).Y);
  EXPECT_LT(top, memo->ClientHeight() / 3) << "line 5 is now at the top";
  memo->ScrollLines(-2);
  EXPECT_EQ(memo->FirstVisibleLine(), 3);
}

TEST_F(MemoTest, LinesReadAndChangeTheText) {
  TStrings* lines = memo->Lines();
  lines->Add("alpha");
  lines->Add("beta");
  lines->Insert(1, "between");
  EXPECT_EQ(memo->Text(), "alpha\r\nbetween\r\nbeta");
  lines->SetStrings(2, "gamma");
  lines->Delete(0);
  EXPECT_EQ(memo->Text(), "between\r\ngamma");
  EXPECT_EQ(lines->Count(), 2);
  EXPECT_EQ(lines->Strings(1), "gamma");
  // An index beyond Count throws EListError, and its message includes the index.
  try {
    lines->Strings(5);
    ADD_FAILURE() << "no error";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
  // A lone LF and a lone CR each become CR LF, which gives three lines.
  memo->SetText("one\ntwo\rthree");
  EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree") << "every line break becomes CR LF";
  EXPECT_EQ(lines->Count(), 3);
  lines->Clear();
  EXPECT_EQ(memo->Text(), "");
}

TEST_F(MemoTest, PasteKeepsEveryLine) {
  Clipboard::SetAsText("x\r\ny");
  // Ctrl+V pastes clipboard text that contains CR LF.
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(memo->Text(), "x\r\ny");
  EXPECT_EQ(memo->LineCount(), 2);
}

TEST_F(MemoTest, PublishedPropertiesAreReadAndWrittenByName) {
  // Each property is written by its published name, and the write returns true on success.
  ASSERT_TRUE(WriteBooleanProperty(memo, "WordWrap", false));
  EXPECT_FALSE(memo->WordWrap());
  ASSERT_TRUE(WriteBooleanProperty(memo, "WantTabs", true));
  EXPECT_TRUE(memo->WantTabs());
  ASSERT_TRUE(WriteEnumerationProperty(memo, "ScrollBars", ssBoth));
  EXPECT_EQ(memo->ScrollBars(), ssBoth);
  StringList source;
  source.Add("a");
  source.Add("b");
  // The string list is joined with CR LF to form the memo's text.
  ASSERT_TRUE(WriteStringListProperty(memo, "Lines", &source));
  EXPECT_EQ(memo->Text(), "a\r\nb");
}

TEST_F(MemoTest, ChangedScrollBarsRemakeTheWindowKeepingTextSelectionAndFocus) {
  memo->SetText("abc\r\ndef");
  memo->SetSelStart(2);
  memo->SetSelLength(4);
  QWidget* before = widget();
  // Setting the value the memo already holds keeps the same window.
  memo->SetScrollBars(ssNone);
  EXPECT_EQ(widget(), before) << "no change, no new window";
  // A different value builds a new QPlainTextEdit. Text, the 4-character selection "c\r\nd", and
  // focus all carry over to it.
  memo->SetScrollBars(ssVertical);
  ASSERT_NE(widget(), before);
  auto* shown = static_cast<QPlainTextEdit*>(widget());
  EXPECT_EQ(shown->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo->Text(), "abc\r\ndef");
  EXPECT_EQ(memo->SelStart(), 2);
  EXPECT_EQ(memo->SelLength(), 4);
  EXPECT_TRUE(memo->Focused());
  EXPECT_EQ(QApplication::focusWidget(), shown);
}

TEST_F(MemoTest, APaintHandlerPaintsOverTheLines) {
  memo->SetText("WWWW\r\nWWWW");
  bool paints = true;
  // While the handler returns true, its painting shows over the lines. Once it returns false, the
  // centre is expected not to be red.
  memo->SetPaintHandler([&](Canvas& canvas) {
    if (!paints) return false;
    canvas.Brush.Color = clRed;
    canvas.fillRect(Rect(0, 0, canvas.width(), canvas.height()));
    return true;
  });
  auto redAtCentre = [&] {
    // Grabbing renders the window afresh, and the pixel at the memo's centre is checked for strong
    // red.
    const QColor c(widget()->grab().toImage().pixel(memo->Width() / 2, memo->Height() / 2));
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
  };
  EXPECT_TRUE(redAtCentre());
  paints = false;
  EXPECT_FALSE(redAtCentre());
}

TEST_F(MemoTest, MiddleClickChangesNothingAndRightPressOpensNoMenu) {
  memo->SetText("abc");
  Clipboard::SetAsText("zz");
  QWidget* lines = static_cast<QPlainTextEdit*>(widget())->viewport();
  // A middle click does not paste the clipboard's "zz".
  QTest::mouseClick(lines, Qt::MiddleButton, {}, QPoint(5, 5));
  EXPECT_EQ(memo->Text(), "abc");
  QTest::mouseClick(lines, Qt::RightButton, {}, QPoint(5, 5));
  // Both a right press and a keyboard context-menu event are sent, and neither is expected to
  // leave a popup open.
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), lines->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(lines, &menuKey);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MemoTest, TheCaretShowsOnlyWhileItIsAllowed) {
  const int flashTime = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);  // a steady caret, shown at every paint
  auto* caretMemo = new TCaretSwitchable<TMemo>(form);
  caretMemo->SetParent(form);
  caretMemo->SetBounds(10, 140, 200, 50);
  caretMemo->setEditRect(Rect(20, 10, caretMemo->ClientWidth(), caretMemo->ClientHeight()));  // the caret well inside
  caretMemo->SetFocus();
  auto darkPixels = [&] {
    const QImage image = caretMemo->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    // A 4 pixel margin keeps the frame out of the dark-pixel count.
    for (int y = 4; y < image.height() - 4; ++y)
      for (int x = 4; x < image.width() - 4; ++x) {
        const QColor c(image.pixel(x, y));
        if (c.red() < 100 && c.green() < 100 && c.blue() < 100) ++n;
      }
    return n;
  };
  EXPECT_GT(darkPixels(), 5) << "an empty memo shows its caret";
  // While the caret is shown it gives more than 5 dark pixels; once setCaret(false) is called, it
  // gives none.
  caretMemo->setCaret(false);
  EXPECT_EQ(darkPixels(), 0);
  QApplication::setCursorFlashTime(flashTime);
}

TEST_F(MemoTest, TheFormattingRectangleInsetsTheLines) {
  memo->SetText("ab\r\ncd");
  const TPoint plain = memo->PositionOfChar(4);
  memo->setEditRect(Rect(30, 20, memo->ClientWidth() - 1, memo->ClientHeight() + 1));
  const TPoint inset = memo->PositionOfChar(4);
  EXPECT_GE(inset.X, plain.X + 25);
  EXPECT_GE(inset.Y, plain.Y + 15);
  // An empty rectangle brings back the default layout.
  memo->setEditRect(TRect{});
  EXPECT_EQ(memo->PositionOfChar(4).X, plain.X);
}

}  // namespace
}  // namespace qn::ui::testing
