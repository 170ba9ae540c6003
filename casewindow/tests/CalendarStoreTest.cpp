// The calendar store's save, edit, duplicate, delete and cleanup on copies of the demo's Cal.qf,
// read back as the record manager keeps the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "casewindow/calendar/CalendarItemMerge.h"
#include "casewindow/calendar/CalendarStore.h"
#include "casewindow/tests/CalendarFixture.h"
#include "casewindow/tests/DeleteItemAsStored.h"
#include "core/EngineRefusals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/CommitInProgress.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "testing/HexText.h"

namespace casewindow_test {
namespace {

using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

// Fixture for the calendar store tests; setGroupField lets a test play another workstation by
// writing straight to the records of one group through a second, separately opened table.
class CalendarStoreTest : public CalendarFixture {
 protected:
  // Every record of the group changed in place, as another program might.
  void setGroupField(const AnsiString& prefix, const char* name, const char* value) {
    // A table object separate from the store's, so the changes reach the records the way another
    // program's writes would, not through anything the store holds.
    TdcTbTable other(nullptr);
    other.SetDatabaseName("QNWIN");
    other.SetTableName(table->TableName());
    other.SetIndexName("5");
    other.Open();
    int changed = 0;
    // Walks the whole table rather than seeking, so every record of the group is changed,
    // whichever attorney it carries.
    for (other.First(); !other.Eof(); other.Next()) {
      // Matches a record whether the caller passes the padded prefix, such as "       4", or the
      // trimmed "4".
      if (other.FieldByName("JoinPrefix")->AsString() != Trim(prefix) &&
          other.FieldByName("JoinPrefix")->AsString() != prefix)
        continue;
      other.Edit();
      other.FieldByName(name)->SetAsString(value);
      other.Post();
      ++changed;
    }
    // A prefix that matches no record fails the test here, instead of letting a later step test an
    // edit that never happened.
    ASSERT_GT(changed, 0);
  }
};

// Builds the key argument for ServeChild's read command as hex text.
std::string keyHex(const std::string& text) {
  std::string hex = qn::testing::hexText(text);
  // Removes every space from hexText's output, so the key reaches the command string as a single
  // token.
  hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
  return hex;
}

// Offsets of the record without its 4-byte auto-increment number.
std::string field(const std::string& record, size_t offset, size_t length) { return record.substr(offset - 4, length); }

// Each save draws the next number from the header: no attorney gives one record with a blank
// attorney and suffix 0, one attorney gives suffix 1, and N attorneys give suffixes N to 2N-1. For
// example, three attorneys give 3, 4 and 5.
TEST_F(CalendarStoreTest, AnItemIsOneRecordPerAttorneyNumberedZeroOneOrNToTwoNMinusOne) {
  struct Case {
    std::vector<AnsiString> attorneys;
    std::vector<std::string> attys;     // as stored, in insertion order
    std::vector<std::string> suffixes;  // JoinSuffix as stored
  };
  const Case cases[] = {
      {{}, {"    "}, {"    0"}},
      {{"DCK"}, {"DCK "}, {"    1"}},
      {{"LPW", "AMB", "DCK"}, {"LPW ", "AMB ", "DCK "}, {"    3", "    4", "    5"}},
  };
  // The demo's counter stands at 3, so the first case is expected to draw 4, and the later cases 5
  // and 6.
  int expectedCounter = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attys.size());
    const AnsiString prefix = save(item("ADAMS", "1", "450301", c.attorneys));
    ++expectedCounter;
    // The prefix is eight columns wide and right-aligned, so a one-digit number follows seven
    // blanks. This expected string holds only while the counter stays below 10, as it does here.
    EXPECT_EQ(prefix, std::string(7, ' ') + std::to_string(expectedCounter));
    EXPECT_EQ(counter(), prefix) << "the header holds the number drawn";
    const std::vector<std::string> stored = group(prefix);
    ASSERT_EQ(stored.size(), c.attys.size());
    for (size_t i = 0; i < stored.size(); ++i) {
      // Offset 18 is the attorney (4 wide) and offset 40 is the JoinSuffix (5 wide), both given as
      // offsets in the full record.
      EXPECT_EQ(field(stored[i], 18, 4), c.attys[i]);
      EXPECT_EQ(field(stored[i], 40, 5), c.suffixes[i]);
    }
  }
}

