// The search dialog on the library's table over a clients file made by qnseed: the table pairs
// it refuses, the shadow that follows the search table and leads it after OK, the index list that
// reorders the grid, and the navigator's search button that makes the dialog by class name.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/dialogs/SearchDialog.h"
#include "datagrid/tests/ClientsTbTable.h"
#include "datagrid/tests/LookupDialogTestSupport.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Clock.h"
#include "framework/db/DataSource.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "framework/ui/tests/ButtonTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace lookupdialogtest {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// This is the index name the search table must carry after "Client Last Name" is picked in the
// index list.
constexpr const char* kByLastName = " 3 - Client Last Name+Client First Name";

// The fixture seeds a clients file in its own folder and opens it twice on index "1": one table to
// search, one as a shadow. All tables and the dialog are owned by owner, so they are freed with it
// at the end of each test.
class SearchDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    LoadEngine();
    // In index order the codes run C01, C02 and on: from the first record, MoveBy(3) reaches C04.
    data = datasettest::seedClients("search-dialog", ClientCodes(20), {"E1", "E2"});
    search = openTable(data, datasettest::kClientsTable);
    // This is the same file through a separate cursor, so its position can differ from the search
    // table's.
    shadow = openTable(data, datasettest::kClientsTable);
    dialog = new TdcSearchDialog(&owner);
    dialog->SetSearchTable(search);
  }

  TdcTable* openTable(const std::string& folder, const char* name) {
    auto* table = new TdcTable(&owner);
    table->SetDatabaseName(folder);
    table->SetTableName(name);
    table->SetIndexName("1");
    table->Open();
    return table;
  }
  // The tests compare positions by the current record's client code.
  static std::string code(TDataSet& table) { return table.FieldByName(datasettest::kClientCode)->AsString(); }

  TForm owner{nullptr};
  std::string data;
  TdcTable* search = nullptr;
  TdcTable* shadow = nullptr;
  TdcSearchDialog* dialog = nullptr;
};

// Each unusable pair must bring up its warning and make Execute return false before the form is
// made. OnInitDialog fails the test if a form appears. The search table must stay on C04.
TEST_F(SearchDialogTest, TablePairsThatCannotWorkAreRefusedEachWithItsText) {
  TdcTable* employees = openTable(data, datasettest::kEmployeesTable);
  // This clients file has the same table name but lies in another folder, so it still counts as a
  // different table.
  TdcTable* elsewhere = openTable(datasettest::seedClients("search-dialog-other", ClientCodes(3)), datasettest::kClientsTable);
  auto* noDatabase = new TdcTable(&owner);
  noDatabase->SetTableName(datasettest::kClientsTable);
  // Here the database and table are named, but the table is never opened.
  auto* closed = new TdcTable(&owner);
  closed->SetDatabaseName(data);
  closed->SetTableName(datasettest::kClientsTable);
  struct Case {
    const char* name;
    TdcTable* search;
    TdcTable* shadow;
    const char* text;
  };
  const Case cases[] = {
      {"the same object twice", search, search, searchdialog_texts::kSameObject},
      {"another file", search, employees, searchdialog_texts::kDifferentTables},
      {"another folder", search, elsewhere, searchdialog_texts::kDifferentTables},
      {"no database", noDatabase, nullptr, searchdialog_texts::kCannotOpen},
      {"a closed table", closed, nullptr, "Search Table is not active."},
  };
  // The search table is moved off its first record so that any repositioning by a refused Execute
  // would show.
  search->MoveBy(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog->SetSearchTable(c.search);
    dialog->SetShadowSearchTable(c.shadow);
    dialog->OnInitDialog = [](TdcLookupDlg*) { ADD_FAILURE() << "the form was made"; };
    ScriptedMessageBoxes boxes;
    // Each case expects exactly one warning box, with that case's text.
    boxes.expect(mtWarning, c.text);
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(code(*search), "C04") << "nothing moved";
  }
}

