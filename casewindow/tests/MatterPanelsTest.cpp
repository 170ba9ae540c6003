// The budget, sales-tax and electronic-billing panels: the codes dialog's value, its cancel and
// its first-show shrink, the matter put into edit by a user's click only, and the tax highlight.
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/FCSalesTaxF.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBEdit.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"

namespace casewindow_test {
namespace {

// Makes a fresh TEBF2F for each test; TearDown clears EBFDialogFirstShow and sets the screen's
// pixels per inch back to 0, both of which the shrink tests change.
class EBF2FTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    dialog = std::make_unique<TEBF2F>(nullptr);
  }
  void TearDown() override {
    EBFDialogFirstShow = false;
    Screen->SetPixelsPerInch(0);
  }
  // Each bit of set ticks one box: 4 Task, 2 Activity, 1 Expense, so tick(5) ticks Task and
  // Expense and leaves Activity clear.
  void tick(int set) {
    dialog->CheckBoxTask->SetChecked(set & 4);
    dialog->CheckBoxActivity->SetChecked(set & 2);
    dialog->CheckBoxExpense->SetChecked(set & 1);
  }
  // ComputeEBFCodeSet adds the same weights back, so tick(n) followed by ticked() is expected to
  // give n.
  int ticked() const { return dialog->ComputeEBFCodeSet(); }

  std::unique_ptr<TEBF2F> dialog;
};

TEST_F(EBF2FTest, CancellingAfterTickingRestoresTheBoxesOfTheMomentItWasShown) {
  // All 64 pairs of shown and changed sets are covered, including the eight where nothing changes
  // and Save must stay disabled.
  for (int shown = 0; shown <= 7; ++shown) {
    for (int changed = 0; changed <= 7; ++changed) {
      SCOPED_TRACE(std::to_string(shown) + " then " + std::to_string(changed));
      tick(shown);
      dialog->Show();
      EXPECT_EQ(dialog->EBFCodeSet, shown);
      EXPECT_FALSE(dialog->YesBitBtn->Enabled()) << "nothing to save yet";
      tick(changed);
      EXPECT_EQ(dialog->YesBitBtn->Enabled(), changed != shown) << "a box click enables Save";
      // Closing without Save is the cancel: both the boxes and EBFCodeSet are expected back at the
      // shown set.
      dialog->Close();
      EXPECT_EQ(ticked(), shown);
      EXPECT_EQ(dialog->EBFCodeSet, shown);
    }
  }
}

TEST_F(EBF2FTest, SaveKeepsTheTickedBoxesAndTheirSum) {
  tick(2);
  dialog->Show();
  tick(5);
  // Save, after the boxes go from 2 to 5, hides the dialog and keeps 5 both in the boxes and in
  // EBFCodeSet.
  dialog->YesBitBtnClick(dialog->YesBitBtn);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(ticked(), 5);
  EXPECT_EQ(dialog->EBFCodeSet, 5);
}

// Shows the dialog from the misc panel's button, as the user does, and cancels it at once.
void showFromTheMiscPanel(TCaseMiscF& misc) {
  // Queued before the button's handler so it runs from the event loop while the dialog is up,
  // clicking No so that Button1Click can return.
  QTimer::singleShot(0, [] { EBF2F->NoBitBtn->Click(); });
  misc.Button1Click(misc.Button1);
}

TEST_F(EBF2FTest, OnlyTheFirstShowingAfterStartUpShrinksByAFifthAndNotAt120PixelsPerInch) {
  for (int ppi : {96, 120}) {
    SCOPED_TRACE(ppi);
    Screen->SetPixelsPerInch(ppi);
    auto fresh = std::make_unique<TEBF2F>(nullptr);
    EBF2F = fresh.get();
    TCaseMiscF misc(nullptr);
    const int width = EBF2F->Width(), height = EBF2F->Height();
    EBFDialogFirstShow = true;
    showFromTheMiscPanel(misc);
    EXPECT_FALSE(EBFDialogFirstShow);
    // At 96 pixels per inch a width of 500 becomes 500 - 100 + 7 = 407 and a height of 300 becomes
    // 300 - 60 + 3 = 243; at 120 both are left as they were.
    EXPECT_EQ(EBF2F->Width(), ppi == 120 ? width : width - width / 5 + 7);
    EXPECT_EQ(EBF2F->Height(), ppi == 120 ? height : height - height / 5 + 3);
    const int afterFirst = EBF2F->Width();
    showFromTheMiscPanel(misc);
    EXPECT_EQ(EBF2F->Width(), afterFirst) << "the second showing keeps its size";
    // Cleared before fresh frees the dialog at the end of the iteration, so EBF2F never names a
    // freed form.
    EBF2F = nullptr;
  }
}

