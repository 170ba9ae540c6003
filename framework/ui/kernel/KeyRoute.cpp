/*
 * Routes key events through the framework's steps before Qt sees them. The order is the
 * application message hook (which may rewrite or take the key), the menu-key handler and Alt
 * accelerators, form key preview, the control's KeyDown, form navigation, then the character
 * through the hook and KeyPress, and KeyUp on release. Whenever a handler frees the control
 * (ControlRef turns false) or zeroes the key, the route takes the event. When handlers changed the
 * key or character, a rewritten event goes to the widget through deliverToQt; otherwise Qt
 * delivers the original. Posted keys, characters and an automatic Tab run later on whichever
 * control then has the focus. Input-method commits are split into single typed characters.
 */
#include "framework/ui/kernel/KeyRoute.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "framework/base/AnsiString.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/Beep.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/menus/ContextMenu.h"
#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/kernel/Focus.h"
#include "framework/ui/kernel/FormBase.h"
#include "framework/ui/HelpService.h"
#include "framework/ui/kernel/InputRouting.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/controls/TabStrip.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/kernel/WidgetApplication.h"

namespace qn::ui {

namespace {

TMessageEvent& messageHook() {
  static TMessageEvent hook;
  return hook;
}

MenuKeyHandler& menuKeys() {
  static MenuKeyHandler handler;
  return handler;
}

enum class Entry { Hook, Control };

// Packs the message's lParam: a repeat count of 1 in the low bits, the scan code's low byte in
// bits 16 to 23, bit 30 for a repeat or a release, and bit 31 for a release. For scan 0x1C
// released, the bits are 1, 0x1C << 16, 1 << 30 and 1 << 31.
std::intptr_t keyLParam(unsigned scan, bool repeat, bool up) {
  std::intptr_t lparam = 1 | (static_cast<std::intptr_t>(scan & 0xFF) << 16);
  if (repeat || up) lparam |= std::intptr_t{1} << 30;
  if (up) lparam |= std::intptr_t{1} << 31;
  return lparam;
}

// Step 1. Answers whether the hook handled the message; it may change WParam.
bool hookHandled(TWinControl* control, unsigned message, std::intptr_t& wparam, std::intptr_t lparam) {
  if (!messageHook()) return false;
  // The hook is called through a copy, so it keeps running even if it replaces itself with
  // setApplicationMessageHook.
  TMessageEvent hook = messageHook();
  TMsg msg{control, message, wparam, lparam};
  bool handled = false;
  hook(msg, handled);
  wparam = msg.WParam;
  return handled;
}

FormBase* previewingForm(TWinControl* control, Entry entry) {
  // Only keys entering at the hook (real or posted) are previewed; sendKey's Control entry skips
  // the form.
  if (entry != Entry::Hook) return nullptr;
  FormBase* form = GetParentForm(control);
  // When the control is the form itself, preview is skipped so the form does not get the same key
  // twice.
  return form && form != control && form->KeyPreview() ? form : nullptr;
}

// Step 5 for a key the control did not ask for; answers whether the framework used it.
bool navigated(TWinControl* control, WORD key, TShiftState shift) {
  FormBase* form = GetParentForm(control);
  if (!form) return false;
  const TWantedKeys wanted = control->WantedKeys();
  // Plain means no Ctrl and no Alt; Shift is allowed, so Shift+Tab moves backwards.
  const bool plain = !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
  switch (key) {
    case VK_TAB:
      if (wanted.Contains(wkTab) || !plain) return false;
      form->focusNextControl(!shift.Contains(ssShift));
      return true;
    case VK_RETURN:
      return !wanted.Contains(wkReturn) && form->DialogKey(key, shift);
    case VK_ESCAPE:
      return !wanted.Contains(wkEscape) && form->DialogKey(key, shift);
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (wanted.Contains(wkArrows) || !plain) return false;
      // Right and Down move forward in tab order; Left and Up move back.
      form->focusNextControl(key == VK_RIGHT || key == VK_DOWN);
      return true;
    case VK_F1:
      return plain && !shift.Contains(ssShift) && helpRequestedFor(control);
    case VK_APPS: {
      // The popup opens at the control's centre: a 200 by 40 control gives client point (100, 20),
      // turned into screen coordinates.
      TPoint centre = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
      return openPopupMenuOf(control, centre);
    }
    default:
      return false;
  }
}

// Step 6 for one character: the hook, then KeyPress in preview order. Answers the character the
// widget is to get (0: none).
char typed(TWinControl* control, char character, bool system, Entry entry, unsigned scan, bool repeat) {
  ControlRef ref(control);
  if (entry == Entry::Hook) {
    std::intptr_t wparam = static_cast<unsigned char>(character);
    if (hookHandled(control, system ? WM_SYSCHAR : WM_CHAR, wparam, keyLParam(scan, repeat, false))) return 0;
    // The hook may rewrite the character through WParam.
    character = static_cast<char>(wparam);
  }
  // A system (Alt) character reaches the hook only; neither KeyPress nor the widget gets it.
  if (system) return 0;
  if (FormBase* form = previewingForm(control, entry)) {
    form->KeyPress(character);
    if (!ref) return 0;
  }
  // A preview handler that set the character to 0 keeps it from the control's KeyPress.
  if (character) control->KeyPress(character);
  return ref ? character : 0;
}

QString textOf(char character) { return QString::fromStdString(ansiToUtf8(std::string(1, character))); }

// The widget of the control that is to get its keys: Qt's focus widget when it lies inside it.
QWidget* keyWidgetOf(TWinControl* control) {
  QWidget* focus = QApplication::focusWidget();
  // Prefers the focus widget when it belongs to this control, such as an inner widget of a
  // composite control; otherwise it uses the control's own window.
  if (focus && controlOfWidget(focus) == control) return focus;
  return control->hasWindow() ? control->Window() : nullptr;
}

// Steps 1 to 7 for a key press. Answers false when the event itself is to go to the widget;
// true when the route took it (and delivered what the widget is to get).
bool routePress(TWinControl* control, QWidget* receiver, QKeyEvent* event, Entry entry, unsigned scan) {
  ControlRef ref(control);
  WORD key = virtualKeyOf(*event);
  const TShiftState shift = shiftStateOf(event->modifiers());
  const bool repeat = event->isAutoRepeat();
  const bool system = shift.Contains(ssAlt) && !shift.Contains(ssCtrl);
  TypedCharacter character = characterOf(*event, key);
  // Scan 0 means the caller had none, so one is derived from the virtual key.
  if (scan == 0) scan = scanCodeOf(key);
  char result = 0;
  bool hasCharacter = false;
  bool take = false;
  try {
    if (entry == Entry::Hook) {
      std::intptr_t wparam = key;
      // The route takes the key when the hook handled it, or when the hook freed the control.
      if (hookHandled(control, system ? WM_SYSKEYDOWN : WM_KEYDOWN, wparam, keyLParam(scan, repeat, false)) || !ref) return true;
      key = static_cast<WORD>(wparam);
      if (menuKeys() && key && menuKeys()(GetParentForm(control), key, shift)) return true;
      // Alt accelerators are tried as label focus, then button press, then tab choice; the first
      // that takes the key ends the route.
      if (system && (focusByLabelAccelerator(GetParentForm(control), key) || pressButtonByAccelerator(GetParentForm(control), key) ||
                     chooseTabByAccelerator(GetParentForm(control), key)))
        return true;
    }
    // The key as it entered is kept so that a change made by handlers can be detected below.
    const WORD original = key;
    if (FormBase* form = previewingForm(control, entry); form && key) {
      form->KeyDown(key, shift);
      if (!ref) return true;
    }
    if (key) control->KeyDown(key, shift);
    if (!ref) return true;
    // Navigation runs after KeyDown, so a control's handler can zero the key to keep Tab or an
    // arrow from moving the focus.
    if (key && navigated(control, key, shift)) return true;
    if (!ref) return true;
    // A character with no byte form beeps and is swallowed, after KeyDown has already run.
    if (character.kind == TypedCharacter::Unrepresentable) {
      Beep();
      return true;
    }
    if (system && entry == Entry::Hook) {
      QtKeyFields plain = qtKeyFieldsOf(key, {});
      // For an Alt combination the hook also sees a system character: the unshifted text of the
      // key.
      if (!plain.text.isEmpty()) typed(control, plain.text[0].toLatin1(), true, entry, scan, repeat);
      if (!ref) return true;
    }
    if (character.kind == TypedCharacter::Byte) {
      hasCharacter = true;
      result = typed(control, static_cast<char>(character.byte), false, entry, scan, repeat);
      if (!ref) return true;
      // A result of 0 means a handler suppressed the character, so the widget gets nothing.
      if (result == 0) return true;
    }
    // The route delivers its own event when the key changed, the character changed, or the key was
    // zeroed. A KeyPress that turns 'a' into 'A' sets take, and the widget gets a press with text
    // "A". With nothing changed, Qt delivers the original event.
    take = key != original || (hasCharacter && static_cast<unsigned char>(result) != character.byte) || key == 0;
    // A zeroed key with no character behind it is swallowed whole.
    if (key == 0 && !hasCharacter) return true;
  } catch (...) {
    handleCurrentException(ref.get());
    return true;
  }
  if (!take) return false;
  // The widget gets the key as the handlers left it.
  QWidget* target = ref && receiver ? receiver : nullptr;
  if (!target) return true;
  // An unchanged key keeps Qt's own key code; a changed one is mapped back, and a zeroed key
  // becomes Key_unknown.
  const int qtKey = key == virtualKeyOf(*event) ? event->key() : (key ? qtKeyFieldsOf(key, shift).key : Qt::Key_unknown);
  QKeyEvent changed(QEvent::KeyPress, qtKey, event->modifiers(), hasCharacter ? textOf(result) : QString(), repeat);
  widgetApplication().deliverToQt(target, &changed);
  return true;
}

// Step 8.
bool routeRelease(TWinControl* control, QKeyEvent* event, Entry entry, unsigned scan) {
  ControlRef ref(control);
  WORD key = virtualKeyOf(*event);
  const TShiftState shift = shiftStateOf(event->modifiers());
  if (scan == 0) scan = scanCodeOf(key);
  try {
    if (entry == Entry::Hook) {
      std::intptr_t wparam = key;
      if (hookHandled(control, WM_KEYUP, wparam, keyLParam(scan, false, true)) || !ref) return true;
      key = static_cast<WORD>(wparam);
    }
    if (FormBase* form = previewingForm(control, entry); form && key) {
      form->KeyUp(key, shift);
      if (!ref) return true;
    }
    if (key) control->KeyUp(key, shift);
  } catch (...) {
    handleCurrentException(ref.get());
    return true;
  }
  // A release is taken when the control was freed or the key was zeroed; otherwise Qt delivers it.
  return !ref || key == 0;
}

bool routeCommit(TWinControl* control, QWidget* receiver, QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (commit.isEmpty()) return false;  // pre-edit text changes nothing until committed
  ControlRef ref(control);
  QString kept;
  try {
    // Each code point is typed on its own. Code points with no byte form beep and are dropped
    // while the rest go on.
    for (char32_t codePoint : commit.toUcs4()) {
      TypedCharacter character = characterOfText(QString::fromUcs4(&codePoint, 1));
      if (character.kind != TypedCharacter::Byte) {
        Beep();
        continue;
      }
      char result = typed(control, static_cast<char>(character.byte), false, Entry::Hook, 0, false);
      if (!ref) return true;
      if (result) kept += textOf(result);
    }
  } catch (...) {
    handleCurrentException(ref.get());
    return true;
  }
  // An unchanged commit lets Qt deliver the original event.
  if (kept == commit) return false;
  // Nothing left to commit and no pre-edit text means there is nothing to deliver.
  if (kept.isEmpty() && event->preeditString().isEmpty()) return true;
  // The event is rebuilt with the kept text, keeping the pre-edit string, its attributes and the
  // replacement range.
  QInputMethodEvent changed(event->preeditString(), event->attributes());
  changed.setCommitString(kept, event->replacementStart(), event->replacementLength());
  widgetApplication().deliverToQt(receiver, &changed);
  return true;
}

QKeyEvent syntheticKey(QEvent::Type type, WORD key, TShiftState shift, bool withText) {
  QtKeyFields fields = qtKeyFieldsOf(key, shift);
  return QKeyEvent(type, fields.key, fields.modifiers, withText ? fields.text : QString());
}

void deliverPosted(QEvent::Type type, WORD key, TShiftState shift, unsigned scan) {
  // A posted key goes to the control focused when the call runs, not when it was posted.
  TWinControl* control = focusedControl();
  if (!control) return;
  QWidget* widget = keyWidgetOf(control);
  KeysHeldDown held(key, shift);
  QKeyEvent event = syntheticKey(type, key, shift, type == QEvent::KeyPress);
  ControlRef ref(control);
  bool taken = type == QEvent::KeyPress ? routePress(control, widget, &event, Entry::Hook, scan)
                                        : routeRelease(control, &event, Entry::Hook, scan);
  // When the route did not take the key, the synthetic event itself goes to the widget.
  if (!taken && ref && widget) widgetApplication().deliverToQt(widget, &event);
}

}  // namespace

// Answers the previous hook so a caller can put it back later.
TMessageEvent setApplicationMessageHook(TMessageEvent hook) { return std::exchange(messageHook(), std::move(hook)); }

MenuKeyHandler setMenuKeyHandler(MenuKeyHandler handler) { return std::exchange(menuKeys(), std::move(handler)); }

void sendKey(TWinControl* Control, WORD Key, TShiftState Shift) {
  if (!Control) return;
  QWidget* widget = keyWidgetOf(Control);
  QKeyEvent event = syntheticKey(QEvent::KeyPress, Key, Shift, false);
  ControlRef ref(Control);
  // A key sent this way skips the hook, form preview and accelerators, but still gets KeyDown and
  // navigation.
  if (!routePress(Control, widget, &event, Entry::Control, 0) && ref && widget)
    widgetApplication().deliverToQt(widget, &event);
}

void postKeyDown(WORD Key, TShiftState Shift, unsigned ScanCode) {
  postCall([=] { deliverPosted(QEvent::KeyPress, Key, Shift, ScanCode); });
}

void postKeyUp(WORD Key, TShiftState Shift, unsigned ScanCode) {
  postCall([=] { deliverPosted(QEvent::KeyRelease, Key, Shift, ScanCode); });
}

// A posted character goes through the hook and KeyPress only; no KeyDown or KeyUp runs.
void postCharacter(char Character) {
  postCall([Character] {
    TWinControl* control = focusedControl();
    if (!control) return;
    ControlRef ref(control);
    QWidget* widget = keyWidgetOf(control);
    char result = typed(control, Character, false, Entry::Hook, 0, false);
    if (!result || !ref || !widget) return;
    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, textOf(result));
    widgetApplication().deliverToQt(widget, &event);
  });
}