// Saves an item with every field filled and checks each field's bytes at its offset, along with
// the blank padding of the shorter values.
TEST_F(CalendarStoreTest, EveryFieldIsStoredAtItsPlaceWithItsWidth) {
  CalendarItem full = item("BRIGHT", "12", "450315", {"AMB"});
  full.StartTime = "1405";
  full.EndTime = "1630";
  full.ItemCode2 = "MT";
  full.PlaceCode = "OF";
  full.PlaceName = "Conference room B";
  full.ItemNote = "Bring exhibits";
  full.OppAtty = "Whitcomb and Hale LLP";
  std::string description;
  // The description is 500 characters long, longer than the record's description columns can hold.
  for (int i = 0; i < 50; ++i) description += "0123456789";  // 500 characters
  full.Description = description;
  const AnsiString prefix = save(full);
  const std::vector<std::string> stored = group(prefix);
  ASSERT_EQ(stored.size(), 1u);
  const std::string& r = stored[0];
  // 775 bytes, because the last field ends at offset 729 + 50 = 779, less the four bytes that
  // field() takes off.
  ASSERT_EQ(r.size(), 775u);
  // Offset 32 holds the item's own join prefix, here "       4", the first number drawn after the
  // demo's 3.
  const std::pair<std::pair<size_t, size_t>, std::string> expected[] = {
      {{4, 7}, "BRIGHT "},
      {{11, 7}, "     12"},
      {{18, 4}, "AMB "},
      {{22, 6}, "450315"},
      {{28, 4}, "1405"},
      {{32, 8}, "       4"},
      {{40, 5}, "    1"},
      {{45, 2}, "HR"},
      {{47, 2}, "MT"},
      {{49, 2}, "OF"},
      {{51, 6}, "450101"},
      {{57, 60}, description.substr(0, 60)},
      {{117, 72}, description.substr(60, 72)},
      {{477, 72}, description.substr(420, 72)},
      {{549, 60}, "Conference room B" + std::string(43, ' ')},
      {{609, 60}, "Bring exhibits" + std::string(46, ' ')},
      {{669, 60}, "Whitcomb and Hale LLP" + std::string(39, ' ')},
      {{729, 50}, "1630" + std::string(46, ' ')},
  };
  // The offset is streamed into each failure message, so a wrong byte names its field.
  for (const auto& [place, bytes] : expected) EXPECT_EQ(field(r, place.first, place.second), bytes) << place.first;
  std::string descriptionStored;
  // The description spreads over one 60-byte column at 57 and six 72-byte columns starting at 117.
  // That makes 60 + 6 × 72 = 492 characters.
  for (size_t offset : {57, 117, 189, 261, 333, 405, 477}) descriptionStored += field(r, offset, offset == 57 ? 60 : 72);
  EXPECT_EQ(descriptionStored, description.substr(0, 492)) << "the first 492 characters, the rest dropped";
}

// CalendarTimeText turns the picker's value, a fraction of a day, into HHMM text and reports
// whether that text is a valid time.
TEST_F(CalendarStoreTest, TheItemsTimesAreFourDigitsBelow2360OrFourBlanks) {
  struct Case {
    const char* pickerText;
    double value;
    bool valid;
    const char* text;
  };
  // Empty picker text gives four blanks even with a value of 0.4. Seconds are dropped, so 9:30:45
  // gives 0930. A value of 1.0 (a whole day) gives "2400", which is marked invalid. In 45000 +
  // 15/1440, the whole days are ignored, leaving 0015.
  const Case cases[] = {
      {"", 0.4, true, "    "},
      {"9:30 AM", 9.5 / 24, true, "0930"},
      {"9:30 AM with seconds", (9.5 * 3600 + 45) / 86400, true, "0930"},
      {"11:59 PM", (23 * 60 + 59) / 1440.0, true, "2359"},
      {"12:00 AM", 1.0, false, "2400"},
      {"12:15 AM", 45000 + 15 / 1440.0, true, "0015"},
  };
  for (const Case& c : cases) {
    AnsiString text;
    EXPECT_EQ(CalendarTimeText(c.pickerText, c.value, text), c.valid) << c.pickerText;
    EXPECT_EQ(text, c.text) << c.pickerText;
  }
}

