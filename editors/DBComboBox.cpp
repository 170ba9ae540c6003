/*
 * A data-aware combo box whose items are plain lines or, with MapList, lines of the form "display
 * TAB stored", so the edit shows a display part while the field receives the stored part. A field
 * change arrives in DataChange, which resolves the stored value to an item through
 * ShowStoredValue; GetStoredText turns the edit's text back into a stored value. The drop-down
 * list is built once by MakeList on the first DropDown and is refilled from the items on every
 * drop; CloseUp copies the highlighted line into the edit and marks the record modified. The key
 * handlers share the state dropped_, itemIndex_ and firstKeyAfterDrop_ with DropDown and CloseUp.
 */
#include "editors/DBComboBox.h"

#include <algorithm>
#include <cctype>

#include "datagrid/InputHelpers.h"
#include "editors/PopupListbox.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/Beep.h"
#include "framework/ui/controls/DropDownWindow.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

// Registering the class when the unit starts lets the combo be created by its class name.
UnitRegistration unit("editors/DBComboBox", {}, [] { RegisterClass<TdcDBComboBox>(); });

// Each char goes through unsigned char first, because toupper is undefined for negative values
// other than EOF.
AnsiString upper(AnsiString text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The two parts of a map-list line: before the first TAB, and after it up to a further TAB.
AnsiString displayPartOf(const AnsiString& line) { return line.substr(0, line.find('\t')); }
// Examples: "Red\tR\tx" gives "R" and "Red\tR" gives "R", while "Red" with no TAB gives an empty
// stored part; the display part of a line without a TAB is the whole line.
AnsiString storedPartOf(const AnsiString& line) {
  const size_t tab = line.find('\t');
  if (tab == AnsiString::npos) return AnsiString();
  const size_t end = line.find('\t', tab + 1);
  // Without a second TAB the rest of the line is taken; otherwise the length is the distance
  // between the two TABs.
  return line.substr(tab + 1, end == AnsiString::npos ? AnsiString::npos : end - tab - 1);
}

// The character a text key stands for (the numeric pad's digits as digits); 0 for none.
char characterOfKey(WORD Key) {
  // Letter key codes equal the upper-case letters, so a letter is always returned in upper case.
  if (Key >= 'A' && Key <= 'Z') return static_cast<char>(Key);
  if (Key >= '0' && Key <= '9') return static_cast<char>(Key);
  // For example, VK_NUMPAD3 gives '3'.
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return static_cast<char>('0' + Key - VK_NUMPAD0);
  return 0;
}

}  // namespace

// Publishes each property by name with its getter and setter; ShowButton goes through lambdas
// instead of member pointers.
void TdcDBComboBox::PublishProperties(PropertyPublisher<TdcDBComboBox>& publish) {
  publish.Boolean("ShowButton", [](TdcDBComboBox& c) { return c.GetShowButton(); },
                  [](TdcDBComboBox& c, bool v) { c.SetShowButton(v); });
  publish.Enumeration("Style", kComboBoxStyleType, &TdcDBComboBox::Style, &TdcDBComboBox::SetStyle);
  publish.Boolean("MapList", &TdcDBComboBox::MapList, &TdcDBComboBox::SetMapList);
  publish.Boolean("AllowClearKey", &TdcDBComboBox::AllowClearKey, &TdcDBComboBox::SetAllowClearKey);
  publish.Boolean("AutoDropDown", &TdcDBComboBox::AutoDropDown, &TdcDBComboBox::SetAutoDropDown);
  publish.Boolean("ShowMatchText", &TdcDBComboBox::ShowMatchText, &TdcDBComboBox::SetShowMatchText);
  publish.Enumeration("ButtonStyle", kdcComboButtonStyleType, &TdcDBComboBox::ButtonStyle,
                      &TdcDBComboBox::SetButtonStyle);
  publish.Integer("DropDownCount", &TdcDBComboBox::DropDownCount, &TdcDBComboBox::SetDropDownCount);
  publish.Integer("DropDownWidth", &TdcDBComboBox::DropDownWidth, &TdcDBComboBox::SetDropDownWidth);
  publish.Integer("ItemHeight", &TdcDBComboBox::ItemHeight, &TdcDBComboBox::SetItemHeight);
  publish.StringList("Items", [](TdcDBComboBox& c) -> TStrings* { return c.Items(); },
                     [](TdcDBComboBox& c, TStrings* v) { c.SetItems(v); });
  publish.Integer("ItemIndex", &TdcDBComboBox::ItemIndex, &TdcDBComboBox::SetItemIndex);
  publish.Boolean("Sorted", &TdcDBComboBox::Sorted, &TdcDBComboBox::SetSorted);
  publish.Event("OnDropDown", &TdcDBComboBox::OnDropDown, &TdcDBComboBox::OnDropDown);
  publish.Event("OnCloseUp", &TdcDBComboBox::OnCloseUp, &TdcDBComboBox::OnCloseUp);
  publish.Event("OnDrawItem", &TdcDBComboBox::OnDrawItem, &TdcDBComboBox::OnDrawItem);
  publish.Event("OnMeasureItem", &TdcDBComboBox::OnMeasureItem, &TdcDBComboBox::OnMeasureItem);
}

