/*
 * TFont keeps its height in pixels as the stored value and works out Size through pixelsPerInch_.
 * Each setter does nothing when the value is unchanged and otherwise calls Changed, which fires
 * OnChange. PublishProperties exposes the properties by name.
 */
#include "framework/ui/painting/Font.h"

#include <cmath>

#include "framework/ui/kernel/Screen.h"

const EnumerationType kFontStyleType{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const EnumerationType kFontPitchType{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};

namespace {

// Multiplies and divides rounding half away from zero, as the system's size conversions do.
int scaled(int value, int numerator, int denominator) {
  // 8 points at 96 dots per inch is 10.67, which rounds to 11.
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

void TFont::PublishProperties(PropertyPublisher<TFont>& publish) {
  publish.String("Name", &TFont::Name, &TFont::SetName);
  publish.Integer("Size", &TFont::Size, &TFont::SetSize);
  publish.Integer("Height", &TFont::Height, &TFont::SetHeight);
  publish.Set("Style", kFontStyleType, &TFont::Style, &TFont::SetStyle);
  publish.Integer("Color", &TFont::Color, &TFont::SetColor);
  publish.Enumeration("Pitch", kFontPitchType, &TFont::Pitch, &TFont::SetPitch);
  publish.Integer("Charset", &TFont::Charset, &TFont::SetCharset);
}

// The default 8 points becomes height -11 at 96 dots per inch.
TFont::TFont() : pixelsPerInch_(Screen->PixelsPerInch()) { height_ = -scaled(8, pixelsPerInch_, 72); }

void TFont::SetName(const AnsiString& Value) {
  if (Value.empty() || Value == name_) return;
  name_ = Value;
  Changed();
}

// At 96 dots per inch a height of -11 gives -lround(-8.25), which is 8.
int TFont::Size() const { return -scaled(height_, 72, pixelsPerInch_); }

void TFont::SetSize(int Value) {
  const int height = -scaled(Value, pixelsPerInch_, 72);
  // The givenSize_ test makes a size given after a height notify, even when the height it yields
  // is the same.
  if (height == height_ && givenSize_ == Value) return;
  height_ = height;
  givenSize_ = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  // A height replaces any given size, so it notifies whenever a size was set, even at an equal
  // height.
  if (Value == height_ && !givenSize_) return;
  height_ = Value;
  givenSize_.reset();
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == style_) return;
  style_ = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == pitch_) return;
  pitch_ = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == charset_) return;
  charset_ = Value;
  Changed();
}

void TFont::Assign(TPersistent* Source) {
  // A source that is not a TFont goes to TPersistent::Assign.
  auto* font = dynamic_cast<TFont*>(Source);
  if (!font) {
    TPersistent::Assign(Source);
    return;
  }
  // givenSize_ is copied only when SameAs or the dots per inch differ.
  if (SameAs(*font) && pixelsPerInch_ == font->pixelsPerInch_) return;
  name_ = font->name_;
  height_ = font->height_;
  givenSize_ = font->givenSize_;
  pixelsPerInch_ = font->pixelsPerInch_;
  style_ = font->style_;
  color_ = font->color_;
  pitch_ = font->pitch_;
  charset_ = font->charset_;
  Changed();
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ && color_ == other.color_ &&
         pitch_ == other.pitch_ && charset_ == other.charset_;
}

void TFont::Changed() {
  if (OnChange) OnChange(this);
}