// Removes the header record from a copy of the file, then checks that a save stops with an error
// box and leaves every record as it was.
TEST_F(CalendarStoreTest, WithoutTheHeaderRecordNothingIsWritten) {
  {
    qn::recmgr::testing::OpenFile file;
    ASSERT_EQ(file.open(calendarPath()), 0);
    // Reading position 0 first confirms that a record is there to remove, so the removal below
    // really takes away the header.
    ASSERT_EQ(file.read(12, 0).status, 0) << "the header is the first record";
    ASSERT_EQ(file.remove(0), 0);
  }
  // Taken after the removal, so the comparison at the end covers only what SaveItem wrote.
  const std::vector<std::string> before = records();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "There was a problem accessing the header record of your calendar file.");
  AnsiString prefix;
  EXPECT_FALSE(store->SaveItem(item("ADAMS", "1", "450301", {"AMB"}), prefix));
  EXPECT_EQ(records(), before);
}

// Another workstation's commit holds the file as the number is drawn: told as a file that could not
// be read, not as a fault of the header; nothing drawn or written, and the next save counts on.
TEST_F(CalendarStoreTest, AHeaderAnotherWorkstationsCommitKeepsFromTheReadIsToldAsUnreadNotAsAHeaderProblem) {
  // The records and the counter are captured before the commit, so the checks below can show that
  // neither the refused draw nor its release changed anything.
  const std::vector<std::string> before = records();
  const std::string counted = counter();
  {
    qn::recmgr::testing::CommitInProgress commit(calendarPath());
    ASSERT_TRUE(commit.holding());
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, UnreadableFileMessage("docket calendar"));
    AnsiString prefix;
    EXPECT_FALSE(store->NextJoinPrefix(prefix));
  }
  EXPECT_EQ(records(), before);
  EXPECT_EQ(counter(), counted);
  // With the commit gone, the next save draws 4, the number the refused draw did not use.
  EXPECT_EQ(save(item("ADAMS", "1", "450301")), "       4");
}

// A header counter that is not a number is reported, but the save still succeeds, taking the
// largest stored group plus one.
TEST_F(CalendarStoreTest, AHeaderCounterThatIsNoNumberContinuesAboveTheLargestGroup) {
  {
    qn::recmgr::testing::OpenFile file;
    ASSERT_EQ(file.open(calendarPath()), 0);
    auto header = file.read(12, 0);
    ASSERT_EQ(header.status, 0);
    // Writes two characters that are not digits into the header's counter.
    header.record.replace(4 + 41, 2, "x?");
    ASSERT_EQ(file.update(header.record, 0), 0);
  }
  AnsiString prefix;
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, "There was a problem interpreting the header record of your calendar file.");
    // SaveItem returns true even though the error box is shown, because a number is still found.
    EXPECT_TRUE(store->SaveItem(item("ADAMS", "1", "450301", {"AMB"}), prefix));
  }
  EXPECT_EQ(prefix, "       4") << "the demo's largest group is 3";
  EXPECT_EQ(counter(), "       4");
  EXPECT_EQ(save(item("ADAMS", "1", "450302")), "       5") << "and counts on from there";
}

