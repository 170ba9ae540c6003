/*
 * Measures a caption's pixel width in the given font, leaving out '&' marks: "&File" is measured
 * as "File", and "&&" as a single '&'.
 */
#include "spell/CaptionWidth.h"

#include <QImage>

#include "framework/ui/painting/Canvas.h"

int captionWidth(TFont* font, const AnsiString& caption) {
  AnsiString shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  // A one-pixel image exists only to give the canvas something to measure against; nothing is
  // drawn on it.
  QImage scratch(1, 1, QImage::Format_RGB32);
  Canvas canvas(&scratch);
  canvas.SetFont(font);
  return canvas.textWidth(shown);
}
