// Layouts compiled into the program read into a table's field cache as the catalogue describes
// them; old, unknown and damaged layouts answer as the reader promises.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>

#include "framework/base/Exception.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/Resources.h"
#include "recordmgr/engine/BaseTable.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/btrieve/TblResReader.h"
#include "resources/reader/CatalogueEntry.h"
#include "resources/reader/LayoutResource.h"

namespace {

using qn::catalogue::LayoutDefinition;
using qn::ui::testing::ScriptedMessageBoxes;

// A cursor created from null and empty arguments and owned by the unique_ptr, so each case starts
// from an empty field cache.
std::unique_ptr<TBaseTable> bareTable() {
  return std::unique_ptr<TBaseTable>(CreateCursor<TBaseTable>(nullptr, 0u, 0u, "", "LAYOUT", nullptr));
}

// Gathers every layout defined in the CATALOGUE resources other than STRUCTURES, keyed by layout
// name. A later definition of the same name replaces an earlier one.
std::map<std::string, LayoutDefinition> catalogueLayouts() {
  std::map<std::string, LayoutDefinition> layouts;
  for (const qn::os::NamedResource& text : qn::os::resourcesOfKind("CATALOGUE")) {
    if (text.name == "STRUCTURES") continue;
    const auto entry = qn::catalogue::parseCatalogueEntry(text.bytes, std::string(text.name));
    for (const LayoutDefinition& layout : entry.layouts()) layouts[layout.name] = layout;
  }
  return layouts;
}

// Two bytes, low byte first: 0x0102 gives "\x02\x01".
std::string word(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A field record as the reader takes it: the number as a word, one byte of name length, the name,
// then the given words.
std::string record(uint16_t number, const std::string& name, std::initializer_list<uint16_t> words) {
  std::string out = word(number) + static_cast<char>(name.size()) + name;
  for (uint16_t w : words) out += word(w);
  return out;
}

// Five bytes, because the length argument keeps the trailing NUL; Terminator() reports just
// "ABCD".
const std::string kTerminator("ABCD\0", 5);

TEST(TblResReaderTest, EveryCompiledLayoutReadsAsItsCatalogueEntry) {
  const std::map<std::string, size_t> counts = {
      {"BILLS", 16},   {"CALENDAR", 23}, {"CASEADDR", 12}, {"CASEDESC", 5}, {"EMP", 8},      {"FEES", 18},
      {"FEESPLIT", 7}, {"PRINT", 13},    {"RPTLIST", 3},   {"SIMPLECD", 7}, {"STCHAR1", 24}, {"SYSOP1", 17},
      {"YCASE", 73},   {"YCLIENT", 22},  {"TRAN", 26},     {"TRAN2", 6},    {"GL2", 4},      {"Glac", 25},
      {"TRDESC", 4},   {"BATCH", 9}};
  const auto layouts = catalogueLayouts();
  // The catalogue must list exactly the layouts in counts, so a new layout needs a row here too.
  ASSERT_EQ(layouts.size(), counts.size());
  for (const auto& [name, count] : counts) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(layouts.count(name));
    auto table = bareTable();
    TTblResReader reader(table.get());
    ASSERT_TRUE(reader.Read(name));
    const auto expected = qn::catalogue::layoutResourceFields(layouts.at(name));
    // The cache and the catalogue's own field list must both have the count given above.
    ASSERT_EQ(table->FieldCache()->Count(), static_cast<int>(count));
    ASSERT_EQ(expected.size(), count);
    for (size_t i = 0; i < count; ++i) {
      const TFieldCacheItem* item = table->FieldCache()->Item(static_cast<int>(i));
      const auto& field = expected[i];
      SCOPED_TRACE(field.name);
      // Field numbers start at 1, while cache positions start at 0.
      EXPECT_EQ(item->FieldNumber(), i + 1);
      // The catalogue name is cut to 31 characters, matching what the reader keeps.
      EXPECT_EQ(item->FieldName(), AnsiString(field.name.substr(0, 31)));
      EXPECT_EQ(item->FieldType(), field.fieldType);
      EXPECT_EQ(item->FieldSubType(), field.subType);
      EXPECT_EQ(item->FieldUnits1(), field.units1);
      EXPECT_EQ(item->FieldUnits2(), field.units2);
      EXPECT_EQ(item->Descriptor().Offset, field.offset);
      EXPECT_EQ(item->FieldLength(), field.length);
      EXPECT_EQ(item->LocalType(), field.localType);
      EXPECT_EQ(item->LocalSize(), field.localSize);
      // No field read from a layout gets a null offset.
      EXPECT_EQ(item->Descriptor().NullOffset, 0);
    }
  }
}

TEST(TblResReaderTest, TheClientLayoutBeginsWithTheDocumentedBytes) {
  const auto bytes = qn::os::findResource("YCLIENT", qn::catalogue::kLayoutResourceKind);
  ASSERT_TRUE(bytes);
  // The first 13 bytes are the name with its length byte, the version and a NUL. The next 32 are
  // one field record, checked below through what the reader makes of it.
  const std::string start =
      std::string("\x07YCLIENT0002\0", 13) + std::string(
                                                 "\x01\x00\x0D"
                                                 "AutoIncrement"
                                                 "\x06\x00\x1D\x00\x04\x00\x00\x00\x00\x00\x04\x00\x0F\x00\x04\x00",
                                                 32);
  EXPECT_EQ(bytes->substr(0, start.size()), start);
  // The resource ends with the terminator.
  EXPECT_EQ(bytes->substr(bytes->size() - 5), kTerminator);

  auto table = bareTable();
  ASSERT_TRUE(TTblResReader(table.get()).Read("YCLIENT"));
  const TFieldCacheItem* first = table->FieldCache()->Item(0);
  EXPECT_EQ(first->FieldName(), "AutoIncrement");
  EXPECT_EQ(first->FieldType(), 6);
  EXPECT_EQ(first->FieldSubType(), 29);
  EXPECT_EQ(first->FieldUnits1(), 4);
  EXPECT_EQ(first->LocalType(), 15);
  EXPECT_EQ(first->LocalSize(), 4);
  const TFieldCacheItem* second = table->FieldCache()->Item(1);
  EXPECT_EQ(second->FieldName(), "Client Code");
  EXPECT_EQ(second->FieldType(), 1);
  // Offset 4 follows the first field, whose local size is 4.
  EXPECT_EQ(second->Descriptor().Offset, 4);
  EXPECT_EQ(second->FieldLength(), 7);
  EXPECT_EQ(second->LocalType(), 0);
}

TEST(TblResReaderTest, LayoutNamesAreFoundInAnyLetterCase) {
  for (const char* name : {"glac", "GLAC", "ycase", "YCase"}) {
    auto table = bareTable();
    // Each spelling must both be found and fill the cache.
    EXPECT_TRUE(TTblResReader(table.get()).Read(name)) << name;
    EXPECT_GT(table->FieldCache()->Count(), 0) << name;
  }
}

TEST(TblResReaderTest, AMissingLayoutReadsNothing) {
  auto table = bareTable();
  TTblResReader reader(table.get());
  EXPECT_FALSE(reader.Read("NOSUCHLAYOUT"));
  EXPECT_EQ(table->FieldCache()->Count(), 0);
  // Version and terminator keep their defaults when no layout is found.
  EXPECT_EQ(reader.Version(), "0002");
  EXPECT_EQ(reader.Terminator(), "ABCD");
}

// A terminator right after the header ends the read with no fields, so a record after it is never
// read. An unknown version answers false instead.
TEST(TblResReaderTest, LayoutsAnsweredWithoutFields) {
  const std::string field = record(1, "A", {1, 0, 2, 0, 0, 2, 0, 2});
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
  } cases[] = {
      {"terminator first", std::string("\x01X0002\0", 7) + kTerminator, true},
      {"a first record beginning with the terminator", std::string("\x01X0002\0", 7) + kTerminator + field, true},
      {"unknown version", std::string("\x01X0003\0", 7) + field + kTerminator, false},
  };
  // No box is expected, and the application must not be ended, as it is for an old format.
  ScriptedMessageBoxes boxes;  // none of them shows anything
  for (const Case& c : cases) {
    auto table = bareTable();
    EXPECT_EQ(TTblResReader(table.get()).ReadLayout("X", c.bytes), c.read) << c.what;
    EXPECT_EQ(table->FieldCache()->Count(), 0) << c.what;
  }
  EXPECT_FALSE(Application->Terminated());
}

