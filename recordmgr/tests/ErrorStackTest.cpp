/*
 * Checks TErrorStack, a bounded history of ErrorEntry records. Push adds an entry. GetEntry reads
 * by 1-based index, where 1 is the newest, and returns false outside the entries still held. Count
 * reports every push, even beyond the depth, while Depth is the requested depth capped at 20.
 * Clear empties the stack, and PushException builds an entry from an engine exception with its
 * code, code name, native status and texts.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "recordmgr/BtrieveError.h"
#include "recordmgr/engine/ErrorStack.h"

namespace {

// A zeroed entry with only the code set, so the code read back shows which push an index returned.
ErrorEntry entryWithCode(uint16_t code) {
  ErrorEntry entry{};
  entry.engineCode = code;
  return entry;
}

// Entries are packed and the assertions take their arguments by reference, which a misaligned
// field cannot be bound to: the fields are read by value first.
uint16_t codeOf(const ErrorEntry& entry) { return entry.engineCode; }
int32_t statusOf(const ErrorEntry& entry) { return entry.nativeStatus; }

// Twelve pushes into a depth of 10 keep codes 12 down to 3: index 1 is code 12 and index 10 is
// code 3, which is 13 - index.
TEST(ErrorStackTest, KeepsTheNewestEntriesNewestFirst) {
  TErrorStack stack(10);
  EXPECT_FALSE(stack.HasEntries());
  for (uint16_t code = 1; code <= 12; ++code) stack.Push(entryWithCode(code));
  EXPECT_TRUE(stack.HasEntries());
  EXPECT_EQ(stack.Count(), 12);

  ErrorEntry entry{};
  for (uint16_t index = 1; index <= 10; ++index) {
    ASSERT_TRUE(stack.GetEntry(index, entry)) << index;
    EXPECT_EQ(codeOf(entry), 13 - index) << index;
  }
  EXPECT_FALSE(stack.GetEntry(11, entry));
  // Index 0 lies outside the 1-based range.
  EXPECT_FALSE(stack.GetEntry(0, entry));
}

TEST(ErrorStackTest, ReadsOnlyWhatWasPushed) {
  TErrorStack stack(10);
  ErrorEntry entry{};
  EXPECT_FALSE(stack.GetEntry(1, entry));
  stack.Push(entryWithCode(7));
  stack.Push(entryWithCode(8));
  // Only two entries are held, so index 3 fails even though it is within the depth.
  EXPECT_FALSE(stack.GetEntry(3, entry));
  ASSERT_TRUE(stack.GetEntry(2, entry));
  EXPECT_EQ(codeOf(entry), 7);

  // After Clear, index 1 must not return the old code 8; only the new push 9 is visible.
  stack.Clear();
  EXPECT_FALSE(stack.HasEntries());
  EXPECT_FALSE(stack.GetEntry(1, entry));
  stack.Push(entryWithCode(9));
  ASSERT_TRUE(stack.GetEntry(1, entry));
  EXPECT_EQ(codeOf(entry), 9);
  EXPECT_FALSE(stack.GetEntry(2, entry));
}

// A request for 50 is capped to 20. Thirty pushes leave codes 30 down to 11, so index 20 holds 11
// and index 21 fails.
TEST(ErrorStackTest, DepthIsCappedAtTwenty) {
  TErrorStack stack(50);
  EXPECT_EQ(stack.Depth(), 20);
  for (uint16_t code = 1; code <= 30; ++code) stack.Push(entryWithCode(code));
  ErrorEntry entry{};
  ASSERT_TRUE(stack.GetEntry(20, entry));
  EXPECT_EQ(codeOf(entry), 11);
  EXPECT_FALSE(stack.GetEntry(21, entry));
}

TEST(ErrorStackTest, PushExceptionRecordsCodeNameStatusAndTexts) {
  TErrorStack stack(10);
  // Btrieve status 12 is translated to engine code 0x2704, named DBIERR_NOSUCHFILE. nativeText
  // holds the status text followed by CRLF and the key, and contextText stays empty.
  stack.PushException(EBtrieveEngineError(12, "C:\\QNDATA\\YCASE.QF"));
  ErrorEntry entry{};
  ASSERT_TRUE(stack.GetEntry(1, entry));
  EXPECT_EQ(codeOf(entry), 0x2704);
  EXPECT_STREQ(entry.codeName, "DBIERR_NOSUCHFILE");
  EXPECT_EQ(statusOf(entry), 12);
  EXPECT_STREQ(entry.nativeText,
               "Btrieve Status 12 - The MicroKernel cannot find the specified file.\r\nKey=[C:\\QNDATA\\YCASE.QF]");
  EXPECT_STREQ(entry.contextText, "");

  // Code 1 has no table name, so codeName gets the numeric fallback form. The error's extra text
  // goes to contextText, with status 0 and an empty nativeText.
  stack.PushException(EKorvoEngineError(1, "context"));
  ASSERT_TRUE(stack.GetEntry(1, entry));
  EXPECT_STREQ(entry.codeName, "Korvo (BDE) Error 1.");
  EXPECT_EQ(statusOf(entry), 0);
  EXPECT_STREQ(entry.nativeText, "");
  EXPECT_STREQ(entry.contextText, "context");
}

}  // namespace
