/*
 * Keeps one table, shared by the whole program, from window id to control. A control gets its own
 * id on its first Handle() call and finds it again by scanning that table. A top-level form's
 * registry id is written into the table each time it is asked for. forgetWindowHandles drops every
 * entry of a control, so a later lookup answers nullptr.
 */
#include "framework/ui/kernel/WindowHandles.h"

#include <map>

#include "framework/ui/kernel/Form.h"

namespace {

std::map<qn::os::WindowId, TWinControl*>& handles() {
  static std::map<qn::os::WindowId, TWinControl*> table;
  return table;
}

// The control's own id, given once.
qn::os::WindowId ownHandle(TWinControl* control) {
  // Linear scan over every entry; an entry under id 0 is never answered as the control's own id.
  for (const auto& [id, owner] : handles())
    if (owner == control && id != 0) return id;
  const qn::os::WindowId id = qn::os::windowRegistry::allocateId();
  handles()[id] = control;
  return id;
}

}  // namespace

qn::os::WindowId TWinControl::Handle() { return ownHandle(this); }

qn::os::WindowId TForm::Handle() {
  if (Docked()) return TWinControl::Handle();
  // Making the window first is what can give the form a registry id; while it is still 0, the form
  // falls back to an id of its own.
  Window();
  if (registryId_ == 0) return TWinControl::Handle();
  handles()[registryId_] = this;
  return registryId_;
}

TWinControl* FindControlByHandle(qn::os::WindowId Handle) {
  const auto found = handles().find(Handle);
  return found == handles().end() ? nullptr : found->second;
}

void forgetWindowHandles(TWinControl* Control) {
  std::erase_if(handles(), [Control](const auto& entry) { return entry.second == Control; });
}
