#include "acceptance/formcheck/KnownFormFaults.h"

namespace formcheck {

// The form check's findings on the day it was written, to be mended by the case-screen and
// calendar issues: each goes when its fault is mended.
const std::vector<KnownFormFault>& knownFormFaults() {
  static const std::vector<KnownFormFault> faults = {};
  return faults;
}

}  // namespace formcheck
