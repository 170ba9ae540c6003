// Enter and Escape on a dialog, by the kind of control that has the focus: the default button
// takes Enter and the cancel button Escape only when the focused control leaves the key alone; a
// memo's line break, a grid's editor and an open list keep theirs, and no dialog closes under
// them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/grid/InplaceEdit.h"
#include "framework/ui/grid/TextGrid.h"
#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/tests/FormTestSupport.h"

namespace qn::ui::testing {
namespace {

// What a key did on the dialog: the button it pressed ("" for none), and what the focused control
// made of it, as the control tells.
struct Outcome {
  std::string pressed;
  std::string control;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << "pressed \"" << outcome.pressed << "\", control \"" << outcome.control << "\"";
}

// A dialog with a focused control of one kind, an OK and a Cancel button, and another button.
class KeyDialog : public TForm {
  QN_CLASS(KeyDialog, TForm)
 public:
  KeyDialog() : TForm(nullptr) {
    SetBounds(100, 100, 420, 300);
    for (TButton* b : {ok, cancel, other}) {
      b->SetParent(this);
      b->SetLeft(320);
    }
    ok->SetTop(10);
    cancel->SetTop(50);
    other->SetTop(90);
    ok->SetModalResult(mrOk);
    cancel->SetModalResult(mrCancel);
    ok->OnClick = [this](TObject*) { pressed += "ok"; };
    cancel->OnClick = [this](TObject*) { pressed += "cancel"; };
    other->OnClick = [this](TObject*) { pressed += "other"; };
  }
  // The dialog's OK as its default button and its Cancel as its cancel button, or neither.
  void markButtons(bool marked) {
    ok->SetDefault(marked);
    cancel->SetCancel(marked);
  }
  TButton* ok = new TButton(this);
  TButton* cancel = new TButton(this);
  TButton* other = new TButton(this);
  std::string pressed;
};

// One kind of focused control: made on the dialog, put into the state the row names once it has
// the focus, and read afterwards.
struct FocusedKind {
  const char* name;
  std::function<TWinControl*(KeyDialog&)> make;
  std::function<void(TWinControl&)> prepare;
  std::function<std::string(TWinControl&)> read;
};

template <class Control>
Control* placed(KeyDialog& dialog) {
  auto* control = new Control(&dialog);
  control->SetParent(&dialog);
  control->SetBounds(10, 10, 280, 120);
  return control;
}

TextGrid* editableGrid(KeyDialog& dialog) {
  auto* grid = placed<TextGrid>(dialog);
  GridOptions options = grid->Options();
  options.Include(gridEditing);
  grid->SetOptions(options);
  grid->setEditorReadOnly(false);
  grid->setCellText(1, 1, "cell");
  return grid;
}

ComboBox* comboOfThree(KeyDialog& dialog) {
  auto* combo = placed<ComboBox>(dialog);
  combo->SetHeight(24);
  combo->SetStyle(csDropDownList);
  for (const char* item : {"first", "second", "third"}) combo->Items()->Add(item);
  combo->SetItemIndex(0);
  return combo;
}

void nothing(TWinControl&) {}
void atTheEnd(TWinControl& c) { static_cast<TCustomEdit&>(c).SetSelStart(4); }
std::string noWord(TWinControl&) { return ""; }
std::string textOf(TWinControl& c) { return static_cast<TCustomEdit&>(c).Text(); }
std::string lineBroken(TWinControl& c) {
  return textOf(c).find_first_of("\r\n") != std::string::npos ? "line break" : "";
}

std::vector<FocusedKind> focusedKinds() {
  return {
      {"edit", [](KeyDialog& d) { return placed<TEdit>(d); }, nothing, textOf},
      {"memo taking returns",
       [](KeyDialog& d) {
         auto* memo = placed<TMemo>(d);
         memo->SetText("line");
         return memo;
       },
       atTheEnd, lineBroken},
      {"memo leaving returns",
       [](KeyDialog& d) {
         auto* memo = placed<TMemo>(d);
         memo->SetWantReturns(false);
         return memo;
       },
       nothing, textOf},
      {"rich edit",
       [](KeyDialog& d) {
         auto* rich = placed<TRichEdit>(d);
         rich->SetText("line");
         return rich;
       },
       atTheEnd, lineBroken},
      {"editable grid", [](KeyDialog& d) { return editableGrid(d); }, nothing,
       [](TWinControl& c) { return static_cast<TextGrid&>(c).cellEditorShown() ? "editor" : ""; }},
      {"grid's cell editor", [](KeyDialog& d) { return editableGrid(d); },
       [](TWinControl&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); },
       [](TWinControl& c) {
         auto& grid = static_cast<TextGrid&>(c);
         return (grid.cellEditorShown() ? "editor " : "") + grid.cellText(1, 1);
       }},
      {"read-only grid",
       [](KeyDialog& d) {
         auto* grid = placed<TextGrid>(d);
         GridOptions options = grid->Options();
         options.Exclude(gridEditing);
         grid->SetOptions(options);
         return grid;
       },
       nothing, noWord},
      {"closed list", [](KeyDialog& d) { return comboOfThree(d); }, nothing,
       [](TWinControl& c) { return static_cast<ComboBox&>(c).Text(); }},
      {"open list", [](KeyDialog& d) { return comboOfThree(d); },
       [](TWinControl& c) {
         auto& combo = static_cast<ComboBox&>(c);
         combo.SetDroppedDown(true);
         ASSERT_TRUE(QTest::qWaitForWindowExposed(static_cast<QComboBox*>(combo.Window())->view()->window()));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
       },
       [](TWinControl& c) {
         auto& combo = static_cast<ComboBox&>(c);
         return (combo.DroppedDown() ? "open " : "") + combo.Text();
       }},
      {"list box",
       [](KeyDialog& d) {
         auto* list = placed<ListBox>(d);
         list->Items()->Add("one");
         return list;
       },
       nothing, noWord},
      {"check box", [](KeyDialog& d) { return placed<CheckBox>(d); }, nothing, noWord},
      {"other button", [](KeyDialog& d) { return d.other; }, nothing, noWord},
  };
}

// What Enter and Escape do, the dialog's buttons marked, by the kind of control in focus.
struct Expected {
  const char* kind;
  Outcome enter;
  Outcome escape;
};

const Expected kMarked[] = {
    {"edit", {"ok", ""}, {"cancel", ""}},
    {"memo taking returns", {"", "line break"}, {"cancel", ""}},
    {"memo leaving returns", {"ok", ""}, {"cancel", ""}},
    {"rich edit", {"", "line break"}, {"cancel", ""}},
    // Enter opens a cell's editor; Escape belongs to the grid that edits.
    {"editable grid", {"", "editor"}, {"", ""}},
    // Enter stores the cell and Escape restores it, each closing the editor only.
    {"grid's cell editor", {"", "cell"}, {"", "cell"}},
    {"read-only grid", {"ok", ""}, {"cancel", ""}},
    {"closed list", {"ok", "first"}, {"cancel", "first"}},
    // Enter picks the item under the cursor and Escape closes the list without a pick.
    {"open list", {"", "second"}, {"", "first"}},
    {"list box", {"ok", ""}, {"cancel", ""}},
    {"check box", {"ok", ""}, {"cancel", ""}},
    // A focused push button takes Enter itself, whichever is the default.
    {"other button", {"other", ""}, {"cancel", ""}},
};

class DialogButtonKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { qtApplication(); }

