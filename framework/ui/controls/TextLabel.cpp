/*
 * Implements a caption control without a window of its own. It paints its text with one format
 * built from its alignment, wrapping, accelerator and transparency settings. With AutoSize on it
 * keeps its size fitted to the caption: text, font, wrapping, accelerator display and scaling
 * changes all refit it. A label that is not showing is only marked with deferSizeFit, and
 * fitDeferredSize measures it later. A free function searches a form depth-first for the label
 * whose accelerator matches an Alt key and moves the focus to the control that label names.
 */
#include "framework/ui/controls/TextLabel.h"

#include <QImage>

#include "framework/ui/menus/MenuShortcut.h"
#include "framework/ui/painting/TextLayout.h"
#include "framework/ui/kernel/FormBase.h"
#include "framework/ui/kernel/WinControl.h"

// Each property is registered by name with its getter and setter. Caption goes through SetText, so
// a published caption change reaches TextChanged and refits.
void TextLabel::PublishProperties(PropertyPublisher<TextLabel>& publish) {
  publish.String("Caption", &TextLabel::Caption, &TextLabel::SetCaption);
  publish.Enumeration("Alignment", kAlignmentType, &TextLabel::Alignment, &TextLabel::SetAlignment);
  publish.Boolean("AutoSize", &TextLabel::AutoSize, &TextLabel::SetAutoSize);
  publish.Boolean("WordWrap", &TextLabel::WordWrap, &TextLabel::SetWordWrap);
  publish.Boolean("Transparent", &TextLabel::Transparent, &TextLabel::SetTransparent);
  publish.Boolean("ShowAccelChar", &TextLabel::ShowAccelChar, &TextLabel::SetShowAccelChar);
}

// The label starts at 65 by 13 at its current position. No fit is done here, even though AutoSize
// starts on.
TextLabel::TextLabel(TComponent* AOwner) : WindowlessControl(AOwner) { SetBounds(Left(), Top(), 65, 13); }

// Alignment only moves the text within the box, so the size is not refitted.
void TextLabel::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  Invalidate();
}

void TextLabel::SetAutoSize(bool Value) {
  // The size it was fitted to stays when sizing to the caption ends.
  if (!Value && sizeFitDeferred()) Width();
  autoSize_ = Value;
  fitToText();
}

// Wrapping changes the measured height (and keeps the width), so the label refits before it
// repaints.
void TextLabel::SetWordWrap(bool Value) {
  wordWrap_ = Value;
  fitToText();
  Invalidate();
}

// Only the painting changes, so there is no refit.
void TextLabel::SetTransparent(bool Value) {
  transparent_ = Value;
  Invalidate();
}

// With the prefix off, '&' is measured and drawn as a character, which changes the fitted width.
void TextLabel::SetShowAccelChar(bool Value) {
  showAccelChar_ = Value;
  fitToText();
  Invalidate();
}

// The label stops listening to the old control and registers with the new one. Notification can
// then clear the pointer when the new control is freed. Setting the same control again just
// removes and re-adds the registration.
void TextLabel::SetFocusControl(TWinControl* Value) {
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = Value;
  if (Value) Value->FreeNotification(this);
}

