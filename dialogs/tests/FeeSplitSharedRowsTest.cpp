// The fee split's receptor rows shared with another workstation, a process of its own that
// changes or deletes a row after the form showed it: an edit writes what this user changed from
// what the dialog showed; a row changed there is not deleted unseen, and one deleted there is
// never brought back.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "dialogs/tests/FeeSplitFixture.h"
#include "dialogs/tests/RecordViewSteps.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "platform/recmgr/tests/ServeChild.h"

namespace dialogs_test {
namespace {

using qn::recmgr::testing::ServeChild;

constexpr std::size_t kFeeAt = 2 * 32, kCostAt = 2 * 36, kPercentLength = 2 * 4;  // hex digits

class FeeSplitSharedRowsTest : public FeeSplitFixture {
 public:
  // The record of DUM-1's receptor row `at` (0, 1, 2: R1, R2, R3) as the other workstation reads it.
  std::string rowThere(ServeChild& other, int at) {
    std::string answer = other.ask("read 0 12 1");
    for (int i = 0; i < at; ++i) answer = other.ask("read 0 6 1");
    EXPECT_EQ(answer.rfind("0 ", 0), 0u) << answer;
    return answer.substr(2, answer.find(' ', 2) - 2);
  }
  // The other workstation gives row `at` the fee (or cost) percentage R3's row holds: 20.
  void otherSetsTwenty(int at, std::size_t percentAt) {
    otherRewrites(at, [&](ServeChild& other, std::string& record) {
      record.replace(percentAt, kPercentLength, rowThere(other, 2).substr(percentAt, kPercentLength));
    });
  }
  // The other workstation stores row `at` as change makes its record (hex digits) there.
  void otherRewrites(int at, const std::function<void(ServeChild&, std::string&)>& change) {
    ServeChild other;
    ASSERT_EQ(other.status("open 0 " + dataDir + "/FSplit.qf"), 0);
    std::string record = rowThere(other, at);
    change(other, record);
    rowThere(other, at);
    ASSERT_EQ(other.status("update 0 " + record + " 1"), 0);
    other.ask("close 0");
  }
  void otherDeletes(int at) {
    ServeChild other;
    ASSERT_EQ(other.status("open 0 " + dataDir + "/FSplit.qf"), 0);
    rowThere(other, at);
    ASSERT_EQ(other.status("delete 0 1"), 0);
    other.ask("close 0");
  }
  void onRow(int at) {
    form->FSplit->First();
    for (int i = 0; i < at; ++i) form->FSplit->Next();
  }
};

// The grid shows R1's row at 50 % of fees and 40 % of costs; another workstation then sets both to
// 20. Edit Receptor % reads the row again with its lock and the dialog shows 20 and 20: what the
// save compares with is what the dialog shows. The user types the grid's old 40 back into the cost
// and 60 into the fee: both are the user's changes, stored without a refusal.
TEST_F(FeeSplitSharedRowsTest, AnEditRestsOnTheRowAsTheDialogShowsItReadAgain) {
  ScriptedMessageBoxes boxes;
  visit("DUM", 1);
  onRow(0);
  otherSetsTwenty(0, kFeeAt);
  otherSetsTwenty(0, kCostAt);
  AnsiString feeShown, costShown;
  RecordViewSteps::run(form.get(), [this] { return form->FSplitRecordViewDialog; },
                       {[&](TdcRecordViewDialog& view) {
                          feeShown = Trim(form->FSplit->FieldByName("FeePerCent")->AsString());
                          costShown = Trim(form->FSplit->FieldByName("CostPerCent")->AsString());
                          form->FSplit->FieldByName("CostPerCent")->SetAsString("40");
                          form->FSplit->FieldByName("FeePerCent")->SetAsString("60");
                          view.OKClick();
                        }});
  form->EditReceptorClick(nullptr);
  EXPECT_EQ(feeShown, "20") << "the dialog shows the row as read again";
  EXPECT_EQ(costShown, "20") << "the dialog shows the row as read again";
  EXPECT_TRUE(boxes.shown().empty()) << "nothing was refused";
  boxes.expect(mtWarning,
               "Note: the fee split of DUM-1 totals 110.0000 % of fees and 100.0000 % of costs. The reallocation "
               "refuses a split that is not 100 %.\r\rSave it as it is?",
               mrYes);
  form->BitBtn1Click(nullptr);
  EXPECT_EQ(splitsOf("DUM", 1), (std::vector<std::string>{"R1|60|40", "R2|30|40", "R3|20|20"}))
      << "the cost typed back to the grid's old value is the user's change, stored";
}

// What another workstation does to DUM-1's rows after the grid showed them, and the rows stored
// after it (receptor|fee|cost), their totals, and the rows shared equally among them.
struct ChangeElsewhere {
  const char* name;
  std::function<void(FeeSplitSharedRowsTest&)> apply;
  std::vector<std::string> stored;
  const char* totals;
  std::vector<std::string> shared;
};

void PrintTo(const ChangeElsewhere& c, std::ostream* out) { *out << c.name; }

class RedistributionTest : public FeeSplitSharedRowsTest, public ::testing::WithParamInterface<ChangeElsewhere> {};

// The equal shares rest on the receptors the grid showed: a row changed or deleted elsewhere since
// stops the redistribution, and nothing of it is saved; the rows then show as stored, and
// redistributing again shares among them.
TEST_P(RedistributionTest, RestsOnTheRowsShown) {
  const ChangeElsewhere& c = GetParam();
  ScriptedMessageBoxes boxes;
  visit("DUM", 1);
  c.apply(*this);
  boxes.expect(mtConfirmation, kRedistribute, mrYes);
  boxes.expect(mtWarning,
               "The split was not redistributed: another workstation changed this dummy's receptors after they were "
               "shown here.\n\nThey now show as stored; redistribute again if you still mean to.");
  form->BitBtn2Click(nullptr);
  boxes.expect(mtWarning,
               "Note: the fee split of DUM-1 totals " + AnsiString(c.totals) +
                   ". The reallocation refuses a split that is not 100 %.\r\rSave it as it is?",
               mrYes);
  form->BitBtn1Click(nullptr);
  EXPECT_EQ(splitsOf("DUM", 1), c.stored) << "nothing of the redistribution is saved";

  form = std::make_unique<TFeeSplitF>(nullptr);
  visit("DUM", 1);
  redistribute(boxes);
  form->BitBtn1Click(nullptr);
  EXPECT_EQ(splitsOf("DUM", 1), c.shared);
}

INSTANTIATE_TEST_SUITE_P(
    FeeSplit, RedistributionTest,
    ::testing::Values(
        ChangeElsewhere{"R1sFeeChanged", [](FeeSplitSharedRowsTest& t) { t.otherSetsTwenty(0, kFeeAt); },
                        {"R1|20|40", "R2|30|40", "R3|20|20"}, "70.0000 % of fees and 100.0000 % of costs",
                        {"R1|33.3333|33.3333", "R2|33.3333|33.3333", "R3|33.3334|33.3334"}},
        ChangeElsewhere{"R2Deleted", [](FeeSplitSharedRowsTest& t) { t.otherDeletes(1); }, {"R1|50|40", "R3|20|20"},
                        "70.0000 % of fees and 60.0000 % of costs", {"R1|50|50", "R3|50|50"}}),
    [](const ::testing::TestParamInfo<ChangeElsewhere>& info) { return std::string(info.param.name); });

TEST_F(FeeSplitSharedRowsTest, ARowChangedOrDeletedElsewhereSinceShownIsNeitherDeletedUnseenNorBroughtBack) {
  ScriptedMessageBoxes boxes;
  visit("DUM", 1);
  onRow(1);
  otherSetsTwenty(1, kFeeAt);
  boxes.expect(mtConfirmation, "Are you sure you want to\rdelete this receptor?", mrYes);
  boxes.expect(mtWarning,
               "This receptor's split was not deleted: another workstation changed it after it was shown here.\n\n"
               "It now shows as stored; delete it again if you still mean to.");
  form->DeleteReceptorClick(nullptr);
  boxes.expect(mtWarning,
               "This receptor's split was not saved: another workstation deleted it after it was shown here.");
  onRow(2);
  otherDeletes(2);
  form->EditReceptorClick(nullptr);
  EXPECT_TRUE(form->InVisit());
  // With the other workstation's deletion the split no longer totals 100 %: saved as it is.
  boxes.expect(mtWarning,
               "Note: the fee split of DUM-1 totals 70.0000 % of fees and 80.0000 % of costs. The reallocation "
               "refuses a split that is not 100 %.\r\rSave it as it is?",
               mrYes);
  form->BitBtn1Click(nullptr);
  EXPECT_EQ(splitsOf("DUM", 1), (std::vector<std::string>{"R1|50|40", "R2|20|40"}));
  EXPECT_EQ(status("R2"), "R") << "a receptor not deleted keeps its status";
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

// Each field of a receptor's row the user may change, changed by another workstation after the
// grid showed R2's row: what it writes there (hex digits at the field's place, or the percentage
// R3's row holds).
struct ReceptorField {
  const char* name;
  std::function<void(FeeSplitSharedRowsTest&)> change;
  std::vector<std::string> stored;  // DUM-1's rows afterwards (receptor|fee|cost)
};

void PrintTo(const ReceptorField& f, std::ostream* out) { *out << f.name; }

class ShownReceptorDeleteTest : public FeeSplitSharedRowsTest, public ::testing::WithParamInterface<ReceptorField> {};

// The delete compares every field with what the grid showed: it is refused with the
// changed-elsewhere message, the row stays as the other workstation left it, and its matter stays
// a receptor.
TEST_P(ShownReceptorDeleteTest, IsRefusedWhenAnyFieldChangedElsewhere) {
  const ReceptorField& field = GetParam();
  ScriptedMessageBoxes boxes;
  visit("DUM", 1);
  onRow(1);
  field.change(*this);
  boxes.expect(mtConfirmation, "Are you sure you want to\rdelete this receptor?", mrYes);
  boxes.expect(mtWarning,
               "This receptor's split was not deleted: another workstation changed it after it was shown here.\n\n"
               "It now shows as stored; delete it again if you still mean to.");
  form->DeleteReceptorClick(nullptr);
  EXPECT_EQ(splitsOf("DUM", 1), field.stored) << "inside the visit";
  form->Close();
  EXPECT_EQ(splitsOf("DUM", 1), field.stored);
  EXPECT_EQ(status("R2"), "R");
}

constexpr std::size_t kReceptorClientAt = 2 * 18, kReceptorCaseAt = 2 * 25;  // hex digits

INSTANTIATE_TEST_SUITE_P(
    FeeSplit, ShownReceptorDeleteTest,
    ::testing::Values(
        ReceptorField{"ReceptorClient",
                      [](FeeSplitSharedRowsTest& t) {
                        t.otherRewrites(1, [](ServeChild&, std::string& r) { r.replace(kReceptorClientAt + 4, 2, "58"); });
                      },
                      {"R1|50|40", "R2X|30|40", "R3|20|20"}},
        ReceptorField{"ReceptorCase",
                      [](FeeSplitSharedRowsTest& t) {
                        t.otherRewrites(1, [](ServeChild&, std::string& r) { r.replace(kReceptorCaseAt + 12, 2, "37"); });
                      },
                      {"R1|50|40", "R2|30|40", "R3|20|20"}},
        ReceptorField{"FeePerCent", [](FeeSplitSharedRowsTest& t) { t.otherSetsTwenty(1, kFeeAt); },
                      {"R1|50|40", "R2|20|40", "R3|20|20"}},
        ReceptorField{"CostPerCent", [](FeeSplitSharedRowsTest& t) { t.otherSetsTwenty(1, kCostAt); },
                      {"R1|50|40", "R2|30|20", "R3|20|20"}}),
    [](const ::testing::TestParamInfo<ReceptorField>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialogs_test
