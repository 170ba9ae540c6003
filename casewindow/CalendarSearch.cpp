/*
 * Turns docket search criteria into an index and key range, reads the calendar table through that
 * range into display rows, and folds a group's records (those with a suffix above 1) into one row
 * that lists their attorneys. ChooseCalendarRange depends only on the criteria. Run calls it, sets
 * the range on the table, filters each record by date, attorney and item code, and builds rows
 * with rowOfRecord. When the index does not keep a group's records together, Run marks those rows
 * and fetchGroupAttorneys reads each group afterwards on index 5. Both cancel the range when they
 * finish and when reading the table throws.
 */
#include "casewindow/CalendarSearch.h"

#include <cctype>

#include "core/FileDates.h"
#include "core/MessageBoxes.h"
#include "datagrid/DcTbTable.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"

namespace {

// Pads with spaces or cuts the text to width, so fixed-width comparisons and substr always have
// that many characters; "AB" at width 4 becomes "AB  ".
AnsiString fieldText(TDataSet& table, const char* name, size_t width) {
  AnsiString text = table.FieldByName(name)->AsString();
  text.resize(width, ' ');
  return text;
}

// 0 when the suffix is blank or does not start with a digit. Otherwise stoi reads the leading
// digits, so "3x" gives 3. Five characters cannot overflow an int.
int suffixOf(TDataSet& record) {
  const AnsiString text = Trim(fieldText(record, "JoinSuffix", 5));
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
  return std::stoi(text);
}

VariantArray keys(std::initializer_list<AnsiString> texts) { return VariantArray(texts.begin(), texts.end()); }

}  // namespace

CalendarRange ChooseCalendarRange(const CalendarCriteria& Criteria) {
  // The client is left-justified to 7, the suffix right-justified to 7 and the attorney
  // left-justified to 4, the widths of the index keys. Client "AB" becomes "AB     ".
  const AnsiString client = Format("%-7s", {Trim(Criteria.Client)});
  const AnsiString suffix = Format("%7s", {Trim(Criteria.Suffix)});
  const AnsiString attorney = Format("%-4s", {Trim(Criteria.Attorney)});
  const bool hasClient = !Trim(Criteria.Client).empty();
  const bool hasSuffix = !Trim(Criteria.Suffix).empty();
  const bool hasAttorney = !Trim(Criteria.Attorney).empty();
  CalendarRange range;
  // The branches are tried in order. Import always uses index 3 on blank keys. With neither client
  // nor attorney, index 1 bounds the dates. With the attorney alone, index 4 is used. A client
  // with an attorney uses index 3. A client alone uses index 2.
  if (Criteria.Import) {
    const AnsiString blank7(7, ' ');
    range.Index = "3";
    range.Start = keys({blank7, blank7, AnsiString(4, ' ')});
    range.End = keys({blank7, blank7, AnsiString(4, ' '), "999999", "9999", "99999999", "99999"});
  } else if (!hasClient && !hasAttorney) {
    range.Index = "1";
    range.Start = keys({Criteria.From});
    range.End = keys({Criteria.To, "9999", "99999999", "99999", "ZZZZZZZ", "ZZZZZZZ"});
  } else if (!hasClient) {
    range.Index = "4";
    range.Start = keys({attorney});
    range.End = keys({attorney, "999999", "9999", "99999999", "99999"});
  } else if (hasAttorney) {
    range.Index = "3";
    if (hasSuffix) {
      range.Start = keys({client, suffix, attorney});
      range.End = keys({client, suffix, attorney, "999999", "9999", "99999999", "99999"});
    } else {
      range.Start = keys({client});
      range.End = keys({client, "ZZZZZZZ", "ZZZZ", "999999", "9999", "99999999", "99999"});
      range.AttorneyMustMatch = true;
    }
  } else {
    range.Index = "2";
    if (hasSuffix) {
      range.Start = keys({client, suffix});
      range.End = keys({client, suffix, "999999", "9999", "99999999", "99999"});
    } else {
      range.Start = keys({client});
      range.End = keys({client, "ZZZZZZZ", "999999", "9999", "99999999", "99999"});
    }
  }
  // Index 1's range already runs from From to To. The default "010101" to "991231" dates need no
  // check either, so only other narrower dates filter.
  range.DateFilter = range.Index != "1" && !(Criteria.From == "010101" && Criteria.To == "991231");
  return range;
}

