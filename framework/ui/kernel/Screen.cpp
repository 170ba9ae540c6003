/*
 * Keeps the one screen object and maps cursor codes to Qt shapes. At most one override cursor of
 * ours is kept on Qt's application stack. Dots per inch come from an explicit setting, else from
 * the primary screen read once, else 96.
 */
#include "framework/ui/kernel/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "framework/ui/kernel/ActiveForm.h"
#include "framework/ui/kernel/Focus.h"

namespace {

TScreen instance;

}  // namespace

TScreen* const Screen = &instance;

Qt::CursorShape cursorShapeOf(TCursor cursor) {
  switch (cursor) {
    case crHourGlass: return Qt::WaitCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crHSplit: return Qt::SplitHCursor;
    // crDefault, crArrow and any unlisted code show the arrow.
    default: return Qt::ArrowCursor;
  }
}

void TScreen::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  // Without a GUI application the cursor is only remembered; nothing is pushed, so overriding_
  // stays false.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  // One override cursor of ours at most on Qt's stack, so crDefault takes exactly it away.
  if (cursor == crDefault) {
    if (overriding_) QGuiApplication::restoreOverrideCursor();
    overriding_ = false;
  } else if (overriding_) {
    QGuiApplication::changeOverrideCursor(QCursor(cursorShapeOf(cursor)));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(cursorShapeOf(cursor)));
    overriding_ = true;
  }
}

int TScreen::PixelsPerInch() const {
  if (pixelsPerInch_ > 0) return pixelsPerInch_;
  if (screenPixelsPerInch_ > 0) return screenPixelsPerInch_;
  // Rounded and kept: a density of 144.5 becomes 145 for the rest of the run.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* screen = QGuiApplication::primaryScreen())
      return screenPixelsPerInch_ = static_cast<int>(std::lround(screen->logicalDotsPerInch()));
  return 96;
}

TWinControl* TScreen::ActiveControl() const { return qn::ui::focusedControl(); }

TForm* TScreen::activeForm() const { return qn::ui::activeTopLevelForm(); }
