/*
 * Implements the windowed control: a container keeping every child control in controls_ (paint and
 * stacking order) and its windowed children in tabList_ (tab order), backed by a Qt widget made
 * only when needed. createWindow() makes a missing parent's widget first and then those of visible
 * children; destroyWindow(), recreateWindow() and releaseWidget() tear the widget down or swap it,
 * deferring deletion while an event for it is being dispatched. Setters push changes into the
 * widget when one exists, and hiding, disabling or removing a control hands the focus on first.
 * AlignControls() lays out aligned and anchored children within the client rectangle.
 */
#include "framework/ui/kernel/WinControl.h"

#include <QPainter>
#include <QWidget>
#include <QApplication>
#include <algorithm>
#include <cctype>

#include "framework/base/Exception.h"
#include "framework/base/ListIndex.h"
#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/kernel/Focus.h"
#include "framework/ui/painting/FramedChild.h"
#include "framework/ui/painting/FontConversion.h"
#include "framework/ui/kernel/FormBase.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/MouseCapture.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/kernel/WidgetApplication.h"
#include "framework/ui/kernel/WindowHandles.h"

const EnumerationType kBorderStyleType{"TBorderStyle", {"bsNone", "bsSingle"}};

void TWinControl::PublishProperties(PropertyPublisher<TWinControl>& publish) {
  publish.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop);
  publish.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
  publish.Boolean("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D);
  publish.Enumeration("BorderStyle", kBorderStyleType, &TWinControl::BorderStyle, &TWinControl::SetBorderStyle);
  publish.Event("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter);
  publish.Event("OnExit", &TWinControl::OnExit, &TWinControl::OnExit);
  publish.Event("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown);
  publish.Event("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::OnKeyPress);
  publish.Event("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  forgetWindowHandles(this);
  // A control that is a plain variable ends here without BeforeDestruction.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  // Children were detached above, so only this control's own widget is left to release.
  if (hasWindow()) releaseWidget();
}

void TWinControl::BeforeDestruction() {
  // Marked with all it owns before any child goes: what a going child changes (an edit clearing
  // its text) must not reach handlers of this part, which may read children already freed.
  Destroying();
  // The focus leaves first, while the controls it may go to are all still there.
  FormBase* form = GetParentForm(this);
  // The form itself is excluded; the focus is handed on only when the active control is this
  // control or lies inside it.
  if (form && form != this && form->ActiveControl() && ContainsControl(form->ActiveControl()))
    qn::ui::focusedControlUnusable(this);
  try {
    destroyWindow();
  } catch (...) {
    qn::ui::handleCurrentExceptionLater();
  }
  // Children go with their container, whoever owns them.
  while (!controls_.empty()) delete controls_.back();
  TControl::BeforeDestruction();
}

// Index is checked against ControlCount() before the vector is read.
TControl* TWinControl::Controls(int Index) const {
  CheckListIndex(Index, ControlCount());
  return controls_[static_cast<size_t>(Index)];
}

// Walks up the parent chain from Control, so a control contains itself, and a null Control gives
// false.
bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* c = Control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

namespace {

// Checks all direct children before descending: a matching second child wins over a matching
// grandchild under the first. Only windowed children are searched inside, in controls_ order.
template <class Match>
TControl* findDescendant(const TWinControl& container, Match match) {
  for (int i = 0; i < container.ControlCount(); ++i)
    if (match(container.Controls(i))) return container.Controls(i);
  for (int i = 0; i < container.ControlCount(); ++i)
    if (auto* inner = dynamic_cast<TWinControl*>(container.Controls(i)))
      if (TControl* found = findDescendant(*inner, match)) return found;
  return nullptr;
}

// Case-insensitive byte comparison using tolower on unsigned bytes; strings of different length
// never match.
bool sameText(const AnsiString& a, const AnsiString& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

}  // namespace

TControl* TWinControl::FindChildControl(const AnsiString& ControlName) const {
  // An empty name matches nothing, not even unnamed controls.
  if (ControlName.empty()) return nullptr;
  return findDescendant(*this, [&](TControl* c) { return sameText(c->Name(), ControlName); });
}

TControl* TWinControl::FindChildControlOfClass(const AnsiString& ClassName) const {
  return findDescendant(*this, [&](TControl* c) { return c->InheritsFrom(ClassName); });
}

void TWinControl::SetTabStop(bool Value) {
  if (Value == tabStop_) return;
  tabStop_ = Value;
  applyFocusPolicy();
}

// The position in the parent's tabList_, or -1 without a parent.
int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// The control is taken out and put back; a negative or too large Value puts it last. Example:
// three other entries and Value 7 give position 3, the end.
void TWinControl::SetTabOrder(int Value) {
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  list.erase(std::find(list.begin(), list.end(), this));
  size_t at = Value < 0 ? list.size() : std::min(static_cast<size_t>(Value), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void TWinControl::SetCtl3D(bool Value) {
  if (Value == ctl3D_) return;
  ctl3D_ = Value;
  BorderChanged();
}

void TWinControl::SetBorderStyle(TBorderStyle Value) {
  if (Value == borderStyle_) return;
  borderStyle_ = Value;
  BorderChanged();
}

// The parent is set before the font and colour are inherited so the child reads the new parent. A
// windowed child gets its widget now only if this control has one and the child is visible; a
// windowless one is just repainted.
void TWinControl::insertControl(TControl* control) {
  controls_.push_back(control);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (windowed) tabList_.push_back(windowed);
  control->parent_ = this;
  control->ParentFontChanged();
  control->ParentColorChanged();
  if (windowed) {
    if (hasWindow() && windowed->Visible()) windowed->createWindow();
  } else {
    control->Invalidate();
  }
  AlignControls();
}

// The focus is handed on unless the child is already being destroyed, since BeforeDestruction has
// done that; the window goes before the lists are changed.
void TWinControl::removeControl(TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (windowed) {
    FormBase* form = GetParentForm(this);
    if (form && form->ActiveControl() && windowed->ContainsControl(form->ActiveControl()) &&
        !windowed->ComponentState().Contains(csDestroying))
      qn::ui::focusedControlUnusable(windowed);
    windowed->destroyWindow();
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), windowed), tabList_.end());
  } else {
    control->Invalidate();
  }
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  control->parent_ = nullptr;
  // A removed child cannot keep the mouse capture.
  if (GetCaptureControl() == control) SetCaptureControl(nullptr);
  AlignControls();
}

// Reorders only controls_, not the tab order. Position is clamped to the list left after removal:
// with three children, moving one to 10 puts it at index 2, the end.
void TWinControl::MoveChild(TControl* Child, int Position) {
  const auto found = std::find(controls_.begin(), controls_.end(), Child);
  if (found == controls_.end()) return;
  controls_.erase(found);
  const auto place = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, Position)), 0, controls_.size());
  controls_.insert(controls_.begin() + static_cast<std::ptrdiff_t>(place), Child);
  Child->Invalidate();
}

// Creates the widget on demand, with its parents' widgets first.
QWidget* TWinControl::Window() {
  createWindow();
  return widget_.data();
}

// The new widget goes into the parent's host for children, or into host_ for a top-level control.
// csCreating is set around the whole creation; geometry, enabled state, font, cursor and focus
// policy are applied before the WindowCreated hook runs.
void TWinControl::makeOwnWidget() {
  qn::ui::widgetApplication();  // refuses a Qt application that cannot route our input
  QWidget* parentWidget = Parent() ? Parent()->ParentWidgetForChildren() : host_.data();
  SetControlState(TControlState::FromMask(ControlState().Mask()).Include(csCreating));
  QWidget* widget = MakeWidget(parentWidget);
  widget_ = widget;
  link_ = qn::ui::linkOfWidget(widget);
  widget->setObjectName(QString::fromStdString(Name()));
  applyGeometry();
  widget->setEnabled(Enabled());
  qn::ui::applyFontToWidget(widget, *Font());
  if (Cursor() != crDefault) widget->setCursor(cursorShapeOf(Cursor()));
  applyFocusPolicy();
  WindowCreated();
  SetControlState(TControlState::FromMask(ControlState().Mask()).Exclude(csCreating));
}

// Creating a missing parent window may already have created this one, hence the second check.
void TWinControl::createWindow() {
  if (hasWindow()) return;
  if (Parent() && !Parent()->hasWindow()) {
    Parent()->createWindow();  // makes this one too when it is visible
    if (hasWindow()) return;
  }
  makeOwnWidget();
  takeStackingPlace();
  // A hidden child gets its window when it is first shown or asked for it: most of a form's
  // hidden controls never are, and their widgets were much of what a start made.
  for (TControl* child : controls_)
    if (auto* windowed = dynamic_cast<TWinControl*>(child); windowed && windowed->Visible()) windowed->createWindow();
  applyVisibility();
}

// The stack is parentWidget->children(), bottom first. A sibling is counted as raised when its
// controls_ order is lower than one already seen beneath it. Example: controls_ A, B, C, stack [C,
// A], new widget B: C has order 2, A's order 0 is below that, so A counts as raised and no
// unraised earlier sibling exists; B goes under C, giving [B, C, A], and A stays on top. Widgets
// that are no siblings are skipped while counting but can be the one stacked under.
void TWinControl::takeStackingPlace() {
  QWidget* parentWidget = widget_->parentWidget();
  if (!Parent() || !parentWidget) return;
  // Made with its siblings, it would stand above the earlier ones and under the later ones, and
  // under any raised since. A raised sibling shows as one standing above a later sibling; the
  // window goes right above the highest earlier sibling that was not raised, else under all.
  const auto& siblings = Parent()->controls_;
  auto orderOf = [&siblings](const QObject* widget) -> std::ptrdiff_t {
    for (std::size_t i = 0; i < siblings.size(); ++i)
      if (auto* windowed = dynamic_cast<TWinControl*>(siblings[i]); windowed && windowed->widgetIfAny() == widget)
        return static_cast<std::ptrdiff_t>(i);
    return -1;
  };
  const std::ptrdiff_t own = orderOf(widget_.data());
  const QObjectList& stack = parentWidget->children();
  std::ptrdiff_t highestBelow = -1;  // in stack
  std::ptrdiff_t lowestSibling = -1;
  std::ptrdiff_t laterBelow = -1;    // the latest child order seen so far, going up the stack
  for (std::ptrdiff_t at = 0; at < stack.size(); ++at) {
    if (stack.at(at) == widget_.data()) continue;
    const std::ptrdiff_t order = orderOf(stack.at(at));
    if (order < 0) continue;
    if (lowestSibling < 0) lowestSibling = at;
    const bool raised = order < laterBelow;
    laterBelow = std::max(laterBelow, order);
    if (!raised && order < own) highestBelow = at;
  }
  if (highestBelow < 0) {
    if (lowestSibling >= 0) widget_->stackUnder(static_cast<QWidget*>(stack.at(lowestSibling)));
    return;
  }
  for (std::ptrdiff_t at = highestBelow + 1; at < stack.size(); ++at) {
    auto* above = qobject_cast<QWidget*>(stack.at(at));
    if (above && above != widget_.data()) {
      widget_->stackUnder(above);
      return;
    }
  }
}

// Without a live widget only the pointers are cleared. Otherwise the hook runs first and the
// windowed children's widgets go in reverse order before this one's.
void TWinControl::destroyWindow() {
  if (!hasWindow()) {
    widget_ = nullptr;
    link_ = nullptr;
    return;
  }
  WindowDestroying();
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (auto* windowed = dynamic_cast<TWinControl*>(*it)) windowed->destroyWindow();
  releaseWidget();
}

// Records the focus before anything changes. hadFocus holds only when Qt's focus widget is the old
// widget or inside it and belongs to this control itself, not to a child control.
void TWinControl::recreateWindow() {
  if (!hasWindow()) return;
  QWidget* old = widget_.data();
  WidgetOfControl* oldLink = link_;
  QWidget* qtFocus = QApplication::focusWidget();
  // A child window keeps the focus it had; moving it to the new window takes Qt's focus away.
  QPointer<QWidget> keptFocus = qtFocus;
  const bool hadFocus = qtFocus && (qtFocus == old || old->isAncestorOf(qtFocus)) && qn::ui::controlOfWidget(qtFocus) == this;
  const bool focusedHere = qn::ui::focusedControl() == this;
  SetControlState(TControlState::FromMask(ControlState().Mask()).Include(csRecreating));
  WindowDestroying();
  // The old widget stays until the new one holds the children's windows.
  widget_ = nullptr;
  link_ = nullptr;
  makeOwnWidget();
  // The children's widgets move to the new widget before the old one is deleted, so deleting the
  // old one does not take them with it.
  for (TControl* child : controls_) {
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (!windowed || !windowed->hasWindow()) continue;
    windowed->widget_->setParent(ParentWidgetForChildren());
    windowed->applyGeometry();
    windowed->applyVisibility();
  }
  applyVisibility();
  if (oldLink) oldLink->detach();
  // An old widget still handling an event is hidden, unparented and deleted later instead of now.
  if (qn::ui::widgetIsInDispatch(old)) {
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  } else {
    delete old;
  }
  SetControlState(TControlState::FromMask(ControlState().Mask()).Exclude(csRecreating));
  // Showing the focus again is no move: no exit or enter handling.
  if (focusedHere || hadFocus) widget_->setFocus(Qt::OtherFocusReason);
  else if (keptFocus && widget_->isAncestorOf(keptFocus)) keptFocus->setFocus(Qt::OtherFocusReason);
}

// The pointers are cleared before deletion so code reached while the widget dies already sees no
// window.
void TWinControl::releaseWidget() {
  QWidget* widget = widget_.data();
  if (link_) link_->detach();
  widget_ = nullptr;
  link_ = nullptr;
  if (!widget) return;
  if (qn::ui::widgetIsInDispatch(widget)) {
    // Inside one of its own handlers (a click that frees its form): it goes once that returns.
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
  } else {
    delete widget;
  }
}

bool TWinControl::ownsWidget(const QWidget* widget) const { return hasWindow() && qn::ui::controlOfWidget(widget) == this; }

QWidget* TWinControl::MakeWidget(QWidget* parentWidget) { return new ControlWidget<QWidget>(this, parentWidget); }

void TWinControl::WindowCreated() {}
void TWinControl::WindowDestroying() {}

// The position is offset by the parent's origin inside its window.
void TWinControl::applyGeometry() {
  if (!hasWindow()) return;
  const TPoint origin = Parent() ? Parent()->OriginInWindow() : TPoint{0, 0};
  widget_->setGeometry(origin.X + Left(), origin.Y + Top(), Width(), Height());
}

void TWinControl::clientOriginChanged() {
  for (TControl* child : controls_)
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->applyGeometry();
  if (hasWindow()) widget_->update();
}

void TWinControl::applyVisibility() {
  if (!hasWindow()) return;
  widget_->setVisible(Visible());
}

// No focus when neither FocusOnPress nor TabStop is set. Otherwise the widget's own Tab, Click or
// Strong policy stays; NoFocus and policies above StrongFocus, such as WheelFocus, become
// StrongFocus.
void TWinControl::applyFocusPolicy() {
  if (!hasWindow()) return;
  Qt::FocusPolicy policy = widget_->focusPolicy();
  if (!FocusOnPress() && !TabStop()) policy = Qt::NoFocus;
  else if (policy == Qt::NoFocus || policy > Qt::StrongFocus) policy = Qt::StrongFocus;
  widget_->setFocusPolicy(policy);
}

// Takes a size Qt gave the widget; only width and height change, and bounds_ is assigned directly,
// so the geometry is not pushed back into the widget.
void TWinControl::windowWasResized(int AWidth, int AHeight) {
  if (AWidth == Width() && AHeight == Height()) return;
  bounds_ = Bounds(Left(), Top(), AWidth, AHeight);
  AlignControls();
}

// The control and each ancestor must be visible, enabled and not being destroyed.
bool TWinControl::CanFocus() const {
  if (ComponentState().Contains(csDestroying)) return false;
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled() || c->ComponentState().Contains(csDestroying)) return false;
  return true;
}

