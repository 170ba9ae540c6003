// The grid's in-place editor over the clients table: typing under picture masks with and without
// auto-fill, what OnCheckValue hears, leaving a cell whose text fails its mask, Escape, paste.
#include <string>
#include <vector>

#include "datagrid/grid/DcInplaceEdit.h"
#include "datagrid/tests/ClientsGridFixture.h"
#include "framework/base/Exception.h"
#include "framework/ui/Beep.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace datagridtest {
namespace {

// Columns of the grid: 0 code, 1 first name, 2 last name.
constexpr int kLastNameColumn = 2;

// Fixture that sets up a last-name picture mask, opens the grid, and collects every OnCheckValue
// result in checks.
class InplaceEditTest : public ClientsGridTest {
 protected:
  // The editor over the last name of the first client, showing Start with the caret at Caret.
  TdcInplaceEdit& editLastName(const std::string& mask, bool autoFill, const AnsiString& start, int caret) {
    // The mask line holds the field, the mask, the auto-fill flag (T or F) and a last flag. A last
    // flag of T makes the mask apply in the grid, while F leaves it out, as the plain-typing test
    // shows.
    table->PictureMasks()->SetText(std::string(kLastName) + "\t" + mask + "\t" + (autoFill ? "T" : "F") + "\tT\r\n");
    openAndBind();
    // The check must come from the cell editor itself. Each call appends whether the text passes
    // its mask.
    grid->OnCheckValue = [this](TObject* sender, bool passes) {
      EXPECT_EQ(sender, grid->cellEditor());
      checks.push_back(passes);
    };
    grid->SetSelectedIndex(kLastNameColumn);
    EXPECT_TRUE(grid->showCellEditor());
    // The dynamic_cast throws if the grid's cell editor is not a TdcInplaceEdit.
    auto& editor = dynamic_cast<TdcInplaceEdit&>(*grid->cellEditor());
    editor.SetText(start);
    // A negative caret selects the whole text instead of placing the caret.
    if (caret < 0) {
      editor.SelectAll();
    } else {
      editor.SetSelStart(caret);
    }
    // Setting the text and caret may already report checks, so they are cleared to leave only what
    // the key under test causes.
    checks.clear();
    return editor;
  }

  std::vector<bool> checks;
};

struct TypingCase {
  const char* name;
  const char* mask;
  bool autoFill;
  const char* start;
  int caret;
  char key;
  const char* text;  // afterwards
  int caretAfter;
  std::vector<bool> checks;
  bool beeps;
};

class TypingTest : public InplaceEditTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, TheMaskDecidesTextCaretAndCheck) {
  const TypingCase& t = GetParam();
  TdcInplaceEdit& editor = editLastName(t.mask, t.autoFill, t.start, t.caret);
  const int beeps = qn::ui::beepCount();
  char key = t.key;
  // KeyPress takes the key by reference, so it needs a variable rather than a literal.
  editor.KeyPress(key);
  EXPECT_EQ(editor.Text(), t.text);
  EXPECT_EQ(editor.SelStart(), t.caretAfter);
  EXPECT_EQ(checks, t.checks);
  // Exactly one beep is expected when the key is refused, and none otherwise.
  EXPECT_EQ(qn::ui::beepCount() - beeps, t.beeps ? 1 : 0);
  // Any change to the text must have put the record into edit state.
  if (std::string(t.text) != t.start) {
    EXPECT_EQ(table->State(), dsEdit) << "typing puts the record in edit";
  }
}

