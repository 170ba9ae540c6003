// The Resize screen commands: a window laid out at the design size grows at once with its docked
// panels, one laid out enlarged keeps its size and stores the option for its next opening.
#include <QImage>
#include <QWidget>
#include <cmath>

#include "casewindow/tests/ShownMatterFixture.h"
#include "core/Globals.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/kernel/Screen.h"

namespace casewindow_test {
namespace {

// The text of the information box shown when a size command is given on a window that is already
// enlarged; the second test and the parameter rows below expect it.
const char* const kReopen = "Please close and re-open the case screen in order for this change to take effect.";

// Each test starts with the matter ADAMS 1 shown in the case window.
class ResizeCommandsTest : public ShownMatterFixture {};

TEST_F(ResizeCommandsTest, IncreaseTwentyFivePercentAtTheDesignSizeScalesTheWindowAndItsPanelsAtOnce) {
  start();
  showMatter("ADAMS", "1");
  // The window must start at the design size, option 0, because every ratio checked below is
  // measured from the sizes read here.
  ASSERT_EQ(FormSizeOption, 0);
  // The speed bar's width and the status bar's top are taken before the command, so that the grown
  // values can be compared with them.
  const int barWidth = caseF->PanelSpeedBar->Width();
  const int statusTop = caseF->StatusBar1->Top();
  const char* const panels[] = {"ClientCaseLookF1", "CaseDescriptionF", "RA1F",     "RA2F",      "DepartmentF",
                                "CaType1F",         "CaType2F",         "CaseMiscF", "FCSalesTaxF", "BillingBoxF"};
  std::map<std::string, TRect> before;
  for (const char* name : panels) before[name] = FindHostedPanel(name)->BoundsRect();

  // From the design size the command takes effect at once. It sets option 2 in memory, stores "2"
  // under CaFormSize and moves the check mark off Reset to Default.
  caseF->Increase301->Click();
  EXPECT_EQ(FormSizeOption, 2);
  EXPECT_EQ(host("CaFormSize"), "2");
  EXPECT_TRUE(caseF->Increase301->Checked());
  EXPECT_FALSE(caseF->Resettodefault1->Checked());
  EXPECT_EQ(caseF->Resettodefault1->Caption(), "Reset to Default");
  // The tolerance of one pixel allows for rounding. For example, a 600-pixel bar must end between
  // 749 and 751.
  EXPECT_NEAR(caseF->PanelSpeedBar->Width(), barWidth * 1.25, 1);
  EXPECT_NEAR(caseF->StatusBar1->Top(), statusTop * 1.25, 1);
  // The client area ends at the status bar's bottom, so the grown window has no empty strip below
  // it.
  EXPECT_EQ(caseF->ClientHeight(), caseF->StatusBar1->Top() + caseF->StatusBar1->Height());
  for (const char* name : panels) {
    SCOPED_TRACE(name);
    TForm* panel = FindHostedPanel(name);
    const TRect& was = before[name];
    EXPECT_EQ(panel->Parent(), caseF);
    // Each panel stays hosted in the case window and is anchored only at left and top, so its
    // grown place and size are set by the scaling alone.
    EXPECT_EQ(panel->Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_NEAR(panel->Left(), was.Left * 1.25, 1);
    EXPECT_NEAR(panel->Top(), was.Top * 1.25, 1);
    EXPECT_NEAR(panel->Height(), was.Height() * 1.25, 1);
    // The header's width is not scaled: it is fitted again to the window, as checked below.
    if (std::string(name) != "ClientCaseLookF1") { EXPECT_NEAR(panel->Width(), was.Width() * 1.25, 1); }
  }
  EXPECT_EQ(FindHostedPanel("ClientCaseLookF1")->Width(), caseF->Width() - 14) << "the header is fitted again";
  EXPECT_TRUE(header->CaseShown()) << "the matter stays shown";

  // Pending events are run first so that the grab shows the grown layout.
  Application->ProcessMessages();
  const QImage picture = caseF->Window()->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString(imagePath("case-screen-increase-25.png"))));
  EXPECT_EQ(picture.width(), caseF->Window()->width());
}

// These tests start from the demo data with no matter shown.
class ResizeOptionsTest : public DemoStartFixture {};

TEST_F(ResizeOptionsTest, IncreaseTenPercentTwiceHasNothingToDoTheSecondTime) {
  startWith({"250101"});
  show();
  const int barWidth = caseF->PanelSpeedBar->Width();
  const int statusTop = caseF->StatusBar1->Top();
  // The first click from the design size scales by 1.15 and stores "1".
  caseF->Increase151->Click();
  EXPECT_EQ(host("CaFormSize"), "1");
  EXPECT_NEAR(caseF->PanelSpeedBar->Width(), barWidth * 1.15, 1);
  EXPECT_NEAR(caseF->StatusBar1->Top(), statusTop * 1.15, 1);
  // Auto-size fits the client area to what it shows: down to the status bar's bottom.
  EXPECT_EQ(caseF->ClientHeight(), caseF->StatusBar1->Top() + caseF->StatusBar1->Height());
  const int enlarged = caseF->Width();
  // The second click of the same command only shows "Nothing to do!". The width and the option
  // stay as they were.
  boxes->expect(mtInformation, "Nothing to do!");
  caseF->Increase151->Click();
  EXPECT_EQ(caseF->Width(), enlarged);
  EXPECT_EQ(FormSizeOption, 1);

  // From 10 % on to 25 %: the window ends as large as one grown from the design size.
  caseF->Increase301->Click();
  // The tolerance is two pixels because two rounded steps add up here. For example, a 600-pixel
  // bar goes to 690 and then to 750.
  EXPECT_NEAR(caseF->PanelSpeedBar->Width(), barWidth * 1.25, 2);
  EXPECT_NEAR(caseF->StatusBar1->Top(), statusTop * 1.25, 2);
  EXPECT_EQ(host("CaFormSize"), "2");
  const TRect grown = caseF->BoundsRect();
  // Reset to Default on an enlarged window asks for a reopen. Answering OK stores "0", but the
  // window keeps its grown bounds.
  boxes->expect(mtInformation, kReopen, mrOk);
  caseF->Resettodefault1->Click();
  EXPECT_EQ(host("CaFormSize"), "0") << "the design size comes with the next opening";
  EXPECT_EQ(caseF->BoundsRect(), grown);
}

// Each row gives a size command to run on a window that opened enlarged, with the box it must
// show, the answer given to that box and the CaFormSize value expected afterwards.
struct EnlargedCase {
  const char* name;
  const char* command;
  const char* box;  // the information box shown
  TModalResult answer;
  const char* stored;  // "CaFormSize" afterwards
};

// Parameterised test failures print the row's name instead of its raw bytes.
void PrintTo(const EnlargedCase& c, std::ostream* out) { *out << c.name; }

class StartedEnlargedTest : public DemoStartFixture, public ::testing::WithParamInterface<EnlargedCase> {};

TEST_P(StartedEnlargedTest, AWindowStartedEnlargedKeepsItsSizeAndStoresTheOptionForItsNextOpening) {
  const EnlargedCase& c = GetParam();
  // The screen facts are set to 1600 by 1200 before the start, and CaFormSize is stored as "1", so
  // the window opens at option 1.
  ScreenFacts facts;
  facts.width = facts.primaryMonitorWidth = 1600;
  facts.height = 1200;
  qn::ui::setScreenFacts(facts);
  setHost("CaFormSize", "1");
  startWith({"250101"});
  show();
  const TRect bounds = caseF->BoundsRect();
  boxes->expect(mtInformation, c.box, c.answer);
  // The command is looked up by its component name. The cast result is used without a check, so
  // each row must name a menu item.
  dynamic_cast<TMenuItem*>(caseF->FindComponent(c.command))->Click();
  EXPECT_EQ(host("CaFormSize"), c.stored);
  // Whatever the command and the answer, the bounds and the option in memory stay unchanged. Only
  // the stored value differs between rows.
  EXPECT_EQ(caseF->BoundsRect(), bounds);
  EXPECT_EQ(FormSizeOption, 1);
  EXPECT_TRUE(caseF->Increase151->Checked());
}

// For example, "QuarterCancelled" answers Cancel to the reopen box, so CaFormSize keeps "1".
INSTANTIATE_TEST_SUITE_P(
    Commands, StartedEnlargedTest,
    ::testing::Values(EnlargedCase{"Quarter", "Increase301", kReopen, mrOk, "2"},
                      EnlargedCase{"QuarterCancelled", "Increase301", kReopen, mrCancel, "1"},
                      EnlargedCase{"Default", "Resettodefault1", kReopen, mrOk, "0"},
                      EnlargedCase{"TenPercentAgain", "Increase151", "Nothing to do!", mrOk, "1"}),
    [](const ::testing::TestParamInfo<EnlargedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace casewindow_test
