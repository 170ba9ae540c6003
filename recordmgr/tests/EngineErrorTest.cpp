/*
 * Checks the engine exception EKorvoEngineError and the routines that raise it. The error carries
 * an engine code, an extra text kept to 255 characters and a native status, inherits from EAbort,
 * and has an empty message, so it aborts without showing text. The Raise and Check helpers throw
 * it with a fixed or given code, and the boundary raisers throw its EOF and BOF subclasses.
 * MapStatus translates a native status through a table of pairs.
 */
#include <gtest/gtest.h>

#include "recordmgr/EngineError.h"
#include "recordmgr/engine/StatusMap.h"

namespace {

// When the error is built from just a code and a text, Message and GetErrorText stay empty and
// NativeStatus is 0.
TEST(EngineErrorTest, EngineErrorsAreSilentAborts) {
  EKorvoEngineError error(DBIERR_INVALIDPARAM, "C:\\DATA\\FILE.DAT");
  EXPECT_TRUE(error.InheritsFrom("EAbort"));
  EXPECT_EQ(error.Message(), "");
  EXPECT_EQ(error.ErrorCode(), 9986);
  EXPECT_EQ(error.ExtraText(), "C:\\DATA\\FILE.DAT");
  EXPECT_EQ(error.NativeStatus(), 0);
  EXPECT_EQ(error.GetErrorText(), "");
}

TEST(EngineErrorTest, ExtraTextKeepsAtMost255Characters) {
  // 300 characters go in and only the first 255 are kept.
  EKorvoEngineError error(1, AnsiString(300, 'x'));
  EXPECT_EQ(error.ExtraText(), AnsiString(255, 'x'));
}

// The catch names the shared base EKorvoBoundryError, and ClassInfo then confirms which subclass
// was actually thrown.
TEST(EngineErrorTest, BoundaryErrorsCarryTheirCodes) {
  try {
    RaiseEngineEOF();
  } catch (const EKorvoBoundryError& error) {
    EXPECT_EQ(error.ErrorCode(), DBIERR_EOF);
    EXPECT_STREQ(error.ClassInfo()->name, "EKorvoEOFError");
  }
  try {
    RaiseEngineBOF();
  } catch (const EKorvoBoundryError& error) {
    EXPECT_EQ(error.ErrorCode(), DBIERR_BOF);
    EXPECT_STREQ(error.ClassInfo()->name, "EKorvoBOFError");
  }
}

TEST(EngineErrorTest, RaisingRoutines) {
  try {
    RaiseEngineErrorText(10024, "CASES");
    FAIL();
  } catch (const EKorvoEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), 10024);
    EXPECT_EQ(error.ExtraText(), "CASES");
  }
  try {
    // The number picks an explanatory extra text: 5003 gives "The file is not open", an unknown
    // 987654 gives an empty text, and the code is DBIERR_NOTSUPPORTED in both cases.
    RaiseNotSupported(5003);
    FAIL();
  } catch (const EKorvoEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), DBIERR_NOTSUPPORTED);
    EXPECT_EQ(error.ExtraText(), "The file is not open");
  }
  try {
    RaiseNotSupported(987654);
    FAIL();
  } catch (const EKorvoEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), DBIERR_NOTSUPPORTED);
    EXPECT_EQ(error.ExtraText(), "");
  }
}

TEST(EngineErrorTest, ChecksPassOrRaiseTheirCode) {
  int value = 0;
  // A passing check returns its argument, the condition or the pointer, so it can wrap an
  // expression in place.
  EXPECT_TRUE(CheckEngineCondition(true, 1));
  EXPECT_EQ(CheckParam(&value), &value);
  EXPECT_EQ(CheckHandle(&value), &value);

  // Returns the code of the thrown engine error, or -1 when the call returns normally; no expected
  // code here is -1.
  auto codeOf = [](auto&& call) -> int {
    try {
      call();
    } catch (const EKorvoEngineError& error) {
      return error.ErrorCode();
    }
    return -1;
  };
  EXPECT_EQ(codeOf([] { CheckEngineCondition(false, 10758); }), 10758);
  // A null parameter raises 9986 and a null handle raises 9990. CheckAssigned raises whatever code
  // it is given.
  EXPECT_EQ(codeOf([] { CheckParam<int>(nullptr); }), 9986);
  EXPECT_EQ(codeOf([] { CheckHandle<int>(nullptr); }), 9990);
  EXPECT_EQ(codeOf([] { CheckAssigned<int>(nullptr, 10756); }), 10756);
}

// Pairs map a native status to an engine code and are searched from the front, so the repeated 4
// yields 100, never 300. A status with no pair, such as 0 or 46, comes back unchanged.
TEST(EngineErrorTest, MapStatusTakesTheFirstMatchingPair) {
  const StatusPair pairs[] = {{4, 100}, {7, 200}, {4, 300}, {-109, 0x2202}};
  EXPECT_EQ(MapStatus(pairs, 0), 0);
  EXPECT_EQ(MapStatus(pairs, 4), 100);
  EXPECT_EQ(MapStatus(pairs, 7), 200);
  EXPECT_EQ(MapStatus(pairs, -109), 0x2202);
  EXPECT_EQ(MapStatus(pairs, 46), 46);
}

}  // namespace
