// The published grid: its properties, binding to a dataset with the extension properties, the
// ControlType lines it registers, fixed data columns and the cell text.
#include "datagrid/grid/DBGrid.h"

#include "datagrid/grid/BlobFieldLoader.h"
#include "datagrid/grid/CellDisplayMapping.h"
#include "datagrid/datasets/DcDataSource.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/datasets/LookupFieldLists.h"
#include "datagrid/SelectedLists.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/TextCompare.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"

namespace {

// TdcDBGrid is registered as a class when the unit is loaded.
UnitRegistration unit("datagrid/DBGrid", {}, [] { RegisterClass<TdcDBGrid>(); });

const EnumerationType kMemoAttributeType{"TdcMemoAttribute",
                                         {"mSizeable", "mWordWrap", "mGridShow", "mViewOnly", "mDisableDialog"}};
const EnumerationType kEditControlOptionType{
    "TdcEditControlOption",
    {"ecoCheckboxSingleClick", "ecoSearchOwnerForm", "ecoDisableCustomControls", "ecoDisableDateTimePicker"}};

// The ControlType type of each SetControlType kind.
AnsiString controlTypeOfKind(int Kind) {
  // Kinds not listed, 0 and 1 among them, give an empty type.
  switch (Kind) {
    case 2: return "CheckBox";
    case 3:
    case 5:
    case 6: return "CustomEdit";
    case 4: return "Bitmap";
    case 7: return "RichEdit";
    case 8: return "ImageIndex";
    default: return {};
  }
}

bool hasCalculatedField(TDataSet* ds) {
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (ds->Fields()[i]->Calculated()) return true;
  return false;
}

}  // namespace

void TdcDBGrid::PublishProperties(PropertyPublisher<TdcDBGrid>& publish) {
  publish.Object(
      "DataSource", [](TdcDBGrid& grid) -> TDataSource* { return grid.DataSource(); },
      [](TdcDBGrid& grid, TDataSource* value) { grid.SetDataSource(value); });
  publish.Boolean("ControlInfoInDataset", &TdcDBGrid::ControlInfoInDataset, &TdcDBGrid::SetControlInfoInDataset);
  publish.StringList("ControlType", &TdcDBGrid::ControlType,
                     [](TdcDBGrid& grid, TStrings* value) { grid.SetControlType(value); });
  publish.Set("MemoAttributes", kMemoAttributeType, &TdcDBGrid::MemoAttributes, &TdcDBGrid::SetMemoAttributes);
  publish.Set("EditControlOptions", kEditControlOptionType, &TdcDBGrid::EditControlOptions,
              &TdcDBGrid::SetEditControlOptions);
  publish.Integer("FixedCols", &TdcDBGrid::FixedCols, &TdcDBGrid::SetFixedCols);
}

TdcDBGrid::TdcDBGrid(TComponent* AOwner) : TdcCustomDBGrid(AOwner) {}

TdcDBGrid::~TdcDBGrid() {
  // The bookmarks belong to the dataset's kind of bookmark: they go while it is still there.
  selection_.clear();
  shiftAnchor_.clear();
  // Removing the free notification means the mounted component no longer reports to this grid once
  // the grid is gone.
  if (mounted_) mounted_->RemoveFreeNotification(this);
}

// Returns null when the data source is not a TdcDataSource.
TdcDataSource* TdcDBGrid::GetDataSource() const { return dynamic_cast<TdcDataSource*>(DataSource()); }

void TdcDBGrid::SetControlType(TStrings* Value) {
  // A null list is ignored; otherwise the lines are assigned into the grid's own list.
  if (Value) controlType_.Assign(*Value);
}

void TdcDBGrid::SetMemoAttributes(TdcMemoAttributes Value) {
  memoAttributes_ = Value;
  // While the link is active, the grid binds again so the new attributes take effect.
  if (DataLink().Active()) bind();
}

void TdcDBGrid::SetTitleColor(TColor Value) {
  // The same colour is a no-op; a new colour also lays out the columns again.
  if (Value == TitleColor()) return;
  TdcCustomDBGrid::SetTitleColor(Value);
  LayoutColumns();
}

bool TdcDBGrid::designing() const { return ComponentState().Contains(csDesigning); }

// ---- binding ----

void TdcDBGrid::LinkActive(bool Value) {
  // On deactivation, the date-time picker's field is cleared and the bound dataset is forgotten,
  // so the same dataset binds again when it comes back. On activation, bind runs only for a
  // different dataset.
  if (!Value) {
    if (dateTimePicker_) SetDataFieldOf(dateTimePicker_, "");
    boundDataSet_ = nullptr;
  }
  TdcCustomDBGrid::LinkActive(Value);
  TDataSet* ds = DataLink().DataSet();
  if (Value && ds != boundDataSet_) {
    boundDataSet_ = ds;
    bind();
  }
}

void TdcDBGrid::bind() {
  TDataSet* ds = DataLink().DataSet();
  // binding_ turns away any bind reached from within a bind already running.
  if (binding_ || !DataSource() || !ds) return;
  // A dataset without the extension properties gets a message, and the data source is detached.
  if (!IsExtendedDataSet(ds)) {
    MessageDlg("dcGrid must use an Intavo compatible TDataSet.", mtInformation, {mbOK}, 0);
    SetDataSource(nullptr);
    return;
  }
  binding_ = true;
  // DisableControls is paired with EnableControls, and binding_ is reset, on both the normal path
  // and the exception path.
  ds->DisableControls();
  try {
    mountCustomControls();
    remember(nullptr);
    if (controlInfoInDataset_) {
      RemoveEntriesOfMissingFields(ds, GetLookupFieldList(ds), GetLookupLinkList(ds), GetControlTypeList(ds));
      RemoveUnresolvedControlTypes(ds, ds);
    }
    // A non-empty Selected list is applied at design time, or at run time only when the dataset
    // has no calculated field.
    if (Selected().Count() > 0 && (designing() || !hasCalculatedField(ds))) {
      if (UseTFields()) {
        ApplySelectedToFields(ds, Selected());
      } else {
        controlsMounted_ = false;
        mountCustomControls();
        LayoutColumns();
      }
    }
    // At design time with TFields, the Selected list is rebuilt from the fields.
    if (designing() && UseTFields()) {
      BuildSelectedFromFields(ds, Selected());
      UpdateRowCount();
    }
  } catch (...) {
    binding_ = false;
    ds->EnableControls();
    throw;
  }
  binding_ = false;
  ds->EnableControls();
}

