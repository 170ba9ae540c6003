/*
 * Runs a text drag either through the desktop's drag or through a runner that tests swap in, and
 * remembers which drag is running so a drop can tell that it came from its own source. On the
 * receiving side, a drag event reaching a control's widget is refused first, then handed to the
 * control's TextDropTarget methods. The effect they answer is accepted only when the drag's
 * possible actions include it. The helpers translate between Qt's drop actions and DropEffect in
 * both directions.
 */
#include "framework/ui/TextDrag.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QAbstractScrollArea>
#include <QWidget>
#include <utility>

#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/kernel/WinControl.h"

namespace qn::ui {

namespace {

// Set only while runTextDrag runs. A drag started from inside another drag's run saves the outer
// one and puts it back when it ends.
const TextDrag* runningDrag = nullptr;

// An empty runner means the desktop's drag; see runTextDrag.
TextDragRunner& dragRunner() {
  static TextDragRunner runner;
  return runner;
}

DropEffects effectsOf(Qt::DropActions actions) {
  DropEffects effects;
  if (actions & Qt::CopyAction) effects.Include(DropEffect::copy);
  if (actions & Qt::MoveAction) effects.Include(DropEffect::move);
  if (actions & Qt::LinkAction) effects.Include(DropEffect::link);
  return effects;
}

Qt::DropAction qtActionOf(DropEffect effect) {
  switch (effect) {
    case DropEffect::copy:
      return Qt::CopyAction;
    case DropEffect::move:
      return Qt::MoveAction;
    case DropEffect::link:
      return Qt::LinkAction;
    case DropEffect::none:
      break;
  }
  return Qt::IgnoreAction;
}

DropEffect desktopDrag(const TextDrag& drag) {
  auto* drag_ = new QDrag(drag.source->Window());
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(ansiToUtf8(drag.text)));
  drag_->setMimeData(data);
  const Qt::DropActions actions = qtDropActionsOf(drag.allowed);
  // Move is preferred whenever the source allows it, else copy, even when copy is not allowed
  // either (an empty set gives copy).
  Qt::DropAction preferred = actions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
  return dropEffectOf(drag_->exec(actions, preferred));
}

// Dropped text in the program's line breaks, whatever the other program used.
AnsiString droppedText(const QMimeData& data) {
  QString text = data.text();
  // Line breaks are first reduced to "\n", so the next step cannot double a carriage return:
  // "a\r\nb" becomes "a\nb", then "a\r\nb" again, instead of "a\r\r\nb".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return utf8ToAnsi(text.toStdString());
}

}  // namespace

Qt::DropActions qtDropActionsOf(DropEffects effects) {
  Qt::DropActions actions;
  if (effects.Contains(DropEffect::copy)) actions |= Qt::CopyAction;
  if (effects.Contains(DropEffect::move)) actions |= Qt::MoveAction;
  if (effects.Contains(DropEffect::link)) actions |= Qt::LinkAction;
  return actions;
}

DropEffect dropEffectOf(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction:
      return DropEffect::copy;
    case Qt::MoveAction:
      return DropEffect::move;
    case Qt::LinkAction:
      return DropEffect::link;
    default:
      return DropEffect::none;
  }
}

DropEffect runTextDrag(const TextDrag& drag) {
  const TextDrag* outer = runningDrag;
  runningDrag = &drag;
  // Puts the outer drag back even when the runner throws.
  struct Restore {
    const TextDrag* outer;
    ~Restore() { runningDrag = outer; }
  } restore{outer};
  // A copy, so a runner that calls setTextDragRunner during the drag does not destroy the function
  // that is running.
  const TextDragRunner runner = dragRunner();
  return runner ? runner(drag) : desktopDrag(drag);
}

const TextDrag* currentTextDrag() { return runningDrag; }

TextDragRunner setTextDragRunner(TextDragRunner runner) { return std::exchange(dragRunner(), std::move(runner)); }

void setWindowTakesDrops(QWidget* window, bool takes) {
  window->setAcceptDrops(takes);
  // Drag events on a scroll area arrive at its viewport, so the viewport must take drops as well.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(window)) area->viewport()->setAcceptDrops(takes);
}

namespace detail {

bool widgetTakesDrops(TWinControl* control) {
  auto* target = dynamic_cast<TextDropTarget*>(control);
  return target && target->acceptsTextDrops();
}

void controlWidgetDragEvent(TWinControl* control, QDropEvent* event, bool dropping) {
  // Ignored from the start, so every early return below refuses the drag.
  event->ignore();
  if (!control || !widgetTakesDrops(control) || !event->mimeData() || !event->mimeData()->hasText()) return;
  auto* target = dynamic_cast<TextDropTarget*>(control);
  const QPoint at = event->position().toPoint();
  const TPoint point{at.x(), at.y()};
  const TShiftState shift = shiftStateOf(event->modifiers());
  const DropEffects allowed = effectsOf(event->possibleActions());
  // True only when the running drag's source is this very control.
  const bool fromSelf = runningDrag && runningDrag->source == control;
  DropEffect effect = DropEffect::none;
  if (dropping) {
    const AnsiString text = droppedText(*event->mimeData());
    guarded(control, [&] { effect = target->textDropped(text, point, shift, allowed, fromSelf); });
  } else {
    guarded(control, [&] { effect = target->textDragOver(point, shift, allowed, fromSelf); });
  }
  // An effect outside the possible actions counts as a refusal, just like none.
  if (effect == DropEffect::none || !allowed.Contains(effect)) return;
  event->setDropAction(qtActionOf(effect));
  event->accept();
}

}  // namespace detail

}  // namespace qn::ui
