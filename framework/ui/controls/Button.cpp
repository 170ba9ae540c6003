#include "framework/ui/controls/Button.h"

#include <QPushButton>

#include "framework/ui/controls/AcceleratorSearch.h"
#include "framework/ui/controls/UnderlinedLetter.h"
#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/VirtualKeys.h"

void TButton::PublishProperties(PropertyPublisher<TButton>& publish) {
  publish.String("Caption", &TButton::Caption, &TButton::SetCaption);
  publish.Boolean("Default", &TButton::Default, &TButton::SetDefault);
  publish.Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel);
  publish.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult);
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  // A push button counts every press: pressed again soon after a click (Return to previous
  // screen and the Notes button again), it clicks again rather than taking a double click.
  SetControlStyle(ControlStyle().Exclude(csReceivesDoubleClicks));
  SetBounds(Left(), Top(), 75, 25);
}

void TButton::SetDefault(bool Value) {
  default_ = Value;
  if (auto* button = static_cast<QPushButton*>(widgetIfAny())) button->setDefault(Value);
}

void TButton::Click() {
  if (modalResult_ != mrNone) {
    if (auto* form = dynamic_cast<TForm*>(GetParentForm(this))) form->SetModalResult(modalResult_);
  }
  TWinControl::Click();
}

void TButton::KeyPress(char& Key) {
  TWinControl::KeyPress(Key);
  if (Key != ' ') return;
  Key = 0;
  Click();
}

QWidget* TButton::MakeWidget(QWidget* parentWidget) {
  auto* button = new ControlWidget<QPushButton>(this, parentWidget);
  // Our key route and mouse route decide what presses the button; Qt's own default-button
  // handling would press it a second time.
  button->setAutoDefault(false);
  return button;
}

void TButton::WindowCreated() {
  TWinControl::WindowCreated();
  auto* button = static_cast<QPushButton*>(widgetIfAny());
  button->setText(QString::fromStdString(qn::ansiToUtf8(text_)));
  button->setDefault(default_);
}

void TButton::TextChanged() {
  if (auto* button = static_cast<QPushButton*>(widgetIfAny())) button->setText(QString::fromStdString(qn::ansiToUtf8(text_)));
  TWinControl::TextChanged();
}

namespace qn::ui {

namespace {

// The first shown, enabled push button under parent that wanted picks.
template <class Wanted>
TButton* findButton(const TWinControl* parent, const Wanted& wanted) {
  return static_cast<TButton*>(firstShownEnabled(parent, [&wanted](const TControl& c) {
    auto* button = dynamic_cast<const TButton*>(&c);
    return button && wanted(*button);
  }));
}

}  // namespace

bool pressDialogButton(FormBase* form, WORD Key) {
  TButton* button = nullptr;
  if (Key == VK_RETURN) {
    button = dynamic_cast<TButton*>(form->ActiveControl());
    if (!button) button = findButton(form, [](const TButton& b) { return b.Default(); });
  } else if (Key == VK_ESCAPE) {
    button = findButton(form, [](const TButton& b) { return b.Cancel(); });
  }
  if (!button) return false;
  button->Click();
  return true;
}

bool pressButtonByAccelerator(FormBase* form, WORD Key) {
  if (!takesAcceleratorKey(form, Key)) return false;
  // Speed buttons (a navigator's among them), check boxes and radio buttons take their letters
  // as push buttons do.
  TControl* control = firstShownEnabled(form, [Key](const TControl& c) { return underlinedLetter(c) == static_cast<char>(Key); });
  if (!control) return false;
  // A check box or radio button takes the focus with its letter, as a click on it would.
  if (!dynamic_cast<TButton*>(control)) {
    if (auto* box = dynamic_cast<TWinControl*>(control); box && box->CanFocus()) box->SetFocus();
  }
  control->Click();
  return true;
}

}  // namespace qn::ui
