/*
 * Answers the main window's questions about its hosted panels by filtering the kHostedPanels
 * table, and finds the live panel forms by component name. Each list keeps the table's order,
 * except the staged list, which is sorted by stage.
 */
#include "casewindow/panels/HostedPanels.h"

#include <algorithm>

#include "framework/base/Rounding.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Form.h"

namespace {

// Collects every row that passes Wanted, walking the table from the top; each list below is built
// by this walk.
template <class Wanted>
std::vector<HostedPanel> panelsWhere(Wanted wanted) {
  std::vector<HostedPanel> panels;
  for (const HostedPanelFacts& row : kHostedPanels)
    if (wanted(row)) panels.push_back(row.panel);
  return panels;
}

}  // namespace

std::vector<HostedPanel> HostedPanelsOfKind(PanelKind Kind) {
  return panelsWhere([Kind](const HostedPanelFacts& row) { return row.kind == Kind; });
}

std::vector<HostedPanel> DockedPanels() {
  return panelsWhere([](const HostedPanelFacts& row) { return row.kind != PanelKind::Dialog; });
}

// A topRatio of 0 marks a panel with no layout row, so any positive ratio means it is placed.
std::vector<HostedPanel> PanelsWithPlaces() {
  return panelsWhere([](const HostedPanelFacts& row) { return row.place.topRatio > 0; });
}

std::vector<HostedPanel> StagedPanels() {
  std::vector<HostedPanel> panels = panelsWhere([](const HostedPanelFacts& row) { return row.stage != kNotStaged; });
  // Table order differs from stage order: CaseType1 comes after Department in the table but has
  // stage 2 against stage 4, so it opens first.
  std::sort(panels.begin(), panels.end(), [](HostedPanel a, HostedPanel b) { return FactsOf(a).stage < FactsOf(b).stage; });
  return panels;
}

const HostedPanelPlace* PlaceOfHostedPanel(const AnsiString& Name) {
  for (const HostedPanelFacts& row : kHostedPanels)
    if (Name == row.name && row.place.topRatio > 0) return &row.place;
  return nullptr;
}

TForm* FindHostedPanel(const AnsiString& Name) {
  // With no application object there are no forms to search, so nothing is found.
  if (!Application) return nullptr;
  return dynamic_cast<TForm*>(Application->FindComponent(Name));
}

int AtScreenDensity(int PixelsPerInch, int Length120, bool Truncated) {
  // For example, a height of 57 at 96 pixels per inch gives 0.8 × 57 = 45.6, which truncates to 45
  // and rounds to 46.
  const double exact = static_cast<double>(PixelsPerInch) / 120 * Length120;
  return static_cast<int>(Truncated ? Trunc(exact) : Round(exact));
}
