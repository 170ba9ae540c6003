/*
 * Tests of dragging and dropping text between the framework's rich edits and a drop-aware plain
 * control. The fixture shows a 700x300 form with two 300x200 rich edits side by side, source at x
 * 0 and target at x 350, and focuses the source. Drags between edits are scripted: dropOnto
 * records on the fixture's ScriptedTextDrag where and with which keys the drop will land, and
 * dragFromCharacter then presses on a source character, so the drag plays out to that recorded
 * spot. Drops from outside any control go through sendTextDrag, which returns the action the
 * receiving window accepted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <vector>

#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/richtext/RtfWriter.h"
#include "framework/ui/TextDrag.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedTextDrag.h"
#include "framework/ui/tests/FormTestSupport.h"
#include "framework/ui/tests/RichEditStreams.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// A plain control that asks for drops and writes down what it hears.
class TDropPanel : public TWinControl, public TextDropTarget {
 public:
  using TWinControl::TWinControl;
  // Answering true opts the panel into text drops; the rich edit test without SetAcceptDrops shows
  // that a control that does not ask refuses them.
  bool acceptsTextDrops() const override { return true; }
  // Every hover is logged with an empty text, and the answer is copy whatever effects were
  // offered.
  DropEffect textDragOver(TPoint point, TShiftState shift, DropEffects, bool fromSelf) override {
    heard.push_back({"over", {}, point, shift, fromSelf});
    return DropEffect::copy;
  }
  DropEffect textDropped(const AnsiString& text, TPoint point, TShiftState shift, DropEffects, bool fromSelf) override {
    heard.push_back({"drop", text, point, shift, fromSelf});
    return DropEffect::copy;
  }
  // One entry per callback, in call order, so tests can check both the sequence and each call's
  // arguments.
  struct Heard {
    std::string what;
    AnsiString text;
    TPoint point;
    TShiftState shift;
    bool fromSelf;
  };
  std::vector<Heard> heard;
};

class TextDragTest : public ::testing::Test {
 public:
  // The edits are made before showActive so they appear with the form, and the source is focused
  // so drags start from the focused control.
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    form->SetBounds(0, 0, 700, 300);
    source = makeEdit(0);
    target = makeEdit(350);
    ASSERT_TRUE(showActive(*form));
    source->SetFocus();
  }
  // The form owns both edits and any controls a test adds, so deleting it frees them all.
  void TearDown() override { delete form; }
  TRichEdit* makeEdit(int left) {
    auto* edit = new TRichEdit(form);
    edit->SetParent(form);
    edit->SetBounds(left, 0, 300, 200);
    return edit;
  }
  // Only records the target, point and keys; nothing moves until a drag is started from the
  // source.
  void dropOnto(TRichEdit* edit, int index, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    drag.target = textAreaOf(*edit);
    drag.at = pointOfCharacter(*edit, index);
    drag.keys = keys;
  }
  void select(TRichEdit* edit, int start, int length) {
    edit->SetSelStart(start);
    edit->SetSelLength(length);
  }

  TTestForm* form;
  TRichEdit* source;
  TRichEdit* target;
  ScriptedTextDrag drag;
};

TEST_F(TextDragTest, AControlThatAsksHearsTheDragMovingWithItsKeysAndTheDroppedText) {
  auto* panel = new TDropPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 210, 100, 50);
  // Besides acceptsTextDrops, the panel's window must be switched to take drops before
  // sendTextDrag can reach it.
  setWindowTakesDrops(panel->Window(), true);
  EXPECT_EQ(sendTextDrag(panel->Window(), QPoint(7, 9), "da\ncapo", Qt::CopyAction | Qt::MoveAction,
                     Qt::ControlModifier | Qt::ShiftModifier),
            Qt::CopyAction);
  // Two hovers come before the drop; only the second hover's point and keys are checked, and
  // Ctrl+Shift arrives as the set {ssShift, ssCtrl}.
  ASSERT_EQ(panel->heard.size(), 3u);
  EXPECT_EQ(panel->heard[0].what, "over");
  EXPECT_EQ(panel->heard[1].what, "over");
  EXPECT_EQ(panel->heard[1].point, (TPoint{7, 9}));
  EXPECT_EQ(panel->heard[1].shift, (TShiftState{ssShift, ssCtrl}));
  EXPECT_EQ(panel->heard[2].what, "drop");
  // The line feed in the dragged text arrives as a CR LF pair, and fromSelf is false because no
  // control of this program started the drag.
  EXPECT_EQ(panel->heard[2].text, "da\r\ncapo");
  EXPECT_FALSE(panel->heard[2].fromSelf);
}

TEST_F(TextDragTest, AControlThatDoesNotAskRefusesDropsAndHearsNothing) {
  target->SetText("still");
  // The target never called SetAcceptDrops, so the drag is ignored and the text stays untouched.
  EXPECT_EQ(sendTextDrag(textAreaOf(*target), pointOfCharacter(*target, 2), "dropped", Qt::CopyAction, {}), Qt::IgnoreAction);
  EXPECT_EQ(target->Text(), "still");
}

struct DragCase {
  const char* name;
  Qt::KeyboardModifiers keys;
  const char* after;
};

// Trace: "one two three" with "two " (4..8) selected, dropped at 13, the end. A move removes it
// and appends it, giving "one threetwo ". A copy keeps it, giving "one two threetwo ". Either way
// the dropped text ends selected, and a single Undo restores the original.
TEST_F(TextDragTest, DraggingTheSelectionWithinTheControlMovesOrCopiesInOneUndoStep) {
  source->SetAcceptDrops(true);
  source->OnDropEffect = [](TObject*, TShiftState shift, DropEffects, DropEffect& effect) {
    // Without Ctrl the effect is left as it came in, which here gives a move.
    if (shift.Contains(ssCtrl)) effect = DropEffect::copy;
  };
  const DragCase cases[] = {
      {"no keys move", Qt::NoModifier, "one threetwo "},
      {"ctrl copies", Qt::ControlModifier, "one two threetwo "},
  };
  for (const DragCase& c : cases) {
    source->SetText("one two three");
    // Clearing undo first means the single Undo below can only succeed if the whole drop is one
    // step.
    source->ClearUndo();
    select(source, 4, 4);  // "two "
    dropOnto(source, 13, c.keys);
    // The count is reset per case so each case proves exactly one drag started.
    drag.drags = 0;
    dragFromCharacter(*source, 5);
    EXPECT_EQ(drag.drags, 1) << c.name;
    EXPECT_EQ(source->Text(), c.after) << c.name;
    EXPECT_EQ(source->SelText(), "two ") << c.name;
    EXPECT_TRUE(source->Modified()) << c.name;
    source->Undo();
    EXPECT_EQ(source->Text(), "one two three") << c.name;
  }
}

// A click without movement starts no drag; the caret lands at the pressed character (5) and the
// selection is cleared.
TEST_F(TextDragTest, APressOnTheSelectionReleasedWithoutMovingPlacesTheCaret) {
  source->SetText("one two three");
  select(source, 4, 4);
  const QPoint at = pointOfCharacter(*source, 5);
  QTest::mouseClick(textAreaOf(*source), Qt::LeftButton, {}, at);
  EXPECT_EQ(drag.drags, 0);
  EXPECT_EQ(source->SelLength(), 0);
  EXPECT_EQ(source->SelStart(), 5);
}

TEST_F(TextDragTest, AMoveOntoAnotherControlRemovesTheTextFromTheSource) {
  target->SetAcceptDrops(true);
  source->SetText("keep this");
  target->SetText("into");
  // Trace: " this" leaves "keep this" and is inserted at 4, the end of "into", giving "into this"
  // and "keep".
  select(source, 4, 5);  // " this"
  dropOnto(target, 4);
  dragFromCharacter(*source, 6);
  EXPECT_EQ(target->Text(), "into this");
  EXPECT_EQ(source->Text(), "keep");
}

// Between two rich edits the dragged text keeps its formatting, not the attributes at the drop.
TEST_F(TextDragTest, TextDraggedToAnotherRichEditKeepsItsFormatting) {
  target->SetAcceptDrops(true);
  CharacterAttributes bold;
  bold.bold = true;
  // Size is in half points, so 28 is 14 pt; comparing the whole attribute set checks that size and
  // weight both survive.
  bold.halfPoints = 28;
  RichTextContent text;
  appendText(text.paragraphs[0], CharacterAttributes{}, "keep ");
  appendText(text.paragraphs[0], bold, "this");
  loadBytes(*source, RtfWriter().write(text), false);
  target->SetText("into ");
  // Characters 5..9 are "this", the bold run; dropped after "into " they occupy 5..9 of the
  // target, read back as a single run.
  select(source, 5, 4);
  dropOnto(target, 5);
  dragFromCharacter(*source, 6);
  EXPECT_EQ(target->Text(), "into this");
  const RichTextContent dropped = target->content(5, 9);
  ASSERT_EQ(dropped.paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(dropped.paragraphs[0].runs[0].attributes, bold);
}

// A table and its paragraphs' formatting go with the text dragged between two rich edits.
TEST_F(TextDragTest, ATableDraggedToAnotherRichEditArrivesAsATableWithItsFormatting) {
  target->SetAcceptDrops(true);
  const std::string header =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0\\fprq0 Arial;}}\r\n{\\colortbl ;}\r\n";
  // Builds one RTF document whose first paragraph is `first`, followed by a two-cell table row
  // with its own line spacing and a closing paragraph.
  auto text = [&](const char* first) {
    return header + "\\pard\\sl360\\slmult1\\plain\\f0\\fs20 " + first + "\\par\r\n" +
           "\\trowd\\trgaph108\\cellx2880\\cellx5760 \\pard\\intbl\\sl480\\slmult1\\plain\\f0\\fs20 x\\cell\r\n" +
           "y\\cell\r\n\\row\r\n\\pard\\plain\\f0\\fs20 end}\r\n";
  };
  loadBytes(*source, text("intro"), false);
  target->SetText("into ");
  source->SelectAll();
  dropOnto(target, 5);
  dragFromCharacter(*source, 1);
  // Dropping the whole source after "into " must save as the same document with the first
  // paragraph reading "into intro", so the paragraph spacing and the table row arrive intact.
  EXPECT_EQ(savedBytes(*target), text("into intro"));
}

TEST_F(TextDragTest, AnEffectTheSourceDoesNotAllowIsRefused) {
  source->SetAcceptDrops(true);
  // The handler always asks for a link, which the source does not allow here, so the drop is
  // refused: a drag still started, yet the text is unchanged.
  source->OnDropEffect = [](TObject*, TShiftState, DropEffects, DropEffect& effect) { effect = DropEffect::link; };
  source->SetText("one two three");
  select(source, 4, 4);
  dropOnto(source, 13);
  dragFromCharacter(*source, 5);
  EXPECT_EQ(drag.drags, 1);
  EXPECT_EQ(source->Text(), "one two three");
}

TEST_F(TextDragTest, ADropOntoProtectedTextAsksOnProtectChangeAndARefusalKeepsTheText) {
  target->SetAcceptDrops(true);
  CharacterAttributes guarded;
  guarded.protectedText = true;
  RichTextContent text;
  appendText(text.paragraphs[0], CharacterAttributes{}, "open ");
  // "SHUT" sits at characters 5..9 and is protected; a drop at character 7 falls inside it.
  appendText(text.paragraphs[0], guarded, "SHUT");
  appendText(text.paragraphs[0], CharacterAttributes{}, " open");
  loadBytes(*target, RtfWriter().write(text), false);
  std::vector<std::pair<int, int>> asked;
  bool allow = false;
  target->OnProtectChange = [&](TObject*, int start, int end, bool& allowChange) {
    asked.emplace_back(start, end);
    allowChange = allow;
  };
  EXPECT_EQ(sendTextDrag(textAreaOf(*target), pointOfCharacter(*target, 7), "x", Qt::CopyAction, {}), Qt::IgnoreAction);
  // The drop is an insertion, so the range reported is empty, start and end both 7.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{7, 7}}));
  EXPECT_EQ(target->Text(), "open SHUT open");
  allow = true;
  EXPECT_EQ(sendTextDrag(textAreaOf(*target), pointOfCharacter(*target, 7), "x", Qt::CopyAction, {}), Qt::CopyAction);
  // Once the handler allows the change, "x" goes in at 7, between "SH" and "UT".
  EXPECT_EQ(target->Text(), "open SHxUT open");
}

}  // namespace
}  // namespace qn::ui::testing
