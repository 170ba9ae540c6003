/*
 * Keeps a device-pixel image per control that the paint handler and windowless children draw on,
 * and copies it to the widget on each Qt paint. Drawing through a canvas reports the changed area
 * to imageChanged, which asks for a widget update unless a Qt paint is running. invalidateRect and
 * scrollImage collect in invalid_ what the handler must still paint. PaintWindow resizes the image
 * if needed, runs the handler clipped to the bounding box of invalid_, then draws the image.
 * paintInto lends the handler a foreign canvas, which canvas() returns until it ends.
 */
#include "framework/ui/controls/SelfPaintedControl.h"

#include <QPainter>
#include <QWidget>
#include <cstring>

#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/painting/HeldImagePainter.h"
#include "framework/ui/kernel/WindowlessControl.h"

namespace {

// Moves the pixels of from so its top-left corner lands on to, within the control's image (32 bits
// a pixel): a grid scrolled by a row moves nearly all its pixels, and copying them out and drawing
// them back moved each twice.
void movePixels(QImage& image, const QRect& from, QPoint to) {
  const QPoint offset = to - from.topLeft();
  // The source is clipped to the image and to where its moved copy still fits: from (0,10,100,50)
  // to (0,0) gives offset (0,-10), and rows 10..59 land on rows 0..49.
  const QRect source = from & image.rect() & image.rect().translated(-offset);
  if (source.isEmpty()) return;
  const QRect target = source.translated(offset);
  const qsizetype stride = image.bytesPerLine();
  uchar* bits = image.bits();
  const auto bytes = static_cast<std::size_t>(source.width()) * sizeof(QRgb);
  // Rows moving down are moved from the bottom up, so none is overwritten before it moves.
  const bool bottomUp = offset.y() > 0;
  for (int i = 0; i < source.height(); ++i) {
    const int row = bottomUp ? source.height() - 1 - i : i;
    // memmove, not memcpy, because a horizontal move overlaps source and target within one row.
    std::memmove(bits + (target.top() + row) * stride + target.left() * sizeof(QRgb),
                 bits + (source.top() + row) * stride + source.left() * sizeof(QRgb), bytes);
  }
}

}  // namespace

// ownCanvas_ holds the address of the member image_, which does not change when fitImage assigns a
// new image, so the canvas follows every resize.
SelfPaintedControl::SelfPaintedControl(TComponent* AOwner)
    : TWinControl(AOwner),
      ownCanvas_(std::make_unique<Canvas>(&image_, [this](const QRect& area) { imageChanged(area); })),
      activeCanvas_(ownCanvas_.get()) {
  ownCanvas_->Font()->Assign(Font());
}

SelfPaintedControl::~SelfPaintedControl() = default;

QWidget* SelfPaintedControl::MakeWidget(QWidget* parentWidget) {
  auto* widget = new ControlWidget<QWidget>(this, parentWidget);
  // Every pixel comes from the image: Qt need not clear the background first.
  widget->setAttribute(Qt::WA_OpaquePaintEvent);
  return widget;
}

// During PaintWindow the image goes to the widget after the handler anyway, so changes then ask
// for no further update.
void SelfPaintedControl::imageChanged(const QRect& area) {
  if (!painting_ && hasWindow()) Window()->update(area);
}

void SelfPaintedControl::fitImage() {
  // A 100 by 20 control at ratio 1.5 gets a 150 by 30 image; each side is at least one pixel, so a
  // zero-size control still has an image.
  const qreal ratio = hasWindow() ? Window()->devicePixelRatioF() : 1.0;
  const QSize size(std::max(1, static_cast<int>(Width() * ratio)), std::max(1, static_cast<int>(Height() * ratio)));
  // An image of the right size and ratio is kept with its pixels; only a change builds a new one.
  if (image_.size() == size && image_.devicePixelRatio() == ratio) return;
  QImage fitted(size, QImage::Format_RGB32);
  fitted.fill(qn::ui::qtColor(Color()));
  fitted.setDevicePixelRatio(ratio);
  // The new image holds only the background colour, so the whole client area goes back to the
  // paint handler.
  invalid_ = QRegion(0, 0, Width(), Height());
  // Runs while image_ is still the old image, before it is replaced.
  qn::ui::closeHeldPainter(image_);
  image_ = fitted;
}

