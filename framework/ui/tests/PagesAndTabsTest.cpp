/*
 * Exercises tab strips, page stacks and page controls by driving them as a user would, with real
 * mouse clicks and key presses on the Qt widgets, and then checking both the control's own
 * properties and the underlying widget. Each test builds its controls on a fresh form that
 * TearDown deletes. Handlers append to the shared log, and each test compares the whole log at the
 * end, which checks the order of events and also that no extra events fired. Tests that send input
 * first call showActive, because focus and key presses only reach an active window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "framework/base/Exception.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/PageControl.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

class PagesAndTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
  }
  void TearDown() override { delete form; }
  // Activates the window and waits until Qt reports it active. A failed ASSERT here returns only
  // from this helper, not from the calling test.
  void showActive() {
    form->Show();
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
  }
  // Clicks the centre of the tab's rectangle on the QTabBar, so the change goes through the
  // widget's own mouse handling rather than a setter. The cast requires the strip's Window() to be
  // a QTabBar.
  static void clickTab(TabStrip* strip, int index) {
    auto* bar = static_cast<QTabBar*>(strip->Window());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  // Returns one flag per page index, so comparing the whole vector checks that exactly the
  // expected page shows.
  std::vector<bool> visiblePages(PageStack* stack) {
    std::vector<bool> visible;
    for (int i = 0; i < stack->PageCount(); ++i) visible.push_back(stack->Pages(i)->Visible());
    return visible;
  }

  TTestForm* form;
  Log log;
};

// Expected log, traced: the refused click adds "changing from 0" and no change. The allowed click
// adds "changing from 0" and then "change to 2". Left arrow from tab 2 adds "changing from 2" and
// "change to 1". SetTabIndex(0) adds nothing, which gives five entries.
TEST_F(PagesAndTabsTest, ATabStripWhoseHandlerRefusesKeepsItsIndex) {
  auto* strip = new TabStrip(form);
  strip->SetParent(form);
  for (const char* tab : {"Narr. code", "Task", "Activity"}) strip->Tabs()->Add(tab);
  bool allow = false;
  strip->OnChanging = [&](TObject*, bool& AllowChange) {
    log.push_back("changing from " + std::to_string(strip->TabIndex()));
    AllowChange = allow;
  };
  strip->OnChange = [&](TObject*) { log.push_back("change to " + std::to_string(strip->TabIndex())); };
  showActive();
  EXPECT_EQ(strip->TabIndex(), 0);
  clickTab(strip, 2);
  EXPECT_EQ(strip->TabIndex(), 0);
  // Checks the widget as well as the property, because a refusal must also undo the QTabBar's own
  // selection.
  EXPECT_EQ(static_cast<QTabBar*>(strip->Window())->currentIndex(), 0) << "the strip still shows the first tab";
  allow = true;
  clickTab(strip, 2);
  EXPECT_EQ(strip->TabIndex(), 2);
  strip->SetFocus();
  QTest::keyClick(strip->Window(), Qt::Key_Left);
  EXPECT_EQ(strip->TabIndex(), 1);
  strip->SetTabIndex(0);
  EXPECT_EQ(log, (Log{"changing from 0", "changing from 0", "change to 2", "changing from 2", "change to 1"}))
      << "a change by code asks nothing";
  // With three tabs the valid indexes are 0 to 2, so 3 throws and the index stays 0.
  EXPECT_THROW(strip->SetTabIndex(3), EListError);
  EXPECT_EQ(strip->TabIndex(), 0);
}

// Alt and a tab's underlined letter choose the tab as a click does, the focus staying where it was;
// a refusing handler keeps the tab, and a hidden strip takes no letter.
TEST_F(PagesAndTabsTest, AltAndATabsUnderlinedLetterChooseTheTab) {
  auto* fields = new TabStrip(form);
  fields->SetParent(form);
  for (const char* tab : {"&All", "&Searched"}) fields->Tabs()->Add(tab);
  auto* kinds = new TabStrip(form);
  kinds->SetParent(form);
  kinds->SetTop(40);
  for (const char* tab : {"By Val&ue", "By &Range"}) kinds->Tabs()->Add(tab);
  bool allow = true;
  kinds->OnChanging = [&](TObject*, bool& AllowChange) { AllowChange = allow; };
  kinds->OnChange = [&](TObject*) { log.push_back("kind " + std::to_string(kinds->TabIndex())); };
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetTop(80);
  showActive();
  edit->SetFocus();
  // Keys go to whichever widget has focus, here the edit, so the strips must catch their mnemonics
  // without having focus.
  const auto altAnd = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); };
  altAnd(Qt::Key_S);
  EXPECT_EQ(fields->TabIndex(), 1);
  EXPECT_EQ(static_cast<QTabBar*>(fields->Window())->currentIndex(), 1) << "the strip shows it";
  altAnd(Qt::Key_R);
  EXPECT_EQ(kinds->TabIndex(), 1);
  allow = false;
  // Alt+U names tab 0 of kinds, and the handler refuses, so the index stays 1 and the log gains no
  // second entry.
  altAnd(Qt::Key_U);
  EXPECT_EQ(kinds->TabIndex(), 1) << "refused";
  fields->SetVisible(false);
  altAnd(Qt::Key_A);
  EXPECT_EQ(fields->TabIndex(), 1) << "hidden";
  EXPECT_TRUE(edit->Focused());
  EXPECT_TRUE(edit->Text().empty()) << "the letters were the tabs', not the edit's";
  // Only kinds has an OnChange handler, so the move of fields to tab 1 leaves no entry.
  EXPECT_EQ(log, (Log{"kind 1"}));
}

TEST_F(PagesAndTabsTest, APageStackShowsOnePageChosenByIndexOrByName) {
  auto* stack = new PageStack(form);
  stack->SetParent(form);
  StackPage* general = stack->AddPage("General");
  stack->AddPage("Spelling");
  stack->AddPage("Dictionaries");
  stack->OnPageChanged = [&](TObject*) { log.push_back(stack->ActivePageName()); };
  EXPECT_EQ(visiblePages(stack), (std::vector<bool>{true, false, false})) << "the first page shows";
  // The lowercase name still chooses "Dictionaries", so name matching here ignores case.
  stack->SetActivePageName("dictionaries");
  EXPECT_EQ(stack->PageIndex(), 2);
  EXPECT_EQ(visiblePages(stack), (std::vector<bool>{false, false, true}));
  // An unknown name and index 3 of three pages both throw without moving the page.
  EXPECT_THROW(stack->SetActivePageName("Printing"), EListError);
  EXPECT_THROW(stack->SetPageIndex(3), EListError);
  EXPECT_EQ(stack->PageIndex(), 2) << "a bad choice keeps the page";
  stack->SetPageIndex(1);
  EXPECT_EQ(general->PageIndex(), 0);
  EXPECT_EQ(stack->Pages(1)->BoundsRect().Width(), stack->ClientWidth()) << "a page fills the stack";
  // Freeing the shown page at index 1 makes index 0 show. The log's three entries come from the
  // name, the index and this delete, in that order.
  delete stack->Pages(1);
  EXPECT_EQ(stack->ActivePageName(), "General") << "the page before the one freed shows";
  EXPECT_TRUE(general->Visible());
  EXPECT_EQ(log, (Log{"Dictionaries", "Spelling", "General"}));
}

TEST_F(PagesAndTabsTest, APageControlShowsThePageOfTheChosenTabUnlessRefused) {
  auto* pages = new PageControl(form);
  pages->SetParent(form);
  pages->SetBounds(0, 0, 300, 200);
  StackPage* options = pages->AddPage("Options");
  StackPage* words = pages->AddPage("Words");
  bool allow = true;
  pages->OnChanging = [&](TObject*, bool& AllowChange) { AllowChange = allow; };
  pages->OnChange = [&](TObject*) { log.push_back("change " + pages->ActivePageName()); };
  showActive();
  // The page control keeps one tab per page, in the order the pages were added.
  EXPECT_EQ(pages->Tabs()->Tabs()->CommaText(), "Options,Words");
  EXPECT_GT(options->Top(), 0) << "the page lies under the tabs";
  // Allowed click: OnChanging lets it through, then OnChange logs "change Words".
  clickTab(pages->Tabs(), 1);
  EXPECT_EQ(pages->ActivePage(), words);
  EXPECT_FALSE(options->Visible());
  allow = false;
  // A refused click keeps both the page and the tab index.
  clickTab(pages->Tabs(), 0);
  EXPECT_EQ(pages->ActivePage(), words);
  EXPECT_EQ(pages->Tabs()->TabIndex(), 1);
  words->SetCaption("Word list");
  EXPECT_EQ(pages->Tabs()->Tabs()->Get(1), "Word list");
  // Showing a page by code moves the tab but fires no OnChange, so the log keeps its single entry.
  pages->SetActivePage(options);
  EXPECT_EQ(pages->Tabs()->TabIndex(), 0) << "the tab follows the page shown by code";
  EXPECT_EQ(log, (Log{"change Words"}));
}

}  // namespace
}  // namespace qn::ui::testing
