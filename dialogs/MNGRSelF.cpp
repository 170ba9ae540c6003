/*
 * Lets the user pick one template from a list box and records the outcome in Result. Both buttons
 * have their modal result cleared, so neither closes the form on its own. Their click handlers set
 * Result to 1 after checking that an item is selected, or to 0, and then close. FormShow resets
 * Result to 0, so closing the form any other way reads as cancelled.
 */
#include "dialogs/MNGRSelF.h"

#include "core/MessageBoxes.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/PlaceControl.h"

TMNGRSelF* MNGRSelF = nullptr;

TMNGRSelF::TMNGRSelF(TComponent* AOwner) : TForm(AOwner) {
  SetDesignPixelsPerInch(96);
  SetName("MNGRSelF");
  SetCaption("Select a Template");
  SetBorderStyle(bsDialog);
  SetClientWidth(330);
  SetClientHeight(260);
  ListBox1 = PlaceControl<ListBox>(this, this, 8, 8, 314, 206);
  SaveBitBtn = PlaceControl<GlyphButton>(this, this, 70, 224, 90, 27);
  SaveBitBtn->SetKind(gbkOK);
  SaveBitBtn->SetModalResult(mrNone);  // the choice is checked before the form closes
  SaveBitBtn->SetCaption("&OK");
  SaveBitBtn->SetDefault(true);
  CloseBitBtn = PlaceControl<GlyphButton>(this, this, 170, 224, 90, 27);
  CloseBitBtn->SetKind(gbkCancel);
  // Cancel sets Result itself before closing, for the same reason as OK.
  CloseBitBtn->SetModalResult(mrNone);
  CloseBitBtn->SetCaption("&Cancel");
  CloseBitBtn->SetCancel(true);
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  SaveBitBtn->OnClick = [this](TObject* Sender) { SaveBitBtnClick(Sender); };
  CloseBitBtn->OnClick = [this](TObject* Sender) { CloseBitBtnClick(Sender); };
}

// Resetting on every show keeps an earlier choice from surviving into the next use.
void TMNGRSelF::FormShow(TObject*) { Result = 0; }

void TMNGRSelF::SaveBitBtnClick(TObject*) {
  // With no item selected the form stays open after the notice, and Result keeps 0.
  if (ListBox1->ItemIndex() < 0) {
    ShowInformationBox("Please select a template.");
    return;
  }
  Result = 1;
  Close();
}

void TMNGRSelF::CloseBitBtnClick(TObject*) {
  Result = 0;
  Close();
}

namespace {
UnitRegistration unit("dialogs/MNGRSelF", {"framework/ui/Application"}, [] {
  RegisterClass<TMNGRSelF>();
  RegisterFormVariable(MNGRSelF);
});
}  // namespace
