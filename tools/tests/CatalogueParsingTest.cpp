// Malformed catalogue and structure texts are refused with a message naming their source; the
// committed structures read as the record-file layer needs them.
#include <gtest/gtest.h>


#include "resources/reader/CatalogueEntry.h"
#include "tools/Catalogue.h"
#include "resources/reader/RecordStructures.h"

namespace {

using namespace qn::catalogue;

// Key positions count from 1 while field offsets count from 0, so the segment at position 1 covers
// field N at offset 0. The malformed cases below edit this text by substring, so each replaced
// piece must stay spelled exactly as here.
const char* kEntry = R"({"files": ["A.qf"], "layout": "A", "recordLength": 8,
  "keys": [{"duplicates": false, "modifiable": false,
            "segments": [{"position": 1, "length": 4, "type": "autoinc"}]}],
  "fields": [{"name": "N", "offset": 0, "size": 4, "type": "autoinc"},
             {"name": "M", "offset": 4, "size": 4, "type": "decimal", "decimals": 2}]})";

TEST(CatalogueParsingTest, AWellFormedEntryReads) {
  CatalogueEntry entry = parseCatalogueEntry(kEntry, "a.json");
  EXPECT_EQ(entry.files, std::vector<std::string>{"A.qf"});
  EXPECT_EQ(entry.recordLength, 8);
  // The text gives no page size, so 4096 is the value parseCatalogueEntry supplies when none is
  // stated.
  EXPECT_EQ(entry.pageSize, 4096);
  ASSERT_EQ(entry.keys.size(), 1u);
  EXPECT_EQ(entry.keys[0].segments[0].type, FieldType::AutoInc);
  ASSERT_EQ(entry.fields.size(), 2u);
  EXPECT_EQ(entry.fields[1].decimals, 2);
}

TEST(CatalogueParsingTest, MalformedEntriesNameTheirSource) {
  std::string base = kEntry;
  // Only the first occurrence of from is replaced. If from were absent, find would answer npos and
  // replace would throw std::out_of_range, not a CatalogueError, ending the test with an uncaught
  // exception.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = base;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The two large numbers are past 32 bits: 4294967304 is 2^32 + 8 and -4294967292 is -(2^32) + 4.
  // Narrowed to 32 bits they would read as 8 and 4, both valid values, so they are refused only if
  // the parser checks the range. The "bigint" edit hits the key segment, whose type is the one
  // followed by "}]}".
  std::string texts[] = {
      "not json",
      "[1, 2]",
      replaced(R"("files": ["A.qf"], )", ""),
      replaced(R"(["A.qf"])", "[]"),
      replaced(R"("recordLength": 8)", R"("recordLength": "8")"),
      replaced(R"("type": "autoinc"}]})", R"("type": "bigint"}]})"),
      replaced(R"("segments": [{"position": 1, "length": 4, "type": "autoinc"}])", R"("segments": [])"),
      replaced(R"("name": "N", )", ""),
      replaced(R"("duplicates": false)", R"("duplicates": 0)"),
      replaced(R"("recordLength": 8)", R"("recordLength": 4294967304)"),
      replaced(R"("offset": 4)", R"("offset": -4294967292)"),
  };
  for (const std::string& text : texts) {
    try {
      parseCatalogueEntry(text, "broken.json");
      // Reached only when the text was accepted; an exception of another type escapes and fails
      // the test.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const CatalogueError& e) {
      // Each refusal must name the file it came from, so the message alone tells which catalogue
      // file to mend.
      EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
    }
  }
}

TEST(CatalogueParsingTest, MalformedStructuresAreRefused) {
  // The cases are a text without codes, a code without its name, one without a bare length, a
  // repeated code, a schema field of kind binary, a bare length past 32 bits, a layout naming no
  // entry, a layout that is not a string, and the word recordLength as bare length with no schema
  // to take a length from.
  const char* texts[] = {
      "{}",
      R"({"codes": [{"bareLength": 4}]})",
      R"({"codes": [{"code": "AA"}]})",
      R"({"codes": [{"code": "AA", "bareLength": null}, {"code": "AA", "bareLength": null}]})",
      R"({"codes": [{"code": "AA", "bareLength": 8, "schema": {"recordLength": 8,
          "fields": [{"name": "X", "offset": 1, "size": 8, "kind": "binary"}]}}]})",
      R"({"codes": [{"code": "AA", "bareLength": 4294967304}]})",
      R"({"codes": [{"code": "AA", "bareLength": 8, "schema": {"layout": "NONE"}}]})",
      R"({"codes": [{"code": "AA", "bareLength": 8, "schema": {"layout": 1}}]})",
      R"({"codes": [{"code": "AA", "bareLength": "recordLength"}]})",
  };
  // The layout named "A" gives the structure texts an entry to resolve against.
  const std::vector<CatalogueEntry> entries = {parseCatalogueEntry(kEntry, "a.json")};
  for (const char* text : texts) EXPECT_THROW(parseRecordStructures(text, "s.json", entries), CatalogueError) << text;
}

