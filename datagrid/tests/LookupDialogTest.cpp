// The lookup dialog on the application's table over a clients file made by qnseed: the columns it
// shows, its user buttons, the fixed first column, closing by Enter and by double click, the
// status line and the refusals.
#include <gtest/gtest.h>

#include <memory>

#include "datagrid/datasets/DcDataSource.h"
#include "datagrid/tests/ClientsTbTable.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/Intl.h"
#include "datagrid/IntlDialogTexts.h"
#include "datagrid/dialogs/MemoDialog.h"
#include "datagrid/dialogs/MemoDialogForm.h"
#include "datagrid/tests/ExtendedTestDataSet.h"
#include "datagrid/tests/LookupDialogTestSupport.h"
#include "framework/db/BlobField.h"
#include "framework/db/StringField.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/controls/SectionHeader.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace lookupdialogtest {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// Each test gets a table of 30 seeded clients and a lookup dialog on it, both made with owner as
// their owner. The fixture never deletes them; only one test frees the table itself.
class LookupDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    // The engine is loaded before the table is created and opened.
    LoadEngine();
    table = datasettest::newClientsTable(&owner, datasettest::seedClients("lookup-dialog", ClientCodes(30)));
    table->Open();
    dialog = new TdcLookupDialog(&owner);
    dialog->SetLookupTable(table);
  }

  // Clears screen facts a test may have set, so a later test sees the real screen again.
  void TearDown() override { qn::ui::setScreenFacts(std::nullopt); }

  std::string code() const { return table->FieldByName(datasettest::kClientCode)->AsString(); }

  TForm owner{nullptr};
  TdcTbTable* table = nullptr;
  TdcLookupDialog* dialog = nullptr;
};

TEST_F(LookupDialogTest, WithoutAColumnListTheGridShowsTheVisibleFieldsWithTheirLabelsAndWidths) {
  // The third field is hidden, so it must be missing from both the columns and the lines read
  // back.
  TField* hidden = table->Fields()[2];
  hidden->SetVisible(false);
  // The expected lines take DisplayLabel() as the field reports it, tilde included.
  table->FieldByName(datasettest::kFirstName)->SetDisplayLabel("Given~Name");
  table->FieldByName(datasettest::kFirstName)->SetDisplayWidth(14);
  std::vector<std::string> expectedFields, expectedLines;
  for (TField* field : table->Fields()) {
    if (!field->Visible()) continue;
    expectedFields.push_back(field->FieldName());
    // Each expected line is field name, display width and label, separated by tabs and ending in
    // "\tF".
    expectedLines.push_back(field->FieldName() + "\t" + std::to_string(field->DisplayWidth()) + "\t" +
                            field->DisplayLabel() + "\tF");
  }
  ASSERT_GE(expectedFields.size(), 2u);
  // The grid's order starts with the field of the active index.
  const std::string indexField = table->GetIndexField(0)->FieldName();
  // The field of the active index is moved to the front, since the grid's order starts with it.
  std::erase(expectedFields, indexField);
  expectedFields.insert(expectedFields.begin(), indexField);
  std::vector<std::string> fields, lines;
  RunScripted(*dialog, [&](TdcLookupDlg& form) {
    fields = ColumnFields(*form.dcDBGrid1);
    for (int i = 0; i < form.dcDBGrid1->Selected().Count(); ++i) lines.push_back(form.dcDBGrid1->Selected()[i]);
  });
  EXPECT_EQ(fields, expectedFields);
  EXPECT_EQ(lines, expectedLines);
  EXPECT_EQ(std::find(fields.begin(), fields.end(), hidden->FieldName()), fields.end());
}

