// The edit controls the published grid mounts into its current cell: finding them by name,
// preparing them, placing them while the cell is painted and hiding them when the cell goes.
#include "datagrid/grid/DBGrid.h"

#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/SelectedLists.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/TextCompare.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/DateTimeFields.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/FormBase.h"
#include "framework/ui/grid/InplaceEdit.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace {

// Made by class name through the class registry; when the class is not registered, date-time
// fields get no picker, because usesDateTimePicker returns false.
constexpr const char* kDateTimePickerClass = "TdcDBDateTimePicker";
constexpr const char* kRichEditClass = "TdcDBRichEdit";

// A control of the record-view dialog edits its own record, never a grid cell.
bool onRecordViewForm(const TWinControl* control) {
  // Matched through class inheritance by name, so forms derived from the record-view form count
  // too.
  const FormBase* form = GetParentForm(control);
  return form && ClassInheritsFromName(form->ClassInfo(), "TdcRecordViewForm");
}

// Makes a control of a registered class owned and parented by the grid, hidden; nullptr when the
// class is not part of the program.
TWinControl* makeHiddenControl(const char* className, TWinControl* grid) {
  // The registry is checked first, so a class that is not registered yields nullptr instead of a
  // creation attempt.
  if (!FindRegisteredClass(className)) return nullptr;
  auto* control = dynamic_cast<TWinControl*>(CreateComponentByClassName(className, grid));
  if (!control) return nullptr;
  control->SetVisible(false);
  control->SetParent(grid);
  return control;
}

}  // namespace

// Gates mounting custom edits in ColEnter and paintCellControl, and makes the memo dialog
// view-only when false.
bool TdcDBGrid::editable() const { return DBOptions().Contains(dgEditing) && !ReadOnly(); }

bool TdcDBGrid::gridIsActiveControl() const {
  const FormBase* form = GetParentForm(this);
  return form && form->ActiveControl() == this;
}

bool TdcDBGrid::mountedIsActiveControl() const {
  const FormBase* form = GetParentForm(this);
  return mounted_ && form && form->ActiveControl() == mounted_;
}

// With ecoSearchOwnerForm (on by default) the first form up the ownership chain is used, which
// need not be the form the grid is parented to; otherwise, or when no owner is a form, the parent
// form is used.
TComponent* TdcDBGrid::searchRoot() const {
  if (editControlOptions_.Contains(ecoSearchOwnerForm))
    for (TComponent* owner = Owner(); owner; owner = owner->Owner())
      if (dynamic_cast<FormBase*>(owner)) return owner;
  return GetParentForm(this);
}

// A plain name is looked up under searchRoot. A dotted name drops everything up to the first dot
// and is looked up among the components of the dataset's owner, so "X.cbCity" finds "cbCity"
// there. Only TCustomEdit descendants are returned; a component of another class gives nullptr.
TWinControl* TdcDBGrid::findNamedControl(const AnsiString& Name) const {
  if (Name.empty()) return nullptr;
  TComponent* found = nullptr;
  const size_t dot = Name.find('.');
  if (dot == AnsiString::npos) {
    if (const TComponent* root = searchRoot()) found = root->FindComponent(Name);
  } else if (const TDataSet* ds = DataLink().DataSet(); ds && ds->Owner()) {
    found = ds->Owner()->FindComponent(Name.substr(dot + 1));
  }
  return dynamic_cast<TCustomEdit*>(found);
}

// Parent, data source and field are set only when they differ, and the field comparison ignores
// case, so a control already bound to the field is not rebound.
void TdcDBGrid::prepareControl(TWinControl* Control, const AnsiString& FieldName) {
  if (Control->Parent() != this) Control->SetParent(this);
  if (GetDataSourceOf(Control) != DataSource()) SetDataSourceOf(Control, DataSource());
  if (!SameText(GetDataFieldOf(Control), FieldName)) SetDataFieldOf(Control, FieldName);
  Control->SetCtl3D(false);
  Control->SetBorderStyle(bsNone);
}

