#pragma once
// The parser of a zero-terminated character buffer, positions from 0. Replacements are written
// in place, moving the rest of the text, and only within the buffer's room: a change whose text
// and terminating zero would not fit is refused and the buffer left as it was.
#include <cstddef>

#include "spell/Parser.h"

// A caller's buffer and the bytes it holds, its terminating zero included. The text ends at its
// first zero, or at the end of the room when there is none.
struct TTextBuffer {
  char* Data = nullptr;
  size_t Room = 0;
};

class TBufferParser : public TParser {
 public:
  TBufferParser(const AnsiString& WordChars, int UndoLimit, TTextBuffer Buffer);

 protected:
  // Only the parser writes the caller's text while it checks it.
  bool ChangesOutside() const override { return false; }
  int FirstPosition() const override { return 0; }
  AnsiString SourceText() const override;
  // Raises EInvalidOperation, writing nothing, when the changed text would not fit the room.
  void WriteSource(int Position, int Length, const AnsiString& Text) override;
  // The buffer's URLs are "HTTP" ones only, in any case.
  bool IsUrlWord(const AnsiString& Word) const override;

 private:
  size_t textLength() const;

  TTextBuffer buffer_;
};
