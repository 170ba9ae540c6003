/*
 * Keeps a bitmap of one to four equal glyphs laid side by side, one for each button state, and
 * draws the state's glyph followed by a caption. The masked image strip is built only when first
 * drawn, and it is dropped whenever the bitmap or the glyph count changes.
 */
#include "framework/ui/controls/ButtonGlyph.h"

#include <algorithm>

#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/ImageStrip.h"

ButtonGlyph::ButtonGlyph() = default;
ButtonGlyph::~ButtonGlyph() = default;

void ButtonGlyph::setBitmap(const BitmapImage& source) {
  bitmap_.Assign(source);
  strip_.reset();
  if (bitmap_.Empty()) return;
  // The count is taken from the bitmap only when its width is exactly 2 to 4 heights. A 64x16
  // bitmap gives 4 glyphs; a 40x16 bitmap leaves the count as it was.
  const int squares = bitmap_.Width() / bitmap_.Height();
  if (bitmap_.Width() % bitmap_.Height() == 0 && squares >= 2 && squares <= 4) numGlyphs_ = squares;
}

void ButtonGlyph::setNumGlyphs(int value) {
  // Values outside 1 to 4 are pulled to the nearest end.
  numGlyphs_ = std::clamp(value, 1, 4);
  strip_.reset();
}

int ButtonGlyph::imageWidth() const { return bitmap_.Empty() ? 0 : bitmap_.Width() / numGlyphs_; }

int ButtonGlyph::imageHeight() const { return bitmap_.Empty() ? 0 : bitmap_.Height(); }

const ImageStrip& ButtonGlyph::strip() const {
  if (!strip_) {
    strip_ = std::make_unique<ImageStrip>(imageWidth(), imageHeight());
    strip_->addMasked(bitmap_, bitmap_.TransparentColor());
  }
  return *strip_;
}

void ButtonGlyph::draw(Canvas& canvas, const TRect& rect, const AnsiString& caption, TButtonState state, int margin, int spacing) const {
  const int glyphWidth = imageWidth(), glyphHeight = imageHeight();
  TRect measured = rect;
  const unsigned textFormat = textSingleLine | textVerticalCentre;
  // Measures the caption without drawing it; an empty caption counts as 0 wide.
  const int captionWidth = caption.empty() ? 0 : (canvas.drawText(measured, caption, textFormat | textCalculateRect), measured.Width());
  if (glyphWidth == 0 || captionWidth == 0) spacing = 0;
  const int room = rect.Width() - glyphWidth - captionWidth;
  // A negative value asks for centring. With width 100, glyph 16 and caption 40, room is 44: both
  // negative give 14 each; a margin of -1 with spacing 4 gives a margin of 20.
  if (margin < 0 && spacing < 0) {
    margin = spacing = room / 3;
  } else if (margin < 0) {
    margin = (room - spacing) / 2;
  } else if (spacing < 0) {
    spacing = (room - margin) / 2;
  }

  const int glyphLeft = rect.Left + margin;
  if (glyphWidth > 0) {
    const int top = rect.Top + (rect.Height() - glyphHeight) / 2;
    // A state past the glyph count falls back to the first glyph. The last argument is false only
    // when a disabled button falls back to that glyph.
    const int index = state < numGlyphs_ ? static_cast<int>(state) : 0;
    strip().Draw(canvas, glyphLeft, top, index, state != bsDisabled || index != 0);
  }
  if (captionWidth == 0) return;
  TRect textRect{glyphLeft + glyphWidth + spacing, rect.Top, rect.Right, rect.Bottom};
  // Saving and restoring keeps the clear brush and the grey font colour from leaking into later
  // painting.
  canvas.saveState();
  canvas.Brush.Style = BrushStyle::clear;
  if (state == bsDisabled) canvas.Font()->SetColor(clGrayText);
  canvas.drawText(textRect, caption, textFormat);
  canvas.restoreState();
}