// The base class is notified first, then the pointer to a control being removed is dropped so it
// never dangles.
void TextLabel::Notification(TComponent* AComponent, TOperation Operation) {
  WindowlessControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

// Answers 0 while accelerators are off, so such a label never matches in labelWithAccelerator.
char TextLabel::AcceleratorChar() const {
  return showAccelChar_ ? qn::ui::acceleratorOfCaption(text_) : 0;
}

// Tabs are always expanded, and taLeftJustify adds no flag. For example, a right-aligned,
// wrapping, opaque label with accelerators on gives textExpandTabs | textRight | textWordBreak.
// The same format is used for measuring, so drawn and fitted sizes agree.
unsigned TextLabel::textFormat() const {
  unsigned format = textExpandTabs;
  if (alignment_ == taCenter) format |= textCentre;
  if (alignment_ == taRightJustify) format |= textRight;
  if (wordWrap_) format |= textWordBreak;
  if (!showAccelChar_) format |= textNoPrefix;
  if (transparent_) format |= textTransparent;
  return format;
}

// An opaque label fills its client rectangle with its Color first. The brush is then set to clear,
// so drawText adds no background of its own.
void TextLabel::Paint() {
  Canvas& c = canvas();
  c.SetFont(Font());
  TRect box = ClientRect();
  if (!transparent_) {
    c.Brush.Color = Color();
    c.Brush.Style = BrushStyle::solid;
    c.fillRect(box);
  }
  c.Brush.Style = BrushStyle::clear;
  c.drawText(box, text_, textFormat());
  WindowlessControl::Paint();
}

// A hidden label is only marked for a later fit; fitDeferredSize is reached directly only when the
// label is showing.
void TextLabel::fitToText() {
  if (!autoSize_) return;
  if (!Showing()) {
    deferSizeFit();
    return;
  }
  fitDeferredSize();
}

// The text is measured with textCalculateRect on a 1-by-1 scratch image, so nothing visible is
// drawn. Without wrapping, the box starts 0 wide and the text sets the width. With wrapping, the
// current width bounds the lines and only the height is taken. An empty caption is measured as one
// space, so the label keeps one line's height instead of collapsing.
void TextLabel::fitDeferredSize() {
  if (!autoSize_) return;
  QImage scratch(1, 1, QImage::Format_RGB32);
  Canvas measure(&scratch);
  measure.SetFont(Font());
  TRect box{0, 0, wordWrap_ ? Width() : 0, 0};
  measure.drawText(box, text_.empty() ? AnsiString(" ") : text_, textFormat() | textCalculateRect);
  SetBounds(Left(), Top(), wordWrap_ ? Width() : box.Width(), box.Height());
}

void TextLabel::Invalidate() {
  if (sizeFitDeferred() && !Showing()) return;
  WindowlessControl::Invalidate();
}

// The size is fitted before the base class handles the text change.
void TextLabel::TextChanged() {
  fitToText();
  WindowlessControl::TextChanged();
}

void TextLabel::scaleInParent(int M, int D, FontScaling Fonts) {
  // A size still to fit is fitted after scaling: measuring it before would be undone. Its width
  // scales as the fitted one would, the fit keeping the width of a label that wraps.
  if (sizeFitDeferred()) dropDeferredSizeFit();
  WindowlessControl::scaleInParent(M, D, Fonts);
  fitToText();
}

void TextLabel::FontChanged() {
  fitToText();
  WindowlessControl::FontChanged();
}

namespace qn::ui {

namespace {

// Only showing, enabled controls are looked at; a hidden or disabled container skips its whole
// subtree. Non-label windowed controls are searched recursively. The first match in child order
// wins. A match also needs a FocusControl that can take the focus.
TextLabel* labelWithAccelerator(const TWinControl* parent, char accelerator) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->Controls(i);
    if (!control->Showing() || !control->Enabled()) continue;
    if (auto* label = dynamic_cast<TextLabel*>(control)) {
      if (label->AcceleratorChar() == accelerator && label->FocusControl() && label->FocusControl()->CanFocus()) return label;
    } else if (auto* container = dynamic_cast<TWinControl*>(control)) {
      if (TextLabel* found = labelWithAccelerator(container, accelerator)) return found;
    }
  }
  return nullptr;
}

}  // namespace

bool focusByLabelAccelerator(FormBase* form, WORD key) {
  // Only the codes 'A'–'Z' and '0'–'9' are accepted, which also keeps the cast to char in range.
  // Lower-case codes never match, because accelerators are upper case.
  const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
  if (!form || !letterOrDigit) return false;
  TextLabel* label = labelWithAccelerator(form, static_cast<char>(key));
  if (!label) return false;
  // The key counts as taken even if the focus move is refused.
  label->FocusControl()->SetFocus();
  return true;
}

}  // namespace qn::ui
