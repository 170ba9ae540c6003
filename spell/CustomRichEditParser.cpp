#include "spell/CustomRichEditParser.h"

#include <QTextDocument>

#include "framework/ui/richtext/RichEdit.h"

TCustomRichEditParser::TCustomRichEditParser(const AnsiString& WordChars, int UndoLimit, TCustomRichEdit* RichEdit)
    : TCustomMemoParser(WordChars, UndoLimit, RichEdit), richEdit_(RichEdit) {
  RangeOverText();
}

AnsiString TCustomRichEditParser::SourceText() const {
  // One character for each position of the document, so that a word found is the word selected
  // and replaced: every break and every place a table's frame takes is a line end, a kept part's
  // place a blank, and a character the code page lacks a '?'.
  const QString raw = richEdit_->document()->toRawText().left(richEdit_->TextLength());
  AnsiString out;
  out.reserve(static_cast<size_t>(raw.size()));
  for (const QChar c : raw) {
    const char16_t unit = c.unicode();
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator || unit == 0xFDD0 || unit == 0xFDD1) {
      out += '\r';
    } else if (unit == QChar::ObjectReplacementCharacter) {
      out += ' ';
    } else {
      const std::string utf8 = QString(c).toStdString();
      out += c.isSurrogate() || !qn::utf8FitsAnsi(utf8) ? AnsiString("?") : qn::utf8ToAnsi(utf8);
    }
  }
  return out;
}
