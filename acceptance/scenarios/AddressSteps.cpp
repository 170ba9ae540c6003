/*
 * Drives the address dialogs through the program window, asserting each expected form came up
 * before acting on it, and picks a matter's records from an address-file dump.
 */
#include "acceptance/scenarios/AddressSteps.h"

#include <gtest/gtest.h>

#include "acceptance/scenarios/Scenario.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {

void openTheAddresses(ProgramWindow& program) {
  program.click("ClientCaseLookF1", "CaseAddressBitBtn");
  ASSERT_TRUE(program.waitForActiveForm("CaseAddressF")) << program.describe();
}

void retypeTheSecondLine(ProgramWindow& program, const std::string& button, const std::string& line) {
  program.click("CaseAddressF", button);
  ASSERT_TRUE(program.waitForActiveForm("TdcRecordViewForm")) << program.describe();
  // ASSERT_NO_FATAL_FAILURE stops this step too when retype's own assertion fails.
  ASSERT_NO_FATAL_FAILURE(retype(program, "TdcRecordViewForm", kAddressLine2Edit, line));
}

std::vector<std::string> storedAddressesOf(const std::string& dump, const std::string& key) {
  std::vector<std::string> out;
  for (const std::string& record : demoprograms::dumpedRecordTexts(dump))
    if (record.compare(4, key.size(), key) == 0) out.push_back(record);
  return out;
}

}  // namespace acceptance
