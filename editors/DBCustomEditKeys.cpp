// The keys of the data-aware edit: what a typed character does to the record, the date and time
// completion on the space bar, and the keys an edit inside the library's grid hands to the grid.
#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/FieldTextTests.h"
#include "editors/DBCustomEdit.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/Beep.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/VirtualKeys.h"

// Return is added when WantReturns is on or the edit sits in a grid, and Tab only for a grid whose
// DBOptions contain dgTabs.
TWantedKeys TdcDBCustomEdit::WantedKeys() const {
  TWantedKeys keys = TdcCustomMaskEdit::WantedKeys();
  if (WantReturns()) keys.Include(wkReturn);
  if (const TdcCustomDBGrid* grid = ParentGrid()) {
    keys.Include(wkReturn);
    if (grid->DBOptions().Contains(dgTabs)) keys.Include(wkTab);
  }
  return keys;
}

// Returns true when the space was used up and false to let it be typed. It acts only with the
// caret at the end and nothing selected, or with the whole text selected. For a text of 5
// characters, SelStart 5 with SelLength 0, or SelStart 0 with SelLength 5, goes on, while SelStart
// 2 returns false. A read-only window beeps and still swallows the space. With everything
// selected, the completion starts from an empty text and so replaces it.
bool TdcDBCustomEdit::FillDateTimePartOnSpace() {
  DateTimeContent content;
  if (!HasDateTimeContent(content)) return false;
  const int length = static_cast<int>(Text().size());
  const bool allSelected = SelStart() == 0 && SelLength() >= length;
  if (!allSelected && (SelStart() < length || SelLength() > 0)) return false;
  if (windowReadOnly()) {
    Beep();
    return true;
  }
  if (TDataSet* dataSet = link_.DataSet()) dataSet->Edit();
  const AnsiString text = CompleteDateTimeOnSpace(allSelected ? AnsiString() : Text(), content, Now());
  SetText(text);
  SetSelStart(static_cast<int>(text.size()));
  MarkModified();
  return true;
}

void TdcDBCustomEdit::KeyPress(char& Key) {
  const unsigned char code = static_cast<unsigned char>(Key);
  TField* field = link_.Field();
  // 1: whether the record lets the key change anything.
  if (code >= 32 || Key == '\b') {
    TDataSource* source = link_.DataSource();
    // A read-only window stays shut for a source without AutoEdit. Unbound, the ReadOnly property
    // alone decides. A calculated or lookup field is opened only if it and its dataset allow a
    // change.
    if (windowReadOnly() && source && !source->AutoEdit()) {
      Key = 0;
      return;
    }
    if (!source) {
      if (ReadOnly()) {
        Key = 0;
        return;
      }
      setWindowReadOnly(false);
    } else if (field && IsCalculatedOrLookupField(field)) {
      if (field->ReadOnly() || !field->DataSet()->CanModify()) {
        Key = 0;
        return;
      }
      field->DataSet()->Edit();
      setWindowReadOnly(false);
    }
  }
  // 2: the date and time completion.
  if (Key == ' ' && autoFillDate_ && !(Picture()->AutoFill() && PictureInUse())) {
    BeginFieldEdit();
    // GetKeyState is negative while Ctrl is down, so Ctrl+Space skips the completion and goes on
    // as an ordinary space. The picture check runs only when an OnCheckValue handler is assigned.
    if (GetKeyState(VK_CONTROL) >= 0 && FillDateTimePartOnSpace()) {
      Key = 0;
      if (OnCheckValue) IsTextValidForPicture(Text());
      return;
    }
  }
  // 3: the picture.
  const AnsiString before = Text();
  PictureKeyPress(Key);
  if (PictureTookKey() && Text() != before) MarkModified();
  if (Key == 0) return;
  // 4: the field's own characters.
  if (field && code >= 32 && !mappedText() && !field->IsValidChar(code)) {
    Key = 0;
    Beep();
    return;
  }
  // 5: what the key does to the record.
  if (Key == '\b' || code >= 32) {
    if (field) link_.Edit();
    if (!CaretAllowed()) Key = 0;
  } else if (Key == '\t' && ParentGrid()) {
    Key = 0;
  } else if (Key == '\r') {
    if (WantReturns()) link_.Edit();
    else if (ParentGrid()) Key = 0;
  } else if (Key == '\x1b') {
    Reset();
    Invalidate();
    Key = 0;
    if (TdcCustomDBGrid* grid = ParentGrid()) grid->SetFocus();
    return;
  }
  TdcCustomMaskEdit::KeyPress(Key);
}

