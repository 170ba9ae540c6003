// The fee split opened for a matter that is not a dummy: a dummy assigned to a receptor that has
// none (with its refusals and the question before giving up), a receptor shown with its dummy or
// moved to another one, and the target picker.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "dialogs/tests/FeeSplitFixture.h"
#include "dialogs/tests/RecordViewSteps.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/ScreenFacts.h"

namespace dialogs_test {
namespace {

const AnsiString kCancelQuestion = "Are you sure you want to cancel this operation?";

class FeeSplitAssignTest : public FeeSplitFixture {
 protected:
  // Each step runs in a posted call of its own while the record dialog is open.
  void inDialog(std::deque<RecordViewStep> steps) {
    // The dialog is fetched through a lambda each time, so every step sees the dialog and the form
    // as they are when that step runs.
    RecordViewSteps::run(form.get(), [this] { return form->FSplitRecordViewDialog; }, std::move(steps));
  }
  void enterDummy(const char* client, const char* suffix, const char* fee = nullptr) {
    // Entries go straight into FSplit's fields, and OK then judges them. The fee is set only when
    // given.
    form->FSplit->FieldByName("DummyClient")->SetAsString(client);
    form->FSplit->FieldByName("DummyCase")->SetAsString(suffix);
    if (fee) form->FSplit->FieldByName("FeePerCent")->SetAsString(fee);
  }
  // The receptor is set before activation. inDialog is called first, so its steps are already
  // queued when FormActivate brings up the dialog.
  void openFor(const std::string& client, int suffix) {
    form->ReceptorClient = client;
    form->ReceptorSuffix = suffixText(suffix);
    form->Show();
    form->FormActivate(form.get());
  }
  // The posted calls run: a form that closes itself has closed.
  void settle() {
    for (int i = 0; i < 5; ++i) Application->ProcessMessages();
  }
  // Looks in UserPanel for a button with "Cancel" in its caption whose modal result is mrNone, so
  // clicking it does not close the dialog by itself. It returns "" when there is no panel or no
  // such button.
  static AnsiString cancelCaption(TdcRecordViewForm* view) {
    for (int i = 0; view->UserPanel && i < view->UserPanel->ControlCount(); ++i)
      if (auto* button = dynamic_cast<TButton*>(view->UserPanel->Controls(i));
          button && button->ModalResult() == mrNone && button->Caption().find("Cancel") != AnsiString::npos)
        return button->Caption();
    return "";
  }
  AnsiString label(const char* field) { return form->FSplit->FieldByName(field)->DisplayLabel(); }

};

TEST_F(FeeSplitAssignTest, AReceptorWithoutADummyIsGivenOneAfterTheRefusals) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation,
               "Case NOPE9 does not exist\rand may not be assigned as a Dummy.\r\rDo you wish to try this operation "
               "again?",
               mrYes);
  boxes.expect(mtInformation, "A receptor can't be assigned to itself!");
  boxes.expect(mtConfirmation,
               "Assigning this matter the status of Dummy\rwill remove its status as a Receptor     matter.\r\rDo you "
               "wish to continue?",
               mrYes);
  inDialog({[&](TdcRecordViewDialog& view) {
              EXPECT_EQ(view.Form()->Caption(), "Assign Dummy to LONE-1");
              // Four created controls, with the FeePerCent entry starting at "0".
              EXPECT_EQ(view.CreatedControls().size(), 4u) << "the dummy and the two percentages";
              EXPECT_EQ(label("FeePerCent"), "Fee Percentage for LONE-1");
              EXPECT_EQ(label("CostPerCent"), "Cost Percentage for LONE-1");
              EXPECT_EQ(cancelCaption(view.Form()), "&Cancel");
              EXPECT_EQ(form->FSplit->FieldByName("FeePerCent")->AsString(), "0");
              // The first OK names a case that does not exist, Yes tries again, and the second OK
              // names the receptor itself.
              enterDummy("NOPE", "9");
              view.OKClick();
            },
            [&](TdcRecordViewDialog& view) {
              enterDummy("LONE", "1");
              view.OKClick();
            },
            [&](TdcRecordViewDialog& view) {
              // R1-1 is a receptor, so making it the dummy asks before removing that status. The
              // fee of 25 becomes LONE's share.
              enterDummy("R1", "1", "25");
              view.OKClick();
            }});
  openFor("LONE", 1);
  // Exactly three boxes were shown, one for each of the three steps.
  EXPECT_EQ(boxes.shown().size(), 3u) << "every refusal was met";
  EXPECT_TRUE(form->InVisit());
  EXPECT_EQ(form->Label1->Caption(), "Receptors of the Dummy R1-1");
  EXPECT_EQ(footer("FeePerCent"), "25.0000");
  // 25 % of fees and 0 % of costs is not 100 %, so saving warns first. Yes saves anyway.
  boxes.expect(mtWarning,
               "Note: the fee split of R1-1 totals 25.0000 % of fees and 0.0000 % of costs. The reallocation refuses "
               "a split that is not 100 %.\r\rSave it as it is?",
               mrYes);
  form->BitBtn1Click(nullptr);
  // Each split reads receptor|fee|cost. R1 now carries dummy status D.
  EXPECT_EQ(splitsOf("R1", 1), std::vector<std::string>{"LONE|25|0"});
  EXPECT_EQ(status("R1"), "D");
}

