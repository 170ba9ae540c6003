#include "casewindow/calendar/CalendarSearch.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/FileDates.h"
#include "core/MessageBoxes.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/StringField.h"

namespace {

AnsiString fieldText(TDataSet& table, const char* name, size_t width) {
  AnsiString text = table.FieldByName(name)->AsString();
  text.resize(width, ' ');
  return text;
}

// The number the suffix starts with after its blanks (0 when none does); read on every record
// without making a trimmed copy. The field's five places hold no number too large for an int.
int suffixOf(const AnsiString& joinSuffix) {
  size_t at = 0;
  while (at < joinSuffix.size() && static_cast<unsigned char>(joinSuffix[at]) <= ' ') ++at;
  int number = 0;
  for (; at < joinSuffix.size() && std::isdigit(static_cast<unsigned char>(joinSuffix[at])); ++at)
    number = number * 10 + (joinSuffix[at] - '0');
  return number;
}

VariantArray keys(std::initializer_list<AnsiString> texts) { return VariantArray(texts.begin(), texts.end()); }

}  // namespace

CalendarRange ChooseCalendarRange(const CalendarCriteria& Criteria) {
  const AnsiString client = Format("%-7s", {Trim(Criteria.Client)});
  const AnsiString suffix = Format("%7s", {Trim(Criteria.Suffix)});
  const AnsiString attorney = Format("%-4s", {Trim(Criteria.Attorney)});
  const bool hasClient = !Trim(Criteria.Client).empty();
  const bool hasSuffix = !Trim(Criteria.Suffix).empty();
  const bool hasAttorney = !Trim(Criteria.Attorney).empty();
  CalendarRange range;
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
  range.DateFilter = range.Index != "1" && !(Criteria.From == "010101" && Criteria.To == "991231");
  range.ReadStart = range.Start;
  range.ReadEnd = range.End;
  // The highest date right after the fixed keys: the index's next segment is the date.
  const size_t fixed = range.Start.size();
  if (range.DateFilter && fixed < range.End.size() && range.End[fixed].AsString() == "999999") {
    range.ReadStart.push_back(Criteria.From);
    range.ReadEnd[fixed] = Criteria.To;
  }
  return range;
}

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

ItemColours ItemColoursOrNone(const AnsiString& DataFolder) {
  try {
    return ReadItemColours(DataFolder);
  } catch (const std::exception&) {
    return {};
  }
}

CalendarSearch::CalendarSearch(TdcTbTable& Calendar) : calendar_(Calendar) {}

namespace {

constexpr const char* kFieldNames[] = {"Client",    "Case",      "Atty",      "Date",      "Time",      "JoinPrefix",
                                       "JoinSuffix", "itemcode1", "itemcode2", "placecode", "ItemDesc1", "ItemDesc2",
                                       "ItemDesc3", "ItemDesc4", "ItemDesc5", "ItemDesc6", "ItemDesc7", "PlaceName",
                                       "ItemNote",  "OppAtty",   "Unused"};
constexpr size_t kFieldWidths[] = {7, 7, 4, 6, 4, 8, 5, 2, 2, 2, 60, 72, 72, 72, 72, 72, 72, 60, 60, 60, 50};
// As many records as the table's block holds.
constexpr int kBlockRecords = 64;
// Reading on to the next group costs less than a seek when it lies at most this many groups on
// (groups hold up to six records); a file whose numbers lie further apart than that is sought
// after this many records all the same.
constexpr long kReadOnGroups = 6;
constexpr int kReadOnRecords = 24;

// Whether group lies at most kReadOnGroups numbers after previous; groups that are no number
// are always sought.
bool followsClosely(const AnsiString& previous, const AnsiString& group) {
  long numbers[2] = {};
  const AnsiString* texts[2] = {&previous, &group};
  for (int i = 0; i < 2; ++i) {
    const AnsiString digits = Trim(*texts[i]);
    if (digits.empty() || digits.size() > 9) return false;
    for (char c : digits)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    numbers[i] = std::stol(digits);
  }
  return numbers[1] - numbers[0] <= kReadOnGroups;
}

}  // namespace

const AnsiString& CalendarSearch::text(Field F) {
  AnsiString& read = readText(F);
  // Padded the first time it is asked for: most fields are only ever looked at trimmed.
  if (read.size() != kFieldWidths[F]) read.resize(kFieldWidths[F], ' ');
  return read;
}

AnsiString& CalendarSearch::readText(Field F) {
  FieldGroup& group = *groups_[F];
  if (!group.IsRead) readGroup(group);
  return group.Texts[static_cast<size_t>(group.Slots[F])];
}

void CalendarSearch::FieldGroup::Add(Field F, TStringField* Of) {
  Slots[F] = static_cast<int>(Members.size());
  Members.push_back(F);
  Fields.push_back(Of);
}

