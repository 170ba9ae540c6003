/*
 * Drives text drags in tests. sendTextDrag delivers enter, move and drop events to a widget one
 * after another and stops with IgnoreAction at the first that is not accepted. ScriptedTextDrag
 * installs a drag runner that counts every drag and, when a target is set, replays the dragged
 * text there at the point at with the modifiers keys, turning Qt's drop action back into a drop
 * effect. The other helpers find a character's point in a rich edit and press, move and release
 * there to start a drag from it.
 */
#include "framework/ui/testing/ScriptedTextDrag.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>

#include "framework/ui/richtext/RichEdit.h"

namespace qn::ui::testing {

Qt::DropAction sendTextDrag(QWidget* target, QPoint at, const QString& text, Qt::DropActions allowed,
                            Qt::KeyboardModifiers keys) {
  // The mime data stays on the stack for the whole exchange, as all three events point at it.
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(at, allowed, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return Qt::IgnoreAction;
  QDragMoveEvent move(at, allowed, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(target, &move);
  if (!move.isAccepted()) return Qt::IgnoreAction;
  QDropEvent drop(QPointF(at), allowed, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

ScriptedTextDrag::ScriptedTextDrag() {
  previous_ = setTextDragRunner([this](const TextDrag& drag) {
    ++drags;
    // The drag is counted even when there is nowhere to drop it.
    if (!target) return DropEffect::none;
    return dropEffectOf(sendTextDrag(target, at, QString::fromStdString(ansiToUtf8(drag.text)), qtDropActionsOf(drag.allowed), keys));
  });
}

ScriptedTextDrag::~ScriptedTextDrag() { setTextDragRunner(std::move(previous_)); }

// Mouse events go to the viewport, the widget inside the QTextEdit that shows the text.
QWidget* textAreaOf(TCustomRichEdit& edit) { return static_cast<QTextEdit*>(edit.Window())->viewport(); }

QPoint pointOfCharacter(TCustomRichEdit& edit, int index) {
  auto* text = static_cast<QTextEdit*>(edit.Window());
  // At or past the end the point is taken 40 pixels right of the last character, so it lands after
  // the text: with a length of 5, index 5 uses character 4 plus 40. Otherwise it is 3 across and 4
  // down into the character itself.
  const bool pastEnd = index >= edit.TextLength();
  const TPoint at = edit.PositionOfChar(pastEnd ? edit.TextLength() - 1 : index);
  return text->viewport()->mapFrom(text, QPoint(at.X + (pastEnd ? 40 : 3), at.Y + 4));
}

void dragFromCharacter(TCustomRichEdit& edit, int index) {
  QWidget* area = textAreaOf(edit);
  const QPoint at = pointOfCharacter(edit, index);
  // Moving 10 pixels beyond the start-drag distance makes the move count as a drag.
  const QPoint away = at + QPoint(QApplication::startDragDistance() + 10, 0);
  QTest::mousePress(area, Qt::LeftButton, {}, at);
  // The move carries the left button as held, so the viewport sees a drag and not a hover.
  QMouseEvent move(QEvent::MouseMove, away, area->mapToGlobal(away), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &move);
  QTest::mouseRelease(area, Qt::LeftButton, {}, away);
}

}  // namespace qn::ui::testing