// An edit rewrites the item's records under its own number: the number names the item for as long
// as it lives, and the counter only counts new items.
TEST_F(CalendarStoreTest, AnEditRewritesTheGroupUnderItsNumberAndADuplicateAddsOne) {
  // A three-attorney item and then a second, one-attorney item, so the edit below can be checked
  // against both the group it rewrites and a group it must leave alone.
  const AnsiString three = save(item("DELTA", "1", "450310", {"AMB", "DCK", "LPW"}));
  ASSERT_EQ(group(three).size(), 3u);
  const AnsiString duplicate = save(item("DELTA", "1", "450311", {"DCK"}));
  EXPECT_EQ(group(three).size(), 3u) << "a duplicate keeps the item it copies";
  EXPECT_EQ(group(duplicate).size(), 1u);
  const std::string counted = counter();

  CalendarItem shown;
  ASSERT_TRUE(store->ReadItem(three, shown));
  CalendarItem saved;
  {
    ScriptedMessageBoxes quiet;
    // ReplaceItem rewrites the group under the number it is given, so no new number is drawn.
    EXPECT_TRUE(store->ReplaceItem(shown, item("DELTA", "1", "450312", {"AMB"}), three, saved));
  }
  EXPECT_EQ(counter(), counted) << "no number drawn";
  const std::vector<std::string> now = group(three);
  ASSERT_EQ(now.size(), 1u) << "the item's count follows its attorneys";
  EXPECT_EQ(field(now[0], 18, 4), "AMB ");
  // The one remaining record takes suffix 1, following the same numbering as a newly saved
  // one-attorney item.
  EXPECT_EQ(field(now[0], 40, 5), "    1");
  EXPECT_EQ(field(now[0], 22, 6), "450312");
  EXPECT_EQ(saved.Date, "450312");
  EXPECT_EQ(saved.Attorneys[0], "AMB");
}

// Two screens show the same item; one saves, then the other: an item edited elsewhere is merged
// field by field as the matter's save is (the other's field kept, this one's written), refused
// naming the value when both changed the same field, and told as deleted only when it was.
TEST_F(CalendarStoreTest, AnEditAfterAnotherWorkstationsEditOfTheSameItemIsMergedOrRefused) {
  // One row per way the other workstation can act before this one saves.
  struct Case {
    const char* what;
    void (*first)(CalendarItem&);   // the other workstation's edit
    void (*second)(CalendarItem&);  // this one's
    bool deleteInstead;
    const char* message;            // this one's box; none when it saves quietly
    const char* place;              // what is stored afterwards
    const char* note;
  };
  const Case cases[] = {
      {"different fields", [](CalendarItem& i) { i.PlaceName = "Courtroom 4"; },
       [](CalendarItem& i) { i.ItemNote = "Bring the survey"; }, false, nullptr, "Courtroom 4", "Bring the survey"},
      {"the same field", [](CalendarItem& i) { i.PlaceName = "Courtroom 4"; },
       [](CalendarItem& i) { i.PlaceName = "Courtroom 7"; }, false,
       "This calendar item was not saved: another workstation changed a field you changed too.\n\n"
       "Place: stored \"Courtroom 4\", yours \"Courtroom 7\"\n\n"
       "Your changes are still on the screen. Compare them with the stored values and save again to store yours.",
       "Courtroom 4", ""},
      {"deleted", nullptr, [](CalendarItem& i) { i.ItemNote = "Bring the survey"; }, true,
       "This calendar item was not saved: another workstation deleted it after it was shown here.", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case saves its own item, so one case's edits or deletion never reach the next.
    const AnsiString number = save(item("DELTA", "1", "450310", {"AMB", "DCK"}));
    CalendarItem shownThere, shownHere;
    // Two reads of the same item stand for the two screens, each with its own copy of what was
    // shown.
    ASSERT_TRUE(store->ReadItem(number, shownThere));
    ASSERT_TRUE(store->ReadItem(number, shownHere));
    // In the deletion case, first is null and only deleteItemAsStored runs.
    if (c.deleteInstead) {
      deleteItemAsStored(*store, number);
    } else {
      CalendarItem typedThere = shownThere, saved;
      c.first(typedThere);
      ScriptedMessageBoxes quiet;
      ASSERT_TRUE(store->ReplaceItem(shownThere, typedThere, number, saved));
    }
    // Taken after the other workstation's change, so "nothing written" refers only to this
    // workstation's save.
    const std::vector<std::string> before = records();
    CalendarItem typedHere = shownHere, saved;
    c.second(typedHere);
    {
      ScriptedMessageBoxes boxes;
      if (c.message) boxes.expect(mtWarning, c.message);
      // The save is expected to succeed exactly when no box is expected.
      EXPECT_EQ(store->ReplaceItem(shownHere, typedHere, number, saved), c.message == nullptr);
    }
    if (c.message) { EXPECT_EQ(records(), before) << "nothing written"; }
    // In the deletion case there is nothing to read back; the group must stay empty.
    if (!c.place) {
      EXPECT_TRUE(group(number).empty()) << "not brought back";
      continue;
    }
    CalendarItem stored;
    ASSERT_TRUE(store->ReadItem(number, stored));
    EXPECT_EQ(stored.PlaceName, c.place);
    EXPECT_EQ(stored.ItemNote, c.note);
    // Both attorneys' records are still there after the merge or refusal.
    EXPECT_EQ(group(number).size(), 2u) << "whole";
  }
}

// An edit saved while another workstation's commit holds the calendar file: told that nothing was
// changed and nothing typed is lost, in words, never the engine's status; nothing written, and
// the same typing saves once the file is free.
TEST_F(CalendarStoreTest, AnEditWhileAnotherWorkstationsCommitHoldsTheFileIsToldInWordsAndSavesLater) {
  // A two-attorney item is shown and typed over before the commit, so only the save itself meets
  // the held file.
  const AnsiString number = save(item("DELTA", "1", "450310", {"AMB", "DCK"}));
  CalendarItem shown;
  ASSERT_TRUE(store->ReadItem(number, shown));
  CalendarItem typed = shown;
  typed.Description = "Hearing moved to the afternoon";
  const std::vector<std::string> before = records();
  CalendarItem saved;
  {
    qn::recmgr::testing::CommitInProgress commit(calendarPath());
    ASSERT_TRUE(commit.holding());
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, UnwritableFileMessage("docket calendar"));
    // The save is refused with the unwritable-file message in words, and it returns false.
    EXPECT_FALSE(store->ReplaceItem(shown, typed, number, saved));
  }
  EXPECT_EQ(records(), before) << "nothing written";
  // The typed item passed in is left holding the user's text, so it can be saved again unchanged.
  EXPECT_EQ(typed.Description, "Hearing moved to the afternoon");
  {
    ScriptedMessageBoxes quiet;
    // The same shown and typed items are saved once the commit is released.
    ASSERT_TRUE(store->ReplaceItem(shown, typed, number, saved));
  }
  CalendarItem stored;
  ASSERT_TRUE(store->ReadItem(number, stored));
  EXPECT_EQ(stored.Description, "Hearing moved to the afternoon");
}

