// The settings the show handler reads: the system options, the number and date formats, the entry
// mode, the calendar attorneys' order, the stay-alive timer and the hide-notes option.
#include <filesystem>

#include "casewindow/tests/DemoStartFixture.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/TextLabel.h"

namespace casewindow_test {
namespace {

class ShowSettingsTest : public DemoStartFixture {};

// These values come from the demo data's Sysop.qc. DateFmt "M" also sets MonthFirstDates.
TEST_F(ShowSettingsTest, TheSystemOptionsAreRead) {
  startWith({"250101"});
  show();
  EXPECT_EQ(SysopSettings.DateFmt, "M");
  EXPECT_EQ(SysopSettings.CaseID, "C");
  EXPECT_EQ(SysopSettings.ValCa1, "Y");
  EXPECT_EQ(SysopSettings.ValCaDpt, "Y");
  EXPECT_EQ(SysopSettings.AltIDCap, "Y");
  EXPECT_EQ(SysopSettings.ValCa2, "N");
  EXPECT_TRUE(MonthFirstDates);
}

TEST_F(ShowSettingsTest, WithoutSysopTheStartUpSaysSoAndGoesOn) {
  startWith({"250101"});
  // The file is removed after startWith() and before show(), so only the show handler finds it
  // missing.
  std::filesystem::remove(dataDir() + "/Sysop.qc");
  boxes->expect(mtCustom, "Unable to open Sysop.qc");
  show();
  EXPECT_TRUE(FormShown);
  // With no file the options stay empty, and the start-up still completes.
  EXPECT_EQ(SysopSettings.DateFmt, "");
  EXPECT_FALSE(Application->Terminated());
}

// Each case gives the stored DateFmt, the system's short date format and the format expected after
// the show.
struct DateOrderCase {
  const char* dateFmt;
  const char* systemFormat;
  const char* shortDateFormat;
};

TEST_F(ShowSettingsTest, TheSystemOptionsDateOrderRewritesTheShortDateFormat) {
  // For example, "D" with "M/d/yyyy" gives "dd/MM/yy", and a lowercase "m" works as "M" does. When
  // the system's order already agrees, its format is kept unchanged.
  for (const DateOrderCase& c : {DateOrderCase{"D", "M/d/yyyy", "dd/MM/yy"}, DateOrderCase{"M", "d/M/yyyy", "MM/dd/yy"},
                                 DateOrderCase{"m", "d/M/yyyy", "MM/dd/yy"}, DateOrderCase{"M", "M/d/yyyy", "M/d/yyyy"},
                                 DateOrderCase{"D", "d/M/yyyy", "d/M/yyyy"}}) {
    SCOPED_TRACE(std::string(c.dateFmt) + " " + c.systemFormat);
    setSysop("DateFmt", c.dateFmt);
    Locale().ShortDateFormat = c.systemFormat;
    startWith({"250101"});
    show();
    EXPECT_EQ(Locale().ShortDateFormat, c.shortDateFormat);
    // Each row frees the window and clears the pointer so that the next startWith() makes a new
    // one.
    delete caseF;
    caseF = nullptr;
  }
}

TEST_F(ShowSettingsTest, NumbersUseAPointAndACommaWhateverTheSystemSays) {
  // The system is given a comma decimal separator, a point thousands separator and a non-English
  // AM string. The show must replace all three.
  Locale().DecimalSeparator = ',';
  Locale().ThousandSeparator = '.';
  Locale().TimeAMString = "vorm.";
  startWith({"250101"});
  show();
  EXPECT_EQ(Locale().DecimalSeparator, '.');
  EXPECT_EQ(Locale().ThousandSeparator, ',');
  EXPECT_EQ(Locale().TimeAMString, "AM");
}

TEST_F(ShowSettingsTest, TheEntryModeSettingReplacesTheSystemOptionsOnlyWithAKnownLetter) {
  // Unknown "X" and an empty value leave mode "C". "S" and "A" replace it.
  for (auto [stored, mode] : {std::pair{"X", "C"}, std::pair{"S", "S"}, std::pair{"", "C"}, std::pair{"A", "A"}}) {
    SCOPED_TRACE(stored);
    setHost("EntryMode", stored);
    startWith({"250101"});
    show();
    EXPECT_EQ(EntryMode, mode);
    delete caseF;
    caseF = nullptr;
  }
}

TEST_F(ShowSettingsTest, TheEntryModesMenuItemIsChecked) {
  // The stored mode "N" checks the client-name item and leaves the client-code item unchecked.
  setHost("EntryMode", "N");
  startWith({"250101"});
  show();
  EXPECT_TRUE(caseF->ClientNameCaseSuffix1->Checked());
  EXPECT_FALSE(caseF->ClientCodeCaseSuffix1->Checked());
}

TEST_F(ShowSettingsTest, TheAttorneyOrderLabelsTheCalendarsAttorneys) {
  setHost("IncAttyOrder", "3124");
  for (const char* include : {"CalIncRA1", "CalIncRA2", "CalIncRA3", "CalIncCCA"}) setHost(include, "Y");
  startWith({"250101d"});
  show();
  EXPECT_EQ(AttyOrder, "3124");
  EXPECT_TRUE(caseF->IncRA1->Checked());
  EXPECT_TRUE(caseF->IncCCA->Checked());
  // The k-th digit of "3124" names the Atty slot that gets the k-th label and tag k. So Atty3 gets
  // "RA1" with tag 1, Atty1 gets "RA2" with tag 2, and so on.
  const std::pair<int, const char*> labels[] = {{3, "RA1"}, {1, "RA2"}, {2, "RA3"}, {4, "CCA"}};
  for (int i = 0; i < 4; ++i) {
    auto [atty, label] = labels[i];
    EXPECT_EQ(caseF->LabelAttyB[atty]->Caption(), label) << "Atty" << atty;
    EXPECT_EQ(caseF->Atty[atty]->Tag(), i + 1) << "Atty" << atty;
  }
  // Slot 5 is not named in the order, so it keeps an empty label and tag 0.
  EXPECT_EQ(caseF->LabelAttyB[5]->Caption(), "");
  EXPECT_EQ(caseF->Atty[5]->Tag(), 0);
}

TEST_F(ShowSettingsTest, NoAttorneyOrderLeavesTheLabelsEmpty) {
  setHost("IncAttyOrder", "");
  setHost("CalIncRA1", "N");
  startWith({"250101d"});
  show();
  // An empty order is read as "0000", which labels none of the six slots.
  EXPECT_EQ(AttyOrder, "0000");
  EXPECT_FALSE(caseF->IncRA1->Checked());
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(caseF->LabelAttyB[i]->Caption(), "");
}

TEST_F(ShowSettingsTest, TheStayAliveIntervalIsInWholeMinutes) {
  // The interval is read in whole minutes and set in milliseconds: "2" gives 120000. An empty,
  // zero, non-numeric or negative value leaves the timer off with interval 0.
  for (auto [stored, enabled, interval] :
       {std::tuple{"", false, 0u}, std::tuple{"0", false, 0u}, std::tuple{"x", false, 0u},
        std::tuple{"-3", false, 0u}, std::tuple{"2", true, 120000u}}) {
    SCOPED_TRACE(stored);
    setHost("StayAliveInterval", stored);
    startWith({"250101"});
    show();
    EXPECT_EQ(caseF->TimerStayAlive->Enabled(), enabled);
    EXPECT_EQ(caseF->TimerStayAlive->Interval(), interval);
    delete caseF;
    caseF = nullptr;
  }
}

TEST_F(ShowSettingsTest, AnEmptyHideNotesOptionIsWrittenAsNo) {
  setHost("HideNotesCases", "");
  startWith({"250101"});
  show();
  // The empty option is written back to the host settings as "N".
  EXPECT_EQ(host("HideNotesCases"), "N");
  EXPECT_FALSE(caseF->HideNotes1->Checked());
  EXPECT_TRUE(caseF->HideNotes1->Enabled);
  EXPECT_FALSE(HideNotesCases);
}

TEST_F(ShowSettingsTest, TheMenusFollowTheHostOptions) {
  setHost("HideNotesCases", "Y");
  setHost("CaseAuditTrail", "Y");
  setHost("NumericOrder", "Y");
  setHost("HideClosedCasesOnMatterScreen", "Y");
  startWith({"250101"});
  show();
  EXPECT_TRUE(HideNotesCases);
  EXPECT_TRUE(AuditTrailOn);
  EXPECT_TRUE(caseF->Printaudittrail1->Checked());
  EXPECT_TRUE(caseF->ListCaseinNumericOrder1->Checked());
  EXPECT_TRUE(caseF->HideClosedCases1->Checked());
  EXPECT_TRUE(caseF->HideClosedCases1->Enabled);
  EXPECT_FALSE(caseF->HideInactiveClients1->Checked());
  EXPECT_TRUE(caseF->PermDel1->Enabled);
  // Turning the audit trail on creates the session audit list.
  ASSERT_NE(SessionAuditList, nullptr);
  EXPECT_EQ(DefaultCalAttorney, "AMB");
}

TEST_F(ShowSettingsTest, TheHeadersNumericOrderFollowsTheHostSettingBesideItsMenuEntry) {
  for (const char* setting : {"Y", "N"}) {
    // The flag is preset to the opposite of each setting, so the check shows that the show handler
    // overwrote it.
    ListCasesInNumericOrder = std::string(setting) == "N";
    setHost("NumericOrder", setting);
    startWith({"250101"});
    show();
    EXPECT_EQ(ListCasesInNumericOrder, std::string(setting) == "Y") << setting;
    EXPECT_EQ(caseF->ListCaseinNumericOrder1->Checked(), ListCasesInNumericOrder) << setting;
    delete caseF;
    caseF = nullptr;
  }
}

}  // namespace
}  // namespace casewindow_test
