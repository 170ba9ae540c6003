/*
 * Applies the current field's picture mask inside the data grid's cell editor as the user types.
 * DoEnter reads the field's picture line from the grid's dataset and reports whether the field's
 * stored text passes. KeyPress sends each printable key through typeUnderMask, which builds the
 * text the key would make, lets the picture validator check it and fill it in, and writes the
 * whole text back through the editor so the grid can still refuse it. After most changes the
 * grid's OnCheckValue handler is told whether the text passes. Enter (with dgEnterToTab) and
 * Ctrl+Delete go to the grid instead of the editor.
 */
#include "datagrid/grid/DcInplaceEdit.h"

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/pictures/FieldPictureMasks.h"
#include "datagrid/pictures/PictureValidator.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/Beep.h"
#include "framework/ui/kernel/VirtualKeys.h"

TdcInplaceEdit::TdcInplaceEdit(TdcCustomDBGrid* Grid)
    : TInplaceEdit(Grid), dbGrid_(Grid), picture_(std::make_unique<TdcDBPicture>(this)) {
  // Word wrap is taken once, from the grid's option at construction time.
  SetWordWrap(Grid->DBOptions().Contains(dgWordWrap));
}

TdcInplaceEdit::~TdcInplaceEdit() = default;

bool TdcInplaceEdit::MaskActive() const { return useMaskInGrid_ && !picture_->PictureMask().empty(); }

bool TdcInplaceEdit::TextPassesMask() const {
  return Text().empty() || !MaskActive() || IsTextCompleteForMask(picture_->PictureMask(), Text());
}

bool TdcInplaceEdit::ValidateText(const AnsiString& Value) {
  const bool passes = Value.empty() || !MaskActive() || IsTextCompleteForMask(picture_->PictureMask(), Value);
  fireCheckValue(passes);
  return passes;
}

bool TdcInplaceEdit::checkValueAssigned() const { return static_cast<bool>(dbGrid_->OnCheckValue); }

void TdcInplaceEdit::fireCheckValue(bool Passes) {
  if (dbGrid_->OnCheckValue) dbGrid_->OnCheckValue(this, Passes);
}

void TdcInplaceEdit::ReadFieldPicture(TField* Field) {
  TDataSet* ds = dbGrid_->DataLink().DataSet();
  const FieldPictureMask line = ds && Field ? GetFieldPictureMask(ds, Field->FieldName(), true) : FieldPictureMask{};
  picture_->SetPictureMask(line.Mask);
  picture_->SetAutoFill(line.AutoFill);
  picture_->SetAllowInvalidExit(false);
  // With no line for the field, UseInGrid defaults to true but the mask is empty, so MaskActive
  // still answers false.
  useMaskInGrid_ = line.UseInGrid;
}

void TdcInplaceEdit::DoEnter() {
  TInplaceEdit::DoEnter();
  TDataSet* ds = dbGrid_->DataLink().DataSet();
  TField* field = ds ? dbGrid_->SelectedField() : nullptr;
  if (!field) return;
  ReadFieldPicture(field);
  // The field's stored text is checked, not the editor's text, so OnCheckValue hears about the
  // value as it is on entry.
  ValidateText(field->Text());
}

void TdcInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
  const bool enterToTab = Key == VK_RETURN && dbGrid_->KeyOptions().Contains(dgEnterToTab);
  if (enterToTab || (Key == VK_DELETE && Shift.Contains(ssCtrl))) {
    dbGrid_->KeyDown(Key, Shift);
    // Clearing the key keeps the editor from acting on a key the grid has already handled.
    Key = 0;
    Invalidate();
    return;
  }
  TInplaceEdit::KeyDown(Key, Shift);
}

void TdcInplaceEdit::KeyUp(WORD& Key, TShiftState Shift) {
  TInplaceEdit::KeyUp(Key, Shift);
  // On key up the editor has already removed the characters, so Text() is the result; it is
  // checked only when a handler is there to hear.
  if (Key == VK_DELETE && checkValueAssigned()) ValidateText(Text());
}