// Another workstation's change of a field this user left is kept by the edit; a field both changed
// refuses the edit, nothing written, until the user, shown the stored value, saves again.
TEST_F(CalendarStoreTest, AnEditKeepsAFieldChangedElsewhereAndRefusesOneBothChanged) {
  const AnsiString number = save(item("DELTA", "1", "450310", {"AMB", "DCK"}));
  CalendarItem shown;
  ASSERT_TRUE(store->ReadItem(number, shown));
  // Changes the place of every record in the group behind this screen's back.
  setGroupField(number, "PlaceName", "Courtroom 4");
  CalendarItem typed = shown;
  typed.Description = "Hearing moved to the afternoon";
  CalendarItem saved;
  {
    ScriptedMessageBoxes quiet;
    ASSERT_TRUE(store->ReplaceItem(shown, typed, number, saved));
  }
  // The merge reports "Place" as the one field taken from the stored item rather than from the
  // typing.
  EXPECT_EQ(CalendarFieldsKeptFromElsewhere(shown, saved, typed), std::vector<AnsiString>{"Place"});
  ASSERT_EQ(group(number).size(), 2u);
  CalendarItem stored;
  ASSERT_TRUE(store->ReadItem(number, stored));
  EXPECT_EQ(stored.PlaceName, "Courtroom 4") << "the other workstation's change stays";
  EXPECT_EQ(stored.Description, "Hearing moved to the afternoon");
  EXPECT_EQ(stored.Attorneys[1], "DCK");
  EXPECT_EQ(saved.PlaceName, stored.PlaceName) << "what was saved is what is stored";

  // The next edit starts from the merged item, as a screen redisplayed after the save would.
  shown = stored;
  // The other workstation and the user both change the item note, so this edit conflicts.
  setGroupField(number, "ItemNote", "Bring the lease");
  typed = shown;
  typed.ItemNote = "Bring the survey";
  const std::vector<std::string> before = records();
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning,
                 "This calendar item was not saved: another workstation changed a field you changed too.\n\n"
                 "Item note: stored \"Bring the lease\", yours \"Bring the survey\"\n\n"
                 "Your changes are still on the screen. Compare them with the stored values and save again to "
                 "store yours.");
    EXPECT_FALSE(store->ReplaceItem(shown, typed, number, saved));
  }
  EXPECT_EQ(records(), before) << "nothing written";
  {
    ScriptedMessageBoxes quiet;
    // The test expects the same arguments to succeed on the second call: after the refusal, the
    // store accepts the user's value over the stored one.
    ASSERT_TRUE(store->ReplaceItem(shown, typed, number, saved)) << "saved again over what the user was shown";
  }
  ASSERT_TRUE(store->ReadItem(number, stored));
  EXPECT_EQ(stored.ItemNote, "Bring the survey");
}