// The shadow must start on the search table's record, C05. Two Downs move only the shadow, to C07.
// Enter then moves the search table to C07, while Escape leaves it on C05.
TEST_F(SearchDialogTest, TheShadowStartsOnTheSearchTablesRecordAndAfterOKTheSearchTableTakesTheShadows) {
  struct Case {
    WORD closingKey;
    bool confirmed;
    const char* searchAfter;
  };
  for (const Case& c : {Case{VK_RETURN, true, "C07"}, Case{VK_ESCAPE, false, "C05"}}) {
    SCOPED_TRACE(c.closingKey);
    // From C01, MoveBy(4) lands on C05.
    search->First();
    search->MoveBy(4);
    // The shadow is left on C01 so the dialog itself has to bring it to C05.
    shadow->First();
    dialog->SetShadowSearchTable(shadow);
    std::string shadowAtStart, searchWhileBrowsing, shadowWhileBrowsing;
    TDataSet* browsed = nullptr;
    const bool confirmed = RunScripted(
        *dialog,
        [&](TdcLookupDlg& form) {
          browsed = form.DataSet;
          shadowAtStart = code(*shadow);
          qn::ui::postKeyStroke(VK_DOWN);
          qn::ui::postKeyStroke(VK_DOWN);
          // Posted after the two Downs and before the closing key, this call samples both
          // positions while the form is still open.
          qn::ui::postCall([&] {
            searchWhileBrowsing = code(*search);
            shadowWhileBrowsing = code(*shadow);
          });
          // Enter confirms and Execute returns true; Escape cancels and it returns false.
          qn::ui::postKeyStroke(c.closingKey);
        },
        true);
    EXPECT_EQ(browsed, shadow) << "the form browses the shadow";
    EXPECT_EQ(shadowAtStart, "C05");
    EXPECT_EQ(shadowWhileBrowsing, "C07");
    EXPECT_EQ(searchWhileBrowsing, "C05") << "the search table stays still while the user browses";
    EXPECT_EQ(confirmed, c.confirmed);
    EXPECT_EQ(code(*search), c.searchAfter);
  }
}

// Picking another index must do several things. It clears the typed text and switches the search
// table to the last-name index. It moves that index's fields to the front of the grid without
// dropping a column, and points the incremental search at the first of them. OnSortChange fires
// once, with the form as sender. The test runs once with the dataset's fields and once with the
// grid's own column list.
TEST_F(SearchDialogTest, ChoosingAnotherIndexClearsTheSearchTextAndPutsItsFieldsFirst) {
  // opShowSearchBy is what makes the index list visible; the script checks that.
  dialog->Options = {opShowOKCancel, opShowSearchBy};
  for (bool useFields : {true, false}) {
    SCOPED_TRACE(useFields ? "the dataset's fields" : "the grid's own column list");
    dialog->UseTFields = useFields;
    TdcLookupDlg* shown = nullptr;
    std::vector<TObject*> sortChanges;
    dialog->OnSortChange = [&sortChanges](TObject* sender) { sortChanges.push_back(sender); };
    std::string textBefore, textAfter, searchFieldBefore, searchFieldAfter;
    std::vector<std::string> columnsBefore, columnsAfter;
    RunScripted(*dialog, [&](TdcLookupDlg& form) {
      shown = &form;
      EXPECT_TRUE(form.KeyCombo->Visible());
      // Text is typed first so that the clearing can be seen.
      form.dcIncrementalSearch1->SetText("C1");
      textBefore = form.dcIncrementalSearch1->Text();
      searchFieldBefore = form.dcIncrementalSearch1->SearchField;
      columnsBefore = ColumnFields(*form.dcDBGrid1);
      const int entry = form.KeyCombo->Items()->IndexOf("Client Last Name");
      ASSERT_GE(entry, 0);
      form.KeyCombo->SetItemIndex(entry);
      // The pick notification is given together with the new index, as a choice made from the
      // dropdown would give both.
      form.KeyCombo->pickedFromList(entry);
      textAfter = form.dcIncrementalSearch1->Text();
      searchFieldAfter = form.dcIncrementalSearch1->SearchField;
      columnsAfter = ColumnFields(*form.dcDBGrid1);
    });
    EXPECT_EQ(textBefore, "C1");
    EXPECT_EQ(searchFieldBefore, datasettest::kClientCode);
    ASSERT_FALSE(columnsBefore.empty());
    EXPECT_EQ(columnsBefore.front(), datasettest::kClientCode);
    EXPECT_EQ(textAfter, "");
    EXPECT_EQ(search->IndexName(), kByLastName);
    ASSERT_GE(columnsAfter.size(), 2u);
    EXPECT_EQ(columnsAfter[0], "Client Last Name");
    EXPECT_EQ(columnsAfter[1], datasettest::kFirstName);
    EXPECT_EQ(columnsAfter.size(), columnsBefore.size()) << "no column is lost";
    EXPECT_EQ(searchFieldAfter, "Client Last Name");
    // Exactly one notification is expected, and its sender must be the form that was shown.
    EXPECT_EQ(sortChanges, std::vector<TObject*>{shown});
    // Index "1" is restored so the second pass starts in code order, as the first did.
    search->SetIndexName("1");
  }
}

