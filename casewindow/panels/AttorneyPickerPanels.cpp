/*
 * Builds the three responsible-attorney pickers from one constructor that takes the attorney
 * number and derives the name, captions, tags and bound field from it. BindToMatter switches the
 * code combo between the main data module's case table and no source at all. OpenStagedPanel opens
 * the employee tables at most once per panel. WndProc and Notification pass messages and removals
 * to a LookupNoticeWatch before or after the base picker handles them.
 */
#include "casewindow/panels/AttorneyPickerPanels.h"

#include "core/DM.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/TextLabel.h"

TRA1F* RA1F = nullptr;
TRA2F* RA2F = nullptr;
TRA3F* RA3F = nullptr;

AttorneyPickerPanel::AttorneyPickerPanel(TComponent* AOwner, int Number) : TEmpLookF(AOwner) {
  const AnsiString number = std::to_string(Number);
  SetName("RA" + number + "F");
  Label1->SetCaption("Resp Atty " + number);
  Label2->SetCaption("Attorney " + number);
  Label2->SetVisible(false);
  placeCaptionsBesideCode();
  // Tags follow the number: attorney 2 gets 710 on the code combo and 720 on the name combo.
  CCACode->SetTag(Number * 100 + 510);
  CCAName->SetTag(Number * 100 + 520);
  for (TdcDBLookupCombo* combo : {CCACode, CCAName}) combo->Font()->SetColor(clMaroon);
  SetWidth(483);
  // Kept so that BindToMatter can rebind the code combo to the same field later.
  field_ = "Resp Atty " + number;
  BindToMatter(true);
}

void AttorneyPickerPanel::BindToMatter(bool Bound) {
  // With no data module yet, or when unbound, the combo has no data source at all.
  CCACode->SetDataSource(Bound && DM ? DM->SourceOf(DM->Case1_) : nullptr);
  CCACode->SetDataField(Bound ? field_ : AnsiString());
}

void AttorneyPickerPanel::OpenStagedPanel() {
  // The flag keeps PanelInitStep from being counted twice for the same panel.
  if (opened_) return;
  OpenEmployeeTables();
  ++PanelInitStep;
  opened_ = true;
}

void AttorneyPickerPanel::WndProc(TMessage& Message) {
  // The watch sees each message before the base picker acts on it.
  notices_.Hear(Message);
  TEmpLookF::WndProc(Message);
}

void AttorneyPickerPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TEmpLookF::Notification(AComponent, Operation);
  // A component being removed is dropped from the watch so it holds no pointer to it.
  if (Operation == opRemove) notices_.Forget(AComponent);
}

// The band is added after the shared constructor has laid out and bound the panel.
TRA3F::TRA3F(TComponent* AOwner) : AttorneyPickerPanel(AOwner, 3) { Shape1 = AddPurpleBand(this, "Shape1"); }

namespace {

// The main block creates the first two by class name; the main window makes the third when it
// needs it. Each is kept in its form variable.
UnitRegistration unit("casewindow/AttorneyPickerPanels", {"framework/ui/Application"}, [] {
  // Each class is registered alongside the form variable that holds its instance.
  RegisterClass<TRA1F>();
  RegisterFormVariable(RA1F);
  RegisterClass<TRA2F>();
  RegisterFormVariable(RA2F);
  RegisterClass<TRA3F>();
  RegisterFormVariable(RA3F);
});

}  // namespace
