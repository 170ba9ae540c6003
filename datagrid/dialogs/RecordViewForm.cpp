/*
 * Registers the form class and its global form variable at unit startup, and sets the form's
 * default size and font. When StayOnTopWhenInactive is set, activating the form drops it from
 * stay-on-top, and deactivating it restores stay-on-top.
 */
#include "datagrid/dialogs/RecordViewForm.h"

#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/painting/Font.h"

namespace {

UnitRegistration unit("datagrid/RecordViewForm", {}, [] {
  RegisterClass<TdcRecordViewForm>();
  RegisterFormVariable(dcRecordViewForm);
});

}  // namespace

TdcRecordViewForm* dcRecordViewForm = nullptr;

TdcRecordViewForm::TdcRecordViewForm(TComponent* AOwner) : TForm(AOwner) {
  SetWidth(342);
  SetHeight(362);
  Font()->SetName("MS Sans Serif");
  Font()->SetSize(8);
  OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
  OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };
}

void TdcRecordViewForm::FormActivate(TObject*) {
  if (StayOnTopWhenInactive && FormStyle() == fsStayOnTop) SetFormStyle(fsNormal);
}

void TdcRecordViewForm::FormDeactivate(TObject*) {
  // The style is set and the focused control repainted only when the form is not already on top.
  if (!StayOnTopWhenInactive || FormStyle() == fsStayOnTop) return;
  SetFormStyle(fsStayOnTop);
  if (TWinControl* active = ActiveControl()) active->Invalidate();
}
