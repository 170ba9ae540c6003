/*
 * Helpers the list controls share: index checking, finding a remembered item again after the items
 * change, and type-ahead search by prefix.
 */
#include "framework/ui/controls/ItemLists.h"

#include <string>

#include "framework/base/Exception.h"
#include "framework/base/ListIndex.h"
#include "framework/base/TextCompare.h"

namespace qn::ui {

void checkItemIndex(int index, int count) {
  // -1 passes as "no item". With count 3, indices -1 to 2 pass and 3 raises.
  if (index < -1 || index >= count) RaiseListIndexError(index);
}

ItemIdentity identityOf(const TStrings& items, int index) { return {items.Get(index), items.GetObject(index)}; }

int findItemAgain(const TStrings& items, const ItemIdentity& item, int hint) {
  auto same = [&](int i) { return items.Get(i) == item.text && items.GetObject(i) == item.object; };
  // The old place is tried first, so an item that has not moved is found without a scan.
  if (hint >= 0 && hint < items.Count() && same(hint)) return hint;
  for (int i = 0; i < items.Count(); ++i)
    if (same(i)) return i;
  return -1;
}

int findItemWithPrefix(const TStrings& items, const AnsiString& prefix, int start) {
  const int count = items.Count();
  if (count == 0) return -1;
  if (start < 0 || start >= count) start = 0;
  for (int step = 0; step < count; ++step) {
    // The modulo wraps the search: with 5 items and start 3 the order is 3, 4, 0, 1, 2. An empty
    // prefix matches the start item.
    const int i = (start + step) % count;
    const AnsiString item = items.Get(i);
    if (item.size() >= prefix.size() && AnsiSameText(item.substr(0, prefix.size()), prefix)) return i;
  }
  return -1;
}

}  // namespace qn::ui
