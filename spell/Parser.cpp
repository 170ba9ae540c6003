/*
 * Walks the text a source kind supplies, keeping a copy of it. RereadText takes the text and its
 * version. PlaceAt sets the position and counts its line and column on from a remembered mark.
 * NextWord steps past non-word characters, tags and quoted lines to the next run of word
 * characters or a whole address. Writes go through the kind's WriteSource, move the range end, and
 * then the copy is read again. PushUndo opens an entry at each stop, RecordReplacement fills it
 * when that stop's word is replaced, and Undo pops it and writes the old word back with replaying
 * set, so nothing new is recorded.
 */
#include "spell/Parser.h"

#include <algorithm>

#include "framework/base/TextCase.h"

namespace {

// Where an address or a URL ends.
bool isStopChar(char c) {
  switch (c) {
    case '\r': case '\n': case '\t': case ' ': case '"': case '(': case ')': case '[': case ']':
    case '{': case '}': case ',': case '<': case '>': case '\'':
      return true;
    default:
      return false;
  }
}

constexpr TRect kNoRect{-1, -1, -1, -1};

}  // namespace

TParser::TParser(const AnsiString& WordChars, int UndoLimit) : undoLimit_(UndoLimit) { SetWordChars(WordChars); }

TParser::~TParser() = default;

void TParser::SetWordChars(const AnsiString& Value) {
  wordChars_ = Value;
  // The table is cleared first so that characters dropped from Value stop counting; each char is
  // indexed as unsigned char, so bytes above 127 land in slots 128 to 255 instead of at negative
  // indexes.
  std::fill(std::begin(wordCharSet_), std::end(wordCharSet_), false);
  for (char c : Value) wordCharSet_[static_cast<unsigned char>(c)] = true;
}

void TParser::RangeOverText() {
  RereadText();
  PlaceAt(FirstPosition());
  length_ = 0;
  // The range end is the last position that may start a word: a 0-based buffer of 10 characters
  // has end position 10, so the range end is 9.
  rangeEnd_ = endPosition() - 1;
}

bool TParser::atLineStart(int position) const {
  if (position == FirstPosition()) return true;
  const char before = at(position - 1);
  return before == '\n' || before == '\r';
}

void TParser::RereadText() {
  textVersion_ = SourceVersion();
  text_ = SourceText();
  lineMark_ = {};
}