TEST(TblResReaderTest, AnOldFormatLayoutIsShownOnceAndEndsTheApplication) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "Error - Resource [OldOne]  in old format. Re-compile with RESMAIN.EXE");
  auto table = bareTable();
  const std::string bytes =
      std::string("\x06OldOne0001\0", 12) + record(1, "A", {1, 0, 2, 0, 0, 2, 0, 2}) + kTerminator;
  EXPECT_FALSE(TTblResReader(table.get()).ReadLayout("OldOne", bytes));
  EXPECT_EQ(table->FieldCache()->Count(), 0);
  // One error box is shown, then the application is terminated.
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(Application->Terminated());
}

TEST(TblResReaderTest, DamagedLayoutsRaiseAnEngineErrorAndAddNothing) {
  const std::string good = std::string("\x01X0002\0", 7) + record(1, "Name", {1, 0, 9, 0, 0, 9, 0, 9}) +
                           record(2, "Sum", {7, 0, 6, 2, 9, 6, 5, 6}) + kTerminator;
  // Every cut short of the terminator, and a name length running past the end.
  std::vector<std::string> damaged;
  // Lengths from 0 up to one short of the whole, so even the longest lacks the terminator's last
  // byte.
  for (size_t n = 0; n < good.size(); ++n) damaged.push_back(good.substr(0, n));
  std::string longName = good;
  // Byte 9 is the first record's name length: 7 header bytes come first, then the two-byte field
  // number. 127 runs past the end.
  longName[9] = '\x7F';
  damaged.push_back(longName);
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    auto table = bareTable();
    try {
      TTblResReader(table.get()).ReadLayout("X", bytes);
      ADD_FAILURE() << "damaged bytes read";
    } catch (const EKorvoEngineError& error) {
      EXPECT_EQ(error.ErrorCode(), DBIERR_INVALIDRECSTRUCT);
    }
    // A failed read leaves the cache empty, with no part of the layout kept.
    EXPECT_EQ(table->FieldCache()->Count(), 0);
  }
}