TEST_F(FeeSplitAssignTest, GivingUpANewDummyAsksFirstAndChangesNothing) {
  // A byte snapshot of the whole file shows that giving up wrote nothing.
  const std::string before = fileBytes();
  ScriptedMessageBoxes boxes;
  // Answering No to the cancel question keeps the dialog for the second step. Yes then ends it
  // and, with nothing to show, the visit as well.
  boxes.expect(mtConfirmation, kCancelQuestion, mrNo);
  boxes.expect(mtConfirmation, kCancelQuestion, mrYes);
  inDialog({[&](TdcRecordViewDialog& view) {
              enterDummy("DUM", "1");
              view.CancelClick();
            },
            [&](TdcRecordViewDialog& view) {
              ASSERT_NE(view.Form(), nullptr) << "No keeps the dialog open";
              view.CancelClick();
            }});
  openFor("LONE", 1);
  settle();
  EXPECT_FALSE(form->InVisit()) << "nothing to show: the visit ends";
  EXPECT_EQ(fileBytes(), before);
  EXPECT_EQ(status("DUM"), "D");
}

// Refusals that ask whether to try again: No ends the dialog without the cancel question.
TEST_F(FeeSplitAssignTest, NoToTryingAgainEndsTheAssignment) {
  // An empty suffix hits the required-value refusal, and NOPE-12 hits the does-not-exist refusal.
  // Both offer another try.
  const struct {
    const char* client;
    const char* suffix;
    const char* question;
  } cases[] = {
      {"DUM", "", "A required value is missing.  This record will not be saved.Do you wish to try again?"},
      {"NOPE", "12",
       "Case NOPE12 does not exist\rand may not be assigned as a Dummy.\r\rDo you wish to try this operation again?"},
  };
  const std::string before = fileBytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    // A new form for each case, so no state carries from the previous refusal.
    form = std::make_unique<TFeeSplitF>(nullptr);
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, c.question, mrNo);
    inDialog({[&](TdcRecordViewDialog& view) {
      enterDummy(c.client, c.suffix);
      view.OKClick();
    }});
    openFor("LONE", 1);
    settle();
    // Only the refusal is shown: No to trying again ends the dialog without asking the cancel
    // question.
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(form->InVisit());
    EXPECT_EQ(fileBytes(), before);
  }
}

TEST_F(FeeSplitAssignTest, AReceptorMovedToAnotherDummyLeavesItsOldOne) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation,
               "This receptor (R2-1) is assigned to the Dummy DUM-1.\r\rDo you wish to MOVE this receptor to a "
               "different Dummy case?",
               mrOk);
  // Choosing DUM-1 again, the dummy R2-1 already belongs to, gives a duplicate key error and
  // leaves the dialog open for the second step.
  boxes.expect(mtError, "Duplicate key error in Fee Split file.\r\rPlease call Vantor, Inc. for assistance.");
  // NEW-1 is frozen, so making it a dummy asks before removing that status.
  boxes.expect(mtConfirmation,
               "Assigning this matter the status of Dummy\rwill remove its status as a Frozen       matter.\r\rDo you "
               "wish to continue?",
               mrYes);
  inDialog({[&](TdcRecordViewDialog& view) {
              EXPECT_EQ(view.Form()->Caption(), "Assign Dummy to R2-1");
              enterDummy("DUM", "1");
              view.OKClick();
            },
            [&](TdcRecordViewDialog& view) {
              enterDummy("NEW", "1", "30");
              view.OKClick();
            }});
  openFor("R2", 1);
  ASSERT_EQ(boxes.shown().size(), 3u);
  // The move question is placed at the grid's top-left corner in screen coordinates.
  ASSERT_TRUE(boxes.shown()[0].position.has_value()) << "the question stands over the grid";
  const TPoint grid = form->dcDBGrid1->ClientToScreen(TPoint{0, 0});
  EXPECT_EQ(boxes.shown()[0].position->x, grid.X);
  EXPECT_EQ(boxes.shown()[0].position->y, grid.Y);
  EXPECT_EQ(form->Label1->Caption(), "Receptors of the Dummy NEW-1");
  EXPECT_EQ(footer("FeePerCent"), "30.0000");
  boxes.expect(mtWarning,
               "Note: the fee split of NEW-1 totals 30.0000 % of fees and 0.0000 % of costs. The reallocation refuses "
               "a split that is not 100 %.\r\rSave it as it is?",
               mrYes);
  form->BitBtn1Click(nullptr);
  EXPECT_EQ(splitsOf("NEW", 1), std::vector<std::string>{"R2|30|0"});
  // DUM-1 keeps only R1 and R3 once R2 has moved; R2 stays a receptor, with status R.
  EXPECT_EQ(splitsOf("DUM", 1), (std::vector<std::string>{"R1|50|40", "R3|20|20"}));
  EXPECT_EQ(status("NEW"), "D");
  EXPECT_EQ(status("R2"), "R");
}

