/*
 * Holds the caller's zero-terminated buffer and lets the spell parser read its text and write
 * replacements into that same memory.
 */
#include "spell/BufferParser.h"

#include <cstring>

#include "framework/base/Exception.h"
#include "framework/base/TextCase.h"

TBufferParser::TBufferParser(const AnsiString& WordChars, int UndoLimit, TTextBuffer Buffer)
    : TParser(WordChars, UndoLimit), buffer_(Buffer) {
  RangeOverText();
}

// strnlen stops at Room, so a buffer with no zero is taken to be exactly Room bytes long.
size_t TBufferParser::textLength() const { return strnlen(buffer_.Data, buffer_.Room); }

AnsiString TBufferParser::SourceText() const { return AnsiString(buffer_.Data, textLength()); }

void TBufferParser::WriteSource(int Position, int Length, const AnsiString& Text) {
  const size_t size = textLength();
  const size_t at = static_cast<size_t>(Position), removed = static_cast<size_t>(Length);
  // The result plus its terminating zero must fit in Room. For example, with Room 10 and six
  // characters of text, replacing 2 characters with 5 gives 9, which fits; replacing them with 6
  // gives 10, which is refused before any byte is written.
  const size_t grown = size - removed + Text.size();
  if (grown >= buffer_.Room) throw EInvalidOperation("The change does not fit in the text's buffer.");
  // The tail is moved before the new text is copied, and memmove handles the overlap whether the
  // text grows or shrinks.
  std::memmove(buffer_.Data + at + Text.size(), buffer_.Data + at + removed, size - at - removed);
  std::memcpy(buffer_.Data + at, Text.data(), Text.size());
  // The zero is written again so that a shrunk text does not run on into its old tail.
  buffer_.Data[grown] = '\0';
}

bool TBufferParser::IsUrlWord(const AnsiString& Word) const { return UpperCase(Word) == "HTTP"; }
