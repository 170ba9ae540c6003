/*
 * A mask edit with a picture (a pattern the text must match) that can reformat and auto-fill the
 * text as keys are typed. It adds word wrap, returns and a vertical scroll bar, which
 * `ApplyWindowSwitches` turns into window settings. Every check against the picture reports its
 * result through `OnCheckValue`. `DoExit` keeps the focus on a changed text that fails the picture
 * unless the picture allows an invalid exit. The edit owns its picture object.
 */
#include "editors/DcCustomMaskEdit.h"

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/pictures/PictureValidator.h"
#include "framework/base/Exception.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/Beep.h"
#include "framework/ui/painting/BitmapImage.h"

void TdcCustomMaskEdit::PublishProperties(PropertyPublisher<TdcCustomMaskEdit>& publish) {
  publish.Object("Picture", [](TdcCustomMaskEdit& e) { return e.Picture(); },
                 [](TdcCustomMaskEdit& e, TdcDBPicture* p) { e.SetPicture(p); });
  publish.Boolean("WordWrap", &TdcCustomMaskEdit::WordWrap, &TdcCustomMaskEdit::SetWordWrap);
  publish.Boolean("WantReturns", &TdcCustomMaskEdit::WantReturns, &TdcCustomMaskEdit::SetWantReturns);
  publish.Boolean("ShowVertScrollBar", &TdcCustomMaskEdit::ShowVertScrollBar,
                  &TdcCustomMaskEdit::SetShowVertScrollBar);
  publish.Boolean("UsePictureMask", &TdcCustomMaskEdit::UsePictureMask, &TdcCustomMaskEdit::SetUsePictureMask);
  publish.Event("OnCheckValue", &TdcCustomMaskEdit::OnCheckValue, &TdcCustomMaskEdit::OnCheckValue);
}

TdcCustomMaskEdit::TdcCustomMaskEdit(TComponent* AOwner)
    : TCustomMaskEdit(AOwner), picture_(new TdcDBPicture(this)) {}

// The picture is owned here, and `SetPicture` copies into it instead of replacing it.
TdcCustomMaskEdit::~TdcCustomMaskEdit() { delete picture_; }

TdcDBPicture* TdcCustomMaskEdit::Picture() { return picture_; }

void TdcCustomMaskEdit::SetPicture(TdcDBPicture* Value) {
  if (Value && Value != picture_) picture_->Assign(Value);
}

void TdcCustomMaskEdit::SetWordWrap(bool Value) {
  // Word wrap is a window style, so a live window is recreated for it to take effect.
  wordWrap_ = Value;
  ApplyWindowSwitches();
  if (hasWindow()) recreateWindow();
}

void TdcCustomMaskEdit::SetWantReturns(bool Value) {
  wantReturns_ = Value;
  ApplyWindowSwitches();
}

void TdcCustomMaskEdit::SetShowVertScrollBar(bool Value) {
  if (showVertScrollBar_ == Value) return;
  showVertScrollBar_ = Value;
  ApplyWindowSwitches();
  if (hasWindow()) recreateWindow();
}

bool TdcCustomMaskEdit::InsideGrid() const { return dynamic_cast<TdcCustomDBGrid*>(Parent()) != nullptr; }

// Measures the font on a 1×1 bitmap only to learn whether the text rectangle, less the button,
// holds a single line.
void TdcCustomMaskEdit::ApplyWindowSwitches() {
  // A rectangle one line high never wraps: the text scrolls sideways instead.
  BitmapImage measure(1, 1);
  measure.canvas().SetFont(Font());
  const bool oneLine = IsOneLineHigh(measure.canvas(), {0, 0, Width() - GetButtonWidth(), Height()});
  const bool wraps = wordWrap_ && !oneLine;
  // Lines for wrapping; a borderless edit (a grid cell's) also takes Enter as a line break when
  // it wants returns.
  SetMultiLine(wraps || (BorderStyle() == bsNone && wantReturns_));
  TCustomEdit::SetWordWrap(wraps);
  TCustomEdit::SetWantReturns(wantReturns_);
  SetScrollBars(showVertScrollBar_ ? ssVertical : ssNone);
}

void TdcCustomMaskEdit::SetEditRect() {
  // A bordered edit gets no margin, a borderless one inside a grid gets 2 pixels, and any other
  // borderless one gets 1.
  const int m = BorderStyle() != bsNone ? 0 : InsideGrid() ? 2 : 1;
  setEditRect({m, m, ClientWidth() - 1, ClientHeight() + 1});
}

void TdcCustomMaskEdit::WindowCreated() {
  TCustomMaskEdit::WindowCreated();
  SetEditRect();
}

void TdcCustomMaskEdit::BoundsChanged() {
  TCustomMaskEdit::BoundsChanged();
  // A resize can change whether the edit is one line high, so the wrap setting is recomputed.
  if (wordWrap_) ApplyWindowSwitches();
  if (hasWindow()) SetEditRect();
}

void TdcCustomMaskEdit::BorderChanged() {
  TCustomMaskEdit::BorderChanged();
  ApplyWindowSwitches();
  if (hasWindow()) SetEditRect();
}

// The picture is used only when it is switched on and its mask is non-empty.
bool TdcCustomMaskEdit::PictureInUse() { return usePictureMask_ && !Picture()->PictureMask().empty(); }