void TdcDBGrid::Loaded() {
  TdcCustomDBGrid::Loaded();
  // Controls are mounted here if nothing mounted them during loading.
  if (!controlsMounted_) {
    mountCustomControls();
    LayoutColumns();
  }
}

// RichEdit and CustomEdit kinds mount the named control when it is found and custom controls are
// enabled. The line is stored on the dataset or on the grid, as ControlInfoInDataset selects.
void TdcDBGrid::SetControlType(const AnsiString& FieldName, int Kind, const AnsiString& ControlName) {
  const AnsiString type = controlTypeOfKind(Kind);
  if (type == "RichEdit" || type == "CustomEdit") {
    if (TWinControl* control = findNamedControl(ControlName); control && customControlsEnabled())
      mountControl(control, FieldName);
  }
  TObject* holder = controlInfoInDataset_ ? static_cast<TObject*>(DataLink().DataSet()) : this;
  SetFieldControlType(holder, FieldName, type, ControlName);
}

FieldControlType TdcDBGrid::GetControlType(TField* Field) {
  const TObject* holder = controlInfoInDataset_ ? static_cast<const TObject*>(Field->DataSet()) : this;
  FieldControlType line = GetFieldControlType(holder, Field->FieldName());
  // Lines that name a control read as empty while custom controls are disabled.
  if (!customControlsEnabled() && IsControlNamingType(line.Type)) return {};
  return line;
}

// ---- fixed columns ----

void TdcDBGrid::SetFixedCols(int Value) {
  // The value is checked only at design time: a negative value, or one not below the field count
  // while the link is active, warns and keeps the old value. At run time any value is stored, and
  // SetColumnAttributes applies it only when it lies between 0 and the field count.
  if (designing() && (Value < 0 || (DataLink().Active() && Value >= GetFieldCount()))) {
    MessageDlg("Invalid value for FixedCols", mtWarning, {mbOK}, 0);
    return;
  }
  fixedDataCols_ = Value;
  LayoutColumns();
}

void TdcDBGrid::SetColumnAttributes() {
  TdcCustomDBGrid::SetColumnAttributes();
  TDataSet* ds = DataLink().DataSet();
  if (!ds) return;
  if (ds->Active() && fixedDataCols_ > 0 && fixedDataCols_ < GetFieldCount())
    TCustomGrid::SetFixedCols(IndicatorOffset() + fixedDataCols_);
  for (int i = 0; i < GetFieldCount(); ++i) {
    const int column = i + IndicatorOffset();
    TField* field = GetFields(i);
    // Fixed columns never take Tab. Editable calculated columns take it when they have a cell
    // control, are the selection column, or show Bitmap or ImageIndex. Other columns keep their
    // setting.
    if (column < TCustomGrid::FixedCols()) {
      setColumnTakesTab(column, false);
    } else if (field->Calculated() && !field->ReadOnly()) {
      const AnsiString type = GetControlType(field).Type;
      if (cellControl(i) || isSelectionColumn(i) || SameText(type, "Bitmap") || SameText(type, "ImageIndex"))
        setColumnTakesTab(column, true);
    }
  }
  // The current cell moves off a fixed column onto the first scrolled column.
  if (Col() < TCustomGrid::FixedCols() && columnCount() > TCustomGrid::FixedCols())
    moveCurrentCell(TCustomGrid::FixedCols(), Row());
}

// ---- the cell text ----

AnsiString TdcDBGrid::GetCellText(TField* Field) {
  // RichEdit blobs get their text through the hidden rich edit. If that control is not a loader,
  // the code falls through to the cases below.
  if (Field->IsBlob() && SameText(GetControlType(Field).Type, "RichEdit")) {
    TWinControl* hidden = hiddenRichEdit();
    if (auto* loader = dynamic_cast<BlobFieldLoader*>(hidden)) {
      loader->LoadFromBlobField(Field);
      return hidden->Text();
    }
  }
  const TFieldType type = Field->DataType();
  if (type == ftMemo || type == ftFmtMemo) {
    TDataSet* ds = Field->DataSet();
    // An empty dataset that is not inserting shows a blank memo. Without mGridShow, or when
    // AsString throws, the cell shows "(Memo)".
    if (ds->Bof() && ds->Eof() && ds->State() != dsInsert) return {};
    if (!memoAttributes_.Contains(mGridShow)) return "(Memo)";
    try {
      return Field->AsString();
    } catch (const std::exception&) {
      return "(Memo)";
    }
  }
  const FieldControlType line = GetControlType(Field);
  // For lines that name a control, Params names a display mapping; a mapped value is shown, and
  // otherwise the field's DisplayText is used.
  if (IsControlNamingType(line.Type)) {
    if (auto* mapping = dynamic_cast<CellDisplayMapping*>(findNamedControl(line.Params))) {
      AnsiString shown;
      if (mapping->GetMappedDisplayText(Field->AsString(), shown)) return shown;
    }
  }
  return Field->DisplayText();
}