// The shrink fits the layout made for 120 to a smaller screen; the boxes' and buttons' texts keep
// the screen's own size, which already fits it, and read as the rest of the program does.
TEST_F(EBF2FTest, TheFirstShowingShrinksTheLayoutButNotTheTexts) {
  Screen->SetPixelsPerInch(96);
  auto fresh = std::make_unique<TEBF2F>(nullptr);
  EBF2F = fresh.get();
  TCaseMiscF misc(nullptr);
  const int points = EBF2F->CheckBoxTask->Font()->Size(), buttonPoints = EBF2F->NoBitBtn->Font()->Size();
  const int boxWidth = EBF2F->CheckBoxTask->Width();
  EBFDialogFirstShow = true;
  showFromTheMiscPanel(misc);
  // The box scales by 4/5 with integer division (150 becomes 120), while both fonts are expected
  // to keep their point size.
  EXPECT_EQ(EBF2F->CheckBoxTask->Width(), boxWidth * 4 / 5) << "the layout shrinks with the window";
  EXPECT_EQ(EBF2F->CheckBoxTask->Font()->Size(), points);
  EXPECT_EQ(EBF2F->NoBitBtn->Font()->Size(), buttonPoints);
  EBF2F = nullptr;
}

TEST(MatterPanelUnits, TheMainBlockMakesThePanelsByClassNameAndKeepsThemInTheirVariables) {
  qn::ui::testing::qtApplication();
  // All three class names must be registered; StoreFormVariable then puts each instance into its
  // global variable.
  for (const char* name : {"TCaseMiscF", "TFCSalesTaxF", "TEBF2F"}) EXPECT_TRUE(FindRegisteredClass(name)) << name;
  TCaseMiscF misc(nullptr);
  TFCSalesTaxF tax(nullptr);
  TEBF2F codes(nullptr);
  EXPECT_TRUE(StoreFormVariable("TCaseMiscF", &misc));
  EXPECT_TRUE(StoreFormVariable("TFCSalesTaxF", &tax));
  EXPECT_TRUE(StoreFormVariable("TEBF2F", &codes));
  EXPECT_EQ(CaseMiscF, &misc);
  EXPECT_EQ(FCSalesTaxF, &tax);
  EXPECT_EQ(EBF2F, &codes);
  EXPECT_EQ(misc.Name(), "CaseMiscF");
  EXPECT_EQ(tax.Name(), "FCSalesTaxF");
  // The widths, the disabled retainer box and the hidden tax panel are the panels' state as
  // constructed, before any matter is shown.
  EXPECT_EQ(misc.Width(), 754);
  EXPECT_EQ(tax.Width(), 389);
  EXPECT_FALSE(misc.CheckBoxRetainerReserve->Enabled());
  EXPECT_FALSE(tax.PanelTax->Visible());
  CaseMiscF = nullptr;
  FCSalesTaxF = nullptr;
  EBF2F = nullptr;
}

class MatterCheckBoxTest : public MatterPanelsFixture {
 protected:
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    // The tables are opened before the panels are made; both panels take Application as owner but
    // are deleted in TearDown.
    ASSERT_TRUE(dm->OpenCaseTables());
    misc = new TCaseMiscF(Application);
    tax = new TFCSalesTaxF(Application);
    caseF->Show();
    misc->Show();
    tax->Show();
    // They are constructed hidden and disabled, as the unit test above shows, so they are switched
    // on here for the boxes to be clickable.
    tax->PanelTax->SetVisible(true);
    misc->CheckBoxRetainerReserve->SetEnabled(true);
    // The panels are shown with a matter.
    caseF->ShowRecordState(true);
    caseF->Window()->activateWindow();
    // The window has to be active for the mouse clicks and focus changes below to land on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(caseF->Window()));
  }
  void TearDown() override {
    // A test that ends with Case1_ in edit would carry that into the next one, so it is cancelled
    // here.
    if (dm->Case1_->State() != dsBrowse) dm->Case1_->Cancel();
    delete misc;
    delete tax;
    MatterPanelsFixture::TearDown();
  }

  TCaseMiscF* misc = nullptr;
  TFCSalesTaxF* tax = nullptr;
};

