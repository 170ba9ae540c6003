/*
 * Keeps the narrative codes list as the description panel reads it. The list is built through the
 * narrative picker NarrF, and is spaced only when the build set NarrativeListBuilt. A reload
 * clears the list first, so a failed read leaves it empty.
 */
#include "casewindow/panels/DescriptionEditing.h"

#include <algorithm>
#include <utility>

#include "dialogs/NarrF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/base/Exception.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/SpeedButton.h"

DescriptionEditing::DescriptionEditing(TForm& Window, CaseFControls& Controls, WindowLayout& Layout)
    : window_(Window), c_(Controls), layout_(Layout) {}

void DescriptionEditing::SpaceNarrativeList() {
  // The description panel reads a code's text from its seventh character on.
  narrativeListLongest_ = 0;
  for (AnsiString& line : NarrativeList) {
    // Three blanks go in after the third character: "ABC text" becomes "ABC" + 3 blanks + " text".
    // std::min keeps a code shorter than three characters from being inserted past its end.
    line.insert(std::min<std::size_t>(3, line.size()), "   ");
    narrativeListLongest_ = std::max(narrativeListLongest_, static_cast<int>(line.size()));
  }
}

void DescriptionEditing::EnsureNarrativeList() {
  if (NarrativeListBuilt) return;
  if (!NarrF) Application->CreateForm(NarrF);
  NarrF->BuildNarrativeList();
  if (NarrativeListBuilt) SpaceNarrativeList();
}

bool DescriptionEditing::ReloadNarrativeList() {
  if (!NarrF) return true;
  NarrativeList.clear();
  NarrativeListBuilt = false;
  try {
    NarrF->BuildNarrativeList();
  } catch (const EAbort&) {
    // The picker has already told the user; the list stays cleared and unbuilt.
    return false;
  }
  if (NarrativeListBuilt) SpaceNarrativeList();
  return true;
}
