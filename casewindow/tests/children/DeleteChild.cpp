// Deletes the closed matters CRASH-<first>, CRASH-<first + 1>, ... one after another on the main
// window, offscreen, on the demo folder given, until it is killed or none is left. Each matter is
// shown in the header as a user picks it and deleted with the question answered Yes; after each
// committed delete it writes the suffix on its own line. With "permanent" it removes the deleted
// matters CRASH-<first> ... from the save files for good instead, as the permanent delete does
// once the user has chosen and confirmed. Any other box is written to standard error. Used by the
// crash tests of the delete and the permanent delete.
//
//   qn-casewindow-delete-child DEMO-FOLDER FIRST-SUFFIX LAST-SUFFIX [permanent]
#include <cstdlib>
#include <iostream>
#include <string>

#include "casewindow/tests/children/CaseWindowOnDemo.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "framework/ui/controls/GlyphButton.h"

using crash_child::typeInto;

int main(int argc, char** argv) {
  const bool permanent = argc == 5 && std::string(argv[4]) == "permanent";
  if (argc != 4 && !permanent) {
    std::cerr << "usage: qn-casewindow-delete-child DEMO-FOLDER FIRST-SUFFIX LAST-SUFFIX [permanent]\n";
    return 2;
  }
  const std::string demo = argv[1];
  const int first = std::atoi(argv[2]), last = std::atoi(argv[3]);
  crash_child::CaseWindowOnDemo window(demo);
  if (const int failed = window.start()) return failed;
  ActiveFileRights[4] = "Y";

  for (int suffix = first; suffix <= last; ++suffix) {
    if (permanent) {
      if (!DM->RemoveSavedMatter("CRASH", std::to_string(suffix))) {
        std::cerr << "CRASH-" << suffix << " not removed\n";
        return 7;
      }
      std::cout << suffix << std::endl;
      continue;
    }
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
