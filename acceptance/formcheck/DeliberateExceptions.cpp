#include "acceptance/formcheck/DeliberateExceptions.h"

namespace formcheck {

const std::vector<DeliberateException>& deliberateExceptions() {
  static const std::vector<DeliberateException> exceptions = {};
  return exceptions;
}

}  // namespace formcheck
