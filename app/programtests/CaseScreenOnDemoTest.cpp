// The case screen of the real program on the demo: the main block's panels docked and shown at
// their places, the focus in the header's client code, a client and suffix typed as a user types
// them, pictured for a person to look at, and a matter the command line names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/programtests/DemoPrograms.h"
#include "app/programtests/DemoScreenshots.h"
#include "app/programtests/MainBlockOnDemo.h"
#include "app/programtests/ProgramKeyboard.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using demoprograms::MainBlockOnDemo;
using demoprograms::type;
using demoprograms::tab;
using demoprograms::activateCaseWindow;
using demoprograms::comboShowsText;
using demoprograms::saveScreenshot;
using demoprograms::todayArgument;



TEST(CaseScreenOnDemo, ThePanelsShowAndTheHeaderTakesAClientAndSuffixFromTheKeyboard) {
  MainBlockOnDemo program({todayArgument()});
  qn::ui::testing::ScriptedMessageBoxes boxes;
  ASSERT_TRUE(program.start()) << program.errors();
  ASSERT_NE(CaseF, nullptr);
  ASSERT_NE(ClientCaseLookF1, nullptr);

  // Each panel below must fit this client rectangle: its left edge at 0 or more, and its right and
  // bottom edges no further than client.Right and client.Bottom.
  const TRect client = CaseF->ClientRect();
  for (const char* name : {"ClientCaseLookF1", "RA1F", "RA2F", "DepartmentF", "CaType1F", "CaType2F", "CaseMiscF",
                           "FCSalesTaxF"}) {
    // Panels are looked up by name among the application's components; a null means no panel of
    // that name exists, and the ASSERT ends the test there.
    auto* panel = dynamic_cast<TForm*>(Application->FindComponent(name));
    ASSERT_NE(panel, nullptr) << name;
    EXPECT_EQ(panel->Parent(), CaseF) << name;
    EXPECT_TRUE(panel->Showing()) << name;
    EXPECT_GT(panel->Height(), 0) << name;
    EXPECT_GE(panel->Left(), 0) << name;
    EXPECT_LE(panel->Left() + panel->Width(), client.Right) << name << " lies inside the window";
    EXPECT_LE(panel->Top() + panel->Height(), client.Bottom) << name;
    // The panel's own window must start at the case window's origin offset plus the panel's Top.
    // For example, an origin Y of 22 and a Top of 40 must give a geometry top of 62.
    EXPECT_EQ(panel->Window()->geometry().top(), CaseF->OriginInWindow().Y + panel->Top()) << name << " under the menu bar";
  }
  // The header must start at or below the bottom edge of the speed bar.
  EXPECT_GE(ClientCaseLookF1->Top(), CaseF->PanelSpeedBar->Top() + CaseF->PanelSpeedBar->Height())
      << "the header leaves the button bar free";

  // The keystrokes from type and tab reach the active control, so the case window must be active
  // before any typing.
  ASSERT_TRUE(activateCaseWindow());
  ASSERT_EQ(Screen->ActiveControl(), ClientCaseLookF1->ClientCode) << "the demo's entry mode is client code";
  ASSERT_TRUE(ListCasesInNumericOrder) << "the demo lists the matters in numeric order";
  EXPECT_FALSE(ClientCaseLookF1->LabelFormatCode->Visible()) << "no matter, no billing format";
  EXPECT_TRUE(saveScreenshot(CaseF, "qncases-case-start.png"));

  // Leaving the client code by Tab runs its check. The client's name fills in, and the focus moves
  // to the suffix with the list dropped down.
  type("ADAMS");
  tab();
  EXPECT_EQ(ClientCaseLookF1->ClientName->Text(), "Adams, Harriet") << "the client code's check found the client";
  EXPECT_EQ(Screen->ActiveControl(), ClientCaseLookF1->CaseSuffix);
  EXPECT_TRUE(ClientCaseLookF1->CaseSuffix->IsDroppedDown()) << "the client's matters are listed";
  type("1");
  EXPECT_EQ(ClientCaseLookF1->CaseSuffix->Text(), "1");
  EXPECT_TRUE(saveScreenshot(CaseF, "qncases-case-adams-1-list.png"));

  // Tab with the list still open: the typed suffix is looked up in the list and its matter taken.
  tab();
  // HeaderEditsShown means a matter was taken. AlternateID then holds the focus, and its ADAMS-EST
  // value identifies matter 1.
  EXPECT_TRUE(HeaderEditsShown);
  EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text()), "1");
  EXPECT_EQ(Screen->ActiveControl(), ClientCaseLookF1->AlternateID);
  EXPECT_EQ(ClientCaseLookF1->AlternateID->Text(), "ADAMS-EST");
  // The stored suffix carries leading blanks, as the "      3" below shows, so this checks that
  // the combo's visible text is the suffix itself.
  EXPECT_TRUE(comboShowsText(ClientCaseLookF1->CaseSuffix)) << "the suffix, not the blanks before it";
  EXPECT_TRUE(saveScreenshot(CaseF, "qncases-case-adams-1.png"));
}

// The demo's program started, ADAMS typed into the client code and left: the suffix has the
// focus with the client's matters listed.
class CaseScreenAdamsListed : public ::testing::Test {
 protected:
  // Each test of this fixture starts with the suffix list open. A failed ASSERT here skips the
  // test body.
  void SetUp() override {
    ASSERT_TRUE(program.start()) << program.errors();
    ASSERT_TRUE(activateCaseWindow());
    type("ADAMS");
    tab();
    ASSERT_TRUE(ClientCaseLookF1->CaseSuffix->IsDroppedDown());
  }
  MainBlockOnDemo program{{todayArgument()}};
  qn::ui::testing::ScriptedMessageBoxes boxes;
};

