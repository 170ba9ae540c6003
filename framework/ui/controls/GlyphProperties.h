#pragma once
// The picture properties a button with a glyph publishes (Glyph, NumGlyphs, Margin, Spacing),
// kept in one place so that the push button and the speed button read, store and repaint them
// alike. Button derives from GlyphProperties<Button> and is repainted (its Invalidate) whenever a
// property changes what it shows.
#include "framework/base/PublishedProperties.h"
#include "framework/ui/controls/ButtonGlyph.h"

template <class Button>
class GlyphProperties {
 public:
  // The picture: a copy is taken; the image count follows a bitmap two to four squares wide.
  // Read only: a new picture comes through SetGlyph, which cuts it into its images again.
  const BitmapImage* Glyph() const { return &glyph_.bitmap(); }
  void SetGlyph(const BitmapImage& Value) {
    glyph_.setBitmap(Value);
    repaint();
  }
  int NumGlyphs() const { return glyph_.numGlyphs(); }
  void SetNumGlyphs(int Value) {
    glyph_.setNumGlyphs(Value);
    repaint();
  }
  // -1 centres picture and caption; otherwise the picture starts this far from the left edge.
  int Margin() const { return margin_; }
  void SetMargin(int Value) {
    if (Value == margin_) return;
    margin_ = Value;
    repaint();
  }
  // Between picture and caption; -1 centres the caption in the room beside the picture.
  int Spacing() const { return spacing_; }
  void SetSpacing(int Value) {
    if (Value == spacing_) return;
    spacing_ = Value;
    repaint();
  }

 protected:
  static void PublishGlyphProperties(PropertyPublisher<Button>& publish) {
    publish.Integer("NumGlyphs", &Button::NumGlyphs, &Button::SetNumGlyphs);
    publish.Integer("Margin", &Button::Margin, &Button::SetMargin);
    publish.Integer("Spacing", &Button::Spacing, &Button::SetSpacing);
  }
  // Draws picture and caption inside rect in the look of state, placed by Margin and Spacing.
  void DrawGlyph(Canvas& canvas, const TRect& rect, const AnsiString& caption, TButtonState state) const {
    glyph_.draw(canvas, rect, caption, state, margin_, spacing_);
  }

 private:
  void repaint() { static_cast<Button*>(this)->Invalidate(); }

  ButtonGlyph glyph_;
  int margin_ = -1;
  int spacing_ = 4;
};
