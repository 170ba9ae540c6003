// A new matter begun at both workstations under one key, ADAMS-9, before either has saved it: what
// one writes for its matter before the save (an address, a description line) is kept under the key
// at once, and the other giving up its own new matter at Exit takes along only what it wrote.
#include <gtest/gtest.h>

#include <string>

#include "acceptance/scenarios/AddressSteps.h"
#include "acceptance/scenarios/TwoWorkstations.h"

namespace acceptance {
namespace {

const char* const kAdamsNine = "ADAMS        9";
const char* const kAddressLine = "1 New Road";
const char* const kDescriptionLine = "Transfer of the Elm Street lot";

class TwoWorkstationsNewMatter : public TwoWorkstationsScenario {
 protected:
  // ADAMS-9 begun as a new matter, its alternate identifier and description typed.
  void beginAdamsNine(ProgramWindow& workstation, const std::string& id) {
    ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(workstation, "ADAMS", "9"));
    ASSERT_TRUE(workstation.waitForFocus("AlternateID")) << workstation.describe();
    workstation.type(id);
    ASSERT_NO_FATAL_FAILURE(acceptance::retype(workstation, "CaseDescriptionF", "CaseDescription", "Adams new matter"));
  }
  // An address added through the Addresses button and the dialog closed with its OK.
  void addAnAddress(ProgramWindow& workstation, const std::string& line) {
    ASSERT_NO_FATAL_FAILURE(openTheAddresses(workstation));
    ASSERT_NO_FATAL_FAILURE(retypeTheSecondLine(workstation, "Add New Address", line));
    workstation.click("TdcRecordViewForm", "OK");
    ASSERT_TRUE(workstation.waitForActiveForm("CaseAddressF")) << workstation.describe();
    workstation.press("alt+o");
    ASSERT_TRUE(workstation.waitForActiveForm("CaseF")) << workstation.describe();
  }
  // Line 2 of the description editor typed and stored with its OK.
  void storeASecondDescriptionLine(ProgramWindow& workstation, const std::string& line) {
    workstation.click("CaseDescriptionF", "DescriptionBitBtn");
    ASSERT_TRUE(workstation.waitForActiveForm("DescriptionsF")) << workstation.describe();
    ASSERT_NO_FATAL_FAILURE(acceptance::retype(workstation, "DescriptionsF", "Edit2", line));
    workstation.press("alt+o");
    ASSERT_TRUE(workstation.waitForActiveForm("CaseF")) << workstation.describe();
  }
  // The matter's records of the file (by default ADAMS-9's addresses) that hold the line.
  int storedAddressesWith(const std::string& line, const char* key = kAdamsNine, const char* file = "caseaddr.qf") {
    int count = 0;
    for (const std::string& record : storedAddressesOf(dumpedIfThere(file), key))
      if (record.find(line) != std::string::npos) ++count;
    return count;
  }
  bool storedDescriptionLine(const std::string& line) { return dumped("Cdesc.qf").find(line) != std::string::npos; }
};

TEST_F(TwoWorkstationsNewMatter, TheOthersGivingUpItsNewMatterKeepsWhatThisOneWroteForItsOwn) {
  ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
  ASSERT_NO_FATAL_FAILURE(beginAdamsNine(first(), "NEW-AT-01"));
  ASSERT_NO_FATAL_FAILURE(addAnAddress(first(), kAddressLine));
  ASSERT_NO_FATAL_FAILURE(storeASecondDescriptionLine(first(), kDescriptionLine));
  ASSERT_TRUE(first().waitUntil([&] { return storedAddressesWith(kAddressLine) == 1 && storedDescriptionLine(kDescriptionLine); }))
      << first().describe();

  // Workstation 02 begins ADAMS-9 too, writes an address of its own, and gives its matter up.
  ASSERT_NO_FATAL_FAILURE(beginAdamsNine(second(), "NEW-AT-02"));
  ASSERT_NO_FATAL_FAILURE(addAnAddress(second(), "2 Given Up Lane"));
  ASSERT_TRUE(second().waitUntil([&] { return storedAddressesWith("2 Given Up Lane") == 1; })) << second().describe();
  second().press("alt+x");
  ASSERT_NO_FATAL_FAILURE(answerBox(second(), "Changes to the current record have NOT been saved!", "Yes"));
  ASSERT_TRUE(second().waitUntil([&] {
    if (second().messageBox().shown) second().clickBoxButton("OK");
    return !second().running();
  })) << second().describe();

  EXPECT_EQ(storedAddressesWith("2 Given Up Lane"), 0) << "what the matter given up wrote goes with it";
  EXPECT_EQ(storedAddressesWith(kAddressLine), 1) << "the other workstation's giving up took this one's address";
  EXPECT_TRUE(storedDescriptionLine(kDescriptionLine)) << "the other workstation's giving up took this one's line";
  first().press("alt+s");
  ASSERT_TRUE(first().waitUntil([&] { return acceptance::holdsMatter(dumped("YCase.qf"), "ADAMS        9NEW-AT-01"); }))
      << first().describe();
  EXPECT_EQ(storedAddressesWith(kAddressLine), 1);
  EXPECT_TRUE(storedDescriptionLine(kDescriptionLine));
}

// Workstation 02 stores its ADAMS-9 while 01 is still entering its own, an address and a
// description line already written for it: 01's save is refused for the key and offers the next
// free suffix; its Yes stores 01's matter as ADAMS-10 with what was typed and written for it.
TEST_F(TwoWorkstationsNewMatter, ANewMatterRefusedForItsKeyIsSavedUnderTheNextFreeSuffix) {
  const char* const adamsTen = "ADAMS       10";
  ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
  ASSERT_FALSE(acceptance::holdsMatter(dumped("YCase.qf"), adamsTen));
  ASSERT_NO_FATAL_FAILURE(beginAdamsNine(first(), "NEW-AT-01"));
  ASSERT_NO_FATAL_FAILURE(addAnAddress(first(), kAddressLine));
  ASSERT_NO_FATAL_FAILURE(storeASecondDescriptionLine(first(), kDescriptionLine));
  ASSERT_NO_FATAL_FAILURE(beginAdamsNine(second(), "NEW-AT-02"));
  second().press("alt+s");
  ASSERT_TRUE(second().waitUntil([&] { return acceptance::holdsMatter(dumped("YCase.qf"), "ADAMS        9NEW-AT-02"); }))
      << second().describe();

  first().press("alt+s");
  const std::string question = boxSaying(first(), "another workstation has just added the matter ADAMS-9");
  EXPECT_NE(question.find("Save this matter as ADAMS-10 instead?"), std::string::npos) << question;
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "Save this matter as ADAMS-10", "Yes"));
  ASSERT_TRUE(first().waitUntil([&] {
    return acceptance::holdsMatter(dumped("YCase.qf"), std::string(adamsTen) + "NEW-AT-01");
  })) << first().describe();
  EXPECT_NE(acceptance::matterText(dumped("YCase.qf"), adamsTen).find("Adams new matter"), std::string::npos);
  EXPECT_TRUE(acceptance::holdsMatter(dumped("YCase.qf"), "ADAMS        9NEW-AT-02")) << "the other's matter untouched";
  EXPECT_EQ(storedAddressesWith(kAddressLine, adamsTen), 1) << "the address goes with the matter";
  EXPECT_EQ(storedAddressesWith(kAddressLine), 0) << "nothing of it is left under the other's matter";
  EXPECT_EQ(storedAddressesWith(kDescriptionLine, adamsTen, "Cdesc.qf"), 1) << "the line goes with the matter";
  EXPECT_EQ(storedAddressesWith(kDescriptionLine, kAdamsNine, "Cdesc.qf"), 0);
  EXPECT_EQ(trimmed(first().control("ClientCaseLookF1", "Edit3").text), "10") << first().describe();
}

}  // namespace
}  // namespace acceptance
