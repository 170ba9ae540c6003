// The client/case key of the messages between the programs: built with the four fields at their
// places, read back at the same places whatever length the text that arrives has.
#include <gtest/gtest.h>

#include "casewindow/ClientCaseAtom.h"

namespace casewindow_test {
namespace {

// The key is 7 + 72 + 7 + 20 = 106 characters: code at 0, name at 7, the right-aligned suffix at
// 79 and the alternate ID at 86, each padded with blanks, so "1" becomes "      1".
TEST(ClientCaseAtomTest, TheFourFieldsStandAtTheirPlaces) {
  const struct {
    const char *code, *name, *suffix, *alternate;
    const char* suffixField;  // positions 80-86
  } rows[] = {
      {"ADAMS", "Adams, Harriet", "1", "ADAMS-EST", "      1"},
      {"BRIGHT", "Bright Harbour Ltd", "12", "", "     12"},
      {"", "", "", "", "       "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    const AnsiString key = MakeClientCaseAtom(row.code, row.name, row.suffix, row.alternate);
    ASSERT_EQ(key.size(), 106u);
    EXPECT_EQ(key.substr(0, 7), AnsiString(row.code).append(7 - AnsiString(row.code).size(), ' '));
    EXPECT_EQ(key.substr(7, 72), AnsiString(row.name).append(72 - AnsiString(row.name).size(), ' '));
    EXPECT_EQ(key.substr(79, 7), row.suffixField);
    EXPECT_EQ(key.substr(86), AnsiString(row.alternate).append(20 - AnsiString(row.alternate).size(), ' '));

    const ClientCaseAtomFields read = ReadClientCaseAtom(key);
    EXPECT_EQ(read.clientCode, key.substr(0, 7));
    EXPECT_EQ(read.clientName, key.substr(7, 72));
    EXPECT_EQ(read.caseSuffix, row.suffixField);
    EXPECT_EQ(read.alternateID, key.substr(86));
    // nameToEnd is the whole text after the code: name, suffix and alternate ID, 99 characters
    // here.
    EXPECT_EQ(read.nameToEnd, key.substr(7));
  }
}

// An eight-character code is not cut, so the key grows to 107, and reading at the fixed places
// takes "ADAMSON" as the code and starts the name with the code's last "S".
TEST(ClientCaseAtomTest, AFieldLongerThanItsWidthShiftsTheOthers) {
  const AnsiString key = MakeClientCaseAtom("ADAMSONS", "N", "1", "A");
  EXPECT_EQ(key.size(), 107u);
  EXPECT_EQ(ReadClientCaseAtom(key).clientCode, "ADAMSON");
  EXPECT_EQ(ReadClientCaseAtom(key).clientName.substr(0, 2), "SN");
}

// A short text reads as if padded with blanks to the full key. For example, "ADAMS  Adams,
// Harriet" has 14 name characters plus 58 blanks.
TEST(ClientCaseAtomTest, ATextOfAnotherLengthReadsAsTheKeyWouldBe) {
  const AnsiString full = MakeClientCaseAtom("ADAMS", "Adams, Harriet", "1", "ADAMS-EST");
  const struct {
    const char* name;
    AnsiString text;
    AnsiString code, name8to79, suffix, alternate, nameToEnd;
  } rows[] = {
      {"the client program's code and name", "ADAMS  Adams, Harriet", "ADAMS  ", AnsiString("Adams, Harriet").append(58, ' '),
       "       ", AnsiString(20, ' '), "Adams, Harriet"},
      {"ending inside the suffix", full.substr(0, 83), "ADAMS  ", full.substr(7, 72), "       ", AnsiString(20, ' '),
       full.substr(7, 76)},
      {"shorter than the code", "AD", "AD     ", AnsiString(72, ' '), "       ", AnsiString(20, ' '), ""},
      {"longer than the receiver's buffer", full + AnsiString(200, 'x'), "ADAMS  ", full.substr(7, 72), "      1",
       "ADAMS-EST           ", (full + AnsiString(149, 'x')).substr(7)},
  };
  // In the long row, reading keeps 255 characters, the 106 of the key plus 149 of the x's, so only
  // nameToEnd carries the excess. In the 83-character row the suffix reads blank because its four
  // present characters are blanks.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ClientCaseAtomFields read = ReadClientCaseAtom(row.text);
    EXPECT_EQ(read.clientCode, row.code);
    EXPECT_EQ(read.clientName, row.name8to79);
    EXPECT_EQ(read.caseSuffix, row.suffix);
    EXPECT_EQ(read.alternateID, row.alternate);
    EXPECT_EQ(read.nameToEnd, row.nameToEnd);
  }
}

}  // namespace
}  // namespace casewindow_test
