// The calendar entry screen's own panels, once the hosted panels have their places: the place
// panel's captions in a column as wide as the longest of them with the edits after it, and the
// attorney panel from the place panel's right to the window's edge, its alphabet strip, list and
// Undo button taking the room, so the list shows each code with the whole name.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "casewindow/CaseF.h"
#include "datagrid/DrawingHelpers.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/TextLabel.h"

void TCaseF::placeCalendarEntryPanels() {
  const int gap = PixelsPerInch() * 6 / 120;

  int captions = 0;
  for (TextLabel* label : {LabelPlace, LabelItemNote, LabelOpposingAtty})
    captions = std::max(captions, MeasuredTextWidth(label->Font(), label->Caption()) + 4);
  const int editLeft = LabelPlace->Left() + captions + gap;
  const int editWidth = PanelPlace->ClientWidth() - editLeft - gap;
  for (auto [label, edit] : {std::pair{LabelPlace, EditPlace}, std::pair{LabelItemNote, EditItemNote},
                             std::pair{LabelOpposingAtty, EditOpposingAtty}}) {
    label->SetWidth(captions);
    edit->SetBounds(editLeft, edit->Top(), editWidth, edit->Height());
  }

  const int left = PanelPlace->Left() + PanelPlace->Width() + gap;
  PanelAttys->SetBounds(left, PanelAttys->Top(), ClientWidth() - gap / 2 - left, PanelAttys->Height());
  // The slots' columns as narrow as their text lets them, the list after them: a role's caption
  // is one of the three attorneys' or the coordinating attorney's.
  int slotLabels = 0, roleLabels = 0;
  for (int i = 1; i <= 6; ++i) slotLabels = std::max(slotLabels, MeasuredTextWidth(LabelAtty[i]->Font(), LabelAtty[i]->Caption()) + 4);
  for (const char* role : {"RA1", "RA2", "RA3", "CCA"})
    roleLabels = std::max(roleLabels, MeasuredTextWidth(LabelAttyB[1]->Font(), role) + 4);
  const int slotLeft = LabelAtty[1]->Left() + slotLabels + gap / 2;
  // A slot holds a code of at most four letters, inside the edit's frame and margins.
  const int slotWidth = MeasuredTextWidth(Atty[1]->Font(), "WWWW") + 8;
  const int roleLeft = slotLeft + slotWidth + gap / 2;
  for (int i = 1; i <= 6; ++i) {
    LabelAtty[i]->SetWidth(slotLabels);
    Atty[i]->SetBounds(slotLeft, Atty[i]->Top(), slotWidth, Atty[i]->Height());
    LabelAttyB[i]->SetBounds(roleLeft, LabelAttyB[i]->Top(), roleLabels, LabelAttyB[i]->Height());
  }
  const int listLeft = roleLeft + roleLabels + gap / 2;
  const int listWidth = PanelAttys->ClientWidth() - listLeft - gap / 2;
  ListBoxAttys->SetBounds(listLeft, ListBoxAttys->Top(), listWidth, ListBoxAttys->Height());
  AttyUndoButton->SetBounds(listLeft, AttyUndoButton->Top(), listWidth, AttyUndoButton->Height());
  // The alphabet strip whole across the panel: a letter is known by where it falls along the
  // strip, so the font gives way before the last letters would be cut off.
  constexpr int kSmallestStripPoints = 5;
  Label1->SetWidth(PanelAttys->ClientWidth() - 2 * Label1->Left());
  while (MeasuredTextWidth(Label1->Font(), Label1->Caption()) > Label1->ClientWidth() &&
         Label1->Font()->Size() > kSmallestStripPoints)
    Label1->Font()->SetSize(Label1->Font()->Size() - 1);
}
