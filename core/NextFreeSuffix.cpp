#include "core/NextFreeSuffix.h"

#include <cctype>
#include <string>

#include "framework/base/StringUtils.h"

namespace {

constexpr std::size_t kSuffixLength = 7;
// Each step is a look-up in the case files; a client with a thousand matters after this one is
// better served by a suffix the user chooses.
constexpr int kSteps = 1000;

}  // namespace

AnsiString NextFreeSuffix(const AnsiString& Suffix, const std::function<bool(const AnsiString&)>& Taken) {
  const std::string suffix = Trim(Suffix);
  std::size_t digits = suffix.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(suffix[digits - 1]))) --digits;
  const std::string stem = suffix.substr(0, digits);
  const std::string count = suffix.substr(digits);
  // Leading zeros keep the count's width, as the user numbered them.
  unsigned long long number = count.empty() ? 0 : std::stoull(count);
  for (int step = 0; step < kSteps; ++step) {
    std::string next = std::to_string(++number);
    if (next.size() < count.size()) next.insert(0, count.size() - next.size(), '0');
    const std::string candidate = stem + next;
    if (candidate.size() > kSuffixLength) return "";
    if (!Taken(candidate)) return candidate;
  }
  return "";
}
