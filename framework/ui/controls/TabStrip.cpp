/*
 * Shows a TStrings list as a QTabBar and keeps the chosen tab in tabIndex_, leaving Qt only the
 * drawing. The widget turns a left press into tabChosenByUser and swallows what would let QTabBar
 * switch tabs itself; KeyDown and chooseTabByAccelerator take the same path, which asks CanChange
 * before SetTabIndex and Change. showTabs rebuilds the bar from the list once the window exists
 * and after each list change, with signals blocked.
 */
#include "framework/ui/controls/TabStrip.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWheelEvent>

#include "framework/ui/controls/AcceleratorSearch.h"
#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/controls/ItemLists.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/menus/MenuShortcut.h"

namespace {

// Qt draws the tabs; the control alone changes the current one, so a refusal is possible.
class TabStripWidget : public ControlWidget<QTabBar> {
 public:
  using ControlWidget::ControlWidget;

 protected:
  // QTabBar's own press handling never runs, so the bar never changes tab by itself.
  void mousePressEvent(QMouseEvent* event) override {
    auto* strip = dynamic_cast<TabStrip*>(control());
    const int index = tabAt(event->position().toPoint());
    if (strip && event->button() == Qt::LeftButton && index >= 0)
      qn::ui::guarded(strip, [strip, index] { strip->tabChosenByUser(index); });
  }
  void mouseReleaseEvent(QMouseEvent*) override {}
  // Ignored: QTabBar would change the tab on these keys and on the wheel without asking.
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

}  // namespace

void TabStrip::PublishProperties(PropertyPublisher<TabStrip>& publish) {
  publish.StringList("Tabs", &TabStrip::Tabs, &TabStrip::SetTabs);
  publish.Integer("TabIndex", &TabStrip::TabIndex, &TabStrip::SetTabIndex);
  publish.Event("OnChanging", &TabStrip::OnChanging, &TabStrip::OnChanging);
  publish.Event("OnChange", &TabStrip::OnChange, &TabStrip::OnChange);
}

TabStrip::TabStrip(TComponent* AOwner) : TWinControl(AOwner), tabs_(std::make_unique<StringList>()) {
  SetTabStop(true);
  SetBounds(Left(), Top(), 289, 24);
  tabs_->OnChange = [this](TObject* sender) { tabsChanged(sender); };
}

TabStrip::~TabStrip() { tabs_->OnChange = nullptr; }

void TabStrip::SetTabIndex(int Value) {
  // Out of range raises before anything changes.
  qn::ui::checkItemIndex(Value, tabs_->Count());
  tabIndex_ = Value;
  if (auto* bar = static_cast<QTabBar*>(widgetIfAny())) {
    // Blocked so a change made by code emits no currentChanged; OnChanging and OnChange do not
    // run.
    const QSignalBlocker quiet(bar);
    bar->setCurrentIndex(tabIndex_);
  }
}

void TabStrip::KeyDown(WORD& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  if (Key != VK_LEFT && Key != VK_RIGHT) return;
  const int next = tabIndex_ + (Key == VK_LEFT ? -1 : 1);
  // Left and Right are consumed even at the ends: at tab 0, Left gives -1 and nothing changes.
  Key = 0;
  if (next >= 0 && next < tabs_->Count()) tabChosenByUser(next);
}

void TabStrip::tabChosenByUser(int Index) {
  if (Index == tabIndex_ || Index < 0 || Index >= tabs_->Count()) return;
  // OnChanging may destroy the strip; self tells whether it still exists before the tab changes.
  ControlRef self(this);
  if (!CanChange() || !self) return;
  SetTabIndex(Index);
  Change();
}

char TabStrip::TabAccelerator(int Index) const { return qn::ui::acceleratorOfCaption(tabs_->Get(Index)); }

bool TabStrip::CanChange() {
  bool allow = true;
  qn::ui::callHandler(OnChanging, this, allow);
  return allow;
}

void TabStrip::Change() { qn::ui::callChangeHandler(OnChange, this); }

QWidget* TabStrip::MakeWidget(QWidget* parentWidget) {
  auto* bar = new TabStripWidget(this, parentWidget);
  bar->setDrawBase(true);
  // Tabs keep their natural width instead of stretching across the bar.
  bar->setExpanding(false);
  return bar;
}

void TabStrip::WindowCreated() {
  TWinControl::WindowCreated();
  // Tabs set before the widget existed are shown now.
  showTabs();
}

void TabStrip::tabsChanged(TObject*) {
  // Keeps the index in range: tab 4 of 5 becomes 2 when three remain, -1 when none do, and 0 when
  // tabs come to a strip with none chosen; OnChange does not run.
  if (tabIndex_ >= tabs_->Count()) tabIndex_ = tabs_->Count() - 1;
  if (tabIndex_ < 0 && tabs_->Count() > 0) tabIndex_ = 0;
  showTabs();
}

void TabStrip::showTabs() {
  auto* bar = static_cast<QTabBar*>(widgetIfAny());
  if (!bar) return;
  const QSignalBlocker quiet(bar);
  while (bar->count() > 0) bar->removeTab(bar->count() - 1);
  for (int i = 0; i < tabs_->Count(); ++i) bar->addTab(QString::fromStdString(qn::ansiToUtf8(tabs_->Get(i))));
  bar->setCurrentIndex(tabIndex_);
}

namespace qn::ui {

namespace {

// The first shown, enabled tab strip under parent with a tab that underlines key; its tab in index.
TabStrip* stripWithAccelerator(const TWinControl* parent, char key, int& index) {
  return static_cast<TabStrip*>(firstShownEnabled(parent, [key, &index](const TControl& control) {
    const auto* strip = dynamic_cast<const TabStrip*>(&control);
    if (!strip) return false;
    // index is left at the matching tab, the one chooseTabByAccelerator then chooses.
    for (index = 0; index < strip->Tabs()->Count(); ++index)
      if (strip->TabAccelerator(index) == key) return true;
    return false;
  }));
}

}  // namespace

bool chooseTabByAccelerator(FormBase* form, WORD Key) {
  if (!takesAcceleratorKey(form, Key)) return false;
  int index = -1;
  // Key is narrowed to a char to compare with TabAccelerator's upper-case letter.
  TabStrip* strip = stripWithAccelerator(form, static_cast<char>(Key), index);
  if (!strip) return false;
  strip->tabChosenByUser(index);
  return true;
}

}  // namespace qn::ui
