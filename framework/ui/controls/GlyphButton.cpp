/*
 * A push button that paints its own face from a glyph picture and its caption. Kind fills in the
 * caption, modal result, cancel role and a drawn picture. Qt keeps the button's frame and pressed
 * state; its text is blanked once the window exists, and PaintWindow draws the picture and caption
 * over the face, shifted while pressed. Click does the Close or Help action of its kind before the
 * inherited click handling.
 */
#include "framework/ui/controls/GlyphButton.h"

#include <QPushButton>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/controls/KindGlyphs.h"

const EnumerationType kGlyphButtonKindType{"GlyphButtonKind", {"gbkCustom", "gbkOK", "gbkCancel", "gbkHelp", "gbkClose"}};

void GlyphButton::PublishProperties(PropertyPublisher<GlyphButton>& publish) {
  publish.Enumeration("Kind", kGlyphButtonKindType, &GlyphButton::Kind, &GlyphButton::SetKind);
  PublishGlyphProperties(publish);
}

GlyphButton::GlyphButton(TComponent* AOwner) : TButton(AOwner) {}

void GlyphButton::SetKind(GlyphButtonKind Value) {
  kind_ = Value;
  // Custom leaves the caption, result, picture and cancel role as they are.
  if (Value == gbkCustom) return;
  // A Cancel button is the one Escape presses unless the form says otherwise afterwards.
  SetCancel(Value == gbkCancel);
  struct Role {
    const char* caption;
    TModalResult result;
    KindGlyph picture;
  };
  // Custom has already returned, so any kind other than OK, Cancel or Help falls to Close here.
  const Role role = Value == gbkOK       ? Role{"OK", mrOk, KindGlyph::ok}
                    : Value == gbkCancel ? Role{"Cancel", mrCancel, KindGlyph::cancel}
                    : Value == gbkHelp   ? Role{"&Help", mrNone, KindGlyph::help}
                                         : Role{"&Close", mrNone, KindGlyph::close};
  SetCaption(role.caption);
  SetModalResult(role.result);
  BitmapImage picture;
  // The picture is drawn at run time into a bitmap of two images.
  drawKindGlyph(role.picture, picture);
  SetGlyph(picture);
}

void GlyphButton::Click() {
  if (kind_ == gbkClose) {
    if (auto* form = dynamic_cast<TForm*>(GetParentForm(this))) form->Close();
  }
  if (kind_ == gbkHelp) {
    int context = HelpContext();
    // A help context of 0 means the button has none, so the form's is used; without a form it
    // stays 0.
    if (context == 0) {
      if (FormBase* form = GetParentForm(this)) context = form->HelpContext();
    }
    Application->showHelpContext(context);
  }
  TButton::Click();
}

// Qt draws the button's face; the caption is drawn beside the picture, over it.
void GlyphButton::WindowCreated() {
  TButton::WindowCreated();
  static_cast<QPushButton*>(widgetIfAny())->setText(QString());
}

// This calls TWinControl's handler directly, passing over TButton's, since the caption is painted
// by PaintWindow rather than shown as the Qt button's text.
void GlyphButton::TextChanged() { TWinControl::TextChanged(); }

void GlyphButton::PaintWindow(QPainter& painter) {
  auto* button = static_cast<QPushButton*>(widgetIfAny());
  const bool pressed = button && button->isDown();
  // Disabled wins over pressed.
  const TButtonState state = !Enabled() ? bsDisabled : pressed ? bsDown : bsUp;
  Canvas canvas(&painter, Screen->PixelsPerInch());
  canvas.Font()->Assign(Font());
  // A 2-pixel inset keeps the face inside the frame. Pressing moves it 1 pixel right and down, so
  // on a 75 by 25 button the face goes from (2,2)-(73,23) to (3,3)-(74,24).
  TRect face{2, 2, Width() - 2, Height() - 2};
  if (pressed) face = {face.Left + 1, face.Top + 1, face.Right + 1, face.Bottom + 1};
  DrawGlyph(canvas, face, Caption(), state);
}