// Both halves are posted in order, so the release runs after the press in the framework's queue.
void postKeyStroke(WORD Key, TShiftState Shift) {
  postKeyDown(Key, Shift, scanCodeOf(Key));
  postKeyUp(Key, Shift, scanCodeOf(Key));
}

namespace {

// Where the last automatic Tab stands: posted and not yet delivered, or delivered with no key of
// the user's since.
enum class AutomaticTab { None, Posted, Delivered };
AutomaticTab automaticTab = AutomaticTab::None;
bool droppingTabRelease = false;

bool isModifierKey(WORD key) {
  return key == 0 || key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL;
}

// A key the user pressed: answers whether it is the Tab an automatic one already stood for.
bool typedTabTaken(const QKeyEvent& event) {
  const WORD key = virtualKeyOf(event);
  // Modifier keys alone neither end the state nor count as the Tab.
  if (automaticTab == AutomaticTab::None || isModifierKey(key)) return false;
  const bool plainTab =
      key == VK_TAB && !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  if (automaticTab == AutomaticTab::Posted) {
    // Typed before the program's arrived: this one moves, and the program's is no longer owed.
    if (plainTab) automaticTab = AutomaticTab::None;
    return false;
  }
  // Any non-modifier key after delivery ends the state; only a plain Tab is swallowed.
  automaticTab = AutomaticTab::None;
  droppingTabRelease = plainTab;
  return plainTab;
}

}  // namespace