// Hidden before being reparented, so it shows only once paintCellControl places it over the
// current cell.
void TdcDBGrid::mountControl(TWinControl* Control, const AnsiString& FieldName) {
  Control->SetVisible(false);
  prepareControl(Control, FieldName);
  Control->SetFont(Font());
}

// Runs once at run time and on every call at design time. Lines read "Field;Type;ControlName"; a
// line with fewer than three tokens, or whose type neither names a control nor is RichEdit, is
// skipped, as is an unknown control name. When there is no line list the flag is still set.
void TdcDBGrid::mountCustomControls() {
  if (!customControlsEnabled() || (controlsMounted_ && !designing())) return;
  const TStrings* lines = controlInfoInDataset_ ? GetControlTypeList(DataLink().DataSet()) : &controlType_;
  for (int i = 0; lines && i < lines->Count(); ++i) {
    const std::vector<AnsiString> tokens = SplitLine(lines->Strings(i), ';');
    if (tokens.size() < 3 || !(IsControlNamingType(tokens[1]) || SameText(tokens[1], "RichEdit"))) continue;
    if (TWinControl* control = findNamedControl(tokens[2])) mountControl(control, tokens[0]);
  }
  controlsMounted_ = true;
}

// A picker is used only for TDateTimeField descendants, only while ecoDisableDateTimePicker is
// off, and only when the picker class is registered.
bool TdcDBGrid::usesDateTimePicker(TField* Field) const {
  return dynamic_cast<TDateTimeField*>(Field) && !editControlOptions_.Contains(ecoDisableDateTimePicker) &&
         FindRegisteredClass(kDateTimePickerClass);
}

// Returns nullptr when the column has no field, custom controls are disabled, the field's line
// type names no control, the named edit is missing, or that edit sits on a record-view form.
TWinControl* TdcDBGrid::customEditOf(int DataColumn) {
  TField* field = GetFields(DataColumn);
  if (!field || !customControlsEnabled()) return nullptr;
  const FieldControlType line = GetControlType(field);
  if (!IsControlNamingType(line.Type)) return nullptr;
  TWinControl* control = findNamedControl(line.Params);
  return control && !onRecordViewForm(control) ? control : nullptr;
}

// A custom edit wins over the picker. The picker is returned only once ColEnter has made it, so
// before that a date-time column has no cell control.
TWinControl* TdcDBGrid::cellControl(int DataColumn) {
  if (TWinControl* custom = customEditOf(DataColumn)) return custom;
  TField* field = GetFields(DataColumn);
  return field && usesDateTimePicker(field) ? dateTimePicker_ : nullptr;
}

// Bitmap, ImageIndex and CheckBox cells count as having a control even though cellControl returns
// none for them; CanEdit therefore never opens the inplace editor on them.
bool TdcDBGrid::HasCellControl(int DataColumn) {
  TField* field = GetFields(DataColumn);
  if (!field) return false;
  const AnsiString type = GetControlType(field).Type;
  if (SameText(type, "Bitmap") || SameText(type, "ImageIndex") || SameText(type, "CheckBox")) return true;
  if (IsControlNamingType(type) && customEditOf(DataColumn)) return true;
  return usesDateTimePicker(field);
}

TWinControl* TdcDBGrid::hiddenRichEdit() {
  if (!richEdit_) richEdit_ = makeHiddenControl(kRichEditClass, this);
  return richEdit_;
}

void TdcDBGrid::DoCreateDateTimePicker() {
  if (OnCreateDateTimePicker) OnCreateDateTimePicker(this, dateTimePicker_);
}

// The free notification moves from the old control to the new one, so Notification can clear
// mounted_ if that control is destroyed.
void TdcDBGrid::remember(TWinControl* Control) {
  if (Control == mounted_) return;
  if (mounted_) mounted_->RemoveFreeNotification(this);
  mounted_ = Control;
  if (mounted_) mounted_->FreeNotification(this);
}