// With the clock frozen, the incremental search's pause never ends on its own. Pressing Enter must
// run the pending search, taking C01 to C10 (the first code starting with C1). That has to happen
// before OnCloseDialog, which records C10.
TEST_F(SearchDialogTest, ClosingRunsThePendingSearchFirstAndThenTheCloseEvent) {
  qn::ManualClock clock{1000};
  qn::setClock(&clock);  // the pause after the keys never passes by itself
  search->First();
  std::string atClose;
  TdcLookupDlg* closed = nullptr;
  dialog->OnCloseDialog = [&](TdcLookupDlg* form) {
    closed = form;
    atClose = code(*search);
  };
  TdcLookupDlg* shown = nullptr;
  bool pendingBeforeEnter = false;
  const bool confirmed = RunScripted(
      *dialog,
      [&](TdcLookupDlg& form) {
        shown = &form;
        // The keys go to the line edit behind the search box. This starts its timer, but the timer
        // cannot fire while the clock stands still.
        QTest::keyClicks(static_cast<QLineEdit*>(form.dcIncrementalSearch1->Window()), "C1");
        // A search counts as pending when the timer is enabled and the table is still on C01.
        pendingBeforeEnter = form.dcIncrementalSearch1->Timer().Enabled() && code(*search) == "C01";
        qn::ui::postKeyStroke(VK_RETURN);
      },
      true);
  // The real clock comes back before the checks, so later tests do not inherit the frozen one.
  qn::setClock(nullptr);
  EXPECT_TRUE(pendingBeforeEnter) << "the search still waited for its pause";
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(closed, shown);
  EXPECT_EQ(atClose, "C10") << "the search ran before the close event";
  EXPECT_EQ(code(*search), "C10");
}

// With opGroupControls set, Down drops the index list. While the list is open, CloseQuery refuses
// to close the form. Releasing Enter in the list closes it and puts focus back on the search box.
TEST_F(SearchDialogTest, DownOpensTheIndexListAndEnterReleasedInItClosesItAndReturnsToTheSearchBox) {
  dialog->Options = {opShowOKCancel, opShowSearchBy, opGroupControls};
  bool opened = false, refusedWhileOpen = false, closedAfterEnter = false, backInSearchBox = false;
  RunScripted(*dialog, [&](TdcLookupDlg& form) {
    form.KeyCombo->SetFocus();
    WORD down = VK_DOWN;
    // KeyDown and KeyUp take the key by reference, so a variable is passed rather than a constant.
    form.KeyCombo->KeyDown(down, {});
    opened = form.KeyCombo->DroppedDown();
    // CloseQuery returning false means the form refuses to close.
    refusedWhileOpen = !form.CloseQuery();
    WORD enter = VK_RETURN;
    form.KeyCombo->KeyUp(enter, {});
    closedAfterEnter = !form.KeyCombo->DroppedDown();
    backInSearchBox = form.ActiveControl() == form.dcIncrementalSearch1;
  });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(refusedWhileOpen) << "the form stays while the list is open";
  EXPECT_TRUE(closedAfterEnter);
  EXPECT_TRUE(backInSearchBox);
}

// A left position set in OnInitDialog is kept. A largest width set there sizes the grid to the
// larger of that width and MinimumWidth, and the form is centred across the screen.
TEST_F(SearchDialogTest, TheInitEventMayMoveTheFormOrNarrowTheGrid) {
  struct Case {
    const char* name;
    int left;  // -1: not moved
    int largestWidth;
  };
  for (const Case& c : {Case{"moved", 17, 0}, Case{"narrowed", -1, 250}}) {
    SCOPED_TRACE(c.name);
    int left = 0, formWidth = 0, gridWidth = 0, minimum = 0;
    dialog->OnInitDialog = [&](TdcLookupDlg* form) {
      if (c.left >= 0) form->SetLeft(c.left);
      if (c.largestWidth) form->SetLargestWidth(c.largestWidth);
      // Posted so the readings come after the form has finished its layout and shown. Cancelling
      // then ends Execute.
      qn::ui::postCall([&, form] {
        left = form->Left();
        formWidth = form->Width();
        gridWidth = form->dcDBGrid1->Width();
        minimum = form->MinimumWidth();
        form->SetModalResult(mrCancel);
      });
    };
    dialog->Execute();
    if (c.left >= 0) {
      EXPECT_EQ(left, c.left) << "the left the handler chose is kept";
    } else {
      EXPECT_EQ(gridWidth, std::max(c.largestWidth, minimum));
      // The division is integer: with a screen 1921 wide and a form 400 wide, left is 760.
      EXPECT_EQ(left, (qn::ui::screenFacts().width - formWidth) / 2);
    }
  }
}

// Freeing either table clears the dialog's reference to it. With the shadow gone, the primary
// dataset falls back to the search table, and it is null once that table is freed as well.
TEST_F(SearchDialogTest, FreedTablesAreForgotten) {
  dialog->SetShadowSearchTable(shadow);
  delete shadow;
  EXPECT_EQ(dialog->ShadowSearchTable(), nullptr);
  EXPECT_EQ(dialog->GetPrimaryDataSet(), search);
  delete search;
  EXPECT_EQ(dialog->SearchTable(), nullptr);
  EXPECT_EQ(dialog->GetPrimaryDataSet(), nullptr);
}

