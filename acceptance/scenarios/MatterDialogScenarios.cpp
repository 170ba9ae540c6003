// The matter's own dialogs opened from the case screen's header, as a person uses them: the
// addresses and a dummy's fee split, with what they store read back by another process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acceptance/scenarios/AddressSteps.h"
#include "acceptance/scenarios/FeeSplitSteps.h"
#include "acceptance/scenarios/Scenario.h"
#include "acceptance/scenarios/TypingPace.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {


class MatterDialogs : public Scenario {
 protected:
  // The record dialog the grid's navigator opens, with the whole text of one of its edits retyped.
  void retypeInRecordView(const std::string& name, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(retype("TdcRecordViewForm", name, text));
  }

  void openTheFeeSplitOfTheDummy() {
    ASSERT_NO_FATAL_FAILURE(startCaseScreen());
    ASSERT_NO_FATAL_FAILURE(acceptance::openTheFeeSplitOfTheDummy(program()));
  }

  // The first receptor, BRIGHT-2, given 70 % of the fees and 65 % of the costs in its dialog.
  void changeTheFirstReceptorsPercentages() {
    ASSERT_NO_FATAL_FAILURE(changeTheFirstReceptorsPercentagesTo(program(), "70", "65"));
  }

  // Redistribute equally, agreed to, and the program's word on how to keep it read.
  void redistributeEqually() {
    program().click("FeeSplitF", "Redistribute equally");
    ASSERT_TRUE(program().waitForBox([](const MessageBoxView& b) { return b.text.find("redistribute") != std::string::npos; }))
        << program().describe();
    program().clickBoxButton("Yes");
    ASSERT_TRUE(program().waitForBox([](const MessageBoxView& b) { return b.text.find("(Alt-V)") != std::string::npos; }))
        << program().describe();
    program().clickBoxButton("OK");
    ASSERT_TRUE(program().waitForNoBox()) << program().describe();
    ASSERT_TRUE(program().waitForActiveForm("FeeSplitF")) << program().describe();
  }

  // The address file by the name it has on disk, whatever its letters' case.
  std::string addressFile() const {
    const std::string onDisk = dataFileOnDisk("caseaddr.qf");
    return onDisk.empty() ? "caseaddr.qf" : onDisk;
  }
};

const StoredSplit kChangedSplit{"70.0000", "65.0000"};
const StoredSplit kHalf{"50.0000", "50.0000"};

// ADAMS-1's addresses as stored in the address file, read by another process.
std::vector<std::string> storedAddressesOfAdamsOne(const std::string& dump) {
  return storedAddressesOf(dump, "ADAMS        1");
}

bool anyHolds(const std::vector<std::string>& records, const std::string& text) {
  for (const std::string& record : records)
    if (record.find(text) != std::string::npos) return true;
  return false;
}

// ADAMS-1 has no address of its own: the client's is shown in its place, and Add New Address
// starts from it.
TEST_F(MatterDialogs, AnAddressAddedThroughTheAddressesButtonIsStoredForTheMatter) {
  const char* const line = "17 Probate Row";
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ASSERT_NO_FATAL_FAILURE(openTheAddresses(program()));
  // The new address starts as a copy of the client's: its second line is retyped.
  ASSERT_NO_FATAL_FAILURE(retypeTheSecondLine(program(), "Add New Address", line));
  program().click("TdcRecordViewForm", "OK");
  ASSERT_TRUE(program().waitForActiveForm("CaseAddressF")) << program().describe();
  EXPECT_TRUE(program().waitUntil([&] { return anyHolds(storedAddressesOfAdamsOne(dumped(addressFile().c_str())), line); }))
      << program().describe();
}

// Enter presses the address dialog's OK, its default button, but not while the address type's
// list is open: there Enter picks the type and Escape closes the list, each leaving the dialog
// open. Typed at once, as a typist types: the list opened and left with Escape, opened again and
// the hidden type picked with Enter, the name retyped, Enter. The address is stored as typed.
using MatterDialogsTyping = AtTypingPace<MatterDialogs>;
INSTANTIATE_TEST_SUITE_P(Pace, MatterDialogsTyping, kTypingPaces, typingPaceName);

