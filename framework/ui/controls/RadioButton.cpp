/*
 * Keeps the checked state in the control and pushes it, the caption and the alignment to the Qt
 * circle whenever one exists. Click, Space and the arrow keys all end in SetChecked, which
 * unchecks the sibling radio buttons before running OnClick.
 */
#include "framework/ui/controls/RadioButton.h"

#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

// The circle shows the control's state; the control alone changes it, and Qt's own grouping of
// sibling buttons stays out of the way.
class RadioWidget : public ControlWidget<QRadioButton> {
 public:
  // With auto-exclusivity off, Qt does not uncheck sibling circles; SetChecked does that itself.
  RadioWidget(TWinControl* control, QWidget* parent) : ControlWidget(control, parent) { setAutoExclusive(false); }

 protected:
  // Left empty so a click does not toggle the circle by itself; the state shown comes from
  // showChecked.
  void nextCheckState() override {}
};

}  // namespace

void RadioButton::PublishProperties(PropertyPublisher<RadioButton>& publish) {
  publish.String("Caption", &RadioButton::Caption, &RadioButton::SetCaption);
  publish.Boolean("Checked", &RadioButton::Checked, &RadioButton::SetChecked);
  publish.Enumeration("Alignment", kAlignmentType, &RadioButton::Alignment, &RadioButton::SetAlignment);
}

RadioButton::RadioButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(Left(), Top(), 113, 17);
}

void RadioButton::SetChecked(bool Value) {
  if (Value == checked_) return;
  checked_ = Value;
  showChecked();
  // Unchecking stops here, so the siblings' SetChecked(false) calls neither loop back nor run
  // OnClick.
  if (!Value) return;
  if (TWinControl* parent = Parent()) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      if (auto* other = dynamic_cast<RadioButton*>(parent->Controls(i)); other && other != this) other->SetChecked(false);
    }
  }
  qn::ui::callHandler(OnClick, this);
}

void RadioButton::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  // RightToLeft mirrors the widget, which puts the caption left of the circle.
  if (QWidget* w = widgetIfAny()) w->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void RadioButton::Click() { SetChecked(true); }

void RadioButton::KeyPress(char& Key) {
  TWinControl::KeyPress(Key);
  if (Key != ' ') return;
  // Zeroing Key marks Space as handled.
  Key = 0;
  Click();
}

TWantedKeys RadioButton::WantedKeys() const { return {wkArrows}; }

void RadioButton::KeyDown(WORD& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  const bool back = Key == VK_LEFT || Key == VK_UP;
  if (!(back || Key == VK_RIGHT || Key == VK_DOWN) || !Parent()) return;
  Key = 0;
  std::vector<RadioButton*> set;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    if (auto* button = dynamic_cast<RadioButton*>(Parent()->Controls(i)); button && button->Visible() && button->Enabled())
      set.push_back(button);
  }
  const auto self = std::find(set.begin(), set.end(), this);
  // Nothing moves when this button is hidden or disabled and so missing from the set, or when it
  // is the only one.
  if (self == set.end() || set.size() < 2) return;
  const std::size_t here = static_cast<std::size_t>(self - set.begin());
  // Stepping back adds size - 1 modulo the size: with three buttons, back from index 0 gives (0 +
  // 2) % 3 = 2, the last.
  RadioButton* next = set[(here + (back ? set.size() - 1 : 1)) % set.size()];
  ControlRef nextRef(next);
  next->SetFocus();
  // The button is checked only when it took the focus.
  if (nextRef && next->Focused()) next->SetChecked(true);
}

QWidget* RadioButton::MakeWidget(QWidget* parentWidget) { return new RadioWidget(this, parentWidget); }

void RadioButton::showChecked() {
  if (auto* circle = static_cast<QRadioButton*>(widgetIfAny())) circle->setChecked(checked_);
}

void RadioButton::WindowCreated() {
  TWinControl::WindowCreated();
  // Settings made before the widget existed are applied to it now.
  static_cast<QRadioButton*>(widgetIfAny())->setText(QString::fromStdString(qn::ansiToUtf8(text_)));
  SetAlignment(alignment_);
  showChecked();
}

void RadioButton::TextChanged() {
  if (auto* circle = static_cast<QRadioButton*>(widgetIfAny())) circle->setText(QString::fromStdString(qn::ansiToUtf8(text_)));
  TWinControl::TextChanged();
}
