/*
 * Compares and merges calendar items field by field through one table, kFields, where a field's
 * position is its index. CalendarItemEdits builds one ScreenFieldEdit per table entry from the
 * three items, in table order. MergedCalendarItem, CalendarFieldsKeptFromElsewhere and
 * TakeShownConflicts read those edits or the merge's indexes back against the same table, so its
 * order must not change apart from the edits list.
 */
#include "casewindow/calendar/CalendarItemMerge.h"

#include "framework/base/StringUtils.h"

namespace {

struct ItemField {
  const char* name;
  // A null member marks the attorney array, which valueOf and take handle on their own.
  AnsiString CalendarItem::*member;  // null: the attorneys
};

const ItemField kFields[] = {
    {"Client", &CalendarItem::Client},
    {"Case", &CalendarItem::CaseSuffix},
    {"Date", &CalendarItem::Date},
    {"Start time", &CalendarItem::StartTime},
    {"End time", &CalendarItem::EndTime},
    {"Attorneys", nullptr},
    {"Item code 1", &CalendarItem::ItemCode1},
    {"Item code 2", &CalendarItem::ItemCode2},
    {"Place code", &CalendarItem::PlaceCode},
    {"Description", &CalendarItem::Description},
    {"Place", &CalendarItem::PlaceName},
    {"Item note", &CalendarItem::ItemNote},
    {"Opposing attorney", &CalendarItem::OppAtty},
};

AnsiString valueOf(const CalendarItem& Item, const ItemField& Field) {
  if (Field.member) return Trim(Item.*Field.member);
  AnsiString codes;
  for (const AnsiString& code : Item.Attorneys)
    if (!Trim(code).empty()) codes += (codes.empty() ? "" : " ") + Trim(code);
  return codes;
}

void take(CalendarItem& To, const CalendarItem& From, const ItemField& Field) {
  // Copies the raw value, untrimmed, and for the attorneys all slots.
  if (Field.member) To.*Field.member = From.*Field.member;
  else To.Attorneys = From.Attorneys;
}

}  // namespace

std::vector<ScreenFieldEdit> CalendarItemEdits(const CalendarItem& Shown, const CalendarItem& Stored,
                                               const CalendarItem& Typed) {
  std::vector<ScreenFieldEdit> edits;
  for (const ItemField& field : kFields)
    edits.push_back({field.name, valueOf(Shown, field), valueOf(Stored, field), valueOf(Typed, field)});
  return edits;
}

CalendarItem MergedCalendarItem(const CalendarItem& Stored, const CalendarItem& Typed, const ScreenEditMerge& Merge) {
  CalendarItem merged = Stored;
  for (const size_t i : Merge.ToWrite) take(merged, Typed, kFields[i]);
  // LastEntry is not in the table and is always taken from the typed item.
  merged.LastEntry = Typed.LastEntry;
  return merged;
}

std::vector<AnsiString> CalendarFieldsKeptFromElsewhere(const CalendarItem& Shown, const CalendarItem& Saved,
                                                         const CalendarItem& Typed) {
  std::vector<AnsiString> names;
  for (const ScreenFieldEdit& edit : CalendarItemEdits(Shown, Saved, Typed))
    if (edit.Typed == edit.Read && edit.Stored != edit.Read) names.push_back(edit.Name);
  return names;
}

void TakeShownConflicts(CalendarItem& Shown, const CalendarItem& Stored, const CalendarItem& Typed) {
  const std::vector<ScreenFieldEdit> edits = CalendarItemEdits(Shown, Stored, Typed);
  for (size_t i = 0; i < edits.size(); ++i)
    if (BothChanged(edits[i])) take(Shown, Stored, kFields[i]);
}
