// Dragging text out of the rich edit and dropping text into it.
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/richtext/RichEdit.h"

using qn::ui::DropEffect;
using qn::ui::DropEffects;
using qn::ui::RichTextContent;

// The flag is stored even without a window; when there is one, the widget is told at once.
void TCustomRichEdit::SetAcceptDrops(bool Value) {
  acceptDrops_ = Value;
  if (QTextEdit* edit = textEdit()) qn::ui::setWindowTakesDrops(edit, Value);
}

int TCustomRichEdit::positionAt(TPoint point) const {
  QTextEdit* edit = textEdit();
  // Without a window there is no layout to ask, so any point maps to the selection's start.
  return edit ? edit->cursorForPosition({point.X, point.Y}).position() : SelStart();
}

bool TCustomRichEdit::onSelection(TPoint point) const {
  QTextCursor c = cursor();
  if (!c.hasSelection()) return false;
  const int at = positionAt(point);
  // The selection is half-open: with selection [5, 10), a press on character 9 lies on it, one on
  // 10 does not.
  return at >= c.selectionStart() && at < c.selectionEnd();
}

DropEffect TCustomRichEdit::dropEffectAt(int position, TShiftState shift, DropEffects allowed, bool fromSelf) {
  if (ReadOnly()) return DropEffect::none;
  // The default is move where allowed, else copy. If OnDropEffect picks an effect outside the
  // allowed set, the drop is refused.
  DropEffect effect = allowed.Contains(DropEffect::move) ? DropEffect::move : DropEffect::copy;
  qn::ui::callHandler(OnDropEffect, this, shift, allowed, effect);
  if (!allowed.Contains(effect)) return DropEffect::none;
  if (fromSelf) {
    // Onto the dragged text itself nothing would change.
    QTextCursor c = cursor();
    // For selection [5, 10), a move to 5 or 10 would put the text back where it was, so both are
    // refused. A copy there adds a duplicate beside it, so only 6 to 9 are refused.
    const bool inside = effect == DropEffect::move
                            ? position >= c.selectionStart() && position <= c.selectionEnd()
                            : position > c.selectionStart() && position < c.selectionEnd();
    if (inside) return DropEffect::none;
  }
  return effect;
}

DropEffect TCustomRichEdit::textDragOver(TPoint point, TShiftState shift, DropEffects allowed, bool fromSelf) {
  return dropEffectAt(positionAt(point), shift, allowed, fromSelf);
}

DropEffect TCustomRichEdit::textDropped(const AnsiString& text, TPoint point, TShiftState shift, DropEffects allowed,
                                        bool fromSelf) {
  const int position = positionAt(point);
  const DropEffect effect = dropEffectAt(position, shift, allowed, fromSelf);
  if (effect == DropEffect::none) return effect;
  if (fromSelf) {
    if (!dropSelectionAt(position, effect == DropEffect::move)) return DropEffect::none;
    // dragSelection reads this flag after its drag ends; a move within the control has already
    // removed its source here.
    droppedOnSelf_ = true;
    return effect;
  }
  // From another rich edit of the program: the dragged range with its formatting.
  if (const qn::ui::TextDrag* drag = qn::ui::currentTextDrag()) {
    auto* other = dynamic_cast<TCustomRichEdit*>(drag->source);
    // The formatted range is taken only while the source's selection still reads as the dropped
    // text.
    if (other && other != this && other->SelText() == text) {
      const QTextCursor dragged = other->cursor();
      const RichTextContent formatted = other->content(dragged.selectionStart(), dragged.selectionEnd());
      const int length = dragged.selectionEnd() - dragged.selectionStart();
      // Dropped rich text that would exceed MaxLength is refused whole, while plain text below is
      // cut to fit.
      if (MaxLength() > 0 && TextLength() + length > MaxLength()) return DropEffect::none;
      if (!replaceRange(position, position, formatted, true)) return DropEffect::none;
      selectRange(position, position + length);
      return effect;
    }
  }
  // From elsewhere (a link has nothing to link to here: its text is inserted) in the attributes
  // at the drop point, as typed text would be.
  SetSelStart(position);
  const AnsiString kept = withinMaxLength(text);
  // The text is inserted at the caret just placed, and the caret ends after it. selectRange then
  // selects exactly what was kept.
  if (kept.empty() || !replaceSelectionWithText(kept, true)) return DropEffect::none;
  selectRange(position, SelStart());
  return effect;
}

bool TCustomRichEdit::dropSelectionAt(int position, bool move) {
  QTextCursor c = cursor();
  const int from = c.selectionStart();
  const int to = c.selectionEnd();
  // Both the insertion point and, for a move, the source range must pass ProtectChange.
  if (!ProtectChange(position, position) || (move && !ProtectChange(from, to))) return false;
  const RichTextContent moved = content(from, to);
  const int length = to - from;
  if (!move) {
    if (MaxLength() > 0 && TextLength() + length > MaxLength()) return false;
    replaceAllowedRange(position, position, moved, true);
    selectRange(position, position + length);
    return true;
  }
  // One step to undo: the later range changes first, so the earlier position still holds.
  QTextCursor step(document());
  step.beginEditBlock();
  // With from=2, to=5 and position=10, inserting first leaves [2, 5) intact. Deleting it then
  // shifts the copy to 7. Positions before from are unaffected by the deletion, so that order
  // needs no shift.
  if (position > to) {
    replaceAllowedRange(position, position, moved, true);
    replaceAllowedRange(from, to, RichTextContent{}, true);
    position -= length;
  } else {
    replaceAllowedRange(from, to, RichTextContent{}, true);
    replaceAllowedRange(position, position, moved, true);
  }
  step.endEditBlock();
  selectRange(position, position + length);
  return true;
}

void TCustomRichEdit::selectRange(int from, int to) {
  SetSelStart(from);
  SetSelLength(to - from);
}

void TCustomRichEdit::dragSelection() {
  QTextCursor c = cursor();
  if (!c.hasSelection()) return;
  const int from = c.selectionStart();
  const int to = c.selectionEnd();
  DropEffects allowed{DropEffect::copy};
  // A read-only control can only be copied from.
  if (!ReadOnly()) allowed.Include(DropEffect::move);
  droppedOnSelf_ = false;
  // runTextDrag returns after the drop, so droppedOnSelf_ has been set by textDropped by then.
  const DropEffect effect = qn::ui::runTextDrag({this, SelText(), allowed});
  // A move onto another control leaves the removal to the source.
  if (effect == DropEffect::move && !droppedOnSelf_) replaceRange(from, to, RichTextContent{}, true);
  droppedOnSelf_ = false;
}