TdcDBComboBox::TdcDBComboBox(TComponent* AOwner) : TdcDBCustomCombo(AOwner) { SetButtonStyle(cbsDownArrow); }

// The drop-down window's callbacks capture this, so it is destroyed here, before the base
// destructor runs.
TdcDBComboBox::~TdcDBComboBox() { dropDown_.reset(); }

// ---- items and mapping ----

AnsiString TdcDBComboBox::DisplayPart(int Index) const {
  // Index is not checked: callers pass 0 to Count()-1.
  const AnsiString line = items_[Index];
  return mapList_ ? displayPartOf(line) : line;
}

AnsiString TdcDBComboBox::DisplayToStored(const AnsiString& Display) const {
  if (!mapList_) return Display;
  // The first line whose display part matches wins; a text that matches no line maps to an empty
  // stored value.
  for (int i = 0; i < items_.Count(); ++i)
    if (displayPartOf(items_[i]) == Display) return storedPartOf(items_[i]);
  return AnsiString();
}

AnsiString TdcDBComboBox::StoredToDisplay(const AnsiString& Stored) const {
  if (!mapList_) return Stored;
  // As above in reverse: the first line with that stored part gives its display part, and no match
  // gives an empty text.
  for (int i = 0; i < items_.Count(); ++i)
    if (storedPartOf(items_[i]) == Stored) return displayPartOf(items_[i]);
  return AnsiString();
}

void TdcDBComboBox::GetStoredText(AnsiString& Text) {
  const AnsiString text = this->Text();
  // An empty text in csDropDown style stays empty without a lookup; any other text goes through
  // the mapping.
  Text = style_ == csDropDown && text.empty() ? AnsiString() : DisplayToStored(text);
}

bool TdcDBComboBox::GetMappedDisplayText(const AnsiString& StoredValue, AnsiString& DisplayText) {
  // Answers false without a map list, leaving DisplayText untouched, so the caller shows the
  // stored value itself.
  if (!mapList_) return false;
  DisplayText = StoredToDisplay(StoredValue);
  return true;
}

void TdcDBComboBox::SetMapList(bool Value) {
  mapList_ = Value;
  // The field's value is shown again under the new mapping.
  DataChange();
}

void TdcDBComboBox::SetItems(TStrings* Value) {
  items_.Assign(*Value);
  // Copies the lines and shows the field's value again, since its matching item may have changed.
  DataChange();
}

void TdcDBComboBox::SetStyle(TComboBoxStyle Value) {
  // Only entering csSimple hides the button, and only leaving it shows the button again; other
  // style changes keep the current setting.
  if (Value == csSimple) SetShowButton(false);
  else if (style_ == csSimple) SetShowButton(true);
  style_ = Value;
  Invalidate();
}

// Once the list exists and holds lines, its highlight is the index; before that, the last value
// set is kept in itemIndex_.
int TdcDBComboBox::ItemIndex() const { return list_ && list_->Items()->Count() > 0 ? list_->ItemIndex() : itemIndex_; }