TEST_F(LookupDialogTest, TheUserButtonPanelShowsOnlyWithACaptionAndItsButtonsGetTheFormAndTheTable) {
  struct Case {
    const char* first;
    const char* second;
  };
  // All four mixes of an empty and a set caption, covering no panel, either button alone and both
  // buttons.
  for (const Case& c : {Case{"", ""}, Case{"&Print", ""}, Case{"", "&Mail"}, Case{"&Print", "&Mail"}}) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.second);
    dialog->UserButton1Caption = c.first;
    dialog->UserButton2Caption = c.second;
    std::vector<std::pair<TObject*, TDataSet*>> clicks;
    dialog->OnUserButton1Click = [&](TObject* sender, TDataSet* lookup) { clicks.emplace_back(sender, lookup); };
    // Both buttons share one handler, so clicks collects the calls of either.
    dialog->OnUserButton2Click = dialog->OnUserButton1Click;
    bool panel = false, first = false, second = false;
    TdcLookupDlg* shown = nullptr;
    RunScripted(*dialog, [&](TdcLookupDlg& form) {
      shown = &form;
      panel = form.UserButtonPanel->Visible();
      first = form.UserButton1->Visible();
      second = form.UserButton2->Visible();
      // Only visible buttons are clicked, so the number of calls must equal the number of set
      // captions.
      for (TButton* button : {form.UserButton1, form.UserButton2})
        if (button->Visible()) button->Click();
      if (panel) {
        // A shown panel must lie below the grid's bottom edge and inside the form's client area.
        EXPECT_GE(form.UserButtonPanel->Top(), form.dcDBGrid1->Top() + form.dcDBGrid1->Height());
        EXPECT_LE(form.UserButtonPanel->Top() + form.UserButtonPanel->Height(), form.ClientHeight());
      }
    });
    const bool any = *c.first || *c.second;
    EXPECT_EQ(panel, any);
    EXPECT_EQ(first, *c.first != '\0');
    EXPECT_EQ(second, *c.second != '\0');
    ASSERT_EQ(clicks.size(), static_cast<size_t>((*c.first ? 1 : 0) + (*c.second ? 1 : 0)));
    for (const auto& [sender, lookup] : clicks) {
      // Every call gets the shown form as sender and the dialog's table as the dataset.
      EXPECT_EQ(sender, shown);
      EXPECT_EQ(lookup, table);
    }
  }
}

TEST_F(LookupDialogTest, FixingTheFirstColumnKeepsItInPlaceWhileScrollingSideways) {
  // A 260-pixel maximum width makes the grid narrower than its columns, so it can scroll sideways.
  dialog->MaxWidth = 260;
  for (bool fix : {true, false}) {
    SCOPED_TRACE(fix ? "fixed" : "not fixed");
    dialog->Options = fix ? TdcDBLookupDlgOptions{opShowOKCancel, opFixFirstColumn} : TdcDBLookupDlgOptions{opShowOKCancel};
    TRect before, after;
    bool scrolled = false;
    AnsiString firstField;
    RunScripted(*dialog, [&](TdcLookupDlg& form) {
      TdcDBGrid& grid = *form.dcDBGrid1;
      // These are the title row and the first data column after the indicator, where the first
      // field's title cell sits.
      const int row = grid.TitleOffset();
      const int first = grid.IndicatorOffset();
      firstField = grid.GetFields(0)->FieldName();
      before = grid.cellBounds(first, row);
      // Asks the grid to scroll its last column to the front.
      grid.setFirstScrollColumn(grid.columnCount() - 1);
      // With a fixed first column, scrolling must go past that column to count as having moved.
      scrolled = grid.firstScrollColumn() > first + (fix ? 1 : 0);
      after = grid.cellBounds(first, row);
    });
    EXPECT_TRUE(scrolled) << "the grid is narrower than its columns";
    EXPECT_FALSE(before.IsEmpty());
    if (fix) {
      // A fixed column's title cell keeps its place while the rest scrolls.
      EXPECT_EQ(after, before) << firstField;
    } else {
      // An unfixed first column scrolls out of view, which leaves its cell bounds empty.
      EXPECT_TRUE(after.IsEmpty()) << "the first column scrolled away";
    }
  }
}