// Clears every cached control pointer whose component is being removed, so none is used after it
// is freed.
void TdcDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TdcCustomDBGrid::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == mounted_) mounted_ = nullptr;
  if (AComponent == dateTimePicker_) dateTimePicker_ = nullptr;
  if (AComponent == richEdit_) richEdit_ = nullptr;
}

// Prepares the column's control before the base ColEnter. A custom edit is taken only when the
// grid is editable; otherwise a date-time field gets the grid's own picker, kept hidden until
// paintCellControl shows it.
void TdcDBGrid::ColEnter() {
  TField* field = SelectedField();
  if (!designing() && field) {
    if (TWinControl* custom = customEditOf(SelectedIndex()); custom && editable()) {
      prepareControl(custom, field->FieldName());
    } else if (usesDateTimePicker(field)) {
      // Created once and handed to OnCreateDateTimePicker; if the class is missing the pointer
      // stays nullptr and creation is retried on the next date-time column.
      if (!dateTimePicker_ && (dateTimePicker_ = makeHiddenControl(kDateTimePickerClass, this))) {
        dateTimePicker_->FreeNotification(this);
        DoCreateDateTimePicker();
      }
      if (dateTimePicker_) {
        dateTimePicker_->SetVisible(false);
        prepareControl(dateTimePicker_, field->FieldName());
      }
    }
  }
  TdcCustomDBGrid::ColEnter();
}

void TdcDBGrid::ColExit() {
  // Hides only while focus is in the grid or its mounted control, so leaving a column does not
  // touch focus held elsewhere.
  if (gridIsActiveControl() || mountedIsActiveControl()) HideCustomControl();
  TdcCustomDBGrid::ColExit();
}

void TdcDBGrid::HideCustomControl() {
  if (!mounted_ || !mounted_->Visible() || mounted_->Parent() != this) return;
  // Focus goes back to the grid before hiding, so it is not left on an invisible control.
  if (mounted_->Focused() && CanFocus()) SetFocus();
  mounted_->SetVisible(false);
}

void TdcDBGrid::DoExit() {
  TdcCustomDBGrid::DoExit();
  // The focus may be going into the mounted control itself; only once it has settled elsewhere
  // does the control go.
  qn::ui::postCall(this, [this] {
    if (!Focused() && !(mounted_ && mounted_->Focused())) HideCustomControl();
  });
}

void TdcDBGrid::UpdateData() {
  TdcCustomDBGrid::UpdateData();
  if (mounted_ && mounted_->Visible()) mounted_->DoExit();
}

void TdcDBGrid::columnMoved(int FromIndex, int ToIndex) {
  // The control's rectangle belongs to the old column order, so it is hidden before the columns
  // move.
  HideCustomControl();
  TdcCustomDBGrid::columnMoved(FromIndex, ToIndex);
}

void TdcDBGrid::scrollOriginChanged() {
  TdcCustomDBGrid::scrollOriginChanged();
  // With dgRowSelect the first scrolled row is held at the title offset.
  if (DBOptions().Contains(dgRowSelect) && firstScrollRow() != TitleOffset()) setFirstScrollRow(TitleOffset());
  if (!mounted_ || !mounted_->Visible()) return;
  const TRect cell = cellBounds(mountedCell_.column, mountedCell_.row);
  // An empty rectangle means the mounted cell scrolled out of view, so the control is hidden; a
  // moved rectangle also hides it and repaints, so paintCellControl places it again.
  if (cell.IsEmpty()) {
    HideCustomControl();
  } else if (!(cell == mounted_->BoundsRect())) {
    HideCustomControl();
    Invalidate();
  }
}

bool TdcDBGrid::CanEdit() {
  const int column = SelectedIndex();
  // Cells with a control and memo cells never get the inplace editor; with dgAlwaysShowEditor it
  // is allowed only while the grid or the editor has focus.
  if (HasCellControl(column) || isMemoCell(column)) return false;
  if (DBOptions().Contains(dgAlwaysShowEditor) && !Focused() && !(cellEditor() && cellEditor()->Focused()))
    return false;
  return TdcCustomDBGrid::CanEdit();
}