void TdcDBComboBox::SetItemIndex(int Value) {
  itemIndex_ = Value;
  // -1 clears the list's highlight; any value is kept in itemIndex_, but the text changes only for
  // a real item, so -1 leaves the text as it was.
  if (list_ && Value >= -1 && Value < list_->Items()->Count()) list_->SetItemIndex(Value);
  if (Value >= 0 && Value < items_.Count()) SetText(DisplayPart(Value));
}

bool TdcDBComboBox::CaretAllowed() const {
  // No caret for owner-drawn items, nor for a closed drop-down list without match text, where the
  // text cannot be typed into.
  return !OwnerDraw() && !(style_ == csDropDownList && !dropped_ && !showMatchText_);
}

// ---- the field ----

void TdcDBComboBox::DataChange() {
  // The base shows the stored value first; when the mapped text comes back unchanged (the record
  // went into edit under a typed key) the caret stays where the key left it.
  const AnsiString before = Text();
  // The selection is taken before the base rewrites the text, so it can be restored below.
  const int selStart = SelStart();
  const int selLength = SelLength();
  TdcDBCustomCombo::DataChange();
  TField* field = Field();
  if (mapList_) {
    // With no field the mapped text is emptied.
    if (field) ShowStoredValue(field->AsString());
    else SetText("");
    // When the mapped text equals the text before the change, the caret and selection return to
    // where they were.
    if (Text() == before) {
      SetSelStart(selStart);
      SetSelLength(selLength);
    }
  } else if (field && OwnerDraw()) {
    // Owner-drawn items are painted from itemIndex_, so it is set to the item that exactly equals
    // the field value; the loop does not stop, so with duplicates the last one wins, and with no
    // match it stays -1.
    itemIndex_ = -1;
    for (int i = 0; i < items_.Count(); ++i)
      if (items_[i] == field->AsString()) itemIndex_ = i;
    Invalidate();
  }
}

void TdcDBComboBox::ShowStoredValue(const AnsiString& Value) {
  AnsiString stored;
  GetStoredText(stored);
  // Skipped when the text already maps to the value, but not for an empty value under a map list:
  // an unmatched text also maps to empty, so an empty value must still be looked up.
  if (stored == Value && !(Value.empty() && mapList_)) return;
  int index = -1;
  for (int i = 0; i < items_.Count() && index < 0; ++i) {
    const AnsiString part = mapList_ ? storedPartOf(items_[i]) : items_[i];
    // Only the first match is taken; an empty value never selects an empty plain item unless the
    // style is csDropDown.
    if (part == Value && !(Value.empty() && !mapList_ && style_ != csDropDown)) index = i;
  }
  // A plain csDropDown combo shows the value as free text, even when no item equals it.
  if (!mapList_ && style_ == csDropDown) SetText(Value);
  SetItemIndex(index);
  // SetItemIndex(-1) leaves the text alone, so with no matching item the text is cleared here for
  // map lists and list-only styles.
  if (index < 0 && (mapList_ || style_ != csDropDown)) SetText("");
}

// ---- the list ----

void TdcDBComboBox::MakeList() {
  // The list and its window are made once; later drops reuse them.
  if (list_) return;
  list_ = new TdcPopupListbox(this);
  dropDown_ = std::make_unique<DropDownWindow>(this, list_);
  dropDown_->OnPressOutside = [this](TPoint) {
    // A press outside closes the list, accepting the highlight, only while this combo still has
    // focus.
    if (dropped_ && Screen->ActiveControl() == this) CloseUp(true);
  };
  // Cancel mode also closes with accept, not with discard.
  dropDown_->OnCancelMode = [this] { CloseUp(true); };
}

void TdcDBComboBox::FillList() {
  TStrings* lines = list_->Items();
  lines->Clear();
  // Only display parts go into the list, so a line copied back by CloseUp is always a display
  // text.
  for (int i = 0; i < items_.Count(); ++i) lines->Add(DisplayPart(i));
}

// A case-insensitive prefix search that wraps around from Start: with 3 items and Start 2 it tries
// 2, 0, 1. With no items the loop never runs, so there is no modulo by zero and the answer is -1;
// an empty prefix matches the item at Start.
int TdcDBComboBox::FindItemFrom(const AnsiString& Prefix, int Start) const {
  const int count = items_.Count();
  const AnsiString prefix = upper(Prefix);
  for (int step = 0; step < count; ++step) {
    const int i = (Start + step) % count;
    if (upper(DisplayPart(i)).compare(0, prefix.size(), prefix) == 0) return i;
  }
  return -1;
}