TEST_F(LookupDialogTest, UpAndDownMoveTheGridFromTheSearchBoxAndEnterClosesWithOK) {
  table->First();
  const bool confirmed = RunScripted(
      *dialog,
      [](TdcLookupDlg& form) {
        // The search box has focus when the form shows, so the arrow keys posted next start there.
        EXPECT_EQ(form.ActiveControl(), form.dcIncrementalSearch1);
        qn::ui::postKeyStroke(VK_DOWN);
        qn::ui::postKeyStroke(VK_DOWN);
        qn::ui::postKeyStroke(VK_UP);
        // Two downs and one up leave the cursor one record after the first one, whose code is C02.
        // Enter then closes with OK.
        qn::ui::postKeyStroke(VK_RETURN);
      },
      true);
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(code(), "C02");
}

// What the layout places, as read back from the shown form.
struct Placed {
  int formLeft, formTop, formWidth, formHeight;
  // needed and minimum are the grid width the form asks for and its smallest width, as the form
  // reports them.
  int boxTop, boxWidth, gridLeft, gridTop, gridWidth, gridHeight, needed, minimum;
  int okLeft, okTop, okWidth, okHeight, cancelLeft;
  int listLeft, listTop, listWidth;
  bool listShown;
  AnsiString searchLabel;
  int boxHeight;
  // This is measured from the library's long search label text, whatever the label currently
  // shows.
  int longLabelWidth;  // the search label's full text, measured in its font
  int listHeight;
  int sortLabelTop;
};

Placed ReadPlaces(TdcLookupDlg& form) {
  // The values are listed in the order of Placed's fields. Reordering a field without reordering
  // this list would silently swap values of the same type.
  return {form.Left(), form.Top(), form.Width(), form.Height(),
          form.dcIncrementalSearch1->Top(), form.dcIncrementalSearch1->Width(), form.dcDBGrid1->Left(),
          form.dcDBGrid1->Top(), form.dcDBGrid1->Width(), form.dcDBGrid1->Height(), form.NeededGridWidth(),
          form.MinimumWidth(), form.OKButton->Left(), form.OKButton->Top(), form.OKButton->Width(),
          form.OKButton->Height(), form.CancelButton->Left(), form.KeyCombo->Left(), form.KeyCombo->Top(),
          form.KeyCombo->Width(), form.KeyCombo->Visible(), form.SearchCharacterLabel->Caption(),
          form.dcIncrementalSearch1->Height(),
          MeasuredTextWidth(form.SearchCharacterLabel->Font(), dcIntlDefaults->SearchDialog()->SearchCharLabel),
          form.KeyCombo->Height(), form.SortByLabel->Top()};
}