bool TWinControl::Focused() const { return qn::ui::focusedControl() == this; }

void TWinControl::SetFocus() {
  if (!CanFocus())
    throw EInvalidOperation("Cannot focus '" + (Name().empty() ? ClassName() : Name()) + "': it is hidden or disabled.");
  qn::ui::moveFocus(this);
}

// Only WM_KEYDOWN is handled here: the shift state is read from the current key states, a negative
// value meaning the key is down, and the key is sent through the key route.
void TWinControl::WndProc(TMessage& Message) {
  if (Message.Msg != WM_KEYDOWN) {
    TControl::WndProc(Message);
    return;
  }
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
  qn::ui::sendKey(this, static_cast<WORD>(Message.WParam), shift);
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  qn::ui::callHandler(OnKeyDown, this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  qn::ui::callHandler(OnKeyPress, this, Key);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  qn::ui::callHandler(OnKeyUp, this, Key, Shift);
}

void TWinControl::DoEnter() {
  qn::ui::callHandler(OnEnter, this);
}

void TWinControl::DoExit() {
  qn::ui::callHandler(OnExit, this);
}

namespace {

// Depth first: each child is followed by its own tab list. Example: A holding A1 and A2, then B,
// gives A, A1, A2, B.
void collectTabOrder(const TWinControl& container, std::vector<TWinControl*>& list) {
  for (TWinControl* child : container.TabOrderList()) {
    list.push_back(child);
    collectTabOrder(*child, list);
  }
}

}  // namespace

// When CurControl is not in the list, forward starts at n-1 so the first step wraps to index 0,
// and backward starts at 0 so it reaches n-1. Skipped: CurControl, controls inside a CurControl
// being destroyed, unfocusable ones and, when checked, those without TabStop. Null after one full
// circle.
TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop) const {
  std::vector<TWinControl*> list;
  collectTabOrder(*this, list);
  if (list.empty()) return nullptr;
  const auto n = static_cast<std::ptrdiff_t>(list.size());
  auto found = std::find(list.begin(), list.end(), CurControl);
  std::ptrdiff_t start = found == list.end() ? (GoForward ? n - 1 : 0) : found - list.begin();
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    std::ptrdiff_t i = GoForward ? (start + step) % n : (start - step + n) % n;
    TWinControl* candidate = list[static_cast<size_t>(i)];
    if (candidate == CurControl) continue;
    if (CurControl && CurControl->ContainsControl(candidate) && CurControl->ComponentState().Contains(csDestroying)) continue;
    if (!candidate->CanFocus()) continue;
    if (CheckTabStop && !candidate->TabStop()) continue;
    return candidate;
  }
  return nullptr;
}

