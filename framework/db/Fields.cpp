#include "framework/db/Fields.h"

#include "framework/base/TextCase.h"

#include <algorithm>
#include <atomic>

#include "framework/db/Field.h"

TField* TFields::FindField(const AnsiString& name) const {
  const auto fold = [](AnsiString& text) {
    for (char& c : text) c = qn::ansiUpperChar(c);
  };
  if (byName_.empty()) {
    for (TField* f : fields_) {
      AnsiString key = f->FieldName();
      fold(key);
      byName_.emplace(std::move(key), f);
    }
  }
  // The room of the last name looked up is reused: nothing is allocated per search.
  folded_.assign(name);
  fold(folded_);
  const auto found = byName_.find(folded_);
  return found == byName_.end() ? nullptr : found->second;
}

std::uint64_t TFields::NewStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

int TFields::IndexOf(const TField* field) const {
  auto it = std::find(fields_.begin(), fields_.end(), field);
  return it == fields_.end() ? -1 : static_cast<int>(it - fields_.begin());
}

void TFields::Remove(TField* field) {
  fields_.erase(std::remove(fields_.begin(), fields_.end(), field), fields_.end());
  NamesChanged();
}

void TFields::SetFieldIndex(TField* field, int index) {
  int current = IndexOf(field);
  if (current < 0) return;
  index = std::clamp(index, 0, Count() - 1);
  fields_.erase(fields_.begin() + current);
  fields_.insert(fields_.begin() + index, field);
  // Of two fields of one name the first in the list is found.
  NamesChanged();
}