  // The key typed once where the focus is, in a fresh dialog whose control is in the row's state.
  Outcome press(const FocusedKind& kind, bool marked, Qt::Key key) {
    KeyDialog dialog;
    dialog.markButtons(marked);
    TWinControl* control = kind.make(dialog);
    if (!showActive(dialog)) return {"the dialog never became active", ""};
    control->SetFocus();
    kind.prepare(*control);
    QTest::keyClick(QApplication::focusWidget(), key);
    return {dialog.pressed, kind.read(*control)};
  }
};

TEST_F(DialogButtonKeyTest, EnterAndEscapePressTheMarkedButtonsOnlyWhereTheFocusedControlLeavesThem) {
  const std::vector<FocusedKind> kinds = focusedKinds();
  ASSERT_EQ(kinds.size(), std::size(kMarked));
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const FocusedKind& kind = kinds[i];
    const Expected& expected = kMarked[i];
    ASSERT_STREQ(kind.name, expected.kind);
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(press(kind, true, Qt::Key_Return), expected.enter) << "Enter";
    EXPECT_EQ(press(kind, true, Qt::Key_Escape), expected.escape) << "Escape";
  }
}

// Without a default or a cancel button the keys press nothing: a dialog whose buttons are not
// marked gets no default from its OK's modal result. Only a focused button takes Enter.
TEST_F(DialogButtonKeyTest, WithoutMarkedButtonsNeitherKeyPressesAButton) {
  for (const FocusedKind& kind : focusedKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string expected = std::string(kind.name) == "other button" ? "other" : "";
    EXPECT_EQ(press(kind, false, Qt::Key_Return).pressed, expected) << "Enter";
    EXPECT_EQ(press(kind, false, Qt::Key_Escape).pressed, "") << "Escape";
  }
}

}  // namespace
}  // namespace qn::ui::testing
