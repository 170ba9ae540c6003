/*
 * Connects the parser to an edit control. The parser reads the edit's text and text version,
 * writes replacements through the edit's selection, and selects and locates words on screen.
 * Parser positions count from 1 and the edit's character offsets from 0, hence the -1 and +1 at
 * each crossing.
 */
#include "spell/CustomEditParser.h"

#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/ScreenFacts.h"

TCustomEditParser::TCustomEditParser(const AnsiString& WordChars, int UndoLimit, TCustomEdit* Edit)
    : TParser(WordChars, UndoLimit), edit_(Edit) {
  RangeOverText();
}

AnsiString TCustomEditParser::SourceText() const { return edit_->Text(); }

std::optional<uint64_t> TCustomEditParser::SourceVersion() const { return edit_->TextVersion(); }

void TCustomEditParser::WriteSource(int Position, int Length, const AnsiString& Text) {
  // A replacement selects Length characters at offset Position-1, and SetSelText puts Text in
  // their place.
  edit_->SetSelStart(Position - 1);
  edit_->SetSelLength(Length);
  edit_->SetSelText(Text);
}

void TCustomEditParser::StartAtCaret() {
  // The text is reread first so that the caret's offset matches the parser's copy; the parser then
  // backs up to the start of the word the caret is in.
  RereadText();
  PlaceAt(edit_->SelStart() + 1);
  BackToWordStart();
}

// For example, SelStart 4 and SelLength 3 select positions 5 to 7, and the range ends at 7.
void TCustomEditParser::StopAtSelectionEnd() { SetRange(Position(), edit_->SelStart() + edit_->SelLength()); }

void TCustomEditParser::SelectWord() {
  edit_->SetSelStart(Position() - 1);
  edit_->SetSelLength(WordLength());
}

TRect TCustomEditParser::GetControlRect() {
  const TPoint origin = edit_->ClientToScreen(TPoint{0, 0});
  return TRect{origin.X, origin.Y, origin.X + edit_->Width(), origin.Y + edit_->Height()};
}

TRect TCustomEditParser::GetWordRect() {
  const TPoint start = edit_->ClientToScreen(edit_->PositionOfChar(Position() - 1));
  const TPoint end = edit_->ClientToScreen(edit_->PositionOfChar(Position() - 1 + WordLength()));
  // The rectangle runs from the first character's point to the point just after the word, one
  // system font line height below the end point.
  return TRect{start.X, start.Y, end.X, end.Y + qn::ui::screenFacts().systemFontLineHeight};
}