void TWinControl::SetName(const AnsiString& NewName) {
  TControl::SetName(NewName);
  if (hasWindow()) widget_->setObjectName(QString::fromStdString(Name()));
}

TRect TWinControl::ClientRect() const { return Rect(0, 0, Width(), Height()); }

void TWinControl::Invalidate() {
  if (hasWindow()) widget_->update();
}

void TWinControl::Repaint() {
  if (hasWindow()) widget_->repaint();
}

// Updates are only switched when a widget exists.
void TWinControl::SetRedraw(bool Value) {
  // Switching updates on again schedules the one repaint itself.
  if (hasWindow()) widget_->setUpdatesEnabled(Value);
}

// Searched from the last child, which is painted on top; windowed and hidden children are skipped,
// and the point is moved into the child's coordinates for HitTest.
TControl* TWinControl::WindowlessControlAt(TPoint Point) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
    if (!c->BoundsRect().Contains(Point)) continue;
    if (c->HitTest({Point.X - c->Left(), Point.Y - c->Top()})) return c;
  }
  return nullptr;
}

// Windowed children paint themselves, so only the sunken frame of framed 3D ones is drawn here.
// Each windowless child is painted in controls_ order, translated and clipped to its bounds, with
// the painter state restored after it.
void TWinControl::PaintChildrenOnWindow(QPainter& painter) {
  for (TControl* c : controls_) {
    if (!c->Visible()) continue;
    if (auto* windowed = dynamic_cast<TWinControl*>(c)) {
      if (windowed->Ctl3D() && windowed->ControlStyle().Contains(csFramed)) PaintSunkenFrameAround(painter, *windowed);
      continue;
    }
    painter.save();
    painter.translate(c->Left(), c->Top());
    painter.setClipRect(0, 0, c->Width(), c->Height());
    c->PaintControl(painter);
    painter.restore();
  }
}

