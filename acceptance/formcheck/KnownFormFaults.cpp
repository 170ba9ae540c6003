#include "acceptance/formcheck/KnownFormFaults.h"

namespace formcheck {

const std::vector<KnownFormFault>& knownFormFaults() {
  static const std::vector<KnownFormFault> faults = {
  };
  return faults;
}

}  // namespace formcheck
