#pragma once
// A push button showing a small picture beside its caption. A standard kind gives it the picture,
// caption and role of a dialog's OK, Cancel, Help or Close button; any bitmap can be its picture
// instead (its images for the up, disabled, pressed and held-down looks side by side).
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/GlyphProperties.h"

enum GlyphButtonKind { gbkCustom, gbkOK, gbkCancel, gbkHelp, gbkClose };
extern const EnumerationType kGlyphButtonKindType;

class GlyphButton : public TButton, public GlyphProperties<GlyphButton> {
  QN_PUBLISHED_CLASS(GlyphButton, TButton)
 public:
  explicit GlyphButton(TComponent* AOwner);

  GlyphButtonKind Kind() const { return kind_; }
  // OK: caption "OK", modal result mrOk. Cancel: "Cancel", mrCancel. Help: "&Help", opens the
  // help of its help context (else its form's). Close: "&Close", closes its form. Each brings its
  // picture; custom keeps what the button has. A Cancel button becomes its form's cancel button
  // (Escape presses it) and any other standard kind stops being one; whether a button is the
  // default stays the program's choice.
  void SetKind(GlyphButtonKind Value);

  void Click() override;

 protected:
  void WindowCreated() override;
  void TextChanged() override;
  void PaintWindow(QPainter& painter) override;

 private:
  GlyphButtonKind kind_ = gbkCustom;
};
