// The calendar's narrative bar: the narrative code picker docked as one row above the button
// panel, its code under item 1's code and its description reaching to the Help button, with the
// insert and expand buttons beside them. The picker's tables open here, out of the idle staging's
// turn, so the staging's count is kept as it was. A case start makes the picker out of sight, for
// its list and the Tags the key hook knows its combos by.
#include <algorithm>
#include <initializer_list>

#include "casewindow/CaseF.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/WindowLayout.h"
#include "core/Globals.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/TabStrip.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

constexpr int kBarHeight120 = 26;

ShapeControl* bottomLine(TNarrF* bar) {
  if (auto* line = dynamic_cast<ShapeControl*>(bar->FindComponent("ShapeBottomLine"))) return line;
  auto* line = new ShapeControl(bar);
  line->SetName("ShapeBottomLine");
  line->SetParent(bar);
  line->SetPenColor(clBlue);
  line->SetBrushColor(clBlue);
  return line;
}

}  // namespace

void TCaseF::ShowNarrativeCodes() { description().ShowNarrativeBar(); }
void TCaseF::ListNarrativeCodes1Click(TObject*) { description().ListNarrativeCodes(); }
void TCaseF::SBExpandNarrativeClick(TObject*) { description().ExpandNarrative(); }

void DescriptionEditing::PrepareNarrativeBar() {
  if (!NarrF) Application->CreateForm(NarrF);
  // Docked here its combos are known by the main window's Tags for the narrative bar.
  NarrF->TableCode->SetTag(1110);
  NarrF->TableDesc->SetTag(1120);
  NarrF->SetTop(0);
  NarrF->SetHeight(0);
  EnsureNarrativeList();
}

void DescriptionEditing::ShowNarrativeBar() {
  if (!NarrF) Application->CreateForm(NarrF);
  TNarrF* bar = NarrF;
  if (!bar) return;
  bar->TableCode->SetTag(1110);
  bar->TableDesc->SetTag(1120);
  layout_.DockPanel(bar);
  const int height = AtScreenDensity(window_.PixelsPerInch(), kBarHeight120);
  const int width = MemoF ? MemoF->Width() : window_.Width() - 15;
  bar->SetBounds(1, c_.PanelButtons->Top() - height, width, height);
  for (TControl* tabs : std::initializer_list<TControl*>{bar->TabControl1, bar->TabPanel, bar->LabelEBF, bar->LabelNDesc})
    tabs->SetVisible(false);
  bottomLine(bar)->SetBounds(0, height - 1, width, 1);

  const int row = 2;
  const int rowHeight = height - 5;
  bar->LabelCode->SetAutoSize(true);
  bar->LabelCode->SetCaption("Narrative Codes");
  bar->LabelCode->SetBounds(4, row + 3, bar->LabelCode->Width(), bar->LabelCode->Height());
  bar->LabelCode->SetVisible(true);
  // Under item 1's code, in the window's coordinates; the bar starts a pixel in.
  // Never over the label's whole caption, which is wider than the room before item 1's code at
  // some densities.
  const int codeLeft =
      std::max(CaType1F ? CaType1F->Left() + CaType1F->TableCode->Left() - bar->Left() : bar->TableCode->Left(),
               bar->LabelCode->Left() + bar->LabelCode->Width() + 4);
  bar->TableCode->SetBounds(codeLeft, row, bar->TableCode->Width(), rowHeight);
  const int descLeft = bar->TableCode->Left() + bar->TableCode->Width() + 4;
  const int helpLeft = c_.PanelButtons->Left() + c_.HelpBitBtn->Left() - bar->Left();
  bar->TableDesc->SetBounds(descLeft, row, std::max(helpLeft - 4 - descLeft, 0), rowHeight);
  bar->InsertBitBtn->SetBounds(helpLeft, row, bar->InsertBitBtn->Width(), rowHeight);
  bar->ExpandBitBtn->SetBounds(bar->InsertBitBtn->Left() + bar->InsertBitBtn->Width() + 2, row,
                               bar->ExpandBitBtn->Width(), rowHeight);

  const int step = PanelInitStep;
  bar->OpenNarrativeCodes();
  PanelInitStep = step;
  if (!NarrativeListBuilt) bar->BuildNarrativeList();
  bar->Show();
}

void DescriptionEditing::ListNarrativeCodes() {
  if (!NarrF || !NarrF->TableCode->CanFocus()) return;
  NarrF->TableCode->SetFocus();
  if (!NarrF->TableCode->IsDroppedDown()) NarrF->TableCode->DropDown();
}

void DescriptionEditing::ExpandNarrative() {
  if (NarrF) NarrF->ExpandBitBtnClick(NarrF->ExpandBitBtn);
}