// ---- painting ----

bool TdcDBGrid::mountedFieldShown() {
  TDataSet* ds = DataLink().DataSet();
  const AnsiString name = GetDataFieldOf(mounted_);
  // Without TFields, the grid's Selected list is searched; with them, the dataset field must exist
  // and be visible.
  if (!UseTFields()) return FindSelectedLine(Selected(), name) >= 0;
  const TField* field = ds ? ds->FindField(name) : nullptr;
  return field && field->Visible();
}

void TdcDBGrid::Paint() {
  // Row marks are refreshed before the cells are drawn, so RowMarks matches what this paint shows.
  RefreshSelectedMarks();
  if (mounted_ && mounted_->Visible() && !mountedFieldShown()) HideCustomControl();
  TdcCustomDBGrid::Paint();
}

void TdcDBGrid::DrawCell(int ACol, int ARow, TRect ARect, GridCellStates AState) {
  // Nested DrawCell calls made while a control is being placed draw plain cells; the flag is reset
  // even when drawing throws.
  if (painting_) {
    TdcCustomDBGrid::DrawCell(ACol, ARow, ARect, AState);
    return;
  }
  painting_ = true;
  try {
    // Under a cell's control lies the plain cell colour the grid chose.
    if (paintCellControl(ACol, ARow, ARect, AState)) GetPaintCanvas().fillRect(ARect);
    else TdcCustomDBGrid::DrawCell(ACol, ARow, ARect, AState);
  } catch (...) {
    painting_ = false;
    throw;
  }
  painting_ = false;
}

bool TdcDBGrid::paintCellControl(int ACol, int ARow, const TRect& ARect, GridCellStates AState) {
  const int dataColumn = ACol - IndicatorOffset();
  // Only the current data cell below the titles qualifies; the indicator column gives a negative
  // data column.
  const bool current = ACol == Col() && ARow == Row() && ARow >= TitleOffset() && dataColumn >= 0;
  if (current && customControlsEnabled() && HasCellControl(dataColumn) && editable() && !designing()) {
    if (TWinControl* control = cellControl(dataColumn)) {
      remember(control);
      // A control that already has focus only follows horizontal moves, so its own editing state
      // is not reset.
      if (control->Parent() == this && mountedIsActiveControl()) {
        const TRect now = control->BoundsRect();
        if (now.Left != ARect.Left || now.Right != ARect.Right) control->SetBoundsRect(ARect);
        return true;
      }
      // Screen row to record: with one title row, grid row 3 is record 2.
      const int record = ARow - TitleOffset();
      if (gridIsActiveControl() && HighlightCell(dataColumn, record, AState, {})) {
        TField* field = GetFields(dataColumn);
        // Lookup combos get the field's raw string; other controls get the displayed text of the
        // painted row's record, read by switching the link's active record temporarily and
        // restoring it even on a throw.
        if (ClassInheritsFromName(control->ClassInfo(), "TdcDBCustomLookupCombo")) {
          control->SetText(field->AsString());
        } else {
          const int active = DataLink().ActiveRecord();
          DataLink().SetActiveRecord(record);
          try {
            control->SetText(GetCellText(field));
          } catch (...) {
            DataLink().SetActiveRecord(active);
            throw;
          }
          DataLink().SetActiveRecord(active);
        }
        prepareControl(control, field->FieldName());
        control->SetBoundsRect(ARect);
        control->SetVisible(true);
        if (DBOptions().Contains(dgAlwaysShowEditor)) control->SetFocus();
        control->Invalidate();
        mountedCell_ = {ACol, ARow};
        return true;
      }
    }
  }
  // A visible control still sitting on this cell at the same rectangle is repainted and the cell
  // is not drawn over it.
  if (!designing() && mounted_ && mounted_->Visible() && mountedCell_ == GridCoord{ACol, ARow} &&
      mounted_->BoundsRect() == ARect) {
    mounted_->Invalidate();
    return true;
  }
  return false;
}
