/*
 * Puts the program's own routing in front of Qt's event dispatch. Every event passes notify(),
 * which pushes its receiver on a dispatch stack and gives route() the first chance to consume it;
 * what route() leaves goes to QApplication. route() lets held input be swallowed first, then sends
 * widgets' key, mouse and wheel events to the framework's routers, tells drop-down windows and the
 * press tracker about presses before routing them, and forwards the application's own activation
 * changes. The dispatch stack is what widgetIsInDispatch() reads, so an owner can defer deleting a
 * widget whose event is still running.
 */
#include "framework/ui/kernel/WidgetApplication.h"

#include "framework/ui/TestProbe.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <vector>

#include "framework/base/Exception.h"
#include "framework/ui/controls/DropDownWindow.h"
#include "framework/ui/kernel/InputRouting.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace qn::ui {

namespace {

// The receivers whose events are being dispatched, outermost first.
std::vector<QPointer<QObject>> dispatching;

// The constructor pushes and the destructor pops, so the stack stays balanced however notify()
// returns, including through its catch.
struct DispatchScope {
  explicit DispatchScope(QObject* receiver) { dispatching.emplace_back(receiver); }
  ~DispatchScope() { dispatching.pop_back(); }
};

// Returns true when the framework consumed the event, with result set to what notify() must
// return; false means Qt should deliver it as usual.
bool route(QObject* receiver, QEvent* event, bool& result) {
  if (detail::holdInput(receiver, event)) {
    result = true;
    return true;
  }
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
      if (auto* widget = qobject_cast<QWidget*>(receiver)) return detail::routeKey(widget, event, result);
      return false;
    // A release taken by a left-button-up hook is consumed before mouse routing sees it.
    case QEvent::MouseButtonRelease:
      if (auto* widget = qobject_cast<QWidget*>(receiver);
          widget && detail::leftButtonUpHooked(widget, static_cast<QMouseEvent*>(event))) {
        result = true;
        return true;
      }
      if (auto* widget = qobject_cast<QWidget*>(receiver))
        return detail::routeMouse(widget, static_cast<QMouseEvent*>(event), result);
      return false;
    // Presses and double-clicks are reported to drop-down windows, at their global position, and
    // to the press tracker, then routed exactly like a move.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        DropDownWindow::pressSeen(widget, {at.x(), at.y()});
        detail::mousePressed();
      }
      [[fallthrough]];
    case QEvent::MouseMove:
      if (auto* widget = qobject_cast<QWidget*>(receiver))
        return detail::routeMouse(widget, static_cast<QMouseEvent*>(event), result);
      return false;
    case QEvent::Wheel:
      if (auto* widget = qobject_cast<QWidget*>(receiver))
        return detail::routeWheel(widget, static_cast<QWheelEvent*>(event), result);
      return false;
    // Only the state event sent to the application object itself counts; it still returns false so
    // Qt handles it too.
    case QEvent::ApplicationStateChange:
      if (receiver == QCoreApplication::instance())
        detail::applicationActivationChanged(static_cast<QApplicationStateChangeEvent*>(event)->applicationState() ==
                                              Qt::ApplicationActive);
      return false;
    default:
      return false;
  }
}

}  // namespace

WidgetApplication::WidgetApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // A form's menu lies in its window. Asked for a desktop-wide menu bar instead, the platform looks
  // for a session message bus on each form's menu and, finding none, forks a launcher while other
  // threads run; a start must not depend on that.
  setAttribute(Qt::AA_DontUseNativeMenuBar);
  startTestProbeFromEnvironment();
}

// The receiver stays on the dispatch stack for the whole delivery, including any nested events
// sent from inside it.
bool WidgetApplication::notify(QObject* receiver, QEvent* event) {
  DispatchScope scope(receiver);
  try {
    bool result = false;
    if (route(receiver, event, result)) return result;
    return QApplication::notify(receiver, event);
  } catch (...) {
    // Our boundaries let nothing out; what arrives here is a fault to find, and still reported.
    ++escaped_;
    // Returning true treats the event as handled, so Qt does not deliver it again after the fault.
    handleCurrentExceptionLater();
    return true;
  }
}

WidgetApplication& widgetApplication() {
  auto* app = dynamic_cast<WidgetApplication*>(QCoreApplication::instance());
  if (!app)
    throw EInvalidOperation(QCoreApplication::instance()
                                ? "The Qt application is not the program's own: its windows' input cannot be routed."
                                : "No Qt application exists yet.");
  return *app;
}

// Entries whose receiver was deleted read as null and match nothing; the widget counts when it is
// a receiver or an ancestor of one.
bool widgetIsInDispatch(const QWidget* widget) {
  for (const QPointer<QObject>& receiver : dispatching) {
    QObject* object = receiver.data();
    if (object == static_cast<const QObject*>(widget)) return true;
    if (auto* w = qobject_cast<QWidget*>(object); w && widget->isAncestorOf(w)) return true;
  }
  return false;
}

// The size of the dispatch stack, which grows by one for each nested notify().
int dispatchDepth() { return static_cast<int>(dispatching.size()); }

}  // namespace qn::ui
