#pragma once
// What the form check finds that is meant so, each with the reason: a column that elides its
// values on purpose, a list whose long items open in a wider drop-down. Such a finding is no
// fault on any screen. Test code only.
#include <vector>

namespace formcheck {

struct DeliberateException {
  const char* where;   // "Form.Control"
  const char* what;    // as the check words it
  const char* reason;  // why a person loses nothing by it
};

const std::vector<DeliberateException>& deliberateExceptions();

}  // namespace formcheck
