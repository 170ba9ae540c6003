/*
 * Remembers the text the user started from. The first accepted user change to an unmodified edit
 * saves it, and Escape or Reset restores it.
 */
#include "framework/ui/controls/MaskEdit.h"

#include "framework/ui/kernel/VirtualKeys.h"

void TCustomMaskEdit::PublishProperties(PropertyPublisher<TCustomMaskEdit>& publish) {
  publish.String("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask);
}

bool TCustomMaskEdit::CanChangeText(const AnsiString& NewText) {
  // Changes made by code skip EditCanModify and leave the saved text alone.
  if (!ChangeByUser()) return TCustomEdit::CanChangeText(NewText);
  if (!EditCanModify() || !TCustomEdit::CanChangeText(NewText)) return false;
  if (!Modified()) textBeforeEditing_ = Text();
  return true;
}

void TCustomMaskEdit::Reset() {
  if (Modified()) SetText(textBeforeEditing_);
  SetModified(false);
  SelectAll();
}

void TCustomMaskEdit::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  if (Key == VK_ESCAPE && Shift.Empty() && Modified()) {
    Reset();
    Key = 0;
  }
}
