/*
 * Builds the multiple-case-entry dialog in code and checks the ending number typed against the
 * caller's starting number. Each show resets the result: Cancelled becomes true, EndingNumber
 * becomes 0, and the ending box is emptied and focused. Only OK with a valid number stores
 * EndingNumber, clears Cancelled and closes the dialog with mrOk. The Cancel button leaves both
 * results as the show set them.
 */
#include "dialogs/MultInF.h"

#include "framework/base/ClassRegistry.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/PlaceControl.h"

TMultInF::TMultInF(TComponent* AOwner) : TForm(AOwner) {
  SetDesignPixelsPerInch(96);
  SetName("MultInF");
  SetCaption("Quillon Multiple Case Entry");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(300);
  SetClientHeight(130);
  StartLabel = PlaceControl<TextLabel>(this, this, 12, 16, 140, 16);
  StartLabel->SetCaption("Starting Case Number");
  StartEdit = PlaceControl<TEdit>(this, this, 160, 12, 120, 21);
  StartEdit->SetReadOnly(true);
  EndLabel = PlaceControl<TextLabel>(this, this, 12, 50, 140, 16);
  EndLabel->SetCaption("Ending Case Number");
  EndEdit = PlaceControl<TEdit>(this, this, 160, 46, 120, 21);
  // At most seven characters can be typed as the ending number.
  EndEdit->SetMaxLength(7);
  SaveBitBtn = PlaceControl<GlyphButton>(this, this, 110, 90, 80, 28);
  SaveBitBtn->SetCaption("&OK");
  SaveBitBtn->SetDefault(true);
  CancelBitBtn = PlaceControl<GlyphButton>(this, this, 200, 90, 80, 28);
  CancelBitBtn->SetKind(gbkCancel);
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  SaveBitBtn->OnClick = [this](TObject* Sender) { SaveBitBtnClick(Sender); };
}

void TMultInF::FormShow(TObject*) {
  Cancelled = true;
  EndingNumber = 0;
  EndEdit->SetText("");
  EndEdit->SetFocus();
}

void TMultInF::SaveBitBtnClick(TObject*) {
  const AnsiString text = EndEdit->Text();
  int ending = 0;
  // Surrounding blanks are ignored, but text that is not a whole integer is refused and selected
  // so it can be retyped.
  if (!TryStrToInt(Trim(text), ending)) {
    MessageDlg(text + " is not an acceptable value.", mtWarning, {mbOK}, 0);
    EndEdit->SetFocus();
    EndEdit->SelectAll();
    return;
  }
  // A non-numeric starting number counts as 0. An ending below the start is refused, while one
  // equal to it passes.
  if (ending < StrToIntDef(Trim(StartEdit->Text()), 0)) {
    MessageDlg("Ending case number must be greater than starting case number.", mtWarning, {mbOK}, 0);
    EndEdit->SetFocus();
    return;
  }
  EndingNumber = ending;
  Cancelled = false;
  // The results are set before the modal result, so they are final by the time the dialog closes.
  SetModalResult(mrOk);
}

namespace {

// Registers TMultInF for creation by name once the application unit is set up.
UnitRegistration unit("dialogs/MultInF", {"framework/ui/Application"}, [] { RegisterClass<TMultInF>(); });

}  // namespace
