// The case screen of the real program on the demo: a matter chosen in the header shows its packed
// codes as boxes, its dates in the billing box and its retainer reserve, with the panels made on
// first need in place; pictured for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/programtests/DemoPrograms.h"
#include "app/programtests/DemoScreenshots.h"
#include "app/programtests/MainBlockOnDemo.h"
#include "casewindow/tests/DescriptionLines.h"
#include "app/programtests/ProgramKeyboard.h"
#include "app/programtests/StoredMatters.h"
#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/matter/CaseAuditText.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/FCSalesTaxF.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/DateTime.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using demoprograms::MainBlockOnDemo;
using demoprograms::type;
using demoprograms::tab;
using demoprograms::saveScreenshot;
using demoprograms::todayArgument;

// Writes the transfer, finance charge and sales tax codes into ADAMS-1's stored case record and
// adds a description line to the matter, all before the header reads the matter.
void giveAdamsOneCodesAndAReserve() {
  TdcTbTable cases(nullptr);
  // A failed ASSERT here returns from this helper only; the test itself goes on to its own checks.
  ASSERT_TRUE(demoprograms::findStoredMatter(cases, "ADAMS", "1"));
  cases.Edit();
  cases.FieldByName("Ret Transfer Code")->SetAsString("Z");
  cases.FieldByName("Finance Charge")->SetAsString("9");
  cases.FieldByName("Sales Tax")->SetAsString("5");
  cases.Post();
  casewindow_test::addDescriptionLine("ADAMS", "1", "99", "Y");
}

TEST(CaseScreenCodes, AMatterChosenInTheHeaderShowsItsCodesDatesAndReserve) {
  MainBlockOnDemo program({todayArgument()});
  qn::ui::testing::ScriptedMessageBoxes boxes;
  ASSERT_TRUE(program.start()) << program.errors();
  // Must come after start and before the matter is typed, so the header's read of ADAMS-1 sees the
  // stored changes.
  giveAdamsOneCodesAndAReserve();
  CaseF->Window()->activateWindow();
  // Typed keys go to the active window; without this wait the header might not receive them.
  ASSERT_TRUE(QTest::qWaitForWindowActive(CaseF->Window()));
  Application->ProcessMessages();
  type("ADAMS");
  tab();
  type("1");
  tab();
  // The checks below mean something only once the header has taken the matter.
  ASSERT_TRUE(HeaderEditsShown);

  // "Z": fees, direct costs, finance charges; "9": finance charge and expense; "5": fees and
  // indirect costs.
  EXPECT_TRUE(BillingBoxF->RTFeesCB->Checked());
  EXPECT_TRUE(BillingBoxF->RTDirectCostsCB->Checked());
  EXPECT_FALSE(BillingBoxF->RTIndirectCostsCB->Checked());
  EXPECT_TRUE(BillingBoxF->RTFinanceChargesCB->Checked());
  EXPECT_FALSE(BillingBoxF->RTSalesTaxCB->Checked());
  // The finance charge box here and EBF2F's expense box follow the "9" code, so task and activity
  // stay clear.
  EXPECT_TRUE(FCSalesTaxF->CBFinanceCharge->Checked());
  EXPECT_FALSE(EBF2F->CheckBoxTask->Checked());
  EXPECT_FALSE(EBF2F->CheckBoxActivity->Checked());
  EXPECT_TRUE(EBF2F->CheckBoxExpense->Checked());
  // Fees and indirect costs follow the "5" code, so direct costs stay clear.
  EXPECT_TRUE(FCSalesTaxF->CBFees->Checked());
  EXPECT_FALSE(FCSalesTaxF->CBDirectCosts->Checked());
  EXPECT_TRUE(FCSalesTaxF->CBIndirectCosts->Checked());
  EXPECT_TRUE(CaseMiscF->CheckBoxRetainerReserve->Checked());

  // Both sides are cast to whole days, so any time part the picker's value holds does not matter.
  EXPECT_EQ(static_cast<int>(BillingBoxF->DateOpened->Date()), static_cast<int>(EncodeDate(2023, 4, 12)));
  EXPECT_TRUE(BillingBoxF->DateOpened->Showing());
  EXPECT_FALSE(Trim(BillingBoxF->DateOpened->Text()).empty());
  EXPECT_TRUE(BillingBoxF->DateLastPosted->Showing());
  // These three forms are not in the start-up list, so they exist only if showing the matter
  // created them.
  for (TForm* late : std::initializer_list<TForm*>{RA3F, StMsgF, CaType3F}) {
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->Showing()) << late->Name();
  }
  EXPECT_EQ(BuildCaseAuditText(false).size(), 6u) << "shown and unchanged: the entry's header alone";
  EXPECT_TRUE(saveScreenshot(CaseF, "qncases-case-adams-1-codes.png"));
}

}  // namespace
