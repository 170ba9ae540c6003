/*
 * The check box and the memo each hold a field data link. Data and active changes show the field
 * with showing_ raised, so the controls' own change handlers can tell display from typing. The
 * link's update callback writes the control's value into the field. A user edit first puts the
 * dataset into edit, then marks the link modified, and reaches the field through UpdateRecord.
 * Both classes are registered so they can be created from their class names.
 */
#include "datagrid/dialogs/RecordViewControls.h"

#include "datagrid/dialogs/MemoDialogPopup.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/TextCompare.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

UnitRegistration unit("datagrid/RecordViewControls", {}, [] {
  RegisterClass<TdcDBCheckBox>();
  RegisterClass<TdcDBMemo>();
});

}  // namespace

// The label draws a dotted grey frame while its focus control has the focus. The check box
// invalidates its parent on enter and exit, which repaints this label.
void TdcLabel::Paint() {
  TextLabel::Paint();
  TWinControl* labelled = FocusControl();
  if (!labelled || !labelled->Focused()) return;
  Canvas& c = canvas();
  c.Brush.Style = BrushStyle::clear;
  c.Pen = CanvasPen{clGray, 1, PenStyle::dot};
  c.drawRectangle(ClientRect());
}

// ---- check box ----

void TdcDBCheckBox::PublishProperties(PropertyPublisher<TdcDBCheckBox>& publish) {
  publish.Object("DataSource", &TdcDBCheckBox::DataSource, &TdcDBCheckBox::SetDataSource)
      .String("DataField", &TdcDBCheckBox::DataField, &TdcDBCheckBox::SetDataField)
      .Boolean("Modified", &TdcDBCheckBox::Modified, &TdcDBCheckBox::SetModified)
      .String("ValueChecked", &TdcDBCheckBox::ValueChecked, &TdcDBCheckBox::ValueChecked)
      .String("ValueUnchecked", &TdcDBCheckBox::ValueUnchecked, &TdcDBCheckBox::ValueUnchecked);
}

TdcDBCheckBox::TdcDBCheckBox(TComponent* AOwner) : CheckBox(AOwner) {
  link_.SetControl(this);
  link_.OnDataChange = [this] { showField(); };
  link_.OnActiveChange = [this] { showField(); };
  link_.OnUpdateData = [this] {
    if (TField* field = link_.Field()) field->SetAsString(Checked() ? ValueChecked : ValueUnchecked);
  };
}

void TdcDBCheckBox::SetModified(bool Value) {
  if (Value) {
    link_.Modified();
  } else {
    link_.Reset();
  }
}

void TdcDBCheckBox::showField() {
  // Raised so that any Click caused by SetChecked only toggles the box and starts no edit.
  showing_ = true;
  TField* field = link_.Active() ? link_.Field() : nullptr;
  // The comparison ignores case: with ValueChecked "Y", a field holding "y" ticks the box. No
  // active link or no field clears it.
  SetChecked(field && SameText(field->AsString(), ValueChecked));
  showing_ = false;
}

void TdcDBCheckBox::Click() {
  if (showing_ || !link_.Field()) {
    CheckBox::Click();
    return;
  }
  // Into edit first: the dataset shows its record again as it starts editing.
  if (!link_.Edit()) return;
  // A refused edit leaves the box as it was. Otherwise the box toggles, the link is marked, and
  // UpdateRecord writes ValueChecked or ValueUnchecked into the field at once.
  CheckBox::Click();
  link_.Modified();
  link_.UpdateRecord();
}

void TdcDBCheckBox::repaintLabels() {
  // Repainting the parent redraws the TdcLabel frame beside the box.
  if (TWinControl* parent = Parent()) parent->Invalidate();
}

void TdcDBCheckBox::DoEnter() {
  CheckBox::DoEnter();
  repaintLabels();
}

void TdcDBCheckBox::DoExit() {
  CheckBox::DoExit();
  repaintLabels();
}

// ---- memo ----

void TdcDBMemo::PublishProperties(PropertyPublisher<TdcDBMemo>& publish) {
  publish.Object("DataSource", &TdcDBMemo::DataSource, &TdcDBMemo::SetDataSource)
      .String("DataField", &TdcDBMemo::DataField, &TdcDBMemo::SetDataField);
}

TdcDBMemo::TdcDBMemo(TComponent* AOwner) : TMemo(AOwner) {
  link_.SetControl(this);
  link_.OnDataChange = [this] { showField(); };
  link_.OnActiveChange = [this] { showField(); };
  link_.OnUpdateData = [this] {
    if (TField* field = link_.Field()) field->SetAsString(Text());
  };
}

void TdcDBMemo::showField() {
  showing_ = true;
  TField* field = link_.Active() ? link_.Field() : nullptr;
  SetText(field ? field->AsString() : AnsiString());
  showing_ = false;
}

void TdcDBMemo::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_F2 && link_.Field()) {
    // The text typed so far goes to the field first, so the dialog shows it.
    if (link_.IsModified()) link_.UpdateRecord();
    TdcMemoDialogPopup popup(*this);
    popup.Execute();
    // The dialog runs modally, so it has closed by this point; the key goes no further.
    Key = 0;
    return;
  }
  TMemo::KeyDown(Key, Shift);
}

void TdcDBMemo::KeyPress(char& Key) {
  // Into edit before the key changes the text: the dataset shows its record again as it starts
  // editing. A dataset that cannot edit refuses the key.
  if (Key != 0 && link_.Field() && !link_.Edit()) Key = 0;
  TMemo::KeyPress(Key);
}

void TdcDBMemo::Change() {
  // Only the user's change marks the link. Text set by showField does not, and neither does a
  // change the memo does not count as modified.
  if (!showing_ && link_.Field() && Modified()) link_.Modified();
  TMemo::Change();
}

void TdcDBMemo::DoExit() {
  // Text not yet handed to the field goes there as the focus leaves.
  if (link_.IsModified()) link_.UpdateRecord();
  TMemo::DoExit();
}