TEST_F(LookupDialogTest, TheFormIsLaidOutFromTheScreenFactsAndTheGridsColumns) {
  ScreenFacts facts;
  facts.width = 1280;
  facts.height = 900;
  facts.workArea = Rect(0, 30, 1280, 870);
  facts.captionHeight = 23;
  facts.dialogFrameHeight = 4;
  qn::ui::setScreenFacts(facts);
  // The form's frame is two dialog frames plus the caption plus 9, so 2*4+23+9 = 40 pixels here.
  const int frame = 2 * facts.dialogFrameHeight + facts.captionHeight + 9;
  const int ppi = Screen->PixelsPerInch();
  struct Case {
    const char* name;
    int maxWidth;
    int maxHeight;
    bool searchBy;
  };
  for (const Case& c : {Case{"narrow", 300, 150, false}, Case{"as wide as the screen allows", 0, 0, false},
                        Case{"with the index list below the grid", 500, 120, true}}) {
    SCOPED_TRACE(c.name);
    dialog->Options = c.searchBy ? TdcDBLookupDlgOptions{opShowOKCancel, opShowSearchBy} : TdcDBLookupDlgOptions{opShowOKCancel};
    dialog->MaxWidth = c.maxWidth;
    dialog->MaxHeight = c.maxHeight;
    Placed p{};
    RunScripted(*dialog, [&](TdcLookupDlg& form) { p = ReadPlaces(form); });
    // The grid may be at most the asked width, capped at the screen width minus 40, or that cap
    // when no width is asked. For example, 300 stays 300 while 0 gives 1240.
    const int largestWidth = c.maxWidth ? std::min(c.maxWidth, facts.width - 40) : facts.width - 40;
    // Heights follow the same rule with the screen height minus 200. For example, 150 stays 150
    // and 0 gives 700.
    const int largestHeight = c.maxHeight ? std::min(c.maxHeight, facts.height - 200) : facts.height - 200;
    EXPECT_EQ(p.gridHeight, largestHeight);
    EXPECT_EQ(p.gridWidth, std::max(std::min(p.needed, largestWidth), p.minimum));
    // The form is centred using the work area's 30 and 870 against the largest height plus 200.
    // For the narrow case, (900-150-200)/2 = 275.
    EXPECT_EQ(p.formTop, std::max(0, (30 + 870 - largestHeight - 200) / 2));
    EXPECT_EQ(p.formLeft, (facts.width - p.formWidth) / 2);
    // The search box sits 13 pixels scaled by the screen's pixels per inch, plus 11, from the top.
    // At 96 ppi that is 13+11 = 24.
    EXPECT_EQ(p.boxTop, ppi * 13 / 96 + 8 + 3);
    EXPECT_EQ(p.gridTop, p.boxTop + p.boxHeight + 8);
    EXPECT_EQ(p.boxWidth, p.gridWidth);
    // When the grid is held at the minimum width, OK and Cancel sit 5 pixels further right.
    const int nudge = p.gridWidth == p.minimum ? 5 : 0;
    EXPECT_EQ(p.okLeft, p.formWidth - 2 * p.okWidth - 36 + nudge);
    EXPECT_EQ(p.cancelLeft, p.formWidth - p.okWidth - 23 + nudge);
    const int gridBottom = p.gridTop + p.gridHeight;
    EXPECT_EQ(p.listShown, c.searchBy);
    if (c.searchBy) {
      EXPECT_EQ(p.sortLabelTop, gridBottom + 8);
      EXPECT_GT(p.listTop, p.sortLabelTop);
      EXPECT_EQ(p.listWidth, p.gridWidth);
    }
    // OK sits 13 pixels below whatever ends the layout: the index list when it is shown, else the
    // grid.
    EXPECT_EQ(p.okTop, (c.searchBy ? p.listTop + p.listHeight : gridBottom) + 13);
    EXPECT_EQ(p.formHeight, p.okTop + p.okHeight + frame);
  }
}

TEST_F(LookupDialogTest, GroupedControlsShareTheSearchRowAndANarrowBoxTakesTheShortLabel) {
  dialog->Options = {opShowOKCancel, opShowSearchBy, opGroupControls};
  const TdcSearchDialogIntl* texts = dcIntlDefaults->SearchDialog();
  std::vector<AnsiString> labels;
  for (int maxWidth : {900, 200}) {
    SCOPED_TRACE(maxWidth);
    dialog->MaxWidth = maxWidth;
    Placed p{};
    RunScripted(*dialog, [&](TdcLookupDlg& form) { p = ReadPlaces(form); });
    EXPECT_TRUE(p.listShown);
    // Grouped, the box and the list share the grid's width less a 20-pixel gap. A 400-wide grid
    // gives 190 each, with the list starting 210 from the grid's left.
    const int half = (p.gridWidth - 20) / 2;
    EXPECT_EQ(p.boxWidth, half);
    EXPECT_EQ(p.listWidth, half);
    EXPECT_EQ(p.listLeft, p.gridLeft + half + 20);
    EXPECT_EQ(p.listTop, p.boxTop);
    // A box narrower than the full label's measured text gets the short label instead.
    EXPECT_EQ(p.searchLabel, p.boxWidth < p.longLabelWidth ? texts->SearchCharShortLabel : texts->SearchCharLabel);
    labels.push_back(p.searchLabel);
  }
  // The widths 900 and 200 are picked so that one run takes each label.
  EXPECT_NE(labels.front(), labels.back()) << "one box is wide enough for the full label, one is not";
}

