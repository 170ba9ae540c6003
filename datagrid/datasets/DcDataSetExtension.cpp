/*
 * Implements the per-dataset extension. The dataset calls its protocol steps, and the cursor calls
 * the static RecordFilter with the dataset as client data, which finds the extension again through
 * ExtensionOf. The filter handle is valid only while the cursor is open: CursorClosed forgets it,
 * and CursorPrepared installs a new one when OnFilter is set.
 */
#include "datagrid/datasets/DcDataSetExtension.h"

#include "datagrid/datasets/CursorFilters.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/pictures/FieldPictureMasks.h"
#include "datagrid/datasets/LookupFieldLists.h"
#include "datagrid/datasets/LookupFieldResolution.h"
#include "framework/ui/kernel/PendingInput.h"
#include "framework/ui/kernel/Screen.h"
#include "recordmgr/BDEDataset.h"

const EnumerationType kFilterOptionsType{"TdcFilterOptions", {"foEnabled", "foShowHourGlass", "foCancelOnEscape"}};

DcDataSetExtension::DcDataSetExtension(TttBDEDataset& dataSet) : dataSet_(dataSet) {}

DcDataSetExtension::~DcDataSetExtension() { FreeLookupTables(); }

void DcDataSetExtension::FreeLookupTables() {
  // Swapping into a local empties lookupTables_ before any table is deleted, so code reached
  // during those deletes sees an empty list.
  TdcLookupTableList tables;
  tables.swap(lookupTables_);
  for (TdcTable* table : tables) delete table;
}

void DcDataSetExtension::SetOnFilter(const TFilterRecordEvent& handler) {
  onFilter_ = handler;
  // Without a cursor only the handler is stored; CursorPrepared installs the filter later.
  if (!dataSet_.Handle()) return;
  InstallCallbackFilter(onFilter_ ? &DcDataSetExtension::RecordFilter : nullptr, &dataSet_, filterHandle_);
}

void DcDataSetExtension::SetFilterOptions(std::uint64_t value) {
  const bool wasEnabled = FilteringEnabled();
  filterOptions_ = value;
  if (wasEnabled != FilteringEnabled() && dataSet_.Active() && onFilter_) refetchKeepingPosition();
}

void DcDataSetExtension::refetchKeepingPosition() {
  dataSet_.CursorPosChanged();
  dataSet_.Resync(0);
}

void DcDataSetExtension::CursorPrepared() {
  filterCount_ = 0;
  if (onFilter_) InstallCallbackFilter(&DcDataSetExtension::RecordFilter, &dataSet_, filterHandle_);
}

void DcDataSetExtension::CursorClosed() {
  // Cleared without DropFilter, because the filter went with the cursor.
  filterHandle_ = nullptr;
  RestoreArrowCursor();
}

void DcDataSetExtension::CalculateLookupFields() {
  RemoveEntriesOfMissingFields(&dataSet_, &LookupFields, &LookupLinks, &ControlType);
  RefreshLookupFields(&dataSet_, LookupFields, LookupLinks, lookupTables_);
}

void DcDataSetExtension::ValidateBeforePost() {
  if (ValidateWithMask) ValidatePictureMasks(&dataSet_, OnInvalidValue);
}

void DcDataSetExtension::RestoreArrowCursor() {
  if (!hourglassShown_) return;
  hourglassShown_ = false;
  Screen->SetCursor(crDefault);
}

int16_t DcDataSetExtension::RecordFilter(uintptr_t clientData, void* record, int32_t) {
  auto* dataSet = reinterpret_cast<TttBDEDataset*>(clientData);
  DcDataSetExtension* extension = ExtensionOf(dataSet);
  // Client data that is not a library dataset lets every record through (1).
  return !extension || extension->recordFilter(record) ? 1 : 0;
}

bool DcDataSetExtension::recordFilter(void* record) {
  // inFilter_ makes a call that re-enters while the handler runs accept its record unchecked.
  if (!onFilter_ || inFilter_ || !FilteringEnabled()) return true;
  inFilter_ = true;
  const bool accept = dataSet_.FilterRecordWith(record, onFilter_);
  inFilter_ = false;
  if (!accept && (filterOptions_ & (1u << dfoShowHourglass)) && !hourglassShown_) {
    hourglassShown_ = true;
    Screen->SetCursor(crHourGlass);
  }
  if (filterOptions_ & (1u << dfoCancelOnEscape)) {
    // filterCount_ cycles through 1..31999 and then 0, which is 32000 values and a multiple of
    // 100, so the Escape check stays every hundredth call across the wrap.
    filterCount_ = filterCount_ >= FilterCountWrap ? 0 : filterCount_ + 1;
    if (filterCount_ % EscapeCheckEvery == 0 && CheckEscapeStopsFiltering(&dataSet_) && OnFilterEscape)
      OnFilterEscape(&dataSet_);
  }
  return accept;
}

DcDataSetExtension* ExtensionOf(TObject* DataSet) {
  auto* extended = dynamic_cast<DcExtendedDataSet*>(DataSet);
  return extended ? &extended->Extension() : nullptr;
}

bool CheckEscapeStopsFiltering(TDataSet* DataSet) {
  // With no pending Escape nothing changes. With one, a library dataset stops filtering through
  // its extension, and any other dataset has its enabled option cleared by
  // SetFilterOptionsEnabled.
  if (!qn::ui::pendingEscapePressed()) return false;
  if (DcDataSetExtension* extension = ExtensionOf(DataSet))
    extension->StopFiltering();
  else
    SetFilterOptionsEnabled(DataSet, false);
  return true;
}
