/*
 * Pop copies the top text out before removing it from the stack.
 */
#include "datagrid/filter/ParserStacks.h"

AnsiString TStackStr::Pop() {
  if (items_.empty()) return {};
  AnsiString text = items_.back();
  items_.pop_back();
  return text;
}