void TdcDBComboBox::DropDown() {
  // Does nothing when the list is already open or the style has no list.
  if (dropped_ || style_ == csSimple) return;
  Invalidate();
  MakeList();
  // The list is filled before OnDropDown so the handler sees the lines, and rebuilt from the items
  // after it has run.
  FillList();
  if (OnDropDown) OnDropDown(this);
  FillList();
  if (OwnerDraw()) {
    list_->SetStyle(style_ == csOwnerDrawFixed ? lbOwnerDrawFixed : lbOwnerDrawVariable);
    list_->OnDrawItem = OnDrawItem;
    list_->OnMeasureItem = OnMeasureItem;
  } else {
    list_->SetStyle(lbStandard);
  }
  list_->SetSorted(Sorted());
  list_->SetColor(Color());
  list_->Font()->Assign(Font());
  list_->SetItemHeight(ShownItemHeight());
  // Shows at most DropDownCount rows and never more than there are lines: 10 lines with
  // DropDownCount 8 give 8 rows, 8 × item height + 4 pixels high; an empty list is 4 pixels high.
  const int rows = std::min(list_->Items()->Count(), std::max(dropDownCount_, 1));
  const int height = rows * list_->ItemHeight() + 4;
  // A width of 0 or less means the combo's own width.
  const int width = dropDownWidth_ > 0 ? dropDownWidth_ : Width();
  int selection = -1;
  // Owner-drawn items are matched against the raw field value; other items are matched against the
  // edit's text, first match first.
  if (OwnerDraw() && Field()) {
    for (int i = 0; i < items_.Count() && selection < 0; ++i)
      if (items_[i] == Field()->AsString()) selection = i;
  } else if (!Text().empty()) {
    for (int i = 0; i < list_->Items()->Count() && selection < 0; ++i)
      if (list_->Items()->Strings(i) == Text()) selection = i;
  }
  list_->SetItemIndex(selection);
  const TPoint corner = ClientToScreen({0, 0});
  int left = corner.X;
  // When the list would pass the work area's right edge, it is aligned right under the combo:
  // corner.X 900, combo width 100, list width 200 and a right edge of 1024 give left 799.
  if (left + width > Screen->workArea().Right) left = corner.X + Width() - width - 1;
  dropped_ = true;
  // The first text key after opening clears the edit in KeyDown.
  firstKeyAfterDrop_ = true;
  dropDown_->open(width, height, left);
  if (CanFocus() && !Focused()) SetFocus();
  // Not selected when a typed key opened the list, so the text that key meets keeps its selection.
  if (!openingByTyping_ && CaretAllowed()) SelectAll();
  // The hint is hidden while the list is open and restored by CloseUp.
  savedShowHint_ = ShowHint();
  SetShowHint(false);
  Invalidate();
}

void TdcDBComboBox::CloseUp(bool Accept) {
  if (!dropped_) return;
  ReleaseMouseCapture();
  // The highlight is read before the window closes.
  const int selection = list_->ItemIndex();
  AnsiString newText;
  // Accepting takes the highlighted line; without one, csDropDown keeps its typed text and the
  // other styles get an empty text.
  if (Accept && selection >= 0) newText = list_->Items()->Strings(selection);
  else if (style_ == csDropDown) newText = Text();
  dropped_ = false;
  dropDown_->close();
  // The text is written only when accepting, when it would change and when the field may be
  // edited; otherwise the record is not marked modified.
  if (Accept && newText != Text() && EditCanModify()) {
    // An empty result is written only for a drop-down list or a map list: accepting with no
    // highlight then clears a list-only combo.
    if (!newText.empty() || style_ == csDropDownList || mapList_) SetText(newText);
    itemIndex_ = selection;
    MarkModified();
  }
  Invalidate();
  if (CaretAllowed()) SelectAll();
  SetShowHint(savedShowHint_);
  // OnCloseUp fires on every close that gets this far, and is told whether it accepted, even when
  // nothing changed.
  if (OnCloseUp) OnCloseUp(this, Accept);
}

// ---- keys ----

