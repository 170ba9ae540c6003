/*
 * Keeps the filter syntax's three operator words and warns when a change makes two of them equal.
 */
#include "datagrid/filter/FieldOperators.h"

#include "datagrid/StringHelpers.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Dialogs.h"

void TdcFieldOperators::set(AnsiString& word, const AnsiString& Value) {
  const AnsiString trimmed = Trim(Value);
  // Surrounding blanks are dropped first; a value that trims to the current word changes nothing
  // and never warns.
  if (trimmed == word) return;
  word = trimmed;
  // All three pairs are checked after the store: SetAndChar(" OR ") stores "OR", which matches
  // "or" ignoring case, so the warning shows.
  if (StrEqualNoCase(orChar_, andChar_) || StrEqualNoCase(orChar_, nullChar_) || StrEqualNoCase(andChar_, nullChar_))
    MessageDlg("Operators do not have a unique value.", mtWarning, {mbOK}, 0);
}

void TdcFieldOperators::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TdcFieldOperators*>(Source)) {
    // Copies the words directly, skipping set(), so no trimming or warning happens here.
    orChar_ = other->orChar_;
    andChar_ = other->andChar_;
    nullChar_ = other->nullChar_;
    return;
  }
  TPersistent::Assign(Source);
}
