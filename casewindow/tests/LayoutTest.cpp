// The main window's layout at the screen's pixels per inch: its size from the status bar, the
// hosted panels by ratios of its client height, its place on the screen and the size options.
#include <cmath>
#include <cstdlib>

#include "casewindow/tests/DemoStartFixture.h"
#include "casewindow/tests/TestPanels.h"
#include "casewindow/WindowLayout.h"
#include "datagrid/controls/DBNavigator.h"
#include "framework/base/Rounding.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/StatusBar.h"
#include "spell/CaptionWidth.h"

namespace casewindow_test {
namespace {

// Shows the main window at a chosen pixels per inch with test panels docked, and keeps the status
// bar's design top and height so checks can compare the shown window against them.
class LayoutTest : public DemoStartFixture {
 protected:
  void SetUp() override {
    DemoStartFixture::SetUp();
    // The start-up position is read from these variables, and setenv outlives a test, so each test
    // starts without one unless it sets them itself, as AStartUpPositionPlacesTheWindow does.
    unsetenv("QN_STARTUP_X");
    unsetenv("QN_STARTUP_Y");
  }
  void TearDown() override {
    DemoStartFixture::TearDown();
    // Resets the pixels per inch that showAt set, only after the base teardown, so the next test
    // does not inherit it.
    Screen->SetPixelsPerInch(0);
  }

  // The window shown at ppi with the panels, started with argument.
  TCaseF* showAt(int ppi, const char* argument, const std::vector<const char*>& panels = kPanelsWithoutTheLateOnes) {
    // Set before the panels and the window are created, so both are built at that ppi.
    Screen->SetPixelsPerInch(ppi);
    createTestPanels(panels, opened);
    startWith({argument});
    create();
    // Read after create and before show, so these are the design values that the later checks
    // measure the shown window against.
    statusTopAtDesign = caseF->StatusBar1->Top();
    statusHeightAtDesign = caseF->StatusBar1->Height();
    return show();
  }

  // Yields nullptr for a panel that was never created, which AbsentPanelsAreSkipped relies on.
  TForm* panel(const char* name) { return dynamic_cast<TForm*>(Application->FindComponent(name)); }
  // A top as a share of the client height, rounded: a client height of 500 at 0.26 gives 130.
  int topAt(double ratio) { return static_cast<int>(Round(caseF->ClientHeight() * ratio)); }