void TWinControl::FontChanged() {
  if (hasWindow()) qn::ui::applyFontToWidget(widget_, *Font());
  TControl::FontChanged();
  // A copy is iterated because a child's handling may change controls_.
  for (TControl* child : std::vector<TControl*>(controls_)) child->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* child : std::vector<TControl*>(controls_)) child->ParentColorChanged();
}

// Disabling hands on a focus that lies inside this control.
void TWinControl::EnabledChanged() {
  if (hasWindow()) widget_->setEnabled(Enabled());
  if (!Enabled()) {
    FormBase* form = GetParentForm(this);
    if (form && form != this && form->ActiveControl() && ContainsControl(form->ActiveControl()))
      qn::ui::focusedControlUnusable(this);
  }
  TControl::EnabledChanged();
}

void TWinControl::VisibleChanged() {
  if (!Visible()) {
    FormBase* form = GetParentForm(this);
    if (form && form != this && form->ActiveControl() && ContainsControl(form->ActiveControl()))
      qn::ui::focusedControlUnusable(this);
  }
  // Shown inside a window, or as a window of its own: now it needs one.
  if (Visible() && (!Parent() || Parent()->hasWindow())) createWindow();
  applyVisibility();
  if (Parent()) Parent()->AlignControls();
}

void TWinControl::BoundsChanged() {
  applyGeometry();
  AlignControls();
}