// Focus moves first, and the key reaches the grid's KeyDown only if the grid really took the
// focus. Key is zeroed either way, so the edit never acts on it as well.
void TdcDBCustomEdit::HandKeyToGrid(TdcCustomDBGrid* Grid, WORD& Key, TShiftState Shift) {
  Grid->SetFocus();
  if (Grid->Focused()) static_cast<TWinControl*>(Grid)->KeyDown(Key, Shift);
  Key = 0;
}

// Returns true when the key is dealt with. Outside a grid, and in a memo with a partial selection,
// every key stays with the edit. With the text abc fully selected (SelStart 0, SelLength 3),
// atStart and atEnd are both true, so Left and Right go to a grid with dgAlwaysShowEditor. Escape
// goes to the grid only while unmodified.
bool TdcDBCustomEdit::GridKeyDown(WORD& Key, TShiftState Shift) {
  TdcCustomDBGrid* grid = ParentGrid();
  if (!grid) return false;
  const int length = static_cast<int>(Text().size());
  if (IsMemoField() && SelLength() > 0 && SelLength() < length) return false;
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool alt = Shift.Contains(ssAlt);
  const bool allSelected = SelStart() == 0 && SelLength() >= length;
  const bool atStart = SelStart() == 0 && (SelLength() == 0 || allSelected);
  const bool atEnd = (SelStart() >= length && SelLength() == 0) || allSelected;
  const bool alwaysEditor = grid->DBOptions().Contains(dgAlwaysShowEditor);
  const bool toGrid = [&] {
    switch (Key) {
      case VK_ESCAPE: return !Modified();
      case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN: return !alt;
      case VK_HOME: case VK_LEFT: return (alwaysEditor && (ctrl || atStart)) || !CaretAllowed();
      case VK_END: case VK_RIGHT: return (alwaysEditor && (ctrl || atEnd)) || !CaretAllowed();
      case VK_INSERT: return !Shift.Contains(ssShift);
      case VK_DELETE: return ctrl;
      case VK_RETURN: return !(WantReturns() && !ctrl);
      case VK_TAB: return grid->DBOptions().Contains(dgTabs);
      default: return false;
    }
  }();
  if (toGrid) {
    HandKeyToGrid(grid, Key, Shift);
    return true;
  }
  // A key the edit keeps is first offered to the grid's OnKeyDown, and a handler that zeroes it
  // makes this return true. F2 drops the selection and leaves only the caret.
  if (grid->OnKeyDown) grid->OnKeyDown(grid, Key, Shift);
  if (Key == VK_F2) {
    if (CaretAllowed()) SetSelLength(0);
    Key = 0;
    return true;
  }
  return Key == 0;
}

void TdcDBCustomEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (GridKeyDown(Key, Shift)) return;
  // Delete without Shift and Shift+Insert change the text. The record goes into edit first, or an
  // unbound edit that is not ReadOnly is made writable.
  const bool changes = (Key == VK_DELETE && !Shift.Contains(ssShift)) || (Key == VK_INSERT && Shift.Contains(ssShift));
  if (changes) {
    if (link_.Field()) link_.Edit();
    else if (!ReadOnly()) setWindowReadOnly(false);
  }
  const bool escape = Key == VK_ESCAPE;
  TdcCustomMaskEdit::KeyDown(Key, Shift);
  if (escape && Key == 0) {
    Invalidate();
    if (TdcCustomDBGrid* grid = ParentGrid()) grid->SetFocus();
  }
}

void TdcDBCustomEdit::KeyUp(WORD& Key, TShiftState Shift) {
  TdcCustomMaskEdit::KeyUp(Key, Shift);
  if (Key == VK_DELETE && OnCheckValue) IsTextValidForPicture(Text());
}