// Reads the code table read-only and keeps only type "I" rows. The key is the code's first two
// characters, trimmed; the value is one character, which always exists because of the padding. A
// later row with the same key overwrites an earlier one.
ItemColours ReadItemColours(const AnsiString& DataFolder) {
  ItemColours colours;
  TdcTbTable codes(nullptr);
  codes.SetTableName(DataFolder + "\\YTable.qf;RES:SIMPLECD");
  codes.SetIndexName("1");
  codes.SetReadOnly(true);
  codes.Open();
  for (codes.First(); !codes.Eof(); codes.Next()) {
    if (fieldText(codes, "type code", 1) != "I") continue;
    colours[Trim(fieldText(codes, "code", 4).substr(0, 2))] = fieldText(codes, "statement group function", 1)[0];
  }
  codes.Close();
  return colours;
}

CalendarSearch::CalendarSearch(TdcTbTable& Calendar) : calendar_(Calendar) {}

CalendarRow CalendarSearch::rowOfRecord(TDataSet& Record, bool Import, const ItemColours& Colours) {
  CalendarRow row;
  // On Import the matter column stays empty. When the time cannot be translated, an error is
  // shown, but the row is still returned.
  row[calcol::Group] = fieldText(Record, "JoinPrefix", 8);
  if (!Import)
    row[calcol::Matter] = Trim(fieldText(Record, "Client", 7)) + "-" + Trim(fieldText(Record, "Case", 7));
  FileDateToDisplay(fieldText(Record, "Date", 6), true, row[calcol::Date]);
  if (!CalendarTimeColumn(fieldText(Record, "Time", 4), fieldText(Record, "Unused", 4), row[calcol::Time]))
    ShowErrorBox("Unable to translate time value.\r\rPlease contact Vantor, Inc. for assistance.");
  const AnsiString itemCode = Trim(fieldText(Record, "itemcode1", 2));
  row[calcol::ItemCode1] = itemCode;
  const auto colour = Colours.find(itemCode);
  if (!itemCode.empty() && colour != Colours.end()) row[calcol::Colour] = AnsiString(1, colour->second);
  row[calcol::ItemCode2] = Trim(fieldText(Record, "itemcode2", 2));
  row[calcol::PlaceCode] = Trim(fieldText(Record, "placecode", 2));
  // The first piece is padded to 60 and each of the six others to 72, so every piece starts at a
  // fixed offset; only the end of the whole is trimmed.
  AnsiString description = fieldText(Record, "ItemDesc1", 60);
  for (const char* name : {"ItemDesc2", "ItemDesc3", "ItemDesc4", "ItemDesc5", "ItemDesc6", "ItemDesc7"})
    description += fieldText(Record, name, 72);
  row[calcol::Description] = TrimRight(description);
  row[calcol::PlaceName] = TrimRight(fieldText(Record, "PlaceName", 60));
  row[calcol::ItemNote] = TrimRight(fieldText(Record, "ItemNote", 60));
  row[calcol::OppAtty] = TrimRight(fieldText(Record, "OppAtty", 60));
  row[calcol::Attorneys] = fieldText(Record, "Atty", 4);
  return row;
}

