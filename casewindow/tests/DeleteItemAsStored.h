#pragma once
// A workstation deleting a calendar item it has just read: the delete rests on the item as stored,
// as a screen's rests on the row it shows. Test code only.
#include "casewindow/calendar/CalendarStore.h"

namespace casewindow_test {

inline CalendarStore::Deletion deleteItemAsStored(CalendarStore& store, const AnsiString& group) {
  CalendarItem item;
  store.ReadItem(group, item);
  return store.DeleteItem(group, CalendarRowOfItem(item, group, {}), item);
}

}  // namespace casewindow_test
