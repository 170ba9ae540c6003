/*
 * Splits a Btrieve table name into the plain name and the owner and layout options a table keeps.
 */
#include "recordmgr/btrieve/TableNameOptions.h"

#include <algorithm>
#include <cstring>

#include "framework/base/TextCase.h"
#include "recordmgr/BtrieveConstants.h"

bool ExtractTableOption(const char* Key, const char* Source, AnsiString& Destination, size_t MaxLength) {
  if (Source == nullptr) return false;
  const AnsiString source(Source);
  // The key is looked for in an upper-cased copy, so ";owner:" matches too, but the value is cut
  // from the original text and keeps its case.
  const size_t at = UpperCase(source).find(Key);
  if (at == AnsiString::npos) return false;
  const size_t start = at + std::strlen(Key);
  const size_t end = source.find(';', start);
  // Without a following ";", MaxLength is passed and substr stops at the text's end.
  const size_t length = end == AnsiString::npos ? MaxLength : std::min(end - start, MaxLength);
  Destination = source.substr(start, length);
  return true;
}

std::optional<AnsiString> TableNameOptions::SetTableName(const char* Name) {
  if (Name == nullptr) return std::nullopt;
  const AnsiString name = AnsiString(Name).substr(0, TableNameLength);
  ExtractTableOption(OwnerOptionKey, name.c_str(), OwnerName, OwnerNameLength);
  // Cleared first, so a name without ";RES:" leaves no earlier layout name behind.
  LayoutName.clear();
  HasLayoutResource = ExtractTableOption(ResOptionKey, name.c_str(), LayoutName, LayoutNameLength);
  return name.substr(0, name.find(';'));
}