void CalendarSearch::Run(const CalendarCriteria& Criteria, const ItemColours& Colours) {
  Rows.clear();
  // At least 2 even when no group is found, so the attorney column never becomes narrower than two
  // members.
  LargestSuffix = 2;
  const CalendarRange range = ChooseCalendarRange(Criteria);
  const AnsiString attorney = Format("%-4s", {Trim(Criteria.Attorney)});
  const AnsiString itemCode = Trim(Criteria.ItemCode);
  // Groups follow each other on the date and matter indexes; on the others each member stands
  // alone among its attorney's records and the group is read afterwards by its number.
  const bool foldInLine = range.Index == "1" || range.Index == "2";
  bool pending = false;
  calendar_.CancelRange();
  calendar_.SetIndexName(range.Index);
  calendar_.SetRange(range.Start, range.End);
  try {
    for (calendar_.First(); !calendar_.Eof(); calendar_.Next()) {
      const AnsiString date = fieldText(calendar_, "Date", 6);
      if (date == "++++++") continue;
      // YYMMDD texts compare as strings, so "240115" < "240201" holds as dates do within those
      // two-digit years.
      if (range.DateFilter && (date < Criteria.From || date > Criteria.To)) continue;
      if (range.AttorneyMustMatch && fieldText(calendar_, "Atty", 4) != attorney) continue;
      if (!itemCode.empty() && Trim(fieldText(calendar_, "itemcode1", 2)) != itemCode) continue;
      const int suffix = Criteria.Import ? 0 : suffixOf(calendar_);
      const AnsiString group = fieldText(calendar_, "JoinPrefix", 8);
      if (suffix > 1) {
        LargestSuffix = std::max(LargestSuffix, suffix);
        const AnsiString member = Format("%-5s", {fieldText(calendar_, "Atty", 4)});
        if (foldInLine) {
          // In line, a record of the same group as the previous row, while that row still carries
          // "+", only adds its attorney. Records "AB", "CD", "EF" of one group give one row with
          // Attorneys "AB   CD   EF   " (each %-5s of a 4-wide field).
          if (!Rows.empty() && Rows.back()[calcol::Group] == group && Rows.back()[calcol::PendingGroup] == "+") {
            Rows.back()[calcol::Attorneys] += member;
            continue;
          }
        }
        Rows.push_back(rowOfRecord(calendar_, Criteria.Import, Colours));
        Rows.back()[calcol::Attorneys] = member;
        // In line the mark only tells the next record that this row is a group's; it is cleared
        // below. Otherwise it names the group still to be read.
        Rows.back()[calcol::PendingGroup] = foldInLine ? AnsiString("+") : group;
        pending = pending || !foldInLine;
      } else {
        Rows.push_back(rowOfRecord(calendar_, Criteria.Import, Colours));
      }
      const int count = static_cast<int>(Rows.size());
      // Counts rows, not records: folded records skip these checks through the continue. A No at a
      // multiple of 1000 keeps the rows found so far.
      if (count % 25 == 0 && OnProgress) OnProgress(count);
      if (count % 1000 == 0 &&
          !AskYesNo(IntToStr(count) + " items have been found so far." + "\r\r" + "Continue with search?"))
        break;
    }
  } catch (...) {
    calendar_.CancelRange();
    throw;
  }
  calendar_.CancelRange();
  // The "+" marks served only while reading; clearing them keeps fetchGroupAttorneys and the grid
  // from treating them as group names.
  if (foldInLine)
    for (CalendarRow& row : Rows)
      if (row[calcol::PendingGroup] == "+") row[calcol::PendingGroup].clear();
  if (pending) fetchGroupAttorneys(Criteria.Month);
}

void CalendarSearch::fetchGroupAttorneys(bool Month) {
  calendar_.SetIndexName("5");
  try {
    for (CalendarRow& row : Rows) {
      const AnsiString group = row[calcol::PendingGroup];
      if (group.empty()) continue;
      // The month view starts at member "    1" and adds to the attorneys already listed.
      // Otherwise the attorneys are cleared and reading starts at member "    2". The end key
      // "99999" covers every member of the group.
      calendar_.SetRange({group, AnsiString(Month ? "    1" : "    2")}, {group, AnsiString("99999")});
      if (!Month) row[calcol::Attorneys].clear();
      for (calendar_.First(); !calendar_.Eof(); calendar_.Next())
        row[calcol::Attorneys] += Format("%-5s", {fieldText(calendar_, "Atty", 4)});
    }
  } catch (...) {
    calendar_.CancelRange();
    throw;
  }
  calendar_.CancelRange();
}
