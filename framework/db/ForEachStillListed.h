#pragma once
// Walks a list of listeners while each call may remove (and free) others: an element is called
// only if it is still in the list when its turn comes.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

template <typename T, typename Call>
void ForEachStillListed(const std::vector<T*>& list, Call call) {
  const auto walk = [&](std::span<T* const> listed) {
    for (T* item : listed)
      if (std::find(list.begin(), list.end(), item) != list.end()) call(item);
  };
  // A dataset tells its few sources, and a source its few links, of every move: a list that
  // short is kept on the stack while it is walked.
  constexpr size_t kOnStack = 8;
  if (list.size() <= kOnStack) {
    std::array<T*, kOnStack> listed;
    std::copy(list.begin(), list.end(), listed.begin());
    walk(std::span<T* const>(listed.data(), list.size()));
  } else {
    walk(std::vector<T*>(list));
  }
}