void TParser::PlaceAt(int Position) {
  position_ = Position;
  if (!HasLines()) return;
  // The index is clamped into 0..size, so a position before the text counts no lines and one past
  // it counts all of them.
  const size_t index = static_cast<size_t>(std::clamp(Position - FirstPosition(), 0, static_cast<int>(text_.size())));
  // The words come in order: the lines are counted on from the last place, not from the start.
  if (index < lineMark_.index) lineMark_ = {};
  LineMark mark = lineMark_;
  for (size_t i = mark.index; i < index; ++i) {
    const char c = text_[i];
    // CR LF, a lone CR (a paragraph break of the rich edit) and a lone LF each end one line.
    if (c == '\n' || (c == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) {
      ++mark.line;
      mark.lineStart = i + 1;
    }
  }
  mark.index = index;
  lineMark_ = mark;
  line_ = mark.line;
  column_ = static_cast<int>(index - mark.lineStart) + 1;
}

void TParser::SetRange(int Start, int End) {
  RereadText();
  PlaceAt(Start);
  length_ = 0;
  rangeEnd_ = End;
}

void TParser::Prepare() {
  RereadText();
  endOfSource_ = false;
}

bool TParser::IsUrlWord(const AnsiString& Word) const {
  const AnsiString lower = LowerCase(Word);
  return lower == "http" || lower == "ftp" || lower == "news";
}

bool TParser::NextWord(AnsiString& Word) {
  skipWord_ = false;
  breakBefore_ = false;
  // The user may have edited the control since the last word.
  if (ChangesOutside()) {
    const std::optional<uint64_t> version = SourceVersion();
    // Without a version the text is read again for every word; with one, it is read only when the
    // version moved since the last read.
    if (!version || version != textVersion_) RereadText();
  }
  const int end = endPosition();
  int p = std::min(position_ + length_, end);
  length_ = 0;
  for (;;) {
    // Only the word's start must lie within the range end; the run of word characters taken below
    // stops only at the text's end.
    if (p >= end || p > rangeEnd_) {
      PlaceAt(std::min(p, end));
      endOfSource_ = true;
      return false;
    }
    const char c = at(p);
    if (quoted_ && HasLines() && atLineStart(p) && quoteChars_.find(c) != AnsiString::npos) {
      while (p < end && at(p) != '\r' && at(p) != '\n') ++p;
    } else if (html_ && c == '<') {
      // The search for '>' starts at the '<' itself; an unclosed tag skips the rest of the text.
      // The break flag keeps the words on either side of a tag from counting as a repeat.
      const size_t close = text_.find('>', static_cast<size_t>(p - FirstPosition()));
      p = close == AnsiString::npos ? end : FirstPosition() + static_cast<int>(close) + 1;
      breakBefore_ = true;
    } else if (isWordChar(c)) {
      break;
    } else {
      ++p;
    }
  }
  int q = p;
  while (q < end && isWordChar(at(q))) ++q;
  AnsiString word = text_.substr(static_cast<size_t>(p - FirstPosition()), static_cast<size_t>(q - p));
  if (internet_ && q < end && (at(q) == '@' || (at(q) == ':' && IsUrlWord(word)))) {
    while (q < end && !isStopChar(at(q))) ++q;
    word = text_.substr(static_cast<size_t>(p - FirstPosition()), static_cast<size_t>(q - p));
    skipWord_ = true;
    breakBefore_ = true;
  }
  PlaceAt(p);
  length_ = q - p;
  word_ = word;
  Word = word;
  return true;
}

void TParser::writeAndMoveRange(int Position, int Length, const AnsiString& Text) {
  WriteSource(Position, Length, Text);
  // The range end moves by the size difference: writing 3 characters over 5 lowers it by 2, so it
  // still ends on the same text.
  rangeEnd_ += static_cast<int>(Text.size()) - Length;
  RereadText();
}

void TParser::ReplaceWord(const AnsiString& Text) {
  // The replacement is recorded before the write, while position and word still describe the word
  // being replaced; the new length makes the next NextWord start after the replacement.
  RecordReplacement(Text);
  writeAndMoveRange(position_, length_, Text);
  length_ = static_cast<int>(Text.size());
}

void TParser::ReplaceWordUnrecorded(const AnsiString& Text) {
  // The old flag is put back rather than cleared, so a call made while Undo is replaying stays
  // unrecorded.
  const bool replaying = replaying_;
  replaying_ = true;
  ReplaceWord(Text);
  replaying_ = replaying;
}

TRect TParser::GetControlRect() { return kNoRect; }

TRect TParser::GetWordRect() { return kNoRect; }

void TParser::BackToWordStart() {
  RereadText();
  int p = std::min(position_, endPosition());
  while (p > FirstPosition() && isWordChar(at(p - 1))) --p;
  PlaceAt(p);
  length_ = 0;
}

bool TParser::DeleteCharIfSpace() {
  RereadText();
  if (position_ < FirstPosition() || position_ >= endPosition() || at(position_) != ' ') return false;
  writeAndMoveRange(position_, 1, "");
  return true;
}

void TParser::InsertSpace() {
  RereadText();
  writeAndMoveRange(std::clamp(position_, FirstPosition(), endPosition()), 0, " ");
}

AnsiString TParser::GetWordText() {
  RereadText();
  const int from = std::clamp(position_ - FirstPosition(), 0, static_cast<int>(text_.size()));
  return text_.substr(static_cast<size_t>(from), static_cast<size_t>(length_));
}

void TParser::SetUndoAction(int Code) {
  if (!undo_.empty()) undo_.back()->Action = Code;
}

void TParser::RecordReplacement(const AnsiString& Text) {
  if (replaying_ || undo_.empty()) return;
  TUndo& entry = *undo_.back();
  entry.Word = word_;
  entry.Written = Text;
  entry.Replaced = true;
  entry.Position = position_;
  entry.Line = line_;
  entry.Column = column_;
}

void TParser::PushUndo() {
  auto entry = std::make_unique<TUndo>();
  entry->Column = column_;
  entry->Line = line_;
  entry->Position = position_;
  entry->Length = length_;
  entry->Word = word_;
  undo_.push_back(std::move(entry));
  while (static_cast<int>(undo_.size()) > std::max(undoLimit_, 1)) undo_.erase(undo_.begin());
}

std::unique_ptr<TUndo> TParser::Undo() {
  if (!CanUndo()) return nullptr;
  undo_.pop_back();  // the current stop
  std::unique_ptr<TUndo> entry = std::move(undo_.back());
  undo_.pop_back();
  RereadText();
  PlaceAt(entry->Position);
  length_ = 0;
  if (entry->Replaced) {
    replaying_ = true;
    if (entry->Action == uaDelete) {
      // The Delete took the space before the word as well.
      PlaceAt(entry->Position - 1);
      InsertSpace();
      PlaceAt(entry->Position);
    }
    // The write covers exactly what was written. Example: in "the the cat" the second word at 4
    // was deleted along with its space, leaving "the cat". The undo inserts a space at 3, then
    // writes "the" at 4 over 0 characters, giving "the the cat" again.
    length_ = static_cast<int>(entry->Written.size());
    BeforeUndoReplace();
    writeAndMoveRange(entry->Position, length_, entry->Word);
    length_ = 0;
    replaying_ = false;
  }
  line_ = entry->Line;
  column_ = entry->Column;
  return entry;
}
