#pragma once
// What a person would see wrong on a form: a visible control whose caption or text does not fit its
// box (measured as the framework measures text), two visible sibling controls drawn over each
// other, a visible control lying outside its parent, a button captioned smaller than the text
// around it; what it cannot read although the control is whole (ContentFindings.h); a window off
// the screen, with its title elided or over the main window (WindowFindings.h).
// Test code only.
#include <string>
#include <vector>

#include "framework/ui/kernel/Geometry.h"

class TForm;

namespace formcheck {

struct FormFinding {
  std::string where;  // "Form.Control"
  std::string what;   // "text does not fit", "overlaps Form.Other", "lies outside its parent"
  bool operator==(const FormFinding&) const = default;
  bool operator<(const FormFinding& o) const { return where != o.where ? where < o.where : what < o.what; }
};

// The findings on the form's own controls; a form docked in another is measured there as one
// control and here with its own. A window of its own is judged on the screen given, as placed.
std::vector<FormFinding> findingsOn(const TForm& form, const TRect& screen);

}  // namespace formcheck
