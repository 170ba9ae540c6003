/*
 * Tracks the control under the mouse. Each change of control sets the application's hint to the
 * long part at once and restarts one shared pause timer. When the pause ends, the timer switches
 * itself off and the short part is shown 20 pixels below the last mouse point, through a
 * replaceable presenter or QToolTip.
 */
#include "framework/ui/HintService.h"

#include <QToolTip>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Control.h"
#include "framework/ui/kernel/IntervalTimer.h"

namespace qn::ui {

namespace {

TooltipPresenter& presenter() {
  static TooltipPresenter current;
  return current;
}

void showTooltip(const AnsiString& text, TPoint at) {
  TooltipPresenter show = presenter();
  if (show) {
    show(text, at);
    return;
  }
  QToolTip::showText(QPoint(at.X, at.Y), QString::fromStdString(ansiToUtf8(text)));
}

struct HintTracking {
  ControlRef over;
  TPoint at;
  IntervalTimer* pause = nullptr;  // made on first use, lives as long as the process
};

HintTracking& tracking() {
  static HintTracking t;
  return t;
}

void pauseEnded(TObject*) {
  HintTracking& t = tracking();
  t.pause->SetEnabled(false);
  TControl* control = t.over.get();
  // There is no tooltip without a control, or when the control no longer shows hints.
  if (!control || !control->ShowHint()) return;
  const AnsiString text = GetShortHint(control->Hint());
  if (!text.empty()) showTooltip(text, {t.at.X, t.at.Y + 20});
}

}  // namespace

AnsiString GetShortHint(const AnsiString& Hint) {
  // "Save|Saves the file" gives "Save" here and "Saves the file" from GetLongHint; without a bar,
  // both give the whole hint.
  const auto bar = Hint.find('|');
  return bar == AnsiString::npos ? Hint : Hint.substr(0, bar);
}

AnsiString GetLongHint(const AnsiString& Hint) {
  const auto bar = Hint.find('|');
  return bar == AnsiString::npos ? Hint : Hint.substr(bar + 1);
}

TooltipPresenter setTooltipPresenter(TooltipPresenter next) { return std::exchange(presenter(), std::move(next)); }

void mouseIsOver(TControl* control, TPoint screenPoint) {
  HintTracking& t = tracking();
  t.at = screenPoint;
  // Moving within the same control only updates the point, so the running pause is not restarted.
  if (control == t.over.get()) return;
  t.over = ControlRef(control);
  if (!t.pause) {
    t.pause = new IntervalTimer(nullptr);
    t.pause->SetEnabled(false);
    t.pause->SetInterval(kHintPauseMs);
    t.pause->OnTimer = pauseEnded;
  }
  // Stops the pause started for the previous control before deciding whether this one gets its
  // own.
  t.pause->SetEnabled(false);
  if (control && control->ShowHint() && !control->Hint().empty()) t.pause->SetEnabled(true);
  if (Application) Application->SetHint(control ? GetLongHint(control->Hint()) : AnsiString());
}

}  // namespace qn::ui