// Each value of an item, changed alone by an edit.
struct EditedValue {
  // The row's label, used in the test name and in failure output.
  const char* name;
  std::function<void(CalendarItem&)> change;
};

// Lets GoogleTest print a row by its name instead of by its bytes.
void PrintTo(const EditedValue& row, std::ostream* out) { *out << row.name; }

// The item's values the edit keeps, trimmed, by name.
std::vector<std::pair<std::string, std::string>> valuesOf(const CalendarItem& item) {
  // Every value an edit can carry, each paired with a label, so a mismatch names the value.
  std::vector<std::pair<std::string, std::string>> values = {
      {"client", item.Client},        {"case", item.CaseSuffix},       {"date", item.Date},
      {"start", item.StartTime},      {"end", item.EndTime},           {"item code 1", item.ItemCode1},
      {"item code 2", item.ItemCode2}, {"place code", item.PlaceCode},  {"description", item.Description},
      {"place", item.PlaceName},      {"item note", item.ItemNote},    {"opposing attorney", item.OppAtty}};
  // Attorneys are labelled by position, so replacing one attorney differs from reordering them.
  for (std::size_t i = 0; i < item.Attorneys.size(); ++i)
    values.emplace_back("attorney " + std::to_string(i + 1), item.Attorneys[i]);
  // Trimming means fixed-width padding, such as a right-aligned case suffix, never counts as a
  // change.
  for (auto& [name, value] : values) value = Trim(value);
  return values;
}

// The same fixture, run once for each EditedValue row.
class CalendarEditEveryValueTest : public CalendarStoreTest, public ::testing::WithParamInterface<EditedValue> {};

// An item with every value given, edited in one value: the group read again holds that value and
// every other as it was.
TEST_P(CalendarEditEveryValueTest, TheGroupReadAgainHoldsTheChangeAndEveryOtherValue) {
  // Every optional value is filled in, so a change to any one of them can be seen against all the
  // others.
  CalendarItem full = item("DELTA", "1", "450310", {"AMB", "DCK"});
  full.EndTime = "1030";
  full.ItemCode2 = "TR";
  full.PlaceCode = "CH";
  full.PlaceName = "Courtroom 2";
  full.ItemNote = "Bring the file";
  full.OppAtty = "J. Moss";
  const AnsiString first = save(full);
  CalendarItem shown;
  ASSERT_TRUE(store->ReadItem(first, shown));
  CalendarItem typed = shown;
  // Applies this row's single change to a copy of what was shown.
  GetParam().change(typed);
  // Guards against a row that changes nothing. For example, "Matter" changes the client from DELTA
  // to ADAMS.
  ASSERT_NE(valuesOf(typed), valuesOf(shown)) << "the row changes a value";
  CalendarItem saved;
  {
    ScriptedMessageBoxes quiet;
    ASSERT_TRUE(store->ReplaceItem(shown, typed, first, saved));
  }
  // Rewritten under its own number.
  CalendarItem stored;
  ASSERT_TRUE(store->ReadItem(first, stored));
  // Both the stored group and the item returned as saved must equal the typed item, value for
  // value.
  EXPECT_EQ(valuesOf(stored), valuesOf(typed));
  EXPECT_EQ(valuesOf(saved), valuesOf(typed));
}

