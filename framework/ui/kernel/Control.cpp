/*
 * Implements TControl: bounds kept inside the size constraints, properties that repaint or
 * re-align on change, font and colour that follow the parent, coordinates and painting routed
 * through the nearest windowed host, and left presses turned into clicks and double clicks.
 * Controls sized to their content wait in one process-wide list of deferred fits until they show,
 * their size is read, or explicit bounds replace the fit; the destructor takes a control off that
 * list. Each control shares a self pointer with ControlRef; BeforeDestruction, or the destructor
 * for a plain variable, clears it, so code that ran a handler can tell the control was freed.
 */
#include "framework/ui/kernel/Control.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "framework/base/Exception.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/kernel/MouseCapture.h"
#include "framework/ui/kernel/PostedCall.h"
#include "framework/ui/kernel/WinControl.h"

// The names follow the order of the TAlign and TAnchorKind enumerators; keep the two in step when
// either changes.
const EnumerationType kAlignType{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
const EnumerationType kAnchorKindType{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};

// Registers each published property by name with its getter and setter; an event passes the same
// member as both.
void TControl::PublishProperties(PropertyPublisher<TControl>& publish) {
  publish.Integer("Left", &TControl::Left, &TControl::SetLeft);
  publish.Integer("Top", &TControl::Top, &TControl::SetTop);
  publish.Integer("Width", &TControl::Width, &TControl::SetWidth);
  publish.Integer("Height", &TControl::Height, &TControl::SetHeight);
  publish.Enumeration("Align", kAlignType, &TControl::Align, &TControl::SetAlign);
  publish.Set("Anchors", kAnchorKindType, &TControl::Anchors, &TControl::SetAnchors);
  publish.Object("Constraints", &TControl::Constraints, &TControl::SetConstraints);
  publish.Boolean("Visible", &TControl::Visible, &TControl::SetVisible);
  publish.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled);
  publish.Integer("Color", &TControl::Color, &TControl::SetColor);
  publish.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
  publish.Object("Font", &TControl::Font, &TControl::SetFont);
  publish.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont);
  publish.String("Hint", &TControl::Hint, &TControl::SetHint);
  publish.Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint);
  publish.Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext);
  publish.Object("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  publish.Integer("Cursor", &TControl::Cursor, &TControl::SetCursor);
  publish.Event("OnClick", &TControl::OnClick, &TControl::OnClick);
  publish.Event("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
  publish.Event("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown);
  publish.Event("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp);
  publish.Event("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove);
}

namespace {

// Few at a time: the labels of the forms made hidden, until they show.
std::vector<TControl*>& deferredSizeFits() {
  // Holds controls it does not own; a control leaves the list when its fit runs or is dropped, and
  // the destructor drops it, so no freed control stays here.
  static std::vector<TControl*> controls;
  return controls;
}

}  // namespace

// self_ is made here so that any ControlRef taken later shares it and sees it cleared when the
// control goes.
TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      bounds_(Bounds(0, 0, 0, 0)),
      constraints_(std::make_unique<TSizeConstraints>()),
      font_(std::make_unique<TFont>()),
      messageTarget_(new qn::ui::PostedCallTarget(this)),
      self_(std::make_shared<TControl*>(this)) {
  // An own font change clears ParentFont through fontOwnChanged; a constraints change applies the
  // new limits to the current bounds at once.
  font_->OnChange = [this](TObject* sender) { fontOwnChanged(sender); };
  constraints_->OnChange = [this](TObject* sender) { constraintsChanged(sender); };
}

// Dropping the pending fit comes first, so the shared list never keeps a pointer to this freed
// control.
TControl::~TControl() {
  dropDeferredSizeFit();
  // Normally done by BeforeDestruction; a control that is a plain variable ends here.
  if (self_) *self_ = nullptr;
  // A freed control must not keep the mouse, or later mouse events would go to it.
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  if (parent_) parent_->removeControl(this);
  // std::exchange leaves the field null, so MessageTarget answers null from here on.
  qn::ui::PostedCallTarget::dispose(std::exchange(messageTarget_, nullptr));
}

// self_ is cleared before the owner's notifications run, so any ControlRef held by a running
// handler already reads null.
void TControl::BeforeDestruction() {
  *self_ = nullptr;
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  // Posted messages and calls to a freed control are dropped.
  qn::ui::PostedCallTarget::dispose(std::exchange(messageTarget_, nullptr));
  TComponent::BeforeDestruction();
  if (parent_) parent_->removeControl(this);
}

QObject* TControl::MessageTarget() const { return messageTarget_; }

// The walk up from Value throws when it meets this control. For example, with B inside A,
// A->SetParent(B) visits B, then A, which is this.
void TControl::SetParent(TWinControl* Value) {
  if (Value == parent_) return;
  for (const TControl* c = Value; c; c = c->parent_)
    if (c == this) throw EInvalidOperation("Control '" + Name() + "' cannot be its own parent or ancestor");
  // AcceptChild runs before the control leaves its old parent, so when it throws nothing has
  // changed yet.
  if (Value) Value->AcceptChild(this);
  if (parent_) parent_->removeControl(this);
  if (Value) Value->insertControl(this);
  // A fit that waited for the control to show runs once it shows in its new parent.
  if (sizeFitDeferred_ && Showing()) fitSizeNow();
}

void TControl::deferSizeFit() {
  // The flag keeps the control in the list at most once.
  if (sizeFitDeferred_) return;
  sizeFitDeferred_ = true;
  deferredSizeFits().push_back(this);
}

void TControl::dropDeferredSizeFit() {
  if (!sizeFitDeferred_) return;
  sizeFitDeferred_ = false;
  std::erase(deferredSizeFits(), this);
}

// The pending fit is dropped before fitting, so reading bounds inside fitDeferredSize does not
// start the fit again.
void TControl::fitSizeNow() {
  dropDeferredSizeFit();
  fitDeferredSize();
}

void TControl::fitShowingDeferredSizes() {
  std::vector<TControl*>& controls = deferredSizeFits();
  // i only advances past hidden controls: fitting erases the entry, and the next one moves into
  // slot i. With [A showing, B hidden], A is fitted, leaving [B]; B is skipped and the loop ends.
  for (std::size_t i = 0; i < controls.size();) {
    if (controls[i]->Showing()) controls[i]->fitSizeNow();  // which takes it off the list
    else ++i;
  }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Explicit bounds replace a pending fit, as they would replace a fitted size.
  dropDeferredSizeFit();
  // For example, with a maximum width of 100, a requested 150 becomes 100.
  AWidth = constraints_->ConstrainWidth(AWidth);
  AHeight = constraints_->ConstrainHeight(AHeight);
  TRect next = Bounds(ALeft, ATop, AWidth, AHeight);
  // Unchanged bounds neither notify nor repaint.
  if (next == bounds_) return;
  // Without a parent window there is nothing on screen to repaint.
  if (!parent_ || !parent_->hasWindow()) {
    bounds_ = next;
    BoundsChanged();
    return;
  }
  // A windowless control is painted by its parent: both its old and its new place need painting.
  Invalidate();
  bounds_ = next;
  BoundsChanged();
  Invalidate();
}

void TControl::scaleInParent(int M, int D, FontScaling Fonts) {
  SetBounds(scaledByRatio(Left(), M, D), scaledByRatio(Top(), M, D), scaledByRatio(Width(), M, D),
            scaledByRatio(Height(), M, D));
  // Only a font of its own is scaled; one that follows the parent takes the parent's scaled font.
  if (Fonts == FontScaling::Scale && !ParentFont()) Font()->SetHeight(scaledByRatio(Font()->Height(), M, D));
}

TRect TControl::ClientRect() const { return Rect(0, 0, Width(), Height()); }

void TControl::SetAlign(TAlign Value) {
  if (Value == align_) return;
  align_ = Value;
  // The parent re-lays out all its aligned children, not just this one.
  if (parent_) parent_->AlignControls();
}

// Re-applies the current bounds so that new limits take hold at once: a minimum width of 50 turns
// a width of 30 into 50.
void TControl::constraintsChanged(TObject*) { SetBounds(Left(), Top(), Width(), Height()); }

void TControl::SetVisible(bool Value) {
  if (Value == visible_) return;
  visible_ = Value;
  VisibleChanged();
  // Showing this control may bring its children with pending fits into view; an empty list skips
  // the walk.
  if (Value && !deferredSizeFits().empty()) fitShowingDeferredSizes();
}

bool TControl::Showing() const {
  // False as soon as this control or any parent is hidden.
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  enabled_ = Value;
  EnabledChanged();
}

void TControl::SetColor(TColor Value) {
  // The flag is cleared even when the colour is unchanged, so any explicit set detaches the
  // control from its parent's colour.
  parentColor_ = false;
  if (Value == color_) return;
  color_ = Value;
  ColorChanged();
}

// Turning the flag on copies the parent's colour at once; turning it off keeps the current colour.
void TControl::SetParentColor(bool Value) {
  parentColor_ = Value;
  if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  // An equal colour returns early, so there is no repaint.
  if (!parentColor_ || !parent_ || parent_->Color() == color_) return;
  color_ = parent_->Color();
  ColorChanged();
}

void TControl::SetParentFont(bool Value) {
  parentFont_ = Value;
  if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  // Assign fires the font's OnChange; the flag keeps fontOwnChanged from clearing ParentFont
  // during this copy. It is reset when Assign throws, so later own changes still detach the font.
  followingParentFont_ = true;
  try {
    font_->Assign(parent_->Font());
  } catch (...) {
    followingParentFont_ = false;
    throw;
  }
  followingParentFont_ = false;
}

void TControl::fontOwnChanged(TObject*) {
  // Only a change made outside ParentFontChanged detaches the font from the parent's.
  if (!followingParentFont_) parentFont_ = false;
  FontChanged();
}

void TControl::FontChanged() { Invalidate(); }
void TControl::ColorChanged() { Invalidate(); }
void TControl::EnabledChanged() { Invalidate(); }
void TControl::BoundsChanged() {}

// Shown or hidden, its place is painted anew: by a self-painted parent into its picture too.
void TControl::VisibleChanged() {
  if (parent_ && parent_->hasWindow()) Invalidate();
}

void TControl::SetTextValue(const AnsiString& Value) {
  // Unchanged text does not call TextChanged.
  if (Value == text_) return;
  text_ = Value;
  TextChanged();
}

void TControl::SetPopupMenu(TComponent* Value) {
  if (Value == popupMenu_) return;
  // Free notification makes Notification clear popupMenu_ when the menu is freed, so the pointer
  // never dangles.
  if (popupMenu_) RemoveFreeNotification(popupMenu_);
  popupMenu_ = Value;
  if (popupMenu_) FreeNotification(popupMenu_);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == popupMenu_) popupMenu_ = nullptr;
  TComponent::Notification(AComponent, Operation);
}

void TControl::SetCursor(TCursor Value) {
  if (Value == cursor_) return;
  cursor_ = Value;
  // Only a control that is its own windowed host sets the cursor on a window; the base host is the
  // parent, so a windowless control only stores the value.
  if (TWinControl* host = WindowedHost(); host && host->hasWindow() && host == this)
    host->Window()->setCursor(cursorShapeOf(Value));
}

TPoint TControl::OriginInWindow() const {
  // Painted on its parent's window, where the parent's client area may not begin at the corner.
  const TPoint client = parent_ ? parent_->OriginInWindow() : TPoint{0, 0};
  // For example, a parent client origin of (2, 3) with Left 10 and Top 5 gives (12, 8).
  return {client.X + Left(), client.Y + Top()};
}

TWinControl* TControl::WindowedHost() const { return parent_; }

TPoint TControl::ClientToScreen(TPoint Point) const {
  // The point is first moved into the host window's coordinates, then mapped to the screen through
  // the host's window.
  TWinControl* host = WindowedHost();
  TPoint origin = OriginInWindow();
  TPoint inHost{Point.X + origin.X, Point.Y + origin.Y};
  if (!host) return inHost;
  if (host->hasWindow()) {
    QPoint global = host->Window()->mapToGlobal(QPoint(inHost.X, inHost.Y));
    return {global.x(), global.y()};
  }
  // No window yet: the places the controls will have.
  if (host == this) {
    if (!parent_) return {Left() + Point.X, Top() + Point.Y};
    return parent_->ClientToScreen({Left() + Point.X, Top() + Point.Y});
  }
  return host->ClientToScreen(inHost);
}

TPoint TControl::ScreenToClient(TPoint Point) const {
  // The screen position of the client origin is subtracted: with that origin at (100, 50), the
  // screen point (130, 70) gives (30, 20).
  TPoint zero = ClientToScreen({0, 0});
  return {Point.X - zero.X, Point.Y - zero.Y};
}

void TControl::Invalidate() {
  TWinControl* host = WindowedHost();
  // Nothing is shown without a host window, so there is nothing to mark.
  if (!host || !host->hasWindow()) return;
  TPoint origin = OriginInWindow();
  // Marks only this control's rectangle within the host window.
  host->Window()->update(origin.X, origin.Y, Width(), Height());
}

void TControl::Repaint() {
  TWinControl* host = WindowedHost();
  if (!host || !host->hasWindow()) return;
  TPoint origin = OriginInWindow();
  // QWidget::repaint paints the rectangle immediately instead of queuing it as update does.
  host->Window()->repaint(origin.X, origin.Y, Width(), Height());
}

std::intptr_t TControl::Perform(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) {
  // Result starts at 0, which is the answer when no handler sets it.
  TMessage message{Msg, WParam, LParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& Message) {
  if (Message.Msg == WM_LBUTTONUP) {
    // The low 16 bits are x and the high 16 bits are y, read as signed so points left of or above
    // the client area are negative: LParam 0xFFFF0005 gives x 5, y -1.
    auto x = static_cast<std::int16_t>(Message.LParam & 0xFFFF);
    auto y = static_cast<std::int16_t>((Message.LParam >> 16) & 0xFFFF);
    MouseUpAt(mbLeft, {}, {x, y});
  }
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  if (Value) SetCaptureControl(this);
  else if (MouseCapture()) SetCaptureControl(nullptr);
}

void TControl::MouseDownAt(TMouseButton Button, TShiftState Shift, TPoint Point, bool Double) {
  // Taken before any handler runs, because a handler may free the control.
  ControlRef self(this);
  // A quick second press on a control that takes no double clicks counts as a press of its own,
  // so a button pressed twice is clicked twice.
  if (!controlStyle_.Contains(csReceivesDoubleClicks)) Double = false;
  if (Button == mbLeft) {
    controlState_.Include(csLButtonDown);
    // A double press clears csClicked, so its release does not also count as a click.
    if (Double) controlState_.Exclude(csClicked);
    else controlState_.Include(csClicked);
    // Capture sends the release here even when the mouse is let go outside the control.
    SetMouseCapture(true);
  }
  if (Double) {
    Shift.Include(ssDouble);
    if (Button == mbLeft) {
      DblClick();
      // The double-click handler freed the control; it must not be touched again.
      if (!self) return;
      // The double click ran a box or a dialog, which ended the press: there is no press left to
      // act on, and no release will come.
      if (!MouseCapture()) return;
    }
  }
  MouseDown(Button, Shift, Point.X, Point.Y);
}

void TControl::MouseUpAt(TMouseButton Button, TShiftState Shift, TPoint Point) {
  ControlRef self(this);
  bool click = false;
  if (Button == mbLeft) {
    // A click needs the press to have begun here and the release to land inside: a press dragged
    // outside and released there is no click.
    click = controlState_.Contains(csClicked) && HitTest(Point);
    controlState_.Exclude(csLButtonDown);
    controlState_.Exclude(csClicked);
    SetMouseCapture(false);
  }
  if (click) {
    Click();
    // The click handler may have freed the control, so MouseUp is skipped.
    if (!self) return;
  }
  MouseUp(Button, Shift, Point.X, Point.Y);
}

void TControl::MouseMoveAt(TShiftState Shift, TPoint Point) { MouseMove(Shift, Point.X, Point.Y); }

void TControl::Click() {
  qn::ui::callHandler(OnClick, this);
}

void TControl::DblClick() {
  qn::ui::callHandler(OnDblClick, this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  qn::ui::callHandler(OnMouseDown, this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  qn::ui::callHandler(OnMouseUp, this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  qn::ui::callHandler(OnMouseMove, this, Shift, X, Y);
}