TEST_P(MatterDialogsTyping, EnterStoresTheAddressButInTheOpenTypeListOnlyPicksAndEscapeClosesOnlyTheList) {
  const char* const name = "Ellis Trust";
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  typeAtThePace();
  program().press("alt+a");
  ASSERT_TRUE(program().waitForActiveForm("CaseAddressF")) << program().describe();
  program().press("alt+a");
  ASSERT_TRUE(program().waitForActiveForm("TdcRecordViewForm")) << program().describe();
  for (const char* key : {"alt+Down", "Down", "Escape", "alt+Down", "Down", "Return", "Tab"}) program().press(key);
  program().type(name);
  program().press("Return");
  ASSERT_TRUE(program().waitForActiveForm("CaseAddressF")) << program().describe();
  // The record: the matter's key, then the type ("Z", hidden) and the first name line.
  const auto storedAsTyped = [&] {
    for (const std::string& record : storedAddressesOfAdamsOne(dumped(addressFile().c_str())))
      if (record.size() > 18 && record[18] == 'Z' && record.find(name) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(program().waitUntil(storedAsTyped)) << program().describe();
}

// The address's record dialog captions its OK as the address list beneath it does, at either
// density: the two captions' marks on the screen are alike in width and height.
class AddressRecordAtDensity : public MatterDialogs, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { setScreenDensity(GetParam()); }

  // ADAMS-1's address list, and the record dialog of a new address over it.
  void openANewAddress() {
    ASSERT_NO_FATAL_FAILURE(startCaseScreen());
    ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
    ASSERT_NO_FATAL_FAILURE(closeTheNotes());
    program().press("alt+a");
    ASSERT_TRUE(program().waitForActiveForm("CaseAddressF")) << program().describe();
    program().press("alt+a");
    ASSERT_TRUE(program().waitForActiveForm("TdcRecordViewForm")) << program().describe();
  }
};

TEST_P(AddressRecordAtDensity, ItsOKIsCaptionedAsLargeAsTheAddressListsOK) {
  ASSERT_NO_FATAL_FAILURE(openANewAddress());
  // Each dialog's first glyph button is its OK.
  // Inside their frames (the default button's is dark) and bevels.
  const auto face = [](ControlView button) {
    const int frame = 5;
    button.x += frame;
    button.y += frame;
    button.width -= 2 * frame;
    button.height -= 2 * frame;
    return button;
  };
  const ControlView recordOK = face(program().control("TdcRecordViewForm", "GlyphButton#1"));
  const ControlView listOK = face(program().control("CaseAddressF", "GlyphButton#1"));
  ASSERT_TRUE(recordOK.showing && listOK.showing) << program().describe();
  // Drawn once the dialog is up: its caption's mark, then both looked at.
  ASSERT_TRUE(program().waitUntil([&] { return program().lastMarkIn(recordOK).found; })) << program().describe();
  const ControlView recordCaption = program().lastMarkIn(recordOK);
  const ControlView listCaption = program().lastMarkIn(listOK);
  ASSERT_TRUE(listCaption.found) << "the address list's OK is hidden at " << listOK.x << "," << listOK.y;
  EXPECT_EQ(recordCaption.width, listCaption.width) << "the record dialog's OK caption against the list's";
  EXPECT_EQ(recordCaption.height, listCaption.height) << "the record dialog's OK caption against the list's";
  program().press("Escape");
  ASSERT_TRUE(program().waitForActiveForm("CaseAddressF")) << program().describe();
}

// The address type's drop-down button reaches the box's frame: inside the frame, the last thing
// drawn from the left is the button's dark edge, with none of the box's white face beyond it.
TEST_P(AddressRecordAtDensity, TheAddressTypesArrowButtonReachesItsBoxsFrame) {
  ASSERT_NO_FATAL_FAILURE(openANewAddress());
  // The dialog opens on the address type, the address list's own combo lent to it.
  const std::string type = program().state().focused;
  const ControlView box = program().control("CaseAddressF", type);
  ASSERT_TRUE(box.showing) << type << "\n" << program().describe();
  // Inside the frame the focus draws round the box, over the button's rows.
  const int frame = 2;
  ControlView inside = box;
  inside.x += frame;
  inside.y += 2 * frame;
  inside.width -= 2 * frame;
  inside.height -= 4 * frame;
  ASSERT_TRUE(program().waitUntil([&] { return program().lastMarkIn(inside).found; })) << program().describe();
  const ControlView button = program().lastMarkIn(inside);
  const int strip = inside.x + inside.width - (button.x + button.width);
  EXPECT_LE(strip, 1) << "a strip " << strip << " pixels wide right of the arrow button in the box at " << box.x << ","
                      << box.y << " " << box.width << "x" << box.height;
  program().press("Escape");
  ASSERT_TRUE(program().waitForActiveForm("CaseAddressF")) << program().describe();
}

INSTANTIATE_TEST_SUITE_P(Densities, AddressRecordAtDensity, ::testing::Values(96, 120),
                         [](const ::testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param); });

