// The case-manager template link as the main window starts: the workstation's line of CLCA.IDX
// names the template shown as CaseManager1's caption, a new link converts the template's files
// once (the case suffixes in its data right-justified), a failed conversion keeps the files as
// they were, and a workstation without a line is linked to the first template.
#include <cctype>

#include "casewindow/CaseManagerLink.h"
#include "casewindow/tests/CaseManagerFixture.h"
#include "core/Globals.h"
#include "framework/ui/menus/MenuItem.h"

namespace casewindow_test {
namespace {

using Matters = std::vector<AnsiString>;

// What each template's data hold before any start.
const Matters kLeftJustified12 = {"ADAMS  |12     |Court of appeals", "ADAMS  |1      |Court of appeals",
                                  "BRIGHT |      2|Court of appeals"};
const Matters kJustified12 = {"ADAMS  |     12|Court of appeals", "ADAMS  |      1|Court of appeals",
                              "BRIGHT |      2|Court of appeals"};
const Matters kLeftJustified7 = {"CARVER |3      |Court of appeals"};
const Matters kJustified7 = {"CARVER |      3|Court of appeals"};

struct StartCase {
  const char* name;
  std::string linksBefore;  // empty: no CLCA.IDX
  const char* carried;      // the Host value "MNGRTemplateCase"
  std::string linksAfter;
  const char* caption;
  int templateNumber;
  Matters data12, data7;
  char flag12, flag7;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class TemplateStartTest : public CaseManagerFixture, public ::testing::WithParamInterface<StartCase> {
 protected:
  void SetUp() override {
    CaseManagerFixture::SetUp();
    writeDescriptions("012", ' ');
    writeData("012", {{"ADAMS", "12"}, {"ADAMS", "1"}, {"BRIGHT", "      2"}});
    writeDescriptions("007", ' ');
    writeData("007", {{"CARVER", "3"}});
    startWith({"250101"});
    WorkstationId = "AB";
  }
};

TEST_P(TemplateStartTest, TheWorkstationsLineNamesTheTemplateAndANewLinkConvertsItsFilesOnce) {
  const StartCase& c = GetParam();
  std::filesystem::remove(linkFile());
  if (!c.linksBefore.empty()) writeLinks(c.linksBefore);
  setHost("MNGRTemplateCase", c.carried);
  show();
  EXPECT_EQ(links(), c.linksAfter);
  EXPECT_EQ(caseF->CaseManager1->Caption(), c.caption);
  EXPECT_EQ(caseF->caseManager().CaseManagerLetter, c.caption[0]);
  EXPECT_EQ(TemplateNumber, c.templateNumber);
  EXPECT_FALSE(NoTemplateLink);
  EXPECT_EQ(matters("012"), c.data12);
  EXPECT_EQ(matters("007"), c.data7);
  EXPECT_EQ(convertedFlag("012"), c.flag12);
  EXPECT_EQ(convertedFlag("007"), c.flag7);
  EXPECT_EQ(host("MNGRTemplateCase"), "") << "carried over once the link holds it";
}

const std::string kCarried12 = "Litigation                     12";

INSTANTIATE_TEST_SUITE_P(
    Links, TemplateStartTest,
    ::testing::Values(
        StartCase{"a new link converts and is marked, a stray line goes", "CD    12*\r\nX\r\nAB    12\r\n", "",
                  "CD    12*\r\nAB    12*\r\n", "Litigation", 12, kJustified12, kLeftJustified7, 'Y', ' '},
        StartCase{"template 7 has files of its own", "AB     7\n", "", "AB     7*\r\n", "Probate", 7, kLeftJustified12,
                  kJustified7, ' ', 'Y'},
        StartCase{"a link marked converted is never converted again", "AB    12*\r\n", "", "AB    12*\r\n", "Litigation",
                  12, kLeftJustified12, kLeftJustified7, ' ', ' '},
        StartCase{"a number that is none takes the carried template", "AB   abc\r\n", kCarried12.c_str(),
                  "AB    12\r\n", "Litigation", 12, kLeftJustified12, kLeftJustified7, ' ', ' '},
        StartCase{"without the file the carried template makes it", "", kCarried12.c_str(), "AB    12\r\n",
                  "Litigation", 12, kLeftJustified12, kLeftJustified7, ' ', ' '},
        StartCase{"no line of this workstation links the first template", "CD     3\r\n", "",
                  "CD     3\r\nAB     1\r\n", "Matter e-mail", 1, kLeftJustified12, kLeftJustified7, ' ', ' '}),
    [](const ::testing::TestParamInfo<StartCase>& info) {
      std::string name;
      for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

using TemplateConversionTest = TemplateStartTest;

// BRIGHT's suffix "2" right-justified meets the record that already holds "      2": the third
// record put back is refused. Every data record stays as it was, at its place, the descriptions
// byte for byte, the line unmarked, and a later start tries again. (The data file's header keeps
// the positions the failed attempt handed out: the record manager never hands a position out
// twice.)
TEST_F(TemplateConversionTest, AFailedReinsertLeavesTheFilesAsTheyWereAndTheLineUnmarked) {
  std::filesystem::remove(cmdata() + "/Mgrdt012.QCM");
  writeData("012", {{"ADAMS", "1"}, {"ADAMS", "12"}, {"BRIGHT", "2"}, {"BRIGHT", "      2"}});
  writeLinks("AB    12\r\n");
  const std::vector<std::string> data = storedRecords("Mgrdt012.QCM", 40);
  const std::string descriptions = bytesOf("Mngr012.dsc");
  show();
  EXPECT_EQ(caseF->CaseManager1->Caption(), "Litigation");
  EXPECT_EQ(storedRecords("Mgrdt012.QCM", 40), data) << "the data records changed";
  EXPECT_TRUE(bytesOf("Mngr012.dsc") == descriptions) << "the descriptions changed";
  EXPECT_EQ(links(), "AB    12\r\n");
  EXPECT_FALSE(IsRecordFileOpen(1));
  EXPECT_EQ(TransactionFileNumber, -1);

  delete caseF;
  caseF = nullptr;
  OpenRecordFile(kFixtureFile, cmdata() + "/Mgrdt012.QCM", 0);
  AnsiString record(40, ' ');
  bool eof = false;
  GetFirstRecord(kFixtureFile, record, eof, 0);
  for (int i = 0; i < 3; ++i) GetNextRecord(kFixtureFile, record, eof, 0);
  DeleteRecord(kFixtureFile);
  CloseRecordFile(kFixtureFile);
  show();
  EXPECT_EQ(links(), "AB    12*\r\n");
  EXPECT_EQ(matters("012"),
            (Matters{"ADAMS  |      1|Court of appeals", "ADAMS  |     12|Court of appeals", "BRIGHT |      2|Court of appeals"}));
  EXPECT_EQ(convertedFlag("012"), 'Y');
}

// Once the line is marked, a start leaves the files alone even when they would need it.
TEST_F(TemplateConversionTest, AConvertedLinkIsConvertedOnlyOnce) {
  writeLinks("AB    12\r\n");
  show();
  ASSERT_EQ(links(), "AB    12*\r\n");
  delete caseF;
  caseF = nullptr;
  std::filesystem::remove(cmdata() + "/Mngr012.dsc");
  std::filesystem::remove(cmdata() + "/Mgrdt012.QCM");
  writeDescriptions("012", ' ');
  writeData("012", {{"ADAMS", "12"}});
  show();
  EXPECT_EQ(matters("012"), Matters{"ADAMS  |12     |Court of appeals"});
  EXPECT_EQ(convertedFlag("012"), ' ');
  EXPECT_EQ(links(), "AB    12*\r\n");
}

}  // namespace
}  // namespace casewindow_test