TEST(TblResReaderTest, FuzzedRecordsGiveAnAnswerOrAnEngineErrorNeverACrash) {
  const auto compiled = qn::os::findResource("CALENDAR", qn::catalogue::kLayoutResourceKind);
  ASSERT_TRUE(compiled);
  const std::string good(*compiled);
  // The length byte, the name, four version digits and a NUL; for "\x01X0002\0" that is 1 + 1 + 5
  // = 7.
  const size_t header = 1 + good[0] + 5;  // name and version stay intact
  // A fixed seed makes every round repeat the same way on each run.
  std::mt19937 random(20261210);
  for (int round = 0; round < 500; ++round) {
    std::string bytes = good;
    // Each round changes 1 to 5 bytes past the header. It then cuts the text to a random length,
    // from the header alone up to the full size.
    for (int flips = 1 + round % 5; flips > 0; --flips)
      bytes[header + random() % (bytes.size() - header)] = static_cast<char>(random() & 0xFF);
    bytes.resize(header + random() % (bytes.size() - header + 1));
    auto table = bareTable();
    try {
      if (TTblResReader(table.get()).ReadLayout("CALENDAR", bytes)) {
        // Whatever is read must still hold field names no longer than 31 characters.
        for (int i = 0; i < table->FieldCache()->Count(); ++i)
          EXPECT_LE(table->FieldCache()->Item(i)->FieldName().size(), 31u) << round;
      }
    } catch (const EKorvoEngineError& error) {
      // Any error must carry the engine's damaged-structure code.
      EXPECT_EQ(error.ErrorCode(), DBIERR_INVALIDRECSTRUCT) << round;
    }
  }
}

TEST(TblResReaderTest, AVersionThatIsNoNumberIsAConversionError) {
  auto table = bareTable();
  // A version that does not parse as a number raises EConvertError, not an engine error.
  EXPECT_THROW(TTblResReader(table.get()).ReadLayout("X", std::string("\x01X00x2\0", 7) + kTerminator), EConvertError);
}

TEST(TblResReaderTest, LongFieldNamesAreCutTo31Characters) {
  auto table = bareTable();
  const std::string bytes =
      std::string("\x01X0002\0", 7) + record(1, std::string(40, 'n'), {1, 0, 2, 0, 0, 2, 0, 2}) + kTerminator;
  ASSERT_TRUE(TTblResReader(table.get()).ReadLayout("X", bytes));
  // 40 characters come back as 31.
  EXPECT_EQ(table->FieldCache()->Item(0)->FieldName(), AnsiString(31, 'n'));
}

}  // namespace
