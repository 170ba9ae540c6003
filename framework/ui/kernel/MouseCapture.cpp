/*
 * Holds the capture as one ControlRef, so it reads as nullptr once its control is freed; the
 * pointer position and the control under a point come from Qt.
 */
#include "framework/ui/kernel/MouseCapture.h"

#include <QApplication>
#include <QCursor>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Control.h"
#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/kernel/EventLoop.h"

namespace {

ControlRef captured;

}  // namespace

TPoint GetCursorPos() {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

TControl* GetCaptureControl() { return captured.get(); }

void SetCaptureControl(TControl* Control) { captured = ControlRef(Control); }

void ReleaseCapture() { SetCaptureControl(nullptr); }

namespace qn::ui {

void cancelMouseCapture() {
  TControl* holder = captured.get();
  if (!holder) return;
  ReleaseCapture();
  // The holder's press flags go with the capture, so the ended press leaves no csLButtonDown or
  // csClicked behind.
  TControlState state = holder->ControlState();
  state.Exclude(csLButtonDown);
  state.Exclude(csClicked);
  holder->SetControlState(state);
}

void runCaptureLoop(TControl* Control) {
  ControlRef held(Control);
  // Ends when the held control is freed or the capture passes to another control or to none.
  runLoop([&] { return !held || GetCaptureControl() != held.get(); });
}

TWinControl* windowedControlAt(TPoint screenPoint) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  QWidget* widget = QApplication::widgetAt(QPoint(screenPoint.X, screenPoint.Y));
  return widget ? controlOfWidget(widget) : nullptr;
}

}  // namespace qn::ui
