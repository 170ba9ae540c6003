#pragma once
// What the form check finds today that is a fault still to mend, each with the issue area that
// mends it ("case screen" or "calendar"): reported as expected, so only a new finding fails. An
// entry goes when its fault is mended (the check then says the entry is stale).
#include <vector>

namespace formcheck {

struct KnownFormFault {
  const char* area;    // the issue area that mends it: "case screen" or "calendar"
  const char* screen;  // the screen the check ran on: "case screen", "case screen with a matter",
                       // "case screen with addresses", "case screen with a dummy", "case screen with
                       // the case grid", "case screen with the billing codes", "calendar entry",
                       // "calendar search", "calendar month view"
  int dotsPerInch;     // 96 or 120
  int screenWidth;     // 1280 (by 1024) or 1024 (by 768)
  const char* where;  // "Form.Control"
  const char* what;   // as the check words it
};

const std::vector<KnownFormFault>& knownFormFaults();

}  // namespace formcheck
