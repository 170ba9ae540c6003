#pragma once
// The case audit trail as it is printed when the case screen closes: the session's audit entries,
// each matter followed by the description changes the description editor wrote for it into the
// description audit file, and the file's lines of matters not saved in the session at the end.
// A plain function on lines; the window hands it the report writer as its output.
#include <vector>

#include "framework/base/AnsiString.h"

class AuditTrailOutput {
 public:
  virtual ~AuditTrailOutput() = default;
  virtual void Line(const AnsiString& Text) = 0;
  // The next Lines lines belong together: a new page begins when they would not fit.
  virtual void KeepTogether(int Lines) = 0;
};

// Each line of the description audit file begins with its matter's key: the client code "%-7s"
// and the case suffix "%7s".
constexpr std::size_t kDescriptionAuditKeyLength = 14;

// Prints SessionLines (the session's audit entries) merged with FileLines, the description audit
// file's lines (nullptr: there is no file). Five lines or fewer print nothing. A file line
// shorter than a key belongs to no matter and prints whole at the end.
void PrintMergedAuditTrail(const std::vector<AnsiString>& SessionLines, const std::vector<AnsiString>* FileLines,
                           AuditTrailOutput& Output);
