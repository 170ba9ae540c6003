#pragma once
// What a person cannot read although the control lies whole on its form: a list or combo box
// narrower than its longest item, a status line lower than its text where it shows, a data grid's
// column or row that cuts the values it shows, a footer whose text is not drawn. Each found is a
// sentence for the form check ("list narrower than its longest item"). Test code only.
#include <string>
#include <vector>

#include "framework/ui/kernel/Geometry.h"

class TControl;

namespace formcheck {

// The faults of one control; visible is the part of it its parents leave showing, in its parent's
// client coordinates.
std::vector<std::string> contentFaults(const TControl& control, const TRect& visible, int dotsPerInch);

}  // namespace formcheck
