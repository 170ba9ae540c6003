// The case-manager commands on the demo with ADAMS/1 in the header: a running case manager
// (qnsibling in its role, a real process) is told of the matter by QN_Message_Status, otherwise
// the case manager is started with the matter's words as arguments; the start-up's own call; and
// the choice of the default template.
#include <QTest>
#include <filesystem>

#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/tests/CaseManagerFixture.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "casewindow/tests/SiblingLog.h"
#include "core/Constants.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "dialogs/MNGRSelF.h"
#include "editors/DBLookupCombo.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "platform/os/Process.h"

namespace casewindow_test {
namespace {

using nlohmann::json;

class CaseManagerCommandTest : public CaseManagerFiles<MatterPanelsFixture> {
 protected:
  void TearDown() override {
    ClientCaseLookF1 = nullptr;
    delete header;
    CaseManagerFiles<MatterPanelsFixture>::TearDown();
  }
  // The window shown with ADAMS/1 in its header.
  void showAdams() {
    header = new TClientCaseLookF1(Application);
    ClientCaseLookF1 = header;
    caseF->Show();
    header->Show();
    caseF->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(caseF->Window()));
    typeInto(header->ClientCode, "ADAMS");
    typeInto(header->CaseSuffix, "1");
    ASSERT_TRUE(header->CaseShown());
  }

  TClientCaseLookF1* header = nullptr;
};

TEST_F(CaseManagerCommandTest, ARunningCaseManagerIsToldOfTheMatter) {
  SiblingLog log(demo + "/siblings.jsonl");
  auto manager = qn::os::startProcess(testProgramFolder() + "/qnsibling", {"--role", "case-manager"});
  ASSERT_TRUE(manager);
  ASSERT_TRUE(manager->waitForInputIdle(10000));
  showAdams();
  ASSERT_EQ(caseF->CaseManager1->Caption(), "Matter e-mail");
  caseF->CaseManager1->Click();
  ASSERT_TRUE(log.waitForMessage("QN_Message_Status"));
  ASSERT_EQ(log.messages("QN_Message_Status").size(), 1u);
  const json message = log.messages("QN_Message_Status").at(0);
  EXPECT_EQ(message["role"], "case-manager");
  EXPECT_EQ(message["wParam"].get<long long>(), static_cast<long long>(Application->Handle()));
  const std::string payload = "Matter e-mail                 UADAMS  1          ";
  ASSERT_EQ(payload.size(), 49u);
  EXPECT_EQ(message["text"], payload);
  EXPECT_EQ(log.events("start").size(), 1u) << "no second case manager";
}

TEST_F(CaseManagerCommandTest, WithoutOneTheCaseManagerStartsWithTheMattersWords) {
  SiblingLog log(demo + "/siblings.jsonl");
  showAdams();
  caseF->CaseManager1->Click();
  ASSERT_TRUE(log.waitFor("start", 1));
  const json start = log.events("start").at(0);
  EXPECT_EQ(start["role"], "case-manager");
  EXPECT_EQ(start["args"], json({"250101", "1", "ADAMS", "Adams, Harriet", "1", "ADAMS-EST"}));
}

TEST_F(CaseManagerCommandTest, ACaseManagerThatCannotStartIsReported) {
  core_test::writeMachineString(ProgramsKey, "CaseManager", "qn-no-such-case-manager");
  showAdams();
  boxes->expect(mtInformation, "You may not access the case manager program at this time.\r");
  caseF->CaseManager1->Click();
}

struct StartUpCase {
  const char* name;
  bool linkFile;          // CLCA.IDX (the demo's "01     1*") kept
  const char* program;    // the case manager's file name
  bool started;
  const char* box;        // what the user is told; "" nothing
  const char* caption;
  std::string linksAfter;  // "" no file
  bool templateList = false;  // master.dsc kept
  bool unreadable = false;    // the link is in two files whose names differ only in case
};

void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }

class CaseManagerAtStartTest : public CaseManagerFixture, public ::testing::WithParamInterface<StartUpCase> {};

