// A matter's addresses at two workstations: both open the addresses of ADAMS-1, which has none of
// its own, so that both show the client's address, and both make it the matter's substitute
// address. A matter has one substitute address only: the second save keeps its address as an
// additional one and says so, and the first one's substitute stays the one the statements use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acceptance/scenarios/AddressSteps.h"
#include "acceptance/scenarios/TwoWorkstations.h"

namespace acceptance {
namespace {

const char* const kAdamsOne = "ADAMS        1";
const char* const kSecondSubstitute = "A Substitute Address already exists for this matter";

class TwoWorkstationsAddresses : public TwoWorkstationsScenario {
 protected:
  // ADAMS-1's addresses as stored, each with its type (at 18) and lines.
  std::vector<std::string> stored() { return storedAddressesOf(dumpedIfThere("caseaddr.qf"), kAdamsOne); }
  // How many stored addresses of the type hold the line.
  int storedWith(char type, const std::string& line) {
    int count = 0;
    for (const std::string& record : stored())
      if (record.size() > 18 && record[18] == type && record.find(line) != std::string::npos) ++count;
    return count;
  }
  int storedSubstitutes() { return storedWith('S', ""); }
};

TEST_F(TwoWorkstationsAddresses, TheClientsAddressMadeTheSubstituteAtBothKeepsOneSubstitute) {
  ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
  const std::pair<ProgramWindow*, const char*> edits[] = {{&first(), "17 Probate Row"}, {&second(), "9 Harbour Lane"}};
  for (const auto& [workstation, line] : edits) {
    ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(*workstation, "ADAMS", "1"));
    ASSERT_NO_FATAL_FAILURE(acceptance::closeTheNotes(*workstation));
    ASSERT_NO_FATAL_FAILURE(openTheAddresses(*workstation));
    ASSERT_NO_FATAL_FAILURE(retypeTheSecondLine(*workstation, "Edit Address", line));
  }
  first().click("TdcRecordViewForm", "OK");
  ASSERT_TRUE(first().waitForActiveForm("CaseAddressF")) << first().describe();
  ASSERT_TRUE(first().waitUntil([&] { return storedWith('S', "17 Probate Row") == 1; })) << first().describe();

  second().click("TdcRecordViewForm", "OK");
  boxSaying(second(), kSecondSubstitute);
  if (second().messageBox().shown) second().clickBoxButton("OK");
  ASSERT_TRUE(second().waitForActiveForm("CaseAddressF")) << second().describe();
  EXPECT_TRUE(second().waitUntil([&] { return storedWith('X', "9 Harbour Lane") == 1; }))
      << "the second address is kept as an additional one\n" << second().describe();
  EXPECT_EQ(storedSubstitutes(), 1);
  EXPECT_EQ(storedWith('S', "17 Probate Row"), 1);
}

}  // namespace
}  // namespace acceptance
