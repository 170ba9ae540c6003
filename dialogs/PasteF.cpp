/*
 * Builds the paste-choice dialog, which shows the eight parts of a clipboard address with a
 * checkbox beside each one. ShowClipboard puts the parts into the labels and ticks every box.
 * After the dialog closes, Chosen builds the address to paste from the ticked parts and leaves the
 * others blank. PasteChosen is cleared on every show and set only by OK, which is how the caller
 * tells OK apart from Cancel or closing the window.
 */
#include "dialogs/PasteF.h"

#include "core/MessageBoxes.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/PlaceControl.h"

TPasteF* PasteF = nullptr;

namespace {

// In the order of ClipboardAddress's parts; the i-th name goes to the label of part i.
constexpr std::array<const char*, ClipboardAddress::PartCount> kLabelNames = {
    "LabelFirstNameLine", "LabelAdditionalName", "LabelAddressLine1", "LabelAddressLine2",
    "LabelCity",          "LabelState",          "LabelPhone1",       "LabelPhone2"};

// "\r" breaks the lines inside the information box.
const AnsiString kHelpText =
    "If you are pasting over an existing address and wish to preserve\rsome of the current information, or you just "
    "want to paste portions of the\raddress currently on the clipboard, uncheck the box of any item you do not\rwant "
    "pasted.\r\rFor example, if you wish to change address information for a client, but\rnot the client's name, then "
    "uncheck \"First Name Line\" and the existing name\rwill not be overwritten.\r\rPlease contact Vantor, Inc. for "
    "additional clarification.";

}  // namespace

TPasteF::TPasteF(TComponent* AOwner) : TForm(AOwner) {
  SetDesignPixelsPerInch(96);
  SetName("PasteF");
  SetCaption("Paste Operation Choices");
  SetBorderStyle(bsDialog);
  SetClientWidth(470);
  SetClientHeight(290);
  ExplanationLabel = PlaceControl<TextLabel>(this, this, 8, 8, 454, 42);
  ExplanationLabel->SetWordWrap(true);
  ExplanationLabel->SetCaption(
      " By default, all portions of the address on the Quillon Clipboard are pasted to the new location.  Change "
      "this behavior by unchecking one or more of the boxes below.");
  for (int i = 0; i < ClipboardAddress::PartCount; ++i) {
    // Rows are 24 apart from 58, so the eighth row (i = 7) sits at 226, above the buttons at 254.
    const int top = 58 + i * 24;
    CheckBoxes[i] = PlaceControl<CheckBox>(this, this, 12, top, 20, 17);
    CheckBoxes[i]->SetName("CheckBox" + std::to_string(i + 1));
    Labels[i] = PlaceControl<TextLabel>(this, this, 36, top + 2, 426, 13);
    Labels[i]->SetName(kLabelNames[i]);
    // The label's accelerator moves focus to its own box.
    Labels[i]->SetFocusControl(CheckBoxes[i]);
  }
  BitBtnSave = PlaceControl<GlyphButton>(this, this, 96, 254, 90, 27);
  BitBtnSave->SetKind(gbkOK);
  // With mrNone, clicking OK does not close the dialog by itself; BitBtnSaveClick sets PasteChosen
  // first and then closes with mrOk.
  BitBtnSave->SetModalResult(mrNone);
  BitBtnSave->SetDefault(true);
  CloseBitBtn = PlaceControl<GlyphButton>(this, this, 190, 254, 90, 27);
  CloseBitBtn->SetKind(gbkCancel);
  // Escape presses Close, which leaves PasteChosen false.
  CloseBitBtn->SetCancel(true);
  HelpBitBtn = PlaceControl<GlyphButton>(this, this, 284, 254, 90, 27);
  HelpBitBtn->SetCaption("&Help");
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  BitBtnSave->OnClick = [this](TObject* Sender) { BitBtnSaveClick(Sender); };
  HelpBitBtn->OnClick = [this](TObject* Sender) { HelpBitBtnClick(Sender); };
}

void TPasteF::ShowClipboard(const ClipboardAddress& Address) {
  for (int i = 0; i < ClipboardAddress::PartCount; ++i) {
    // A label takes "&" for its accelerator: doubled, the text shows as it is.
    Labels[i]->SetCaption(StringReplace(TrimRight(Address.Parts[i]), "&", "&&", rfReplaceAll));
    // Every box is ticked again, so unticks from an earlier paste don't carry over.
    CheckBoxes[i]->SetChecked(true);
  }
}

ClipboardAddress TPasteF::Chosen(const ClipboardAddress& Address) const {
  // Unticked parts stay empty strings. Ticked parts copy Address's own text, not the trimmed label
  // text.
  std::array<AnsiString, ClipboardAddress::PartCount> texts;
  for (int i = 0; i < ClipboardAddress::PartCount; ++i)
    if (CheckBoxes[i]->Checked()) texts[i] = Address.Parts[i];
  return ClipboardAddress::of(texts);
}

void TPasteF::FormShow(TObject*) { PasteChosen = false; }

void TPasteF::BitBtnSaveClick(TObject*) {
  PasteChosen = true;
  SetModalResult(mrOk);
}

void TPasteF::HelpBitBtnClick(TObject*) { ShowInformationBox(kHelpText); }

namespace {
UnitRegistration unit("dialogs/PasteF", {"framework/ui/Application"}, [] {
  RegisterClass<TPasteF>();
  RegisterFormVariable(PasteF);
});
}  // namespace
