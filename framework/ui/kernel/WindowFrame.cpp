#include "framework/ui/kernel/WindowFrame.h"

#include <QWidget>

#include <algorithm>

#include "framework/ui/kernel/Form.h"

TPoint frameExcessOf(TForm& form) {
  if (form.Parent() != nullptr || !form.hasWindow() || !form.Window()->isVisible()) return {0, 0};
  const QWidget* widget = form.Window();
  const TRect assumed = form.frameExtents();
  // Counted from the client area, both take in a menu bar the window shows.
  const int across = widget->frameGeometry().width() - form.ClientWidth() - assumed.Left - assumed.Right;
  const int down = widget->frameGeometry().height() - form.ClientHeight() - assumed.Top - assumed.Bottom;
  return {std::max(0, across), std::max(0, down)};
}
