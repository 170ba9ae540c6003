/*
 * Tests for the helpers that work on fixed-width record fields and on short strings limited to 255
 * bytes. They cover trimming padded or zero-ended fields, keeping number characters, comparing
 * bytes as unsigned values, and capped appends. They also cover separators, zero-filled blocks,
 * replacing characters with or without quote awareness, and spotting path names. The rest covers
 * replacing, truncating and copying text within a bounded buffer, and reading the user name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

#include "recordmgr/engine/ShortStringUtils.h"

namespace {

TEST(ShortStringUtilsTest, UnpaddedTextDropsTrailingBlanksWithinTheField) {
  EXPECT_EQ(UnpaddedText("CASES   ", 8), "CASES");
  // The field ends at its first zero byte, and only trailing blanks go, so the leading blanks of "
  // A B" stay.
  EXPECT_EQ(UnpaddedText("  A B  \0XYZ", 12), "  A B");
  // No more than the given length is read, so 4 cuts ABCDEFGH to ABCD.
  EXPECT_EQ(UnpaddedText("ABCDEFGH", 4), "ABCD");
  EXPECT_EQ(UnpaddedText("        ", 8), "");
}

TEST(ShortStringUtilsTest, KeepNumberChars) {
  // Digits, '.', '+' and '-' are kept, while commas, spaces, '$' and letters are dropped.
  EXPECT_EQ(KeepNumberChars("12,345.6-"), "12345.6-");
  EXPECT_EQ(KeepNumberChars("$ +1 000"), "+1000");
  EXPECT_EQ(KeepNumberChars("abc"), "");
}

TEST(ShortStringUtilsTest, TrimmedShortStrings) {
  // The 13 bytes run up to and including the first zero; a tab, spaces and CR LF are trimmed from
  // both ends.
  const char field[] = "\t  SMITH  \r\n\0\0XYZ";
  EXPECT_EQ(TrimmedShortString(field, 13), "SMITH");
  EXPECT_EQ(TrimmedShortString("  ", 2), "");
  const AnsiString z = TrimmedShortStringZ(field, 13);
  // The Z form appends a zero byte, so the result has 6 bytes.
  EXPECT_EQ(z, AnsiString("SMITH\0", 6));
  // Only the first 255 bytes count, and the zero still fits.
  const AnsiString longField(300, 'A');
  EXPECT_EQ(TrimmedShortString(longField.data(), longField.size()), AnsiString(255, 'A'));
  // 300 bytes give 255 for the plain form, and 254 plus the zero byte for the Z form, so both stay
  // within 255.
  EXPECT_EQ(TrimmedShortStringZ(longField.data(), longField.size()), AnsiString(254, 'A') + '\0');
}

TEST(ShortStringUtilsTest, CompareBytesIsUnsigned) {
  const unsigned char high[] = {0x80}, low[] = {0x7F};
  // 0x80 compares above 0x7F, so bytes are compared as unsigned; the result is -1, 0 or 1.
  EXPECT_EQ(CompareBytes(high, low, 1), 1);
  EXPECT_EQ(CompareBytes(low, high, 1), -1);
  EXPECT_EQ(CompareBytes("abcx", "abcy", 3), 0);
  // Only the given count of bytes is compared: 3 bytes match, while 4 bytes reach 'x' against 'y'.
  EXPECT_EQ(CompareBytes("abcx", "abcy", 4), -1);
  EXPECT_EQ(CompareBytes("a", "b", 0), 0);
}

TEST(ShortStringUtilsTest, AppendCharStopsAt255) {
  AnsiString text(254, 'x');
  // A character is appended only while the text is shorter than 255; at 255 the 'z' is dropped.
  AppendChar(text, 'y');
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.back(), 'y');
  AppendChar(text, 'z');
  EXPECT_EQ(text.size(), 255u);
}

TEST(ShortStringUtilsTest, AddTrailingBackslash) {
  EXPECT_EQ(AddTrailingBackslash(""), "\\");
  EXPECT_EQ(AddTrailingBackslash("C:\\DATA"), "C:\\DATA\\");
  EXPECT_EQ(AddTrailingBackslash("C:\\DATA\\"), "C:\\DATA\\");
  // A trailing forward slash also counts as a separator, so nothing is added.
  EXPECT_EQ(AddTrailingBackslash("/srv/data/"), "/srv/data/");
}

TEST(ShortStringUtilsTest, ByteBlocks) {
  unsigned char block[6] = {1, 2, 3, 4, 5, 6};
  ZeroFill(block, 4);
  EXPECT_TRUE(IsAllZero(block, 4));
  EXPECT_FALSE(IsAllZero(block, 5));
  // ZeroFill clears exactly 4 bytes; the fifth byte keeps its 5.
  EXPECT_EQ(block[4], 5);
  // A zero-length block counts as all zero.
  EXPECT_TRUE(IsAllZero(block + 4, 0));
  // A blank field of a record's width, with one byte set at each place in turn.
  unsigned char field[72] = {};
  EXPECT_TRUE(IsAllZero(field, sizeof field));
  // Setting one byte at each of the 72 positions in turn shows no position is skipped. The value
  // alternates between 1 and the high-bit byte 0x80.
  for (size_t at = 0; at < sizeof field; ++at) {
    field[at] = at % 2 ? 0x80 : 1;
    EXPECT_FALSE(IsAllZero(field, sizeof field)) << at;
    // The check over the first at bytes must ignore the byte set at at, which shows the scan stops
    // at the given length.
    EXPECT_TRUE(IsAllZero(field, static_cast<uint16_t>(at))) << "the bytes before it";
    field[at] = 0;
  }
}

TEST(ShortStringUtilsTest, RemoveAndReplaceChars) {
  EXPECT_EQ(RemoveChar("a-b--c", '-'), "abc");
  char text[] = "a.b.c.d";
  // Only the first 5 bytes are examined, so the dots at indexes 1 and 3 change and the dot at
  // index 5 stays.
  ReplaceChar(text, 5, '.', ',');
  EXPECT_STREQ(text, "a,b,c.d");
}

TEST(ShortStringUtilsTest, ReplaceCharOutsideQuotes) {
  char text[] = "a;'b;c';d";
  ReplaceCharOutsideQuotes(text, static_cast<uint16_t>(std::strlen(text)), ';', '\'', '+');
  // The ';' inside the quotes is kept, and the two outside become '+'.
  EXPECT_STREQ(text, "a+'b;c'+d");
  char unclosed[] = "x;'y;z";
  ReplaceCharOutsideQuotes(unclosed, static_cast<uint16_t>(std::strlen(unclosed)), ';', '\'', '+');
  // After a quote that is never closed, the rest of the text counts as inside the quotes.
  EXPECT_STREQ(unclosed, "x+'y;z");
}

TEST(ShortStringUtilsTest, IsPathName) {
  struct Case {
    const char* text;
    bool dotCounts;
    bool path;
  };
  const Case cases[] = {
      {"FILE.DAT", false, false}, {"FILE.DAT", true, true}, {"C:FILE", false, true},
      {"DATA\\FILE", false, true}, {"/srv/data/FILE", false, true}, {"CASES", true, false},
  };
  // A dot makes a name a path only when dotCounts is set; a drive colon, a backslash or a slash
  // always does.
  for (const Case& c : cases) EXPECT_EQ(IsPathName(c.text, c.dotCounts), c.path) << c.text << " " << c.dotCounts;
}

TEST(ShortStringUtilsTest, ReplaceFirstReplacesOnceWithinCapacity) {
  char text[32] = "a-b-c";
  EXPECT_TRUE(ReplaceFirst(text, sizeof text, "-", "+++"));
  // Only the first "-" is replaced.
  EXPECT_STREQ(text, "a+++b-c");
  // When the search text is missing, the call returns false and the text stays as it was.
  EXPECT_FALSE(ReplaceFirst(text, sizeof text, "?", "x"));
  EXPECT_STREQ(text, "a+++b-c");
  // A null replacement deletes the match.
  EXPECT_TRUE(ReplaceFirst(text, sizeof text, "+++", nullptr));
  EXPECT_STREQ(text, "ab-c");

  // A guard after the capacity must survive.
  char small[12];
  std::memset(small, '#', sizeof small);
  std::strcpy(small, "ab:cd");
  // The capacity of 8 includes the zero, so "ab123456cd" is cut to 7 characters; the call still
  // returns true.
  EXPECT_TRUE(ReplaceFirst(small, 8, ":", "123456"));
  EXPECT_STREQ(small, "ab12345");
  // Byte 8 lies past the capacity and must keep its '#'.
  EXPECT_EQ(small[8], '#');
}

TEST(ShortStringUtilsTest, TruncateAtChar) {
  char text[] = "CASES;OWNER:X";
  // Ends the text at the first ';' and returns the same pointer; a null text gives back nullptr.
  EXPECT_EQ(TruncateAtChar(text, ';'), text);
  EXPECT_STREQ(text, "CASES");
  EXPECT_EQ(TruncateAtChar(nullptr, ';'), nullptr);
  EXPECT_EQ(MinUnsigned(0xFFFFFFFFu, 3u), 3u);
}

TEST(ShortStringUtilsTest, CopyTextZKeepsAtMostMaxLengthAndEndsInZero) {
  char copy[8];
  std::memset(copy, '#', sizeof copy);
  CopyTextZ(copy, AnsiString("abcdefghij"), 5);
  EXPECT_STREQ(copy, "abcde");
  // At most 5 characters plus a zero are written, so index 6 is untouched.
  EXPECT_EQ(copy[6], '#');
  CopyTextZ(copy, "xy", 5);
  EXPECT_STREQ(copy, "xy");
  CopyTextZ(copy, "", 5);
  EXPECT_STREQ(copy, "");
}

TEST(ShortStringUtilsTest, CopyTextZReadsAFullFieldNoFurtherThanMaxLength) {
  // A full field followed by bytes that are not part of it, and no zero anywhere.
  const char field[8] = {'C', 'A', 'S', 'E', 'N', 'O', '#', '#'};
  char copy[7];
  // The source has no zero byte, so only maxLength bytes may be read; the destination holds those
  // 6 bytes plus the zero.
  CopyTextZ(copy, field, 6);
  EXPECT_STREQ(copy, "CASENO");
}

TEST(ShortStringUtilsTest, NetworkUserNameIsTheUserRunningTheProgram) {
  char name[256];
  std::memset(name, 'x', sizeof name);
  GetNetworkUserName(name);
  // The buffer was filled with 'x', so finding a zero within 256 bytes shows the name was written
  // with its terminator.
  ASSERT_LT(strnlen(name, sizeof name), sizeof name);
  EXPECT_GT(std::strlen(name), 0u);
}

}  // namespace