// A structure given as a layout is that layout's fields in offset order, each as the record-file
// layer describes it: its structure name where it has one, counted from 1, its kind and control
// from its type, a date where the layout says so; the bare length may be the record's.
TEST(CatalogueParsingTest, AStructureGivenAsALayoutIsBuiltFromItsFields) {
  // The fields are listed out of offset order and together cover all 20 bytes: 0–4, 4–6, 6–10,
  // 10–16 and 16–20.
  const std::vector<CatalogueEntry> entries = {parseCatalogueEntry(R"({"files": ["B.qf"], "layout": "B",
    "recordLength": 20, "keys": [],
    "fields": [{"name": "Opened", "offset": 10, "size": 6, "type": "string", "date": true},
               {"name": "Auto", "offset": 0, "size": 4, "type": "autoinc"},
               {"name": "Client Code", "offset": 4, "size": 2, "type": "string", "structureName": "ClientCode"},
               {"name": "Fee $", "offset": 6, "size": 4, "type": "decimal", "decimals": 2},
               {"name": "Tail", "offset": 16, "size": 4, "type": "string"}]})",
                                                                       "b.json")};
  const auto codes = parseRecordStructures(
      R"({"codes": [{"code": "BB", "bareLength": "recordLength", "schema": {"layout": "b"}}]})", "s.json", entries);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_TRUE(codes[0].hasSchema);
  EXPECT_EQ(codes[0].bareLength, 20);
  EXPECT_EQ(codes[0].recordLength, 20);
  EXPECT_FALSE(codes[0].bufferLength);
  // Offsets are the catalogue's plus one (Fee $ at 6 becomes 7). Auto comes first though listed
  // second. Only Client Code is renamed, through its structureName. From the type: autoinc becomes
  // Text with control 5, string Text with control 1, decimal Packed with control 4 keeping its 2
  // decimals, and a string marked date becomes Date with control 0.
  struct Expected {
    const char* name;
    int offset, size;
    StructureFieldKind kind;
    int decimals, control;
  } expected[] = {
      {"Auto", 1, 4, StructureFieldKind::Text, 0, 5},        {"ClientCode", 5, 2, StructureFieldKind::Text, 0, 1},
      {"Fee $", 7, 4, StructureFieldKind::Packed, 2, 4},     {"Opened", 11, 6, StructureFieldKind::Date, 0, 0},
      {"Tail", 17, 4, StructureFieldKind::Text, 0, 1},
  };
  ASSERT_EQ(codes[0].fields.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const StructureField& f = codes[0].fields[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(f.name, expected[i].name);
    EXPECT_EQ(f.offset, expected[i].offset);
    EXPECT_EQ(f.size, expected[i].size);
    EXPECT_EQ(f.kind, expected[i].kind);
    EXPECT_EQ(f.decimals, expected[i].decimals);
    EXPECT_EQ(f.control, expected[i].control);
  }
}

TEST(CatalogueParsingTest, CommittedStructuresKeepTheirOrderAndLengths) {
  auto codes = qn::tools::loadCatalogue(QN_CATALOGUE_DIR).structures;
  // The committed structures hold exactly 29 codes.
  ASSERT_EQ(codes.size(), 29u);
  // The record-file layer looks codes up by position: the first and last must stay put.
  EXPECT_EQ(codes.front().code, "CL");
  EXPECT_EQ(codes.back().code, "CF");
  for (const StructureCode& code : codes) {
    if (!code.hasSchema) continue;
    int sum = 0;
    for (const StructureField& f : code.fields) sum += f.size;
    // Built from the schema, a record is the descriptors packed back to back.
    EXPECT_EQ(code.bufferLength.value_or(sum), code.bufferLength ? *code.bufferLength : code.recordLength)
        << code.code;
  }
  // Codes are matched with letter case: "cl" finds nothing though "CL" exists, unlike layout names
  // above.
  EXPECT_EQ(findStructure(codes, "cl"), nullptr);
  ASSERT_NE(findStructure(codes, "CA"), nullptr);
  // CA's structure carries 73 fields.
  EXPECT_EQ(findStructure(codes, "CA")->fields.size(), 73u);
}

}  // namespace