bool TdcDBComboBox::ChooseItem(int Index) {
  // An out-of-range index, such as -1 from a failed search, changes nothing and answers false.
  if (Index < 0 || Index >= items_.Count()) return false;
  // With a dataset the record must enter edit first; if it cannot, nothing changes.
  if (DataSource() && DataSource()->DataSet() && !BeginFieldEdit()) return false;
  SetItemIndex(Index);
  MarkModified();
  if (CaretAllowed()) SelectAll();
  return true;
}

TWantedKeys TdcDBComboBox::WantedKeys() const {
  TWantedKeys keys = TdcDBCustomCombo::WantedKeys();
  // While the list is open the arrows are asked for, so they move the highlight rather than leave
  // the control.
  if (dropped_) keys = keys.Include(wkArrows);
  return keys;
}

void TdcDBComboBox::KeyDown(WORD& Key, TShiftState Shift) {
  // Alt counts whether it comes with the key or is read from the keyboard.
  const bool alt = Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0;
  if (!dropped_) {
    // Auto drop is triggered by any text key except Backspace and Delete, and never with Alt;
    // openingByTyping_ is true only for the length of DropDown.
    if (autoDropDown_ && IsTextEditKey(Key) && Key != VK_BACK && Key != VK_DELETE && !alt) {
      openingByTyping_ = true;
      DropDown();
      openingByTyping_ = false;
    } else if ((InsideGrid() || (Key != VK_UP && Key != VK_DOWN)) && style_ == csDropDownList && !showMatchText_ &&
               IsTextEditKey(Key) && !alt) {
      if (const char typed = characterOfKey(Key))
        ChooseItem(FindItemFrom(AnsiString(1, typed), ItemIndex() + 1));
    } else if (!InsideGrid() && !alt && (Key == VK_UP || Key == VK_DOWN)) {
      const int index = ItemIndex() + (Key == VK_UP ? -1 : 1);
      // Stepping past either end becomes -1, which ChooseItem refuses; the key is swallowed either
      // way.
      ChooseItem(std::clamp(index, 0, items_.Count() - 1) == index ? index : -1);
      Key = 0;
      return;
    }
  } else if (!alt && !Shift.Contains(ssShift)) {
    if (firstKeyAfterDrop_ && IsTextEditKey(Key) &&
        (style_ == csDropDownList || style_ == csSimple || autoDropDown_)) {
      firstKeyAfterDrop_ = false;
      // The first text key after opening empties the edit (once the record is in edit), so typing
      // starts a new text.
      if (!DataSource() || !DataSource()->DataSet() || BeginFieldEdit()) SetText("");
    }
    // The list moves under the arrows and pages; the edit keeps every character (they arrive
    // apart from the keys here).
    const int count = list_->Items()->Count();
    const int page = std::max(dropDownCount_, 1);
    int moved = -2;
    if (Key == VK_UP) moved = list_->ItemIndex() - 1;
    else if (Key == VK_DOWN) moved = list_->ItemIndex() + 1;
    else if (Key == VK_PRIOR) moved = list_->ItemIndex() - page;
    else if (Key == VK_NEXT) moved = list_->ItemIndex() + page;
    if (moved != -2) {
      // With an empty list the movement key is still swallowed; otherwise the move is clamped:
      // index 5, page 8 and PgDn with 10 lines give 9.
      if (count > 0) list_->SetItemIndex(std::clamp(moved, 0, count - 1));
      Key = 0;
      return;
    }
  }
  TdcDBCustomCombo::KeyDown(Key, Shift);
}

