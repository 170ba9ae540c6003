// The filters of a cursor: tested on every record the cursor positions on while one is active.
#include <cstring>

#include "recordmgr/engine/BaseTable.h"
#include "recordmgr/EngineError.h"

// The filter is built before the list is touched, so a filter that cannot be built adds nothing.
// RecheckFilters then recomputes the filters-active flag, and the out parameter is set last, so a
// failure leaves it as it was.
void TBaseTable::AddFilter(uintptr_t clientData, uint16_t priority, bool canAbort, const void* expression,
                           FilterCallback callback, TFilterListItem*& filter) {
  auto* item = new TFilterListItem(this, clientData, priority, canAbort, expression, callback);
  filterList_->Add(item);
  RecheckFilters();
  filter = item;
}

// Without a filter, every filter is freed. A filter that is not in the list returns early, and the
// flag is not rechecked.
void TBaseTable::DropFilter(TFilterListItem* filter) {
  if (!filter) {
    filterList_->FreeAll();
  } else {
    const int index = filterList_->IndexOf(filter);
    if (index < 0) return;
    // The filter leaves the list before it is freed, so the list never holds a freed pointer.
    filterList_->Delete(index);
    delete filter;
  }
  RecheckFilters();
}

int TBaseTable::filterIndex(TFilterListItem* filter) const {
  const int index = filterList_->IndexOf(filter);
  if (index < 0) RaiseEngineError(DBIERR_NOSUCHFILTER);
  return index;
}

// filterIndex is called only for its error: a filter that is not listed raises 10050 before it is
// changed.
void TBaseTable::ActivateFilter(TFilterListItem* filter) {
  if (filter) {
    filterIndex(filter);
    filter->SetActive(true);
  } else {
    for (int i = 0; i < filterList_->Count(); ++i) static_cast<TFilterListItem*>(filterList_->Items(i))->SetActive(true);
  }
  filtersActive_ = true;
}

// Without a filter, every filter is switched off and the flag is cleared directly, so no recheck
// is needed.
void TBaseTable::DeactivateFilter(TFilterListItem* filter) {
  if (!filter) {
    for (int i = 0; i < filterList_->Count(); ++i)
      static_cast<TFilterListItem*>(filterList_->Items(i))->SetActive(false);
    filtersActive_ = false;
    return;
  }
  filterIndex(filter);
  // An already inactive filter changes nothing, so the flag keeps its value.
  if (!filter->Active()) return;
  filter->SetActive(false);
  RecheckFilters();
}

// Filters are searched in list order. The flag ends up true exactly when some listed filter is
// active.
TFilterListItem* TBaseTable::RecheckFilters() {
  for (int i = 0; i < filterList_->Count(); ++i) {
    auto* filter = static_cast<TFilterListItem*>(filterList_->Items(i));
    if (filter->Active()) {
      filtersActive_ = true;
      return filter;
    }
  }
  filtersActive_ = false;
  return nullptr;
}

void TBaseTable::GetFilterInfo(TFilterListItem* filter, FilterInfo& info) {
  // Zeroing the info first means that asking about no filter, when the list is empty, returns all
  // zeros.
  std::memset(&info, 0, sizeof info);
  int index = 0;
  if (filter) {
    index = filterIndex(filter);
  } else {
    if (filterList_->Count() == 0) return;
    filter = static_cast<TFilterListItem*>(filterList_->Items(0));
  }
  info.Index = static_cast<uint16_t>(index);
  info.Filter = filter;
  info.ClientData = filter->ClientData();
  info.Priority = filter->Priority();
  // Booleans are reported as -1 for true and 0 for false.
  info.CanAbort = filter->CanAbort() ? -1 : 0;
  info.Callback = filter->Callback();
  info.Expression = filter->Expression().empty() ? nullptr : filter->Expression().data();
  info.Active = filter->Active() ? -1 : 0;
}

// The record under test is the driver's buffer; a filter reads its fields but never writes them.
bool TBaseTable::AcceptsRecord(const void* record) {
  void* tested = const_cast<void*>(record);
  // The loop stops at the first filter that rejects the record; an empty list accepts every
  // record.
  for (int i = 0; i < filterList_->Count(); ++i)
    if (!static_cast<TFilterListItem*>(filterList_->Items(i))->Accepts(tested)) return false;
  return true;
}