TEST_F(MatterCheckBoxTest, AChangeByTheProgramLeavesTheMatterBrowsingAUsersClickPutsItIntoEdit) {
  EXPECT_EQ(misc->Parent(), caseF) << "the layout docks the real panels";
  EXPECT_EQ(tax->Parent(), caseF);
  for (CheckBox* box : {tax->CBFees, tax->CBDirectCosts, tax->CBIndirectCosts, tax->CBFinanceCharge,
                        misc->CheckBoxRetainerReserve}) {
    SCOPED_TRACE(box->Name());
    dm->Case1_->First();
    // Focus is moved to another control first, so that the click's focus landing on the box can be
    // seen.
    misc->FeeBudget->SetFocus();
    // A toggle through SetChecked is the program's change and is expected to leave the matter
    // browsing.
    box->SetChecked(!box->Checked());
    EXPECT_EQ(dm->Case1_->State(), dsBrowse) << "set by the program";
    QTest::mouseClick(box->Window(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Screen->ActiveControl(), box);
    EXPECT_EQ(dm->Case1_->State(), dsEdit) << "clicked by the user";
    dm->Case1_->Cancel();
  }
}

TEST_F(MatterCheckBoxTest, TheEnteredTaxBoxAndItsLabelShowRedWhileAMatterIsLoaded) {
  caseF->ShowRecordState(false);
  tax->PanelTax->SetVisible(true);
  tax->CBDirectCosts->SetFocus();
  EXPECT_EQ(tax->CBDirectCosts->Color(), clScrollBar) << "no matter loaded: no highlight";
  MatterLoaded = true;
  // Entering CBFees and then CBIndirectCosts moves the red from the first box and its label to the
  // second.
  tax->CBFees->SetFocus();
  tax->CBIndirectCosts->SetFocus();
  EXPECT_EQ(tax->CBIndirectCosts->Color(), clRed);
  EXPECT_EQ(tax->LabelCBIndirectCosts->Color(), clRed);
  EXPECT_EQ(tax->CBFees->Color(), clScrollBar) << "the box entered before is reset";
  EXPECT_EQ(tax->LabelCBFees->Color(), clScrollBar);
  tax->FormDeactivate(tax);
  EXPECT_EQ(tax->CBIndirectCosts->Color(), clScrollBar);
  EXPECT_EQ(tax->LabelCBIndirectCosts->Color(), clScrollBar);
  // Label1's handler is called with Label2 as sender and focuses CBFinanceCharge, the box both
  // labels lead to in the next test.
  tax->Label1Click(tax->Label2);
  EXPECT_EQ(Screen->ActiveControl(), tax->CBFinanceCharge) << "a label's click focuses its box";
}

TEST_F(MatterCheckBoxTest, AMouseClickOnATaxLabelFocusesItsBox) {
  const struct {
    TextLabel* label;
    CheckBox* box;
  } rows[] = {{tax->LabelCBFees, tax->CBFees},
              {tax->LabelCBDirectCosts, tax->CBDirectCosts},
              {tax->LabelCBIndirectCosts, tax->CBIndirectCosts},
              {tax->Label1, tax->CBFinanceCharge},
              {tax->Label2, tax->CBFinanceCharge}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label->Name());
    misc->FeeBudget->SetFocus();
    // The point is in the label's parent's coordinates: the label's Left and Top plus 5, which is
    // inside the label.
    QTest::mouseClick(row.label->Parent()->Window(), Qt::LeftButton, {},
                      QPoint(row.label->Left() + 5, row.label->Top() + 5));
    EXPECT_EQ(Screen->ActiveControl(), row.box);
  }
}

}  // namespace
}  // namespace casewindow_test
