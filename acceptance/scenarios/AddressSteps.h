#pragma once
// The matter's addresses as a person edits them at one workstation, and what the address file
// holds of them, shared by the scenarios of one and of two workstations. Test code only.
#include <string>
#include <vector>

#include "acceptance/ProgramWindow.h"

namespace acceptance {

// The record dialog's edit of an address's second line.
inline constexpr const char* kAddressLine2Edit = "TdcDBEdit#4";

// The header's Addresses button: the matter's address dialog shown.
void openTheAddresses(ProgramWindow& program);
// In the address dialog the navigator's button ("Add New Address", "Edit Address") pressed and, in
// the record dialog it opens, the second line retyped; OK not yet pressed.
void retypeTheSecondLine(ProgramWindow& program, const std::string& button, const std::string& line);

// The records of a matter ("ADAMS        1") among a dump of the address file: the matter's key,
// then the address type (at 18) and the lines.
std::vector<std::string> storedAddressesOf(const std::string& dump, const std::string& key);

}  // namespace acceptance
