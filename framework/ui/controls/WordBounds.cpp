/*
 * Both scans cross blanks and non-blanks in two passes, stopping at 0 or size. In "ab  cd", the
 * word start before 6 is 4, and the word end from 0 is 4.
 */
#include "framework/ui/controls/WordBounds.h"

namespace qn::ui {

int wordStartBefore(const BlankAt& blankAt, int position) {
  while (position > 0 && blankAt(position - 1)) --position;
  while (position > 0 && !blankAt(position - 1)) --position;
  return position;
}

int wordEndAfter(const BlankAt& blankAt, int size, int position) {
  while (position < size && !blankAt(position)) ++position;
  while (position < size && blankAt(position)) ++position;
  return position;
}

}  // namespace qn::ui
