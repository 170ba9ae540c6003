/*
 * ReadRegFallback answers a setting from ProgramDir/reg.tmp, but only while the application's main
 * form is named exactly "Form1". Lines have the form key\name=value; the name must match up to the
 * '=', and the first matching line wins. An empty value, a missing file or no main form all give
 * false and leave the out value untouched. ReadSetting uses the file when it cannot read the
 * setting otherwise.
 */
#include "core/RegFallback.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "testing/TestDirs.h"

namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// A main form of the given name beside a reg.tmp of the given lines, for the test's lifetime.
class RegFallbackTest : public ::testing::Test {
 protected:
  // Each test gets its own scratch program folder, so no reg.tmp is left over from another test.
  void SetUp() override { ProgramDir = qn::testing::makeScratchDir("program"); }
  // Clearing the main form keeps one test's form from answering in the next test.
  void TearDown() override { Application->SetMainForm(nullptr); }

  void mainFormNamed(const AnsiString& name) {
    form_.SetName(name);
    Application->SetMainForm(&form_);
  }
  // Written in binary mode, so "\r\n" line ends reach the reader as given.
  void regTmp(const std::string& text) { std::ofstream(ProgramDir + "/reg.tmp", std::ios::binary) << text; }

  TComponent form_{nullptr};
};

const AnsiString kFormSizeLine = HostKey + "\\CaFormSize=";

TEST_F(RegFallbackTest, AProgramWithMainFormForm1ReadsTheFirstLineOfTheSetting) {
  mainFormNamed("Form1");
  // Two lines for the same name: the first one, 120, wins over 99.
  regTmp(kFormSizeLine + "120\r\n" + kFormSizeLine + "99\r\n");
  AnsiString value;
  EXPECT_TRUE(ReadRegFallback(HostKey, "CaFormSize", value));
  EXPECT_EQ(value, "120");
}

TEST_F(RegFallbackTest, ANameDoesNotMatchTheLineOfALongerName) {
  mainFormNamed("Form1");
  // The CaFormSizeMax line comes first but does not match CaFormSize.
  regTmp(HostKey + "\\CaFormSizeMax=800\n" + kFormSizeLine + "120\n");
  AnsiString value;
  EXPECT_TRUE(ReadRegFallback(HostKey, "CaFormSize", value));
  EXPECT_EQ(value, "120");
}

TEST_F(RegFallbackTest, NoAnswerWithoutAValue) {
  struct Case {
    const char* what;
    AnsiString formName;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"another main form", "CaseF", kFormSizeLine + "120\n"},
      {"the name in another case", "form1", kFormSizeLine + "120\n"},
      {"an empty value", "Form1", kFormSizeLine + "\n"},
      {"no line for the name", "Form1", HostKey + "\\EntryMode=C\n"},
      {"the name under another key", "Form1", RemoteKey + "\\CaFormSize=120\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainFormNamed(c.formName);
    regTmp(c.text);
    // A false result must leave the value exactly as the caller set it.
    AnsiString value = "untouched";
    EXPECT_FALSE(ReadRegFallback(HostKey, "CaFormSize", value));
    EXPECT_EQ(value, "untouched");
  }
}

TEST_F(RegFallbackTest, NoAnswerWithoutAMainFormOrAFile) {
  AnsiString value;
  regTmp(kFormSizeLine + "120\n");
  // No main form has been set in this test, so the file is not read even though it exists.
  EXPECT_FALSE(ReadRegFallback(HostKey, "CaFormSize", value)) << "no main form";
  mainFormNamed("Form1");
  std::remove((ProgramDir + "/reg.tmp").c_str());
  EXPECT_FALSE(ReadRegFallback(HostKey, "CaFormSize", value)) << "no reg.tmp";
}

TEST_F(RegFallbackTest, ASettingsKeyThatDoesNotOpenIsReadFromTheFile) {
  mainFormNamed("Form1");
  regTmp(kFormSizeLine + "120\n" + RemoteKey + "\\BatchPrinter=Laser\n");
  ScriptedMessageBoxes boxes;
  // BPRINTER is answered from the BatchPrinter line under RemoteKey; EntryMode has no line, so
  // ReadSetting shows an information box and returns an empty value.
  EXPECT_EQ(ReadSetting("CaFormSize", false), "120");
  EXPECT_EQ(ReadSetting("BPRINTER", false), "Laser");
  boxes.expect(mtInformation, "Not able to read the 'EntryMode' value from the registry at this time."
                              "Please contact Vantor, Inc. for assistance.");
  EXPECT_EQ(ReadSetting("EntryMode", false), "");
}

}  // namespace