// ---- the navigator's search button ----

class NavigatorSearchButtonTest : public SearchDialogTest {
 protected:
  // The fixture's dialog is freed because the navigator's button makes its own by class name. The
  // navigator, 600 wide with a search-dialog button, sits on a test form that is shown and exposed
  // before any click.
  void SetUp() override {
    SearchDialogTest::SetUp();
    delete dialog;
    form = new qn::ui::testing::TTestForm;
    form->SetBounds(100, 100, 800, 200);
    source = new TDataSource(form);
    source->SetDataSet(search);
    navigator = new TdcDBNavigator(form);
    navigator->SetParent(form);
    navigator->SetAutosizeStyle(asNone);
    navigator->SetWidth(600);
    button = navigator->Buttons()->AddButton(nbsSearchDialog);
    navigator->SetDataSource(source);
    // The buttons are laid out so the added one has the position that click() aims at.
    navigator->Buttons()->ArrangeButtons();
    form->Show();
    // Clicks can only reach a window that is actually exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
  }
  // The test form has no owner, so it is freed here.
  void TearDown() override { delete form; }

  // This clicks the centre of the search button: a button at left 100 and 24 wide is hit at x 112.
  void click() {
    qn::ui::testing::clickAt(navigator->Window(),
                             {button->Left() + button->Width() / 2, button->Top() + button->Height() / 2});
  }

  // The user moves two rows down in the dialog when it shows and confirms there.
  static void pickTwoRowsOnWhenShown(TdcSearchDialog& searchDialog) {
    PlayWhenShown(
        searchDialog,
        [](TdcLookupDlg&) {
          qn::ui::postKeyStroke(VK_DOWN);
          qn::ui::postKeyStroke(VK_DOWN);
          qn::ui::postKeyStroke(VK_RETURN);
        },
        true);
  }

  qn::ui::testing::TTestForm* form = nullptr;
  TDataSource* source = nullptr;
  TdcDBNavigator* navigator = nullptr;
  TdcNavButton* button = nullptr;
};

// The first click makes a TdcSearchDialog by class name. The dialog is owned by the navigator,
// takes the navigator's dataset as its search table, and is kept by the button. With no shadow, it
// moves the table itself, from C01 to C03. The second click reuses the same dialog and moves the
// table to C05.
TEST_F(NavigatorSearchButtonTest, TheButtonMakesTheSearchDialogByNameSetsItsTableAndRunsIt) {
  ASSERT_NE(FindRegisteredClass("TdcSearchDialog"), nullptr);
  std::vector<TdcCustomDialog*> made;
  // This runs right after the dialog is made, so the script is queued before the dialog shows.
  button->OnAfterCreateDialog = [&](TdcCustomDialog* created) {
    made.push_back(created);
    auto* searchDialog = dynamic_cast<TdcSearchDialog*>(created);
    ASSERT_NE(searchDialog, nullptr);
    pickTwoRowsOnWhenShown(*searchDialog);
  };
  search->First();
  click();
  ASSERT_EQ(made.size(), 1u);
  auto* searchDialog = static_cast<TdcSearchDialog*>(made[0]);
  EXPECT_EQ(searchDialog->Owner(), navigator);
  EXPECT_EQ(searchDialog->SearchTable(), search) << "set by name";
  EXPECT_EQ(button->Dialog(), searchDialog);
  EXPECT_EQ(code(*search), "C03") << "without a shadow the dialog browses the table itself";

  // The second click makes no new dialog, so OnAfterCreateDialog does not run again; the script is
  // queued directly.
  pickTwoRowsOnWhenShown(*searchDialog);
  click();
  EXPECT_EQ(made.size(), 1u) << "the button keeps its dialog";
  EXPECT_EQ(code(*search), "C05");
}

// The application's own clients table is used the same way: the dialog takes it as its search
// table and leaves it on C03.
TEST_F(NavigatorSearchButtonTest, TheButtonOpensTheSearchDialogOverTheApplicationsTable) {
  TdcTbTable* clients = datasettest::newClientsTable(form, data);
  clients->Open();
  source->SetDataSet(clients);
  TdcSearchDialog* made = nullptr;
  button->OnAfterCreateDialog = [&](TdcCustomDialog* created) {
    made = dynamic_cast<TdcSearchDialog*>(created);
    ASSERT_NE(made, nullptr);
    pickTwoRowsOnWhenShown(*made);
  };
  clients->First();
  // No message box may come up during the click.
  ScriptedMessageBoxes noBoxes;
  click();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->SearchTable(), clients);
  EXPECT_EQ(button->Dialog(), made);
  EXPECT_EQ(code(*clients), "C03") << "the dialog browsed the application's table and left it on the record picked";
}

}  // namespace
}  // namespace lookupdialogtest
