/*
 * Builds the five docked code pickers on the dialogs' code picker: each constructor hands the base
 * a layout that names the panel, sets its Tags and caption, and binds the code combo to a field of
 * the data module's matter table. OpenStagedPanel and FollowScreenMode both take the type letter
 * from the subclass's modeTypeCode. The first also opens the code tables and counts the staging
 * step, once per panel; the second only refreshes tables already open. Window messages reach the
 * lookup notice watch before the base, and removals reach it after. The unit's start-up registers
 * each class by name with its form variable.
 */
#include "casewindow/panels/CodePickerPanels.h"

#include "core/DM.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/TextLabel.h"

TDepartmentF* DepartmentF = nullptr;
TCaType1F* CaType1F = nullptr;
TCaType2F* CaType2F = nullptr;
TCaType3F* CaType3F = nullptr;
TStMsgF* StMsgF = nullptr;

CodePickerPanel::CodePickerPanel(TComponent* AOwner, const CodePickerLayout& Layout) : TCodeLookF(AOwner) {
  SetName(Layout.name);
  // Only the form's Tag is skipped at 0 (CaType3F and StMsgF pass 0); both combos' Tags are always
  // set.
  if (Layout.formTag) SetTag(Layout.formTag);
  LabelCode->SetCaption(Layout.caption);
  TableCode->SetTag(Layout.codeTag);
  TableDesc->SetTag(Layout.descTag);
  for (TdcDBLookupCombo* combo : {TableCode, TableDesc}) combo->Font()->SetColor(clMaroon);
  // Without the data module the code combo still gets its field name, but no source.
  if (DM) TableCode->SetDataSource(DM->SourceOf(DM->Case1_));
  TableCode->SetDataField(Layout.field);
}

void CodePickerPanel::OpenStagedPanel() {
  // opened_ keeps a second call from opening the tables again and from counting PanelInitStep
  // twice.
  if (opened_) return;
  SetTypeCode(modeTypeCode());
  OpenCodeTables();
  ++PanelInitStep;
  opened_ = true;
}

void CodePickerPanel::FollowScreenMode() {
  SetTypeCode(modeTypeCode());
  // Before the first opening only the letter changes, and OpenStagedPanel sets it again anyway.
  if (!opened_) return;
  // Closed tables are left alone; the open ones are refreshed so they list the new letter's rows
  // at once.
  for (TdcTbTable* table : {Codes1_, Codes2_})
    if (table->Active()) table->Refresh();
}

void CodePickerPanel::WndProc(TMessage& Message) {
  notices_.Hear(Message);
  TCodeLookF::WndProc(Message);
}

void CodePickerPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TCodeLookF::Notification(AComponent, Operation);
  if (Operation == opRemove) notices_.Forget(AComponent);
}

TDepartmentF::TDepartmentF(TComponent* AOwner)
    : CodePickerPanel(AOwner, {"DepartmentF", 300, "Department", 310, "Department Code", 320}) {
  SetColor(clScrollBar);
  TableCode->SetDropDownCount(3);
}

TCaType1F::TCaType1F(TComponent* AOwner)
    : CodePickerPanel(AOwner, {"CaType1F", 400, "Case Type 1", 410, "Case Type 1", 420}) {}

// 'I' while CalendarParameter is set, else 'A'; CaType3F answers 'P' in the same case.
char TCaType1F::modeTypeCode() const { return CalendarParameter ? 'I' : 'A'; }

TCaType2F::TCaType2F(TComponent* AOwner)
    : CodePickerPanel(AOwner, {"CaType2F", 500, "Case Type 2", 510, "Case Type 2", 520}) {}

char TCaType2F::modeTypeCode() const { return CalendarParameter ? 'I' : 'A'; }

TCaType3F::TCaType3F(TComponent* AOwner)
    : CodePickerPanel(AOwner, {"CaType3F", 0, "Case Type 3", 910, "Case Type 3", 920}) {}

char TCaType3F::modeTypeCode() const { return CalendarParameter ? 'P' : 'A'; }

TStMsgF::TStMsgF(TComponent* AOwner)
    : CodePickerPanel(AOwner, {"StMsgF", 0, "Statement Msg", 1010, "Statement Msg Code", 1020}) {
  constexpr int kRightMargin = 12;
  SetWidth(762);
  // A message is a sentence printed on statements: its box takes the rest of the panel, where the
  // other pickers' short names fit the base's box.
  TableDesc->SetWidth(Width() - TableDesc->Left() - kRightMargin);
  TableDesc->SetDropDownWidth(400);
  Shape2 = AddPurpleBand(this, "Shape2");
}

namespace {

// The main block creates the first three by class name; the main window makes the other two when
// it needs them. Each is kept in its form variable.
UnitRegistration unit("casewindow/CodePickerPanels", {"framework/ui/Application"}, [] {
  RegisterClass<TDepartmentF>();
  RegisterFormVariable(DepartmentF);
  RegisterClass<TCaType1F>();
  RegisterFormVariable(CaType1F);
  RegisterClass<TCaType2F>();
  RegisterFormVariable(CaType2F);
  RegisterClass<TCaType3F>();
  RegisterFormVariable(CaType3F);
  RegisterClass<TStMsgF>();
  RegisterFormVariable(StMsgF);
});

}  // namespace
