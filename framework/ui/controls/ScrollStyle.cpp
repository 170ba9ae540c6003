/*
 * Publishing names for the scroll styles, in the enum's order.
 */
#include "framework/ui/controls/ScrollStyle.h"

const EnumerationType kScrollStyleType{"TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}};
