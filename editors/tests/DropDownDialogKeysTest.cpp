// Enter and Escape in an editor whose list or calendar is open belong to the editor: they close
// it, and the form under it never hears them, so its default or cancel button is not pressed.
// Closed and untouched, the editor leaves both keys to the form.
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "editors/DBComboBox.h"
#include "editors/DBDateTimePicker.h"
#include "editors/tests/LookupComboFixture.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace editorstest {
namespace {

// One editor with a drop-down, on the form: whether its drop-down is open, and opening it.
struct DropDownEditor {
  const char* name;
  TWinControl* control;
  std::function<bool()> isOpen;
  std::function<void()> open;
};

class DropDownDialogKeysTest : public LookupComboTest {
 protected:
  std::vector<DropDownEditor> editors() {
    auto* lookup = combo("Name", "Client Code", 10);
    auto* list = place<TdcDBComboBox>(50);
    StringList lines;
    for (const char* item : {"first", "second", "third"}) lines.Add(item);
    list->SetItems(&lines);
    data.Edit();
    data.FieldByName("Day")->SetAsDateTime(EncodeDate(2026, 12, 14));
    data.Post();
    auto* picker = place<TdcDBDateTimePicker>(90);
    picker->SetDataSource(&source);
    picker->SetDataField("Day");
    return {
        {"lookup combo", lookup, [lookup] { return lookup->IsDroppedDown(); }, [lookup] { lookup->DropDown(); }},
        {"combo box", list, [list] { return list->IsDroppedDown(); }, [list] { list->DropDown(); }},
        {"date-time picker", picker, [picker] { return picker->IsDroppedDown(); }, [picker] { picker->DropDown(); }},
    };
  }
};

TEST_F(DropDownDialogKeysTest, AnOpenDropDownTakesEnterAndEscapeAndAClosedOneLeavesThemToTheForm) {
  const std::vector<DropDownEditor> all = editors();
  ASSERT_TRUE(show());
  for (const DropDownEditor& editor : all) {
    SCOPED_TRACE(editor.name);
    for (const Qt::Key k : {Qt::Key_Escape, Qt::Key_Return}) {
      SCOPED_TRACE(k == Qt::Key_Return ? "Enter" : "Escape");
      editor.control->SetFocus();
      form->dialogKeys.clear();
      editor.open();
      ASSERT_TRUE(editor.isOpen());
      key(editor.control, k);
      EXPECT_FALSE(editor.isOpen());
      EXPECT_TRUE(form->dialogKeys.empty()) << "the form heard the key that closed the drop-down";
      // Closed now: the same key again goes on to the form.
      key(editor.control, k);
      const WORD virtualKey = k == Qt::Key_Return ? VK_RETURN : VK_ESCAPE;
      EXPECT_EQ(form->dialogKeys, std::vector<std::string>{std::to_string(virtualKey)});
    }
  }
}

}  // namespace
}  // namespace editorstest
