/*
 * Holds key, mouse and posted-call events in a file-level queue while pendingEscapePressed runs
 * the event loop. While that runs, holding is true, and detail::holdInput stores a clone of each
 * held kind and reports it taken. Afterwards the first Escape press and its release are removed.
 * releaseHeld then delivers the rest in order, from a posted call that scheduleRelease queues at
 * most once at a time.
 */
#include "framework/ui/kernel/PendingInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <deque>
#include <memory>

#include "framework/ui/kernel/InputRouting.h"
#include "framework/ui/kernel/PostedCall.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace qn::ui {

namespace {

struct HeldEvent {
  QPointer<QObject> receiver;
  std::unique_ptr<QEvent> event;
};

std::deque<HeldEvent> held;
bool holding = false;
bool releaseScheduled = false;
bool releasing = false;

bool isHeldKind(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
      return true;
    default:
      return type == PostedCallEvent::eventType();
  }
}

bool isEscape(const QEvent& event, QEvent::Type type) {
  return event.type() == type && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
}

void releaseHeld() {
  releaseScheduled = false;
  // A nested loop started by a delivered event can run another posted release; that one returns at
  // once, and the outer loop keeps delivering in order.
  if (releasing) return;
  releasing = true;
  while (!held.empty() && !holding) {
    HeldEvent next = std::move(held.front());
    held.pop_front();
    // A receiver destroyed while its event waited leaves a null QPointer, and the event is
    // dropped.
    if (next.receiver) QCoreApplication::instance()->notify(next.receiver, next.event.get());
  }
  releasing = false;
}

void scheduleRelease() {
  if (held.empty() || releaseScheduled) return;
  releaseScheduled = true;
  postCall([] { releaseHeld(); });
}

}  // namespace

namespace detail {

bool holdInput(QObject* receiver, QEvent* event) {
  if (!holding) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // The press itself is held; Qt's shortcut map must not act on it meanwhile.
    event->accept();
    return true;
  }
  if (!isHeldKind(event->type())) return false;
  // The posted release call may itself be held here; clearing the flag lets the next
  // scheduleRelease post a fresh one instead of waiting on it.
  if (event->type() == PostedCallEvent::eventType()) releaseScheduled = false;
  held.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
  return true;
}

}  // namespace detail

bool pendingEscapePressed() {
  if (holding || !QCoreApplication::instance()) return false;
  holding = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  holding = false;
  bool escape = false;
  for (auto it = held.begin(); it != held.end(); ++it) {
    if (!isEscape(*it->event, QEvent::KeyPress)) continue;
    escape = true;
    auto release = std::find_if(std::next(it), held.end(), [](const HeldEvent& h) { return isEscape(*h.event, QEvent::KeyRelease); });
    if (release != held.end()) held.erase(release);
    else detail::dropNextEscapeRelease();
    held.erase(it);
    break;
  }
  scheduleRelease();
  return escape;
}

}  // namespace qn::ui
