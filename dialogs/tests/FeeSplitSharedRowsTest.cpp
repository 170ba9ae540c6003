// The fee split's receptor rows shared with another workstation, a process of its own that
// changes or deletes a row after the form showed it: an edit writes only what this user changed
// and refuses a field both changed; a row changed there is not deleted unseen, and one deleted
// there is never brought back.
#include <gtest/gtest.h>

#include "datagrid/DcTbTable.h"
#include "datagrid/RecordViewDialog.h"
#include "datagrid/RecordViewForm.h"
#include "dialogs/tests/FeeSplitFixture.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/SafeDispatch.h"
#include "platform/recmgr/tests/ServeChild.h"

namespace dialogs_test {
namespace {

using qn::recmgr::testing::ServeChild;

constexpr std::size_t kFeeAt = 2 * 32, kPercentLength = 2 * 4;  // hex digits

class FeeSplitSharedRowsTest : public FeeSplitFixture {
 protected:
  // The record of DUM-1's receptor row `at` (0, 1, 2: R1, R2, R3) as the other workstation reads it.
  std::string rowThere(ServeChild& other, int at) {
    std::string answer = other.ask("read 0 12 1");
    for (int i = 0; i < at; ++i) answer = other.ask("read 0 6 1");
    EXPECT_EQ(answer.rfind("0 ", 0), 0u) << answer;
    return answer.substr(2, answer.find(' ', 2) - 2);
  }
  // The other workstation gives row `at` the fee (or cost) percentage R3's row holds: 20.
  void otherSetsTwenty(int at, std::size_t percentAt) {
    ServeChild other;
    ASSERT_EQ(other.status("open 0 " + dataDir + "/FSplit.qf"), 0);
    const std::string twenty = rowThere(other, 2).substr(percentAt, kPercentLength);
    std::string record = rowThere(other, at);
    record.replace(percentAt, kPercentLength, twenty);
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
