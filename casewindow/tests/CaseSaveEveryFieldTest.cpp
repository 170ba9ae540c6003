// Every value the case save writes, changed alone on the demo's main window and saved: the stored
// matter holds it, and every other byte of the record and the retainer-reserve line stay as they
// were. A value the save forgot to write would be put back to the stored one without a word.
// Then the reserve line another workstation adds or removes after the matter was shown stays as
// it left it when this user saves a change of another value.
#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

#include "casewindow/tests/CaseSaveFixture.h"
#include "editors/DBEdit.h"
#include "framework/base/DateTime.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/ServeChild.h"

namespace casewindow_test {
namespace {

using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

// One value of ADAMS-1 changed on the screen: where its field lies in the record, what the stored
// field holds afterwards (trimmed), and the boxes the save shows on the way.
struct SavedValue {
  const char* name;
  std::function<void()> change;
  const char* field;  // nullptr: the reserve line
  std::size_t at, length;
  const char* stored;
  std::vector<std::tuple<TMsgDlgType, AnsiString, TModalResult>> boxes = {};
};

void PrintTo(const SavedValue& row, std::ostream* out) { *out << row.name; }

// Typed into a control bound to the record, and left, as a user does.
std::function<void()> typed(std::function<TWinControl*()> control, const char* text) {
  return [control, text] {
    TWinControl* edit = control();
    edit->SetFocus();
    if (auto* bound = dynamic_cast<TdcDBEdit*>(edit)) bound->SetText("");
    QTest::keyClicks(edit->Window(), text);
    QTest::keyClick(edit->Window(), Qt::Key_Tab);
    Application->ProcessMessages();
  };
}

const SavedValue kSavedValues[] = {
    {"AlternateId", [] { ClientCaseLookF1->AlternateID->SetText("ADAMS-PROBATE"); }, "Alternate ID", 18, 20,
     "ADAMS-PROBATE"},
    {"AltBillingFormat", [] { ClientCaseLookF1->AltBillFormat->SetText("DET"); }, "Alt Billing Format", 38, 3, "DET"},
    {"Description", [] { CaseDescriptionF->CaseDescription->SetText("Estate of Walter Adams - sale of the house"); },
     "Description Line 1", 41, 50, "Estate of Walter Adams - sale of the house"},
    {"RespAtty1", [] { RA1F->CCACode->SetText("DCK"); }, "Resp Atty 1", 91, 4, "DCK"},
    {"RespAtty2", [] { RA2F->CCACode->SetText("DCK"); }, "Resp Atty 2", 95, 4, "DCK"},
    {"RespAtty3", [] { RA3F->CCACode->SetText("DCK"); }, "Resp Atty 3", 99, 4, "DCK"},
    {"Department", [] { DepartmentF->TableCode->SetText("LT"); }, "Department Code", 103, 2, "LT"},
    {"CaseType1", [] { CaType1F->TableCode->SetText("CT"); }, "Case Type 1", 105, 2, "CT"},
    {"CaseType2", [] { CaType2F->TableCode->SetText("EM"); }, "Case Type 2", 107, 2, "EM"},
    {"CaseType3", [] { CaType3F->TableCode->SetText("MA"); }, "Case Type 3", 109, 2, "MA"},
    {"SalesTax", [] { FCSalesTaxF->CBFees->SetChecked(true); }, "Sales Tax", 111, 1, "4"},
    {"FinanceCharge", [] { FCSalesTaxF->CBFinanceCharge->SetChecked(true); }, "Finance Charge", 112, 1, "8"},
    {"ElectronicBilling", [] { EBF2F->CheckBoxTask->SetChecked(true); }, "Finance Charge", 112, 1, "4"},
    {"StatementMessage", [] { StMsgF->TableCode->SetText("02"); }, "Statement Msg Code", 113, 2, "02"},
    {"FeeBcc", typed([] { return BillingBoxF->FBCC; }, "2"), "Fee BCC", 115, 1, "2"},
    {"CostBcc", typed([] { return BillingBoxF->CBBC; }, "2"), "Cost BCC", 116, 1, "2"},
    {"CaseStatus1", typed([] { return BillingBoxF->BillingStatus1; }, "H"), "Case Status 1", 117, 1, "H"},
    {"CaseStatus2", typed([] { return BillingBoxF->BillingStatus2; }, "F"), "Case Status 2", 118, 1, "F"},
    {"BillingRate", typed([] { return BillingBoxF->BillingRate; }, "02"), "Billing Rate Code", 119, 2, "02"},
    {"RetainerTransfer", [] { BillingBoxF->RTFeesCB->SetChecked(true); }, "Ret Transfer Code", 121, 1, "P"},
    {"Threshhold", typed([] { return BillingBoxF->Threshhold; }, "750"), "Threshhold", 143, 3, "750"},
    {"FeeBudget", typed([] { return CaseMiscF->FeeBudget; }, "15000"), "Fee Budget $", 146, 6, "15000"},
    {"CostBudget", typed([] { return CaseMiscF->CostBudget; }, "2500"), "Cost Budget $", 152, 6, "2500"},
    {"RetainerMin", typed([] { return CaseMiscF->RetainerMin; }, "3000"), "Retainer Min $", 158, 4, "3000"},
    {"DateOpened", [] { BillingBoxF->DateOpened->SetDate(EncodeDate(2023, 5, 1)); }, "Date Opened", 162, 6, "430501",
     {{mtConfirmation,
       "You have changed the OPEN date for this matter from 04/12/23 to 05/01/23.\r\rAre you SURE that's what you "
       "intended to do?\r\rSelect CANCEL to abort this change or YES to continue with save.",
       mrYes}}},
    {"DateClosed", [] { BillingBoxF->DateClosed->SetDate(EncodeDate(2025, 6, 30)); }, "Date Closed", 180, 6, "450630"},
    {"RetainerReserve", [] { CaseMiscF->CheckBoxRetainerReserve->SetChecked(true); }, nullptr, 0, 0, "Y"},
};

class CaseSaveEveryFieldTest : public CaseSaveFixture, public ::testing::WithParamInterface<SavedValue> {
 protected:
  // ADAMS-1's record as another workstation reads it, in hex.
  std::string storedHex() const {
    ServeChild other;
    EXPECT_EQ(other.status("open 9 " + dataDir() + "/YCase.qf"), 0);
    return readMatterHex(other, 9, "ADAMS", "1", false);
  }
  // ADAMS-1 saved once unchanged, so that it has its reserve line (off), and shown again.
  void showSavedOnce() {
    showMatter("ADAMS", "1");
    edit();
    save();
    ASSERT_FALSE(SaveIncomplete);
    ASSERT_EQ(reserveLine("ADAMS", "1"), "N");
    showMatter("ADAMS", "1");
  }
};

TEST_P(CaseSaveEveryFieldTest, StoresTheValueAndLeavesEveryOtherByte) {
  const SavedValue& row = GetParam();
  showSavedOnce();
  const std::string before = storedHex();
  ASSERT_FALSE(before.empty());
  const AnsiString reserveBefore = reserveLine("ADAMS", "1");
  edit();
  row.change();
  {
    ScriptedMessageBoxes boxes;
    for (const auto& [kind, text, answer] : row.boxes) boxes.expect(kind, text, answer);
    save();
  }
  ASSERT_FALSE(SaveIncomplete);
  const std::string after = storedHex();
  if (row.field) {
    EXPECT_EQ(Trim(stored("ADAMS", "1", row.field)), row.stored) << row.field;
    EXPECT_NE(after.substr(2 * row.at, 2 * row.length), before.substr(2 * row.at, 2 * row.length)) << "written";
    EXPECT_EQ(after.substr(0, 2 * row.at), before.substr(0, 2 * row.at)) << "the bytes before it";
    EXPECT_EQ(after.substr(2 * (row.at + row.length)), before.substr(2 * (row.at + row.length))) << "the bytes after";
    EXPECT_EQ(reserveLine("ADAMS", "1"), reserveBefore);
  } else {
    EXPECT_EQ(after, before) << "the record";
    EXPECT_EQ(reserveLine("ADAMS", "1"), row.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(CaseSave, CaseSaveEveryFieldTest, ::testing::ValuesIn(kSavedValues),
                         [](const ::testing::TestParamInfo<SavedValue>& info) { return std::string(info.param.name); });

// ADAMS-1's reserve line as this screen showed the matter ("" for none, which the demo's matter
// has), and as another workstation leaves it afterwards.
struct ReserveElsewhere {
  const char* name;
  const char* shown;
  const char* theirs;
};

void PrintTo(const ReserveElsewhere& row, std::ostream* out) { *out << row.name; }

class ReserveLineElsewhereTest : public CaseSaveFixture, public ::testing::WithParamInterface<ReserveElsewhere> {
 protected:
  // The other workstation's change to the line: its text written, or the line removed.
  void otherWorkstationLeaves(const std::string& text) {
    ServeChild other;
    ASSERT_EQ(other.status("open 0 " + dataDir() + "/Cdesc.qf"), 0);
    const std::string key = "ADAMS        199";
    const std::string found = other.ask("read 0 5 1 " + keyHex(key));
    const bool exists = found.rfind("0 ", 0) == 0;
    if (text.empty()) {
      ASSERT_TRUE(exists);
      ASSERT_EQ(other.status("delete 0 1"), 0);
      return;
    }
    std::string record = keyHex(std::string(4, '\0') + key + text + std::string(50 - text.size(), ' '));
    if (!exists) {
      ASSERT_EQ(other.status("insert 0 " + record), 0);
      return;
    }
    record.replace(0, 8, found.substr(2, 8));  // the line's own record number
    ASSERT_EQ(other.status("update 0 " + record + " 1"), 0);
  }
};

// This user changes the alternate identifier and saves: the line stays as the other left it.
TEST_P(ReserveLineElsewhereTest, StaysAsTheOtherWorkstationLeftIt) {
  const ReserveElsewhere& row = GetParam();
  const auto lineOf = [](const char* text) { return *text ? AnsiString(text) : AnsiString("<none>"); };
  showMatter("ADAMS", "1");
  if (*row.shown) {
    edit();
    CaseMiscF->CheckBoxRetainerReserve->SetChecked(*row.shown == 'Y');
    save();
    ASSERT_FALSE(SaveIncomplete);
    showMatter("ADAMS", "1");
  }
  ASSERT_EQ(reserveLine("ADAMS", "1"), lineOf(row.shown));
  ASSERT_EQ(CaseMiscF->CheckBoxRetainerReserve->Checked(), *row.shown == 'Y');
  otherWorkstationLeaves(row.theirs);
  ClientCaseLookF1->AlternateID->SetText("ADAMS-PROBATE");
  {
    const ScriptedMessageBoxes noBoxes;
    save();
  }
  ASSERT_FALSE(SaveIncomplete);
  EXPECT_EQ(Trim(stored("ADAMS", "1", "Alternate ID")), "ADAMS-PROBATE");
  EXPECT_EQ(reserveLine("ADAMS", "1"), lineOf(row.theirs));
}

INSTANTIATE_TEST_SUITE_P(
    CaseSave, ReserveLineElsewhereTest,
    ::testing::Values(ReserveElsewhere{"AddedOn", "", "Y"}, ReserveElsewhere{"AddedOff", "", "N"},
                      ReserveElsewhere{"TurnedOn", "N", "Y"}, ReserveElsewhere{"TurnedOff", "Y", "N"},
                      ReserveElsewhere{"RemovedWhileOn", "Y", ""}, ReserveElsewhere{"RemovedWhileOff", "N", ""}),
    [](const ::testing::TestParamInfo<ReserveElsewhere>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace casewindow_test
