/*
 * Gives a caption's Alt letter only for push, speed, check and radio buttons, recognised by
 * dynamic_cast; any other control answers 0 without its caption being read.
 */
#include "framework/ui/controls/UnderlinedLetter.h"

#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/RadioButton.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/menus/MenuShortcut.h"

namespace qn::ui {

char underlinedLetter(const TControl& control) {
  const bool takesItsLetter = dynamic_cast<const TButton*>(&control) || dynamic_cast<const TSpeedButton*>(&control) ||
                              dynamic_cast<const CheckBox*>(&control) || dynamic_cast<const RadioButton*>(&control);
  return takesItsLetter ? acceleratorOfCaption(control.Text()) : 0;
}

}  // namespace qn::ui