// Without master.dsc no template can be linked, and a link that cannot be read links none: the
// start-up starts the case manager with "X" to set one up and links the first template.
TEST_P(CaseManagerAtStartTest, WithoutTheTemplateListTheCaseManagerIsStartedToSetOneUp) {
  const StartUpCase& c = GetParam();
  SiblingLog log(demo + "/siblings.jsonl");
  if (!c.templateList) std::filesystem::remove(cmdata() + "/master.dsc");
  if (!c.linkFile) std::filesystem::remove(linkFile());
  if (c.unreadable) {
    std::filesystem::rename(linkFile(), cmdata() + "/clca.idx");
    qn::testing::writeFileText(cmdata() + "/Clca.idx", "01     7\r\n");
  }
  core_test::writeMachineString(ProgramsKey, "CaseManager", c.program);
  AnsiString box = c.box;
  if (const size_t at = box.find("{cm}"); at != AnsiString::npos) box.replace(at, 4, dataDir() + "\\cmdata");
  if (!box.empty()) boxes->expect(mtError, box);
  startWith({"250101"});
  show();
  EXPECT_EQ(caseF->CaseManager1->Caption(), c.caption);
  EXPECT_EQ(TemplateNumber, c.started ? 1 : -1);
  EXPECT_EQ(std::filesystem::exists(linkFile()) ? links() : "", c.linksAfter);
  if (c.started) {
    ASSERT_TRUE(log.waitFor("start", 1));
    EXPECT_EQ(log.events("start").at(0)["args"], json({"X"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, CaseManagerAtStartTest,
    ::testing::Values(
        StartUpCase{"LinkFileMade", false, "qncasemgr", true, "", "Matter e-mail", "01     1\r\n"},
        StartUpCase{"LinkFileThere", true, "qncasemgr", true,
                    "The file {cm}\\clca.idx already exists.\r\rPlease contact Vantor, Inc. for assistance.",
                    "Matter e-mail", "01     1*\n"},
        StartUpCase{"ProgramMissing", false, "qn-no-such-case-manager", false,
                    "Unable to setup email templates at this time:\r\rCase Manager program is missing or corrupted.",
                    "&Case Manager", ""},
        StartUpCase{"LinkFileUnreadable", true, "qncasemgr", true, "", "Matter e-mail", "", true, true}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return std::string(info.param.name); });

struct ChoiceCase {
  const char* name;
  bool linkFile;
  int chosen;  // the template chosen; 0 cancels
  bool writeFails;
  const char* box;  // information or error box; "" none
  std::string linksAfter;
  const char* caption;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class TemplateChoiceTest : public CaseManagerFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TemplateChoiceTest, TheChosenTemplateBecomesTheLink) {
  const ChoiceCase& c = GetParam();
  startWith({"250101"});
  show();
  if (!c.linkFile) std::filesystem::remove(linkFile());
  ASSERT_NE(MNGRSelF, nullptr);
  const int chosen = c.chosen;
  qn::ui::postCall(MNGRSelF, [chosen] {
    ASSERT_EQ(MNGRSelF->ListBox1->Items()->Count(), 3);
    for (int row = 0; row < 3; ++row)
      if (TemplateNumbers.at(row) == chosen) MNGRSelF->ListBox1->SetItemIndex(row);
    (chosen ? MNGRSelF->SaveBitBtn : MNGRSelF->CloseBitBtn)->Click();
  });
  // The writers' lock file cannot be opened where a folder stands in its place.
  if (c.writeFails) std::filesystem::create_directory(linkFile() + ".lock");
  if (*c.box) boxes->expect(c.chosen && c.writeFails ? mtError : mtInformation, c.box);
  caseF->Defaultcasemanagertemplate1->Click();
  EXPECT_EQ(std::filesystem::exists(linkFile()) ? links() : "", c.linksAfter);
  EXPECT_EQ(caseF->CaseManager1->Caption(), c.caption);
  EXPECT_EQ(TemplateNumber, c.chosen ? c.chosen : 1);
  EXPECT_EQ(TemplateNumbers, (std::vector<int>{1, 7, 12}));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, TemplateChoiceTest,
    ::testing::Values(ChoiceCase{"Chosen", true, 12, false, "", "01    12\r\n", "Litigation"},
                      ChoiceCase{"ChosenWithoutFile", false, 7, false, "", "01     7\r\n", "Probate"},
                      ChoiceCase{"NotChanged", true, 0, false, "Template NOT changed.", "01     1*\n", "Matter e-mail"},
                      ChoiceCase{"NotSelected", false, 0, false, "Template NOT selected.", "", "Matter e-mail"},
                      ChoiceCase{"WriteFails", true, 12, true,
                                 "Unable to set or reset the template link at this time.\r\rPlease contact Vantor, "
                                 "Inc. for assistance.",
                                 "01     1*\n", "Litigation"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace casewindow_test
