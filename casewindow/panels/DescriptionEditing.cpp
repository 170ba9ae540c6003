#include "casewindow/panels/DescriptionEditing.h"

#include <algorithm>
#include <utility>

#include "casewindow/CaseF.h"
#include "dialogs/NarrF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/base/Exception.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/SpeedButton.h"

DescriptionEditing::DescriptionEditing(TCaseF& Window) : window_(Window) {}

void DescriptionEditing::BindCommands() {
  TCaseF& w = window_;
  w.NarrativeCodes1->OnClick = [&w](TObject* Sender) { w.NarrativeCodes1Click(Sender); };
  w.SBNarrativeCodes->OnClick = [&w](TObject* Sender) { w.SBNarrativeCodesClick(Sender); };
  w.SBExpandNarrative->OnClick = [&w](TObject* Sender) { w.SBExpandNarrativeClick(Sender); };
  w.SBSpellCheck->OnClick = [&w](TObject* Sender) { w.SBSpellCheckClick(Sender); };
  // The calendar's Edit menu.
  const std::pair<const char*, TNotifyEvent> entries[] = {
      {"SpellCheck1", [&w](TObject* Sender) { w.SBSpellCheckClick(Sender); }},
      {"ListNarrativeCodes1", [&w](TObject* Sender) { w.ListNarrativeCodes1Click(Sender); }},
      {"ExpandNarrativeCodes1", [&w](TObject* Sender) { w.SBExpandNarrativeClick(Sender); }}};
  for (const auto& [name, click] : entries)
    if (auto* item = dynamic_cast<TMenuItem*>(w.FindComponent(name))) item->OnClick = click;
}

void DescriptionEditing::SpaceNarrativeList() {
  // The description panel reads a code's text from its seventh character on.
  narrativeListLongest_ = 0;
  for (AnsiString& line : NarrativeList) {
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
    return false;
  }
  if (NarrativeListBuilt) SpaceNarrativeList();
  return true;
}