Canvas& SelfPaintedControl::canvas() {
  // While paintInto runs, activeCanvas_ is the foreign canvas and the own image is not resized.
  if (activeCanvas_ == ownCanvas_.get()) fitImage();
  return *activeCanvas_;
}

std::unique_ptr<Canvas> SelfPaintedControl::newCanvasOnImage() {
  fitImage();
  return std::make_unique<Canvas>(&image_, [this](const QRect& area) { imageChanged(area); });
}

void SelfPaintedControl::Invalidate() { invalidateRect(ClientRect()); }

void SelfPaintedControl::invalidateRect(const TRect& rect) {
  const QRect area(rect.Left, rect.Top, rect.Width(), rect.Height());
  invalid_ += area;
  if (hasWindow()) Window()->update(area);
}

void SelfPaintedControl::scrollImage(const TRect& area, int dx, int dy) {
  fitImage();
  // Example: area (0,0,100,50) with dy -10 gives moved (0,0,100,40), pixels taken from
  // (0,10,100,40), and the uncovered strip (0,40,100,10) marked.
  const QRect box = QRect(area.Left, area.Top, area.Width(), area.Height()) & QRect(0, 0, Width(), Height());
  if (box.isEmpty() || (dx == 0 && dy == 0)) return;
  const QRect moved = box.translated(dx, dy) & box;
  if (!moved.isEmpty()) {
    const qreal ratio = image_.devicePixelRatio();
    const QRect from = moved.translated(-dx, -dy);
    // Rectangles are in client units and the image in device pixels, hence the scaling by the
    // ratio.
    movePixels(image_, QRect(from.topLeft() * ratio, from.size() * ratio), moved.topLeft() * ratio);
  }
  const QRegion pending = invalid_ & box;
  // Marks outside box stay; marks inside move with their pixels, losing what leaves box; the
  // uncovered strip is added.
  invalid_ = (invalid_ - box) + (pending.translated(dx, dy) & box) + (QRegion(box) - moved);
  if (hasWindow()) Window()->update(box);
}

void SelfPaintedControl::Update() {
  if (hasWindow() && !invalid_.isEmpty() && Window()->isVisible()) Window()->repaint(invalid_.boundingRect());
}

void SelfPaintedControl::Repaint() {
  invalid_ += QRect(0, 0, Width(), Height());
  TWinControl::Repaint();
}

void SelfPaintedControl::FontChanged() {
  ownCanvas_->Font()->Assign(Font());
  TWinControl::FontChanged();
}

void SelfPaintedControl::Paint() {
  if (OnPaint) OnPaint(this);
}

void SelfPaintedControl::paintWithChildren(Canvas& canvas) {
  Canvas* previous = activeCanvas_;
  activeCanvas_ = &canvas;
  const qn::ui::HeldImagePainter held = canvas.holdPainter();
  try {
    canvas.Font()->Assign(Font());
    Paint();
    for (int i = 0; i < ControlCount(); ++i)
      if (auto* child = dynamic_cast<WindowlessControl*>(Controls(i)); child && child->Visible()) child->paintOn(canvas);
  } catch (...) {
    activeCanvas_ = previous;
    throw;
  }
  activeCanvas_ = previous;
}

void SelfPaintedControl::paintInto(Canvas& target) { paintWithChildren(target); }

void SelfPaintedControl::PaintWindow(QPainter& painter) {
  fitImage();
  if (!invalid_.isEmpty()) {
    const QRect area = invalid_.boundingRect();
    // Cleared before the handler runs, so areas marked during it stay marked for a later paint.
    invalid_ = QRegion();
    painting_ = true;
    ownCanvas_->saveState();
    // QRect right() and bottom() are inclusive, the Rect end exclusive: area (10,5,20,8) has
    // right() 29 and gives Rect(10,5,30,13).
    ownCanvas_->setClipRect(Rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1));
    try {
      paintWithChildren(*ownCanvas_);
    } catch (...) {
      ownCanvas_->restoreState();
      painting_ = false;
      throw;
    }
    ownCanvas_->restoreState();
    painting_ = false;
  }
  painter.drawImage(QPoint(0, 0), image_);
}