TEST_F(LookupDialogTest, NoStatusLineWhereTheEngineTellsNoRecordNumbers) {
  // The precondition is that this table answers negative record numbers, which is the case the
  // status line must stay hidden for.
  ASSERT_LT(table->RecNo(), 0) << "the record manager's tables tell no record numbers";
  dialog->Options = {opShowOKCancel, opShowStatusBar};
  bool shown = true;
  RunScripted(*dialog, [&](TdcLookupDlg& form) { shown = form.StatusHeader->Visible(); });
  EXPECT_FALSE(shown);
}

TEST_F(LookupDialogTest, AMissingOrClosedTableIsRefusedWithAWarning) {
  struct Case {
    bool table;
    const char* text;
  };
  for (const Case& c : {Case{false, "You must define a lookupTable."}, Case{true, "Search Table is not active."}}) {
    SCOPED_TRACE(c.text);
    // The table is closed in both cases. The first case then gives the dialog no table at all, the
    // second the closed one.
    table->Close();
    dialog->SetLookupTable(c.table ? table : nullptr);
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, c.text);
    // A refusal must come before the form is made, so this handler fails the test if it runs.
    dialog->OnInitDialog = [](TdcLookupDlg*) { ADD_FAILURE() << "the form was made"; };
    EXPECT_FALSE(dialog->Execute());
  }
}

TEST_F(LookupDialogTest, AFreedTableIsForgotten) {
  // Freeing the table must clear the dialog's reference, leaving it answering as if it never had a
  // table.
  delete table;
  EXPECT_EQ(dialog->LookupTable(), nullptr);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "You must define a lookupTable.");
  EXPECT_FALSE(dialog->Execute());
}

// ---- double clicks, on a table of matters with a memo of notes ----

class LookupOnMattersTest : public ::testing::Test {
 protected:
  // Five matters, M1 to M5 with notes, are opened under a dataset named "Matters", and a lookup
  // dialog is set on them.
  void SetUp() override {
    qn::ui::testing::qtApplication();
    matters = new datagridtest::ExtendedTestDataSet(&owner);
    // Each field object is named, sized when a size is given, and attached to the dataset before
    // the matching field defs are added and the set is opened.
    auto add = [this](TField* field, const char* name, int size) {
      field->SetFieldName(name);
      if (size) field->SetSize(size);
      field->SetDataSet(matters);
    };
    add(new TStringField(matters), "CaseID", 8);
    add(new TMemoField(matters), "Notes", 0);
    matters->FieldDefs().Add("CaseID", ftString, 8);
    matters->FieldDefs().Add("Notes", ftMemo);
    matters->Open();
    for (int i = 1; i <= 5; ++i) matters->AppendRecord({"M" + std::to_string(i), "Note " + std::to_string(i)});
    matters->First();
    // The status line's first section shows this name.
    matters->SetName("Matters");
    dialog = new TdcLookupDialog(&owner);
    dialog->SetLookupTable(matters);
  }

  TForm owner{nullptr};
  datagridtest::ExtendedTestDataSet* matters = nullptr;
  TdcLookupDialog* dialog = nullptr;
};

