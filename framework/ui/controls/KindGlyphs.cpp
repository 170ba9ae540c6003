/*
 * Draws the picture for a standard button kind into a bitmap two images wide, the up look and then
 * the disabled look. Each picture is drawn once on a square filled with a key colour. It is added
 * to an image strip masked by that colour, and the strip draws it twice side by side. The key
 * colour is finally declared the bitmap's transparent colour.
 */
#include "framework/ui/controls/KindGlyphs.h"

#include <array>

#include "framework/ui/painting/ImageStrip.h"

namespace {

constexpr int kSide = 18;
// Olive fills every background and is made transparent, so any olive pixel a picture drew would
// vanish too.
constexpr TColor kKey = clOlive;

void drawLines(Canvas& canvas, TColor colour, std::initializer_list<std::array<TPoint, 2>> lines) {
  canvas.Pen = {colour, 3, PenStyle::solid};
  for (const auto& line : lines) {
    canvas.moveTo(line[0].X, line[0].Y);
    canvas.drawLineTo(line[1].X, line[1].Y);
  }
}

void drawPicture(KindGlyph kind, Canvas& canvas) {
  switch (kind) {
    // The tick is two 3-pixel strokes meeting at (7,13). The cross joins opposite corners of the
    // square spanning 4 to 14.
    case KindGlyph::ok: drawLines(canvas, clGreen, {{{{3, 9}, {7, 13}}}, {{{7, 13}, {15, 4}}}}); break;
    case KindGlyph::cancel: drawLines(canvas, clRed, {{{{4, 4}, {14, 14}}}, {{{14, 4}, {4, 14}}}}); break;
    case KindGlyph::help: {
      canvas.Font()->SetName("Liberation Sans");
      canvas.Font()->SetHeight(-16);
      canvas.Font()->SetStyle(TFontStyles{fsBold});
      canvas.Font()->SetColor(clNavy);
      canvas.Brush.Style = BrushStyle::clear;
      TRect box{0, 0, kSide, kSide};
      canvas.drawText(box, "?", textSingleLine | textCentre | textVerticalCentre | textNoPrefix);
      break;
    }
    case KindGlyph::close: {
      canvas.Pen = {clBlack, 1, PenStyle::solid};
      canvas.Brush = {clMaroon, BrushStyle::solid};
      // A maroon rectangle from (4,2) to (14,17) with a small yellow square inside its right part.
      canvas.drawRectangle({4, 2, 14, 17});
      canvas.Brush = {clYellow, BrushStyle::solid};
      canvas.fillRect({11, 9, 13, 11});
      break;
    }
  }
}

}  // namespace

void drawKindGlyph(KindGlyph kind, BitmapImage& bitmap) {
  // The single picture is an 18-pixel square, first filled entirely with the key colour.
  BitmapImage single(kSide, kSide);
  Canvas& picture = single.canvas();
  picture.Brush = {kKey, BrushStyle::solid};
  picture.fillRect({0, 0, kSide, kSide});
  drawPicture(kind, picture);

  // 36 by 18 gives two 18-pixel squares, which a glyph reads as two images.
  bitmap.SetSize(2 * kSide, kSide);
  Canvas& both = bitmap.canvas();
  both.Brush = {kKey, BrushStyle::solid};
  both.fillRect({0, 0, 2 * kSide, kSide});
  ImageStrip strip(kSide, kSide);
  // Key-coloured pixels become the mask, so only the picture's own pixels are copied onto the
  // key-filled bitmap.
  strip.addMasked(single, kKey);
  strip.Draw(both, 0, 0, 0, true);
  strip.Draw(both, kSide, 0, 0, false);
  bitmap.SetTransparentColor(kKey);
}
