// The lookup combo's keys, focus and clipboard: what each key does with the drop-down closed and
// open, clearing the value, entering and leaving.
#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/InputHelpers.h"
#include "editors/DBLookupCombo.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

// After a deletion the next search runs but does not complete the text.
constexpr const char* kNoCompletion = "~~~~";

bool isListKey(WORD Key) { return Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT; }

}  // namespace

// While the list is open, arrows, Return and Escape are claimed so they reach KeyDown; once
// closed, Escape is still claimed while the text is modified, so it can reset it.
TWantedKeys TdcDBCustomLookupCombo::WantedKeys() const {
  TWantedKeys keys = TCustomEdit::WantedKeys();
  if (dropped_) keys = keys.Include(wkArrows).Include(wkReturn).Include(wkEscape);
  else if (Modified()) keys = keys.Include(wkEscape);
  return keys;
}

// True only in a grid with dgAlwaysShowEditor, when the caret key would leave the text: Ctrl held,
// all text selected, or no selection with the caret at the edge it moves toward. With "abc", caret
// at 3 and no selection, Right gives true and Left gives false.
bool TdcDBCustomLookupCombo::leavesTextEdge(WORD Key, TShiftState Shift) const {
  const bool backward = Key == VK_HOME || Key == VK_LEFT;
  if (!backward && Key != VK_END && Key != VK_RIGHT) return false;
  auto* grid = dynamic_cast<TdcCustomDBGrid*>(Parent());
  if (!grid || !grid->DBOptions().Contains(dgAlwaysShowEditor)) return false;
  if (Shift.Contains(ssCtrl)) return true;
  const int length = static_cast<int>(Text().size());
  const bool allSelected = SelStart() == 0 && SelLength() >= length;
  if (allSelected) return true;
  return SelLength() == 0 && (backward ? SelStart() == 0 : SelStart() >= length);
}

// A linked combo writes the empty keys out, a bound field in edit becomes null, and otherwise only
// the grid's values are emptied.
void TdcDBCustomLookupCombo::ClearKey() {
  SetText("");
  if (Linked()) {
    grid_->SetValues("", "");
    bool changed = false;
    WriteLinkedKeys(changed);
  } else if (TField* field = link_.Field(); field && link_.Editing()) {
    field->Clear();
    grid_->SetValues("", "");
  } else {
    grid_->SetValues("", "");
  }
  markModified();
}

void TdcDBCustomLookupCombo::KeyDown(WORD& Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0;
  auto* parentGrid = dynamic_cast<TdcCustomDBGrid*>(Parent());
  // With match text shown, Backspace or Delete in the open list sets the no-completion mark; every
  // other key forgets the last search.
  if (Key == VK_BACK || Key == VK_DELETE) {
    if (showMatchText_) {
      if (dropped_) lastSearched_ = kNoCompletion;
    } else {
      lastSearched_.clear();
    }
  } else {
    lastSearched_.clear();
  }
  if (dropped_) {
    if (isListKey(Key)) {
      link_.Edit();
      // The key is swallowed even when the value may not change, so the caret does not move
      // instead.
      if ((!Bound() || link_.Editing() || Linked()) && !ReadOnly()) grid_->KeyDown(Key, {});
      Key = 0;
      return;
    }
    // Tab keeps its key after closing, so the focus still moves on; Return is swallowed.
    if (Key == VK_RETURN || Key == VK_TAB) {
      if (found_) TakeListRow();
      CloseUp(true);
      SelectAll();
      if (Key == VK_RETURN) Key = 0;
      return;
    }
  } else {
    // Alt with a list key opens the drop-down instead of moving in the text.
    if (alt && isListKey(Key)) {
      DropDown();
      Key = 0;
      return;
    }
    if (parentGrid && (isListKey(Key) || Key == VK_RETURN || Key == VK_TAB || leavesTextEdge(Key, Shift))) {
      // Inside a grid these move between cells: the grid takes them.
      parentGrid->SetFocus();
      parentGrid->KeyDown(Key, Shift);
      Key = 0;
      return;
    }
    // F2 goes only to the grid's OnKeyDown handler, and the selection is collapsed.
    if (parentGrid && Key == VK_F2) {
      if (parentGrid->OnKeyDown) parentGrid->OnKeyDown(parentGrid, Key, Shift);
      SetSelLength(0);
      Key = 0;
      return;
    }
  }
  if (Key == VK_ESCAPE) {
    if (dropped_ || Modified()) {
      Reset();
      Key = 0;
      return;
    }
    // Nothing to take back: inside a grid the grid takes the key; elsewhere it goes on to the
    // form, whose cancel button it presses.
    if (parentGrid) {
      parentGrid->SetFocus();
      parentGrid->KeyDown(Key, Shift);
      Key = 0;
      return;
    }
  }
  if (Key == VK_BACK || Key == VK_DELETE || Key == VK_INSERT) {
    // When BeginEdit refuses, the editing key is dropped.
    if (!BeginEdit()) {
      Key = 0;
      return;
    }
    // With the whole text selected, Backspace or Delete empties the value itself rather than just
    // the text; Insert never does.
    if (allowClearKey_ && Key != VK_INSERT && !Text().empty() && SelLength() == static_cast<int>(Text().size())) {
      ClearKey();
      Key = 0;
      return;
    }
  }
  // Caret keys do nothing when the text cannot be typed, except in linked mode.
  if ((Key == VK_HOME || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT) && !Modifiable() && !Linked()) {
    Key = 0;
    return;
  }
  TCustomEdit::KeyDown(Key, Shift);
}

// ---- focus and clipboard ----

void TdcDBCustomLookupCombo::DoEnter() {
  grid_->SetDisplayValue(Text());
  if (!inNotInList_) SetModified(false);
  if (!dropped_) SaveState();
  const bool autoSelect = AutoSelect();
  // With the left button held, auto-select is suspended for the entry so the click places the
  // caret, then restored.
  if (GetKeyState(VK_LBUTTON) < 0) SetAutoSelect(false);
  TCustomEdit::DoEnter();
  SetAutoSelect(autoSelect);
  if (InsideGrid()) SelectAll();
  refreshReadOnly();
}

void TdcDBCustomLookupCombo::DoExit() {
  // The open list is closed as accepted before the record is updated, so the chosen value is
  // written first.
  if (dropped_) CloseUp(true);
  if (!inNotInList_) {
    try {
      link_.UpdateRecord();
    } catch (...) {
      // The focus stays: what the update raised refuses the move.
      SelectAll();
      throw;
    }
    SetSelStart(0);
  }
  // A search begun before the drop-down does not carry over to the next entry.
  searchingBeforeDrop_ = false;
  TCustomEdit::DoExit();
}

void TdcDBCustomLookupCombo::CutToClipboard() {
  // Cut runs only when editing may begin and the text is modifiable.
  if (BeginEdit() && Modifiable()) TCustomEdit::CutToClipboard();
}

void TdcDBCustomLookupCombo::PasteFromClipboard() {
  if (!BeginEdit() || !Modifiable()) return;
  TCustomEdit::PasteFromClipboard();
  // A paste changes the text without a key press, so the change is marked here.
  markModified();
}