TEST_F(LookupOnMattersTest, ADoubleClickClosesWithOKExceptOnAnEditableGridOrAMemoCell) {
  struct Case {
    const char* name;
    const char* field;
    bool editable;
    bool memoDialogOff;
    bool closes;
  };
  const Case cases[] = {
      {"plain cell", "CaseID", false, false, true},
      {"editable grid", "CaseID", true, false, false},
      {"memo cell", "Notes", false, false, false},
      {"memo cell, memo dialog off", "Notes", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The editable case adds dgEditing to the lookup's usual grid options. The others use those
    // options unchanged.
    dialog->GridOptions = c.editable ? TdcDBGridOptions::FromMask(kLookupGridOptions.Mask()).Include(dgEditing)
                                     : kLookupGridOptions;
    bool memoOpened = false;
    TModalResult afterClick = mrNone;
    const bool confirmed = RunScripted(*dialog, [&](TdcLookupDlg& form) {
      TdcDBGrid& grid = *form.dcDBGrid1;
      // With the memo dialog disabled, a memo cell is treated like a plain one and the double
      // click closes the form.
      if (c.memoDialogOff) grid.SetMemoAttributes(grid.MemoAttributes().Include(mDisableDialog));
      // Any memo dialog opened by the click is cancelled as soon as it shows, so it cannot block
      // the run, and the open is recorded.
      grid.OnMemoOpen = [&memoOpened](TObject*, TdcMemoDialog* memo) {
        memoOpened = true;
        memo->OnInitDialog = [](TdcMemoDlg* memoForm) { memoForm->CancelBtn->Click(); };
      };
      int column = -1;
      for (int i = 0; i < grid.GetFieldCount(); ++i)
        if (grid.GetFields(i)->FieldName() == c.field) column = i + grid.IndicatorOffset();
      ASSERT_GE(column, 0);
      // The cell lies in the row after the title row, which holds the second record, M2, when the
      // cursor starts on M1.
      const TRect cell = grid.cellBounds(column, grid.TitleOffset() + 1);
      const QPoint centre{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
      // The single click moves the cursor onto the cell before the double click acts on it.
      QTest::mouseClick(grid.Window(), Qt::LeftButton, {}, centre);
      QTest::mouseDClick(grid.Window(), Qt::LeftButton, {}, centre);
      // ModalResult read right after the double click tells whether it closed the form with OK.
      afterClick = form.ModalResult();
    });
    EXPECT_EQ(confirmed, c.closes);
    EXPECT_EQ(afterClick == mrOk, c.closes);
    if (c.closes) {
      EXPECT_EQ(matters->FieldByName("CaseID")->AsString(), "M2") << "the record clicked is picked";
    }
  }
}

TEST_F(LookupOnMattersTest, TheStatusLineShowsTheTableAndTheRecordPositionWithTheOption) {
  const TdcSearchDialogIntl* texts = dcIntlDefaults->SearchDialog();
  for (bool option : {true, false}) {
    SCOPED_TRACE(option ? "with the option" : "without");
    dialog->Options = option ? TdcDBLookupDlgOptions{opShowOKCancel, opShowStatusBar} : TdcDBLookupDlgOptions{opShowOKCancel};
    // The cursor starts on the second record, so the status line should first read record 2 of 5.
    matters->First();
    matters->Next();
    bool shown = false;
    std::vector<std::string> atStart, afterMove;
    auto sections = [](TdcLookupDlg& form) {
      std::vector<std::string> all;
      for (int i = 0; i < form.StatusHeader->Sections()->Count(); ++i)
        all.push_back(form.StatusHeader->Sections()->Items(i)->Text());
      return all;
    };
    RunScripted(*dialog, [&](TdcLookupDlg& form) {
      shown = form.StatusHeader->Visible();
      atStart = sections(form);
      // KeyDown takes the key by reference, so it needs a variable, not a constant.
      WORD down = VK_DOWN;
      form.dcDBGrid1->KeyDown(down, {});
      afterMove = sections(form);
      if (shown) {
        EXPECT_EQ(form.StatusHeader->Width(), form.dcDBGrid1->Width());
        EXPECT_EQ(form.StatusHeader->Top(), form.dcDBGrid1->Top() + form.dcDBGrid1->Height() - 1)
            << "it overlaps the grid's bottom line when OK and Cancel follow";
      }
    });
    EXPECT_EQ(shown, option);
    if (!option) continue;
    // The count section reads the record label with the number, then the "of" label and the total
    // of five records.
    const std::string of = " " + texts->StatusOfLabel + " 5";
    EXPECT_EQ(atStart, (std::vector<std::string>{"Matters", texts->StatusRecLabel + " 2" + of}));
    EXPECT_EQ(afterMove, (std::vector<std::string>{"Matters", texts->StatusRecLabel + " 3" + of}));
  }
}

}  // namespace
}  // namespace lookupdialogtest