TEST_F(CaseScreenAdamsListed, EscapeClosesTheSuffixListAndTheSuffixTypedAfterIsShownOnLeaving) {
  type("1");
  // Escape goes straight to Qt's focus widget. ProcessMessages lets the combo close its list and
  // restore its text before the checks.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  Application->ProcessMessages();
  EXPECT_FALSE(ClientCaseLookF1->CaseSuffix->IsDroppedDown());
  EXPECT_EQ(ClientCaseLookF1->CaseSuffix->Text(), "") << "back to what it held on entering";
  // The suffix is typed again with the list closed, and Tab still takes its matter.
  type("1");
  tab();
  EXPECT_TRUE(HeaderEditsShown);
  EXPECT_EQ(Screen->ActiveControl(), ClientCaseLookF1->AlternateID);
}

// Another matter of the client shown, its suffix typed over: Tab shows the matter the typed suffix
// names, not the one shown before nor the one the list still highlights.
TEST_F(CaseScreenAdamsListed, ASuffixTypedOverAnotherShownMatterShowsTheMatterItNames) {
  ASSERT_TRUE(ListCasesInNumericOrder) << "the demo lists the matters in numeric order";
  type("2");
  tab();
  ASSERT_TRUE(HeaderEditsShown);
  // The field is trimmed because the stored suffix is right-justified with blanks.
  ASSERT_EQ(Trim(DM->Case1_->FieldByName("Case Suffix")->AsString()), "2");
  // An AlternateID other than ADAMS-EST shows that a matter other than 1 is on the screen.
  ASSERT_NE(ClientCaseLookF1->AlternateID->Text(), "ADAMS-EST");

  ASSERT_EQ(Screen->ActiveControl(), ClientCaseLookF1->AlternateID);
  // Shift+Tab reaches Qt as Key_Backtab with the Shift modifier.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  Application->ProcessMessages();
  ASSERT_EQ(Screen->ActiveControl(), ClientCaseLookF1->CaseSuffix) << "Shift+Tab goes back to the suffix";
  type("1");
  // A text of "1" rather than "21" or "12" shows that the entered suffix was selected and
  // replaced.
  EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text()), "1") << "the suffix was selected and typed over";
  tab();
  EXPECT_TRUE(HeaderEditsShown);
  EXPECT_EQ(Trim(DM->Case1_->FieldByName("Case Suffix")->AsString()), "1");
  EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text()), "1");
  // The return of ADAMS-EST shows that the typed suffix chose matter 1, not matter 2 or the entry
  // the list highlighted.
  EXPECT_EQ(ClientCaseLookF1->AlternateID->Text(), "ADAMS-EST");
  EXPECT_EQ(Screen->ActiveControl(), ClientCaseLookF1->AlternateID);
}

TEST(CaseScreenOnDemo, TheCommandLinesSuffixWaitsForTheSuffixFocusAndItsMatterIsShownOnLeaving) {
  // The arguments are today, the client ADAMS, "x_x_x" as given, and the suffix 1.
  MainBlockOnDemo program({todayArgument(), "ADAMS", "x_x_x", "1"});
  qn::ui::testing::ScriptedMessageBoxes boxes;
  ASSERT_TRUE(program.start()) << program.errors();
  ASSERT_NE(ClientCaseLookF1, nullptr);
  CaseF->Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(CaseF->Window()));
  // Draining pending work lets the start's handling of the arguments settle before the focus and
  // texts are checked.
  Application->runUntilIdle();
  ASSERT_EQ(Screen->ActiveControl(), ClientCaseLookF1->ClientCode);
  EXPECT_EQ(ClientCaseLookF1->ClientCode->Text(), "ADAMS");
  EXPECT_TRUE(ClientCaseLookF1->CaseSuffix->Text().empty()) << "not before the suffix has the focus";
  // The suffix argument is still waiting, because the suffix has not yet had the focus.
  EXPECT_TRUE(PendingCaseArgs);

  tab();
  ASSERT_EQ(Screen->ActiveControl(), ClientCaseLookF1->CaseSuffix);
  // Once the suffix has the focus, idle processing applies the waiting argument and clears
  // PendingCaseArgs, so a second focus would not apply it again.
  Application->runUntilIdle();
  EXPECT_FALSE(PendingCaseArgs) << "applied once";
  EXPECT_EQ(ClientCaseLookF1->CaseSuffix->Text(), "1");
  tab();
  EXPECT_TRUE(HeaderEditsShown);
  EXPECT_EQ(ClientCaseLookF1->AlternateID->Text(), "ADAMS-EST");
  EXPECT_TRUE(saveScreenshot(CaseF, "qncases-case-adams-1-from-command-line.png"));
}

// When ADAMS has no matter with suffix 3, Tab starts a new matter in insert state. The suffix is
// right-justified to seven characters, six blanks and the digit, in both the combo and the Case
// Suffix field.
TEST_F(CaseScreenAdamsListed, ASuffixNoMatterHasYetStartsANewMatterWithTheListOpen) {
  type("3");
  tab();
  EXPECT_EQ(ClientCaseLookF1->CaseSuffix->Text(), "      3") << "kept as typed, right-justified";
  EXPECT_EQ(DM->Case1_->State(), dsInsert);
  EXPECT_EQ(DM->Case1_->FieldByName("Case Suffix")->AsString(), "      3");
  EXPECT_EQ(Screen->ActiveControl(), ClientCaseLookF1->AlternateID);
}

}  // namespace