bool CalendarSearch::isJudged(Field F, bool ByItemCode) {
  // What the filters and the group reads look at before a record makes a row: a member folded
  // into its group's row is read no further.
  return F == fDate || F == fAtty || F == fJoinPrefix || F == fJoinSuffix || (ByItemCode && F == fItemCode1);
}

void CalendarSearch::findFields(bool ByItemCode) {
  judged_ = {};
  rest_ = {};
  members_ = {};
  for (int f = 0; f < fCount; ++f) {
    const Field field = static_cast<Field>(f);
    TStringField* of = &dynamic_cast<TStringField&>(*calendar_.FieldByName(kFieldNames[f]));
    groups_[f] = isJudged(field, ByItemCode) ? &judged_ : &rest_;
    groups_[f]->Add(field, of);
    if (field == fAtty || field == fJoinPrefix || field == fJoinSuffix) members_.Add(field, of);
  }
  for (FieldGroup* group : {&judged_, &rest_, &members_}) group->Reader = calendar_.PrepareFieldTexts(group->Fields);
}

void CalendarSearch::readMembersOnly() {
  for (const Field f : members_.Members) groups_[f] = &members_;
  moved();
}

void CalendarSearch::readGroup(FieldGroup& Group) {
  Group.Reader->Read(Group.Texts);
  Group.Read.resize(Group.Members.size());
  for (size_t i = 0; i < Group.Members.size(); ++i)
    Group.Read[i] = std::min(Group.Texts[i].size(), kFieldWidths[Group.Members[i]]);
  Group.IsRead = true;
}

size_t CalendarSearch::trimmedLength(Field F) {
  const AnsiString& read = readText(F);
  const FieldGroup& group = *groups_[F];
  size_t length = group.Read[static_cast<size_t>(group.Slots[F])];
  while (length > 0 && static_cast<unsigned char>(read[length - 1]) <= ' ') --length;
  return length;
}

std::string_view CalendarSearch::trimmedRight(Field F) {
  return std::string_view(readText(F)).substr(0, trimmedLength(F));
}

std::string_view CalendarSearch::trimmed(Field F) {
  const std::string_view right = trimmedRight(F);
  size_t first = 0;
  while (first < right.size() && static_cast<unsigned char>(right[first]) <= ' ') ++first;
  return right.substr(first);
}

void CalendarSearch::moved() { judged_.IsRead = rest_.IsRead = members_.IsRead = false; }

void CalendarSearch::first() {
  calendar_.First();
  moved();
}

void CalendarSearch::next() {
  calendar_.Next();
  moved();
}

void CalendarSearch::findNearest(const VariantArray& Keys) {
  calendar_.FindNearest(Keys);
  moved();
}

void CalendarSearch::fillRow(CalendarRow& row, bool Import, const ItemColours& Colours,
                             const QuietFileDateDisplay& Dates) {
  row[calcol::Group] = text(fJoinPrefix);
  if (!Import) row[calcol::Matter].assign(trimmed(fClient)).append("-").append(trimmed(fCase));
  row[calcol::Date] =
      dateTexts_.Of(text(fDate), [&](const AnsiString& date, AnsiString& shown) { Dates.Show(date, shown); });
  times_.assign(text(fTime));
  times_.append(text(fUnused), 0, 4);
  row[calcol::Time] = timeTexts_.Of(times_, [](const AnsiString& times, AnsiString& shown) {
    // A time that cannot be read is told once per search, as its row shows "error".
    if (!CalendarTimeColumn(times.substr(0, 4), times.substr(4, 4), shown))
      ShowErrorBox("Unable to translate time value.\r\rPlease contact Vantor, Inc. for assistance.");
  });
  const AnsiString& itemCode = row[calcol::ItemCode1].assign(trimmed(fItemCode1));
  const auto colour = Colours.find(itemCode);
  if (!itemCode.empty() && colour != Colours.end()) row[calcol::Colour] = AnsiString(1, colour->second);
  row[calcol::ItemCode2] = trimmed(fItemCode2);
  row[calcol::PlaceCode] = trimmed(fPlaceCode);
  // The seven lines as one text without its trailing blanks: whole up to the last line holding
  // more than blanks, that line without its own.
  int last = fDesc7;
  while (last >= fDesc1 && trimmedLength(static_cast<Field>(last)) == 0) --last;
  if (last >= fDesc1) {
    AnsiString& description = row[calcol::Description];
    const std::string_view lastLine = trimmedRight(static_cast<Field>(last));
    size_t length = lastLine.size();
    for (int f = fDesc1; f < last; ++f) length += text(static_cast<Field>(f)).size();
    description.reserve(length);
    for (int f = fDesc1; f < last; ++f) description += text(static_cast<Field>(f));
    description += lastLine;
  }
  row[calcol::PlaceName] = trimmedRight(fPlaceName);
  row[calcol::ItemNote] = trimmedRight(fItemNote);
  row[calcol::OppAtty] = trimmedRight(fOppAtty);
  row[calcol::Attorneys] = text(fAtty);
}

