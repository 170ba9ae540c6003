/*
 * Turns a box no script answers into an immediate end of the test: failAtTheBox records the
 * message, with the boxes shown before it, as a failure, writes it to standard error and ends the
 * process with status 1, so unscriptedBox never returns.
 */
#include "framework/ui/testing/UnscriptedBoxes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace qn::ui::testing {

const char* boxKindName(TMsgDlgType kind) {
  switch (kind) {
    case mtWarning: return "warning";
    case mtError: return "error";
    case mtInformation: return "information";
    case mtConfirmation: return "confirmation";
    case mtCustom: break;
  }
  return "plain";
}

void failAtTheBox(const std::string& what, const std::vector<MessageBoxRequest>& before) {
  std::ostringstream text;
  text << what;
  if (!before.empty()) text << "\nthe boxes shown before it:";
  for (const MessageBoxRequest& box : before) text << "\n  " << boxKindName(box.kind) << ": \"" << box.text << "\"";
  ADD_FAILURE() << text.str();
  // Also where a death test reads it.
  std::cerr << "The test ends at this box: " << text.str() << std::endl;
  // _Exit runs no destructors or exit handlers, so every stream is flushed first to keep the
  // report.
  std::fflush(nullptr);
  std::_Exit(1);
}

TModalResult unscriptedBox(const MessageBoxRequest& request) {
  failAtTheBox("a " + std::string(boxKindName(request.kind)) + " box appeared with no script to answer it: \"" +
                   request.text + "\"",
               {});
}

}  // namespace qn::ui::testing
