// The calendar's attorney options: which roles of a chosen matter (responsible attorneys 1 to 3,
// the client coordinating attorney) are put among the item's attorneys, and in which slot.
#include <memory>

#include "casewindow/calendar/AttyOrdF.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseF.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

// Indexed by role minus 1, in the same order as the menu items' Tags 1 to 4 and the positions in
// AttyOrder.
constexpr const char* kIncludeSettings[] = {"CalIncRA1", "CalIncRA2", "CalIncRA3", "CalIncCCA"};

}  // namespace

void CalendarEntryScreen::LabelAttorneyRoles() {
  // Every label and Tag is cleared first, so a role that moved leaves nothing behind at its old
  // slot.
  for (int k = 1; k <= 6; ++k) {
    form_.LabelAttyB[k]->SetCaption("");
    form_.Atty[k]->SetTag(0);
  }
  // An order text shorter than four digits labels only the positions it has.
  const AnsiString groups = "RA1RA2RA3CCA";
  // Position i of AttyOrder (RA1, RA2, RA3, CCA) holds a slot digit. For example "2010" puts RA1
  // beside Atty[2] with Tag 1 and RA3 beside Atty[1] with Tag 3, and '0' positions are skipped.
  for (int i = 1; i <= 4 && i <= static_cast<int>(AttyOrder.size()); ++i) {
    const int digit = AttyOrder[i - 1] - '0';
    if (digit < 1 || digit > 6) continue;
    form_.LabelAttyB[digit]->SetCaption(groups.substr((i - 1) * 3, 3));
    form_.Atty[digit]->SetTag(i);
  }
}

void CalendarEntryScreen::ToggleRoleInclude(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item || item->Tag() < 1 || item->Tag() > 4) return;
  const int role = item->Tag();
  // The check mark is flipped first; everything below follows its new state.
  item->SetChecked(!item->Checked());
  const AnsiString before = AttyOrder;
  // Padded or cut to exactly four characters so that AttyOrder[role - 1] is valid. Against before,
  // "21" becomes "2100", and the padding alone counts as a change.
  AttyOrder = (AttyOrder + "0000").substr(0, 4);
  if (item->Checked()) {
    auto dialog = std::make_unique<TAttyOrdF>(&form_);
    dialog->Role = role;
    dialog->Order = AttyOrder;
    dialog->DefaultFirst = DefaultCalAttorney;
    dialog->runModal();
    // When the dialog is cancelled the item is unchecked again, so "N" is written for it.
    if (dialog->Confirmed)
      AttyOrder = dialog->Order;
    else
      item->SetChecked(false);
  } else {
    // Turning a role off sets its position to '0', and its slot is no longer labelled.
    AttyOrder[role - 1] = '0';
  }
  WriteSetting(kIncludeSettings[role - 1], item->Checked() ? "Y" : "N");
  if (AttyOrder != before) {
    WriteSetting("IncAttyOrder", AttyOrder);
    LabelAttorneyRoles();
  }
}

void CalendarEntryScreen::ClearAllRoles() {
  AttyOrder = (AttyOrder + "0000").substr(0, 4);
  TMenuItem* const includes[] = {form_.IncRA1, form_.IncRA2, form_.IncRA3, form_.IncCCA};
  for (int k = 0; k < 4; ++k) {
    // Checked roles go through ToggleRoleInclude so their settings become "N"; unchecked roles
    // only have their position zeroed.
    if (includes[k]->Checked())
      ToggleRoleInclude(includes[k]);
    else
      AttyOrder[k] = '0';
  }
  // Written only when the value differs from the stored setting.
  if (ReadSetting("IncAttyOrder", false) != AttyOrder) WriteSetting("IncAttyOrder", AttyOrder);
  LabelAttorneyRoles();
}

// One handler serves all four include items; the role comes from the sender's Tag.
void TCaseF::IncRA1Click(TObject* Sender) { calendarEntry().ToggleRoleInclude(Sender); }
void TCaseF::Clearall1Click(TObject*) { calendarEntry().ClearAllRoles(); }