void TdcDBComboBox::KeyPress(char& Key) {
  const unsigned char code = static_cast<unsigned char>(Key);
  // Enter never reaches the text, since the base is not called.
  if (Key == '\r') {
    Key = 0;
    return;
  }
  if (dropped_ && OwnerDraw()) {
    // An open owner-drawn list takes typed keys for its own search.
    list_->TypeKey(Key, showMatchText_);
    Key = 0;
    return;
  }
  // Completion runs only for characters 32 to 254, and only when the caret or selection reaches
  // the end of the text.
  if (showMatchText_ && code >= 32 && code <= 254 &&
      SelStart() + SelLength() == static_cast<int>(Text().size())) {
    // Example: text "Apple" with "ple" selected and 'r' typed gives "Apr"; if "April" is found,
    // the text becomes "April" with "il" selected.
    const AnsiString typed = Text().substr(0, SelStart()) + Key;
    // A key that retypes the selected tail exactly (text "Ab", "b" selected, b pressed) is not
    // searched and goes on to the base.
    if (typed != Text()) {
      const int found = FindItemFrom(typed, std::max(ItemIndex(), 0));
      if (found >= 0) {
        if (dropped_) {
          list_->SetItemIndex(found);
          SetText(DisplayPart(found));
        } else if (!ChooseItem(found)) {
          Key = 0;
          return;
        }
        SetSelStart(static_cast<int>(typed.size()));
        SetSelLength(static_cast<int>(Text().size() - typed.size()));
        Key = 0;
        return;
      }
      // With no match, a list-only or open combo refuses the key with a beep; a closed csDropDown
      // lets it in as free text.
      if (style_ == csDropDownList || dropped_) {
        Key = 0;
        Beep();
        return;
      }
    }
  }
  // A map-list combo's text is a display part: no date is completed into it.
  const bool autoFill = AutoFillDate();
  if (mapList_) SetAutoFillDate(false);
  TdcDBCustomCombo::KeyPress(Key);
  // The date setting is restored after the base has handled the key.
  SetAutoFillDate(autoFill);
}

void TdcDBComboBox::Change() {
  TdcDBCustomCombo::Change();
  // The list follows the text typed while it is open.
  if (dropped_ && !OwnerDraw() && !showMatchText_) list_->SelectPrefix(Text(), false);
}

void TdcDBComboBox::KeyUp(WORD& Key, TShiftState Shift) {
  // The clear keys act on key up, after the edit has applied them.
  if (allowClearKey_ && (Key == VK_BACK || Key == VK_DELETE)) {
    // Emptying the text while the list is open clears both the highlight and itemIndex_.
    if (dropped_ && Text().empty()) {
      list_->SetItemIndex(-1);
      itemIndex_ = -1;
    } else if (!dropped_ && style_ == csDropDownList && !showMatchText_) {
      // A closed list-only combo has no text to delete, so Backspace or Delete clears its value
      // once the record is in edit.
      if (!DataSource() || !DataSource()->DataSet() || BeginFieldEdit()) {
        SetText("");
        SetItemIndex(-1);
        MarkModified();
      }
    }
  }
  TdcDBCustomCombo::KeyUp(Key, Shift);
}

void TdcDBComboBox::DoExit() {
  // Leaving takes the highlighted line before the text is written.
  CloseUp(true);
  TdcDBCustomCombo::DoExit();
}

// ---- painting ----

int TdcDBComboBox::ShownItemHeight() const { return itemHeight_ > 0 ? itemHeight_ : qn::ui::fontLineHeight(*Font()); }

// Items of varying height are as high in the edit as in the list, within the edit's text area.
TRect TdcDBComboBox::EditItemRect(const TRect& Rect) {
  // Only variable-height owner-drawn items with a measure handler get a new height, and the
  // handler may change it.
  if (style_ != csOwnerDrawVariable || !OnMeasureItem) return Rect;
  int height = ShownItemHeight();
  OnMeasureItem(this, itemIndex_, height);
  // The height is at least 1 and never reaches below the edit: top 2, bottom 18 and a measured 30
  // give bottom 18.
  return {Rect.Left, Rect.Top, Rect.Right, std::min(Rect.Bottom, Rect.Top + std::max(height, 1))};
}

void TdcDBComboBox::DrawTextInRect(Canvas& ACanvas, const TRect& Rect, int X, int Y, const AnsiString& Text) {
  // Owner-drawn items with a handler and a current item are painted by the handler in the edit,
  // marked as focused and as the combo's edit; anything else falls back to the base's plain text.
  if (OwnerDraw() && OnDrawItem && itemIndex_ >= 0) {
    OnDrawItem(this, itemIndex_, EditItemRect(Rect), TOwnerDrawState{odFocused, odComboBoxEdit});
    return;
  }
  TdcDBCustomCombo::DrawTextInRect(ACanvas, Rect, X, Y, Text);
}
