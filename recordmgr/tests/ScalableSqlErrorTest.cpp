/*
 * Tests for how EScalableSQLEngineError turns a status into text and into an engine error code,
 * and for what the raising helpers throw. The text reads "Btrieve Status N - " followed by the
 * status's message and a full stop. A key text, when one is given, follows on a new line. Status 9
 * is raised as EKorvoEOFError, and other statuses are raised as EScalableSQLEngineError, which
 * keeps the status, its mapped code and the key text.
 */
#include <gtest/gtest.h>

#include <string>

#include "recordmgr/EngineCodes.h"
#include "recordmgr/sql/ScalableSqlError.h"

namespace {

struct TextCase {
  int status;
  const char* text;
};

// Runs once for each TextCase in the Statuses instantiation below.
class ScalableSqlErrorTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ScalableSqlErrorTextTest, ReadsAsARecordManagerStatus) {
  const EScalableSQLEngineError error(GetParam().status);
  // For example, status 51 must read "Btrieve Status 51 - The owner name is invalid.".
  EXPECT_EQ(std::string(error.GetErrorText()),
            "Btrieve Status " + std::to_string(GetParam().status) + " - " + GetParam().text + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ScalableSqlErrorTextTest,
    ::testing::Values(TextCase{200, "Scalable SQL local engine or Requester is not loaded"},
                      TextCase{285, "Scalable SQL cannot open the system tables"},
                      TextCase{-108, "The statement contains unresolved substitution variables and cannot be executed"},
                      TextCase{-109, "The view contains no more records"},
                      TextCase{-101, "The SET statement completed successfully"},
                      TextCase{51, "The owner name is invalid"},
                      TextCase{804, "The specified column position is invalid"},
                      TextCase{2103, "Scalable SQL is not active on the requested server"},
                      TextCase{204, "The table is not defined in the dictionary"}));

TEST(ScalableSqlErrorText, EveryStatusTheEngineMapsHasItsText) {
  // Covers every status the engine maps, plus the interface's own statuses; each must at least
  // carry the status prefix.
  const int statuses[] = {-101, -102, -103, -104, -105, -106, -107, -108, -109, -110, -111, -112, -113, -114,
                          -115, -116, 200,  204,  205,  206,  209,  211,  231,  285,  348,  538,  804,
                          // the interface's own
                          210, 212, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229};
  for (int status : statuses) {
    const std::string text = EScalableSQLEngineError(status).GetErrorText();
    // rfind with a start position of 0 matches only at the beginning, so a result of 0 means the
    // text starts with the prefix.
    EXPECT_EQ(text.rfind("Btrieve Status " + std::to_string(status) + " - ", 0), 0u) << text;
  }
}

TEST(ScalableSqlErrorText, AKeyTextFollowsOnItsOwnLine) {
  const EScalableSQLEngineError error(205, "clerk");
  // The key text follows a CR LF, as "Key=[clerk]".
  EXPECT_EQ(std::string(error.GetErrorText()), "Btrieve Status 205 - The user name or the password is not valid.\r\nKey=[clerk]");
}

TEST(ScalableSqlErrorText, StatusNineIsEndOfFileAndOthersKeepTheirStatus) {
  // Status 9 is raised as the end-of-file exception type, not as the SQL error type.
  EXPECT_THROW(RaiseScalableSqlError(9), EKorvoEOFError);
  try {
    RaiseScalableSqlErrorWithKey(-109, "view");
    FAIL();
  } catch (const EScalableSQLEngineError& error) {
    // Status -109 keeps its own number but maps to the DBIERR_EOF code, and the key text comes
    // through unchanged.
    EXPECT_EQ(error.BtrieveStatus(), -109);
    EXPECT_EQ(error.ErrorCode(), DBIERR_EOF);
    EXPECT_EQ(error.KeyText(), AnsiString("view"));
  }
  // Success statuses of the interface stand for no engine error at all.
  EXPECT_EQ(EScalableSQLEngineError(-101).ErrorCode(), 0);
  // Status 285 maps to a nonzero engine code, unlike the success status above.
  EXPECT_EQ(EScalableSQLEngineError(285).ErrorCode(), 0x2A0E);
}

}  // namespace
