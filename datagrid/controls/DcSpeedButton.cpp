/*
 * Paints a windowless button from a shared image strip and an optional caption. The image index
 * picks the base picture, and the button's state adds an offset into the following strip entries.
 * The frame is drawn first: a push-button frame, or in Flat mode an edge only under the mouse or
 * at design time. The image and text are then centred and pushed apart vertically when both are
 * shown. Setters repaint only on a real change.
 */
#include "datagrid/controls/DcSpeedButton.h"

#include "framework/ui/painting/ImageStrip.h"

void TdcSpeedButton::PublishProperties(PropertyPublisher<TdcSpeedButton>& publish) {
  publish.Integer("ImageIndex", &TdcSpeedButton::ImageIndex, &TdcSpeedButton::SetImageIndex);
  publish.Boolean("ShowText", &TdcSpeedButton::ShowText, &TdcSpeedButton::SetShowText);
}

// Starts at 25 by 25 pixels, wherever it is placed.
TdcSpeedButton::TdcSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) { SetBounds(Left(), Top(), 25, 25); }

// The virtual setter goes through storeImageIndex, so an override can still store the value.
void TdcSpeedButton::SetImageIndex(int Value) { storeImageIndex(Value); }

void TdcSpeedButton::storeImageIndex(int Value) {
  if (Value == imageIndex_) return;
  imageIndex_ = Value;
  Invalidate();
}

void TdcSpeedButton::SetImages(ImageStrip* Value) {
  if (Value == images_) return;
  images_ = Value;
  Invalidate();
}

void TdcSpeedButton::SetShowText(bool Value) {
  if (Value == showText_) return;
  showText_ = Value;
  Invalidate();
}

void TdcSpeedButton::Paint() {
  Canvas& c = canvas();
  const bool pressed = Pressed();
  const bool designing = ComponentState().Contains(csDesigning);
  int index = imageIndex_;
  // Only the first matching case applies. For example, index 8 with 4 glyphs and the button
  // pressed draws strip entry 10.
  if (!Enabled() && NumGlyphs() > 1) index += 1;
  else if (pressed && NumGlyphs() > 2) index += 2;
  else if (MouseInside() && NumGlyphs() > 3) index += 3;

  TRect face{0, 0, Width(), Height()};
  int pressOffset;
  // Pressed content shifts 2 pixels inside a full frame and 1 pixel in Flat mode.
  if (!Flat()) {
    c.drawFrameControl(face, FrameControl::pushButton, frameAdjustRect | (pressed ? framePushed : 0u));
    pressOffset = 2;
  } else {
    if ((MouseInside() && Enabled()) || designing) {
      TRect edge = face;
      c.drawEdge(edge, pressed ? edgeSunkenOuter : edgeRaisedInner, sidesAll | sideMiddle);
    }
    pressOffset = 1;
  }
  c.Brush.Style = BrushStyle::clear;
  // A Margin of -1 means centred; any other value moves the whole face right and down by that
  // much.
  if (Margin() != -1) face = {face.Left + Margin(), face.Top + Margin(), face.Right + Margin(), face.Bottom + Margin()};
  if (pressed)
    face = {face.Left + pressOffset, face.Top + pressOffset, face.Right + pressOffset, face.Bottom + pressOffset};

  TRect imageRect = face;
  if (Margin() == -1 && images_) {
    // For example, a 25-pixel face and a 16-pixel image give dx 4, so the image starts at x 4.
    const int dx = (face.Width() - images_->Width()) / 2;
    const int dy = (face.Height() - images_->Height()) / 2;
    imageRect = {face.Left + dx, face.Top + dy, face.Right - dx, face.Bottom - dy};
  }
  // A rect of odd width moves one pixel right, and every rect moves one pixel down.
  imageRect = {imageRect.Left + (imageRect.Width() % 2 != 0 ? 1 : 0), imageRect.Top + 1,
               imageRect.Right + (imageRect.Width() % 2 != 0 ? 1 : 0), imageRect.Bottom + 1};

  const AnsiString caption = Caption();
  const bool textShown = showText_ && !caption.empty();
  // An empty caption is measured as "Wg", so the shift still has a height.
  const int textHeight = c.textHeight(caption.empty() ? AnsiString("Wg") : caption);
  // For example, a text height of 14 and a spacing of 4 give a shift of 9: the image moves up 9
  // and the text down 9.
  const int shift = textHeight / 2 + Spacing() / 2;
  if (textShown) imageRect = {imageRect.Left, imageRect.Top - shift, imageRect.Right, imageRect.Bottom - shift};

  TRect textRect = face;
  if (Margin() == -1) {
    const int textWidth = c.textWidth(caption);
    const int dx = (face.Width() - textWidth) / 2;
    const int dy = (face.Height() - textHeight) / 2;
    textRect = {face.Left + dx, face.Top + dy, face.Left + dx + textWidth, face.Top + dy + textHeight};
  }
  // The text moves down whenever an image is shown, even if no text is drawn.
  const bool imageShown = images_ && imageIndex_ != -1;
  if (imageShown) textRect = {textRect.Left, textRect.Top + shift, textRect.Right, textRect.Bottom + shift};

  if (imageShown) images_->Draw(c, imageRect.Left, imageRect.Top, index);
  if (textShown) {
    c.Font()->Assign(Font());
    c.drawText(textRect, caption, textCentre | textVerticalCentre | textSingleLine | textTransparent);
  }
  WindowlessControl::Paint();
}