// Under "(###)" with "(12", typing '3' completes the digits, and auto-fill adds ")". That gives
// "(123)" with the caret at 5, and one passing check. Under "##-##" with "1", typing '2' gives
// "12-" and a failing check, since the text is not yet complete. A wrong key at the end is refused
// with a beep and no check. A wrong key inside the text is let in and reported as failing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypingTest,
    ::testing::Values(
        TypingCase{"CompletingFillsTheClosingLiteral", "(###)", true, "(12", 3, '3', "(123)", 5, {true}, false},
        TypingCase{"IncompleteFillsTheLiteralsAfter", "##-##", true, "1", 1, '2', "12-", 3, {false}, false},
        TypingCase{"WithoutAutoFillNoLiteralIsAdded", "##-##", false, "1", 1, '2', "12", 2, {false}, false},
        TypingCase{"TheMasksSpellingIsStored", "&&&", true, "A", 1, 'b', "AB", 2, {false}, false},
        TypingCase{"AnErrorAtTheEndIsRefusedWithABeep", "###", true, "12", 2, 'x', "12", 2, {}, true},
        TypingCase{"AnErrorInsideTheTextPassesOn", "###", true, "12", 0, 'x', "x12", 1, {false}, false},
        TypingCase{"TheWholeTextSelectedIsReplaced", "##-##", true, "12-34", -1, '5', "5", 1, {false}, false}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

// The field's length holds for what the picture fills in, not only for the key typed.
TEST_F(InplaceEditTest, AnAutoFillPastTheFieldsLengthIsRefused) {
  // Auto-fill would make "12-", three characters, against a MaxLength of 2. The whole key is
  // therefore refused, "1" stays, and the editor beeps once.
  TdcInplaceEdit& editor = editLastName("##-##", true, "1", 1);
  editor.SetMaxLength(2);
  const int beeps = qn::ui::beepCount();
  char key = '2';
  editor.KeyPress(key);
  EXPECT_EQ(editor.Text(), "1");
  EXPECT_EQ(qn::ui::beepCount() - beeps, 1);
}

TEST_F(InplaceEditTest, WithoutAnActiveMaskTypingIsPlainAndUnreported) {
  // The last flag is F, so the mask is not active in the grid.
  table->PictureMasks()->SetText(std::string(kLastName) + "\t###\tT\tF\r\n");  // not for the grid
  openAndBind();
  grid->OnCheckValue = [this](TObject*, bool passes) { checks.push_back(passes); };
  grid->SetSelectedIndex(kLastNameColumn);
  ASSERT_TRUE(grid->showCellEditor());
  auto& editor = dynamic_cast<TdcInplaceEdit&>(*grid->cellEditor());
  EXPECT_FALSE(editor.MaskActive());
  editor.SetText("");
  checks.clear();  // the editor entered with the grid focused as the form showed reports the field's text
  char key = 'x';
  editor.KeyPress(key);
  EXPECT_EQ(editor.Text(), "x");
  EXPECT_TRUE(checks.empty());
}

TEST_F(InplaceEditTest, TakingTheFocusChecksTheFieldsText) {
  table->PictureMasks()->SetText(std::string(kLastName) + "\t###\tT\tT\r\n");
  openAndBind();
  // Mask validation is switched off here only so that "12", which fails "###", can be stored.
  table->SetValidateWithMask(false);  // a stored text that fails its mask
  table->Edit();
  table->FieldByName(kLastName)->SetAsString("12");
  table->Post();
  grid->OnCheckValue = [this](TObject*, bool passes) { checks.push_back(passes); };
  grid->SetSelectedIndex(kLastNameColumn);
  // Focusing the grid gives the editor the focus. Its stored text is then checked and reported
  // once as failing.
  grid->SetFocus();
  ASSERT_TRUE(grid->showCellEditor());
  EXPECT_TRUE(grid->cellEditor()->Focused());
  EXPECT_EQ(checks, std::vector<bool>{false}) << "\"12\" does not fill ###";
}

TEST_F(InplaceEditTest, BackspaceReportsTheTextItLeaves) {
  // Backspace reports the shortened text, "12", which no longer fills "###".
  TdcInplaceEdit& editor = editLastName("###", true, "123", 3);
  char key = '\b';
  editor.KeyPress(key);
  EXPECT_EQ(editor.Text(), "12");
  EXPECT_EQ(checks, std::vector<bool>{false});
}

TEST_F(InplaceEditTest, LeavingACellWhoseTextFailsItsMaskRaisesAndTheColumnStays) {
  TdcInplaceEdit& editor = editLastName("###", true, "", 0);
  for (char c : std::string("12")) {
    char key = c;
    editor.KeyPress(key);
  }
  ASSERT_EQ(editor.Text(), "12");
  // Leaving for column 0 throws EInvalidOperation, and the editor keeps its column, its text, a
  // full selection and the modified data link.
  try {
    grid->SetSelectedIndex(0);
    FAIL() << "left the column";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(AnsiString(e.Message()), "Invalid input value.  Use escape key to abandon changes");
  }
  EXPECT_EQ(grid->SelectedIndex(), kLastNameColumn);
  EXPECT_EQ(editor.Text(), "12");
  EXPECT_EQ(editor.SelLength(), 2) << "the text is selected";
  EXPECT_TRUE(grid->DataLink().Modified());

  WORD tab = VK_TAB;
  // Shift+Tab is refused the same way as choosing another column.
  EXPECT_THROW(grid->KeyDown(tab, TShiftState{ssShift}), EInvalidOperation);
  EXPECT_EQ(grid->SelectedIndex(), kLastNameColumn);

  // With the caret at the end, '3' completes "123". Leaving is then allowed, and the field takes
  // the text.
  char key = '3';
  editor.SetSelStart(2);
  editor.KeyPress(key);
  grid->SetSelectedIndex(0);
  EXPECT_EQ(grid->SelectedIndex(), 0) << "a complete text lets the column go";
  EXPECT_EQ(table->FieldByName(kLastName)->AsString(), "123");
}

// When OnInvalidValue is set, leaving raises nothing. The handler hears the dataset and the field,
// and the column still stays.
TEST_F(InplaceEditTest, WithOnInvalidValueTheDatasetIsToldInsteadAndTheColumnStays) {
  std::vector<AnsiString> told;
  table->OnInvalidValue = [&](TDataSet* ds, TField* field) {
    EXPECT_EQ(ds, table);
    told.push_back(field->FieldName());
  };
  TdcInplaceEdit& editor = editLastName("###", true, "", 0);
  char key = '1';
  editor.KeyPress(key);
  grid->SetSelectedIndex(1);
  EXPECT_EQ(told, std::vector<AnsiString>{kLastName});
  EXPECT_EQ(grid->SelectedIndex(), kLastNameColumn);
}

TEST_F(InplaceEditTest, EscapeResetsTheRecordAndWithTheEditorAlwaysShownChecksItsText) {
  // dgAlwaysShowEditor is added before the editor is opened, since Escape's recheck depends on it.
  grid->SetDBOptions(grid->DBOptions().Include(dgAlwaysShowEditor));
  TdcInplaceEdit& editor = editLastName("###", true, "", 0);
  char key = '1';
  editor.KeyPress(key);
  checks.clear();
  WORD escape = VK_ESCAPE;
  // Escape restores the field's own empty text and checks it. An empty text passes, so the column
  // can be left afterwards.
  grid->KeyDown(escape, {});
  EXPECT_EQ(editor.Text(), "") << "the field's own text again";
  EXPECT_EQ(checks, std::vector<bool>{true}) << "an empty text passes";
  grid->SetSelectedIndex(0);
  EXPECT_EQ(grid->SelectedIndex(), 0);
}

TEST_F(InplaceEditTest, APastePutsTheDatasetInEdit) {
  openAndBind();
  grid->SetSelectedIndex(kLastNameColumn);
  ASSERT_TRUE(grid->showCellEditor());
  // Cancel returns the table to browse, so the paste alone must be what puts it back into edit.
  table->Cancel();
  ASSERT_EQ(table->State(), dsBrowse);
  Clipboard::SetAsText("PASTED");
  grid->cellEditor()->PasteFromClipboard();
  EXPECT_EQ(table->State(), dsEdit);
  EXPECT_EQ(grid->cellEditor()->Text(), "PASTED");
}

TEST_F(InplaceEditTest, TheEditorWrapsWithTheGrid) {
  openAndBind();
  grid->SetSelectedIndex(kLastNameColumn);
  ASSERT_TRUE(grid->showCellEditor());
  // The editor's word wrap follows the grid's dgWordWrap option and changes when the option is
  // dropped.
  EXPECT_TRUE(grid->cellEditor()->WordWrap()) << "dgWordWrap is a default";
  grid->SetDBOptions(grid->DBOptions().Exclude(dgWordWrap));
  EXPECT_FALSE(grid->cellEditor()->WordWrap());
}

}  // namespace
}  // namespace datagridtest
