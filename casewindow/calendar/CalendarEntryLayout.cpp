// The calendar entry screen's own panels, once the hosted panels have their places: the place
// panel's captions in a column as wide as the longest of them with the edits after it, and the
// attorney panel from the place panel's right to the window's edge, its alphabet strip, list and
// Undo button taking the room, so the list shows each code with the whole name.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "casewindow/WindowLayout.h"

#include "casewindow/CaseFControls.h"
#include "framework/ui/kernel/Form.h"
#include "datagrid/DrawingHelpers.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/TextLabel.h"

void WindowLayout::placeCalendarEntryPanels() {
  const int gap = window_.PixelsPerInch() * 6 / 120;

  int captions = 0;
  for (TextLabel* label : {c_.LabelPlace, c_.LabelItemNote, c_.LabelOpposingAtty})
    captions = std::max(captions, MeasuredTextWidth(label->Font(), label->Caption()) + 4);
  const int editLeft = c_.LabelPlace->Left() + captions + gap;
  const int editWidth = c_.PanelPlace->ClientWidth() - editLeft - gap;
  for (auto [label, edit] : {std::pair{c_.LabelPlace, c_.EditPlace}, std::pair{c_.LabelItemNote, c_.EditItemNote},
                             std::pair{c_.LabelOpposingAtty, c_.EditOpposingAtty}}) {
    label->SetWidth(captions);
    edit->SetBounds(editLeft, edit->Top(), editWidth, edit->Height());
  }

  const int left = c_.PanelPlace->Left() + c_.PanelPlace->Width() + gap;
  c_.PanelAttys->SetBounds(left, c_.PanelAttys->Top(), window_.ClientWidth() - gap / 2 - left, c_.PanelAttys->Height());
  // The slots' columns as narrow as their text lets them, the list after them: a role's caption
  // is one of the three attorneys' or the coordinating attorney's.
  int slotLabels = 0, roleLabels = 0;
  for (int i = 1; i <= 6; ++i)
    slotLabels = std::max(slotLabels, MeasuredTextWidth(c_.LabelAtty[i]->Font(), c_.LabelAtty[i]->Caption()) + 4);
  for (const char* role : {"RA1", "RA2", "RA3", "CCA"})
    roleLabels = std::max(roleLabels, MeasuredTextWidth(c_.LabelAttyB[1]->Font(), role) + 4);
  const int slotLeft = c_.LabelAtty[1]->Left() + slotLabels + gap / 2;
  // A slot holds a code of at most four letters, inside the edit's frame and margins.
  const int slotWidth = MeasuredTextWidth(c_.Atty[1]->Font(), "WWWW") + 8;
  const int roleLeft = slotLeft + slotWidth + gap / 2;
  for (int i = 1; i <= 6; ++i) {
    c_.LabelAtty[i]->SetWidth(slotLabels);
    c_.Atty[i]->SetBounds(slotLeft, c_.Atty[i]->Top(), slotWidth, c_.Atty[i]->Height());
    c_.LabelAttyB[i]->SetBounds(roleLeft, c_.LabelAttyB[i]->Top(), roleLabels, c_.LabelAttyB[i]->Height());
  }
  const int listLeft = roleLeft + roleLabels + gap / 2;
  const int listWidth = c_.PanelAttys->ClientWidth() - listLeft - gap / 2;
  c_.ListBoxAttys->SetBounds(listLeft, c_.ListBoxAttys->Top(), listWidth, c_.ListBoxAttys->Height());
  c_.AttyUndoButton->SetBounds(listLeft, c_.AttyUndoButton->Top(), listWidth, c_.AttyUndoButton->Height());
  // The alphabet strip whole across the panel: a letter is known by where it falls along the
  // strip, so the font gives way before the last letters would be cut off.
  constexpr int kSmallestStripPoints = 5;
  c_.Label1->SetWidth(c_.PanelAttys->ClientWidth() - 2 * c_.Label1->Left());
  while (MeasuredTextWidth(c_.Label1->Font(), c_.Label1->Caption()) > c_.Label1->ClientWidth() &&
         c_.Label1->Font()->Size() > kSmallestStripPoints)
    c_.Label1->Font()->SetSize(c_.Label1->Font()->Size() - 1);
}
