// Deletes the closed matters CRASH-<first>, CRASH-<first + 1>, ... one after another on the main
// window, offscreen, on the demo folder given, until it is killed or none is left. Each matter is
// shown in the header as a user picks it and deleted with the question answered Yes; after each
// committed delete it writes the suffix on its own line. Any other box is written to standard
// error. Used by the crash test of the delete.
//
//   qn-casewindow-delete-child DEMO-FOLDER FIRST-SUFFIX LAST-SUFFIX
#include <cstdlib>
#include <iostream>
#include <string>

#include "casewindow/tests/children/CaseWindowOnDemo.h"
#include "core/Globals.h"
#include "framework/ui/GlyphButton.h"

using crash_child::typeInto;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: qn-casewindow-delete-child DEMO-FOLDER FIRST-SUFFIX LAST-SUFFIX\n";
    return 2;
  }
  const std::string demo = argv[1];
  const int first = std::atoi(argv[2]), last = std::atoi(argv[3]);
  crash_child::CaseWindowOnDemo window(demo);
  if (const int failed = window.start()) return failed;
  ActiveFileRights[4] = "Y";

  for (int suffix = first; suffix <= last; ++suffix) {
    ClientCaseLookF1->ClearHeader(true);
    typeInto(ClientCaseLookF1->ClientCode, "CRASH");
    typeInto(ClientCaseLookF1->CaseSuffix, std::to_string(suffix));
    if (!ClientCaseLookF1->CaseShown()) {
      std::cerr << "CRASH-" << suffix << " not shown\n";
      return 5;
    }
    CaseF->DeleteBitBtnClick(CaseF->DeleteBitBtn);
    if (ClientCaseLookF1->CaseShown()) {
      std::cerr << "CRASH-" << suffix << " not deleted\n";
      return 6;
    }
    std::cout << suffix << std::endl;
  }
  return 0;
}