void TdcCustomMaskEdit::DoCheckValue(bool PassesPictureTest) {
  if (OnCheckValue) OnCheckValue(this, PassesPictureTest);
}

// An empty text or an empty mask passes. Otherwise the text passes only when the picture reports
// it complete. The result always reaches `OnCheckValue`.
bool TdcCustomMaskEdit::IsTextValidForPicture(const AnsiString& Text) {
  const AnsiString mask = Picture()->PictureMask();
  bool passes = true;
  if (!Text.empty() && !mask.empty()) {
    AnsiString checked = Text;
    TdcPictureValidator validator(mask, false);
    passes = validator.Picture(checked, false) == picComplete;
  }
  DoCheckValue(passes);
  return passes;
}

void TdcCustomMaskEdit::ReformatWithPicture() {
  if (!PictureInUse()) return;
  const bool autoFill = Picture()->AutoFill();
  AnsiString text = Text();
  TdcPictureValidator validator(Picture()->PictureMask(), autoFill);
  const PictureResult result = validator.Picture(text, autoFill);
  // Only a complete or incomplete match is written back. The modified flag is restored because the
  // reformat is not a user change.
  if ((result == picComplete || result == picIncomplete) && text != Text()) {
    const bool modified = Modified();
    SetText(text);
    SetModified(modified);
  }
}

void TdcCustomMaskEdit::PictureKeyPress(char& Key) {
  // Without a picture, Enter is dropped unless the edit wants returns.
  pictureTookKey_ = false;
  if (!PictureInUse()) {
    if (Key == '\r' && !wantReturns_) Key = 0;
    return;
  }
  const unsigned char code = static_cast<unsigned char>(Key);
  // Backspace is left to the edit, which deletes the character. If there is a check handler, the
  // text as it will read after the deletion is checked as well.
  if (Key == '\b') {
    BeginFieldEdit();
    if (OnCheckValue && !TCustomEdit::ReadOnly()) {
      const int start = SelStart();
      const int length = SelLength();
      AnsiString text = Text();
      if (length > 0) text.erase(start, length);
      else if (start > 0) text.erase(start - 1, 1);
      IsTextValidForPicture(text);
    }
    return;
  }
  if (code < 32) return;

  const AnsiString old = Text();
  const int oldLength = static_cast<int>(old.size());
  const int start = SelStart();
  const int selected = SelLength();
  // The key is inserted into the text in place of the selection, and the picture then judges the
  // result.
  AnsiString text = old.substr(0, start) + Key + old.substr(std::min(oldLength, start + selected));
  // A raw insertion that already exceeds MaxLength returns with the key unchanged.
  if (MaxLength() > 0 && static_cast<int>(text.size()) > MaxLength() && static_cast<int>(text.size()) > oldLength)
    return;
  const bool autoFill = Picture()->AutoFill();
  TdcPictureValidator validator(Picture()->PictureMask(), autoFill);
  const PictureResult result = validator.Picture(text, autoFill);
  bool passes = false;
  // The picture may fill in more than the key: the field's length holds for what it made.
  if ((result == picComplete || result == picIncomplete) && MaxLength() > 0 &&
      static_cast<int>(text.size()) > MaxLength() && static_cast<int>(text.size()) > oldLength) {
    Key = 0;
    Beep();
    return;
  }
  if (result == picComplete || result == picIncomplete) {
    BeginFieldEdit();
    // A window still read-only (a read-only binding, a record that cannot be edited) takes no
    // text, the picture's neither.
    if (TCustomEdit::ReadOnly()) {
      Key = 0;
      return;
    }
    // Caret placement depends on the match. When all was selected, the caret goes to the end. A
    // complete match that grew the text, or an incomplete one with no selection, goes past
    // everything the picture added: typing at 2 into "12" that fills to "123-" puts the caret at
    // 4. Otherwise the caret sits just past the key.
    const int growth = static_cast<int>(text.size()) - oldLength;
    const bool allSelected = start == 0 && selected >= oldLength;
    int caret;
    if (allSelected) caret = static_cast<int>(text.size());
    else if (result == picComplete ? growth > 0 : selected == 0) caret = start + growth;
    else caret = start + 1;
    SetText(text);
    SetSelStart(caret);
    SetSelLength(0);
    // The key is consumed because `SetText` has already placed it.
    Key = 0;
    pictureTookKey_ = true;
    passes = result == picComplete;
  } else if (result == picError && start + selected >= oldLength) {
    Key = 0;
    Beep();
    return;
  } else if (result != picError) {
    return;
  }
  if (!TCustomEdit::ReadOnly()) DoCheckValue(passes);
}

void TdcCustomMaskEdit::DoExit() {
  TCustomMaskEdit::DoExit();
  invalidExit_ = false;
  // The exit is stopped only for a text changed by the user that fails the picture. The whole text
  // is selected for retyping and `invalidExit_` records the refusal.
  if (PictureInUse() && Modified() && !IsTextValidForPicture(Text()) && !Picture()->AllowInvalidExit()) {
    SelectAll();
    SetModified(true);
    Beep();
    invalidExit_ = true;
    // Raised from the exit, it stops the focus move silently: the focus stays here.
    Abort();
  }
}
