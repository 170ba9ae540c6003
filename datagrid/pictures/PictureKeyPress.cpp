/*
 * Decides what a typed key does to an edit's text under a picture mask, without touching any edit
 * itself. The caller's template passes in the edit's text and selection and applies the returned
 * outcome. The validator both checks the new text and, with AutoFill, completes it. The returned
 * caret position depends on how much the text grew and on whether the result is complete.
 */
#include "datagrid/pictures/PictureKeyPress.h"

#include "datagrid/pictures/PictureValidator.h"
#include "framework/base/StringUtils.h"

PictureKeyOutcome ApplyPictureToKey(const AnsiString& Text, int SelStart, int SelLength, const AnsiString& Mask,
                                    bool AutoFill, char Key) {
  PictureKeyOutcome outcome;
  const unsigned char code = static_cast<unsigned char>(Key);
  if (code < 32 || code == 255) return outcome;
  const int length = static_cast<int>(Text.size());
  // The selection must reach the end of the text; for example, text "abc" with SelStart 1 and
  // SelLength 1 gives 1 < 2, so the key is left to the edit.
  if (SelStart < length - SelLength) return outcome;

  // Copy counts from 1, so the first piece keeps the SelStart characters before the caret and the
  // second keeps what follows the selection.
  AnsiString candidate = Copy(Text, 1, SelStart) + Key + Copy(Text, SelStart + SelLength + 1, length);
  TdcPictureValidator validator(Mask, AutoFill);
  const PictureResult result = validator.Picture(candidate, AutoFill);
  if (result == picSyntax) return outcome;  // a malformed mask restricts nothing

  outcome.handled = true;
  if (result == picError) {
    outcome.beep = true;
    return outcome;
  }
  if (result != picComplete && result != picIncomplete) return outcome;

  const int newLength = static_cast<int>(candidate.size());
  const int growth = newLength - length;
  const bool wholeTextSelected = SelStart == 0 && SelLength >= length;
  int caret;
  // Text "12" with SelStart 2 and a candidate of "12-3" gives growth 2 and caret 4; replacing a
  // selection that yields an incomplete text puts the caret just after the key.
  if (wholeTextSelected)
    caret = newLength;
  else if (result == picComplete ? growth > 0 : SelLength == 0)
    caret = SelStart + growth;
  else
    caret = SelStart + 1;
  outcome.changed = true;
  outcome.text = candidate;
  outcome.selStart = caret;
  outcome.selLength = 0;
  return outcome;
}
