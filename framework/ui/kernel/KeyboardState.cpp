/*
 * Keeps one 256-entry table of key bytes, fed by the note functions from the windows' events and
 * read through GetKeyState and GetKeyboardState; only bit 0x80 of an entry is set here. Lock
 * toggles are not stored but asked of lockKeyOn at each read. KeysHeldDown copies the whole table
 * when made and writes it back when destroyed, so any change noted during its scope is lost too.
 */
#include "framework/ui/kernel/KeyboardState.h"

#include "framework/ui/kernel/VirtualKeys.h"

namespace {

TKeyboardState keys{};

void setDown(WORD virtualKey, bool down) {
  // Virtual keys above 255 have no entry and are ignored.
  if (virtualKey > 255) return;
  if (down) keys[virtualKey] |= 0x80;
  else keys[virtualKey] &= static_cast<std::uint8_t>(~0x80);
}

}  // namespace

std::int16_t GetKeyState(int VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 255) return 0;
  // Example: a key that is down answers 0x8000; Caps Lock down with its light on answers 0x8001.
  std::int16_t state = (keys[static_cast<size_t>(VirtualKey)] & 0x80) ? static_cast<std::int16_t>(0x8000) : 0;
  if (VirtualKey == VK_CAPITAL && qn::ui::lockKeyOn(qn::ui::LockKey::CapsLock)) state |= 1;
  if (VirtualKey == VK_NUMLOCK && qn::ui::lockKeyOn(qn::ui::LockKey::NumLock)) state |= 1;
  return state;
}

void GetKeyboardState(TKeyboardState& State) { State = keys; }

void SetKeyboardState(const TKeyboardState& State) { keys = State; }

namespace qn::ui {

void noteKey(WORD virtualKey, bool down) { setDown(virtualKey, down); }

void noteModifiers(Qt::KeyboardModifiers modifiers) {
  setDown(VK_SHIFT, modifiers & Qt::ShiftModifier);
  setDown(VK_CONTROL, modifiers & Qt::ControlModifier);
  setDown(VK_MENU, modifiers & Qt::AltModifier);
}

void noteMouseButton(Qt::MouseButton button, bool down) {
  switch (button) {
    case Qt::LeftButton: setDown(VK_LBUTTON, down); break;
    case Qt::RightButton: setDown(VK_RBUTTON, down); break;
    case Qt::MiddleButton: setDown(VK_MBUTTON, down); break;
    default: break;
  }
}

void clearKeyboardState() { keys.fill(0); }

KeysHeldDown::KeysHeldDown(WORD virtualKey, TShiftState shift) : saved_(keys) {
  setDown(virtualKey, true);
  setDown(VK_SHIFT, shift.Contains(ssShift));
  setDown(VK_CONTROL, shift.Contains(ssCtrl));
  setDown(VK_MENU, shift.Contains(ssAlt));
}

KeysHeldDown::~KeysHeldDown() { keys = saved_; }

}  // namespace qn::ui