// The new size is recorded as laid out, so the next AlignControls does not treat the scaled size
// as a resize and move anchored children again.
void TWinControl::scaleChildren(int M, int D, int NewWidth, int NewHeight, FontScaling Fonts) {
  for (TControl* child : std::vector<TControl*>(controls_)) child->scaleInParent(M, D, Fonts);
  laidOutWidth_ = NewWidth;
  laidOutHeight_ = NewHeight;
}

void TWinControl::scaleInParent(int M, int D, FontScaling Fonts) {
  scaleChildren(M, D, scaledByRatio(Width(), M, D), scaledByRatio(Height(), M, D), Fonts);
  TControl::scaleInParent(M, D, Fonts);
}

// Passes go top, bottom, left, right, then client, each trimming the free rectangle. Example:
// client 200x100, an alTop child of height 20 takes 0,0,200,20; an alLeft child of width 50 then
// takes 0,20,50,80; an alClient child gets 50,20,150,80.
void TWinControl::AlignControls() {
  TRect client = ClientRect();
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : controls_) {
      if (c->Align() != kind || !c->Visible()) continue;
      switch (kind) {
        case alTop:
          c->SetBounds(client.Left, client.Top, client.Width(), c->Height());
          client.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(client.Left, client.Bottom - c->Height(), client.Width(), c->Height());
          client.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(client.Left, client.Top, c->Width(), client.Height());
          client.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(client.Right - c->Width(), client.Top, c->Width(), client.Height());
          client.Right -= c->Width();
          break;
        default:
          c->SetBounds(client.Left, client.Top, client.Width(), client.Height());
          break;
      }
    }
  }
  // Anchored children keep their distance to the sides they are anchored to.
  const int dw = Width() - laidOutWidth_;
  const int dh = Height() - laidOutHeight_;
  // Skipped on the first layout, while no size was laid out yet. Example: width grew from 100 to
  // 130, so dw is 30; a child anchored right only moves 30 right, one anchored left and right
  // grows 30 wider.
  if (laidOutWidth_ > 0 || laidOutHeight_ > 0) {
    for (TControl* c : controls_) {
      if (c->Align() != alNone || (dw == 0 && dh == 0)) continue;
      TAnchors a = c->Anchors();
      int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
      if (a.Contains(akRight)) (a.Contains(akLeft) ? width : left) += dw;
      if (a.Contains(akBottom)) (a.Contains(akTop) ? height : top) += dh;
      c->SetBounds(left, top, width, height);
    }
  }
  // The size just laid out becomes the base for the next anchor shift.
  laidOutWidth_ = Width();
  laidOutHeight_ = Height();
}
