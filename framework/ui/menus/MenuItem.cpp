/*
 * Keeps menu entries as a tree. Each entry lists its children and points to its parent, and
 * Insert, Remove and the destructor keep both sides matching. Shortcut search goes depth first,
 * and checking an entry clears the others of its radio group among its siblings.
 */
#include "framework/ui/menus/MenuItem.h"

#include <algorithm>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Detaches from the parent and leaves the children parentless; they are not deleted here.
  if (parent_) parent_->Remove(this);
  for (TMenuItem* item : items_) item->parent_ = nullptr;
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  // Inserting an entry that has a parent moves it. The index is clamped, so Insert(99) with 3
  // children puts it at position 3.
  if (Item->parent_) Item->parent_->Remove(Item);
  items_.insert(items_.begin() + std::clamp(Index, 0, Count()), Item);
  Item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  const auto found = std::find(items_.begin(), items_.end(), Item);
  if (found == items_.end()) return;
  items_.erase(found);
  Item->parent_ = nullptr;
}

void TMenuItem::SetChecked(bool Value) {
  checked_ = Value;
  // Unchecking, group 0 or no parent leaves the siblings alone; otherwise same-group siblings are
  // cleared without their own SetChecked.
  if (!Value || RadioGroup == 0 || !parent_) return;
  for (TMenuItem* sibling : parent_->items_)
    if (sibling != this && sibling->RadioGroup == RadioGroup) sibling->checked_ = false;
}

char TMenuItem::Accelerator() const { return qn::ui::acceleratorOfCaption(caption_); }

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

TMenuItem* TMenuItem::findShortcut(TShortCut shortcut) {
  for (TMenuItem* item : items_) {
    // A hidden or disabled entry is skipped together with all its sub-entries; otherwise its own
    // shortcut is checked before its children's.
    if (!item->Visible || !item->Enabled) continue;
    if (item->ShortCut() == shortcut) return item;
    if (TMenuItem* found = item->findShortcut(shortcut)) return found;
  }
  return nullptr;
}
