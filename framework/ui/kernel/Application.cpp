/*
 * Holds the global Application, made and destroyed by a unit registration that also installs the
 * process-messages and exception hooks. Initialize registers the application window on a message
 * bus once. HookIntoEventLoop, reached from Initialize, Run and ProcessMessages, then feeds bus
 * messages through a socket notifier once a QCoreApplication exists; until then ProcessMessages
 * dispatches them itself. Exceptions caught here go to HandleException, which routes them to
 * OnException or to an error box.
 */
#include "framework/ui/kernel/Application.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "framework/base/ApplicationHooks.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/Exception.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/EventLoop.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/HelpService.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/LockBusyQuestion.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/kernel/Screen.h"
#include "platform/os/ExecutablePath.h"

TApplication* Application = nullptr;

namespace {

UnitRegistration unit(
    "framework/ui/Application", {},
    [] {
      Application = new TApplication(nullptr);
      SetProcessMessagesHook([] { Application->ProcessMessages(); });
      SetExceptionHook([](TObject* Sender) { Application->HandleException(Sender); });
      qn::ui::askWhenLocksWaitLong(true);
    },
    [] {
      qn::ui::askWhenLocksWaitLong(false);
      SetProcessMessagesHook({});
      SetExceptionHook({});
      // Still reachable while what it owns goes.
      delete Application;
      Application = nullptr;
    });

// Keeps the application window's minimised state in the window registry, where another program
// starting up reads it to decide between restoring this one and bringing it to the front.
class WindowStateWatcher : public QObject {
 public:
  WindowStateWatcher(qn::os::MessageBus& bus, qn::os::WindowId handle, QObject* parent)
      : QObject(parent), bus_(bus), handle_(handle) {}

 protected:
  // Returns false so the event always goes on to its target; only state changes of top-level
  // windows are written.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->isWindow()) {
        try {
          bus_.setMinimized(handle_, widget->isMinimized());
        } catch (const std::exception&) {
          // Only a hint for the next start-up, which then brings us to the front instead.
        }
      }
    }
    return false;
  }

 private:
  qn::os::MessageBus& bus_;
  qn::os::WindowId handle_;
};

void answerWindowRequest(qn::os::WindowRequest request) {
  // Without a QApplication there are no widgets to bring forward.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;  // no windows to show
  const auto windows = QApplication::topLevelWidgets();
  // A restored program comes to the front as well.
  if (request == qn::os::WindowRequest::Restore) {
    for (QWidget* w : windows)
      if (w->isMinimized()) w->showNormal();
  }
  QWidget* front = QApplication::activeWindow();
  // The active window is preferred; failing that, the first visible top-level window that is not a
  // popup.
  for (QWidget* w : windows)
    if (!front && w->isVisible() && w->windowType() != Qt::Popup) front = w;
  if (front) {
    front->raise();
    front->activateWindow();
  }
}

// The box buttons of a MessageBox flag value, in the order the box shows them.
std::vector<TMsgDlgBtn> buttonsOf(int flags) {
  // The low four bits pick the buttons; any value not listed gives a lone OK.
  switch (flags & 0xF) {
    case MB_OKCANCEL: return {mbOK, mbCancel};
    case MB_ABORTRETRYIGNORE: return {mbAbort, mbRetry, mbIgnore};
    case MB_YESNOCANCEL: return {mbYes, mbNo, mbCancel};
    case MB_YESNO: return {mbYes, mbNo};
    case MB_RETRYCANCEL: return {mbRetry, mbCancel};
    default: return {mbOK};
  }
}

TMsgDlgType kindOf(int flags) {
  // The next four bits pick the icon kind; any other value gives mtCustom.
  switch (flags & 0xF0) {
    case MB_ICONERROR: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONWARNING: return mtWarning;
    case MB_ICONINFORMATION: return mtInformation;
    default: return mtCustom;
  }
}

}  // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
  // The forms go while the bus they are registered on is still there.
  DestroyComponents();
  delete busNotifier_.data();
  delete windowStateWatcher_.data();
}

