/*
 * Keeps a matter's retainer-reserve flag as one line of a descriptions table. The line has a
 * 16-character key (client code, suffix, line number 99) and a 50-character Descr whose first
 * character is Y or N. RetainerReserveKey and RetainerReserveData build that text, kParts slices
 * it into the table's fields, and findLine positions the table on the line by its first three
 * fields. StoreRetainerReserve locks the line with Edit before reading it again, then cancels,
 * rewrites Descr, or appends a whole new line, and posts.
 */
#include "casewindow/matter/RetainerReserveRecord.h"

#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/DatasetLockRetry.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"

namespace {

// The line's fields as they stand in the data text.
struct LinePart {
  // The table field that the slice fills or is matched against.
  const char* field;
  // Offset of the slice within the text built by RetainerReserveData.
  std::size_t at;
  std::size_t size;
};
// The offsets chain: 0+7, 7+7, 14+2 and 16+50 give 66, the width RetainerReserveData pads to, so
// Descr starts with the Y/N flag.
constexpr LinePart kParts[] = {{"ClientCode", 0, 7}, {"CaseSuffix", 7, 7}, {"DescNum", 14, 2}, {"Descr", 16, 50}};
constexpr std::size_t kFlagAt = 16;

// The substr slice of Data that Part describes.
AnsiString part(const AnsiString& Data, const LinePart& Part) { return Data.substr(Part.at, Part.size); }

}  // namespace

AnsiString RetainerReserveKey(const AnsiString& Client, const AnsiString& Suffix) {
  // Client is left-justified and suffix right-justified in 7 each, then "99", for 16 characters in
  // all: client "AB" and suffix "12" give "AB" plus 5 spaces, then 5 spaces and "12", then "99".
  return Format("%-7s%7s99", {Trim(Client), Trim(Suffix)});
}

AnsiString RetainerReserveData(const AnsiString& Key, bool ReserveOn) {
  // The flag lands at offset 16, the first character of Descr, and the rest of Descr is spaces.
  return Format("%-66s", {Key + (ReserveOn ? "Y" : "N")});
}

namespace {

bool findLine(TdcTbTable& Descriptions, const AnsiString& Data) {
  // Only the key's three slices are searched, so the flag in Data does not affect which line is
  // found.
  return Descriptions.FindKey({part(Data, kParts[0]), part(Data, kParts[1]), part(Data, kParts[2])});
}

}  // namespace

bool StoredRetainerReserve(TdcTbTable& Descriptions, const AnsiString& Client, const AnsiString& Suffix) {
  // The false flag only fills the text; findLine reads the key alone.
  const AnsiString data = RetainerReserveData(RetainerReserveKey(Client, Suffix), false);
  if (!findLine(Descriptions, data)) return false;
  const AnsiString stored = Descriptions.FieldByName("Descr")->AsString();
  return !stored.empty() && stored[0] == 'Y';
}

void StoreRetainerReserve(TdcTbTable& Descriptions, const AnsiString& Client, const AnsiString& Suffix, bool ReserveOn,
                          std::optional<bool> Compared) {
  const AnsiString data = RetainerReserveData(RetainerReserveKey(Client, Suffix), ReserveOn);
  const bool lined = findLine(Descriptions, data);
  // Edit takes the record lock, so the Descr read next is the value as stored under that lock.
  if (lined) RetryWhileRecordLocked([&Descriptions] { Descriptions.Edit(); });
  const AnsiString text = lined ? Descriptions.FieldByName("Descr")->AsString() : AnsiString();
  const bool stored = !text.empty() && text[0] == 'Y';
  const bool changedSinceCompared = Compared && stored != *Compared;
  // Nothing to write, or another workstation's change must stand, so the lock taken by Edit is
  // released.
  if (lined && (stored == ReserveOn || changedSinceCompared)) {
    Descriptions.Cancel();
    return;
  }
  if (lined) {
    // An existing line keeps its key fields; only Descr (flag plus padding) is rewritten.
    Descriptions.FieldByName("Descr")->SetAsString(part(data, kParts[3]));
  } else {
    Descriptions.Append();
    // A new line gets all four fields, key and Descr alike, from the same text.
    for (const LinePart& p : kParts) Descriptions.FieldByName(p.field)->SetAsString(part(data, p));
  }
  try {
    RetryWhileRecordLocked([&Descriptions] { Descriptions.Post(); });
  } catch (...) {
    // A refused or failed post leaves the table out of edit or append before the error goes on to
    // the caller.
    Descriptions.Cancel();
    throw;
  }
}