void TdcInplaceEdit::KeyPress(char& Key) {
  // Enter becomes Tab before the mask is consulted; being below 32, it then reaches the editor
  // unchanged.
  if (Key == '\r' && dbGrid_->KeyOptions().Contains(dgEnterToTab)) Key = '\t';
  if (!MaskActive()) {
    TInplaceEdit::KeyPress(Key);
    return;
  }
  if (Key == '\b') {
    // The text as it will be once the character before the caret (or the selection) is gone.
    AnsiString after = Text();
    const int start = SelStart();
    if (SelLength() > 0) after.erase(start, SelLength());
    else if (start > 0) after.erase(start - 1, 1);
    // The editor deletes the character itself, and the text computed beforehand is what gets
    // checked.
    TInplaceEdit::KeyPress(Key);
    if (checkValueAssigned()) ValidateText(after);
    return;
  }
  // Control characters below 32 never go through the mask.
  if (static_cast<unsigned char>(Key) >= 32 && typeUnderMask(Key)) return;
  TInplaceEdit::KeyPress(Key);
}

bool TdcInplaceEdit::typeUnderMask(char& Key) {
  if (!dbGrid_->cellEditorAcceptsKey(Key)) return false;
  const AnsiString text = Text();
  const int length = static_cast<int>(text.size());
  const int start = SelStart();
  const int selected = SelLength();
  // The key replaces the selection; for example, text "12" with the caret at 1 and no selection,
  // plus key '5', gives "152".
  AnsiString candidate = text.substr(0, start) + Key + text.substr(start + selected);
  if (MaxLength() > 0 && static_cast<int>(candidate.size()) > MaxLength()) return false;
  TdcPictureValidator validator(picture_->PictureMask(), picture_->AutoFill());
  const PictureResult result = validator.Picture(candidate, picture_->AutoFill());
  if (result == picError) {
    // A refused key inside the text is still typed and OnCheckValue hears false; only a key at the
    // end of the text is dropped with a beep.
    if (start + selected < length) {
      // Inside the text the editor takes the character; the text just does not pass.
      TInplaceEdit::KeyPress(Key);
      Key = 0;
      fireCheckValue(false);
    } else {
      Key = 0;
      Beep();
    }
    return true;
  }
  // Any other validator answer lets the editor type the key as it is and reports the text as
  // passing.
  if (result != picComplete && result != picIncomplete) {
    TInplaceEdit::KeyPress(Key);
    Key = 0;
    fireCheckValue(true);
    return true;
  }
  // The picture may fill in more than the key: the field's length holds for what it made.
  if (MaxLength() > 0 && static_cast<int>(candidate.size()) > MaxLength() && static_cast<int>(candidate.size()) > length) {
    Key = 0;
    Beep();
    return true;
  }
  // Text "12" with the caret at 2 and a candidate of "12-3" gives growth 2 and caret 4; when the
  // whole text was replaced, the caret goes to the end.
  const int growth = static_cast<int>(candidate.size()) - length;
  const bool wholeTextSelected = start == 0 && selected >= length;
  int caret = start + growth;
  if (wholeTextSelected) caret = static_cast<int>(candidate.size());
  else if (growth <= 0 || (result == picIncomplete && selected > 0)) caret = start + 1;
  Key = 0;
  // Typed by the user: the grid is asked whether the cell may change, as for any key.
  SelectAll();
  SetSelText(candidate);
  if (Text() != candidate) return true;  // the grid refused the change
  SetSelStart(caret);
  // Only a complete text passes; an incomplete one is reported as failing.
  fireCheckValue(result == picComplete);
  return true;
}

void TdcInplaceEdit::AfterClipboard(TClipboardAction Action) {
  TInplaceEdit::AfterClipboard(Action);
  // A paste does not go through KeyPress, so the grid is told that the cell may have been changed.
  if (Action == caPaste) dbGrid_->cellEditorMayModify();
}