void CalendarSearch::Run(const CalendarCriteria& Criteria, const ItemColours& Colours) {
  Rows.clear();
  dateTexts_.Clear();
  timeTexts_.Clear();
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
  calendar_.SetRange(range.ReadStart, range.ReadEnd);
  findFields(!itemCode.empty());
  // Once per search: the clock and the locale do not change between its rows.
  const QuietFileDateDisplay dates;
  try {
    first();
    // The range is read forward once: a block of records at a time, without telling controls.
    calendar_.SetBlockReadSize(kBlockRecords);
    for (; !calendar_.Eof(); next()) {
      const AnsiString& date = text(fDate);
      if (date == "++++++") continue;
      if (range.DateFilter && (date < Criteria.From || date > Criteria.To)) continue;
      if (range.AttorneyMustMatch && text(fAtty) != attorney) continue;
      if (!itemCode.empty() && trimmed(fItemCode1) != itemCode) continue;
      const int suffix = Criteria.Import ? 0 : suffixOf(text(fJoinSuffix));
      const AnsiString group = text(fJoinPrefix);
      if (suffix > 1) {
        LargestSuffix = std::max(LargestSuffix, suffix);
        const AnsiString member = text(fAtty) + " ";
        if (foldInLine) {
          if (!Rows.empty() && Rows.back()[calcol::Group] == group && Rows.back()[calcol::PendingGroup] == "+") {
            Rows.back()[calcol::Attorneys] += member;
            continue;
          }
        }
        fillRow(Rows.emplace_back(), Criteria.Import, Colours, dates);
        Rows.back()[calcol::Attorneys] = member;
        // In line the mark only tells the next record that this row is a group's; it is cleared
        // below. Otherwise it names the group still to be read.
        Rows.back()[calcol::PendingGroup] = foldInLine ? AnsiString("+") : group;
        pending = pending || !foldInLine;
      } else {
        fillRow(Rows.emplace_back(), Criteria.Import, Colours, dates);
      }
      const int count = static_cast<int>(Rows.size());
      if (count % 25 == 0 && OnProgress) OnProgress(count);
      if (count % 1000 == 0 &&
          !AskYesNo(IntToStr(count) + " items have been found so far." + "\r\r" + "Continue with search?"))
        break;
    }
  } catch (...) {
    calendar_.SetBlockReadSize(0);
    calendar_.CancelRange();
    throw;
  }
  calendar_.SetBlockReadSize(0);
  calendar_.CancelRange();
  if (foldInLine)
    for (CalendarRow& row : Rows)
      if (row[calcol::PendingGroup] == "+") row[calcol::PendingGroup].clear();
  if (pending) fetchGroupAttorneys(Criteria.Month);
}

void CalendarSearch::fetchGroupAttorneys(bool Month) {
  // The rows waiting for their groups, in the groups' order on index "5" (right-justified numbers
  // sort as their texts do): groups lying close together are reached by reading on, not by a seek.
  std::vector<std::pair<AnsiString, size_t>> waiting;
  for (size_t r = 0; r < Rows.size(); ++r)
    if (!Rows[r][calcol::PendingGroup].empty()) waiting.emplace_back(Rows[r][calcol::PendingGroup], r);
  std::sort(waiting.begin(), waiting.end());
  // The group's members from its first position (the month view) or its second on.
  const AnsiString from = Month ? "    1" : "    2";
  calendar_.SetIndexName("5");
  // Only the members' numbers and attorneys are looked at from here on.
  readMembersOnly();
  bool placed = false;
  for (size_t w = 0; w < waiting.size();) {
    const AnsiString& group = waiting[w].first;
    size_t end = w;
    while (end < waiting.size() && waiting[end].first == group) ++end;
    // The member found is read again with the others: kept, it would stand twice in the column.
    for (size_t i = w; i < end; ++i) Rows[waiting[i].second][calcol::Attorneys].clear();
    // The first record at or after (group, from), as the seek would find it: read on to it when
    // the group follows closely on the last one.
    const bool close = placed && followsClosely(waiting[w - 1].first, group);
    bool there = false;
    for (int step = 0; close && !there && step < kReadOnRecords; ++step) {
      if (calendar_.Eof()) break;
      const AnsiString prefix = text(fJoinPrefix);
      there = prefix > group || (prefix == group && text(fJoinSuffix) >= from);
      if (!there) next();
    }
    if (!there && !(close && calendar_.Eof())) findNearest({group, from});
    placed = true;
    for (; !calendar_.Eof() && text(fJoinPrefix) == group; next()) {
      const AnsiString member = text(fAtty) + " ";
      for (size_t i = w; i < end; ++i) Rows[waiting[i].second][calcol::Attorneys] += member;
    }
    w = end;
  }
}