// Each instantiation is named after its row's name, so a failure names the value that was edited.
INSTANTIATE_TEST_SUITE_P(
    CalendarStore, CalendarEditEveryValueTest,
    ::testing::Values(EditedValue{"Matter", [](CalendarItem& i) { i.Client = "ADAMS"; }},
                      EditedValue{"CaseSuffix", [](CalendarItem& i) { i.CaseSuffix = "      2"; }},
                      EditedValue{"Date", [](CalendarItem& i) { i.Date = "450317"; }},
                      EditedValue{"StartTime", [](CalendarItem& i) { i.StartTime = "1400"; }},
                      EditedValue{"EndTime", [](CalendarItem& i) { i.EndTime = "1515"; }},
                      EditedValue{"AttorneyAdded", [](CalendarItem& i) { i.Attorneys[2] = "LPW"; }},
                      EditedValue{"AttorneyReplaced", [](CalendarItem& i) { i.Attorneys[1] = "LPW"; }},
                      EditedValue{"ItemCode1", [](CalendarItem& i) { i.ItemCode1 = "DP"; }},
                      EditedValue{"ItemCode2", [](CalendarItem& i) { i.ItemCode2 = "MT"; }},
                      EditedValue{"PlaceCode", [](CalendarItem& i) { i.PlaceCode = "OF"; }},
                      EditedValue{"Description", [](CalendarItem& i) { i.Description = "Hearing on the motion"; }},
                      EditedValue{"Place", [](CalendarItem& i) { i.PlaceName = "Courtroom 9"; }},
                      EditedValue{"ItemNote", [](CalendarItem& i) { i.ItemNote = "Bring the survey"; }},
                      EditedValue{"OpposingAttorney", [](CalendarItem& i) { i.OppAtty = "K. Lowe"; }}),
    [](const ::testing::TestParamInfo<EditedValue>& info) { return std::string(info.param.name); });

// An item another workstation deleted is not brought back by an edit's save.
TEST_F(CalendarStoreTest, AnEditOfAGroupDeletedElsewhereIsRefusedAndWritesNothing) {
  CalendarItem shown;
  // The item is read by its trimmed number, while group() is called below with the padded one.
  ASSERT_TRUE(store->ReadItem("3", shown));
  deleteItemAsStored(*store, "3");
  const std::vector<std::string> before = records();
  CalendarItem saved;
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning,
                 "This calendar item was not saved: another workstation deleted it after it was shown here.");
    // Refused with a warning box and false, so the save does not bring the deleted item back.
    EXPECT_FALSE(store->ReplaceItem(shown, item("DELTA", "1", "450312", {"AMB"}), "3", saved));
  }
  EXPECT_TRUE(group("       3").empty());
  EXPECT_EQ(records(), before);
}

// The demo's item 3 has three records and item 2 has two; only the three go.
TEST_F(CalendarStoreTest, DeletingAnItemRemovesItsWholeGroupOnly) {
  const size_t before = records().size();
  deleteItemAsStored(*store, "3");
  EXPECT_TRUE(group("       3").empty());
  EXPECT_EQ(records().size(), before - 3);
  EXPECT_EQ(group("       2").size(), 2u);
}

