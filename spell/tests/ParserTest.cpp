/*
 * Tests the word parsers over each kind of source, a fixed char buffer, a string, and edit, memo
 * and rich edit controls, with each kind wrapped in a Source that owns both the text and its
 * parser. The parameterised tests run one table of word cases, plus the replace and undo paths,
 * through all five kinds, and text() reads the source back to show what a change wrote. The other
 * tests pin down the buffer's room limit, the undo list's cap, line and column, how a memo's text
 * is read, ranges set from the caret and selection, scrolling, rich edit tables, and which parser
 * the factory makes for each kind and control.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "framework/base/Exception.h"
#include "framework/base/MemoryStream.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/MaskEdit.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/richtext/RtfWriter.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "spell/BufferParser.h"
#include "spell/CustomMemoParser.h"
#include "spell/CustomRichEditParser.h"
#include "spell/ParserFactory.h"
#include "spell/StringParser.h"

namespace {

// The letters for every parser here: the apostrophe keeps don't and Smith's whole, and any other
// character outside this set splits words.
const AnsiString kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ'";

// One source of each kind holding a text, with its parser.
class Source {
 public:
  virtual ~Source() = default;
  virtual TParser& parser() = 0;
  virtual AnsiString text() = 0;
};

class BufferSource : public Source {
 public:
  explicit BufferSource(const AnsiString& text) {
    // Zeroing the whole buffer gives the copied text its terminating zero and leaves the rest as
    // room for longer replacements.
    std::memset(buffer_, 0, sizeof buffer_);
    std::memcpy(buffer_, text.data(), text.size());
    // Kind 0 is the buffer parser, and it is offered all 512 bytes as room.
    parser_ = CreateParserOfKind(0, kLetters, TTextBuffer{buffer_, sizeof buffer_}, 20);
  }
  TParser& parser() override { return *parser_; }
  // Reads up to the first zero, which is the buffer's text as it stands after any changes.
  AnsiString text() override { return buffer_; }

 private:
  char buffer_[512];
  std::unique_ptr<TParser> parser_;
};

class StringSource : public Source {
 public:
  // text_ is declared before parser_, so it is constructed first and the parser is handed the
  // address of a live string.
  explicit StringSource(const AnsiString& text) : text_(text), parser_(CreateParserOfKind(1, kLetters, &text_, 20)) {}
  TParser& parser() override { return *parser_; }
  AnsiString text() override { return text_; }

 private:
  AnsiString text_;
  std::unique_ptr<TParser> parser_;
};

template <typename Control>
class ControlSource : public Source {
 public:
  explicit ControlSource(const AnsiString& text) : control_(nullptr) {
    // A control needs the Qt application to exist before it is used.
    qn::ui::testing::qtApplication();
    // A fixed size gives a long text more lines than the view shows, which the scrolling test
    // relies on.
    control_.SetBounds(0, 0, 300, 120);
    control_.SetText(text);
    // The factory picks the parser from the control's class.
    parser_ = CreateParserForControl(&control_, kLetters, 20);
  }
  TParser& parser() override { return *parser_; }
  // In the parser's positions: a rich edit counts a paragraph break as one.
  AnsiString text() override { return control_.Text(); }
  Control& control() { return control_; }

 private:
  Control control_;
  std::unique_ptr<TParser> parser_;
};

// Keep this order in step with kKindNames, which names the test instances.
enum Kind { kBuffer, kString, kEdit, kMemo, kRichEdit };
const char* const kKindNames[] = {"buffer", "string", "edit", "memo", "rich edit"};

std::unique_ptr<Source> makeSource(Kind kind, const AnsiString& text) {
  switch (kind) {
    case kBuffer: return std::make_unique<BufferSource>(text);
    case kString: return std::make_unique<StringSource>(text);
    case kEdit: return std::make_unique<ControlSource<TEdit>>(text);
    case kMemo: return std::make_unique<ControlSource<TMemo>>(text);
    case kRichEdit: return std::make_unique<ControlSource<TRichEdit>>(text);
  }
  // Reached only for a value outside Kind.
  return nullptr;
}

// Only memo and rich edit hold several lines, so only they run the quoted-line cases.
bool hasLines(Kind kind) { return kind == kMemo || kind == kRichEdit; }

// The words, each marked: "|" before a word after a break, "*" after one to be skipped.
std::vector<AnsiString> words(TParser& parser) {
  std::vector<AnsiString> out;
  AnsiString word;
  // Prepare comes before the first NextWord, as in every walk in these tests.
  parser.Prepare();
  while (parser.NextWord(word))
    out.push_back((parser.BreakBefore() ? "|" : "") + word + (parser.SkipWord() ? "*" : ""));
  // Once NextWord returns false, the parser must report that its source has ended.
  EXPECT_TRUE(parser.EndOfSource());
  return out;
}

// One row of the word table, giving the parser's settings and the marked words expected; a kind
// listed in otherwise expects its own words instead.
struct WordCase {
  const char* name;
  AnsiString text;
  bool html = false, internet = true, quoted = false;
  AnsiString quoteChars = ">";
  std::vector<AnsiString> expected;
  // Where a kind sees it otherwise.
  std::map<Kind, std::vector<AnsiString>> otherwise = {};
  bool linesOnly = false;
};

// Rows are filled in field order, so each one gives html, internet, quoted and quoteChars before
// its words; an address or URL comes back as one skipped word with a break before it, and a tag is
// dropped but breaks before the next word.
const std::vector<WordCase> kWordCases = {
    {"an address is skipped up to the comma", "Write to john@example.com, then call", false, true, false, ">",
     {"Write", "to", "|john@example.com*", "then", "call"}},
    {"without Internet an address is words", "john@example.com, x", false, false, false, ">",
     {"john", "example", "com", "x"}},
    {"a URL runs to the end", "see http://example.com/a?b=c", false, true, false, ">",
     {"see", "|http://example.com/a?b=c*"}},
    {"only the three URL words begin a URL", "ftp:files and News:group or mailto:x", false, true, false, ">",
     {"|ftp:files*", "and", "|News:group*", "or", "mailto", "x"},
     {{kBuffer, {"ftp", "files", "and", "News", "group", "or", "mailto", "x"}}}},
    {"the buffer's URL word in any case", "go HTTP://x.org now", false, true, false, ">", {"go", "|HTTP://x.org*", "now"}},
    {"a tag is skipped and breaks", "a <b>bold</b> word", true, true, false, ">", {"a", "|bold", "|word"}},
    {"a tag without its end skips to the end", "a <i unclosed tail", true, true, false, ">", {"a"}},
    {"without HTML a tag is words", "x<y>z", false, true, false, ">", {"x", "y", "z"}},
    {"a one-letter word ends the text", "I saw a", false, true, false, ">", {"I", "saw", "a"}},
    {"apostrophes belong to words", "don't (Smith's) 'quoted'", false, true, false, ">",
     {"don't", "Smith's", "'quoted'"}},
    {"a quoted line is skipped", "> quoted line\r\nplain > text\r\n>again\r\nend", false, true, true, ">",
     {"plain", "text", "end"}, {}, true},
    {"without quote characters no line is skipped", "> quoted line\r\nplain\r\n>again", false, true, true, "",
     {"quoted", "line", "plain", "again"}, {}, true},
    {"quoted lines off", "> quoted\r\n>again", false, true, false, ">", {"quoted", "again"}, {}, true},
};

class ParserKindTest : public ::testing::TestWithParam<Kind> {};

TEST_P(ParserKindTest, WordSequences) {
  const Kind kind = GetParam();
  for (const WordCase& c : kWordCases) {
    if (c.linesOnly && !hasLines(kind)) continue;
    SCOPED_TRACE(c.name);
    auto source = makeSource(kind, c.text);
    TParser& parser = source->parser();
    parser.SetHTML(c.html);
    parser.SetInternet(c.internet);
    parser.SetQuoted(c.quoted);
    parser.SetQuoteChars(c.quoteChars);
    // A kind's own expectation wins over the shared one; the buffer, for example, takes neither
    // ftp: nor News: as the start of a URL.
    auto other = c.otherwise.find(kind);
    EXPECT_EQ(words(parser), other != c.otherwise.end() ? other->second : c.expected);
  }
}

TEST_P(ParserKindTest, ReplacingLongerAndShorterWordsMovesTheRangeEnd) {
  auto source = makeSource(GetParam(), "teh cat sat on teh mat");
  TParser& parser = source->parser();
  // The range is measured from wherever the parser starts for its kind.
  const int first = parser.Position();
  // The range ends where "on" begins.
  parser.SetRange(first, first + 12);
  parser.Prepare();
  AnsiString word;
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(word, "teh");
  parser.ReplaceWord("thee");
  EXPECT_EQ(parser.WordLength(), 4);
  // Replacing teh with thee adds one character, so the range end moves from start plus 12 to start
  // plus 13.
  EXPECT_EQ(parser.RangeEnd(), first + 13);
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(word, "cat");
  EXPECT_EQ(parser.GetWordText(), "cat");
  parser.ReplaceWord("a");
  // Replacing cat with a removes two characters, so start plus 13 becomes start plus 11.
  EXPECT_EQ(parser.RangeEnd(), first + 11);
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(word, "sat");
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(word, "on") << "still in the range, which followed the changes";
  EXPECT_FALSE(parser.NextWord(word));
  // Only the first teh was changed; the one past the range keeps its spelling.
  EXPECT_EQ(source->text(), "thee a sat on teh mat");
}

TEST_P(ParserKindTest, UndoTakesBackTheStopBefore) {
  auto source = makeSource(GetParam(), "teh cat the the end");
  TParser& parser = source->parser();
  AnsiString word;
  parser.Prepare();
  ASSERT_TRUE(parser.NextWord(word));
  // PushUndo records a stop at the current word, and Undo takes back the stop before the newest
  // one, so with a single stop there is nothing to undo.
  parser.PushUndo();
  EXPECT_FALSE(parser.CanUndo());
  EXPECT_EQ(parser.Undo(), nullptr) << "one stop: nothing to take back";
  EXPECT_EQ(parser.Word(), "teh");

  // A change, undone at the next stop.
  parser.SetUndoAction(uaChange);
  // The action is set before the change, and the entry undone below carries it along with the word
  // teh and the text written over it.
  parser.ReplaceWord("the");
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(word, "cat");
  parser.PushUndo();
  ASSERT_TRUE(parser.CanUndo());
  std::unique_ptr<TUndo> undone = parser.Undo();
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->Action, uaChange);
  EXPECT_EQ(undone->Word, "teh");
  EXPECT_EQ(undone->Written, "the");
  // Undo puts teh back into the source, and the next word read is that same teh.
  EXPECT_EQ(source->text(), "teh cat the the end");
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(word, "teh") << "checking goes on from the word taken back";

  // A repeated word deleted with the space before it, undone at the next stop.
  for (const char* expected : {"cat", "the", "the"}) {
    ASSERT_TRUE(parser.NextWord(word));
    EXPECT_EQ(word, expected);
  }
  parser.PushUndo();
  const int at = parser.Position();
  parser.SetUndoAction(uaDelete);
  parser.ReplaceWord("");
  // Moving the range start back one character brings the space before the deleted word within
  // reach of DeleteCharIfSpace.
  parser.SetRange(at - 1, parser.RangeEnd());
  EXPECT_TRUE(parser.DeleteCharIfSpace());
  EXPECT_EQ(source->text(), "teh cat the end");
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(word, "end");
  parser.PushUndo();
  undone = parser.Undo();
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->Action, uaDelete);
  EXPECT_EQ(source->text(), "teh cat the the end");
  // Undoing the delete restores both the word and its space, and returns to where the deleted word
  // began.
  EXPECT_EQ(parser.Position(), at);
}

// Each instance is named from kKindNames with its spaces removed, because gtest parameter names
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ParserKindTest, ::testing::Values(kBuffer, kString, kEdit, kMemo, kRichEdit),
                         [](const auto& info) {
                           AnsiString name = kKindNames[info.param];
                           std::erase(name, ' ');
                           return name;
                         });

// The buffer's room holds the text and its zero; the bytes past it belong to someone else.
TEST(ParserBufferTest, AChangeIsWrittenOnlyWithinTheBuffersRoom) {
  struct Case {
    const char* name;
    AnsiString replacement;
    bool fits;
    AnsiString after;
  };
  // teh cat and its zero take 8 of the 10 bytes of room: theee cat needs exactly 10 and is
  // written, while theeee cat needs 11 and is refused with the text unchanged.
  const std::vector<Case> cases = {
      {"a longer word that fits exactly", "theee", true, "theee cat"},
      {"one byte more than the room", "theeee", false, "teh cat"},
      {"far more than the room", AnsiString(200, 'x'), false, "teh cat"},
      {"a shorter word", "a", true, "a cat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char memory[16];
    // The # bytes past the room reveal any write beyond it, and the last check requires them
    // untouched.
    std::memset(memory, '#', sizeof memory);
    std::memcpy(memory, "teh cat", 8);
    constexpr size_t room = 10;  // "theee cat" and its zero
    TBufferParser parser(kLetters, 20, TTextBuffer{memory, room});
    AnsiString word;
    ASSERT_TRUE(parser.NextWord(word));
    bool refused = false;
    try {
      parser.ReplaceWord(c.replacement);
    } catch (const EInvalidOperation&) {
      refused = true;
    }
    EXPECT_EQ(refused, !c.fits);
    EXPECT_EQ(AnsiString(memory), c.after);
    EXPECT_EQ(AnsiString(memory + room, sizeof memory - room), AnsiString(sizeof memory - room, '#'));
  }
}

TEST(ParserBufferTest, InsertingASpaceIntoAFullBufferIsRefused) {
  // The room of 4 holds a b and its zero exactly, so a space has nowhere to go, and the ## after
  // the zero must stay as they are.
  char memory[] = "a b\0##";
  TBufferParser parser(kLetters, 20, TTextBuffer{memory, 4});
  AnsiString word;
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_THROW(parser.InsertSpace(), EInvalidOperation);
  EXPECT_EQ(AnsiString(memory), "a b");
  EXPECT_EQ(AnsiString(memory + 4), "##");
}

TEST(ParserUndoTest, TheListKeepsTheNewestEntriesUpToItsLimit) {
  AnsiString text = "a b c d e f";
  // With an undo limit of 3 and six words pushed, the oldest entries are dropped, leaving d, e and
  // f.
  TStringParser parser(kLetters, 3, text);
  AnsiString word;
  while (parser.NextWord(word)) parser.PushUndo();
  ASSERT_EQ(parser.UndoList().size(), 3u);
  EXPECT_EQ(parser.UndoList().front()->Word, "d");
  EXPECT_EQ(parser.UndoList().back()->Word, "f");
}

TEST(ParserPlacesTest, MemoKindsKeepLineAndColumn) {
  ControlSource<TMemo> memo("first line\r\n  second");
  ControlSource<TRichEdit> rich("first line\r\n  second");
  for (Source* source : {static_cast<Source*>(&memo), static_cast<Source*>(&rich)}) {
    TParser& parser = source->parser();
    AnsiString word;
    parser.Prepare();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(parser.NextWord(word));
    EXPECT_EQ(word, "second");
    EXPECT_EQ(parser.Line(), 1);
    EXPECT_EQ(parser.Column(), 3);
  }
  // The two positions differ only in how each source counts the line break.
  EXPECT_EQ(memo.parser().Position(), 15) << "CR LF counts two";
  EXPECT_EQ(rich.parser().Position(), 14) << "a paragraph break counts one";
}

// A long text is read once, not once a word: the edit's change count tells whether the text must
// be read again, and the lines are counted on from the word before.
class CountingMemoParser : public TCustomMemoParser {
 public:
  using TCustomMemoParser::TCustomMemoParser;
  // Mutable, so that the const SourceText override can count its calls.
  mutable int reads = 0;

 protected:
  // Counts each read of the memo's whole text, then reads it as the base parser does.
  AnsiString SourceText() const override {
    ++reads;
    return TCustomMemoParser::SourceText();
  }
};

TEST(ParserPlacesTest, ALongTextIsReadOnceAndAnEditBetweenWordsIsSeen) {
  qn::ui::testing::qtApplication();
  TMemo memo(nullptr);
  AnsiString text;
  for (int line = 0; line < 500; ++line) text += "alpha beta gamma\r\n";
  memo.SetText(text);
  CountingMemoParser parser(kLetters, 20, &memo);
  parser.Prepare();
  // Reads made while preparing are left out of the count.
  const int before = parser.reads;
  AnsiString word;
  for (int i = 0; i < 3 * 400 + 2; ++i) ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(word, "beta");
  EXPECT_EQ(parser.Line(), 400);
  EXPECT_EQ(parser.Column(), 7);
  EXPECT_EQ(parser.reads, before) << "no word read the text again";
  // The user edits the memo behind the checker: the next word comes from the new text, with its
  // line counted in it.
  memo.SetSelStart(0);
  memo.SetSelLength(0);
  // Inserting a line at the start changes the memo's text without the parser being told.
  memo.SetSelText("new\r\n");
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(parser.reads, before + 1);
  EXPECT_EQ(word, "beta") << "the text moved under the position: the word now there";
  EXPECT_EQ(parser.Line(), 401);
  ASSERT_TRUE(parser.NextWord(word));
  EXPECT_EQ(word, "gamma");
  EXPECT_EQ(parser.Line(), 401);
  // gamma follows the 11 characters of alpha, beta and their spaces, so it sits at column 12.
  EXPECT_EQ(parser.Column(), 12);
}

TEST(ParserPlacesTest, TheEditsCaretAndSelectionSetTheRange) {
  ControlSource<TEdit> edit("one two three four");
  edit.control().SetSelStart(5);  // inside "two"
  edit.control().SetSelLength(3);
  TParser& parser = edit.parser();
  parser.StartAtCaret();
  // The range runs from the caret at 5 to the selection's end at 5 plus 3.
  parser.StopAtSelectionEnd();
  EXPECT_EQ(parser.Position(), 5);
  EXPECT_EQ(parser.RangeEnd(), 8);
  parser.Prepare();
  AnsiString word;
  ASSERT_TRUE(parser.NextWord(word));
  // Starting inside two, the parser still returns the whole word.
  EXPECT_EQ(word, "two");
  // Puts the edit's own selection on the word just found.
  parser.SelectWord();
  EXPECT_EQ(edit.control().SelText(), "two");
  EXPECT_FALSE(parser.NextWord(word));
}

TEST(ParserPlacesTest, SourcesWithoutAScreenHaveNoRectangles) {
  AnsiString text = "word";
  TStringParser parser(kLetters, 20, text);
  // -1 in every coordinate means there is no rectangle.
  EXPECT_EQ(parser.GetWordRect(), (TRect{-1, -1, -1, -1}));
  EXPECT_EQ(parser.GetControlRect(), (TRect{-1, -1, -1, -1}));
}

TEST(ParserPlacesTest, TheMemoScrollsTheWordIntoView) {
  AnsiString text;
  // Sixty short lines put target well below the bottom of the memo's 120-high view.
  for (int i = 0; i < 60; ++i) text += "line" + AnsiString(i % 2 ? "x" : "y") + "\r\n";
  text += "target";
  ControlSource<TMemo> memo(text);
  TParser& parser = memo.parser();
  parser.Prepare();
  AnsiString word;
  while (parser.NextWord(word) && word != "target") {
  }
  ASSERT_EQ(word, "target");
  // Walking the words does not scroll the memo; only ScrollToWord does.
  EXPECT_EQ(memo.control().FirstVisibleLine(), 0);
  parser.ScrollToWord();
  EXPECT_GT(memo.control().FirstVisibleLine(), 40);
}

// In a rich edit with tables (one opening the text) each word found is the word the edit selects,
// and a replacement lands in its own cell.
TEST(ParserPlacesTest, ARichEditsTablesAreWalkedInTheEditsOwnPositions) {
  qn::ui::testing::qtApplication();
  using namespace qn::ui;
  RichTextContent content;
  // Cleared so that the seven paragraphs added below are the only ones.
  content.paragraphs.clear();
  // Adds one paragraph: a cell or row end sits at table depth 1 and a plain paragraph at depth 0.
  auto add = [&](const char* text, ParagraphEnd end) {
    content.paragraphs.emplace_back();
    appendText(content.paragraphs.back(), CharacterAttributes{}, text);
    content.paragraphs.back().tableDepth = end == ParagraphEnd::Paragraph ? 0 : 1;
    content.paragraphs.back().end = end;
  };
  add("one", ParagraphEnd::Cell);
  add("two", ParagraphEnd::Cell);
  // An empty paragraph ending a row closes each row of two cells.
  add("", ParagraphEnd::Row);
  add("three", ParagraphEnd::Cell);
  add("wrod", ParagraphEnd::Cell);
  add("", ParagraphEnd::Row);
  // A non-ASCII character, given in UTF-8, stands between after and teh and is not a letter.
  add("after \xE2\x82\xAC teh end", ParagraphEnd::Paragraph);
  TRichEdit rich(nullptr);
  rich.SetBounds(0, 0, 300, 200);
  MemoryStream stream;
  const std::string rtf = RtfWriter().write(content);
  // The content is written as RTF and loaded through a stream, which gives the edit its table
  // cells.
  stream.WriteBuffer(rtf.data(), static_cast<int64_t>(rtf.size()));
  stream.SetPosition(0);
  ASSERT_TRUE(rich.loadFromStream(stream, false));

  auto parser = CreateParserForControl(&rich, kLetters, 20);
  std::vector<AnsiString> found;
  AnsiString word;
  parser->Prepare();
  while (parser->NextWord(word)) {
    found.push_back(word);
    parser->SelectWord();
    // Matching the edit's own selected text proves the parser's positions agree with the edit's,
    // even inside cells.
    EXPECT_EQ(rich.SelText(), word);
    if (word == "wrod") parser->ReplaceWord("word");
  }
  EXPECT_EQ(found, (std::vector<AnsiString>{"one", "two", "three", "wrod", "after", "teh", "end"}));
  const RichTextContent after = rich.content(0, rich.TextLength());
  ASSERT_EQ(after.paragraphs.size(), content.paragraphs.size());
  // The replacement stayed in the fifth paragraph, the second cell of the second row, and the
  // paragraph count held.
  EXPECT_EQ(after.paragraphs[4].runs.at(0).text, "word");
  EXPECT_EQ(after.paragraphs[4].end, ParagraphEnd::Cell);
  // The paragraph after the tables is untouched, non-ASCII character included.
  EXPECT_EQ(after.paragraphs[6].runs.at(0).text, "after \xE2\x82\xAC teh end");
}

TEST(ParserFactoryTest, KindsAndControlClasses) {
  qn::ui::testing::qtApplication();
  char buffer[] = "text";
  AnsiString text = "text";
  TEdit edit(nullptr);
  TCustomMaskEdit maskEdit(nullptr);
  TMemo memo(nullptr);
  TRichEdit rich(nullptr);
  TButton button(nullptr);
  // Kinds 0 to 4 are buffer, string, rich edit, edit and memo, and each kind must be given the
  // matching source.
  EXPECT_NE(dynamic_cast<TBufferParser*>(CreateParserOfKind(0, kLetters, TTextBuffer{buffer, sizeof buffer}, 20).get()), nullptr);
  EXPECT_NE(dynamic_cast<TStringParser*>(CreateParserOfKind(1, kLetters, &text, 20).get()), nullptr);
  EXPECT_NE(dynamic_cast<TCustomRichEditParser*>(CreateParserOfKind(2, kLetters, &rich, 20).get()), nullptr);
  EXPECT_NE(dynamic_cast<TCustomEditParser*>(CreateParserOfKind(3, kLetters, &edit, 20).get()), nullptr);
  EXPECT_NE(dynamic_cast<TCustomMemoParser*>(CreateParserOfKind(4, kLetters, &memo, 20).get()), nullptr);
  // An unknown kind, a kind given the wrong source, or a buffer with no room each yields null
  // rather than a parser.
  EXPECT_EQ(CreateParserOfKind(5, kLetters, &text, 20), nullptr);
  EXPECT_EQ(CreateParserOfKind(0, kLetters, &text, 20), nullptr) << "a string is not a buffer";
  EXPECT_EQ(CreateParserOfKind(0, kLetters, TTextBuffer{buffer, 0}, 20), nullptr) << "a buffer without room";
  EXPECT_EQ(CreateParserOfKind(2, kLetters, &memo, 20), nullptr);

  auto forControl = [](TControl* control) { return CreateParserForControl(control, kLetters, 20); };
  EXPECT_NE(dynamic_cast<TCustomRichEditParser*>(forControl(&rich).get()), nullptr);
  auto memoParser = forControl(&memo);
  EXPECT_NE(dynamic_cast<TCustomMemoParser*>(memoParser.get()), nullptr);
  // A memo must not get the rich edit parser.
  EXPECT_EQ(dynamic_cast<TCustomRichEditParser*>(memoParser.get()), nullptr);
  // A mask edit gets the edit parser too, and neither edit control gets the memo parser.
  for (TControl* control : {static_cast<TControl*>(&edit), static_cast<TControl*>(&maskEdit)}) {
    auto parser = forControl(control);
    EXPECT_NE(dynamic_cast<TCustomEditParser*>(parser.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TCustomMemoParser*>(parser.get()), nullptr);
  }
  // A button, and a null control, give no parser.
  EXPECT_EQ(forControl(&button), nullptr);
  EXPECT_EQ(forControl(nullptr), nullptr);
}

}  // namespace
