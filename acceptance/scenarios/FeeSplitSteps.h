#pragma once
// The demo's fee split as a person uses it at one workstation, and what FSplit.qf holds of it,
// shared by the scenarios of one and of two workstations. Test code only.
#include <ostream>
#include <string>

#include "acceptance/ProgramWindow.h"

namespace acceptance {

// The receptors of the demo's dummy BRIGHT-10 as the fee split file keys them.
inline const char* const kBrightTwo = "BRIGHT       2";
inline const char* const kDeltaTwo = "DELTA        2";

// The fee and cost percentages of one receptor of BRIGHT-10, as stored ("60.0000").
struct StoredSplit {
  std::string fee, cost;
  bool operator==(const StoredSplit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoredSplit& split);

// The receptor's split among a dump of FSplit.qf; empty without its record.
StoredSplit storedSplitOf(const std::string& dump, const std::string& receptor);

// From the case screen: BRIGHT-10 found and its fee split opened from the header's button.
void openTheFeeSplitOfTheDummy(ProgramWindow& program);

// Edit Receptor % on the receptor the grid highlights; the record dialog it opens, shown.
void editTheHighlightedReceptor(ProgramWindow& program);
// In the receptor's open dialog the fee and cost percentages retyped (an empty one left as it is)
// and OK pressed; the fee split back.
void changeTheOpenReceptorTo(ProgramWindow& program, const std::string& fee, const std::string& cost);
// Both on the first receptor, BRIGHT-2, which the grid highlights as it opens.
void changeTheFirstReceptorsPercentagesTo(ProgramWindow& program, const std::string& fee, const std::string& cost);

// The record dialog's edits of the fee and the cost percentage.
inline constexpr const char* kFeeEdit = "TdcDBEdit#1";
inline constexpr const char* kCostEdit = "TdcDBEdit#2";

}  // namespace acceptance
