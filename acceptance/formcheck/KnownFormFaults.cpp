#include "acceptance/formcheck/KnownFormFaults.h"

namespace formcheck {

// The form check's findings still to mend, each going when its fault is mended. None today: every finding the check has made so far was mended or is listed, with its reason, among
// the deliberate exceptions.
const std::vector<KnownFormFault>& knownFormFaults() {
  static const std::vector<KnownFormFault> faults = {
  };
  return faults;
}

}  // namespace formcheck