  std::vector<std::string> opened;
  int statusTopAtDesign = 0;
  int statusHeightAtDesign = 0;
};

// The expected heights of RA1F and RA2F, of CaseDescriptionF and of the header panel at one ppi;
// the numbers in the names are the 120 ppi values.
struct PpiCase {
  int ppi;
  int panel30, description26, header;
};

class LayoutAtPpiTest : public LayoutTest, public ::testing::WithParamInterface<PpiCase> {};

TEST_P(LayoutAtPpiTest, TheWindowAndItsPanelsFollowTheRatios) {
  const PpiCase& c = GetParam();
  showAt(c.ppi, "250101");
  EXPECT_EQ(caseF->ClientHeight(), statusTopAtDesign + 29);
  // The width follows the height: a height of 500 gives a width of Round(756.0), which is 756.
  EXPECT_EQ(caseF->Width(), Round(caseF->Height() * 1.512));
  // Together with the next check, the window can neither grow wider nor get shorter than it was
  // laid out.
  EXPECT_EQ(caseF->Constraints()->MaxWidth(), caseF->Width());
  EXPECT_EQ(caseF->Constraints()->MinHeight(), caseF->Height());

  EXPECT_EQ(panel("RA1F")->Height(), c.panel30);
  EXPECT_EQ(panel("RA2F")->Height(), c.panel30);
  EXPECT_EQ(panel("CaseDescriptionF")->Height(), c.description26);
  EXPECT_EQ(panel("ClientCaseLookF1")->Height(), c.header);
  EXPECT_EQ(panel("ClientCaseLookF1")->Left(), 1);
  EXPECT_EQ(panel("ClientCaseLookF1")->Width(), caseF->Width() - 14);
  // Widths scale linearly from their 120 ppi size: at 96 ppi, 96 / 120 * 483 = 386.4 rounds to
  // 386.
  EXPECT_EQ(panel("RA1F")->Width(), Round(c.ppi / 120.0 * 483));
  EXPECT_EQ(panel("DepartmentF")->Width(), Round(c.ppi / 120.0 * 460));

  // Each top is a share of the client height; BillingBoxF stands beside the left column, so its
  // share sits out of order.
  const std::pair<const char*, double> tops[] = {{"ClientCaseLookF1", 0.069}, {"CaseDescriptionF", 0.205},
                                                 {"RA1F", 0.26},              {"RA2F", 0.316},
                                                 {"DepartmentF", 0.435},      {"CaType1F", 0.504},
                                                 {"CaType2F", 0.56},          {"CaseMiscF", 0.745},
                                                 {"FCSalesTaxF", 0.8027},     {"BillingBoxF", 0.262}};
  for (auto [name, ratio] : tops) {
    EXPECT_EQ(panel(name)->Top(), topAt(ratio)) << name;
    EXPECT_EQ(panel(name)->Parent(), caseF) << name << " is docked in the main window";
    EXPECT_TRUE(panel(name)->Showing()) << name << " is shown there";
  }
  // Down the left, each panel ends where the next begins or above it, the last above the bottom
  // line; the billing box beside them ends inside the window above the buttons.
  const char* const column[] = {"ClientCaseLookF1", "CaseDescriptionF", "RA1F",     "RA2F",     "DepartmentF",
                                "CaType1F",         "CaType2F",         "CaseMiscF", "FCSalesTaxF"};
  // Compares each panel with the next, so the nine names give eight pairs.
  for (std::size_t i = 0; i + 1 < std::size(column); ++i)
    EXPECT_LE(panel(column[i])->Top() + panel(column[i])->Height(), panel(column[i + 1])->Top()) << column[i];
  EXPECT_LE(panel("FCSalesTaxF")->Top() + panel("FCSalesTaxF")->Height(), caseF->PanelBottomLine->Top());
  EXPECT_LE(panel("BillingBoxF")->Left() + panel("BillingBoxF")->Width(), caseF->ClientWidth());
  EXPECT_LE(panel("BillingBoxF")->Top() + panel("BillingBoxF")->Height(), caseF->PanelButtons->Top());
  // The billing box starts at 63.25 percent of the client width.
  EXPECT_EQ(panel("BillingBoxF")->Left(), Round(caseF->ClientWidth() * 0.6325));
  EXPECT_EQ(panel("RA1F")->Left(), 0);
  EXPECT_EQ(caseF->PanelAttys->Top(), panel("BillingBoxF")->Top() + 6);
  // The calendar search panel starts 36 pixels at 120 ppi below RA1F's top; at 96 ppi that is
  // 28.8, rounded to 29.
  EXPECT_EQ(caseF->PanelCalSearch->Top(), Round(c.ppi / 120.0 * 36) + panel("RA1F")->Top());
  // Down to the button bar, which stays whole under it.
  EXPECT_EQ(caseF->PanelCalSearch->Top() + caseF->PanelCalSearch->Height(), caseF->PanelButtons->Top());
  // The instruction line and the grid's panel lie inside the search panel's frame, the grid
  // leaving room for the navigator under it.
  const TRect search = caseF->PanelCalSearch->ClientRect();
  // The instruction line spans the whole top of the search panel's client area.
  EXPECT_EQ(caseF->PanelCalSearchInstr->BoundsRect(),
            (TRect{search.Left, search.Top, search.Right, search.Top + caseF->PanelCalSearchInstr->Height()}));
  EXPECT_EQ(caseF->Panel1->Top(), caseF->PanelCalSearchInstr->Top() + caseF->PanelCalSearchInstr->Height());
  EXPECT_EQ(caseF->Panel1->Width(), search.Width());
  // The grid's panel ends four pixels above the room the navigator takes at the bottom of the
  // search area.
  EXPECT_EQ(caseF->Panel1->Top() + caseF->Panel1->Height(), search.Bottom - caseF->dcDBNavigator1->Height() - 4);
  EXPECT_EQ(caseF->CaseNavigator->Left() + caseF->CaseNavigator->Width() + 2, caseF->BitBtnNotes->Left());

  // The speed bar buttons run right to left, each one pixel left of the previous one.
  EXPECT_EQ(caseF->PanelSpeedBar->Width(), caseF->ClientWidth() - 1);
  EXPECT_EQ(caseF->AccountStatusBitBtn->Left() + caseF->AccountStatusBitBtn->Width() + 1, caseF->PanelSpeedBar->Width());
  EXPECT_EQ(caseF->ClientScreenBitBtn->Left() + caseF->ClientScreenBitBtn->Width() + 1,
            caseF->AccountStatusBitBtn->Left());
  // The captions whole, as the program names the commands, with room either side; the calendar's
  // bar stands right to left like the case bar.
  struct Caption {
    GlyphButton* button;
    const char* caption;
  };
  for (const Caption& row : {Caption{caseF->AccountStatusBitBtn, "Account Status"},
                             Caption{caseF->ClientScreenBitBtn, "&Client Screen"},
                             Caption{caseF->GridViewBitBtn, "Search/Re&place"}, Caption{caseF->CalendarBitBtn, "Cale&ndar"},
                             Caption{caseF->UndeleteBitBtn, "Undelete"}, Caption{caseF->BitBtnNotes, "Notes"},
                             Caption{caseF->CaseBitBtn, "C&ase Screen"}, Caption{caseF->ClientBitBtn, "Client"},
                             Caption{caseF->ZOLTBitBtn, "Cal&endar Zolt"}}) {
    EXPECT_EQ(row.button->Caption(), row.caption);
    // Eight pixels beyond the caption's measured width leaves four on each side.
    EXPECT_GE(row.button->Width(), captionWidth(row.button->Font(), row.button->Caption()) + 8) << row.button->Name();
  }
  // The calendar bar's buttons chain right to left with the same one-pixel gaps.
  EXPECT_EQ(caseF->CaseBitBtn->Left() + caseF->CaseBitBtn->Width() + 1, caseF->PanelCalendar->Width());
  EXPECT_EQ(caseF->ClientBitBtn->Left() + caseF->ClientBitBtn->Width() + 1, caseF->CaseBitBtn->Left());
  EXPECT_EQ(caseF->ZOLTBitBtn->Left() + caseF->ZOLTBitBtn->Width() + 1, caseF->ClientBitBtn->Left());
  EXPECT_EQ(caseF->PanelButtons->Top(), topAt(0.8337));
  // Seven pixels in from the window's outer edge, one border beyond the client area: inside it.
  EXPECT_EQ(caseF->PanelButtons->Left(), caseF->ClientWidth() + (caseF->Width() - caseF->ClientWidth()) / 2 -
                                             caseF->PanelButtons->Width() - 7);
  // However the outer border is split, the button bar must not reach past the client area.
  EXPECT_LE(caseF->PanelButtons->Left() + caseF->PanelButtons->Width(), caseF->ClientWidth());
  // Placed under the bottom line, then kept at the bottom by its alignment once the docked panels
  // make the window lay out its children again.
  EXPECT_EQ(caseF->PanelBottomLine->Top(), topAt(0.9314));
  // The status bar ends exactly at the bottom of the client area.
  EXPECT_EQ(caseF->StatusBar1->Top(), caseF->ClientHeight() - caseF->StatusBar1->Height());
  // The remembered button places must hold the width the button bar was given.
  EXPECT_EQ(caseF->layout().RememberedButtonPlaces().panelWidth, caseF->PanelButtons->Width());

  // The four status panels take shares of the whole window width: a width of 756 gives 384, 36,
  // 159 and 139 pixels.
  const double shares[] = {0.5084, 0.0476, 0.2108, 0.1832};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(caseF->StatusBar1->Panels()->Items(i)->Width(), Round(caseF->Width() * shares[i])) << i;
  EXPECT_EQ(caseF->StatusBar1->Panels()->Items(2)->Text(), "Quillon demo data");
}

// Runs the layout check at 96 and 120 ppi, naming each run by its ppi.
INSTANTIATE_TEST_SUITE_P(Ppi, LayoutAtPpiTest,
                         ::testing::Values(PpiCase{96, 24, 20, 53}, PpiCase{120, 30, 26, 66}),
                         [](const auto& info) { return std::to_string(info.param.ppi); });

// A calendar start at 96 ppi gets the same 53-pixel header as a case start at that ppi.
TEST_F(LayoutTest, TheHeaderHasNoExtraHeightInACalendarStart) {
  showAt(96, "250101d");
  EXPECT_EQ(panel("ClientCaseLookF1")->Height(), 53);
}

// Only two panels exist; the window still shows, and the missing ones are left out without moving
// the rest.
TEST_F(LayoutTest, AbsentPanelsAreSkipped) {
  showAt(120, "250101", {"RA1F", "BillingBoxF"});
  EXPECT_TRUE(FormShown);
  EXPECT_EQ(panel("RA3F"), nullptr);
  EXPECT_EQ(panel("RA1F")->Top(), topAt(0.26));
}

// Without a start-up position: on a screen 1024 wide, a window 756 wide stands at 512 - 378 - 2 =
// 132.
TEST_F(LayoutTest, WithoutAStartUpPositionTheWindowStandsAboutCentred) {
  showAt(96, "250101");
  EXPECT_EQ(caseF->Left(), Screen->width() / 2 - caseF->Width() / 2 - 2);
  EXPECT_EQ(caseF->Top(), Screen->height() / 2 - caseF->Height() / 2 - 16);
}

TEST_F(LayoutTest, AStartUpPositionPlacesTheWindow) {
  setenv("QN_STARTUP_X", "37", 1);
  setenv("QN_STARTUP_Y", "21", 1);
  showAt(96, "250101");
  EXPECT_EQ(caseF->Left(), 37);
  EXPECT_EQ(caseF->Top(), 21);
}

// 532 pixels is the height past which the status bar is four pixels lower than designed; 96 ppi
// stays at or under it and 144 ppi goes over it.
TEST_F(LayoutTest, ATallWindowGetsALowerStatusBar) {
  showAt(96, "250101");
  ASSERT_LE(caseF->Height(), 532);
  EXPECT_EQ(caseF->StatusBar1->Height(), statusHeightAtDesign);
  delete caseF;
  caseF = nullptr;
  showAt(144, "250101", {});
  ASSERT_GT(caseF->Height(), 532);
  EXPECT_EQ(caseF->StatusBar1->Height(), statusHeightAtDesign - 4);
}

// The ten-percent option is enabled only when the screen is at least width + width / 10 wide, and
// the quarter option only from width + width / 4; with a width of 756, 831 enables the first but
// 830 does not.
TEST_F(LayoutTest, TheDesignSizeChecksDefaultAndOffersWhatTheScreenHolds) {
  showAt(96, "250101");
  EXPECT_TRUE(caseF->Resettodefault1->Checked());
  EXPECT_EQ(caseF->Resettodefault1->Caption(), "Default");
  EXPECT_TRUE(caseF->Increase151->Enabled);
  EXPECT_TRUE(caseF->Increase301->Enabled);
  const int width = caseF->Width();
  delete caseF;
  caseF = nullptr;

  struct Case {
    int screenWidth;
    bool tenPercent, quarter;
  };
  for (const Case& c : {Case{width + width / 10, true, false}, Case{width + width / 10 - 1, false, false},
                        Case{width + width / 4, true, true}}) {
    SCOPED_TRACE(c.screenWidth);
    // Only the width is set; the other facts keep their defaults.
    ScreenFacts facts;
    facts.width = c.screenWidth;
    qn::ui::setScreenFacts(facts);
    showAt(96, "250101", {});
    ASSERT_EQ(caseF->Width(), width);
    EXPECT_EQ(caseF->Increase151->Enabled, c.tenPercent);
    EXPECT_EQ(caseF->Increase301->Enabled, c.quarter);
    delete caseF;
    caseF = nullptr;
  }
}

// On a 1600 by 1200 screen, each size option scales the design status bar top by M / D and centres
// the window on the primary monitor.
TEST_F(LayoutTest, TheSizeOptionsEnlargeAndCentreTheWindow) {
  ScreenFacts facts;
  facts.width = facts.primaryMonitorWidth = 1600;
  facts.height = 1200;
  qn::ui::setScreenFacts(facts);
  // Without panels: docked ones would outlive this window and be placed in the next.
  showAt(96, "250101", {});
  // Taken from a window shown at the design size, before any size option is set.
  const int designStatusTop = caseF->StatusBar1->Top();
  const int designFontSize = caseF->StatusBar1->Font()->Size();
  delete caseF;
  caseF = nullptr;

  struct Case {
    const char* option;
    int M, D;
  };
  // A design status top of 470 becomes lround(540.5) = 541 under option 1 and lround(587.5) = 588
  // under option 2.
  for (const Case& c : {Case{"1", 23, 20}, Case{"2", 5, 4}}) {
    SCOPED_TRACE(c.option);
    // CaFormSize is read when the window starts, so it is set before each show.
    setHost("CaFormSize", c.option);
    showAt(96, "250101", {});
    EXPECT_EQ(caseF->StatusBar1->Top(), std::lround(static_cast<double>(designStatusTop) * c.M / c.D));
    // Auto-size fits the client area to what it shows: down to the status bar's bottom.
    EXPECT_EQ(caseF->ClientHeight(), caseF->StatusBar1->Top() + caseF->StatusBar1->Height());
    EXPECT_GE(caseF->StatusBar1->Font()->Size(), designFontSize + 2) << "scaled with the window, then two points more";
    EXPECT_EQ(caseF->Left(), Screen->primaryMonitorWidth() / 2 - caseF->Width() / 2);
    EXPECT_EQ(caseF->Top(), Screen->height() / 2 - caseF->Height() / 2);
    EXPECT_EQ(caseF->Increase151->Checked(), c.option == std::string("1"));
    EXPECT_EQ(caseF->Increase301->Checked(), c.option == std::string("2"));
    // A maximum height of zero is expected here, unlike the design size, where the height and
    // width limits are fixed to the shown size.
    EXPECT_EQ(caseF->Constraints()->MaxHeight(), 0);
    delete caseF;
    caseF = nullptr;
  }
}

// A calendar start ignores CaFormSize: the option reads back as 0 and Default stays checked.
TEST_F(LayoutTest, TheCalendarAlwaysStartsAtTheDesignSize) {
  setHost("CaFormSize", "2");
  showAt(96, "250101d");
  EXPECT_EQ(FormSizeOption, 0);
  EXPECT_TRUE(caseF->Resettodefault1->Checked());
  EXPECT_FALSE(caseF->Increase301->Checked());
}

}  // namespace
}  // namespace casewindow_test
