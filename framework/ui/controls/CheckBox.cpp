/*
 * Backs the check box control with a Qt check box that only mirrors state_. Click, reached
 * directly or through Space in KeyPress, moves state_ on through SetState, which stores it, shows
 * it through showState and runs OnClick. The widget may not exist yet when state, caption or
 * alignment are set. WindowCreated therefore pushes all three once the widget is made, and
 * TextChanged keeps the caption in step afterwards.
 */
#include "framework/ui/controls/CheckBox.h"

#include <QCheckBox>

#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/kernel/HandlerCall.h"

const EnumerationType kCheckBoxStateType{"TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"}};

namespace {

// The box shows the control's state; the control alone changes it.
class CheckBoxWidget : public ControlWidget<QCheckBox> {
 public:
  using ControlWidget::ControlWidget;

 protected:
  // Left empty, so a Qt click does not move the check state on its own; the box changes only when
  // showState sets it.
  void nextCheckState() override {}
};

}  // namespace

void CheckBox::PublishProperties(PropertyPublisher<CheckBox>& publish) {
  publish.String("Caption", &CheckBox::Caption, &CheckBox::SetCaption);
  publish.Enumeration("State", kCheckBoxStateType, &CheckBox::State, &CheckBox::SetState);
  publish.Boolean("Checked", &CheckBox::Checked, &CheckBox::SetChecked);
  publish.Boolean("AllowGrayed", &CheckBox::AllowGrayed, &CheckBox::SetAllowGrayed);
  publish.Enumeration("Alignment", kAlignmentType, &CheckBox::Alignment, &CheckBox::SetAlignment);
}

CheckBox::CheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(Left(), Top(), 97, 17);
}

void CheckBox::SetState(TCheckBoxState Value) {
  // An equal state returns before OnClick, so setting the same state twice runs the handler once.
  if (Value == state_) return;
  state_ = Value;
  showState();
  qn::ui::callHandler(OnClick, this);
}

void CheckBox::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  // Qt's RightToLeft puts the text to the left of the indicator, which is how taLeftJustify puts
  // the caption on the left. Without a widget, only alignment_ is kept until WindowCreated applies
  // it.
  if (QWidget* w = widgetIfAny()) w->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void CheckBox::Click() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    // With AllowGrayed off, the cycle is unchecked, checked, unchecked. With it on, the cycle is
    // unchecked, checked, greyed, unchecked.
    case cbChecked: SetState(allowGrayed_ ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

void CheckBox::KeyPress(char& Key) {
  TWinControl::KeyPress(Key);
  if (Key != ' ') return;
  // Key 0 marks the space as handled.
  Key = 0;
  Click();
}

QWidget* CheckBox::MakeWidget(QWidget* parentWidget) { return new CheckBoxWidget(this, parentWidget); }

void CheckBox::showState() {
  auto* box = static_cast<QCheckBox*>(widgetIfAny());
  if (!box) return;
  // Tristate stays on while the state is greyed even with AllowGrayed off, so a greyed state set
  // by code can still show as PartiallyChecked.
  box->setTristate(state_ == cbGrayed || allowGrayed_);
  box->setCheckState(state_ == cbChecked ? Qt::Checked : state_ == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::WindowCreated() {
  TWinControl::WindowCreated();
  static_cast<QCheckBox*>(widgetIfAny())->setText(QString::fromStdString(qn::ansiToUtf8(text_)));
  SetAlignment(alignment_);
  showState();
}

void CheckBox::TextChanged() {
  if (auto* box = static_cast<QCheckBox*>(widgetIfAny())) box->setText(QString::fromStdString(qn::ansiToUtf8(text_)));
  TWinControl::TextChanged();
}