// Not moved, or not allowed to: the receptor's dummy is shown and no receptor may join it here.
TEST_F(FeeSplitAssignTest, AReceptorKeptWhereItIsShowsItsDummy) {
  for (const char* right : {"Y", "N"}) {
    SCOPED_TRACE(right);
    // The right at index 14 is "Y" or "N". Only "Y" asks about moving, and here Cancel keeps R2
    // where it is.
    ActiveFunctionRights[14] = right;
    form = std::make_unique<TFeeSplitF>(nullptr);
    ScriptedMessageBoxes boxes;
    if (AnsiString(right) == "Y")
      boxes.expect(mtConfirmation,
                   "This receptor (R2-1) is assigned to the Dummy DUM-1.\r\rDo you wish to MOVE this receptor to a "
                   "different Dummy case?",
                   mrCancel);
    openFor("R2", 1);
    EXPECT_TRUE(form->InVisit());
    EXPECT_EQ(form->Label1->Caption(), "Receptors of the Dummy DUM-1");
    // Either way the grid shows DUM-1, whose splits total 100.
    EXPECT_EQ(footer("FeePerCent"), "100.0000");
    // Adding a receptor here is refused in both cases, but the text differs: "Y" explains where
    // receptors are added, and "N" denies access.
    if (AnsiString(right) == "Y")
      boxes.expect(mtInformation,
                   "In order to assign additional receptors to this dummy\ryou must first call up the dummy on the "
                   "Case Entry\rand Maintenance Screen.\r\rYou are permitted to delete existing receptors\ror change "
                   "their fee or cost percentages.");
    else
      boxes.expect(mtInformation, "Sorry, you don't have access to this function.");
    form->AddReceptorClick(nullptr);
    form->Close();
  }
}

TEST_F(FeeSplitAssignTest, ThePickerAsksOnlyForAMatterAndWritesNothing) {
  const std::string before = fileBytes();
  const struct {
    bool copy, invoice;
    const char* caption;
  } cases[] = {{true, false, "Copy transactions to:"},
               {false, true, "Move invoice to:"},
               {false, false, "Move transactions to:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    form = std::make_unique<TFeeSplitF>(nullptr);
    // In picker mode the caption comes from the flags. Copy gives "Copy transactions to:", Invoice
    // gives "Move invoice to:", and neither gives "Move transactions to:".
    form->Picker = true;
    form->PickerCopy = c.copy;
    form->PickerInvoice = c.invoice;
    inDialog({[&](TdcRecordViewDialog& view) {
      TdcRecordViewForm* dialog = view.Form();
      EXPECT_EQ(dialog->Caption(), c.caption);
      EXPECT_EQ(view.CreatedControls().size(), 2u);
      EXPECT_EQ(label("DummyClient"), "Client");
      EXPECT_EQ(label("DummyCase"), "Case Suffix");
      const TRect area = qn::ui::screenFacts().workArea;
      // The dialog is centred vertically in the work area and moved down 30. For example, top 0,
      // height 1000 and a dialog 200 high give 0 + 400 + 30 = 430.
      EXPECT_EQ(dialog->Top(), area.Top + (area.Height() - dialog->Height()) / 2 + 30);
      // Picking a target opens no transaction, in line with the file staying byte-identical.
      EXPECT_FALSE(DM2->QNDatabase->InTransaction());
      enterDummy("R3", "1");
      view.OKClick();
    }});
    ASSERT_TRUE(form->PickTarget());
    EXPECT_EQ(form->PickedClient, "R3");
    EXPECT_EQ(form->PickedSuffix, "1");
    // After a pick the form neither shows itself nor starts a visit.
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->InVisit());
  }
  // Cancelled, nothing is picked.
  inDialog({[&](TdcRecordViewDialog& view) {
    enterDummy("R3", "1");
    view.CancelClick();
  }});
  // The form from the last case is reused. Cancelling returns false and clears the "R3" picked
  // before.
  EXPECT_FALSE(form->PickTarget());
  EXPECT_EQ(form->PickedClient, "");
  EXPECT_EQ(fileBytes(), before);
}

}  // namespace
}  // namespace dialogs_test
