/*
 * Connects Qt item views to controls that draw their own items. The delegate finds the control
 * behind its widget and, when that control is an ItemPainter, asks it to paint and size each row;
 * otherwise it falls back to Qt's default drawing. ItemPainter wraps the QPainter in a Canvas only
 * while one draw handler runs, and outside painting it hands out a canvas on a one-pixel image for
 * measuring.
 */
#include "framework/ui/controls/OwnerDraw.h"

#include <QPainter>

#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/painting/CodePageFont.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/WinControl.h"

ItemPainter::ItemPainter() = default;
ItemPainter::~ItemPainter() = default;

void ItemPainter::drawItemOn(QPainter& painter, const TRect& rect, TOwnerDrawState state, const TFont& font,
                             TColor background, const std::function<void()>& draw) {
  Canvas canvas(&painter, Screen->PixelsPerInch());
  canvas.SetFont(const_cast<TFont*>(&font));
  const bool selected = state.Contains(odSelected);
  canvas.Brush.Color = selected ? clHighlight : background;
  if (selected) canvas.Font()->SetColor(clHighlightText);
  // Points at a stack canvas only while draw runs, and is reset before that canvas goes, so
  // itemCanvas never hands out a canvas that is gone.
  drawingCanvas_ = &canvas;
  qn::ui::guardedDeferred(draw);
  drawingCanvas_ = nullptr;
  // Drawn after the handler, so the handler's drawing cannot cover the focus rectangle.
  if (state.Contains(odFocused)) canvas.DrawFocusRect(rect);
}

Canvas& ItemPainter::itemCanvas(const TFont& font) {
  if (drawingCanvas_) return *drawingCanvas_;
  if (!measureCanvas_) {
    // Made on first use; a 1x1 image is enough for measuring text.
    measureImage_ = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    measureCanvas_ = std::make_unique<Canvas>(measureImage_.get());
  }
  // The font is set on every call, because callers may pass different fonts.
  measureCanvas_->SetFont(const_cast<TFont*>(&font));
  return *measureCanvas_;
}

namespace qn::ui {

OwnerDrawDelegate::OwnerDrawDelegate(QWidget* controlWidget, QObject* parent)
    : QStyledItemDelegate(parent), controlWidget_(controlWidget) {}

ItemPainter* OwnerDrawDelegate::painter() const {
  WidgetOfControl* link = linkOfWidget(controlWidget_);
  // Null when the widget has lost its control or the control does not draw its items; paint and
  // sizeHint then fall back to Qt.
  return link ? dynamic_cast<ItemPainter*>(link->control()) : nullptr;
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (ItemPainter* owner = this->painter()) {
    const QRect r = option.rect;
    // save and restore keep whatever the handler changes on the painter from reaching the next
    // item.
    painter->save();
    // QRect's right and bottom edges are inclusive while TRect's are exclusive, hence the + 1.
    const bool painted = owner->paintItem(*painter, index.row(), {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                                          ownerDrawStateOf(option));
    painter->restore();
    if (painted) return;
  }
  QStyledItemDelegate::paint(painter, option, index);
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize viewSize = QStyledItemDelegate::sizeHint(option, index);
  ItemPainter* owner = painter();
  return owner ? owner->itemSize(index.row(), viewSize) : viewSize;
}

int fontLineHeight(const TFont& font) { return CodePageFont::of(font, Screen->PixelsPerInch())->metrics().height(); }

TOwnerDrawState ownerDrawStateOf(const QStyleOptionViewItem& option) {
  TOwnerDrawState state;
  if (option.state & QStyle::State_Selected) state.Include(odSelected);
  if (option.state & QStyle::State_HasFocus) state.Include(odFocused);
  if (!(option.state & QStyle::State_Enabled)) state.Include(odDisabled);
  return state;
}

}  // namespace qn::ui
