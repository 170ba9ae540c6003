// F2 in the record view's memo opens the memo dialog on the memo's field.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "datagrid/dialogs/MemoDialogForm.h"
#include "datagrid/tests/RecordViewDialogFixture.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"

using recordviewtest::RecordViewDialogTest;

namespace {

// Each test gets two selected fields in the dialog: Code and Notes. Each is a tab-separated entry.
// The Notes field's display label has a tilde in it.
class RecordViewMemoTest : public RecordViewDialogTest {
 protected:
  void SetUp() override {
    RecordViewDialogTest::SetUp();
    dialog->Selected.Add("Code\t6\tCode");
    dialog->Selected.Add("Notes\t20\tNotes");
    // The first test expects this label to reach the memo dialog's caption as "Case Notes".
    clients.FieldByName("Notes")->SetDisplayLabel("Case~Notes");
  }

  // Plays the script on the memo dialog once it is the active form, then cancels it unless the
  // script closed it.
  static void onMemoDialog(std::function<void(TdcMemoDlg&)> script) {
    // The call is posted so that it runs inside the event loop of the modal memo dialog that F2
    // opens. qWaitFor polls until the active form is a TdcMemoDlg or the wait fails.
    qn::ui::postCall([script] {
      TdcMemoDlg* shown = nullptr;
      EXPECT_TRUE(QTest::qWaitFor([&shown] {
        shown = dynamic_cast<TdcMemoDlg*>(Screen->activeForm());
        return shown != nullptr;
      })) << "no memo dialog came up";
      // When no dialog appeared, the failure is already recorded, and returning avoids using a
      // null form.
      if (!shown) return;
      script(*shown);
      // Cancelling a dialog the script left open ends its modal loop, so the key send returns and
      // the test cannot hang.
      if (shown->ModalResult() == mrNone) shown->SetModalResult(mrCancel);
    });
  }

  // This is null when the form holds no TdcDBMemo for Notes; callers assert on it.
  TdcDBMemo* notesMemo() { return dynamic_cast<TdcDBMemo*>(ControlOf("Notes")); }
};

TEST_F(RecordViewMemoTest, F2OpensTheFieldWithWhatWasTypedAndOkWritesItBack) {
  // The captured values start opposite to what the test expects, so a script that never ran fails
  // each check.
  struct Shown {
    AnsiString text, caption;
    int caret = -1;
    bool readOnly = true;
  } shown;
  AnsiString memoAfter;
  EXPECT_TRUE(Run([&](TdcRecordViewForm& form) {
    TdcDBMemo* memo = notesMemo();
    ASSERT_NE(memo, nullptr);
    Type(form, memo, "Draft note");
    // The caret position is set here so the test can check that the dialog's memo opens at the
    // same place.
    memo->SetSelStart(3);
    onMemoDialog([&shown](TdcMemoDlg& memoForm) {
      shown = {memoForm.Memo->Text(), memoForm.Caption(), memoForm.Memo->SelStart(), memoForm.Memo->ReadOnly()};
      memoForm.Memo->SelectAll();
      memoForm.Memo->SetSelText("Final note");
      memoForm.OKBtn->Click();
    });
    // F2 opens the modal memo dialog. The posted script runs inside it and clicks OK, so by the
    // time this returns the dialog is closed and the memo can be read.
    qn::ui::sendKey(memo, VK_F2, {});
    memoAfter = memo->Text();
    // Confirming the record view ends Run; the field's value is checked after that.
    dialog->OKClick();
  }));
  EXPECT_EQ(shown.text, "Draft note") << "the unsaved typing reaches the field first";
  EXPECT_EQ(shown.caption, "Case Notes");
  EXPECT_EQ(shown.caret, 3) << "the caret where the memo had it";
  EXPECT_FALSE(shown.readOnly);
  EXPECT_EQ(memoAfter, "Final note") << "the memo shows what the dialog wrote";
  EXPECT_EQ(clients.FieldByName("Notes")->AsString(), "Final note");
}

// The value is posted first and the field is made read-only only afterwards. The dialog must then
// show the text read-only with Cancel hidden, and OK must leave the value unchanged.
TEST_F(RecordViewMemoTest, AReadOnlyFieldOnlyShowsItsText) {
  clients.Edit();
  clients.FieldByName("Notes")->SetAsString("Kept as is");
  clients.Post();
  clients.FieldByName("Notes")->SetReadOnly(true);
  // These start opposite to the expected results, so a script that never ran fails both checks.
  bool readOnly = false, cancelShown = true;
  // The form's own memo of a read-only field is disabled: a memo placed beside it gets the key.
  Run([&](TdcRecordViewForm& form) {
    // Owned by the form, this memo is freed along with it.
    auto* memo = new TdcDBMemo(&form);
    memo->SetParent(form.ScrollBox);
    memo->SetDataSource(&source);
    memo->SetDataField("Notes");
    onMemoDialog([&](TdcMemoDlg& memoForm) {
      readOnly = memoForm.Memo->ReadOnly();
      cancelShown = memoForm.CancelBtn->Visible();
      memoForm.OKBtn->Click();
    });
    qn::ui::sendKey(memo, VK_F2, {});
  });
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(cancelShown);
  EXPECT_EQ(clients.FieldByName("Notes")->AsString(), "Kept as is");
}

// If F2 did open a modal dialog, the posted call would run inside its loop, set opened and cancel
// it. The check after the key send would then see that.
TEST_F(RecordViewMemoTest, F2InAMemoWithoutAFieldDoesNothing) {
  Run([&](TdcRecordViewForm& form) {
    auto* unbound = new TdcDBMemo(&form);
    unbound->SetParent(form.ScrollBox);
    bool opened = false;
    qn::ui::postCall([&opened] {
      if (auto* memoForm = dynamic_cast<TdcMemoDlg*>(Screen->activeForm())) {
        opened = true;
        memoForm->SetModalResult(mrCancel);
      }
    });
    qn::ui::sendKey(unbound, VK_F2, {});
    EXPECT_FALSE(opened);
  });
}

}  // namespace