void TApplication::Initialize() {
  // The bus and the window registration are made once; later calls only try to hook into the event
  // loop.
  if (!bus_) {
    bus_ = std::make_unique<qn::os::MessageBus>();
    handle_ = bus_->registerWindow("TApplication", title_, 0, {nullptr, answerWindowRequest});
  }
  HookIntoEventLoop();
}

void TApplication::HookIntoEventLoop() {
  // Hooks in only once, and only when a Qt application object exists to parent the notifier and
  // the filter.
  if (busNotifier_ || !QCoreApplication::instance()) return;
  busNotifier_ = new QSocketNotifier(bus_->fd(), QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(busNotifier_, &QSocketNotifier::activated, [this] { DispatchBusMessages(); });
  windowStateWatcher_ = new WindowStateWatcher(*bus_, handle_, QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(windowStateWatcher_);
}

void TApplication::SetMainForm(TComponent* Value) {
  if (mainForm_ == Value) return;
  // The free notification lets Notification clear mainForm_ when the form is destroyed.
  if (mainForm_) RemoveFreeNotification(mainForm_);
  mainForm_ = Value;
  if (mainForm_) FreeNotification(mainForm_);
}

void TApplication::formCreated(TComponent* form) {
  form->AfterConstruction();
  // The first form created that inherits TForm becomes the main form; later ones never replace it.
  if (!mainForm_ && form->InheritsFrom("TForm")) SetMainForm(form);
}

TComponent* TApplication::CreateFormByClassName(const AnsiString& ClassName) {
  TComponent* form = ConstructComponentByClassName(ClassName, this);
  StoreFormVariable(ClassName, form);
  try {
    formCreated(form);
  } catch (...) {
    // On failure the form variable is cleared and the half-made form deleted before the exception
    // goes on, so nothing points at it.
    StoreFormVariable(ClassName, nullptr);
    delete form;
    throw;
  }
  return form;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  // Cleared first: the forms told next must not find a main form that is going.
  if (Operation == opRemove && AComponent == mainForm_) mainForm_ = nullptr;
  TComponent::Notification(AComponent, Operation);
}

qn::os::MessageBus& TApplication::Bus() {
  Initialize();
  return *bus_;
}

void TApplication::SetTitle(const AnsiString& title) {
  title_ = title;
  if (bus_) bus_->setCaption(handle_, title_);
}

AnsiString TApplication::DisplayTitle() const {
  // An empty title falls back to the executable's file name without its extension, e.g. "tool" for
  // a path ending in "tool.bin".
  return title_.empty() ? std::filesystem::path(ExeName()).stem().string() : title_;
}

AnsiString TApplication::ExeName() const { return qn::os::executablePath(); }

void TApplication::Terminate() {
  // Sets the flag that makes a later Run return at once, and wakes the running loops.
  terminated_ = true;
  qn::ui::wakeLoops();
}

void TApplication::Run() {
  if (terminated_ || !QCoreApplication::instance()) return;
  if (bus_) HookIntoEventLoop();
  // The main form is shown first if it is still hidden.
  if (auto* main = dynamic_cast<TForm*>(mainForm_); main && !main->Visible()) main->Show();
  qn::ui::runLoop([] { return false; });
}

void TApplication::ProcessMessages() {
  if (bus_) HookIntoEventLoop();
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  // Without the notifier, bus messages are dispatched by hand on each call.
  if (bus_ && !busNotifier_) DispatchBusMessages();
  fireDueTimers();
}

bool TApplication::DoIdle() {
  if (!idleHandler_) return true;
  // Copied so the handler may replace or clear idleHandler_ while it runs; a handler that throws
  // counts as done.
  TIdleEvent handler = idleHandler_;
  bool done = true;
  try {
    handler(this, done);
  } catch (...) {
    HandleException(this);
    return true;
  }
  return done;
}

bool TApplication::runUntilIdle() {
  const unsigned long rests = qn::ui::idleRestsSoFar();
  int checks = 0;
  constexpr int kMostChecks = 10000;
  // Runs the loop until the idle-rest counter moves from its value at the start, or after 10000
  // checks of the condition. The result says whether an idle rest came.
  qn::ui::runLoop([&] { return qn::ui::idleRestsSoFar() != rests || ++checks > kMostChecks; });
  return qn::ui::idleRestsSoFar() != rests;
}

void TApplication::activationChanged(bool active) {
  const TNotifyEvent& handler = active ? OnActivate : OnDeactivate;
  if (!handler) return;
  try {
    handler(this);
  } catch (...) {
    HandleException(this);
  }
}

// handled starts false, so with no OnActionExecute the action counts as not executed.
bool TApplication::ExecuteAction(TComponent* Action) {
  bool handled = false;
  if (OnActionExecute) OnActionExecute(Action, handled);
  return handled;
}

void TApplication::BringToFront() {
  TForm* front = Screen->activeForm();
  // With no active form on the screen, the main form is brought forward if it is a TForm.
  if (!front) front = dynamic_cast<TForm*>(mainForm_);
  if (front) front->BringToFront();
}

void TApplication::SetHint(const AnsiString& Value) {
  if (Value == hint_) return;
  hint_ = Value;
  try {
    // hintChanged is told before the listeners, and a throw there does not stop them.
    if (hintChanged) hintChanged(this);
  } catch (...) {
    HandleException(this);
  }
  // A listener may remove itself, or another, while told.
  for (auto listeners = hintListeners_; const auto& [listener, handler] : listeners) {
    auto stillListening = [&](const auto& entry) { return entry.first == listener; };
    // The loop runs over a copy of the list, so a listener removed by an earlier handler is
    // skipped.
    if (std::none_of(hintListeners_.begin(), hintListeners_.end(), stillListening)) continue;
    try {
      qn::ui::callHandler(handler, this);
    } catch (...) {
      HandleException(this);
    }
  }
}

void TApplication::addHintListener(TObject* Listener, TNotifyEvent Handler) {
  // Registering again replaces the earlier handler, so each listener is told once.
  removeHintListener(Listener);
  hintListeners_.emplace_back(Listener, std::move(Handler));
}

void TApplication::removeHintListener(TObject* Listener) {
  std::erase_if(hintListeners_, [Listener](const auto& entry) { return entry.first == Listener; });
}

void TApplication::showHelpContext(int Context) { qn::ui::showHelp({helpFile_, Context}); }

void TApplication::DispatchBusMessages() {
  try {
    bus_->dispatchPending();
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::HandleException(TObject* Sender) {
  std::exception_ptr current = std::current_exception();
  // Called outside a catch block, there is no exception and nothing is shown.
  if (!current) return;
  try {
    std::rethrow_exception(current);
  } catch (const Exception& e) {
    // By class name: EAbort's whole kind is silent, wherever it is declared.
    if (e.InheritsFrom("EAbort")) return;
    if (OnException) OnException(Sender, e);
    else ShowException(e);
  } catch (const std::exception& e) {
    // Other standard exceptions are wrapped with their what() text, so OnException always gets an
    // Exception.
    Exception wrapped(e.what());
    if (OnException) OnException(Sender, wrapped);
    else ShowException(wrapped);
  } catch (...) {
    ShowError("An unexpected error occurred.");
  }
}

void TApplication::ShowException(const Exception& E) { ShowError(E.Message()); }

void TApplication::ShowError(const AnsiString& message) {
  MessageBoxRequest request;
  request.text = message;
  // The caption is the display title, which falls back to the executable's name.
  request.caption = DisplayTitle();
  request.kind = mtError;
  request.buttons = {mbOK};
  qn::ui::showMessageBox(request);
}

int TApplication::MessageBox(const AnsiString& Text, const AnsiString& Caption, int Flags) {
  MessageBoxRequest request;
  request.text = Text;
  request.caption = Caption;
  request.kind = kindOf(Flags);
  std::vector<TMsgDlgBtn> buttons = buttonsOf(Flags);
  for (TMsgDlgBtn b : buttons) request.buttons << b;
  // Bits 8 to 11 give the default button's index among the shown ones. Example: MB_YESNO with
  // 0x100 makes mbNo the default. An index past the last button leaves the request's default
  // untouched.
  size_t defaultIndex = static_cast<size_t>((Flags & 0xF00) >> 8);
  if (defaultIndex < buttons.size()) request.defaultButton = buttons[defaultIndex];
  return qn::ui::showMessageBox(request);
}
