/*
 * Reads a fee split's stored percentages back out of a file dump, and drives the fee split dialog
 * a step at a time. storedSplitOf pairs each record's text with its hex bytes by position in the
 * dump, picks BRIGHT-10's record for the given receptor and decodes its two packed percentages.
 * The dialog steps run in order: the fee split opened from the case screen, a receptor's dialog
 * opened, then its edits changed and OK pressed. Each step waits for the form the next one needs
 * before it returns.
 */
#include "acceptance/scenarios/FeeSplitSteps.h"

#include <gtest/gtest.h>

#include <vector>

#include "acceptance/scenarios/Scenario.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {

// The hexadecimal bytes of each record of a dump.
std::vector<std::string> dumpedRecordHex(const std::string& dump) {
  std::vector<std::string> records;
  const std::string field = "\"hex\":\"";
  // Each pass resumes just past the field's marker, and the record's hex runs to the next quote.
  for (std::size_t at = dump.find(field); at != std::string::npos; at = dump.find(field, at)) {
    at += field.size();
    records.push_back(dump.substr(at, dump.find('"', at) - at));
  }
  return records;
}

// A packed decimal of four bytes and four decimals (seven digits, then the sign) at the record's
// offset, as the text the fee split shows: "60.0000".
std::string packedPercent(const std::string& hex, std::size_t offset) {
  // Two hex characters per byte, so seven characters are the seven digits and the sign is left
  // off: digits "0600000" give "60.0000".
  const std::string digits = hex.substr(offset * 2, 7);
  // stoi drops the leading zeros of the whole part: "060" becomes "60".
  const std::string whole = std::to_string(std::stoi(digits.substr(0, 3)));
  return whole + "." + digits.substr(3);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const StoredSplit& split) {
  return out << "fee " << split.fee << " %, cost " << split.cost << " %";
}

StoredSplit storedSplitOf(const std::string& dump, const std::string& receptor) {
  const std::vector<std::string> texts = demoprograms::dumpedRecordTexts(dump);
  const std::vector<std::string> hexes = dumpedRecordHex(dump);
  for (std::size_t i = 0; i < texts.size() && i < hexes.size(); ++i)
    if (texts[i].compare(4, 14, "BRIGHT      10") == 0 && texts[i].compare(18, 14, receptor) == 0)
      return {packedPercent(hexes[i], 32), packedPercent(hexes[i], 36)};
  return {};
}

void openTheFeeSplitOfTheDummy(ProgramWindow& program) {
  ASSERT_NO_FATAL_FAILURE(findMatter(program, "BRIGHT", "10"));
  ASSERT_TRUE(program.waitForControl("ClientCaseLookF1", "FeeSplitBitBtn",
                                     [](const ControlView& v) { return v.showing && v.enabled; }))
      << program.describe();
  program.click("ClientCaseLookF1", "FeeSplitBitBtn");
  ASSERT_TRUE(program.waitForActiveForm("FeeSplitF")) << program.describe();
}

void editTheHighlightedReceptor(ProgramWindow& program) {
  program.click("FeeSplitF", "Edit Receptor %");
  ASSERT_TRUE(program.waitForActiveForm("TdcRecordViewForm")) << program.describe();
}

void changeTheOpenReceptorTo(ProgramWindow& program, const std::string& fee, const std::string& cost) {
  if (!fee.empty()) {
    ASSERT_NO_FATAL_FAILURE(retype(program, "TdcRecordViewForm", kFeeEdit, fee));
  }
  if (!cost.empty()) {
    ASSERT_NO_FATAL_FAILURE(retype(program, "TdcRecordViewForm", kCostEdit, cost));
  }
  program.click("TdcRecordViewForm", "OK");
  ASSERT_TRUE(program.waitForActiveForm("FeeSplitF")) << program.describe();
}

void changeTheFirstReceptorsPercentagesTo(ProgramWindow& program, const std::string& fee, const std::string& cost) {
  ASSERT_NO_FATAL_FAILURE(editTheHighlightedReceptor(program));
  ASSERT_NO_FATAL_FAILURE(changeTheOpenReceptorTo(program, fee, cost));
}

}  // namespace acceptance