void postAutomaticTab() {
  automaticTab = AutomaticTab::Posted;
  postCall([] {
    // The user's own Tab arrived first, so this posted one is no longer owed.
    if (automaticTab != AutomaticTab::Posted) return;
    automaticTab = AutomaticTab::Delivered;
    deliverPosted(QEvent::KeyPress, VK_TAB, {}, scanCodeOf(VK_TAB));
    deliverPosted(QEvent::KeyRelease, VK_TAB, {}, scanCodeOf(VK_TAB));
  });
}

namespace detail {

namespace {
bool droppingEscapeRelease = false;
}

void dropNextEscapeRelease() { droppingEscapeRelease = true; }

bool routeKey(QWidget* receiver, QEvent* event, bool& result) {
  TWinControl* control = controlOfWidget(receiver);
  if (!control) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Taken: the key comes to the route as a press, never to Qt's shortcut map.
      event->accept();
      result = true;
      return true;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // The keyboard state is updated before routing, so handlers see the key as already down.
      noteModifiers(key->modifiers());
      noteKey(virtualKeyOf(*key), true);
      result = true;
      if (typedTabTaken(*key)) return true;
      return routePress(control, receiver, key, Entry::Hook, 0);
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      result = true;
      // Auto-repeat releases are taken without running any handler or changing the keyboard state.
      if (key->isAutoRepeat()) return true;
      noteKey(virtualKeyOf(*key), false);
      noteModifiers(key->modifiers());
      // Each dropNextEscapeRelease drops exactly one Escape release, then clears itself.
      if (droppingEscapeRelease && key->key() == Qt::Key_Escape) {
        droppingEscapeRelease = false;
        return true;
      }
      if (droppingTabRelease && key->key() == Qt::Key_Tab) {
        droppingTabRelease = false;
        return true;
      }
      return routeRelease(control, key, Entry::Hook, 0);
    }
    case QEvent::InputMethod:
      result = true;
      return routeCommit(control, receiver, static_cast<QInputMethodEvent*>(event));
    default:
      return false;
  }
}

void mousePressed() {
  // A click between the program's Tab and the user's: the user's Tab is one of its own.
  if (automaticTab == AutomaticTab::Delivered) automaticTab = AutomaticTab::None;
}

void applicationActivationChanged(bool active) {
  // Losing activation forgets held keys, since their releases may go to another program.
  if (!active) clearKeyboardState();
  if (Application) Application->activationChanged(active);
}

bool leftButtonUpHooked(QWidget* receiver, QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  const QPoint at = event->position().toPoint();
  std::intptr_t wparam = 0;
  bool handled = false;
  // The hook runs guarded, so what it raises goes to the application's handler; WParam stays 0 and
  // the click point goes in lParam.
  guarded(nullptr, [&] { handled = hookHandled(controlOfWidget(receiver), WM_LBUTTONUP, wparam, MakeLParam(at.x(), at.y())); });
  return handled;
}

}  // namespace detail

}  // namespace qn::ui
