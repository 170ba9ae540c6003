/*
 * The test controls share one pattern: each windowed one builds its Qt widget in MakeWidget,
 * wrapped in ControlWidget so the widget is tied back to its control. The edit keeps its text and
 * cursor position in plain fields while it has no widget. It moves them into a new widget when its
 * window is created and back out before the window goes, so a remade window shows what the old one
 * did. The form records each dialog key it is offered and always declines it.
 */
#pragma once
// Small controls the framework tests drive: an edit over QLineEdit (text kept across a remade
// window, a change handler fired by the line edit's signal), a combo over QComboBox, a container,
// a windowless clickable control and a form, with a log of the handlers they run.
#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <vector>

#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/kernel/FormBase.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace qn::ui::testing {

using Log = std::vector<std::string>;

class TTestEdit : public TWinControl {
  QN_CLASS(TTestEdit, TWinControl)
 public:
  // The name, tab stop and 80x20 bounds are set before the parent, so the control joins its parent
  // already configured; without a parent it stays unparented.
  explicit TTestEdit(TComponent* owner, TWinControl* parent = nullptr, const char* name = nullptr) : TWinControl(owner) {
    if (name) SetName(name);
    SetTabStop(true);
    SetBounds(0, 0, 80, 20);
    if (parent) SetParent(parent);
  }
  // The cast holds because MakeWidget builds a ControlWidget<QLineEdit> for this control.
  QLineEdit* lineEdit() { return static_cast<QLineEdit*>(Window()); }

  // Tests set this to choose which keys the edit claims; WantedKeys hands it back unchanged.
  TWantedKeys wanted;
  TWantedKeys WantedKeys() const override { return wanted; }
  TNotifyEvent OnChange;
  int wheelSteps = 0;
  bool MouseWheel(TShiftState, int WheelDelta, TPoint) override {
    // Integer division by one wheel notch (120): a delta of 240 adds 2, -120 adds -1, and a
    // partial delta such as 60 adds 0; returning true reports the wheel as handled.
    wheelSteps += WheelDelta / 120;
    return true;
  }
  // What the edit shows, read from its widget when it has one.
  AnsiString GetText() const override {
    if (auto* w = static_cast<QLineEdit*>(widgetIfAny())) return w->text().toStdString();
    return text_;
  }
  // The cursor position kept while there is no widget: WindowCreated puts it into the new widget
  // and WindowDestroying saves it from the old one.
  int selectionStart = 0;

 protected:
  QWidget* MakeWidget(QWidget* parentWidget) override {
    auto* edit = new ControlWidget<QLineEdit>(this, parentWidget);
    // textChanged fires for programmatic setText as well as typing, so SetTextValue also runs
    // OnChange; WindowCreated blocks signals to avoid that.
    QObject::connect(edit, &QLineEdit::textChanged, [this] {
      qn::ui::guarded(this, [this] {
        qn::ui::callHandler(OnChange, this);
      });
    });
    return edit;
  }
  void SetTextValue(const AnsiString& Value) override {
    // text_ is updated first, so the value survives even when no widget exists yet and GetText
    // falls back to it.
    text_ = Value;
    auto* w = static_cast<QLineEdit*>(widgetIfAny());
    if (!w) return;
    // setText emits textChanged synchronously and runs OnChange inside it; the carrier spans that
    // call, and rethrow is called once setText has returned.
    qn::ui::CallbackExceptionCarrier carrier;
    w->setText(QString::fromStdString(Value));
    carrier.rethrow();
  }
  void WindowCreated() override {
    TWinControl::WindowCreated();
    auto* w = static_cast<QLineEdit*>(widgetIfAny());
    // Without the blocker, restoring the saved text would fire textChanged and run OnChange just
    // because the window was remade.
    const QSignalBlocker quiet(w);
    w->setText(QString::fromStdString(text_));
    // The cursor is set after the text because setText moves the cursor to the end.
    w->setCursorPosition(selectionStart);
  }
  void WindowDestroying() override {
    auto* w = static_cast<QLineEdit*>(widgetIfAny());
    // Text and cursor are read before the base class tears the window down, while the widget still
    // exists.
    text_ = w->text().toStdString();
    selectionStart = w->cursorPosition();
    TWinControl::WindowDestroying();
  }
};

// A combo needs a parent; its widget always starts with the three items one, two and three.
class TTestCombo : public TWinControl {
  QN_CLASS(TTestCombo, TWinControl)
 public:
  explicit TTestCombo(TComponent* owner, TWinControl* parent) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 80, 20);
    SetParent(parent);
  }
  QComboBox* combo() { return static_cast<QComboBox*>(Window()); }

 protected:
  QWidget* MakeWidget(QWidget* parentWidget) override {
    auto* combo = new ControlWidget<QComboBox>(this, parentWidget);
    combo->addItems({"one", "two", "three"});
    return combo;
  }
};

class TTestPanel : public TWinControl {
  QN_CLASS(TTestPanel, TWinControl)
 public:
  explicit TTestPanel(TComponent* owner, TWinControl* parent, const char* name = nullptr) : TWinControl(owner) {
    if (name) SetName(name);
    SetBounds(0, 0, 200, 100);
    SetParent(parent);
  }
};

// A control without a window (a speed button).
class TTestGraphic : public TControl {
  QN_CLASS(TTestGraphic, TControl)
 public:
  explicit TTestGraphic(TComponent* owner, TWinControl* parent) : TControl(owner) {
    SetBounds(150, 150, 30, 20);
    SetParent(parent);
  }
};

class TTestForm : public FormBase {
  QN_CLASS(TTestForm, FormBase)
 public:
  explicit TTestForm(TComponent* owner = nullptr) : FormBase(owner) { SetBounds(100, 100, 400, 300); }
  std::vector<std::string> dialogKeys;
  // Each key is stored as its decimal code, and returning false reports it as not taken as a
  // dialog key.
  bool DialogKey(WORD Key, TShiftState) override {
    dialogKeys.push_back(std::to_string(Key));
    return false;
  }
};

}  // namespace qn::ui::testing