// Escape in the address dialog with nothing typed closes it without a question, for nothing was
// changed; after a change it asks, and No keeps nothing. Either way ADAMS-1 still has no address.
TEST_F(MatterDialogs, EscapeInTheAddressDialogAsksOnlyAfterAChange) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  program().click("ClientCaseLookF1", "CaseAddressBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("CaseAddressF")) << program().describe();
  const auto escapeFromTheAddress = [this] {
    program().press("Escape");
    return program().waitUntil([&] { return program().messageBox().shown || program().state().form == "CaseAddressF"; });
  };

  program().click("CaseAddressF", "Edit Address");
  ASSERT_TRUE(program().waitForActiveForm("TdcRecordViewForm")) << program().describe();
  ASSERT_TRUE(escapeFromTheAddress()) << program().describe();
  EXPECT_FALSE(program().messageBox().shown) << program().messageBox().text;
  if (program().messageBox().shown) program().clickBoxButton("No");

  ASSERT_TRUE(program().waitForActiveForm("CaseAddressF")) << program().describe();
  program().click("CaseAddressF", "Edit Address");
  ASSERT_TRUE(program().waitForActiveForm("TdcRecordViewForm")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(retypeInRecordView(kAddressLine2Edit, "17 Probate Row"));
  // Escape in the edit just changed belongs to the edit: the next one has the focus first.
  program().press("Tab");
  ASSERT_TRUE(escapeFromTheAddress()) << program().describe();
  EXPECT_EQ(program().messageBox().text, "Changes have been made!  Do you wish to save your changes?");
  if (program().messageBox().shown) program().clickBoxButton("No");
  ASSERT_TRUE(program().waitForActiveForm("CaseAddressF")) << program().describe();
  EXPECT_TRUE(storedAddressesOfAdamsOne(dumped(addressFile().c_str())).empty());
}

// The split then no longer shares the whole fee and cost: Save asks first, and Yes keeps it.
TEST_F(MatterDialogs, AReceptorsPercentagesChangedInTheFeeSplitAreStoredWithSave) {
  ASSERT_NO_FATAL_FAILURE(openTheFeeSplitOfTheDummy());
  ASSERT_EQ(storedSplitOf(dumped("FSplit.qf"), kBrightTwo), (StoredSplit{"60.0000", "60.0000"}));
  ASSERT_NO_FATAL_FAILURE(changeTheFirstReceptorsPercentages());
  program().click("FeeSplitF", "Save");
  ASSERT_NO_FATAL_FAILURE(program().clickBoxButton("Yes"));
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_TRUE(program().waitUntil([&] { return storedSplitOf(dumped("FSplit.qf"), kBrightTwo) == kChangedSplit; }))
      << storedSplitOf(dumped("FSplit.qf"), kBrightTwo) << "\n" << program().describe();
  EXPECT_EQ(storedSplitOf(dumped("FSplit.qf"), kDeltaTwo), (StoredSplit{"40.0000", "40.0000"}));
}

// The totals of the fee and cost shares stand in the footer under their columns, drawn on the
// screen: the footer band runs along the grid's bottom edge, a row high.
TEST_F(MatterDialogs, TheFeeSplitsFooterShowsTheTotalsUnderTheirColumns) {
  ASSERT_NO_FATAL_FAILURE(openTheFeeSplitOfTheDummy());
  const ControlView grid = program().control("FeeSplitF", "dcDBGrid1");
  ControlView fee, cost;
  ASSERT_TRUE(program().waitUntil([&] {
    fee = program().cell("FeeSplitF", "dcDBGrid1", 3, 1);
    cost = program().cell("FeeSplitF", "dcDBGrid1", 4, 1);
    return fee.showing && cost.showing;
  })) << program().describe();
  for (const ControlView& column : {fee, cost}) {
    ControlView total = column;
    total.y = grid.y + grid.height - column.height;
    total.height = column.height - 4;
    total.x += 5;
    total.width -= 14;
    EXPECT_GT(program().darkPixelsIn(total), 40)
        << "no total drawn at " << total.x << "," << total.y << " " << total.width << "x" << total.height
        << " in the grid at " << grid.x << "," << grid.y << " " << grid.width << "x" << grid.height << "\n"
        << program().describe();
  }
}

// The equal split, which tells the user to press Alt+V to keep it; BRIGHT-10's two receptors
// then take half each.
TEST_F(MatterDialogs, AltVInTheFeeSplitSavesTheEqualSplitAsTheProgramSays) {
  ASSERT_NO_FATAL_FAILURE(openTheFeeSplitOfTheDummy());
  ASSERT_NO_FATAL_FAILURE(redistributeEqually());
  program().press("alt+v");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_TRUE(program().waitUntil([&] { return storedSplitOf(dumped("FSplit.qf"), kBrightTwo) == kHalf; }))
      << storedSplitOf(dumped("FSplit.qf"), kBrightTwo) << "\n" << program().describe();
  EXPECT_EQ(storedSplitOf(dumped("FSplit.qf"), kDeltaTwo), kHalf);
}

// Closed by the window manager's close (Alt+F4) without Save: nothing of the visit is kept.
TEST_F(MatterDialogs, TheFeeSplitClosedWithoutSaveKeepsTheStoredSplit) {
  ASSERT_NO_FATAL_FAILURE(openTheFeeSplitOfTheDummy());
  ASSERT_NO_FATAL_FAILURE(redistributeEqually());
  program().press("alt+F4");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_EQ(storedSplitOf(dumped("FSplit.qf"), kBrightTwo), (StoredSplit{"60.0000", "60.0000"}));
  EXPECT_EQ(storedSplitOf(dumped("FSplit.qf"), kDeltaTwo), (StoredSplit{"40.0000", "40.0000"}));
}

// A mouse user leaves the fee split by its own Close button, unsaved as the close box leaves it.
TEST_F(MatterDialogs, TheFeeSplitsCloseButtonLeavesItWithoutSaving) {
  ASSERT_NO_FATAL_FAILURE(openTheFeeSplitOfTheDummy());
  ASSERT_NO_FATAL_FAILURE(redistributeEqually());
  program().click("FeeSplitF", "Close");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_EQ(storedSplitOf(dumped("FSplit.qf"), kBrightTwo), (StoredSplit{"60.0000", "60.0000"}));
}

// Case Status 2 of ADAMS-1 as stored ('?' when the matter is not there).
char storedStatusTwoOfAdamsOne(const std::string& dump) {
  constexpr std::size_t kStatusTwo = 118;
  for (const std::string& record : demoprograms::dumpedRecordTexts(dump))
    if (record.compare(4, 14, "ADAMS        1") == 0 && record.size() > kStatusTwo) return record[kStatusTwo];
  return '?';
}

// A user makes ADAMS-1 a receptor in the billing box and gives up the dummy the fee split asks
// for: the "R" goes from the box by itself, and Save stores the matter's other change with the
// matter no receptor, since no dummy shares its fees.
TEST_F(MatterDialogs, AReceptorMarkGivenNoDummyInTheFeeSplitGoesAndIsNotStored) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ASSERT_EQ(storedStatusTwoOfAdamsOne(dumped("YCase.qf")), ' ');
  ASSERT_NO_FATAL_FAILURE(retype("BillingBoxF", "BillingStatus2", "R"));
  ASSERT_TRUE(program().waitForActiveForm("TdcRecordViewForm")) << program().describe();
  EXPECT_EQ(program().state().caption, "Assign Dummy to ADAMS-1");
  program().click("TdcRecordViewForm", "Cancel");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text.find("Are you sure you want to cancel this operation?") != std::string::npos;
  })) << program().describe();
  program().clickBoxButton("Yes");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_TRUE(program().waitForControl("BillingBoxF", "BillingStatus2",
                                       [](const ControlView& v) { return v.showing && trimmed(v.text).empty(); }))
      << program().describe();
  // The department changed too, so that what Save stored shows: it stands before case type ES.
  ASSERT_NO_FATAL_FAILURE(retype("DepartmentF", "TableCode", "LT"));
  program().press("Tab");
  program().press("alt+s");
  ASSERT_TRUE(program().waitUntil([&] { return dumped("YCase.qf").find("LTES") != std::string::npos; }))
      << program().describe();
  EXPECT_EQ(storedStatusTwoOfAdamsOne(dumped("YCase.qf")), ' ');
  EXPECT_EQ(dumped("FSplit.qf").find("ADAMS        1"), std::string::npos);
}

}  // namespace
}  // namespace acceptance