// A delete rests on the row the screen showed: it deletes the item only while the item still
// shows that; changed or deleted at another workstation since, nothing is deleted, and a change
// comes back as stored.
TEST_F(CalendarStoreTest, ADeleteRestsOnTheRowShown) {
  // One row per state the item can be in when the delete arrives.
  struct Case {
    const char* what;
    std::function<void(const AnsiString&)> elsewhere;
    CalendarStore::Deletion outcome;
    const char* storedPlace;
  };
  const Case cases[] = {
      {"unchanged", [](const AnsiString&) {}, CalendarStore::Deletion::Deleted, nullptr},
      {"moved elsewhere", [this](const AnsiString& g) { setGroupField(g, "PlaceName", "Courtroom 4"); },
       CalendarStore::Deletion::Changed, "Courtroom 4"},
      {"deleted elsewhere", [this](const AnsiString& g) { deleteItemAsStored(*store, g); },
       CalendarStore::Deletion::Gone, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AnsiString number = save(item("DELTA", "1", "450310", {"AMB", "DCK"}));
    CalendarItem shown;
    ASSERT_TRUE(store->ReadItem(number, shown));
    // The row is built from the item as shown, before the other workstation acts.
    const CalendarRow row = CalendarRowOfItem(shown, number, {});
    c.elsewhere(number);
    const std::vector<std::string> before = records();
    CalendarItem stored;
    // DeleteItem compares the stored item with the row and reports Deleted, Changed or Gone.
    EXPECT_EQ(store->DeleteItem(number, row, stored), c.outcome);
    // On Changed nothing is removed, and the stored item comes back filled in, so the screen can
    // show the other workstation's value.
    if (c.outcome == CalendarStore::Deletion::Changed) {
      EXPECT_EQ(records(), before) << "nothing deleted";
      EXPECT_EQ(stored.PlaceName, c.storedPlace);
    } else {
      EXPECT_TRUE(group(number).empty());
    }
  }
}

// Another workstation holds the second record of the demo's three-attorney group.
TEST_F(CalendarStoreTest, AHeldMemberLeavesTheGroupWholeOnDeleteAndOnEdit) {
  // A separate process opens the calendar and holds one record, so the lock truly belongs to
  // someone else.
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + calendarPath()), 0);
  // The key is the demo group's prefix "       3" followed by suffix "    4". Group 3 has three
  // attorneys with suffixes 3, 4 and 5, so this is its second record.
  ASSERT_EQ(other.status("read 0 205 5 " + keyHex("       3    4")), 0);
  const std::vector<std::string> before = records();
  {
    // Waited for, then given up when the user says No.
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, "A record lock was encountered.  Retry?", mrNo);
    // Answering No to the retry prompt ends the delete with an exception, and no record of the
    // group is removed.
    EXPECT_ANY_THROW(deleteItemAsStored(*store, "3"));
  }
  EXPECT_EQ(records(), before);

  CalendarItem shown;
  ASSERT_TRUE(store->ReadItem("3", shown));
  ScriptedMessageBoxes boxes;
  // The edit meets the same retry prompt, then an error box naming the lock.
  boxes.expect(mtConfirmation, "A record lock was encountered.  Retry?", mrNo)
      .expect(mtError, "The calendar file could not be written to.\r\rError:  A record lock was encountered.");
  CalendarItem saved;
  // The edit is refused, and the group keeps all three records.
  EXPECT_FALSE(store->ReplaceItem(shown, item("DELTA", "1", "450312", {"AMB"}), "       3", saved));
  EXPECT_EQ(records(), before);
}

// The cut-off date is inclusive. Items are removed whole and counted as items, not as records.
TEST_F(CalendarStoreTest, TheCleanupRemovesWholeItemsOnOrBeforeTheCutOff) {
  // 12/31/1999 is "191231" in record form.
  save(item("ADAMS", "1", "191230", {"AMB"}));
  const AnsiString onTheDay = save(item("ADAMS", "1", "191231", {"AMB", "DCK", "LPW"}));
  const AnsiString after = save(item("ADAMS", "1", "200101", {"AMB", "DCK"}));
  std::vector<int> progress;
  // Two items, 191230 and 191231, are removed, four records in all; the progress callback sees 1,
  // then 2.
  EXPECT_EQ(store->CleanUp("191231", [&](int n) { progress.push_back(n); }), 2) << "counted by items";
  EXPECT_EQ(progress, (std::vector<int>{1, 2}));
  EXPECT_TRUE(group(onTheDay).empty());
  EXPECT_EQ(group(after).size(), 2u);
  // The demo's own items are dated after the cut-off, so they stay.
  EXPECT_EQ(group("       3").size(), 3u) << "the demo's items lie ahead";
  // The header record is not among the removed records.
  EXPECT_NE(counter(), "(no header)");
}

}  // namespace
}  // namespace casewindow_test
